// A gamepad in the browser, faked behind navigator.getGamepads with the standard mapping: the
// d-pad picks a piece, a shoulder switches it, the stick and the d-pad move its preview cell by
// cell, and A drops it where the rules say.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, frames, moves, serveAndLaunch, settled, tapObject, until, waitForFirstFrame,
  withContext,
} from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// Runs in the page before its scripts: one connected pad, its buttons and axes set by the test.
function fakePad() {
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = pad;
  Object.defineProperty(Navigator.prototype, "getGamepads", {
    configurable: true, value: () => [pad, null, null, null],
  });
}

// The standard mapping's button numbers.
const A = 0;
const RIGHT_SHOULDER = 5;
const DOWN = 13;
const RIGHT = 15;

// Held for a few frames and let go for a few, so that the game reads each edge.
async function push(page, button) {
  await page.evaluate((b) => { testPad.buttons[b] = { pressed: true, touched: true, value: 1 }; },
    button);
  await frames(page, 3);
  await page.evaluate((b) => { testPad.buttons[b] = { pressed: false, touched: false, value: 0 }; },
    button);
  await frames(page, 3);
}

async function tilt(page, x, y) {
  await page.evaluate(([ax, ay]) => { testPad.axes = [ax, ay, 0, 0]; }, [x, y]);
  await frames(page, 3);
  await page.evaluate(() => { testPad.axes = [0, 0, 0, 0]; });
  await frames(page, 3);
}

describe("a gamepad", () => {
  test("picks a piece, moves its preview and drops it as the rules say", async () => {
    await withContext(browser, async (context) => {
      const page = await context.newPage();
      const problems = [];
      page.on("pageerror", (error) => problems.push(error.message));
      await page.addInitScript(fakePad);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      await tapObject(page, "StageModeButton");
      await until(page, (s) => s.sequence === "PLAY", "play");

      const before = await settled(page);
      const [move] = moves(before).sort((a, b) => b.points - a.points);
      // The d-pad picks the first piece, the shoulder steps on to the one wanted.
      await push(page, RIGHT);
      for (let slot = 0; slot < move.slot; slot++) await push(page, RIGHT_SHOULDER);
      // The stick takes the preview to the top-left cell, wherever it began: it stops at the
      // edges. Then the d-pad walks it to the move's cell.
      for (let i = 0; i < 6; i++) await tilt(page, 0, -1);
      for (let i = 0; i < 6; i++) await tilt(page, -1, 0);
      for (let i = 0; i < Math.floor(move.cell / 6); i++) await push(page, DOWN);
      for (let i = 0; i < move.cell % 6; i++) await push(page, RIGHT);
      const previewed = await page.evaluate(() => document.getElementById("announce").textContent);
      assert.ok(previewed.startsWith(
        `Row ${Math.floor(move.cell / 6) + 1}, column ${(move.cell % 6) + 1}: fits`), previewed);
      assert.deepEqual((await settled(page)).field, before.field, "nothing dropped yet");

      await push(page, A);
      const after = await until(page, (s) => changed(before, s), "the drop");
      assert.deepEqual(after.field, move.field);
      assert.equal(after.score, before.score + move.points);
      assert.deepEqual(problems, []);
    });
  });
});
