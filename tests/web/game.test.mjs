// The web build played as a phone player would: touch only, in Debian's Chromium. One game is
// carried through the tests of this file in order (menu, start, drops, result, reload); a page
// closed mid-game, the offline, refusing-storage and rotation cases get pages of their own.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  changed, dragPiece, fingerLift, locate, moves, openGame, phone, phoneContext, playToResult,
  serveAndLaunch, settled, state, tapObject, until, waitForFirstFrame, withContext,
} from "./harness.mjs";
import { KEY, readStore } from "./store.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

const playing = (page) => until(page, (s) => s.sequence === "PLAY", "play to begin");

// From the menu, a tap on Stage and on into play: the snapshot as play begins.
async function startStage(page) {
  await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
  await tapObject(page, "StageModeButton");
  return playing(page);
}

// From the menu into a stage game, then the first fitting drop: the snapshots either side of it.
async function startAndDropFirstFit(page) {
  const before = await startStage(page);
  const move = moves(before)[0];
  await dragPiece(page, move.slot, move.cell);
  const after = await until(page, (s) => changed(before, s), "the drop");
  return { before, move, after };
}

describe("a game on a phone", () => {
  let context;
  let game;

  before(async () => {
    context = await phoneContext(browser);
    game = await openGame(context, server.url);
  });
  after(() => context.close());

  test("loads without console errors and shows the menu over the demonstration", async () => {
    const { page } = game;
    const first = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
    assert.deepEqual(first.scenes, ["Game", "Main"]);
    assert.equal(first.sequence, "AWARE");
    assert.deepEqual(first.screens, ["AwareScreen"]);
    // The demonstration keeps playing under the menu.
    await until(page, (s) => s.field.join() !== first.field.join(), "a demonstration drop");
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return { width: c.width, height: c.height, css: c.clientWidth };
    });
    assert.deepEqual(canvas, { width: phone.width * 2, height: phone.height * 2, css: phone.width });
    assert.deepEqual(game.problems, []);
  });

  test("a tap on the stage button starts a game", async () => {
    const { page } = game;
    await tapObject(page, "StageModeButton");
    const snapshot = await playing(page);
    assert.equal(snapshot.mode, "NORMAL");
    assert.equal(snapshot.score, 0);
    assert.equal(await locate(page, "StageModeButton"), null);
  });

  test("a misfit drop changes nothing", async () => {
    const { page } = game;
    const before = await settled(page);
    const fitting = new Set(moves(before).filter((m) => m.slot === 0).map((m) => m.cell));
    const misfit = [...Array(36).keys()].find((cell) => !fitting.has(cell));
    assert.notEqual(misfit, undefined);
    await dragPiece(page, 0, misfit);
    await page.waitForTimeout(200);
    const after = await settled(page);
    assert.deepEqual(after.field, before.field);
    assert.deepEqual(after.tray, before.tray);
    assert.equal(after.score, before.score);
  });

  test("a drop onto a fitting cell changes the field and score as the rules say", async () => {
    const { page } = game;
    const before = await settled(page);
    // The best-scoring drop shows the clearing; any fitting one shows the placement.
    const options = moves(before).sort((a, b) => b.points - a.points);
    assert.ok(options.length > 0, "the tray has a fitting piece");
    const move = options[0];
    await dragPiece(page, move.slot, move.cell);
    const after = await until(page, (s) => changed(before, s), "the drop");
    assert.deepEqual(after.field, move.field);
    assert.equal(after.score, before.score + move.points);
    assert.notDeepEqual(after.tray[move.slot], []);
  });

  test("the result screen appears at the end of the stage", async () => {
    const end = await playToResult(game.page);
    assert.ok(end.scoreReached || end.stalemate);
    assert.deepEqual(game.problems, []);
  });

  test("a reload keeps the level", async () => {
    const { page } = game;
    const cleared = await state(page);
    const level = await until(page, (s) => s.level === (cleared.scoreReached ? 1 : 0),
      "the level to be saved");
    await page.reload();
    await waitForFirstFrame(page);
    const reloaded = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
    assert.equal(reloaded.level, level.level);
    assert.equal(reloaded.texts.LevelText, `lv${level.level + 1}`);
  });
});

