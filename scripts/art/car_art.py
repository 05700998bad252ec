"""Car art: body, glass, gloss, mask, shadow and the part alternatives of one car, drawn from the
car's profile. Car pixel space: 100 px per unit, origin at the car's root (the centre of its chassis
box), x forward, y DOWN (SVG); the data converts to y up."""
import math

from svg import Svg, arc, cut, hatch, offset, offset_var, rotate, smooth, translate, y_at

# Paintable surfaces are white to light grey so the sprite colour tints them.
PAINT = [(0, "#ffffff"), (0.55, "#f2f4f7"), (0.85, "#dde1e8"), (1, "#c3c9d3")]
SEAM = "#aab1bd"
DARK = "#23262d"
TRIM = "#33373f"
CHROME = [(0, "#f4f6f9"), (0.5, "#a9b0bb"), (1, "#e3e7ec")]
CARBON_BASE = "#1d2026"
CARBON_WEAVE = "#3a404b"


class Car:
    def __init__(self, **kw):
        self.__dict__.update(kw)
        self.profile = smooth(self.top, 5)
        self.belt_line = smooth(self.belt, 6)
        self.R = self.wr + 9  # arch radius
        self.hw_f = math.sqrt(self.R ** 2 - (self.sill - self.wy) ** 2)
        self.hw_r = self.hw_f
        # the bumpers start where the arches leave room; above them the shell runs to the car's ends
        self.xf = self.fx + self.R + 6
        self.xr = self.rx - self.R - 6
        self.ytf = self.bf
        self.ytr = self.br
        self.bumper_bottom = self.sill + getattr(self, "bumper_drop", 8)

    # -- outline ---------------------------------------------------------------------------
    def arch(self, cx):
        a = math.degrees(math.atan2(self.sill - self.wy, self.hw_f))
        return arc(cx, self.wy, self.R, a, -180 - a, 40)

    def outline(self):
        pts = list(self.profile)
        front, rear = self.profile[-1], self.profile[0]
        pts += [(front[0] + 2, self.ytf), (self.xf, self.ytf), (self.xf, self.sill)]
        pts += self.arch(self.fx)
        pts += self.arch(self.rx)
        pts += [(self.xr, self.sill), (self.xr, self.ytr), (rear[0] - 2, self.ytr)]
        return pts

    def windows(self):
        return [smooth(w, 4) for w in self.glass]


# ----------------------------------------------------------------------------------------------
# Body layers


def body_svg(c):
    s = Svg()
    fill = s.linear(PAINT)
    s.multi([c.outline()] + c.windows(), fill=fill, fill_rule="evenodd")
    # arch lips: a slightly darker flare around each wheel
    for cx in (c.fx, c.rx):
        s.lines([c.arch(cx)], stroke=SEAM, stroke_width=3, stroke_opacity=0.8)
    # shoulder crease and door seams
    crease = [(x, y + c.crease) for x, y in c.belt_line]
    s.lines([crease], stroke="#cfd4dc", stroke_width=2)
    if getattr(c, "intake", None):
        s.poly(smooth(c.intake, 3), fill=s.linear([(0, "#2a2e36"), (1, "#121419")]))
        for k in range(1, 4):
            x0 = c.intake[0][0] + (c.intake[1][0] - c.intake[0][0]) * k / 4
            s.lines([[(x0, c.intake[0][1] + 8), (x0 - 4, c.intake[3][1] - 6)]], stroke="#3c414b", stroke_width=3)
    # fender gills behind the front wheel: short slanted slots
    for vx, vy in getattr(c, "vents", []):
        s.poly([(vx, vy), (vx + 6, vy), (vx - 4, vy + 34), (vx - 10, vy + 34)], fill="#1d2026")
    # engine-cover louvres on a mid-engined car's rear deck: (from x, to x, count)
    if getattr(c, "louvres", None):
        x0, x1, n = c.louvres
        for k in range(n):
            x = x0 + (x1 - x0) * (k + 0.5) / n
            y = y_at(c.profile, x)
            s.lines([[(x - 8, y + 5), (x + 8, y + 4)]], stroke="#2b2f37", stroke_width=4, stroke_linecap="round")
    s.lines([list(d) for d in c.doors], stroke=SEAM, stroke_width=2)
    for hx, hy in c.handles:
        s.rect(hx - 13, hy - 3, 26, 6, rx=3, fill="#b3bac6")
    # window frames
    for w in c.windows():
        s.poly(w, fill="none", stroke="#2c3038", stroke_width=3)
    # roof rails: a dark bar on two feet along the roof, from x to x
    if getattr(c, "roof_rail", None):
        x0, x1 = c.roof_rail
        rail = [(x, y - 9) for x, y in cut(c.profile, x0, x1)]
        s.lines([rail], stroke="#2b2f37", stroke_width=6, stroke_linecap="round")
        for fx in (x0 + 14, x1 - 14):
            fy = y_at(c.profile, fx)
            s.rect(fx - 7, fy - 10, 14, 10, rx=2, fill="#2b2f37")
    return s


