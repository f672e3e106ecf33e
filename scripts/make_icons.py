#!/usr/bin/env python3
"""Draws the item, building, plant and animal icons into data/media/icons/.

Each icon is a handful of flat shapes on a 64 x 64 grid, filled at three times the size and
averaged down for smooth edges, then given a dark outline so it reads on any panel colour.
Only the Python standard library is used: PNG files are written with zlib and struct.

    python3 scripts/make_icons.py            # every icon
    python3 scripts/make_icons.py hoe axe    # just these
"""
import math
import os
import struct
import sys
import zlib
from contextlib import contextmanager

SIZE = 64
SS = 3  # supersampling factor per axis
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'media', 'icons')
OUTLINE = (43, 29, 22)


def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return '#%02x%02x%02x' % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Icon:
    def __init__(self):
        n = SIZE * SS
        self.n = n
        self.rows = [[None] * n for _ in range(n)]  # (r, g, b) or None
        self.xf = [(0.0, 0.0, 1.0)]  # translation x, y and scale

    @contextmanager
    def at(self, dx, dy, scale=1.0):
        tx, ty, s = self.xf[-1]
        self.xf.append((tx + dx * s, ty + dy * s, s * scale))
        try:
            yield
        finally:
            self.xf.pop()

    def _map(self, pts):
        tx, ty, s = self.xf[-1]
        return [((tx + x * s) * SS, (ty + y * s) * SS) for x, y in pts]

    def poly(self, pts, color):
        pts = self._map(pts)
        col = rgb(color)
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.n - 1, int(math.ceil(max(ys))))
        edges = list(zip(pts, pts[1:] + pts[:1]))
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in edges:
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            row = self.rows[y]
            for i in range(0, len(xs) - 1, 2):
                a = max(0, int(math.ceil(xs[i] - 0.5)))
                b = min(self.n, int(math.ceil(xs[i + 1] - 0.5)))
                if b > a:
                    row[a:b] = [col] * (b - a)

    def ellipse(self, cx, cy, rx, ry, color, rot=0.0, start=0.0, end=360.0):
        steps = 56
        r = math.radians(rot)
        pts = []
        full = end - start >= 360
        for i in range(steps + (0 if full else 1)):
            a = math.radians(start + (end - start) * i / steps)
            x, y = math.cos(a) * rx, math.sin(a) * ry
            pts.append((cx + x * math.cos(r) - y * math.sin(r), cy + x * math.sin(r) + y * math.cos(r)))
        if not full:
            pts.append((cx, cy))
        self.poly(pts, color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def line(self, x0, y0, x1, y1, w, color, caps=True):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * w / 2, dx / ln * w / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)
        if caps:
            self.circle(x0, y0, w / 2, color)
            self.circle(x1, y1, w / 2, color)

    def path(self, pts, w, color):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], w, color)

    def rect(self, x0, y0, x1, y1, color):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color)

    def rrect(self, x0, y0, x1, y1, r, color):
        pts = []
        for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
            for i in range(7):
                a = math.radians(a0 + 15 * i)
                pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        self.poly(pts, color)

    # -- output ---------------------------------------------------------------------------------
    def pixels(self):
        """Averaged down to SIZE, with a one-pixel outline around the shapes."""
        out = [[(0, 0, 0, 0.0)] * SIZE for _ in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                r = g = b = cov = 0
                for sy in range(SS):
                    row = self.rows[y * SS + sy]
                    for sx in range(SS):
                        c = row[x * SS + sx]
                        if c:
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            cov += 1
                if cov:
                    out[y][x] = (r / cov, g / cov, b / cov, cov / (SS * SS))
        result = []
        for y in range(SIZE):
            line = []
            for x in range(SIZE):
                r, g, b, a = out[y][x]
                edge = 0.0
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        if (dx or dy) and 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                            wgt = 1.0 if dx == 0 or dy == 0 else 0.6
                            edge = max(edge, out[y + dy][x + dx][3] * wgt)
                # The shape over its outline.
                oa = edge * (1 - a)
                ta = a + oa
                if ta <= 0:
                    line.append((0, 0, 0, 0))
                    continue
                rr = (r * a + OUTLINE[0] * oa) / ta
                gg = (g * a + OUTLINE[1] * oa) / ta
                bb = (b * a + OUTLINE[2] * oa) / ta
                line.append((round(rr), round(gg), round(bb), round(min(1.0, ta) * 255)))
            result.append(line)
        return result

    def save(self, path):
        px = self.pixels()
        raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in px)

        def chunk(tag, data):
            return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


