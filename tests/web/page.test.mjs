// The game in a phone's browser: headless Chromium on a 844×390 touch screen (and the same phone
// held upright) at a device pixel ratio of 3, against the page served on 127.0.0.1. Every check
// is a fact about the pixels, the saved store or the game's own report, reached through taps and
// drags as a player's thumb makes them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  serveSite, launchBrowser, newProfile, openGame, gameState, snapshot, meanColour, difference, drag,
  waitForPicture, storedFiles, storeEntries, sleep, landscape, portrait, phone,
} from './support.mjs';

// Where the menu and the first view of chapter 1 put things, in CSS pixels of the 844×390
// screen (the Home scene's layout at 1920×1080, scaled to fit).
const playButton = { x: 410, y: 312, width: 40, height: 36 }; // its red, left of the word PLAY
const playButtonCentre = { x: 485, y: 330 };
const musicSwitch = { x: 727, y: 31 };
const taskIcon = { x: 25, y: 25, width: 7, height: 7 }; // the yellow warning sign of the task panel
const stickKnob = { x: 86, y: 296, width: 8, height: 8 };
const viewCentre = { x: 300, y: 150, width: 250, height: 130 }; // the level, clear of the controls

const isRed = ([r, g, b]) => r > 150 && g < 90 && b < 90;
const isYellow = ([r, g, b]) => r > 170 && g > 130 && b < 110;
const isLight = ([r, g, b]) => r > 140 && g > 140 && b > 140;
const isMagenta = ([r, g, b]) => r > 2 * g + 20 && b > 2 * g + 20;

let site;
before(async () => {
  site = await serveSite();
});
after(async () => site.close());

async function menuShown(page) {
  return waitForPicture(page, async (shot) => isRed(await meanColour(page, shot, playButton)), 'the menu');
}

async function chapterOneShown(page) {
  return waitForPicture(
    page,
    async (shot) => isYellow(await meanColour(page, shot, taskIcon)) && isLight(await meanColour(page, shot, stickKnob)),
    'chapter 1 with its task panel and stick',
  );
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
    await menuShown(page);
    await page.touchscreen.tap(playButtonCentre.x, playButtonCentre.y);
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
    await menuShown(page);
    await page.touchscreen.tap(playButtonCentre.x, playButtonCentre.y);
    await chapterOneShown(page);
    await page.touchscreen.touchStart(stickKnob.x + 4, stickKnob.y + 4);
    await page.touchscreen.touchMove(stickKnob.x + 4, stickKnob.y - 46);
    const deadline = Date.now() + 60000;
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

test('a missing texture is drawn in magenta and the page plays on', async () => {
  const browser = await launchBrowser(await newProfile());
  try {
    const { page, log } = await openGame(browser, site.url, landscape, "FS.unlink('/content/textures/PaintedMetal.png');");
    await menuShown(page);
    await page.touchscreen.tap(playButtonCentre.x, playButtonCentre.y);
    const door = { x: 395, y: 160, width: 50, height: 60 };
    await waitForPicture(page, async (shot) => isMagenta(await meanColour(page, shot, door)), 'the door in magenta');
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
