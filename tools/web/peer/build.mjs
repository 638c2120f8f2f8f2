// Builds the peer page into build/peer/site: installs PixiJS and esbuild into this folder from
// package-lock.json when they are missing, then bundles peer.js with them, minified and
// tree-shaken as a game would ship it.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(here, "../../../build/peer/site");

const installed = path.join(here, "node_modules/.installed-lock.json");
const lock = path.join(here, "package-lock.json");
if (!fs.existsSync(installed) || !fs.readFileSync(installed).equals(fs.readFileSync(lock))) {
  execFileSync("npm", ["ci", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: here,
    stdio: "inherit" });
  fs.copyFileSync(lock, installed);
}
fs.mkdirSync(out, { recursive: true });
const esbuild = await import(pathToFileURL(path.join(here, "node_modules/esbuild/lib/main.js")).href);
await esbuild.build({ entryPoints: [path.join(here, "peer.js")], bundle: true, minify: true,
  format: "iife", target: "es2020", outfile: path.join(out, "peer.js"), logLevel: "warning" });
fs.copyFileSync(path.join(here, "index.html"), path.join(out, "index.html"));
export const site = out;
