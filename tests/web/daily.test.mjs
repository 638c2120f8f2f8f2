// The daily puzzle in the browser: the same date gives every context the same field and pieces,
// drop after drop; a finished game's share link, opened in a fresh context, plays the run back
// to the same final field and score; a broken link says so in the menu.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, dragPiece, moves, openGame, playToResult, serveAndLaunch, settled, tapObject, until,
  withContext,
} from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// A page whose clock stands at noon of `day` (UTC), and whose share sheet keeps what it is given.
async function onDay(context, day) {
  await context.addInitScript((iso) => {
    const fixed = Date.parse(`${iso}T12:00:00.000Z`);
    const RealDate = Date;
    window.Date = class extends RealDate {
      constructor(...args) { super(...(args.length > 0 ? args : [fixed])); }
      static now() { return fixed; }
    };
    window.sharedTexts = [];
    navigator.share = (data) => { window.sharedTexts.push(data.text); return Promise.resolve(); };
  }, day);
}

async function startDaily(page) {
  await until(page, (s) => s.buttons.includes("DailyModeButton"), "the menu");
  await tapObject(page, "DailyModeButton");
  return until(page, (s) => s.sequence === "PLAY" && s.mode === "DAILY", "the daily game");
}

const board = (s) => ({ field: s.field, tray: s.tray, score: s.score });

describe("the daily puzzle", () => {
  test("is the same in two contexts on one date, drop after drop, and another date's differs",
    async () => {
      await withContext(browser, { timezoneId: "UTC" }, async (first) => {
        await withContext(browser, { timezoneId: "UTC" }, async (second) => {
          await onDay(first, "2026-03-14");
          await onDay(second, "2026-03-14");
          const a = (await openGame(first, server.url)).page;
          const b = (await openGame(second, server.url)).page;
          let nowA = await startDaily(a);
          let nowB = await startDaily(b);
          assert.equal(nowA.daily.date, "2026-03-14");
          assert.deepEqual(board(nowA), board(nowB));
          const start = board(nowA);
          for (let drop = 0; drop < 3; drop++) {
            const move = moves(nowA)[0];
            assert.ok(move, "a drop that fits");
            await dragPiece(a, move.slot, move.cell);
            await dragPiece(b, move.slot, move.cell);
            const beforeA = nowA;
            const beforeB = nowB;
            await until(a, (s) => changed(beforeA, s), "the drop");
            await until(b, (s) => changed(beforeB, s), "the drop");
            nowA = await settled(a);
            nowB = await settled(b);
            assert.deepEqual(board(nowA), board(nowB), `after drop ${drop + 1}`);
          }
          await withContext(browser, { timezoneId: "UTC" }, async (third) => {
            await onDay(third, "2026-03-15");
            const c = (await openGame(third, server.url)).page;
            const other = board(await startDaily(c));
            assert.notDeepEqual({ field: other.field, tray: other.tray },
              { field: start.field, tray: start.tray });
          });
        });
      });
    });

  test("shares a link that replays the run in a fresh context, and a broken one says so",
    async () => {
      let link;
      let result;
      await withContext(browser, { timezoneId: "UTC" }, async (context) => {
        await onDay(context, "2026-04-02");
        const { page, problems } = await openGame(context, server.url);
        await startDaily(page);
        result = await playToResult(page);
        await tapObject(page, "ShareButton");
        const said = await until(page, (s) => s.texts.ShareButtonText !== "Share", "the share");
        assert.equal(said.texts.ShareButtonText, "Shared", "the Web Share API was asked");
        const shared = await page.evaluate(() => window.sharedTexts);
        assert.equal(shared.length, 1);
        assert.match(shared[0], /^Six by Six daily 2026-04-02\nScore \d+ \/ target \d+/);
        link = shared[0].slice(shared[0].lastIndexOf("\n") + 1);
        assert.match(link, /\?replay=[A-Za-z0-9_-]+$/);
        assert.deepEqual(problems, []);
      });
      await withContext(browser, { timezoneId: "UTC" }, async (context) => {
        await onDay(context, "2026-04-02");
        const { page, problems } = await openGame(context, link);
        const replayed = await until(page, (s) => s.sequence === "RESULT", "the replay's end",
          60000);
        assert.equal(replayed.texts.StageEndTitleText, "Replay");
        assert.deepEqual(replayed.field, result.field);
        assert.equal(replayed.score, result.score);
        assert.deepEqual(problems, []);
      });
      await withContext(browser, { timezoneId: "UTC" }, async (context) => {
        await onDay(context, "2026-04-02");
        const { page } = await openGame(context, `${link.slice(0, -2)}!!`);
        const menu = await until(page, (s) => s.buttons.includes("DailyModeButton"), "the menu");
        assert.equal(menu.texts.NoticeText, "This replay link is damaged or incomplete.");
      });
    });
});
