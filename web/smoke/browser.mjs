// The pieces the browser build's smoke test and measurements share: the
// page served from 127.0.0.1 (web/serve.py), the system's Chromium driven
// headless by playwright-core, and the game's exported functions.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const site = process.env.ZD_WEB_SITE || path.join(root, 'build-web', 'site');

// The page's folder on a free loopback port; resolves to { url, stop }.
export async function serve() {
  const server = spawn('python3', [path.join(root, 'web', 'serve.py'), '--directory', site, '--port', '0', '--quiet'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // The stream is read to its end, so that the server never writes to a closed pipe.
  let text = '';
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/serving .* on (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code}): ${text}`)));
  });
}

// Chromium from ZD_CHROMIUM or PATH, headless, WebGL 2 in software.
export function findChromium() {
  if (process.env.ZD_CHROMIUM) return process.env.ZD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set ZD_CHROMIUM)');
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

// A phone-sized page: touch, a mobile viewport, the motion sensors allowed.
export async function phonePage(browser, url, { width = 390, height = 844, scale = 1 } = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: true,
    isMobile: true,
  });
  await context.grantPermissions(['accelerometer', 'gyroscope', 'magnetometer']);
  const page = await context.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  await page.goto(url);
  return page;
}

export const game = {
  frames: (page) => page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun ? Module._zd_web_frames() : 0)),
  scene: (page) => page.evaluate(() => Module.ccall('zd_web_scene_name', 'string', [], [])),
  taggedX: (page, tag) =>
    page.evaluate((t) => Module.ccall('zd_web_tagged_position', 'number', ['string', 'number'], [t, 0]), tag),
  setting: (page, key) => page.evaluate((k) => Module.ccall('zd_web_setting_number', 'number', ['string'], [k]), key),
};

// Waits until `probe()` is truthy (polled), or fails naming `what`.
export async function until(what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The game is running: its frames counting, and the start button (shown
// where the browser asks before giving tilt) tapped away.
export async function started(page) {
  // A second of frames: the first scene has loaded and laid itself out.
  await until('the game to draw frames', async () => (await game.frames(page)) > 60, 60);
  const start = page.locator('#start');
  if (await start.isVisible()) await start.tap();
  await until('the start button to go', async () => !(await start.isVisible()), 5);
}

// What the page shows, as counts of its pixels: the most common colour and
// how many pixels differ from it clearly, read from a screenshot decoded by
// the browser itself.
export async function pixelStats(page, clip) {
  const png = (await page.screenshot(clip ? { clip } : {})).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const c = canvas.getContext('2d');
    c.drawImage(image, 0, 0);
    const px = c.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let common = 0, most = 0;
    for (const [key, n] of counts) if (n > most) [common, most] = [key, n];
    const cr = common >> 16, cg = (common >> 8) & 255, cb = common & 255;
    let differing = 0, bright = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (Math.abs(px[i] - cr) + Math.abs(px[i + 1] - cg) + Math.abs(px[i + 2] - cb) > 60) differing++;
      if (px[i] + px[i + 1] + px[i + 2] > 600) bright++;
    }
    return { pixels: px.length / 4, common: [cr, cg, cb], differing, bright, colours: counts.size };
  }, png);
}

// One finger down, moving or lifted (CDP touch events, which SDL gets as
// finger events).
export async function touch(page, type, x, y) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
}

// The device lying at `beta` and `gamma` degrees (what deviceorientation tells).
export async function tilt(page, beta, gamma) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  await cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma });
}
