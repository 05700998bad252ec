"""Decal designs shared by every car. Each file is drawn around its own centre at 100 px per unit; a
sticker shows it at that size times its scale."""
import math

from svg import GLYPHS, Svg, rotate, smooth, star, translate, word, word_width

GLYPHS["D"] = [[(0, 0), (2.5, 0), (4, 1.5), (4, 4.5), (2.5, 6), (0, 6), (0, 0)]]


def twin_stripes():
    s = Svg()
    for y in (-22, 8):
        s.poly([(-250, y), (250, y), (262, y + 14), (-238, y + 14)], fill="#ffffff")
    return s


def speed_stripe():
    s = Svg()
    g = s.linear([(0, "#ffffff", 0), (0.35, "#ffffff", 0.9), (1, "#ffffff", 1)], 0, 0, 1, 0)
    s.poly([(-240, -6), (200, -26), (240, -26), (210, 26), (-240, 8)], fill=g)
    g2 = s.linear([(0, "#ff3bab", 0), (0.5, "#ff3bab", 0.9), (1, "#ff3bab", 1)], 0, 0, 1, 0)
    s.poly([(-200, 12), (190, 30), (206, 30), (-200, 18)], fill=g2)
    return s


def _flame_shape(licks):
    """Flame licks trailing to the left (the car faces right): (start y, length, thickness) per lick."""
    pts = [(170, -50)]
    top = True
    for y, length, t in licks:
        pts += [(120, y - t), (120 - length * 0.5, y - t * 0.8), (120 - length, y + t * 0.3),
                (120 - length * 0.55, y + t * 0.6), (110, y + t)]
    pts += [(170, 50), (190, 20), (190, -20)]
    return smooth(pts, 4)


LICKS = [(-38, 230, 12), (-14, 320, 13), (10, 260, 12), (34, 180, 11)]


def flames():
    s = Svg()
    outer = _flame_shape(LICKS)
    s.poly(outer, fill=s.linear([(0, "#ffe04a"), (0.5, "#ff8a1f"), (1, "#ff3b2f")], 1, 0, 0, 0),
           stroke="#b8141c", stroke_width=3)
    inner = [(x * 0.8 + 40, y * 0.62) for x, y in _flame_shape([(y, l * 0.8, t) for y, l, t in LICKS])]
    s.poly(inner, fill="#fff3a6", fill_opacity=0.75)
    return s


def blue_flames():
    s = Svg()
    licks = [(-34, 300, 10), (-10, 200, 12), (14, 340, 11), (36, 220, 10)]
    outer = _flame_shape(licks)
    s.poly(outer, fill=s.linear([(0, "#e8fbff"), (0.5, "#27e0ff"), (1, "#2a5bff")], 1, 0, 0, 0),
           stroke="#10307a", stroke_width=3)
    return s


def number_roundel(text, fg="#111318", bg="#ffffff"):
    s = Svg()
    s.circle(0, 0, 56, fill=bg, stroke="#111318", stroke_width=5)
    size = 60 if len(text) == 1 else 44
    w = word_width(text, size, 2)
    s.lines(word(text, -w / 2, -size / 2, size, 2), stroke=fg, stroke_width=11, stroke_linejoin="round",
            stroke_linecap="round")
    return s


def number_plate(text):
    s = Svg()
    s.rect(-80, -50, 160, 100, rx=16, fill="#ffb020", stroke="#111318", stroke_width=5)
    size = 62
    w = word_width(text, size, 2.2)
    s.lines(word(text, -w / 2, -size / 2, size, 2.2), stroke="#111318", stroke_width=11, stroke_linejoin="round",
            stroke_linecap="round")
    return s


def logo_volta():
    s = Svg()
    s.circle(-92, 0, 34, fill="#111318", stroke="#ffe04a", stroke_width=4)
    bolt = [(-88, -26), (-106, 4), (-94, 4), (-100, 26), (-78, -6), (-90, -6), (-82, -26)]
    s.poly(bolt, fill="#ffe04a")
    s.lines(word("VOLTA", -48, -17, 34, 1.4, slant=0.18), stroke="#ffffff", stroke_width=7, stroke_linejoin="round",
            stroke_linecap="round")
    return s


def logo_kite():
    s = Svg()
    kite = [(-70, -34), (-44, 0), (-70, 34), (-96, 0)]
    s.poly(kite, fill="#27e0ff")
    s.poly([(-70, -34), (-44, 0), (-70, 0)], fill="#ffffff", fill_opacity=0.55)
    s.lines([[(-70, 34), (-78, 46), (-66, 52)]], stroke="#27e0ff", stroke_width=3)
    s.lines(word("KITE", -30, -18, 36, 1.5), stroke="#ffffff", stroke_width=7, stroke_linejoin="round",
            stroke_linecap="round")
    s.rect(-30, 26, 128, 5, fill="#27e0ff")
    return s


