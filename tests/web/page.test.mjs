// The game in a phone's browser: headless Chromium on a 844×390 touch screen (and the same phone
// held upright) at a device pixel ratio of 3, against the page served on 127.0.0.1. Every check
// is a fact about the pixels, the saved store or the game's own report, reached through taps and
// drags as a player's thumb makes them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  serveSite, launchBrowser, newProfile, openGame, gameState, snapshot, colourArea, difference, drag,
  waitForPicture, storedFiles, storeEntries, sleep, landscape, portrait, phone, recordOnDesktop, waitForLogLine,
} from './support.mjs';

// Regions of the 844×390 screen, in CSS pixels, where the menu and the first view of chapter 1
// put things (the scenes' layout scaled to fit); the tests find each thing by its colour inside.
const lowerMiddle = { x: 211, y: 195, width: 422, height: 195 }; // the menu's Play button
const topLeft = { x: 0, y: 0, width: 130, height: 100 }; // the task panel's yellow warning sign
const bottomLeft = { x: 0, y: 234, width: 160, height: 156 }; // the stick, left of its caption
const viewCentre = { x: 295, y: 136, width: 254, height: 118 }; // the level, clear of the controls
const musicSwitch = { x: 770, y: 28 }; // the first row of the menu's switches, top right

let site;
before(async () => {
  site = await serveSite();
});
after(async () => site.close());

const centreOf = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

// The Play button's box once the menu shows and has settled: a block of its red, wider than
// tall, in the same place in two pictures running (the menu's first frames still lay it out).
async function menuShown(page) {
  let play = null;
  await waitForPicture(page, async (shot) => {
    const red = await colourArea(page, shot, lowerMiddle, 'red');
    const settled = play !== null && red.bounds !== null && JSON.stringify(red.bounds) === JSON.stringify(play);
    play = red.bounds;
    return settled && red.share > 0.03 && play.width > 80 && play.height > 25 && play.width > 2 * play.height;
  }, 'the menu with its red Play button');
  return play;
}

// The stick's knob once chapter 1 shows: the task panel's sign and the stick are up.
async function chapterOneShown(page) {
  let knob = null;
  await waitForPicture(page, async (shot) => {
    const stick = await colourArea(page, shot, bottomLeft, 'light');
    knob = stick.bounds;
    return (await colourArea(page, shot, topLeft, 'yellow')).share > 0.002 && stick.share > 0.01;
  }, 'chapter 1 with its task panel and stick');
  return knob;
}

async function tapPlay(page) {
  const play = await menuShown(page);
  const centre = centreOf(play);
  await page.touchscreen.tap(centre.x, centre.y);
}

test('the canvas fills the phone at its pixel ratio upright and sideways, and the menu shows Play in its red', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page } = await openGame(browser, site.url, portrait);
    assert.equal((await gameState(page)).state, 'running');
    const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(upright, [390 * 3, 844 * 3]);

    await page.setViewport(phone(landscape));
    await menuShown(page);
    const sideways = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(sideways, [844 * 3, 390 * 3]);
  } finally {
    await browser.close();
  }
});

test('a tap on Play reaches chapter 1 and a drag on the right half turns the view', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page } = await openGame(browser, site.url);
    await tapPlay(page);
    await chapterOneShown(page);

    // The level stands still without a touch, so what a drag changes is the view.
    await sleep(1500);
    const still = await snapshot(page);
    await sleep(1000);
    const stillLater = await snapshot(page);
    await drag(page, { x: 600, y: 200 }, { x: 760, y: 200 });
    await sleep(1000);
    const turned = await snapshot(page);
    const unmoved = await difference(page, still, stillLater, viewCentre);
    const moved = await difference(page, stillLater, turned, viewCentre);
    assert.ok(moved > 8 && moved > 4 * unmoved, `the view changed by ${moved} after the drag, ${unmoved} without`);
  } finally {
    await browser.close();
  }
});

