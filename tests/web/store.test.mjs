// Saved values in the browser: kept in IndexedDB (strict commits), read from localStorage where
// they were kept before, never replaced by a store that could not be read, and an unreadable text
// kept under a second key before the first save replaces it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  changed, dragPiece, moves, openGame, phoneContext, serveAndLaunch, settled, tapObject, until,
  waitForFirstFrame,
} from "./harness.mjs";
import { ASIDE, KEY, blankPage, prefsText, readStore, seedStore } from "./store.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

const saved = prefsText({ int: { key_level: 7 }, float: { key_highScore: 123 } });

// A fresh browser profile holding `stored` before the game's first start; faults are set up by
// `fault` on pages opened with "?fault" only, so that the test reads the store without them.
async function profile(stored, fault = () => {}) {
  const context = await phoneContext(browser);
  await context.addInitScript(`if (location.search === "?fault") (${fault})();`);
  const page = await context.newPage();
  await page.goto(blankPage(server.url));
  await seedStore(page, stored);
  return { context, page };
}

// Starts a stage game and makes its first fitting drop, which saves the game in progress.
async function dropOnce(page) {
  await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
  await tapObject(page, "StageModeButton");
  const before = await until(page, (s) => s.sequence === "PLAY", "play to begin");
  const move = moves(before)[0];
  await dragPiece(page, move.slot, move.cell);
  return until(page, (s) => changed(before, s), "the drop");
}

