// Measures the release web build as a phone would load and run it: served from loopback with a
// cold cache, in headless Chromium at 390 x 844 CSS pixels and device pixel ratio 2, unthrottled
// and at 4x CPU throttling. Prints the bytes transferred as served (per file, with the encoding
// the server chose) beside each file's gzip -9 size, the time to the
// first frame, the frame work (p50 / p95 / max over 10 s of the menu's demonstration and of a
// game) and the long tasks after the first frame. Not a test: it reports, it does not judge.
//
//   cmake --preset web && cmake --build --preset web
//   node tools/web/measure.mjs [--whole] [--peer]
//
// --whole measures the page drawing every changed frame whole (?redraw=whole) instead of only
// the part that changed. --peer also measures the peer page (tools/web/peer: PixiJS drawing the
// same board and tray, built into build/peer/site) the same way, each throttle in a browser of
// its own, and prints our figures as ratios of its. PUZZLE_WEB_SITE names another built site
// (default build/web/site).
// It uses playwright-core (scripts/setup installs it) and Debian's /usr/bin/chromium.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const harness = await import(pathToFileURL(path.join(root, "tests/web/harness.mjs")).href);
const { launch, phoneContext, serve, site, state, tapObject, until, moves, dragPiece, settled } =
  harness;

const SECONDS = 10;
// Content-Encoding of each path as last served.
const encodings = new Map();

// The gzip -9 size of a served path's file (the body only), for comparing with the goal.
function gzipSize(name, from = site) {
  const file = path.join(from, name === "/" ? "index.html" : name.slice(1));
  return fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length : NaN;
}

function percentile(sorted, share) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return { frames: sorted.length, p50: percentile(sorted, 0.5), p95: percentile(sorted, 0.95),
    max: sorted[sorted.length - 1] };
}

async function frameWorkOver(page, seconds, act, read = () => window.puzzle.frameWork()) {
  const start = Date.now();
  if (act) {
    while (Date.now() - start < seconds * 1000) await act();
  } else {
    await page.waitForTimeout(seconds * 1000);
  }
  const times = await page.evaluate(read);
  // The frames of this window only: about 60 a second.
  return summary(times.slice(-Math.round(seconds * 60)));
}

// A page loaded cold at a CPU throttle: its bytes per file and the time to its first frame.
async function load(browser, url, throttle, site) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.__longTasks.push({ start: entry.startTime, duration: entry.duration });
      }
    }).observe({ type: "longtask", buffered: true });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  const files = new Map();
  const urls = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.responseReceived", (e) => {
    const headers = Object.fromEntries(Object.entries(e.response.headers)
      .map(([k, v]) => [k.toLowerCase(), v]));
    encodings.set(site + new URL(e.response.url).pathname, headers["content-encoding"] ?? "none");
  });
  cdp.on("Network.loadingFinished", (e) => {
    const name = new URL(urls.get(e.requestId) ?? "about:blank").pathname;
    files.set(name, (files.get(name) ?? 0) + e.encodedDataLength);
  });

  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("first-frame").length === 1,
    null, { timeout: 30000 });
  const firstFrame = await page.evaluate(() =>
    performance.getEntriesByName("first-frame")[0].startTime);
  // The service worker's install fetches every file again; count the page's own load only.
  const transferred = [...files.entries()].sort((a, b) => b[1] - a[1]);
  return { context, page, firstFrame, transferred };
}

async function measure(browser, url, throttle) {
  const { context, page, firstFrame, transferred } = await load(browser,
    url + (process.argv.includes("--whole") ? "?redraw=whole" : ""), throttle, site);

  await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu", 30000);
  const menu = await frameWorkOver(page, SECONDS);

  await tapObject(page, "StageModeButton");
  await until(page, (s) => s.sequence === "PLAY", "play", 30000);
  const game = await frameWorkOver(page, SECONDS, async () => {
    const now = await settled(page);
    const options = now.sequence === "PLAY" ? moves(now) : [];
    if (options.length === 0) {
      await page.waitForTimeout(200);
      return;
    }
    options.sort((a, b) => b.points - a.points);
    await dragPiece(page, options[0].slot, options[0].cell);
    await page.waitForTimeout(100);
  });
  const longTasks = await page.evaluate((after) =>
    window.__longTasks.filter((t) => t.start >= after), firstFrame);
  await context.close();
  return { throttle, firstFrame, transferred, menu, game, longTasks };
}

const fixed = (n, digits = 2) => (Number.isFinite(n) ? n.toFixed(digits) : "-");

