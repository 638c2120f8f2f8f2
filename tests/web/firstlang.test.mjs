// A first visit in another language than English: the page fetches the language's file beside
// the program and the game waits for it, so every frame from the first shows the player's
// language; a saved choice wins over the browser's languages; a missing or late file shows
// English and the game starts all the same. The page's pick and the game's pick are one rule.
import assert from "node:assert/strict";
import { test } from "node:test";
import { phoneContext, serveAndLaunch, until, waitForFirstFrame } from "./harness.mjs";
import { KEY, blankPage, prefsText, seedStore } from "./store.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// Before the page's scripts: the game's snapshot taken right after its first frame is marked and
// then once an animation frame, into window.samples. With `languages`, navigator.languages
// says them.
function sampleFromFirstFrame(languages) {
  if (languages) {
    Object.defineProperty(Navigator.prototype, "languages", { get: () => languages.slice() });
    Object.defineProperty(Navigator.prototype, "language", { get: () => languages[0] ?? "" });
  }
  window.samples = [];
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const made = mark(name, ...rest);
    if (name === "first-frame") {
      const take = () => {
        window.samples.push(window.puzzle.state());
        if (window.samples.length < 30) requestAnimationFrame(take);
      };
      queueMicrotask(take);
    }
    return made;
  };
}

// Opens the game in `context` with the sampler, `route` handling lang/ requests if given; the
// page, the lang/ files it asked for, its console's warnings and errors.
async function open(context, { languages, route } = {}) {
  await context.addInitScript(sampleFromFirstFrame, languages);
  const page = await context.newPage();
  const asked = [];
  const warnings = [];
  const problems = [];
  page.on("request", (request) => {
    const { pathname } = new URL(request.url());
    if (pathname.startsWith("/lang/")) asked.push(pathname.slice("/lang/".length));
  });
  page.on("console", (message) => {
    if (message.type() === "warning") warnings.push(message.text());
    if (message.type() === "error") problems.push(message.text());
  });
  page.on("pageerror", (error) => problems.push(error.message));
  if (route) await page.route("**/lang/*.lang", route);
  await page.goto(server.url);
  await waitForFirstFrame(page);
  return { page, asked, warnings, problems };
}

const samples = async (page) => {
  await page.waitForFunction(() => window.samples.length >= 30);
  return page.evaluate(() => window.samples);
};
const menuShown = (s) => s.buttons.includes("StageModeButton");

// The menu's texts in English, to tell an English text from a translated one.
let english;
async function englishMenu() {
  if (!english) {
    const context = await phoneContext(browser, { locale: "en-US" });
    try {
      const { page } = await open(context);
      english = (await until(page, menuShown, "the English menu")).texts;
    } finally {
      await context.close();
    }
  }
  return english;
}

// The sampled frames' texts that read as English where the language has its own.
function englishIn(frames, shown, englishTexts) {
  const found = [];
  for (const [index, frame] of frames.entries()) {
    for (const [name, text] of Object.entries(frame.texts)) {
      if (text !== "" && text === englishTexts[name] && shown[name] !== englishTexts[name]) {
        found.push(`frame ${index}: ${name} "${text}"`);
      }
    }
  }
  return found;
}

