// Builds the peer page into build/peer/site: installs PixiJS and esbuild into this folder from
// package-lock.json when they are missing, then bundles peer.js with them, minified and
// tree-shaken as a game would ship it.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { installedIn } from "../npm-folder.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(here, "../../../build/peer/site");

const load = installedIn(here);
fs.mkdirSync(out, { recursive: true });
const esbuild = await load("esbuild/lib/main.js");
await esbuild.build({ entryPoints: [path.join(here, "peer.js")], bundle: true, minify: true,
  format: "iife", target: "es2020", outfile: path.join(out, "peer.js"), logLevel: "warning" });
fs.copyFileSync(path.join(here, "index.html"), path.join(out, "index.html"));
export const site = out;
