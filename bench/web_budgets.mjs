// The browser build's budgets, measured in Debian's chromium (headless) on the loopback:
//   node bench/web_budgets.mjs [LEVEL]       (LEVEL: the level whose frames are timed, 37)
// after bash tools/web.sh --build-only and npm ci in tests/web. Prints:
//   - the first download, gzipped as tools/web_serve.py sends it (HTML, JS, wasm, data: the fonts,
//     the art, the scores and the key sounds);
//   - the time from navigation to the start screen's first frame, with DevTools' 4x CPU slowdown;
//   - key to sound: from a touch's event to the audio period in which the key's sound starts;
//   - main-thread time per frame (update and draw) over 30 s of the level autoplayed, and its worst.
import { statSync } from 'node:fs';
import path from 'node:path';
import { hold, open, pauta, site, startSite, touch } from '../tests/web/harness.mjs';

const level = Number(process.argv[2] || 37);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const served = await startSite();
const { base, browser } = served;
const viewport = { width: 1180, height: 820 };

try {
  let bytes = 0;
  for (const f of ['pauta.html', 'pauta.js', 'pauta.wasm', 'pauta.data']) {
    bytes += statSync(path.join(site, f + '.gz')).size;
  }
  console.log(`first download: ${(bytes / 1e6).toFixed(2)} MB gzipped (budget 12 MB)`);

  const starts = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.newContext({ viewport });
    const { page } = await open(base, context, '', async (p) => {
      const cdp = await context.newCDPSession(p);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    });
    starts.push((await pauta(page)).firstFrameMs);
    await context.close();
  }
  console.log(`start screen, 4x CPU slowdown: median ${median(starts).toFixed(0)} ms of ` +
              `${starts.map((s) => s.toFixed(0)).join(', ')} (budget 3000 ms)`);

  const context = await browser.newContext({ viewport, hasTouch: true });
  const { page } = await open(base, context);
  await touch(page, viewport, 640, 486);  // Começar: the gesture that starts the sound
  await page.waitForFunction(() => window.pauta.screen === 'cenas/main_screen');
  await page.evaluate(() => Module.ccall('pauta_goto', null, ['string'], ['cenas/area_de_teste']));
  await page.waitForFunction(() => window.pauta.screen === 'cenas/area_de_teste');
  await page.waitForFunction(() => window.pauta.soundsPending === 0);
  const latencies = [];
  const pickups = [];
  const stamped = [];
  // White keys far apart (a white key is 1280/15 units wide), each let go before the next.
  for (const k of [1, 4, 7, 10, 13, 2, 5, 8, 11, 14]) {
    const before = (await pauta(page)).soundStarts;
    await hold(page, viewport, (k + 0.5) * 1280 / 15, 706, 120);
    await page.waitForTimeout(200);
    const s = await pauta(page);
    if (s.soundStarts > before) {
      latencies.push(s.lastSoundStartMs - s.lastInputMs);
      pickups.push(s.inputFrameMs - s.lastInputMs);
      stamped.push(s.lastSoundStartMs - s.lastInputStampMs);
    }
  }
  console.log(`key to sound: median ${median(latencies).toFixed(1)} ms over ${latencies.length} ` +
              `keys from the touch reaching the page, of which ${median(pickups).toFixed(1)} ms ` +
              `until the game takes it; ${median(stamped).toFixed(1)} ms from the event's own ` +
              'time stamp (budget 20 ms)');
  await context.close();

  const script = `goto cenas/nivel${level}/nivel_${level}\ntap start_nivel/start\n` +
                 'autoplay on\nseconds 30\n';
  const run = await browser.newContext({ viewport });
  const played = await open(base, run, '?script=' + encodeURIComponent(script));
  await played.page.waitForFunction(() => window.pauta.scriptDone !== null, null,
                                    { timeout: 300000 });
  const s = await pauta(played.page);
  if (s.scriptDone !== '') throw new Error(`the script stopped: ${s.scriptDone}`);
  const frames = s.scriptEndFrame - s.scriptStartFrame;
  console.log(`level ${level}, 30 s autoplayed: ${((s.scriptEndMs - s.scriptStartMs) / frames)
    .toFixed(2)} ms of main thread a frame over ${frames} frames, worst ${s.maxFrameMs.toFixed(1)} ` +
              'ms (budget 4 ms)');
  await run.close();
} finally {
  await served.close();
}
