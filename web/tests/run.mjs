// The browser build in a real browser: node run.mjs PAGE_DIR DRIVES_DIR SHOTS_DIR [NAME...]
// Each test gets a chromium with a fresh profile; the page comes from
// 127.0.0.1. Screenshots land in SHOTS_DIR; figures (start to menu, fps) are
// printed as they are measured.
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, open, game, picture, looks, drive } from './browser.mjs';

const [pageDir, drivesDir, shotsDir, ...only] = process.argv.slice(2);
if (!pageDir || !drivesDir || !shotsDir) {
  console.error('usage: node run.mjs PAGE_DIR DRIVES_DIR SHOTS_DIR [NAME...]');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });
const server = await serve(path.resolve(pageDir), path.resolve(drivesDir));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const shot = (name) => path.join(shotsDir, name + '.png');
const LANDSCAPE = { width: 1280, height: 720 };
const PHONE = { width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const PHONE_TURNED = { ...PHONE, width: 915, height: 412, isLandscape: true };

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// The main menu as the player sees it: the four buttons (green, blue, orange,
// red) one below the other in the middle of the screen, the yellow title
// above them, all inside the page, over the drawn 3D backdrop.
function checkMenu(pic, where) {
  check(pic.distinctColours() > 40, `${where}: the picture is nearly flat (${pic.distinctColours()} colours)`);
  // Down a column just left of the button texts, the middle of each colour's run.
  const x = Math.round(pic.width / 2 - Math.min(pic.width, pic.height) * 0.11);
  // The longest unbroken run of each colour down that column, by its middle.
  const runs = {};
  for (const family of ['green', 'blue', 'orange', 'red']) {
    let best = [0, -1], start = -1;
    for (let y = 0; y <= pic.height; y++) {
      const hit = y < pic.height && looks[family](pic.at(x, y));
      if (hit && start < 0) start = y;
      if (!hit && start >= 0) {
        if (y - start > best[0]) best = [y - start, start + (y - start) / 2];
        start = -1;
      }
    }
    runs[family] = best[0] >= Math.max(6, pic.height * 0.012) ? Math.round(best[1]) : -1;
  }
  const title = [];
  for (let y = 0; y < pic.height * 0.45; y++) {
    for (let tx = pic.width * 0.3; tx < pic.width * 0.7; tx += 2) if (looks.yellow(pic.at(tx, y))) { title.push(y); break; }
  }
  const order = ['green', 'blue', 'orange', 'red'];
  for (const f of order) check(runs[f] >= 0, `${where}: no ${f} button down x=${x} (${JSON.stringify(runs)})`);
  for (let i = 1; i < order.length; i++)
    check(runs[order[i - 1]] < runs[order[i]], `${where}: the buttons are out of order ${JSON.stringify(runs)}`);
  check(title.length > 4 && title[0] < runs.green, `${where}: no yellow title above the buttons`);
  // The Play button's row: green reaches neither edge, and sits about the middle.
  const row = [];
  for (let bx = 0; bx < pic.width; bx++) if (looks.green(pic.at(bx, runs.green))) row.push(bx);
  const left = row[0], right = row[row.length - 1];
  check(left > 2 && right < pic.width - 3, `${where}: the Play button runs off the page (${left}..${right})`);
  check(Math.abs((left + right) / 2 - pic.width / 2) < pic.width * 0.08,
    `${where}: the Play button is off centre (${left}..${right} of ${pic.width})`);
}

// The plate "Progress cannot be saved": its light orange text centred at the
// bottom of the screen (the plate is 600x48 of a 1280x720 layout, 14 up).
function checkSaveWarning(pic, where) {
  const text = ([r, g, b]) => r > 225 && g > 165 && g < 225 && b > 40 && b < 120;
  let hits = 0;
  const scale = Math.min(pic.width / 1280, pic.height / 720) ** 0.5 * Math.max(pic.width / 1280, pic.height / 720) ** 0.5;
  const top = pic.height - (14 + 48) * scale, bottom = pic.height - 14 * scale;
  for (let y = top; y < bottom; y++)
    for (let x = pic.width / 2 - 300 * scale; x < pic.width / 2 + 300 * scale; x++) if (text(pic.at(x, y))) hits++;
  check(hits > 300 * scale * scale, `${where}: no "Progress cannot be saved" at the bottom (${hits} text pixels)`);
}

async function menuDrawn(page, where, file) {
  await game.running(page, 30);
  const pic = await picture(page, file);
  checkMenu(pic, where);
  return pic;
}

// Level 1 won: the reward (money 250) and level 2 unlocked in the store.
async function wonLevelOne(page, timeout) {
  await page.waitForFunction(() => Module.ccall('curbside_stored', 'string', ['string'], ['money']) === '250',
    { timeout, polling: 250 });
  check(await game.stored(page, 'levelStatus2') === 'true', 'level 2 is not unlocked after the win');
}

// Sets the device's orientation through DevTools and waits for the page's
// event to bring it to the game. On a two-core machine the event of one
// override never came (5 s; Chromium said the page's orientation sensors
// needed a reload), so the override is sent again every 2 s, 20 s at most.
async function tiltTo(page, cdp, beta, gamma, gx) {
  for (let tries = 0; ; tries++) {
    // Each try a thousandth of a degree apart, so Chromium sees a change.
    await cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta: beta + tries * 1e-3, gamma });
    try {
      await page.waitForFunction((want) => Module.curbsideTilt && Math.abs(Module.curbsideTilt[0] - want) < 1e-3,
        { timeout: 2000, polling: 10 }, gx);
      return;
    } catch (e) {
      if (tries >= 9) throw e;
    }
  }
}

