// What the browser test and the browser benchmark share: the build served by tools/web_serve.py
// on a free loopback port, Debian's chromium through playwright-core, and ways to touch the game
// and read what the page reports (window.pauta).
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.PAUTA_WEB_DIR || path.join(root, 'build/web');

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

// The served build and a browser: { base, browser, close() }.
export async function startSite() {
  const port = await freePort();
  const server = spawn('python3', [path.join(root, 'tools/web_serve.py'), site, String(port)], {
    env: { ...process.env, PAUTA_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', (code) => reject(new Error(`web_serve.py exited with ${code}`)));
  });
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Nothing but the loopback is reachable here: no background connections.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  return {
    base: `http://127.0.0.1:${port}/`,
    browser,
    async close() {
      await browser.close();
      server.kill();
    },
  };
}

// A page of the game, once it has drawn a few frames; its console lines collected.
export async function open(base, context, query = '', before = async () => {}) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  await before(page);
  await page.goto(base + query);
  await page.waitForFunction(() => window.pauta && window.pauta.frames > 3, null,
                             { timeout: 60000 });
  return { page, lines };
}

// Page coordinates of a point of the game's 1280x720 screen, letterboxed in the viewport.
export function toPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 1280, viewport.height / 720);
  return [(viewport.width - 1280 * scale) / 2 + x * scale,
          (viewport.height - 720 * scale) / 2 + y * scale];
}

export async function touch(page, viewport, x, y) {
  const [px, py] = toPage(viewport, x, y);
  await page.touchscreen.tap(px, py);
}

// A finger held on a point for `ms`, as a player holds a key (a tap lifts it in the same frame).
export async function hold(page, viewport, x, y, ms) {
  const [px, py] = toPage(viewport, x, y);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The colour of one pixel of the page as shown: a 1x1 screenshot, its PNG decoded.
export async function pixel(page, x, y) {
  const png = await page.screenshot({
    clip: { x: Math.floor(x), y: Math.floor(y), width: 1, height: 1 },
  });
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') {
      chunks.push(png.subarray(at + 8, at + 8 + length));
    }
    at += 12 + length;
  }
  // One pixel of the first row: every PNG filter leaves it as it is.
  return Array.from(inflateSync(Buffer.concat(chunks)).subarray(1, 4));
}

export const pauta = (page) => page.evaluate(() => ({ ...window.pauta }));
export const dumps = (lines) => lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
