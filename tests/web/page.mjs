// What the browser test and the browser measurements share: build-web/ served on a local
// port (gzip-compressed, as a web server sends it) and the system's headless Chromium.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import { createRequire } from 'node:module';

// playwright-core lives in the game's cache folder (scripts/install-deps --web), not beside this file.
const cacheRoot = process.env.XDG_CACHE_HOME || path.join(process.env.HOME || '/tmp', '.cache');
const nodeDir = path.resolve(process.env.WEB_NODE_DIR || path.join(cacheRoot, 'samosa-kitchen', 'node'));
const { chromium } = createRequire(path.join(nodeDir, 'package.json'))('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json' };

/// Serves `dir` on 127.0.0.1; { base: the page's address, served(): bytes sent, requests():
/// each response as { at: wall-clock ms, name, bytes }, close() }.
export async function serve(dir) {
  let sent = 0;
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, name);
    // Only files under dir: no "..", no folders.
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    // As a web server does: a tag of the file's bytes, and "not modified" to a browser that
    // has them (the service worker's install asks so for the files the page has just loaded).
    const bytes = fs.readFileSync(file);
    const tag = '"' + crypto.createHash('sha1').update(bytes).digest('hex') + '"';
    if (req.headers['if-none-match'] === tag) {
      requests.push({ at: Date.now(), name, bytes: 0 });
      res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
      res.end();
      return;
    }
    const body = zlib.gzipSync(bytes);
    sent += body.length;
    requests.push({ at: Date.now(), name, bytes: body.length });
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Encoding': 'gzip',
                         ETag: tag, 'Cache-Control': 'no-cache' });
    res.end(body);
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return { base: `http://127.0.0.1:${server.address().port}/index.html`, served: () => sent, requests: () => requests, close: () => server.close() };
}

/// The system's Chromium, headless, with software WebGL (SwiftShader: no GPU here).
export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
}

/// Plays the game's autoplay presses as real touches on a phone screen: the page (started
/// with `--autoplay N`) queues them through `samosaTouchDriver`, which this installs before
/// the page loads; returns stop(), which resolves once the pump has stopped, and touches().
export async function touchPump(context, page) {
  await page.addInitScript(() => {
    window.samosaTouchQueue = [];
    window.samosaTouchDriver = (action, x, y) => window.samosaTouchQueue.push([action, x, y]);
  });
  const cdp = await context.newCDPSession(page);
  let touches = 0, done = false, fingerDown = false;
  const pump = (async () => {
    while (!done) {
      const queue = await page.evaluate(() => (window.samosaTouchQueue || []).splice(0)).catch(() => []);
      for (const [action, x, y] of queue) {
        // One finger: a move or lift without a finger down means nothing to a touch screen.
        if (action !== 0 && !fingerDown) continue;
        if (action === 0 && fingerDown) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        const type = ['touchStart', 'touchMove', 'touchEnd'][action];
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: action === 2 ? [] : [{ x, y, id: 1 }] });
        fingerDown = action !== 2;
        touches++;
        // One animation frame between touch events, so the game sees each in its own frame.
        await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r()))).catch(() => {});
      }
      await new Promise(r => setTimeout(r, 20));
    }
  })();
  return { stop: async () => { done = true; await pump; }, touches: () => touches };
}
