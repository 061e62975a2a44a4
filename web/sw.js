// The page's service worker: keeps every file the game needs so that it starts with no
// network after one visit. scripts/web/app-files fills in the files with their content
// hashes; the cache is named after all of them, so a new build is a new cache, filled whole
// before it is used, and the page never mixes files of two builds:
// - installing fetches every file into the new cache (revalidated against the browser's own
//   cache, so files the page has just loaded are not sent again); one failed file fails the
//   install, and the old cache goes on serving;
// - the new worker takes over once no page of the old one is open (the next start of the
//   app), and then deletes the old caches;
// - a page is served from the cache of the worker that started it, the network only for
//   what is not kept (the page's address may carry flags: any index.html is the one kept).
const VERSION = '@VERSION@';
const FILES = '@FILES@';
const CACHE = 'samosa-kitchen-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(Object.keys(FILES).map(async name => {
      const response = await fetch(new Request(name, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(name + ': ' + response.status);
      await cache.put(name, response);
    }));
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('samosa-kitchen-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' || request.mode === 'navigate') name = 'index.html';
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const kept = await caches.match(name, { cacheName: CACHE });
    return kept || fetch(request);
  })());
});
