// The measurement tools that need packages of their own (the peer page, Lighthouse) keep them in
// their folder's node_modules, installed from its package-lock.json: again only when the lock
// changed since the last install, whose copy sits beside the modules.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

// Installs `folder`'s locked packages when they are missing or stale, and returns a loader of
// a module file inside its node_modules.
export function installedIn(folder) {
  const installed = path.join(folder, "node_modules/.installed-lock.json");
  const lock = path.join(folder, "package-lock.json");
  if (!fs.existsSync(installed) || !fs.readFileSync(installed).equals(fs.readFileSync(lock))) {
    execFileSync("npm", ["ci", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: folder,
      stdio: "inherit" });
    fs.copyFileSync(lock, installed);
  }
  return (name) => import(pathToFileURL(path.join(folder, "node_modules", name)).href);
}
