#!/usr/bin/env python3
"""Writes the fixture packages' unit bodies from the fixture game data (standard library only).

Usage: unit_bodies.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

For every unit row of the game data whose body the packages do not hold yet it writes
  units/bodies.json      the body template "Units/<body>" (art settings and skeleton) and its
                         skeleton data "Units/<body>/<body>_SkeletonData" (animations with their
                         events, the shot and effect bones, the body box, the body skin)
  unit_info/bodies.json  the body's timing asset "UnitInfo/<body>" (the frames of its attack and
                         skill hits and every named frame the skills time themselves by)
  effects/views.json     the simple-effect container, the missiles the bodies and skills fire
                         and the hit effects the bodies show
  effects/skins.json     for every hero family without a skin-effect table of its own in the
                         "effects" manifest, its table "Effects/SkinEffectSOs/<family>" with the
                         keys its skills read (SKIN_KEYS); the effects and missiles those keys
                         name, in these tables and in the hand-written ones (a key a hand-written
                         table lacks is reported and the run fails)
as part files of the "units", "unit_info" and "effects" manifests. Heroes that reach 3 or more
fire missiles (supports lob them), the others strike. Run it again after adding unit rows, then
re-pack the three packages with assetpack.py.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
SRC = os.path.join(FIXTURES, "assetpacks", "src")
PREFIX = "Assets/Editor/Resources/TypeB/"

# Frames (30 a second) of the hits of attack motions 1-6 and skill motions 1-6.
ATTACK_FRAMES = [9, 12, 15, 18, 21, 24]
SKILL_FRAMES = [12, 18, 24, 30, 36, 42]
# The named frames the skills and moves time themselves by.
ATTACK_CUSTOM = [("atk_interval", 6), ("attack1_end", 6), ("SE_NormalAtkThrow", 3), ("first_atk_post_delay", 6),
                 ("second_atk_pre_delay", 6), ("meteor_start", 10), ("pene_atk_duration", 15), ("recovery", 30),
                 ("skill_1", 12), ("skill_atk_2", 18), ("skill_fire", 27), ("skill_hit", 21), ("skill_stun", 18),
                 ("skill_second_1", 10), ("skill_second_2", 20), ("skill_second_3", 30), ("skill_eff_1", 10),
                 ("skill_eff_2", 15), ("skill_eff_3", 20)]
MOVE_CUSTOM = [("dash_start", 6), ("dash_end", 12), ("dash_landed", 9), ("dig_down_skill", 9), ("dig_up", 15),
               ("dig_down_normal", 9)]
# Bones the skills and views name besides the shot bone.
BONES = [("shot_eff", 0.3, 0.6), ("head", 0.0, 1.0), ("p_eff_heal_1", 0.25, 0.55), ("chain", 0.2, 0.5)]
# Bones of single bodies: DADIDUZA's chain leaves her hand, in front of her (the art faces left,
# so front is -x); DOVI and her sub-unit hold the ends of the shadow chain low on the body.
OWN_BONES = {"dadiduza_classic": [("chain_eff", -0.25, 0.55)], "dovi_classic": [("chain_shadow", 0.0, 0.2)],
             "dovi_classic_subunit": [("chain_shadow", 0.0, 0.2)]}

ARROW = "Effects/Missiles/eff_arrow"
ORB = "Effects/Missiles/eff_orb"
# Missiles the skills fire by a fixed name.
SKILL_MISSILES = ["Effects/Missiles/eff_shot_heal", "Effects/Missiles/eff_dark_shot_2"]
# The skin-effect keys the heroes' skills read, per family. A key that holds "MISSILE", or is
# written "MISSILE:<key>", names a missile path ("Effects/Missiles/eff_<family>_<key>"); the
# others name an effect id ("fx_<family>_<key>").
SKIN_KEYS = {
    "HEIDI": ["COW_L_1", "COW_L_2", "COW_L_3", "COW_R_1", "COW_R_2", "COW_R_3"],
    "HILL": ["HIT_EFF", "CRI_EFF"],
    "RIR_UDE": ["BUFF_EFF_1", "BUFF_EFF_2", "DEBUFF_EFF", "N_MISSILE_1", "N_MISSILE_2", "NORMAL_HIT_EFF"],
    "ROZUV": ["MISSILE:SKILL", "MISSILE:HEAL_1", "MISSILE:HEAL_2", "MISSILE:HEAL_3"],
    "ZURE": ["MISSILE_1", "MISSILE_2"],
    # Families with a hand-written table in the effects manifest: the tool checks it has the keys
    # and writes the effects and missiles they name.
    "CLING": ["MISSILE:CLOCK_HANDS_1", "MISSILE:CLOCK_HANDS_2"],
    "SALVADOR": ["FINISH_HIT"],
    "SMIRE": ["HIT_EFF_1", "HIT_EFF_2", "CRI_EFF"],
    "VUZUVOZ": ["DISH_MISSILE_%d" % n for n in range(1, 7)],
    "ZIZUVADAZ": ["DMG_EFF_1", "DMG_EFF_2"] + ["A_EFF_IDS_%d" % n for n in range(1, 10)],
    # A monster family: the wolf's skill strikes with its table's hit effect.
    "WOLF": ["HIT_EFF"],
}
HIT = "fx_hit_slash"
CRI_HIT = "fx_hit_critical"
# The animator of every body: the states its parameters switch between (the clips of the
# skeleton data), on the body's own object, so its tint component finds the body's renderer.
BODY_STATES = [("idle", 1.0, True), ("move", 0.8, True), ("run", 0.6, True), ("attack", 1.0, False),
               ("stun", 1.0, True), ("dead", 1.0, False)] + [("skill_%d" % n, 1.5, False) for n in range(1, 7)]


def body_animator():
    # A transition without "from" leaves any other state.
    transitions = [{"to": "attack", "conditions": [{"trigger": "attack"}]}]
    transitions += [{"to": "skill_%d" % n, "conditions": [{"trigger": "SKILL_skill_%d" % n}]} for n in range(1, 7)]
    for s in ["attack"] + ["skill_%d" % n for n in range(1, 7)]:
        transitions.append({"from": s, "to": "idle", "conditions": [{"trigger": "stop_attack"}]})
        transitions.append({"from": s, "to": "idle", "exitTime": True})
    transitions += [{"from": "idle", "to": "move", "conditions": [{"if": "moving"}]},
                    {"from": "move", "to": "run", "conditions": [{"if": "running"}]},
                    {"from": "run", "to": "move", "conditions": [{"ifNot": "running"}]},
                    {"from": "move", "to": "idle", "conditions": [{"ifNot": "moving"}]},
                    {"from": "run", "to": "idle", "conditions": [{"ifNot": "moving"}]},
                    {"to": "stun", "conditions": [{"trigger": "stun"}]},
                    {"from": "stun", "to": "idle", "conditions": [{"trigger": "stop_stun"}]},
                    {"to": "dead", "conditions": [{"trigger": "dead"}]}]
    states = [dict({"name": n, "clipLength": length}, **({"loop": True} if loop else {})) for n, length, loop in BODY_STATES]
    return {"type": "Animator", "controller": {"name": "unit_body", "defaultState": "idle", "states": states,
                                               "transitions": transitions}}


# The tuning of the missiles the bodies fire: the arrow turns along its flight, the orb spins;
# both name their hit effects and sounds.
MISSILE_ART = {
    "Effects/Missiles/eff_arrow": {"ApplyAngle": True, "HitEff": HIT, "CriEff": CRI_HIT},
    "Effects/Missiles/eff_orb": {"SpinSpeed": 1.0, "HitEff": "damage_001", "HitEffsMore": [HIT], "CriEff": CRI_HIT},
}
MISSILE_SOUNDS = {"HitSoundIDs": ["SFX_MISSILE_HIT"], "HitBySkillSoundIDs": ["SFX_MISSILE_HIT"]}


def load_rows(table):
    with open(os.path.join(FIXTURES, "gamedata", "tables", table + ".json"), encoding="utf-8") as f:
        return json.load(f)["rows"]


def existing_names(package):
    """Asset names the package's manifest holds itself (part files written here excluded)."""
    with open(os.path.join(SRC, package + ".json"), encoding="utf-8") as f:
        return {e["name"] for e in json.load(f)["entries"]}


