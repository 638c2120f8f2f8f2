#!/usr/bin/python3
"""Writes one language's file for the game: pack_language.py MO FONT FACE NAME OUT.

MO is the catalog msgfmt --check compiled; FONT (face FACE of a collection) is cut down to the
glyphs that language shows: ASCII (the English of any message it lacks, the digits), "…", "—", "·",
every character of its translations and NAME, its name in itself (the menu's language button).
OUT holds, in this order:

  u32 little-endian: the catalog's length
  the catalog: "SXT1", the plural rule (u8, the order of engine/text/PluralRule.hpp), then for
      every message: u8 form count, the English id, NUL, each form followed by NUL
  u32 little-endian: the length of the characters
  the characters past ASCII the font holds, once each in rising order, as UTF-8 (the glyph
      atlas bakes them)
  the font

A translation whose placeholders are not the English ones, or that is short of the forms its
rule picks, is left out with a warning here: the game then shows that message in English.
"""
import gettext
import pathlib
import re
import struct
import sys
import tempfile

from fontTools import subset

# As engine/text/PluralRule.hpp numbers them, by the expression as the header writes it.
RULES = {
    "n!=1": 0,
    "n>1": 1,
    "0": 2,
    "n%10==1&&n%100!=11?0:n%10>=2&&n%10<=4&&(n%100<10||n%100>=20)?1:2": 3,
}
FORMS = {0: 2, 1: 2, 2: 1, 3: 3}
PLACEHOLDER = re.compile(r"\{[A-Za-z0-9_]+\}")


def rule_of(header: str, where: str) -> int:
    match = re.search(r"plural\s*=\s*(.*?);?\s*$", header, re.M)
    expression = re.sub(r"\s+", "", match.group(1)) if match else ""
    while expression.startswith("(") and expression.endswith(")"):
        expression = expression[1:-1]
    if expression not in RULES:
        raise SystemExit(f"{where}: no shipped plural rule is {expression!r}")
    return RULES[expression]


def entries(mo: pathlib.Path):
    with mo.open("rb") as file:
        catalog = gettext.GNUTranslations(file)
    raw = catalog._catalog
    rule = rule_of(raw.get("", ""), str(mo))
    singular = {key: value for key, value in raw.items() if isinstance(key, str) and key}
    plural = {}
    for key, value in raw.items():
        if isinstance(key, tuple):
            plural.setdefault(key[0], {})[key[1]] = value
    out = []
    for msgid, text in sorted(singular.items()):
        out.append((msgid, [text]))
    for msgid, forms in sorted(plural.items()):
        out.append((msgid, [forms.get(i, "") for i in range(max(forms) + 1)]))
    kept = []
    for msgid, forms in out:
        wanted = sorted(set(PLACEHOLDER.findall(msgid)))
        bad = [f for f in forms if not f or sorted(set(PLACEHOLDER.findall(f))) != wanted]
        if bad or (len(forms) > 1 and len(forms) < FORMS[rule]):
            print(f"{mo}: {msgid!r} left out: its translation is unusable", file=sys.stderr)
            continue
        kept.append((msgid, forms))
    return rule, kept


def characters(text: str) -> list:
    return sorted({ord(c) for c in text if ord(c) > 0x7E})


def subset_font(font: pathlib.Path, face: int, text: str) -> bytes:
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.notdef_outline = True
    options.name_IDs = []
    options.font_number = face
    loaded = subset.load_font(str(font), options)
    subsetter = subset.Subsetter(options)
    codes = set(range(0x20, 0x7F)) | {0x2026, 0x2014, 0x00B7} | {ord(c) for c in text if c != "\n"}
    subsetter.populate(unicodes=sorted(codes))
    subsetter.subset(loaded)
    with tempfile.TemporaryDirectory() as folder:
        target = pathlib.Path(folder) / "font"
        subset.save_font(loaded, str(target), options)
        return target.read_bytes()


def main() -> int:
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    mo, font, face, name, out = sys.argv[1:]
    rule, kept = entries(pathlib.Path(mo))
    catalog = bytearray(b"SXT1")
    catalog.append(rule)
    shown = name
    for msgid, forms in kept:
        catalog.append(len(forms))
        catalog += msgid.encode() + b"\0"
        for form in forms:
            catalog += form.encode() + b"\0"
            shown += form
    chars = "".join(chr(c) for c in characters(shown)).encode()
    data = (struct.pack("<I", len(catalog)) + bytes(catalog) + struct.pack("<I", len(chars)) +
            chars + subset_font(pathlib.Path(font), int(face), shown))
    target = pathlib.Path(out)
    if not target.exists() or target.read_bytes() != data:
        target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
