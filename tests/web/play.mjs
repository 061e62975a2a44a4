// The browser test: serves build-web/ on a local port, opens it in the system's headless
// Chromium on a phone-sized touch screen (844x390 CSS pixels at 3 device pixels each), plays
// one whole recipe with real touch events from the game's own autoplay, and checks from the
// game's log and screenshots that each scene was reached, and that the recipe's star and album
// page are in local storage. Then it turns the music off through the preference store,
// reloads, and checks the setting is still off and the star and the page are still there.
//   node tests/web/play.mjs BUILD_WEB_DIR [--shots DIR]
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : path.join(dir, 'test-shots');
const patience = Number(process.env.WEB_TEST_SECONDS || 600) * 1000;
const { base, close, served } = await serve(dir);
const browser = await launch();

let failed = false;
function fail(why) { console.log(`web test: FAIL: ${why}`); failed = true; }

const context = await browser.newContext({
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
fs.mkdirSync(shotsDir, { recursive: true });

// The game's console lines, with the page's own clock.
function watch(page) {
  const log = [];
  page.on('console', m => log.push({ t: Date.now(), text: m.text() }));
  page.on('pageerror', e => log.push({ t: Date.now(), text: 'page error: ' + e.message }));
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
// A screenshot that shows a picture, not an empty or one-colour canvas (counted in the page
// from the PNG itself: a WebGL canvas cannot be read back once presented).
async function shot(page, name) {
  const file = path.join(shotsDir, name + '.png');
  const png = await page.screenshot({ path: file });
  const colours = await page.evaluate(async data => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const probe = document.createElement('canvas');
    probe.width = 96, probe.height = 44;
    const g = probe.getContext('2d');
    g.drawImage(img, 0, 0, 96, 44);
    const d = g.getImageData(0, 0, 96, 44).data, seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
    return seen.size;
  }, png.toString('base64'));
  if (colours < 8) fail(`screenshot ${name} looks empty (${colours} colours)`);
  return file;
}

// ---- one whole recipe, by touch ----
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
const log = watch(page);
// The autoplay hands each press, move and release to the page; here they become touches.
await page.addInitScript(() => {
  window.samosaTouchQueue = [];
  window.samosaTouchDriver = (action, x, y) => window.samosaTouchQueue.push([action, x, y]);
});
await page.addInitScript(() => { try { localStorage.clear(); } catch (e) {} });
const index = JSON.parse(fs.readFileSync(path.join(dir, 'data/assets/scenes/index.json'), 'utf8'));
const goal = 'Celebration' in index.scenes ? 'Celebration' : null;
const started = Date.now();
await page.goto(`${base}?args=${encodeURIComponent('--trace --seed 7 --autoplay 1' + (goal ? '' : ' --goal Nowhere'))}`);

let touches = 0, done = false, fingerDown = false;
const pump = (async () => {
  while (!done) {
    const queue = await page.evaluate(() => window.samosaTouchQueue.splice(0)).catch(() => []);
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

const firstScene = await waitFor(log, t => /^scene \S+ loaded at/.test(t), 60000, 'first scene');
if (firstScene) console.log(`web test: first scene after ${((firstScene.t - started) / 1000).toFixed(2)} s`);
const seen = [];
const sceneOf = t => (t.match(/^scene (\S+) loaded at/) || [])[1];
// Each scene reached gets a screenshot; a recipe ends at the goal, or (while the game has no
// goal scene yet) when the last cooking scene hands back to the menu.
const end = Date.now() + patience;
let cooked = false;
while (Date.now() < end && !failed) {
  const names = log.map(l => sceneOf(l.text)).filter(Boolean);
  while (seen.length < names.length) {
    const name = names[seen.length];
    seen.push(name);
    // Soon after the load: the autoplay moves on from a menu within about a second.
    await page.waitForTimeout(300);
    await shot(page, String(seen.length).padStart(2, '0') + '-' + name);
    console.log(`web test: reached ${name}`);
  }
  if (goal && log.some(l => l.text.startsWith('autoplay: reached'))) break;
  if (log.some(l => l.text.startsWith('autoplay: stuck'))) { fail(log.find(l => l.text.startsWith('autoplay: stuck')).text); break; }
  const fry = seen.indexOf('Frying');
  if (!goal && fry >= 0 && seen.slice(fry + 1).includes('Menu')) { cooked = true; break; }
  await new Promise(r => setTimeout(r, 200));
}
done = true;
await pump;
for (const want of ['Splash', 'Home', 'Menu', 'Frying', ...(goal ? [goal] : [])])
  if (!seen.includes(want)) fail(`never reached ${want} (scenes: ${seen.join(' ')})`);
if (!goal && !cooked) fail('the recipe did not come back to the menu');
if (touches < 4) fail(`only ${touches} touch events were played`);
for (const l of log) if (/page error|abort|Aborted/.test(l.text)) fail(l.text);
console.log(`web test: recipe played by ${touches} touch events in ${((Date.now() - started) / 1000).toFixed(1)} s: ${seen.join(' -> ')}`);

// ---- a stored setting survives a reload ----
// Music off through the settings popup, then a reload: the game must still have it off.
const prefsOf = async p => JSON.parse((await p.evaluate(() => localStorage.getItem('samosa-kitchen/prefs'))) || '{}');
const musicOf = prefs => (prefs.BGMVolume || {}).float;
// The finished recipe's star on the aloo card and its album page, kept in local storage
// (checked again after the reload below).
const starsOf = prefs => (prefs.Cookedaloo || {}).int;
const pagesOf = prefs => ((prefs.PlateAlbum || {}).text || '').split('\n').filter(Boolean).length;
if (goal) {
  await page.waitForFunction(() => /"Cookedaloo":\s*\{\s*"int":\s*1\s*\}/.test(localStorage.getItem('samosa-kitchen/prefs') || ''),
                             null, { timeout: 30000 }).catch(() => {});
  const kept = await prefsOf(page);
  if (starsOf(kept) !== 1 || pagesOf(kept) !== 1)
    fail(`after the recipe local storage holds ${starsOf(kept)} aloo stars and ${pagesOf(kept)} album pages, not 1 and 1`);
  else console.log('web test: the recipe left a star and an album page in local storage');
}
await page.close();
const page2 = await context.newPage();
const log2 = watch(page2);
await page2.goto(`${base}?args=--trace&input=${encodeURIComponent('at 2.5 tap SettingsBtn\nat 4.5 tap MusicBtn')}`);
await waitFor(log2, t => t.startsWith('scene Home loaded'), 60000, 'Home');
await page2.waitForFunction(() => /"BGMVolume":\s*\{\s*"float":\s*0(\.0)?\s*\}/.test(localStorage.getItem('samosa-kitchen/prefs') || ''),
                            null, { timeout: 30000 }).catch(() => fail('music off was not stored in local storage'));
await shot(page2, String(seen.length + 1).padStart(2, '0') + '-music-off');
// A lost WebGL context, given back: the game draws again and plays on.
const lost = await page2.evaluate(async () => {
  const gl = document.getElementById('canvas').getContext('webgl') || document.getElementById('canvas').getContext('webgl2');
  const ext = gl && gl.getExtension('WEBGL_lose_context');
  if (!ext) return false;
  ext.loseContext();
  await new Promise(r => setTimeout(r, 500));
  ext.restoreContext();
  await new Promise(r => setTimeout(r, 1500));
  return true;
});
if (!lost) console.log('web test: this browser cannot lose its WebGL context on purpose; that check is skipped');
else {
  await waitFor(log2, t => t.startsWith('Drawing again after the graphics context came back'), 10000, 'redraw after a lost context');
  await shot(page2, String(seen.length + 2).padStart(2, '0') + '-context-restored');
  console.log('web test: drawing again after a lost WebGL context');
}
await page2.reload();
const log3 = watch(page2);
await waitFor(log3, t => t.startsWith('scene Home loaded'), 60000, 'Home after the reload');
await page2.waitForTimeout(1000);
// What the game itself read back: its preference file in the page's file system.
const fileAfter = await page2.evaluate(() => {
  const home = '/home/web_user/.local/share/samosa-kitchen/prefs.json';
  try { return new TextDecoder().decode(FS.readFile(home)); } catch (e) { return ''; }
});
const music = musicOf(JSON.parse(fileAfter || '{}'));
if (music !== 0) fail(`after the reload the music volume is ${music}, not off`);
else console.log('web test: music stays off after a reload');
if (musicOf(await prefsOf(page2)) !== 0) fail('local storage lost the music setting after the reload');
if (goal && (starsOf(JSON.parse(fileAfter || '{}')) !== 1 || pagesOf(JSON.parse(fileAfter || '{}')) !== 1))
  fail('after the reload the game did not read back the star and the album page');
else if (goal) console.log('web test: the star and the album page are read back after a reload');
await page2.close();

await browser.close();
close();
console.log(`web test: ${(served() / 1048576).toFixed(2)} MB served gzip-compressed over three page loads`);
if (failed) process.exit(1);
console.log('web test: passed');