// The peer page: the same load, then its frame work over the same time as each of ours.
async function measurePeer(browser, url, throttle, peerSite) {
  const { context, page, firstFrame, transferred } = await load(browser, url, throttle, peerSite);
  const work = await frameWorkOver(page, SECONDS, null, () => window.peer.frameWork());
  await context.close();
  return { throttle, firstFrame, transferred, work };
}

async function comparePeer(ours) {
  const { site: peerSite } = await import(pathToFileURL(path.join(root,
    "tools/web/peer/build.mjs")).href);
  const peerServer = await serve(peerSite);
  const peers = [];
  try {
    for (const throttle of [1, 4]) {
      const browser = await launch();
      try {
        peers.push(await measurePeer(browser, peerServer.url, throttle, peerSite));
      } finally {
        await browser.close();
      }
    }
  } finally {
    peerServer.stop();
  }
  const gzipOf = (transferred, from) =>
    transferred.reduce((sum, [name]) => sum + gzipSize(name, from), 0);
  const ourBytes = gzipOf(ours[0].transferred, site);
  const peerBytes = gzipOf(peers[0].transferred, peerSite);
  console.log("");
  console.log("beside the peer page (PixiJS, the same board and tray), ours / peer:");
  console.log(`  download gzip -9   ${(ourBytes / 1024).toFixed(1)} / ${(peerBytes / 1024).toFixed(1)} KB` +
    `  = ${fixed(ourBytes / peerBytes)} x`);
  for (let i = 0; i < ours.length; ++i) {
    const o = ours[i];
    const p = peers[i];
    console.log(`  ${o.throttle}x first frame     ${fixed(o.firstFrame, 0)} / ${fixed(p.firstFrame, 0)} ms` +
      `  = ${fixed(o.firstFrame / p.firstFrame)} x`);
    console.log(`  ${o.throttle}x frame work p95  game ${fixed(o.game.p95, 3)}, menu ${fixed(o.menu.p95, 3)}` +
      ` / ${fixed(p.work.p95, 3)} ms  = ${fixed(o.game.p95 / p.work.p95)} x (game),` +
      ` ${fixed(o.menu.p95 / p.work.p95)} x (menu)`);
  }
  console.log(JSON.stringify(peers.map(({ throttle, firstFrame, work }) =>
    ({ peer: true, throttle, firstFrame, work }))));
}

const server = await serve();
try {
  const results = [];
  // A browser of its own for each run: a second page in the same browser would find its audio
  // service and its GPU process's shader caches warm, and hide their first-use costs.
  for (const throttle of [1, 4]) {
    const browser = await launch();
    try {
      results.push(await measure(browser, server.url, throttle));
    } finally {
      await browser.close();
    }
  }

  const bytes = results[0].transferred;
  const total = bytes.reduce((sum, [, n]) => sum + n, 0);
  const gzipTotal = bytes.reduce((sum, [name]) => sum + gzipSize(name), 0);
  console.log(`transferred (as served, cold cache, with headers): ${(total / 1024).toFixed(1)} KB;` +
    ` the same files gzip -9: ${(gzipTotal / 1024).toFixed(1)} KB`);
  for (const [name, n] of bytes) {
    console.log(`  ${name.padEnd(24)} ${(n / 1024).toFixed(1).padStart(6)} KB` +
      ` ${(encodings.get(site + name) ?? "?").padEnd(5)} gzip -9 ${(gzipSize(name) / 1024).toFixed(1)} KB`);
  }
  console.log("");
  console.log("cpu   first frame   menu p50 / p95 / max (ms)   game p50 / p95 / max (ms)   long tasks");
  for (const r of results) {
    const f = (s) => `${fixed(s.p50, 3)} / ${fixed(s.p95, 3)} / ${fixed(s.max, 3)}`;
    console.log(`${String(r.throttle).padEnd(2)}x   ${fixed(r.firstFrame, 0).padStart(6)} ms` +
      `     ${f(r.menu).padEnd(26)}  ${f(r.game).padEnd(26)}  ${r.longTasks.length}` +
      (r.longTasks.length ?
        ` (longest ${fixed(Math.max(...r.longTasks.map((t) => t.duration)), 0)} ms)` : ""));
  }
  for (const r of results) {
    for (const t of r.longTasks) {
      console.log(`  ${r.throttle}x long task ${fixed(t.duration, 0)} ms,` +
        ` ${fixed(t.start - r.firstFrame, 0)} ms after the first frame`);
    }
  }
  console.log("");
  console.log(JSON.stringify(results.map(({ throttle, firstFrame, menu, game, longTasks }) =>
    ({ throttle, firstFrame, menu, game, longTasks: longTasks.length }))));
  if (process.argv.includes("--peer")) {
    await comparePeer(results);
  }
} finally {
  server.stop();
}
