// The web build through a phone player's days, in headless Chromium with touch events: the browser's back
// walks the game's Back chain and leaves only from the garage's root; a quit leaves a page that starts the
// game again with its progress; a second tab takes over once the first has closed (the progress read
// again, then written); portrait pauses the game; a new build reaches the player at the garage whole, with
// the save, with and without caching headers, and a half-deployed one is never installed; the browser's
// reason when storage cannot open is named; the log goes to console.info.
//   node tests/web/phone_test.js PAGE_DIR OUT_DIR
// Needs puppeteer-core on NODE_PATH and Debian's chromium. Prints "web phone: N passed, N failed" last.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, openPage, find, progress, waitFor, Touch, sleep } = require('./page_driver');

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: phone_test.js PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const root = path.join(__dirname, '../..');
const results = [];

// Each case in a fresh browser, ended after `seconds` whatever it waits for.
// REDLINE_WEB_ONLY=REGEX runs only the cases whose names match.
async function check(name, seconds, body) {
  if (process.env.REDLINE_WEB_ONLY && !new RegExp(process.env.REDLINE_WEB_ONLY).test(name)) return;
  const started = Date.now();
  const { browser } = await launch();
  let timer;
  try {
    await Promise.race([body(browser),
      new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error(`over ${seconds} s`)), seconds * 1000); })]);
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e && e.stack || e}`);
  } finally {
    clearTimeout(timer);
    await browser.close().catch(() => {});
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const tapControl = async (page, name) => new Touch(page).tap(9, await waitFor(page, name));
const visible = (page, id) => page.evaluate((i) => {
  const e = document.getElementById(i);
  return !!e && !e.hidden && getComputedStyle(e).display !== 'none';
}, id);
const textOf = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const back = (page) => page.evaluate(() => { history.back(); }).catch(() => {});
function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
// A first start with the first day's reward taken and the calendar closed; its copy to storage made.
async function garageWithReward(page) {
  await waitFor(page, 'OpenMap', 30);
  await tapControl(page, 'Claim 0');
  await sleep(400);
  await tapControl(page, 'Back');
  await sleep(1200);
}

async function main() {
  const { url, server } = await serve(pageDir);

  await check('back closes the calendar and the settings; at the root a second back within 2 s leaves', 60, async (b) => {
    const page = await openPage(b, url, []);
    await waitFor(page, 'daily_rewards_menu', 30);
    await new Touch(page).tap(9, await find(page, 'Bank'));  // the player's first touch
    await sleep(200);
    await back(page);
    await waitFor(page, 'daily_rewards_menu', 5, false);
    await tapControl(page, 'GoSettings');
    await waitFor(page, 'Settings', 5);
    await back(page);
    await waitFor(page, 'Settings', 5, false);
    await back(page);
    await sleep(300);
    expect(await visible(page, 'notice'), 'at the root the page says what a second back does');
    expect(/PRESS BACK AGAIN TO LEAVE/.test(await textOf(page, 'notice-text')), 'with the words');
    expect(page.url().startsWith(url), 'and stays');
    await sleep(2300);  // the 2 s pass: back is the game's again
    await back(page);
    await sleep(300);
    expect(page.url().startsWith(url) && await visible(page, 'notice'), 'a back after 2 s warns again');
    await back(page);  // a second one at once leaves
    await page.waitForFunction((u) => !location.href.startsWith(u), { timeout: 5000 }, url).catch(() => {});
    expect(!page.url().startsWith(url), `the second back left the game (${page.url()})`);
  });

  await check('no EXIT in a browser; a quit from elsewhere saves and shows a page that starts again', 60, async (b) => {
    const page = await openPage(b, url, []);
    await garageWithReward(page);
    const exit = await find(page, 'ExitGame');
    expect(exit && !exit.shown, 'EXIT is not offered');
    const cash = await progress(page, 'Cash');
    await page.evaluate(() => window.redline.set && 0);
    await page.evaluate(() => window.redline.requestQuit());
    await page.waitForFunction(() => !document.getElementById('closed').hidden, { timeout: 5000 });
    expect(/GAME CLOSED/.test(await textOf(page, 'closed')), 'the page says the game has closed');
    await page.screenshot({ path: path.join(outDir, 'closed.png') });
    const frames = await page.evaluate(() => window.redline.framesPresented());
    await sleep(1500);  // its copy to storage is made meanwhile
    expect(await page.evaluate(() => window.redline.framesPresented()) === frames, 'no frame runs after the quit');
    const box = await page.evaluate(() => {
      const r = document.getElementById('closed').getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    await Promise.all([page.waitForNavigation({ timeout: 10000 }), new Touch(page).tap(9, box)]);
    await waitFor(page, 'OpenMap', 30);
    expect(await progress(page, 'Cash') === cash, 'the progress of before the quit is there');
  });

  await check('a second tab takes over once the first closes: reads the save again, then writes, says so once', 90, async (b) => {
    const lines = [];
    if (process.env.REDLINE_WEB_DEBUG) setInterval(() => { while (lines.length) console.log('  | ' + lines.shift()); }, 500).unref();
    const first = await openPage(b, url, lines);
    await waitFor(first, 'OpenMap', 30);
    const second = await openPage(b, url, lines);
    await waitFor(second, 'OpenMap', 30);
    expect(!(await second.evaluate(() => window.redline.saveState())).owner, 'the second tab does not write');
    const banner = await second.evaluate(() => {
      const r = document.getElementById('notice').getBoundingClientRect();
      const c = document.getElementById('notice-close').getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: innerHeight,
        close: { x: c.left, y: c.top, width: c.width, height: c.height } };
    });
    const gear = await find(second, 'GoSettings');
    expect(banner.bottom < banner.height * 0.4 && banner.top >= gear.y + gear.height,
      `the notice is a banner near the top, under the top bar's buttons (${JSON.stringify(banner)}, ${JSON.stringify(gear)})`);
    expect(banner.close.width >= 44 && banner.close.height >= 44, 'with a close button a thumb can hit');
    await second.screenshot({ path: path.join(outDir, 'second-tab.png') });
    await new Touch(second).tap(9, banner.close);
    await sleep(200);
    expect(!(await visible(second, 'notice')), 'the close button puts it away');
    await first.bringToFront();  // the player goes back to the first tab (the second one pauses)
    await tapControl(first, 'Claim 0');  // the first tab writes after the second has read the save
    await sleep(1500);
    const cash = await progress(first, 'Cash');
    const taken = await progress(first, 'Last_Daily_Reward_Time');
    expect(taken && (await progress(second, 'Cash')) !== cash, 'the second tab holds the older progress');
    await first.close();
    await second.bringToFront();
    await second.waitForFunction(() => window.redline.saveState().owner, { timeout: 15000 });
    await waitFor(second, 'OpenMap', 20);
    expect(await progress(second, 'Cash') === cash && await progress(second, 'Last_Daily_Reward_Time') === taken,
      'it read the progress the first tab left before writing');
    expect(await visible(second, 'notice') && /SAVING HERE NOW/.test(await textOf(second, 'notice-text')),
      'the banner comes back for the new state and says so');
    expect(lines.filter((l) => /SAVING HERE NOW/.test(l)).length === 1, 'once');
    await second.evaluate(() => Module.FS.writeFile('/save/written-after-the-takeover.txt', 'kept'));
    await sleep(1500);
    await second.close();
    const third = await openPage(b, url, lines);
    await waitFor(third, 'OpenMap', 30);
    expect(await third.evaluate(() => Module.FS.analyzePath('/save/written-after-the-takeover.txt').exists),
      'what it wrote after the takeover is in storage');
    expect(await progress(third, 'Cash') === cash, 'and nothing older was written over the progress');
  });

  await check('portrait pauses the game as a hidden page does, landscape resumes it; a tablet in portrait too', 60, async (b) => {
    const lines = [];
    const page = await openPage(b, url, lines);
    await waitFor(page, 'OpenMap', 30);
    const seconds = () => page.evaluate(() => window.redline.gameSeconds());
    for (const [w, h] of [[390, 844], [1024, 1366]]) {
      await page.setViewport({ width: w, height: h, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await sleep(300);
      const before = await seconds();
      await sleep(1500);
      const during = await seconds() - before;
      expect(await visible(page, 'turn'), `${w} x ${h}: the picture asks to turn the phone`);
      expect(during < 0.05, `${w} x ${h}: the game does not run meanwhile (${during.toFixed(2)} s went by)`);
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
      await sleep(300);
      const resumed = await seconds();
      await sleep(500);
      expect(await seconds() - resumed > 0.3, 'landscape runs it again');
      expect(!(await visible(page, 'turn')), 'without the picture');
    }
    expect(lines.filter((l) => /PAUSED123->True/.test(l)).length === 2, 'the game heard each pause once');
  });

  await check('refused storage names the browser\'s reason; the log is information, the fault an error', 60, async (b) => {
    const page = await b.newPage();
    const lines = [];
    page.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        const request = { error: new DOMException('storage is off in this window', 'InvalidStateError') };
        setTimeout(() => request.onerror && request.onerror({ preventDefault() {} }), 0);
        return request;
      };
    });
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, isLandscape: true });
    await page.goto(url, { waitUntil: 'load' });
    await waitFor(page, 'OpenMap', 30);
    const reason = 'InvalidStateError: storage is off in this window';
    expect(lines.some((l) => l.type === 'error' && l.text.includes(reason)), 'the page reports the fault as an error');
    expect(lines.some((l) => l.type === 'info' && l.text.includes(`not available (${reason})`)), 'the game logs the reason');
    expect(lines.some((l) => l.type === 'info' && /progress store: opened/.test(l.text)), 'the game\'s log is information');
    const warnings = lines.filter((l) => l.type === 'warning');
    expect(warnings.length === 0, `nothing is a warning: ${warnings.map((l) => l.text).slice(0, 3)}`);
  });

  // Two builds served one after the other from the same folder: the one built, then the same with a
  // marker in redline.js (a new version as far as any browser can tell).
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'redline-update-'));
  const buildA = path.join(work, 'a'), buildB = path.join(work, 'b');
  fs.cpSync(pageDir, buildA, { recursive: true });
  fs.cpSync(pageDir, buildB, { recursive: true });
  fs.appendFileSync(path.join(buildB, 'redline.js'), "\nwindow.redlineTestBuild = 'B';\n");
  execFileSync('cmake', [`-DPAGE=${buildB}`, `-DTEMPLATE=${path.join(root, 'web/sw.js.in')}`, '-P',
    path.join(root, 'cmake/web_service_worker.cmake')]);
  const deploy = (from, served, names) => {
    for (const name of names || fs.readdirSync(from)) fs.copyFileSync(path.join(from, name), path.join(served, name));
  };
  for (const cacheControl of [null, 'max-age=3600']) {
    await check(`a new build reaches the garage whole, with the save (${cacheControl || 'no-cache'})`, 90, async (b) => {
      const served = path.join(work, `served-${cacheControl ? 'cached' : 'plain'}`);
      fs.rmSync(served, { recursive: true, force: true });
      fs.cpSync(buildA, served, { recursive: true });
      const site = await serve(served, cacheControl);
      try {
        const page = await openPage(b, site.url, []);
        await garageWithReward(page);
        await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 20000 });
        const cash = await progress(page, 'Cash');
        // Half deployed: the new worker's list is up, its redline.js is not yet.
        deploy(buildB, served, ['sw.js']);
        await setPageHidden(page, true);
        await setPageHidden(page, false);
        await sleep(3000);
        expect(!(await visible(page, 'update')), 'a half-deployed build is not offered');
        expect(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !r.waiting && !r.installing)),
          'nor installed');
        deploy(buildB, served);
        await setPageHidden(page, true);
        await setPageHidden(page, false);
        await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 20000 });
        expect(/NEW VERSION/.test(await textOf(page, 'update')), 'the garage offers the new version');
        expect(await page.evaluate(() => window.redlineTestBuild) === undefined, 'the old one plays meanwhile');
        await page.screenshot({ path: path.join(outDir, `update-${cacheControl ? 'cached' : 'plain'}.png`) });
        const button = await page.evaluate(() => {
          const r = document.getElementById('update').getBoundingClientRect();
          return { x: r.left, y: r.top, width: r.width, height: r.height };
        });
        await Promise.all([page.waitForNavigation({ timeout: 15000 }), new Touch(page).tap(9, button)]);
        await waitFor(page, 'OpenMap', 30);
        expect(await page.evaluate(() => window.redlineTestBuild) === 'B', 'the restart runs the new build');
        expect(await progress(page, 'Cash') === cash, 'with the save');
        expect(!(await visible(page, 'update')), 'and offers nothing more');
      } finally {
        site.server.kill();
      }
    });
  }
  fs.rmSync(work, { recursive: true, force: true });

  server.kill();
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web phone: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log('web phone: 0 passed, 1 failed');
  process.exit(1);
});
