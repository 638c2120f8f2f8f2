// The game with keys alone, in a context without touch: the canvas has the focus from the start
// and keeps Tab for the game's focus ring, which goes round the accessible layer's buttons in
// their order; a stage is played from the menu to its result with keys only. On a button of the
// layer Tab stays the page's.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { changed, moves, openGame, serveAndLaunch, state, until, withContext }
  from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

const keyboardOnly = { hasTouch: false, isMobile: false };
const onCanvas = (page) => page.evaluate(() => document.activeElement?.id === "screen");
const layerNames = (page) => page.evaluate(() =>
  [...document.querySelectorAll("#layer button")].map((button) => button.textContent));

// Presses a key and waits for the frame that took it.
async function key(page, name) {
  const before = (await state(page)).frame;
  await page.keyboard.press(name);
  await page.waitForFunction((f) => window.puzzle.state().frame > f + 1, before);
  return state(page);
}

describe("keys alone", () => {
  test("the ring goes round the layer's buttons and Tab stays on the canvas", async () => {
    await withContext(browser, keyboardOnly, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      assert.equal((await state(page)).focus, null, "no ring before a key");
      assert.ok(await onCanvas(page), "the canvas has the focus from the start");

      // Each stop, by its label, is the layer's button of that place; then round to the first.
      const names = await layerNames(page);
      const seen = [];
      let now = await key(page, "Tab");
      for (let i = 0; i < names.length; i++) {
        seen.push(now.focus);
        now = await key(page, "Tab");
        assert.ok(await onCanvas(page), "Tab did not move the page's focus");
      }
      assert.deepEqual(seen.map((focus) => now.texts[`${focus}Text`]), names);
      assert.equal(now.focus, seen[0], "round to the first");
      now = await key(page, "Shift+Tab");
      assert.equal(now.focus, seen[seen.length - 1], "Shift-Tab back to the last");

      // On a button of the layer, Tab is the page's and the ring stays where it is.
      await page.locator("#layer button").first().focus();
      const ring = (await state(page)).focus;
      await page.keyboard.press("Tab");
      await page.waitForTimeout(100);
      assert.equal(await page.evaluate(() => document.activeElement?.textContent), names[1]);
      assert.equal((await state(page)).focus, ring);
      assert.deepEqual(problems, []);
    });
  });

  test("a stage from the menu to its result", async () => {
    await withContext(browser, keyboardOnly, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      let now = await key(page, "Tab");
      for (let i = 0; i < 12 && now.focus !== "StageModeButton"; i++) {
        now = await key(page, "ArrowLeft");
      }
      assert.equal(now.focus, "StageModeButton");
      await key(page, "Enter");
      await until(page, (s) => s.sequence === "PLAY", "play");
      assert.equal((await state(page)).mode, "NORMAL");

      // Each drop: its slot's number, the arrows from where the last preview was, Enter.
      let cursor = 14;
      for (let drops = 0; drops < 80; drops++) {
        const before = await until(page, (s) => s.sequence === "RESULT" ||
          (!s.holding && s.effects.copies === 0 && s.effects.lines === 0), "the board to settle");
        if (before.sequence === "RESULT" || before.stalemate || before.scoreReached) break;
        const options = moves(before).sort((a, b) => b.points - a.points);
        assert.ok(options.length > 0, "play goes on only while a piece fits");
        const { slot, cell } = options[0];
        await key(page, String(slot + 1));
        const steps = [];
        for (; Math.floor(cursor / 6) > Math.floor(cell / 6); cursor -= 6) steps.push("ArrowUp");
        for (; Math.floor(cursor / 6) < Math.floor(cell / 6); cursor += 6) steps.push("ArrowDown");
        for (; cursor % 6 > cell % 6; cursor--) steps.push("ArrowLeft");
        for (; cursor % 6 < cell % 6; cursor++) steps.push("ArrowRight");
        for (const step of steps) await key(page, step);
        await key(page, "Enter");
        await until(page, (s) => changed(before, s) || s.sequence === "RESULT", "the drop");
      }
      const result = await until(page, (s) => s.sequence === "RESULT" && s.screens.length > 0,
        "the result screen");
      assert.ok(result.scoreReached || result.stalemate);
      assert.equal(result.focus, null, "the last key was the tray's");

      // The ring comes back on the result's buttons, and Escape goes to the menu.
      now = await key(page, "Tab");
      assert.ok(["RetryButton", "ToMenuButton", "ShareButton"].includes(now.focus), now.focus);
      await key(page, "Escape");
      // The way to the menu may show an advert first: Escape closes that too.
      const left = await until(page, (s) => s.ads.overlay !== "none" ||
        (s.sequence === "AWARE" && s.buttons.includes("StageModeButton")), "the way out");
      if (left.ads.overlay !== "none") {
        assert.deepEqual(left.buttons, ["AdCloseButton"]);
        await key(page, "Escape");
      }
      await until(page, (s) => s.sequence === "AWARE" && s.buttons.includes("StageModeButton"),
        "the menu again");
      assert.ok(await onCanvas(page));
      assert.deepEqual(problems, []);
    });
  });
});
