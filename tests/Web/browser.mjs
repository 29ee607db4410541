// What the browser test and the web benchmark share: Debian's chromium, headless, drawing WebGL 2
// on its software rasteriser, driven through the DevTools protocol by puppeteer-core; a phone's
// screen; a page of the game in a fresh browser context. The scripts run from one folder
// (scripts/web/browser-session copies them beside the client library).
import puppeteer from 'puppeteer-core';

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A common phone's CSS size, portrait and landscape.
export const Portrait = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const Landscape = {...Portrait, width: 844, height: 390, isLandscape: true};

// Chromium with a fresh profile of its own and nothing running in the background (this machine's
// network is closed); no sandbox only where it cannot start with one, as root.
export async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args});
}

// A phone's browser lets a page's audio out only after a user activation (a tap's touchend, a
// click, a key; not a touchstart); headless chromium lets it out at once, whatever its autoplay
// flag says, and counts the page as activated from the start. This stands in for the phone's
// rule: an audio context starts suspended, and resumes only once the page has had an activation.
function phoneAudioPolicy() {
  let activated = false;
  const activation = {keydown: () => true, mousedown: () => true, touchend: () => true, click: () => true,
    pointerdown: event => event.pointerType === 'mouse', pointerup: event => event.pointerType !== 'mouse'};
  for (const [type, activates] of Object.entries(activation)) {
    window.addEventListener(type, event => { if (event.isTrusted && activates(event)) activated = true; }, true);
  }
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      this.held = !activated;
      if (this.held) super.suspend();
    }
    get state() { return this.held ? 'suspended' : super.state; }
    resume() {
      if (!activated) return Promise.resolve();
      this.held = false;
      return super.resume();
    }
  };
}

// A page of the game at this address, its console kept in page.lines; resolves once the first
// frame is drawn.
export async function open(browser, url, viewport = Portrait) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(phoneAudioPolicy);
  await page.emulate({viewport, userAgent: await browser.userAgent()});
  page.lines = [];
  page.on('console', message => page.lines.push(message.text()));
  page.on('pageerror', error => page.lines.push('page error: ' + error.message));
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameTime, {timeout: 60000});
}

export async function waitForRunEnd(page, timeout) {
  await page.waitForFunction(() => Module.runExitCode !== undefined, {timeout}).catch(() => {});
  return page.evaluate(() => Module.runExitCode);
}

export const wait = ms => new Promise(resolve => setTimeout(resolve, ms));

