#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Valdora's images: the board sheet, the toolbar strip and the icon.

Run from anywhere:  python3 tools/art/make_art.py [--out DIR]
The output goes to app/resources/ and is committed; the build only embeds it.
The board sheet is drawn at 1x, 2x and 3x (boardsheet.png, boardsheet@2x.png,
boardsheet@3x.png) and the toolbar at 1x and 2x, for screens of higher pixel
density: every shape is defined in the 1x layout's coordinates and sampled
at the finer resolution, so a 2x tile is the 1x tile drawn twice as finely
(not enlarged) and the 1x output stays what it always was.
Everything is drawn here with the standard library; only the label and the
help-button glyphs are rasterised by ImageMagick's `convert` (as raw grey
coverage, so no image decoder is needed). The output is deterministic.
"""

import argparse
import math
import multiprocessing
import os
import random
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "app", "resources"))

# Colours of the board.
CELL = (132, 120, 180)
OUTLINE = (30, 30, 60)
CURSOR = (205, 205, 255)
DARK = (64, 64, 96)
WOOD_LIGHT = (204, 156, 98)
WOOD_DARK = (122, 76, 42)
STONE_BLACK = (28, 28, 34)
STONE_WHITE = (240, 238, 232)

SUPERSAMPLE = 4  # sub-pixels per axis for anti-aliased shapes


# --------------------------------------------------------------------------
# Image helpers


class Image:
    """An RGBA image of floats 0-255 (alpha 0-1)."""

    def __init__(self, width, height, colour=(0, 0, 0), alpha=1.0):
        self.width = width
        self.height = height
        self.px = [[list(colour) + [alpha] for _ in range(width)] for _ in range(height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        coverage = min(coverage, 1.0)
        p = self.px[y][x]
        a = p[3]
        out_a = coverage + a * (1 - coverage)
        for c in range(3):
            if out_a > 0:
                p[c] = (colour[c] * coverage + p[c] * a * (1 - coverage)) / out_a
        p[3] = out_a

    def set(self, x, y, colour):
        self.px[y][x] = list(colour) + [1.0]

    def get(self, x, y):
        return self.px[y][x][:3]

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.px[top + y][left + x] = list(other.px[y][x])

    def rgba_rows(self):
        rows = []
        for row in self.px:
            out = bytearray()
            for r, g, b, a in row:
                out += bytes(
                    (clamp8(r), clamp8(g), clamp8(b), clamp8(a * 255.0))
                )
            rows.append(bytes(out))
        return rows

    def rgb_rows(self):
        rows = []
        for row in self.px:
            out = bytearray()
            for r, g, b, _ in row:
                out += bytes((clamp8(r), clamp8(g), clamp8(b)))
            rows.append(bytes(out))
        return rows


def clamp8(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def scale(colour, f):
    return tuple(c * f for c in colour)


def write_png(path, image, alpha):
    rows = image.rgba_rows() if alpha else image.rgb_rows()
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, colour_type, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(inside, x, y, k=1):
    """Fraction of pixel (x, y) of a k-times finer image for which inside(sx, sy)
    holds, with (sx, sy) in 1x coordinates (pixel centres at +0.5)."""
    n = SUPERSAMPLE
    hits = 0
    for j in range(n):
        for i in range(n):
            if inside((x + (i + 0.5) / n) / k, (y + (j + 0.5) / n) / k):
                hits += 1
    return hits / (n * n)


def centre(x, k):
    """The 1x coordinate of the centre of pixel x of a k-times finer image."""
    return (x + 0.5) / k


def grid(x, k):
    """The 1x coordinate that a k-times finer pixel x stands for, on the 1x
    pixel grid (x itself at 1x): where a 1x table is sampled."""
    return (x + 0.5) / k - 0.5


def glyph_coverage(text, size, pointsize, font, dx=0, dy=0):
    """Grey coverage (0-1) of `text` centred in a size x size box, via ImageMagick."""
    out = subprocess.run(
        [
            "convert", "-size", f"{size}x{size}", "xc:black", "-fill", "white",
            "-font", font, "-pointsize", str(pointsize), "-gravity", "center",
            "-annotate", f"+{dx}+{dy}", text, "-depth", "8", "gray:-",
        ],
        check=True, capture_output=True,
    ).stdout
    assert len(out) == size * size, (text, len(out))
    return [[out[y * size + x] / 255.0 for x in range(size)] for y in range(size)]


# --------------------------------------------------------------------------
# Textures


def cell_texture(rng, width, height, base, strength):
    """A soft cloth-like texture: smoothed noise plus a faint weave."""
    noise = [[rng.uniform(-1, 1) for _ in range(width)] for _ in range(height)]
    smooth = [[0.0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            total = 0.0
            for oy in (-1, 0, 1):
                for ox in (-1, 0, 1):
                    total += noise[(y + oy) % height][(x + ox) % width]
            smooth[y][x] = total / 9.0
    out = []
    for y in range(height):
        row = []
        for x in range(width):
            weave = 0.35 * math.sin(x * math.pi / 2.0) * math.sin(y * math.pi / 2.0)
            v = (smooth[y][x] * 1.6 + weave) * strength
            row.append(tuple(c + v for c in base))
        out.append(row)
    return out


def texture_at(texture, x, y):
    """A 32x32 texture at a 1x position, wrapping round; between its pixels
    (at finer resolutions) the neighbours are blended linearly."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    if fx == 0 and fy == 0:
        return texture[iy % 32][ix % 32]
    a, b = texture[iy % 32][ix % 32], texture[iy % 32][(ix + 1) % 32]
    c, d = texture[(iy + 1) % 32][ix % 32], texture[(iy + 1) % 32][(ix + 1) % 32]
    return tuple(a[i] * (1 - fx) * (1 - fy) + b[i] * fx * (1 - fy) + c[i] * (1 - fx) * fy
                 + d[i] * fx * fy for i in range(3))


