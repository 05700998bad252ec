// The web build's budgets, measured in headless Chromium on this machine (run by scripts/web-bench):
// bytes transferred on a first visit (gzip, fresh profile), the first drawn frame after navigation, and
// the engine frame time in a race measured in the page around each frame (median, p99, max).
//   node bench/web_budget.js PAGE_DIR [RUNS]
'use strict';
const path = require('path');
const { serve, launch, find, waitFor, Touch, sleep } = require('../tests/web/page_driver');

const [pageDir, runsText = '3'] = process.argv.slice(2);

async function firstVisit(url) {
  const { browser } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
      isLandscape: true });
    // The page's requests and the service worker's (it fetches every file of the build to cache them).
    let bytes = 0;
    const count = async (target) => {
      const cdp = await target.createCDPSession();
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      await cdp.send('Network.enable');
    };
    browser.on('targetcreated', (t) => { if (t.type() === 'service_worker') count(t).catch(() => {}); });
    await count(page.target());
    await page.goto(url, { waitUntil: 'load' });
    await waitFor(page, 'OpenMap', 60);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await sleep(1000);
    const firstFrame = await page.evaluate(() => window.redline.firstFrameMs());
    return { page, browser, bytes, firstFrame };
  } catch (e) {
    await browser.close();
    throw e;
  }
}

async function raceFrames(page) {
  const touch = new Touch(page);
  const tap = async (name) => touch.tap(9, await waitFor(page, name, 40));
  await tap('Back');
  await sleep(300);
  await tap('OpenMap');
  await sleep(700);
  await tap('Night City/Level 1');
  await sleep(300);
  await tap('OnStartLevel');
  const gas = await waitFor(page, 'GasButton', 40);
  await sleep(500);
  await touch.down(0, gas);
  await sleep(3300);  // the countdown
  await page.evaluate(() => [window.redline.takeFrameStats(), window.redline.takeEngineFrameStats()]);
  const shift = await find(page, 'ShiftButton');
  const until = Date.now() + 8000;
  while (Date.now() < until) {
    const hint = await find(page, 'shift_up_now');
    if (hint && hint.shown) await touch.tap(1, shift);
    await sleep(100);
  }
  const [stats, engine] = await page.evaluate(() => [window.redline.takeFrameStats(),
    window.redline.takeEngineFrameStats()]);
  await touch.up(0);
  return { ...stats, engine };
}

async function main() {
  const { url, server } = await serve(pageDir);
  const runs = Number(runsText);
  for (let i = 0; i < runs; i++) {
    const visit = await firstVisit(url);
    const frames = await raceFrames(visit.page);
    await visit.browser.close();
    console.log(`run ${i + 1}: first visit ${(visit.bytes / 1048576).toFixed(2)} MB transferred, first drawn frame ` +
      `${visit.firstFrame.toFixed(0)} ms, race frames ${frames.frames}: median ${frames.p50.toFixed(2)} ms, ` +
      `p99 ${frames.p99.toFixed(2)} ms, max ${frames.max.toFixed(2)} ms; the engine's own measure: median ` +
      `${frames.engine.p50.toFixed(2)} ms, p99 ${frames.engine.p99.toFixed(2)} ms, max ${frames.engine.max.toFixed(2)} ms`);
  }
  server.kill();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
