// What the page's tests share: the built page served on 127.0.0.1, Debian's headless Chromium
// with WebGL2 in software, a phone's touch screen, and facts about the pixels on it.
import { createServer } from 'node:http';
import { readFile, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.CLASPRIG_WEB_SITE ?? path.resolve(here, '../../build-web/bin');
// The desktop build, which makes the recordings the page replays.
export const desktopGame = process.env.CLASPRIG_DESKTOP ?? path.resolve(here, '../../build/bin/clasprig');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.replay': 'text/plain; charset=utf-8',
};

// Serves the site, and `extra` (a map of address path to file) beside it, on a free port of
// 127.0.0.1 only.
export async function serveSite(extra = {}) {
  const server = createServer(async (request, answer) => {
    const address = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = extra[address] ?? path.join(siteDir, address === '/' ? 'index.html' : path.normalize(address));
    if (!extra[address] && !file.startsWith(siteDir)) {
      answer.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      answer.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream' });
      answer.end(body);
    } catch {
      answer.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export const landscape = { width: 844, height: 390 };
export const portrait = { width: 390, height: 844 };

export function phone(size) {
  return { ...size, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: size.width > size.height };
}

export async function newProfile() {
  return mkdtemp(path.join(tmpdir(), 'clasprig-chromium-'));
}

// Headless Chromium on a profile folder: the same folder again is the same browser restarted.
export async function launchBrowser(profile) {
  return puppeteer.launch({
    executablePath: process.env.CLASPRIG_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio'],
  });
}

// Each tab's log lines, for a failure to tell what the game was doing.
const gameLogs = new WeakMap();

// A tab on a phone's screen with the game's log lines collected. `beforeGame` runs in the page
// once the content is unpacked, before the game starts (for tests that take a file away).
export async function openGame(browser, url, size = landscape, beforeGame = null) {
  const page = await browser.newPage();
  const log = [];
  gameLogs.set(page, log);
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.setViewport(phone(size));
  if (beforeGame) {
    await page.evaluateOnNewDocument((source) => {
      // page.js sets window.Module; the game calls its onRuntimeInitialized just before main.
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          module = value;
          module.onRuntimeInitialized = new Function(source);
        },
      });
    }, beforeGame);
  }
  await page.goto(url);
  return { page, log };
}

export async function gameState(page, timeout = 60000) {
  await page.waitForFunction(() => window.clasprigState && window.clasprigState.state !== undefined, { timeout });
  return page.evaluate(() => window.clasprigState);
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// A screenshot of the page, kept in the page as a picture to measure.
export async function snapshot(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const picture = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    window.clasprigSnapshots = window.clasprigSnapshots ?? [];
    window.clasprigSnapshots.push(context.getImageData(0, 0, picture.width, picture.height));
    return window.clasprigSnapshots.length - 1;
  }, png);
}

// Where pixels of one kind lie inside a box in CSS pixels: their share of the box, and the box
// around them (CSS pixels; null when there are none). Kinds: 'red' (the Play button), 'yellow'
// (the task panel's warning sign), 'light' (the stick's knob), 'magenta' (a missing texture).
export async function colourArea(page, shot, box, kind) {
  return page.evaluate(
    (index, area, ratio, which) => {
      const kinds = {
        red: (r, g, b) => r > 150 && g < 90 && b < 90,
        yellow: (r, g, b) => r > 170 && g > 130 && b < 110,
        light: (r, g, b) => r > 170 && g > 170 && b > 160,
        magenta: (r, g, b) => r > 2 * g + 20 && b > 2 * g + 20,
      };
      const matches = kinds[which];
      const image = window.clasprigSnapshots[index];
      let count = 0;
      let total = 0;
      let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
      const x0 = Math.round(area.x * ratio), x1 = Math.round((area.x + area.width) * ratio);
      const y0 = Math.round(area.y * ratio), y1 = Math.round((area.y + area.height) * ratio);
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const at = (y * image.width + x) * 4;
          ++total;
          if (!matches(image.data[at], image.data[at + 1], image.data[at + 2])) continue;
          ++count;
          left = Math.min(left, x);
          right = Math.max(right, x);
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
      }
      const bounds = count === 0 ? null :
        { x: left / ratio, y: top / ratio, width: (right - left + 1) / ratio, height: (bottom - top + 1) / ratio };
      return { share: count / total, bounds };
    },
    shot,
    box,
    await page.evaluate(() => window.devicePixelRatio),
    kind,
  );
}

