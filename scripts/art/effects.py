"""Race effects, white or near white so the game tints them: a soft tyre-smoke puff, the nitrous flame
(an outer cone the nitrous colour tints and a white-hot core), a round glow, the backfire's star
flash and the finish flash over the screen. Flames point left (out of the exhaust of a car facing right)."""
import math

from svg import Svg, smooth

PUFF = (0, 0, 256, 256)
FLAME = (0, 0, 400, 120)
GLOW = (0, 0, 256, 256)
STAR = (0, 0, 256, 256)
SCREEN = (0, 0, 1920, 1080)


def smoke_puff():
    """Three overlapping soft discs: a cloud with no hard edge, densest a little below its centre."""
    s = Svg()
    for cx, cy, r, a in ((128, 136, 108, 0.75), (92, 110, 70, 0.55), (162, 104, 64, 0.5)):
        g = s.radial([(0, "#ffffff", a), (0.55, "#f4f5f8", a * 0.6), (1, "#e8eaf0", 0)])
        s.circle(cx, cy, r, fill=g)
    return s


def _flame_shape(length, half, x0=400, y0=60):
    """A teardrop lying along -x from (x0, y0): round at the nozzle, a tongue at the tip."""
    pts = [(x0, y0 - half * 0.7), (x0 - length * 0.15, y0 - half), (x0 - length * 0.5, y0 - half * 0.75),
           (x0 - length * 0.82, y0 - half * 0.3), (x0 - length, y0), (x0 - length * 0.82, y0 + half * 0.3),
           (x0 - length * 0.5, y0 + half * 0.75), (x0 - length * 0.15, y0 + half), (x0, y0 + half * 0.7)]
    return smooth(pts, 4)


def nitro_flame():
    """The outer flame: white so the nitrous colour tints it, fading out toward its tip."""
    s = Svg()
    fade = s.linear([(0, "#ffffff", 0), (0.45, "#ffffff", 0.55), (1, "#ffffff", 0.95)], x1=0, y1=0, x2=1, y2=0)
    s.poly(_flame_shape(396, 58), fill=fade)
    inner = s.linear([(0, "#ffffff", 0), (0.6, "#ffffff", 0.7), (1, "#ffffff", 1)], x1=0, y1=0, x2=1, y2=0)
    s.poly(_flame_shape(300, 40), fill=inner)
    return s


def flame_core():
    """The white-hot core, drawn untinted over the outer flame."""
    s = Svg()
    core = s.linear([(0, "#ffffff", 0), (0.5, "#f4fbff", 0.8), (1, "#ffffff", 1)], x1=0, y1=0, x2=1, y2=0)
    s.poly(_flame_shape(190, 22), fill=core)
    return s


def glow():
    s = Svg()
    g = s.radial([(0, "#ffffff", 0.9), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)])
    s.circle(128, 128, 126, fill=g)
    return s


def backfire_star():
    """An eight-pointed burst with a hot centre."""
    s = Svg()
    pts = []
    for k in range(16):
        r = 124 if k % 2 == 0 else 40
        if k % 4 == 2:
            r = 84
        a = math.radians(k * 22.5)
        pts.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
    s.poly(pts, fill=s.radial([(0, "#ffffff", 1), (0.5, "#ffffff", 0.8), (1, "#ffffff", 0.1)]))
    s.circle(128, 128, 34, fill=s.radial([(0, "#ffffff", 1), (1, "#ffffff", 0.6)]))
    return s


def finish_flash():
    """The flash over the whole screen as a car crosses the line: a white burst with rays from the centre
    over a lighter wash, so it reads as light, not as a blank screen."""
    s = Svg()
    s.rect(0, 0, 1920, 1080, fill="#ffffff", fill_opacity=0.45)
    for k in range(24):
        a0, a1 = math.radians(k * 15 - 2.5), math.radians(k * 15 + 2.5)
        r = 1300
        s.poly([(960, 540), (960 + r * math.cos(a0), 540 + r * math.sin(a0)),
                (960 + r * math.cos(a1), 540 + r * math.sin(a1))], fill="#ffffff", fill_opacity=0.35)
    s.ellipse(960, 540, 1100, 760, fill=s.radial([(0, "#ffffff", 1), (0.4, "#ffffff", 0.85), (1, "#ffffff", 0)]))
    return s


def build(write):
    write("effects/smoke_puff", smoke_puff(), PUFF)
    write("effects/nitro_flame", nitro_flame(), FLAME)
    write("effects/flame_core", flame_core(), FLAME)
    write("effects/glow", glow(), GLOW)
    write("effects/backfire_star", backfire_star(), STAR)
    write("effects/finish_flash", finish_flash(), SCREEN)
