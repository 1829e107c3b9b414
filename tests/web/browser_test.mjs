// The web build in headless Chromium, played with real touches on a phone-sized page: the splash,
// play opens home, home looks like the native GLES frame, a drag on the portrait draws and survives a
// lost WebGL context, the store survives a reload, Escape on home leaves the page running; then the
// page's messages for a browser without WebGL and for a game file that cannot be downloaded.
//
//   node browser_test.mjs --site DIR --curlwick NATIVE_BINARY --out DIR
//
// Prints one line per check and the measured figures as JSON; exits non-zero on the first failure.
// Chromium is the one on PATH, or CURLWICK_CHROMIUM.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { serveSite } from '../../host/web/serve.mjs';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// One launch, the same on the page and the native reference: its date opens no daily reward twice.
const LAUNCH = { seed: '7', date: '2024-03-10', lang: 'en' };
// How near the page's home frame must be to the native one, per channel (the two GPUs round a little
// differently).
const CHANNEL_TOLERANCE = 8;
// Home's sparkles are placed at random each frame, and the page's frames come at other moments than
// the script's: a sparkle may show where none of the native frames had one.
const SPARKLE_PIXELS_ALLOWED = 0.02;

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['site', 'curlwick', 'out'])
    if (!args[name]) throw new Error(`missing --${name} (see the top of browser_test.mjs)`);
  return args;
}

function findChromium() {
  if (process.env.CURLWICK_CHROMIUM) return process.env.CURLWICK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CURLWICK_CHROMIUM)');
}

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

function launchBrowser(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, defaultViewport: PHONE });
}

async function waitFor(page, predicate, arg, timeout = 15000) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
    return true;
  } catch {
    return false;
  }
}

const dump = (page, what) => page.evaluate((w) => window.curlwick.dump(w), what);
const sceneIs = (name) => { try { return window.curlwick.ready && window.curlwick.dump('scene').scene === name; } catch (e) { return false; } };

// The CSS position on the page of window point (x, y), through the view the scene dump gives.
async function pagePoint(page, x, y) {
  const { view } = await dump(page, 'scene');
  const [vx, vy, vw, vh] = view;
  return { x: ((x - vx) / vw) * PHONE.width, y: ((vy + vh - y) / vh) * PHONE.height };
}

// The centre of the last visible node that draws `image`, in page CSS pixels.
async function nodeCentre(page, image) {
  const { nodes } = await dump(page, 'nodes');
  const node = nodes.filter((n) => n.image === image && n.visible).pop();
  if (!node) throw new Error(`no visible node draws ${image}`);
  const [x, y, w, h] = node.box;
  return pagePoint(page, x + w / 2, y + h / 2);
}

async function tap(page, image) {
  const at = await nodeCentre(page, image);
  await page.touchscreen.tap(at.x, at.y);
}

async function drag(page, from, to, steps = 12) {
  const a = await pagePoint(page, from.x, from.y), b = await pagePoint(page, to.x, to.y);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  await page.touchscreen.touchEnd();
}

// The canvas as the page shows it, as raw RGBA.
async function canvasPixels(page) {
  const png = await page.screenshot({ clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height } });
  return decodePng(png);
}

// A minimal PNG reader for the 8-bit RGB(A) pictures Chromium and the game write.
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset), type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || (colourType !== 2 && colourType !== 6)) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0, up = previous[i], upLeft = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let c = 0; c < 3; c++) out[(y * width + x) * 4 + c] = line[x * channels + c];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixels: out };
}

// How many pixels (of those `only` marks, else all) differ by more than `tolerance` in a channel,
// and the largest difference.
function compare(a, b, tolerance, only = null) {
  if (a.width !== b.width || a.height !== b.height) return { off: Infinity, largest: Infinity };
  let off = 0, largest = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (only && !only[i / 4]) continue;
    let worst = 0;
    for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.pixels[i + c] - b.pixels[i + c]));
    largest = Math.max(largest, worst);
    if (worst > tolerance) off++;
  }
  return { off, largest };
}

// How many pixels differ at all inside a band of rows (window points, counted from the bottom).
function changedPixels(a, b, view, fromY, toY) {
  const [, vy, , vh] = view;
  const rowOf = (y) => Math.round(((vy + vh - y) / vh) * a.height);
  let changed = 0;
  for (let row = Math.max(0, rowOf(toY)); row < Math.min(a.height, rowOf(fromY)); row++)
    for (let i = row * a.width * 4; i < (row + 1) * a.width * 4; i += 4)
      if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) + Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 30)
        changed++;
  return changed;
}

