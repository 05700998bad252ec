"""Wheel art, shared by every car: the tyre, rim designs with their spin overlays, and the drag tyre.
Every wheel file is 152 x 152 px centred on the axle, drawn for a tyre radius of 75 px (0.75 units);
a car scales it by its wheel radius / 0.75."""
import math

from svg import Svg, arc

BOX = (-76, -76, 152, 152)
METAL = [(0, "#eef1f5"), (0.45, "#b4bbc6"), (0.7, "#8c94a1"), (1, "#d5dae1")]
METAL_DARK = [(0, "#c3c9d2"), (0.5, "#7d8592"), (1, "#a9b0bb")]


def ring(r_out, r_in, n=72):
    return [arc(0, 0, r_out, 0, 360, n)[:-1], arc(0, 0, r_in, 0, 360, n)[:-1]]


def polar(r, deg):
    a = math.radians(deg)
    return (r * math.cos(a), r * math.sin(a))


def tyre_svg():
    s = Svg()
    s.circle(0, 0, 75, fill="#17181c")
    s.circle(0, 0, 68, fill=s.radial([(0, "#34373f"), (0.75, "#2a2c33"), (1, "#1d1f24")]))
    s.circle(0, 0, 73, fill="none", stroke="#0e0f12", stroke_width=3)
    for k in range(3):
        pts = arc(0, 0, 60, 200 + k * 120, 250 + k * 120, 10)
        s.lines([pts], stroke="#3d4049", stroke_width=3, stroke_linecap="round")
    s.circle(0, 0, 50, fill="#1c1e23")
    s.circle(0, 0, 43, fill=s.radial([(0, "#666c77"), (0.7, "#4c515b"), (1, "#393d45")]))
    s.circle(0, 0, 16, fill="#2a2d33")
    return s


def _lip(s, r_out=50, r_in=44):
    s.multi(ring(r_out, r_in), fill=s.linear(METAL, 0, 0, 1, 1), fill_rule="evenodd")
    s.circle(0, 0, r_in + 0.5, fill="none", stroke="#5f6672", stroke_width=1.5)


def _hub(s, r=13, lugs=5):
    s.circle(0, 0, r, fill=s.linear(METAL, 0, 0, 1, 1), stroke="#6d7480", stroke_width=1.5)
    for k in range(lugs):
        x, y = polar(r * 0.62, k * 360 / lugs - 90)
        s.circle(x, y, 1.8, fill="#3f444d")
    s.circle(0, 0, 4.5, fill="#4a505a")


def rim_five_spoke():
    s = Svg()
    _lip(s)
    g = s.linear(METAL, 0, 0, 1, 1)
    for k in range(5):
        a = k * 72 - 90
        pts = [polar(11, a - 16), polar(45, a - 9), polar(45, a + 9), polar(11, a + 16)]
        s.poly(pts, fill=g, stroke="#7b8390", stroke_width=1)
    _hub(s)
    return s


def rim_mesh():
    s = Svg()
    _lip(s)
    segs = []
    for k in range(10):
        a = k * 36
        segs.append([polar(13, a), polar(45, a + 14)])
        segs.append([polar(13, a), polar(45, a - 14)])
    s.lines(segs, stroke="#c7cdd5", stroke_width=4, stroke_linecap="round")
    s.lines(segs, stroke="#8d95a1", stroke_width=1.2)
    s.circle(0, 0, 46, fill="none", stroke="#9aa2ad", stroke_width=2)
    _hub(s, 14, 6)
    return s


def rim_dish():
    s = Svg()
    face = [arc(0, 0, 45, 0, 360, 72)[:-1]]
    for k in range(8):
        cx, cy = polar(31, k * 45 + 22.5)
        face.append(arc(cx, cy, 7.5, 0, 360, 24)[:-1])
    face.append(arc(0, 0, 17, 0, 360, 36)[:-1])
    s.multi(face, fill=s.linear(METAL_DARK, 0, 0, 1, 1), fill_rule="evenodd", stroke="#6b727e", stroke_width=1)
    _lip(s, 50, 43)
    s.circle(0, 0, 39, fill="none", stroke="#e6e9ee", stroke_width=1.5, stroke_opacity=0.8)
    _hub(s, 15, 8)
    return s


def rim_split_six():
    s = Svg()
    _lip(s)
    g = s.linear(METAL, 0, 0, 1, 1)
    for k in range(6):
        a = k * 60 - 90
        stem = [polar(11, a - 10), polar(28, a - 5), polar(28, a + 5), polar(11, a + 10)]
        s.poly(stem, fill=g, stroke="#7b8390", stroke_width=1)
        for side in (-1, 1):
            fork = [polar(26, a + side * 1), polar(45, a + side * 13), polar(45, a + side * 5), polar(26, a + side * 7)]
            s.poly(fork, fill=g, stroke="#7b8390", stroke_width=1)
    _hub(s, 12, 6)
    return s