# ---- palette ------------------------------------------------------------------------------------
WOOD, WOOD_D, WOOD_L = '#a8703a', '#7a4e27', '#c9904f'
IRON, IRON_D, IRON_L = '#9aa3ad', '#6b737c', '#d3dae0'
STONE, STONE_D, STONE_L = '#8f8a84', '#6c6863', '#b3aea7'
GOLD, GOLD_D, GOLD_L = '#f2c230', '#c7901c', '#fff0a0'
LEAF, LEAF_D, LEAF_L = '#5dae3c', '#3d7f2a', '#8fd05f'
SOIL, SOIL_D = '#7b5233', '#5a3a22'
PAPER, PAPER_D = '#ecd9a8', '#c9b17a'
GLASS, GLASS_L = '#bfe3ea', '#eefafc'
WATER = '#4aa3df'
RED, RED_D = '#e0483a', '#a8302a'
LEATHER, LEATHER_D = '#9b5e34', '#6e3f20'
STRAW, STRAW_D = '#e8c66a', '#bf9a3e'
WHITE = '#fbf8f0'
EYE = '#221a16'

ICONS = {}


def icon(name):
    def reg(fn):
        ICONS[name] = fn
        return fn
    return reg


# ---- shared shapes ------------------------------------------------------------------------------
def handle(c, x0=14, y0=54, x1=44, y1=20, w=6):
    c.line(x0, y0, x1, y1, w, WOOD)
    c.line(x0 + 1, y0 - 2, x1 + 1, y1 - 2, 2, WOOD_L)


def bottle(c, liquid=None, cap='#8a5a30'):
    c.rrect(20, 22, 44, 58, 7, GLASS)
    c.rect(26, 10, 38, 24, GLASS)
    if liquid:
        c.rrect(22, 32, 42, 56, 6, liquid)
        c.rect(23, 32, 41, 36, mix(liquid, '#ffffff', 0.3))
    c.rrect(25, 6, 39, 13, 2, cap)
    c.rect(24, 26, 27, 50, GLASS_L)


def packet(c, draw_crop):
    c.poly([(14, 12), (50, 12), (52, 58), (12, 58)], PAPER)
    c.poly([(14, 12), (50, 12), (49, 18), (15, 18)], PAPER_D)
    c.rrect(18, 24, 46, 52, 4, WHITE)
    with c.at(19, 24, 0.44):
        draw_crop(c)


def mound(c):
    c.ellipse(32, 54, 24, 8, SOIL)
    c.ellipse(32, 52, 20, 5, mix(SOIL, '#ffffff', 0.12))


def leaf(c, x, y, length, angle, color=LEAF, width=0.45):
    a = math.radians(angle)
    ex, ey = x + math.cos(a) * length, y + math.sin(a) * length
    mx, my = (x + ex) / 2, (y + ey) / 2
    c.ellipse(mx, my, length / 2, length * width / 2, color, rot=angle)


def animal_legs(c, xs, top, bottom, w, color):
    for x in xs:
        c.line(x, top, x, bottom, w, color)


# ---- tools and weapons --------------------------------------------------------------------------
@icon('hoe')
def _(c):
    handle(c, 12, 58, 42, 14)
    c.line(40, 14, 50, 12, 4, IRON_D)
    c.poly([(46, 8), (54, 8), (56, 30), (50, 32), (47, 14)], IRON)
    c.poly([(46, 8), (50, 8), (51, 31), (50, 32), (47, 14)], IRON_L)


@icon('watering_can')
def _(c):
    c.line(40, 30, 56, 16, 5, '#4f8fbf')
    c.ellipse(56, 15, 4, 3, '#4f8fbf', rot=-40)
    c.rrect(12, 24, 44, 54, 6, '#5fa8dc')
    c.rect(12, 44, 44, 54, '#4f8fbf')
    c.ellipse(28, 24, 16, 4, '#7cc0ea')
    c.path([(18, 24), (22, 12), (36, 12), (40, 24)], 4, '#4f8fbf')
    c.rect(16, 30, 20, 46, '#8fd0f5')


@icon('shovel')
def _(c):
    handle(c, 42, 10, 30, 40)
    c.line(37, 8, 47, 12, 4, WOOD_D)
    c.poly([(24, 36), (36, 42), (30, 58), (20, 58), (16, 50)], IRON)
    c.poly([(24, 36), (28, 38), (22, 56), (20, 58), (16, 50)], IRON_L)


@icon('axe')
def _(c):
    handle(c, 18, 58, 40, 12)
    c.poly([(34, 12), (46, 6), (56, 14), (54, 28), (40, 26)], IRON)
    c.poly([(54, 14), (56, 14), (54, 28), (51, 27)], IRON_L)


@icon('pickaxe')
def _(c):
    handle(c, 16, 58, 42, 16)
    c.path([(10, 22), (24, 10), (42, 8), (56, 16)], 6, IRON)
    c.path([(26, 11), (42, 9)], 2, IRON_L)
    c.circle(41, 14, 4, IRON_D)


@icon('fishing_rod')
def _(c):
    c.line(10, 58, 50, 8, 4, WOOD)
    c.line(10, 58, 18, 48, 6, WOOD_D)
    c.path([(50, 8), (54, 20), (54, 40)], 1.2, '#e8e8e8')
    c.circle(54, 44, 4, RED)
    c.ellipse(54, 41, 4, 2, WHITE, start=180, end=360)
    c.circle(16, 50, 3, IRON)


