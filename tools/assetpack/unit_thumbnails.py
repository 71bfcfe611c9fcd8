#!/usr/bin/env python3
"""Writes the fixture "unit_thumbnails" package's manifest from the fixture game data (standard
library only).

Usage: unit_thumbnails.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

For every thumbnail a unit row names ("UnitThumbnails/<name>") it writes the template
"Assets/Editor/Resources/TypeB/UnitThumbnails/<name>.prefab" into
assetpacks/src/unit_thumbnails.json: a portrait that fills its parent (a backdrop, a head and a
body) in colours of the name's own, so that cards of different units tell apart. The fallback
thumbnail the cards show for a unit without one ("rededed_classic") is always written. Run it
again after adding unit rows, then re-pack the package with assetpack.py.
"""
import colorsys
import hashlib
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
PREFIX = "Assets/Editor/Resources/TypeB/"
FALLBACK = "rededed_classic"


def colour(hue, saturation, value):
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return [round(r, 3), round(g, 3), round(b, 3), 1]


def rect(anchor_min, anchor_max, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
            "anchoredPosition": position, "sizeDelta": size}


def image(rgba):
    return {"type": "Image", "color": rgba, "raycastTarget": False}


def thumbnail(name):
    # The hue follows the name; the fallback keeps the red it always had.
    hue = 0.0 if name == FALLBACK else int(hashlib.md5(name.encode()).hexdigest()[:8], 16) / 0xFFFFFFFF
    return {
        "name": PREFIX + "UnitThumbnails/" + name + ".prefab",
        "kind": "template",
        "json": {
            "name": name,
            "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]), image(colour(hue, 0.55, 0.75))],
            "children": [
                {"name": "Head", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 18], [44, 44]),
                                                image(colour((hue + 0.08) % 1, 0.25, 0.95))]},
                {"name": "Body", "components": [rect([0.5, 0], [0.5, 0], [0, 23], [70, 46]),
                                                image(colour(hue, 0.65, 0.5))]},
            ],
        },
    }


def main():
    with open(os.path.join(FIXTURES, "gamedata", "tables", "Unit.json")) as f:
        rows = json.load(f)["rows"]
    names = {FALLBACK}
    for row in rows:
        path = row.get("thumbnailPrefabPath", "")
        if path.startswith("UnitThumbnails/"):
            names.add(path[len("UnitThumbnails/"):])
    manifest = {"entries": [thumbnail(n) for n in sorted(names)]}
    out = os.path.join(FIXTURES, "assetpacks", "src", "unit_thumbnails.json")
    with open(out, "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    print("%s: %d thumbnails" % (out, len(names)))


if __name__ == "__main__":
    main()
