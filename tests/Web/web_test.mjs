// The web build in a real browser (browser.mjs). scripts/test-web serves the
// build, makes the native runs the browser's are compared with, and runs this file:
//   node web_test.mjs URL --native FOLDER [--screenshots FOLDER]
// FOLDER of --native holds trace5.jsonl (the bot, seed 3, five levels, headless) and data/, the
// data folder of the bot's three levels at seed 3. Each page is a fresh browser context, with
// storage of its own.
import fs from 'node:fs';
import path from 'node:path';
import {Landscape, Portrait, launch, open, wait, waitForFirstFrame, waitForRunEnd} from './browser.mjs';

const [base, ...rest] = process.argv.slice(2);
const option = name => (rest.indexOf(name) >= 0 ? rest[rest.indexOf(name) + 1] : null);
const screenshots = option('--screenshots');
const native = option('--native');
const FirstFrameBudgetMs = 3000;

const failed = [];
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED') + ' ' + what);
  if (!ok) failed.push(what);
}

// A measure of screenshots' pixels (RGBA arrays), taken in the page, which decodes the PNGs.
async function measurePixels(page, pngs, measure) {
  return page.evaluate(async (datas, source) => {
    const pixels = [];
    for (const data of datas) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      pixels.push(context.getImageData(0, 0, image.width, image.height).data);
    }
    return new Function('return ' + source)()(...pixels);
  }, pngs.map(png => Buffer.from(png).toString('base64')), measure.toString());
}

// How many colours a screenshot has: a blank or broken page has one or two.
const colours = (page, png) => measurePixels(page, [png], pixels => {
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
});

// The share of two screenshots' pixels (sampled) that differ clearly.
const changedShare = (page, before, after) => measurePixels(page, [before, after], (first, second) => {
  let changed = 0;
  let seen = 0;
  for (let i = 0; i < first.length; i += 4 * 31, seen++) {
    const difference = Math.abs(first[i] - second[i]) + Math.abs(first[i + 1] - second[i + 1]) +
      Math.abs(first[i + 2] - second[i + 2]);
    if (difference > 60) changed++;
  }
  return changed / seen;
});

async function shoot(page, name) {
  const png = await page.screenshot();
  if (screenshots && name) fs.writeFileSync(path.join(screenshots, name), png);
  return png;
}

// Real touches through the protocol: down, a few moves, up, one animation frame apart.
async function swipe(page, from, to) {
  const cdp = await page.createCDPSession();
  const point = p => [{x: p.x, y: p.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let step = 1; step <= 6; step++) {
    await wait(34);
    const t = step / 6;
    await cdp.send('Input.dispatchTouchEvent',
      {type: 'touchMove', touchPoints: point({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t})});
  }
  await wait(34);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function tap(page, at) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: at.x, y: at.y, id: 1}]});
  await wait(50);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await wait(100);
}

// The tab hidden or shown, as the page sees it when the player switches tabs or apps.
async function setHidden(page, hidden) {
  await page.evaluate(hidden => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The files of the player's data folder as the browser keeps them in IndexedDB (the file system's
// copy there, not the page's memory): path to text (binary files as Latin-1, byte for byte).
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const files = {};
      const cursor = store.openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(files);
          return;
        }
        if (at.value && at.value.contents) {
          const binary = !String(at.key).endsWith('.jsonl') && !String(at.key).endsWith('.json');
          files[at.key] = new TextDecoder(binary ? 'latin1' : 'utf-8').decode(at.value.contents);
        }
        at.continue();
      };
    };
  }));
}

// The CPI test kit's play time in its saved record (a row of key, kind and value): the largest of
// the copies in the settings store's pages, the last one written.
function savedPlayTime(files) {
  let most = -1;
  for (const [name, text] of Object.entries(files)) {
    if (!name.startsWith('/data/settings.sqlite')) continue;
    for (const match of text.matchAll(/Ostrel\.HyperCasual\.CpiTestKit\.SaveData[a-z]*\{[^}]*"totalPlayTime":([0-9.eE+-]+)/g)) {
      most = Math.max(most, Number(match[1]));
    }
  }
  return most;
}

const traceLines = page => page.lines.filter(line => line.startsWith('{"t":'));
const traceEvents = page => traceLines(page).map(line => JSON.parse(line));

// Each level's kills, through and stars, from a trace.
const levelResults = events => events.filter(e => e.event === 'level_complete')
  .map(e => `${e.kills}/${e.through}/${e.stars}`).join(' ');

// What an SDK record holds, line by line: its calls (and an analytics event's name), not their times or values.
function recordKinds(text) {
  return text.split('\n').filter(line => line.trim()).map(line => {
    const entry = JSON.parse(line);
    return entry.name ? `${entry.call} ${entry.name}` : entry.call;
  });
}

