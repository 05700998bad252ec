// Drives the web build in headless Chromium for the browser tests and the web benchmark: the page
// server, the browser, the page's query hook and real multi-touch through the DevTools protocol.
// Needs puppeteer-core on NODE_PATH (it uses Debian's chromium and downloads nothing).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Browser profiles made here, removed when the process ends (the browsers are gone by then).
const profiles = [];
process.on('exit', () => {
  for (const p of profiles) {
    try {
      fs.rmSync(p, { recursive: true, force: true, maxRetries: 3 });
    } catch (e) {
      // a profile left in the temporary folder is harmless
    }
  }
});

// The page server on a free port; resolves to its base URL. `cacheControl` replaces its no-cache header.
function serve(dir, cacheControl) {
  return new Promise((resolve, reject) => {
    const extra = cacheControl ? ['--cache-control', cacheControl] : [];
    const server = spawn(process.execPath, [path.join(__dirname, '../../scripts/web-serve.js'), dir, '0', ...extra],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/\S+)/.exec(String(chunk));
      if (m) resolve({ url: m[1], server });
    });
    server.on('exit', (code) => reject(new Error(`page server ended (${code})`)));
  });
}

// A browser with a fresh profile, as CI runs it (--no-sandbox only as root).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'redline-chromium-'));
  profiles.push(profile);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.REDLINE_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, ignoreDefaultArgs: ['--enable-automation'], userDataDir: profile });
  return { browser, profile };
}

async function openPage(browser, url, log) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    isLandscape: true });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

const find = (page, name) => page.evaluate((n) => window.redline && window.redline.find(n), name);
const progress = (page, key) => page.evaluate((k) => window.redline.get(k), key);

async function waitFor(page, name, seconds = 30, shown = true) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const r = await find(page, name);
    if (r && r.shown === shown) return r;
    if (Date.now() > until) throw new Error(`${name} not ${shown ? 'shown' : 'hidden'} after ${seconds} s`);
    await sleep(50);
  }
}

// Real multi-touch through the DevTools protocol: `fingers` is every finger on the glass after the change.
class Touch {
  constructor(page) { this.page = page; this.fingers = new Map(); }
  async session() {
    if (!this.cdp) this.cdp = await this.page.target().createCDPSession();
    return this.cdp;
  }
  points() {
    return [...this.fingers].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async down(id, rect) {
    this.fingers.set(id, { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 });
    await (await this.session()).send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async up(id) {
    this.fingers.delete(id);
    await (await this.session()).send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }
  async tap(id, rect) {
    await this.down(id, rect);
    await sleep(60);
    await this.up(id);
  }
}


module.exports = { serve, launch, openPage, find, progress, waitFor, Touch, sleep };
