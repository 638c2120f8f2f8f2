#!/usr/bin/python3
"""Writes a stage table's compact form: stage_cells.py TABLE_JSON OUT.

The browser build packs this instead of the JSON text, so that it parses no JSON before its
first frame: each stage's 36 cell values in field-index order, one byte each, nothing else
(game::ReadStageCells reads it with the JSON reader's checks). A stage with fewer cells, or a
value that is no byte, stops the build here; the game checks the values themselves.
"""
import json
import pathlib
import sys

CELLS = 36


def stage_cells(text: str) -> bytes:
    out = bytearray()
    for index, stage in enumerate(json.loads(text)["stages"]):
        panels = stage["panels"]
        if len(panels) < CELLS:
            raise ValueError(f"stage {index}: panels has {len(panels)} entries, needs {CELLS}")
        for value in panels[:CELLS]:
            if not isinstance(value, int) or isinstance(value, bool) or not 0 <= value <= 255:
                raise ValueError(f"stage {index}: {value!r} is no cell value")
            out.append(value)
    return bytes(out)


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: stage_cells.py TABLE_JSON OUT", file=sys.stderr)
        return 2
    data = stage_cells(pathlib.Path(sys.argv[1]).read_text())
    out = pathlib.Path(sys.argv[2])
    out.parent.mkdir(parents=True, exist_ok=True)
    if not out.exists() or out.read_bytes() != data:
        out.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
