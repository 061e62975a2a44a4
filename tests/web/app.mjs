// The browser test of the page as an app (after play.mjs, in `make test-web`): on a touch
// phone screen (844x390 CSS pixels at 3 device pixels) in the system's headless Chromium,
// - the first visit installs the service worker, which keeps every file of the build, and
//   the manifest and icons are served, valid, and make the page installable;
// - with the network gone the page starts again from what was kept and plays a recipe by
//   touch to its goal, and a setting changed offline is read back after an offline reload;
// - upright, a picture of a phone turning shows instead of the game, and the game stands
//   still until the phone is on its side again, then goes on where it was;
// - an update: a new build on the server installs beside the old one while a page of the old
//   one plays on, every file of that page still the old build's; the next start is the new
//   build whole (every file its own), the old cache gone, and it plays offline;
// - on a phone's screen whose fitted picture ends between two pixels (at 2, 2.625, 2.75, 3
//   and 3.5 device pixels), no light line runs along the picture's edge;
// - no page load logs an error or a warning, and no request fails.
// Screenshots (the rotate prompt, the installed app's full-screen look) go to --shots DIR.
//   node tests/web/app.mjs BUILD_WEB_DIR [--shots DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';
import { createRequire } from 'node:module';
import { serve, touchPump } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : path.join(dir, 'test-shots');
const patience = Number(process.env.WEB_TEST_SECONDS || 600) * 1000;
// The server serves a link to the build; the update below points it at a newer build.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'samosa-app-test-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));
const served = path.join(work, 'served');
fs.symlinkSync(dir, served);
const { base, close, requests } = await serve(served);
fs.mkdirSync(shotsDir, { recursive: true });

let failed = false;
function fail(why) { console.log(`app test: FAIL: ${why}`); failed = true; }
const say = what => console.log(`app test: ${what}`);

const landscape = { width: 844, height: 390 }, upright = { width: 390, height: 844 };
// The system's Chromium as page.mjs starts it, but with a profile of its own (in the test's
// folder, and its home there too: an installed app writes its menu entry and icons into the
// home folder), since a browser installs apps only from a profile that is not a private one.
const { chromium } = createRequire(path.join(process.env.WEB_NODE_DIR ||
  path.join(process.env.XDG_CACHE_HOME || path.join(process.env.HOME || '/tmp', '.cache'), 'samosa-kitchen', 'node'),
  'package.json'))('playwright-core');
const appHome = path.join(work, 'home');
const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  env: { ...process.env, HOME: appHome, XDG_DATA_HOME: path.join(appHome, '.local/share'), XDG_CONFIG_HOME: path.join(appHome, '.config') },
  viewport: landscape, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});

