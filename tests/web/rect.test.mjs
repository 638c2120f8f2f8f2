// window.puzzle.rect on a phone page: the CSS-pixel rectangle of a shown object, the one
// locate() gives the centre of, and where a touch reaches that object.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openGame, phone, serveAndLaunch, state, until, withContext } from "./harness.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

const rect = (page, name) => page.evaluate((n) => window.puzzle.rect(n), name);
// Both in one task, so that no frame moves the object between them.
const rectAndCentre = (page, name) =>
  page.evaluate((n) => [window.puzzle.rect(n), window.puzzle.locate(n)], name);

describe("window.puzzle.rect", () => {
  test("gives CSS-pixel rectangles around the located centres, null for what is not shown",
    async () => {
      await withContext(browser, async (context) => {
        const { page, problems } = await openGame(context, server.url);
        await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
        assert.equal(await rect(page, "NoSuchObject"), null);

        for (const name of ["StageModeButton", "SoundButton", "Field", "Cell0", "Cell35"]) {
          const [r, centre] = await rectAndCentre(page, name);
          assert.ok(r && r.width > 0 && r.height > 0, `${name}: ${JSON.stringify(r)}`);
          assert.ok(Math.abs(r.x + r.width / 2 - centre.x) < 0.01, `${name} centred across`);
          assert.ok(Math.abs(r.y + r.height / 2 - centre.y) < 0.01, `${name} centred down`);
          assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= phone.width &&
            r.y + r.height <= phone.height, `${name} on the page: ${JSON.stringify(r)}`);
        }

        // Page coordinates run down: row 0 is at the field's top, the cells of a row side by side.
        const field = await rect(page, "Field");
        const first = await rect(page, "Cell0");
        const next = await rect(page, "Cell1");
        const below = await rect(page, "Cell6");
        assert.ok(Math.abs(next.x - (first.x + first.width)) < 1, "side by side");
        assert.ok(Math.abs(below.y - (first.y + first.height)) < 1, "row 1 under row 0");
        assert.ok(first.x >= field.x - 0.5 && first.y >= field.y - 0.5, "inside the field");

        // A touch just inside the button's top-left corner reaches it.
        const button = await rect(page, "StageModeButton");
        await page.touchscreen.tap(button.x + 2, button.y + 2);
        await until(page, (s) => s.sequence !== "AWARE", "the game to start");
        // The menu goes with the frame that takes the game's screen up.
        await page.waitForFunction(() => window.puzzle.rect("StageModeButton") === null, null,
          { timeout: 10000 });
        assert.equal(await rect(page, "StageModeButton"), null, "the menu is hidden in a game");
        assert.ok((await state(page)).mode === "NORMAL");
        assert.deepEqual(problems, []);
      });
    });
});
