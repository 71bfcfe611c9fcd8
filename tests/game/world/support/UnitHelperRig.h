/*
 * Builds a complete World context from in-memory JSON rows, so the unit helper runs against known
 * numbers. The base tables are laid out first, a test's own tables replace them by name, and the
 * merged set becomes the holder that the queries, the helper and the world-instance service read.
 * The world-instance service calls back into the helper when it needs a UI-stat entity, so the two
 * work on the same entities. Tests then add units, parties and effect instances, and compare what
 * the helper computes. Units must be added before the parties and instances that name them by id.
 */
#pragma once
// A World context with the unit helper over a small game-data set given as JSON rows: one tank
// unit row "U_T" (rarity 1, family FAM_T, region ROYAL), a flexible "U_F" (rarity 1, family
// FAM_F, region PORT, no physical attack) and a supporter "U_S" (rarity 3, family FAM_S), the
// level and specialty constants and a few stat effects. Entities get their creation index as id.
//
//   UnitHelperTest::Rig rig;
//   WorldEntity* unit = rig.AddUnit("U_T", 10);
//   rig.helper.CalcUnitUIAD(rig.Eid(unit), "Default");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../AreaFixture.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/meta/GameDataQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldInstService.h"

namespace UnitHelperTest {

// Holds only a reference, so the holder must outlive it. The caches are built in this class's own
// constructor because data_ is set by then and QueryData() already dispatches to this override;
// neither would hold in the base constructor.
class FixedQueries final : public Meta::GameDataQueries {
public:
    explicit FixedQueries(const GameData::JsonObject::IGameData& data) : data_(data) { BuildQueryCaches(data); }

protected:
    const GameData::JsonObject::IGameData& QueryData() const override { return data_; }

private:
    const GameData::JsonObject::IGameData& data_;
};

// The arguments are spliced into the JSON as they are, so a quote or backslash in one breaks the
// row. The value is written as a bare number with six decimals: 10 becomes 10.000000, and anything
// finer than that is lost. With the defaults the effect carries no family condition.
inline std::string StatEffect(const std::string& id, const std::string& stat, const std::string& applyType, float value,
                              const std::string& useType = "SELF", const std::string& contentType = "ANY",
                              const std::string& familyType = "", const std::string& familyTeam = "ANY") {
    return R"({"effectID":")" + id + R"(","contentType":")" + contentType + R"(","useType":")" + useType +
           R"(","targetType":"ANY","familyType":")" + familyType + R"(","familyTypeTeam":")" + familyTeam +
           R"(","effApplyType":"SELF","effApplyCount":1,"rangeType":"CIRCLE","rangeValue":1000,"stat":")" + stat +
           R"(","applyType":")" + applyType + R"(","value":)" + std::to_string(value) + "}";
}

