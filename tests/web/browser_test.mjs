// The browser build in Debian's chromium (headless, driven by playwright-core): the start screen,
// a touch on Começar that starts the sound, a touched key that sounds, level 1 autoplayed by the
// script runner to its completion panel with the desktop's score, and the stars still there after
// a reload. Needs build/web (bash tools/web.sh --build-only). PAUTA_DESKTOP names a desktop
// `pauta` to compare the score with; PAUTA_SHOTS a folder for the screenshots.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  dumps, hold, open as openPage, pauta, pixel, root, startSite, touch,
} from './harness.mjs';

const shots = process.env.PAUTA_SHOTS || path.join(root, 'build/web-shots');
const levelScript = readFileSync(path.join(root, 'tests/web/level1.pauta'), 'utf8');

let served;
let browser;
before(async () => {
  served = await startSite();
  browser = served.browser;
  mkdirSync(shots, { recursive: true });
});
after(async () => served?.close());

const open = (context, query) => openPage(served.base, context, query);

test('the start screen shows, Começar starts the sound, a touched key and a Web MIDI note sound', async () => {
  const viewport = { width: 1180, height: 820 };
  const context = await browser.newContext({ viewport, hasTouch: true });
  await context.addInitScript(() => {
    window.fakeMidiInput = { onmidimessage: null };
    const inputs = new Map([['keyboard', window.fakeMidiInput]]);
    navigator.requestMIDIAccess = () => Promise.resolve({ inputs, onstatechange: null });
  });
  const { page, lines } = await open(context);
  await page.screenshot({ path: path.join(shots, 'start_1180x820.png') });
  let state = await pauta(page);
  assert.equal(state.screen, 'cenas/Cena_inicial');
  assert.equal(state.audioStarted, 0, 'no sound before a gesture');

  await touch(page, viewport, 640, 486);  // Começar
  await page.waitForFunction(() => window.pauta.audioStarted === 1 && window.pauta.audioPeriods > 4);
  // The keys sound on the audio thread, through their worklet.
  await page.waitForFunction(() => window.pauta.keyWorklet === 1);
  await page.waitForFunction(() => window.pauta.screen === 'cenas/main_screen');
  // The main screen's music and then level 1's come from the sound bank, each fetched when its
  // screen opens.
  await page.waitForFunction(() => window.pauta.musicArrived === 1 && !window.pauta.musicPending);
  await page.evaluate(() => Module.ccall('pauta_goto', null, ['string'], ['cenas/nivel1/nivel_1']));
  await page.waitForFunction(() => window.pauta.musicArrived === 2 && !window.pauta.musicPending);
  assert.deepEqual(lines.filter((l) => l.includes('music')), [], 'no music went missing');

  await page.evaluate(() => Module.ccall('pauta_goto', null, ['string'], ['cenas/area_de_teste']));
  await page.waitForFunction(() => window.pauta.screen === 'cenas/area_de_teste');
  await page.waitForFunction(() => window.pauta.soundsPending === 0);  // one decoded a frame
  // The staff's first note reaches the reading line after about 2 s, and a miss sounds too: the
  // key is touched well before that.
  const before = (await pauta(page)).soundStarts;
  await hold(page, viewport, 640, 706, 300);  // the lower end of a white key (sol4)
  state = await pauta(page);
  assert.ok(state.soundStarts > before, 'the key sounded');
  const latency = state.lastSoundStartMs - state.lastInputMs;
  // The key's own sound, not the staff's first miss cue seconds later (bench/web_budgets.mjs
  // measures the latency).
  assert.ok(latency > 0 && latency < 500, `latency ${latency} ms`);

  // A MIDI keyboard through Web MIDI (a stand-in for the browser's: headless has no device).
  const midiBefore = (await pauta(page)).soundStarts;
  await page.evaluate(() => window.fakeMidiInput.onmidimessage({ data: [0x90, 72, 100] }));
  await page.waitForTimeout(300);
  assert.ok((await pauta(page)).soundStarts > midiBefore, 'a Web MIDI note sounded');
  await page.evaluate(() => window.fakeMidiInput.onmidimessage({ data: [0x80, 72, 0] }));
  await context.close();
});

