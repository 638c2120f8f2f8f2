// Two tabs of the game on one store: a save takes what the other tab wrote since (nothing goes
// backwards), and the game in progress belongs to the tab that saved it last; the other says so
// at its next drop and goes to the menu.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, dragPiece, moves, openGame, serveAndLaunch, settled, tapObject, until, withContext,
} from "./harness.mjs";
import { KEY, blankPage, readStore } from "./store.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

async function startStage(page) {
  await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
  await tapObject(page, "StageModeButton");
  return until(page, (s) => s.sequence === "PLAY", "play to begin");
}

async function dropFirstFit(page) {
  const now = await settled(page);
  const move = moves(now)[0];
  await dragPiece(page, move.slot, move.cell);
  return until(page, (s) => changed(now, s) || s.sequence !== "PLAY", "the drop");
}

async function storedWhen(blank, done, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const text = (await readStore(blank)).indexed[KEY];
    const values = text === undefined ? undefined : JSON.parse(text);
    if (values !== undefined && done(values)) return values;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ${text}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

describe("two tabs of the game", () => {
  test("keep each other's changes, and the game goes on in the tab that saved it last", async () => {
    await withContext(browser, async (context) => {
      const first = await openGame(context, server.url);
      const second = await openGame(context, server.url);
      const blank = await context.newPage();
      await blank.goto(blankPage(server.url));

      // The first tab turns the sound off; the second, opened before, then saves its game.
      await until(first.page, (s) => s.buttons.includes("SoundButton"), "the menu");
      await tapObject(first.page, "SoundButton");
      await storedWhen(blank, (v) => v.int.key_sound === 0, "the sound switch");
      await startStage(second.page);
      await dropFirstFit(second.page);
      let stored = await storedWhen(blank, (v) => "key_gameInProgress" in v.string, "the game");
      assert.equal(stored.int.key_sound, 0, "the second tab's save keeps the first's switch");

      // The first tab starts a game of its own and drops: the game is now the first tab's.
      await startStage(first.page);
      const firstDrop = await dropFirstFit(first.page);
      stored = await storedWhen(blank, (v) =>
        JSON.parse(v.string.key_gameInProgress).score === firstDrop.score &&
        JSON.stringify(JSON.parse(v.string.key_gameInProgress).field) ===
          JSON.stringify(firstDrop.field), "the first tab's game");

      // The second tab's next drop saves nothing over it and goes to the menu, saying why.
      await dropFirstFit(second.page);
      const told = await until(second.page, (s) => s.sequence === "AWARE" &&
        s.texts.NoticeText !== undefined, "the second tab in the menu");
      assert.equal(told.texts.NoticeText, "This game continues in another window.");
      const after = await storedWhen(blank, () => true, "the store");
      assert.deepEqual(JSON.parse(after.string.key_gameInProgress).field, firstDrop.field);
      assert.deepEqual(first.problems, []);
      assert.deepEqual(second.problems, []);
    });
  });
});
