// The picture of the game in a phone-sized page for the README
// (docs/web-phone.png): the menu and a race a few seconds in (the pedal
// held, tilted a little to the right) on a phone held upright, 390x844 at
// device scale 2, and the race on the phone turned on its side below.
//
//   node web/smoke/picture.mjs docs/web-phone.png
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { game, launch, phonePage, serve, started, tilt, touch, until } from './browser.mjs';

const out = process.argv[2] || 'web-phone.png';
const dir = mkdtempSync(path.join(os.tmpdir(), 'zendrift-picture-'));
async function shoot(width, height, name, menu) {
  const page = await phonePage(browser, server.url, { width, height, scale: 2 });
  await started(page);
  await page.waitForTimeout(2500);  // the menu's loading screen
  if (menu) await page.screenshot({ path: path.join(dir, 'menu.png') });
  const s = Math.min(width / 1280, height / 720);
  await page.touchscreen.tap(width / 2, height / 2 + (340 - 360) * s);
  await until('a race', async () => Number.isFinite(await game.taggedX(page, 'kocsi')), 30);
  await touch(page, 'touchStart', width * 0.93, height * 0.93);
  await tilt(page, 0, 8);
  await page.waitForTimeout(6000);
  await page.screenshot({ path: path.join(dir, name) });
  await touch(page, 'touchEnd');
  await page.context().close();
}

const server = await serve();
const browser = await launch();
try {
  await shoot(390, 844, 'race.png', true);
  await shoot(844, 390, 'side.png', false);
} finally {
  await browser.close();
  server.stop();
}
// Upright side by side, on its side below, as one picture (ImageMagick).
const f = (name) => path.join(dir, name);
execFileSync('convert', ['(', f('menu.png'), f('race.png'), '-bordercolor', 'white', '-border', '12', '+append', ')',
  '(', f('side.png'), '-bordercolor', 'white', '-border', '12', ')', '-background', 'white', '-gravity', 'center',
  '-append', '-resize', '50%', out]);
console.log('wrote ' + out);
