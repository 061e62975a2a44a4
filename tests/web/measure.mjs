// Browser figures: the time from opening the page to its first frame, and how often a scene
// gets a frame (and how long the game's own callback takes), on a 1280x720 screen (the
// native renderer benchmark's size) and on a phone. Run by `make measure-web`.
//   node tests/web/measure.mjs BUILD_WEB_DIR [SCENE...]
import path from 'node:path';
import { serve, launch } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const scenes = args.slice(1).length ? args.slice(1) : ['Frying', 'AlooFilling', 'Home', 'MusicKitchen'];
const { base, close } = await serve(dir);
const browser = await launch();
const screens = [
  { name: '1280x720', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  { name: 'phone 844x390@3', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
];
const median = a => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
for (const screen of screens) {
  const context = await browser.newContext(screen);
  for (const scene of scenes) {
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.frameTimes = [];
      window.firstFrameAt = 0;
      let start = 0;
      // Emscripten's main loop calls these around each frame.
      window.Module = window.Module || {};
      Object.defineProperty(window, 'Module', {
        configurable: true,
        set(m) {
          m.preMainLoop = () => { start = performance.now(); };
          m.postMainLoop = () => {
            const now = performance.now();
            if (!window.firstFrameAt) window.firstFrameAt = now;
            window.frameTimes.push(now - start);
          };
          Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
        },
        get() { return undefined; },
      });
    });
    await page.goto(`${base}?args=${encodeURIComponent('--scene ' + scene)}`);
    await page.waitForFunction(() => window.firstFrameAt > 0, null, { timeout: 60000 });
    await page.waitForTimeout(2000);
    await page.evaluate(() => { window.frameTimes = []; });
    await page.waitForTimeout(4000);
    const r = await page.evaluate(() => ({ first: window.firstFrameAt, times: window.frameTimes }));
    // The page's frame interval is the frame time a player sees (drawing happens in the
    // browser's GPU process, after the callback); the callback's own time is the game's part.
    console.log(`${screen.name} ${scene}: first frame ${(r.first / 1000).toFixed(2)} s after opening, ` +
                `a frame every ${(4000 / r.times.length).toFixed(1)} ms (${(r.times.length / 4).toFixed(0)} per s), ` +
                `callback median ${median(r.times).toFixed(2)} ms, slowest ${Math.max(...r.times).toFixed(1)} ms`);
    await page.close();
  }
  await context.close();
}
await browser.close();
close();