def cell_tile(rng, interior, k=1, bevel=True):
    """A 32x32 cell: textured interior, a one-pixel outline on all four sides and
    a faint bevel just inside the outline (light above/left, dark below/right)."""
    tile = Image(32 * k, 32 * k)
    texture = cell_texture(rng, 32, 32, interior, 5.0)
    for y in range(32 * k):
        for x in range(32 * k):
            cx, cy = x // k, y // k  # the 1x pixel this one lies in
            if cx in (0, 31) or cy in (0, 31):
                tile.set(x, y, OUTLINE)
                continue
            c = texture_at(texture, grid(x, k), grid(y, k))
            if bevel:
                if cx == 1 or cy == 1:
                    c = mix(c, (255, 255, 255), 0.16)
                elif cx == 30 or cy == 30:
                    c = mix(c, (0, 0, 0), 0.14)
            tile.set(x, y, c)
    return tile


# --------------------------------------------------------------------------
# Stones


def draw_disc(tile, cx, cy, rx, ry, face, rim, thickness, lift, k=1):
    """A shaded disc of radii rx, ry whose face colour is `face`; below it a rim
    band of `thickness` pixels in `rim`; a soft drop shadow offset by `lift`.
    All in 1x coordinates; the tile is k times finer."""
    size = 32 * k
    # Drop shadow, soft: several growing ellipses of falling opacity.
    for spread, alpha in ((2.5, 0.10), (1.5, 0.14), (0.6, 0.18)):
        sx, sy = cx + 1.2 + lift, cy + 1.6 + lift

        def in_shadow(px, py, spread=spread, sx=sx, sy=sy):
            ex = (px - sx) / (rx + spread)
            ey = (py - sy) / (ry + thickness + spread)
            return ex * ex + ey * ey <= 1.0

        for y in range(size):
            for x in range(size):
                tile.blend(x, y, (0, 0, 0), coverage(in_shadow, x, y, k) * alpha)

    # Rim: the union of the face ellipse swept down by the thickness.
    if thickness > 0:
        def in_rim(px, py):
            for step in range(5):
                oy = cy + thickness * step / 4.0
                ex = (px - cx) / rx
                ey = (py - oy) / ry
                if ex * ex + ey * ey <= 1.0:
                    return True
            return False

        for y in range(size):
            for x in range(size):
                cov = coverage(in_rim, x, y, k)
                if cov > 0:
                    shade = 0.75 + 0.35 * (1 - abs((centre(x, k) - cx) / rx))
                    tile.blend(x, y, scale(rim, min(shade, 1.1)), cov)

    # Face with a light from the upper left: diffuse falloff plus a specular spot.
    def in_face(px, py):
        ex = (px - cx) / rx
        ey = (py - cy) / ry
        return ex * ex + ey * ey <= 1.0

    dark_face = sum(face) < 300
    for y in range(size):
        for x in range(size):
            cov = coverage(in_face, x, y, k)
            if cov <= 0:
                continue
            ux = (centre(x, k) - cx) / rx
            uy = (centre(y, k) - cy) / ry
            r2 = min(ux * ux + uy * uy, 1.0)
            # Domed shading: brighter towards the upper left, darker at the rim.
            light = 1.0 - 0.18 * r2 - 0.10 * (ux + uy)
            colour = scale(face, light)
            if dark_face:
                colour = tuple(c + 18 * (1 - r2) * max(0.0, -(ux + uy)) for c in colour)
            # Specular highlight near the upper left.
            hx, hy = ux + 0.38, uy + 0.42
            highlight = math.exp(-(hx * hx + hy * hy) * 9.0)
            colour = mix(colour, (255, 255, 255), highlight * (0.55 if dark_face else 0.45))
            # A thin darker ring at the edge gives the disc a crisp outline.
            if r2 > 0.86:
                colour = mix(colour, (0, 0, 0), 0.25 if not dark_face else 0.1)
            tile.blend(x, y, colour, cov)


