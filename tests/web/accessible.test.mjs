// The page's accessible layer: the game's shown buttons as real buttons named by their labels in
// the accessibility tree, in the game's order, each pressing its game button; and the browser's
// reduced-motion wish reaching the game's motion switch.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, dragPiece, moves, openGame, playToResult, serveAndLaunch, settled, state, until,
  withContext,
} from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// The names of the buttons in the accessibility tree, in document order.
async function treeButtons(context, page) {
  const session = await context.newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  return nodes.filter((node) => !node.ignored && node.role?.value === "button")
    .map((node) => node.name?.value);
}

const untilTree = async (context, page, predicate, what) => {
  for (let tries = 0; tries < 100; tries++) {
    const names = await treeButtons(context, page);
    if (predicate(names)) return names;
    await page.waitForTimeout(100);
  }
  assert.fail(`the accessibility tree never showed ${what}: ${await treeButtons(context, page)}`);
};

async function press(page, name) {
  const button = page.locator("#layer button", { hasText: name });
  await button.focus();
  await page.keyboard.press("Enter");
}

const menu = ["Privacy", "Vibrate on", "Motion on", "Sound on", "Stage", "Endless"];

describe("the accessible layer", () => {
  test("names the game's buttons in its order, and pressing one presses the game's", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      const names = await untilTree(context, page,
        (n) => menu.every((name) => n.includes(name)), "the menu's buttons");
      assert.deepEqual(names.filter((n) => menu.includes(n)), menu);

      await press(page, "Sound on");
      await until(page, (s) => s.texts.SoundButtonText === "Sound off", "sound off");
      await untilTree(context, page, (n) => n.includes("Sound off") && !n.includes("Sound on"),
        "the new label");

      await press(page, "Stage");
      await until(page, (s) => s.sequence !== "AWARE", "the game to start");
      await untilTree(context, page, (n) => n.includes("Menu") && !n.includes("Stage"),
        "the game's buttons");
      assert.equal((await state(page)).mode, "NORMAL");
      assert.deepEqual(problems, []);
    });
  });

  test("the live region says what a drop and the result did, as the snapshot shows it",
    async () => {
      await withContext(browser, async (context) => {
        const { page, problems } = await openGame(context, server.url);
        await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
        await press(page, "Stage");
        await until(page, (s) => s.sequence === "PLAY", "play");
        const now = await settled(page);
        const said = () => page.evaluate(() => document.getElementById("announce").textContent);
        assert.equal(await said(), `Stage ${now.level + 1}. Target ${now.targetScore} points.`);

        // R reads the field row by row, as the snapshot has it.
        await page.keyboard.press("r");
        const names = ["orange circle", "light blue triangle", "yellow square",
          "dark blue diamond"];
        const cell = (v) => (v < 4 ? names[v] : v === 6 ? "empty" : "blocked");
        const rows = [0, 1, 2, 3, 4, 5].map((r) =>
          `Row ${r + 1}: ${now.field.slice(r * 6, r * 6 + 6).map(cell).join(", ")}.`);
        await until(page, () => true, "a frame");
        await page.waitForFunction((t) => document.getElementById("announce").textContent === t,
          rows.join(" "), { timeout: 5000 });

        const [move] = moves(now).sort((a, b) => b.points - a.points);
        await dragPiece(page, move.slot, move.cell);
        const after = await until(page, (s) => changed(now, s), "the drop");
        const scored = after.score - now.score;
        const text = await said();
        assert.ok(text.endsWith(`Score ${after.score} of ${after.targetScore}.`), text);
        assert.equal(/^\d+ cells in \d+ lines?, \d+ points?\. /.test(text), scored > 0, text);
        if (scored > 0) assert.ok(text.includes(`, ${scored} point`), text);

        const result = await playToResult(page);
        await page.waitForTimeout(100);
        assert.equal(await said(), result.scoreReached ? "Clear!" : "Fail... Stalemate");
        assert.deepEqual(problems, []);
      });
    });

  test("the browser's wish for reduced motion turns the motion switch off", async () => {
    for (const reducedMotion of ["no-preference", "reduce"]) {
      await withContext(browser, { reducedMotion }, async (context) => {
        const { page, problems } = await openGame(context, server.url);
        const shown = await until(page, (s) => s.buttons.includes("MotionButton"), "the menu");
        assert.equal(shown.texts.MotionButtonText,
          reducedMotion === "reduce" ? "Motion off" : "Motion on", reducedMotion);
        assert.deepEqual(problems, []);
      });
    }
  });
});