describe("a page closed in the middle of a game", () => {
  test("offers Continue when opened again, and gives back the field, tray and score", async () => {
    await withContext(browser, async (context) => {
      let { page, problems } = await openGame(context, server.url);
      await startAndDropFirstFit(page);
      const before = await settled(page);
      const move = moves(before)[0];
      assert.ok(move, "a second piece fits");
      await dragPiece(page, move.slot, move.cell);
      const left = await until(page, (s) => changed(before, s), "the second drop");
      assert.deepEqual(problems, []);
      await page.close();

      ({ page, problems } = await openGame(context, server.url));
      const menu = await until(page, (s) => s.buttons.includes("ContinueButton"), "the offer");
      assert.equal(menu.texts.ContinueButtonText,
        `Continue Stage: ${left.score} point${left.score === 1 ? "" : "s"}`);
      await tapObject(page, "ContinueButton");
      const resumed = await playing(page);
      assert.deepEqual(resumed.field, left.field);
      assert.deepEqual(resumed.tray, left.tray);
      assert.equal(resumed.score, left.score);
      assert.deepEqual(problems, []);
    });
  });
});

describe("offline after the first visit", () => {
  test("a reload with the network cut still starts and plays", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
        location.reload(), null, { timeout: 10000 }).catch(() => {});
      await context.setOffline(true);
      await page.reload();
      await waitForFirstFrame(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const { before, move, after } = await startAndDropFirstFit(page);
      assert.deepEqual(after.field, move.field);
      assert.deepEqual(problems.filter((p) => !p.includes("ERR_INTERNET_DISCONNECTED")), []);
    });
  });
});

describe("a browser that refuses storage", () => {
  test("keeps the game playable, its values for the session, and warns once", async () => {
    await withContext(browser, async (context) => {
      await context.addInitScript(() => {
        const refuse = () => { throw new DOMException("refused", "QuotaExceededError"); };
        Storage.prototype.setItem = refuse;
        IDBObjectStore.prototype.put = refuse;
      });
      const { page, problems, warnings } = await openGame(context, server.url);
      const { before, move, after } = await startAndDropFirstFit(page);
      assert.equal(after.score, before.score + move.points);
      // The result saves the level: refused, it lives on in memory.
      const end = await playToResult(page);
      await until(page, (s) => s.level === (end.scoreReached ? 1 : 0), "the level in memory");
      assert.deepEqual(problems, []);
      assert.equal(warnings.filter((w) => w.includes("could not be written")).length, 1);
    });
  });
});

describe("turning the phone", () => {
  test("keeps the field whole and on screen", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      const before = await startStage(page);
      await page.setViewportSize({ width: phone.height, height: phone.width });
      await page.waitForFunction(() => document.getElementById("screen").width === 844 * 2);
      await page.waitForTimeout(100);
      const after = await state(page);
      assert.deepEqual(after.field, before.field);
      for (let cell = 0; cell < 36; cell++) {
        const at = await locate(page, `Cell${cell}`);
        assert.ok(at && at.x > 0 && at.x < phone.height && at.y > 0 && at.y < phone.width,
          `cell ${cell} on screen: ${JSON.stringify(at)}`);
      }
      // Still playable sideways.
      const move = moves(after)[0];
      await dragPiece(page, move.slot, move.cell);
      const dropped = await until(page, (s) => changed(after, s), "the drop");
      assert.deepEqual(dropped.field, move.field);
      assert.deepEqual(problems, []);
    });
  });
});

describe("the banner", () => {
  // 320 x 50 density-independent pixels, as advert networks size it: CSS pixels on the page,
  // 640 x 100 pixels of the canvas at device pixel ratio 2.
  test("is 50 CSS pixels tall at the bottom centre, in a game begun before it was ready", async (t) => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await startStage(page);
      let shown;
      try {
        shown = await until(page, (s) => s.ads.banner === "SHOW", "the banner", 6000);
      } catch {
        // The shipped network fills nine requests in ten and a banner is asked for once.
        t.skip("no banner was filled this time");
        return;
      }
      // Under load the count-down may still be on when it comes: any screen of the game.
      assert.ok(["LOADING", "COUNTDOWN", "PLAY"].includes(shown.sequence), shown.sequence);
      // The banner's object shows in the frame after its state says so.
      await page.waitForFunction(() => window.puzzle.locate("BannerAd") !== null, null,
        { timeout: 10000 });
      const at = await locate(page, "BannerAd");
      assert.ok(Math.abs(at.x - phone.width / 2) < 1, JSON.stringify(at));
      assert.ok(Math.abs(at.y - (phone.height - 25)) < 1, `centre 25 CSS px up: ${JSON.stringify(at)}`);
      assert.deepEqual(problems, []);
    });
  });
});

