// A new build reaching players who have the old one cached, on hosts that let the browser keep
// files (max-age, immutable) and through a deploy caught half-way: every start shows its first
// frame, the offline cache holds one whole build at a time, byte for byte, and the pages run the
// newest whole build. A start that shows nothing for long says so and offers a reload from the
// network.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, phoneContext, site, waitForFirstFrame } from "./harness.mjs";
import { digests, host, release } from "./hosting.mjs";

let browser;
let next;

before(async () => {
  browser = await launch();
  next = release("next");
});

after(async () => {
  await browser?.close();
  if (next) fs.rmSync(path.dirname(next), { recursive: true, force: true });
});

// What the offline cache should hold of a built folder: its files (the worker, the languages'
// files and the pages of the languages other than English, fetched only when shown or opened,
// aside) by path, with the page under "./" too.
function expected(folder) {
  const files = Object.fromEntries(Object.entries(digests(folder))
    .filter(([name]) => name !== "sw.js" && !name.startsWith("lang/") &&
      !/^(?!en\/)[^/]+\/[^/]+\.html$/.test(name)));
  return { ...files, "./": files["index.html"] };
}

// Every cache of the origin, merged: path -> SHA-256 of the cached bytes; and how many caches.
const cached = (page) => page.evaluate(async () => {
  const files = {};
  const names = await caches.keys();
  for (const name of names) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      files[new URL(request.url).pathname.slice(1) || "./"] =
        Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
    }
  }
  return { caches: names.length, files };
});

async function cacheBecomes(page, folder, what) {
  const want = expected(folder);
  const deadline = Date.now() + 30000;
  for (;;) {
    const now = await cached(page);
    if (now.caches === 1 && JSON.stringify(Object.entries(now.files).sort()) ===
      JSON.stringify(Object.entries(want).sort())) return;
    if (Date.now() > deadline) {
      assert.deepEqual(now, { caches: 1, files: want }, `the cache never held ${what}`);
    }
    await page.waitForTimeout(100);
  }
}

// The program and page script a page runs, by path, against those of a built folder.
const running = (page) => page.evaluate(() =>
  Array.from(document.scripts, (s) => new URL(s.src).pathname.slice(1)).sort());
const scriptsOf = (folder) => Object.keys(digests(folder))
  .filter((name) => /^(boot|puzzle)\.[0-9a-f]+\.js$/.test(name)).sort();

// A first visit that ends controlled by the worker, with its cache whole.
async function firstVisit(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(url);
  await waitForFirstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await cacheBecomes(page, site, "the first build");
  return { page, problems };
}

// A condition read from a page that is navigating (after a reload) throws until the next document
// is there: that reads as "not yet".
async function until(condition, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  const holds = () => Promise.resolve().then(condition).catch((error) => {
    if (/Execution context was destroyed/.test(error.message)) return false;
    throw error;
  });
  while (!(await holds())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function reload(page) {
  await page.reload();
  await waitForFirstFrame(page);
}

const year = "max-age=31536000";
describe("an update on a host that lets the browser keep files", () => {
  for (const [what, cacheControl] of [
    ["max-age on every file", () => year],
    ["immutable on the WebAssembly only", (name) =>
      (name.endsWith(".wasm") ? `${year}, immutable` : "no-cache")],
  ]) {
    test(`reaches the player whole, ${what}`, async () => {
      const server = await host(cacheControl);
      const context = await phoneContext(browser);
      try {
        server.use(site);
        const { page, problems } = await firstVisit(context, server.url);
        await reload(page);
        server.use(next);
        await reload(page);
        await cacheBecomes(page, next, "the next build");
        await reload(page);
        assert.deepEqual(await running(page), scriptsOf(next));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
        await server.stop();
      }
    });
  }
});

describe("a deploy caught half-way", () => {
  test("is not cached; once it is finished, the next visits get it whole", async () => {
    const server = await host(() => year);
    const context = await phoneContext(browser);
    // The new page and worker are up; the rest of the files are still the old build's.
    const half = fs.mkdtempSync(path.join(os.tmpdir(), "puzzle-half-"));
    for (const name of ["index.html", "sw.js"]) {
      fs.copyFileSync(path.join(next, name), path.join(half, name));
    }
    try {
      server.use(site);
      const { page, problems } = await firstVisit(context, server.url);
      server.use(half, site);
      await reload(page);
      assert.deepEqual(await running(page), scriptsOf(site));
      // The new worker's install asks for the new files, finds them missing, and gives up.
      const wasm = Object.keys(digests(next)).find((name) => name.endsWith(".wasm"));
      await until(() => server.requests.includes(`/${wasm}`), "the new worker's install");
      await until(() => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration.installing === null && registration.waiting === null;
      }), "the new worker's install to end");
      await cacheBecomes(page, site, "the old build, whole and alone");
      await reload(page);
      assert.deepEqual(await running(page), scriptsOf(site));

      server.use(next);
      await reload(page);
      await cacheBecomes(page, next, "the finished deploy");
      await reload(page);
      assert.deepEqual(await running(page), scriptsOf(next));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.stop();
      fs.rmSync(half, { recursive: true, force: true });
    }
  });
});

describe("a start that does not come", () => {
  for (const [what, hang, text] of [
    ["shows nothing for long", () => new Promise(() => {}), "taking long"],
    ["fails to load the program", () => Promise.reject(new Error("no program")), "could not be loaded"],
  ]) {
    test(`${what}: says so and reloads from the network`, async () => {
      const server = await host(() => "no-cache");
      const context = await phoneContext(browser);
      try {
        server.use(site);
        const { page } = await firstVisit(context, server.url);
        // Once, in the next start only.
        await context.addInitScript(`if (!sessionStorage.getItem("failed")) {
          sessionStorage.setItem("failed", "1");
          WebAssembly.instantiateStreaming = ${hang};
        }`);
        await page.clock.install();
        await page.reload();
        await page.clock.runFor(31000);
        // Polled from here: the page's own timers are the fake clock's.
        await until(() => page.evaluate((t) =>
          document.getElementById("loading")?.textContent.includes(t) ?? false, text), text);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
        await page.clock.resume();
        const asked = server.requests.length;
        await page.getByRole("button", { name: "Reload" }).click();
        // Started (the fake clock keeps performance marks from the page).
        await until(() => page.evaluate(() => sessionStorage.getItem("failed") === "1" &&
          document.getElementById("loading") === null && typeof window.puzzle === "object"),
        "the start after the reload");
        // The page came from the network, not from the worker.
        assert.ok(server.requests.slice(asked).includes("/"), JSON.stringify(server.requests.slice(asked)));
      } finally {
        await context.close();
        await server.stop();
      }
    });
  }
});