test('a setting changed in the page survives a reload, and progress survives a browser restart', async () => {
  const profile = await newProfile();
  let browser = await launchBrowser(profile);
  try {
    const { page } = await openGame(browser, site.url);
    await menuShown(page);
    await page.touchscreen.tap(musicSwitch.x, musicSwitch.y);
    await sleep(1500);
    await page.reload();
    assert.equal((await gameState(page)).state, 'running');
    const settings = JSON.parse((await storeEntries(await storedFiles(page))).PlayerSetting);
    assert.equal(settings.isBGMusicAllowed, false, JSON.stringify(settings));

    // The first quest asks the player to walk up to the door ahead: the stick held forward.
    await tapPlay(page);
    const knob = centreOf(await chapterOneShown(page));
    await page.touchscreen.touchStart(knob.x, knob.y);
    await page.touchscreen.touchMove(knob.x, knob.y - 50);
    const deadline = Date.now() + 120000;
    while (JSON.parse((await storeEntries(await storedFiles(page))).PlayerData).currentQuest < 1) {
      assert.ok(Date.now() < deadline, 'the first quest was never completed');
      await sleep(1000);
    }
    await page.touchscreen.touchEnd();
    await sleep(1500);
    await browser.close();

    browser = await launchBrowser(profile);
    const again = await openGame(browser, site.url);
    assert.equal((await gameState(again.page)).state, 'running');
    const progress = JSON.parse((await storeEntries(await storedFiles(again.page))).PlayerData);
    assert.equal(progress.currentQuest, 1, JSON.stringify(progress));
    assert.equal(progress.playTimes, 1, JSON.stringify(progress));
  } finally {
    await browser.close();
  }
});

test('after one visit the game starts and plays offline', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page } = await openGame(browser, site.url);
    await menuShown(page);
    // The service worker keeps the page, the game and its content once it is installed.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload();
    assert.equal((await gameState(page)).state, 'running');
    await tapPlay(page);
    await chapterOneShown(page);
  } finally {
    await browser.close();
  }
});

test('a missing texture is drawn in magenta and the page plays on', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page, log } = await openGame(browser, site.url, landscape, "FS.unlink('/content/textures/PaintedMetal.png');");
    await tapPlay(page);
    await waitForPicture(page, async (shot) => (await colourArea(page, shot, viewCentre, 'magenta')).share > 0.05,
      'the door ahead in magenta');
    assert.ok(log.some((line) => line.includes('PaintedMetal.png')), 'the missing file is named in the log');
    // Still running: the view turns under a drag.
    const before = await snapshot(page);
    await drag(page, { x: 600, y: 200 }, { x: 760, y: 200 });
    await sleep(1000);
    assert.ok((await difference(page, before, await snapshot(page), viewCentre)) > 8);
  } finally {
    await browser.close();
  }
});

test('a hidden tab puts the game in the background at once, and it plays on when the tab is back', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page, log } = await openGame(browser, site.url);
    await menuShown(page);
    // Another tab in front hides this one, which the browser then gives no more frames.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitForLogLine(log, 'Window: in the background, game paused');
    await page.bringToFront();
    await waitForLogLine(log, 'Window: back in front, game running');
    await tapPlay(page);
    await chapterOneShown(page);
  } finally {
    await browser.close();
  }
});

test('a play recorded on the desktop replays in the page to the state the desktop recorded', async () => {
  // Into chapter 1 by a tap on Play, then walking and turning on the stick and the look area.
  const recording = await recordOnDesktop([
    'frames 150', 'click /Menu/Play', 'frames 200', 'joystick 0 1', 'frames 240', 'look 300 0', 'frames 30',
    'joystick 0.6 0.8', 'frames 240', 'look -150 40', 'frames 120', 'joystick 0 0', 'frames 60', 'scenes',
  ]);
  assert.equal(recording.answers.at(-1).active, '_Game/Scenes/Chapter 1', JSON.stringify(recording.answers.at(-1)));
  const replaySite = await serveSite({ '/desktop.replay': recording.file });
  const browser = await launchBrowser(await newProfile());
  try {
    const { page, log } = await openGame(browser, replaySite.url + '?replay=desktop.replay');
    assert.deepEqual(await gameState(page, 120000), { state: 'replayed', exitCode: 0 }, log.join('\n'));
    const matched = `the replay matches the recording: ${recording.frames} frames, state ${recording.hash}`;
    assert.ok(log.some((line) => line.includes(matched)), `no "${matched}" in:\n${log.join('\n')}`);
  } finally {
    await browser.close();
    await replaySite.close();
  }
});
