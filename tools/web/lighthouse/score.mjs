// Scores the served release site as Lighthouse sees a phone: accessibility, best practices and
// SEO, on Debian's Chromium (or CHROMIUM), for the page and the English privacy and accessibility
// pages, or for the pages named (paths in the site, as de/privacy_policy.html). Installs
// Lighthouse into this folder from package-lock.json when it is missing. A measurement, not a
// test: it prints each score and every audit that did not pass, and judges nothing.
//
//   cmake --preset web && cmake --build --preset web
//   node tools/web/lighthouse/score.mjs [PAGE...]
import { spawn } from "node:child_process";
import { once } from "node:events";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { installedIn } from "../npm-folder.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../../..");
const site = process.env.PUZZLE_WEB_SITE ?? path.join(root, "build/web/site");

const load = installedIn(here);
const { default: lighthouse } = await load("lighthouse/core/index.js");
const chromeLauncher = await load("chrome-launcher/dist/index.js");

const server = spawn("/usr/bin/python3", [path.join(root, "tools/web/serve.py"), site, "--port",
  "0"], { stdio: ["ignore", "pipe", "inherit"] });
const [line] = await once(server.stdout, "data");
const url = line.toString().trim();

const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROMIUM ?? "/usr/bin/chromium", chromeFlags: flags,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "lighthouse-")),
});
try {
  const pages = process.argv.length > 2 ? process.argv.slice(2)
    : ["", "en/privacy_policy.html", "en/accessibility.html"];
  for (const page of pages) {
    const result = await lighthouse(new URL(page, url).href, {
      port: chrome.port, output: "json", logLevel: "error", formFactor: "mobile",
      onlyCategories: ["accessibility", "best-practices", "seo"],
    });
    const { categories, audits } = result.lhr;
    console.log(`/${page}: ` + Object.values(categories)
      .map((c) => `${c.title} ${c.score?.toFixed(2)}`).join(", "));
    for (const category of Object.values(categories)) {
      for (const ref of category.auditRefs) {
        const audit = audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          console.log(`  ${category.title}: ${audit.id} (${audit.score}) ${audit.title}`);
        }
      }
    }
  }
} finally {
  await chrome.kill();
  server.kill();
}
