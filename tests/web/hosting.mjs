// A host as a deploy meets it: a loopback server with the caching headers the test asks for,
// serving each path from the first of its folders that has it (a deploy swapped half-way is a
// new build's folder over an old one's), and builds to deploy made from the built parts by the
// shipped stamping step.
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { site } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const parts = process.env.PUZZLE_WEB_PARTS ?? path.join(path.dirname(site), "site-parts");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// cacheControl(path) gives each response's Cache-Control. use(folders) swaps what is served;
// requests lists the paths asked for.
export async function host(cacheControl) {
  let folders = [];
  const requests = [];
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://host").pathname).slice(1);
    requests.push(`/${name}`);
    if (name === "" || name.endsWith("/")) name += "index.html";
    const folder = folders.find((f) => fs.existsSync(path.join(f, name)) &&
      fs.statSync(path.join(f, name)).isFile());
    if (!folder || name.split("/").includes("..")) {
      response.writeHead(404, { "Cache-Control": "no-store" }).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] ?? "application/octet-stream",
      "Cache-Control": cacheControl(name) });
    response.end(fs.readFileSync(path.join(folder, name)));
  });
  server.listen(0, "127.0.0.1");
  await new Promise((resolve) => server.once("listening", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    use: (...chosen) => { folders = chosen; },
    requests,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

// A build of its own, as the next release would be: the built parts with the WebAssembly given a
// custom section naming `release` (so its bytes, and every stamp, differ), stamped into a folder.
export function release(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `puzzle-${name}-`));
  const from = path.join(folder, "parts");
  fs.cpSync(parts, from, { recursive: true });
  const label = Buffer.from(`release-${name}`);
  const section = Buffer.concat([Buffer.from([0, label.length + 1, label.length]), label]);
  fs.appendFileSync(path.join(from, "puzzle.wasm"), section);
  const to = path.join(folder, "site");
  execFileSync("/usr/bin/python3", [path.join(root, "tools/web/stamp_site.py"), from, to,
    path.join(root, "web/sw.js.in")]);
  return to;
}

// Every file of a folder by its path, with the SHA-256 of its bytes.
export function digests(folder) {
  const result = {};
  for (const entry of fs.readdirSync(folder, { recursive: true })) {
    const file = path.join(folder, entry);
    if (fs.statSync(file).isFile()) {
      result[entry.split(path.sep).join("/")] = crypto.createHash("sha256")
        .update(fs.readFileSync(file)).digest("hex");
    }
  }
  return result;
}
