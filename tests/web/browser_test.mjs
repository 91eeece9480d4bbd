// The browser build in Debian's chromium (headless, driven by playwright-core): the start screen,
// a touch on Começar that starts the sound, a touched key that sounds, level 1 autoplayed by the
// script runner to its completion panel with the desktop's score, and the stars still there after
// a reload. Needs build/web (bash tools/web.sh --build-only). PAUTA_DESKTOP names a desktop
// `pauta` to compare the score with; PAUTA_SHOTS a folder for the screenshots.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:net';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.PAUTA_WEB_DIR || path.join(root, 'build/web');
const shots = process.env.PAUTA_SHOTS || path.join(root, 'build/web-shots');
const levelScript = readFileSync(path.join(here, 'level1.pauta'), 'utf8');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

async function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

let server;
let browser;
let base;

before(async () => {
  const port = await freePort();
  server = spawn('python3', [path.join(root, 'tools/web_serve.py'), site, String(port)], {
    env: { ...process.env, PAUTA_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', (code) => reject(new Error(`web_serve.py exited with ${code}`)));
  });
  base = `http://127.0.0.1:${port}/`;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Nothing but the loopback is reachable here: no background connections.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A page of the game at a viewport, with touch; console lines collected.
async function open(context, query = '') {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  await page.goto(base + query);
  await page.waitForFunction(() => window.pauta && window.pauta.frames > 3, null,
                             { timeout: 60000 });
  return { page, lines };
}

// Page coordinates of a point of the game's 1280x720 screen, letterboxed in the viewport.
function toPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 1280, viewport.height / 720);
  return [(viewport.width - 1280 * scale) / 2 + x * scale,
          (viewport.height - 720 * scale) / 2 + y * scale];
}

async function touch(page, viewport, x, y) {
  const [px, py] = toPage(viewport, x, y);
  await page.touchscreen.tap(px, py);
}

// A finger held on a point for `ms`, as a player holds a key (a tap lifts it in the same frame).
async function hold(page, viewport, x, y, ms) {
  const [px, py] = toPage(viewport, x, y);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The colour of one pixel of the page as shown: a 1x1 screenshot, its PNG decoded.
async function pixel(page, x, y) {
  const png = await page.screenshot({ clip: { x: Math.floor(x), y: Math.floor(y), width: 1, height: 1 } });
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(chunks));
  return Array.from(rows.subarray(1, 4));  // after the row's filter byte (none for one pixel)
}

const pauta = (page) => page.evaluate(() => ({ ...window.pauta }));
const dumps = (lines) => lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));

test('the start screen shows, Começar starts the sound and a touched key sounds', async () => {
  const viewport = { width: 1180, height: 820 };
  const context = await browser.newContext({ viewport, hasTouch: true });
  const { page } = await open(context);
  await page.screenshot({ path: path.join(shots, 'start_1180x820.png') });
  let state = await pauta(page);
  assert.equal(state.screen, 'cenas/Cena_inicial');
  assert.equal(state.audioStarted, 0, 'no sound before a gesture');

  await touch(page, viewport, 640, 486);  // Começar
  await page.waitForFunction(() => window.pauta.audioStarted === 1 && window.pauta.audioPeriods > 4);
  await page.waitForFunction(() => window.pauta.screen === 'cenas/main_screen');

  await page.evaluate(() => Module.ccall('pauta_goto', null, ['string'], ['cenas/area_de_teste']));
  await page.waitForFunction(() => window.pauta.screen === 'cenas/area_de_teste');
  // The staff's first note reaches the reading line after about 2 s, and a miss sounds too: the
  // key is touched well before that.
  const before = (await pauta(page)).soundStarts;
  await hold(page, viewport, 640, 706, 300);  // the lower end of a white key (sol4)
  state = await pauta(page);
  assert.ok(state.soundStarts > before, 'the key sounded');
  const latency = state.lastSoundStartMs - state.lastInputMs;
  console.log(`# key to sound: ${latency.toFixed(1)} ms from the touch to the audio period that ` +
              `starts the sound (${state.audioPeriods} periods so far)`);
  assert.ok(latency > 0 && latency < 200, `latency ${latency} ms`);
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
  await context.close();
});

// The start screen and level 1 a few seconds into a run, at a phone's landscape viewport and a
// tablet's, for the notes; the game's screen letterboxed: bars of the page's black where the
// viewport is not 16:9, the game's light paper inside.
test('phone and tablet viewports letterbox the game; a phone held upright is told to turn', async () => {
  const playing = 'goto cenas/nivel1/nivel_1\ntap close_texto\nframes 1\ntap start_nivel/start\n' +
                  'seconds 6\n';
  for (const viewport of [{ width: 844, height: 390 }, { width: 1180, height: 820 }]) {
    const context = await browser.newContext({ viewport, hasTouch: true });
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
    await context.close();
  }
  const upright = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  const { page } = await open(upright);
  assert.equal(await page.locator('#rotate').isVisible(), true, 'the "turn the phone" notice');
  await page.screenshot({ path: path.join(shots, 'portrait_390x844.png') });
  await upright.close();
});