for (const { locale, lang, stage } of [
  { locale: "de-DE", lang: "de", stage: "Stufen" },
  { locale: "ja-JP", lang: "ja", stage: "ステージ" },
]) {
  test(`a first visit in ${locale} shows ${lang} from the first frame`, async () => {
    const englishTexts = await englishMenu();
    const context = await phoneContext(browser, { locale });
    try {
      const { page, asked, warnings, problems } = await open(context);
      const frames = await samples(page);
      assert.deepEqual(frames.map((frame) => frame.lang), frames.map(() => lang));
      assert.equal(frames.find(menuShown)?.texts.StageModeButtonText, stage);
      const shown = frames.at(-1).texts;
      assert.deepEqual(englishIn(frames, shown, englishTexts), []);
      // Fetched once, by the page: the game found it there.
      assert.deepEqual(asked, [`${lang}.lang`]);
      assert.deepEqual(warnings.filter((line) => line.includes("lang/")), []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

test("an English browser fetches no language file", async () => {
  const context = await phoneContext(browser, { locale: "en-US" });
  try {
    const { page, asked, problems } = await open(context);
    const frames = await samples(page);
    assert.deepEqual(frames.map((frame) => frame.lang), frames.map(() => undefined));
    assert.deepEqual(asked, []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a saved choice wins over the browser's language from the first frame", async () => {
  const context = await phoneContext(browser, { locale: "de-DE" });
  try {
    const blank = await context.newPage();
    await blank.goto(blankPage(server.url));
    await seedStore(blank, { indexed: { [KEY]: prefsText({ string: { key_language: "ja" } }) } });
    await blank.close();
    const { page, asked, problems } = await open(context);
    const frames = await samples(page);
    assert.deepEqual(frames.map((frame) => frame.lang), frames.map(() => "ja"));
    assert.equal(frames.find(menuShown)?.texts.LanguageButtonText, "日本語");
    assert.deepEqual(asked, ["ja.lang"]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a missing language file shows English with one warning, and the game plays", async () => {
  const context = await phoneContext(browser, { locale: "de-DE" });
  try {
    const { page, warnings, problems } = await open(context, {
      route: (route) => route.fulfill({ status: 404, body: "" }),
    });
    const frames = await samples(page);
    assert.deepEqual(frames.map((frame) => frame.lang), frames.map(() => undefined));
    assert.equal(frames.find(menuShown)?.texts.StageModeButtonText, "Stage");
    assert.equal(warnings.filter((line) => line.includes("texts:")).length, 1, warnings.join("\n"));
    assert.deepEqual(problems.filter((line) => !line.includes("404")), []);
    const at = await page.evaluate(() => window.puzzle.locate("StageModeButton"));
    await page.touchscreen.tap(at.x, at.y);
    await until(page, (s) => s.sequence === "PLAY", "a game");
  } finally {
    await context.close();
  }
});

test("a language file that is late shows English, then the language once it comes", async () => {
  const context = await phoneContext(browser, { locale: "de-DE" });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  try {
    const { page, warnings, problems } = await open(context, {
      route: async (route) => {
        await held;
        await route.continue();
      },
    });
    const frames = await samples(page);
    assert.equal(frames[0].lang, undefined);
    assert.deepEqual(warnings.filter((line) => line.includes("lang/de.lang")).length, 1,
      warnings.join("\n"));
    release();
    // The menu is built again in the language a frame or so after the language changed.
    const german = await until(page, (s) => menuShown(s) && s.lang === "de" &&
      s.texts.LanguageButtonText === "Deutsch", "the German menu");
    assert.equal(german.texts.StageModeButtonText, "Stufen");
    assert.deepEqual(problems, []);
  } finally {
    release();
    await context.close();
  }
});

// The page picks the file to fetch and the game the language to show, each by its own code:
// over these preferences both pick the same, and the page's file is the one the game shows.
const preferences = [
  [["de-DE"], "de"],
  [["de-AT", "en"], "de"],
  [["en-GB", "de"], undefined],
  [["pt-PT"], "pt_BR"],
  [["PT_br"], "pt_BR"],
  [["fr-CA"], "fr"],
  [["es-419"], "es"],
  [["zh"], "zh_CN"],
  [["zh-SG"], "zh_CN"],
  [["zh-Hans-HK"], "zh_CN"],
  [["zh-TW", "ja"], "ja"],
  [["zh-Hant"], undefined],
  [["zh-HK", "ko-KR"], "ko"],
  [["x-private", "ru-RU"], "ru"],
  [["", "tr"], "tr"],
  [["nl-NL", "id-ID"], "id"],
  [["deu-DE", "it"], "it"],
  [["d-DE", "it-CH"], "it"],
  [["nl", "sv"], undefined],
];

test("the page's pick of a language file and the game's language agree", async () => {
  const check = async ([languages, lang]) => {
    const context = await phoneContext(browser);
    try {
      const { page, asked } = await open(context, { languages });
      const [first] = await samples(page);
      return { languages, shown: first.lang, asked };
    } finally {
      await context.close();
    }
  };
  const seen = [];
  for (let start = 0; start < preferences.length; start += 4) {
    seen.push(...await Promise.all(preferences.slice(start, start + 4).map(check)));
  }
  assert.deepEqual(seen, preferences.map(([languages, lang]) =>
    ({ languages, shown: lang, asked: lang ? [`${lang}.lang`] : [] })));
});
