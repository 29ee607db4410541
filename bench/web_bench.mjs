// The web build against the native one, side by side in one run (scripts/bench-web runs it):
//   node web_bench.mjs URL --native BRACKWALL --web-folder FOLDER [--loads N]
// - the busy frame: the bot playing level 5 in real time at 540 x 960 pixels, natively in a window
//   (Xvfb, Mesa's software rasteriser) and in headless chromium (SwiftShader): the CPU per frame
//   of every process the run takes, and the main thread's time for a frame's update and drawing
//   (the median and 90th percentile each run's last line gives);
// - the bot's simulated seconds per second: five levels at seed 3, natively headless against the
//   browser on the fixed clock, both as the page plays it (a share of each display frame) and
//   counting only the game frames' own work;
// - the time from navigation start to the first frame, the median of several fresh loads;
// - the sizes a browser loads, raw and gzipped.
// Figures, not pass or fail.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, open, waitForRunEnd} from './browser.mjs';

const [base, ...rest] = process.argv.slice(2);
const option = (name, fallback) => (rest.indexOf(name) >= 0 ? rest[rest.indexOf(name) + 1] : fallback);
const nativeGame = option('--native');
const webFolder = option('--web-folder');
const loads = Number(option('--loads', '7'));
const BusyFrames = 900;  // 15 s of level 5
const Desktop = {width: 540, height: 960, deviceScaleFactor: 1};

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const temporaryFolder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'brackwall-web-bench-'));

// "frames: 900 drawn, 4.21 ms of work each (median; 90th percentile 6.02 ms); 5400 undrawn, 812 ms in all"
function frameWork(text) {
  const line = text.split('\n').find(l => l.startsWith('frames: '));
  if (!line) throw new Error('no frame line in the run\'s output:\n' + text);
  const drawn = /([0-9.]+) ms of work each \(median; 90th percentile ([0-9.]+) ms\)/.exec(line);
  const undrawn = /; (\d+) undrawn, ([0-9.]+) ms in all/.exec(line);
  return {median: Number(drawn[1]), p90: Number(drawn[2]),
    undrawnFrames: undrawn ? Number(undrawn[1]) : 0, undrawnMs: undrawn ? Number(undrawn[2]) : 0};
}

function simulatedSeconds(text) {
  const match = /simulated ([0-9.]+) s in (\d+) frames/.exec(text);
  if (!match) throw new Error('no summary line in the run\'s output:\n' + text);
  return Number(match[1]);
}

// A native run: its output, its wall seconds, and the CPU seconds of it and its children (the
// window's X server included) as bash's `time` counts them.
function runNative(args, windowed) {
  const command = windowed ? ['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', nativeGame] : [nativeGame];
  const output = path.join(temporaryFolder(), 'out.txt');
  const start = process.hrtime.bigint();
  const timed = execFileSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; { time "$@" >"$OUTPUT" 2>/dev/null; } 2>&1', '_',
    ...command, ...args, '--data-dir', temporaryFolder()], {encoding: 'utf8', env: {...process.env, OUTPUT: output}});
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const [user, system] = timed.trim().split(/\s+/).map(Number);
  return {out: fs.readFileSync(output, 'utf8'), seconds, cpu: user + system};
}

// The CPU seconds used so far by the browser and every process under it (renderer, GPU).
const ticks = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
function browserCpu(browser) {
  const parents = new Map();
  const used = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    used.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
  }
  const root = browser.process().pid;
  let total = 0;
  for (const [pid, seconds] of used) {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === root) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

async function runInBrowser(browser, query, viewport) {
  const page = await open(browser, base + query, viewport);
  const started = await page.evaluate(() => performance.now());
  const cpuStarted = browserCpu(browser);
  await waitForRunEnd(page, 600000);
  const ended = await page.evaluate(() => performance.now());
  const cpu = browserCpu(browser) - cpuStarted;
  const out = page.lines.join('\n');
  await page.browserContext().close();
  return {out, seconds: (ended - started) / 1000, cpu};
}

