// The configuration assets' lookups, fallbacks and getters.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "game/base/ZRException.h"
#include "game/viewdata/FieldConfig.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace BattleTest {
namespace {

using namespace Battle;
using GameEnums::BattleDrop;

// Checks how battle and reward settings are decoded from JSON, looked up, and turned into answers
// such as a drop kind or an effect path. Some tests store decoded assets in an in-memory resource
// store and read them back through the asset service; others decode without storing, or fill a
// config object by hand. Random getters take the source as a function, so a test can pass fixed
// answers and see the range asked for. Numbers are checked during decoding, so a bad asset fails
// before its values are used.
class FieldConfigTest : public BattleFixture {
protected:
    // Registration runs in the constructor because the tests go on to decode assets by their type
    // names.
    FieldConfigTest() { RegisterFieldConfigAssets(); }
    // Decodes at once and stores the result under the given path with a TypeB/ prefix, so bad JSON
    // or a refused value throws here and not at a later lookup.
    void Put(const std::string& path, const char* type, const char* json) {
        resources.Put("TypeB/" + path, Meta::DecodeDataAsset(type, path, nlohmann::json::parse(json)));
    }
    // The store is declared before the service because members are built in this order and the
    // service is constructed from the store.
    Meta::MemoryResources resources;
    Meta::EngineResourcesService assets{resources};
};

TEST_F(FieldConfigTest, EachLookupFallsBackAsItsKindAllows) {
    // Nothing at all: the values of a new asset, or nothing where there is no fallback. (The
    // asset service keeps a missing asset missing, so this looks in a service of its own.)
    Meta::MemoryResources empty;
    Meta::EngineResourcesService none{empty};
    EXPECT_EQ(IdleBattleConfig::Get(&none).SpawnCount, 10);
    EXPECT_FLOAT_EQ(IdleBattleConfig::Get(&none).MobLevelRate, 0.7f);
    // With neither a battle's own asset nor a common one, the position config falls back to its
    // built-in values, here 14.5.
    EXPECT_FLOAT_EQ(BattlePositionConfig::ForBattleName(&none, "MainBattle").SpawnLocXEnemy, 14.5f);
    // The list is evaluated before the loop variable comes into scope, so &none inside it still
    // means the service declared above and not the bool.
    for (bool none : {BattleDeadEffectConfig::Get(&none) == nullptr,
                      BattleCameraIntroConfig::ForBattleName(&none, "MainBattle") == nullptr,
                      TakeIdleRewardEffectConfig::Get(&none) == nullptr,
                      TakeMissionQuestRewardEffectConfig::Get(&none) == nullptr,
                      ActiveEffectTestConfig::Get(&none) == nullptr}) {
        EXPECT_TRUE(none);
    }
    // The common asset, then the battle's own.
    Put("Battle/Config/BattlePosition", "Views.Config.BattlePositionSO", R"({"SpawnLocXEnemy": 12})");
    // This asset leaves SpawnLocXEnemy out on purpose. IdleBattle then reads the built-in 14.5 and
    // not the common 12, since the two files are not merged.
    Put("Battle/Config/BattlePosition_IdleBattle", "Views.Config.BattlePositionSO", R"({"SpawnLocXEnemyMore": [16, 17.5]})");
    Put("Battle/Config/IdleBattle", "Views.Config.IdleBattleSO", R"({"SpawnCount": 3})");
    Put("Battle/Config/BattleCameraIntro_MainBattle", "Views.Config.BattleCameraIntroSO",
        R"({"xPosSequence": [{"Action": 1, "duration": 0.5}, {"Action": 2, "duration": 1, "value": 3}], "totalLength": 2})");
    EXPECT_FLOAT_EQ(BattlePositionConfig::ForBattleName(&assets, "MainBattle").SpawnLocXEnemy, 12.0f);
    const BattlePositionConfig idle = BattlePositionConfig::ForBattleName(&assets, "IdleBattle");
    EXPECT_FLOAT_EQ(idle.SpawnLocXEnemy, 14.5f) << "a battle's own asset stands alone";
    EXPECT_THAT(idle.SpawnLocXEnemyMore, ::testing::ElementsAre(16.0f, 17.5f));
    EXPECT_EQ(IdleBattleConfig::Get(&assets).SpawnCount, 3);
    const auto camera = BattleCameraIntroConfig::ForBattleName(&assets, "MainBattle");
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->xPosSequence.size(), 2u);
    // Actions are stored as numbers in the JSON, and 2 reads as ChangeValue.
    EXPECT_EQ(camera->xPosSequence[1].Action, BattleCameraIntroConfig::ActionType::ChangeValue);
    EXPECT_FLOAT_EQ(camera->totalLength, 2.0f);
    // Camera intros have no built-in fallback: a battle without an asset gets null, so callers
    // must check the pointer.
    EXPECT_EQ(BattleCameraIntroConfig::ForBattleName(&assets, "ArenaBattle"), nullptr);
}