// The native GLES frames of home after the same launch and the same touches, the same size: several,
// a moment apart, for home keeps moving (a swinging lamp, twinkling stars, a waving girl).
function nativeHome(curlwick, out) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'curlwick-web-native-'));
  const shots = [0, 1, 2, 3, 4, 5].map((i) => path.join(out, `native-home-${i}.png`));
  const script = ['frames 2', 'tapnode play_portrait.png', 'wait 2', 'tapnode Rewards_TODAY.png', 'wait 3',
                  ...shots.flatMap((shot) => [`screenshot ${shot}`, 'wait 0.37'])].join('\n');
  const run = spawnSync(curlwick, ['--headless', '--renderer', 'gles', '--size', `${PHONE.width}x${PHONE.height}`,
                                   '--seed', LAUNCH.seed, '--date', LAUNCH.date, '--lang', LAUNCH.lang,
                                   '--data', data, '--script', '-'], { input: script, encoding: 'utf8' });
  fs.rmSync(data, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`the native reference run failed: ${run.stderr}`);
  return shots.map((shot) => decodePng(fs.readFileSync(shot)));
}

// Which pixels stay the same (within the tolerance) in every one of `frames`.
function stillPixels(frames, tolerance) {
  const [first] = frames;
  const still = new Uint8Array(first.width * first.height).fill(1);
  for (const frame of frames.slice(1))
    for (let p = 0; p < still.length; p++)
      for (let c = 0; c < 3; c++)
        if (Math.abs(first.pixels[p * 4 + c] - frame.pixels[p * 4 + c]) > tolerance) still[p] = 0;
  return still;
}

// What the page sees when its tab is hidden or shown again.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await new Promise((r) => setTimeout(r, 300));
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = (now) => {
      frames++;
      if (now - start < s * 1000) requestAnimationFrame(step);
      else resolve((frames - 1) / ((now - start) / 1000));
    };
    requestAnimationFrame(step);
  }), seconds);
}

async function playThroughThePhone(browser, origin, args, figures) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  // The page's audio contexts, to see the sound start with the first touch.
  await page.evaluateOnNewDocument(() => {
    const Context = window.AudioContext;
    window.testAudioContexts = [];
    window.AudioContext = function (...args) {
      const context = new Context(...args);
      window.testAudioContexts.push(context);
      return context;
    };
  });
  const query = new URLSearchParams(LAUNCH).toString();

  // The browser's own start is no part of the page's load: a blank page first.
  await page.goto('about:blank');
  await page.goto(`${origin}/?${query}`);
  const splash = await waitFor(page, sceneIs, 'SplashActivity');
  // The page's clock counts from the start of its navigation.
  figures.secondsToSplash = Number((await page.evaluate(() => performance.now() / 1000)).toFixed(2));
  if (!check(splash, 'the splash appears', `${figures.secondsToSplash} s after the page load began`)) {
    console.log(log.join('\n'));
    return;
  }
  check(figures.secondsToSplash <= 3, 'the splash comes within 3 s');
  // What the first visit downloaded, as sent (gzipped where the server may).
  const downloaded = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
    performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.transferSize, 0));
  figures.firstLoadDownloadedMegabytes = Number((downloaded / 1e6).toFixed(2));
  check(downloaded > 0 && downloaded <= 20e6, 'the first load downloads at most 20 MB',
        `${figures.firstLoadDownloadedMegabytes} MB`);

  await page.waitForFunction(() => window.curlwick.dump('nodes').nodes.some((n) => n.image === 'play_portrait.png'));
  await tap(page, 'play_portrait.png');
  check(await waitFor(page, sceneIs, 'HelloWorld'), 'a touch on play opens home');
  check(await waitFor(page, () => window.testAudioContexts.some((c) => c.state === 'running')),
        'the first touch starts the sound');

  await new Promise((r) => setTimeout(r, 2000));
  await tap(page, 'Rewards_TODAY.png');
  await new Promise((r) => setTimeout(r, 3000));
  const shown = await canvasPixels(page);
  fs.writeFileSync(path.join(args.out, 'web-home.png'), await page.screenshot());
  const reference = nativeHome(args.curlwick, args.out);
  const still = stillPixels(reference, CHANNEL_TOLERANCE);
  const stillShare = still.reduce((a, b) => a + b, 0) / still.length;
  const difference = compare(shown, reference[0], CHANNEL_TOLERANCE, still);
  figures.homeStillShare = Number(stillShare.toFixed(3));
  figures.homePixelsOff = difference.off;
  check(stillShare > 0.5 && difference.off <= SPARKLE_PIXELS_ALLOWED * PHONE.width * PHONE.height,
        'home matches the native GLES frame where it stands still',
        `${(stillShare * 100).toFixed(1)} % of it still, ${difference.off} of those off by more than ${CHANNEL_TOLERANCE}`);

  figures.homeFramesPerSecond = Number((await framesPerSecond(page, 3)).toFixed(1));
  check(figures.homeFramesPerSecond >= 30, 'home runs smoothly', `${figures.homeFramesPerSecond} fps`);

  await page.keyboard.press('Escape');
  await new Promise((r) => setTimeout(r, 300));
  check((await dump(page, 'scene')).scene === 'HelloWorld', 'Escape on home leaves the page as it is');
  const problems = log.filter((line) => /page error|cannot decode|Aborted/.test(line));
  check(problems.length === 0, 'the page reported no error while playing', problems.join('; '));

  const before = (await dump(page, 'store')).store;
  await page.goto(`${origin}/?${query}&start-scene=Design_Portrait`);
  check(await waitFor(page, sceneIs, 'Design_Portrait'), 'the reloaded page opens the portrait');
  const after = (await dump(page, 'store')).store;
  const lost = Object.keys(before).filter((key) => JSON.stringify(before[key]) !== JSON.stringify(after[key]));
  check(Object.keys(before).length > 0 && lost.length === 0, 'the store holds after a reload what it held before',
        lost.length ? `changed: ${lost.join(', ')}` : `${Object.keys(before).length} keys`);

  await new Promise((r) => setTimeout(r, 500));
  const { view } = await dump(page, 'scene');
  const blank = await canvasPixels(page);
  await drag(page, { x: 60, y: 300 }, { x: 260, y: 300 });
  await new Promise((r) => setTimeout(r, 300));
  const drawn = await canvasPixels(page);
  fs.writeFileSync(path.join(args.out, 'web-portrait-drawn.png'), await page.screenshot());
  const stroke = changedPixels(blank, drawn, view, 290, 310);
  check(stroke > 200, 'a drag on the portrait draws', `${stroke} pixels changed along it`);

  // The mouse is one more finger: a drag with it draws too.
  const a = await pagePoint(page, 60, 250), b = await pagePoint(page, 260, 250);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 12 });
  await page.mouse.up();
  await new Promise((r) => setTimeout(r, 300));
  const mouseStroke = changedPixels(drawn, await canvasPixels(page), view, 240, 260);
  check(mouseStroke > 200, 'a drag with the mouse draws', `${mouseStroke} pixels changed along it`);

  // A hidden page is the app in the background: touches are dropped and the data folder is saved.
  await page.evaluate(() => window.curlwick.dump('log'));
  await setHidden(page, true);
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
  const droppedWhileHidden = (await dump(page, 'log')).log.some((line) => /background is dropped/.test(line));
  const savedFiles = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      files.onsuccess = () => resolve(files.result);
    };
    open.onerror = () => resolve([]);
  }));
  await setHidden(page, false);
  check(droppedWhileHidden && savedFiles.includes('/data/UserDefault.xml'),
        'a hidden page drops touches and keeps the store in the browser', savedFiles.join(', '));

  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.curlwickLoseContext = gl.getExtension('WEBGL_lose_context');
    window.curlwickLoseContext.loseContext();
  });
  await new Promise((r) => setTimeout(r, 300));
  await page.evaluate(() => window.curlwickLoseContext.restoreContext());
  await new Promise((r) => setTimeout(r, 1000));
  const restored = await canvasPixels(page);
  fs.writeFileSync(path.join(args.out, 'web-portrait-restored.png'), await page.screenshot());
  const kept = changedPixels(blank, restored, view, 290, 310);
  const moved = changedPixels(drawn, restored, view, 290, 310);
  check(kept > 200 && moved < 20, 'after a lost WebGL context the portrait shows again with its drawing',
        `${kept} pixels of the stroke shown, ${moved} changed`);
  await page.close();
}

