#!/usr/bin/env python3
"""Draws the interface sprites into data/media/ui/.

Panels, slots and buttons are rounded shapes drawn at twice the size they are shown at (the
layouts use a border_scale of 0.5), so they stay smooth at 1920x1080. Shapes are signed
distance fields: every pixel's coverage comes from its distance to the shape's edge, which
gives clean anti-aliased edges without supersampling. Most sprites are white with baked
shading so that the layouts tint them; the panel and the slot carry their own farm colours
(wood rim, parchment fill). Only the Python standard library is used.

    python3 scripts/make_ui_sprites.py            # every sprite
    python3 scripts/make_ui_sprites.py panel slot # just these
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'media', 'ui')


# ---- images ---------------------------------------------------------------------------------

class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, color, alpha):
        """Paints straight-alpha colour over the pixel (source-over)."""
        if alpha <= 0.0:
            return
        p = self.px[y * self.w + x]
        a = min(1.0, alpha * (color[3] if len(color) > 3 else 1.0))
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (color[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, color, shade=None):
        """Fills where sdf(x, y) < 0; shade(x, y, d) may change the colour per pixel."""
        for y in range(self.h):
            for x in range(self.w):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                cov = clamp(0.5 - d, 0.0, 1.0)
                if cov <= 0.0:
                    continue
                c = shade(cx, cy, d) if shade else color
                self.blend(x, y, c, cov)

    def save(self, name):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                rows += bytes(int(round(clamp(v, 0.0, 1.0) * 255)) for v in p)

        def chunk(kind, data):
            c = struct.pack('>I', len(data)) + kind + data
            return c + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b'\x89PNG\r\n\x1a\n'
        png += chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(bytes(rows), 9))
        png += chunk(b'IEND', b'')
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name + '.png'), 'wb') as f:
            f.write(png)


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def rgb(h, a=1.0):
    h = h.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(a, b, t):
    t = clamp(t, 0.0, 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def gray(v, a=1.0):
    return (v, v, v, a)


# ---- distance fields (negative inside) ------------------------------------------------------

def round_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Close enough near the edge for anti-aliasing.
    def sdf(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)
    return sdf


def capsule(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0, 1.0)
        return math.hypot(px - vx * t, py - vy * t) - r
    return sdf


def polygon(points, rounding=0.0):
    n = len(points)

    def sdf(x, y):
        d = float('inf')
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0, 1.0)
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return (-d if inside else d) - rounding
    return sdf


def union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring(sdf, width):
    return lambda x, y: abs(sdf(x, y) + width / 2) - width / 2


# ---- sprites --------------------------------------------------------------------------------

WOOD_DARK = rgb('#6E4A2E')
WOOD = rgb('#9A6B43')
WOOD_LIGHT = rgb('#B98A5C')
PAPER = rgb('#F6ECD4')
PAPER_SHADE = rgb('#EADBB8')


def panel():
    """The main panel: a wooden rim around parchment, 96 px, border 36."""
    s = 96
    img = Image(s, s)
    outer = round_rect(1, 1, s - 1, s - 1, 28)
    img.fill(outer, WOOD, lambda x, y, d: mix(WOOD_LIGHT, WOOD_DARK, y / s))
    inner = round_rect(8, 8, s - 8, s - 8, 21)
    img.fill(inner, PAPER, lambda x, y, d: mix(PAPER, PAPER_SHADE, 0.6 * y / s))
    # A thin light line inside the rim: the wood's bevel.
    img.fill(ring(round_rect(6, 6, s - 6, s - 6, 23), 1.5), (1, 1, 1, 0.25))
    img.save('panel')


def panel_shadow():
    """A soft shadow under panels, 128 px, border 48; tinted black in layouts."""
    s = 128
    img = Image(s, s)
    body = round_rect(20, 20, s - 20, s - 20, 28)
    for y in range(s):
        for x in range(s):
            d = body(x + 0.5, y + 0.5)
            a = clamp(1.0 - (d + 4.0) / 18.0, 0.0, 1.0)
            img.blend(x, y, (0, 0, 0, 1), a * a * 0.9)
    img.save('panel_shadow')


def slot():
    """An item cell: a recessed parchment square with a soft inner shadow, 80 px, border 24."""
    s = 80
    img = Image(s, s)
    outer = round_rect(1, 1, s - 1, s - 1, 16)
    img.fill(outer, rgb('#B08A5E'), lambda x, y, d: mix(rgb('#9C7650'), rgb('#C9A577'), y / s))
    inner = round_rect(4, 4, s - 4, s - 4, 13)

    def shade(x, y, d):
        # Darker towards the top edge: light falls in from above.
        depth = clamp(1.0 + d / 7.0, 0.0, 1.0)
        top = clamp(1.0 - (y - 4) / 14.0, 0.0, 1.0)
        return mix(rgb('#EFE2C4'), rgb('#CDB78E'), max(depth * 0.8, top * 0.7))
    img.fill(inner, PAPER, shade)
    img.save('slot')


def slot_mask():
    """The cell's shape in white: filters and flat cells, 80 px, border 24."""
    s = 80
    img = Image(s, s)
    img.fill(round_rect(1, 1, s - 1, s - 1, 16), (1, 1, 1, 1))
    img.save('slot_mask')