describe("sound", () => {
  test("waits for the first touch, then makes each sound's buffer as it is first played", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      const audio = () => page.evaluate(() => {
        const a = window.Module.puzzleAudio;
        return { context: a.context !== null, running: a.context?.state === "running",
          buffers: Object.keys(a.buffers).sort(), waiting: Object.keys(a.waiting).sort() };
      });
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      // Made between the frames after the first: wait until every one waits for the touch.
      await page.waitForFunction(async () => {
        const count = () => Object.keys(window.Module.puzzleAudio.waiting).length;
        const before = count();
        await new Promise((done) => setTimeout(done, 300));
        return before > 0 && count() === before;
      }, null, { timeout: 10000 });
      const untouched = await audio();
      assert.equal(untouched.context, false);
      assert.deepEqual(untouched.buffers, []);
      for (const name of ["Button", "PickUp", "Fit", "Misfit", "Clear1", "Clear4"]) {
        assert.ok(untouched.waiting.includes(name), name);
      }
      await tapObject(page, "StageModeButton");
      const before = await playing(page);
      await page.waitForFunction(() => window.Module.puzzleAudio.context?.state === "running",
        null, { timeout: 10000 });
      const move = moves(before)[0];
      await dragPiece(page, move.slot, move.cell);
      await until(page, (s) => changed(before, s), "the drop");
      const played = await audio();
      assert.equal(played.running, true);
      for (const name of ["PickUp", "Fit"]) {
        assert.ok(played.buffers.includes(name), name);
        assert.ok(!played.waiting.includes(name), name);
      }
      assert.ok(played.waiting.includes("Clear4"), "a sound not played yet still waits");
      assert.deepEqual([...played.buffers, ...played.waiting].sort(), untouched.waiting);
      assert.deepEqual(problems, []);
    });
  });
});

describe("the start-up work left for after the first frame", () => {
  // The pictures that wait, then the sounds, are made in tasks of their own between frames: in
  // idle callbacks where the browser has them, else in a timer after a frame (Safari has none).
  for (const idle of [true, false]) {
    test(idle ? "runs in idle callbacks" : "runs in timers where the browser has no idle callbacks",
      async () => {
        await withContext(browser, async (context) => {
          await context.addInitScript((keep) => {
            window.idleCalls = 0;
            const ask = window.requestIdleCallback;
            window.requestIdleCallback = keep ? (...args) => {
              ++window.idleCalls;
              return ask.apply(window, args);
            } : undefined;
          }, idle);
          const { page, problems } = await openGame(context, server.url);
          // The last sound of the table is made last of all.
          await page.waitForFunction(() => "AdClose" in window.Module.puzzleAudio.waiting, null,
            { timeout: 10000 });
          const calls = await page.evaluate(() => window.idleCalls);
          if (idle) {
            assert.ok(calls > 1, `idle callbacks asked for: ${calls}`);
          } else {
            assert.equal(calls, 0);
          }
          assert.deepEqual(problems, []);
        });
      });
  }
});

