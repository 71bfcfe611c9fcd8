#!/usr/bin/env python3
"""Writes the stand-in battle backgrounds of the fixture packages (standard library only):

  assetpacks/src/backgrounds.json   ("backgrounds" package) "Backgrounds/<name>", one per
                                    place a battle is fought: the field's forest, the arena,
                                    the abyss's cave, the incident rooms' mine, the nightmare's
                                    dusk, and the later areas' desert and snowfield

Usage: battle_backgrounds.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

A background is the battle background view over three parallax layers, each a world-space canvas
of plain images in the place's own colours, the shapes of fixture_sprites.py standing in for its
art: the far layer (it follows the camera most, so it seems farthest) holds the sky, a lighter
band over the horizon and a range of mountains or dunes; the middle layer (half as far) a line of
trees, rocks or walls standing on the horizon; the near layer the ground, its edge at the horizon
and a few stones or tufts on it. The arena, a bazaar, adds a crowd of heads behind each side's
spawner, which its bazaar background view moves along with the spawner. The lower part of every far and middle shape lies behind the ground, so
that a layer moving with the camera never shows its foot. Run it again after changing a place,
then re-pack the "backgrounds" package with assetpack.py.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
PATH = "Assets/Editor/Resources/TypeB/Backgrounds/"

# Canvas units per field unit, the field's centre in x and the horizon's height (field units).
SCALE = 0.01
CENTRE_X = 8
HORIZON = 4.2

# Each place: its colours and the shapes of its far and middle layers, as (sprite shape, x, size
# in canvas units, height factor). x is in field units from the field's centre.
PLACES = {
    "forest": {
        "sky": [0.52, 0.68, 0.82, 1], "haze": [0.7, 0.8, 0.86, 1], "ground": [0.3, 0.45, 0.25, 1],
        "edge": [0.24, 0.37, 0.2, 1], "far": [0.45, 0.55, 0.66, 1], "mid": [0.2, 0.36, 0.22, 1],
        "stone": [0.38, 0.52, 0.3, 1],
        "farShapes": [("diamond", -8.4, 220, 0.7), ("diamond", -3.6, 290, 0.8), ("diamond", 1.8, 190, 0.6),
                      ("diamond", 6.6, 260, 0.75), ("diamond", 11.4, 220, 0.65)],
        "midShapes": [("disc", -7.2, 120, 1), ("disc", -6, 140, 1), ("disc", -2.4, 130, 1), ("disc", 0.6, 150, 1),
                      ("disc", 3.6, 120, 1), ("disc", 5.4, 140, 1), ("disc", 9, 140, 1), ("disc", 12, 130, 1)],
        "stones": "disc",
    },
    "arena": {
        "sky": [0.62, 0.56, 0.52, 1], "haze": [0.74, 0.68, 0.6, 1], "ground": [0.55, 0.45, 0.32, 1],
        "edge": [0.45, 0.36, 0.25, 1], "far": [0.5, 0.44, 0.42, 1], "mid": [0.42, 0.36, 0.33, 1],
        "stone": [0.62, 0.52, 0.38, 1],
        "farShapes": [("square", -7.2, 170, 0.9), ("square", -2.4, 170, 0.9), ("square", 2.4, 170, 0.9),
                      ("square", 7.2, 170, 0.9), ("square", 12, 170, 0.9)],
        "midShapes": [("hexagon", -6, 100, 1.6), ("hexagon", -1.2, 100, 1.6), ("hexagon", 3.6, 100, 1.6),
                      ("hexagon", 8.4, 100, 1.6), ("hexagon", 13.2, 100, 1.6)],
        "stones": "square",
        # The arena is a bazaar: a crowd stands behind each side's spawner and follows it.
        "crowd": [0.36, 0.28, 0.24, 1],
    },
    "cave": {
        "sky": [0.16, 0.14, 0.22, 1], "haze": [0.26, 0.22, 0.34, 1], "ground": [0.24, 0.22, 0.28, 1],
        "edge": [0.18, 0.16, 0.22, 1], "far": [0.22, 0.2, 0.3, 1], "mid": [0.3, 0.26, 0.38, 1],
        "stone": [0.34, 0.3, 0.4, 1],
        "farShapes": [("diamond", -7.8, 240, 1.1), ("diamond", -1.8, 310, 1.2), ("diamond", 4.8, 240, 1.1),
                      ("diamond", 10.8, 290, 1.2)],
        "midShapes": [("hexagon", -6.6, 140, 0.8), ("hexagon", -3, 110, 0.9), ("hexagon", 1.2, 140, 0.8),
                      ("hexagon", 6, 120, 0.9), ("hexagon", 10.2, 140, 0.8)],
        "stones": "hexagon",
    },
    "mine": {
        "sky": [0.36, 0.3, 0.24, 1], "haze": [0.5, 0.42, 0.3, 1], "ground": [0.4, 0.33, 0.24, 1],
        "edge": [0.3, 0.25, 0.18, 1], "far": [0.3, 0.26, 0.22, 1], "mid": [0.55, 0.46, 0.2, 1],
        "stone": [0.75, 0.62, 0.24, 1],
        "farShapes": [("diamond", -7.2, 260, 0.9), ("diamond", 0, 340, 1.0), ("diamond", 7.2, 260, 0.9),
                      ("diamond", 13.2, 220, 0.8)],
        "midShapes": [("square", -5.4, 90, 2.2), ("square", -0.6, 90, 2.2), ("square", 4.2, 90, 2.2),
                      ("square", 9, 90, 2.2)],
        "stones": "diamond",
    },
    "dusk": {
        "sky": [0.34, 0.22, 0.36, 1], "haze": [0.7, 0.42, 0.36, 1], "ground": [0.2, 0.2, 0.24, 1],
        "edge": [0.14, 0.14, 0.18, 1], "far": [0.26, 0.18, 0.3, 1], "mid": [0.12, 0.12, 0.16, 1],
        "stone": [0.3, 0.28, 0.34, 1],
        "farShapes": [("diamond", -6, 240, 0.6), ("diamond", 1.2, 310, 0.7), ("diamond", 8.4, 240, 0.6)],
        "midShapes": [("star", -6.6, 140, 1), ("star", -2.4, 120, 1), ("star", 2.4, 140, 1), ("star", 7.2, 120, 1),
                      ("star", 11.4, 140, 1)],
        "stones": "star",
    },
    "desert": {
        "sky": [0.62, 0.76, 0.88, 1], "haze": [0.9, 0.86, 0.74, 1], "ground": [0.78, 0.66, 0.42, 1],
        "edge": [0.68, 0.56, 0.34, 1], "far": [0.82, 0.7, 0.5, 1], "mid": [0.72, 0.58, 0.38, 1],
        "stone": [0.66, 0.54, 0.34, 1],
        "farShapes": [("disc", -7.2, 340, 0.35), ("disc", 0, 430, 0.35), ("disc", 7.8, 360, 0.35)],
        "midShapes": [("square", -4.8, 70, 2.4), ("square", 3, 70, 2.4), ("square", 10.2, 70, 2.4)],
        "stones": "disc",
    },
    "snow": {
        "sky": [0.7, 0.78, 0.86, 1], "haze": [0.86, 0.9, 0.94, 1], "ground": [0.88, 0.9, 0.94, 1],
        "edge": [0.76, 0.8, 0.86, 1], "far": [0.62, 0.68, 0.78, 1], "mid": [0.3, 0.42, 0.4, 1],
        "stone": [0.7, 0.76, 0.82, 1],
        "farShapes": [("diamond", -7.2, 260, 1.0), ("diamond", -1.2, 340, 1.1), ("diamond", 5.4, 290, 1.0),
                      ("diamond", 11.4, 240, 0.9)],
        "midShapes": [("diamond", -6, 100, 1.8), ("diamond", -3.6, 120, 1.8), ("diamond", 1.8, 100, 1.8),
                      ("diamond", 4.8, 120, 1.8), ("diamond", 9.6, 100, 1.8)],
        "stones": "hexagon",
    },
}


def image(name, position, size, colour, order, sprite=None):
    components = [{"type": "RectTransform", "pivot": [0.5, 0.5], "sizeDelta": list(size)},
                  {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": order, "worldScale": SCALE}]
    img = {"type": "Image", "color": colour, "raycastTarget": False}
    if sprite:
        img["sprite"] = "icon_shape_" + sprite
    components.append(img)
    return {"name": name, "position": [position[0], position[1], 0], "components": components}


def layer(name, follow, scale, children):
    """A parallax layer standing on the horizon at the field's centre, its children placed from
    there: the layer grows and shrinks with the camera's zoom (its ScaleRate) about that point,
    so its shapes keep their feet on the horizon."""
    for child in children:
        child["position"] = [child["position"][0] - CENTRE_X, child["position"][1] - HORIZON, 0]
    return {"name": name, "position": [CENTRE_X, HORIZON, 0],
            "components": [{"type": "Views.Battle.BattleBGLayer", "FollowRate": [follow, follow], "ScaleRate": scale}],
            "children": children}


def shapes(prefix, rows, colour, order):
    out = []
    for i, (kind, x, size, tall) in enumerate(rows):
        w, h = size, size * tall
        # Centred on the horizon: the lower half stands behind the ground.
        out.append(image("%s%d" % (prefix, i + 1), (CENTRE_X + x, HORIZON + h * SCALE * 0.15), (w, h), colour, order,
                         kind))
    return out


def background(name, p):
    far = [image("Sky", (CENTRE_X, 3.5), (4000, 2000), p["sky"], -20),
           image("Haze", (CENTRE_X, HORIZON + 0.5), (4000, 110), p["haze"], -19)]
    far += shapes("Range", p["farShapes"], p["far"], -18)
    mid = shapes("Line", p["midShapes"], p["mid"], -14)
    near = [image("Ground", (CENTRE_X, 0.2), (4000, 800), p["ground"], -10),
            image("Edge", (CENTRE_X, HORIZON - 0.06), (4000, 12), p["edge"], -9)]
    # A few stones or tufts on the ground, behind the units' lanes.
    for i, (x, y, size) in enumerate(((-6, 3.7, 40), (-3.5, 2.4, 28), (-1, 3.5, 36), (2, 2.2, 30), (4.5, 3.8, 44),
                                      (7, 2.6, 26))):
        near.append(image("Stone%d" % (i + 1), (CENTRE_X + x, y), (size * 1.6, size), p["stone"], -9, p["stones"]))
    children = [{"name": "layers", "children": [layer("Far", 0.9, 0.5, far), layer("Mid", 0.5, 0.25, mid),
                                                layer("Near", 0, 0, near)]}]
    if "crowd" not in p:
        return {"name": name, "components": [{"type": "Views.Battle.BattleBackgroundView"}], "children": children}
    children += [crowd("CrowdLeft", CENTRE_X - 6, p["crowd"]), crowd("CrowdRight", CENTRE_X + 6, p["crowd"])]
    return {"name": name, "components": [{"type": "Views.Battle.BazaarBackgroundView", "crowdLeft": "CrowdLeft",
                                          "crowdRight": "CrowdRight"}], "children": children}


def crowd(name, x, colour):
    """A row of heads on the ground just below the horizon, behind the units' lanes; the bazaar
    background moves it along with its side's spawner."""
    heads = [image("Head%d" % (i + 1), (dx, 0.08 * (i % 2)), (34, 34), colour, -8, "disc")
             for i, dx in enumerate((-0.8, -0.4, 0, 0.4, 0.8))]
    return {"name": name, "position": [x, HORIZON - 0.45, 0], "children": heads}


def main():
    entries = [{"name": PATH + name + ".prefab", "kind": "template", "json": background(name, p)}
               for name, p in PLACES.items()]
    out = os.path.join(FIXTURES, "assetpacks", "src", "backgrounds.json")
    with open(out, "w") as f:
        f.write("{\n  \"entries\": [\n")
        f.write(",\n".join("    " + json.dumps(e, separators=(", ", ": ")) for e in entries))
        f.write("\n  ]\n}\n")
    print(out)


if __name__ == "__main__":
    main()
