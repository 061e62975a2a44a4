// The browser test: serves build-web/ on a local port, opens it in the system's headless
// Chromium on a phone-sized touch screen (844x390 CSS pixels at 3 device pixels each) and
// plays it the way a phone does. Nothing of the test runs in the page before its first
// touch (a script run there could count as the user's gesture and hide a silent game): the
// game's autoplay writes each press to the console, the test plays it as a real touch, and
// every check reads the page's console lines. Checks, in order:
//   - a whole recipe by touch (WEB_TEST_SPEED: the game's speed), a screenshot per scene;
//   - the sound starts from those touches alone, and plays through the audio worklet;
//   - in the third cooking scene, a lost and restored WebGL context: it draws again with
//     no warnings, and the recipe goes on by touch; then a hidden tab: no frames and no
//     sound until it is shown again, then both go on;
//   - a good drop vibrates (the vibration toggle is on by default);
//   - the page's memory at start and once the recipe is done (JS heap, WebAssembly heap,
//     the page's in-memory files), printed;
//   - music off through the settings popup, kept over a reload;
//   - a damaged stored value: set aside (kept in local storage), and the next change saved;
//   - the exit panel's exit shows the play-again sign on top, and a tap on it starts afresh;
//   - with the files fetched after the first picture held back, Splash and Home play on
//     without a wait, a tap ahead into the menu waits on the loading screen, and the menu
//     then shows whole.
//   node tests/web/play.mjs BUILD_WEB_DIR [--shots DIR]
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, touchPump } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : path.join(dir, 'test-shots');
const patience = Number(process.env.WEB_TEST_SECONDS || 600) * 1000;
// The game's speed (--speed): the touches' round trip, not the game's clock, sets how long a
// recipe takes, so faster gains little; the test plays in real time by default.
const speed = Number(process.env.WEB_TEST_SPEED || 1);
const { base, close, served } = await serve(dir);
const browser = await launch();

let failed = false;
function fail(why) { console.log(`web test: FAIL: ${why}`); failed = true; }
const sleep = ms => new Promise(r => setTimeout(r, ms));

