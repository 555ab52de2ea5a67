#!/usr/bin/env python3
"""Moto Garage art generator.

Writes every sprite as a small SVG into data/art/<collection>/<name>.svg and
the sizes and assembly layouts into data/art/manifest.json.

    python3 tools/make_art.py            # from anywhere; stdlib only

Conventions (see docs/art.md):
  * 1 world unit = 100 SVG user units; width/height/viewBox are in those units.
  * The pivot of a sprite is the centre of its SVG.  Drawing code below works
    in SVG coordinates (y down) around a chosen centre; layouts in the manifest
    are in world units with y up.
  * Only paths and basic shapes, solid fills, linear gradients for skies.
    No <text>, <use>, CSS, filters, masks or clip paths: the runtime loader
    does not handle them.  Labels are drawn with the little stroke font below.

The output is deterministic: running it twice gives identical files.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART_DIR = os.path.join(ROOT, "data", "art")

U = 100.0  # SVG units per world unit

# --------------------------------------------------------------------------
# Style
# --------------------------------------------------------------------------
OUT = "#2b2d42"       # the one outline colour
SW_BIG = 6            # outline of big shapes
SW_DET = 4            # outline of details, small parts, background shapes
SW_TINY = 3           # particles only
BG_OP = 0.4           # background outlines are the same colour, softened

WHITE = "#ffffff"
CREAM = "#fff8ec"
METAL_L = "#eef2f6"
METAL = "#c5ced9"
METAL_D = "#98a3b5"
METAL_DD = "#66708a"
RUBBER = "#3d405b"
RUBBER_L = "#5d6285"
WOOD = "#e0a96d"
WOOD_D = "#b97d45"
WOOD_L = "#f3cf9f"

GHOST_FILL = "#8d99ae"
GHOST_OP = 0.45
GHOST_LINE = "#edf2f4"

ARROW_COLOUR = "#ff7a00"   # the guide arrow; nothing else uses an orange near it
ARROW_LIGHT = "#ffb366"


class Pal:
    def __init__(self, base, dark, light):
        self.base, self.dark, self.light = base, dark, light

    def as_dict(self):
        return {"base": self.base, "dark": self.dark, "light": self.light}


BIKE_PALETTES = [
    ("Blue", Pal("#4ea8de", "#2c7bb6", "#a8dcf7")),
    ("Green", Pal("#5cc96b", "#369e47", "#b5ecbd")),
    ("Pink", Pal("#f78fb8", "#d9608f", "#fdd0e2")),
    ("Red", Pal("#ef4f4f", "#c0353a", "#ffb0ad")),
]
BLUE, GREEN, PINK, RED = (p for _, p in BIKE_PALETTES)
YELLOW = Pal("#ffd166", "#e0a83a", "#fff0c2")
PURPLE = Pal("#9d8df1", "#7464d0", "#d7d0fb")
SKY = Pal("#7cc6fe", "#4a9fd8", "#d3ecff")
GREY = Pal("#aab4c3", "#7f8aa0", "#e3e8ef")


# --------------------------------------------------------------------------
# Geometry: a path builder that also keeps a sampled polygon of what it draws
# (for bounding boxes and for clipping shading bands inside a shape).
# --------------------------------------------------------------------------
def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        s += x0 * y1 - x1 * y0
    return s / 2.0


class Path:
    """SVG path data plus sampled polygons.  Solids wind clockwise on screen
    (positive shoelace area with y down), holes the other way, so one path
    with many sub-paths fills their union under the default nonzero rule."""

    def __init__(self):
        self.cmds = []
        self.polys = []
        self.cur = None
        self.open = False

    def _pt(self, x, y):
        self.polys[-1].append((x, y))
        self.cur = (x, y)

    def M(self, x, y):
        self.cmds.append("M%s %s" % (f(x), f(y)))
        self.polys.append([])
        self._pt(x, y)
        self.open = True
        return self

    def L(self, x, y):
        # zero-length segments upset stroke joins in some renderers: skip them
        if self.cur is not None and abs(x - self.cur[0]) < 0.06 and abs(y - self.cur[1]) < 0.06:
            return self
        self.cmds.append("L%s %s" % (f(x), f(y)))
        self._pt(x, y)
        return self

    def C(self, x1, y1, x2, y2, x, y, n=12):
        x0, y0 = self.cur
        self.cmds.append("C%s %s %s %s %s %s" % tuple(map(f, (x1, y1, x2, y2, x, y))))
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            self._pt(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x,
                     u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y)
        return self

    def Q(self, x1, y1, x, y, n=6):
        x0, y0 = self.cur
        self.cmds.append("Q%s %s %s %s" % tuple(map(f, (x1, y1, x, y))))
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            self._pt(u * u * x0 + 2 * u * t * x1 + t * t * x, u * u * y0 + 2 * u * t * y1 + t * t * y)
        return self

    def A(self, r, sweep, x, y):
        """Small circular arc of radius r to (x, y); sampled as its true arc."""
        x0, y0 = self.cur
        self.cmds.append("A%s %s 0 0 %d %s %s" % (f(r), f(r), sweep, f(x), f(y)))
        c = dist((x0, y0), (x, y))
        r = max(r, c / 2 + 1e-6)
        mx, my = (x0 + x) / 2, (y0 + y) / 2
        h = math.sqrt(max(r * r - c * c / 4, 0))
        ux, uy = (x - x0) / c, (y - y0) / c
        # a clockwise (sweep 1) small arc has its centre on the right of the chord
        s = 1 if sweep else -1
        cx, cy = mx - s * uy * h, my + s * ux * h
        a0 = math.atan2(y0 - cy, x0 - cx)
        a1 = math.atan2(y - cy, x - cx)
        if sweep:
            while a1 < a0:
                a1 += 2 * math.pi
        else:
            while a1 > a0:
                a1 -= 2 * math.pi
        for i in range(1, 7):
            a = a0 + (a1 - a0) * i / 6
            self._pt(cx + r * math.cos(a), cy + r * math.sin(a))
        self.cur = (x, y)
        return self

    def arc(self, cx, cy, r, a0, a1):
        """Arc around (cx, cy) from angle a0 to a1 (degrees, increasing = clockwise
        on screen), joined to the current point by a line."""
        sx, sy = polar(cx, cy, r, a0)
        if not self.open:
            self.M(sx, sy)
        elif dist(self.cur, (sx, sy)) > 0.05:
            self.L(sx, sy)
        if r <= 0:
            return self
        total = a1 - a0
        steps = max(1, int(math.ceil(abs(total) / 90.0 - 1e-9)))
        sweep = 1 if total > 0 else 0
        prev = a0
        for i in range(1, steps + 1):
            a = a0 + total * i / steps
            ex, ey = polar(cx, cy, r, a)
            self.cmds.append("A%s %s 0 0 %d %s %s" % (f(r), f(r), sweep, f(ex), f(ey)))
            for k in range(1, 7):
                self._pt(*polar(cx, cy, r, prev + (a - prev) * k / 6))
            prev = a
        return self

    def Z(self):
        self.cmds.append("Z")
        self.open = False
        return self

    def d(self):
        return "".join(self.cmds)


def plist(x):
    if isinstance(x, Path):
        return [x]
    out = []
    for p in x:
        out.extend(plist(p))
    return out


def dd(paths):
    return "".join(p.d() for p in plist(paths))


def bbox(paths):
    xs, ys = [], []
    for p in plist(paths):
        for poly in p.polys:
            for x, y in poly:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys))


def orient(pts, hole=False):
    a = area(pts)
    if (a < 0) != hole:
        return list(reversed(pts))
    return list(pts)


def circle(cx, cy, r, hole=False):
    p = Path()
    if hole:
        p.arc(cx, cy, r, 360, 0)
    else:
        p.arc(cx, cy, r, 0, 360)
    return p.Z()


def ellipse(cx, cy, rx, ry, rot=0.0):
    p = Path()
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def at(t):
        x, y = rx * math.cos(t), ry * math.sin(t)
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    p.M(*at(0))
    for half in (0, 1):
        e = at(math.pi * (half + 1))
        p.cmds.append("A%s %s %s 0 1 %s %s" % (f(rx), f(ry), f(rot), f(e[0]), f(e[1])))
        for k in range(1, 13):
            p._pt(*at(math.pi * half + math.pi * k / 12))
    return p.Z()


def rrect(x, y, w, h, r, hole=False):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    p = Path()
    if not hole:
        p.M(x + r, y).L(x + w - r, y)
        p.arc(x + w - r, y + r, r, -90, 0).L(x + w, y + h - r)
        p.arc(x + w - r, y + h - r, r, 0, 90).L(x + r, y + h)
        p.arc(x + r, y + h - r, r, 90, 180).L(x, y + r)
        p.arc(x + r, y + r, r, 180, 270)
    else:
        p.M(x + r, y)
        p.arc(x + r, y + r, r, 270, 180).L(x, y + h - r)
        p.arc(x + r, y + h - r, r, 180, 90).L(x + w - r, y + h)
        p.arc(x + w - r, y + h - r, r, 90, 0).L(x + w, y + r)
        p.arc(x + w - r, y + r, r, 0, -90)
    return p.Z()


def rrect_c(cx, cy, w, h, r, hole=False):
    return rrect(cx - w / 2.0, cy - h / 2.0, w, h, r, hole)


def poly(pts, hole=False):
    pts = orient(pts, hole)
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p.Z()


def rpoly(pts, r, hole=False):
    """Polygon with rounded corners (radius r, limited by half the edges)."""
    pts = orient(pts, hole)
    n = len(pts)
    p = Path()
    for i in range(n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        la, lc = dist(a, b), dist(b, c)
        p1 = lerp(b, a, min(r, la / 2.0) / la)
        p2 = lerp(b, c, min(r, lc / 2.0) / lc)
        if i == 0:
            p.M(*p1)
        else:
            p.L(*p1)
        p.Q(b[0], b[1], p2[0], p2[1])
    return p.Z()


def catmull(ctrl, per=10):
    if len(ctrl) < 3:
        return list(ctrl)
    P = [ctrl[0]] + list(ctrl) + [ctrl[-1]]
    out = []
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for j in range(per):
            t = j / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t
                                    + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                             for k in (0, 1)))
    out.append(tuple(ctrl[-1]))
    return out


def tube(ctrl, r, smooth=True):
    """A filled tube of half-width r along a (smoothed) centre line, round caps."""
    pts = catmull(ctrl) if smooth else list(ctrl)
    n = len(pts)
    normals = []
    for i in range(n):
        a, b = pts[max(i - 1, 0)], pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        normals.append((dy / ln, -dx / ln))
    left = [(x + r * nx, y + r * ny) for (x, y), (nx, ny) in zip(pts, normals)]
    right = [(x - r * nx, y - r * ny) for (x, y), (nx, ny) in zip(pts, normals)]
    p = Path().M(*left[0])
    for q in left[1:]:
        p.L(*q)
    ne = normals[-1]
    ae = math.degrees(math.atan2(ne[1], ne[0]))
    p.arc(pts[-1][0], pts[-1][1], r, ae, ae + 180)
    for q in reversed(right[:-1]):
        p.L(*q)
    n0 = normals[0]
    a_s = math.degrees(math.atan2(-n0[1], -n0[0]))
    p.arc(pts[0][0], pts[0][1], r, a_s, a_s + 180)
    return p.Z()


def capsule(x1, y1, x2, y2, r):
    return tube([(x1, y1), (x2, y2)], r, smooth=False)


def arc_pts(cx, cy, R, a0, a1, n=24):
    return [polar(cx, cy, R, a0 + (a1 - a0) * i / n) for i in range(n + 1)]


def arc_tube(cx, cy, R, a0, a1, r):
    return tube(arc_pts(cx, cy, R, a0, a1), r, smooth=False)


def star_pts(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for k in range(2 * n):
        pts.append(polar(cx, cy, ro if k % 2 == 0 else ri, rot + k * 180.0 / n))
    return pts


def star(cx, cy, ro, ri=None, n=5, r=None, rot=-90.0):
    ri = ro * 0.48 if ri is None else ri
    return rpoly(star_pts(cx, cy, ro, ri, n, rot), ro * 0.12 if r is None else r)


def gear(cx, cy, rr, rt, n, r=2.5, rot=-90.0):
    pts = []
    step = 360.0 / n
    for k in range(n):
        a = rot + k * step
        pts += [polar(cx, cy, rr, a), polar(cx, cy, rr, a + 0.3 * step),
                polar(cx, cy, rt, a + 0.45 * step), polar(cx, cy, rt, a + 0.85 * step)]
    return rpoly(pts, r)


def spoke_windows(cx, cy, ri, ro, n, spoke_w, rot=-90.0, r=5):
    """Holes between n straight spokes of width spoke_w, from radius ri to ro."""
    holes = []
    step = 360.0 / n
    di = math.degrees(math.asin(min(0.95, spoke_w / 2.0 / ri)))
    do = math.degrees(math.asin(min(0.95, spoke_w / 2.0 / ro)))
    for k in range(n):
        a = rot + k * step
        pts = [polar(cx, cy, ro, a + do + (step - 2 * do) * j / 4) for j in range(5)]
        pts += [polar(cx, cy, ri, a + step - di - (step - 2 * di) * j / 2) for j in range(3)]
        holes.append(rpoly(pts, r, hole=True))
    return holes


def clip(pts, a, b, c):
    """Sutherland-Hodgman: keep the part of the polygon where a*x+b*y+c >= 0."""
    out = []
    n = len(pts)
    for i in range(n):
        p, q = pts[i - 1], pts[i]
        vp, vq = a * p[0] + b * p[1] + c, a * q[0] + b * q[1] + c
        if vq >= 0:
            if vp < 0:
                out.append(lerp(p, q, vp / (vp - vq)))
            out.append(q)
        elif vp >= 0:
            out.append(lerp(p, q, vp / (vp - vq)))
    return out


def band(path, below_y=None, above_y=None):
    """The part of a shape's outline polygon below/above a horizontal line."""
    pts = path.polys[0]
    if below_y is not None:
        pts = clip(pts, 0, 1, -below_y)
    if above_y is not None:
        pts = clip(pts, 0, -1, above_y)
    return poly(pts) if len(pts) >= 3 else None


