// The web build in the browser's language: navigator.languages picks the shipped language, whose
// file is fetched beside the page; the menu, a game and a clear's text read in it, and an English
// browser sees the English texts exactly. The menu's language button switches the language and
// the choice outlives a reload.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  changed, dragPiece, launch, moves, openGame, serve, settled, tapObject, until,
  waitForFirstFrame, withContext,
} from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const cases = [
  {
    locale: "en-US", lang: undefined, name: "English", stage: "Stage", endless: "Endless",
    daily: "Daily", hint: "Drag a piece onto the field", clear: /^\d+ panels\n\d+ line bonus$/,
  },
  {
    locale: "de-DE", lang: "de", name: "Deutsch", stage: "Stufen", endless: "Endlos",
    daily: "Täglich", hint: "Zieh ein Teil auf das Feld", clear: /^\d+ Felder?\n\d+ Linienbonus$/,
  },
  {
    locale: "ja-JP", lang: "ja", name: "日本語", stage: "ステージ", endless: "エンドレス",
    daily: "デイリー", hint: "ピースを盤面へドラッグ", clear: /^\d+マス\n\d+ライン ボーナス$/,
  },
  {
    locale: "pt-BR", lang: "pt_BR", name: "Português", stage: "Etapas", endless: "Infinito",
    daily: "Diário", hint: "Arraste uma peça até o tabuleiro", clear: /^\d+ casas?\n\d+ bônus de linha$/,
  },
];

// The menu once it shows `lang`'s texts (a language's file may still be on its way at first).
const menuIn = (page, expected) => until(page, (s) => s.buttons.includes("StageModeButton") &&
  s.lang === expected.lang && s.texts.LanguageButtonText === expected.name,
  `the menu in ${expected.lang ?? "English"}`, 15000);

// Drops the best-scoring piece until one clears; the text the clear shows.
async function clearText(page) {
  for (let drop = 0; drop < 20; ++drop) {
    const before = await settled(page);
    if (before.sequence !== "PLAY") break;
    const options = moves(before).sort((a, b) => b.points - a.points);
    if (options.length === 0) break;
    await dragPiece(page, options[0].slot, options[0].cell);
    if (options[0].points > 0) {
      const shown = await until(page, (s) => (s.texts.DeleteScoreText ?? "") !== "",
        "the clear's text");
      return shown.texts.DeleteScoreText;
    }
    await until(page, (s) => changed(before, s), "the drop");
  }
  throw new Error("no clear in 20 drops");
}

for (const expected of cases) {
  test(`a browser in ${expected.locale} shows the menu, a game and a clear in its language`,
    async () => {
      await withContext(browser, { locale: expected.locale }, async (context) => {
        const { page, problems } = await openGame(context, server.url);
        const menu = await menuIn(page, expected);
        assert.equal(menu.texts.StageModeButtonText, expected.stage);
        assert.equal(menu.texts.EndlessModeButtonText, expected.endless);
        assert.equal(menu.texts.DailyModeButtonText, expected.daily);
        await tapObject(page, "StageModeButton");
        const play = await until(page, (s) => s.sequence === "PLAY" && s.texts.HintText !== undefined,
          "play with its hint");
        assert.equal(play.texts.HintText, expected.hint);
        assert.match(await clearText(page), expected.clear);
        assert.deepEqual(problems, []);
      });
    });
}

test("the language button switches the language, and the choice outlives a reload", async () => {
  await withContext(browser, { locale: "de-DE" }, async (context) => {
    const { page, problems } = await openGame(context, server.url);
    await menuIn(page, cases[1]);
    // After German in the button's order: Italian, then Russian.
    await tapObject(page, "LanguageButton");
    const italian = await menuIn(page, { lang: "it", name: "Italiano" });
    assert.equal(italian.texts.StageModeButtonText, "Livelli");
    await tapObject(page, "LanguageButton");
    const russian = await menuIn(page, { lang: "ru", name: "Русский" });
    assert.equal(russian.texts.StageModeButtonText, "Этапы");

    await page.reload();
    await waitForFirstFrame(page);
    const reloaded = await menuIn(page, { lang: "ru", name: "Русский" });
    assert.equal(reloaded.texts.EndlessModeButtonText, "Бесконечно");
    assert.deepEqual(problems, []);
  });
});

test("a language's file is not installed on the first visit, but kept once fetched", async () => {
  await withContext(browser, { locale: "en-US" }, async (context) => {
    const { page, problems } = await openGame(context, server.url);
    await menuIn(page, cases[0]);
    // Once the worker is installed, a page it controls (reloaded if need be).
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
      location.reload(), null, { timeout: 10000 }).catch(() => {});
    await waitForFirstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await menuIn(page, cases[0]);
    const kept = () => page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys()) {
          names.push(new URL(request.url).pathname);
        }
      }
      return names;
    });
    const installed = await kept();
    assert.ok(installed.some((name) => name.endsWith(".wasm")), JSON.stringify(installed));
    assert.deepEqual(installed.filter((name) => name.includes("/lang/")), []);

    await tapObject(page, "LanguageButton");
    await menuIn(page, { lang: "es", name: "Español" });
    assert.deepEqual((await kept()).filter((name) => name.includes("/lang/")), ["/lang/es.lang"]);

    // Offline, the kept file still shows the chosen language.
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    const offline = await menuIn(page, { lang: "es", name: "Español" });
    assert.equal(offline.texts.StageModeButtonText, "Fases");
    assert.deepEqual(problems.filter((p) => !p.includes("ERR_INTERNET_DISCONNECTED")), []);
  });
});