describe("the menu's first frame", () => {
  // The menu comes a few frames after the first one, its buttons' pictures drawn in bands in the
  // frames and idle time before it. Whatever was left of them, the frame that first shows the
  // menu must show every button as it looks once nothing waits: no plain or half-drawn one. A
  // slow phone (4x) leaves more of the drawing to that frame than a fast one.
  for (const throttle of [1, 4]) {
    test(`shows every button whole, at ${throttle}x CPU`, async () => {
      await withContext(browser, async (context) => {
        await context.addInitScript(() => {
          // After each animation frame: a copy of the canvas as the first frame with the menu
          // left it, and how many of the game's frames came after the first one's.
          window.menuShot = { first: null, at: null, copy: null, buttons: null };
          const ask = window.requestAnimationFrame.bind(window);
          window.requestAnimationFrame = (run) => ask((time) => {
            const result = run(time);
            const shot = window.menuShot;
            if (shot.copy === null && performance.getEntriesByName("first-frame").length === 1) {
              const frames = window.puzzle.frameWork().length;
              shot.first ??= frames;
              const shown = window.puzzle.state().buttons;
              if (shown.includes("StageModeButton")) {
                const canvas = document.getElementById("screen");
                shot.copy = document.createElement("canvas");
                shot.copy.width = canvas.width;
                shot.copy.height = canvas.height;
                shot.copy.getContext("2d").drawImage(canvas, 0, 0);
                shot.at = frames - shot.first;
                shot.buttons = shown;
              }
            }
            return result;
          });
        });
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
        await page.goto(server.url);
        await page.waitForFunction(() => window.menuShot.copy !== null, null, { timeout: 20000 });
        // Every picture drawn and every sound made: the menu as it stays.
        await page.waitForFunction(() => "AdClose" in window.Module.puzzleAudio.waiting, null,
          { timeout: 20000 });
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
        // A frame redraws only what changed: a picture that got its pixels after it was first
        // shown would stay as first shown. A change of size and back draws everything anew.
        await page.setViewportSize({ width: phone.width + 10, height: phone.height });
        await page.waitForTimeout(300);
        await page.setViewportSize(phone);
        await page.waitForTimeout(300);
        const { at, buttons, differences } = await page.evaluate(() => {
          const shot = window.menuShot;
          const canvas = document.getElementById("screen");
          const now = document.createElement("canvas");
          now.width = canvas.width;
          now.height = canvas.height;
          now.getContext("2d").drawImage(canvas, 0, 0);
          const box = canvas.getBoundingClientRect();
          const scale = canvas.width / box.width;
          const differences = {};
          for (const name of shot.buttons) {
            const r = window.puzzle.rect(name);
            const x = Math.round((r.x - box.left - window.scrollX) * scale);
            const y = Math.round((r.y - box.top - window.scrollY) * scale);
            const w = Math.round(r.width * scale);
            const h = Math.round(r.height * scale);
            const first = shot.copy.getContext("2d").getImageData(x, y, w, h).data;
            const later = now.getContext("2d").getImageData(x, y, w, h).data;
            let sum = 0;
            for (let i = 0; i < first.length; ++i) sum += Math.abs(first[i] - later[i]);
            differences[name] = sum / first.length;
          }
          return { at: shot.at, buttons: shot.buttons, differences };
        });
        // As before the pictures were spread: the menu's build waits for nothing.
        assert.ok(at <= 3, `the menu first shown ${at} frames after the first one`);
        assert.ok(buttons.length >= 8, buttons.join());
        for (const [name, difference] of Object.entries(differences)) {
          assert.ok(difference < 1, `${name} differs by ${difference.toFixed(2)} a channel`);
        }
      });
    });
  }
});

describe("a touch the browser cancels", () => {
  test("drops nothing, even over a fitting cell, and the next drag plays", async () => {
    await withContext(browser, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      const before = await startStage(page);
      const move = moves(before)[0];
      const from = await locate(page, `Slot${move.slot}`);
      const cell = await locate(page, `Cell${move.cell}`);
      const cdp = await context.newCDPSession(page);
      const send = (type, points) => cdp.send("Input.dispatchTouchEvent",
        { type, touchPoints: points });
      await send("touchStart", [{ x: from.x, y: from.y }]);
      await page.waitForTimeout(50);
      await send("touchMove", [{ x: cell.x, y: cell.y + (await fingerLift(page)) }]);
      await until(page, (s) => s.holding, "the piece to be carried");
      await send("touchCancel", []);
      await cdp.detach();
      await page.waitForTimeout(200);
      const cancelled = await settled(page);
      assert.deepEqual(cancelled.field, before.field);
      assert.deepEqual(cancelled.tray, before.tray);
      await dragPiece(page, move.slot, move.cell);
      const after = await until(page, (s) => changed(before, s), "the drop after the cancel");
      assert.deepEqual(after.field, move.field);
      assert.deepEqual(problems, []);
    });
  });
});

