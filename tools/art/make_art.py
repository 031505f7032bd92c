#!/usr/bin/env python3
"""Draws Valdora's images: the board sheet, the toolbar strip and the icon.

Run from anywhere:  python3 tools/art/make_art.py [--out DIR]
The output goes to app/resources/ and is committed; the build only embeds it.
Everything is drawn here with the standard library; only the label and the
help-button glyphs are rasterised by ImageMagick's `convert` (as raw grey
coverage, so no image decoder is needed). The output is deterministic.
"""

import argparse
import math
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


def coverage(inside, x, y):
    """Fraction of pixel (x, y) for which inside(sx, sy) holds (pixel centres at +0.5)."""
    n = SUPERSAMPLE
    hits = 0
    for j in range(n):
        for i in range(n):
            if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)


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


def cell_tile(rng, interior, bevel=True):
    """A 32x32 cell: textured interior, a one-pixel outline on all four sides and
    a faint bevel just inside the outline (light above/left, dark below/right)."""
    tile = Image(32, 32)
    texture = cell_texture(rng, 32, 32, interior, 5.0)
    for y in range(32):
        for x in range(32):
            if x in (0, 31) or y in (0, 31):
                tile.set(x, y, OUTLINE)
                continue
            c = texture[y][x]
            if bevel:
                if x == 1 or y == 1:
                    c = mix(c, (255, 255, 255), 0.16)
                elif x == 30 or y == 30:
                    c = mix(c, (0, 0, 0), 0.14)
            tile.set(x, y, c)
    return tile


# --------------------------------------------------------------------------
# Stones


def draw_disc(tile, cx, cy, rx, ry, face, rim, thickness, lift):
    """A shaded disc of radii rx, ry whose face colour is `face`; below it a rim
    band of `thickness` pixels in `rim`; a soft drop shadow offset by `lift`."""
    # Drop shadow, soft: several growing ellipses of falling opacity.
    for k, alpha in ((2.5, 0.10), (1.5, 0.14), (0.6, 0.18)):
        sx, sy = cx + 1.2 + lift, cy + 1.6 + lift

        def in_shadow(px, py, k=k, sx=sx, sy=sy):
            ex = (px - sx) / (rx + k)
            ey = (py - sy) / (ry + thickness + k)
            return ex * ex + ey * ey <= 1.0

        for y in range(32):
            for x in range(32):
                tile.blend(x, y, (0, 0, 0), coverage(in_shadow, x, y) * alpha)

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

        for y in range(32):
            for x in range(32):
                cov = coverage(in_rim, x, y)
                if cov > 0:
                    shade = 0.75 + 0.35 * (1 - abs((x + 0.5 - cx) / rx))
                    tile.blend(x, y, scale(rim, min(shade, 1.1)), cov)

    # Face with a light from the upper left: diffuse falloff plus a specular spot.
    def in_face(px, py):
        ex = (px - cx) / rx
        ey = (py - cy) / ry
        return ex * ex + ey * ey <= 1.0

    dark_face = sum(face) < 300
    for y in range(32):
        for x in range(32):
            cov = coverage(in_face, x, y)
            if cov <= 0:
                continue
            ux = (x + 0.5 - cx) / rx
            uy = (y + 0.5 - cy) / ry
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


def stone_tile(rng, background, face, rim):
    tile = Image(32, 32)
    tile.paste(background, 0, 0)
    draw_disc(tile, 15.5, 15.2, 12.6, 12.6, face, rim, 1.2, 0.0)
    return tile


def flip_tile(background, phase):
    """Phases 10-16: the disc turning about its horizontal axis, white to black.
    10 white almost face-on ... 13 edge-on ... 16 black almost face-on."""
    tile = Image(32, 32)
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
    draw_disc(tile, 15.5, cy - thickness / 2, 12.6, ry, face, rim, thickness, lift)
    return tile


# --------------------------------------------------------------------------
# Frame and labels