def logo_nova():
    s = Svg()
    s.ellipse(-78, 0, 42, 14, fill="none", stroke="#ff3bab", stroke_width=5)
    s.circle(-78, 0, 18, fill="#ffffff")
    front = [(-78 + 42 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
    s.lines([front], stroke="#ff3bab", stroke_width=5)
    s.lines(word("NOVA", -24, -18, 36, 1.5), stroke="#ffffff", stroke_width=7, stroke_linejoin="round",
            stroke_linecap="round")
    return s


def logo_redline():
    s = Svg()
    s.poly([(-150, -28), (150, -28), (136, 28), (-164, 28)], fill="#ff3bab")
    w = word_width("REDLINE", 32, 1.4)
    s.lines(word("REDLINE", -w / 2 - 6, -16, 32, 1.4, slant=0.2), stroke="#ffffff", stroke_width=6.5,
            stroke_linejoin="round", stroke_linecap="round")
    return s


def big_star():
    s = Svg()
    s.poly(star(0, 0, 62, 26), fill="#ffffff", stroke="#ff3bab", stroke_width=5, stroke_linejoin="round")
    return s


def star_trail():
    s = Svg()
    for i, (x, r) in enumerate(((110, 36), (30, 26), (-40, 18))):
        s.poly(star(x, 0, r, r * 0.42, rot=-90 - i * 8), fill="#ffe04a")
    for k, y in enumerate((-14, 0, 14)):
        s.lines([[(-70 - k * 8, y), (-150 + k * 12, y)]], stroke="#ffe04a", stroke_width=5, stroke_linecap="round",
                stroke_opacity=0.8)
    return s


def checker():
    s = Svg()
    size = 26
    cols, rows = 12, 2
    x0 = -cols * size / 2
    s.rect(x0, -size, cols * size, rows * size, fill="#ffffff")
    for r in range(rows):
        for k in range(cols):
            if (r + k) % 2 == 0:
                s.rect(x0 + k * size, -size + r * size, size, size, fill="#111318")
    return s


def chevrons():
    s = Svg()
    for k in range(3):
        x = -70 + k * 52
        s.poly([(x, -36), (x + 26, -36), (x + 56, 0), (x + 26, 36), (x, 36), (x + 30, 0)], fill="#ff3bab",
               fill_opacity=0.55 + 0.2 * k)
    return s


def side_swoosh():
    s = Svg()
    top = smooth([(-220, 20), (-80, -10), (80, -30), (230, -40)], 6)
    bot = smooth([(230, -40), (90, -14), (-60, 12), (-220, 30)], 6)
    s.poly(top + bot[1:], fill=s.linear([(0, "#27e0ff", 0.2), (1, "#27e0ff")], 0, 0, 1, 0))
    top2 = [(x, y + 22) for x, y in top]
    bot2 = [(x, y + 18) for x, y in bot]
    s.poly(top2 + bot2[1:], fill=s.linear([(0, "#ffffff", 0.1), (1, "#ffffff")], 0, 0, 1, 0))
    return s


DECALS = [
    ("twin stripes", "twin_stripes", twin_stripes),
    ("speed stripe", "speed_stripe", speed_stripe),
    ("flames", "flames", flames),
    ("blue flames", "blue_flames", blue_flames),
    ("number 7", "number_7", lambda: number_roundel("7")),
    ("number 13", "number_13", lambda: number_roundel("13")),
    ("number 88", "number_88", lambda: number_plate("88")),
    ("Volta logo", "logo_volta", logo_volta),
    ("Kite logo", "logo_kite", logo_kite),
    ("Nova logo", "logo_nova", logo_nova),
    ("Redline logo", "logo_redline", logo_redline),
    ("star", "star", big_star),
    ("star trail", "star_trail", star_trail),
    ("checker band", "checker", checker),
    ("chevrons", "chevrons", chevrons),
    ("swoosh", "swoosh", side_swoosh),
]


def build(write):
    out = []
    for name, file, fn in DECALS:
        svg = fn()
        x, y, w, h = svg.box(4)
        # centre the picture on its own origin so a sticker's position is its middle
        half_w = max(-x, x + w)
        half_h = max(-y, y + h)
        placed = write(f"decals/{file}", svg, (-half_w, -half_h, 2 * half_w, 2 * half_h))
        out.append({"name": name, "art": placed["art"], "size": placed["size"]})
    return out