def slot_highlight():
    """A ring around a selected cell, white to be tinted, 80 px, border 24."""
    s = 80
    img = Image(s, s)
    img.fill(ring(round_rect(1, 1, s - 1, s - 1, 17), 5), (1, 1, 1, 1))
    img.fill(ring(round_rect(6, 6, s - 6, s - 6, 12), 2), (1, 1, 1, 0.35))
    img.save('slot_highlight')


def button():
    """A rounded button, white with a lighter top and a darker lip, 96x72, border 30."""
    w, h = 96, 72
    img = Image(w, h)
    img.fill(round_rect(1, 6, w - 1, h - 1, 26), gray(0.62))
    img.fill(round_rect(1, 1, w - 1, h - 7, 26), gray(1.0), lambda x, y, d: gray(1.0 - 0.12 * (y / h)))
    img.fill(ring(round_rect(3, 3, w - 3, h - 9, 24), 1.5), (1, 1, 1, 0.6))
    img.save('button')


def round_button():
    """A round button, white with shading, 96 px."""
    s = 96
    img = Image(s, s)
    img.fill(circle(48, 51, 46), gray(0.6))
    img.fill(circle(48, 46, 45), gray(1.0), lambda x, y, d: gray(1.0 - 0.14 * (y / s)))
    img.fill(ring(circle(48, 46, 42), 1.5), (1, 1, 1, 0.6))
    img.save('round_button')


def disc():
    s = 64
    img = Image(s, s)
    img.fill(circle(32, 32, 31), (1, 1, 1, 1))
    img.save('disc')


def progress_ring():
    """A ring for progress and timers, 128 px."""
    s = 128
    img = Image(s, s)
    img.fill(ring(circle(64, 64, 62), 14), (1, 1, 1, 1))
    img.save('ring')


def white():
    img = Image(4, 4)
    img.fill(lambda x, y: -10.0, (1, 1, 1, 1))
    img.save('white')


# Equipment placeholders: light silhouettes shown in empty equipment cells, 64 px.
def placeholder(name, sdf):
    img = Image(64, 64)
    img.fill(sdf, (1, 1, 1, 1))
    img.save('equip_' + name)


def placeholders():
    placeholder('hand', union(capsule(46, 14, 24, 36, 4.5), capsule(14, 34, 30, 50, 3.5),
                              capsule(21, 43, 13, 51, 3.5), circle(11, 53, 4.5)))
    placeholder('head', union(ellipse(32, 42, 27, 8), round_rect(19, 18, 45, 44, 12)))
    placeholder('body', polygon([(22, 12), (42, 12), (56, 22), (50, 32), (45, 28), (45, 54), (19, 54), (19, 28),
                                 (14, 32), (8, 22)], 2.0))
    placeholder('feet', polygon([(20, 10), (36, 10), (36, 38), (54, 44), (56, 54), (18, 54)], 2.5))
    placeholder('backpack', union(subtract(round_rect(14, 16, 50, 56, 10), round_rect(20, 36, 44, 50, 4)),
                                  round_rect(22, 38, 42, 48, 3), ring(round_rect(24, 8, 40, 22, 6), 4)))
    placeholder('accessory', union(ring(circle(32, 38, 16), 5), polygon([(24, 14), (40, 14), (36, 22), (28, 22)], 1.5)))
    placeholder('shield', polygon([(14, 12), (50, 12), (50, 30), (32, 56), (14, 30)], 3.0))