const rows = [];
const row = (what, web, native, ratio) => rows.push({what, web, native, ratio});
const browser = await launch();
try {
  // The busy frame at the same size in pixels: the CPU of the whole run (every process and
  // thread: the browser's GPU process, Mesa's rasteriser threads, the X server) per frame, from
  // the first frame on (natively, a one-frame run's CPU taken off); and the main thread's time
  // for a frame's update and drawing.
  {
    const busy = ['--bot', '--seed', '3', '--level', '5', '--window', `${Desktop.width}x${Desktop.height}`];
    const one = runNative([...busy, '--frames', '1'], true);
    const nativeRun = runNative([...busy, '--frames', String(BusyFrames)], true);
    const nativeCpu = (nativeRun.cpu - one.cpu) / (BusyFrames - 1) * 1000;
    const nativeWork = frameWork(nativeRun.out);
    const webRun = await runInBrowser(browser, `?bot=1&seed=3&level=5&frames=${BusyFrames}`, Desktop);
    const webCpu = webRun.cpu / (BusyFrames - 1) * 1000;
    const webWork = frameWork(webRun.out);
    row('busy frame, CPU ms per frame, all processes (540 x 960)', webCpu.toFixed(2), nativeCpu.toFixed(2),
      (webCpu / nativeCpu).toFixed(2));
    row('busy frame, main thread ms, median', webWork.median.toFixed(2), nativeWork.median.toFixed(2),
      (webWork.median / nativeWork.median).toFixed(2));
    row('busy frame, main thread ms, 90th percentile', webWork.p90.toFixed(2), nativeWork.p90.toFixed(2),
      (webWork.p90 / nativeWork.p90).toFixed(2));
  }

  // The bot's simulation: natively headless, in the browser on the fixed clock.
  {
    const nativeRun = runNative(['--headless', '--bot', '--levels', '5', '--seed', '3'], false);
    const nativeRate = simulatedSeconds(nativeRun.out) / nativeRun.seconds;
    const webRun = await runInBrowser(browser, '?bot=1&levels=5&seed=3&clock=fixed', Desktop);
    const webRate = simulatedSeconds(webRun.out) / webRun.seconds;
    const work = frameWork(webRun.out);
    const workRate = (work.undrawnFrames / 60) / (work.undrawnMs / 1000);
    row('bot, simulated s per s (as the page plays it)', webRate.toFixed(1), nativeRate.toFixed(1), (webRate / nativeRate).toFixed(3));
    row('bot, simulated s per s (game frames\' work only)', workRate.toFixed(1), nativeRate.toFixed(1), (workRate / nativeRate).toFixed(3));
  }

  // The first frame of fresh loads, on a phone.
  {
    const times = [];
    for (let i = 0; i < loads; i++) {
      const page = await open(browser, base);
      times.push(await page.evaluate(() => Module.firstFrameTime));
      await page.browserContext().close();
    }
    row(`first frame, ms after navigation start (median of ${loads})`, median(times).toFixed(0), '', '');
  }
} finally {
  await browser.close();
}

// The sizes, raw and gzipped, of what a browser loads.
let raw = 0;
let packed = 0;
for (const file of ['index.html', 'brackwall.js', 'brackwall.wasm', 'brackwall.data']) {
  const size = fs.statSync(path.join(webFolder, file)).size;
  const gzip = fs.existsSync(path.join(webFolder, file + '.gz')) ? fs.statSync(path.join(webFolder, file + '.gz')).size : size;
  raw += size;
  packed += gzip;
  row(`${file}, bytes raw / gzip`, `${size} / ${gzip}`, '', '');
}
row('the whole first load, bytes raw / gzip', `${raw} / ${packed}`, '', '');

const width = Math.max(...rows.map(r => r.what.length));
console.log(`${'figure'.padEnd(width)}  ${'web'.padStart(20)}  ${'native'.padStart(8)}  ${'web / native'.padStart(12)}`);
for (const r of rows) console.log(`${r.what.padEnd(width)}  ${r.web.padStart(20)}  ${r.native.padStart(8)}  ${r.ratio.padStart(12)}`);