// Every page's console and network: errors and warnings fail the test, so do failed requests.
function watch(page) {
  const log = [];
  page.on('console', m => {
    log.push({ t: Date.now(), text: m.text() });
    // (Chromium's note that a touch it sent could not be cancelled is about the test's own
    // touches, which it marks so, not about the page.)
    if ((m.type() === 'error' || m.type() === 'warning') && !/^Ignored attempt to cancel a touch/.test(m.text()))
      fail(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', e => fail('page error: ' + e.message));
  page.on('response', r => { if (r.status() >= 400) fail(`${r.url()} answered ${r.status()}`); });
  page.on('requestfailed', r => fail(`${r.url()} failed: ${(r.failure() || {}).errorText}`));
  return log;
}
async function waitFor(log, test, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const hit = log.find(l => test(l.text));
    if (hit) return hit;
    if (Date.now() > end) { fail(`no ${what} within ${ms / 1000} s`); return null; }
    await new Promise(r => setTimeout(r, 50));
  }
}
const url = (flags, input) =>
  `${base}?touches=log&args=${encodeURIComponent(flags)}` + (input ? `&input=${encodeURIComponent(input)}` : '');
// The recipe at this many times the game's speed (real time by default: Shaping's rub needs it).
const speed = Number(process.env.WEB_TEST_SPEED || 1);

// Along each edge of the picture in a screenshot (a PNG, base64), the share of its pixels
// markedly lighter than the picture two pixels further in: the scene's background showing
// where the picture does not reach. The picture: the rows and columns mostly not the
// letterbox bars' colour (decoded in `page`, which draws it into a canvas of its own).
function lightEdges(page, png) {
  return page.evaluate(async png => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    const W = (c.width = img.naturalWidth), H = (c.height = img.naturalHeight);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, W, H).data;
    const at = (x, y) => (y * W + x) * 4;
    const bar = i => Math.abs(d[i] - 43) + Math.abs(d[i + 1] - 26) + Math.abs(d[i + 2] - 15) < 24;
    const light = (i, j) => d[i] + d[i + 1] + d[i + 2] - (d[j] + d[j + 1] + d[j + 2]) > 30;
    const cols = new Array(W).fill(0), rows = new Array(H).fill(0);
    for (let y = 0; y < H; ++y)
      for (let x = 0; x < W; ++x)
        if (!bar(at(x, y))) ++cols[x], ++rows[y];
    const x0 = cols.findIndex(n => n > H / 2), x1 = W - 1 - [...cols].reverse().findIndex(n => n > H / 2);
    const y0 = rows.findIndex(n => n > (x1 - x0) / 2), y1 = H - 1 - [...rows].reverse().findIndex(n => n > (x1 - x0) / 2);
    const found = x0 >= 0 && y0 >= 0 && x1 - x0 > W / 3 && y1 - y0 > H / 3;
    const share = (n, test) => { let k = 0; for (let i = 0; i < n; ++i) k += test(i) ? 1 : 0; return k / n; };
    const h = y1 - y0 + 1, w = x1 - x0 + 1;
    return {
      found, size: `${W}x${H}`, picture: [x0, y0, x1, y1],
      light: !found ? {} : {
        left: share(h, i => light(at(x0, y0 + i), at(x0 + 2, y0 + i))),
        right: share(h, i => light(at(x1, y0 + i), at(x1 - 2, y0 + i))),
        top: share(w, i => light(at(x0 + i, y0), at(x0 + i, y0 + 2))),
        bottom: share(w, i => light(at(x0 + i, y1), at(x0 + i, y1 - 2))),
      },
    };
  }, png);
}

// ---- builds, as the service worker knows them ----
const hash = bytes => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const workerFiles = folder => JSON.parse(/const FILES = (\{[^}]*\});/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1]);
const workerVersion = folder => /const VERSION = "([0-9a-f]+)";/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
// A newer build, as `make web` would make it after a change: a copy of this one with the
// page changed (a mark the test can see) and the package loaded last (later.data: bytes
// after the files its index lists, which nothing reads), and its worker's file list and
// version rewritten from the new bytes, as scripts/web/app-files writes them.
function newerBuild() {
  const next = path.join(work, 'next');
  fs.mkdirSync(next);
  for (const name of fs.readdirSync(dir))
    if (fs.statSync(path.join(dir, name)).isFile()) fs.copyFileSync(path.join(dir, name), path.join(next, name));
  const page = fs.readFileSync(path.join(next, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(next, 'index.html'), page.replace('<head>', '<head>\n<meta name="samosa-build" content="newer">'));
  fs.appendFileSync(path.join(next, 'later.data'), 'newer build');
  const files = workerFiles(next);
  for (const name of Object.keys(files)) files[name] = hash(fs.readFileSync(path.join(next, name)));
  const version = hash(JSON.stringify(files));
  const worker = fs.readFileSync(path.join(next, 'sw.js'), 'utf8')
    .replace(/const VERSION = "[0-9a-f]+";/, `const VERSION = "${version}";`)
    .replace(/const FILES = \{[^}]*\};/, `const FILES = ${JSON.stringify(files, null, 1)};`);
  fs.writeFileSync(path.join(next, 'sw.js'), worker);
  return next;
}
// The build's files a page loaded, by their content: { name: hash }.
function loadedFiles(page, names) {
  const got = {};
  page.on('response', async r => {
    const name = new URL(r.url()).pathname.split('/').pop();
    if (names.includes(name)) got[name] = await r.body().then(hash, () => 'unreadable');
  });
  return got;
}
// Which build each loaded file is of: the page's own build only, and the two files that tell
// the builds apart among them.
function sameBuild(got, files, what) {
  for (const want of ['index.html', 'later.data']) if (!(want in got)) fail(`${what}: ${want} was not loaded`);
  const others = Object.keys(got).filter(name => got[name] !== files[name]);
  if (others.length) fail(`${what}: ${others.join(', ')} not of its build (a mix of two builds)`);
  return !others.length;
}
const cacheNames = page => page.evaluate(async () => (await caches.keys()).filter(k => k.startsWith('samosa-kitchen-')));

