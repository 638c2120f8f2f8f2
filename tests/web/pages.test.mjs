// The game's own pages as the built site serves them, in every language: each says its language,
// has a title and a description of its own, and its links stay within the site, one of them to
// its language's other page. The first visit downloads English's pages only; another language's
// page is kept by the worker once opened, when its bytes are this build's, and opens offline.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, test } from "node:test";
import { phoneContext, serveAndLaunch, site, waitForFirstFrame, withContext } from "./harness.mjs";
import { host } from "./hosting.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// Each language's folder and the language tag its pages declare.
const LANGUAGES = {
  en: "en", es: "es", pt_BR: "pt-BR", fr: "fr", de: "de", it: "it", ru: "ru", tr: "tr",
  id: "id", ja: "ja", ko: "ko", zh_CN: "zh-CN",
};
const PAGES = ["privacy_policy.html", "accessibility.html"];
const LATER = /^\/(?!en\/)[^/]+\/[^/]+\.html$/;

// What a reader and a search engine see of a page.
const read = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  title: document.title,
  heading: document.querySelector("h1")?.textContent ?? "",
  description: document.querySelector('meta[name="description"]')?.content ?? "",
  links: Array.from(document.querySelectorAll("a[href]"), (a) => a.href),
}));

describe("the pages in every language", () => {
  test("the site has both pages in each language, and no folder of pages besides", () => {
    const folders = fs.readdirSync(site, { withFileTypes: true })
      .filter((entry) => entry.isDirectory() &&
        fs.readdirSync(path.join(site, entry.name)).some((name) => name.endsWith(".html")))
      .map((entry) => entry.name);
    assert.deepEqual(folders.sort(), Object.keys(LANGUAGES).sort());
    for (const folder of folders) {
      assert.deepEqual(fs.readdirSync(path.join(site, folder)).sort(), [...PAGES].sort(), folder);
    }
  });

  test("each says its language, has its own title and description, and links within the site",
    async () => {
      await withContext(browser, async (context) => {
        const page = await context.newPage();
        const english = {};
        for (const [folder, lang] of Object.entries(LANGUAGES)) {
          for (const name of PAGES) {
            const address = new URL(`${folder}/${name}`, server.url).href;
            const response = await page.goto(address);
            assert.equal(response.status(), 200, address);
            const seen = await read(page);
            assert.equal(seen.lang, lang, address);
            assert.ok(seen.title.startsWith("Six by Six") && seen.title !== "Six by Six", address);
            assert.equal(seen.heading, seen.title, address);
            assert.ok(seen.description.length >= 20, address);
            if (folder === "en") {
              english[name] = seen;
            } else {
              assert.notEqual(seen.title, english[name].title, address);
              assert.notEqual(seen.description, english[name].description, address);
            }
            const other = PAGES.find((p) => p !== name);
            assert.ok(seen.links.includes(new URL(other, address).href), `${address}: ${seen.links}`);
            for (const link of seen.links) {
              assert.equal(new URL(link).origin, new URL(server.url).origin, `${address}: ${link}`);
              const linked = await context.request.get(link);
              assert.equal(linked.status(), 200, `${address}: ${link}`);
            }
          }
        }
      });
    });
});

describe("the worker and the other languages' pages", () => {
  test("the first visit fetches none; one opened is kept if it is this build's, and opens offline",
    async () => {
      const hosted = await host(() => "no-cache");
      const context = await phoneContext(browser);
      // Another build's German accessibility page, as a host caught half-way would serve it.
      const other = fs.mkdtempSync(path.join(os.tmpdir(), "puzzle-pages-"));
      fs.mkdirSync(path.join(other, "de"));
      fs.writeFileSync(path.join(other, "de/accessibility.html"),
        fs.readFileSync(path.join(site, "de/accessibility.html"), "utf8")
          .replace("</main>", "<p>Eine andere Fassung.</p>\n</main>"));
      const kept = (page, name) => page.evaluate(async (n) => {
        const response = await caches.match(n);
        return response ? response.text() : null;
      }, new URL(name, hosted.url).href);
      const open = async (name) => {
        const page = await context.newPage();
        const response = await page.goto(new URL(name, hosted.url).href);
        return { page, status: response.status(), seen: await read(page) };
      };
      try {
        hosted.use(site);
        const game = await context.newPage();
        await game.goto(hosted.url);
        await waitForFirstFrame(game);
        await game.evaluate(() => navigator.serviceWorker.ready);
        await game.waitForFunction(() => navigator.serviceWorker.controller !== null);
        assert.deepEqual(hosted.requests.filter((r) => LATER.test(r)), []);
        assert.equal(await kept(game, "de/privacy_policy.html"), null);
        assert.ok(await kept(game, "en/privacy_policy.html"));

        const german = await open("de/privacy_policy.html");
        assert.equal(german.seen.lang, "de");
        assert.equal(await kept(game, "de/privacy_policy.html"),
          fs.readFileSync(path.join(site, "de/privacy_policy.html"), "utf8"));

        hosted.use(other, site);
        const stale = await open("de/accessibility.html");
        assert.equal(stale.status, 200);
        assert.equal(stale.seen.lang, "de");
        assert.equal(await kept(game, "de/accessibility.html"), null);

        // A host that has nothing any more: what was kept still opens, the rest does not.
        hosted.use();
        const offline = await open("de/privacy_policy.html");
        assert.equal(offline.status, 200);
        assert.deepEqual(offline.seen, german.seen);
        const status = (name) => game.evaluate(async (n) => (await fetch(n)).status, name);
        assert.equal(await status("ja/privacy_policy.html"), 404);
        assert.equal((await open("en/accessibility.html")).status, 200);
      } finally {
        await context.close();
        await hosted.stop();
        fs.rmSync(other, { recursive: true, force: true });
      }
    });
});
