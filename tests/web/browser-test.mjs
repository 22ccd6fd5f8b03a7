// Plays the browser build (build/web) in Debian's chromium, headless, with touch emulation and
// SwiftShader for WebGL 2, served by a plain static server (python3 -m http.server, no special
// headers). Prints one line per check and "N passed, N failed" at the end; exits 1 on a failure.
//
//   node browser-test.mjs PAGE_DIR [--picture FILE] [--measure]
//
// --picture writes a screenshot of the game in play; --measure also times the first drawn frame
// from the navigation, ten cold starts (a new profile each) and ten warm ones (the service
// worker's copy), and prints the medians.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const pageDir = path.resolve(args[0] || 'build/web');
const pictureAt = args.includes('--picture') ? path.resolve(args[args.indexOf('--picture') + 1]) : null;
const measure = args.includes('--measure');
const dataDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../data');

const results = { passed: 0, failed: 0 };
function check(name, ok, detail = '') {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.STOREYS_CHROMIUM) return process.env.STOREYS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set STOREYS_CHROMIUM to its path (scripts/install-deps.sh installs Debian\'s)');
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on a free loopback port, serving the page as any static host would.
async function startServer(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                       { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(url)).ok) return { url, stop: () => server.kill() };
    } catch (e) { /* not listening yet */ }
    await sleep(100);
  }
  server.kill();
  throw new Error('the static server did not start');
}

const consoleErrors = [];
const chromium = findChromium();

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                 '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, args: flags, userDataDir: profile });
}

async function openPage(browser, viewport, label) {
  const page = await browser.newPage();
  await page.setViewport({ hasTouch: true, isMobile: true, deviceScaleFactor: 1, ...viewport });
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(`${label}: ${m.text()}`); });
  page.on('pageerror', (e) => consoleErrors.push(`${label}: ${e}`));
  return page;
}

const probe = (page) => page.evaluate(() => window.storeys ? window.storeys.probe() : { state: 'NoPage' });

async function waitFor(page, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page).catch(() => null);
    if (last && what(last)) return last;
    await sleep(100);
  }
  return null;
}

const playing = (p) => p.state === 'Gameplay' && p.frames > 30;
// Screen pixels (origin bottom-left) to the page's CSS pixels.
const toCss = (p, x, y, viewport) => ({ x: x * viewport.width / p.screen.width,
                                       y: (p.screen.height - y) * viewport.height / p.screen.height });
const cssRect = (p, r, viewport) => r && {
  left: r.x * viewport.width / p.screen.width, right: (r.x + r.width) * viewport.width / p.screen.width,
  top: (p.screen.height - r.y - r.height) * viewport.height / p.screen.height,
  bottom: (p.screen.height - r.y) * viewport.height / p.screen.height };

// The number of different colours in a screenshot: a drawn building has hundreds, a blank canvas one.
async function colours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 16) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}

// Waits until no copy of the save to IndexedDB is under way or asked for.
const saveKept = (page) => waitFor(page, (p) => p.save && !p.save.syncing && !p.save.refused, 5000);

// The price of the shop the tutorial points at first, from the designer data.
function tutorialPrice() {
  const level = fs.readFileSync(path.join(dataDir, 'levels/Level1.json'), 'utf8');
  const zone = /"tutorialUnlockArea":\s*"([^"]+)"/.exec(level)[1];
  const after = level.slice(level.indexOf(`"id": "${zone}"`));
  return Number(/"unlockPrice":\s*(\d+)/.exec(after)[1]);
}

function percentile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

async function frameTimes(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = null;
    const end = performance.now() + ms;
    function frame(now) {
      if (last !== null) times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame);
      else resolve(times);
    }
    requestAnimationFrame(frame);
  }), seconds * 1000);
}

