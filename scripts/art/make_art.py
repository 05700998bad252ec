#!/usr/bin/env python3
"""Writes the game's SVG art under assets/ and the car roster data/cars.json.

The car table (driving values and body geometry) lives in roster.py; the part, wheel, decal, scene,
garage, interface and race-effect drawings in the modules beside it. Run from anywhere:
    python3 scripts/art/make_art.py
The output is deterministic, so a rerun without edits changes no file."""
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

import car_art  # noqa: E402
import decals  # noqa: E402
import effects  # noqa: E402
import garage  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
import wheels  # noqa: E402
from roster import ROSTER  # noqa: E402
from svg import PPU, Svg  # noqa: E402

written = []


def write(art_id, svg, box=None):
    """Writes assets/<art_id>.svg and returns its placement: centre (x, y up) and size, in units."""
    path = os.path.join(ROOT, "assets", art_id + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    x, y, w, h = box if box else svg.box()
    text = svg.text((x, y, w, h))
    with open(path, "w") as f:
        f.write(text)
    written.append(path)
    return {"art": art_id, "pos": [r2((x + w / 2) / PPU), r2(-(y + h / 2) / PPU)], "size": [r2(w / PPU), r2(h / PPU)]}


def r2(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v


def units_box(x0, y0, x1, y1):
    """A car-pixel box (y down) as a car-local box (centre, size; y up)."""
    return {"x": r2((x0 + x1) / 2 / PPU), "y": r2(-(y0 + y1) / 2 / PPU), "w": r2((x1 - x0) / PPU),
            "h": r2((y1 - y0) / PPU)}


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def shrink(box, taken):
    """Cuts a hot-spot box so that it no longer overlaps the boxes already placed, keeping the most area."""
    x0, y0, x1, y1 = box
    for t in taken:
        if not overlap((x0, y0, x1, y1), t):
            continue
        gap = 2  # pixels between neighbouring boxes, so rounding never makes them touch
        options = [(x0, y0, min(x1, t[0] - gap), y1), (max(x0, t[2] + gap), y0, x1, y1),
                   (x0, y0, x1, min(y1, t[1] - gap)), (x0, max(y0, t[3] + gap), x1, y1)]
        options = [o for o in options if o[2] > o[0] and o[3] > o[1]]
        x0, y0, x1, y1 = max(options, key=lambda o: (o[2] - o[0]) * (o[3] - o[1]))
    return x0, y0, x1, y1


def pixel_box(svg, pad):
    return (svg.xmin - pad, svg.ymin - pad, svg.xmax + pad, svg.ymax + pad)


def hotspots(c, stock):
    """One tappable box per kind over its stock part, in priority order so the small parts win."""
    wing_box = pixel_box(stock["wing"], 6)
    body_wing = car_art.wing(c, 1)
    wing_box = (body_wing.xmin - 4, body_wing.ymin - 8, body_wing.xmax + 4, stock["wing"].ymax - 2)
    raw = {
        "head light": pixel_box(stock["head light"], 8),
        "tail light": pixel_box(stock["tail light"], 8),
        "wing": wing_box,
        "hood": (c.hood_start, stock["hood"].ymin - 24, c.xf - 4, stock["hood"].ymax + 14),
        "trunk": (stock["trunk"].xmin - 6, stock["trunk"].ymin - 14, stock["trunk"].xmax + 4,
                  stock["trunk"].ymax + 14),
        "front bumper": (c.xf - 14, c.ytf - 4, c.nose + 14, c.bumper_bottom + 14),
        "rear bumper": (c.tail - 14, c.ytr - 4, c.xr + 14, c.bumper_bottom + 14),
        "sideskirt": (c.rx + c.hw_r + 10, c.sill - 34, c.fx - c.hw_f - 10, c.sill + 16),
    }
    taken, out = [], {}
    for kind in ["head light", "tail light", "wing", "hood", "trunk", "front bumper", "rear bumper", "sideskirt"]:
        b = shrink(raw[kind], taken)
        taken.append(b)
        out[kind] = units_box(*b)
    return out


def merge(layers):
    """One drawing of several, in order, their gradient ids kept apart."""
    out = Svg()
    for n, layer in enumerate(layers):
        tag = f"t{n}"
        out.defs += [d.replace('id="g', f'id="{tag}g') for d in layer.defs]
        out.body += [b.replace("url(#g", f"url(#{tag}g") for b in layer.body]
        out._grow(layer.xmin, layer.ymin, layer.xmax, layer.ymax)
    return out


def thumbnail(c, stock):
    """The whole stock car in one picture, for screens that show a car without building it (the daily
    calendar's car days): glass, body, parts by their order, gloss, and plain wheels."""
    wheels_svg = Svg()
    for cx in (c.fx, c.rx):
        wheels_svg.circle(cx, c.wy, c.wr, fill="#16171b")
        wheels_svg.circle(cx, c.wy, c.wr * 0.64, fill=wheels_svg.linear(car_art.CHROME), stroke="#5d636e",
                          stroke_width=3)
        wheels_svg.circle(cx, c.wy, c.wr * 0.16, fill="#3a3f48")
    kinds = sorted(stock, key=lambda k: car_art.PART_ORDER[k])
    low = [stock[k] for k in kinds if car_art.PART_ORDER[k] < 3]
    high = [stock[k] for k in kinds if car_art.PART_ORDER[k] >= 3]
    return merge([car_art.glass_svg(c), car_art.body_svg(c)] + low + [car_art.gloss_svg(c)] + high + [wheels_svg])


def build_car(entry):
    c = entry["car"]
    slug = entry["slug"]
    base = f"cars/{slug}"
    art = {
        "body": dict(write(f"{base}/body", car_art.body_svg(c)), order=0),
        "glass": dict(write(f"{base}/glass", car_art.glass_svg(c)), order=-4),
        "gloss": dict(write(f"{base}/gloss", car_art.gloss_svg(c)), order=4),
        "mask": dict(write(f"{base}/mask", car_art.mask_svg(c)), order=0),
    }
    shadow = car_art.shadow_svg(c)
    art["shadow"] = dict(write(f"{base}/shadow", shadow), order=-5)
    art["shadow"]["pos"][1] = r2(-(c.wy + c.wr) / PPU)
    parts, stock = {}, {}
    for kind, (fn, names) in car_art.PARTS.items():
        alts = []
        for i, name in enumerate(names):
            svg = fn(c, i)
            if i == 0:
                stock[kind] = svg
            alt = write(f"{base}/{kind.replace(' ', '_')}_{i}", svg)
            alts.append({"name": name, **alt})
        parts[kind] = {"order": car_art.PART_ORDER[kind], "alternatives": alts}
    for kind, box in hotspots(c, stock).items():
        parts[kind]["hotspot"] = box
    write(f"{base}/thumb", thumbnail(c, stock))
    ex, ey = car_art.exhaust_point(c)
    d = entry["drive"]
    snd = dict(entry["sound"])
    return {
        "name": entry["name"],
        "HP": d["HP"], "MaxRPM": d["MaxRPM"], "DriveTrain": d["DriveTrain"], "Gears": d["Gears"],
        "ShiftTime": 0.4,
        "price": d["price"], "min_lvl": d["min_lvl"], "pay_ads": d["pay_ads"], "total_ads": d["total_ads"],
        "body_mass": d["body_mass"], "curb_kg": d["curb_kg"],
        "body_box": {"x": entry["chassis"]["x"], "y": 0.0, "w": entry["chassis"]["w"], "h": 1.4},
        "wheel_radius": r2(c.wr / PPU), "wheel_density": 6,
        "front_wheel": [r2(c.fx / PPU), r2(-c.wy / PPU)], "rear_wheel": [r2(c.rx / PPU), r2(-c.wy / PPU)],
        "suspension": {"frequency": 4, "damping_ratio": 0.7, "lower_translation": -0.25, "upper_translation": 0.1},
        "tyre_friction": {"front": 13, "rear": 5},
        "exhaust": [r2(ex / PPU), r2(-ey / PPU)],
        "body_color": entry["color"], "BackFireColor": entry["backfire"], "NitrousColor": entry["nitrous"],
        "engine_sound": {"cylinders": snd["cylinders"], "roughness": snd["roughness"],
                         "brightness": snd["brightness"], "seed": snd["seed"]},
        "art": art,
        "parts": parts,
    }


def main():
    wheel_data = wheels.build(write)
    decal_data = decals.build(write)
    cars = [build_car(e) for e in ROSTER]
    doc = {"pixels_per_unit": PPU, "wheels": wheel_data, "decals": decal_data, "cars": cars}
    with open(os.path.join(ROOT, "data", "cars.json"), "w") as f:
        f.write(dump(doc))
    scenes.build(write)
    garage.build(write)
    ui.build(write)
    effects.build(write)
    print(f"wrote {len(written)} art files and data/cars.json")


def dump(doc):
    """JSON that keeps every value shorter than a line on one line."""

    def one(v):
        return json.dumps(v, separators=(", ", ": "))

    def fmt(v, indent):
        flat = one(v)
        if len(flat) + indent <= 110 or not isinstance(v, (dict, list)):
            return flat
        pad = " " * (indent + 2)
        if isinstance(v, dict):
            items = [f"{pad}{json.dumps(k)}: {fmt(x, indent + 2)}" for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
        items = [pad + fmt(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"

    return fmt(doc, 0) + "\n"


if __name__ == "__main__":
    main()
