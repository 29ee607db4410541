// The web build in a real browser: Debian's chromium, headless, drawing WebGL 2 on its software
// rasteriser, driven through the DevTools protocol by puppeteer-core. scripts/test-web serves the
// build and runs this file: node web_test.mjs URL [--screenshots FOLDER]. Each page is a fresh
// browser context, with storage of its own.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [base, ...rest] = process.argv.slice(2);
const screenshots = rest[0] === '--screenshots' ? rest[1] : null;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A common phone's CSS size, portrait and landscape.
const Portrait = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const Landscape = {...Portrait, width: 844, height: 390, isLandscape: true};
const FirstFrameBudgetMs = 3000;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED') + ' ' + what);
  if (!ok) failures++;
}

// Chromium with a fresh profile of its own and nothing running in the background (this machine's
// network is closed); no sandbox only where it cannot start with one, as root.
async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args});
}

// A page of the game, its console kept; resolves once the first frame is drawn.
async function open(browser, query, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({viewport, userAgent: await browser.userAgent()});
  page.lines = [];
  page.on('console', message => page.lines.push(message.text()));
  page.on('pageerror', error => page.lines.push('page error: ' + error.message));
  await page.goto(base + query);
  await page.waitForFunction(() => window.Module && Module.firstFrameTime, {timeout: 60000});
  return page;
}

// How many colours a screenshot has: a blank or broken page has one or two.
async function colours(page, png) {
  return page.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

async function shoot(page, name) {
  const png = await page.screenshot();
  if (screenshots) fs.writeFileSync(path.join(screenshots, name), png);
  return png;
}

const wait = ms => new Promise(resolve => setTimeout(resolve, ms));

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

const traceEvents = page => page.lines.filter(line => line.startsWith('{"t":')).map(line => JSON.parse(line));

const browser = await launch();
try {
  // A fresh profile loads the page: the level and the HUD, soon.
  {
    const page = await open(browser, '', Portrait);
    const firstFrame = await page.evaluate(() => Module.firstFrameTime);
    console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation start`);
    check(firstFrame <= FirstFrameBudgetMs, `the first frame within ${FirstFrameBudgetMs} ms of navigation start`);
    await wait(1500);
    check(await colours(page, await shoot(page, 'web-portrait.png')) > 20, 'the portrait picture shows the level');
    await page.browserContext().close();
  }
  {
    const page = await open(browser, '', Landscape);
    await wait(1500);
    check(await colours(page, await shoot(page, 'web-landscape.png')) > 20, 'the landscape picture shows the level');
    await page.browserContext().close();
  }

  // A swipe of the front bullet to the right fires the right cannon, and one to the left the left.
  {
    const page = await open(browser, '?trace=1', Portrait);
    await wait(1500);  // the level's start
    const y = Portrait.height * 0.8;
    await swipe(page, {x: Portrait.width / 2, y}, {x: Portrait.width * 0.95, y});
    await wait(1500);
    await swipe(page, {x: Portrait.width / 2, y}, {x: Portrait.width * 0.05, y});
    await wait(1500);
    const shots = traceEvents(page).filter(event => event.event === 'shot').map(event => event.side);
    check(shots[0] === 'right' && shots[1] === 'left', `touches fire the cannon of their side (shots: ${shots.join(', ') || 'none'})`);
    await page.browserContext().close();
  }

  // The bot plays as natively, its line per level in the console.
  {
    const page = await open(browser, '?bot=1&levels=2&seed=3', Portrait);
    await page.waitForFunction(() => Module.runExitCode !== undefined, {timeout: 240000}).catch(() => {});
    const levels = page.lines.filter(line => /^level \d+: kills/.test(line));
    check(levels.length === 2, `the bot plays two levels (${levels.join('; ') || 'none'})`);
    check(await page.evaluate(() => Module.runExitCode) === 0, 'the run ends with exit code 0');
    await page.browserContext().close();
  }

  // The bot plays two levels on the player's own progress; after a reload the game goes on from
  // the third (the browser's IndexedDB kept it).
  {
    const page = await open(browser, '?bot=1&levels=2&save=1', Portrait);
    await page.waitForFunction(() => Module.runExitCode !== undefined, {timeout: 240000}).catch(() => {});
    await wait(1000);  // the last save's copy into IndexedDB
    await page.goto(base + '?trace=1');
    await page.waitForFunction(() => Module.firstFrameTime, {timeout: 60000});
    await wait(500);
    const start = traceEvents(page).find(event => event.event === 'level_start');
    check(start && start.level === 2, `a reload goes on from the level reached (level_start ${start ? start.level : 'none'})`);
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
