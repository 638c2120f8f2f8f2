// The web build in the browser's language: navigator.languages picks the shipped catalog, and
// the menu and a game read in it; an English browser sees the English texts exactly.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, openGame, serve, tapObject, until, withContext } from "./harness.mjs";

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
  { locale: "en-US", lang: undefined, stage: "Stage", endless: "Endless", hint: "Drag a piece onto the field" },
  { locale: "de-DE", lang: "de", stage: "Stufen", endless: "Endlos", hint: "Zieh ein Teil auf das Feld" },
  { locale: "ja-JP", lang: "ja", stage: "ステージ", endless: "エンドレス", hint: "ピースを盤面へドラッグ" },
  { locale: "pt-BR", lang: "pt_BR", stage: "Etapas", endless: "Infinito", hint: "Arraste uma peça até o tabuleiro" },
];

for (const expected of cases) {
  test(`a browser in ${expected.locale} shows the menu and a game in its language`, async () => {
    await withContext(browser, { locale: expected.locale }, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      const menu = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      assert.equal(menu.lang, expected.lang);
      assert.equal(menu.texts.StageModeButtonText, expected.stage);
      assert.equal(menu.texts.EndlessModeButtonText, expected.endless);
      await tapObject(page, "StageModeButton");
      const play = await until(page, (s) => s.sequence === "PLAY" && s.texts.HintText !== undefined,
        "play with its hint");
      assert.equal(play.texts.HintText, expected.hint);
      assert.deepEqual(problems, []);
    });
  });
}
