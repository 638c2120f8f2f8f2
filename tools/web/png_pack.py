"""Lossless PNG shrinking for the browser build: the same RGBA pixels in the smallest PNG found.

The art tool writes every picture as 8-bit RGBA. Many are grey, opaque or few-coloured; this
tries the narrower colour types that hold exactly the same pixels (grey, grey + alpha, RGB,
palette at 1, 2, 4 or 8 bits with transparency) and every row filter, and keeps the smallest.
The game decodes every PNG to RGBA, so what it draws does not change; `shrink` checks that by
decoding its result again. PNGs it cannot read (16-bit, interlaced) are returned as they are.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data: bytes):
    position = len(SIGNATURE)
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        yield data[position + 4:position + 8], data[position + 8:position + 8 + length]
        position += 12 + length


def paeth(a: int, b: int, c: int) -> int:
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw: bytes, row_bytes: int, height: int, step: int) -> list:
    rows = []
    previous = bytearray(row_bytes)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + row_bytes])
        at += 1 + row_bytes
        for i in range(row_bytes):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return rows


def decode_rgba(data: bytes):
    """(width, height, RGBA rows) of an 8-bit-or-less, non-interlaced PNG; none otherwise."""
    if not data.startswith(SIGNATURE):
        return None
    header = None
    palette = b""
    transparency = b""
    pixels = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            pixels += body
    if header is None:
        return None
    width, height, depth, colour, _, _, interlace = header
    if interlace != 0 or colour not in CHANNELS or depth > 8 or (colour != 3 and depth != 8):
        return None
    channels = CHANNELS[colour]
    row_bytes = (width * channels * depth + 7) // 8
    rows = unfilter(zlib.decompress(pixels), row_bytes, height, max(1, channels * depth // 8))
    out = []
    for line in rows:
        rgba = bytearray()
        if colour == 3:
            per_byte = 8 // depth
            for x in range(width):
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                alpha = transparency[index] if index < len(transparency) else 255
                rgba += palette[index * 3:index * 3 + 3] + bytes([alpha])
        elif colour == 6:
            rgba = bytearray(line)
        elif colour == 2:
            for x in range(width):
                rgba += line[x * 3:x * 3 + 3] + b"\xff"
        elif colour == 4:
            for x in range(width):
                rgba += bytes([line[x * 2]] * 3 + [line[x * 2 + 1]])
        else:
            for x in range(width):
                rgba += bytes([line[x]] * 3 + [255])
        out.append(bytes(rgba))
    return width, height, out


def filter_row(line: bytes, previous: bytes, step: int, kind: int) -> bytes:
    out = bytearray([kind])
    for i, value in enumerate(line):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        corner = previous[i - step] if i >= step else 0
        predicted = (0, left, up, (left + up) >> 1, paeth(left, up, corner))[kind]
        out.append((value - predicted) & 0xFF)
    return bytes(out)


def filterings(rows: list, step: int, adaptive: bool) -> list:
    """The rows filtered with each of the five filters, and, when adaptive, with the filter per
    row whose output has the smallest sum of signed bytes (the usual heuristic)."""
    per_row = []
    previous = bytes(len(rows[0])) if rows else b""
    for line in rows:
        per_row.append([filter_row(line, previous, step, k) for k in range(5)])
        previous = line
    out = [b"".join(variants[k] for variants in per_row) for k in range(5)]
    if adaptive:
        out.append(b"".join(
            min(variants, key=lambda r: sum(b if b < 128 else 256 - b for b in r[1:]))
            for variants in per_row))
    return out


def chunk(kind: bytes, body: bytes) -> bytes:
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def encode(width: int, height: int, rows: list, colour: int, depth: int, step: int,
           extra: bytes) -> bytes:
    best = None
    for raw in filterings(rows, step, colour != 3):
        packed = zlib.compress(raw, 9)
        if best is None or len(packed) < len(best):
            best = packed
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + extra + chunk(b"IDAT", best) + chunk(b"IEND", b"")


def forms(width: int, height: int, rgba: list):
    """Every narrower colour type that holds these pixels exactly, as PNG bytes."""
    pixels = [row[i:i + 4] for row in rgba for i in range(0, len(row), 4)]
    opaque = all(p[3] == 255 for p in pixels)
    grey = all(p[0] == p[1] == p[2] for p in pixels)
    yield encode(width, height, rgba, 6, 8, 4, b"")
    if opaque:
        yield encode(width, height, [bytes(b for i, b in enumerate(r) if i % 4 != 3) for r in rgba],
                     2, 8, 3, b"")
    if grey:
        yield encode(width, height, [bytes(r[i] for i in range(0, len(r), 4)) for r in rgba]
                     if opaque else
                     [bytes(b for i, b in enumerate(r) if i % 4 in (0, 3)) for r in rgba],
                     0 if opaque else 4, 8, 1 if opaque else 2, b"")
    colours = sorted(set(pixels), key=lambda p: (p[3], p))
    if len(colours) <= 256:
        index = {p: i for i, p in enumerate(colours)}
        depth = next(d for d in (1, 2, 4, 8) if len(colours) <= 1 << d)
        per_byte = 8 // depth
        rows = []
        for row in rgba:
            line = bytearray((width + per_byte - 1) // per_byte)
            for x in range(width):
                value = index[row[x * 4:x * 4 + 4]]
                line[x // per_byte] |= value << (8 - depth * (x % per_byte + 1))
            rows.append(bytes(line))
        plte = chunk(b"PLTE", b"".join(p[:3] for p in colours))
        alphas = bytes(p[3] for p in colours).rstrip(b"\xff")
        extra = plte + (chunk(b"tRNS", alphas) if alphas else b"")
        yield encode(width, height, rows, 3, depth, 1, extra)


def shrink(data: bytes) -> bytes:
    decoded = decode_rgba(data)
    if decoded is None:
        return data
    best = min(forms(*decoded), key=len)
    if decode_rgba(best) != decoded:
        raise ValueError("a shrunk PNG decodes to other pixels")
    return best if len(best) < len(data) else data
