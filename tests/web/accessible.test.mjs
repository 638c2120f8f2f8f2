// The page's accessible layer: the game's shown buttons as real buttons named by their labels in
// the accessibility tree, in the game's order, each pressing its game button; and the browser's
// reduced-motion wish reaching the game's motion switch.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  BLANK, changed, drop, dragPiece, moves, openGame, playToResult, serveAndLaunch, settled, state,
  tapObject, until, withContext,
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

// Waits for the live region to say `text`; fails saying what it said instead.
async function untilSaid(page, text) {
  const said = () => page.evaluate(() => document.getElementById("announce").textContent);
  for (let tries = 0; tries < 100; tries++) {
    if ((await said()) === text) return;
    await page.waitForTimeout(50);
  }
  assert.equal(await said(), text);
}

// What the game says for a piece, a preview and a drop, from the rules and the snapshot's
// numbers: a field cell's row and column count from 1.
const cellNames = ["orange circle", "light blue triangle", "yellow square", "dark blue diamond"];
const pieceSaid = (snapshot, slot) =>
  `${snapshot.trayTypes[slot] === "VERTICAL" ? "Upright" : "Across"}: ` +
  snapshot.tray[slot].filter((v) => v !== BLANK).map((v) => cellNames[v]).join(", ");
const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
const previewSaid = (snapshot, slot, cell) => {
  const where = `Row ${Math.floor(cell / 6) + 1}, column ${(cell % 6) + 1}`;
  const move = moves(snapshot).find((m) => m.slot === slot && m.cell === cell);
  if (move === undefined) return `${where}: does not fit`;
  return move.lines === 0 ? `${where}: fits` : `${where}: fits, clears ${plural(move.lines, "line")}`;
};

const menu = ["Privacy", "Vibrate on", "Motion on", "Records", "Sound on", "Stage", "Endless"];

describe("the accessible layer", () => {
  test("names the game's buttons in its order, and pressing one presses the game's", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      const names = await untilTree(context, page,
        (n) => menu.every((name) => n.includes(name)), "the menu's buttons");
      assert.deepEqual(names.filter((n) => menu.includes(n)), menu);

      // The records screen and back: the layer follows the screen the canvas shows.
      await press(page, "Records");
      await until(page, (s) => s.buttons.includes("RecordsBackButton"), "the records screen");
      await untilTree(context, page, (n) => n.includes("Back") && !n.includes("Stage"),
        "the records screen's button");
      await press(page, "Back");
      await until(page, (s) => s.buttons.includes("RecordsButton"), "the menu again");
      await untilTree(context, page, (n) => menu.every((name) => n.includes(name)),
        "the menu's buttons again");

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

  test("the live region says what a pick, a preview, a drop and the result did, as the " +
    "snapshot shows it",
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

        // By taps: a pick, its preview where it does not fit and where it does, and the drop.
        const base = await settled(page);
        const [tapped] = moves(base).sort((a, b) => b.lines - a.lines || b.points - a.points);
        await tapObject(page, `Slot${tapped.slot}`);
        await untilSaid(page, pieceSaid(base, tapped.slot));
        const misfit = [...Array(36).keys()].find((c) =>
          drop(base.field, base.tray[tapped.slot], c) === null);
        await tapObject(page, `Cell${misfit}`);
        await untilSaid(page, previewSaid(base, tapped.slot, misfit));
        await tapObject(page, `Cell${tapped.cell}`);
        await untilSaid(page, previewSaid(base, tapped.slot, tapped.cell));
        await tapObject(page, `Cell${tapped.cell}`);
        const dropped = await until(page, (s) => changed(base, s), "the tapped drop");
        const gained = dropped.score - base.score;
        assert.equal(gained, tapped.points);
        await untilSaid(page, (tapped.lines > 0
          ? `${plural(tapped.cells, "cell")} in ${plural(tapped.lines, "line")}, ` +
            `${plural(gained, "point")}. `
          : "") + `Score ${dropped.score} of ${dropped.targetScore}.`);

        // By keys: a pick is named with its preview, which starts where the taps left off, and
        // an arrow moves it one cell (the field's edge holds it).
        if (dropped.sequence === "PLAY") {
          const keyed = await settled(page);
          await page.keyboard.press("1");
          await untilSaid(page,
            `${pieceSaid(keyed, 0)}. ${previewSaid(keyed, 0, tapped.cell)}`);
          await page.keyboard.press("ArrowDown");
          const below = Math.min(tapped.cell + 6, 30 + (tapped.cell % 6));
          await untilSaid(page, previewSaid(keyed, 0, below));
          await page.keyboard.press("Escape");
        }

        const result = await playToResult(page);
        await page.waitForTimeout(100);
        assert.equal(await said(), result.scoreReached ? "Clear!" : "Fail... Stalemate");
        assert.deepEqual(problems, []);
      });
    });

  // What the game's flow waits for keeps its time when motion is reduced: the wait from the
  // frame a stage ends to the frame its result begins, in the game's own clock.
  test("reduced motion keeps the result's timing", async () => {
    const waits = {};
    for (const reducedMotion of ["no-preference", "reduce"]) {
      await withContext(browser, async (context) => {
        const { page, problems } = await openGame(context, server.url);
        await page.emulateMedia({ reducedMotion });
        await until(page, (s) => s.texts.MotionButtonText ===
          (reducedMotion === "reduce" ? "Motion off" : "Motion on"), "the motion switch");
        await tapObject(page, "StageModeButton");
        await until(page, (s) => s.sequence === "PLAY", "play");
        await page.evaluate(() => {
          const times = window.endTimes = {};
          const watch = () => {
            const now = window.puzzle.state();
            if (times.end === undefined && (now.scoreReached || now.stalemate)) times.end = now.time;
            if (now.sequence === "RESULT") times.result = now.time;
            else requestAnimationFrame(watch);
          };
          requestAnimationFrame(watch);
        });
        await playToResult(page);
        const times = await page.evaluate(() => window.endTimes);
        assert.ok(times.end !== undefined && times.result !== undefined, JSON.stringify(times));
        waits[reducedMotion] = times.result - times.end;
        assert.deepEqual(problems, []);
      });
    }
    assert.ok(waits["no-preference"] > 0.5, JSON.stringify(waits));
    // Within one frame, at most as long as the game lets one frame count.
    assert.ok(Math.abs(waits.reduce - waits["no-preference"]) <= 0.1, JSON.stringify(waits));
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