def rim_turbofan():
    s = Svg()
    _lip(s)
    g = s.linear(METAL_DARK, 0, 0, 1, 1)
    for k in range(12):
        a = k * 30
        blade = [polar(14, a), polar(24, a + 10), polar(36, a + 22), polar(45, a + 30), polar(45, a + 20),
                 polar(34, a + 12), polar(22, a + 4), polar(14, a - 6)]
        s.poly(blade, fill=g, stroke="#5f6672", stroke_width=1)
    s.circle(0, 0, 45, fill="none", stroke="#dfe3e9", stroke_width=2)
    _hub(s, 15, 5)
    return s


def spin_overlay(mid, mid_opacity, rim_r=50, hub=14):
    """A blurred wheel: the average of spokes and gaps as soft rings, drawn over the rim when it turns
    fast; the faint arcs give the eye a direction of motion."""
    s = Svg()
    hub_f = hub / rim_r
    g = s.radial([(0, "#9ea5b0", 0.98), (hub_f, "#8b929d", 0.96), (hub_f + 0.08, mid, mid_opacity),
                  (0.84, mid, mid_opacity), (0.9, "#c4cad3", 0.97), (1, "#aab1bc", 0.97)])
    s.circle(0, 0, rim_r, fill=g)
    for k, r in enumerate((rim_r * 0.45, rim_r * 0.65, rim_r * 0.8)):
        pts = arc(0, 0, r, k * 70, k * 70 + 130, 16)
        s.lines([pts], stroke="#ffffff", stroke_width=2, stroke_opacity=0.25, stroke_linecap="round")
    s.circle(0, 0, 4.5, fill="#4a505a")
    return s


def drag_tyre_svg():
    s = Svg()
    s.circle(0, 0, 75, fill="#141518")
    s.circle(0, 0, 70, fill=s.radial([(0, "#3a3d45"), (0.6, "#2c2f36"), (1, "#1b1d22")]))
    s.circle(0, 0, 74, fill="none", stroke="#0c0d0f", stroke_width=3)
    s.circle(0, 0, 58, fill="none", stroke="#d7dbe2", stroke_width=2.5, stroke_opacity=0.55)
    for k in range(4):
        pts = arc(0, 0, 64, k * 90 + 10, k * 90 + 55, 10)
        s.lines([pts], stroke="#474b55", stroke_width=3, stroke_linecap="round")
    s.circle(0, 0, 41, fill="#1c1e23")
    s.circle(0, 0, 34, fill=s.radial([(0, "#676d78"), (1, "#3b3f47")]))
    # beadlock ring with bolts and thin weld-style spokes
    s.multi(ring(41, 34), fill=s.linear(METAL, 0, 0, 1, 1), fill_rule="evenodd")
    for k in range(16):
        x, y = polar(37.5, k * 22.5)
        s.circle(x, y, 1.6, fill="#50565f")
    segs = []
    for k in range(5):
        a = k * 72 - 90
        segs += [[polar(9, a - 6), polar(34, a - 3)], [polar(9, a + 6), polar(34, a + 3)]]
    s.lines(segs, stroke="#c3c9d2", stroke_width=3, stroke_linecap="round")
    _hub(s, 10, 5)
    return s


def drag_spin_svg():
    s = spin_overlay("#6b717c", 0.9, rim_r=41, hub=10)
    for k in range(3):
        pts = arc(0, 0, 63, k * 120, k * 120 + 70, 12)
        s.lines([pts], stroke="#8c929c", stroke_width=4, stroke_opacity=0.35, stroke_linecap="round")
    return s


RIMS = [
    ("five spoke", "rim_five_spoke", rim_five_spoke, ("#5a606a", 0.88)),
    ("mesh", "rim_mesh", rim_mesh, ("#7d8490", 0.9)),
    ("deep dish", "rim_dish", rim_dish, ("#858c97", 0.94)),
    ("split six", "rim_split_six", rim_split_six, ("#6a717c", 0.9)),
    ("turbofan", "rim_turbofan", rim_turbofan, ("#747b86", 0.93)),
]


def build(write):
    write("wheels/tyre", tyre_svg(), BOX)
    rims = []
    for name, file, fn, (mid, op) in RIMS:
        write(f"wheels/{file}", fn(), BOX)
        write(f"wheels/{file}_spin", spin_overlay(mid, op), BOX)
        rims.append({"name": name, "art": f"wheels/{file}", "spin": f"wheels/{file}_spin"})
    write("wheels/drag_tyre", drag_tyre_svg(), BOX)
    write("wheels/drag_tyre_spin", drag_spin_svg(), BOX)
    return {
        "art_radius": 0.75,
        "art_size": 1.52,
        "tyre": "wheels/tyre",
        "rims": rims,
        "drag_tyre": {"name": "drag tyre", "art": "wheels/drag_tyre", "spin": "wheels/drag_tyre_spin"},
    }
