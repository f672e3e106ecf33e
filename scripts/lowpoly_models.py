#!/usr/bin/env python3
"""Writes the low-poly unit shapes the creatures are built from (data/media/models/*.obj).

The engine's own primitives are smooth (about a thousand triangles a sphere), which is too much
for a farm of animals drawn by a software renderer. These have the same unit size and origin as
the primitives (1 across and centred; 1 high, the capsule 2 like the primitive's), with tens of
triangles each. Run it again after changing a shape; the output is deterministic.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "media", "models")


def lathe(profile, segments, name):
    """profile: (radius, y, normal_r, normal_y) from bottom to top; caps where radius is 0."""
    verts, norms, faces = [], [], []
    for r, y, nr, ny in profile:
        for s in range(segments):
            a = 2 * math.pi * s / segments
            verts.append((r * math.cos(a), y, r * math.sin(a)))
            ln = math.hypot(nr, ny) or 1.0
            norms.append((nr / ln * math.cos(a), ny / ln, nr / ln * math.sin(a)))
    # Counter-clockwise seen from outside; a band that meets a pole is a fan of triangles.
    for i in range(len(profile) - 1):
        for s in range(segments):
            a = i * segments + s
            b = i * segments + (s + 1) % segments
            c = (i + 1) * segments + (s + 1) % segments
            d = (i + 1) * segments + s
            if profile[i][0] > 0 or profile[i + 1][0] > 0:
                if profile[i + 1][0] > 0:
                    faces.append((a, d, c))
                if profile[i][0] > 0:
                    faces.append((a, c, b))
    return verts, norms, faces


def disc(verts, norms, faces, radius, y, up, segments):
    centre = len(verts)
    verts.append((0.0, y, 0.0))
    norms.append((0.0, up, 0.0))
    first = len(verts)
    for s in range(segments):
        a = 2 * math.pi * s / segments
        verts.append((radius * math.cos(a), y, radius * math.sin(a)))
        norms.append((0.0, up, 0.0))
    for s in range(segments):
        i, j = first + s, first + (s + 1) % segments
        faces.append((centre, j, i) if up > 0 else (centre, i, j))


def write(name, verts, norms, faces):
    path = os.path.join(OUT, name + ".obj")
    with open(path, "w") as f:
        f.write(f"# {name}: low-poly unit shape, written by scripts/lowpoly_models.py\n")
        for v in verts:
            f.write("v {:.4f} {:.4f} {:.4f}\n".format(*v))
        for n in norms:
            f.write("vn {:.4f} {:.4f} {:.4f}\n".format(*n))
        for a, b, c in faces:
            f.write(f"f {a + 1}//{a + 1} {b + 1}//{b + 1} {c + 1}//{c + 1}\n")
    print(f"{path}: {len(faces)} triangles")


def sphere(segments=8, rings=5):
    profile = []
    for r in range(rings + 1):
        lat = (r / rings - 0.5) * math.pi
        profile.append((0.5 * math.cos(lat) if 0 < r < rings else 0.0, 0.5 * math.sin(lat), math.cos(lat), math.sin(lat)))
    return lathe(profile, segments, "sphere")


def cylinder(segments=8):
    v, n, f = lathe([(0.5, -0.5, 1, 0), (0.5, 0.5, 1, 0)], segments, "cylinder")
    disc(v, n, f, 0.5, 0.5, 1, segments)
    disc(v, n, f, 0.5, -0.5, -1, segments)
    return v, n, f


def cone(segments=8):
    v, n, f = lathe([(0.5, -0.5, 1, 0.5), (0.0, 0.5, 1, 0.5)], segments, "cone")
    disc(v, n, f, 0.5, -0.5, -1, segments)
    return v, n, f


def capsule(segments=8, rings_per_cap=2):
    profile = []
    for half, centre in ((0, -0.5), (1, 0.5)):
        for r in range(rings_per_cap + 1):
            t = r / rings_per_cap
            lat = (t - 1.0) * math.pi / 2 if half == 0 else t * math.pi / 2
            radius = 0.5 * math.cos(lat)
            if (half == 0 and r == 0) or (half == 1 and r == rings_per_cap):
                radius = 0.0
            profile.append((radius, centre + 0.5 * math.sin(lat), math.cos(lat), math.sin(lat)))
    return lathe(profile, segments, "capsule")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("low_sphere", *sphere())
    write("low_cylinder", *cylinder())
    write("low_cone", *cone())
    write("low_capsule", *capsule())