def frame_time(frame):
    return round(frame / 30.0, 4)


def skeleton(body, skin_id, ranged):
    hit = ATTACK_FRAMES[0]
    animations = [
        {"name": "idle", "duration": 1.0},
        {"name": "move", "duration": 0.8},
        {"name": "run", "duration": 0.6},
        {"name": "stun", "duration": 1.0},
        {"name": "dead", "duration": 1.0},
        {"name": "attack", "duration": 1.0,
         "events": [{"name": "SE_NormalAtkBegin", "time": 0.0},
                    {"name": "SE_NormalAtkThrow" if ranged else "SE_NormalAtkMeleeHit", "time": frame_time(hit)}]},
    ]
    for n, frame in enumerate(SKILL_FRAMES, start=1):
        animations.append({"name": "skill_%d" % n, "duration": max(1.5, frame_time(frame) + 0.5),
                           "events": [{"name": "SE_SkillBegin", "time": 0.0},
                                      {"name": "SE_SkillTrigger", "time": frame_time(frame)}]})
    return {
        "name": body + "_SkeletonData",
        "animations": animations,
        "bones": [{"name": n, "x": x, "y": y} for n, x, y in BONES + OWN_BONES.get(body, [])],
        "boxes": [{"name": "box", "center": [0, 0.5], "halfExtents": [0.3, 0.5]}],
        "skins": [{"name": "default", "entries": ["body"]}, {"name": "body:%s_def" % skin_id, "entries": ["body", "head"]}],
    }


