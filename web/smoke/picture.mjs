// The picture of the game in a phone-sized page for the README
// (docs/web-phone.png): the menu and a race a few seconds in (the pedal
// held, tilted a little to the right) on a phone held upright, 390x844 at
// device scale 2, and the race on the phone turned on its side below.
//
//   node web/smoke/picture.mjs docs/web-phone.png
import { writeFileSync } from 'node:fs';

import { game, launch, phonePage, serve, started, tilt, touch, until } from './browser.mjs';

const out = process.argv[2] || 'web-phone.png';
const shots = {};
async function shoot(width, height, name, menu) {
  const page = await phonePage(browser, server.url, { width, height, scale: 2 });
  await started(page);
  await page.waitForTimeout(2500);  // the menu's loading screen
  if (menu) shots.menu = await page.screenshot();
  const s = Math.min(width / 1280, height / 720);
  await page.touchscreen.tap(width / 2, height / 2 + (340 - 360) * s);
  await until('a race', async () => Number.isFinite(await game.taggedX(page, 'kocsi')), 30);
  await touch(page, 'touchStart', width * 0.93, height * 0.93);
  await tilt(page, 0, 8);
  await page.waitForTimeout(6000);
  shots[name] = await page.screenshot();
  await touch(page, 'touchEnd');
  await page.context().close();
}

// Upright side by side, on its side below, each in a white border, halved:
// drawn by the browser itself on a canvas.
async function compose(upright, side) {
  const page = await browser.newPage();
  const png = await page.evaluate(async ([row, below]) => {
    const load = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      return image;
    };
    const top = await Promise.all(row.map(load)), bottom = await load(below);
    const border = 12, half = 0.5;
    const rowWidth = top.reduce((w, i) => w + i.width + 2 * border, 0);
    const rowHeight = Math.max(...top.map((i) => i.height)) + 2 * border;
    const width = Math.max(rowWidth, bottom.width + 2 * border);
    const height = rowHeight + bottom.height + 2 * border;
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(width * half);
    canvas.height = Math.round(height * half);
    const c = canvas.getContext('2d');
    c.imageSmoothingQuality = 'high';
    c.fillStyle = 'white';
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.scale(half, half);
    let x = (width - rowWidth) / 2 + border;
    for (const i of top) {
      c.drawImage(i, x, border);
      x += i.width + 2 * border;
    }
    c.drawImage(bottom, (width - bottom.width) / 2, rowHeight + border);
    return canvas.toDataURL('image/png').split(',')[1];
  }, [upright.map((b) => b.toString('base64')), side.toString('base64')]);
  await page.close();
  return Buffer.from(png, 'base64');
}

const server = await serve();
const browser = await launch();
try {
  await shoot(390, 844, 'race', true);
  await shoot(844, 390, 'side', false);
  writeFileSync(out, await compose([shots.menu, shots.race], shots.side));
} finally {
  await browser.close();
  server.stop();
}
console.log('wrote ' + out);
