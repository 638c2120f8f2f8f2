#!/usr/bin/python3
"""Serves the web build on loopback: serve.py SITE [--port N].

Files go out with their proper types (.wasm as application/wasm, the manifest as
application/manifest+json), compressed as the browser accepts (brotli, which every current
browser takes and which makes the program about a seventh smaller than gzip, else gzip), and
revalidated on each load so that a new build reaches the service worker. Prints the address
once it listens.
"""
import argparse
import gzip
import http.server
import os
import pathlib
import sys

import brotli  # Debian's python3-brotli

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}
# Already compressed: compressing again would only cost time.
STORED = {".png"}
# Content-Encoding -> how to make it, best first.
ENCODINGS = {
    "br": lambda body: brotli.compress(body, quality=11, lgwin=24),
    "gzip": lambda body: gzip.compress(body, 9, mtime=0),
}


def accepted_encoding(header: str):
    """The best encoding the request's Accept-Encoding allows, or none."""
    offered = {}
    for part in header.split(","):
        name, _, parameters = part.strip().partition(";")
        quality = 1.0
        if parameters.strip().startswith("q="):
            try:
                quality = float(parameters.strip()[2:])
            except ValueError:
                quality = 0.0
        offered[name.strip().lower()] = quality
    for name in ENCODINGS:
        if offered.get(name, offered.get("*", 0.0)) > 0.0:
            return name
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    site: pathlib.Path = pathlib.Path(".")
    cache: dict = {}

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def respond(self, send_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        file = (self.site / path.lstrip("/")).resolve()
        if self.site not in file.parents or not file.is_file():
            self.send_error(404)
            return
        body = file.read_bytes()
        suffix = file.suffix
        encoding = None
        if suffix not in STORED:
            encoding = accepted_encoding(self.headers.get("Accept-Encoding", ""))
        if encoding:
            body = compressed(file, encoding, body)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def compressed(file, encoding, body=None):
    """A file in an encoding, made once per version of it (as a server of prepared files)."""
    key = (str(file), file.stat().st_mtime_ns, encoding)
    if key not in Handler.cache:
        data = file.read_bytes() if body is None else body
        Handler.cache[key] = ENCODINGS[encoding](data)
    return Handler.cache[key]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    arguments = parser.parse_args()
    Handler.site = pathlib.Path(arguments.site).resolve()
    if not (Handler.site / "index.html").is_file():
        print(f"serve: no index.html in {Handler.site}", file=sys.stderr)
        return 1
    # Compressed before the first request, so that no first load waits for it.
    for file in Handler.site.rglob("*"):
        if file.is_file() and file.suffix not in STORED:
            for encoding in ENCODINGS:
                compressed(file, encoding)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