// Returns a fresh map on each call, so a test can replace tables without touching another rig.
// Rows refer to each other by id: a unit's unitStatID must exist in UnitStat, and its rarity picks
// the rows in UnitStatBonusLevel and HashtagCount.
inline WorldAreaTest::Tables BaseTables() {
    WorldAreaTest::Tables t;
    t["PassiveEffect_STAT_ValueFormat"] = "[]";
    t["Unit"] = R"([
 {"id":"U_T","unitStatID":"ST_T","family":"FAM_T","rarity":1,"ownable":true,"prefabPath":"Unit/U_T"},
 {"id":"U_F","unitStatID":"ST_F","family":"FAM_F","rarity":1,"ownable":true,"prefabPath":"Unit/U_F"},
 {"id":"U_S","unitStatID":"ST_S","family":"FAM_S","rarity":3,"ownable":true,"prefabPath":"Unit/U_S"}])";
    // Only ST_T names an active skill, passive skills and an upper passive, so skill tables
    // supplied by a test take effect through U_T. ST_F has zero attack delay and zero skill
    // cooldown, which exercises calculations that work with those two as zero.
    t["UnitStat"] = R"([
 {"id":"ST_T","specialty":"TNK","subspecialty":"TNK","faction":"TYPE_A","region":"ROYAL","monType":"NONE","activeSkillID":"AS_T","passiveSkillIDs":["PS_T"],"upperPassiveSkillID":"UP_T",
  "ad":10,"ad_up":1.5,"ap":4,"ap_up":0.5,"hp":100,"hp_up":10,"ad_def":5,"ad_def_up":2,"ap_def":3,"ap_def_up":1,
  "ad_dod":1,"ad_dod_up":0.5,"ap_dod":1,"ap_dod_up":0.5,"ad_hit":2,"ad_hit_up":1,"ap_hit":2,"ap_hit_up":1,
  "hp_restore":3,"criRate":10,"criDmg":150,"speed":2,"atkDelay":1.5,"skillCooltime":8,"atkRange":300,
  "ad_rate":100,"ap_rate":0},
 {"id":"ST_F","specialty":"FLEX","subspecialty":"FLEX","faction":"TYPE_B","region":"PORT","monType":"NONE",
  "ad":0,"ad_up":0,"ap":20,"ap_up":2,"hp":80,"hp_up":8,"ad_def":2,"ad_def_up":1,"ap_def":2,"ap_def_up":1,
  "criRate":5,"criDmg":150,"speed":3,"atkDelay":0,"skillCooltime":0,"atkRange":500,"ad_rate":0,"ap_rate":100},
 {"id":"ST_S","specialty":"SPT","subspecialty":"SPT","faction":"TYPE_A","region":"BAZ","monType":"NONE",
  "ad":5,"ad_up":1,"ap":5,"ap_up":1,"hp":90,"hp_up":9,"ad_def":1,"ad_def_up":1,"ap_def":1,"ap_def_up":1,
  "criRate":5,"criDmg":150,"speed":2,"atkDelay":1,"skillCooltime":10,"atkRange":400,"ad_rate":100,"ap_rate":100}])";
    // The growth columns work together with those of UnitStat. For U_T, ad_up 1.5 and the 2 here
    // give 3 AD per level above the first: level 3 has 10 + 2 * 3 = 16 AD before effects, level 5
    // has 10 + 4 * 3 = 22.
    t["UnitStatBonusLevel"] = R"([
 {"rarity":1,"innerLevel":1,"ad_up":2,"ap_up":1,"hp_up":3,"ad_def_up":1,"ap_def_up":1},
 {"rarity":3,"innerLevel":6,"ad_up":1,"ap_up":1,"hp_up":1,"ad_def_up":1,"ap_def_up":1}])";
    t["HashtagCount"] = R"([{"rarity":1,"count":2},{"rarity":3,"count":2}])";
    t["UnitFamily"] = R"([{"id":"FAM_T","userUnit":true},{"id":"FAM_F","userUnit":true},{"id":"FAM_S","userUnit":true}])";
    // Values are strings, also where they are numbers. The gear weights 2, 3, 5, 7, 11 and 13 all
    // differ, so a power calculation that mixes up two of them gives a different total for the
    // same gear.
    t["Constant"] = R"([
 {"key":"BONUS_STAT_FLV_AD_DOD","value":"2"},{"key":"BONUS_STAT_FLV_AP_DOD","value":"2"},
 {"key":"BONUS_STAT_FLV_AD_HIT","value":"3"},{"key":"BONUS_STAT_FLV_AP_HIT","value":"3"},
 {"key":"BONUS_TNK_STAT_AD_DEF","value":"50"},{"key":"BONUS_TNK_STAT_AP_DEF","value":"50"},
 {"key":"BONUS_FLEX_STAT_AD","value":"40"},{"key":"BONUS_FLEX_STAT_AP","value":"40"},
 {"key":"BONUS_SPT_STAT_HP","value":"30"},{"key":"CRIR_MIN_CAP","value":"5"},
 {"key":"UNIT_DEF_BASE","value":"100"},{"key":"POWER_V3_SUB_ATK_TYPE_RATE","value":"0.5"},
 {"key":"POWER_V3_INC_FINAL_RATE","value":"1.5"},
 {"key":"POWER_V3_STAT_AD","value":"2"},{"key":"POWER_V3_STAT_AP","value":"2"},{"key":"POWER_V3_STAT_HP","value":"0.5"},
 {"key":"POWER_V3_STAT_AD_RES","value":"1"},{"key":"POWER_V3_STAT_CRIR","value":"1"},
 {"key":"POWER_V3_STAT_ADLY","value":"1"},{"key":"POWER_V3_STAT_COOL","value":"1"},
 {"key":"POWER_V3_GEAR_AD","value":"2"},{"key":"POWER_V3_GEAR_AP","value":"3"},
 {"key":"POWER_V3_GEAR_AD_DEF_ABS","value":"5"},{"key":"POWER_V3_GEAR_AP_DEF_ABS","value":"7"},
 {"key":"POWER_V3_GEAR_AD_DEF_RATE","value":"11"},{"key":"POWER_V3_GEAR_CRIR","value":"13"}])";
    // Several stats have both an ABS and a RATE effect, so tests can tell a flat addition from a
    // percentage. The three FAM_F effects differ only in team and value: 6, 8 and 9 have a
    // different sum for every combination, so ALLY plus ANY gives 15 and ENEMY plus ANY gives 17.
    // Rows are joined by hand, so each but the last needs its trailing comma.
    t["PassiveEffect_STAT"] = "[" + StatEffect("PE_AD_FLAT", "AD", "ABS", 10) + "," +
                              StatEffect("PE_ATK_FLAT", "TOTAL_ATK", "ABS", 10) + "," +
                              StatEffect("PE_RES_FLAT", "TOTAL_RES", "ABS", 4) + "," +
                              StatEffect("PE_DEF_ABS", "TOTAL_DEF", "ABS", 2) + "," +
                              StatEffect("PE_CRIR_RATE", "CRIR", "RATE", 3) + "," +
                              StatEffect("PE_SPD_RATE", "MSPD", "RATE", 50) + "," +
                              StatEffect("PE_SPD_FLAT", "MSPD", "ABS", 7) + "," +
                              StatEffect("PE_DLY_RATE", "ADLY", "RATE", 50) + "," +
                              StatEffect("PE_DLY_FLAT", "ADLY", "ABS", 7) + "," +
                              StatEffect("PE_COOL_RATE", "COOL", "RATE", 50) + "," +
                              StatEffect("PE_HP_RATE", "HP", "RATE", 20) + "," +
                              StatEffect("PE_AD_ALLY_FAM_F", "AD", "ABS", 6, "SELF", "ANY", "FAM_F", "ALLY") + "," +
                              StatEffect("PE_AD_ENEMY_FAM_F", "AD", "ABS", 8, "SELF", "ANY", "FAM_F", "ENEMY") + "," +
                              StatEffect("PE_AD_ANY_FAM_F", "AD", "ABS", 9, "SELF", "ANY", "FAM_F", "ANY") + "," +
                              StatEffect("PE_ROYAL_AD", "AD", "ABS", 5, "R_ROYAL") + "," +
                              StatEffect("PE_IDLE_AD", "AD", "ABS", 3, "PARTY_ALL", "IDLE") + "," +
                              StatEffect("PE_PARTY_HP", "HP", "ABS", 50, "PARTY_ALL") + "," +
                              StatEffect("PE_UP_HP", "HP", "ABS", 20, "PARTY_ALL") + "]";
    return t;
}