async function noWebGlMessage(figures) {
  const browser = await launchBrowser(['--disable-webgl']);
  try {
    const page = await browser.newPage();
    await page.goto(figures.origin);
    const text = await page.$eval('#message', (m) => (m.hidden ? '' : m.textContent));
    check(/WebGL/.test(text), 'without WebGL the page says so', text);
  } finally {
    await browser.close();
  }
}

async function missingFileMessage(browser, origin) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('/curlwick.data')) request.respond({ status: 404, body: '' });
    else request.continue();
  });
  await page.goto(origin);
  const named = await waitFor(page, () => /curlwick\.data/.test(document.getElementById('message').textContent), null);
  check(named, 'a game file that cannot be downloaded is named in the page',
        await page.$eval('#message', (m) => m.textContent));
  await page.close();
}

function siteSizes(site) {
  const sizes = {};
  for (const name of fs.readdirSync(site)) sizes[name] = fs.statSync(path.join(site, name)).size;
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const wasm = fs.readFileSync(path.join(site, 'curlwick.wasm'));
  return { siteMegabytes: Number((total / 1e6).toFixed(2)),
           wasmMegabytes: Number((wasm.length / 1e6).toFixed(2)),
           wasmGzippedMegabytes: Number((zlib.gzipSync(wasm, { level: 9 }).length / 1e6).toFixed(2)) };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  args.site = path.resolve(args.site);
  fs.mkdirSync(args.out, { recursive: true });
  const figures = siteSizes(args.site);

  const server = await serveSite(args.site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  figures.origin = origin;
  const browser = await launchBrowser();
  try {
    await playThroughThePhone(browser, origin, args, figures);
    await missingFileMessage(browser, origin);
  } finally {
    await browser.close();
  }
  await noWebGlMessage(figures);
  server.close();
  delete figures.origin;
  console.log(JSON.stringify(figures));
  fs.writeFileSync(path.join(args.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(2);
});