const context = await browser.newContext({
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
fs.mkdirSync(shotsDir, { recursive: true });

// The page's console lines, and what the browser itself says about the page (warnings such
// as WebGL's or a deprecation), each with the test's clock.
async function open(page) {
  const cdp = await page.context().newCDPSession(page);
  const log = [];
  page.on('console', m => {
    log.push({ t: Date.now(), type: m.type(), text: m.text() });
    if (process.env.WEB_TEST_TRACE && !m.text().startsWith('touch ')) console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', e => log.push({ t: Date.now(), type: 'error', text: 'page error: ' + e.message }));
  cdp.on('Log.entryAdded', e => log.push({ t: Date.now(), type: e.entry.level, text: `[${e.entry.source}] ${e.entry.text}` }));
  await cdp.send('Log.enable');
  await cdp.send('Performance.enable');
  return { page, cdp, log };
}
async function waitFor(log, test, ms, what, from = 0) {
  const end = Date.now() + ms;
  for (;;) {
    const hit = log.slice(from).find(l => test(l.text));
    if (hit) return hit;
    if (Date.now() > end) { fail(`no ${what} within ${ms / 1000} s`); return null; }
    await sleep(50);
  }
}
// A look into the page that is not a user gesture (unlike the test library's own evaluate).
async function peek(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  return r.result.value;
}
async function waitPeek(cdp, expression, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await peek(cdp, expression).catch(() => false)) return true;
    await sleep(100);
  }
  return false;
}
// One finger on the phone screen, by the browser's own touch input.
const touch = (cdp, type, x, y) =>
  cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
async function tap(cdp, x, y) {
  await touch(cdp, 'touchStart', x, y);
  await sleep(60);
  await touch(cdp, 'touchEnd', x, y);
}
// A screenshot that shows a picture, not an empty or one-colour canvas (counted from the
// PNG itself, in a page of the test's own: a WebGL canvas cannot be read back).
const probe = await context.newPage();
// In the probe page: a PNG (base64) shrunk to w x h pixels, its RGBA bytes.
await probe.evaluate(() => {
  window.shrunk = async (data, w, h) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = w, c.height = h;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, w, h);
    return g.getImageData(0, 0, w, h).data;
  };
});
async function coloursOf(png) {
  return probe.evaluate(async data => {
    const d = await window.shrunk(data, 96, 44), seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
    return seen.size;
  }, png.toString('base64'));
}
async function shot(page, name) {
  const file = path.join(shotsDir, name + '.png');
  const png = await page.screenshot({ path: file });
  const colours = await coloursOf(png);
  if (colours < 8) fail(`screenshot ${name} looks empty (${colours} colours)`);
  return file;
}
// The share of a 24x11 grid's cells whose mean colour differs between two screenshots by
// more than a fifth of full scale: a picture with holes (the backdrop, the cards missing)
// differs in most, the same scene a moment apart (its cards pulse) in a few. The bottom
// row, where the house banner comes and goes, is left out.
async function differs(a, b) {
  return probe.evaluate(async ([a, b]) => {
    const x = await window.shrunk(a, 24, 11), y = await window.shrunk(b, 24, 11), n = 24 * 10;
    let off = 0;
    for (let i = 0; i < n * 4; i += 4)
      if (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]) > 153) ++off;
    return off / n;
  }, [a.toString('base64'), b.toString('base64')]);
}
// Memory: the JS heap in use and the array buffers beside it (the WebAssembly memory among
// them), the game's heap (in use, and its top: how much of the WebAssembly memory it has
// taken), and the bytes in the page's in-memory files.
async function memory(m) {
  const heap = await m.cdp.send('Runtime.getHeapUsage');
  const inPage = await peek(m.cdp, `(() => {
    let files = 0;
    const walk = p => { for (const n of FS.readdir(p)) { if (n === '.' || n === '..') continue;
      const q = (p === '/' ? '' : p) + '/' + n, st = FS.stat(q);
      if (FS.isDir(st.mode)) { if (!/^\\/(dev|proc|tmp)$/.test(q)) walk(q); } else files += st.size; } };
    try { walk('/'); } catch (e) {}
    const h = Module.samosaHeap ? Module.samosaHeap() : { inUse: 0, top: 0 };
    return { wasm: HEAP8.length, inUse: h.inUse, top: h.top, files };
  })()`);
  const mb = b => (b / 1048576).toFixed(1);
  return { js: heap.usedSize, ...inPage,
           text: `JS heap ${mb(heap.usedSize)} MB (array buffers beside it ${mb(heap.backingStorageSize || 0)} MB), ` +
                 `WebAssembly memory ${mb(inPage.wasm)} MB (game heap in use ${mb(inPage.inUse)} MB, top ${mb(inPage.top)} MB), ` +
                 `in-memory files ${mb(inPage.files)} MB` };
}

// ---------------------------------------------------------------- one recipe, by touch
const A = await open(await context.newPage());
const index = JSON.parse(fs.readFileSync(path.join(dir, 'data/assets/scenes/index.json'), 'utf8'));
const goal = 'Celebration' in index.scenes ? 'Celebration' : null;
const started = Date.now();
await A.page.goto(`${base}?touches=log&args=${encodeURIComponent(`--trace --seed 7 --speed ${speed} --autoplay 1` +
                                                                  (goal ? '' : ' --goal Nowhere'))}`);

// The autoplay's presses, from the console, played in order as real touches (the game sends
// the next only once it has seen the last).
const pump = await touchPump(context, A.page, A.log);

const firstScene = await waitFor(A.log, t => /^scene \S+ loaded at/.test(t), 60000, 'first scene');
if (firstScene) console.log(`web test: first scene after ${((firstScene.t - started) / 1000).toFixed(2)} s`);
await waitFor(A.log, t => t.startsWith('scene Home loaded'), 60000, 'Home');
await sleep(300);
const atStart = pump.firstAt() ? null : await memory(A);
if (atStart) console.log(`web test: memory at start (Home): ${atStart.text}`);

