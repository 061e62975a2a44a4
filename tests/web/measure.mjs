// Browser figures: what opening the page costs (the time to its first picture, the bytes
// fetched before it and in all, on a first visit and on a second one), then the time from
// opening the page to a scene's first frame, and how often a scene gets a frame (and how
// long the game's own callback takes), on a 1280x720 screen (the native renderer
// benchmark's size) and on a phone. Run by `make measure-web`.
//   node tests/web/measure.mjs BUILD_WEB_DIR [SCENE...]
import path from 'node:path';
import { serve, launch } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const scenes = args.slice(1).length ? args.slice(1) : ['Frying', 'AlooFilling', 'Home', 'MusicKitchen'];
const { base, close, requests } = await serve(dir);
const browser = await launch();
const screens = [
  { name: '1280x720', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  { name: 'phone 844x390@3', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
];
const median = a => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
// Emscripten's main loop calls these around each frame: the first call's end is the first
// picture (the first one not under the loading screen: a scene started directly whose art
// comes after the first picture waits for it there).
function hookFrames() {
  window.frameTimes = [];
  window.firstFrameAt = 0;
  let start = 0;
  window.Module = window.Module || {};
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(m) {
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => {
        const now = performance.now();
        // (A frame covered by the loading screen, waiting for art still on its way, is no picture.)
        if (!window.firstFrameAt && !document.body.classList.contains('waiting')) window.firstFrameAt = now;
        window.frameTimes.push(now - start);
      };
      Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
    },
    get() { return undefined; },
  });
}
const mb = b => (b / 1048576).toFixed(2);

// ---- opening the page: first picture and bytes, on a phone ----
// Each load in a fresh browser profile (nothing cached), then once more in the same one (what
// a second visit fetches). A request counts as before the first picture when the server
// answered it before the page drew that picture; "in all" is everything until the page has
// been quiet for 3 s.
async function openPage(context) {
  const page = await context.newPage();
  await page.addInitScript(hookFrames);
  const from = requests().length;
  await page.goto(base);
  await page.waitForFunction(() => window.firstFrameAt > 0, null, { timeout: 60000 });
  for (let quiet = 0, n = -1; quiet < 3000; quiet = requests().length === n ? quiet + 250 : 0) {
    n = requests().length;
    await page.waitForTimeout(250);
  }
  const { origin, first } = await page.evaluate(() => ({ origin: performance.timeOrigin, first: window.firstFrameAt }));
  const mine = requests().slice(from);
  const before = mine.filter(r => r.at <= origin + first).reduce((a, r) => a + r.bytes, 0);
  const all = mine.reduce((a, r) => a + r.bytes, 0);
  await page.close();
  const names = mine.filter(r => r.at <= origin + first && r.bytes > 0).map(r => `${r.name} ${(r.bytes / 1024).toFixed(0)} kB`);
  return { first: first / 1000, before, all, files: mine.length, names };
}
const loads = Number(process.env.MEASURE_LOADS || 5);
const firstVisit = [], secondVisit = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.newContext(screens[1]);
  firstVisit.push(await openPage(context));
  secondVisit.push(await openPage(context));
  await context.close();
}
console.log(`page, first visit: before the first picture: ${firstVisit[0].names.join(', ')}`);
for (const [what, runs] of [['first visit', firstVisit], ['second visit', secondVisit]]) {
  const firsts = runs.map(r => r.first);
  console.log(`page, ${what} (${screens[1].name}, ${loads} loads): first picture ${median(firsts).toFixed(2)} s after opening ` +
              `(${Math.min(...firsts).toFixed(2)}-${Math.max(...firsts).toFixed(2)}), ` +
              `${mb(median(runs.map(r => r.before)))} MB gzip before it, ${mb(median(runs.map(r => r.all)))} MB in all ` +
              `(${median(runs.map(r => r.files))} files)`);
}

for (const screen of screens) {
  const context = await browser.newContext(screen);
  for (const scene of scenes) {
    const page = await context.newPage();
    await page.addInitScript(hookFrames);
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
