#!/usr/bin/python3
"""Copies a page file without its comments: strip_comments.py SOURCE TARGET.

The sources keep their header comments for whoever reads them; the browser needs none. HTML
loses <!-- ... --> and CSS /* ... */, with the blank lines they leave; anything else is copied
as it is.
"""
import pathlib
import re
import sys

COMMENTS = {".html": re.compile(r"<!--.*?-->\n?", re.S), ".css": re.compile(r"/\*.*?\*/\n?", re.S)}


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: strip_comments.py SOURCE TARGET", file=sys.stderr)
        return 2
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = source.read_text()
    comment = COMMENTS.get(source.suffix)
    if comment:
        text = comment.sub("", text)
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