const seen = [];
const sceneOf = t => (t.match(/^scene (\S+) loaded at/) || [])[1];
const end = Date.now() + patience;
let steady = null, cooked = false, restoredAt = -1, hiddenDone = false, vibrationsWatched = false;
while (Date.now() < end && !failed) {
  const names = A.log.map(l => sceneOf(l.text)).filter(Boolean);
  while (seen.length < names.length) {
    const name = names[seen.length];
    seen.push(name);
    // At the goal the game ends a few seconds later: its memory first.
    if (name === goal) steady = await memory(A);
    await sleep(250);
    await shot(A.page, String(seen.length).padStart(2, '0') + '-' + name);
    console.log(`web test: reached ${name}`);
  }
  // The touches have been made: from now on, looking into the page hides nothing.
  if (pump.firstAt() && !vibrationsWatched) {
    vibrationsWatched = true;
    await peek(A.cdp, `(() => { window.vibrations = []; const v = navigator.vibrate && navigator.vibrate.bind(navigator);
      navigator.vibrate = p => { window.vibrations.push(p); return v ? v(p) : true; }; })()`);
  }
  // The third cooking scene (Frying): the WebGL context is lost and given back, and play
  // goes on by touch.
  const cooking = seen.indexOf('Menu') >= 0 ? seen.slice(seen.indexOf('Menu') + 1) : [];
  if (restoredAt < 0 && cooking.length >= 3) {
    await sleep(1500);
    restoredAt = A.log.length;
    const lost = await peek(A.cdp, `(async () => {
      const gl = document.getElementById('canvas').getContext('webgl2') || document.getElementById('canvas').getContext('webgl');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return false;
      ext.loseContext();
      await new Promise(r => setTimeout(r, 500));
      ext.restoreContext();
      return true;
    })()`);
    if (!lost) { console.log('web test: this browser cannot lose its WebGL context on purpose; that check is skipped'); }
    else if (await waitFor(A.log, t => t.startsWith('Drawing again after the graphics context came back'), 10000,
                           'redraw after a lost context', restoredAt)) {
      await sleep(1000);
      await shot(A.page, String(seen.length).padStart(2, '0') + '-' + seen[seen.length - 1] + '-context-restored');
      console.log('web test: drawing again after a lost WebGL context');
    }
  }
  // Then, in the same scene, the tab is hidden for two seconds. Headless Chromium never
  // hides a tab (a page brought to the front over it leaves it visible, and takes the
  // touches), so the page is told, as the browser would: document.hidden and a
  // visibilitychange, the same for the game's own handlers and SDL's.
  if (!hiddenDone && restoredAt >= 0 && cooking.length >= 3) {
    hiddenDone = true;
    await sleep(2000);
    const from = A.log.length;
    const tellPage = hide => peek(A.cdp, `(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hide} });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hide ? 'hidden' : 'visible'}' });
      document.dispatchEvent(new Event('visibilitychange'));
    })()`);
    await tellPage(true);
    if (await waitFor(A.log, t => t.startsWith('page hidden'), 5000, 'hidden page', from)) {
      await waitFor(A.log, t => t === 'sound: suspended', 5000, 'sound suspended in a hidden tab', from);
      const before = A.log.length;
      await sleep(2000);
      if (A.log.slice(before).some(l => /^scene |^touch |^autoplay/.test(l.text))) fail('the game played on in a hidden tab');
      await tellPage(false);
      const shown = await waitFor(A.log, t => t.startsWith('page shown'), 5000, 'page shown again', before);
      if (shown && !/\(0 frames ran while hidden\)/.test(shown.text)) fail(`frames ran in a hidden tab: ${shown.text}`);
      await waitFor(A.log, t => t === 'sound: running', 5000, 'sound running again once shown', before);
      console.log('web test: a hidden tab paused frames and sound; shown again, both went on');
    }
  }
  if (goal && A.log.some(l => l.text.startsWith('autoplay: reached'))) break;
  const stuck = A.log.find(l => l.text.startsWith('autoplay: stuck') || l.text.startsWith('autoplay: did not'));
  if (stuck) { fail(stuck.text); break; }
  const fry = seen.indexOf('Frying');
  if (!goal && fry >= 0 && seen.slice(fry + 1).includes('Menu')) { cooked = true; break; }
  await sleep(150);
}
await pump.stop();
const touches = pump.touches(), firstTouchAt = pump.firstAt();
for (const want of ['Splash', 'Home', 'Menu', 'Frying', ...(goal ? [goal] : [])])
  if (!seen.includes(want)) fail(`never reached ${want} (scenes: ${seen.join(' ')})`);
