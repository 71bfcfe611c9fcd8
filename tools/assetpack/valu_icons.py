#!/usr/bin/env python3
"""Writes the icons of the fixture game data's valuables into the "ui_image" package's manifest
part assetpacks/src/ui_image/valu_icons.json (standard library only).

Usage: valu_icons.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

Every valuable and unit the fixture game data holds gets the icon picture its rows name, unless
the package already has one: an item "UIImage/IconImage/Item/<category>/<icon name or id>", a
currency "UIImage/IconImage/Currency/<type>", a gear piece
"UIImage/IconImage/Gear/<specialty>_<part>_<icon or name>" and a unit's portrait icon
"UIImage/IconImage/Unit/<its thumbnail's name>" (drawn as the card's thumbnail, so that one hero
looks alike in both); an item's picture is also written where the
shop's goods strips load it by id ("UIImage/ValuIcons/<id>" for a material,
"UIImage/InventoryIcons/<id>" for a ticket, piece, drop, box or choice). The cards' pictures come with them: a gear
card's "UIImage/GearThumbnails/<specialty>_<part>_<name>", a relic card's
"UIImage/<the relic's icon path>", the abyss buffs' rows' "UIImage/IconImage/Debuff/
DUNGEON_DEBUFF_<specialty>", and a monster card's "UI/Common/MonsterCardIcon/<enchant item id>",
which lives in the "ui" package (assetpacks/src/ui/monster_card_icons.json). Every ownable hero
family gets its silhouette "Units/Silhouette/<family>_sil" in the "units" package
(assetpacks/src/units/silhouettes.json): a dark figure with the family's initials, which the
summon result cards show until they open. An icon is a
backdrop and a shape (the shapes of fixture_sprites.py, one per kind) in the kind's own colour,
with the id's initials over them (for a gear piece, its name's alone), so that icons of different
kinds and valuables tell apart. Unit pieces show their unit's portrait and get none. Run it
again after adding rows, then re-pack the package with assetpack.py.
"""
import colorsys
import glob
import hashlib
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
PREFIX = "Assets/Editor/Resources/TypeB/UIImage/IconImage/"
SHAPES = ("disc", "diamond", "square", "hexagon", "star", "shield")
# The shape of each kind (the others take one by the kind's name).
KIND_SHAPES = {"unit": "shield", "currency": "disc", "material": "hexagon", "enchant": "diamond", "gear": "shield",
               "selectable": "square", "gachaticket": "star", "gachapiece": "star"}


# The item categories whose picture is also loaded from "UIImage/InventoryIcons/<item id>".
INVENTORY_ICON_CATEGORIES = ("gachapiece", "gachaticket", "stagedrop", "stagedropall", "valubox", "selectable")


def digest(text):
    return int(hashlib.sha1(text.encode()).hexdigest(), 16)


def colour(hue, saturation, value, alpha=1):
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return [round(r, 3), round(g, 3), round(b, 3), alpha]


def initials(name):
    """The id's initials: the first letter of each of its words ('_' splits them), at most three;
    a one-word id its first two letters."""
    words = [w for w in name.replace("-", "_").split("_") if w]
    if len(words) == 1:
        return words[0][:2].capitalize()
    return "".join(w[0] for w in words[:3]).upper()


def label(name, kind):
    """What an icon reads: the id's initials; a gear piece's those of its name alone, since its
    specialty and part ("TNK_GA_") are shared by many pieces."""
    if kind == "gear" and name.count("_") >= 2:
        return initials(name.split("_", 2)[2])
    return initials(name)


def icon(name, kind):
    hue = (digest(kind) % 360) / 360.0
    shape = KIND_SHAPES.get(kind, SHAPES[digest(kind) % len(SHAPES)])
    stretch = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {
        "name": name,
        "components": [stretch, {"type": "Image", "color": colour(hue, 0.45, 0.3), "raycastTarget": False},
                       {"type": "UI.Icons.IconImage"}],
        "children": [
            {"name": "Shape", "components": [
                dict(stretch, sizeDelta=[-12, -12]),
                {"type": "Image", "sprite": "icon_shape_" + shape, "color": colour(hue, 0.6, 0.9), "raycastTarget": False,
                 "preserveAspect": True}]},
            {"name": "Initials", "components": [
                dict(stretch, sizeDelta=[-8, -8]),
                # Small enough for the smallest slot an icon is shown in (a price's 26 px thumbnail).
                {"type": "Text", "text": label(name, kind), "font": "main", "fontSize": 14, "alignment": "MiddleCenter",
                 "color": [1, 1, 1, 1], "raycastTarget": False}]},
        ],
    }