def icon_craft():
    """The craft button's hammer: a handle rising to the right and its head across the top."""
    img = Image(64, 64)
    handle = capsule(14, 52, 36, 28, 4.5)
    head = polygon([(54.5, 27.1), (46.3, 35.9), (25.5, 16.9), (33.7, 8.1)], 2.5)
    img.fill(union(handle, head), (1, 1, 1, 1))
    img.save('icon_craft')


def icon_pause():
    img = Image(64, 64)
    img.fill(union(round_rect(18, 14, 28, 50, 3), round_rect(36, 14, 46, 50, 3)), (1, 1, 1, 1))
    img.save('icon_pause')


# HUD icons, white on transparent so the layouts tint them, 64 px.
def icon(name, sdf):
    img = Image(64, 64)
    img.fill(sdf, (1, 1, 1, 1))
    img.save('icon_' + name)


def hud_icons():
    heart = union(circle(22, 24, 12), circle(42, 24, 12), polygon([(11, 29), (53, 29), (32, 54)], 2.0))
    icon('health', heart)
    # A drumstick: the meat and its bone.
    icon('hunger', union(ellipse(26, 26, 17, 15), capsule(34, 34, 48, 48, 4.5), circle(47, 53, 5), circle(53, 47, 5)))
    drop = union(circle(32, 40, 15), polygon([(32, 8), (46, 34), (18, 34)], 1.0))
    icon('thirst', drop)
    icon('energy', polygon([(38, 6), (16, 36), (30, 36), (24, 58), (48, 26), (34, 26)], 1.5))
    face = subtract(circle(32, 32, 26), union(circle(23, 26, 4), circle(41, 26, 4),
                                            subtract(ring(circle(32, 32, 15), 3.0), round_rect(10, 8, 54, 34, 0))))
    icon('happiness', face)
    # A speaker, with waves when the sound is on and a cross when it is off.
    speaker = polygon([(10, 24), (22, 24), (36, 12), (36, 52), (22, 40), (10, 40)], 2.0)
    waves = subtract(union(ring(circle(34, 32, 12), 2.5), ring(circle(34, 32, 21), 2.5)), round_rect(0, 0, 38, 64, 0))
    icon('sound_on', union(speaker, waves))
    icon('sound_off', union(speaker, capsule(42, 24, 56, 40, 2.8), capsule(42, 40, 56, 24, 2.8)))


def bar():
    """An attribute bar, white with a lighter top, 300x36: drawn at 150x18 whole or filled in part."""
    w, h = 300, 36
    img = Image(w, h)
    img.fill(round_rect(1, 1, w - 1, h - 1, 17), gray(1.0), lambda x, y, d: gray(1.0 - 0.22 * (y / h)))
    img.fill(round_rect(8, 4, w - 8, 12, 4), (1, 1, 1, 0.35))
    img.save('bar')


def vignette():
    """The damage overlay: clear in the middle, thick at the edges, 128 px, stretched over the screen."""
    s = 128
    img = Image(s, s)
    for y in range(s):
        for x in range(s):
            dx, dy = (x + 0.5) / s * 2 - 1, (y + 0.5) / s * 2 - 1
            d = math.sqrt(dx * dx + dy * dy) / math.sqrt(2)
            img.blend(x, y, (1, 1, 1, 1), clamp((d - 0.35) / 0.65, 0.0, 1.0) ** 1.5)
    img.save('vignette')


SPRITES = {
    'panel': panel, 'panel_shadow': panel_shadow, 'slot': slot, 'slot_mask': slot_mask,
    'slot_highlight': slot_highlight, 'button': button, 'round_button': round_button, 'disc': disc,
    'ring': progress_ring, 'white': white, 'placeholders': placeholders, 'icon_pause': icon_pause,
    'icon_craft': icon_craft,
    'hud_icons': hud_icons, 'bar': bar, 'vignette': vignette,
}

if __name__ == '__main__':
    names = sys.argv[1:] or list(SPRITES)
    for n in names:
        if n not in SPRITES:
            sys.exit('unknown sprite %s (one of: %s)' % (n, ', '.join(SPRITES)))
        SPRITES[n]()
        print('drew', n)
