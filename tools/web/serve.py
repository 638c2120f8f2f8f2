#!/usr/bin/python3
"""Serves the web build on loopback: serve.py SITE [--port N].

Files go out with their proper types (.wasm as application/wasm, the manifest as
application/manifest+json), gzip-compressed when the browser accepts it, and revalidated on each
load so that a new build reaches the service worker. Prints the address once it listens.
"""
import argparse
import gzip
import http.server
import os
import pathlib
import sys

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
# Already compressed: gzip would only cost time.
STORED = {".png"}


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
        gzipped = suffix not in STORED and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            body = compressed(file, body)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def compressed(file, body=None):
    """The gzip form of a file, made once per version of it (as a server of prepared files)."""
    key = (str(file), file.stat().st_mtime_ns)
    if key not in Handler.cache:
        Handler.cache[key] = gzip.compress(file.read_bytes() if body is None else body, 9, mtime=0)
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
            compressed(file)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
