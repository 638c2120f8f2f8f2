#!/usr/bin/python3
"""Writes the site to serve from the built files: stamp_site.py PARTS SITE TEMPLATE [WORKER].

The page's own files (the program, its WebAssembly, the page's script and style) get the digest
of their bytes in their names, and the files that name them are rewritten to match: a page can
only ever load the program and WebAssembly of its own build, whatever a host's caching keeps. The
other files keep their names (the page, the manifest, the icons, the pages in each language's
folder). The service worker, from TEMPLATE, lists every file with the digest of its bytes, which
its install checks, and names its cache by the digest of that list; the files under lang/ and the
pages of the languages other than English are listed apart, with their digests, for the worker to
keep once the page fetches one or one is opened, so that the first visit downloads none of them.
It goes to SITE/sw.js, or to WORKER (for a build step that minifies it into the site). Every file
is rewritten only when its bytes change; files of earlier
builds are removed from SITE.
"""
import hashlib
import json
import pathlib
import sys

WORKER = "sw.js"
# Fetched only when needed (a language's file): not part of the install, kept once fetched.
LATER = "lang/"
# Stamped files in an order where each names only those before it, with the names each must hold.
STAMPED = {
    "puzzle.wasm": [],
    "puzzle.js": ["puzzle.wasm"],
    "boot.js": ["puzzle.js", "puzzle.wasm"],
    "page.css": [],
}
PAGE = ("index.html", ["page.css", "puzzle.js", "puzzle.wasm", "boot.js"])
# The language whose pages come with the first visit.
FIRST_LANGUAGE = "en"


def opened_later(name: str) -> bool:
    """A language's file, fetched when it is shown, or a page in another language's folder,
    fetched when a player opens it."""
    if name.startswith(LATER):
        return True
    folder, _, file = name.rpartition("/")
    return folder != "" and folder != FIRST_LANGUAGE and file.endswith(".html")


def digest(data: bytes) -> str:
    """The first 16 hex digits of SHA-256, as the worker computes them."""
    return hashlib.sha256(data).hexdigest()[:16]


def renamed(data: bytes, file: str, names: list, stamped: dict) -> bytes:
    for name in names:
        quoted = f'"{name}"'.encode()
        if quoted not in data:
            raise SystemExit(f"stamp_site: {file} does not name {name}")
        data = data.replace(quoted, f'"{stamped[name]}"'.encode())
    return data


def write(path: pathlib.Path, data: bytes):
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def main() -> int:
    if len(sys.argv) not in (4, 5):
        print("usage: stamp_site.py PARTS SITE TEMPLATE [WORKER]", file=sys.stderr)
        return 2
    parts, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    template = pathlib.Path(sys.argv[3]).read_text()
    files = {p.relative_to(parts).as_posix(): p.read_bytes()
             for p in sorted(parts.rglob("*")) if p.is_file() and p.name != WORKER}
    stamped = {}
    for name, names in STAMPED.items():
        data = renamed(files.pop(name), name, names, stamped)
        stem, _, extension = name.rpartition(".")
        stamped[name] = f"{stem}.{digest(data)[:10]}.{extension}"
        files[stamped[name]] = data
    files[PAGE[0]] = renamed(files[PAGE[0]], PAGE[0], PAGE[1], stamped)

    for name, data in files.items():
        write(site / name, data)
    for path in site.rglob("*"):
        if path.is_file() and path.relative_to(site).as_posix() not in files and path.name != WORKER:
            path.unlink()

    listed = [["./", digest(files[PAGE[0]])]] + [[name, digest(data)]
                                               for name, data in sorted(files.items())
                                               if not opened_later(name)]
    later = [[name, digest(data)] for name, data in sorted(files.items()) if opened_later(name)]
    text = (template.replace("@BUILD@", digest(json.dumps([listed, later]).encode()))
            .replace("@FILES@", json.dumps(listed, separators=(",", ":")))
            .replace("@LATER@", json.dumps(later, separators=(",", ":"))))
    write(pathlib.Path(sys.argv[4]) if len(sys.argv) == 5 else site / WORKER, text.encode())
    return 0


if __name__ == "__main__":
    sys.exit(main())