def stone_tile(background, face, rim, k=1):
    tile = Image(32 * k, 32 * k)
    tile.paste(background, 0, 0)
    draw_disc(tile, 15.5, 15.2, 12.6, 12.6, face, rim, 1.2, 0.0, k)
    return tile


def flip_tile(background, phase, k=1):
    """Phases 10-16: the disc turning about its horizontal axis, white to black.
    10 white almost face-on ... 13 edge-on ... 16 black almost face-on."""
    tile = Image(32 * k, 32 * k)
    tile.paste(background, 0, 0)
    # Tilt angle from face-on (0) to edge-on (90 degrees).
    tilt = {10: 18, 11: 45, 12: 68, 13: 88, 14: 68, 15: 45, 16: 18}[phase]
    t = math.radians(tilt)
    ry = max(12.6 * math.cos(t), 0.6)
    thickness = 2.4 * math.sin(t) + 0.6
    lift = 1.6 * math.sin(t)  # the turning stone is lifted: its shadow falls further
    cy = 15.2 - lift * 0.8
    if phase < 13:
        face, rim = STONE_WHITE, (70, 70, 76)
    elif phase > 13:
        face, rim = STONE_BLACK, (200, 198, 192)
    else:
        face, rim = (120, 118, 122), (60, 60, 66)
    draw_disc(tile, 15.5, cy - thickness / 2, 12.6, ry, face, rim, thickness, lift, k)
    return tile


# --------------------------------------------------------------------------
# Frame and labels


def wood_colour(rng_table, across, along, band_light, row):
    """Wood of the frame. `across` runs from the outer edge inwards (0-16),
    `along` along the frame piece (the grain's direction, period 32 so that
    pieces tile seamlessly); `row` is the 1x pixel row that `across` lies in,
    which the bevels follow."""
    base = WOOD_LIGHT if band_light else WOOD_DARK
    phase = along * 2 * math.pi / 32.0
    # Growth rings seen from the side: lines running along the piece whose
    # position wavers gently; sharpened so they read as fine dark streaks.
    wobble = 1.3 * math.sin(phase + rng_table[0]) + 0.6 * math.sin(2 * phase + rng_table[1])
    ring = math.sin((across + wobble) * (2 * math.pi / (3.1 if band_light else 2.6)))
    streak = max(0.0, ring) ** 6
    fibre = 0.025 * math.sin(phase * 5 + across * 3.7 + rng_table[row % 16])
    c = scale(base, 1.0 + fibre - 0.16 * streak + 0.03 * math.sin(phase * 2 + across))
    # Bevel: the outermost pixel catches the light, the band joint is shaded.
    if row < 1:
        c = mix(c, (255, 240, 210), 0.35)
    elif band_light and row >= 7:
        c = mix(c, (0, 0, 0), 0.25)
    elif not band_light and row < 9:
        c = mix(c, (255, 230, 200), 0.12)
    elif not band_light and row >= 15:
        c = mix(c, (0, 0, 0), 0.30)
    return c


