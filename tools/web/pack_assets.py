#!/usr/bin/python3
"""Packs the game's resources for the browser build: pack_assets.py ASSETS OUT_CPP SITE OPTIPNG.

With --font SOURCE_TTF TARGET_TTF it writes the cut-down font alone.

The resources are built into the program: OUT_CPP is a C++ source defining
platform::web::PackedFiles() (platform/web/PackedFiles.hpp), so the page needs no file system
and fetches no data file. The packaged font keeps only the glyphs the game draws (the glyph
atlas bakes ASCII 32-126, "…", "—" and "·"); the other data files go in as they are. No picture is
packed: the program draws them at start-up from the code that drew the PNGs (game/art). The
pages (assets/<language>/*.html, privacy and accessibility) are served beside the page instead. The app icons (assets/Web/Icon*.png) go into
SITE shrunk by OPTIPNG (Debian's optipng), which keeps the pixels and drops every chunk that
does not draw. A stage table goes in in its compact form (stage_cells.py), under the same name
with the extension .cells.
"""
import pathlib
import subprocess
import sys
import tempfile

from fontTools import subset

from stage_cells import stage_cells

# What GlyphAtlas bakes: keep the two lists together.
GLYPHS = list(range(0x20, 0x7F)) + [0x2026, 0x2014, 0x00B7]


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


def copy_icon(optipng: str, source: pathlib.Path, target: pathlib.Path) -> None:
    # optipng keeps an output it overwrites as a .bak beside it, which would be served.
    target.unlink(missing_ok=True)
    subprocess.run([optipng, "-quiet", "-strip", "all", "-clobber", "-out", str(target),
                    str(source)], check=True)


def subset_font_bytes(source: pathlib.Path) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        target = pathlib.Path(folder) / source.name
        subset_font(source, target)
        return target.read_bytes()


def cpp_source(files: list) -> str:
    """The C++ definition of PackedFiles() holding files, a list of (name, bytes)."""
    lines = [
        "// Written by tools/web/pack_assets.py: the browser build's resources.",
        '#include "platform/web/PackedFiles.hpp"',
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "namespace platform::web {",
        "namespace {",
        "",
    ]
    for index, (name, data) in enumerate(files):
        lines.append(f"// {name}")
        lines.append(f"constexpr std::array<std::uint8_t, {len(data)}> kFile{index}{{")
        for at in range(0, len(data), 32):
            lines.append(",".join(str(b) for b in data[at:at + 32]) + ",")
        lines.append("};")
    lines.append("")
    lines.append(f"constexpr std::array<engine::PackedFile, {len(files)}> kFiles{{{{")
    for index, (name, _) in enumerate(files):
        lines.append(f'    {{"{name}", kFile{index}}},')
    lines += ["}};", "", "}  // namespace", "",
              "std::span<const engine::PackedFile> PackedFiles() {", "    return kFiles;", "}",
              "", "}  // namespace platform::web", ""]
    return "\n".join(lines)


WEB_ONLY = "Web"
# Stage tables, packed in their compact form.
STAGES = "Stage"
# Served as pages of their own, in every language's folder, never read by the program.
PAGE = ".html"
# Each other language comes as a file of its own, fetched when it is shown.
LANGUAGES = "lang"


def main() -> int:
    # The font alone, as the program gets it, for the tests that bake it.
    if len(sys.argv) == 4 and sys.argv[1] == "--font":
        subset_font(pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]))
        return 0
    if len(sys.argv) != 5:
        print("usage: pack_assets.py ASSETS OUT_CPP SITE OPTIPNG\n"
              "       pack_assets.py --font SOURCE_TTF TARGET_TTF", file=sys.stderr)
        return 2
    source = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    site = pathlib.Path(sys.argv[3])
    optipng = sys.argv[4]
    files = []
    for path in sorted(source.rglob("*")):
        relative = path.relative_to(source)
        # A language's texts and font come in its own file; the catalogs are for translators.
        if (path.is_dir() or path.name == "LICENSE" or path.suffix in (".png", PAGE, ".po", ".pot")
                or relative.parts[0] in (WEB_ONLY, LANGUAGES)):
            continue
        if path.suffix == ".ttf":
            files.append((relative.as_posix(), subset_font_bytes(path)))
        elif relative.parts[0] == STAGES:
            files.append((relative.with_suffix(".cells").as_posix(),
                          stage_cells(path.read_text())))
        else:
            files.append((relative.as_posix(), path.read_bytes()))
    text = cpp_source(files)
    out.parent.mkdir(parents=True, exist_ok=True)
    if not out.exists() or out.read_text() != text:
        out.write_text(text)
    site.mkdir(parents=True, exist_ok=True)
    for icon in sorted((source / WEB_ONLY).glob("Icon*.png")):
        copy_icon(optipng, icon, site / icon.name.lower().replace("icon", "icon-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