def art_info(stat, is_hero):
    reach = float(stat.get("atkRange", 0)) if stat else 0.0
    ranged = is_hero and reach >= 3
    support = stat is not None and stat.get("specialty") == "SPT"
    art = {"type": "Views.UnitArtInfo", "attackMotionType": "Attack1", "SkillType": "Skill1",
           "attackBehaviorType": "Melee", "NormalMeleeAtkHitEffects": [HIT], "NormalMeleeAtkCriHitEffects": [CRI_HIT],
           "ShotBoneName": "shot_eff"}
    if is_hero:
        # Every hero carries a missile: some skills throw the body's own even from close by.
        art["Projectile"] = ORB if support else ARROW
    if ranged:
        art["attackBehaviorType"] = "CurveFire" if support else "FollowFire"
    return art, ranged


# Bodies that throw a missile of their own kind instead of the common ones (the anchor on its
# chain; its art template is in effects/chain.json).
OWN_PROJECTILES = {"dadiduza_classic": "Effects/Missiles/eff_dadiduza_anchor"}


def skin_tables(missile, effect):
    """The skin-effect tables of SKIN_KEYS' families that the effects manifest lacks, with the
    templates of the effects and missiles SKIN_KEYS' keys name in every table."""
    with open(os.path.join(SRC, "effects.json"), encoding="utf-8") as f:
        written = {e["name"]: e["json"] for e in json.load(f)["entries"]}
    entries, templates, missing = [], [], []
    for family, keys in SKIN_KEYS.items():
        name = PREFIX + "Effects/SkinEffectSOs/" + family + ".asset"
        view = family + "_CLASSIC"
        own = written.get(name, {}).get("effects", {}).get(view) if name in written else None
        table = {}
        for key in keys:
            kind, _, key = key.rpartition(":")
            is_missile = kind == "MISSILE" or "MISSILE" in key
            stem = "%s_%s" % (family.lower(), key.lower())
            if own is not None:
                if key not in own:
                    missing.append("%s %s" % (family, key))
                    continue
                value = own[key]
            else:
                value = ("Effects/Missiles/eff_" if is_missile else "fx_") + stem
                table[key] = value
            templates.append(missile(value, None) if is_missile else effect(value))
        if own is None:
            entries.append({"name": name, "kind": "data", "type": "Views.ActiveSkill.SkinViewEffectSO",
                            "json": {"defaultViewID": view, "effects": {view: table}}})
    if missing:
        sys.exit("the hand-written skin-effect tables lack the keys: " + ", ".join(missing))
    return entries + templates