@icon('sword')
def _(c):
    c.poly([(44, 8), (56, 8), (56, 20), (28, 46), (18, 36)], IRON)
    c.poly([(44, 8), (56, 8), (24, 42), (20, 38)], IRON_L)
    c.line(14, 32, 32, 50, 6, GOLD_D)
    c.line(12, 52, 22, 42, 6, LEATHER)
    c.circle(10, 54, 4, GOLD)


@icon('bow')
def _(c):
    pts = [(18 + 30 * math.sin(math.radians(a)) * 0.55, 32 - 26 * math.cos(math.radians(a))) for a in range(0, 181, 15)]
    c.path(pts, 5, WOOD)
    c.line(18, 6, 18, 58, 1.2, '#f2ecdc', caps=False)
    c.rrect(30, 28, 38, 36, 2, LEATHER)


@icon('arrow')
def _(c):
    c.line(12, 52, 48, 16, 3.5, WOOD)
    c.poly([(44, 12), (56, 8), (52, 20)], IRON)
    c.poly([(12, 52), (8, 46), (14, 42), (20, 46)], WHITE)
    c.poly([(12, 52), (18, 56), (22, 50), (18, 44)], '#e6e0d0')


# ---- equipment ----------------------------------------------------------------------------------
@icon('backpack')
def _(c):
    c.rrect(14, 14, 50, 58, 9, LEATHER)
    c.rrect(18, 36, 46, 54, 5, LEATHER_D)
    c.ellipse(32, 16, 14, 8, mix(LEATHER, '#ffffff', 0.15), start=180, end=360)
    c.path([(24, 14), (24, 8), (40, 8), (40, 14)], 3, LEATHER_D)
    c.rect(29, 22, 35, 40, GOLD_D)
    c.rect(30, 34, 34, 38, GOLD)


@icon('straw_hat')
def _(c):
    c.ellipse(32, 42, 28, 10, STRAW)
    c.ellipse(32, 40, 24, 7, mix(STRAW, '#ffffff', 0.2))
    c.rrect(18, 18, 46, 42, 10, STRAW)
    c.rect(18, 32, 46, 38, RED)
    c.rect(22, 20, 26, 30, mix(STRAW, '#ffffff', 0.35))


@icon('leather_armor')
def _(c):
    c.poly([(20, 8), (26, 8), (32, 14), (38, 8), (44, 8), (56, 18), (50, 28), (46, 24), (46, 56), (18, 56), (18, 24),
            (14, 28), (8, 18)], LEATHER)
    c.poly([(26, 8), (32, 14), (38, 8), (36, 20), (28, 20)], LEATHER_D)
    c.rect(18, 40, 46, 44, LEATHER_D)
    c.rect(29, 39, 35, 45, GOLD)


@icon('boots')
def _(c):
    c.poly([(10, 10), (26, 10), (26, 40), (34, 44), (36, 54), (10, 54)], LEATHER)
    c.rect(10, 50, 36, 56, LEATHER_D)
    c.rect(10, 10, 26, 16, LEATHER_D)
    c.poly([(32, 14), (48, 14), (48, 40), (56, 44), (58, 54), (32, 54)], mix(LEATHER, '#ffffff', 0.12))
    c.rect(32, 50, 58, 56, LEATHER_D)
    c.rect(32, 14, 48, 20, LEATHER_D)


@icon('wooden_shield')
def _(c):
    c.poly([(12, 10), (52, 10), (52, 32), (32, 58), (12, 32)], WOOD)
    for x in (22, 32, 42):
        c.line(x, 12, x, 50 - abs(x - 32) * 0.8, 1.5, WOOD_D, caps=False)
    c.path([(12, 10), (52, 10), (52, 32), (32, 58), (12, 32), (12, 10)], 4, IRON)
    c.circle(32, 28, 6, IRON_L)


@icon('gold_ring')
def _(c):
    # A ring is one polygon: the outer edge and the inner edge, filled even-odd.
    inner = [(32 + 12 * math.cos(math.radians(a)), 38 + 10 * math.sin(math.radians(a))) for a in range(0, 360, 8)]
    outer = [(32 + 18 * math.cos(math.radians(a)), 38 + 16 * math.sin(math.radians(a))) for a in range(0, 360, 8)]
    c.poly(outer + [outer[0]] + inner[::-1] + [inner[-1]], GOLD)
    c.ellipse(32, 25, 8, 6, '#4fc3e8')
    c.ellipse(30, 23, 3, 2, '#c8f2ff')
    c.ellipse(22, 44, 3, 4, GOLD_L)


@icon('torch')
def _(c):
    c.line(22, 58, 38, 26, 6, WOOD)
    c.poly([(30, 30), (44, 22), (46, 28), (34, 36)], '#5a4030')
    c.ellipse(42, 16, 9, 13, '#f28b2c', rot=25)
    c.ellipse(42, 18, 5, 8, '#ffd54a', rot=25)


