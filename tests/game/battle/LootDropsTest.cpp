// The battle configuration assets of the fixture package "battle", read through the asset
// service, and the loot drops made from them.
#include <gmock/gmock.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LootDrops.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace BattleTest {
namespace {

using Battle::BattleDropEffectConfig;
using GameEnums::BattleDrop;

// The fixture package's assets as built-in resources under their resource paths.
class ConfigAssets {
public:
    // The asset types are registered before the package is loaded, so that they are known by the
    // time an asset is decoded.
    ConfigAssets() {
        std::ifstream in(std::filesystem::path(ZR_FIXTURES_DIR) / "assetpacks" / "BuiltInAB" / "battle", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Battle::RegisterFieldConfigAssets();
        Meta::AssetPackage package("battle", bytes.str());
        constexpr std::string_view prefix = "Assets/Editor/Resources/";
        constexpr std::string_view suffix = ".asset";
        for (const Meta::PackageEntry& e : Meta::ReadAssetPackage(bytes.str())) {
            // Cuts the fixed folder and the extension off the entry name, so
            // "Assets/Editor/Resources/X.asset" is stored as "X": 31 characters less 24 in front
            // and 6 behind. Each entry has to carry both parts. Loading still takes the full name.
            const std::string path = e.name.substr(prefix.size(), e.name.size() - prefix.size() - suffix.size());
            resources.Put(path, package.LoadAsset(e.name));
        }
    }
    Meta::MemoryResources resources;
    // Must be declared after resources, because members are built in that order and this one is
    // built from it. Both exist before the constructor body puts the assets in.
    Meta::EngineResourcesService service{resources};
};

class LootDropsTest : public BattleFixture {
protected:
    // The battle's name decides which configuration is found, so tests that need another one
    // replace it before they ask for drops.
    LootDropsTest() { battle.ReplaceBattleName("MainBattle"); }
    // Builds a new object on each call, which lets a test switch the effect option between calls.
    // It refers to the fixture's battle, assets and samples, so it must not outlive the test.
    Battle::LootDrops Drops(bool effectsOn = true) {
        Battle::LootDrops::Env e;
        e.assets = &assets.service;
        e.isShowBattleEffect = [effectsOn] { return effectsOn; };
        // A sample is a fraction of the requested range and is used up by the draw: 0.8 on a range
        // from 0 to 140 gives 112. Once the queue is empty each draw gives the lower bound.
        e.sharedFloat = [this](float min, float max) {
            const float u = samples.empty() ? 0.0f : samples.front();
            if (!samples.empty()) samples.pop_front();
            return (max - min) * u + min;
        };
        return Battle::LootDrops(battle, e);
    }
    std::vector<BattleEntity*> DropEntities() { return battle.GetGroup(BattleMatcher::BattleDropItem()).GetEntities(); }
    ConfigAssets assets;
    std::deque<float> samples;
};

// A battle's own asset comes first, then the common one, and without an asset service the defaults
// in the code, such as 1.88. Defence positions have no such fallback: a battle without its own
// asset gets a null pointer.
TEST_F(LootDropsTest, PositionAssetsFallBackFromTheBattleToTheCommonOne) {
    const auto main = Battle::BattlePositionConfig::ForBattleName(&assets.service, "MainBattle");
    EXPECT_FLOAT_EQ(main.SpawnCenterY, 3.0f);
    EXPECT_FLOAT_EQ(main.DistYEnemy, 0.7f) << "a field the asset leaves out keeps its default";
    const auto arena = Battle::BattlePositionConfig::ForBattleName(&assets.service, "ArenaBattle");
    EXPECT_FLOAT_EQ(arena.SpawnCenterY, 2.0f);
    EXPECT_FLOAT_EQ(arena.DistYEnemy, 0.5f);
    EXPECT_FLOAT_EQ(Battle::BattlePositionConfig::ForBattleName(nullptr, "MainBattle").SpawnCenterY, 1.88f);
    EXPECT_FLOAT_EQ(Battle::EnemyGroupPositionConfig::Get(&assets.service)->SpawnPos[0].x, -3.0f);
    const auto defence = Battle::BattleDefensePositionConfig::ForBattleName(&assets.service, "MainBattle");
    ASSERT_NE(defence, nullptr);
    EXPECT_FLOAT_EQ(defence->EnemyThresholdX, 9.5f);
    EXPECT_EQ(Battle::BattleDefensePositionConfig::ForBattleName(&assets.service, "ArenaBattle"), nullptr);

    // The spawn rules read them through the service.
    env.assets = &assets.service;
    env.sharedFloat = [](float, float) { return 0.0f; };
    BattleEntity* spawner = battle.CreateEntity();
    spawner->AddPosition(Battle::Vector2{10, 0});
    EXPECT_FLOAT_EQ(Service().GetGenPos("MainBattle", *spawner).y, 3.25f);
    // The spawner's x of 10 plus the first group offset of -3 gives 7.
    EXPECT_FLOAT_EQ(Service().GetGenPosForGroupEnemy("ArenaBattle", *spawner, 0).x, 7.0f);
    // Starts at 0, so the 6.5 checked below can only come from the activation.
    spawner->AddBattleTimerInciEsncEnemySpawnListGen(0);
    Service().ActivateSpawner(*spawner);
    EXPECT_FLOAT_EQ(spawner->battleTimerInciEsncEnemySpawnListGen().Value, 6.5f);
}

// The cases cover a list and an array of the wrong shape, a negative weight, and text in place of
// a number. Each must surface as the game's own exception type, even where the JSON library is the
// one to notice the mismatch.
TEST_F(LootDropsTest, MalformedConfigurationAssetsAreRefusedWithAClearError) {
    Battle::RegisterFieldConfigAssets();
    const auto decode = [](const char* type, const char* json) {
        return Meta::DecodeDataAsset(type, "X", nlohmann::json::parse(json));
    };
    EXPECT_THROW(decode("Views.Config.EnemyGroupPositionSO", R"({"SpawnPos":[[0,0]]})"), ZRException);
    EXPECT_THROW(decode("Views.Config.BattleDefensePositionSO", R"({"DefUnitPosX":[1,2]})"), ZRException);
    EXPECT_THROW(decode("Views.Config.BattleDropEffectSO", R"({"DropRateGold":-1})"), ZRException);
    EXPECT_THROW(decode("Views.Config.BattlePositionSO", R"({"SpawnCenterY":"high"})"), ZRException);
}

// Each drop takes two samples, first its kind and then its stay time, so the order of the queue
// matters. With weights of 100, 30 and 10, the draws 0, 112 and 133 fall to gold, crystal and
// essence.
TEST_F(LootDropsTest, DropsLiveForTheirShowDelayFlightStayAndBoxTime) {
    // Drop kinds at r = 0, 0.8 x 140 = 112 and 0.95 x 140 = 133; each stay time is 0.3.
    samples = {0.0f, 0.0f, 0.8f, 0.0f, 0.95f, 0.0f};
    Drops().AddBattleDropEntity(*MakeUnit({.x = 4, .radius = 0.6f}), 3);
    const auto drops = DropEntities();
    ASSERT_EQ(drops.size(), 3u);
    const float expected[] = {3.2f, 3.3f, 3.4f};
    const BattleDrop kinds[] = {BattleDrop::DropGold, BattleDrop::DropCrystal, BattleDrop::DropEssence};
    const char* names[] = {"Battle/DropGold", "Battle/DropCrystal", "Battle/DropEssence"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& item = drops[i]->battleDropItem();
        EXPECT_EQ(item.Type, kinds[i]);
        EXPECT_FLOAT_EQ(item.ShowDelay, 0.1f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(item.Position.x, 4.0f);
        EXPECT_FLOAT_EQ(item.StartHeight, 0.6f);
        EXPECT_EQ(drops[i]->battleAsset().name, names[i]);
        // ((show delay + appear) + stay) + (box delay + 2), in single precision.
        const float lifetime = ((0.1f * static_cast<float>(i) + 0.5f) + 0.3f) + (0.4f + 2.0f);
        // Compared exactly, so the expected value has to group its additions as the code under
        // test does. The next check guards the plain numbers, for example 0.5 + 0.3 + 0.4 + 2 =
        // 3.2 for the first drop.
        EXPECT_EQ(drops[i]->timer().Value, lifetime);
        EXPECT_NEAR(drops[i]->timer().Value, expected[i], 1e-6);
    }
    // Drops are only for show and draw from the shared source, so they must not shift the random
    // numbers that the fight itself uses.
    EXPECT_TRUE(random.draws.empty()) << "no draw from the battle's stream";

    // The count of 3 from above must not move, neither for a request of zero drops nor with
    // effects switched off.
    Drops().AddBattleDropEntity(*MakeUnit(), 0);
    EXPECT_EQ(DropEntities().size(), 3u);
    Drops(false).AddBattleDropEntity(*MakeUnit(), 2);
    EXPECT_EQ(DropEntities().size(), 3u) << "the battle-effect option is off";
}

// Position settings accept the common asset as a substitute, but here it is not enough: the lookup
// gives null, and callers must be ready for that. The same null comes back when the effect option
// is off.
TEST_F(LootDropsTest, OnlyABattleWithItsOwnDropAssetHasDrops) {
    EXPECT_TRUE(Drops().IsDropEffectOn());
    EXPECT_FALSE(Drops(false).IsDropEffectOn());
    EXPECT_EQ(Drops(false).GetBattleDropEffectSO(), nullptr);
    battle.ReplaceBattleName("ArenaBattle");
    EXPECT_FALSE(Drops().IsDropEffectOn()) << "the common asset alone makes no drops";
    EXPECT_EQ(Drops().GetBattleDropEffectSO(), nullptr);
}

TEST_F(LootDropsTest, TheGoldIncidentPicksTheFirstVariantRangeHoldingItsStep) {
    battle.ReplaceBattleName("IncidentGoldBattle");
    struct Case {
        std::int32_t step;
        float appearTime;  // 2: variant B's asset; 1: the battle's own (A and C have no asset)
    };
    // DropAppearTime serves as the mark of the asset that was used. Only step 4 reaches a variant
    // with an asset of its own; the others fall back to the battle's asset rather than to none.
    for (const Case c : {Case{4, 2.0f}, Case{3, 1.0f}, Case{7, 1.0f}, Case{9, 1.0f}}) {
        battle.ReplaceBattleViewIncidentGoldHPStep(c.step);
        const auto config = Drops().GetBattleDropEffectSO();
        ASSERT_NE(config, nullptr);
        EXPECT_FLOAT_EQ(config->DropAppearTime, c.appearTime) << "step " << c.step;
    }
}

TEST_F(LootDropsTest, ACustomDropNeedsItsConfigurationButNotTheEffectOption) {
    samples = {0.5f};
    // Made although effects are off, since the caller asked for this drop by name. The show delay
    // is the one passed in, and it is part of the lifetime of 0.5 + 1.5 + 0.5 = 2.5.
    Drops(false).AddBattleDropCustomEntity(*MakeUnit({.x = 2}), "DropCustom_IncidentGold", 1.5f);
    const auto drops = DropEntities();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->battleDropItem().Type, BattleDrop::DropCustom);
    EXPECT_EQ(drops[0]->battleDropItem().customSOPath, "DropCustom_IncidentGold");
    EXPECT_FLOAT_EQ(drops[0]->battleDropItem().ShowDelay, 1.5f);
    EXPECT_EQ(drops[0]->battleAsset().name, "Effects/Drop/gold_box");
    EXPECT_EQ(drops[0]->timer().Value, (0.5f + 1.5f) + 0.5f);
    // An unknown configuration name makes no entity and raises no error.
    Drops().AddBattleDropCustomEntity(*MakeUnit(), "NoSuchDrop", 1.5f);
    EXPECT_EQ(DropEntities().size(), 1u);
}

TEST_F(LootDropsTest, TheSlotPointThresholdNeedsTheDefenceAssetAndAnEnemySpearhead) {
    env.assets = &assets.service;
    env.battleName = "MainBattle";
    EXPECT_FALSE(Service().IsSlotPointMoveThresholdMet()) << "no enemy on the field";
    BattleEntity* enemy = MakeUnit({.team = TeamType::Enemy, .x = 12});
    EXPECT_FALSE(Service().IsSlotPointMoveThresholdMet());
    // Enemies advance towards smaller x, so the condition is met at or below 9.5, and 12 was still
    // too far away.
    enemy->ReplacePosition(Battle::Vector2{9.5f, 0});
    EXPECT_TRUE(Service().IsSlotPointMoveThresholdMet()) << "at the threshold";
    // Only the battle's name differs in this copy. The enemy still stands at the threshold, so a
    // false result must come from the missing defence asset.
    Battle::Assembly::Env arena = env;
    arena.battleName = "ArenaBattle";
    EXPECT_FALSE(MakeService(arena)->IsSlotPointMoveThresholdMet()) << "no defence asset";
}

TEST(DropKinds, WeightsOfZeroGiveGoldAndTheSplitFollowsTheWeights) {
    BattleDropEffectConfig none;
    none.DropRateGold = none.DropRateCrystal = none.DropRateEssence = 0;
    int draws = 0;
    // With a total weight of 0 there is nothing to split, so gold is returned without using up a
    // random number.
    EXPECT_EQ(none.NextDrop([&](float, float) { ++draws; return 0.0f; }), BattleDrop::DropGold);
    EXPECT_EQ(draws, 0);
    const BattleDropEffectConfig weights;  // 100, 30, 10
    // Passes r straight through as the drawn number and ignores the range. The bounds are half
    // open: gold below 100, crystal from 100 to below 130, essence from 130 on.
    auto at = [&](float r) { return weights.NextDrop([r](float, float) { return r; }); };
    EXPECT_EQ(at(99.9f), BattleDrop::DropGold);
    EXPECT_EQ(at(100.0f), BattleDrop::DropCrystal);
    EXPECT_EQ(at(129.9f), BattleDrop::DropCrystal);
    EXPECT_EQ(at(130.0f), BattleDrop::DropEssence);
}

}  // namespace
}  // namespace BattleTest