def glass_svg(c):
    """The untinted layer under the body: windows, cabin shadow and the wheel wells."""
    s = Svg()
    g = s.linear([(0, "#4a5d78"), (0.5, "#2c3a4f"), (1, "#1b2433")])
    for w in c.windows():
        s.poly(w, fill=g)
    hx, hy = c.headrest
    s.poly(smooth([(hx - 10, hy + 22), (hx - 12, hy + 4), (hx - 5, hy - 4), (hx + 6, hy - 3), (hx + 8, hy + 22)], 3),
           fill="#141b27", fill_opacity=0.5)
    for cx in (c.fx, c.rx):
        well = c.arch(cx)
        s.poly(well, fill=s.radial([(0, "#0b0c0f"), (0.8, "#16181d"), (1, "#22252c")], cy=0.9, r=0.7))
    return s


def gloss_svg(c):
    s = Svg()
    line = c.belt_line
    top = [(x, y + 4) for x, y in line]
    bot = [(x, y + c.crease - 3) for x, y in line]
    s.poly(top + bot[::-1], fill="#ffffff", fill_opacity=0.35)
    # a soft streak lower on the flank
    lo = [(x, y + c.streak) for x, y in cut(c.belt_line, c.rx - 20, c.fx - 10)]
    s.poly(lo + offset(lo, 6)[::-1], fill="#ffffff", fill_opacity=0.12)
    for w in c.windows():
        segs = hatch(w, 26, -62)
        for a, b in zip(segs[1::3], segs[2::3]):
            s.poly([a[0], a[1], b[1], b[0]], fill="#ffffff", fill_opacity=0.16)
    return s


def mask_svg(c):
    s = Svg()
    s.poly(c.outline(), fill="#ffffff")
    return s


def shadow_svg(c):
    s = Svg()
    length = (c.nose - c.tail) / 2 + 20
    g = s.radial([(0, "#ffffff", 0.85), (0.55, "#ffffff", 0.45), (1, "#ffffff", 0)])
    s.ellipse((c.nose + c.tail) / 2, 0, length, 30, fill=g)
    return s


# ----------------------------------------------------------------------------------------------
# Parts. Bumpers are drawn in a unit frame: u runs from the shell cut (0) to the nose or tail (1),
# v from the bumper top (0) to its bottom (1).


def _bumper_map(c, front):
    x0, x1 = (c.xf, c.nose) if front else (c.xr, c.tail)
    y0 = c.ytf if front else c.ytr
    y1 = c.bumper_bottom

    def m(pts):
        return [(x0 + p[0] * (x1 - x0), y0 + p[1] * (y1 - y0)) for p in pts]

    return m


def _corners(points):
    return smooth(points, 3)