def strip_pixel(texture, x, y):
    return texture_at(texture, x, y)


def frame_piece(piece, grain_table, strip_texture, k=1):
    """One 32x32 frame piece. Outer half: wood (8 light, 8 dark); then a two-pixel
    outline line; then the cell colour. For a corner the wood runs round the
    outer L with mitred joints."""
    size = 32 * k
    tile = Image(size, size)
    for y in range(size):
        for x in range(size):
            # Distance from the outer edge(s) of this piece, and position along it.
            if piece == "left":
                dd, along = x, y
            elif piece == "right":
                dd, along = size - 1 - x, y
            elif piece == "top":
                dd, along = y, x
            elif piece == "bottom":
                dd, along = size - 1 - y, x
            else:
                fx = x if piece in ("top_left", "bottom_left") else size - 1 - x
                fy = y if piece in ("top_left", "top_right") else size - 1 - y
                dd = min(fx, fy)
                along = x if fy <= fx else y
            d = dd // k  # in 1x pixels, as the bands are laid out
            if d < 16:
                c = wood_colour(grain_table, grid(dd, k), grid(along, k), d < 8, d)
            elif d < 18:
                c = OUTLINE
            else:
                c = strip_pixel(strip_texture, grid(x, k), grid(y, k))
                if d == 18:
                    c = mix(c, (0, 0, 0), 0.12)  # the strip sits just below the line
            tile.set(x, y, c)
    return tile


def label_tile(text, strip_texture, line_side, origin, k=1):
    """A 16x16 label: the outline line (two pixels) on `line_side`, the strip's
    cell colour elsewhere, the glyph in the outline colour."""
    size = 16 * k
    tile = Image(size, size)
    glyph = glyph_coverage(text, size, 13 * k, "Liberation-Sans-Bold",
                           dx=k if line_side == "left" else 0,
                           dy=k if line_side == "top" else 0)
    ox, oy = origin
    for y in range(size):
        for x in range(size):
            cx, cy = x // k, y // k  # the 1x pixel this one lies in
            on_line = (cy < 2) if line_side == "top" else (cx < 2)
            if on_line:
                tile.set(x, y, OUTLINE)
                continue
            c = strip_pixel(strip_texture, ox + grid(x, k), oy + grid(y, k))
            if (line_side == "top" and cy == 2) or (line_side == "left" and cx == 2):
                c = mix(c, (0, 0, 0), 0.12)
            tile.set(x, y, mix(c, OUTLINE, glyph[y][x]))
    return tile


def dot_tile(k=1):
    """8x8: a black disc about 6 pixels across on white. Pure black and white,
    because the view ANDs it into the board."""
    tile = Image(8 * k, 8 * k, (255, 255, 255))
    for y in range(8 * k):
        for x in range(8 * k):
            dx, dy = centre(x, k) - 4.0, centre(y, k) - 4.0
            if dx * dx + dy * dy <= 3.1 * 3.1:
                tile.set(x, y, (0, 0, 0))
    return tile


# --------------------------------------------------------------------------
# Board sheet


