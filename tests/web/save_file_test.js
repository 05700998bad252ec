// The web build's save export and import, in headless Chromium as a phone player meets them: EXPORT SAVE
// hands the browser a download (intercepted into a temporary folder), IMPORT SAVE opens the browser's
// file picker; the downloaded file fed back to it asks before it replaces the progress and is taken, a
// damaged copy is refused and the progress stays.
//   node tests/web/save_file_test.js PAGE_DIR OUT_DIR
// Needs puppeteer-core on NODE_PATH and Debian's chromium. Prints "web saves: N passed, N failed" last.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, openPage, find, progress, waitFor, Touch, sleep } = require('./page_driver');

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: save_file_test.js PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const results = [];

async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}: ${e && e.stack || e}`);
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function waitForText(page, name, pattern, seconds = 10) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const r = await find(page, name);
    if (r && r.shown && pattern.test(r.text)) return r.text;
    if (Date.now() > until) throw new Error(`${name} never read ${pattern} (last "${r && r.text}")`);
    await sleep(50);
  }
}

async function main() {
  const { url, server } = await serve(pageDir);
  const { browser } = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'redline-downloads-'));
  const log = [];
  try {
    const page = await openPage(browser, url, log);
    const touch = new Touch(page);
    const tap = async (name) => touch.tap(9, await waitFor(page, name));
    const done = [];
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    cdp.on('Browser.downloadWillBegin', (e) => done.push({ guid: e.guid, name: e.suggestedFilename, state: '' }));
    cdp.on('Browser.downloadProgress', (e) => {
      const d = done.find((x) => x.guid === e.guid);
      if (d) d.state = e.state;
    });
    let exported = '';

    await check('EXPORT SAVE downloads the save file', async () => {
      await waitFor(page, 'OpenMap', 40);
      await tap('Back');  // the first-start calendar
      await sleep(400);
      await tap('GoSettings');
      await sleep(600);
      await tap('ExportSave');
      const until = Date.now() + 10000;
      while (!(done.length && done[0].state === 'completed') && Date.now() < until) await sleep(100);
      expect(done.length === 1 && done[0].state === 'completed', `one finished download (${JSON.stringify(done)})`);
      expect(/^redline-save-\d{8}-\d{6}\.rlsave$/.test(done[0].name), `named as a save: ${done[0].name}`);
      exported = path.join(downloads, done[0].name);
      expect(fs.statSync(exported).size > 64, 'the file holds the progress');
      await waitForText(page, 'SettingsMessage', new RegExp(done[0].name.replace(/\./g, '\\.')));
      await page.screenshot({ path: path.join(outDir, 'export.png') });
    });

    const importFile = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap('ImportSave')]);
      await chooser.accept([file]);
    };

    await check('IMPORT SAVE takes the downloaded file from the picker after asking', async () => {
      const cash = await progress(page, 'Cash');
      await importFile(exported);
      await waitForText(page, 'ConfirmText', new RegExp(path.basename(exported).replace(/\./g, '\\.')));
      await tap('ConfirmYes');
      await waitForText(page, 'SettingsMessage', /Imported \d+ values/, 20);
      expect((await progress(page, 'Cash')) === cash, 'the progress is the exported one');
    });

    await check('a damaged file from the picker is refused and the progress stays', async () => {
      const bytes = fs.readFileSync(exported);
      bytes[bytes.length - 20] ^= 0x55;
      const damaged = path.join(downloads, 'damaged.rlsave');
      fs.writeFileSync(damaged, bytes);
      const cash = await progress(page, 'Cash');
      await importFile(damaged);
      await waitForText(page, 'ConfirmText', /damaged\.rlsave/);
      await tap('ConfirmYes');
      await waitForText(page, 'SettingsMessage', /Import refused/);
      expect((await progress(page, 'Cash')) === cash, 'Cash unchanged');
      await page.screenshot({ path: path.join(outDir, 'import-refused.png') });
    });
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  server.kill();
  fs.writeFileSync(path.join(outDir, 'save-page.log'), log.join('\n') + '\n');
  const failed = results.filter((ok) => !ok).length;
  console.log(`web saves: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log('web saves: 0 passed, 1 failed');
  process.exit(1);
});