def wood_colour(rng_table, across, along, band_light):
    """Wood of the frame. `across` runs from the outer edge inwards (0-16),
    `along` along the frame piece (the grain's direction, period 32 so that
    pieces tile seamlessly)."""
    base = WOOD_LIGHT if band_light else WOOD_DARK
    phase = along * 2 * math.pi / 32.0
    # Growth rings seen from the side: lines running along the piece whose
    # position wavers gently; sharpened so they read as fine dark streaks.
    wobble = 1.3 * math.sin(phase + rng_table[0]) + 0.6 * math.sin(2 * phase + rng_table[1])
    ring = math.sin((across + wobble) * (2 * math.pi / (3.1 if band_light else 2.6)))
    streak = max(0.0, ring) ** 6
    fibre = 0.025 * math.sin(phase * 5 + across * 3.7 + rng_table[int(across) % 16])
    c = scale(base, 1.0 + fibre - 0.16 * streak + 0.03 * math.sin(phase * 2 + across))
    # Bevel: the outermost pixel catches the light, the band joint is shaded.
    if across < 1:
        c = mix(c, (255, 240, 210), 0.35)
    elif band_light and across >= 7:
        c = mix(c, (0, 0, 0), 0.25)
    elif not band_light and across < 9:
        c = mix(c, (255, 230, 200), 0.12)
    elif not band_light and across >= 15:
        c = mix(c, (0, 0, 0), 0.30)
    return c


def strip_pixel(texture, x, y):
    return texture[y % 32][x % 32]


def frame_piece(piece, grain_table, strip_texture):
    """One 32x32 frame piece. Outer half: wood (8 light, 8 dark); then a two-pixel
    outline line; then the cell colour. For a corner the wood runs round the
    outer L with mitred joints."""
    tile = Image(32, 32)
    for y in range(32):
        for x in range(32):
            # Distance from the outer edge(s) of this piece, and position along it.
            if piece == "left":
                d, along = x, y
            elif piece == "right":
                d, along = 31 - x, y
            elif piece == "top":
                d, along = y, x
            elif piece == "bottom":
                d, along = 31 - y, x
            else:
                fx = x if piece in ("top_left", "bottom_left") else 31 - x
                fy = y if piece in ("top_left", "top_right") else 31 - y
                d = min(fx, fy)
                along = x if fy <= fx else y
            if d < 16:
                c = wood_colour(grain_table, d, along, d < 8)
            elif d < 18:
                c = OUTLINE
            else:
                c = strip_pixel(strip_texture, x, y)
                if d == 18:
                    c = mix(c, (0, 0, 0), 0.12)  # the strip sits just below the line
            tile.set(x, y, c)
    return tile


def label_tile(text, strip_texture, line_side, origin):
    """A 16x16 label: the outline line (two pixels) on `line_side`, the strip's
    cell colour elsewhere, the glyph in the outline colour."""
    tile = Image(16, 16)
    glyph = glyph_coverage(text, 16, 13, "Liberation-Sans-Bold",
                           dx=1 if line_side == "left" else 0,
                           dy=1 if line_side == "top" else 0)
    ox, oy = origin
    for y in range(16):
        for x in range(16):
            on_line = (y < 2) if line_side == "top" else (x < 2)
            if on_line:
                tile.set(x, y, OUTLINE)
                continue
            c = strip_pixel(strip_texture, ox + x, oy + y)
            if (line_side == "top" and y == 2) or (line_side == "left" and x == 2):
                c = mix(c, (0, 0, 0), 0.12)
            tile.set(x, y, mix(c, OUTLINE, glyph[y][x]))
    return tile


def dot_tile():
    """8x8: a black disc about 6 pixels across on white. Pure black and white,
    because the view ANDs it into the board."""
    tile = Image(8, 8, (255, 255, 255))
    for y in range(8):
        for x in range(8):
            dx, dy = x + 0.5 - 4.0, y + 0.5 - 4.0
            if dx * dx + dy * dy <= 3.1 * 3.1:
                tile.set(x, y, (0, 0, 0))
    return tile


# --------------------------------------------------------------------------
# Board sheet