if (!goal && !cooked) fail('the recipe did not come back to the menu');
if (touches < 4) fail(`only ${touches} touch events were played`);
console.log(`web test: recipe played by ${touches} touch events in ${((Date.now() - started) / 1000).toFixed(1)} s: ${seen.join(' -> ')}`);

// The whole console of the recipe, for a look afterwards.
fs.writeFileSync(path.join(shotsDir, 'recipe-console.txt'),
                 A.log.map(l => `${((l.t - started) / 1000).toFixed(2)} ${l.type}: ${l.text}`).join('\n') + '\n');
// A recipe that went wrong: its last moves and lines, here (the file stays behind on the machine).
if (failed) {
  const lines = A.log.filter(l => !l.text.startsWith('touch ')).slice(-40);
  for (const l of lines) console.log(`web test:   ${((l.t - started) / 1000).toFixed(2)} ${l.text}`);
}
// Sound: suspended until the touches, running after them, and played through the worklet.
const soundOn = A.log.find(l => l.text === 'sound: running');
if (!soundOn) fail('the sound never started from the touches');
else if (!firstTouchAt || soundOn.t < firstTouchAt) fail('the sound was running before any touch (the test cannot tell taps started it)');
else console.log(`web test: sound running ${((soundOn.t - firstTouchAt) / 1000).toFixed(2)} s after the first touch`);
if (!A.log.some(l => l.text === 'sound: playing through the audio worklet')) fail('the sound did not play through the audio worklet');
// A restored context starts clean, and play went on by touch after it.
if (restoredAt >= 0) {
  const after = A.log.slice(restoredAt);
  const warned = after.filter(l => /WebGL|GL_INVALID|INVALID_OPERATION/.test(l.text));
  if (warned.length) fail(`${warned.length} WebGL warnings after the context came back, the first: ${warned[0].text}`);
  const scenesAfter = after.filter(l => sceneOf(l.text)).length, touchesAfter = after.filter(l => /^touch 0 /.test(l.text)).length;
  if (scenesAfter < 1 || touchesAfter < 1) fail(`after the context came back: ${touchesAfter} presses, ${scenesAfter} scenes`);
  else console.log(`web test: after the restored context the recipe went on: ${touchesAfter} presses, ${scenesAfter} scenes`);
} else fail('the recipe ended before the context could be lost');
if (!hiddenDone) fail('the recipe ended before the tab could be hidden');
const vibrations = await peek(A.cdp, 'window.vibrations || []');
if (!vibrations.length) fail('no good drop vibrated');
else console.log(`web test: ${vibrations.length} good drops vibrated (${vibrations[0]} ms each)`);
if (steady) console.log(`web test: memory at the end of the recipe (${goal}): ${steady.text}`);
const ours = A.log.filter(l => (l.type === 'warning' || l.type === 'error') && !/favicon|manifest|ERR_/.test(l.text));
for (const l of ours) console.log(`web test: the page warned: ${l.text}`);
if (ours.some(l => /ScriptProcessorNode|createScriptProcessor/i.test(l.text))) fail('the sound used the deprecated script processor');
for (const l of A.log) if (/page error|abort|Aborted/.test(l.text)) fail(l.text);
// Art and sound fetched after the first picture are waited for, never a fault.
for (const l of A.log) if (/cannot be (read|loaded|streamed)/.test(l.text)) fail(`the recipe's console: ${l.text}`);
// The finished recipe's star on the aloo card and its album page, kept in local storage
// (and read back by the game after the reload below).
const starsOf = text => ((JSON.parse(text || '{}').Cookedaloo) || {}).int;
const pagesOf = text => (((JSON.parse(text || '{}').PlateAlbum) || {}).text || '').split('\n').filter(Boolean).length;
if (goal) {
  await waitPeek(A.cdp, `/"Cookedaloo":\\s*\\{\\s*"int":\\s*1\\s*\\}/.test(localStorage.getItem('samosa-kitchen/prefs') || '')`, 30000);
  const stored = await peek(A.cdp, `localStorage.getItem('samosa-kitchen/prefs')`);
  if (starsOf(stored) !== 1 || pagesOf(stored) !== 1)
    fail(`after the recipe local storage holds ${starsOf(stored)} aloo stars and ${pagesOf(stored)} album pages, not 1 and 1`);
  else console.log('web test: the recipe left a star and an album page in local storage');
}
await A.page.close();