# --------------------------------------------------------------------------
# SVG elements
# --------------------------------------------------------------------------
RJ = ' stroke-linejoin="round" stroke-linecap="round"'


def _op(name, v):
    return ' %s="%s"' % (name, f(v) if v >= 1 else ("%.2f" % v).rstrip("0")) if v is not None else ""


def fill_(paths, fill, op=None):
    return '<path d="%s" fill="%s"%s/>' % (dd(paths), fill, _op("fill-opacity", op))


def stroke_(paths, sw=SW_BIG, colour=OUT, op=None):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s%s/>' % (
        dd(paths), colour, f(sw), _op("stroke-opacity", op), RJ)


def solid(paths, fill, sw=SW_BIG, so=None, fo=None):
    if sw == 0:
        return fill_(paths, fill, fo)
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"%s%s%s/>' % (
        dd(paths), fill, OUT, f(sw), _op("fill-opacity", fo), _op("stroke-opacity", so), RJ)


def bgs(paths, fill):
    """A background shape: soft outline."""
    return solid(paths, fill, SW_DET, so=BG_OP)


def line_d(pts):
    return "M" + "L".join("%s %s" % (f(x), f(y)) for x, y in pts)


def dline(d, sw, colour=OUT, op=None):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s%s/>' % (
        d, colour, f(sw), _op("stroke-opacity", op), RJ)


def line_(pts, sw, colour=OUT, op=None):
    return dline(line_d(pts), sw, colour, op)


def tubeline(d, w, colour, ow=SW_DET):
    """A round-capped stroke with an outline (drawn twice)."""
    return dline(d, w + 2 * ow, OUT) + dline(d, w, colour)


def dash_d(paths, on=14.0, off=10.0):
    """Dashes along the outlines of paths, as plain open sub-paths.  Drawn as a
    solid round-capped stroke this looks like stroke-dasharray, but renders the
    same everywhere (dashed strokes are not handled well by every loader)."""
    out = []
    for p in plist(paths):
        for poly in p.polys:
            pts = [poly[0]]
            for q in poly[1:]:
                if dist(pts[-1], q) > 0.01:
                    pts.append(q)
            if dist(pts[-1], pts[0]) > 0.01:
                pts.append(pts[0])
            per = sum(dist(a, b) for a, b in zip(pts, pts[1:]))
            if per < 1:
                continue
            n = max(1, int(round(per / (on + off))))
            k = per / (n * (on + off))
            lens = (on * k, off * k)
            drawing, left = True, lens[0]
            seg = [pts[0]]
            for a, b in zip(pts, pts[1:]):
                ln = dist(a, b)
                t = 0.0
                while ln - t > left:
                    t += left
                    q = lerp(a, b, t / ln)
                    if drawing:
                        seg.append(q)
                        out.append(seg)
                    else:
                        seg = [q]
                    drawing = not drawing
                    left = lens[0] if drawing else lens[1]
                left -= ln - t
                if drawing:
                    seg.append(b)
            if drawing and len(seg) > 1:
                out.append(seg)
    return "".join(line_d(sg) for sg in out)


def ghost(paths, line_op=0.95):
    """Silhouette style: translucent grey-blue fill, light dashed edge."""
    return fill_(paths, GHOST_FILL, GHOST_OP) + dline(dash_d(paths), 5, GHOST_LINE, line_op)


def group(content, tx=0, ty=0, s=1.0):
    t = "translate(%s %s)" % (f(tx), f(ty))
    if s != 1.0:
        t += " scale(%s)" % ("%.4f" % s).rstrip("0")
    return '<g transform="%s">%s</g>' % (t, content)


def lingrad(gid, stops, vertical=True):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return '<linearGradient id="%s" x1="0%%" y1="0%%" x2="%s%%" y2="%s%%">%s</linearGradient>' % (
        gid, "0" if vertical else "100", "100" if vertical else "0", s)


# --------------------------------------------------------------------------
# A tiny stroke font (capitals, digits, a little punctuation).  Glyphs live in
# a box 10 high; numbers are (x, y) pairs after M/L/Q/C commands.
# --------------------------------------------------------------------------
GLYPHS = {
    "A": (6, "M0 10L3 0L6 10M1.1 6.6L4.9 6.6"),
    "B": (6, "M0 10L0 0L3.3 0Q5.8 0 5.8 2.5Q5.8 5 3.3 5L0 5M3.3 5Q6.2 5 6.2 7.5Q6.2 10 3.3 10L0 10"),
    "C": (6, "M6 1.6Q5 0 3.2 0Q0 0 0 5Q0 10 3.2 10Q5 10 6 8.4"),
    "D": (6, "M0 0L0 10L2.4 10Q6 10 6 5Q6 0 2.4 0Z"),
    "E": (5.5, "M5.5 0L0 0L0 10L5.5 10M0 5L4.4 5"),
    "F": (5.5, "M5.5 0L0 0L0 10M0 5L4.4 5"),
    "G": (6.2, "M6 1.6Q5 0 3.2 0Q0 0 0 5Q0 10 3.2 10Q6.2 10 6.2 6.2L6.2 5.6L3.6 5.6"),
    "H": (6, "M0 0L0 10M6 0L6 10M0 5L6 5"),
    "I": (3, "M0 0L3 0M1.5 0L1.5 10M0 10L3 10"),
    "J": (5.5, "M5.5 0L5.5 7Q5.5 10 2.8 10Q0 10 0 7.4"),
    "K": (6, "M0 0L0 10M6 0L0 6.2M2.2 4.3L6 10"),
    "L": (5.2, "M0 0L0 10L5.2 10"),
    "M": (7.4, "M0 10L0 0L3.7 6.4L7.4 0L7.4 10"),
    "N": (6, "M0 10L0 0L6 10L6 0"),
    "O": (6.4, "M3.2 0C7.4 0 7.4 10 3.2 10C-1 10 -1 0 3.2 0Z"),
    "P": (6, "M0 10L0 0L3.3 0Q6 0 6 2.8Q6 5.6 3.3 5.6L0 5.6"),
    "Q": (6.4, "M3.2 0C7.4 0 7.4 10 3.2 10C-1 10 -1 0 3.2 0ZM4 7.2L6.6 10.4"),
    "R": (6, "M0 10L0 0L3.3 0Q6 0 6 2.8Q6 5.6 3.3 5.6L0 5.6M3 5.6L6 10"),
    "S": (6, "M5.8 1.5Q4.9 0 3 0Q0.2 0 0.2 2.6Q0.2 4.7 3 5Q5.9 5.3 5.9 7.5Q5.9 10 3 10Q1 10 0 8.4"),
    "T": (6, "M0 0L6 0M3 0L3 10"),
    "U": (6, "M0 0L0 6.6Q0 10 3 10Q6 10 6 6.6L6 0"),
    "V": (6.4, "M0 0L3.2 10L6.4 0"),
    "W": (8, "M0 0L1.9 10L4 3.4L6.1 10L8 0"),
    "X": (6, "M0 0L6 10M6 0L0 10"),
    "Y": (6, "M0 0L3 5L6 0M3 5L3 10"),
    "Z": (6, "M0 0L6 0L0 10L6 10"),
    "0": (6, "M3 0C7 0 7 10 3 10C-1 10 -1 0 3 0Z"),
    "1": (4, "M0.6 2L3 0L3 10M0.6 10L5 10"),
    "2": (6, "M0.2 2.6Q0.4 0 3 0Q6 0 6 2.8Q6 4.8 3.2 7L0 10L6 10"),
    "3": (6, "M0.2 1.2Q1.2 0 3 0Q5.8 0 5.8 2.5Q5.8 5 3 5Q6 5 6 7.5Q6 10 3 10Q1 10 0 8.8"),
    "4": (6.4, "M4.8 10L4.8 0L0 7L6.4 7"),
    "5": (6, "M5.6 0L1 0L0.5 4.6Q1.6 4 3 4Q6 4 6 7Q6 10 3 10Q1 10 0 8.8"),
    "6": (6, "M5.4 0.8Q4.5 0 3.2 0Q0 0 0 5.6Q0 10 3 10Q6 10 6 7Q6 4.2 3 4.2Q0.8 4.2 0 6"),
    "7": (6, "M0 0L6 0L2.4 10"),
    "8": (6, "M3 5Q0.4 5 0.4 2.5Q0.4 0 3 0Q5.6 0 5.6 2.5Q5.6 5 3 5Q0 5 0 7.5Q0 10 3 10Q6 10 6 7.5Q6 5 3 5Z"),
    "9": (6, "M6 4Q5.2 5.8 3 5.8Q0 5.8 0 3Q0 0 3 0Q6 0 6 4.4Q6 10 2.8 10Q1.5 10 0.6 9.2"),
    "?": (5.6, "M0 2.5Q0 0 2.8 0Q5.6 0 5.6 2.6Q5.6 4.4 2.8 5.6L2.8 7M2.8 9.9L2.8 10"),
    "!": (1, "M0.5 0L0.5 6.8M0.5 9.9L0.5 10"),
    ".": (1, "M0.5 9.9L0.5 10"),
    "-": (4, "M0 5.4L4 5.4"),
    "\u2014": (8, "M0 5.4L8 5.4"),
    " ": (2.6, ""),
}
GLYPH_GAP = 2.4


def _xform(d, dx, dy, k):
    out, idx = [], 0
    for tok in re.findall(r"[A-Za-z]|-?\d*\.?\d+", d):
        if tok.isalpha():
            out.append(tok)
            idx = 0
        else:
            v = float(tok) * k + (dx if idx % 2 == 0 else dy)
            out.append(("" if out and out[-1].isalpha() else " ") + f(v))
            idx += 1
    return "".join(out)


def text_width(s, size):
    w = sum(GLYPHS[ch][0] for ch in s) + GLYPH_GAP * (len(s) - 1)
    return w * size / 10.0


def text_d(s, x, y, size, anchor="middle"):
    """Path data for s with cap height `size`, vertically centred on y."""
    k = size / 10.0
    w = text_width(s, size)
    x0 = x - w / 2 if anchor == "middle" else (x - w if anchor == "end" else x)
    y0 = y - size / 2.0
    out, cur = [], 0.0
    for ch in s:
        gw, gd = GLYPHS[ch]
        if gd:
            out.append(_xform(gd, x0 + cur * k, y0, k))
        cur += gw + GLYPH_GAP
    return "".join(out)


def text(s, x, y, size, colour, weight=0.2, outline=None, ow=SW_DET, anchor="middle"):
    d = text_d(s, x, y, size, anchor)
    sw = size * weight
    if outline:
        return dline(d, sw + 2 * ow, outline) + dline(d, sw, colour)
    return dline(d, sw, colour)


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------
SPRITES = {}
LAYOUTS = {}


def wu(v):
    """SVG units to world units, rounded for the manifest."""
    return round(v / U, 3) + 0.0   # + 0.0: no "-0.0" in the manifest