TEST_F(FieldConfigTest, MalformedAssetsAreRefusedWithAClearError) {
    const auto decode = [](const char* type, const char* json) { return Meta::DecodeDataAsset(type, "X", nlohmann::json::parse(json)); };
    EXPECT_THROW(decode("Views.Config.BattlePositionSO", R"({"SlotCountInWorldStand": 0})"), ZRException);
    EXPECT_THROW(decode("Views.Config.BattlePositionSO", R"({"DistYPlayer": 0})"), ZRException);
    // 7 matches no action, and the error is raised even though the entry sits inside a list.
    EXPECT_THROW(decode("Views.Config.BattleCameraIntroSO", R"({"zoomSequence": [{"Action": 7}]})"), ZRException);
    // 88 is the number of REMOVE_DOT_BURN_REPEAT, checked below, so 89 is just one step past a
    // known effect. Unknown names are refused like unknown numbers.
    EXPECT_THROW(decode("Views.Config.ActiveEffectTestSO", R"({"effID": 89})"), ZRException);
    EXPECT_THROW(decode("Views.Config.ActiveEffectTestSO", R"({"effID": "NO_SUCH_EFFECT"})"), ZRException);
    const auto byName = decode("Views.Config.ActiveEffectTestSO", R"({"effID": "REMOVE_DOT_BURN_REPEAT"})");
    // The decoder returns a general asset pointer. This cast does no check of its own and is right
    // only because the type name given above selects ActiveEffectTestConfig.
    EXPECT_EQ(std::static_pointer_cast<const Meta::DataAsset<ActiveEffectTestConfig>>(byName)->value.effID,
              EFF_IDS::REMOVE_DOT_BURN_REPEAT);
    EXPECT_EQ(EffIdName(EFF_IDS::REMOVE_DOT_BURN_REPEAT), "REMOVE_DOT_BURN_REPEAT");
    EXPECT_EQ(static_cast<int>(EFF_IDS::REMOVE_DOT_BURN_REPEAT), 88);
    EXPECT_EQ(EffIdName(EFF_IDS::DOT_BLEED), "DOT_BLEED");
}