const browser = await launch();
try {
  // A fresh profile loads the page: the level and the HUD, soon, silent until a touch, on the
  // phone's real pixels.
  {
    const page = await open(browser, base + '');
    const firstFrame = await page.evaluate(() => Module.firstFrameTime);
    console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation start`);
    check(firstFrame <= FirstFrameBudgetMs, `the first frame within ${FirstFrameBudgetMs} ms of navigation start`);
    await wait(1500);
    check(await colours(page, await shoot(page, 'web-portrait.png')) > 20, 'the portrait picture shows the level');
    const screen = await page.evaluate(() => Module.screen);
    check(screen && screen.width === 1170 && screen.height === 2532 && screen.dpi === 480,
      `the screen is the phone's pixels at its density (${JSON.stringify(screen)})`);
    const sound = await page.evaluate(() => Module.soundState);
    check(sound === 'suspended', `the sound waits for the first touch (sound ${sound})`);
    await page.browserContext().close();
  }
  {
    const page = await open(browser, base + '', Landscape);
    await wait(1500);
    check(await colours(page, await shoot(page, 'web-landscape.png')) > 20, 'the landscape picture shows the level');
    await page.browserContext().close();
  }

  // A swipe of the front bullet to the right fires the right cannon, and one to the left the
  // left; the first touch lets the sound out.
  {
    const page = await open(browser, base + '?trace=1');
    await wait(1500);  // the level's start
    const y = Portrait.height * 0.8;
    await swipe(page, {x: Portrait.width / 2, y}, {x: Portrait.width * 0.95, y});
    await wait(1500);
    await swipe(page, {x: Portrait.width / 2, y}, {x: Portrait.width * 0.05, y});
    await wait(1500);
    const shots = traceEvents(page).filter(event => event.event === 'shot').map(event => event.side);
    check(shots[0] === 'right' && shots[1] === 'left', `touches fire the cannon of their side (shots: ${shots.join(', ') || 'none'})`);
    const sound = await page.evaluate(() => Module.soundState);
    check(sound === 'running', `the first touch lets the sound out (sound ${sound})`);
    await page.browserContext().close();
  }

  // A phone's notch (the page's safe-area insets, stood in for by the custom properties the game
  // reads first) reaches the screen, and follows the phone turned on its side.
  {
    const page = await open(browser, base + '');
    const insets = values => page.evaluate(values => {
      for (const [side, value] of Object.entries(values)) {
        document.documentElement.style.setProperty('--safe-area-inset-' + side, value + 'px');
      }
    }, values);
    await insets({top: 47, right: 0, bottom: 34, left: 0});
    await wait(300);
    let safe = await page.evaluate(() => Module.screen.safeArea);
    check(safe.x === 0 && safe.y === 102 && safe.width === 1170 && safe.height === 2532 - 102 - 141,
      `the portrait notch's insets are the screen's safe area (${JSON.stringify(safe)})`);
    await insets({top: 0, right: 47, bottom: 21, left: 47});
    await page.setViewport(Landscape);
    await wait(800);
    const screen = await page.evaluate(() => Module.screen);
    safe = screen.safeArea;
    check(screen.width === 2532 && screen.height === 1170 && safe.x === 141 && safe.y === 63 &&
      safe.width === 2532 - 282 && safe.height === 1170 - 63,
      `turned on its side, the screen and its safe area follow (${JSON.stringify(screen)})`);
    await shoot(page, 'web-landscape-notch.png');
    await page.browserContext().close();
  }

  // The tab hidden and shown: the game hears it, the framework's record is saved to the
  // browser's storage at the pause, and the game goes on on return.
  {
    const page = await open(browser, base + '');
    await wait(2500);
    await setHidden(page, true);
    await wait(1000);  // the copy into IndexedDB
    const pausedAt = savedPlayTime(await storedFiles(page));
    check(pausedAt >= 1.5, `the pause saves the framework's record to the browser's storage (play time ${pausedAt} s)`);
    await setHidden(page, false);
    await wait(1500);
    const heard = await page.evaluate(() => (Module.applicationPauses || []).join(', '));
    check(heard === 'pause, resume', `the game hears the tab hidden and shown (${heard || 'nothing'})`);
    await setHidden(page, true);
    await wait(1000);
    const later = savedPlayTime(await storedFiles(page));
    check(later >= pausedAt + 1.0, `the game goes on after the return (play time ${pausedAt} s, then ${later} s)`);
    await page.browserContext().close();
  }

  // The debug menu's hidden command, tapped on the screen's 3 x 3 grid (7 9 3 1 5, as on a
  // keypad), opens the menu.
  {
    const page = await open(browser, base + '');
    await wait(1500);
    const before = await shoot(page, null);
    const cell = digit => {
      const column = (digit - 1) % 3;
      const row = 2 - Math.floor((digit - 1) / 3);  // 7 8 9 along the top
      return {x: Portrait.width * (column + 0.5) / 3, y: Portrait.height * (row + 0.5) / 3};
    };
    for (const digit of [7, 9, 3, 1, 5]) await tap(page, cell(digit));
    await wait(800);
    const after = await shoot(page, 'web-debug.png');
    const share = await changedShare(page, before, after);
    check(share > 0.3, `the hidden command opens the debug menu (${(share * 100).toFixed(0)}% of the picture changed)`);
    await page.browserContext().close();
  }

  // The bot plays as natively in real time, its line per level in the console.
  {
    const page = await open(browser, base + '?bot=1&levels=2&seed=3');
    const exitCode = await waitForRunEnd(page, 240000);
    const levels = page.lines.filter(line => /^level \d+: kills/.test(line));
    check(levels.length === 2, `the bot plays two levels (${levels.join('; ') || 'none'})`);
    check(exitCode === 0, `the run ends with exit code 0 (${exitCode})`);
    await page.browserContext().close();
  }

  // The same game as natively: the bot's trace on the fixed clock is the headless one.
  if (native) {
    const page = await open(browser, base + '?bot=1&seed=3&levels=5&trace=1&clock=fixed');
    const exitCode = await waitForRunEnd(page, 240000);
    const browserLines = traceLines(page);
    const nativeLines = fs.readFileSync(path.join(native, 'trace5.jsonl'), 'utf8').split('\n').filter(line => line);
    let first = 0;
    while (first < nativeLines.length && browserLines[first] === nativeLines[first]) first++;
    const same = first === nativeLines.length && browserLines.length === nativeLines.length;
    const where = same ? '' : `; first difference at line ${first + 1}: browser ${browserLines[first] || '(none)'}, ` +
      `native ${nativeLines[first] || '(none)'}; levels browser ${levelResults(browserLines.map(l => JSON.parse(l)))}, ` +
      `native ${levelResults(nativeLines.map(l => JSON.parse(l)))}`;
    check(exitCode === 0 && same,
      `the bot's five levels at seed 3 trace as natively (${browserLines.length} lines, ${nativeLines.length} native${where})`);
    await page.browserContext().close();
  }

  // The bot plays three levels on the player's own progress: the SDK stand-ins' records in the
  // browser's storage have the native run's lines, and after a reload the game goes on from the
  // fourth level (the browser's IndexedDB kept it); with the site's data cleared, from the first.
  {
    const page = await open(browser, base + '?bot=1&levels=3&seed=3&save=1&clock=fixed');
    const exitCode = await waitForRunEnd(page, 240000);
    check(exitCode === 0, `the bot's three levels on the player's progress end with exit code 0 (${exitCode})`);
    await wait(1000);  // the last save's copy into IndexedDB
    if (native) {
      const files = await storedFiles(page);
      for (const record of ['ads.jsonl', 'analytics.jsonl', 'attribution.jsonl']) {
        const stored = files['/data/sdk/' + record];
        const nativeText = fs.readFileSync(path.join(native, 'data', 'sdk', record), 'utf8');
        const kinds = stored ? recordKinds(stored) : [];
        const nativeKinds = recordKinds(nativeText);
        const missing = [...new Set(nativeKinds)].filter(kind => !kinds.includes(kind));
        const extra = [...new Set(kinds)].filter(kind => !nativeKinds.includes(kind));
        const order = kinds.join('\n') === nativeKinds.join('\n') ? 'in the same order' : 'in another order';
        check(stored && missing.length === 0 && extra.length === 0,
          `the browser's storage keeps the SDK record ${record} with the native kinds of lines (${kinds.length} lines, ` +
          `${nativeKinds.length} native, ${order}${missing.length ? '; missing ' + missing.join(', ') : ''}` +
          `${extra.length ? '; not native ' + extra.join(', ') : ''})`);
      }
    }
    page.lines = [];
    await page.goto(base + '?trace=1');
    await waitForFirstFrame(page);
    await wait(500);
    const start = traceEvents(page).find(event => event.event === 'level_start');
    check(start && start.level === 3, `a reload goes on from the level reached (level_start ${start ? start.level : 'none'})`);

    // A player who clears the site's data starts afresh, with no error.
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', {origin: new URL(base).origin, storageTypes: 'all'});
    await session.detach();
    page.lines = [];
    await page.goto(base + '?trace=1');
    await waitForFirstFrame(page);
    await wait(500);
    const fresh = traceEvents(page).find(event => event.event === 'level_start');
    const errors = page.lines.filter(line => /page error|error/i.test(line) && !line.startsWith('{"t":'));
    check(fresh && fresh.level === 0 && errors.length === 0,
      `cleared site data starts at the first level with no error (level_start ${fresh ? fresh.level : 'none'}` +
      `${errors.length ? '; ' + errors.join('; ') : ''})`);
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
if (failed.length) {
  console.log(`test-web: ${failed.length} failed:`);
  for (const what of failed) console.log('  ' + what);
} else {
  console.log('all passed');
}
process.exit(failed.length ? 1 : 0);