# ---- seeds and saplings -------------------------------------------------------------------------
@icon('carrot_seed')
def _(c):
    packet(c, ICONS['carrot'])


@icon('wheat_seed')
def _(c):
    packet(c, ICONS['wheat'])


@icon('tomato_seed')
def _(c):
    packet(c, ICONS['tomato'])


@icon('berry_seed')
def _(c):
    packet(c, ICONS['berries'])


@icon('apple_sapling')
def _(c):
    c.poly([(20, 40), (44, 40), (40, 58), (24, 58)], '#c2663a')
    c.rect(18, 38, 46, 44, '#d97b4a')
    c.ellipse(32, 40, 12, 2.5, SOIL)
    c.line(32, 40, 32, 18, 3, WOOD_D)
    leaf(c, 32, 26, 16, -150)
    leaf(c, 32, 22, 16, -30)
    leaf(c, 32, 18, 12, -90, LEAF_L)


# ---- crops and food -----------------------------------------------------------------------------
@icon('carrot')
def _(c):
    leaf(c, 40, 20, 16, -70)
    leaf(c, 40, 20, 16, -110, LEAF_D)
    leaf(c, 40, 20, 14, -30, LEAF_L)
    c.poly([(32, 18), (48, 24), (14, 58)], '#f08a24')
    c.poly([(32, 18), (40, 21), (14, 58)], '#f7a94a')
    for t in (0.35, 0.55, 0.75):
        x, y = 40 + (14 - 40) * t, 21 + (58 - 21) * t
        c.line(x - 3, y - 2, x + 2, y + 1, 1.2, '#c86a14', caps=False)


@icon('wheat')
def _(c):
    for dx, tilt in ((-8, -10), (0, 0), (8, 10)):
        x0, y0 = 32 + dx * 0.3, 58
        x1, y1 = 32 + dx, 22
        c.line(x0, y0, x1, y1, 2, STRAW_D)
        for i in range(5):
            t = i / 5
            x, y = x1 + (x0 - x1) * t * 0.4, y1 + (y0 - y1) * t * 0.4 - 10
            c.ellipse(x - 3, y, 2.5, 4.5, STRAW, rot=-30 + tilt)
            c.ellipse(x + 3, y, 2.5, 4.5, STRAW, rot=30 + tilt)
        c.ellipse(x1, y1 - 14, 2.5, 4.5, STRAW_D, rot=tilt)


@icon('tomato')
def _(c):
    c.ellipse(32, 38, 22, 19, RED)
    c.ellipse(26, 32, 7, 5, '#f4806f', rot=-30)
    for a in range(0, 360, 72):
        leaf(c, 32, 22, 10, a - 90, LEAF_D, 0.5)
    c.line(32, 22, 33, 13, 3, LEAF_D)


@icon('berries')
def _(c):
    leaf(c, 32, 20, 20, -40, LEAF)
    leaf(c, 32, 20, 18, -140, LEAF_D)
    for x, y in ((24, 34), (38, 32), (31, 44), (44, 44), (20, 46)):
        c.circle(x, y, 8, '#5a3fa8')
        c.circle(x - 2, y - 3, 2.5, '#9c86e0')


@icon('apple')
def _(c):
    c.ellipse(25, 38, 14, 17, RED)
    c.ellipse(39, 38, 14, 17, RED)
    c.ellipse(24, 31, 5, 7, '#f4806f', rot=20)
    c.line(32, 22, 34, 10, 3, WOOD_D)
    leaf(c, 34, 14, 14, -20)


@icon('egg')
def _(c):
    c.ellipse(32, 36, 17, 22, '#f6ead2')
    c.ellipse(26, 28, 5, 8, WHITE, rot=20)


@icon('milk')
def _(c):
    bottle(c, WHITE, cap='#4f8fbf')


@icon('raw_meat')
def _(c):
    c.ellipse(30, 36, 22, 17, '#d9575b', rot=-20)
    c.ellipse(30, 36, 15, 11, '#f08a8c', rot=-20)
    c.circle(44, 26, 5, WHITE)
    c.line(40, 30, 52, 18, 5, '#f4efe6')
    c.circle(54, 16, 4, WHITE)
    c.circle(50, 14, 3.5, WHITE)


@icon('cooked_meat')
def _(c):
    c.ellipse(30, 36, 22, 17, '#8a4a22', rot=-20)
    c.ellipse(28, 34, 15, 10, '#b5682f', rot=-20)
    c.line(20, 32, 34, 28, 2, '#6a3818')
    c.line(22, 40, 38, 36, 2, '#6a3818')
    c.line(40, 30, 52, 18, 5, '#f4efe6')
    c.circle(54, 16, 4, WHITE)
    c.circle(50, 14, 3.5, WHITE)


