"""Small SVG writer for the game's art: only what SDL2_image's rasteriser draws (paths, rect, circle,
ellipse, linear and radial gradients, fill, stroke, opacity). Every file gets a viewBox equal to its
pixel size, so it rasterises at 100 px per world unit."""
import math

PPU = 100  # pixels per world unit


def fmt(v):
    """Shortest clean decimal for a coordinate."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pc(v):
    return f"{v * 100:g}%"


def pts_d(points, closed=True):
    out = []
    for i, (x, y) in enumerate(points):
        out.append(("M" if i == 0 else "L") + fmt(x) + " " + fmt(y))
    if closed:
        out.append("Z")
    return "".join(out)


class Svg:
    """Collects elements and their bounds; `text()` writes the file with a viewBox around them
    (or around a fixed box)."""

    def __init__(self):
        self.defs = []
        self.body = []
        self.xmin = self.ymin = math.inf
        self.xmax = self.ymax = -math.inf
        self._grad = 0

    def _grow(self, x0, y0, x1, y1):
        self.xmin = min(self.xmin, x0)
        self.ymin = min(self.ymin, y0)
        self.xmax = max(self.xmax, x1)
        self.ymax = max(self.ymax, y1)

    def _attrs(self, attrs):
        parts = []
        for k, v in attrs.items():
            if v is None:
                continue
            if isinstance(v, float):
                v = f"{v:.3g}"
            parts.append(f'{k.replace("_", "-")}="{v}"')
        return " ".join(parts)

    def _stroke_pad(self, attrs):
        sw = attrs.get("stroke_width")
        return float(sw) / 2 if sw and attrs.get("stroke") not in (None, "none") else 0.0

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """stops: list of (offset, colour[, opacity]). Returns a fill reference."""
        self._grad += 1
        gid = f"g{self._grad}"
        s = "".join(self._stop(st) for st in stops)
        # nanosvg reads bounding-box fractions only when written as percentages
        self.defs.append(f'<linearGradient id="{gid}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">'
                         f'{s}</linearGradient>')
        return f"url(#{gid})"

    def linear_user(self, stops, x1, y1, x2, y2):
        """A gradient in drawing coordinates, so several shapes share one continuous ramp."""
        self._grad += 1
        gid = f"g{self._grad}"
        st = "".join(self._stop(x) for x in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                         f'x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        self._grad += 1
        gid = f"g{self._grad}"
        s = "".join(self._stop(st) for st in stops)
        f = ""
        if fx is not None:
            f = f' fx="{pc(fx)}" fy="{pc(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}"{f}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        return f'<stop offset="{off}" stop-color="{col}"{op}/>'

    def poly(self, points, closed=True, **attrs):
        pad = self._stroke_pad(attrs)
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self._grow(min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)
        if "fill" not in attrs:
            attrs["fill"] = "none" if not closed else "#fff"
        self.body.append(f'<path d="{pts_d(points, closed)}" {self._attrs(attrs)}/>')

    def multi(self, polys, **attrs):
        """One path of several closed sub-paths (holes with fill_rule evenodd)."""
        pad = self._stroke_pad(attrs)
        d = ""
        for points in polys:
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            self._grow(min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)
            d += pts_d(points, True)
        self.body.append(f'<path d="{d}" {self._attrs(attrs)}/>')

    def lines(self, segments, **attrs):
        """Open strokes: a list of polylines drawn as one path."""
        pad = self._stroke_pad(attrs) or 1
        d = ""
        for points in segments:
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            self._grow(min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)
            d += pts_d(points, False)
        attrs.setdefault("fill", "none")
        self.body.append(f'<path d="{d}" {self._attrs(attrs)}/>')

    def circle(self, cx, cy, r, **attrs):
        pad = self._stroke_pad(attrs)
        self._grow(cx - r - pad, cy - r - pad, cx + r + pad, cy + r + pad)
        self.body.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {self._attrs(attrs)}/>')

    def ellipse(self, cx, cy, rx, ry, **attrs):
        pad = self._stroke_pad(attrs)
        self._grow(cx - rx - pad, cy - ry - pad, cx + rx + pad, cy + ry + pad)
        self.body.append(
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {self._attrs(attrs)}/>')

    def rect(self, x, y, w, h, rx=0, **attrs):
        pad = self._stroke_pad(attrs)
        self._grow(x - pad, y - pad, x + w + pad, y + h + pad)
        r = f' rx="{fmt(rx)}"' if rx else ""
        self.body.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {self._attrs(attrs)}/>')

    def raw(self, element, bounds=None):
        if bounds:
            self._grow(*bounds)
        self.body.append(element)

    def box(self, margin=2):
        """Integer pixel box around the drawing: (x, y, w, h)."""
        x0 = math.floor(self.xmin - margin)
        y0 = math.floor(self.ymin - margin)
        x1 = math.ceil(self.xmax + margin)
        y1 = math.ceil(self.ymax + margin)
        return x0, y0, x1 - x0, y1 - y0

    def text(self, box=None, margin=2):
        x, y, w, h = box if box else self.box(margin)
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        body = "\n".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{x} {y} {w} {h}">\n{defs}{body}\n</svg>\n')


# ----------------------------------------------------------------------------------------------
# Geometry helpers


def catmull(points, step=6.0):
    """Smooth polyline through the points (Catmull-Rom), sampled about every `step` pixels."""
    if len(points) < 3:
        return list(points)
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        seg = math.dist(p1, p2)
        n = max(2, int(seg / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def smooth(points, step=6.0):
    """A profile given as points, where a point written with a third element 'c' is a sharp corner:
    the runs between corners are smoothed separately."""
    runs, run = [], []
    for p in points:
        run.append((p[0], p[1]))
        if len(p) > 2 and p[2] == "c" and len(run) > 1:
            runs.append(run)
            run = [(p[0], p[1])]
    if len(run) > 1:
        runs.append(run)
    out = []
    for r in runs:
        s = catmull(r, step)
        out.extend(s if not out else s[1:])
    return out


def arc(cx, cy, r, a0, a1, n=None):
    """Points on a circle from angle a0 to a1 (degrees, y down: 0 = +x, 90 = +y)."""
    if n is None:
        n = max(4, int(abs(a1 - a0) / 6))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def offset(line, d):
    """Offsets an open polyline by d along its left-hand normal (for a line drawn rear to front along
    the car's top, positive d moves into the body)."""
    out = []
    n = len(line)
    for i in range(n):
        a = line[max(0, i - 1)]
        b = line[min(n - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        out.append((line[i][0] + nx * d, line[i][1] + ny * d))
    return out


def offset_var(line, fn):
    """Offsets each point by fn(t) with t from 0 to 1 along the line."""
    out = []
    n = len(line)
    for i in range(n):
        a = line[max(0, i - 1)]
        b = line[min(n - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        d = fn(i / (n - 1) if n > 1 else 0)
        out.append((line[i][0] + nx * d, line[i][1] + ny * d))
    return out


def y_at(line, x):
    """Height of a polyline that runs in x at the given x (linear interpolation)."""
    for a, b in zip(line, line[1:]):
        if (a[0] - x) * (b[0] - x) <= 0 and a[0] != b[0]:
            t = (x - a[0]) / (b[0] - a[0])
            return a[1] + (b[1] - a[1]) * t
    return line[0][1] if abs(line[0][0] - x) < abs(line[-1][0] - x) else line[-1][1]


def cut(line, x0, x1):
    """The part of a polyline with x between x0 and x1 (endpoints interpolated); keeps order."""
    lo, hi = min(x0, x1), max(x0, x1)
    out = []
    for a, b in zip(line, line[1:]):
        if lo <= a[0] <= hi:
            out.append(a)
        for xe in (lo, hi):
            if (a[0] - xe) * (b[0] - xe) < 0:
                t = (xe - a[0]) / (b[0] - a[0])
                out.append((xe, a[1] + (b[1] - a[1]) * t))
    if lo <= line[-1][0] <= hi:
        out.append(line[-1])
    # sort along the line's own direction
    rev = line[0][0] > line[-1][0]
    out.sort(key=lambda p: -p[0] if rev else p[0])
    dedup = []
    for p in out:
        if not dedup or math.dist(dedup[-1], p) > 0.05:
            dedup.append(p)
    return dedup


def hatch(poly, spacing, angle_deg):
    """Parallel line segments at the given angle, clipped to a closed polygon (even-odd): a weave or
    texture without clip paths."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    proj = [p[0] * nx + p[1] * ny for p in poly]
    segs = []
    s = min(proj) + spacing / 2
    while s < max(proj):
        hits = []
        for i in range(len(poly)):
            p, q = poly[i], poly[(i + 1) % len(poly)]
            sp, sq = proj[i], proj[(i + 1) % len(poly)]
            if (sp - s) * (sq - s) < 0:
                t = (s - sp) / (sq - sp)
                x = p[0] + (q[0] - p[0]) * t
                y = p[1] + (q[1] - p[1]) * t
                hits.append((x * dx + y * dy, x, y))
        hits.sort()
        for k in range(0, len(hits) - 1, 2):
            segs.append([(hits[k][1], hits[k][2]), (hits[k + 1][1], hits[k + 1][2])])
        s += spacing
    return segs


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotate(points, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale(points, sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in points]


# A stroke font for the decals (numbers and a few brand letters), on a 4 x 6 grid, y down.
GLYPHS = {
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "1": [[(1, 1), (2.5, 0), (2.5, 6)], [(1, 6), (4, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.5), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (2, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]],
    "6": [[(4, 0), (1, 0), (0, 1.5), (0, 6), (4, 6), (4, 3), (0, 3)]],
    "7": [[(0, 0), (4, 0), (1.5, 6)]],
    "8": [[(1, 0), (3, 0), (3.8, 0.7), (3.8, 2.3), (3, 3), (1, 3), (0.2, 2.3), (0.2, 0.7), (1, 0)],
          [(0.9, 3), (3.1, 3), (4, 3.8), (4, 5.2), (3.1, 6), (0.9, 6), (0, 5.2), (0, 3.8), (0.9, 3)]],
    "9": [[(4, 3), (0, 3), (0, 0), (4, 0), (4, 4.5), (3, 6), (0, 6)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.8, 3.8), (3.2, 3.8)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "I": [[(0.6, 0), (0.6, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
}


def word(text, x, y, size, gap=1.6, slant=0.0):
    """Polylines of a word in the stroke font; size = glyph height in pixels; slant shears x by y."""
    k = size / 6.0
    segs = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += 3 * k
            continue
        for line in GLYPHS[ch]:
            segs.append([(cx + px * k + (6 - py) * k * slant, y + py * k) for px, py in line])
        width = 1.2 if ch == "I" else 4
        cx += (width + gap) * k
    return segs


def word_width(text, size, gap=1.6):
    k = size / 6.0
    w = 0
    for ch in text:
        w += (3 if ch == " " else (1.2 if ch == "I" else 4) + gap) * k
    return w - gap * k
