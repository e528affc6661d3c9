// The browser build's frame rate in headless Chromium at a phone's size
// (390x844 CSS pixels at device scale 3, so a 1170x2532 drawing buffer),
// on the menu and during a race with the pedal held, and the download size
// of the page's files as served and gzip-compressed. Software WebGL
// (SwiftShader): a phone's GPU draws far faster; this is a floor and a
// trend, not a phone's number.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { game, launch, phonePage, serve, site, started, touch, until } from './browser.mjs';

const width = Number(process.env.ZD_WIDTH || 390);
const height = Number(process.env.ZD_HEIGHT || 844);
const scale = Number(process.env.ZD_SCALE || 3);
const seconds = Number(process.env.ZD_SECONDS || 10);

async function framesPerSecond(page) {
  const f0 = await game.frames(page), t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return ((await game.frames(page)) - f0) / ((Date.now() - t0) / 1000);
}

const server = await serve();
const browser = await launch();
try {
  const page = await phonePage(browser, server.url, { width, height, scale });
  await started(page);
  await page.waitForTimeout(2500);  // the menu's loading screen
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const menu = await framesPerSecond(page);
  await page.touchscreen.tap(width / 2, height / 2 + (340 - 360) * (width / 1280));
  await until('a race', async () => Number.isFinite(await game.taggedX(page, 'kocsi')), 30);
  await touch(page, 'touchStart', width * 0.9, height * 0.955);
  const race = await framesPerSecond(page);
  await touch(page, 'touchEnd');
  console.log(`frame rate at ${width}x${height}, device scale ${scale} (drawing buffer ${buffer[0]}x${buffer[1]}):` +
    ` menu ${menu.toFixed(1)} fps, race ${race.toFixed(1)} fps`);
} finally {
  await browser.close();
  server.stop();
}

let total = 0, totalGzip = 0;
for (const name of ['index.html', 'zendrift.js', 'zendrift.wasm', 'zendrift.data']) {
  const file = path.join(site, name);
  const bytes = statSync(file).size, gz = gzipSync(readFileSync(file), { level: 9 }).length;
  total += bytes;
  totalGzip += gz;
  console.log(`${name}: ${bytes} bytes, ${gz} gzip`);
}
console.log(`download: ${total} bytes, ${totalGzip} gzip`);