def fish(c, body, belly, fin):
    c.ellipse(30, 34, 20, 11, body)
    c.ellipse(30, 38, 15, 5, belly)
    c.poly([(46, 34), (58, 24), (56, 34), (58, 44)], fin)
    c.poly([(24, 24), (36, 22), (32, 28)], fin)
    c.circle(18, 31, 2.5, EYE)


@icon('raw_fish')
def _(c):
    fish(c, '#6fa8c8', '#d9eef5', '#4f86a8')


@icon('cooked_fish')
def _(c):
    c.ellipse(32, 44, 26, 8, '#e8e2d6')
    fish(c, '#c08040', '#e8b878', '#9a5e28')


@icon('fried_egg')
def _(c):
    c.poly([(32 + (18 + 4 * math.sin(a * 5)) * math.cos(a), 34 + (15 + 3 * math.sin(a * 3)) * math.sin(a))
            for a in [i * math.pi / 24 for i in range(48)]], WHITE)
    c.circle(30, 32, 8, '#f8b820')
    c.circle(28, 30, 2.5, '#ffe27a')


@icon('bread')
def _(c):
    c.ellipse(32, 38, 24, 15, '#c98a3e')
    c.ellipse(32, 34, 22, 11, '#dca455')
    for x in (22, 32, 42):
        c.line(x - 3, 30, x + 3, 38, 2.5, '#a86a28')


@icon('vegetable_soup')
def _(c):
    c.ellipse(32, 36, 24, 8, '#d86a2c')
    c.ellipse(32, 38, 24, 16, '#e8e2d6', start=0, end=180)
    c.ellipse(32, 36, 21, 6, '#e8843a')
    c.circle(26, 35, 3, '#f6a64a')
    c.circle(36, 37, 3, LEAF)
    c.circle(40, 34, 2.5, RED)
    c.path([(24, 22), (22, 16), (26, 10)], 2, '#e8e8e8')
    c.path([(36, 22), (38, 16), (34, 10)], 2, '#e8e8e8')


@icon('berry_juice')
def _(c):
    bottle(c, '#7a3fb0')


@icon('water_bottle')
def _(c):
    bottle(c, WATER)


@icon('empty_bottle')
def _(c):
    bottle(c)


# ---- materials ----------------------------------------------------------------------------------
@icon('wood')
def _(c):
    for y, x in ((42, 30), (28, 34)):
        c.rrect(x - 20, y - 8, x + 14, y + 8, 6, WOOD)
        c.rect(x - 16, y - 4, x + 10, y - 2, WOOD_L)
        c.ellipse(x + 14, y, 6, 8, '#e2b27a')
        c.ellipse(x + 14, y, 3, 4, WOOD_L)


@icon('plank')
def _(c):
    for i, y in enumerate((20, 32, 44)):
        c.poly([(8, y + 4), (52, y - 6), (56, y), (12, y + 10)], WOOD_L if i % 2 else WOOD)
        c.line(16, y + 5, 46, y - 2, 1, WOOD_D, caps=False)


@icon('stone')
def _(c):
    c.poly([(10, 44), (18, 24), (34, 16), (50, 22), (56, 40), (46, 54), (20, 56)], STONE)
    c.poly([(18, 24), (34, 16), (44, 20), (30, 28), (20, 32)], STONE_L)
    c.poly([(46, 54), (56, 40), (52, 38), (42, 50)], STONE_D)


@icon('old_notebook')
def _(c):
    # A worn leather notebook, a little open, with a strap and a pencil.
    c.poly([(12, 14), (46, 10), (52, 50), (16, 56)], '#6e3f22')
    c.poly([(16, 16), (48, 13), (50, 47), (19, 52)], '#f3e6c8')
    c.poly([(16, 16), (20, 15), (23, 51), (19, 52)], '#d9c7a0')
    for y in (22, 29, 36, 43):
        c.line(26, y, 45, y - 2, 1.2, '#9c8a6a', caps=False)
    c.rect(13, 33, 52, 37, '#8e5530')
    c.line(40, 54, 58, 20, 3, '#e0b040')
    c.line(56, 24, 58, 20, 3, '#e89090')


def ore(c, vein, vein_l):
    ICONS['stone'](c)
    for x, y in ((24, 30), (40, 38), (30, 46), (44, 26)):
        c.poly([(x - 4, y), (x, y - 4), (x + 4, y), (x, y + 4)], vein)
        c.circle(x - 1, y - 1, 1.2, vein_l)


@icon('iron_ore')
def _(c):
    ore(c, '#c98f6a', '#f5d2b8')


@icon('gold_ore')
def _(c):
    ore(c, GOLD, GOLD_L)


@icon('coal')
def _(c):
    c.poly([(12, 40), (20, 22), (36, 16), (52, 26), (54, 44), (40, 56), (22, 54)], '#3a3a40')
    c.poly([(20, 22), (36, 16), (42, 22), (26, 30)], '#5e5e68')
    c.circle(40, 38, 2, '#7a7a86')