def write_sprite(key, w, h, content, cx=0.0, cy=0.0, defs=""):
    """Write data/art/<key>.svg, w x h SVG units, with (cx, cy) of the drawing
    coordinates at the centre of the picture."""
    fw, fh = f(w), f(h)
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
           % (fw, fh, fw, fh)]
    if defs:
        svg.append("<defs>%s</defs>" % defs)
    svg.append(group(content, w / 2.0 - cx, h / 2.0 - cy))
    svg.append("</svg>\n")
    path = os.path.join(ART_DIR, key + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh_:
        fh_.write("".join(svg))
    SPRITES[key] = {"w": wu(float(fw)), "h": wu(float(fh))}


# --------------------------------------------------------------------------
# Parts and silhouettes.  A part is its body path (one or more sub-paths in a
# single <path>), a fill, and details painted between the body fill and the
# body outline.  Its silhouette is the very same body path painted in the
# ghost style, without details.
# --------------------------------------------------------------------------
class Part:
    def __init__(self, body, fill, details="", sw=SW_BIG, ghost_body=None):
        self.body = plist(body)
        self.fill = fill
        self.details = details
        self.sw = sw
        self.ghost_body = plist(ghost_body) if ghost_body is not None else self.body

    def art(self):
        return fill_(self.body, self.fill) + self.details + stroke_(self.body, self.sw)

    def silhouette(self):
        return ghost(self.body)

    def bbox(self):
        return bbox(self.body)


def write_assembly(coll, names, parts, layout_key, ghost_name, ghost_paths, margin=6, centre=None):
    """Writes parts + silhouettes + a ghost of the whole; all sprites are
    centred on their own bounding box; the layout gives each part's centre
    relative to the assembly centre (world units, y up).  The assembly centre
    is the middle of everything, or the given point (e.g. a wheel's axle)."""
    boxes = [p.bbox() for p in parts] + [bbox(ghost_paths)]
    ux0 = min(b[0] for b in boxes)
    uy0 = min(b[1] for b in boxes)
    ux1 = max(b[2] for b in boxes)
    uy1 = max(b[3] for b in boxes)
    ucx, ucy = centre if centre is not None else ((ux0 + ux1) / 2.0, (uy0 + uy1) / 2.0)
    layout = {}
    for name, part in zip(names, parts):
        x0, y0, x1, y1 = part.bbox()
        w = math.ceil(x1 - x0 + 2 * margin)
        h = math.ceil(y1 - y0 + 2 * margin)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        write_sprite("%s/%s" % (coll, name), w, h, part.art(), cx, cy)
        write_sprite("%s/%sOutline" % (coll, name), w, h, part.silhouette(), cx, cy)
        layout[name] = {"x": wu(cx - ucx), "y": wu(-(cy - ucy))}
    x0, y0, x1, y1 = bbox(ghost_paths)
    w = math.ceil(x1 - x0 + 2 * margin)
    h = math.ceil(y1 - y0 + 2 * margin)
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    write_sprite("%s/%s" % (coll, ghost_name), w, h, ghost(ghost_paths, 0.8), cx, cy)
    layout[ghost_name] = {"x": wu(cx - ucx), "y": wu(-(cy - ucy))}
    LAYOUTS[layout_key] = layout
    return (ucx, ucy, ux1 - ux0, uy1 - uy0)


# --------------------------------------------------------------------------
# Buttons: a face over a darker rim (the 3D base), one highlight, white glyph.
# Glyphs are lists of ("s", d, width) round strokes and ("f", paths) fills;
# both get a 4-unit outline.
# --------------------------------------------------------------------------
RIM = 10


def glyph_svg(items, body_colour):
    out = []
    for it in items:            # outline pass
        if it[0] == "s":
            out.append(dline(it[1], it[2] + 2 * SW_DET, OUT))
        elif it[0] == "f":
            out.append(solid(it[1], OUT, 2 * SW_DET))
    for it in items:            # white pass
        if it[0] == "s":
            out.append(dline(it[1], it[2], WHITE))
        elif it[0] == "f":
            out.append(fill_(it[1], WHITE))
        elif it[0] == "cut":   # a detail in the button colour on the glyph
            out.append(solid(it[1], body_colour, SW_DET))
    return "".join(out)


def button(key, w_units, h_units, pal, glyph_fn, shape="round"):
    w, h = w_units * U, h_units * U
    m = SW_BIG / 2.0 + 1
    fh = h - 2 * m - RIM
    fw = w - 2 * m
    top = -h / 2.0 + m
    fcy = top + fh / 2.0
    if shape == "round":
        rr = fh / 2.0
        face = circle(0, fcy, rr)
        rim = circle(0, fcy + RIM, rr)
        fw = fh
    else:
        rad = fh / 2.0 if shape == "pill" else fh * 0.3
        face = rrect(-fw / 2.0, top, fw, fh, rad)
        rim = rrect(-fw / 2.0, top + RIM, fw, fh, rad)
    hl = ellipse(-fw * 0.2, top + fh * 0.2, fw * 0.2, fh * 0.085, -12 if shape == "round" else -4)
    s = solid(rim, pal.dark) + solid(face, pal.base) + fill_(hl, pal.light, 0.9)
    s += glyph_svg(glyph_fn(0, fcy, fh), pal.base)
    write_sprite(key, w, h, s)


def g_arrow(cx, cy, s, left=False):
    k = -1 if left else 1
    pts = [(-0.27, -0.09), (0.0, -0.09), (0.0, -0.25), (0.28, 0.0), (0.0, 0.25), (0.0, 0.09), (-0.27, 0.09)]
    return [("f", rpoly([(cx + k * x * s, cy + y * s) for x, y in pts], s * 0.04))]


def g_home(cx, cy, s):
    pts = [(0, -0.3), (0.31, -0.02), (0.21, -0.02), (0.21, 0.26), (-0.21, 0.26), (-0.21, -0.02), (-0.31, -0.02)]
    house = rpoly([(cx + x * s, cy + y * s) for x, y in pts], s * 0.04)
    door = rrect(cx - 0.065 * s, cy + 0.06 * s, 0.13 * s, 0.2 * s, 0.05 * s)
    return [("f", house), ("cut", door)]


def g_replay(cx, cy, s):
    r = 0.2 * s
    a0, a1 = -40.0, 235.0
    pts = arc_pts(cx, cy + 0.03 * s, r, a0, a1, 30)
    d = line_d(pts)
    end = pts[-1]
    t = math.radians(a1)
    tx, ty = -math.sin(t), math.cos(t)       # tangent, clockwise
    nx, ny = math.cos(t), math.sin(t)
    tip = (end[0] + tx * 0.16 * s, end[1] + ty * 0.16 * s)
    b1 = (end[0] + nx * 0.13 * s - tx * 0.01 * s, end[1] + ny * 0.13 * s - ty * 0.01 * s)
    b2 = (end[0] - nx * 0.13 * s - tx * 0.01 * s, end[1] - ny * 0.13 * s - ty * 0.01 * s)
    return [("s", d, 0.1 * s), ("f", rpoly([tip, b1, b2], s * 0.03))]


def g_play(cx, cy, s):
    pts = [(-0.17, -0.27), (0.29, 0.0), (-0.17, 0.27)]
    return [("f", rpoly([(cx + x * s, cy + y * s) for x, y in pts], s * 0.07))]


def g_star(cx, cy, s):
    return [("f", star(cx, cy + 0.02 * s, 0.32 * s, 0.15 * s))]


def g_shield(cx, cy, s):
    pts = [(0, -0.3), (0.24, -0.21), (0.24, 0.0), (0.19, 0.14), (0.09, 0.24), (0, 0.3),
           (-0.09, 0.24), (-0.19, 0.14), (-0.24, 0.0), (-0.24, -0.21)]
    sh = rpoly([(cx + x * s, cy + y * s) for x, y in pts], s * 0.06)
    tick = line_d([(cx - 0.1 * s, cy + 0.0 * s), (cx - 0.02 * s, cy + 0.08 * s), (cx + 0.11 * s, cy - 0.08 * s)])
    return [("f", sh), ("tick", tick)]


def g_text(label):
    def fn(cx, cy, s):
        return [("s", text_d(label, cx, cy, 0.46 * s), 0.46 * s * 0.22)]
    return fn


def g_tick(cx, cy, s):
    d = line_d([(cx - 0.22 * s, cy + 0.0 * s), (cx - 0.06 * s, cy + 0.17 * s), (cx + 0.24 * s, cy - 0.18 * s)])
    return [("s", d, 0.13 * s)]


def g_cross(cx, cy, s):
    k = 0.17 * s
    d = line_d([(cx - k, cy - k), (cx + k, cy + k)]) + line_d([(cx + k, cy - k), (cx - k, cy + k)])
    return [("s", d, 0.13 * s)]


def privacy_button():
    # the shield's tick is drawn in the button colour, so it needs its own pass
    pal = SKY
    w = h = 0.8 * U
    m = SW_BIG / 2.0 + 1
    fh = h - 2 * m - RIM
    top = -h / 2.0 + m
    fcy = top + fh / 2.0
    face = circle(0, fcy, fh / 2.0)
    rim = circle(0, fcy + RIM, fh / 2.0)
    hl = ellipse(-fh * 0.2, top + fh * 0.2, fh * 0.2, fh * 0.085, -12)
    items = g_shield(0, fcy, fh)
    s = solid(rim, pal.dark) + solid(face, pal.base) + fill_(hl, pal.light, 0.9)
    s += glyph_svg([items[0]], pal.base)
    s += dline(items[1][1], fh * 0.07, pal.dark)
    write_sprite("common/PrivacyBtn", w, h, s)


def arrow_button(key, left):
    """Carousel arrow: a chunky arrow standing on its own darker base."""
    w = h = 1.0 * U
    k = -1 if left else 1
    pts = [(-40, -16), (2, -16), (2, -40), (44, -4), (2, 32), (2, 8), (-40, 8)]
    face = rpoly([(k * x, y) for x, y in pts], 9)
    rim = rpoly([(k * x, y + RIM) for x, y in pts], 9)
    hl = rpoly([(k * x, y) for x, y in [(-32, -11), (0, -11), (0, -6), (-32, -6)]], 2.5)
    hl2 = ellipse(k * 12, -24, 5, 3, k * 40)
    s = solid(rim, YELLOW.dark) + solid(face, YELLOW.base) + fill_([hl, hl2], YELLOW.light)
    write_sprite(key, w, h, s)


def make_buttons():
    button("common/NextBtn", 1.2, 1.2, GREEN, g_arrow)
    button("common/HomeBtn", 1.2, 1.2, BLUE, g_home)
    button("common/ReplayBtn", 1.2, 1.2, PURPLE, g_replay)
    button("common/PlayBtn", 2.0, 1.2, GREEN, g_play, shape="pill")
    button("common/RateBtn", 1.0, 1.0, PINK, g_star)
    privacy_button()
    button("common/OkBtn", 1.6, 0.9, GREEN, g_text("OK"), shape="pill")
    button("common/YesBtn", 1.4, 0.9, GREEN, g_tick, shape="pill")
    button("common/NoBtn", 1.4, 0.9, RED, g_cross, shape="pill")
    arrow_button("common/ArrowNext", False)
    arrow_button("common/ArrowBack", True)


# --------------------------------------------------------------------------
# Common UI pieces
# --------------------------------------------------------------------------
def guide_arrow():
    """The hand-drawn looking arrow that points DOWN at where to tap/drag."""
    body = Path()
    body.M(-15, -44).C(-7, -47, 6, -46, 15, -43)        # top edge, slightly wavy
    body.C(16, -25, 15, -10, 16, 2)                     # right side of shaft
    body.C(24, 1, 31, 2, 35, 4)                         # right barb
    body.C(24, 20, 12, 33, 1, 45)                       # right edge of head to tip
    body.C(-11, 33, -23, 20, -35, 5)                    # tip to left barb
    body.C(-29, 2, -22, 2, -16, 3)                      # left barb in
    body.C(-17, -12, -16, -28, -15, -44).Z()            # left side of shaft
    hl = tube([(-8, -37), (-9, -18), (-8, -4)], 3.2)
    s = fill_(body, ARROW_COLOUR) + fill_(hl, ARROW_LIGHT) + stroke_(body, SW_BIG)
    write_sprite("common/Arrow", 80, 100, s)


def wheel_icon(cx, cy, r):
    """The bike wheel drawn at any radius (used by the Wheel sprite and icons)."""
    tyre = circle(cx, cy, r)
    rim_o = r * 0.74
    spokes = [circle(cx, cy, rim_o * 0.85)] + spoke_windows(cx, cy, r * 0.22, rim_o * 0.7, 5, r * 0.19, r=r * 0.08)
    hub = circle(cx, cy, r * 0.2)
    s = solid(tyre, RUBBER, SW_BIG)
    s += fill_(arc_tube(cx, cy, r * 0.87, 195, 250, r * 0.045), RUBBER_L)
    s += solid(circle(cx, cy, rim_o), METAL_L, SW_DET)
    s += solid(spokes, YELLOW.base, SW_DET)
    s += solid(hub, METAL_L, SW_DET)
    s += fill_(circle(cx, cy, r * 0.07), RED.base)
    vx, vy = polar(cx, cy, rim_o * 0.93, -50)
    s += fill_(circle(vx, vy, r * 0.05), METAL_DD)
    return s


def make_common():
    guide_arrow()

    # --- loading panel: a garage front with a rounded card in the middle
    W, H = 1066.7, 600
    defs = lingrad("sky", [(0, "#9fd3ff"), (1, "#e8f6ff")])
    s = '<rect x="0" y="0" width="%s" height="%s" fill="url(#sky)"/>' % (f(W), f(H))
    s += bgs(cloud(150, 60, 170, 60), WHITE) + bgs(cloud(930, 50, 150, 50), WHITE)
    s += bgs(rrect(40, 70, W - 80, H, 30), "#fde9c8")
    s += awning(40, 70, W - 80, 46, [BLUE.base, WHITE])
    door = rrect(120, 150, W - 240, 520, 14)
    s += bgs(door, "#d9e2ec")
    for i in range(10):
        y = 172 + i * 46
        s += fill_(rrect(134, y, W - 268, 28, 10), "#c3cfdc")
        s += fill_(rrect(150, y + 4, W - 300, 5, 2.5), "#e9eff5")
    # The card holds the bar and, right of it, the next button the gate shows.
    card = rrect(W / 2 - 400, H / 2 - 180, 800, 360, 40)
    s += fill_(rrect(W / 2 - 400, H / 2 - 168, 800, 360, 40), OUT, 0.18)
    s += solid(card, CREAM)
    s += fill_(rrect(W / 2 - 360, H / 2 - 164, 200, 12, 6), WHITE)
    # No bike on the card: the scene stands a bikes/<C>Bike sprite on it, in the
    # colour the child chose, at `bike`.
    write_sprite("common/Panel", W, H, s, W / 2, H / 2, defs)
    LAYOUTS["panel"] = {"card": {"x": 0.0, "y": 0.0, "w": 8.0, "h": 3.6},
                        "barFrame": {"x": 0.0, "y": -1.0},
                        "next": {"x": 3.1, "y": -1.0},
                        "bike": {"x": 0.0, "y": 0.55, "scale": 0.82}}

    # (The panel's caption while an advert is on its way is a text object of the
    # scene, in the run's language.)

    # --- progress bar
    s = solid(rrect(-197, -17, 394, 34, 17), "#e3e9f1")
    s += fill_(rrect(-186, -10, 372, 6, 3), "#cfd8e3")
    write_sprite("common/BarFrame", 400, 40, s)
    s = fill_(rrect(-50, -12.5, 100, 25, 12.5), "#5fd17a")
    s += fill_(rrect(-50, 4, 100, 8.5, 4.2), "#3fb45e")
    s += fill_(rrect(-44, -8.5, 88, 5.5, 2.75), "#c6f5d2")
    write_sprite("common/Bar", 100, 25, s)
    LAYOUTS["bar"] = {"innerWidth": 3.84, "innerHeight": 0.28, "fillHeight": 0.25,
                      "leftEdge": -1.92}

    # --- dialog card
    card = rrect(-297, -197, 594, 394, 40)
    head = band(card, above_y=-112)
    s = fill_(rrect(-297, -185, 594, 394, 40), OUT, 0.18)
    s += fill_(card, CREAM)
    s += fill_(head, BLUE.base)
    s += fill_(band(rrect(-297, -197, 594, 394, 40), above_y=-150), BLUE.light, 0.35)
    s += line_([(-294, -112), (294, -112)], SW_DET)
    s += fill_(rrect(-250, -180, 150, 12, 6), WHITE, 0.7)
    s += stroke_(card, SW_BIG)
    write_sprite("common/Dialog", 600, 400, s)
    LAYOUTS["dialog"] = {"title": {"x": 0.0, "y": 1.55}, "body": {"x": 0.0, "y": 0.35},
                         "yes": {"x": -1.3, "y": -1.15}, "no": {"x": 1.3, "y": -1.15},
                         "ok": {"x": 0.0, "y": -1.15}}

    # --- reward particles
    s = solid(star(0, 1, 13, 6.2), YELLOW.base, SW_TINY) + fill_(ellipse(-4, -3, 3, 1.8, -30), YELLOW.light)
    write_sprite("common/Star", 30, 30, s)
    conf = [
        ("common/Confetti1", fill_(rrect(-11, -6, 22, 12, 3), BLUE.base) + fill_(rrect(-8, -4, 10, 3, 1.5), BLUE.light)),
        ("common/Confetti2", fill_(circle(0, 0, 10), GREEN.base) + fill_(ellipse(-3, -4, 4, 2.4, -30), GREEN.light)),
        ("common/Confetti3", fill_(rpoly([(0, -11), (11, 8), (-11, 8)], 3), PINK.base)
         + fill_(ellipse(-2, 0, 3.4, 2, -60), PINK.light)),
        ("common/Confetti4", fill_(star(0, 1, 12, 5.5, r=1.5), YELLOW.base)
         + fill_(ellipse(-2, -2, 2.5, 1.6, -30), YELLOW.light)),
    ]
    for key, s in conf:
        write_sprite(key, 30, 30, s)
    s = fill_(star(0, 0, 9.5, 2.6, n=4, r=1), "#fff3a8") + fill_(circle(0, 0, 3.2), WHITE)
    write_sprite("common/Spark", 20, 20, s)

    # --- "more games" tile (a placeholder-style icon)
    tile = rrect(-62, -66, 124, 118, 30)
    rim = rrect(-62, -56, 124, 118, 30)
    s = solid(rim, PURPLE.dark) + solid(tile, PURPLE.base)
    s += fill_(ellipse(-26, -50, 22, 6, -5), PURPLE.light, 0.9)
    minis = [(-24, -26, BLUE.base), (24, -26, GREEN.base), (-24, 18, PINK.base), (24, 18, YELLOW.base)]
    for x, y, c in minis:
        s += solid(rrect_c(x, y, 38, 38, 10), c, SW_DET)
    s += solid(circle(-24, -26, 8), WHITE, SW_DET)
    s += solid(rpoly([(24, -36), (33, -19), (15, -19)], 2.5), WHITE, SW_DET)
    s += solid(star(-24, 19, 11, 5), WHITE, SW_DET)
    s += solid(rrect_c(24, 18, 16, 16, 3), WHITE, SW_DET)
    s += solid(rrect_c(42, -56, 40, 22, 11), RED.base, SW_DET)
    s += text("AD", 42, -56, 11, WHITE, 0.22)
    write_sprite("common/IconAd", 140, 140, s)

    # --- the showcase's last picture: a cup for the finished bike. A prize, not
    # a control: no face on a rim, no glyph, so nothing invites a press.
    cup = poly([(-44, -58), (44, -58), (36, -8), (18, 14), (-18, 14), (-36, -8)])
    s = solid([arc_tube(-44, -30, 22, 100, 260, 6), arc_tube(44, -30, 22, -80, 80, 6)], YELLOW.dark, SW_DET)
    s += solid(rrect_c(0, 26, 18, 26, 4), YELLOW.dark, SW_DET)
    s += solid(rrect_c(0, 48, 76, 22, 6), WOOD_D, SW_DET)
    s += solid(cup, YELLOW.base, SW_DET)
    s += fill_(band(cup, below_y=-4), YELLOW.dark, 0.6)
    s += fill_(ellipse(-22, -44, 9, 4, -10), YELLOW.light)
    s += solid(star(0, -24, 15), WHITE, SW_DET)
    write_sprite("common/Cup", 140, 130, s)


# --------------------------------------------------------------------------
# Background helpers
# --------------------------------------------------------------------------
def cloud(cx, cy, w, h):
    by = cy + h / 2.0
    x0, x1 = cx - w / 2.0, cx + w / 2.0
    pts = [(x0, by), (cx - w * 0.3, by - h * 0.58), (cx - w * 0.02, by - h),
           (cx + w * 0.3, by - h * 0.66), (x1, by)]
    p = Path().M(*pts[0])
    for a, b in zip(pts, pts[1:]):
        p.A(dist(a, b) * 0.56, 1, b[0], b[1])
    p.Q(cx, by + h * 0.1, x0, by)
    return p.Z()


def sun(cx, cy, r):
    s = ""
    rays = [capsule(*polar(cx, cy, r + 14, a), *polar(cx, cy, r + 30, a), 6) for a in range(0, 360, 36)]
    s += bgs(rays, YELLOW.base)
    s += bgs(circle(cx, cy, r), YELLOW.base)
    s += fill_(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.16, -35), YELLOW.light)
    return s