// ---- first visit: the worker keeps the files; manifest and icons ----
const page = await context.newPage();
const log = watch(page);
await page.addInitScript(() => { if (!sessionStorage.getItem('cleared')) { localStorage.clear(); sessionStorage.setItem('cleared', '1'); } });
await page.goto(url('--trace'));
await waitFor(log, t => t.startsWith('scene Home loaded'), 60000, 'Home on the first visit');
await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 })
  .catch(() => fail('the service worker did not take the page over'));
const kept = await page.evaluate(async () => {
  const name = (await caches.keys()).find(k => k.startsWith('samosa-kitchen-'));
  if (!name) return [];
  return (await (await caches.open(name)).keys()).map(r => new URL(r.url).pathname.split('/').pop());
});
for (const want of ['index.html', 'index.js', 'index.wasm', 'index.data', 'later.data', 'manifest.webmanifest'])
  if (!kept.includes(want)) fail(`${want} is not kept for offline play (kept: ${kept.join(' ')})`);
say(`the service worker keeps ${kept.length} files`);

const cdp = await context.newCDPSession(page);
const manifest = await cdp.send('Page.getAppManifest');
if (!manifest.url || !manifest.url.endsWith('manifest.webmanifest')) fail('the page names no manifest');
for (const e of manifest.errors || []) fail(`manifest: ${e.message}`);
const installErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors || [];
for (const e of installErrors)
  fail(`not installable: ${e.errorId} ${JSON.stringify(e.errorArguments || [])}`);