def main():
    units = load_rows("Unit")
    stats = {r["id"]: r for r in load_rows("UnitStat")}
    have_units = existing_names("units")
    have_info = existing_names("unit_info")
    bodies, timings, seen = [], [], set()
    for u in units:
        path = u.get("prefabPath", "")
        if not path.startswith("Units/"):
            continue
        body = path[len("Units/"):]
        template = PREFIX + path + ".prefab"
        if body in seen or template in have_units:
            continue
        seen.add(body)
        stat = stats.get(u.get("unitStatID", ""))
        is_hero = bool(u.get("ownable")) or u["id"].endswith("_SUBUNIT") or u["id"].startswith("PLANTS_")
        art, ranged = art_info(stat, is_hero)
        if body in OWN_PROJECTILES:
            art["Projectile"] = OWN_PROJECTILES[body]
        bodies.append({"name": template, "kind": "template",
                       "json": {"name": body, "components": [{"type": "Renderer", "sortingLayer": "World - Stand"}, art,
                                                             {"type": "Views.SkeletonBody",
                                                              "skeletonData": path + "/" + body + "_SkeletonData"},
                                                             body_animator()]}})
        bodies.append({"name": PREFIX + path + "/" + body + "_SkeletonData.asset", "kind": "data",
                       "type": "Engine.SkeletonData", "json": skeleton(body, u.get("bodySkinID", body), ranged)})
        info = PREFIX + "UnitInfo/" + body + ".asset"
        if info in have_info:
            continue
        timing = {"AppearMotionFrame": 30, "CustomFrames": []}
        for n in range(6):
            timing["Attack%dEventFrame" % (n + 1)] = ATTACK_FRAMES[n]
            timing["Skill%dEventFrame" % (n + 1)] = SKILL_FRAMES[n]
        for name, frame in ATTACK_CUSTOM:
            timing["CustomFrames"].append({"MotionName": name, "EventType": "attack", "EventFrame": frame})
        for name, frame in MOVE_CUSTOM:
            timing["CustomFrames"].append({"MotionName": name, "EventType": "move", "EventFrame": frame})
        timings.append({"name": info, "kind": "data", "type": "Views.SpineInfo", "json": timing})

    missile = lambda name, colour: {
        "name": PREFIX + name + ".prefab", "kind": "template",
        "json": {"name": name.rsplit("/", 1)[-1],
                 "components": [{"type": "Renderer", "sortingLayer": "World - Effect"}] + (
                     [dict({"type": "Views.MissileArtInfo"}, **MISSILE_ART[name]),
                      dict({"type": "Views.MissileSoundInfo"}, **MISSILE_SOUNDS)] if name in MISSILE_ART else []),
                 "children": [{"name": "trail", "components": [{"type": "ParticleSystem"}]}]}}
    effect = lambda name: {
        "name": PREFIX + "Effects/" + name + ".prefab", "kind": "template",
        "json": {"name": name, "components": [{"type": "ParticleSystem"}]}}
    # The container draws nothing of its own (a damage number's digits stand in one); the two
    # shared hit effects have no art, so they draw a marker where the hit lands.
    effects = [{"name": PREFIX + "Effects/SimpleEffect.prefab", "kind": "template",
                "json": {"name": "SimpleEffect", "components": []}}]
    effects += [missile(m, None) for m in [ARROW, ORB] + SKILL_MISSILES]
    for e in [HIT, CRI_HIT]:
        marked = effect(e)
        marked["json"]["components"].insert(0, {"type": "Renderer", "sortingLayer": "World - Effect"})
        effects.append(marked)

    skins = skin_tables(missile, effect)
    for folder, name, entries in (("units", "bodies.json", bodies), ("unit_info", "bodies.json", timings),
                                  ("effects", "views.json", effects), ("effects", "skins.json", skins)):
        with open(os.path.join(SRC, folder, name), "w", encoding="utf-8") as f:
            json.dump({"entries": entries}, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("%s/%s: %d entries" % (folder, name, len(entries)))


if __name__ == "__main__":
    main()