// The mean difference (0..255) of two snapshots over a box in CSS pixels.
export async function difference(page, shotA, shotB, box) {
  return page.evaluate(
    (a, b, area, ratio) => {
      const first = window.clasprigSnapshots[a];
      const second = window.clasprigSnapshots[b];
      let sum = 0;
      let count = 0;
      for (let y = Math.round(area.y * ratio); y < Math.round((area.y + area.height) * ratio); ++y) {
        for (let x = Math.round(area.x * ratio); x < Math.round((area.x + area.width) * ratio); ++x) {
          const at = (y * first.width + x) * 4;
          for (let c = 0; c < 3; ++c) sum += Math.abs(first.data[at + c] - second.data[at + c]);
          count += 3;
        }
      }
      return sum / count;
    },
    shotA,
    shotB,
    box,
    await page.evaluate(() => window.devicePixelRatio),
  );
}

// A finger put down at `from`, slid to `to` in steps a frame or so apart, and lifted.
export async function drag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(40);
  }
  await page.touchscreen.touchEnd();
}

// Waits until `fact` (a function of a fresh snapshot) holds, or fails after `timeout` ms with the
// game's last log lines.
export async function waitForPicture(page, fact, what, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const shot = await snapshot(page);
    if (await fact(shot)) return shot;
    if (Date.now() > deadline) {
      const lines = (gameLogs.get(page) ?? []).slice(-30);
      throw new Error(`the page never showed ${what}; the game's last log lines:\n${lines.join('\n')}`);
    }
    await sleep(250);
  }
}

// Waits until a line of the game's log (as openGame collects it) holds `text`, or fails after
// `timeout` ms.
export async function waitForLogLine(log, text, timeout = 30000) {
  const deadline = Date.now() + timeout;
  while (!log.some((line) => line.includes(text))) {
    if (Date.now() > deadline) throw new Error(`the game never logged "${text}"`);
    await sleep(100);
  }
}

// The store's file as the game left it on IndexedDB, read back in the page's file system.
export async function storedFiles(page) {
  return page.evaluate(() => {
    const files = {};
    for (const name of FS.readdir('/saves')) {
      if (name.startsWith('prefs.sqlite3')) files[name] = Array.from(FS.readFile('/saves/' + name));
    }
    return files;
  });
}

// The store's entries ({key: value}) from its files' bytes, read by Python's SQLite on a copy.
export async function storeEntries(files) {
  const { writeFile } = await import('node:fs/promises');
  const { execFileSync } = await import('node:child_process');
  const folder = await mkdtemp(path.join(tmpdir(), 'clasprig-store-'));
  for (const [name, bytes] of Object.entries(files)) await writeFile(path.join(folder, name), Buffer.from(bytes));
  const read = 'import json, sqlite3, sys\n' +
    'db = sqlite3.connect(sys.argv[1])\n' +
    'print(json.dumps(dict(db.execute("SELECT key, value FROM prefs"))))';
  return JSON.parse(execFileSync('python3', ['-c', read, path.join(folder, 'prefs.sqlite3')], { encoding: 'utf8' }));
}

// A play recorded by the desktop build under its driver (`commands`, one a line), headless on a
// fresh store: the recording's file, the driver's answers to `commands`, and the state hash and
// frame count it ended on.
export async function recordOnDesktop(commands) {
  const { execFileSync } = await import('node:child_process');
  const folder = await mkdtemp(path.join(tmpdir(), 'clasprig-recording-'));
  const file = path.join(folder, 'play.replay');
  const answers = execFileSync(
    desktopGame,
    ['--headless', '--drive', '--prefs', path.join(folder, 'prefs.sqlite3'), '--record', file],
    { input: [...commands, 'state', 'frames 0', 'quit'].join('\n') + '\n', encoding: 'utf8',
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: ['pipe', 'pipe', 'ignore'] },
  ).trim().split('\n').map((line) => JSON.parse(line));
  const failed = answers.find((answer) => !answer.ok);
  if (failed) throw new Error('the desktop driver refused a command: ' + failed.error);
  return { file, answers: answers.slice(0, -3), hash: answers.at(-3).hash, frames: answers.at(-2).frame };
}
