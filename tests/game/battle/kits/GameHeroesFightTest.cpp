// The game's own heroes in the main battle as the client builds it: the fixture account given
// five of them as its Default line-up, the fixture game data's rows for their kits, the real
// battle-entity factory, and in place of bound views one body timing that names every event
// the kits read and skin-effect tables that answer every key. Every hero closes in, fights and casts its skill through its own kit (a skill
// no kit casts leaves no skill-used record), and the field never stops.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "../manager/FieldModeRig.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/Log.h"
#include "game/protocol/BattleSpawn.h"
#include "game/battle/kits/KitViewData.h"
#include "game/viewdata/SpineInfo.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

// The fixture account with the heroes as new units (level 10) making up its Default line-up.
ZR::Res::LoginRes LoginWithHeroes(const std::vector<std::string>& heroes) {
    auto login = nlohmann::json::parse(WorldTest::ReadFixture("server/player_login.json"));
    nlohmann::json& units = login.at("units");
    const nlohmann::json model = units.at(0);
    std::vector<std::string> guids;
    for (const std::string& hero : heroes) {
        nlohmann::json unit = model;
        const std::string guid = "u-h" + std::to_string(guids.size() + 1);
        unit["meta"]["typeID"] = hero;
        unit["meta"]["guid"] = guid;
        unit["growth"]["level"] = 10;
        unit["gears"] = {{"GA", ""}, {"GB", ""}, {"GC", ""}};
        units.push_back(unit);
        guids.push_back(guid);
    }
    for (auto& party : login.at("partymgr").at("arrParties")) {
        if (party.at("id") == "Default") party["unitGuids"] = guids;
    }
    return ZR::Proto::FromJsonText<ZR::Res::LoginRes>(login.dump());
}

// Waves of sturdy monsters, three of them with skills, so that the fight lasts past every
// hero's first cooldown.
std::shared_ptr<ZR::Res::BattleSpawn> LongPlan() {
    using ZR::Res::GroupSpawnBase;
    using ZR::Res::WaveSpawn;
    auto plan = std::make_shared<ZR::Res::BattleSpawn>();
    for (int wave = 1; wave <= 3; ++wave) {
        const GroupSpawnBase group(0, {"GOBLIN_14", "ORC_11", "WOLF_8", "GOBLIN_A"}, 5, -1, 1.0, 12.0, 0, 0, 1.0f);
        plan->waveSpawns.push_back(WaveSpawn(wave, {group}, 1.0f, "", 1, -1, 1.0, 1.0));
    }
    return plan;
}

// The events the kits time their hits by, at round frames.
const Views::SpineInfo& HeroTiming() {
    static const Views::SpineInfo timing = [] {
        using Views::SpineInfo;
        SpineInfo t;
        t.AttackEventFrames = {9, 12, 15, 18, 21, 24};
        t.SkillEventFrames = {12, 18, 24, 30, 36, 42};
        const std::pair<const char*, int> attack[] = {
            {"atk_interval", 6},      {"attack1_end", 6},       {"SE_NormalAtkThrow", 3}, {"first_atk_post_delay", 6},
            {"second_atk_pre_delay", 6}, {"meteor_start", 10}, {"pene_atk_duration", 15}, {"recovery", 30},
            {"skill_1", 12},          {"skill_atk_2", 18},      {"skill_fire", 27},       {"skill_hit", 21},
            {"skill_stun", 18},       {"skill_second_1", 10},   {"skill_second_2", 20},   {"skill_second_3", 30},
            {"skill_eff_1", 10},
            {"skill_eff_2", 15},      {"skill_eff_3", 20}};
        for (const auto& [name, frame] : attack) t.CustomFrames.push_back({name, SpineInfo::EventT::attack, frame});
        const std::pair<const char*, int> move[] = {{"dash_start", 6},     {"dash_end", 12}, {"dash_landed", 9},
                                                    {"dig_down_skill", 9}, {"dig_up", 15},   {"dig_down_normal", 9}};
        for (const auto& [name, frame] : move) t.CustomFrames.push_back({name, SpineInfo::EventT::move, frame});
        return t;
    }();
    return timing;
}

// Every skin-effect key names an effect of its own ("family/view/key").
struct AnySkinEffects final : Battle::Kits::IKitViewData {
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override {
        return family + "/" + viewID + "/" + key;
    }
};

