#!/usr/bin/python3
"""Writes the service worker of a built site: stamp_site.py SITE TEMPLATE [OUTPUT].

The worker's cache is named by a hash of every other file of the site (names and bytes), and
it lists them all, so a new build is a new cache and nothing is left out. It goes to SITE/sw.js,
or to OUTPUT (for a build step that minifies it into the site); either is rewritten only when
its text changes.
"""
import hashlib
import json
import pathlib
import sys

WORKER = "sw.js"


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print("usage: stamp_site.py SITE TEMPLATE [OUTPUT]", file=sys.stderr)
        return 2
    site = pathlib.Path(sys.argv[1])
    template = pathlib.Path(sys.argv[2]).read_text()
    files = sorted(p for p in site.rglob("*") if p.is_file() and p.name != WORKER)
    digest = hashlib.sha256()
    for path in files:
        name = path.relative_to(site).as_posix()
        digest.update(name.encode() + b"\0" + path.read_bytes() + b"\0")
    names = ["./"] + [path.relative_to(site).as_posix() for path in files]
    text = (template.replace("@BUILD_HASH@", digest.hexdigest()[:16])
            .replace("@FILES@", json.dumps(names)))
    target = pathlib.Path(sys.argv[3]) if len(sys.argv) == 4 else site / WORKER
    if not target.exists() or target.read_text() != text:
        target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
