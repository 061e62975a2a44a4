// The browser test of the page as an app (after play.mjs, in `make test-web`): on a touch
// phone screen (844x390 CSS pixels at 3 device pixels) in the system's headless Chromium,
// - the first visit installs the service worker, which keeps every file of the build, and
//   the manifest and icons are served, valid, and make the page installable;
// - with the network gone the page starts again from what was kept and plays a recipe by
//   touch to its goal, and a setting changed offline is read back after an offline reload;
// - upright, a picture of a phone turning shows instead of the game, and the game stands
//   still until the phone is on its side again, then goes on where it was;
// - no page load logs an error or a warning, and no request fails.
// Screenshots (the rotate prompt, the installed app's full-screen look) go to --shots DIR.
//   node tests/web/app.mjs BUILD_WEB_DIR [--shots DIR]
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, touchPump } from './page.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args[0] || 'build-web');
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : path.join(dir, 'test-shots');
const patience = Number(process.env.WEB_TEST_SECONDS || 600) * 1000;
const { base, close, requests } = await serve(dir);
const browser = await launch();
fs.mkdirSync(shotsDir, { recursive: true });

let failed = false;
function fail(why) { console.log(`app test: FAIL: ${why}`); failed = true; }
const say = what => console.log(`app test: ${what}`);

const landscape = { width: 844, height: 390 }, upright = { width: 390, height: 844 };
const context = await browser.newContext({ viewport: landscape, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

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
// (A test browser's profile is a private one, which no browser installs apps from.)
for (const e of installErrors.filter(e => e.errorId !== 'in-incognito'))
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

// ---- offline: a recipe by touch, from what the worker kept ----
await context.setOffline(true);
const servedBefore = requests().length;
const play = await context.newPage();
const playLog = watch(play);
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

// ---- the installed app's look: full screen, as the manifest asks ----
const look = await context.newCDPSession(turn);
await look.send('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: 'fullscreen' }] }).catch(() => {});
const full = await turn.evaluate(() => matchMedia('(display-mode: fullscreen)').matches);
say(`installed look: display-mode fullscreen ${full ? 'emulated' : 'not emulated by this browser'}`);
await turn.waitForTimeout(1200);
await turn.screenshot({ path: path.join(shotsDir, 'web-installed-app.png') });
await turn.close();

await context.close();
await browser.close();
close();
if (failed) process.exit(1);
console.log('app test: passed');
