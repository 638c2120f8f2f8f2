// What the browser tests share: the built site served on loopback, Debian's Chromium through
// playwright-core in a phone-sized touch context, and the game's rules for expected outcomes.
import { after, before } from "node:test";
import { spawn } from "node:child_process";
import { once } from "node:events";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.PUZZLE_WEB_SITE ?? path.join(root, "build/web/site");
export const phone = { width: 390, height: 844 };

// Serves the site with tools/web/serve.py on a free port; resolves to its address and a stop.
export async function serve(from = site) {
  const server = spawn("/usr/bin/python3", [path.join(root, "tools/web/serve.py"), from,
    "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const [line] = await once(server.stdout, "data");
  return { url: line.toString().trim(), stop: () => server.kill() };
}

// Serves the site and launches a browser before a test file's tests and closes both after them;
// `ready` gets the server and the browser once both are up.
export function serveAndLaunch(ready) {
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await launch();
    ready(server, browser);
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });
}

export function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium" });
}

export function phoneContext(browser, extra = {}) {
  return browser.newContext({ viewport: phone, deviceScaleFactor: 2, hasTouch: true,
    isMobile: true, ...extra });
}

// Runs `body` with a context of its own, a phone's with `options` over it, and closes the context
// however `body` ends: `withContext(browser, [options,] async (context) => ...)`.
export async function withContext(browser, options, body) {
  if (body === undefined) [options, body] = [{}, options];
  const context = await phoneContext(browser, options);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

// Opens the game and waits for its first frame; collects console errors and page errors.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
    if (message.type() === "warning") warnings.push(message.text());
  });
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(url);
  await waitForFirstFrame(page);
  return { page, problems, warnings };
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName("first-frame").length === 1 &&
    document.getElementById("loading") === null, null, { timeout: 15000 });
}

export const state = (page) => page.evaluate(() => window.puzzle.state());
export const locate = (page, name) => page.evaluate((n) => window.puzzle.locate(n), name);