// ---------------------------------------------------------------- a stored setting, a reload
// Music off through the settings popup (an input script: the game's own taps), then a reload:
// the game must still have it off.
const prefsKey = 'samosa-kitchen/prefs';
const musicOf = text => ((JSON.parse(text || '{}').BGMVolume) || {}).float;
const musicStoredOffExpr = () =>
  `/"BGMVolume":\\s*\\{\\s*"float":\\s*0(\\.0)?\\s*\\}/.test(localStorage.getItem('${prefsKey}') || '')`;
const B = await open(await context.newPage());
// The music toggle waits for a grown-up: the padlock held for two seconds first.
const musicOff = `at 2.5 tap SettingsBtn\nat 4.5 hold SettingsPopup/SettingsBtns/Padlock for 2.3\nat 7.5 tap MusicBtn`;
await B.page.goto(`${base}?args=${encodeURIComponent(`--trace --speed ${speed}`)}&input=${encodeURIComponent(musicOff)}`);
await waitFor(B.log, t => t.startsWith('scene Home loaded'), 60000, 'Home');
if (!await waitPeek(B.cdp, musicStoredOffExpr(), 30000)) fail('music off was not stored in local storage');
await shot(B.page, String(seen.length + 1).padStart(2, '0') + '-music-off');
let from = B.log.length;
await B.page.goto(`${base}?args=--trace`);
await waitFor(B.log, t => t.startsWith('scene Home loaded'), 60000, 'Home after the reload', from);
await sleep(500);
// What the game itself read back: its preference file in the page's file system.
const prefsFile = '/home/web_user/.local/share/samosa-kitchen/prefs.json';
const fileAfter = await peek(B.cdp, `(() => { try { return new TextDecoder().decode(FS.readFile('${prefsFile}')); } catch (e) { return ''; } })()`);
if (musicOf(fileAfter) !== 0) fail(`after the reload the music volume is ${musicOf(fileAfter)}, not off`);
else console.log('web test: music stays off after a reload');
if (goal && (starsOf(fileAfter) !== 1 || pagesOf(fileAfter) !== 1))
  fail('after the reload the game did not read back the star and the album page');
else if (goal) console.log('web test: the star and the album page are read back after a reload');

// ---------------------------------------------------------------- a damaged stored value
// Set aside (and kept in local storage), the game starts from defaults, and the next change
// (music off again) is saved.
await peek(B.cdp, `localStorage.setItem('${prefsKey}', 'garbage{{{'); localStorage.removeItem('${prefsKey}.corrupt')`);
from = B.log.length;
await B.page.goto(`${base}?args=${encodeURIComponent(`--trace --speed ${speed}`)}&input=${encodeURIComponent(musicOff)}`);
await waitFor(B.log, t => t.startsWith('scene Home loaded'), 60000, 'Home with damaged preferences', from);
const setAside = await waitFor(B.log, t => t.startsWith('Preferences file'), 5000, 'a line about the damaged preferences', from);
if (setAside && !/moved the file to/.test(setAside.text)) fail(`damaged preferences: ${setAside.text}`);
if (!await waitPeek(B.cdp, musicStoredOffExpr(), 30000)) fail('after damaged preferences the next change was not saved');
const kept = await peek(B.cdp, `localStorage.getItem('${prefsKey}.corrupt')`);
if (kept !== 'garbage{{{') fail(`the damaged preferences were not kept aside (${kept})`);
else console.log('web test: damaged preferences set aside and kept; the next change was saved');
await B.page.close();