def bar(c, col, dark, light):
    c.poly([(8, 46), (18, 30), (56, 30), (46, 46)], dark)
    c.poly([(14, 38), (22, 22), (58, 22), (50, 38)], col)
    c.poly([(22, 22), (58, 22), (56, 26), (24, 26)], light)
    c.poly([(50, 38), (58, 22), (58, 28), (52, 42)], dark)


@icon('iron_bar')
def _(c):
    bar(c, IRON, IRON_D, IRON_L)


@icon('gold_bar')
def _(c):
    bar(c, GOLD, GOLD_D, GOLD_L)


@icon('gold_coin')
def _(c):
    c.circle(26, 38, 15, GOLD_D)
    c.circle(26, 36, 15, GOLD)
    c.circle(40, 28, 15, GOLD_D)
    c.circle(40, 26, 15, GOLD)
    c.circle(40, 26, 10, GOLD_L)
    c.circle(40, 26, 7, GOLD)
    c.rect(38, 20, 42, 32, GOLD_D)


@icon('fiber')
def _(c):
    for i in range(4):
        y = 20 + i * 8
        c.path([(10, y + 6), (24, y - 2), (38, y + 6), (54, y - 2)], 2.5, '#9cbf5a' if i % 2 else '#7fa646')
    c.line(30, 12, 34, 54, 5, STRAW_D)


@icon('feather')
def _(c):
    c.ellipse(34, 30, 10, 22, WHITE, rot=35)
    c.ellipse(36, 28, 5, 16, '#e6e0d4', rot=35)
    c.line(18, 54, 44, 14, 2, '#b8ad98')


@icon('leather')
def _(c):
    c.poly([(12, 18), (24, 12), (40, 14), (54, 10), (52, 28), (56, 44), (42, 54), (26, 50), (12, 54), (14, 36)], LEATHER)
    c.poly([(18, 22), (28, 18), (40, 20), (48, 18), (46, 30), (48, 42), (40, 46), (28, 44), (20, 46), (20, 34)],
           mix(LEATHER, '#ffffff', 0.15))


# ---- buildings ----------------------------------------------------------------------------------
def post(c, x, top, bottom, w=8):
    c.rect(x - w / 2, top + 3, x + w / 2, bottom, WOOD)
    c.poly([(x - w / 2, top + 3), (x, top - 1), (x + w / 2, top + 3)], WOOD)
    c.rect(x - w / 2 + 1, top + 4, x - w / 2 + 3, bottom - 2, WOOD_L)


@icon('fence')
def _(c):
    c.rect(6, 24, 58, 30, WOOD_D)
    c.rect(6, 40, 58, 46, WOOD_D)
    for x in (14, 32, 50):
        post(c, x, 12, 56)


@icon('fence_gate')
def _(c):
    post(c, 10, 10, 58)
    post(c, 54, 10, 58)
    c.rect(16, 20, 48, 26, WOOD)
    c.rect(16, 42, 48, 48, WOOD)
    c.line(18, 46, 46, 22, 5, WOOD_D)
    for x in (22, 32, 42):
        c.rect(x - 2, 20, x + 2, 50, WOOD)
    c.rect(44, 30, 48, 36, IRON)


@icon('workbench')
def _(c):
    c.rect(12, 30, 18, 58, WOOD_D)
    c.rect(46, 30, 52, 58, WOOD_D)
    c.rect(12, 46, 52, 50, WOOD_D)
    c.rect(6, 22, 58, 32, WOOD)
    c.rect(6, 22, 58, 25, WOOD_L)
    c.line(30, 20, 46, 10, 3, WOOD_D)
    c.rrect(42, 6, 52, 12, 2, IRON)
    c.line(14, 18, 28, 18, 3, IRON)


@icon('chest')
def _(c):
    c.rrect(8, 18, 56, 34, 8, WOOD)
    c.rect(8, 28, 56, 56, WOOD)
    c.rect(8, 30, 56, 34, WOOD_D)
    for x in (14, 50):
        c.rect(x - 2, 18, x + 2, 56, IRON)
    c.rrect(27, 28, 37, 40, 2, GOLD)
    c.rect(31, 33, 33, 37, EYE)


@icon('camp_fire')
def _(c):
    c.line(12, 54, 50, 44, 6, WOOD)
    c.line(14, 44, 52, 54, 6, WOOD_D)
    for x in (10, 22, 42, 54):
        c.ellipse(x, 56, 6, 4, STONE)
    c.ellipse(32, 32, 13, 18, '#f06a24')
    c.ellipse(32, 36, 8, 12, '#f8a830')
    c.ellipse(32, 40, 4, 6, '#ffe27a')


@icon('furnace')
def _(c):
    c.rrect(10, 14, 54, 58, 6, STONE)
    for y in (24, 34, 44):
        c.line(12, y, 52, y, 1.2, STONE_D, caps=False)
    c.rect(46, 4, 54, 16, STONE_D)
    c.ellipse(32, 40, 13, 13, '#2a2220', start=180, end=360)
    c.rect(19, 40, 45, 52, '#2a2220')
    c.ellipse(32, 48, 9, 5, '#f06a24')
    c.ellipse(32, 48, 5, 3, '#ffd54a')