def hills(x0, x1, base, tops, fill, H=600):
    """A hill line through (x, y) tops, closed down to the bottom of the picture."""
    p = Path().M(x0, H).L(x0, tops[0][1])
    pts = [(x0, tops[0][1])] + tops + [(x1, tops[-1][1])]
    for a, b in zip(pts, pts[1:]):
        mx = (a[0] + b[0]) / 2.0
        p.C(mx, a[1], mx, b[1], b[0], b[1])
    p.L(x1, H).Z()
    return bgs(p, fill)


def tree(x, ground, h, kind=0):
    s = bgs(rrect(x - 9, ground - h * 0.45, 18, h * 0.45 + 4, 6), WOOD_D)
    if kind == 0:
        c = circle(x, ground - h * 0.62, h * 0.3)
        s += bgs(c, "#6cc57c")
        s += fill_(ellipse(x - h * 0.1, ground - h * 0.74, h * 0.11, h * 0.065, -30), "#a5e3ae")
    else:
        tri = rpoly([(x, ground - h), (x + h * 0.28, ground - h * 0.3), (x - h * 0.28, ground - h * 0.3)], 10)
        s += bgs(tri, "#4fae72")
        s += fill_(ellipse(x - h * 0.07, ground - h * 0.62, h * 0.05, h * 0.12, 20), "#8fd6a5")
    return s


def house(x, ground, w, h, wall, roof, door=None):
    s = bgs(rrect(x, ground - h, w, h + 2, 6), wall)
    s += bgs(rpoly([(x - 14, ground - h + 4), (x + w / 2.0, ground - h - w * 0.42), (x + w + 14, ground - h + 4)], 8), roof)
    dw = w * 0.26
    s += bgs(rrect(x + w * 0.15, ground - h * 0.55, dw, h * 0.55 + 2, dw / 2.0), door or WOOD)
    ww = w * 0.3
    s += bgs(rrect(x + w * 0.55, ground - h * 0.72, ww, ww * 0.9, 6), "#d3ecff")
    s += line_([(x + w * 0.55 + ww / 2.0, ground - h * 0.72), (x + w * 0.55 + ww / 2.0, ground - h * 0.72 + ww * 0.9)], 3, OUT, BG_OP)
    return s


def awning(x, y, w, h, colours, scallop=40):
    s = ""
    n = int(round(w / scallop))
    sw = w / n
    for i in range(n):
        c = colours[i % len(colours)]
        p = Path().M(x + i * sw, y).L(x + (i + 1) * sw, y).L(x + (i + 1) * sw, y + h * 0.6)
        p.arc(x + (i + 0.5) * sw, y + h * 0.6, sw / 2.0, 0, 180).Z()
        s += bgs(p, c)
    return s


def bunting(x0, y0, x1, y1, sag, n, colours):
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0 + sag
    s = dline("M%s %sQ%s %s %s %s" % tuple(map(f, (x0, y0, mx, my, x1, y1))), 3, OUT, 0.6)
    for i in range(n):
        t = (i + 0.5) / n
        u = 1 - t
        px = u * u * x0 + 2 * u * t * mx + t * t * x1
        py = u * u * y0 + 2 * u * t * my + t * t * y1
        s += bgs(rpoly([(px - 14, py), (px + 14, py), (px, py + 28)], 3), colours[i % len(colours)])
    return s


def sky_rect(W, H, gid="sky"):
    return ('<rect x="0" y="0" width="%s" height="%s" fill="url(#%s)"/>' % (f(W), f(H), gid),
            lingrad(gid, [(0, "#9fd3ff"), (1, "#e8f6ff")]))


def road(x0, x1, top, bottom, dash_y):
    s = fill_(rrect(x0, top, x1 - x0, bottom - top, 0), "#737c94")
    s += fill_(rrect(x0, top + 12, x1 - x0, 10, 0), "#868fa6")
    x = x0
    i = 0
    while x < x1:
        c = RED.base if i % 2 == 0 else WHITE
        s += fill_(rrect(x, top - 4, min(60, x1 - x), 14, 0), c)
        x += 60
        i += 1
    s += line_([(x0, top - 4), (x1, top - 4)], SW_DET, OUT, BG_OP)
    s += line_([(x0, top + 10), (x1, top + 10)], 3, OUT, 0.25)
    x = x0 + 30
    dashes = []
    while x + 70 < x1:
        dashes.append(rrect(x, dash_y - 5, 70, 10, 5))
        x += 150
    s += fill_(dashes, "#f4f6fb")
    return s


def tyre_side(cx, cy, r):
    s = bgs(circle(cx, cy, r), RUBBER)
    s += fill_(circle(cx, cy, r * 0.55), METAL)
    s += fill_(circle(cx, cy, r * 0.22), METAL_DD)
    return s


def tyre_stack(x, ground, w, h, n):
    s = ""
    for i in range(n):
        y = ground - (i + 1) * h
        s += bgs(rrect(x, y, w, h + 2, h * 0.45), RUBBER)
        s += fill_(rrect(x + 12, y + h * 0.38, w - 24, h * 0.2, h * 0.1), RUBBER_L)
    return s


def toolbox(x, ground, w, h, pal):
    s = bgs(rrect(x, ground - h, w, h, 12), pal.base)
    for i in range(3):
        y = ground - h + 16 + i * (h - 26) / 3.0
        s += bgs(rrect(x + 12, y, w - 24, (h - 40) / 3.0, 6), pal.dark)
        s += fill_(rrect(x + w / 2.0 - 18, y + 6, 36, 7, 3.5), METAL_L)
    s += bgs(rrect(x + w * 0.25, ground - h - 16, w * 0.5, 18, 8), METAL_D)
    return s


def wrench_shape(x, y, length, ang, colour):
    c = math.cos(math.radians(ang))
    sn = math.sin(math.radians(ang))
    x2, y2 = x + c * length, y + sn * length
    s = bgs(capsule(x, y, x2, y2, 8), colour)
    s += bgs(circle(x2, y2, 16), colour)
    s += fill_(circle(x2 + c * 8, y2 + sn * 8, 8), "#e9c99b")
    s += bgs(circle(x, y, 12), colour)
    return s


def hammer_shape(x, y, length, colour):
    s = bgs(rrect(x - 7, y, 14, length, 7), WOOD)
    s += bgs(rrect(x - 30, y - 10, 60, 24, 8), colour)
    return s


def screwdriver(x, y, length, colour):
    s = bgs(rrect(x - 3, y + length * 0.4, 6, length * 0.6, 3), METAL)
    s += bgs(rrect(x - 11, y, 22, length * 0.45, 10), colour)
    return s