def front_bumper(c, style):
    s = Svg()
    m = _bumper_map(c, True)
    nv = c.nose_v
    paint = s.linear(PAINT)
    if style == 0:
        shape = [(-0.16, 0, "c"), (0.55, 0.02), (0.88, nv * 0.45), (1.0, nv), (0.99, 0.78), (0.9, 1.0, "c"),
                 (-0.16, 1.0, "c"), (-0.16, 0)]
        s.poly(m(_corners(shape)), fill=paint)
        s.poly(m(_corners([(0.55, 0.58), (0.86, 0.58), (0.9, 0.72), (0.6, 0.78), (0.55, 0.58)])), fill=TRIM)
        s.lines([m([(0.0, 0.04), (0.02, 0.96)])], stroke=SEAM, stroke_width=2)
    elif style == 1:
        shape = [(-0.16, 0, "c"), (0.6, 0.02), (0.9, nv * 0.5), (1.0, nv), (1.01, 0.74), (1.0, 0.92, "c"),
                 (0.4, 1.04, "c"), (-0.16, 1.04, "c"), (-0.16, 0)]
        s.poly(m(_corners(shape)), fill=paint)
        s.poly(m([(0.25, 1.0), (1.1, 0.94), (1.12, 1.0), (1.05, 1.12), (0.25, 1.12)]), fill=DARK)
        s.poly(m(_corners([(0.42, 0.5), (0.9, 0.48), (0.95, 0.7), (0.45, 0.78), (0.42, 0.5)])), fill=TRIM)
        s.lines([m([(0.5, 0.56), (0.9, 0.55)]), m([(0.48, 0.66), (0.92, 0.63)])], stroke="#4a4f59", stroke_width=2)
        s.lines([m([(0.0, 0.04), (0.02, 0.98)])], stroke=SEAM, stroke_width=2)
    else:
        shape = [(-0.16, 0, "c"), (0.5, 0.0, "c"), (1.02, nv * 0.8, "c"), (1.05, 0.72, "c"), (1.16, 1.0, "c"),
                 (1.14, 1.1, "c"), (-0.16, 1.1, "c"), (-0.16, 0)]
        s.poly(m(shape), fill=paint)
        s.poly(m([(0.3, 1.06), (1.22, 1.04), (1.2, 1.16), (0.3, 1.16)]), fill=DARK)
        s.poly(m([(0.35, 0.42, "c"), (0.95, 0.42), (1.02, 0.8), (0.4, 0.86)]), fill=DARK)
        for k in range(4):
            v = 0.5 + k * 0.09
            s.lines([m([(0.4, v), (0.98, v - 0.01)])], stroke="#555b66", stroke_width=2)
        s.poly(m([(0.78, 0.3), (1.1, 0.36), (0.8, 0.4)]), fill=DARK)  # canard
        s.lines([m([(0.0, 0.04), (0.02, 1.02)])], stroke=SEAM, stroke_width=2)
    return s


def rear_bumper(c, style):
    s = Svg()
    m = _bumper_map(c, False)
    paint = s.linear(PAINT)
    tv = c.tail_v
    ex, ey = m([(0.86, 0.92)])[0]
    if style == 0:
        shape = [(-0.16, 0, "c"), (0.6, 0.0), (0.93, tv * 0.4), (1.0, tv), (1.0, 0.8), (0.9, 1.0, "c"),
                 (-0.16, 1.0, "c"), (-0.16, 0)]
        s.poly(m(_corners(shape)), fill=paint)
        s.poly(m(_corners([(0.45, 0.56), (0.8, 0.56), (0.78, 0.66), (0.47, 0.66), (0.45, 0.56)])), fill=TRIM)
        s.ellipse(ex, ey + 2, 13, 6, fill=s.linear(CHROME))
        s.ellipse(ex, ey + 2, 9, 3.5, fill="#15171b")
    elif style == 1:
        shape = [(-0.16, 0, "c"), (0.6, 0.0), (0.93, tv * 0.4), (1.0, tv), (1.02, 0.8), (0.92, 1.0, "c"),
                 (-0.16, 1.0, "c"), (-0.16, 0)]
        s.poly(m(_corners(shape)), fill=paint)
        fins = [(0.2, 0.96)]
        for k in range(5):
            u = 0.3 + k * 0.14
            fins += [(u, 1.0), (u + 0.04, 1.22), (u + 0.08, 1.0)]
        fins += [(1.0, 0.96), (1.0, 1.04), (0.2, 1.04)]
        s.poly(m(fins), fill=DARK)
        for dx in (0, 26):
            s.ellipse(ex + dx, ey - 8, 11, 8, fill=s.linear(CHROME))
            s.ellipse(ex + dx, ey - 8, 7, 5, fill="#15171b")
    else:
        shape = [(-0.16, 0, "c"), (0.55, 0.0, "c"), (1.04, tv * 0.7, "c"), (1.06, 0.82, "c"), (0.96, 1.06, "c"),
                 (-0.16, 1.06, "c"), (-0.16, 0)]
        s.poly(m(shape), fill=paint)
        s.poly(m([(0.2, 1.02), (1.02, 1.0), (1.0, 1.14), (0.2, 1.14)]), fill=DARK)
        s.poly(m([(0.5, 0.46, "c"), (1.0, 0.44), (1.02, 0.7), (0.52, 0.72)]), fill=DARK)
        s.ellipse(ex + 4, ey - 4, 16, 12, fill=s.linear(CHROME))
        s.ellipse(ex + 4, ey - 4, 11, 8, fill="#101114")
    s.lines([m([(0.0, 0.04), (0.02, 0.96)])], stroke=SEAM, stroke_width=2)
    return s