const m = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
if (!m.name || m.display !== 'fullscreen' || !/^landscape/.test(m.orientation || '')) fail(`manifest: ${JSON.stringify(m)}`);
for (const key of ['theme_color', 'background_color'])
  if (!/^#[0-9A-F]{6}$/i.test(m[key] || '')) fail(`manifest: ${key} is ${m[key]}`);
// Each icon is a PNG of the size it claims; phones ask for 192 and 512, and a maskable one.
const icons = [...m.icons, { src: 'apple-touch-icon.png', sizes: '180x180', purpose: 'any' }];
for (const icon of icons) {
  const size = await page.evaluate(async src => {
    const img = new Image();
    img.src = src;
    try { await img.decode(); } catch (e) { return 'not an image'; }
    return `${img.naturalWidth}x${img.naturalHeight}`;
  }, icon.src);
  if (size !== icon.sizes) fail(`icon ${icon.src} is ${size}, not ${icon.sizes}`);
}
for (const [what, test] of [['192 px', i => i.sizes === '192x192'], ['512 px', i => i.sizes === '512x512'],
                            ['maskable', i => /maskable/.test(i.purpose || '')]])
  if (!m.icons.some(test)) fail(`the manifest has no ${what} icon`);
say(`manifest "${m.name}": ${m.display}, ${m.orientation}, theme ${m.theme_color}, ${m.icons.length} icons, installable`);
await page.close();

// ---- an update: a newer build on the server ----
// The browser looks for a new worker when the page starts; it installs beside the running
// one, which goes on serving its own build to the page it started.
const oldFiles = workerFiles(dir), next = newerBuild(), newFiles = workerFiles(next);
fs.symlinkSync(next, served + '.next');
fs.renameSync(served + '.next', served);
const older = await context.newPage();
watch(older);
const olderGot = loadedFiles(older, Object.keys(oldFiles));
await older.goto(url('--trace'));
let waiting = false;
for (const end = Date.now() + 30000; !waiting && Date.now() < end;) {
  await older.waitForTimeout(200);
  waiting = await older.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.waiting && r.active && navigator.serviceWorker.controller === r.active);
  });
}
if (!waiting) fail('the newer build\'s worker did not install beside the running one');
if (await older.evaluate(() => !!document.querySelector('meta[name="samosa-build"]'))) fail('a page of the old build shows the newer page');
const bothKept = (await cacheNames(older)).sort().join(' ');
const olderWhole = sameBuild(olderGot, oldFiles, 'a page of the old build during the update');
await older.close();
// With no page of the old build open the newer worker takes over (on its own time: the next
// start waits for that, as a phone's next start of the app comes later anyway).
const newVersion = `samosa-kitchen-${workerVersion(next)}`;
let tookOver = false;
for (const end = Date.now() + 20000; !tookOver && Date.now() < end;) {
  for (const w of context.serviceWorkers())
    tookOver ||= await w.evaluate(v => CACHE === v && self.registration.active !== null && !self.registration.waiting &&
                                       self.registration.active.state === 'activated', newVersion).catch(() => false);
  if (!tookOver) await new Promise(r => setTimeout(r, 100));
}
if (!tookOver) fail('the newer build\'s worker did not take over once the old build\'s page was closed');
if (waiting && olderWhole)
  say(`update: the newer build installed beside the old one (caches: ${bothKept}); the old build's page stayed whole`);

// ---- offline: a recipe by touch, from what the worker kept (the newer build, whole) ----
await context.setOffline(true);
const servedBefore = requests().length;
const play = await context.newPage();
const playLog = watch(play);
const playGot = loadedFiles(play, Object.keys(newFiles));
const pump = await touchPump(context, play, playLog);
const index = JSON.parse(fs.readFileSync(path.join(dir, 'data/assets/scenes/index.json'), 'utf8'));
const goal = 'Celebration' in index.scenes ? 'Celebration' : 'Frying';
const started = Date.now();
await play.goto(url(`--trace --seed 7 --speed ${speed} --autoplay 1` + (goal === 'Celebration' ? '' : ' --goal Frying')));
const end = Date.now() + patience;
while (Date.now() < end && !playLog.some(l => /^autoplay: (reached|stuck)/.test(l.text)))
  await new Promise(r => setTimeout(r, 200));
await pump.stop();
const outcome = playLog.find(l => /^autoplay: (reached|stuck)/.test(l.text));
const scenes = playLog.map(l => (l.text.match(/^scene (\S+) loaded at/) || [])[1]).filter(Boolean);
if (!outcome || !outcome.text.startsWith('autoplay: reached')) fail(`offline recipe: ${outcome ? outcome.text : 'no end within the time'}`);
if (!scenes.includes(goal)) fail(`offline recipe never reached ${goal} (scenes: ${scenes.join(' ')})`);
if (pump.touches() < 4) fail(`offline recipe: only ${pump.touches()} touches`);
say(`offline: recipe played by ${pump.touches()} touches in ${((Date.now() - started) / 1000).toFixed(1)} s: ${scenes.join(' -> ')}`);
// The next start after the update: the newer build whole, and only its cache kept.
const newMark = await play.evaluate(() => !!document.querySelector('meta[name="samosa-build"]'));
const newWhole = sameBuild(playGot, newFiles, 'the first page after the update');
const cachesAfter = await cacheNames(play);
if (!newMark) fail('the first page after the update is not the newer page');
if (cachesAfter.join(' ') !== newVersion) fail(`after the update the caches are ${cachesAfter.join(' ')}`);
else if (newMark && newWhole) say(`update: the next start is the newer build whole (${Object.keys(playGot).length} files), offline, the old cache gone`);
await play.close();