function pageSizes(dir) {
  let raw = 0;
  let gzip = 0;
  const walk = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const full = path.join(d, entry.name);
      if (entry.isDirectory()) walk(full);
      else {
        const bytes = fs.readFileSync(full);
        raw += bytes.length;
        gzip += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(dir);
  return { raw, gzip };
}

const phone = { width: 540, height: 960 };
const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'storeys-browser-'));
const server = await startServer(pageDir);
let browser = null;
try {
  const profile = path.join(temp, 'profile');
  browser = await launch(profile);
  let page = await openPage(browser, phone, 'first visit');
  await page.goto(server.url);
  let state = await waitFor(page, playing, 60000);
  check('the page reaches the gameplay state', state, state ? '' : JSON.stringify(await probe(page)));
  if (!state) throw new Error('the game did not start');
  check('the building is drawn', (await colours(page)) > 200);
  const page0 = await page.evaluate(() => {
    const body = getComputedStyle(document.body);
    const canvas = document.getElementById('canvas');
    return { loading: getComputedStyle(document.getElementById('loading')).display, touch: body.touchAction,
             select: body.userSelect, fills: canvas.clientWidth === innerWidth && canvas.clientHeight === innerHeight,
             pixels: canvas.width === Math.round(innerWidth * devicePixelRatio) };
  });
  check('the loading indicator is gone, and the canvas fills the page at its pixel ratio with no scrolling, ' +
        'zooming or selecting under a finger',
        page0.loading === 'none' && page0.touch === 'none' && page0.select === 'none' && page0.fills && page0.pixels,
        JSON.stringify(page0));

  // The installed copy: the manifest and the service worker that keeps every file.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const response = await fetch(link.href);
    const json = await response.json();
    const icons = [];
    for (const icon of json.icons || []) {
      const r = await fetch(new URL(icon.src, response.url));
      icons.push({ sizes: icon.sizes, ok: r.ok && r.headers.get('content-type') === 'image/png' });
    }
    return { name: json.name, display: json.display, orientation: json.orientation, icons };
  });
  check('the manifest parses and lists its icons',
        manifest.name === 'Storeys' && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
        ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s && i.ok)),
        JSON.stringify(manifest));
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active && registration.active.state;
  });
  check('the service worker is active', worker === 'activated', String(worker));
  // The worker's install filled its cache whole before it activated.
  const cached = await page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('storeys-')));
    return (await cache.keys()).length;
  });

  // Offline: the kept copy starts, draws and plays.
  await page.setOfflineMode(true);
  await page.reload();
  state = await waitFor(page, playing, 60000);
  check('offline, a reload starts the game from the kept copy', state, `${cached} files kept`);
  check('offline, the building is drawn', state && (await colours(page)) > 200);

  // The tutorial, by touch at the hand's place: the first shop is bought.
  const price = tutorialPrice();
  const before = await waitFor(page, (p) => p.hand, 10000);
  if (before) {
    const at = toCss(before, before.hand.x, before.hand.y, phone);
    await page.touchscreen.tap(at.x, at.y);
  }
  const bought = await waitFor(page, (p) => p.purchases >= 1, 5000);
  check('offline, a tap at the tutorial hand buys the first shop', before && bought);
  check('the currency drops by the shop\'s price', bought && bought.currency === before.currency - price,
        bought ? `${before.currency} -> ${bought.currency}, price ${price}` : '');
  await page.setOfflineMode(false);

  // Customers pay onto the pile; a sweep over it raises the currency.
  // Game time runs slower than the clock on a loaded machine (a frame steps at most 0.1 s).
  const paid = await waitFor(page, (p) => p.piles.length > 0, 150000);
  check('money lands on the pile', paid);
  if (paid) {
    // Down on the pile's top, then small sweeps over it for a while, following its top as money
    // leaves it: a finger on money collects one object a frame.
    let pile = toCss(paid, paid.piles[0].x, paid.piles[0].y, phone);
    await page.touchscreen.touchStart(pile.x, pile.y);
    for (let i = 0; i < 40; ++i) {
      if (i % 8 === 7) {
        const now = await probe(page);
        if (now.piles.length) pile = toCss(now, now.piles[0].x, now.piles[0].y, phone);
      }
      await page.touchscreen.touchMove(pile.x + (i % 2 ? 3 : -3), pile.y + (i % 4 < 2 ? 2 : -2));
      await sleep(40);
    }
    await page.touchscreen.touchEnd();
  }
  const swept = paid && await waitFor(page, (p) => p.currency > paid.currency, 15000);
  check('a touch sweep over the pile raises the currency', swept, swept ? `${paid.currency} -> ${swept.currency}` : '');

  // Frames while customers walk and pay.
  const times = (await frameTimes(page, 10)).sort((a, b) => a - b);
  console.log(`# frames at ${phone.width}x${phone.height} over 10 s: ${times.length}, median ` +
              `${percentile(times, 0.5).toFixed(1)} ms, 95th percentile ${percentile(times, 0.95).toFixed(1)} ms`);
  if (pictureAt) await page.screenshot({ path: pictureAt });

  // A reload comes back with the purchase and the currency as they were kept.
  await sleep(1500);  // the last icons reach the counter
  const kept = await saveKept(page);
  await page.reload();
  state = await waitFor(page, playing, 60000);
  check('a reload keeps the purchase and the currency',
        kept && state && state.purchases === kept.purchases && state.currency === kept.currency,
        state && kept ? `${kept.purchases}/${kept.currency} -> ${state.purchases}/${state.currency}` : '');

  // A write just before the page is hidden, then the browser closed at once: the hide copied it.
  const stairs = await waitFor(page, (p) => p.hand && p.tutorial.store && !p.tutorial.stairs, 10000);
  if (stairs) {
    const at = toCss(stairs, stairs.hand.x, stairs.hand.y, phone);
    await page.touchscreen.tap(at.x, at.y);
  }
  const written = await waitFor(page, (p) => p.tutorial.stairs, 5000);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const flushed = await saveKept(page);
  const silent = await page.evaluate(() => Object.values(window.AL ? window.AL.contexts : {})
    .every((c) => !c || !c.audioCtx || c.audioCtx.state !== 'running'));
  check('hidden, the page plays no sound', silent);
  await browser.close();
  browser = await launch(profile);
  page = await openPage(browser, phone, 'second browser');
  await page.goto(server.url);
  state = await waitFor(page, playing, 60000);
  check('hiding the page keeps a write made just before it', written && flushed && state && state.tutorial.stairs);
  check('a new browser on the same profile keeps the purchase and the currency',
        state && state.purchases === flushed.purchases && state.currency === flushed.currency,
        state ? `${flushed.purchases}/${flushed.currency} -> ${state.purchases}/${state.currency}` : '');
  await browser.close();
  browser = null;

  // A browser that refuses its storage (a private window, a full quota): the game plays on with
  // its progress in memory and says so once.
  browser = await launch(path.join(temp, 'refused'));
  page = await openPage(browser, phone, 'no storage');
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('storage refused', 'SecurityError'); } });
  });
  await page.goto(server.url);
  state = await waitFor(page, playing, 60000);
  const said = lines.filter((l) => l.includes('Save: the browser keeps no data'));
  check('a browser that refuses storage plays on in memory, said in one line',
        state && state.save.refused && said.length === 1, said.join(' | '));
  await browser.close();
  browser = null;

  // A phone with a notch: 390x844 with a 47 px top inset and a 34 px bottom one.
  browser = await launch(path.join(temp, 'notch'));
  const notch = { width: 390, height: 844, deviceScaleFactor: 2 };
  page = await openPage(browser, notch, 'notch');
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  await page.goto(server.url);
  state = await waitFor(page, playing, 60000);
  const layout = (p, viewport) => ({ counter: cssRect(p, p.counter, viewport), gear: cssRect(p, p.gear, viewport),
                                     income: cssRect(p, p.incomeButton, viewport),
                                     popularity: cssRect(p, p.popularityButton, viewport) });
  const clear = (l, viewport) => l.counter && l.gear && l.income && l.popularity && l.counter.top >= 47 &&
    l.gear.top >= 47 && l.income.bottom <= viewport.height - 34 && l.popularity.bottom <= viewport.height - 34;
  const portrait = state && layout(state, notch);
  check('with a notch, the counter and the gear lie below the top inset and the buttons above the bottom one',
        portrait && clear(portrait, notch), JSON.stringify(portrait));
  const landscape = { width: 844, height: 390, deviceScaleFactor: 2 };
  await page.setViewport({ hasTouch: true, isMobile: true, ...landscape });
  const turned = await waitFor(page, (p) => p.screen.width > p.screen.height, 5000);
  await sleep(300);
  const side = turned && layout(await probe(page), landscape);
  await page.setViewport({ hasTouch: true, isMobile: true, ...notch });
  const back = await waitFor(page, (p) => p.screen.width < p.screen.height, 5000);
  await sleep(300);
  const again = back && layout(await probe(page), notch);
  check('rotated to landscape and back, the screen UI is laid out again',
        side && side.income && JSON.stringify(side) !== JSON.stringify(portrait) && again && clear(again, notch) &&
        JSON.stringify(again) === JSON.stringify(portrait), `landscape ${JSON.stringify(side)}`);
  await browser.close();
  browser = null;

  check('no console error in the whole run', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));

  const size = pageSizes(pageDir);
  console.log(`# download of a first visit: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.gzip / 1e6).toFixed(2)} MB gzip`);
  check('a first visit downloads at most 2.5 MB gzip', size.gzip <= 2.5e6);

  if (measure) {
    const firstFrame = async (profileDir, runs) => {
      const out = [];
      const b = await launch(profileDir);
      for (let i = 0; i < runs; ++i) {
        const p = await openPage(b, phone, 'timing');
        await p.goto(server.url);
        const s = await waitFor(p, (q) => q.firstFrameAt !== null && q.firstFrameAt !== undefined, 60000);
        out.push(s.firstFrameAt);
        await p.close();
      }
      await b.close();
      return out;
    };
    const cold = [];
    for (let i = 0; i < 10; ++i) cold.push(...await firstFrame(path.join(temp, `cold-${i}`), 1));
    const warmProfile = path.join(temp, 'warm');
    await firstFrame(warmProfile, 1);
    const warm = await firstFrame(warmProfile, 10);
    const median = (v) => percentile([...v].sort((a, b) => a - b), 0.5).toFixed(0);
    console.log(`# navigation to first frame, median of 10: cold ${median(cold)} ms, warm ${median(warm)} ms`);
  }
} catch (e) {
  check('the run finished', false, String(e && e.stack || e));
} finally {
  if (browser) await browser.close().catch(() => {});
  server.stop();
  fs.rmSync(temp, { recursive: true, force: true });
}
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed ? 1 : 0);