def board_sheet(k=1):
    """The sheet at k times the 1x resolution: the same layout with every
    position and size multiplied by k."""
    rng = random.Random(1999)
    sheet = Image(256 * k, 128 * k, (0, 0, 0))

    empty = cell_tile(rng, CELL, k)
    sheet.paste(empty, 0, 0)
    sheet.paste(stone_tile(empty, STONE_BLACK, (90, 90, 96), k), 32 * k, 0)
    sheet.paste(stone_tile(empty, STONE_WHITE, (150, 148, 140), k), 64 * k, 0)
    sheet.paste(cell_tile(rng, CURSOR, k), 96 * k, 0)
    sheet.paste(cell_tile(rng, DARK, k), 128 * k, 0)
    sheet.paste(dot_tile(k), 160 * k, 0)
    for phase in range(10, 17):
        sheet.paste(flip_tile(empty, phase, k), 32 * k * (phase - 10), 32 * k)
    sheet.paste(empty, 224 * k, 32 * k)

    grain_table = [rng.uniform(0, 2 * math.pi) for _ in range(16)]
    strip_texture = cell_texture(random.Random(7), 32, 32, CELL, 4.0)
    pieces = ["top_left", "top_right", "bottom_left", "bottom_right",
              "left", "right", "top", "bottom"]
    for i, piece in enumerate(pieces):
        sheet.paste(frame_piece(piece, grain_table, strip_texture, k), 32 * k * i, 64 * k)

    # Labels take the strip texture of the place where they are drawn, so the
    # strip runs on without a seam around them.
    for i in range(8):
        column_label = label_tile(chr(ord("A") + i), strip_texture, "top", (40 + 32 * i, 16), k)
        sheet.paste(column_label, 16 * k * i, 96 * k)
        row_label = label_tile(chr(ord("1") + i), strip_texture, "left", (16, 40 + 32 * i), k)
        sheet.paste(row_label, 16 * k * i, 112 * k)
    return sheet


# --------------------------------------------------------------------------
# Toolbar: new game, reset, settings, help (16x16 each, transparent background)


def shape_icon(size, painters, k=1):
    """An icon of size x size 1x pixels, drawn k times finer."""
    icon = Image(size * k, size * k, (0, 0, 0), alpha=0.0)
    for inside, colour in painters:
        for y in range(size * k):
            for x in range(size * k):
                icon.blend(x, y, colour, coverage(inside, x, y, k))
    return icon


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in, gap=None):
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_in * r_in <= d2 <= r_out * r_out):
            return False
        if gap is not None:
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            lo, hi = gap
            if lo <= angle <= hi:
                return False
        return True

    return inside


def triangle(a, b, c):
    def sign(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])

    def inside(x, y):
        p = (x, y)
        d1, d2, d3 = sign(p, a, b), sign(p, b, c), sign(p, c, a)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)

    return inside


def new_game_icon(k=1):
    # Two overlapping stones, black behind white: a fresh game.
    return shape_icon(16, [
        (circle(5.7, 10.2, 5.2), (20, 20, 26)),
        (circle(5.7, 10.2, 4.3), (48, 48, 56)),
        (circle(4.4, 8.9, 1.2), (120, 120, 130)),
        (circle(10.3, 5.8, 5.2), (40, 40, 46)),
        (circle(10.3, 5.8, 4.3), (244, 242, 236)),
        (circle(9.1, 4.6, 1.3), (255, 255, 255)),
    ], k)


def reset_icon(k=1):
    # A circular arrow, anticlockwise: back to the start.
    blue = (40, 96, 190)
    return shape_icon(16, [
        (ring(8, 8.5, 6.4, 4.0, gap=(300, 350)), blue),
        (triangle((10.4, 0.8), (15.6, 4.6), (10.0, 7.6)), blue),
    ], k)


def settings_icon(k=1):
    # A gear: a ring with eight teeth and a hole.
    grey = (90, 96, 110)

    def gear(x, y):
        dx, dy = x - 8, y - 8
        r = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        tooth = math.cos(angle * 8) > 0.2
        outer = 7.3 if tooth else 5.6
        return 2.4 <= r <= outer

    return shape_icon(16, [(gear, grey), (ring(8, 8, 4.2, 2.4), (130, 136, 150))], k)


def help_icon(k=1):
    icon = shape_icon(16, [(circle(8, 8, 7.4), (40, 110, 200)), (circle(8, 8, 6.4), (70, 140, 225))],
                      k)
    glyph = glyph_coverage("?", 16 * k, 13 * k, "Liberation-Sans-Bold", dy=0)
    for y in range(16 * k):
        for x in range(16 * k):
            icon.blend(x, y, (255, 255, 255), glyph[y][x])
    return icon