// The helper's ports hold the address of queries and a service callback captures this, so a rig
// must stay where it was built; a copy or move would leave them pointing at the old object.
struct Rig {
    explicit Rig(const WorldAreaTest::Tables& extra = {})
        : fx(Merge(extra)), queries(*fx.holder), helper(fx.f(), Ports()), worldInst(fx.f()) {
        // Comes before the rig creates any unit, party or instance, because Eid() reads the id
        // component without checking that it is there.
        ContextsIdExtensions::SubscribeId(fx.context);
        fx.context.SetWorldWorldInstService(&worldInst);
        // Set in the body, once both services exist. The lambda reaches the helper through this at
        // call time.
        worldInst.Ports().generateUIStatEntity = [this](WorldEntity& unitE, const std::string& partyID) {
            return helper.GenerateUIStatEntity(unitE, partyID);
        };
        helper.InitializeCache();
    }

    // Static because it runs while fx is being initialised, before any member exists. A table in
    // extra replaces the whole base table rather than adding rows: passing a Unit table with one
    // row removes U_T, U_F and U_S unless it repeats them.
    static WorldAreaTest::Tables Merge(const WorldAreaTest::Tables& extra) {
        WorldAreaTest::Tables t = BaseTables();
        for (const auto& [name, rows] : extra) t[name] = rows;
        // Tables that must exist even when a test has no rows for them. try_emplace leaves a
        // present table alone, so HashtagCount and UnitFamily keep their base rows although they
        // are listed here.
        for (const char* name : {"HashtagCount", "Hashtag", "UnitActiveSkill", "SkillLevelMeta", "UnitNewPassiveSkillMeta",
                                 "MonsterGearStat", "MonsterGearUpgrade", "PowerV3ActiveSkill", "PowerV3UpperPassiveSkill",
                                 "PowerV3RelicSet", "RelicSet", "Relic", "UnitLevel", "UnitDisassemCoin", "Item", "Gear",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                                 "UnitAscend", "UnitFilter", "UnitFamily", "PassiveSkill_V3", "PassiveSkillV3Count",
                                 "UpperPassiveSkill_V3", "RoomAssaultClash", "NightmareSet", "NightmareGroup", "AbyssBuff"}) {
            t.try_emplace(name, "[]");
        }
        return t;
    }
    // Called from the initialiser of helper; the address is valid there because queries is
    // declared, and so constructed, earlier.
    World::UnitHelperPorts Ports() {
        World::UnitHelperPorts ports;
        ports.queries = &queries;
        return ports;
    }