// The recorded tilt drive's taps and pedal, with its steering left out: that
// comes from the device's orientation, set through DevTools at each of the
// drive's tilt times (the test steps the frames, 1/60 s each), or held flat.
// Returns the bay's column 4.5 s in, when the tilted car has swung right.
async function tiltDrive(page, tilt) {
  await page.goto(`${base}?manual&quality=low&script=/drives/Level01Tilt.txt?without=tilt`);
  await game.started(page);
  const cdp = await page.createCDPSession();
  const tilts = drive(drivesDir, 'Level01Tilt.txt').filter((e) => e[1] === 'tilt');
  check(tilts.length > 10, 'the tilt drive has no tilt lines');
  let column = -1;
  const stepTo = async (frame) => {
    const now = await game.frames(page);
    if (frame > now) await game.step(page, frame - now);
  };
  const measure = async () => {
    await stepTo(270);
    column = bayColumn(await picture(page, shot(`level1-tilt-${tilt ? 'tilted' : 'flat'}-4.5s`)));
  };
  for (const [t, , x, y, z] of tilts.map((e) => e.map(Number))) {
    const frame = Math.floor(t * 60);
    if (column < 0 && frame > 270) await measure();
    await stepTo(frame);
    // The angles whose gravity is (x, y, z): beta about the device's x, gamma about its y.
    const [gx, gy, gz] = tilt ? [x, y, z] : [0, 0, -1];
    const beta = Math.asin(-gy) * 180 / Math.PI;
    const gamma = Math.atan2(gx, -gz) * 180 / Math.PI;
    await tiltTo(page, cdp, beta, gamma, gx);
  }
  if (column < 0) await measure();
  return column;
}

// The mean column of the bay's green, in the band of the lot between the HUD
// above and the first level's green hint plate and the pedals below.
function bayColumn(pic) {
  let sum = 0, count = 0;
  for (let y = Math.round(pic.height * 0.3); y < pic.height * 0.6; y++) {
    for (let x = 0; x < pic.width; x++) {
      const [r, g, b] = pic.at(x, y);
      if (g > r + 40 && g > b + 20) { sum += x; count++; }
    }
  }
  return count > 100 ? sum / count : -1;
}

