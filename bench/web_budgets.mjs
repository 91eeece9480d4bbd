// The browser build's budgets, measured in Debian's chromium (headless) on the loopback:
//   node bench/web_budgets.mjs [LEVEL]       (LEVEL: the level whose frames are timed, 37)
// after bash tools/web.sh --build-only and npm ci in tests/web. Prints:
//   - the first download, gzipped as tools/web_serve.py sends it (HTML, JS, wasm, data: the fonts,
//     the art, the scores and the key sounds);
//   - the time from navigation to the start screen's first frame, with DevTools' 4x CPU slowdown;
//   - the music fetched level by level: the largest file per minute of its music;
//   - key to sound: from a touch's event to the audio period in which the key's sound starts;
//   - a level's card tapped to its music playable: its screen made and its file fetched and its
//     first 2 s decoded;
//   - main-thread time per frame (update and draw) over 30 s of the level playing, and its worst.
import { readdirSync, readFileSync, statSync } from 'node:fs';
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

  // An Ogg Vorbis file's length: the granule position (frames at 48 kHz) of its last page.
  let worst = { perMinute: 0 };
  let music = 0;
  for (const f of readdirSync(path.join(site, 'music'))) {
    const data = readFileSync(path.join(site, 'music', f));
    const last = data.lastIndexOf('OggS');
    const seconds = Number(data.readBigInt64LE(last + 6)) / 48000;
    const perMinute = data.length / 1e6 / (seconds / 60);
    music += data.length;
    if (perMinute > worst.perMinute) worst = { f, perMinute, seconds, mb: data.length / 1e6 };
  }
  console.log(`music, fetched level by level: ${(music / 1e6).toFixed(1)} MB in all; at most ` +
              `${worst.perMinute.toFixed(2)} MB a minute (${worst.f}: ${worst.mb.toFixed(2)} MB ` +
              `for ${worst.seconds.toFixed(0)} s; budget 2 MB a minute)`);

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
      // With the keys' worklet: on the audio context's clock, from where the audio thread had got
      // to when the touch reached the page to the quantum in which the key starts.
      latencies.push(s.keyWorklet ? (s.lastSoundStartContext - s.lastInputContext) * 1000
                                  : s.lastSoundStartMs - s.lastInputMs);
      pickups.push(s.inputFrameMs - s.lastInputMs);
      stamped.push(s.lastSoundStartMs - s.lastInputStampMs);
    }
  }
  const how = (await pauta(page)).keyWorklet ? 'the keys\' AudioWorklet' : 'SDL\'s ScriptProcessor';
  console.log(`key to sound (${how}): median ${median(latencies).toFixed(1)} ms, worst ` +
              `${Math.max(...latencies).toFixed(1)} ms over ${latencies.length} keys from the touch ` +
              `reaching the page to the audio rendering its start, of which ` +
              `${median(pickups).toFixed(1)} ms until the game takes it; the browser's output ` +
              `latency comes on top (budget 20 ms)`);

  // A level opened as its card's tap opens it, until its music is playable.
  const openings = [];
  for (const n of [level, 1, 8]) {
    const arrived = (await pauta(page)).musicArrived;
    const t0 = await page.evaluate((n) => {
      const t = performance.now();
      Module.ccall('pauta_goto', null, ['string'], [`cenas/nivel${n}/nivel_${n}`]);
      return t;
    }, n);
    await page.waitForFunction((a) => window.pauta.musicArrived > a && !window.pauta.musicPending,
                               arrived);
    openings.push(`level ${n} ${((await pauta(page)).musicArrivedMs - t0).toFixed(0)} ms`);
  }
  console.log(`card to playable music: ${openings.join(', ')} (budget 1000 ms)`);
  await context.close();

  // The level as the browser plays it, frame by frame at the display's pace: a script opens it
  // and presses its start in training (no lives lost, so it runs its course unplayed: every note
  // passes the line and is drawn as it would be when played), then the page's own frames run.
  const script = `goto cenas/nivel${level}/nivel_${level}\nset CONTROLADOR.treino_on true\n` +
                 'tap start_nivel/start\nframes 1\n';
  const run = await browser.newContext({ viewport });
  const played = await open(base, run, '?script=' + encodeURIComponent(script));
  await played.page.waitForFunction(() => window.pauta.scriptDone !== null);
  if ((await pauta(played.page)).scriptDone !== '') {
    throw new Error(`the script stopped: ${(await pauta(played.page)).scriptDone}`);
  }
  await played.page.waitForTimeout(2000);  // past the countdown
  const a = await played.page.evaluate(() => {
    window.pauta.maxFrameMs = 0;
    return { frames: window.pauta.frames, total: window.pauta.frameMsTotal };
  });
  await played.page.waitForTimeout(30000);
  const b = await pauta(played.page);
  const frames = b.frames - a.frames;
  console.log(`level ${level}, 30 s playing: ${((b.frameMsTotal - a.total) / frames).toFixed(2)} ` +
              `ms of main thread a frame over ${frames} frames, worst ${b.maxFrameMs.toFixed(1)} ` +
              `ms (budget 4 ms; on ${b.screen})`);
  await run.close();
} finally {
  await served.close();
}
