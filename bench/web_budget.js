// The web build's budgets, measured in headless Chromium on this machine (run by scripts/web-bench):
// bytes transferred on a first visit (gzip, fresh profile), the first drawn frame after navigation, the
// engine frame time in a race measured in the page around each frame (median, p99, max), and the main
// thread's long tasks (the browser's long-task observer, over 50 ms) from the garage's first frame on:
// flipping through the roster, the screens, the race start and the results.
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
    // Every main-thread task over 50 ms, with its start (ms after navigation).
    await page.evaluateOnNewDocument(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longTasks.push({ start: e.startTime, ms: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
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

// The long tasks since the garage's first frame, as "phase: count (longest ms)" for each phase.
async function longTasksSince(page, phases) {
  const first = await page.evaluate(() => window.redline.firstFrameMs());
  const tasks = await page.evaluate(() => window.longTasks);
  return tasks.filter((t) => t.start >= first).map((t) => {
    let phase = 'garage';
    for (const p of phases) if (t.start >= p.at) phase = p.name;
    return { phase, ms: t.ms };
  }).reduce((by, t) => {
    const p = by.find((b) => b.phase === t.phase) || (by.push({ phase: t.phase, n: 0, max: 0 }), by[by.length - 1]);
    p.n++;
    p.max = Math.max(p.max, t.ms);
    return by;
  }, []).map((p) => `${p.phase}: ${p.n} (longest ${p.max.toFixed(0)} ms)`);
}

async function raceFrames(page, phases) {
  const touch = new Touch(page);
  const tap = async (name) => touch.tap(9, await waitFor(page, name, 40));
  const phase = async (name) => phases.push({ name, at: await page.evaluate(() => performance.now()) });
  await tap('Back');
  await sleep(300);
  await phase('roster');
  await tap('GoGarage');
  await sleep(500);
  for (let i = 0; i < 7; i++) {
    await tap('NextCar');
    await sleep(400);
  }
  await tap('Back');
  await sleep(500);
  await phase('screens');
  for (const screen of ['BodyTuning', 'GoSettings', 'GoDecals']) {
    await tap(screen);
    await sleep(600);
    await tap('Back');
    await sleep(400);
  }
  await phase('race start');
  await tap('OpenMap');
  await sleep(700);
  await tap('Night City/Level 1');
  await sleep(300);
  await tap('OnStartLevel');
  const gas = await waitFor(page, 'GasButton', 40);
  await sleep(500);
  await touch.down(0, gas);
  await sleep(3300);  // the countdown
  await phase('race');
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
  await phase('race end and results');
  for (const end = Date.now() + 60000; Date.now() < end;) {
    const tab = await find(page, 'FinishTab');
    if (tab && tab.shown) break;
    const hint = await find(page, 'shift_up_now');
    if (hint && hint.shown) await touch.tap(1, shift);
    await sleep(100);
  }
  await sleep(2000);
  await touch.up(0);
  return { ...stats, engine };
}

async function main() {
  const { url, server } = await serve(pageDir);
  const runs = Number(runsText);
  for (let i = 0; i < runs; i++) {
    const visit = await firstVisit(url);
    const phases = [];
    const frames = await raceFrames(visit.page, phases);
    const long = await longTasksSince(visit.page, phases);
    await visit.browser.close();
    console.log(`run ${i + 1}: first visit ${(visit.bytes / 1048576).toFixed(2)} MB transferred, first drawn frame ` +
      `${visit.firstFrame.toFixed(0)} ms, race frames ${frames.frames}: median ${frames.p50.toFixed(2)} ms, ` +
      `p99 ${frames.p99.toFixed(2)} ms, max ${frames.max.toFixed(2)} ms; the engine's own measure: median ` +
      `${frames.engine.p50.toFixed(2)} ms, p99 ${frames.engine.p99.toFixed(2)} ms, max ${frames.engine.max.toFixed(2)} ms; main-thread tasks ` +
      `over 50 ms from the garage's first frame on: ${long.length ? long.join(', ') : 'none'}`);
  }
  server.kill();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