const tests = {
  async 'the main menu is drawn'(browser, log) {
    const page = await open(browser, LANDSCAPE, log);
    const t0 = Date.now();
    await page.goto(base);
    // Start to menu: the first frame with the Play button drawn.
    await page.waitForFunction(() => window.Module && Module.calledRun && Module.ccall('curbside_frames', 'number', [], []) > 0,
      { timeout: 60000, polling: 20 });
    console.log(`  figure: start to first frame ${Date.now() - t0} ms`);
    await menuDrawn(page, '1280x720', shot('menu-1280x720'));
    check(await game.scene(page) === 'MainMenu', 'the first scene is not the main menu');
    // The loading screen filled its bar and made way.
    const loading = await page.evaluate(() => [getComputedStyle(document.getElementById('loading')).display,
      document.getElementById('fill').style.width]);
    check(loading[0] === 'none' && loading[1] === '100%', `the loading screen is still there (${loading})`);
  },

  async 'level 1 is won by its recorded drive and the reward survives a reload'(browser, log) {
    const page = await open(browser, LANDSCAPE, log);
    await page.goto(`${base}?level=1&quality=low&script=/drives/Level01.txt`);
    await game.running(page);
    check(await game.stored(page, 'money') === '', 'a fresh profile already has money');
    await wonLevelOne(page, 240000);
    await picture(page, shot('level1-won-1280x720'));
    // The save reached IndexedDB: a new page load reads it back.
    await page.waitForFunction(() => !Module.curbsideStorage.syncing, { timeout: 10000 });
    await page.goto(base);
    await game.running(page, 5);
    check(await game.stored(page, 'money') === '250', `after a reload the money is '${await game.stored(page, 'money')}'`);
    check(await game.stored(page, 'levelStatus2') === 'true', 'after a reload level 2 is locked again');
    check(await game.canSave(page) === 1, 'the store says it cannot save');
  },

  async 'on a phone, level 1 is won with touches alone'(browser, log) {
    const page = await open(browser, PHONE, log);
    // The test steps the frames (1/60 s each), so the fingers are timed in frames.
    await page.goto(`${base}?level=1&quality=low&manual`);
    await game.started(page);
    await game.step(page, 30);
    await picture(page, shot('level1-phone-412x915'));
    // The gas pedal, bottom right, pressed near its top; held 2.19 s, then the
    // car coasts to a stop in the bay.
    const pedal = { x: Math.round(PHONE.width * 0.862), y: Math.round(PHONE.height * 0.862) };
    await page.touchscreen.touchStart(pedal.x, pedal.y);
    await game.step(page, +(process.env.CURBSIDE_PEDAL_FRAMES || 131));
    await page.touchscreen.touchEnd();
    for (let i = 0; i < 40 && await game.stored(page, 'money') !== '250'; i++) await game.step(page, 30);
    // The end screen follows the win.
    await game.step(page, 240);
    await picture(page, shot('level1-phone-won-412x915'));
    await wonLevelOne(page, 1000);
  },

  async 'on a phone, a drive steered by tilt wins level 1'(browser, log) {
    const page = await open(browser, PHONE, log);
    const tilted = await tiltDrive(page, true);
    for (let i = 0; i < 40 && await game.stored(page, 'money') !== '250'; i++) await game.step(page, 30);
    await game.step(page, 60);
    await picture(page, shot('level1-tilt-won-412x915'));
    await wonLevelOne(page, 1000);
    // The same drive held flat: the bay stays ahead, so the tilt steered.
    const flat = await open(browser, PHONE, log);
    const straight = await tiltDrive(flat, false);
    check(Math.abs(straight - PHONE.width / 2) < 25, `held flat, the bay is not ahead (column ${straight})`);
    check(tilted < straight - 20, `mid-drive the tilted car has not swung right (bay at ${tilted}, flat ${straight})`);
  },

  async 'turning the phone keeps the menu laid out'(browser, log) {
    const page = await open(browser, PHONE, log);
    await page.goto(base);
    await menuDrawn(page, 'portrait 412x915', shot('menu-portrait-412x915'));
    for (const [viewport, name] of [[PHONE_TURNED, 'landscape 915x412'], [PHONE, 'portrait again 412x915']]) {
      await page.setViewport(viewport);
      const before = await game.frames(page);
      await game.running(page, before + 20);
      const pic = await picture(page, shot('menu-' + name.replace(/ /g, '-')));
      check(pic.width === viewport.width && pic.height === viewport.height, `${name}: the page is ${pic.width}x${pic.height}`);
      checkMenu(pic, name);
    }
    // The browser's back gesture is the game's back: on the main menu it asks
    // before leaving (the question dims the menu), and the page stays.
    const brightness = (pic) => {
      let sum = 0;
      for (let y = 0; y < pic.height; y += 4) for (let x = 0; x < pic.width; x += 4) sum += pic.at(x, y).reduce((a, b) => a + b);
      return sum;
    };
    const before = brightness(await picture(page));
    await page.goBack();
    await game.running(page, (await game.frames(page)) + 20);
    const asked = await picture(page, shot('menu-back-412x915'));
    check(page.url().startsWith(base), `back left the page for ${page.url()}`);
    check(brightness(asked) < before * 0.85, 'back did not bring up the exit question');
  },

  async 'with storage refused the game plays and says progress cannot be saved'(browser, log) {
    const page = await open(browser, LANDSCAPE, log);
    // As in a private window with no quota: IndexedDB cannot be opened.
    await page.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException('storage refused', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { get: () => ({ open: refuse, deleteDatabase: refuse }) });
    });
    // The menu says so, on its plate at the bottom, in the game's own words.
    await page.goto(base);
    await game.running(page, 30);
    check(await game.canSave(page) === 0, 'the store says it can save without IndexedDB');
    checkSaveWarning(await picture(page, shot('storage-refused-menu')), 'the menu');
    // And the game plays: level 1 is won, its reward kept for this visit.
    await page.goto(`${base}?level=1&quality=low&script=/drives/Level01.txt`);
    await game.running(page, 20);
    checkSaveWarning(await picture(page, shot('storage-refused-level1')), 'level 1');
    await wonLevelOne(page, 240000);
  },

  async 'offline after the first visit the game starts'(browser, log) {
    const page = await open(browser, LANDSCAPE, log);
    await page.goto(base);
    await game.running(page, 5);
    // The service worker has the page's files once it is ready and has cached them.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open('curbside-page');
      for (let i = 0; i < 100 && (await cache.keys()).length < 5; i++) await new Promise((r) => setTimeout(r, 100));
    });
    await page.setOfflineMode(true);
    await page.reload();
    await menuDrawn(page, 'offline', shot('menu-offline'));
    // What installs it to a home screen comes offline too: the manifest and its icons.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const img = new Image();
        img.src = icon.src;
        await img.decode();
        return `${icon.sizes}=${img.naturalWidth}x${img.naturalHeight}`;
      }));
    });
    check(icons.length >= 2 && icons.every((i) => i.split('=')[0] === i.split('=')[1]), `the manifest's icons: ${icons}`);
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.some((o) => name.includes(o))) continue;
  const log = [];
  const browser = await launch();
  const t0 = Date.now();
  try {
    await test(browser, log);
    console.log(`ok    ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL  ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${e.message}`);
    console.log(log.slice(-25).map((l) => '      | ' + l).join('\n'));
  } finally {
    await browser.close();
    fs.rmSync(browser.profileDir, { recursive: true, force: true });
  }
}
server.close();
console.log(failed ? `${failed} browser test(s) failed` : 'all browser tests passed');
process.exit(failed ? 1 : 0);
