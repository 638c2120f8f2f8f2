// Measures the release web build as a phone would load and run it: served from loopback with a
// cold cache, in headless Chromium at 390 x 844 CSS pixels and device pixel ratio 2, unthrottled
// and at 4x CPU throttling. Prints the bytes transferred as served (per file, with the encoding
// the server chose) beside each file's gzip -9 size, the time to the
// first frame, the frame work (p50 / p95 / max over 10 s of the menu's demonstration and of a
// game) and the long tasks after the first frame. Not a test: it reports, it does not judge.
//
//   cmake --preset web && cmake --build --preset web
//   node tools/web/measure.mjs [--whole]
//
// --whole measures the page drawing every changed frame whole (?redraw=whole) instead of only
// the part that changed. PUZZLE_WEB_SITE names another built site (default build/web/site).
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
function gzipSize(name) {
  const file = path.join(site, name === "/" ? "index.html" : name.slice(1));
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

async function frameWorkOver(page, seconds, act) {
  const start = Date.now();
  if (act) {
    while (Date.now() - start < seconds * 1000) await act();
  } else {
    await page.waitForTimeout(seconds * 1000);
  }
  const times = await page.evaluate(() => window.puzzle.frameWork());
  // The frames of this window only: about 60 a second.
  return summary(times.slice(-Math.round(seconds * 60)));
}

async function measure(browser, url, throttle) {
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
    encodings.set(new URL(e.response.url).pathname, headers["content-encoding"] ?? "none");
  });
  cdp.on("Network.loadingFinished", (e) => {
    const name = new URL(urls.get(e.requestId) ?? "about:blank").pathname;
    files.set(name, (files.get(name) ?? 0) + e.encodedDataLength);
  });

  await page.goto(url + (process.argv.includes("--whole") ? "?redraw=whole" : ""));
  await page.waitForFunction(() => performance.getEntriesByName("first-frame").length === 1,
    null, { timeout: 30000 });
  const firstFrame = await page.evaluate(() =>
    performance.getEntriesByName("first-frame")[0].startTime);
  // The service worker's install fetches every file again; count the page's own load only.
  const transferred = [...files.entries()].sort((a, b) => b[1] - a[1]);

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
      ` ${(encodings.get(name) ?? "?").padEnd(5)} gzip -9 ${(gzipSize(name) / 1024).toFixed(1)} KB`);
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
} finally {
  server.stop();
}
