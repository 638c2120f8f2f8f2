// The program's log in the browser console, at the level of each line: normal lines as
// console.log, warnings as console.warn, a failure that stops the start as console.error.
import assert from "node:assert/strict";
import { test } from "node:test";
import { phoneContext, serveAndLaunch, until, waitForFirstFrame } from "./harness.mjs";
import { KEY, blankPage, seedStore } from "./store.mjs";

let server;
let browser;
serveAndLaunch((served, launched) => {
  server = served;
  browser = launched;
});

// Every console message of the page, as [type, text].
function listen(page) {
  const messages = [];
  page.on("console", (message) => messages.push([message.type(), message.text()]));
  return messages;
}

test("normal lines go to console.log and warnings to console.warn", async () => {
  const context = await phoneContext(browser);
  try {
    // A saved level of the wrong type: one warning naming it.
    const blank = await context.newPage();
    await blank.goto(blankPage(server.url));
    await seedStore(blank, { indexed: { [KEY]: '{"int":{},"float":{},"string":{"key_level":"x"}}' } });
    const page = await context.newPage();
    const messages = listen(page);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await until(page, (s) => s.buttons.includes("StageModeButton"), "the menu");
    const of = (text) => messages.filter(([, line]) => line.includes(text)).map(([type]) => type);
    assert.deepEqual(of("[normal] web: WebGL 1 canvas"), ["log"]);
    assert.deepEqual(of('saved value "key_level"'), ["warning"]);
    assert.deepEqual(messages.filter(([type, line]) => type === "warning" && line.startsWith("[normal]")), []);
    assert.deepEqual(messages.filter(([type, line]) => type === "log" && line.startsWith("[warning]")), []);
  } finally {
    await context.close();
  }
});

test("a failure that stops the start goes to console.error and is shown on the page", async () => {
  const context = await phoneContext(browser);
  // Shaders that never link: the renderer cannot start.
  await context.addInitScript(() => {
    const real = WebGLRenderingContext.prototype.getProgramParameter;
    WebGLRenderingContext.prototype.getProgramParameter = function (program, name) {
      return name === this.LINK_STATUS ? false : real.call(this, program, name);
    };
  });
  try {
    const page = await context.newPage();
    const messages = listen(page);
    await page.goto(server.url);
    await page.waitForFunction(() =>
      document.getElementById("loading")?.textContent.includes("cannot start"));
    const failures = messages.filter(([, line]) => line.startsWith("puzzle: "));
    assert.equal(failures.length, 1, JSON.stringify(messages));
    assert.equal(failures[0][0], "error");
  } finally {
    await context.close();
  }
});
