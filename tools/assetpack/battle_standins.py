#!/usr/bin/env python3
"""Writes stand-in art for what the battle field shows and the fixture packages have no art for
(standard library only):

  assetpacks/src/ui/unit_hp_bars.json        ("ui" package) the units' HP bar objects
                                             "Battle/UnitUIMob" and "Battle/UnitUIUser"
  assetpacks/src/effects/battle_standins.json ("effects" package) the effects the unit views
                                             show: the damage and heal number
                                             "BattleText/damage_num", the battle texts
                                             "BattleText/<team>/<text>", hit flashes, the
                                             monster spawn and the death effects, and the
                                             effects of the heroes' kits (their own hits,
                                             heal and buff marks, ground areas, NKAHO's
                                             spores, CARTER's speakers)

Usage: battle_standins.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

Like the icon stand-ins (valu_icons.py) an effect is a backdrop and a shape of fixture_sprites.py
in its kind's own colour, drawn on a world-space canvas at the effect's place: a hit flash is a
small bright disc (with the hit's sound), a unit's field effect a violet diamond, a death effect a dark burst (a star) with a cross over it, the spawn effect a
flat ring of light on the ground under the monster's feet; a number is drawn in the battle font ("number") and a text in the main font, each in
its team's colour. An effect id that another part of the package already holds is left to it. An
HP bar is the bar object the unit views lend from the battle's interface pool: a gauge and a back
gauge over a dark frame, and a shield bar above it, in a space of 140 units per field unit (the
bar width rule of the views). Run it again after adding an effect id below, then re-pack the
"effects" and "ui" packages with assetpack.py.
"""
import glob
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
EFFECTS = "Assets/Editor/Resources/TypeB/Effects/"
UI = "Assets/Editor/Resources/TypeB/UI/"

TEAMS = ("User", "Enemy")
# The crowd-control kinds a unit can be immune to (the battle's CCType names).
CC_TYPES = ("STUN", "CURSE", "SHACKLE", "BANISH", "GRABBED", "AIRBORNE", "DISARM", "SLEEP", "SHRINK", "ENLARGE",
            "CHARM", "PUPPET", "FEAR", "TAUNT", "SILENCE", "HILL_STUN")
# The texts of a battle text id and what they read.
TEXTS = {"Dodge": "Dodge", "Miss": "Miss", "Protector": "Guard"}
# Hit effects the fixture's units and missiles ask for, with the sound each plays.
HIT_EFFECTS = {"damage_001": ["SFX_HIT"], "damage_critical": ["SFX_HIT"], "shield_damage_blue_001": ["SFX_HIT"]}
# Hit effects of the heroes' own kits, each in its own colour: the second plain hit of the
# heroes that strike in pairs and waves, HILL's heart hits (plain and critical), SMIRE's
# blossoms and SALVADOR's tattoo hits.
KIT_HIT_EFFECTS = dict({"damage_002": [1, 0.8, 0.45, 0.9], "damage_heart_001": [1, 0.5, 0.75, 0.9],
                        "damage_heart_critical": [1, 0.3, 0.6, 0.95], "damage_blossom_001": [1, 0.75, 0.85, 0.9],
                        "damage_blossom_002": [1, 0.65, 0.8, 0.9], "damage_blossom_critical": [1, 0.45, 0.7, 0.95]},
                       **{"damage_tatoo_%03d" % n: [0.3, 0.75, 0.7, 0.9] for n in range(1, 7)})
# Areas a kit lays on the ground for a while, flat under the units: VUZUVOZ's ward areas, the
# healing one of his skill's dishes and the one of his plain attack's dish.
AREA_EFFECTS = {"heal_area_2": [0.35, 0.95, 0.45, 0.45], "dish_wp_area_2": [1, 0.6, 0.25, 0.45]}
# Effects a unit shows on its body for a while: a heal's glow, a buff's mark (an arrow up,
# here a diamond), each with its mark.
BODY_EFFECTS = {"heal_1": ([0.35, 0.95, 0.45, 0.85], "disc", "+"), "BE/BUFF_AD_DEF": ([1, 0.75, 0.3, 0.85], "diamond", "^")}
# Field effects of the heroes' skills: NKAHO's spore cloud ahead of her.
SKILL_EFFECTS = {"Skill/nkaho_classic_spore_shot_1": [0.7, 0.85, 0.35, 0.6]}
# Field effects of the units' moves (an assassin's warp out and in).
FIELD_EFFECTS = ("Attack/assassin_warp_01", "Attack/assassin_warp_02")
# The monster spawn effect and the skill's charge (a unit's body effect).
SPAWN_EFFECTS = ("monster_spawn_fx_01", "skill_charge_eff")
# The death effects: the field configuration's (a hero's), and a monster's body effects.
DEATH_EFFECTS = ("Dead/gravestone_1", "Dead/gravestone_3", "death", "death_boss")
# CARTER's speakers, one for each step of his volume stack (1 to 5), which his view places on
# his body box and shows one at a time (every skin of his uses the classic ones).
SPEAKER_EFFECTS = tuple("Attack/carter_classic_speaker_eff_%03d" % n for n in range(1, 6))