// ---------------------------------------------------------------- leaving, and a fresh start
// The exit panel's exit (back key, then leave) ends the game; the play-again sign is on top
// and a tap on it starts the game afresh.
const C = await open(await context.newPage());
await C.page.goto(`${base}?args=--trace&input=${encodeURIComponent('at 2 key 27\nat 3 tap ExitPanel/Panel/LeaveBtn')}`);
await waitFor(C.log, t => t.startsWith('game ended'), 60000, 'the game ending after the exit panel');
await sleep(500);
await shot(C.page, String(seen.length + 2).padStart(2, '0') + '-play-again');
from = C.log.length;
await tap(C.cdp, 422, 195);
if (await waitFor(C.log, t => /^scene \S+ loaded at/.test(t), 60000, 'a fresh start from the play-again sign', from))
  console.log('web test: the play-again sign starts the game afresh');
await C.page.close();

// ---------------------------------------------------------------- tapping ahead of the files
// What the first scenes do not need comes after the first picture; here it is held back.
// Meanwhile Splash and Home play on (the settings popup and the exit panel too) with no
// wait; a tap ahead into the menu waits on the loading screen, the game held; once the
// files are in the menu shows whole, as the recipe above saw it. (A fresh browser context: the
// service worker, which starts only once everything is in, must not answer from its cache.)
{
  const slow = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
                                          hasTouch: true });
  let release = null;
  const held = new Promise(r => { release = r; });
  await slow.route('**/later.data', async route => { await held; await route.continue(); });
  const D = await open(await slow.newPage());
  const ahead = 'at 2 tap SettingsBtn\nat 3 tap CloseBtn\nat 4 key 27\nat 5 tap StayBtn\nat 6 tap PlayBtn';
  await D.page.goto(`${base}?args=--trace&input=${encodeURIComponent(ahead)}`);
  const menu = await waitFor(D.log, t => t.startsWith('scene Menu loaded'), 60000, 'Menu tapped ahead of the files');
  const wait = await waitFor(D.log, t => t.startsWith('Waiting on the loading screen'), 5000, 'a wait for the menu\'s art');
  if (menu && wait && D.log.indexOf(wait) < D.log.indexOf(menu)) fail('Splash or Home waited for files they should have');
  if (wait) {
    await sleep(1000);
    const state = await peek(D.cdp, `({ waiting: document.body.classList.contains('waiting'), held: !!Module.samosaPaused })`);
    const png = await D.page.screenshot({ path: path.join(shotsDir, 'tapped-ahead-loading.png') });
    const colours = await coloursOf(png);
    if (!state.waiting || !state.held || colours > 6)
      fail(`tapped ahead: loading screen shown ${state.waiting}, game held ${state.held}, ${colours} colours on screen`);
    release();
    if (!await waitPeek(D.cdp, `!document.body.classList.contains('waiting') && !Module.samosaPaused`, 30000))
      fail('the loading screen stayed after the files came in');
    await sleep(250);
    const after = await D.page.screenshot({ path: path.join(shotsDir, 'tapped-ahead-menu.png') });
    const reference = fs.readFileSync(path.join(shotsDir, String(seen.indexOf('Menu') + 1).padStart(2, '0') + '-Menu.png'));
    const off = await differs(after, reference);
    if (off > 0.3) fail(`tapped ahead: the menu differs from the recipe's in ${(100 * off).toFixed(0)}% of its cells`);
    else console.log(`web test: tapped ahead: the menu waited on the loading screen, then showed whole (${(100 * off).toFixed(0)}% of cells differ from the recipe's menu)`);
  }
  for (const l of D.log)
    if (l.type === 'error' || l.type === 'warning' || /cannot be (read|loaded|streamed)/.test(l.text)) fail(`tapped ahead: ${l.text}`);
  release();
  await slow.close();
}

await browser.close();
close();
console.log(`web test: ${(served() / 1048576).toFixed(2)} MB served gzip-compressed`);
if (failed) process.exit(1);
console.log('web test: passed');
