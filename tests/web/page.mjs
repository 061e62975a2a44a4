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

/// Plays the game's autoplay presses as real touches on a phone screen: the page, opened with
/// `?touches=log` and `--autoplay N`, writes each one to its console as "touch A X Y" (see
/// web/page-runtime.js); `log` is the page's console lines ({ text }) as they come. One
/// finger: a move with no finger down only says where the next press lands. Returns stop(),
/// which resolves once the pump has stopped, touches() and firstAt() (the wall-clock ms of the
/// first touch played, 0 before it).
export async function touchPump(context, page, log) {
  const cdp = await context.newCDPSession(page);
  // (A page closed under the pump ends it quietly.)
  const touch = (type, x, y) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] })
      .catch(() => { done = true; });
  let touches = 0, done = false, fingerDown = false, read = 0, firstAt = 0;
  const pump = (async () => {
    while (!done) {
      for (; read < log.length && !done; ++read) {
        const m = /^touch (\d) (\S+) (\S+)$/.exec(log[read].text);
        if (!m) continue;
        const action = +m[1], x = +m[2], y = +m[3];
        if (action === 1 && !fingerDown) continue;
        if (action === 0 && fingerDown) await touch('touchEnd', x, y);
        await touch(['touchStart', 'touchMove', 'touchEnd'][action], x, y);
        fingerDown = action !== 2;
        if (!firstAt) firstAt = Date.now();
        touches++;
      }
      await new Promise(r => setTimeout(r, 10));
    }
  })();
  return { stop: async () => { done = true; await pump; }, touches: () => touches, firstAt: () => firstAt };
}
