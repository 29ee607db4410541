// The single-file page (scripts/build-web --single-file) in a real browser, opened from a file://
// URL (or a server's) with nothing else to fetch: the page loads and plays, the bot's level goes
// to the browser's storage and is there after a reload, and the sounds packed as Ogg Vorbis load
// (none is synthesised instead).
//   node single_file_test.mjs PAGE|URL [--screenshot FILE]
// Run from the folder scripts/web/browser-session copies the browser scripts to.
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {launch, open, wait, waitForFirstFrame, waitForRunEnd} from './browser.mjs';

const [file, ...rest] = process.argv.slice(2);
const screenshot = rest[0] === '--screenshot' ? rest[1] : null;
const base = /^https?:/.test(file) ? file : pathToFileURL(path.resolve(file)).href;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED') + ' ' + what);
  if (!ok) failures++;
}

const browser = await launch();
try {
  // The bot plays the first level on the player's progress.
  const page = await open(browser, base + '?bot=1&levels=1&seed=3&save=1&verbose=1');
  await wait(1500);
  const png = await page.screenshot();
  if (screenshot) fs.writeFileSync(screenshot, png);
  check(png.length > 20000, `the page draws the level (a picture of ${png.length} bytes)`);
  check(await waitForRunEnd(page, 240000) === 0, 'the bot plays a level and the run ends with exit code 0');
  const level = page.lines.find(line => /^level \d+: kills/.test(line));
  check(level !== undefined, `its level line reaches the console (${level || 'none'})`);
  const synthesised = page.lines.filter(line => line.includes('synthesised instead'));
  check(synthesised.length === 0, `the packed sounds load (${synthesised.join('; ') || 'none synthesised'})`);
  const errors = page.lines.filter(line => line.startsWith('page error'));
  check(errors.length === 0, `no error on the page (${errors.join('; ') || 'none'})`);
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map(entry => entry.name));
  const outside = fetched.filter(url => !/^(data|blob):/.test(url));
  check(outside.length === 0, `nothing is fetched besides the page (${outside.join(', ') || 'nothing'})`);

  // After a reload the game goes on from the second level: the browser's storage kept it.
  await wait(1000);  // the last save's copy into IndexedDB
  page.lines.length = 0;
  await page.goto(base + '?trace=1');
  await waitForFirstFrame(page);
  await wait(500);
  const start = page.lines.filter(line => line.startsWith('{"t":')).map(line => JSON.parse(line))
    .find(event => event.event === 'level_start');
  check(start && start.level === 1, `a reload goes on from the level reached (level_start ${start ? start.level : 'none'})`);
  await page.browserContext().close();
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
