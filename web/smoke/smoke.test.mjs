// The browser build in headless Chromium at a phone's size (scripts/web-test):
// the page loads and the menu draws, a tap on Quick race starts a race, a
// tilt steers the car, what the game stored survives a reload, and the
// race's leaderboard client asks the service through the browser's fetch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { game, launch, phonePage, pixelStats, serve, started, tilt, touch, until } from './browser.mjs';

let server, browser, page;
// What the page asked of the leaderboard service (answered here, by route:
// the first list with a refusal, the rest with a list).
const asked = [];

before(async () => {
  server = await serve();
  browser = await launch();
  const board = server.url + 'board';
  page = await phonePage(browser, 'about:blank');
  await page.route('**/board/scores**', (route) => {
    const r = route.request();
    asked.push({ method: r.method(), url: r.url(), accept: r.headers()['accept'] });
    if (asked.length === 1)
      return route.fulfill({ status: 503, contentType: 'application/json', body: '{"error":"busy"}' });
    return route.fulfill({ status: 200, contentType: 'application/json', body: '{"scores":[{"name":"Al","score":900}]}' });
  });
  await page.goto(server.url + '?leaderboard=' + encodeURIComponent(board));
});

after(async () => {
  if (page && process.env.ZD_WEB_SHOT) await page.screenshot({ path: process.env.ZD_WEB_SHOT });
  await browser?.close();
  server?.stop();
});

// Where a button of the menu's 1280x720 canvas lands on the page: the canvas
// scales to fit the screen's width (portrait) and sits centred.
function menuPoint(x, y) {
  const size = page.viewportSize();
  const scale = Math.min(size.width / 1280, size.height / 720);
  return { x: size.width / 2 + (x - 640) * scale, y: size.height / 2 + (y - 360) * scale };
}

// The menu's dark backdrop fills most of the screen and its title and
// buttons stand out from it, once its black loading screen has gone (two
// seconds); its buttons take taps from then on.
async function menuDrawn() {
  let shot;
  const drawn = () => shot.common.some((c) => c > 0) && shot.differing > shot.pixels * 0.01 && shot.bright > 200;
  await until('the menu to draw', async () => {
    shot = await pixelStats(page);
    return drawn();
  }, 20).catch(() => {});
  return shot;
}

test('the page loads and the menu draws', async () => {
  await started(page);
  assert.equal(await game.scene(page), 'RaceCarmenu');
  const shot = await menuDrawn();
  assert.notDeepEqual(shot.common, [0, 0, 0], 'the canvas is left black');
  assert.ok(shot.differing > shot.pixels * 0.01, `only ${shot.differing} pixels differ from the backdrop`);
  assert.ok(shot.bright > 200, `only ${shot.bright} bright (text) pixels`);
});

test('what the game stores survives a reload', async () => {
  // The music slider stores its value as it moves.
  const before = await game.setting(page, 'Musicsave');
  // A finger drags the slider's knob to the left end.
  const p = menuPoint(742, 508), end = menuPoint(500, 508);
  await touch(page, 'touchStart', p.x, p.y);
  for (let i = 1; i <= 6; i++) {
    await page.waitForTimeout(40);
    await touch(page, 'touchMove', p.x + ((end.x - p.x) * i) / 6, p.y);
  }
  await touch(page, 'touchEnd');
  const { stored } = await until('the slider to store a new value', async () => {
    const v = await game.setting(page, 'Musicsave');
    return Number.isFinite(v) && v !== before && { stored: v };
  }, 10);
  assert.ok(stored < 0.1, `the knob at the left end stores ${stored}`);
  // Copied to IndexedDB after the write; the reload reads it back from there.
  await until('the copy to IndexedDB', () => page.evaluate(() => Module.zdStorage && !Module.zdStorage.busy && Module.zdStorage.copies > 0), 10);
  await page.reload();
  await started(page);
  assert.equal(await game.setting(page, 'Musicsave'), stored);
  await menuDrawn();
});

test('a tap on Quick race starts a race and a tilt steers the car', async () => {
  assert.equal(await game.scene(page), 'RaceCarmenu');
  const p = menuPoint(640, 340);
  await page.touchscreen.tap(p.x, p.y);
  await until('a race with a car', async () => Number.isFinite(await game.taggedX(page, 'kocsi')), 30);
  const race = await game.scene(page);
  assert.notEqual(race, 'RaceCarmenu');

  // Hold the pedal (the lower right corner) and lean the phone right, then
  // left: the car follows.
  const size = page.viewportSize();
  await touch(page, 'touchStart', size.width * 0.9, size.height * 0.955);
  await tilt(page, 0, 0);
  await page.waitForTimeout(1000);
  const x0 = await game.taggedX(page, 'kocsi');
  await tilt(page, 0, 25);
  await page.waitForTimeout(1500);
  const xRight = await game.taggedX(page, 'kocsi');
  await tilt(page, 0, -25);
  await page.waitForTimeout(1500);
  const xLeft = await game.taggedX(page, 'kocsi');
  await touch(page, 'touchEnd');
  assert.ok(Math.abs(xRight - x0) > 0.3, `tilted right the car moved from x ${x0} to ${xRight}`);
  assert.ok(Math.sign(xLeft - xRight) === -Math.sign(xRight - x0), `tilted left it went back: ${xRight} to ${xLeft}`);
});

test('the leaderboard client asks the service through fetch and tells a refusal once', async () => {
  // The race's client asked for the list as the race started, and again
  // after its retry interval (5 s) once the first answer was a refusal.
  await until('a second list request', async () => asked.length >= 2, 15);
  for (const a of asked) {
    assert.equal(a.method, 'GET');
    assert.match(a.url, /\/board\/scores\?limit=10$/);
    assert.equal(a.accept, 'application/json');
  }
  await page.waitForTimeout(500);
  const told = page.log.filter((l) => l.includes('Leaderboard:'));
  assert.deepEqual(told, ['[warning] Leaderboard: the leaderboard service answered 503: busy']);
  assert.equal(asked.length, 2, 'a list that arrived is not asked for again');
});