@icon('mixing_pot')
def _(c):
    c.line(10, 58, 20, 40, 3, IRON_D)
    c.line(54, 58, 44, 40, 3, IRON_D)
    c.ellipse(32, 34, 22, 20, '#4a4e56', start=0, end=180)
    c.ellipse(32, 34, 22, 6, '#6b707a')
    c.ellipse(32, 34, 18, 4, '#8fc46a')
    c.circle(26, 33, 2, '#c4e6a0')
    c.line(38, 34, 50, 8, 3, WOOD)


@icon('bed')
def _(c):
    c.rect(6, 26, 12, 56, WOOD_D)
    c.rect(52, 34, 58, 56, WOOD_D)
    c.rect(8, 36, 56, 48, WOOD)
    c.rrect(10, 28, 26, 38, 4, WHITE)
    c.rrect(22, 30, 56, 42, 3, '#4f7fc8')
    c.rect(22, 30, 56, 33, '#7aa4e0')


@icon('scarecrow')
def _(c):
    c.line(32, 20, 32, 60, 4, WOOD_D)
    c.line(10, 30, 54, 30, 4, WOOD_D)
    c.poly([(20, 26), (44, 26), (42, 48), (22, 48)], '#4f7fc8')
    c.rect(22, 38, 42, 42, RED)
    c.circle(32, 18, 8, PAPER)
    c.ellipse(32, 11, 14, 3, STRAW)
    c.rrect(25, 2, 39, 11, 3, STRAW)
    c.circle(29, 18, 1.4, EYE)
    c.circle(35, 18, 1.4, EYE)
    for x in (8, 56):
        c.line(x, 30, x + (3 if x < 32 else -3), 36, 1.5, STRAW)


@icon('animal_trap')
def _(c):
    c.ellipse(32, 44, 24, 10, IRON_D)
    c.ellipse(32, 42, 18, 7, '#5a5048')
    teeth = []
    for i in range(9):
        x = 12 + i * 5
        teeth += [(x, 40), (x + 2.5, 30), (x + 5, 40)]
    c.poly([(12, 42)] + teeth + [(57, 42)], IRON)
    c.rrect(28, 40, 36, 46, 1, '#c4a040')


@icon('soil')
def _(c):
    c.poly([(4, 40), (32, 26), (60, 40), (32, 54)], SOIL)
    c.poly([(4, 40), (32, 54), (32, 58), (4, 44)], SOIL_D)
    c.poly([(60, 40), (32, 54), (32, 58), (60, 44)], '#4a301c')
    for i in range(3):
        x0, y0 = 12 + i * 8, 36 - i * 4
        c.line(x0, y0, x0 + 20, y0 + 10, 2, SOIL_D)


# ---- plants -------------------------------------------------------------------------------------
@icon('carrot_plant')
def _(c):
    mound(c)
    c.poly([(26, 50), (38, 50), (32, 58)], '#f08a24')
    leaf(c, 32, 48, 24, -60)
    leaf(c, 32, 48, 24, -120, LEAF_D)
    leaf(c, 32, 48, 22, -90, LEAF_L)


@icon('wheat_plant')
def _(c):
    mound(c)
    with c.at(4, -4, 0.9):
        ICONS['wheat'](c)


@icon('tomato_plant')
def _(c):
    mound(c)
    c.line(32, 52, 32, 12, 3, LEAF_D)
    c.line(42, 52, 42, 10, 2, WOOD_L)
    for y, a in ((40, -150), (30, -30), (22, -150), (14, -40)):
        leaf(c, 32, y, 14, a)
    for x, y in ((24, 34), (38, 24), (26, 18)):
        c.circle(x, y, 5, RED)
        c.circle(x - 1.5, y - 1.5, 1.5, '#f4806f')


@icon('apple_tree')
def _(c):
    c.poly([(28, 58), (30, 34), (34, 34), (36, 58)], WOOD_D)
    c.line(32, 40, 22, 30, 3, WOOD_D)
    c.circle(20, 28, 12, LEAF_D)
    c.circle(44, 28, 12, LEAF_D)
    c.circle(32, 18, 14, LEAF)
    c.circle(24, 24, 9, LEAF)
    c.circle(26, 14, 5, LEAF_L)
    for x, y in ((20, 30), (40, 22), (46, 32), (30, 26)):
        c.circle(x, y, 3.5, RED)


@icon('berry_bush')
def _(c):
    c.ellipse(32, 40, 26, 18, LEAF_D)
    c.ellipse(24, 34, 14, 12, LEAF)
    c.ellipse(40, 32, 14, 12, LEAF)
    c.ellipse(28, 28, 6, 4, LEAF_L)
    for x, y in ((18, 42), (30, 38), (44, 42), (38, 28), (22, 30), (50, 36)):
        c.circle(x, y, 3.5, '#5a3fa8')
        c.circle(x - 1, y - 1, 1, '#9c86e0')


