"""Interface icons, 128 x 128 px each, in the palette of the look: back arrow, gem, coin, lock, check; and the
paint screen's slider tracks (600 x 28 px): the hue circle, and a white ramp the game tints for the
saturation and value tracks."""
from svg import Svg, arc

BOX = (0, 0, 128, 128)


def back_arrow():
    s = Svg()
    s.lines([[(100, 64), (34, 64)], [(62, 30), (28, 64), (62, 98)]], stroke="#ffffff", stroke_width=16,
            stroke_linecap="round", stroke_linejoin="round")
    return s


def gem():
    s = Svg()
    s.poly([(34, 22), (94, 22), (118, 50), (64, 112), (10, 50)], fill="#27e0ff")
    s.poly([(34, 22), (52, 50), (10, 50)], fill="#9ff3ff")
    s.poly([(94, 22), (118, 50), (76, 50)], fill="#17b8d6")
    s.poly([(52, 50), (76, 50), (64, 112)], fill="#6fecff")
    s.poly([(10, 50), (52, 50), (64, 112)], fill="#1fc8e8")
    s.poly([(34, 22), (94, 22), (76, 50), (52, 50)], fill="#c8f8ff")
    s.poly([(34, 22), (94, 22), (118, 50), (64, 112), (10, 50)], fill="none", stroke="#0e8aa3", stroke_width=3,
           stroke_linejoin="round")
    return s


def coin():
    s = Svg()
    s.circle(64, 64, 56, fill=s.linear([(0, "#ffe08a"), (1, "#e09000")]), stroke="#b87400", stroke_width=4)
    s.circle(64, 64, 44, fill="none", stroke="#fff2c4", stroke_width=3, stroke_opacity=0.8)
    dollar = arc(64, 48, 14, -10, -270, 16) + arc(64, 78, 14, -90, 90, 16) + [(48, 90)]
    s.lines([dollar], stroke="#8a5600", stroke_width=8, stroke_linecap="round", stroke_linejoin="round")
    s.lines([[(64, 24), (64, 104)]], stroke="#8a5600", stroke_width=7, stroke_linecap="round")
    return s


def lock():
    s = Svg()
    s.lines([arc(64, 52, 26, 180, 360, 24)], stroke="#ff4d4d", stroke_width=12, stroke_linecap="round")
    s.lines([[(38, 52), (38, 62)], [(90, 52), (90, 62)]], stroke="#ff4d4d", stroke_width=12)
    s.rect(24, 60, 80, 56, rx=12, fill="#ff4d4d")
    s.circle(64, 82, 9, fill="#161b2e")
    s.rect(60, 84, 8, 18, rx=3, fill="#161b2e")
    return s


def check():
    s = Svg()
    s.circle(64, 64, 56, fill="#3ddc84")
    s.lines([[(36, 66), (56, 86), (94, 44)]], stroke="#ffffff", stroke_width=14, stroke_linecap="round",
            stroke_linejoin="round")
    return s


TRACK = (0, 0, 600, 28)


def hue_track():
    """The hue circle unrolled: red, yellow, green, cyan, blue, magenta and back to red, as the mix reads it."""
    s = Svg()
    stops = [(k / 6, c) for k, c in enumerate(["#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff",
                                                "#ff0000"])]
    s.rect(0, 0, 600, 28, rx=14, fill=s.linear(stops, x1=0, y1=0, x2=1, y2=0))
    return s


def fade_track():
    """White, opaque at the left, clear at the right: over a colour, it ramps from its tint to that colour."""
    s = Svg()
    s.rect(0, 0, 600, 28, rx=14, fill=s.linear([(0, "#ffffff", 1), (1, "#ffffff", 0)], x1=0, y1=0, x2=1, y2=0))
    return s


def build(write):
    for name, fn in (("back", back_arrow), ("gem", gem), ("coin", coin), ("lock", lock), ("check", check)):
        write(f"ui/{name}", fn(), BOX)
    write("ui/hue_track", hue_track(), TRACK)
    write("ui/fade_track", fade_track(), TRACK)
