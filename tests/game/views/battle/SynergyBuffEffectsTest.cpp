/*
 * Checks two services of the battle views against small in-memory game data. The first test fills
 * a world with passive effect entities, most of them failing one condition, and reads back the
 * buff effects collected for one owner and party. The second reads constants through a service
 * object before and after it is given data. In both, the tables go into a bundle first, then the
 * data is built, then its table cache is set up, and only then is it queried.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/views/battle/SynergyBuffEffects.h"
#include "game/views/SilentServices.h"

namespace ViewsTest {
namespace {

using GameEnums::PassiveEffectParentType;

TEST(SynergyBuffEffectsTest, KeepsTheBattlesPartySynergiesWithABuffEffectOnceEachInIndexOrder) {
    GameData::FileBundle bundle;
    // SYN_A and SYN_A2 share one prefab, which gives the test its duplicate, and SYN_NONE has an
    // empty prefab, which must add nothing to the result.
    bundle.files.push_back({"SynergyEffect", R"({"table":"t","rows":[
        {"id":"SYN_A","synergyID":"A","count":2,"effectIDs":[],"buffPrefab":"Buff/syn_a"},
        {"id":"SYN_A2","synergyID":"A","count":4,"effectIDs":[],"buffPrefab":"Buff/syn_a"},
        {"id":"SYN_B","synergyID":"B","count":2,"effectIDs":[],"buffPrefab":"Buff/syn_b"},
        {"id":"SYN_NONE","synergyID":"C","count":2,"effectIDs":[],"buffPrefab":""}]})"});
    // The tables every holder's set-up reads.
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel", "ValuPerNumber"})
        bundle.files.push_back({name, R"({"table":"t","rows":[]})"});
    auto gameData = GameData::BuildGameData(bundle, {});
    gameData->SetupTableCache();

    GameData::JsonObject::PassiveEffect_LASTING_HEAL anyContent;
    anyContent.contentType = "ANY";
    WorldContext world;
    RegisterWorldEntityIndices(world);
    struct Inst {
        PassiveEffectParentType parent;
        const char* parentID;
        const char* party;
        bool destroyed;
        std::int32_t owner;
    };
    // The first five entities each fail on one point: parent type, party, destroyed flag, empty
    // prefab, owner 8. The last three qualify as SYN_A, SYN_B and SYN_A2. Their prefabs are syn_a,
    // syn_b and syn_a again, so two ids remain.
    for (const Inst& i : {Inst{PassiveEffectParentType::HASHTAG, "SYN_B", "MainBattle", false, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_A", "Arena", false, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_B", "MainBattle", true, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_NONE", "MainBattle", false, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_B", "MainBattle", false, 8},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_A", "MainBattle", false, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_B", "MainBattle", false, 7},
                          Inst{PassiveEffectParentType::SYNERGY, "SYN_A2", "MainBattle", false, 7}}) {
        auto* e = world.CreateEntity();
        e->AddWorldPassiveEffectInst(i.parent, i.parentID, i.owner);
        e->AddWorldPassiveEffectPartyInfo(i.party, 1);
        e->AddWorldPassiveEffectData(GameEnums::PassiveEffectType{}, &anyContent);
        if (i.destroyed) e->isWorldDestroyed(true);
    }
    EXPECT_THAT(Views::Battle::CollectSynergyBuffEffectIDs(world, *gameData, 7, GameEnums::PartyType::MainBattle),
                ::testing::ElementsAre("Buff/syn_a", "Buff/syn_b"));
    // No entity has owner 9, so the result is empty although the party matches.
    EXPECT_TRUE(Views::Battle::CollectSynergyBuffEffectIDs(world, *gameData, 9, GameEnums::PartyType::MainBattle).empty());
}

TEST(UnitViewServicesTest, ConstantsComeFromTheGameDataAndAreZeroWhenAbsent) {
    GameData::FileBundle bundle;
    bundle.files.push_back({"Constant", R"({"table":"t","rows":[{"key":"CC_SHRINK_SCALE_RATE","value":"0.7"}]})"});
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel", "ValuPerNumber"})
        bundle.files.push_back({name, R"({"table":"t","rows":[]})"});
    auto gameData = GameData::BuildGameData(bundle, {});
    gameData->SetupTableCache();
    // Overriding GameData() is enough to feed GetConstant. The pointer starts null, so one object
    // covers both the case without data and the case with it.
    struct WithData : Views::Battle::SilentServices {
        const GameData::JsonObject::IGameData* data = nullptr;
        const GameData::JsonObject::IGameData* GameData() const override { return data; }
    } services;
    EXPECT_EQ(services.GetConstant("CC_SHRINK_SCALE_RATE"), 0.0f);  // no game data
    services.data = gameData.get();
    EXPECT_FLOAT_EQ(services.GetConstant("CC_SHRINK_SCALE_RATE"), 0.7f);
    // Data is present here but has no row for this key, which also gives 0 and not an error.
    EXPECT_EQ(services.GetConstant("CC_ENLARGE_SCALE_RATE"), 0.0f);
}

}  // namespace
}  // namespace ViewsTest