// Numbers that do not fit their field, and speeds and counts that would stall a battle or
// exhaust memory, are refused by key; the usual values still decode.
TEST_F(FieldConfigTest, NumbersThatDoNotFitAndAbsurdSpeedsAndCountsAreRefused) {
    const auto decode = [](const char* type, const std::string& json) {
        return Meta::DecodeDataAsset(type, "X", nlohmann::json::parse(json));
    };
    struct Case {
        const char* type;
        const char* json;
        const char* error;
    };
    // Two kinds of refusal are mixed here. Some numbers do not fit the field: 1e308 is no 32-bit
    // integer, 2.5 is not whole, and 1e39 is beyond a float. Others fit but break a limit, such as
    // a SpawnCount of 1000 against 0 to 100. The error text tells the two apart.
    const Case cases[] = {
        {"Views.Config.IdleBattleSO", R"({"SpawnCount": 1e308})", "SpawnCount: not an integer in range (1e+308)"},
        {"Views.Config.IdleBattleSO", R"({"SpawnCount": 2.5})", "SpawnCount: not an integer in range (2.5)"},
        {"Views.Config.IdleBattleSO", R"({"SpawnCount": "ten"})", "SpawnCount: not a number"},
        {"Views.Config.IdleBattleSO", R"({"SpeedRate": 1e6})", "X: SpeedRate 1e+06 lies outside 0 to 100"},
        {"Views.Config.IdleBattleSO", R"({"SpeedRate": 1e300})", "SpeedRate: not a finite number in range"},
        {"Views.Config.IdleBattleSO", R"({"SpawnCount": 1000})", "X: SpawnCount 1000 lies outside 0 to 100"},
        {"Views.Config.BattleDropEffectSO", R"({"DropCountDeadMax": 2147483647})",
         "X: DropCountDeadMax 2147483647 lies outside 0 to 100"},
        {"Views.Config.BattleDropEffectSO", R"({"DropCountDamageMin": 9007199254740993})", "DropCountDamageMin: out of range"},
        {"Views.Config.InciGoldVariantSO", R"({"Variants": [{"min": 1e308, "max": 2, "variant": "B"}]})",
         "min: not an integer in range"},
        {"Views.Config.BattleCameraIntroSO", R"({"xPosSequence": [{"Action": 1e308}]})", "Action: not an integer in range"},
        {"Views.Config.TakeIdleRewardEffectSO", R"({"ImageAmountSteps": [{"gold": 1e20}]})", "gold: not an integer in range"},
        {"Views.Config.BattleDefensePositionSO", R"({"DefUnitPosX": [1, 2, 3, 4, 1e39]})", "DefUnitPosX: not a finite number"},
        {"Views.Config.EnemyGroupPositionSO", R"({"SpawnPos": [[0, 1e39]]})", "SpawnPos: not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The exception is caught by hand because its text matters: the key and the reason have to
        // appear somewhere in the message. FAIL also leaves the test at once, so the cases after a
        // wrongly accepted one are not run.
        try {
            decode(c.type, c.json);
            FAIL() << "decoded";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // 12.0 is written as a fraction but is whole, so it passes as an integer. 100 is the upper
    // limit itself and is still allowed.
    const auto idle = decode("Views.Config.IdleBattleSO", R"({"SpawnCount": 12.0, "SpeedRate": 100})");
    // The reference points into the asset that idle owns, so it stays valid after the temporary
    // pointer made by the cast is gone.
    const auto& value = std::static_pointer_cast<const Meta::DataAsset<IdleBattleConfig>>(idle)->value;
    EXPECT_EQ(value.SpawnCount, 12);
    EXPECT_EQ(value.SpeedRate, 100.0f);
}

TEST_F(FieldConfigTest, TheTestAssetsPickListsComeFromTheGameData) {
    ActiveEffectTestConfig test;
    // The stale entry shows both behaviours: without game data the list is left untouched, and
    // with it the list is replaced, not extended.
    test.EffectSetIDs = {"stale"};
    test.LoadUnitData(nullptr);
    EXPECT_THAT(test.EffectSetIDs, ::testing::ElementsAre("stale")) << "not while the game is not running";
    test.LoadUnitData(gameData.get());
    EXPECT_THAT(test.EffectSetIDs,
                ::testing::ElementsAre("BUFF/SET_SELF", "DEBUFF/SET_MIXED", "DOT_DMG/COMMON_CURSE_DOT_DMG"));
    ASSERT_EQ(test.PassiveEffectIDs.size(), 6u);
    EXPECT_EQ(test.PassiveEffectIDs[0], "TRIGGER/TRG_SET_AND_CC");
}

TEST_F(FieldConfigTest, DropGettersDrawFromTheSharedSource) {
    BattleDropEffectConfig drops;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    // Stands for a source whose upper end is excluded, so max - 1 is the largest value it may
    // return. It also records the ranges it is asked for.
    const SharedRandomInt top = [&asked](std::int32_t min, std::int32_t max) {
        asked.emplace_back(min, max);
        return max - 1;
    };
    EXPECT_EQ(drops.DropCountDead(top), 5) << "both ends included";
    EXPECT_EQ(drops.DropCountDamage(top), 3);
    // To include its upper end, the getter asks for one more than the largest count: 2 to 5 is
    // requested as (2, 6), and 1 to 3 as (1, 4).
    EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 6}, {1, 4}}));
    struct Case {
        float r;
        BattleDrop drop;
    };
    // The weights are laid end to end: gold up to 100, crystal up to 130, essence up to 140. A
    // draw that falls exactly on a border belongs to the next kind, which is why 100 gives
    // crystal.
    for (const Case c : {Case{0, BattleDrop::DropGold}, Case{99.9f, BattleDrop::DropGold}, Case{100, BattleDrop::DropCrystal},
                         Case{129.9f, BattleDrop::DropCrystal}, Case{130, BattleDrop::DropEssence}}) {
        EXPECT_EQ(drops.NextDrop([&c](float min, float max) {
            EXPECT_FLOAT_EQ(max, 140.0f);
            return c.r;
        }),
                  c.drop)
            << c.r;
    }
    // With a total of 0 there is no range to draw from, so the getter answers before calling the
    // source.
    drops.DropRateGold = drops.DropRateCrystal = drops.DropRateEssence = 0;
    bool drew = false;
    EXPECT_EQ(drops.NextDrop([&drew](float, float) {
        drew = true;
        return 0.0f;
    }),
              BattleDrop::DropGold);
    EXPECT_FALSE(drew) << "all weights 0: gold without a draw";
    // Returning the middle makes each result depend on both ends of its range, so a wrong minimum
    // or maximum would show.
    const auto half = [](float min, float max) { return (min + max) / 2; };
    EXPECT_FLOAT_EQ(drops.DropAppearHeight(half), 1.5f);
    EXPECT_FLOAT_EQ(drops.DropAppearDistX(half), 1.45f);
    EXPECT_FLOAT_EQ(drops.DropAppearDistY(half), 0.25f);
}

