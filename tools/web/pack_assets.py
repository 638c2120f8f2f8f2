#!/usr/bin/python3
"""Packs the game's resources for the browser build: pack_assets.py ASSETS OUT SITE.

The packaged font keeps only the glyphs the game draws (the glyph atlas bakes ASCII 32-126,
"…" and "—"), and the background is the small one drawn for the web (assets/Web/BackGround);
the other resources are copied as they are into OUT, which is rebuilt from nothing each run.
The app icons (assets/Web/Icon*.png) go into SITE, beside the page. Every picture is
deflated again at zlib's best level.
"""
import pathlib
import shutil
import struct
import sys
import zlib

from fontTools import subset

# What GlyphAtlas bakes: keep the two lists together.
GLYPHS = list(range(0x20, 0x7F)) + [0x2026, 0x2014]


def subset_font(source: pathlib.Path, target: pathlib.Path) -> None:
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.notdef_outline = True
    options.name_IDs = []
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=GLYPHS)
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def recompress_png(data: bytes) -> bytes:
    """The same picture with its pixel data deflated at zlib's best level.

    The art tool's PNG writer compresses weakly; served gzip cannot help an already deflated
    stream, so this roughly halves what the pictures cost to download. Rows and filters are kept.
    """
    if not data.startswith(PNG_SIGNATURE):
        return data
    position = len(PNG_SIGNATURE)
    chunks = []
    pixels = b""
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IDAT":
            pixels += body
        else:
            chunks.append((kind, body))

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    out = PNG_SIGNATURE
    for kind, body in chunks:
        if kind == b"IEND":
            out += chunk(b"IDAT", zlib.compress(zlib.decompress(pixels), 9))
        out += chunk(kind, body)
    return out


def copy(source: pathlib.Path, target: pathlib.Path) -> None:
    data = source.read_bytes()
    target.write_bytes(recompress_png(data) if source.suffix == ".png" else data)


# Resources the browser gets in another form: resource file -> the web's own drawing of it.
REPLACED = {"BackGround/BackGround.png": "Web/BackGround.png"}
WEB_ONLY = "Web"


def main() -> int:
    if len(sys.argv) != 4:
        print("usage: pack_assets.py ASSETS OUT SITE", file=sys.stderr)
        return 2
    source = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    site = pathlib.Path(sys.argv[3])
    shutil.rmtree(out, ignore_errors=True)
    for path in sorted(source.rglob("*")):
        relative = path.relative_to(source)
        if path.is_dir() or path.name == "LICENSE" or relative.parts[0] == WEB_ONLY:
            continue
        target = out / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == ".ttf":
            subset_font(path, target)
        else:
            copy(source / REPLACED.get(relative.as_posix(), relative), target)
    site.mkdir(parents=True, exist_ok=True)
    for icon in sorted((source / WEB_ONLY).glob("Icon*.png")):
        copy(icon, site / icon.name.lower().replace("icon", "icon-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