def board_sheet():
    rng = random.Random(1999)
    sheet = Image(256, 128, (0, 0, 0))

    empty = cell_tile(rng, CELL)
    sheet.paste(empty, 0, 0)
    sheet.paste(stone_tile(rng, empty, STONE_BLACK, (90, 90, 96)), 32, 0)
    sheet.paste(stone_tile(rng, empty, STONE_WHITE, (150, 148, 140)), 64, 0)
    sheet.paste(cell_tile(rng, CURSOR), 96, 0)
    sheet.paste(cell_tile(rng, DARK), 128, 0)
    sheet.paste(dot_tile(), 160, 0)
    for phase in range(10, 17):
        sheet.paste(flip_tile(empty, phase), 32 * (phase - 10), 32)
    sheet.paste(empty, 224, 32)

    grain_table = [rng.uniform(0, 2 * math.pi) for _ in range(16)]
    strip_texture = cell_texture(random.Random(7), 32, 32, CELL, 4.0)
    pieces = ["top_left", "top_right", "bottom_left", "bottom_right",
              "left", "right", "top", "bottom"]
    for i, piece in enumerate(pieces):
        sheet.paste(frame_piece(piece, grain_table, strip_texture), 32 * i, 64)

    # Labels take the strip texture of the place where they are drawn, so the
    # strip runs on without a seam around them.
    for i in range(8):
        column_label = label_tile(chr(ord("A") + i), strip_texture, "top", (40 + 32 * i, 16))
        sheet.paste(column_label, 16 * i, 96)
        row_label = label_tile(chr(ord("1") + i), strip_texture, "left", (16, 40 + 32 * i))
        sheet.paste(row_label, 16 * i, 112)
    return sheet


# --------------------------------------------------------------------------
# Toolbar: new game, reset, settings, help (16x16 each, transparent background)


def shape_icon(size, painters):
    icon = Image(size, size, (0, 0, 0), alpha=0.0)
    for inside, colour in painters:
        for y in range(size):
            for x in range(size):
                icon.blend(x, y, colour, coverage(inside, x, y))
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


def new_game_icon():
    # Two overlapping stones, black behind white: a fresh game.
    return shape_icon(16, [
        (circle(5.7, 10.2, 5.2), (20, 20, 26)),
        (circle(5.7, 10.2, 4.3), (48, 48, 56)),
        (circle(4.4, 8.9, 1.2), (120, 120, 130)),
        (circle(10.3, 5.8, 5.2), (40, 40, 46)),
        (circle(10.3, 5.8, 4.3), (244, 242, 236)),
        (circle(9.1, 4.6, 1.3), (255, 255, 255)),
    ])


def reset_icon():
    # A circular arrow, anticlockwise: back to the start.
    blue = (40, 96, 190)
    return shape_icon(16, [
        (ring(8, 8.5, 6.4, 4.0, gap=(300, 350)), blue),
        (triangle((10.4, 0.8), (15.6, 4.6), (10.0, 7.6)), blue),
    ])


def settings_icon():
    # A gear: a ring with eight teeth and a hole.
    grey = (90, 96, 110)

    def gear(x, y):
        dx, dy = x - 8, y - 8
        r = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        tooth = math.cos(angle * 8) > 0.2
        outer = 7.3 if tooth else 5.6
        return 2.4 <= r <= outer

    return shape_icon(16, [(gear, grey), (ring(8, 8, 4.2, 2.4), (130, 136, 150))])


def help_icon():
    icon = shape_icon(16, [(circle(8, 8, 7.4), (40, 110, 200)), (circle(8, 8, 6.4), (70, 140, 225))])
    glyph = glyph_coverage("?", 16, 13, "Liberation-Sans-Bold", dy=0)
    for y in range(16):
        for x in range(16):
            icon.blend(x, y, (255, 255, 255), glyph[y][x])
    return icon


def toolbar():
    strip = Image(64, 16, (0, 0, 0), alpha=0.0)
    for i, icon in enumerate((new_game_icon(), reset_icon(), settings_icon(), help_icon())):
        strip.paste(icon, 16 * i, 0)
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


def main():
    global RESOURCES
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=RESOURCES, help="output folder (default: app/resources)")
    RESOURCES = parser.parse_args().out
    os.makedirs(os.path.join(RESOURCES, "icons"), exist_ok=True)
    write_png(os.path.join(RESOURCES, "boardsheet.png"), board_sheet(), alpha=False)
    write_png(os.path.join(RESOURCES, "toolbar.png"), toolbar(), alpha=True)
    for size in (16, 32, 48, 64, 128, 256):
        write_png(os.path.join(RESOURCES, "icons", f"valdora-{size}.png"), app_icon(size), alpha=True)


if __name__ == "__main__":
    main()