TEST_F(FieldConfigTest, TheDeadEffectPrefersTheUnitThenTheBodyThenTheKind) {
    BattleDeadEffectConfig dead;
    auto* monster = const_cast<GameData::JsonObject::Unit*>(GD(kMonster));
    // The MONANIM prefix in the prefab name marks a monster-type body, and the part after it is
    // what the variants below are matched against.
    monster->prefabPath = "Units/MONANIM_SLIME.prefab";
    const auto& tank = *GD(kTank);
    EXPECT_EQ(dead.GetEffectPathFor(tank, false, false), "Dead/gravestone_1");
    EXPECT_EQ(dead.GetEffectPathFor(tank, true, false), "Dead/gravestone_3") << "a boss";
    // The airborne path applies to character bodies. The monster two steps below is airborne as
    // well but takes the normal path, as its body type decides.
    dead.DeadEffectPathExtCharAirborne = "Dead/fall.prefab";
    EXPECT_EQ(dead.GetEffectPathFor(tank, false, true), "Dead/fall") << "without the extension";
    dead.DeadEffectPathExtNormal = "Dead/puff";
    EXPECT_EQ(dead.GetEffectPathFor(*monster, false, true), "Dead/puff") << "a monster-type body";
    // The entry with an empty key comes first and must be skipped, or it would claim the slime's
    // effect. The match on SLIME also beats the boss gravestone.
    dead.MonAnimVariants = {{"", "Dead/never"}, {"SLIME", "Dead/goo.prefab"}};
    EXPECT_EQ(dead.GetEffectPathFor(*monster, true, false), "Dead/goo");
    // An entry for the right unit but with an empty path does not end the search; the next one for
    // the same unit is used. Both win over the SLIME variant that is still set.
    dead.UnitIDVariants = {{"MONSTER", ""}, {"MONSTER", "Dead/own"}};
    EXPECT_EQ(dead.GetEffectPathFor(*monster, true, false), "Dead/own") << "the unit's own, even as a boss";
    // One extension is removed for each call, and a path without it comes back unchanged.
    EXPECT_EQ(AssetSOBase::RemovePrefabExt("a.prefab.prefab"), "a.prefab");
    EXPECT_EQ(AssetSOBase::RemovePrefabExt("Dead/gravestone_1"), "Dead/gravestone_1");
}

TEST_F(FieldConfigTest, TheRewardImageStepClampsToTheLastEntry) {
    TakeIdleRewardEffectConfig flyIn;
    EXPECT_EQ(flyIn.GetImageAmountStep(4).gold, 0) << "no entries: all counts 0";
    // Steps count from 0, so step 1 is the second entry with gold 2. Step 7 is past the end and
    // takes the last entry's 3.
    flyIn.ImageAmountSteps = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 1, 1, 1}};
    EXPECT_EQ(flyIn.GetImageAmountStep(1).gold, 2);
    EXPECT_EQ(flyIn.GetImageAmountStep(7).gold, 3);
    // The clamp works only upwards: a negative step throws, and is not read as step 0.
    EXPECT_THROW(flyIn.GetImageAmountStep(-1), ZRException);
    Put("UI/Const/TakeIdleRewardEffect", "Views.Config.TakeIdleRewardEffectSO",
        R"({"ImageGap": 0.2, "ImageAmountSteps": [{"gold": 4, "heroExp": 2}]})");
    const auto stored = TakeIdleRewardEffectConfig::Get(&assets);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->ImageGap, 0.2f);
    // EndScale is not in the stored JSON, so it keeps its built-in value beside the ImageGap that
    // was read.
    EXPECT_FLOAT_EQ(stored->EndScale, 0.5f);
    // The stored list has a single entry, so step 3 is clamped to it and gives its heroExp of 2.
    EXPECT_EQ(stored->GetImageAmountStep(3).heroExp, 2);
}

}  // namespace
}  // namespace BattleTest