export async function until(page, predicate, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const snapshot = await state(page);
    if (predicate(snapshot)) return snapshot;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ` +
      JSON.stringify({ sequence: snapshot.sequence, screens: snapshot.screens }));
    await page.waitForTimeout(50);
  }
}

export async function tapObject(page, name) {
  const at = await locate(page, name);
  if (at === null) throw new Error(`${name} is not shown`);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger drag through the DevTools protocol, one step per animation frame or so.
export async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await send("touchStart", [{ x: from.x, y: from.y }]);
  await page.waitForTimeout(50);
  await send("touchMove", [{ x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 }]);
  await page.waitForTimeout(50);
  await send("touchMove", [{ x: to.x, y: to.y }]);
  await page.waitForTimeout(50);
  await send("touchEnd", []);
  await cdp.detach();
}

// How far a carried piece floats above a finger, in CSS pixels: a tenth of the screen's height,
// or 1.7 field cells where that is more (an upright bar at the field's size stays above it).
export async function fingerLift(page) {
  const height = await page.evaluate(() => document.getElementById("screen").clientHeight);
  const top = await locate(page, "Cell0");
  const below = await locate(page, "Cell6");
  return Math.max(0.1 * height, 1.7 * (below.y - top.y));
}

// Drags tray slot `slot` with a finger so that the raised piece lands on field cell `cell`.
export async function dragPiece(page, slot, cell) {
  const from = await locate(page, `Slot${slot}`);
  const target = await locate(page, `Cell${cell}`);
  await touchDrag(page, from, { x: target.x, y: target.y + (await fingerLift(page)) });
}

// Places tray slot `slot`'s piece on field cell `cell` by taps alone: one on the piece, one on
// the cell to preview it there, and a second on the cell to drop it.
// The taps are frames apart, as a hand's are.
export async function tapPiece(page, slot, cell) {
  for (const name of [`Slot${slot}`, `Cell${cell}`, `Cell${cell}`]) {
    await tapObject(page, name);
    await frames(page, 3);
  }
}

// Resolves after `count` more animation frames of the page, each of which runs a game frame.
export const frames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
  next(n);
}), count);

// The rules, on the snapshot's plain arrays: 6 x 6 field, row 0 at the top; pieces are 3 x 3
// around their centre; 6 is an empty cell, 5 a fixed one, 0-3 the colours.
export const BLANK = 6;
const SIDE = 6;

export function drop(field, piece, cell) {
  const row = Math.floor(cell / SIDE);
  const column = cell % SIDE;
  const next = field.slice();
  for (let i = 0; i < 9; i++) {
    if (piece[i] === BLANK) continue;
    const r = row + Math.floor(i / 3) - 1;
    const c = column + (i % 3) - 1;
    if (r < 0 || r >= SIDE || c < 0 || c >= SIDE || field[r * SIDE + c] !== BLANK) return null;
    next[r * SIDE + c] = piece[i];
  }
  return next;
}

// Every line of three equal colours is cleared; the drop scores cleared cells x lines (a cell
// shared by two lines counts once).
export function clear(field) {
  const marked = new Set();
  let lines = 0;
  const directions = [[0, 1], [1, 0], [1, 1], [1, -1]];
  for (let r = 0; r < SIDE; r++) {
    for (let c = 0; c < SIDE; c++) {
      const colour = field[r * SIDE + c];
      if (colour > 3) continue;
      for (const [dr, dc] of directions) {
        const ends = [[r - dr, c - dc], [r + dr, c + dc]];
        if (ends.every(([rr, cc]) => rr >= 0 && rr < SIDE && cc >= 0 && cc < SIDE &&
          field[rr * SIDE + cc] === colour)) {
          lines++;
          for (const [rr, cc] of [[r, c], ...ends]) marked.add(rr * SIDE + cc);
        }
      }
    }
  }
  const next = field.map((value, i) => (marked.has(i) ? BLANK : value));
  return { field: next, points: marked.size * lines, cells: marked.size, lines };
}

// Every fitting drop of the tray, with what it makes of the field.
export function moves(snapshot) {
  const found = [];
  snapshot.tray.forEach((piece, slot) => {
    for (let cell = 0; cell < SIDE * SIDE; cell++) {
      const placed = drop(snapshot.field, piece, cell);
      if (placed !== null) found.push({ slot, cell, ...clear(placed) });
    }
  });
  return found;
}

// Whether a drop has happened between two snapshots: a bar that clears itself leaves the field
// as it was, but it scores, and its slot is refilled.
export const changed = (before, now) => now.score !== before.score ||
  now.field.join() !== before.field.join() || JSON.stringify(now.tray) !== JSON.stringify(before.tray);

// Waits until no drop is being carried or cleared, so that a snapshot shows settled values.
const isSettled = (s) => !s.holding && s.effects.copies === 0 && s.effects.lines === 0 && !s.busy;
export const settled = (page) => until(page, isSettled, "the board to settle");

// Plays greedily until the result screen shows (the stage is cleared or the tray stalemates),
// each drop placed by `place` (page, slot, cell).
export async function playToResult(page, place = dragPiece) {
  for (let drops = 0; drops < 80; drops++) {
    // The result may come up while the last clear still plays: nothing is left to settle then.
    const now = await until(page, (s) => s.sequence === "RESULT" || isSettled(s),
      "the board to settle");
    if (now.sequence === "RESULT") break;
    const options = moves(now);
    if (options.length === 0) break;
    // The best score now, and among equals the emptiest field.
    const filled = (field) => field.filter((v) => v !== BLANK).length;
    options.sort((a, b) => b.points - a.points || filled(a.field) - filled(b.field));
    await place(page, options[0].slot, options[0].cell);
    await until(page, (s) => changed(now, s) || s.sequence === "RESULT", "a drop");
  }
  return until(page, (s) => s.sequence === "RESULT" && s.screens.length > 0, "the result screen");
}