def portrait(name, thumbnail):
    """A unit's icon drawn as its card's thumbnail (the same backdrop, head and body colours), in
    proportions of the slot, so that one hero looks alike as an icon and as a card."""
    def part(anchor_min, anchor_max, colour_of):
        return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, {"type": "Image", "color": colour_of, "raycastTarget": False}
    def colour_of(node):
        return next(c["color"] for c in node["components"] if c["type"] == "Image")
    parts = {c["name"]: c for c in thumbnail.get("children", [])}
    backdrop = part([0, 0], [1, 1], colour_of(thumbnail))
    head = part([0.25, 0.42], [0.75, 0.92], colour_of(parts["Head"]))
    body = part([0.1, 0], [0.9, 0.4], colour_of(parts["Body"]))
    return {
        "name": name,
        "components": [backdrop[0], backdrop[1], {"type": "UI.Icons.IconImage"}],
        "children": [{"name": "Body", "components": list(body)}, {"name": "Head", "components": list(head)}],
    }


def silhouette(family):
    """A hero family's dark figure: the unit shape unlit over the card's back, in a hue of the
    family's own, so that cards of different heroes tell apart before they open (no text: the
    card's own mark lies over the figure's middle)."""
    stretch = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    hue = (digest(family) % 360) / 360.0
    return {
        "name": family + "_sil",
        "components": [stretch],
        "children": [
            {"name": "Figure", "components": [
                dict(stretch, sizeDelta=[-24, -24]),
                {"type": "Image", "sprite": "icon_shape_" + KIND_SHAPES["unit"], "color": colour(hue, 0.35, 0.22),
                 "raycastTarget": False, "preserveAspect": True}]}
        ],
    }


def rows(table):
    with open(os.path.join(FIXTURES, "gamedata", "tables", table + ".json"), encoding="utf-8") as f:
        return json.load(f)["rows"]


