// The single-file page (scripts/build-web --single-file) in a real browser: Debian's chromium,
// headless, opening brackwall-single.html from a file:// URL (or a server's), with nothing else to
// fetch. The page loads and plays, the bot's level goes to the browser's storage and is there
// after a reload, and the sounds packed as Ogg Vorbis load (none is synthesised instead).
//   node single_file_test.mjs PAGE|URL [--screenshot FILE]
// (puppeteer-core from the folder scripts/test-web installs it into).
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [file, ...rest] = process.argv.slice(2);
const screenshot = rest[0] === '--screenshot' ? rest[1] : null;
const base = /^https?:/.test(file) ? file : pathToFileURL(path.resolve(file)).href;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const Portrait = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED') + ' ' + what);
  if (!ok) failures++;
}
const wait = ms => new Promise(resolve => setTimeout(resolve, ms));

const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({viewport: Portrait, userAgent: await browser.userAgent()});
  const lines = [];
  const fetched = [];
  page.on('console', message => lines.push(message.text()));
  page.on('pageerror', error => lines.push('page error: ' + error.message));
  page.on('request', request => fetched.push(request.url()));

  // The bot plays the first level on the player's progress.
  await page.goto(base + '?bot=1&levels=1&seed=3&save=1&verbose=1');
  await page.waitForFunction(() => window.Module && Module.firstFrameTime, {timeout: 60000});
  await wait(1500);
  const png = await page.screenshot();
  if (screenshot) fs.writeFileSync(screenshot, png);
  check(png.length > 20000, `the page draws the level (a picture of ${png.length} bytes)`);
  await page.waitForFunction(() => Module.runExitCode !== undefined, {timeout: 240000}).catch(() => {});
  check(await page.evaluate(() => Module.runExitCode) === 0, 'the bot plays a level and the run ends with exit code 0');
  const level = lines.find(line => /^level \d+: kills/.test(line));
  check(level !== undefined, `its level line reaches the console (${level || 'none'})`);
  const synthesised = lines.filter(line => line.includes('synthesised instead'));
  check(synthesised.length === 0, `the packed sounds load (${synthesised.join('; ') || 'none synthesised'})`);
  const errors = lines.filter(line => line.startsWith('page error'));
  check(errors.length === 0, `no error on the page (${errors.join('; ') || 'none'})`);
  const outside = fetched.filter(url => !url.startsWith(base.split('?')[0]) && !/^(data|blob):/.test(url));
  check(outside.length === 0, `nothing is fetched from outside the page (${outside.join(', ') || 'nothing'})`);

  // After a reload the game goes on from the second level: the browser's storage kept it.
  await wait(1000);  // the last save's copy into IndexedDB
  lines.length = 0;
  await page.goto(base + '?trace=1');
  await page.waitForFunction(() => Module.firstFrameTime, {timeout: 60000});
  await wait(500);
  const start = lines.filter(line => line.startsWith('{"t":')).map(line => JSON.parse(line))
    .find(event => event.event === 'level_start');
  check(start && start.level === 1, `a reload goes on from the level reached (level_start ${start ? start.level : 'none'})`);
  await context.close();
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