# Canvas units per field unit of the effects' canvases.
EFFECT_SCALE = 0.01
TEAM_COLOURS = {"User": [0.55, 0.85, 1, 1], "Enemy": [1, 0.85, 0.35, 1]}


def rect(size, pivot=(0.5, 0.5), anchor=(0.5, 0.5), position=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-inset, -inset]}


def canvas(scale, order=0):
    return {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": order, "worldScale": scale}


def image(colour, sprite=None, **extra):
    c = {"type": "Image", "color": colour, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value, font, size, colour):
    return {"type": "Text", "text": value, "font": font, "fontSize": size, "alignment": "MiddleCenter",
            "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "color": colour, "raycastTarget": False}


def entry(prefix, path, root):
    return {"name": prefix + path + ".prefab", "kind": "template", "json": root}


def damage_number():
    """The number object of the unit views: its popup, and the "uiCont" that rises with the
    number's text (the popup sets the number and its colour)."""
    return {"name": "damage_num", "components": [{"type": "Views.Components.DamageNumPopup"}],
            "children": [{"name": "uiCont", "components": [rect((160, 48)), canvas(EFFECT_SCALE, 2)],
                          "children": [{"name": "Number", "components": [
                              stretch(), text("", "number", 34, [1, 1, 1, 1])]}]}]}


def battle_text(name, value, team):
    return {"name": name, "components": [rect((200, 44)), canvas(EFFECT_SCALE, 2)],
            "children": [{"name": "Text", "components": [stretch(), text(value, "main", 26, TEAM_COLOURS[team])]}]}


def shape_effect(name, size, backdrop, shape, colour, mark=None, sounds=None, height=None, order=1):
    """A square effect of `size`, or one `height` high: a flat mark on the ground round a unit's
    feet, which lies under what stands on it (a canvas sorted below 0 draws behind the field's
    units and over the background's ground, sorted from -10 down)."""
    children = [{"name": "Shape", "components": [stretch(min(size, height or size) * 0.2), image(colour, "icon_shape_" + shape)]}]
    if mark:
        children.append({"name": "Mark", "components": [stretch(), text(mark, "main", int(size * 0.45), [1, 1, 1, 0.9])]})
    return {"name": name, "components": [rect((size, height or size)), canvas(EFFECT_SCALE, order)] +
            ([image(backdrop, "icon_shape_disc")] if backdrop else []) +
            ([{"type": "Views.EffectSoundPlayer", "SoundIDs": sounds}] if sounds else []),
            "children": children}


# How the effects a body shows on itself sit on it (on the body box, scaled to it).
BODY_EFFECT_ART = {
    "skill_charge_eff": {"artType": "Anchor", "Anchor": [0, 0.5], "ScaleType": "FitMax"},
    "death": {"artType": "Anchor", "Anchor": [0, 0.3], "ScaleType": "FitWidth"},
    "death_boss": {"artType": "Anchor", "Anchor": [0, 0.4], "ScaleType": "FitMax"},
    "heal_1": {"artType": "Anchor", "Anchor": [0, 0.55]},
    "BUFF_AD_DEF": {"artType": "Anchor", "Anchor": [0.35, 1.0]},
}


def with_body_art(entries):
    """The entries, the body effects among them carrying their art settings."""
    for e in entries:
        art = BODY_EFFECT_ART.get(e["json"]["name"])
        if art is not None:
            e["json"]["components"].append(dict({"type": "Views.UnitEffectArtInfo"}, **art))
    return entries


def effects():
    out = [entry(EFFECTS, "BattleText/damage_num", damage_number())]
    for team in TEAMS:
        for key, value in TEXTS.items():
            out.append(entry(EFFECTS, "BattleText/%s/%s" % (team, key), battle_text(key, value, team)))
        for cc in CC_TYPES:
            out.append(entry(EFFECTS, "BattleText/%s/ImmuneCC_%s" % (team, cc), battle_text("ImmuneCC_" + cc, "Immune", team)))
    for hit, sounds in HIT_EFFECTS.items():
        out.append(entry(EFFECTS, hit, shape_effect(hit, 56, None, "disc", [1, 0.95, 0.6, 0.9], sounds=sounds)))
    for field in FIELD_EFFECTS:
        out.append(entry(EFFECTS, field, shape_effect(field.rsplit("/", 1)[-1], 80, None, "diamond", [0.7, 0.5, 1, 0.7])))
    for spawn in SPAWN_EFFECTS:
        # A ring of light on the ground where the monster comes, under its feet: the monster
        # stands in view over it.
        out.append(entry(EFFECTS, spawn, shape_effect(spawn, 120, [0.55, 0.35, 0.9, 0.35], "hexagon", [0.8, 0.65, 1, 0.6],
                                                      height=34, order=-5)))
    for death in DEATH_EFFECTS:
        out.append(entry(EFFECTS, death, shape_effect(death.rsplit("/", 1)[-1], 90, [0.1, 0.08, 0.12, 0.6], "star",
                                                      [0.45, 0.42, 0.5, 0.95], "+")))
    for hit, colour in KIT_HIT_EFFECTS.items():
        out.append(entry(EFFECTS, hit, shape_effect(hit, 56, None, "disc", colour, sounds=["SFX_HIT"])))
    for body, (colour, shape, mark) in BODY_EFFECTS.items():
        out.append(entry(EFFECTS, body, shape_effect(body.rsplit("/", 1)[-1], 60, None, shape, colour, mark)))
    for area, colour in AREA_EFFECTS.items():
        # An ellipse lying on the ground: the discs stretched to the area's width.
        ground = shape_effect(area, 220, colour, "disc", colour[:3] + [0.3], height=50, order=-5)
        for c in ground["components"] + ground["children"][0]["components"]:
            if c["type"] == "Image":
                c["preserveAspect"] = False
        out.append(entry(EFFECTS, area, ground))
    for skill, colour in SKILL_EFFECTS.items():
        cloud = shape_effect(skill.rsplit("/", 1)[-1], 160, [0.5, 0.65, 0.25, 0.3], "disc", colour, height=110)
        cloud["children"].append({"name": "spores", "components": [{"type": "ParticleSystem"}]})
        out.append(entry(EFFECTS, skill, cloud))
    for step, speaker in enumerate(SPEAKER_EFFECTS, 1):
        out.append(entry(EFFECTS, speaker, speaker_effect(speaker.rsplit("/", 1)[-1], step)))
    return out


def speaker_effect(name, step):
    """A speaker beside the body's shoulder, larger and warmer with each step of the stack and
    marked with it; its sound waves a particle system, which the battle's pause stops."""
    warm = (step - 1) / 4.0
    effect = shape_effect(name, 44 + 9 * step, [0.15, 0.12, 0.1, 0.75], "square", [1, round(0.8 - 0.45 * warm, 3), 0.3, 0.95],
                          str(step), order=2)
    effect["components"].append({"type": "Views.UnitEffectArtInfo", "artType": "Anchor", "Anchor": [0.55, 0.8]})
    effect["children"].append({"name": "waves", "components": [{"type": "ParticleSystem"}]})
    return effect


def bar(name, kind, colour, back, position, height):
    """One bar of the HP bar object: a dark frame, the back gauge and the gauge (both filled
    from the left), the bar widget on the frame (the shield bar with its marker)."""
    filled = {"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 1}
    return {"name": name, "components": [
                rect((100, height), pivot=(0.5, 0), anchor=(0.5, 1), position=position),
                image([0.08, 0.08, 0.1, 0.85]),
                {"type": "UIHp", "HPType": kind, "GaugeBar": "Gauge", "BackGaugeBar": "BackGauge"}]
            + ([{"type": "UI.UIShieldHP"}] if kind == "Shield" else []),
            "children": [{"name": "BackGauge", "components": [stretch(2), image(back, **filled)]},
                         {"name": "Gauge", "components": [stretch(2), image(colour, **filled)]}]}


def hp_bar(name, for_mob):
    """A unit's HP bar object: its rectangle stands on the unit's feet and is fitted to 1.3 times
    the body's height (in field units, on a canvas of one unit per field unit); the bars stand on
    its top, in a space of 140 units per field unit."""
    gauge = [0.92, 0.28, 0.22, 1] if for_mob else [0.25, 0.85, 0.35, 1]
    return {"name": name,
            "components": [rect((1, 1), pivot=(0.5, 0)), canvas(1, 1),
                           {"type": "Views.Components.BattleUnitUI", "ForMob": for_mob}],
            "children": [{"name": "Bars", "components": [
                              dict(rect((0, 0), pivot=(0.5, 0), anchor=(0.5, 1)), scale=[1 / 140, 1 / 140])],
                          "children": [bar("HP", "HP", gauge, [1, 0.85, 0.6, 0.9], (0, 0), 12),
                                       bar("Shield", "Shield", [0.6, 0.75, 1, 1], [0.85, 0.9, 1, 0.9], (0, 14), 8)]}]}


def held(packs, package, out_path):
    """The template names the package's other parts already hold."""
    names = set()
    for path in [os.path.join(packs, package + ".json")] + glob.glob(os.path.join(packs, package, "*.json")):
        if os.path.abspath(path) == os.path.abspath(out_path):
            continue
        with open(path, encoding="utf-8") as f:
            names.update(e["name"] for e in json.load(f).get("entries", []))
    return names


def write(path, entries):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"entries": entries}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote %d entries to %s" % (len(entries), path))


def main():
    packs = os.path.join(FIXTURES, "assetpacks", "src")
    effects_path = os.path.join(packs, "effects", "battle_standins.json")
    have = held(packs, "effects", effects_path)
    write(effects_path, with_body_art([e for e in effects() if e["name"] not in have]))
    bars_path = os.path.join(packs, "ui", "unit_hp_bars.json")
    have = held(packs, "ui", bars_path)
    bars = [entry(UI, "Battle/UnitUIMob", hp_bar("UnitUIMob", True)), entry(UI, "Battle/UnitUIUser", hp_bar("UnitUIUser", False))]
    write(bars_path, [e for e in bars if e["name"] not in have])


if __name__ == "__main__":
    main()
