/*
 * Checks the view-side lookups of EngineViewConstantService and the helpers around it. Most tests
 * fill a ViewContent, pass it through Service and query the result by name or id, watching which
 * misses give a fallback, an empty value or an exception. Unit positions are computed from a
 * config and two draw functions passed in, so the random part is under the test's control. The
 * last two tests work on entities in a BattleContext.
 */
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/viewdata/EngineViewConstantService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EffectData.h"

namespace {

using Meta::EngineViewConstantService;
using Meta::UnitGenPosConfig;
using Views::Effect::EditableEffectGroupData;

// An exception from SetViewContent leaves through this helper, which lets a test expect bad
// content to throw at set-up. The content is taken by value and moved on, so a caller passing a
// named object keeps its own.
EngineViewConstantService Service(EngineViewConstantService::ViewContent content) {
    EngineViewConstantService service(ZRGameBase::GameData::UnitMotionLengthSO{});
    service.SetViewContent(std::move(content));
    return service;
}

TEST(ViewConstantServiceTest, GenerationPointFromTheSlotRow) {
    UnitGenPosConfig p;
    p.SpawnCenterY = 3;
    p.DistYPlayer = 1.5f;
    p.SlotCountInWorldStand = 3;
    p.YOffsetRateInSlot = 0;
    // The first function draws for x and the second for y. With no radius set the x draw must not
    // be called at all, so this one fails the test if it is.
    const auto none = [](float, float) -> float { ADD_FAILURE() << "no draw wanted"; return 0; };
    const auto zero = [](float, float) { return 0.0f; };
    // h = 1: rows at 2, 3 and 4 (y0 + h/2 + h i - DistYPlayer); x unchanged without a radius, basePos.y ignored.
    for (int slot = 0; slot < 3; ++slot) {
        const auto pos = Meta::IViewConstantService::UnitGenPos(p, slot, {4, 99}, none, zero);
        EXPECT_FLOAT_EQ(pos.x, 4.0f);
        EXPECT_FLOAT_EQ(pos.y, 2.0f + static_cast<float>(slot));
    }
    p.SpawnLocXUserRadius = 0.5f;
    p.YOffsetRateInSlot = 0.2f;
    const auto top = [](float, float max) { return max; };
    // The draws are pinned to their ends: x takes the upper one, 4 + 0.5 = 4.5, and y the lower
    // one, which enters the sum below as -0.5.
    const auto pos = Meta::IViewConstantService::UnitGenPos(p, 1, {4, 0}, top, [](float min, float) { return min; });
    EXPECT_FLOAT_EQ(pos.x, 4.5f);
    const float h = (2.0f * 1.5f) / 3.0f;
    // With h = 1 and slot 1 this is 3 + (-0.1 + 0), about 2.9. The comparison is exact and the
    // brackets follow the order of the sum, because grouping floats differently can change the
    // last bit.
    EXPECT_EQ(pos.y, 3.0f + (0.2f * h * -0.5f + (h * 0.5f + (h * 1.0f - 1.5f))));
}

TEST(ViewConstantServiceTest, EffectGroupCopiesSkipDisabledEntries) {
    auto so = std::make_shared<Views::ActiveSkill::ActiveSkillEffectSO>();
    so->name = "OJ_CLASSIC";
    EditableEffectGroupData off;
    off.enabled = false;
    EditableEffectGroupData on;
    on.SetPos({3, 4});
    on.SetFaceDir(Views::Effect::kFaceRight);
    on.width = 2;
    on.effCount = 5;
    on.prefabIDs = {"a", "b"};
    // The disabled entry comes first, so index 0 is the skipped one and index 1 the usable one.
    so->effectGroupDataList = {off, on};
    const auto service = Service({{so}, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(service.HasActiveSkillEffectSO("OJ_CLASSIC"));
    // Names match whole; a leading part of one is not enough.
    EXPECT_FALSE(service.HasActiveSkillEffectSO("OJ"));
    // A disabled entry gives null, whereas an index past the list, 2 below, throws.
    EXPECT_EQ(Meta::GenerateEffectGroupData(service, "OJ_CLASSIC", 0), nullptr);
    const auto copy = Meta::GenerateEffectGroupData(service, "OJ_CLASSIC", 1);
    ASSERT_NE(copy, nullptr);
    // The copy does not take over placement: the source has position 3, 4 and faces right, yet the
    // copy starts at the origin facing left. Prefab ids and count are carried over.
    EXPECT_EQ(copy->Pos(), (::Battle::Vector2{0, 0}));
    EXPECT_EQ(copy->FaceDir(), Views::Effect::kFaceLeft);
    EXPECT_EQ(copy->prefabIDs, on.prefabIDs);
    EXPECT_EQ(copy->effCount, 5);
    // A disabled first entry leaves an empty slot instead of failing.
    const auto all = Meta::GenerateAllEffectGroupData(service, "OJ_CLASSIC");
    // The empty slot keeps positions in the result equal to indices in the source list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], nullptr);
    EXPECT_NE(all[1], nullptr);
    EXPECT_THROW(Meta::GenerateEffectGroupData(service, "OJ_CLASSIC", 2), ZR::ZRException);
    EXPECT_THROW(Meta::GenerateAllEffectGroupData(service, "NOPE"), ZR::ZRException);
    // Two assets with the same name are refused when the content is set, before any lookup.
    EXPECT_THROW(Service({{so, so}, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr}), ZR::ZRException);
}

TEST(ViewConstantServiceTest, ChainMaterialsByUnitIdWithTheirFallbacks) {
    const auto service = Service({{}, {"chain_dadiduza_classic", "chain_dadiduza_sea"}, {"chain_dovi_classic_subunit"}, nullptr,
                                  nullptr, nullptr, nullptr, nullptr});
    // The matching material is chain_ followed by the unit id in lower case. DADIDUZA_X has none
    // and falls back to the classic one.
    EXPECT_EQ(service.Dadiduza_GetChainMaterialByID("DADIDUZA_SEA"), "chain_dadiduza_sea");
    EXPECT_EQ(service.Dadiduza_GetChainMaterialByID("DADIDUZA_X"), "chain_dadiduza_classic");
    // Dovi is served from the second list, and its fallback name ends in _subunit.
    EXPECT_EQ(service.Dovi_GetChainMaterialByID("DOVI_X"), "chain_dovi_classic_subunit");
    // Without even the fallback material the chain draws plain instead of failing its view.
    const auto bare = Service({});
    EXPECT_EQ(bare.Dovi_GetChainMaterialByID("DOVI_X"), "");
    EXPECT_EQ(bare.Dadiduza_GetChainMaterialByID("DADIDUZA_CLASSIC"), "");
}

TEST(ViewConstantServiceTest, SkinEffectIdsAskTheFamilyAssetPerAction) {
    std::vector<std::string> asked;
    EngineViewConstantService::ViewContent content;
    // Stands in for the family asset: it records each request and answers with an id made from its
    // arguments, so both the questions and the use of the answers can be checked.
    content.skinEffectID = [&](const std::string& family, const std::string& viewID, const std::string& action) -> std::optional<std::string> {
        asked.push_back(family + "/" + viewID + "/" + action);
        if (action == "MISSILE_2") return std::nullopt;
        return viewID + "_" + action;
    };
    const auto service = Service(content);
    const auto zure = service.Zure_GetSkillMissilePrefabPath("ZURE_1");
    ASSERT_EQ(zure.size(), 2u);
    EXPECT_EQ(zure[0], "ZURE_1_MISSILE_1");
    // A missing effect keeps its place as an empty entry, so the second missile stays at index 1.
    EXPECT_EQ(zure[1], std::nullopt);
    EXPECT_EQ(service.Rir_Ude_GetLetterEffIDs("R").size(), 2u);
    EXPECT_EQ(service.Young_GetSkillMissilePrefabPath("Y"), "Y_SKILL");
    // The order of requests is part of the check. The Young lookup asks under the family name
    // ROZUV, and each numbered action is asked for separately, starting at 1.
    EXPECT_EQ(asked, (std::vector<std::string>{"ZURE/ZURE_1/MISSILE_1", "ZURE/ZURE_1/MISSILE_2", "RIR_UDE/R/BUFF_EFF_1",
                                               "RIR_UDE/R/BUFF_EFF_2", "ROZUV/Y/SKILL"}));
    // The heal pick draws from the battle's stream: without one it fails instead of guessing.
    EXPECT_THROW(service.Young_GetHealPrefabPath("IdleBattle", "Y"), ZR::ZRException);
}

TEST(ViewConstantServiceTest, SpawnerHeightOfTheFirstSpawner) {
    BattleContext battle("IdleBattle");
    const auto service = Service({});
    // Without a spawner there is no height to return, and the call throws instead of giving 0.
    EXPECT_THROW(service.GetSpawnerYPos(battle), ZR::ZRException);
    auto* spawner = battle.CreateEntity();
    spawner->AddBattleUnitSpawner(1.0f);
    spawner->AddPosition({14, 2.25f});
    // The result is the y of the spawner's position component; its x of 14 plays no part.
    EXPECT_FLOAT_EQ(service.GetSpawnerYPos(battle), 2.25f);
}

// An attack's view extension releases the effect requests it names that still live in its
// battle: effect data keeps its data and delay, a group its data; an entity that is gone, or
// holds neither request, is passed over.
TEST(ViewConstantServiceTest, AnAttacksViewExtensionActivatesTheRequestsItNames) {
    BattleContext battle("ArenaBattle");
    // The extension names its requests by id, and the indices are registered before the first
    // entity receives one.
    RegisterBattleEntityIndices(battle);
    // The entities hold the addresses of these two objects, so the test can tell by pointer that
    // activation kept the data.
    Views::Effect::EffectData art;
    EditableEffectGroupData group;
    const auto make = [&battle](std::int32_t id) {
        BattleEntity* e = battle.CreateEntity();
        e->AddId(id);
        return e;
    };
    BattleEntity* data = make(10);
    data->AddBattleViewEffectData(&art, 0.5f, false);
    BattleEntity* grouped = make(11);
    grouped->AddBattleViewEffectGroup(&group, false);
    BattleEntity* plain = make(12);
    BattleEntity* destroyed = make(13);
    destroyed->AddBattleViewEffectData(&art, 0.0f, false);
    destroyed->Destroy();
    // A complete request that the extension does not name; it shows that activation goes by the id
    // list and not by everything waiting in the battle.
    BattleEntity* unnamed = make(14);
    unnamed->AddBattleViewEffectData(&art, 0.0f, false);

    BattleEntity* attack = make(1);
    EngineViewConstantService::ActivateAttackViewExtension(*attack);  // no extension: nothing
    EXPECT_FALSE(data->battleViewEffectData().Activated);
    // The list covers each outcome: 10 is effect data, 11 a group, 12 holds neither, 13 is
    // destroyed and 99 was never created. The ids that lead nowhere must not keep the others from
    // being activated.
    attack->AddBattleAttackViewExtension({10, 11, 12, 13, 99});
    EngineViewConstantService::ActivateAttackViewExtension(*attack);
    EXPECT_TRUE(data->battleViewEffectData().Activated);
    EXPECT_EQ(data->battleViewEffectData().Data, &art);
    EXPECT_FLOAT_EQ(data->battleViewEffectData().Delay, 0.5f);
    EXPECT_TRUE(grouped->battleViewEffectGroup().Activated);
    EXPECT_EQ(grouped->battleViewEffectGroup().Data, &group);
    // Passing over an entity also means not adding a request to it.
    EXPECT_FALSE(plain->hasBattleViewEffectData() || plain->hasBattleViewEffectGroup());
    EXPECT_FALSE(unnamed->battleViewEffectData().Activated);
}

}  // namespace
