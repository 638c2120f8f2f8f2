// A stage played by taps alone on a phone, from the menu to the result: no drag anywhere, each
// drop a tap on a piece and two on its cell.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, moves, openGame, playToResult, serveAndLaunch, settled, tapObject, tapPiece, until,
  withContext,
} from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

describe("taps alone", () => {
  test("play a whole stage from the menu to the result", async () => {
    await withContext(browser, { hasTouch: true, isMobile: true }, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      await tapObject(page, "StageModeButton");
      await until(page, (s) => s.sequence === "PLAY", "play");

      // The first drop checked against the rules; the rest played on to the end.
      const before = await settled(page);
      const [move] = moves(before).sort((a, b) => b.points - a.points);
      await tapPiece(page, move.slot, move.cell);
      const after = await until(page, (s) => changed(before, s), "the tapped drop");
      assert.deepEqual(after.field, move.field);
      assert.equal(after.score, before.score + move.points);

      const result = await playToResult(page, tapPiece);
      assert.ok(result.scoreReached || result.stalemate, "the stage ended");
      assert.ok(result.score >= after.score);
      assert.equal(result.mode, "NORMAL");
      const shown = await until(page, (s) => s.texts.ResultText !== undefined &&
        s.buttons.includes("RetryButton"), "the result's text and button");
      assert.ok(shown.texts.ResultText.startsWith(`Score ${result.score}\nTarget ${result.targetScore}`),
        shown.texts.ResultText);
      assert.deepEqual(problems, []);
    });
  });
});
