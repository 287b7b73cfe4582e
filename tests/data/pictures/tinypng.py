#!/usr/bin/env python3
"""Prints, as fixture hex, the tiny PNG files the picture fixtures embed.

Each is built chunk by chunk: signature, IHDR, one IDAT holding a zlib stream
of one stored (uncompressed) deflate block, IEND. Only the checksums come
from a library (zlib.crc32 and zlib.adler32), so every pixel byte is visible.

    python3 tinypng.py            # the 2 x 1 RGBA picture: opaque red, half-transparent blue
    python3 tinypng.py gray       # a 1 x 1 greyscale picture without alpha: grey 100
"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, rows):
    raw = b"".join(b"\x00" + row for row in rows)  # filter 0 on every row
    stored = b"\x01" + struct.pack("<HH", len(raw), len(raw) ^ 0xFFFF) + raw
    stream = b"\x78\x01" + stored + struct.pack(">I", zlib.adler32(raw) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", stream) + chunk(b"IEND", b"")


def main():
    if sys.argv[1:] == ["gray"]:
        data = png(1, 1, 0, [bytes([100])])
    else:
        data = png(2, 1, 6, [bytes([255, 0, 0, 255, 0, 0, 255, 128])])
    print("# %d bytes" % len(data))
    for i in range(0, len(data), 16):
        print(" ".join("%02x" % b for b in data[i:i + 16]))


if __name__ == "__main__":
    main()