# ---- animals ------------------------------------------------------------------------------------
@icon('chicken')
def _(c):
    animal_legs(c, (26, 34), 44, 56, 2.5, '#f0a030')
    c.ellipse(30, 36, 18, 14, WHITE)
    c.poly([(12, 30), (18, 22), (22, 36)], '#e6e0d4')
    c.circle(44, 22, 9, WHITE)
    c.poly([(52, 20), (60, 23), (52, 26)], '#f0a030')
    c.ellipse(44, 12, 5, 4, RED)
    c.ellipse(51, 29, 2.5, 4, RED)
    c.circle(46, 20, 1.8, EYE)
    c.ellipse(28, 36, 9, 6, '#e6e0d4', rot=-15)


@icon('chick')
def _(c):
    animal_legs(c, (28, 36), 46, 56, 2.5, '#f0a030')
    c.ellipse(32, 40, 16, 12, '#ffd84a')
    c.circle(38, 24, 11, '#ffd84a')
    c.poly([(48, 22), (56, 25), (48, 28)], '#f0a030')
    c.circle(41, 21, 2, EYE)
    c.ellipse(26, 40, 8, 5, '#f2c230', rot=-20)


@icon('cow')
def _(c):
    animal_legs(c, (14, 22, 38, 46), 40, 56, 5, WHITE)
    c.rrect(8, 22, 50, 44, 10, WHITE)
    c.ellipse(22, 30, 7, 5, EYE)
    c.ellipse(38, 38, 6, 4, EYE)
    c.rrect(42, 14, 60, 34, 7, WHITE)
    c.rrect(46, 26, 62, 36, 5, '#f2b8b8')
    c.circle(50, 22, 1.8, EYE)
    c.line(44, 14, 40, 8, 3, '#e6dcc6')
    c.line(56, 14, 60, 8, 3, '#e6dcc6')
    c.line(8, 26, 4, 40, 2, WHITE)


@icon('wolf')
def _(c):
    animal_legs(c, (16, 24, 38, 46), 40, 56, 4.5, '#6f7178')
    c.ellipse(30, 34, 20, 11, '#8a8c94')
    c.poly([(10, 30), (2, 20), (6, 36)], '#8a8c94')
    c.poly([(40, 22), (54, 20), (62, 30), (50, 36), (42, 34)], '#8a8c94')
    c.poly([(42, 22), (44, 10), (50, 20)], '#6f7178')
    c.poly([(54, 30), (62, 30), (56, 34)], '#d8d8dc')
    c.circle(50, 25, 1.8, '#f2c230')
    c.ellipse(30, 40, 14, 4, '#b8bac0')


@icon('dog')
def _(c):
    animal_legs(c, (16, 24, 38, 46), 40, 56, 4.5, '#b9773f')
    c.ellipse(30, 36, 19, 10, '#d69656')
    c.path([(12, 32), (6, 22), (8, 16)], 3.5, '#d69656')
    c.circle(48, 24, 10, '#d69656')
    c.rrect(50, 24, 62, 32, 4, '#e8b078')
    c.circle(61, 26, 2, EYE)
    c.ellipse(42, 24, 4, 9, '#9a5e28', rot=15)
    c.circle(50, 21, 1.8, EYE)
    c.rect(40, 30, 46, 34, RED)


@icon('horse')
def _(c):
    animal_legs(c, (14, 22, 38, 46), 38, 58, 4.5, '#7a4a26')
    c.ellipse(30, 32, 20, 10, '#9a5e30')
    c.poly([(42, 30), (46, 14), (58, 10), (62, 18), (52, 22), (50, 34)], '#9a5e30')
    c.path([(44, 14), (40, 22), (40, 30)], 4, '#3a2418')
    c.path([(10, 28), (4, 36), (6, 46)], 4, '#3a2418')
    c.circle(54, 14, 1.8, EYE)
    c.poly([(50, 10), (52, 4), (55, 10)], '#9a5e30')


@icon('bird')
def _(c):
    c.ellipse(30, 36, 16, 11, '#4f8fd8')
    c.ellipse(32, 40, 11, 6, '#cde4f8')
    c.circle(44, 26, 8, '#4f8fd8')
    c.poly([(51, 24), (58, 27), (51, 29)], '#f0a030')
    c.circle(46, 24, 1.8, EYE)
    c.poly([(26, 30), (14, 16), (34, 28)], '#3a70b8')
    c.poly([(16, 36), (4, 34), (8, 44)], '#3a70b8')
    animal_legs(c, (28, 34), 46, 54, 1.8, '#f0a030')


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or sorted(ICONS):
        if name not in ICONS:
            sys.exit('no icon named ' + name)
        c = Icon()
        ICONS[name](c)
        c.save(os.path.join(OUT, name + '.png'))
    print('%d icons in %s' % (len(names or ICONS), os.path.normpath(OUT)))


if __name__ == '__main__':
    main(sys.argv[1:])