// A setting changed offline (music off through the settings popup) is read back after an offline reload.
const prefs = await context.newPage();
const prefsLog = watch(prefs);
// The music toggle waits for a grown-up: the padlock held for two seconds first.
await prefs.goto(url('--trace', 'at 2.5 tap SettingsBtn\nat 4.5 hold SettingsPopup/SettingsBtns/Padlock for 2.3\nat 7.5 tap MusicBtn'));
await waitFor(prefsLog, t => t.startsWith('scene Home loaded'), 60000, 'Home offline');
await prefs.waitForFunction(() => /"BGMVolume":\s*\{\s*"float":\s*0(\.0)?\s*\}/.test(localStorage.getItem('samosa-kitchen/prefs') || ''),
                            null, { timeout: 30000 }).catch(() => fail('music off was not stored offline'));
await prefs.goto(url('--trace'));
const prefsLog2 = watch(prefs);
await waitFor(prefsLog2, t => t.startsWith('scene Home loaded'), 60000, 'Home after an offline reload');
const music = await prefs.evaluate(() => {
  try {
    return JSON.parse(new TextDecoder().decode(FS.readFile('/home/web_user/.local/share/samosa-kitchen/prefs.json'))).BGMVolume.float;
  } catch (e) { return 'unreadable'; }
});
if (music !== 0) fail(`after an offline reload the music volume is ${music}, not off`);
else say('offline: the music stays off after a reload');
await prefs.close();
// (The browser itself may look for a newer worker script; everything the pages asked for came from the cache.)
const reached = requests().slice(servedBefore).filter(r => r.name !== 'sw.js');
if (reached.length) fail(`offline pages reached the server for ${reached.map(r => r.name).join(' ')}`);

