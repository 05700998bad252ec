// CPU of the whole browser (every process of its profile: page, GPU process, browser) over 10 s of a
// still garage: the web build in headless Chromium, the first-start calendar closed, nothing moving.
//   node bench/web_still_garage.js PAGE_DIR [PAGE_DIR ...]   (NODE_PATH holding puppeteer-core)
// With several folders (for example an earlier build's), each is measured in turn.
'use strict';
const fs = require('fs');
const { execSync } = require('child_process');
const { serve, launch, waitFor, sleep, Touch } = require('../tests/web/page_driver');

// CPU ticks by process kind, for the processes started with this profile.
function ticks(profile) {
  const kinds = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes(profile)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      const kind = (/--type=([a-z-]+)/.exec(cmd) || [null, 'browser'])[1];
      kinds[kind] = (kinds[kind] || 0) + Number(stat[11]) + Number(stat[12]);
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return kinds;
}

async function measure(dir) {
  const { url, server } = await serve(dir);
  const { browser, profile } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
      isLandscape: true });
    await page.goto(url, { waitUntil: 'load' });
    await waitFor(page, 'Back', 60);
    await sleep(2000);  // the calendar takes taps once it has opened
    await new Touch(page).tap(0, await waitFor(page, 'Back', 10));
    await sleep(3000);
    const calendar = await page.evaluate(() => window.redline.find('Back'));
    if (calendar && calendar.shown) throw new Error('the daily calendar did not close');
    const before = ticks(profile);
    const started = Date.now();
    await sleep(10000);
    const after = ticks(profile);
    const seconds = (Date.now() - started) / 1000;
    const hz = Number(execSync('getconf CLK_TCK'));
    const share = (kind) => (100 * ((after[kind] || 0) - (before[kind] || 0))) / hz / seconds;
    const total = Object.keys(after).reduce((sum, k) => sum + share(k), 0);
    console.log(`${dir}: ${total.toFixed(1)} % of one core over ${seconds.toFixed(1)} s of a still garage ` +
      `(GPU process ${share('gpu-process').toFixed(1)} %, page ${share('renderer').toFixed(1)} %)`);
  } finally {
    await browser.close();
    server.kill();
  }
}

(async () => {
  for (const dir of process.argv.slice(2)) await measure(dir);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
