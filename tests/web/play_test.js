// Plays the web build in headless Chromium with real touch events, as a phone player would: loading, the
// garage (the first-start calendar closed with its BACK), the map, level 1, START, GAS held through the
// countdown while another finger taps SHIFT UP when the hint shows, the results; then a reload keeps the
// progress, and with the network off a reload still reaches the garage; the first touch goes full screen.
// Also: a second tab does not write, refused storage still plays, a missing file of the site says so,
// full storage, a damaged save in storage and a tab killed during a copy keep the last whole save.
//   node tests/web/play_test.js PAGE_DIR OUT_DIR
// Needs puppeteer-core on NODE_PATH and Debian's chromium. Prints "web: N passed, N failed" last.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, openPage, find, progress, waitFor, Touch, sleep } = require('./page_driver');

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: play_test.js PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const results = [];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e && e.stack || e}`);
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function tapControl(page, touch, name) {
  const r = await waitFor(page, name);
  await touch.tap(9, r);
}

// Tells the page it was hidden or shown, as switching apps or tabs does.
function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function reachGarage(page, seconds = 30) {
  await waitFor(page, 'OpenMap', seconds);
}

async function main() {
  const { url, server } = await serve(pageDir);
  const { browser } = await launch();
  const log = [];
  let page;
  let touch;
  let cashAfterRace = null;
  let racesAfterRace = null;
  try {
    await check('loading reaches the garage', async () => {
      page = await openPage(browser, url, log);
      touch = new Touch(page);
      await reachGarage(page);
      const first = await page.evaluate(() => window.redline.firstFrameMs());
      console.log(`     first drawn frame ${first.toFixed(0)} ms after navigation`);
    });

    let buttonBeforeFirstTouch = null;
    await check('the first-start calendar closes with its BACK', async () => {
      await waitFor(page, 'Back', 10);
      buttonBeforeFirstTouch = await page.evaluate(() => window.redline.fullScreenButtonShown());
      await tapControl(page, touch, 'Back');
      await sleep(400);
      await page.screenshot({ path: path.join(outDir, 'garage.png') });
      const bank = await find(page, 'Bank');
      expect(bank && /\$/.test(bank.text), `the bank shows cash (${bank && bank.text})`);
    });

    await check('on a phone the first touch goes full screen, and the button shows only once it is left', async () => {
      const state = () => page.evaluate(() => ({ button: window.redline.fullScreenButtonShown(),
        full: !!document.fullscreenElement }));
      expect(buttonBeforeFirstTouch === false, 'no full-screen button over the game before the first touch');
      let now = await state();
      expect(now.full && !now.button, `full screen after the first touch, no button (${JSON.stringify(now)})`);
      await page.evaluate(() => document.exitFullscreen());
      await sleep(300);
      now = await state();
      expect(!now.full && now.button, `left full screen: the button shows (${JSON.stringify(now)})`);
      const rect = await page.evaluate(() => {
        const b = document.getElementById('fullscreen').getBoundingClientRect();
        return { x: b.left, y: b.top, width: b.width, height: b.height };
      });
      await touch.tap(9, rect);
      await sleep(300);
      now = await state();
      expect(now.full && !now.button, `the button goes back to full screen (${JSON.stringify(now)})`);
    });

    await check('a still garage draws nothing and keeps showing its picture; a tap draws again', async () => {
      await sleep(1500);  // the last fades end
      const before = await page.evaluate(() => window.redline.framesPresented());
      const first = await page.screenshot();
      await sleep(1000);
      const still = await page.evaluate(() => window.redline.framesPresented());
      const second = await page.screenshot();
      expect(still === before, `no frame drawn in a second of a still garage (${still - before} drawn)`);
      expect(first.equals(second), 'the garage picture stays on the canvas while nothing is drawn');
      const bank = await find(page, 'Bank');
      expect(bank && bank.shown, 'the garage is up');
      await tapControl(page, touch, 'GoSettings');
      await sleep(400);
      const after = await page.evaluate(() => window.redline.framesPresented());
      expect(after > still, 'opening the settings draws again');
      await tapControl(page, touch, 'Back');
      await sleep(400);
    });

    await check('map, level 1 and START open the race', async () => {
      await tapControl(page, touch, 'OpenMap');
      await sleep(700);
      await tapControl(page, touch, 'Night City/Level 1');
      await sleep(300);
      await tapControl(page, touch, 'OnStartLevel');
      await waitFor(page, 'GasButton', 40);
    });

    await check('GAS held through the countdown, SHIFT UP tapped by a second finger, the finish', async () => {
      await sleep(500);
      const gas = await find(page, 'GasButton');
      await touch.down(0, gas);  // the first finger stays on GAS
      const shiftButton = await waitFor(page, 'ShiftButton', 10);
      let shifts = 0;
      const until = Date.now() + 60000;
      let finished = false;
      while (Date.now() < until) {
        const hint = await find(page, 'shift_up_now');
        if (hint && hint.shown) {
          await touch.tap(1, shiftButton);
          shifts++;
          if (shifts === 2) await page.screenshot({ path: path.join(outDir, 'race.png') });
          await sleep(400);
        }
        const tab = await find(page, 'FinishTab');
        if (tab && tab.shown) {
          finished = true;
          break;
        }
        await sleep(30);
      }
      await touch.up(0);
      expect(shifts >= 2, `shifted up on the hint (${shifts} shifts)`);
      expect(finished, 'the results opened');
      await sleep(1500);
      const state = await find(page, 'Dialog/state');
      const prize = await find(page, 'Dialog/prize');
      console.log(`     results: "${state && state.text}", "${prize && prize.text}" after ${shifts} shifts`);
      expect(state && state.text.length > 0, 'the results say how the race went');
      cashAfterRace = await progress(page, 'Cash');
      racesAfterRace = await progress(page, 'RaceCount');
      expect(racesAfterRace === 1, `RaceCount is 1 after the race (${racesAfterRace})`);
      await sleep(1000);  // at most a few syncs a second: the last one is done by now
    });

    await check('sound runs after the first touch; a hidden page pauses the game and its sound', async () => {
      const sound = await page.evaluate(() => window.redline.soundState());
      expect(sound.length > 0 && sound.every((s) => s === 'running'), `sound after touches: ${sound}`);
      const setHidden = (hidden) => setPageHidden(page, hidden);
      const pauses = () => log.filter((l) => /PAUSED123->True/.test(l)).length;
      const before = pauses();
      await setHidden(true);
      await sleep(300);
      const hiddenSound = await page.evaluate(() => window.redline.soundState());
      expect(pauses() === before + 1, 'the game heard the application pause');
      expect(hiddenSound.every((s) => s === 'suspended'), `sound while hidden: ${hiddenSound}`);
      const backup = await page.evaluate(() => Module.FS.analyzePath('/save/progress.db.bak').exists);
      expect(backup, 'leaving the page wrote the backup a clean exit writes');
      await setHidden(false);
      await sleep(300);
      const back = await page.evaluate(() => window.redline.soundState());
      expect(back.every((s) => s === 'running'), `sound after coming back: ${back}`);
      expect(log.some((l) => /PAUSED123->False/.test(l)), 'the game heard the resume');
    });

    await check('a reload keeps Cash and RaceCount', async () => {
      await page.reload({ waitUntil: 'load' });
      await reachGarage(page);
      const cash = await progress(page, 'Cash');
      const races = await progress(page, 'RaceCount');
      expect(cash === cashAfterRace, `Cash ${cash}, before the reload ${cashAfterRace}`);
      expect(races === racesAfterRace, `RaceCount ${races}, before the reload ${racesAfterRace}`);
    });

    await check('a second tab says the game is open elsewhere and does not write', async () => {
      const second = await openPage(browser, url, log);
      await reachGarage(second);
      const state = await second.evaluate(() => window.redline.saveState());
      const notice = await second.evaluate(() => document.getElementById('notice').textContent);
      expect(state.owner === false, 'the second tab does not hold the save');
      expect(/open in another tab/.test(notice), `it says so: "${notice}"`);
      expect((await page.evaluate(() => window.redline.saveState())).owner === true, 'the first tab still writes');
      await second.close();
    });

    await check('offline, a reload still reaches the garage', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.reload({ waitUntil: 'load' });  // now under the service worker
      await reachGarage(page);
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await reachGarage(page);
      const cash = await progress(page, 'Cash');
      expect(cash === cashAfterRace, `Cash offline ${cash}`);
      await page.setOfflineMode(false);
    });
  } finally {
    await browser.close().catch(() => {});
  }

  // A fresh browser for each of the bad-input cases, so their storage and caches start empty.
  await check('refused storage: the game plays from memory and says so once', async () => {
    const { browser: b } = await launch();
    try {
      const p = await b.newPage();
      const lines = [];
      p.on('console', (m) => lines.push(m.text()));
      await p.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
      await p.setViewport({ width: 960, height: 540, hasTouch: true, isMobile: true, isLandscape: true });
      await p.goto(url, { waitUntil: 'load' });
      await reachGarage(p);
      const notice = await p.evaluate(() => document.getElementById('notice').textContent);
      expect(/cannot be saved/.test(notice), `the page says progress cannot be saved: "${notice}"`);
      expect(lines.filter((l) => /progress cannot be saved/.test(l)).length === 1, 'the log says it once');
    } finally {
      await b.close().catch(() => {});
    }
  });

  // A site that lacks one of the game's files: the page names it instead of staying blank.
  for (const file of ['redline.data', 'redline.wasm', 'redline.js']) {
    await check(`a missing ${file} gives a clear message`, async () => {
      const { browser: b } = await launch();
      try {
        const p = await b.newPage();
        await p.setRequestInterception(true);
        p.on('request', (r) => (new URL(r.url()).pathname.endsWith('/' + file)
          ? r.respond({ status: 404, body: 'not found' }) : r.continue()));
        await p.goto(url, { waitUntil: 'load' });
        await p.waitForFunction(() => !document.getElementById('error').hidden, { timeout: 20000 });
        const text = await p.evaluate(() => document.getElementById('error').textContent);
        expect(/missing/.test(text) && text.includes(file), `the page says ${file} is missing: "${text}"`);
        expect(await p.evaluate(() => document.getElementById('loading').hidden), 'the loading bar is gone');
      } finally {
        await b.close().catch(() => {});
      }
    });
  }

  // The save's bad days, each in a fresh browser: storage that fills up, a damaged file in storage, a tab
  // killed while its copy was on the way.
  // A first start with the first day's reward taken, which a start from nothing would not have.
  const freshGarage = async (b, lines) => {
    const p = await openPage(b, url, lines);
    await reachGarage(p);
    const touch = new Touch(p);
    await tapControl(p, touch, 'Claim 0');
    await sleep(500);
    await tapControl(p, touch, 'Back');
    await sleep(1500);  // the copies after it are made
    return p;
  };
  const savedProgress = async (p) => ({ cash: await progress(p, 'Cash'), taken: await progress(p, 'Last_Daily_Reward_Time') });
  const sameProgress = (a, b) => a.cash === b.cash && a.taken === b.taken;

  await check('full storage: the game plays on, says so once, and the copy made before loads whole', async () => {
    const { browser: b } = await launch();
    try {
      const lines = [];
      const p = await freshGarage(b, lines);
      const before = await savedProgress(p);
      expect(before.taken && before.cash > 0, `the reward was taken (${JSON.stringify(before)})`);
      await p.evaluate(() => {  // from now on every write to IndexedDB fails as on a full disk
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('the quota of this site is used up', 'QuotaExceededError');
        };
      });
      await tapControl(p, new Touch(p), 'OpenMap');  // the game writes (its log, the menu) and plays on
      await waitFor(p, 'Night City/Level 1', 20);
      await p.waitForFunction(() => /storage for this site is full/.test(document.getElementById('notice').textContent),
        { timeout: 20000 });
      await sleep(4000);  // a failed copy is tried again after 1 and 2 s
      const told = lines.filter((l) => /storage for this site is full/.test(l)).length;
      expect(told === 1, `the log says it once (${told} times)`);
      const failures = lines.filter((l) => /QuotaExceededError\), attempt \d+; it is tried again/.test(l)).length;
      expect(failures >= 2, `each failed copy is logged and tried again (${failures})`);
      await p.close();
      const again = await openPage(b, url, lines);
      await reachGarage(again);
      const after = await savedProgress(again);
      expect(sameProgress(after, before), `the copy made before is what loads (${JSON.stringify(after)})`);
      expect(!lines.some((l) => /is damaged/.test(l)), 'and it is whole');
    } finally {
      await b.close().catch(() => {});
    }
  });

  await check('a damaged save in storage: moved aside and the backup restored, as on the desktop', async () => {
    const { browser: b } = await launch();
    try {
      const lines = [];
      let p = await freshGarage(b, lines);
      const before = await savedProgress(p);
      await setPageHidden(p, true);  // leaving the page writes the backup a clean exit writes
      await sleep(300);
      await setPageHidden(p, false);
      await sleep(1500);
      await p.close();
      // The stored progress.db overwritten with junk, from another page of the site.
      const other = await b.newPage();
      await other.goto(url + 'manifest.webmanifest');
      await other.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/save');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
          const store = transaction.objectStore('FILE_DATA');
          const read = store.get('/save/progress.db');
          read.onsuccess = () => {
            const entry = read.result;
            entry.contents = new TextEncoder().encode('not a database any more '.repeat(200));
            store.put(entry, '/save/progress.db');
          };
          transaction.oncomplete = () => { open.result.close(); resolve(); };
          transaction.onerror = () => reject(transaction.error);
        };
      }));
      await other.close();
      p = await openPage(b, url, lines);
      await reachGarage(p);
      expect(lines.some((l) => /progress\.db is damaged/.test(l)), 'the damage is found and logged');
      expect(lines.some((l) => /restored progress from the backup/.test(l)), 'the backup is restored');
      const after = await savedProgress(p);
      expect(sameProgress(after, before), `with the progress it held (${JSON.stringify(after)})`);
      expect(await p.evaluate(() => Module.FS.analyzePath('/save/progress.db.broken-1').exists),
        'the damaged file is kept aside');
    } finally {
      await b.close().catch(() => {});
    }
  });

  await check('a tab killed during a copy: the last complete copy is what loads', async () => {
    const { browser: b } = await launch();
    try {
      const lines = [];
      const p = await freshGarage(b, lines);
      const before = await savedProgress(p);
      // The next copy's transaction is kept open (a request chained on it without end), then the tab dies.
      await p.evaluate(() => {
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (names, mode) {
          const t = transaction.apply(this, arguments);
          if (mode === 'readwrite') {
            const store = t.objectStore('FILE_DATA');
            const keepOpen = () => { store.get('/none').onsuccess = keepOpen; };
            keepOpen();
            setTimeout(() => { window.copyOnTheWay = true; }, 200);  // its writes are issued by then
          }
          return t;
        };
        Module.FS.writeFile('/save/written-during-the-copy.txt', 'this copy never completes');
      });
      await p.waitForFunction(() => window.copyOnTheWay === true, { timeout: 10000 });
      const cdp = await p.target().createCDPSession();
      cdp.send('Page.crash').catch(() => {});  // never answers: the tab is gone
      await sleep(1000);
      const again = await openPage(b, url, lines);
      await reachGarage(again);
      expect(!(await again.evaluate(() => Module.FS.analyzePath('/save/written-during-the-copy.txt').exists)),
        'nothing of the unfinished copy is there');
      const after = await savedProgress(again);
      expect(sameProgress(after, before), `the progress of the last copy is (${JSON.stringify(after)})`);
      expect(!lines.some((l) => /is damaged/.test(l)), 'and the save is whole');
      expect((await again.evaluate(() => window.redline.saveState())).owner, 'the new tab holds the save');
    } finally {
      await b.close().catch(() => {});
    }
  });

  server.kill();
  fs.writeFileSync(path.join(outDir, 'page.log'), log.join('\n') + '\n');
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log('web: 0 passed, 1 failed');
  process.exit(1);
});
