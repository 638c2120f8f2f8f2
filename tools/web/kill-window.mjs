// How much play a killed browser loses: node tools/web/kill-window.mjs [--runs N] [--seconds S]
//
// For each place the page can keep its saved values (IndexedDB, and localStorage as a browser
// without IndexedDB uses it), N times: Chromium on a profile of its own, an endless game played
// drop after drop for S seconds (each drop saves the game in progress), then SIGKILL to the
// browser's whole process group, as a phone's system kills it. Reopened on the same profile, the
// page's store shows which drop's save survived; the report gives how long before the kill that
// drop was made, and how many later drops are lost. The built site (build/web/site, or
// PUZZLE_WEB_SITE) is served on loopback by tools/web/serve.py for the whole run.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const web = (name) => import(pathToFileURL(path.join(root, "tests/web", name)).href);
const { changed, dragPiece, locate, moves, phone, serve, settled, state, until,
  waitForFirstFrame } = await web("harness.mjs");
const { KEY, blankPage, readStore } = await web("store.mjs");

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at < 0 ? fallback : Number(process.argv[at + 1]);
};
const RUNS = option("--runs", 3);
const SECONDS = option("--seconds", 20);

const PLACES = {
  IndexedDB: "",
  localStorage: "Object.defineProperty(window, 'indexedDB', { value: undefined });",
};

// Chromium on `profile`, in a process group of its own so that the kill takes every process.
async function startBrowser(profile) {
  const child = spawn(process.env.CHROMIUM ?? "/usr/bin/chromium", ["--headless=new",
    "--no-sandbox", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    "--no-first-run", "about:blank"], { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  let seen = "";
  const endpoint = await new Promise((resolve, reject) => {
    child.stderr.on("data", (chunk) => {
      seen += chunk;
      const found = /DevTools listening on (ws:\S+)/.exec(seen);
      if (found) resolve(found[1]);
    });
    child.once("exit", () => reject(new Error(`chromium ended: ${seen}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return { child, browser, context: browser.contexts()[0] };
}

async function openPage(context, url, script) {
  const page = await context.newPage();
  await page.setViewportSize(phone);
  if (script) await page.addInitScript(script);
  await page.goto(url);
  return page;
}

async function run(url, script) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "puzzle-kill-"));
  try {
    let { child, context } = await startBrowser(profile);
    const page = await openPage(context, url, script);
    await waitForFirstFrame(page);
    // The game in progress after each drop, with the time it was seen.
    const drops = [];
    const start = Date.now();
    while (Date.now() - start < SECONDS * 1000) {
      await until(page, (s) => s.buttons.includes("EndlessModeButton") || s.sequence === "PLAY",
        "the menu or play");
      let now = await state(page);
      if (now.sequence !== "PLAY") {
        // The profile's own context has no touch screen: the mouse presses the button.
        const at = await locate(page, "EndlessModeButton");
        await page.mouse.click(at.x, at.y);
        now = await until(page, (s) => s.sequence === "PLAY", "play");
      }
      now = await settled(page);
      const options = moves(now);
      if (options.length === 0) break;
      options.sort((a, b) => b.points - a.points);
      await dragPiece(page, options[0].slot, options[0].cell);
      const after = await until(page, (s) => changed(now, s), "a drop");
      drops.push({ at: Date.now(), score: after.score, field: after.field.join() });
    }
    const killedAt = Date.now();
    process.kill(-child.pid, "SIGKILL");
    await new Promise((resolve) => child.once("exit", resolve));

    ({ child, context } = await startBrowser(profile));
    const blank = await openPage(context, blankPage(url));
    const store = await readStore(blank, [KEY]);
    const text = store.indexed[KEY] ?? store.local[KEY];
    const game = text ? JSON.parse(JSON.parse(text).string.key_gameInProgress ?? "null") : null;
    let kept = -1;
    if (game) {
      kept = drops.findLastIndex((d) => d.score === game.score && d.field === game.field.join());
    }
    process.kill(-child.pid, "SIGKILL");
    await new Promise((resolve) => child.once("exit", resolve));
    return {
      drops: drops.length,
      lost: drops.length - 1 - kept,
      // From the last surviving save to the kill; from the first drop when none survived.
      seconds: (killedAt - (kept >= 0 ? drops[kept].at : start)) / 1000,
      sinceLastDrop: (killedAt - drops[drops.length - 1].at) / 1000,
    };
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const server = await serve();
try {
  for (const [place, script] of Object.entries(PLACES)) {
    for (let i = 0; i < RUNS; i++) {
      const result = await run(server.url, script);
      console.log(`${place.padEnd(12)} run ${i + 1}: ${result.drops} drops, killed ` +
        `${result.sinceLastDrop.toFixed(2)} s after the last; the save that survived was made ` +
        `${result.seconds.toFixed(2)} s before the kill (${result.lost} drops lost)`);
    }
  }
} finally {
  server.stop();
}