def sideskirt(c, style):
    s = Svg()
    x0 = c.rx + c.hw_r + 3
    x1 = c.fx - c.hw_f - 3
    y = c.sill
    paint = s.linear(PAINT)
    if style == 0:
        s.poly([(x0, y - 12), (x1, y - 12), (x1 + 2, y + 2), (x0 - 2, y + 2)], fill=paint)
        s.lines([[(x0 + 4, y - 12), (x1 - 4, y - 12)]], stroke=SEAM, stroke_width=2)
    elif style == 1:
        s.poly([(x0, y - 14), (x1, y - 14), (x1 + 4, y - 2), (x1 - 10, y + 12), (x0 + 10, y + 12), (x0 - 4, y - 2)],
               fill=paint)
        s.lines([[(x0 + 6, y - 13), (x1 - 6, y - 13)]], stroke=SEAM, stroke_width=2)
        s.lines([[(x0 + 20, y + 4), (x1 - 20, y + 4)]], stroke="#c9ced7", stroke_width=3)
    else:
        s.poly([(x0, y - 14), (x1, y - 14), (x1 + 2, y + 10), (x0 - 2, y + 10)], fill=paint)
        s.poly([(x0 + 8, y + 8), (x1 + 6, y + 8), (x1 + 10, y + 18), (x0 + 4, y + 16)], fill=DARK)
        s.poly([(x0 + 10, y - 8), (x0 + 44, y - 8), (x0 + 38, y + 4), (x0 + 10, y + 4)], fill=DARK)
        for k in range(3):
            s.lines([[(x0 + 16 + 8 * k, y - 6), (x0 + 14 + 8 * k, y + 3)]], stroke="#5a606b", stroke_width=2)
        s.lines([[(x0 + 50, y - 13), (x1 - 6, y - 13)]], stroke=SEAM, stroke_width=2)
    return s


def _bump(t, t0, t1, h):
    if t <= t0 or t >= t1:
        return 0.0
    return h * math.sin(math.pi * (t - t0) / (t1 - t0)) ** 0.8


def hood(c, style):
    s = Svg()
    base = cut(c.profile, c.hood_start, c.profile[-1][0] - 1)
    under = offset(base, 16)
    if style == 0:
        top = offset(base, -0.8)
        s.poly(top + under[::-1], fill=s.linear(PAINT))
        s.lines([[top[0], under[0]]], stroke=SEAM, stroke_width=2)
    elif style == 1:
        top = offset_var(base, lambda t: -0.8 - _bump(t, 0.12, 0.72, 11))
        s.poly(top + under[::-1], fill=s.linear(PAINT))
        s.lines([[top[0], under[0]]], stroke=SEAM, stroke_width=2)
        n = len(top)
        for k in range(3):
            i = int(n * (0.28 + 0.12 * k))
            x, y = top[i]
            s.poly([(x - 11, y + 6), (x + 11, y + 5), (x + 9, y + 9), (x - 9, y + 10)], fill=TRIM)
    elif style == 2:
        top = offset_var(base, lambda t: -0.8 - _bump(t, 0.05, 0.6, 6))
        shape = top + under[::-1]
        s.poly(shape, fill=CARBON_BASE)
        s.lines(hatch(shape, 5, 45), stroke=CARBON_WEAVE, stroke_width=2)
        s.lines(hatch(shape, 5, -45), stroke=CARBON_WEAVE, stroke_width=1, stroke_opacity=0.6)
        s.poly(top + offset(top, 5)[::-1], fill="#ffffff", fill_opacity=0.18)
    else:
        top = offset_var(base, lambda t: -0.8 - _bump(t, 0.02, 0.42, 20))
        s.poly(top + under[::-1], fill=s.linear(PAINT))
        i = int(len(top) * 0.38)
        x, y = top[i]
        s.poly([(x - 18, y + 2), (x + 2, y - 1), (x + 4, y + 14), (x - 10, y + 14)], fill="#17191e")
        s.lines([[top[0], under[0]]], stroke=SEAM, stroke_width=2)
    return s


def _trunk_line(c):
    """The profile from the rear cut up to its point nearest `trunk_to`."""
    best = min(range(len(c.profile)), key=lambda i: math.dist(c.profile[i], c.trunk_to))
    return c.profile[: best + 1]