def toolbar(k=1):
    """The four 16x16 buttons side by side, k times finer."""
    strip = Image(64 * k, 16 * k, (0, 0, 0), alpha=0.0)
    for i, icon in enumerate((new_game_icon(k), reset_icon(k), settings_icon(k), help_icon(k))):
        strip.paste(icon, 16 * k * i, 0)
    return strip


# --------------------------------------------------------------------------
# Application icon: a rounded lavender board tile with a black and a white stone


def app_icon(size):
    s = size / 256.0
    icon = Image(size, size, (0, 0, 0), alpha=0.0)
    radius = 44 * s
    margin = 8 * s

    def rounded(x, y, inset=0.0):
        lo, hi = margin + inset, size - margin - inset
        r = max(radius - inset, 1.0)
        cx = min(max(x, lo + r), hi - r)
        cy = min(max(y, lo + r), hi - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and lo <= x <= hi and lo <= y <= hi

    for y in range(size):
        for x in range(size):
            cov = coverage(rounded, x, y)
            if cov <= 0:
                continue
            inner = coverage(lambda px, py: rounded(px, py, max(6 * s, 1.0)), x, y)
            t = (x + y) / (2.0 * size)
            body = mix((158, 146, 206), (104, 92, 152), t)
            icon.blend(x, y, OUTLINE, cov)
            icon.blend(x, y, body, inner)

    def stone(cx, cy, r, face):
        def disc(px, py):
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r

        def shadow(px, py):
            return (px - cx - 0.08 * r) ** 2 + (py - cy - 0.12 * r) ** 2 <= (r * 1.04) ** 2

        dark = sum(face) < 300
        for y in range(size):
            for x in range(size):
                # Small icons keep only a hint of shadow, or the stones blur.
                icon.blend(x, y, (0, 0, 0), coverage(shadow, x, y) * (0.35 if size > 32 else 0.12))
                cov = coverage(disc, x, y)
                if cov <= 0:
                    continue
                ux, uy = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
                r2 = min(ux * ux + uy * uy, 1.0)
                colour = scale(face, 1.0 - 0.18 * r2 - 0.1 * (ux + uy))
                hx, hy = ux + 0.38, uy + 0.42
                colour = mix(colour, (255, 255, 255),
                             math.exp(-(hx * hx + hy * hy) * 8.0) * (0.5 if dark else 0.4))
                if r2 > 0.88 and not dark:
                    colour = mix(colour, (0, 0, 0), 0.2)
                icon.blend(x, y, colour, cov)

    stone(96 * s, 150 * s, 62 * s, STONE_BLACK)
    stone(160 * s, 104 * s, 62 * s, STONE_WHITE)
    return icon


def scaled_name(name, k):
    return name if k == 1 else name.replace(".png", f"@{k}x.png")


# (file, drawing, its argument, with alpha); the finer sheets take longest.
OUTPUTS = (
    [(scaled_name("boardsheet.png", k), board_sheet, k, False) for k in (3, 2, 1)]
    + [(scaled_name("toolbar.png", k), toolbar, k, True) for k in (1, 2)]
    + [(f"icons/valdora-{size}.png", app_icon, size, True) for size in (256, 128, 64, 48, 32, 16)]
)


def make(output):
    name, draw, argument, alpha = output
    write_png(os.path.join(RESOURCES, name), draw(argument), alpha=alpha)


def main():
    global RESOURCES
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=RESOURCES, help="output folder (default: app/resources)")
    RESOURCES = parser.parse_args().out
    os.makedirs(os.path.join(RESOURCES, "icons"), exist_ok=True)
    # Each image is drawn on its own (no shared random state), so they can be
    # drawn side by side.
    with multiprocessing.Pool(min(len(OUTPUTS), os.cpu_count() or 1, 3),
                              initializer=set_resources, initargs=(RESOURCES,)) as pool:
        pool.map(make, OUTPUTS, chunksize=1)


def set_resources(folder):
    global RESOURCES
    RESOURCES = folder


if __name__ == "__main__":
    main()