// ---- upright: the rotate prompt, and the game standing still ----
const turn = await context.newPage();
const turnLog = watch(turn);
await turn.setViewportSize(upright);
await turn.goto(url('--trace'));
await waitFor(turnLog, t => t.startsWith('scene Splash loaded'), 60000, 'Splash upright');
await turn.waitForTimeout(2500);
const shown = await turn.evaluate(() => ({
  prompt: getComputedStyle(document.getElementById('rotate')).display !== 'none', held: !!Module.samosaPaused,
}));
if (!shown.prompt) fail('upright, the rotate prompt does not show');
if (!shown.held) fail('upright, the game is not held');
// Splash hands over to Home after 1 s of game time: held, it must not have.
if (turnLog.some(l => l.text.startsWith('scene Home loaded'))) fail('upright, the game went on to Home');
await turn.screenshot({ path: path.join(shotsDir, 'web-rotate-prompt.png') });
const turnedAt = Date.now();
await turn.setViewportSize(landscape);
const home = await waitFor(turnLog, t => t.startsWith('scene Home loaded'), 30000, 'Home once on its side');
const gameTime = home ? Number(home.text.match(/t=([\d.]+)/)[1]) : NaN;
// The game went on where it was: Home at its usual 1 s of game time, however long it stood.
if (!(gameTime < 1.5)) fail(`Home came at t=${gameTime} s of game time after the hold`);
if (await turn.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none' || !!Module.samosaPaused))
  fail('on its side again, the prompt stays or the game is still held');
say(`upright: prompt shown and the game held; on its side it went on (Home at t=${gameTime} s, ` +
    `${((home ? home.t : Date.now()) - turnedAt) / 1000} s after turning)`);
// Upright again in the middle of a scene, and back.
await turn.setViewportSize(upright);
await turn.waitForTimeout(800);
const heldAgain = await turn.evaluate(() => !!Module.samosaPaused && document.body.classList.contains('upright'));
await turn.setViewportSize(landscape);
await turn.waitForTimeout(800);
const freeAgain = await turn.evaluate(() => !Module.samosaPaused && !document.body.classList.contains('upright'));
if (!heldAgain || !freeAgain) fail(`turning during Home: held ${heldAgain}, free again ${freeAgain}`);


// ---- the picture's edges on phone screens of other pixel ratios ----
const edgeLook = await context.newCDPSession(turn);
// Fitted into a screen, the 1920x1080 picture rarely ends on a whole pixel. The pixels it
// covers are those whose centres fall inside it; a clip reaching one pixel further shows
// the scene's background colour (Home's is a light cream) as a line along the picture's
// edge. Screens whose fitted edges fall between pixels (and 915x412 at 2.625, where the
// page itself ends inside a pixel); each looked at along its four edges, in Home.
for (const [width, height, ratio] of [[915, 412, 2], [760, 360, 2.625], [915, 412, 2.625], [780, 360, 2.75],
                                      [851, 393, 3], [844, 390, 3.5]]) {
  await edgeLook.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
  await turn.waitForTimeout(400);
  const { data } = await edgeLook.send('Page.captureScreenshot', { format: 'png' });
  const edges = await lightEdges(turn, data);
  const where = `${width}x${height} at ${ratio} device pixels (${edges.size}, picture ${edges.picture.join(',')})`;
  if (!edges.found) fail(`${where}: no picture found`);
  // (915x412 at 2.625 is 2401.875x1081.5 device pixels, which no screen is: the browser
  // paints the half row past the page its own way. An edge on the screen's border is looked
  // at only on a screen of whole device pixels.)
  const whole = Number.isInteger(width * ratio) && Number.isInteger(height * ratio);
  const [x0, y0, x1, y1] = edges.picture, [W, H] = edges.size.split('x').map(Number);
  const onBorder = { left: x0 === 0, top: y0 === 0, right: x1 === W - 1, bottom: y1 === H - 1 };
  for (const [edge, share] of Object.entries(edges.light))
    if (share > 0.2 && (whole || !onBorder[edge])) fail(`${where}: a light line along the picture's ${edge} edge (${(100 * share).toFixed(0)} % of it)`);
}
say('the picture\'s edges show no light line at 2, 2.625, 2.75, 3 and 3.5 device pixels');

// ---- installed: the app in a window of its own ----
// Installed from the page and started as an app, in a standalone window (what a browser
// that cannot give an app the whole screen falls back to from the manifest's full screen).
const manifestId = new URL('./', base).href;
const pwa = await context.newCDPSession(turn);
await pwa.send('PWA.install', { manifestId });
await pwa.send('PWA.changeAppUserSettings', { manifestId, displayMode: 'standalone' });
const appOpened = context.waitForEvent('page', { timeout: 30000 });
await pwa.send('PWA.launch', { manifestId });
const app = await appOpened;
await turn.close();
watch(app);
await app.waitForFunction(() => typeof Module !== 'undefined' && Module.samosaFirstFrame && !Module.samosaPaused, null, { timeout: 30000 })
  .catch(() => fail('the installed app did not start'));
await app.waitForTimeout(2500);  // Splash, then Home
const mode = await app.evaluate(() => ['standalone', 'fullscreen', 'browser'].find(m => matchMedia(`(display-mode: ${m})`).matches));
if (mode !== 'standalone') fail(`the installed app shows as display-mode ${mode}`);
await app.screenshot({ path: path.join(shotsDir, 'web-installed-app.png') });
say(`installed: the app starts in a window of its own (display-mode ${mode})`);

await context.close();
close();
if (failed) process.exit(1);
console.log('app test: passed');