describe("a mouse", () => {
  test("clicks a button and drags a piece onto a fitting cell, the piece under the pointer", async () => {
    await withContext(browser, { hasTouch: false, isMobile: false }, async (context) => {
      const { page, problems } = await openGame(context, server.url);
      await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
      const button = await locate(page, "StageModeButton");
      await page.mouse.click(button.x, button.y);
      const before = await playing(page);
      const move = moves(before)[0];
      const from = await locate(page, `Slot${move.slot}`);
      const cell = await locate(page, `Cell${move.cell}`);
      // A mouse pointer covers nothing: the piece is not lifted above it.
      const lift = 0;
      // A step a frame or so, as a hand moves.
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.waitForTimeout(50);
      await page.mouse.move((from.x + cell.x) / 2, (from.y + cell.y + lift) / 2);
      await page.waitForTimeout(50);
      await page.mouse.move(cell.x, cell.y + lift);
      await page.waitForTimeout(50);
      await page.mouse.up();
      const after = await until(page, (s) => changed(before, s), "the drop");
      assert.deepEqual(after.field, move.field);
      assert.deepEqual(problems, []);
    });
  });
});

describe("the local clock", () => {
  test("is the page's own wall clock in its time zone", async () => {
    // 09:00:00 in Tokyo; the stored pause ends at the latest moment allowed, three minutes on.
    // A clock that reads early (UTC, a month or an hour off) finds the pause too long and cuts it.
    await withContext(browser, { timezoneId: "Asia/Tokyo" }, async (context) => {
      const stop = "2024/02/29 09:03:00";
      await context.addInitScript((stored) => {
        const fixed = Date.parse("2024-02-29T00:00:00.250Z");
        const RealDate = Date;
        window.Date = class extends RealDate {
          constructor(...args) { super(...(args.length > 0 ? args : [fixed])); }
          static now() { return fixed; }
        };
        if (localStorage.getItem("SixBySix.prefs") === null) {
          localStorage.setItem("SixBySix.prefs", JSON.stringify(
            { int: {}, float: {}, string: { key_interstitialstoptime: stored } }));
        }
      }, stop);
      const { page, problems, warnings } = await openGame(context, server.url);
      await startStage(page);
      // Back to the menu, the game reads the pause against its clock.
      await tapObject(page, "PlayToMenuButton");
      const menu = await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu again");
      assert.equal(menu.ads.overlay, "none");
      const { indexed, local } = await readStore(page);
      const stored = JSON.parse(indexed[KEY] ?? local[KEY]);
      assert.equal(stored.string.key_interstitialstoptime, stop);
      assert.deepEqual(warnings.filter((w) => w.includes("interstitial stop time")), []);
      assert.deepEqual(problems, []);
    });
  });
});

describe("a browser that cannot compile WebAssembly as it streams in", () => {
  test("starts from the fetched bytes and plays", async () => {
    await withContext(browser, async (context) => {
      await context.addInitScript(() => { delete WebAssembly.instantiateStreaming; });
      const { page, problems } = await openGame(context, server.url);
      const { move, after } = await startAndDropFirstFit(page);
      assert.deepEqual(after.field, move.field);
      assert.deepEqual(problems, []);
    });
  });
});

describe("a program that does not arrive", () => {
  // Both ways the page loads the WebAssembly: the program's own stream, and the bytes the page
  // fetches for it.
  for (const [way, setUp] of [
    ["as it streams in", () => {}],
    ["as fetched bytes", () => { delete WebAssembly.instantiateStreaming; }],
  ]) {
    test(`says so instead of loading for good, ${way}`, async () => {
      await withContext(browser, async (context) => {
        await context.addInitScript(setUp);
        await context.route("**/puzzle.*.wasm", (route) => route.abort("internetdisconnected"));
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() =>
          document.getElementById("loading")?.textContent.includes("could not be loaded"));
        assert.equal(await page.evaluate(() => performance.getEntriesByName("first-frame").length),
          0);
      });
    });
  }
});

describe("a browser whose WebAssembly is too old for the program", () => {
  test("says so plainly instead of starting", async () => {
    await withContext(browser, async (context) => {
      // As a browser before bulk memory and saturating conversions: no 0xFC-prefixed instruction.
      await context.addInitScript(() => {
        WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfc);
      });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() =>
        document.getElementById("loading")?.textContent.includes("needs a newer browser"));
      assert.equal(await page.evaluate(() => document.getElementById("screen")), null);
    });
  });
});

describe("a browser without WebGL", () => {
  test("says so plainly instead of starting", async () => {
    await withContext(browser, async (context) => {
      await context.addInitScript(() => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/.test(type) ? null : real.call(this, type, ...rest);
        };
      });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() =>
        document.getElementById("loading")?.textContent.includes("needs WebGL"));
      assert.equal(await page.evaluate(() => window.puzzle), undefined);
    });
  });
});
