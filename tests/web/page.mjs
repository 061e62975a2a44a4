// What the browser test and the browser measurements share: build-web/ served on a local
// port (gzip-compressed, as a web server sends it) and the system's headless Chromium.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

// playwright-core lives in the web cache (scripts/install-deps --web), not beside this file.
const nodeDir = path.resolve(process.env.WEB_NODE_DIR || '.web-cache/node');
const { chromium } = createRequire(path.join(nodeDir, 'package.json'))('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

/// Serves `dir` on 127.0.0.1; { base: the page's address, served(): bytes sent, close() }.
export async function serve(dir) {
  let sent = 0;
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, name);
    // Only files under dir: no "..", no folders.
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = zlib.gzipSync(fs.readFileSync(file));
    sent += body.length;
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Encoding': 'gzip' });
    res.end(body);
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return { base: `http://127.0.0.1:${server.address().port}/index.html`, served: () => sent, close: () => server.close() };
}

/// The system's Chromium, headless, with software WebGL (SwiftShader: no GPU here).
export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
}
