#!/usr/bin/env python3
"""Draws the fixture packages' interface sprites (tests/fixtures/assetpacks/src/sprites/*.png).

The templates name these sprites; the window draws them from the "ui_image" package. They are
plain shapes in white and greys, so an image's colour tints them. Run it again after changing a
shape:  tools/assetpack/fixture_sprites.py tests/fixtures/assetpacks/src/sprites
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def coverage(d):
    """Alpha of a pixel whose centre is d pixels inside a shape's edge (anti-aliased)."""
    return max(0.0, min(1.0, d + 0.5))


def rounded_box(w, h, radius, x, y):
    """Signed distance into a rounded rectangle of w by h."""
    qx = abs(x - w / 2) - (w / 2 - radius)
    qy = abs(y - h / 2) - (h / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
    return radius - outside


def grey(v, a):
    v = int(round(v * 255))
    return v, v, v, int(round(a * 255))


def frame(w, h, radius, edge, inner, rim):
    """A rounded panel: a light rim of `edge` pixels around a fill of grey `inner`."""
    def pixel(x, y):
        d = rounded_box(w, h, radius, x, y)
        a = coverage(d)
        v = rim if d < edge else inner
        return grey(v, a)
    return pixel


def button(w, h, radius):
    def pixel(x, y):
        d = rounded_box(w, h, radius, x, y)
        shade = 1.0 - 0.22 * (y / h)  # lighter at the top
        v = 0.7 if d < 2 else shade
        return grey(v, coverage(d))
    return pixel


def lock(size):
    def pixel(x, y):
        s = size
        body = rounded_box(s * 0.62, s * 0.46, s * 0.08, x - s * 0.19, y - s * 0.46)
        ring = abs(math.hypot(x - s / 2, y - s * 0.42) - s * 0.2) - s * 0.06
        shackle = -ring if y < s * 0.5 else -1
        hole = s * 0.06 - math.hypot(x - s / 2, y - s * 0.66)
        d = max(body, shackle)
        if hole > 0 and body > 0:
            return grey(0.35, 1)
        return grey(1.0, coverage(d))
    return pixel


def arrow(w, h):
    def pixel(x, y):
        # A chevron pointing up: two strokes from the tip to the lower corners.
        tip = (w / 2, h * 0.2)
        best = 1e9
        for end in ((w * 0.15, h * 0.6), (w * 0.85, h * 0.6)):
            px, py = x - tip[0], y - tip[1]
            ex, ey = end[0] - tip[0], end[1] - tip[1]
            t = max(0, min(1, (px * ex + py * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(px - ex * t, py - ey * t))
        stem = max(abs(x - w / 2) - w * 0.07, max(h * 0.22 - y, y - h * 0.85))
        d = max(w * 0.07 - best, -stem)
        return grey(1.0, coverage(d))
    return pixel


# Region emblems: a round badge in the region's colour with a ring, one a region.
REGIONS = {
    "royal": (0.35, 0.55, 0.95),
    "underdog": (0.85, 0.45, 0.25),
    "baz": (0.35, 0.8, 0.45),
    "port": (0.3, 0.75, 0.85),
    "goldendragon": (0.95, 0.78, 0.25),
    "del": (0.7, 0.4, 0.85),
}


def emblem(size, colour):
    def pixel(x, y):
        r = math.hypot(x - size / 2, y - size / 2)
        d = size / 2 - 1 - r
        ring = size * 0.08
        k = 1.0 if d < ring else 0.75
        star = star_distance(x - size / 2, y - size / 2, size * 0.26)
        if star > 0 and d >= ring:
            k = 1.15
        c = tuple(min(1.0, v * k) for v in colour)
        return (int(c[0] * 255), int(c[1] * 255), int(c[2] * 255), int(coverage(d) * 255))
    return pixel


def star_distance(x, y, radius):
    angle = math.atan2(y, x) + math.pi / 2
    spoke = (math.cos(5 * angle) + 1) / 2  # 1 at the points
    reach = radius * (0.5 + 0.5 * spoke)
    return reach - math.hypot(x, y)


# The valuables' icon shapes (tools/assetpack/valu_icons.py picks one per kind), white so that
# the icon's colour tints them.
def shape(size, kind):
    c = size / 2

    def distance(x, y):
        dx, dy = x - c, y - c
        if kind == "disc":
            return c - 2 - math.hypot(dx, dy)
        if kind == "diamond":
            return (c - 2 - abs(dx) - abs(dy)) / math.sqrt(2)
        if kind == "square":
            return rounded_box(size - 8, size - 8, 6, x - 4, y - 4)
        if kind == "hexagon":
            q = max(abs(dx) * math.sqrt(3) / 2 + abs(dy) / 2, abs(dy))
            return c - 3 - q
        if kind == "star":
            return star_distance(dx, dy, c - 2)
        if kind == "shield":
            top = dy < 0
            return rounded_box(size - 10, size - 10, 4, x - 5, y - 5) if top else c - 4 - math.hypot(dx * 1.0, dy * 1.25)
        raise ValueError(kind)

    def pixel(x, y):
        d = distance(x, y)
        return grey(1.0 if d > 3 else 0.8, coverage(d))
    return pixel


SHAPES = ("disc", "diamond", "square", "hexagon", "star", "shield")


def sprites():
    yield "ui_slot", 96, 96, frame(96, 96, 14, 4, 0.55, 1.0)
    yield "ui_popup_frame", 96, 96, frame(96, 96, 18, 5, 0.85, 1.0)
    yield "ui_button", 64, 48, button(64, 48, 12)
    yield "icon_lock", 48, 48, lock(48)
    yield "icon_arrow", 48, 64, arrow(48, 64)
    for name, colour in REGIONS.items():
        yield "region_" + name, 64, 64, emblem(64, colour)
    for kind in SHAPES:
        yield "icon_shape_" + kind, 64, 64, shape(64, kind)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/fixtures/assetpacks/src/sprites")
    out.mkdir(parents=True, exist_ok=True)
    for name, w, h, pixel in sprites():
        (out / (name + ".png")).write_bytes(png(w, h, pixel))
        print(out / (name + ".png"))


if __name__ == "__main__":
    main()