// The store as read from a page without the game, once `done` holds for it.
async function storeWhen(page, done, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const store = await readStore(page);
    if (done(store)) return store;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(store)}`);
    await page.waitForTimeout(50);
  }
}

const inProgress = (text) => text !== undefined && "key_gameInProgress" in JSON.parse(text).string;

describe("saved values from before, in localStorage", () => {
  test("are read at the first start, then kept in IndexedDB and no longer in localStorage", async () => {
    const { context, page: blank } = await profile({ local: { [KEY]: saved } });
    try {
      const { page, problems, warnings } = await openGame(context, server.url);
      const first = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      assert.equal(first.level, 7);
      assert.equal(first.highScore, 123);
      await dropOnce(page);
      const store = await storeWhen(blank, (s) => inProgress(s.indexed[KEY]), "the save");
      const text = JSON.parse(store.indexed[KEY]);
      assert.equal(text.int.key_level, 7);
      assert.equal(text.float.key_highScore, 123);
      await storeWhen(blank, (s) => !(KEY in s.local), "the old copy to go");
      await page.reload();
      await waitForFirstFrame(page);
      const again = await until(page, (s) => s.buttons.includes("ContinueButton"), "the offer");
      assert.equal(again.level, 7);
      assert.deepEqual(problems, []);
      assert.deepEqual(warnings.filter((w) => w.startsWith("[warning]")), []);
    } finally {
      await context.close();
    }
  });

  test("stay in localStorage where the browser has no IndexedDB", async () => {
    const { context, page: blank } = await profile({ local: { [KEY]: saved } }, () => {
      Object.defineProperty(window, "indexedDB", { value: undefined });
    });
    try {
      const { page, problems, warnings } = await openGame(context, `${server.url}?fault`);
      assert.equal((await until(page, (s) => s.buttons.length > 0, "the menu")).level, 7);
      await dropOnce(page);
      const store = await storeWhen(blank, (s) => inProgress(s.local[KEY]), "the save");
      assert.equal(JSON.parse(store.local[KEY]).int.key_level, 7);
      assert.deepEqual(store.indexed, {});
      await page.reload();
      await waitForFirstFrame(page);
      await until(page, (s) => s.buttons.includes("ContinueButton"), "the offer");
      assert.deepEqual(problems, []);
      assert.deepEqual(warnings.filter((w) => w.startsWith("[warning]")), []);
    } finally {
      await context.close();
    }
  });
});

describe("one page saving again and again", () => {
  test("keeps each save's values and its game, drop after drop", async () => {
    const { context, page: blank } = await profile({ indexed: { [KEY]: saved } });
    try {
      const { page, problems } = await openGame(context, server.url);
      let now = await dropOnce(page);
      for (let drop = 0; drop < 3; ++drop) {
        now = await settled(page);
        assert.equal(now.sequence, "PLAY", "the page's own earlier save is no other copy's");
        const move = moves(now)[0];
        await dragPiece(page, move.slot, move.cell);
        now = await until(page, (s) => changed(now, s), "the drop");
      }
      const store = await storeWhen(blank, (s) => inProgress(s.indexed[KEY]) &&
        JSON.parse(JSON.parse(s.indexed[KEY]).string.key_gameInProgress).score === now.score,
        "the last drop's save");
      assert.equal(JSON.parse(store.indexed[KEY]).int.key_level, 7);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe("a store the browser cannot read", () => {
  for (const [what, stored, fault] of [
    ["localStorage.getItem throws (values from before)", { local: { [KEY]: saved } }, () => {
      Storage.prototype.getItem = () => { throw new DOMException("refused", "SecurityError"); };
    }],
    ["the IndexedDB read throws", { indexed: { [KEY]: saved } }, () => {
      IDBObjectStore.prototype.get = () => { throw new DOMException("refused", "UnknownError"); };
    }],
    // As Safari 14 could on a first load.
    ["IndexedDB never answers", { indexed: { [KEY]: saved } }, () => {
      IDBFactory.prototype.open = () => ({});
    }],
    ["IndexedDB does not open", { indexed: { [KEY]: saved } }, () => {
      IDBFactory.prototype.open = function () {
        const request = { result: undefined, error: new DOMException("refused", "UnknownError") };
        setTimeout(() => request.onerror?.({ target: request }), 0);
        return request;
      };
    }],
  ]) {
    test(`is left as it is for the session, with one warning, when ${what}`, async () => {
      const { context, page: blank } = await profile(stored, fault);
      try {
        const { page, problems, warnings } = await openGame(context, `${server.url}?fault`);
        const after = await dropOnce(page);
        assert.equal(after.level, 0);
        assert.equal(warnings.filter((w) => w.includes("cannot be used")).length, 1, warnings.join("\n"));
        assert.deepEqual(problems, []);
        await page.waitForTimeout(300);
        const store = await readStore(blank);
        assert.deepEqual(store, { indexed: stored.indexed ?? {}, local: stored.local ?? {} });
        // Once the browser reads again, the values are all there.
        await page.goto(server.url);
        await waitForFirstFrame(page);
        const menu = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
        assert.equal(menu.level, 7);
        assert.equal(menu.highScore, 123);
      } finally {
        await context.close();
      }
    });
  }
});

describe("a stored text that does not read", () => {
  const truncated = saved.slice(0, -10);
  // A lone surrogate in one string value, as a character and as a JSON escape: the rest reads.
  const lone = (surrogate) => '{"int":{"key_level":7},"float":{"key_highScore":123},' +
    `"string":{"key_interstitialstoptime":"2024/02/29 ${surrogate}09:03:00"}}`;
  for (const [what, place, text, level] of [
    ["cut short, in IndexedDB", "indexed", truncated, 0],
    ["cut short, in localStorage from before", "local", truncated, 0],
    ["with a lone surrogate in one value", "indexed", lone("\ud800"), 7],
    ["with a lone surrogate in localStorage from before", "local", lone("\udc00"), 7],
    ["with a lone surrogate escaped in JSON", "indexed", lone("\\ud800"), 7],
  ]) {
    test(`is kept under a second key before the first save replaces it: ${what}`, async () => {
      const { context, page: blank } = await profile({ [place]: { [KEY]: text } });
      try {
        const { page, problems } = await openGame(context, server.url);
        const menu = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
        assert.equal(menu.level, level);
        assert.equal(menu.highScore, level === 0 ? 0 : 123);
        await dropOnce(page);
        const store = await storeWhen(blank, (s) => inProgress(s.indexed[KEY]), "the save");
        assert.equal(store.indexed[ASIDE], text);
        assert.equal(JSON.parse(store.indexed[KEY]).int.key_level ?? 0, level);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe("writes the browser refuses after taking them", () => {
  test("are reported once, and the values last the session", async () => {
    // As a full quota does: the transaction aborts after the put was accepted.
    const { context } = await profile({}, () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    });
    try {
      const { page, problems, warnings } = await openGame(context, `${server.url}?fault`);
      let now = await dropOnce(page);
      for (let drop = 0; drop < 2; drop++) {
        const move = moves(await settled(page))[0];
        await dragPiece(page, move.slot, move.cell);
        now = await until(page, (s) => changed(now, s), "another drop");
      }
      assert.equal(warnings.filter((w) => w.includes("could not be written")).length, 1, warnings.join("\n"));
      assert.deepEqual(problems.filter((p) => !p.includes("AbortError")), []);
    } finally {
      await context.close();
    }
  });
});
