"""Race scene art: for each scene a sky (drawn for the screen) and three strips that tile
horizontally (far skyline, near buildings, street furniture), plus the road tile, start line and
finish line shared by every scene. Strips are 2400 px (24 units) wide; their bottom edge stands on
the road's top edge."""
import math
import random

from svg import Svg, arc, smooth, star

W = 2400


def wrap(x, w):
    """The x positions at which something of width w is drawn so the strip tiles."""
    xs = [x]
    if x + w > W:
        xs.append(x - W)
    if x < 0:
        xs.append(x + W)
    return xs


def windows(s, rng, x, y, w, h, cell_w, cell_h, win_w, win_h, lit, colours, opacity=0.85):
    cols = int((w - 12) // cell_w)
    rows = int((h - 24) // cell_h)
    if cols <= 0 or rows <= 0:
        return
    x0 = x + (w - cols * cell_w) / 2 + (cell_w - win_w) / 2
    for r in range(rows):
        for k in range(cols):
            if rng.random() < lit:
                s.rect(x0 + k * cell_w, y + 16 + r * cell_h, win_w, win_h, fill=rng.choice(colours),
                       fill_opacity=round(opacity * rng.uniform(0.6, 1.0), 2))


def skyline(s, rng, height, count_range, w_range, h_range, palette, base, cell, win, lit, win_colours, extras=None):
    x = -40
    while x < W:
        w = rng.randint(*w_range)
        h = rng.randint(*h_range)
        colour = rng.choice(palette)
        for bx in wrap(x, w):
            fill = s.linear([(0, colour[0]), (1, colour[1])])
            s.rect(bx, base - h, w, h, fill=fill)
            if extras:
                extras(s, rng, bx, base - h, w, h)
            windows(s, random.Random(int(x * 7 + h)), bx, base - h, w, h, cell[0], cell[1], win[0], win[1], lit,
                    win_colours)
        x += w + rng.randint(*count_range)


# ----------------------------------------------------------------------------------------------
# Night City: a night skyline with lit windows


def night_sky():
    s = Svg()
    s.rect(0, 0, 1920, 1080, fill=s.linear([(0, "#070a1c"), (0.55, "#141838"), (0.85, "#2a2553"), (1, "#45306a")]))
    rng = random.Random(11)
    for _ in range(70):
        s.circle(rng.uniform(0, 1920), rng.uniform(0, 650), rng.choice((1, 1.5, 2)), fill="#ffffff",
                 fill_opacity=round(rng.uniform(0.3, 0.9), 2))
    # the moon high in the sky, above the skyline's usual roofs, so buildings seldom cut it to a sliver
    s.circle(1450, 120, 150, fill=s.radial([(0, "#ffffff", 0.18), (1, "#ffffff", 0)]))
    s.circle(1450, 120, 56, fill=s.radial([(0, "#fffbe8"), (0.8, "#e9e4cf"), (1, "#cfc9b4")]))
    s.circle(1430, 106, 9, fill="#d8d2bc")
    s.circle(1468, 138, 6, fill="#d8d2bc")
    return s


def night_far():
    s = Svg()
    rng = random.Random(21)

    def antenna(s, rng, x, y, w, h):
        if rng.random() < 0.3:
            s.rect(x + w / 2 - 2, y - 40, 4, 40, fill="#1a1d3c")
            s.circle(x + w / 2, y - 42, 3, fill="#ff4d4d")

    skyline(s, rng, 600, (-20, 10), (70, 200), (140, 480), [("#1d2146", "#151833"), ("#20244d", "#171a38")], 600,
            (14, 18), (5, 7), 0.13, ["#ffd36b", "#9fe8ff"], antenna)
    s.rect(0, 420, W, 180, fill=s.linear([(0, "#45306a", 0), (1, "#45306a", 0.55)]))
    return s, (0, 0, W, 600)


def night_near():
    s = Svg()
    rng = random.Random(31)

    def roof(s, rng, x, y, w, h):
        if rng.random() < 0.35:
            s.rect(x + 20, y - 30, 44, 30, fill="#1b1e3b")
            s.rect(x + 16, y - 34, 52, 6, fill="#262a52")
        if rng.random() < 0.3:
            c = rng.choice(["#ff3bab", "#27e0ff"])
            s.rect(x + w * 0.2, y + 40, w * 0.6, 26, rx=6, fill=c, fill_opacity=0.25)
            s.rect(x + w * 0.2 + 6, y + 46, w * 0.6 - 12, 14, rx=4, fill=c)

    skyline(s, rng, 800, (4, 30), (160, 320), (300, 760), [("#2a2f5e", "#1e2246"), ("#262a55", "#1a1d3d"),
                                                           ("#30356a", "#22264c")], 800, (24, 32), (11, 15), 0.28,
            ["#ffd36b", "#ffe9a8", "#9fe8ff"], roof)
    return s, (0, 0, W, 800)


def night_street():
    s = Svg()
    for k in range(4):
        x = 150 + k * 600
        s.circle(x + 52, 60, 80, fill=s.radial([(0, "#ffd36b", 0.45), (1, "#ffd36b", 0)]))
        s.rect(x - 6, 40, 12, 320, fill="#1a1c28")
        s.poly([(x - 4, 44), (x + 56, 44), (x + 56, 52), (x - 4, 56)], fill="#1a1c28")
        s.poly([(x + 30, 52), (x + 74, 52), (x + 66, 62), (x + 38, 62)], fill="#fff2c4")
    s.rect(0, 300, W, 10, fill="#3b4052")
    s.rect(0, 330, W, 8, fill="#3b4052")
    for k in range(24):
        s.rect(k * 100 + 46, 292, 8, 68, fill="#2c3040")
    for k in range(8):
        x = 60 + k * 300
        s.ellipse(x, 352, 70, 24, fill="#16241f")
    return s, (0, 0, W, 360)


# ----------------------------------------------------------------------------------------------
# Miami: a pink sunset with palms


def palm(s, x, base, h, lean, colour, scale=1.0):
    top = (x + lean, base - h)
    trunk_l = smooth([(x - 9 * scale, base), (x + lean * 0.3 - 6 * scale, base - h * 0.5), (top[0] - 4 * scale, top[1])], 8)
    trunk_r = smooth([(top[0] + 4 * scale, top[1]), (x + lean * 0.3 + 6 * scale, base - h * 0.5), (x + 9 * scale, base)], 8)
    s.poly(trunk_l + trunk_r, fill=colour)
    for ang, length in ((-170, 120), (-145, 140), (-115, 110), (-65, 110), (-35, 140), (-10, 120), (20, 90), (160, 90)):
        a = math.radians(ang)
        L = length * scale
        tip = (top[0] + L * math.cos(a), top[1] + L * math.sin(a) + L * 0.35)
        mid = (top[0] + L * 0.55 * math.cos(a), top[1] + L * 0.55 * math.sin(a) - 6 * scale)
        nx, ny = -math.sin(a) * 10 * scale, math.cos(a) * 10 * scale
        s.poly(smooth([top, (mid[0] + nx, mid[1] + ny), tip, (mid[0] - nx, mid[1] - ny), top], 6), fill=colour)


def miami_sky():
    s = Svg()
    stops = [(0, "#2b1850"), (0.4, "#8d2d8a"), (0.68, "#ff5f9e"), (0.9, "#ff9a78"), (1, "#ffc27a")]
    sky = s.linear_user(stops, 0, 0, 0, 1080)
    s.rect(0, 0, 1920, 1080, fill=sky)
    s.circle(1250, 820, 330, fill=s.radial([(0, "#ffe07a", 0.35), (1, "#ffe07a", 0)]))
    s.circle(1250, 820, 250, fill=s.linear([(0, "#fff3a0"), (0.6, "#ffb35f"), (1, "#ff5f9e")]))
    # the retro sun: bands of sky across its lower half, widening toward the horizon
    y, gap = 800, 6
    for _ in range(6):
        s.rect(960, y, 580, gap, fill=sky)
        y += 34
        gap += 4
    rng = random.Random(5)
    for _ in range(6):
        cx, cy = rng.uniform(0, 1920), rng.uniform(120, 520)
        s.ellipse(cx, cy, rng.uniform(120, 260), rng.uniform(10, 22), fill="#ffb0d0", fill_opacity=0.35)
    return s


def miami_far():
    s = Svg()
    rng = random.Random(41)
    s.rect(0, 500, W, 100, fill=s.linear([(0, "#5a2b73"), (1, "#3a1a55")]))
    for k in range(30):
        s.rect(rng.uniform(0, W), rng.uniform(510, 590), rng.uniform(40, 160), 3, fill="#ffb0d0", fill_opacity=0.5)
    skyline(s, rng, 600, (30, 160), (80, 180), (120, 300), [("#8a3d86", "#6b2f7a"), ("#7a3582", "#5d2a70")], 510,
            (16, 20), (6, 8), 0.25, ["#ffd1e0", "#fff0b0"])
    for k in range(9):
        palm(s, 100 + k * 270 + rng.uniform(-40, 40), 512, rng.uniform(150, 220), rng.uniform(-30, 30), "#4a1a5a",
             0.6)
    return s, (0, 0, W, 600)


def miami_near():
    s = Svg()
    rng = random.Random(51)
    palette = [("#ffd0e4", "#f0a6c8"), ("#b6f0ff", "#86cbe6"), ("#ffe6b8", "#f0c78a"), ("#d6c6ff", "#a997e6")]
    x = 0
    while x < W:
        w = rng.randint(220, 340)
        h = rng.randint(280, 520)
        top_c, bot_c = rng.choice(palette)
        for bx in wrap(x, w):
            y = 800 - h
            s.rect(bx, y, w, h, fill=s.linear([(0, top_c), (1, bot_c)]))
            s.rect(bx + w * 0.3, y - 40, w * 0.4, 40, fill=top_c)
            s.rect(bx + w * 0.42, y - 70, w * 0.16, 30, fill=top_c)
            for band in range(3):
                s.rect(bx, y + 60 + band * 130, w, 10, fill="#ffffff", fill_opacity=0.5)
            for r in range(int((h - 100) // 70)):
                for k in range(int((w - 40) // 60)):
                    s.circle(bx + 40 + k * 60, y + 110 + r * 70, 12, fill="#4a3a78", fill_opacity=0.8)
                    if (r + k) % 3 == 0:
                        s.circle(bx + 40 + k * 60, y + 110 + r * 70, 8, fill="#fff0b0", fill_opacity=0.9)
            c = rng.choice(["#ff3bab", "#27e0ff"])
            s.rect(bx + 14, y + 14, 6, h - 30, fill=c, fill_opacity=0.8)
        x += w + rng.randint(40, 160)
    return s, (0, 0, W, 800)


def miami_street():
    s = Svg()
    rng = random.Random(61)
    for k in range(5):
        palm(s, 200 + k * 480 + rng.uniform(-60, 60), 400, rng.uniform(300, 380), rng.uniform(-50, 50), "#2a1033")
    s.rect(0, 330, W, 8, fill="#ffd0e4")
    s.rect(0, 360, W, 8, fill="#ffd0e4")
    for k in range(48):
        s.rect(k * 50 + 22, 330, 6, 70, fill="#f0a6c8")
    return s, (0, 0, W, 400)


# ----------------------------------------------------------------------------------------------
# Vice City: a neon city


def neon(s, pts, colour, closed=False, width=5):
    s.lines([pts + ([pts[0]] if closed else [])], stroke=colour, stroke_width=width * 4, stroke_opacity=0.18,
            stroke_linecap="round", stroke_linejoin="round")
    s.lines([pts + ([pts[0]] if closed else [])], stroke=colour, stroke_width=width, stroke_linecap="round",
            stroke_linejoin="round")
    s.lines([pts + ([pts[0]] if closed else [])], stroke="#ffffff", stroke_width=width * 0.35, stroke_opacity=0.7,
            stroke_linecap="round", stroke_linejoin="round")


def vice_sky():
    s = Svg()
    s.rect(0, 0, 1920, 1080, fill=s.linear([(0, "#07020f"), (0.5, "#1e0838"), (0.85, "#4a0f5e"), (1, "#7a1a72")]))
    rng = random.Random(71)
    for _ in range(8):
        s.ellipse(rng.uniform(0, 1920), rng.uniform(300, 800), rng.uniform(160, 360), rng.uniform(18, 40),
                  fill="#ff3bab", fill_opacity=0.08)
    for _ in range(30):
        s.circle(rng.uniform(0, 1920), rng.uniform(0, 500), 1.5, fill="#ffffff", fill_opacity=0.5)
    return s


def vice_far():
    s = Svg()
    rng = random.Random(81)

    def edge(s, rng, x, y, w, h):
        if rng.random() < 0.5:
            c = rng.choice(["#ff3bab", "#27e0ff", "#b36bff"])
            s.lines([[(x + 3, y + h), (x + 3, y + 3), (x + w - 3, y + 3), (x + w - 3, y + h)]], stroke=c,
                    stroke_width=3, stroke_opacity=0.7)

    skyline(s, rng, 600, (-10, 20), (70, 170), (180, 560), [("#1b0f35", "#120a24"), ("#200f3d", "#150b2a")], 600,
            (14, 20), (5, 8), 0.12, ["#ff7ad0", "#7aefff"], edge)
    s.rect(0, 420, W, 180, fill=s.linear([(0, "#7a1a72", 0), (1, "#7a1a72", 0.5)]))
    return s, (0, 0, W, 600)


def vice_near():
    s = Svg()
    rng = random.Random(91)
    x = 0
    signs = 0
    while x < W:
        w = rng.randint(200, 320)
        h = rng.randint(340, 740)
        for bx in wrap(x, w):
            y = 800 - h
            s.rect(bx, y, w, h, fill=s.linear([(0, "#26123f"), (1, "#180b2b")]))
            windows(s, random.Random(int(x + h)), bx, y, w, h, 26, 34, 12, 16, 0.18, ["#ff7ad0", "#7aefff", "#ffe08a"])
            kind = (signs + int(x)) % 4
            cx, cy = bx + w / 2, y + 120
            c = ["#ff3bab", "#27e0ff", "#ffb020", "#b36bff"][kind]
            if kind == 0:
                neon(s, arc(cx, cy, 50, 0, 360, 36), c)
                neon(s, arc(cx, cy, 26, 0, 360, 24), "#27e0ff")
            elif kind == 1:
                neon(s, [(cx - 70, cy + 30), (cx - 30, cy - 30), (cx + 10, cy + 30), (cx + 50, cy - 30)], c)
            elif kind == 2:
                neon(s, [(cx - 60, cy), (cx + 40, cy), (cx + 40, cy - 24), (cx + 80, cy + 10), (cx + 40, cy + 44),
                         (cx + 40, cy + 20), (cx - 60, cy + 20)], c, closed=True, width=4)
            else:
                neon(s, star(cx, cy, 46, 20), c, closed=True, width=4)
            neon(s, [(bx + 10, y + h - 10), (bx + 10, y + 10), (bx + w - 10, y + 10)], "#ff3bab", width=3)
        signs += 1
        x += w + rng.randint(10, 60)
    return s, (0, 0, W, 800)


def vice_street():
    s = Svg()
    for k in range(4):
        x = 300 + k * 600
        s.rect(x - 5, 60, 10, 300, fill="#1a1024")
        neon(s, [(x, 80), (x, 220)], "#ff3bab", width=6)
        s.circle(x, 70, 60, fill=s.radial([(0, "#ff3bab", 0.35), (1, "#ff3bab", 0)]))
    s.rect(0, 310, W, 40, fill="#241432")
    for k in range(24):
        s.poly([(k * 100, 310), (k * 100 + 50, 310), (k * 100 + 30, 350), (k * 100 - 20, 350)], fill="#ffb020",
               fill_opacity=0.8)
    neon(s, [(0, 306), (W, 306)], "#27e0ff", width=3)
    return s, (0, 0, W, 360)


# ----------------------------------------------------------------------------------------------
# Road, start and finish (shared). The road tile is 400 x 260 px; the player's lane line ("ground")
# is 2.15 units below its top and the opponent's ("ground_bot") 1.05 units below its top.

ROAD_H = 260


def road():
    s = Svg()
    s.rect(0, 0, 400, 20, fill="#3a3f52")
    s.rect(0, 16, 400, 5, fill="#9aa0b3")
    s.rect(0, 21, 400, 215, fill=s.linear([(0, "#2f323d"), (0.5, "#2a2d37"), (1, "#24272f")]))
    rng = random.Random(3)
    for _ in range(40):
        s.rect(rng.uniform(0, 396), rng.uniform(24, 232), rng.choice((2, 3)), 2, fill="#3c404c", fill_opacity=0.7)
    s.rect(0, 128, 120, 7, fill="#e8e8e8")
    s.rect(200, 128, 120, 7, fill="#e8e8e8")
    s.rect(0, 226, 400, 4, fill="#e8e8e8", fill_opacity=0.8)
    s.rect(0, 236, 400, 24, fill="#4a5062")
    s.rect(0, 236, 400, 4, fill="#6c7387")
    return s, (0, 0, 400, ROAD_H)


def start_line():
    """The start: a white line across both lanes and a light tree on the far kerb; the image's bottom
    edge is the road tile's bottom edge and its centre is the line."""
    s = Svg()
    h = 560
    top = h - ROAD_H
    s.rect(62, top + 21, 36, 215, fill="#f2f2f2")
    s.rect(62, top + 21, 36, 215, fill="none", stroke="#c8c8c8", stroke_width=2)
    s.rect(76, 40, 8, top + 20 - 40, fill="#23262d")
    s.rect(56, 30, 48, 150, rx=8, fill="#1a1c22", stroke="#3b3f49", stroke_width=2)
    # The lamps stand unlit: the race HUD's own light tree counts down, and a lit prop would say the
    # race had started before it has.
    for k, c in enumerate(("#ffb020", "#ffb020", "#ffb020", "#3ddc84")):
        s.circle(80, 54 + k * 34, 12, fill="#0b0e18", stroke=c, stroke_width=3)
    return s, (0, 0, 160, h)


def finish_line():
    """The finish: a chequered band across both lanes and a gantry with a chequered banner on the far
    kerb; bottom edge on the road tile's bottom edge, centre on the line."""
    s = Svg()
    h = 700
    top = h - ROAD_H
    sq = 18
    for r in range(int(215 // sq) + 1):
        for k in range(3):
            y = top + 21 + r * sq
            hh = min(sq, top + 236 - y)
            if hh > 0:
                s.rect(73 + k * sq, y, sq, hh, fill="#f2f2f2" if (r + k) % 2 == 0 else "#15171c")
    s.rect(20, 60, 10, top + 20 - 60, fill="#d0d4dc")
    s.rect(170, 60, 10, top + 20 - 60, fill="#d0d4dc")
    s.rect(14, 40, 172, 22, fill="#ff3bab")
    for r in range(3):
        for k in range(8):
            s.rect(30 + k * 17.5, 70 + r * 17.5, 17.5, 17.5, fill="#f2f2f2" if (r + k) % 2 == 0 else "#15171c")
    for x in (20, 180):
        s.circle(x + (5 if x == 20 else -5), 51, 6, fill="#ffe08a")
    return s, (0, 0, 200, h)


SCENES = {
    "night_city": (night_sky, night_far, night_near, night_street),
    "miami": (miami_sky, miami_far, miami_near, miami_street),
    "vice_city": (vice_sky, vice_far, vice_near, vice_street),
}


def build(write):
    for name, (sky, far, near, street) in SCENES.items():
        write(f"scenes/{name}/sky", sky(), (0, 0, 1920, 1080))
        for layer, fn in (("far", far), ("near", near), ("street", street)):
            svg, box = fn()
            write(f"scenes/{name}/{layer}", svg, box)
    for name, fn in (("road", road), ("start_line", start_line), ("finish_line", finish_line)):
        svg, box = fn()
        write(f"scenes/{name}", svg, box)