    WorldContext& Ctx() { return fx.context; }
    static int32_t Eid(const WorldEntity* e) { return e->id().Value; }
    const GameData::JsonObject::Unit* Row(const std::string& unitID) {
        return fx.holder->Get<GameData::JsonObject::Unit>(unitID);
    }
    const GameData::JsonObject::PassiveEffect* Effect(const std::string& effectID) {
        return fx.holder->GetPE(effectID);
    }

    // A unit at a level with a UI-stat entity for every listed party.
    WorldEntity* AddUnit(const std::string& unitID, int32_t level, bool userOwned = true,
                         const std::vector<std::string>& parties = {"Default", "Idle"}, const std::string& guid = "") {
        WorldEntity* e = Ctx().CreateEntity();
        e->isWorldUnit(true);
        // Stores a pointer to the row inside the holder, so the unit must not be used after fx is
        // gone.
        e->AddWorldGDUnit(Row(unitID));
        e->AddWorldUnitBodyLevel(level);
        // Both levels start equal, as for a unit that follows nobody. A test that wants the level
        // system to derive the follow level removes this component first.
        e->AddWorldUnitFollowLevel(level);
        // Only user-owned units get a guid. Without one given it is built from the entity id, so
        // id 7 becomes "G7" and units do not clash.
        if (userOwned) {
            e->isWorldUserOwned(true);
            e->AddWorldUnitGuid(guid.empty() ? "G" + std::to_string(Eid(e)) : guid);
        }
        std::unordered_map<std::string, int32_t> ref;
        // Runs after the unit's row and levels are in place, since the helper works from the unit
        // it is handed. The map is attached once it is complete; naming a party twice would keep
        // only the second entity in it.
        for (const std::string& p : parties) ref[p] = Eid(helper.GenerateUIStatEntity(*e, p));
        e->AddWorldUnitUIStatRef(ref);
        return e;
    }
    // The slot list is stored as given, without padding or checking the ids. The units themselves
    // are not changed, so their UI-stat entities must already exist for partyID if stats are to be
    // read there.
    WorldEntity* AddParty(const std::string& partyID, std::vector<int32_t> eids, bool enemy = false) {
        WorldEntity* p = Ctx().CreateEntity();
        p->AddWorldPartyID(partyID);
        p->AddWorldPartyUnitEids(std::move(eids));
        if (enemy) p->isWorldPartyEnemy(true);
        return p;
    }
    // An instance of a game-data effect held by an owner (-1: account-wide, with the stat index).
    WorldEntity* AddInst(int32_t ownerEid, const std::string& effectID,
                         GameEnums::PassiveEffectParentType parentType = GameEnums::PassiveEffectParentType::HASHTAG,
                         const std::string& partyID = "") {
        // The effect is dereferenced below, so effectID must name a row of the loaded tables.
        const auto* effect = Effect(effectID);
        WorldEntity* i = Ctx().CreateEntity();
        i->AddWorldPassiveEffectInst(parentType, effectID, ownerEid);
        i->AddWorldPassiveEffectData(effect->PassiveEffectType(), effect);
        if (!partyID.empty()) i->AddWorldPassiveEffectPartyInfo(partyID, -1);
        // Instances without an owner are not reachable through a unit, so they carry the stat they
        // change as an index. Effects of another kind than PassiveEffect_STAT fail the cast and
        // get none.
        if (ownerEid < 0) {
            if (const auto* stat = dynamic_cast<const GameData::JsonObject::PassiveEffect_STAT*>(effect)) {
                i->AddWorldPassiveEffectStatIndex(stat->StatType());
            }
        }
        return i;
    }
    std::vector<std::string> RequestIDs() {
        std::vector<std::string> ids;
        for (WorldEntity* e : Ctx().GetEntities()) {
            if (e->hasWorldProxyUpdateUIStat()) ids.push_back(e->worldProxyUpdateUIStat().ID);
        }
        // Sorted so that a test can compare the list without depending on the context's entity
        // order. Duplicates stay, which lets a test see a unit requested twice.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The declaration order matters: queries reads fx.holder, and helper and worldInst use fx's
    // facade. Destruction runs in reverse, so nothing outlives what it refers to.
    WorldAreaTest::AreaFixture fx;
    FixedQueries queries;
    World::UnitHelperService helper;
    World::WorldInstService worldInst;
};

}  // namespace UnitHelperTest