def main():
    packs = os.path.join(FIXTURES, "assetpacks", "src")
    out_path = os.path.join(packs, "ui_image", "valu_icons.json")
    have = set()
    for path in [os.path.join(packs, "ui_image.json")] + glob.glob(os.path.join(packs, "ui_image", "*.json")):
        if os.path.abspath(path) == os.path.abspath(out_path):
            continue
        with open(path, encoding="utf-8") as f:
            have.update(e["name"] for e in json.load(f).get("entries", []))
    wanted = []
    for row in rows("Currency"):
        wanted.append(("Currency/" + row["type"], row["type"], "currency"))
    for row in rows("Item"):
        if row.get("category") == "unitpiece":
            continue
        name = row.get("iconName") or row["id"]
        wanted.append(("Item/%s/%s" % (row["category"], name), name, row["category"]))
    # The shop's goods strips and the reward cards load an item's picture by its id: a material
    # from "UIImage/ValuIcons/", a ticket, piece, drop, box or choice from "UIImage/InventoryIcons/".
    for row in rows("Item"):
        name = row.get("iconName") or row["id"]
        if row.get("category") == "material":
            wanted.append(("../ValuIcons/" + row["id"], name, row["category"]))
        elif row.get("category") in INVENTORY_ICON_CATEGORIES:
            wanted.append(("../InventoryIcons/" + row["id"], name, row["category"]))
    # Units (heroes, monsters, summons) whose portrait icon the package lacks: the cards and
    # the zone entry's opponents show them.
    for row in rows("Unit"):
        path = row.get("thumbnailPrefabPath", "")
        if path.startswith("UnitThumbnails/"):
            name = path[len("UnitThumbnails/"):]
            wanted.append(("Unit/" + name, name, "unit"))
    for row in rows("Gear"):
        name = "%s_%s_%s" % (row["specialty"], row["part"], row.get("iconID") or row.get("nameID", ""))
        wanted.append(("Gear/" + name, name, "gear"))
    # The abyss buffs' rows, one per specialty a buff raises.
    for specialty in ("TNK", "FLEX", "SPT"):
        name = "DUNGEON_DEBUFF_" + specialty
        wanted.append(("Debuff/" + name, name, "debuff"))
    # The cards' pictures, under the package's own folders.
    for row in rows("Gear"):
        name = "%s_%s_%s" % (row["specialty"], row["part"], row.get("nameID", ""))
        wanted.append(("../GearThumbnails/" + name, name, "gear"))
    for row in rows("Relic"):
        if row.get("iconPrefabPath"):
            wanted.append(("../" + row["iconPrefabPath"], row["iconPrefabPath"].rsplit("/", 1)[-1], "relic"))
    # The cards' thumbnails, which the units' icons are drawn after.
    with open(os.path.join(packs, "unit_thumbnails.json"), encoding="utf-8") as f:
        thumbnails = {e["json"]["name"]: e["json"] for e in json.load(f)["entries"] if e.get("kind") == "template"}
    entries = []
    seen = set()
    for path, name, kind in wanted:
        full = os.path.normpath(PREFIX + path) + ".prefab"
        if full in have or full in seen:
            continue
        seen.add(full)
        look = portrait(name, thumbnails[name]) if kind == "unit" and name in thumbnails else icon(name, kind)
        entries.append({"name": full, "kind": "template", "json": look})
    # The shapes' sprites.
    for shape in SHAPES:
        entries.append({"name": "Assets/Editor/Resources/TypeB/UIImage/Sprite/icon_shape_%s.png" % shape, "kind": "bytes",
                        "file": "../sprites/icon_shape_%s.png" % shape})
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump({"entries": entries}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d icons" % (out_path, len(entries) - len(SHAPES)))
    # The monster cards' pictures, in the "ui" package: one per enchant item (the alchemist's
    # cards and the library's monster book show them).
    ui_path = os.path.join(packs, "ui", "monster_card_icons.json")
    ui_have = set()
    for path in [os.path.join(packs, "ui.json")] + glob.glob(os.path.join(packs, "ui", "*.json")):
        if os.path.abspath(path) == os.path.abspath(ui_path):
            continue
        with open(path, encoding="utf-8") as f:
            ui_have.update(e["name"] for e in json.load(f).get("entries", []))
    cards = []
    for row in rows("Item"):
        if row.get("category") != "enchant":
            continue
        full = "Assets/Editor/Resources/TypeB/UI/Common/MonsterCardIcon/%s.prefab" % row["id"]
        if full not in ui_have:
            cards.append({"name": full, "kind": "template", "json": icon(row["id"], "monstercard")})
    with open(ui_path, "w", encoding="utf-8") as f:
        json.dump({"entries": cards}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d icons" % (ui_path, len(cards)))
    # The hero families' silhouettes, in the "units" package.
    units_path = os.path.join(packs, "units", "silhouettes.json")
    units_have = set()
    for path in [os.path.join(packs, "units.json")] + glob.glob(os.path.join(packs, "units", "*.json")):
        if os.path.abspath(path) == os.path.abspath(units_path):
            continue
        with open(path, encoding="utf-8") as f:
            units_have.update(e["name"] for e in json.load(f).get("entries", []))
    silhouettes = []
    for family in sorted({row["family"].lower() for row in rows("Unit") if row.get("ownable") and row.get("family")}):
        full = "Assets/Editor/Resources/TypeB/Units/Silhouette/%s_sil.prefab" % family
        if full not in units_have:
            silhouettes.append({"name": full, "kind": "template", "json": silhouette(family)})
    with open(units_path, "w", encoding="utf-8") as f:
        json.dump({"entries": silhouettes}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d silhouettes" % (units_path, len(silhouettes)))


if __name__ == "__main__":
    main()