def pegboard(x, y, w, h):
    s = bgs(rrect(x, y, w, h, 16), "#e9c99b")
    holes = []
    for i in range(int(w // 26)):
        for j in range(int(h // 26)):
            holes.append(circle(x + 20 + i * 26, y + 20 + j * 26, 2.6))
    s += fill_(holes, "#c9a77a")
    return s


def lamp(x, top, length):
    s = line_([(x, top), (x, top + length)], 4, OUT, 0.6)
    p = Path().M(x - 50, top + length + 34).arc(x, top + length + 34, 50, 180, 360).Z()
    s += fill_(rpoly([(x - 46, top + length + 40), (x + 46, top + length + 40), (x + 150, top + length + 330), (x - 150, top + length + 330)], 30), "#fff6c9", 0.35)
    s += bgs(p, YELLOW.base)
    s += bgs(circle(x, top + length + 40, 14), "#fffbe6")
    return s


def floor(W, top, H, fill, lines):
    s = fill_(rrect(0, top, W, H - top, 0), fill)
    s += line_([(0, top), (W, top)], SW_DET, OUT, BG_OP)
    d = ""
    for y in (top + (H - top) * 0.3, top + (H - top) * 0.68):
        d += line_d([(0, y), (W, y)])
    n = int(W // 150) + 2
    cx = W / 2.0
    for i in range(-n, n + 1):
        xt = cx + i * 150
        xb = cx + i * 230
        d += line_d([(xt, top), (xb, H)])
    s += dline(d, 3, lines)
    return s


def hazard(x, y, w, h):
    s = fill_(rrect(x, y, w, h, 0), YELLOW.base)
    stripes = []
    k = 0.0
    while k < w + h:
        stripes.append(poly([(x + k, y), (x + k + 22, y), (x + k + 22 - h, y + h), (x + k - h, y + h)]))
        k += 44
    d = ""
    # keep the stripes inside the band by clipping against its ends
    for p in stripes:
        pts = clip(p.polys[0], 1, 0, -x)
        pts = clip(pts, -1, 0, x + w)
        if len(pts) >= 3:
            d += poly(pts).d()
    s += '<path d="%s" fill="%s"/>' % (d, RUBBER)
    s += stroke_(rrect(x, y, w, h, 0), SW_DET, OUT, BG_OP)
    return s


# --------------------------------------------------------------------------
# Backgrounds
# --------------------------------------------------------------------------
BW, BH = 1066.7, 600.0


def bg_home():
    sky, defs = sky_rect(BW, BH)
    s = sky + sun(930, 95, 48)
    s += bgs(cloud(170, 95, 190, 70), WHITE) + bgs(cloud(520, 60, 140, 50), WHITE) + bgs(cloud(760, 150, 120, 44), WHITE)
    s += hills(0, BW, 0, [(160, 360), (420, 330), (700, 370), (960, 320)], "#bfe6c8")
    s += hills(0, BW, 0, [(120, 420), (380, 400), (650, 430), (900, 395)], "#95d5a6")
    # garage
    gx, gy, gw, gh = 40, 260, 330, 225
    s += bgs(rrect(gx, gy, gw, gh, 10), "#fde9c8")
    s += awning(gx - 10, gy - 6, gw + 20, 44, [BLUE.base, WHITE])
    s += bgs(rrect(gx + 45, gy + 70, gw - 90, gh - 68, 10), "#d9e2ec")
    for i in range(4):
        s += fill_(rrect(gx + 55, gy + 84 + i * 34, gw - 110, 20, 8), "#c3cfdc")
    s += bgs(circle(gx + gw / 2.0, gy - 48, 38), WHITE)
    s += group(wheel_icon(0, 0, 30), gx + gw / 2.0, gy - 48)
    s += bunting(gx + gw + 6, gy + 4, 720, 330, 40, 9, [PINK.base, YELLOW.base, GREEN.base, BLUE.base])
    s += tree(760, 470, 170, 0) + tree(870, 470, 150, 1) + tree(1010, 470, 190, 0)
    s += fill_(rrect(0, 466, BW, 10, 0), "#7cc48c")
    s += road(0, BW, 480, BH, 545)
    write_sprite("bg/Home", BW, BH, s, BW / 2, BH / 2, defs)


def bg_selection():
    defs = lingrad("wall", [(0, "#dfe7ff"), (1, "#c9d6fb")])
    s = '<rect x="0" y="0" width="%s" height="420" fill="url(#wall)"/>' % f(BW)
    for i in range(6):
        x = 30 + i * 175
        s += fill_(rrect(x, 70, 135, 290, 24), "#e9efff")
    s += bunting(-10, 20, BW + 10, 20, 60, 16, [BLUE.base, GREEN.base, PINK.base, RED.base, YELLOW.base])
    for x in (260, BW - 260):
        s += fill_(rpoly([(x - 30, 70), (x + 30, 70), (x + 170, 470), (x - 170, 470)], 20), "#fffbe0", 0.45)
        s += bgs(rrect(x - 34, 30, 68, 46, 16), METAL_DD)
        s += fill_(ellipse(x, 72, 26, 8), "#fff6c9")
    for (x, y, r) in [(110, 210, 16), (960, 190, 18), (180, 330, 11), (900, 320, 12), (533, 110, 14)]:
        s += bgs(star(x, y, r), YELLOW.base)
    s += floor(BW, 420, BH, "#d4dbeb", "#c2cbe0")
    cx = BW / 2
    s += bgs(ellipse(cx, 500, 320, 60), "#b9c2da")
    side = Path().M(cx - 300, 455).L(cx + 300, 455).L(cx + 300, 490)
    side.C(cx + 300, 530, cx - 300, 530, cx - 300, 490).Z()
    s += bgs(side, PURPLE.dark)
    s += bgs(ellipse(cx, 455, 300, 52), PURPLE.base)
    s += fill_(ellipse(cx, 452, 250, 34), PURPLE.light, 0.5)
    s += fill_([star(cx - 210, 498, 9), star(cx, 510, 9), star(cx + 210, 498, 9)], YELLOW.base)
    write_sprite("bg/Selection", BW, BH, s, BW / 2, BH / 2, defs)
    LAYOUTS["selection"] = {"podiumTopY": -1.55, "podiumX": 0.0}


def bg_garage():
    s = fill_(rrect(0, 0, BW, 430, 0), "#fdf0d5")
    s += fill_(rrect(0, 330, BW, 100, 0), "#cfe3f5")
    s += line_([(0, 330), (BW, 330)], SW_DET, OUT, BG_OP)
    s += fill_(rrect(0, 418, BW, 14, 0), "#a9c3dc")
    s += pegboard(40, 60, 250, 200)
    s += wrench_shape(80, 110, 120, 10, BLUE.base)
    s += hammer_shape(120, 160, 80, RED.base)
    s += screwdriver(200, 150, 90, YELLOW.base)
    s += screwdriver(245, 150, 80, GREEN.base)
    s += lamp(BW / 2, 0, 30)
    # shelf with cans
    s += bgs(rrect(800, 200, 230, 16, 6), WOOD)
    for i, c in enumerate([RED.base, BLUE.base, GREEN.base, YELLOW.base]):
        s += bgs(rrect(815 + i * 54, 140, 40, 62, 10), c)
        s += fill_(rrect(822 + i * 54, 160, 26, 14, 5), WHITE, 0.75)
    s += floor(BW, 430, BH, "#b9c3d1", "#a7b2c3")
    s += toolbox(40, 440, 190, 130, RED)
    s += tyre_stack(860, 440, 150, 44, 4)
    write_sprite("bg/Garage", BW, BH, s, BW / 2, BH / 2)

    # The tyre and engine stages' garage: the wheel or the engine is put together
    # on a long, empty workbench, and its loose parts lie on the same bench, the
    # only things on it; the wall above keeps to a few calm shapes, with nothing
    # where a part could be taken for a fitting.
    top, front = 270, 555
    s = fill_(rrect(0, 0, BW, top, 0), "#fdf0d5")
    # the pegboard clear of the home button in the top left corner
    s += pegboard(165, 30, 230, 180)
    s += wrench_shape(200, 80, 110, 10, BLUE.base)
    s += screwdriver(320, 120, 90, YELLOW.base)
    s += lamp(BW / 2, 0, 20)
    s += bgs(rrect(800, 40, 220, 170, 14), "#d3ecff")
    s += line_([(910, 40), (910, 210)], SW_DET, OUT, BG_OP)
    s += line_([(800, 125), (1020, 125)], SW_DET, OUT, BG_OP)
    s += fill_(rrect(0, top, BW, front - top, 0), "#f6dcb4")
    s += fill_(rrect(0, top, BW, 12, 0), "#e8c594")
    for y in (350, 430, 505):
        s += line_([(0, y), (BW, y)], 3, "#ecc996")
    s += line_([(0, top), (BW, top)], SW_DET, OUT, BG_OP)
    s += fill_(rrect(0, front, BW, BH - front, 0), "#d9a86e")
    s += line_([(0, front), (BW, front)], SW_DET, OUT, BG_OP)
    write_sprite("bg/GarageBench", BW, BH, s, BW / 2, BH / 2)
    LAYOUTS["garageBench"] = {"topY": round(3 - top / 100.0, 3), "frontY": round(3 - front / 100.0, 3)}


def bricks(x0, y0, x1, y1, bw, bh):
    d = ""
    row = 0
    y = y0
    while y < y1:
        d += line_d([(x0, y), (x1, y)])
        off = (bw / 2.0) if row % 2 else 0
        x = x0 + off
        while x < x1:
            d += line_d([(x, y), (x, min(y + bh, y1))])
            x += bw
        y += bh
        row += 1
    return d


def bg_workshop():
    s = fill_(rrect(0, 0, BW, 440, 0), "#f6d7b0")
    s += dline(bricks(0, 60, BW, 440, 90, 38), 3, "#e4bd91")
    s += fill_(rrect(0, 0, BW, 60, 0), "#e9eef5")
    s += bgs(rrect(-10, 18, BW + 20, 26, 4), METAL_D)
    s += fill_(rrect(-10, 24, BW + 20, 5, 2), METAL_L)
    # window with sky
    s += bgs(rrect(360, 90, 346, 200, 20), "#cfe9ff")
    s += fill_(cloud(470, 170, 120, 44), WHITE) + fill_(cloud(620, 220, 90, 34), WHITE)
    s += stroke_(rrect(372, 102, 322, 176, 12), 10, METAL_D)
    s += line_([(533, 102), (533, 278)], 10, METAL_D) + line_([(372, 190), (694, 190)], 10, METAL_D)
    s += stroke_(rrect(360, 90, 346, 200, 20), SW_DET, OUT, BG_OP)
    # tool wall and bench
    s += pegboard(40, 110, 230, 190)
    s += wrench_shape(70, 150, 110, 15, GREEN.base)
    s += screwdriver(200, 140, 100, PINK.base)
    s += hammer_shape(140, 220, 60, BLUE.base)
    s += bgs(rrect(780, 330, 260, 26, 8), WOOD)
    s += bgs(rrect(800, 356, 20, 86, 6), WOOD_D) + bgs(rrect(1000, 356, 20, 86, 6), WOOD_D)
    s += bgs(rrect(840, 296, 70, 36, 8), METAL_DD) + bgs(rrect(860, 280, 30, 18, 5), METAL)
    s += floor(BW, 440, BH, "#a9b3c4", "#97a2b6")
    s += hazard(0, 440, BW, 16)
    write_sprite("bg/Workshop", BW, BH, s, BW / 2, BH / 2)


def bg_repair():
    s = fill_(rrect(0, 0, BW, 440, 0), "#d8f0ec")
    s += fill_(rrect(0, 0, BW, 50, 0), "#bfe0da")
    # open roller door with the outside visible
    dx, dw = 290, 486
    s += bgs(rrect(dx, 90, dw, 360, 8), "#a9dcff")
    s += fill_(cloud(dx + 130, 190, 120, 44), WHITE)
    hill = Path().M(dx, 440).L(dx, 350).C(dx + 150, 300, dx + 300, 330, dx + dw, 320).L(dx + dw, 440).Z()
    s += fill_(hill, "#9fd8ae")
    s += fill_(rrect(dx, 90, dw, 70, 0), "#c3cfdc")
    for i in range(3):
        s += fill_(rrect(dx + 10, 96 + i * 22, dw - 20, 12, 6), "#dbe3ec")
    s += stroke_(rrect(dx, 90, dw, 360, 8), 12, "#7d8aa3")
    s += stroke_(rrect(dx - 6, 84, dw + 12, 372, 10), SW_DET, OUT, BG_OP)
    s += hazard(dx - 30, 60, 20, 390) + hazard(dx + dw + 10, 60, 20, 390)
    s += floor(BW, 440, BH, "#c4ccd8", "#b3bccb")
    s += stroke_(rrect(dx - 10, 470, dw + 20, 100, 10), 8, YELLOW.base)
    s += toolbox(40, 450, 180, 150, RED)
    s += tyre_stack(880, 450, 140, 42, 3)
    for x in (820, 1040):
        s += bgs(rpoly([(x - 26, 560), (x + 26, 560), (x + 8, 500), (x - 8, 500)], 5), "#ff9aa2")
        s += fill_(rrect(x - 16, 525, 32, 10, 3), WHITE)
    write_sprite("bg/RepairBay", BW, BH, s, BW / 2, BH / 2)


def bg_belt():
    s = fill_(rrect(0, 0, BW, 470, 0), "#e3eaf3")
    for i in range(7):
        s += fill_(rrect(20 + i * 152, 40, 120, 250, 18), "#edf2f8")
    s += bgs(rrect(-10, 300, BW + 20, 16, 8), METAL_D)
    s += bgs(rrect(-10, 330, BW + 20, 10, 5), GREY.light)
    s += lamp(700, 0, 20)
    s += floor(BW, 470, BH, "#b6c0cf", "#a4afc0")
    # legs
    for x in (120, 420, 720, 980):
        s += bgs(rrect(x - 12, 420, 24, 130, 6), METAL_D)
        s += bgs(rrect(x - 26, 544, 52, 14, 6), METAL_DD)
    # belt: rollers inside a rubber band
    s += bgs(rrect(30, 378, BW - 60, 48, 24), RUBBER)
    rollers = [circle(x, 402, 15) for x in range(70, int(BW - 40), 75)]
    s += bgs(rollers, METAL)
    s += fill_([circle(x, 402, 5) for x in range(70, int(BW - 40), 75)], METAL_DD)
    s += fill_(rrect(30, 378, BW - 60, 12, 6), RUBBER_L)
    s += stroke_(rrect(30, 378, BW - 60, 48, 24), SW_DET, OUT, 0.6)
    s += hazard(0, 560, BW, 14)
    write_sprite("bg/Belt", BW, BH, s, BW / 2, BH / 2)
    LAYOUTS["belt"] = {"topY": -0.78, "left": -5.03, "right": 5.03}


def windmill(x, ground):
    s = bgs(rpoly([(x - 34, ground), (x + 34, ground), (x + 18, ground - 190), (x - 18, ground - 190)], 8), CREAM)
    s += bgs(rrect(x - 12, ground - 60, 24, 60, 12), WOOD)
    hub = (x, ground - 196)
    blades = []
    for a in (20, 110, 200, 290):
        p1 = polar(hub[0], hub[1], 20, a - 8)
        p2 = polar(hub[0], hub[1], 110, a - 10)
        p3 = polar(hub[0], hub[1], 110, a + 12)
        p4 = polar(hub[0], hub[1], 20, a + 8)
        blades.append(rpoly([p1, p2, p3, p4], 8))
    s += bgs(blades, WHITE)
    s += bgs(circle(hub[0], hub[1], 12), RED.base)
    return s


def balloon(x, y, pal):
    s = line_([(x, y + 54), (x, y + 70)], 3, OUT, 0.5)
    s += bgs(rrect(x - 12, y + 66, 24, 18, 5), WOOD)
    s += bgs(ellipse(x, y, 44, 54), pal.base)
    s += fill_(ellipse(x, y, 16, 52), pal.light, 0.6)
    return s


def flag_arch(x, ground, h, w):
    s = bgs(rrect(x, ground - h, 16, h, 6), METAL)
    s += bgs(rrect(x + w - 16, ground - h, 16, h, 6), METAL)
    s += bgs(rrect(x - 10, ground - h - 10, w + 20, 50, 12), WHITE)
    sq = []
    n = int((w + 10) // 25)
    for i in range(n):
        for j in range(2):
            if (i + j) % 2 == 0:
                sq.append(rrect(x - 4 + i * 25, ground - h - 4 + j * 19, 25, 19, 0))
    s += fill_(sq, RUBBER)
    s += stroke_(rrect(x - 10, ground - h - 10, w + 20, 50, 12), SW_DET, OUT, BG_OP)
    return s


def petrol_station(x, ground):
    s = bgs(rrect(x, ground - 170, 260, 22, 8), RED.base)
    s += bgs(rrect(x + 20, ground - 148, 16, 148, 6), METAL)
    s += bgs(rrect(x + 224, ground - 148, 16, 148, 6), METAL)
    s += bgs(rrect(x + 90, ground - 90, 60, 90, 12), YELLOW.base)
    s += bgs(rrect(x + 102, ground - 78, 36, 24, 6), "#d3ecff")
    s += dline("M%s %sQ%s %s %s %s" % tuple(map(f, (x + 150, ground - 60, x + 180, ground - 40, x + 165, ground - 10))), 6, RUBBER)
    return s


def bg_road():
    W = 3000.0
    sky, defs = sky_rect(W, BH)
    s = sky + sun(380, 100, 50)
    for (x, y, w) in [(120, 90, 170), (700, 60, 130), (1050, 140, 160), (1500, 70, 190),
                      (1900, 130, 140), (2350, 80, 180), (2800, 120, 150)]:
        s += bgs(cloud(x, y, w, w * 0.37), WHITE)
    s += balloon(1720, 150, PINK) + balloon(2560, 210, SKY)
    tops = [(x, 330 + 40 * math.sin(x / 230.0) + 20 * math.sin(x / 97.0)) for x in range(100, 3000, 200)]
    s += hills(0, W, 0, tops, "#c7e9cf")
    tops = [(x, 385 + 25 * math.sin(x / 170.0 + 1.3)) for x in range(60, 3000, 160)]
    s += hills(0, W, 0, tops, "#9fd9ae")
    g = 430
    s += fill_(rrect(0, g - 4, W, 30, 0), "#86cf97")
    # scenery, left to right: start arch, houses, windmill, town, petrol, trees
    s += tree(80, g, 150, 1) + tree(170, g, 120, 0)
    s += flag_arch(300, g, 180, 220)
    s += house(600, g, 130, 100, "#fde9c8", RED.base) + tree(780, g, 160, 0)
    s += house(850, g, 110, 90, "#e4f1ff", BLUE.base, PINK.base)
    s += tree(1010, g, 130, 1) + tree(1080, g, 170, 0)
    s += windmill(1250, g)
    s += tree(1420, g, 140, 1) + tree(1490, g, 110, 1)
    s += house(1580, g, 150, 120, "#fff3c4", GREEN.dark) + house(1770, g, 120, 95, "#fde2ec", PURPLE.base, SKY.base)
    s += tree(1940, g, 170, 0)
    s += petrol_station(2020, g)
    s += tree(2340, g, 150, 0) + tree(2420, g, 120, 1)
    s += house(2500, g, 140, 110, "#e7f7ea", PINK.dark)
    s += tree(2700, g, 180, 0) + tree(2790, g, 130, 1) + tree(2900, g, 150, 0)
    s += road(0, W, 444, 570, 520)
    s += fill_(rrect(0, 570, W, 30, 0), "#86cf97")
    s += line_([(0, 570), (W, 570)], SW_DET, OUT, BG_OP)
    flowers = []
    for i in range(40):
        x = 40 + i * 75 + (i * 37) % 30
        flowers.append(circle(x, 586, 5))
    s += fill_(flowers, "#fff3a8")
    write_sprite("bg/Road", W, BH, s, W / 2, BH / 2, defs)
    LAYOUTS["road"] = {"groundY": -1.9, "width": 30.0}


def container(x, ground, w, h, pal):
    s = bgs(rrect(x, ground - h, w, h, 6), pal.base)
    d = ""
    for i in range(1, int(w // 26)):
        d += line_d([(x + i * 26, ground - h + 10), (x + i * 26, ground - 10)])
    s += dline(d, 4, pal.dark)
    s += fill_(rrect(x + 8, ground - h + 6, w * 0.4, 6, 3), pal.light, 0.8)
    return s


def crate(x, ground, size):
    s = bgs(rrect(x, ground - size, size, size, 6), WOOD)
    s += line_([(x + 8, ground - size + 8), (x + size - 8, ground - 8)], 6, WOOD_D)
    s += line_([(x + size - 8, ground - size + 8), (x + 8, ground - 8)], 6, WOOD_D)
    s += stroke_(rrect(x + 6, ground - size + 6, size - 12, size - 12, 4), 4, WOOD_D)
    return s


def bg_yard():
    W = 3000.0
    sky, defs = sky_rect(W, BH)
    s = sky + sun(1760, 90, 46)
    for (x, y, w) in [(200, 80, 160), (800, 120, 130), (1300, 70, 180), (2000, 110, 150), (2500, 60, 140)]:
        s += bgs(cloud(x, y, w, w * 0.37), WHITE)
    tops = [(x, 320 + 30 * math.sin(x / 260.0)) for x in range(100, 3000, 220)]
    s += hills(0, W, 0, tops, "#c7e9cf")
    g = 450
    # fence
    d = ""
    for x in range(0, 1900, 60):
        d += line_d([(x, g - 110), (x, g)])
    s += dline(d, 10, WOOD_D, 0.9)
    s += bgs(rrect(-10, g - 96, 1910, 16, 6), WOOD) + bgs(rrect(-10, g - 46, 1910, 16, 6), WOOD)
    # containers and crates
    s += container(260, g, 300, 130, BLUE) + container(300, g - 130, 250, 110, RED)
    s += container(620, g, 260, 130, GREEN)
    s += crate(950, g, 90) + crate(1050, g, 70) + crate(980, g - 90, 60)
    s += tree(1200, g, 170, 0) + tree(1300, g, 130, 1)
    s += container(1400, g, 300, 130, PURPLE)
    # warehouse with loading door and a dock
    wx = 1950
    s += bgs(rrect(wx, g - 300, 800, 300, 10), "#e9eef5")
    s += bgs(rpoly([(wx - 20, g - 290), (wx + 400, g - 370), (wx + 820, g - 290)], 10), BLUE.dark)
    s += bgs(rrect(wx + 100, g - 220, 300, 220, 10), "#c3cfdc")
    for i in range(6):
        s += fill_(rrect(wx + 112, g - 208 + i * 34, 276, 20, 8), "#d9e2ec")
    s += bgs(rrect(wx + 480, g - 200, 220, 110, 14), "#cfe9ff")
    s += line_([(wx + 590, g - 200), (wx + 590, g - 90)], 6, METAL_D)
    s += bgs(rrect(wx + 80, g - 10, 340, 30, 6), METAL_D)
    s += hazard(wx + 86, g - 6, 328, 12)
    s += tree(2850, g, 180, 0) + tree(2950, g, 140, 1)
    s += fill_(rrect(0, g, W, BH - g, 0), "#c9ced8")
    s += line_([(0, g), (W, g)], SW_DET, OUT, BG_OP)
    d = ""
    for x in range(0, 3000, 240):
        d += line_d([(x, 520), (x + 120, 520)])
    s += dline(d, 8, WHITE, 0.8)
    s += dline(line_d([(0, 560), (W, 560)]), 3, "#b5bcc9")
    write_sprite("bg/Yard", W, BH, s, W / 2, BH / 2, defs)
    LAYOUTS["yard"] = {"groundY": -2.0, "width": 30.0}


# --------------------------------------------------------------------------
# The bike.  One drawing function for every colour: it only reads the palette.
# Body coordinates: 320 x 200 around (0, 0), wheels at (+-105, 55), r = 42.
# --------------------------------------------------------------------------
WHEEL_X, WHEEL_Y, WHEEL_R = 105, 55, 42


def bike_body_path():
    p = Path().M(-156, -14)
    p.C(-150, -30, -134, -38, -114, -38)
    p.L(-32, -38)
    p.C(-28, -62, -4, -76, 26, -74)
    p.C(52, -72, 68, -58, 66, -40)
    p.C(64, -22, 52, -6, 30, -4)
    p.L(-30, -4)
    p.C(-60, -4, -90, 2, -118, 6)
    p.C(-138, 9, -154, 4, -156, -14)
    return p.Z()


def bike_engine():
    s = ""
    # cylinder with fins, peeking out under the tank
    cyl = rpoly([(-6, 12), (2, -12), (42, -12), (38, 12)], 5)
    s += solid(cyl, GREY.base, SW_DET)
    s += line_([(2, 0), (38, 0)], 3, GREY.dark) + line_([(-1, 6), (37, 6)], 3, GREY.dark)
    case = rpoly([(-42, 8), (42, 8), (46, 30), (32, 46), (-30, 46), (-44, 30)], 12)
    s += solid(case, METAL, SW_DET)
    s += fill_(band(case, below_y=36), METAL_D)
    s += stroke_(case, SW_DET)
    s += solid(circle(-12, 27, 13), YELLOW.base, SW_DET)
    s += fill_(circle(-12, 27, 4), YELLOW.dark)
    s += solid(rrect(-44, -10, 30, 22, 8), RED.base, SW_DET)
    return s


def bike_art(pal, wheels=True, engine=True, frame=False):
    s = ""
    if wheels:
        s += wheel_icon(-WHEEL_X, WHEEL_Y, WHEEL_R) + wheel_icon(WHEEL_X, WHEEL_Y, WHEEL_R)
    # swingarm (sits over the back wheel's hub)
    s += solid(capsule(-WHEEL_X, WHEEL_Y, -20, 30, 8), pal.dark, SW_DET)
    if frame:
        # cradle tubes around the empty engine bay
        s += tubeline(line_d([(60, -36), (52, 48)]) + "", 12, pal.dark)
        s += tubeline("M52 48Q50 56 40 56L-34 56Q-44 56 -44 46L-40 -8", 12, pal.dark)
        s += solid(circle(-20, 30, 9), METAL_L, SW_DET)
    if engine:
        s += bike_engine()
        # exhaust: down round the engine, under it, and back up to the muffler
        pipe = tube([(38, 4), (52, 30), (40, 52), (-10, 56), (-62, 46), (-92, 18)], 6)
        s += solid(pipe, METAL_L, SW_DET)
    # fork
    s += solid(capsule(58, -48, WHEEL_X, WHEEL_Y, 7), METAL, SW_DET)
    s += solid(capsule(86, 12, WHEEL_X, WHEEL_Y, 9), METAL_D, SW_DET)
    # body, shading and highlight
    body = bike_body_path()
    s += fill_(body, pal.base)
    s += fill_(band(body, below_y=-14), pal.dark)
    stripe = clip(body.polys[0], -1, 0.35, 40)
    stripe = clip(stripe, 1, -0.35, -22)
    s += fill_(poly(stripe), pal.light)
    s += fill_(tube([(-12, -58), (6, -66), (26, -67)], 4.5), WHITE, 0.85)
    s += stroke_(body, SW_BIG)
    # number plate with a star
    s += solid(circle(-82, -18, 13), WHITE, SW_DET)
    s += fill_(star(-82, -17, 8, 3.8), pal.base)
    # seat
    seat = Path().M(-124, -38).C(-124, -50, -112, -54, -100, -54).L(-44, -54)
    seat.C(-34, -54, -30, -46, -30, -38).Z()
    s += solid(seat, RUBBER, SW_BIG)
    s += fill_(capsule(-108, -48, -56, -48, 2.5), RUBBER_L)
    # tail light
    s += solid(ellipse(-145, -28, 6, 4.5, -40), "#ff6b6b", SW_DET)
    if engine:
        s += solid(capsule(-138, -2, -88, 12, 10), METAL_L, SW_DET)
        s += fill_(capsule(-126, -4, -98, 4, 2.5), WHITE)
        s += solid(circle(-138, -2, 5), METAL_DD, SW_DET)
    # front mudguard
    s += solid(arc_tube(WHEEL_X, WHEEL_Y, 52, -150, -30, 6), pal.base, SW_DET)
    # axle nuts
    s += solid(circle(-WHEEL_X, WHEEL_Y, 7), METAL_L, SW_DET)
    s += solid(circle(WHEEL_X, WHEEL_Y, 7), METAL_L, SW_DET)
    # footpeg
    s += solid(capsule(-52, 34, -34, 34, 4.5), RUBBER, SW_DET)
    # headlight
    s += solid(circle(76, -38, 16), METAL, SW_DET)
    s += solid(circle(78, -38, 10), YELLOW.light, SW_DET)
    s += fill_(circle(75, -41, 3.5), WHITE)
    # handlebar and grip
    s += solid(capsule(56, -52, 46, -80, 5), METAL_D, SW_DET)
    s += solid(capsule(46, -80, 28, -84, 7), RUBBER, SW_DET)
    return s


def make_bikes():
    for name, pal in BIKE_PALETTES:
        write_sprite("bikes/%sBike" % name, 320, 200, bike_art(pal, True, True))
        write_sprite("bikes/%sBody" % name, 320, 200, bike_art(pal, False, True))
        write_sprite("bikes/Frame%s" % name, 360, 220, group(bike_art(pal, False, False, frame=True), 0, 0, 1.1))
    write_sprite("bikes/Wheel", 90, 90, wheel_icon(0, 0, WHEEL_R))
    # The wheels as the tyre stages build them, for the stages that come after.
    write_sprite("bikes/BackWheel", 90, 90, built_wheel(False, 0, 0, WHEEL_R))
    write_sprite("bikes/FrontWheel", 90, 90, built_wheel(True, 0, 0, WHEEL_R))
    LAYOUTS["finalBike"] = {
        "backWheel": {"x": -WHEEL_X / U, "y": -WHEEL_Y / U},
        "frontWheel": {"x": WHEEL_X / U, "y": -WHEEL_Y / U},
        "wheelSize": 0.9,
    }
    k = 1.1
    LAYOUTS["frameWheels"] = {
        "backWheel": {"x": round(-WHEEL_X * k / U, 3), "y": round(-WHEEL_Y * k / U, 3)},
        "frontWheel": {"x": round(WHEEL_X * k / U, 3), "y": round(-WHEEL_Y * k / U, 3)},
        "wheelSize": round(0.9 * k, 3),
    }


# --------------------------------------------------------------------------
# Tyre assemblies (about 2.2 units across)
# --------------------------------------------------------------------------
def knobby(cx, cy, r_knob, r_gap, n):
    pts = []
    step = 360.0 / n
    for k in range(n):
        a = -90 + k * step
        pts += [polar(cx, cy, r_gap, a - step * 0.5), polar(cx, cy, r_gap, a - step * 0.3),
                polar(cx, cy, r_knob, a - step * 0.22), polar(cx, cy, r_knob, a + step * 0.22),
                polar(cx, cy, r_gap, a + step * 0.3)]
    return rpoly(pts, 4)


def tyre_parts(front):
    parts = []
    if not front:
        outer = knobby(0, 0, 108, 99, 18)
        t_det = stroke_(circle(0, 0, 88), SW_DET, RUBBER_L)
        t_det += fill_(arc_tube(0, 0, 93, 200, 245, 4), RUBBER_L)
    else:
        outer = circle(0, 0, 106)
        grooves = "".join(dline(line_d(arc_pts(0, 0, 95, a, a + 12, 4)), SW_DET, RUBBER_L) for a in range(0, 360, 30))
        t_det = grooves + stroke_(circle(0, 0, 84), 3, WHITE, 0.85)
        t_det += fill_(arc_tube(0, 0, 99, 205, 240, 3.5), RUBBER_L)
    parts.append(Part([outer, circle(0, 0, 76, hole=True)], RUBBER, t_det))

    # rim
    rim_det = stroke_(circle(0, 0, 70), SW_DET, METAL_D)
    rim_det += fill_(arc_tube(0, 0, 74, 200, 250, 2.2), WHITE)
    if front:
        rim_det += stroke_(circle(0, 0, 66), 3, BLUE.base)
    vx, vy = polar(0, 0, 70, -40)
    rim_det += solid(circle(vx, vy, 4.5), METAL_DD, 3)
    parts.append(Part([circle(0, 0, 79), circle(0, 0, 62, hole=True)], METAL_L, rim_det))

    # spokes: an alloy star, five fat spokes at the back, eight thin at the front
    if not front:
        sp = [circle(0, 0, 63)] + spoke_windows(0, 0, 24, 53, 5, 17, r=6)
        sp_det = fill_(arc_tube(0, 0, 58, 195, 240, 2.5), YELLOW.light)
        parts.append(Part(sp, YELLOW.base, sp_det))
    else:
        sp = [circle(0, 0, 63)] + spoke_windows(0, 0, 26, 54, 8, 10, rot=-90 + 22.5, r=4)
        sp_det = fill_(arc_tube(0, 0, 58, 195, 240, 2.5), SKY.light)
        parts.append(Part(sp, SKY.base, sp_det))

    if not front:
        # chain sprocket
        spr = [gear(0, 0, 38, 50, 16, r=3), circle(0, 0, 21, hole=True)]
        holes = [circle(*polar(0, 0, 30, a), 5, hole=True) for a in range(-90, 270, 72)]
        spr += holes
        spr_det = fill_(arc_tube(0, 0, 36, 200, 250, 2.4), METAL_L)
        parts.append(Part(spr, METAL_D, spr_det))
        # hub with bolts and a red cap
        hub_det = fill_([circle(*polar(0, 0, 14, a), 3.2) for a in range(-90, 270, 72)], METAL_DD)
        hub_det += solid(circle(0, 0, 7), RED.base, SW_DET)
        hub_det += fill_(ellipse(-8, -12, 6, 3, -35), WHITE)
        parts.append(Part(circle(0, 0, 22), METAL_L, hub_det))
        names = ["TBPart%d" % i for i in range(1, 6)]
        ghost_paths = knobby(0, 0, 108, 99, 18)
    else:
        # brake disc with its hub in the middle
        disc = [circle(0, 0, 47)] + [circle(*polar(0, 0, 35, a), 4.5, hole=True) for a in range(0, 360, 30)]
        disc_det = stroke_(circle(0, 0, 27), 3, METAL_D)
        disc_det += solid(circle(0, 0, 19), METAL_L, SW_DET)
        disc_det += fill_([circle(*polar(0, 0, 12, a), 2.8) for a in range(-90, 270, 60)], METAL_DD)
        disc_det += solid(circle(0, 0, 6), BLUE.base, SW_DET)
        disc_det += fill_(arc_tube(0, 0, 42, 200, 240, 2.4), WHITE)
        parts.append(Part(disc, METAL, disc_det))
        # mudguard over the top, with its two fork-cap bolts
        mg = arc_tube(0, 0, 123, -158, -22, 12)
        mg_det = fill_(arc_tube(0, 0, 126, -145, -100, 3), WHITE)
        mg_det += fill_(band(mg, below_y=-128) or Path(), "#dfe6ef")
        for a in (-146, -34):
            x, y = polar(0, 0, 123, a)
            mg_det += solid(circle(x, y, 6), METAL_D, 3)
        parts.append(Part(mg, WHITE, mg_det))
        names = ["TFPart%d" % i for i in range(1, 6)]
        ghost_paths = [circle(0, 0, 106), arc_tube(0, 0, 123, -158, -22, 12)]
    return names, parts, ghost_paths


def built_wheel(front, cx, cy, r):
    """The wheel the child puts together in a tyre stage, drawn whole at any
    radius: its tyre, rim, spokes and sprocket or disc, the hub; the front
    mudguard is the bike's, not the wheel's (the wheel turns, the guard does not)."""
    names, parts, _ = tyre_parts(front)
    if front:
        parts = parts[:4]
        k = r / 106.0
    else:
        k = r / 108.0
    return group("".join(p.art() for p in parts), cx, cy, k)


def make_tyres():
    names, parts, gp = tyre_parts(False)
    write_assembly("tyre", names, parts, "backTyre", "BackWheelGhost", gp, centre=(0, 0))
    names, parts, gp = tyre_parts(True)
    write_assembly("tyre", names, parts, "frontTyre", "FrontWheelGhost", gp, centre=(0, 0))


# --------------------------------------------------------------------------
# Engine assembly (about 3.5 x 2.5 units).  Coordinates are engine space
# (y down); each part becomes its own sprite centred on its bounding box.
# --------------------------------------------------------------------------
def fins(y_list, left_edge, right_edge, inset, colour, sw=3):
    d = ""
    for y in y_list:
        d += line_d([(left_edge(y) + inset, y), (right_edge(y) - inset, y)])
    return dline(d, sw, colour)


def edge_x(p, q):
    def at(y):
        t = (y - p[1]) / (q[1] - p[1])
        return p[0] + (q[0] - p[0]) * t
    return at


def engine_parts():
    parts = []
    # 1 crankcase
    case = rpoly([(-95, 20), (-40, 5), (85, 10), (88, 70), (60, 100), (-70, 100), (-98, 70)], 22)
    det = fill_(band(case, below_y=80), METAL_D)
    det += dline("M-8 12Q6 55 -10 98", SW_DET, METAL_D)
    det += solid(circle(30, 88, 5), METAL_DD, 3)
    det += fill_(capsule(-70, 26, -28, 16, 4.5), WHITE, 0.9)
    parts.append(Part(case, METAL, det))
    # 2 cylinder with cooling fins
    cyl_pts = [(-28, 12), (-18, -60), (60, -60), (55, 12)]
    cyl = rpoly(cyl_pts, 8)
    le, re = edge_x(cyl_pts[0], cyl_pts[1]), edge_x(cyl_pts[3], cyl_pts[2])
    det = fins([-46, -33, -20, -7], le, re, 7, GREY.dark, SW_DET)
    det += fill_(capsule(-14, -50, -20, 0, 3.5), GREY.light)
    parts.append(Part(cyl, GREY.base, det))
    # 3 cylinder head
    head_pts = [(-34, -56), (-26, -98), (66, -98), (70, -56)]
    head = rpoly(head_pts, 10)
    le, re = edge_x(head_pts[0], head_pts[1]), edge_x(head_pts[3], head_pts[2])
    det = fins([-84, -70], le, re, 8, METAL_D, SW_DET)
    det += fill_([circle(-18, -64, 3.5), circle(58, -64, 3.5)], METAL_DD)
    det += fill_(capsule(-14, -91, 20, -91, 3), WHITE)
    parts.append(Part(head, METAL_L, det))
    # 4 side (piston) cover
    cov = circle(-35, 52, 34)
    det = fill_(band(cov, below_y=70), YELLOW.dark)
    det += fill_([circle(*polar(-35, 52, 25, a), 4) for a in range(-90, 270, 60)], YELLOW.dark)
    det += solid(circle(-35, 52, 10), YELLOW.light, SW_DET)
    det += fill_(ellipse(-47, 32, 9, 4.5, -35), YELLOW.light)
    parts.append(Part(cov, YELLOW.base, det))
    # 5 carburettor
    carb = rpoly([(-90, -52), (-30, -52), (-30, -14), (-42, -14), (-42, 8), (-78, 8), (-78, -14), (-90, -14)], 8)
    det = line_([(-86, -33), (-34, -33)], SW_DET, METAL_D)
    det += solid(circle(-60, -42, 5), RED.base, 3)
    det += fill_(capsule(-84, -46, -70, -46, 2.5), WHITE)
    det += fill_(rrect(-74, -6, 28, 6, 3), METAL_D)
    parts.append(Part(carb, METAL, det))
    # 6 air filter
    filt = rrect(-172, -80, 82, 84, 28)
    det = fill_(band(filt, below_y=-12), RED.dark)
    det += dline("".join(line_d([(x, -66), (x, -8)]) for x in (-152, -138, -124, -110)), SW_DET, RED.dark)
    det += fill_(ellipse(-150, -68, 12, 5, -10), RED.light)
    parts.append(Part(filt, RED.base, det))
    # 7 exhaust pipe and muffler
    pipe = tube([(60, -72), (100, -62), (124, -30), (128, 30), (122, 84), (100, 110), (40, 114), (-60, 112)], 10)
    muff = capsule(-170, 110, -72, 110, 16)
    det = fill_(capsule(-158, 102, -92, 102, 3.5), WHITE)
    det += fill_(tube([(112, -40), (118, 0), (118, 40)], 3), WHITE)
    det += solid(circle(-170, 110, 7), METAL_DD, 3)
    parts.append(Part([pipe, muff], METAL_L, det))
    # 8 spark plug
    plug = rpoly([(9, -94), (9, -108), (5, -108), (5, -124), (12, -140), (28, -140), (35, -124),
                  (35, -108), (31, -108), (31, -94)], 4)
    det = fill_(rrect(5, -111, 30, 15, 3), METAL_D)
    det += fill_(rrect(12, -139, 16, 11, 4), RED.base)
    det += fill_(capsule(11, -120, 11, -114, 2), WHITE)
    parts.append(Part(plug, WHITE, det, sw=SW_DET))
    # 9 chain sprocket
    spr = [gear(-100, 60, 26, 33, 14, r=2), circle(-100, 60, 8, hole=True)]
    det = stroke_(circle(-100, 60, 17), 3, METAL_DD)
    det += fill_(arc_tube(-100, 60, 22, 200, 250, 2), METAL_L)
    parts.append(Part(spr, METAL_D, det))
    # 10 kick starter
    kick = rpoly([(38, 30), (58, 28), (86, 66), (98, 66), (98, 82), (74, 82), (40, 48)], 6)
    det = solid(circle(48, 39, 6), METAL, 3)
    det += fill_(rrect(78, 70, 16, 5, 2.5), RUBBER_L)
    parts.append(Part(kick, RUBBER, det))
    names = ["Engine%d" % i for i in range(1, 11)]
    ghost_paths = [p.body for p in parts]
    return names, parts, ghost_paths


def engine_assembly():
    """The ten engine parts put together, around the assembly's middle (the
    centre its layout "engine" gives the parts' places from)."""
    names, parts, gp = engine_parts()
    boxes = [p.bbox() for p in parts] + [bbox(gp)]
    ucx = (min(b[0] for b in boxes) + max(b[2] for b in boxes)) / 2.0
    ucy = (min(b[1] for b in boxes) + max(b[3] for b in boxes)) / 2.0
    return group("".join(p.art() for p in parts), -ucx, -ucy)


def make_engine():
    names, parts, gp = engine_parts()
    ucx, ucy, uw, uh = write_assembly("engine", names, parts, "engine", "EngineGhost", gp)
    LAYOUTS["engineSize"] = {"w": wu(uw), "h": wu(uh)}
    # Where the assembled engine sits in the frame sprites: the engine bay of the
    # body drawing is about 84 x 54 inside the tubes; the engine is fitted to a
    # 120 x 86 box around (4, 18) so its pipe and filter reach over the tubes
    # (it is drawn in front of the frame).  Frames are drawn at 1.1x.
    k = 1.1
    scale = min(120.0 / uw, 86.0 / uh) * k
    LAYOUTS["frameEngine"] = {"x": round(4 * k / U, 3), "y": round(-18 * k / U, 3),
                              "scale": round(scale, 3)}


# --------------------------------------------------------------------------
# Placeholders for scenes still being designed
# --------------------------------------------------------------------------
def make_placeholders():
    # hoist: trolley on the rail, a pulley block and a chain; the hook hangs at the bottom
    s = solid(rrect(-100, -146, 200, 34, 14), METAL_D)
    s += solid([circle(-62, -112, 14), circle(62, -112, 14)], RUBBER, SW_DET)
    s += solid(rrect(-60, -96, 120, 90, 24), YELLOW.base)
    s += fill_(band(rrect(-60, -96, 120, 90, 24), below_y=-30), YELLOW.dark)
    s += stroke_(rrect(-60, -96, 120, 90, 24), SW_BIG)
    s += solid(circle(0, -51, 24), METAL_L, SW_DET) + fill_(circle(0, -51, 7), METAL_DD)
    links = [ellipse(0, -2 + i * 24, 9, 14) for i in range(6)]
    s += stroke_(links, 5, METAL_DD)
    write_sprite("workshop/Hoist", 240, 300, s)
    LAYOUTS["hoist"] = {"hookAttach": {"x": 0.0, "y": -1.32}}

    hook = Path().M(-6, -30).L(6, -30).L(6, 12)
    hook.C(6, 30, 22, 30, 22, 14).L(19, 10).L(30, 4).L(32, 18)
    hook.C(32, 40, -6, 42, -6, 14).Z()
    s = solid(circle(0, -34, 9), METAL_L, SW_DET) + fill_(circle(0, -34, 3.5), METAL_DD)
    s += solid(hook, YELLOW.base, SW_BIG) + fill_(capsule(-1, -24, -1, 10, 1.6), YELLOW.light)
    write_sprite("workshop/Hook", 60, 90, s)
    LAYOUTS["hook"] = {"attach": {"x": 0.0, "y": 0.34}, "catch": {"x": 0.14, "y": -0.2}}

    # crane: a mast on the left and a boom to the right; the cable ends low right
    s = solid(rrect(-170, 150, 100, 40, 10), METAL_DD)
    s += solid(rrect(-140, -170, 40, 325, 10), YELLOW.base)
    d = "".join(line_d([(-136, -150 + i * 60), (-104, -120 + i * 60), (-136, -90 + i * 60)]) for i in range(5))
    s += dline(d, SW_DET, YELLOW.dark)
    s += solid(rrect(-150, -190, 330, 34, 10), YELLOW.base)
    d = "".join(line_d([(-140 + i * 50, -186), (-115 + i * 50, -160), (-90 + i * 50, -186)]) for i in range(6))
    s += dline(d, SW_DET, YELLOW.dark)
    s += line_([(160, -156), (160, 90)], 5, RUBBER)
    s += solid(rrect(142, -166, 36, 22, 8), METAL_D, SW_DET)
    s += solid(circle(160, 96, 10), METAL_L, SW_DET)
    write_sprite("repair/Crane", 400, 400, s)
    LAYOUTS["crane"] = {"cableEnd": {"x": 1.6, "y": -0.96}}

    # truck: flatbed at the back (left), cab at the front (right)
    s = solid(rrect(-240, 20, 330, 34, 10), METAL_DD)
    s += solid(rrect(-244, -4, 338, 28, 8), WOOD)
    s += dline("".join(line_d([(x, 0), (x, 20)]) for x in range(-220, 90, 40)), 3, WOOD_D)
    cab = rpoly([(96, 60), (96, -110), (170, -110), (234, -30), (240, 60)], 20)
    s += solid(cab, SKY.base)
    s += fill_(band(cab, below_y=30), SKY.dark)
    s += stroke_(cab, SW_BIG)
    s += solid(rpoly([(112, -94), (164, -94), (212, -34), (112, -34)], 10), "#e7f5ff", SW_DET)
    s += fill_(capsule(124, -82, 150, -82, 3.5), WHITE)
    s += solid(rrect(220, 10, 20, 16, 5), YELLOW.light, SW_DET)
    for x in (-170, 170):
        s += solid(circle(x, 80, 46), RUBBER) + solid(circle(x, 80, 22), METAL_L, SW_DET)
        s += fill_(circle(x, 80, 7), METAL_DD)
    write_sprite("repair/Truck", 500, 260, s)
    LAYOUTS["truck"] = {"deckTopY": 0.04, "deckLeft": -2.44, "deckRight": 0.94}

    # workbench
    s = solid(rrect(-130, -20, 30, 80, 8), WOOD_D) + solid(rrect(100, -20, 30, 80, 8), WOOD_D)
    s += solid(rrect(-100, -10, 200, 40, 8), WOOD)
    s += solid(rrect(-28, 0, 56, 18, 6), WOOD_L, SW_DET) + fill_(rrect(-10, 6, 20, 6, 3), WOOD_D)
    s += solid(rrect(-146, -52, 292, 34, 12), WOOD)
    s += fill_(capsule(-128, -42, -30, -42, 3.5), WOOD_L)
    write_sprite("repair/Table", 300, 120, s)

    # collector: an open crate that parts drop into
    box = rpoly([(-90, -50), (90, -50), (78, 74), (-78, 74)], 14)
    s = solid(rrect(-94, -70, 188, 30, 12), GREEN.dark)
    s += solid(box, GREEN.base)
    s += fill_(band(box, below_y=40), GREEN.dark)
    s += stroke_(box, SW_BIG)
    s += solid(rrect(-96, -60, 192, 26, 12), GREEN.light)
    s += solid(star(0, 16, 24, 11), WHITE, SW_DET)
    write_sprite("parts/Collector", 200, 160, s)
    LAYOUTS["collector"] = {"mouthY": 0.5, "mouthW": 1.8}

    # bolt, gear, spring
    s = solid(rrect(-5, -4, 10, 20, 3), METAL, SW_TINY)
    s += dline("".join(line_d([(-5, y), (5, y - 3)]) for y in (3, 8, 13)), 2, METAL_DD)
    s += solid(rpoly([(-15, -16), (15, -16), (15, -4), (-15, -4)], 3), METAL_L, SW_TINY)
    s += line_([(-5, -16), (-5, -4)], 2, METAL_D) + line_([(5, -16), (5, -4)], 2, METAL_D)
    write_sprite("parts/Bolt", 40, 40, s)
    s = solid([gear(0, 0, 20, 26, 10, r=2.5), circle(0, 0, 8, hole=True)], YELLOW.base, SW_DET)
    s += fill_(arc_tube(0, 0, 14, 200, 250, 2), YELLOW.light)
    write_sprite("parts/Gear", 60, 60, s)
    pts = [(0, -24)]
    for i in range(8):
        pts.append((11 if i % 2 == 0 else -11, -18 + i * 5.3))
    pts.append((0, 24))
    s = tubeline(line_d(pts), 4, METAL, 2.5)
    write_sprite("parts/Spring", 35, 60, s)


# --------------------------------------------------------------------------
# Test advert stand-ins and the rating prompt
# --------------------------------------------------------------------------
def overlay_text(key, x, y, w, cap, colour, outline=None):
    """A line drawn over a stand-in's picture: its key, its place (SVG x and y
    given, y down), its box and its letters' size from the capital height."""
    size = round(cap / U / 0.781, 3)
    row = {"key": key, "x": wu(x), "y": wu(-y), "w": wu(w), "h": round(size * 1.2, 3), "size": size,
           "colour": colour}
    if outline:
        row["outline"] = outline
    return row


def make_ads():
    s = solid(rrect(-317, -47, 634, 94, 14), "#f1f3f5", SW_DET)
    s += dline(dash_d(rrect(-305, -37, 610, 74, 10), 12, 8), 3, GHOST_FILL)
    write_sprite("ads/Banner", 640, 100, s)
    # The words of the stand-ins are drawn over them in the run's language (world
    # units from the picture's middle, y up; the box and the letters' size).
    LAYOUTS["adTexts"] = {"banner": [overlay_text("ads.banner", 0, 0, 580, 34, RUBBER)],
                          "interstitial": [overlay_text("ads.test", 0, 0, 620, 50, RUBBER)]}

    W, H = 1066.7, 600.0
    stripes = "".join(poly([(x, 0), (x + 60, 0), (x - 240, H), (x - 300, H)]).d() for x in range(0, 1400, 120))
    s = fill_(rrect(0, 0, W, H, 0), "#e9ecef")
    s += '<path d="%s" fill="#dee2e6"/>' % stripes
    # cover stripes spilling past the right edge
    s += fill_(rrect(W, 0, 400, H, 0), "#e9ecef")
    s += solid(rrect(W / 2 - 330, 150, 660, 300, 36), WHITE)
    # A large close mark, with no words: a child knows the cross. Round it runs
    # the track of the countdown the window draws while the advert shows.
    cx, cy, r, ring, ring_w = W - 100, 100, 58, 78, 13
    s += stroke_(circle(cx, cy, ring), ring_w, WHITE, 0.7)
    s += solid(circle(cx, cy, r), METAL_DD, SW_DET)
    k = r * 0.42
    s += dline(line_d([(cx - k, cy - k), (cx + k, cy + k)]) + line_d([(cx + k, cy - k), (cx - k, cy + k)]), 13, WHITE)
    write_sprite("ads/Interstitial", W, H, s, W / 2, H / 2)
    LAYOUTS["interstitial"] = {"close": {"x": wu(cx - W / 2), "y": wu(H / 2 - cy), "r": wu(r)},
                               "countdown": {"r": wu(ring), "width": wu(ring_w)}}

    card = rrect(-297, -177, 594, 354, 40)
    s = fill_(rrect(-297, -167, 594, 354, 40), OUT, 0.18) + fill_(card, CREAM)
    s += fill_(band(card, above_y=-62), PINK.base)
    s += line_([(-294, -62), (294, -62)], SW_DET)
    stars = []
    for i in range(5):
        x = -200 + i * 100
        s += solid(star(x, 10, 40, 19), YELLOW.base, SW_DET)
        s += fill_(ellipse(x - 10, -6, 8, 4, -30), YELLOW.light)
        stars.append({"x": wu(x), "y": wu(-10)})
    later = rrect(-120, 98, 240, 56, 28)
    s += solid(rrect(-120, 106, 240, 56, 28), GREY.dark, SW_DET) + solid(later, GREY.light, SW_DET)
    s += stroke_(card, SW_BIG)
    write_sprite("ads/RatePrompt", 600, 360, s)
    LAYOUTS["ratePrompt"] = {"stars": stars, "starSize": 0.8,
                             "later": {"x": 0.0, "y": -1.3, "w": 2.4, "h": 0.64},
                             "texts": [overlay_text("rate.line1", 0, -136, 520, 30, WHITE, OUT),
                                       overlay_text("rate.line2", 0, -94, 520, 30, WHITE, OUT),
                                       overlay_text("button.later", 0, 126, 200, 24, RUBBER)]}


# --------------------------------------------------------------------------
def make_scene_art():
    """Runs the scenes' own art modules, tools/art/<scene>.py, in name order.

    Each defines make(A), where A is this module: it draws with A's style and
    shape helpers and writes through A.write_sprite and A.LAYOUTS, so every
    scene keeps one look and one manifest."""
    import plugins
    plugins.run("art", sys.modules[__name__])

# --------------------------------------------------------------------------
def main():
    make_buttons()
    make_common()
    bg_home()
    bg_selection()
    bg_garage()
    bg_road()
    bg_workshop()
    bg_yard()
    bg_repair()
    bg_belt()
    make_bikes()
    make_tyres()
    make_engine()
    make_placeholders()
    make_ads()
    make_scene_art()
    manifest = {
        "arrowColour": ARROW_COLOUR,
        "sprites": dict(sorted(SPRITES.items())),
        "layouts": dict(sorted(LAYOUTS.items())),
    }
    with open(os.path.join(ART_DIR, "manifest.json"), "w", encoding="utf-8", newline="\n") as fh:
        json.dump(manifest, fh, indent=2)
        fh.write("\n")
    print("wrote %d sprites to %s" % (len(SPRITES), os.path.relpath(ART_DIR, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