class GameHeroesFight : public FieldModeRig {
public:
    explicit GameHeroesFight(const std::vector<std::string>& heroes) : FieldModeRig("MainBattle", LoginWithHeroes(heroes)) {
        kitViews = std::make_shared<AnySkinEffects>();
        unitHelper = rig.helper.get();  // the zone's monsters target by power, as in the client
    }
    void TestBody() override {}

    // Fights for up to `seconds` of game time (or to the finish call) and returns the unit ids
    // whose skills a kit fired; `enemyCasts` gets the unit ids of the enemies that started one.
    std::set<std::string> Fight(int seconds) {
        manager.ReplaceBtlMgrRoomInfo("", 0, 0, LongPlan());
        Start();
        for (int step = 0; step < seconds * 10 && fieldFaults.empty() && !State().isBtlMgrStateTeardown(); ++step) {
            // What a bound view gives a unit of its body's timing.
            for (BattleEntity* unit : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
                if (!unit->hasBattleUnitPropertySpineInfo()) unit->AddBattleUnitPropertySpineInfo(&HeroTiming());
            }
            Run();
            for (BattleEntity* trigger : battle.GetGroup(BattleMatcher::BattleActiveSkillTriggered()).GetEntities()) {
                BattleEntity* owner = ContextsExtensions::GetEntityWithId(battle, trigger->battleActiveSkillTriggered().OwnerEID);
                if (owner != nullptr && owner->battleTeam().Value == TeamType::Enemy)
                    enemyCasts.insert(owner->battleGDUnit().GDUnit->id);
            }
        }
        std::set<std::string> cast;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleUnitActiveSkillUsed()).GetEntities()) {
            cast.insert(e->worldBattleUnitActiveSkillUsed().UnitID);
        }
        return cast;
    }
    using FieldModeRig::fieldFaults;
    using FieldModeRig::State;
    std::set<std::string> enemyCasts;
};

struct LineUp {
    const char* name;
    std::vector<std::string> heroes;
};

class GameHeroesFightTest : public ::testing::TestWithParam<LineUp> {};

TEST_P(GameHeroesFightTest, EveryHeroCastsItsSkillThroughItsKit) {
    std::vector<std::string> uncast;
    ZR::Log::BindWarning([&](std::string_view text) {
        if (text.find("No skill system casts") != std::string_view::npos) uncast.emplace_back(text);
    });
    GameHeroesFight fight(GetParam().heroes);
    const std::set<std::string> cast = fight.Fight(60);
    ZR::Log::BindWarning(nullptr);
    EXPECT_TRUE(fight.fieldFaults.empty());
    for (const std::string& hero : GetParam().heroes) EXPECT_EQ(cast.count(hero), 1u) << hero << " cast no skill";
    // The monsters started theirs, and a skill system of theirs cast every one.
    EXPECT_EQ(fight.enemyCasts, (std::set<std::string>{"GOBLIN_14", "ORC_11", "WOLF_8"}));
    EXPECT_TRUE(uncast.empty()) << uncast.front();
}

// The 25 heroes with kits, five to a line-up, in the kit table's order.
INSTANTIATE_TEST_SUITE_P(
    KitTable, GameHeroesFightTest,
    ::testing::Values(
        LineUp{"First", {"REDEDED_CLASSIC", "ROZUV_CLASSIC", "HELENA_CLASSIC", "ORGEL_CLASSIC", "SALVADOR_CLASSIC"}},
        LineUp{"Second", {"D9_CLASSIC", "ZIRAZ_CLASSIC", "ZIZUVADAZ_CLASSIC", "CLING_CLASSIC", "HEIDI_CLASSIC"}},
        LineUp{"Third", {"DADIDUZA_CLASSIC", "SMIRE_CLASSIC", "LEONIDAS_CLASSIC", "NKAHO_CLASSIC", "CARTER_CLASSIC"}},
        LineUp{"Fourth", {"KING_LANG_CLASSIC", "VUZUVOZ_CLASSIC", "RIR_UDE_CLASSIC", "OJ_CLASSIC", "INGELS_CLASSIC"}},
        LineUp{"Fifth", {"DOVI_CLASSIC", "YUSNA_CLASSIC", "HILL_CLASSIC", "KATE_CLASSIC", "ZURE_CLASSIC"}}),
    [](const ::testing::TestParamInfo<LineUp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BattleTest