test('level 1 autoplayed to its completion panel, scored as on the desktop, stars kept', async () => {
  const viewport = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
  const { page, lines } = await open(context, '?script=' + encodeURIComponent(levelScript));
  await page.waitForFunction(() => window.pauta.scriptDone !== null, null, { timeout: 120000 });
  assert.equal((await pauta(page)).scriptDone, '', 'the script ran to its end');
  await page.waitForFunction(() => window.pauta.saves > 0);
  await page.screenshot({ path: path.join(shots, 'level1_complete_844x390.png') });
  const [run, panel] = dumps(lines);
  assert.equal(panel.visible, true, 'the completion panel shows');
  assert.equal(run.Global.savedata.level1, 3);
  const score = run.SAVE_SCORE.savedata.level1;

  if (process.env.PAUTA_DESKTOP) {
    const out = execFileSync(process.env.PAUTA_DESKTOP, ['--headless', '--script', '-'], {
      input: levelScript, stdio: ['pipe', 'pipe', 'ignore'],
      env: { ...process.env, XDG_DATA_HOME: mkdtempSync(path.join(tmpdir(), 'pauta-web-test-')) },
    }).toString();
    const desktop = out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
    assert.equal(score, desktop[0].SAVE_SCORE.savedata.level1, 'the same score as the desktop');
  }

  // A reload reads the progress back from IndexedDB.
  const again = await open(context, '?script=dump');
  await again.page.waitForFunction(() => window.pauta.scriptDone !== null);
  const [reloaded] = dumps(again.lines);
  assert.equal(reloaded.Global.savedata.level1, 3, 'the stars are still there');
  assert.equal(reloaded.SAVE_SCORE.savedata.level1, score);

  // A reload while a save is being copied to IndexedDB keeps the old or the new progress whole.
  const saving = await open(context, '?script=' + encodeURIComponent('call Global.save_level 3 2\n'));
  await saving.page.waitForFunction(() => window.pauta.scriptDone !== null);
  await saving.page.close();  // at once: the copy to IndexedDB may be under way
  const cut = await open(context, '?script=dump');
  await cut.page.waitForFunction(() => window.pauta.scriptDone !== null);
  const [kept] = dumps(cut.lines);
  assert.equal(kept.Global.savedata.level1, 3, 'the old progress is whole');
  assert.ok([undefined, 0, 2].includes(kept.Global.savedata.level3), `level 3: ${kept.Global.savedata.level3}`);
  await context.close();
});

// The start screen and level 1 a few seconds into a run, at a phone's landscape viewport and a
// tablet's, for the notes; the game's screen letterboxed: bars of the page's black where the
// viewport is not 16:9, the game's light paper inside; the fullscreen button in a bar. In the
// game's own language, as a Brazilian phone would ask for it.
test('phone and tablet viewports letterbox the game; a phone held upright is told to turn', async () => {
  const playing = 'goto cenas/nivel1/nivel_1\ntap close_texto\nframes 1\ntap start_nivel/start\n' +
                  'seconds 6\n';
  for (const viewport of [{ width: 844, height: 390 }, { width: 1180, height: 820 }]) {
    const context = await browser.newContext({ viewport, hasTouch: true, locale: 'pt-BR' });
    const name = `${viewport.width}x${viewport.height}`;
    const start = await open(context);
    await start.page.screenshot({ path: path.join(shots, `start_${name}.png`) });
    const level = await open(context, '?script=' + encodeURIComponent(playing));
    await level.page.waitForFunction(() => window.pauta.scriptDone !== null);
    await level.page.waitForFunction((n) => window.pauta.frames > n, 3);
    await level.page.screenshot({ path: path.join(shots, `level1_${name}.png`) });
    // The letterbox: a pixel of a bar and one just inside the game's screen, as shown.
    const scale = Math.min(viewport.width / 1280, viewport.height / 720);
    const left = (viewport.width - 1280 * scale) / 2;
    const top = (viewport.height - 720 * scale) / 2;
    const edges = {
      bar: await pixel(level.page, left > 2 ? 1 : viewport.width / 2, left > 2 ? viewport.height / 2 : 1),
      inside: await pixel(level.page, left + 40 * scale, top + 40 * scale),
    };
    assert.deepEqual(edges.bar, [0, 0, 0], `${name}: the bar is black`);
    assert.ok(Math.min(...edges.inside) > 150, `${name}: the game's paper inside (${edges.inside})`);
    assert.equal(await level.page.locator('#rotate').isVisible(), false);

    // Fullscreen on request: the button stands in a bar, off the game's screen, and asks for it.
    const button = level.page.locator('#fullscreen');
    assert.equal(await button.getAttribute('aria-label'), 'Tela cheia');
    const box = await button.boundingBox();
    const inBar = box.x + box.width <= left || box.y + box.height <= top;
    assert.ok(inBar, `${name}: the button (${JSON.stringify(box)}) keeps off the game`);
    await button.tap();
    await level.page.waitForFunction(() => document.fullscreenElement !== null);
    await level.page.waitForFunction(() => getComputedStyle(document.getElementById('fullscreen')).display === 'none');
    await context.close();
  }
  const upright = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                           locale: 'pt-BR' });
  const { page } = await open(upright);
  assert.equal(await page.locator('#rotate').isVisible(), true, 'the "turn the phone" notice');
  await page.screenshot({ path: path.join(shots, 'portrait_390x844.png') });
  await upright.close();
});