def trunk(c, style):
    s = Svg()
    base = _trunk_line(c)
    under = offset(base, 14)
    paint = s.linear(PAINT)
    if style == 0:
        top = offset(base, -0.8)
    elif style == 1:
        top = offset_var(base, lambda t: -0.8 - 16 * max(0.0, 1 - t / 0.45) ** 1.6)
    else:
        top = offset_var(base, lambda t: -0.8 - (7 if t < 0.85 else 7 * (1 - t) / 0.15))
    shape = top + under[::-1]
    s.poly(shape, fill=paint)
    if style == 1:
        s.lines([offset(top[: max(2, len(top) // 3)], 4)], stroke="#c9ced7", stroke_width=2)
    if style == 2:
        x, y = top[0]
        s.poly([(x - 2, y), (x - 3, y - 8), (x + 14, y - 6), (x + 14, y + 2)], fill=DARK)
    s.lines([[top[-1], under[-1]]], stroke=SEAM, stroke_width=2)
    return s


def wing(c, style):
    s = Svg()
    ax = c.wing_x
    ay = y_at(c.profile, ax) if not hasattr(c, "wing_y") else c.wing_y
    paint = s.linear(PAINT)
    if style == 0:
        ax = c.profile[0][0] + 48
        ay = y_at(c.profile, ax)
        s.poly(smooth([(ax - 46, ay + 2, "c"), (ax + 18, ay + 2, "c"), (ax - 40, ay - 11), (ax - 50, ay - 9),
                       (ax - 46, ay + 2)], 3), fill=paint)
        s.lines([[(ax - 44, ay + 1), (ax + 14, ay + 1)]], stroke=SEAM, stroke_width=2)
    elif style == 1:
        h = c.wing_h
        s.poly([(ax - 10, ay + 4), (ax, ay + 4), (ax - 3, ay - h), (ax - 11, ay - h)], fill=paint)
        cx, cy = ax - 26, ay - h - 6
        plate = smooth([(-44, -18, "c"), (30, -20, "c"), (34, 12, "c"), (-40, 14, "c"), (-44, -18)], 3)
        s.poly(translate(plate, cx, cy), fill=paint, stroke=SEAM, stroke_width=2)
        foil = rotate(smooth([(-36, 0), (-30, -4), (10, -7), (32, -3), (35, 0), (10, 4), (-36, 0)], 3), 6)
        s.poly(translate(foil, cx, cy), fill="#e6e9ee", stroke="#8f97a4", stroke_width=1.5)
    else:
        h = c.wing_h + getattr(c, "race_lift", 24)
        for dx in (-14, 10):
            leg = smooth([(ax + dx - 4, ay + 4), (ax + dx + 4, ay + 4), (ax + dx - 2, ay - h * 0.6),
                          (ax + dx - 12, ay - h), (ax + dx - 20, ay - h), (ax + dx - 8, ay - h * 0.6),
                          (ax + dx - 4, ay + 4)], 3)
            s.poly(leg, fill=CARBON_BASE)
        cx, cy = ax - 34, ay - h - 8
        plate = smooth([(-52, -34, "c"), (40, -36, "c"), (46, 16, "c"), (-48, 20, "c"), (-52, -34)], 3)
        plate = translate(plate, cx, cy)
        s.poly(plate, fill="#2b2f37", stroke="#4f5560", stroke_width=2)
        foil = translate(rotate(smooth([(-42, 0), (-36, -5), (12, -8), (38, -4), (42, 0), (12, 5), (-42, 0)], 3), 7),
                         cx, cy)
        s.poly(foil, fill=CARBON_BASE, stroke="#5a606b", stroke_width=1.5)
        s.lines(hatch(foil, 4, 45), stroke=CARBON_WEAVE, stroke_width=1.5)
        flap = translate(rotate(smooth([(-22, 0), (-18, -3), (18, -4), (22, 0), (-22, 0)], 3), 18), cx - 22, cy - 20)
        s.poly(flap, fill=CARBON_BASE, stroke="#5a606b", stroke_width=1.5)
    return s


def _light_frame(c, front):
    return c.head if front else c.tail_light


def head_light(c, style):
    s = Svg()
    x, y, ang = _light_frame(c, True)
    k = c.light_scale
    if style == 0:
        lens = smooth([(-36, -8), (0, -11), (34, -7), (40, 2), (20, 10), (-30, 8), (-36, -8)], 3)
        lens = translate(rotate([(px * k, py * k) for px, py in lens], ang), x, y)
        s.poly(lens, fill=s.linear([(0, "#ffffff"), (0.6, "#dfe6ee"), (1, "#aab6c4")]),
               stroke="#6f7885", stroke_width=2)
        for dx in (-12, 14):
            cx, cy = translate(rotate([(dx * k, 0)], ang), x, y)[0]
            s.circle(cx, cy, 6 * k, fill=s.radial([(0, "#ffffff"), (0.7, "#f3f6c8"), (1, "#9aa5b3")]))
    elif style == 1:
        lens = [(-40, -5), (36, -6), (42, 0), (34, 5), (-38, 4)]
        lens = translate(rotate([(px * k, py * k) for px, py in lens], ang + 4), x, y)
        s.poly(lens, fill="#1c2029", stroke="#4b525e", stroke_width=2)
        strip = translate(rotate([(-34 * k, 0), (34 * k, -2 * k)], ang + 4), x, y)
        s.lines([strip], stroke="#27e0ff", stroke_width=3, stroke_linecap="round")
        s.lines([[(a + 0.5, b + 0.5) for a, b in strip]], stroke="#ffffff", stroke_width=1, stroke_opacity=0.8)
    else:
        for dx in (-16, 12):
            cx, cy = translate(rotate([(dx * k, 1 * k)], ang), x, y)[0]
            s.ellipse(cx, cy, 10 * k, 12 * k, fill=s.linear(CHROME))
            s.ellipse(cx, cy, 7.5 * k, 9 * k, fill=s.radial([(0, "#ffffff"), (0.6, "#fff6d2"), (1, "#c8b98a")]))
    return s


def tail_light(c, style):
    s = Svg()
    x, y, ang = _light_frame(c, False)
    k = c.light_scale
    red = s.linear([(0, "#ff6b6b"), (0.5, "#e0262f"), (1, "#8d0f18")])
    if style == 0:
        lens = [(-28, -8), (24, -10), (28, 6), (-26, 9)]
        lens = translate(rotate([(px * k, py * k) for px, py in lens], ang), x, y)
        s.poly(lens, fill=red, stroke="#5b0a10", stroke_width=2)
        seg = translate(rotate([(-4 * k, -8 * k), (-3 * k, 8 * k)], ang), x, y)
        s.lines([seg], stroke="#ffb3b3", stroke_width=2, stroke_opacity=0.7)
    elif style == 1:
        lens = [(-34, -4), (30, -5), (34, 2), (-32, 4)]
        lens = translate(rotate([(px * k, py * k) for px, py in lens], ang), x, y)
        s.poly(lens, fill="#3a0b10", stroke="#5b0a10", stroke_width=2)
        strip = translate(rotate([(-30 * k, 0), (30 * k, -1 * k)], ang), x, y)
        s.lines([strip], stroke="#ff3b4e", stroke_width=3, stroke_linecap="round")
    else:
        for dx in (-12, 12):
            cx, cy = translate(rotate([(dx * k, 0)], ang), x, y)[0]
            s.circle(cx, cy, 9 * k, fill=s.linear(CHROME))
            s.circle(cx, cy, 6.5 * k, fill=s.radial([(0, "#ff8a8a"), (0.6, "#e0262f"), (1, "#7a0c14")]))
    return s


PARTS = {
    "front bumper": (front_bumper, ["stock front bumper", "sport front bumper", "race front bumper"]),
    "rear bumper": (rear_bumper, ["stock rear bumper", "diffuser rear bumper", "race rear bumper"]),
    "sideskirt": (sideskirt, ["stock sideskirt", "sport sideskirt", "winglet sideskirt"]),
    "hood": (hood, ["stock hood", "vented hood", "carbon hood", "scoop hood"]),
    "trunk": (trunk, ["stock trunk", "ducktail trunk", "gurney trunk"]),
    "wing": (wing, ["lip spoiler", "body wing", "race wing"]),
    "head light": (head_light, ["stock head light", "LED head light", "round head light"]),
    "tail light": (tail_light, ["stock tail light", "LED tail light", "round tail light"]),
}

PART_ORDER = {"front bumper": 1, "rear bumper": 1, "sideskirt": 1, "hood": 1, "trunk": 1,
              "head light": 2, "tail light": 2, "wing": 3}


def exhaust_point(c):
    m = _bumper_map(c, False)
    return m([(0.98, 0.92)])[0]
