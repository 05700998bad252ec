"""Garage backdrops for the three tiers (a plain workshop, a tuned shop with neon, a showroom), drawn
for the 1920 x 1080 screen with the floor line at y 760, and the lit platform the car stands on. The band
from y 30 to 160 lies under the top bar's badge, bars and pills: nothing bright runs through it."""
import random

from svg import Svg, arc, smooth

FLOOR = 760


def _floor(s, top, bottom, shine=0.0):
    s.rect(0, FLOOR, 1920, 1080 - FLOOR, fill=s.linear([(0, top), (1, bottom)]))
    if shine:
        s.ellipse(960, FLOOR + 120, 900, 90, fill=s.radial([(0, "#ffffff", shine), (1, "#ffffff", 0)]))


def workshop():
    s = Svg()
    s.rect(0, 0, 1920, FLOOR, fill=s.linear([(0, "#3a4156"), (1, "#2a3042")]))
    # roller door with slats
    s.rect(560, 140, 800, 620, fill="#4a5268")
    for k in range(22):
        s.rect(560, 150 + k * 28, 800, 3, fill="#3a4155")
    s.rect(540, 120, 840, 24, fill="#2a3042")
    # tool board
    s.rect(120, 220, 340, 260, rx=6, fill="#5b4a3a")
    rng = random.Random(7)
    for k in range(9):
        x, y = 150 + (k % 3) * 105, 250 + (k // 3) * 80
        s.rect(x, y + 10, 60, 10, rx=4, fill="#9aa3b5")
        s.circle(x + 64, y + 15, 10, fill="none", stroke="#9aa3b5", stroke_width=5)
    # shelves with tyres
    s.rect(1500, 300, 320, 12, fill="#23283a")
    s.rect(1500, 480, 320, 12, fill="#23283a")
    for row, y in ((0, 300), (1, 480)):
        for k in range(3):
            s.ellipse(1550 + k * 100, y - 45, 44, 45, fill="#17181c")
            s.ellipse(1550 + k * 100, y - 45, 22, 24, fill="#3a3e47")
    # ceiling lamps flush with the top edge, above the top bar at every screen shape
    for x in (360, 960, 1560):
        s.rect(x - 160, -8, 320, 20, rx=8, fill="#eef4ff")
        s.poly([(x - 200, 12), (x + 200, 12), (x + 420, 500), (x - 420, 500)], fill="#ffffff", fill_opacity=0.04)
    _floor(s, "#2b2f3b", "#1a1d26")
    for k in range(9):
        s.rect(0, FLOOR + 20 + k * 36, 1920, 2, fill="#343947", fill_opacity=0.6)
    s.rect(0, FLOOR - 6, 1920, 6, fill="#4a5268")
    return s


def tuned_shop():
    s = Svg()
    s.rect(0, 0, 1920, FLOOR, fill=s.linear([(0, "#161b2e"), (1, "#0e1220")]))
    for r in range(14):
        for k in range(17):
            s.rect(k * 120 + (60 if r % 2 else 0) - 60, 40 + r * 52, 114, 46, fill="#1c2238", fill_opacity=0.8)

    def tube(x0, y0, x1, y1, c):
        s.lines([[(x0, y0), (x1, y1)]], stroke=c, stroke_width=26, stroke_opacity=0.15, stroke_linecap="round")
        s.lines([[(x0, y0), (x1, y1)]], stroke=c, stroke_width=8, stroke_linecap="round")
        s.lines([[(x0, y0), (x1, y1)]], stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.8, stroke_linecap="round")

    tube(80, 18, 1840, 18, "#ff3bab")  # along the top edge, above the top bar
    tube(120, 140, 120, 700, "#27e0ff")
    tube(1800, 140, 1800, 700, "#27e0ff")
    # the shop's neon mark: a gear with a bolt
    for r, c in ((120, "#ff3bab"),):
        pts = []
        for k in range(48):
            rr = r + (16 if (k // 2) % 2 == 0 else 0)
            pts += arc(960, 330, rr, k * 7.5, k * 7.5 + 7.5, 1)
        s.lines([pts + [pts[0]]], stroke=c, stroke_width=28, stroke_opacity=0.15)
        s.lines([pts + [pts[0]]], stroke=c, stroke_width=7)
    bolt = [(975, 250), (925, 345), (960, 345), (945, 410), (1000, 310), (965, 310), (985, 250)]
    s.poly(bolt, fill="#ffb020")
    # shelves with parts
    for x in (260, 1420):
        s.rect(x, 420, 240, 10, fill="#2a3150")
        s.rect(x, 580, 240, 10, fill="#2a3150")
        s.poly([(x + 20, 420), (x + 100, 380), (x + 110, 388), (x + 40, 420)], fill="#3a4160")
        s.circle(x + 170, 390, 28, fill="#8a94a8")
        s.circle(x + 170, 390, 12, fill="#3a4160")
        s.rect(x + 30, 530, 80, 50, rx=6, fill="#ff3bab", fill_opacity=0.7)
        s.rect(x + 140, 540, 70, 40, rx=6, fill="#27e0ff", fill_opacity=0.6)
    _floor(s, "#1a2036", "#0b0e18", 0.12)
    s.rect(0, FLOOR - 4, 1920, 4, fill="#ff3bab", fill_opacity=0.7)
    return s


def showroom():
    s = Svg()
    s.rect(0, 0, 1920, FLOOR, fill=s.linear([(0, "#0d1122"), (1, "#1a2140")]))
    # glass wall with the city at night
    s.rect(140, 80, 1640, 600, fill=s.linear([(0, "#0a1030"), (1, "#2a2553")]))
    rng = random.Random(9)
    x = 140
    while x < 1780:
        w = rng.randint(40, 120)
        h = rng.randint(120, 420)
        s.rect(x, 680 - h, min(w, 1780 - x), h, fill="#141838")
        for _ in range(int(w * h / 1800)):
            s.rect(x + rng.uniform(4, max(5, w - 8)), 680 - h + rng.uniform(8, h - 10), 4, 6, fill="#ffd36b",
                   fill_opacity=0.6)
        x += w + rng.randint(0, 20)
    for k in range(6):
        px = 140 + k * 328
        s.rect(px - 10, 70, 20, 620, fill="#2c3352")
    s.rect(130, 60, 1660, 24, fill="#2c3352")
    s.rect(130, 680, 1660, 20, fill="#2c3352")
    # spotlights
    for x in (560, 960, 1360):
        s.rect(x - 40, 0, 80, 24, rx=6, fill="#c7cfe0")
        s.poly([(x - 30, 24), (x + 30, 24), (x + 260, FLOOR + 140), (x - 260, FLOOR + 140)], fill="#ffffff",
               fill_opacity=0.05)
    _floor(s, "#2a3150", "#141a2e", 0.2)
    for k in range(12):
        s.lines([[(960 + (k - 6) * 60, FLOOR), (960 + (k - 6) * 260, 1080)]], stroke="#ffffff", stroke_width=2,
                stroke_opacity=0.05)
    return s


def platform():
    s = Svg()
    s.ellipse(550, 130, 560, 80, fill=s.radial([(0, "#ff3bab", 0.35), (1, "#ff3bab", 0)]))
    s.rect(40, 90, 1020, 50, fill=s.linear([(0, "#3a4160"), (1, "#1e2338")]))
    s.ellipse(550, 140, 510, 60, fill="#1e2338")
    s.ellipse(550, 90, 510, 60, fill=s.linear([(0, "#6c7594"), (0.5, "#4a5272"), (1, "#39405c")]))
    s.ellipse(550, 90, 440, 46, fill="none", stroke="#27e0ff", stroke_width=4, stroke_opacity=0.8)
    s.ellipse(550, 90, 440, 46, fill="none", stroke="#27e0ff", stroke_width=14, stroke_opacity=0.15)
    for k in range(10):
        s.lines([[(550 + (k - 4.5) * 90, 134), (550 + (k - 4.5) * 90, 142)]], stroke="#ff3bab", stroke_width=4)
    return s


def build(write):
    write("garage/workshop", workshop(), (0, 0, 1920, 1080))
    write("garage/tuned_shop", tuned_shop(), (0, 0, 1920, 1080))
    write("garage/showroom", showroom(), (0, 0, 1920, 1080))
    write("garage/platform", platform(), (0, 0, 1100, 220))
