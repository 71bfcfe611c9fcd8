// The idle reward stack: drops with buffs, the merge and the limits per area.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contexts/WorldMatcher.h"
#include "game/world/support/WorldRig.h"

namespace {

using WorldTest::WorldRig;
using ZR::Types::Valu::ValuObj;

TEST(IdleStack, DropPerClearTimeWithBuffSourcesAndVip) {
    WorldRig rig;  // zone 1 drops 10 gold, 2 crystal; VIP 1 gives 5 on gold
    // The hook stands in for the buff calculation and also checks that it is asked for the idle
    // feature. Its values are percentages, grouped by source.
    rig.facade.hooks.calcRewardBuffs = [](GameEnums::PsvEffRewardFeature feature) {
        EXPECT_EQ(feature, GameEnums::PsvEffRewardFeature::IDLE);
        return World::DictRewardBuffsBySource{
            {"UNIT_HASHTAG", {{"gold", 20.0f}, {"crystal", 50.0f}, {"notAType", 90.0f}, {"essence", -5.0f}}},
            {"VIP", {{"gold", 1000.0f}}},  // replaced by the VIP row
        };
    };
    rig.context.ReplaceWorldHeroShopVipLevel(1);
    // 10 gold plus 20% is 12, and the 5% of the VIP row adds 0.5. Had the hook's own VIP entry of
    // 1000 been kept, the result would be far higher.
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleRewardDropCrnPerClearTime(CrnType::gold, 1, true), 12.5);
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleRewardDropCrnPerClearTime(CrnType::gold, 1, false), 10);
    // 2 crystal plus 50% is 3; the VIP row has nothing for crystal.
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleRewardDropCrnPerClearTime(CrnType::crystal, 1, true), 3);
    // Zone 1 drops no essence, so the buff has nothing to act on and the negative percentage can't
    // push the result below 0.
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleRewardDropCrnPerClearTime(CrnType::essence, 1, true), 0);
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleRewardDropCrnPerClearTime(CrnType::gold, 77, true), 0);
}

std::vector<std::string> Stacked(WorldRig& rig) {
    std::vector<std::string> texts;
    for (WorldEntity* e : rig.context.GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities()) {
        texts.push_back(e->worldIdleStackValu().Value->ToString());
    }
    // Sorting makes the result independent of the order in which the group returns its entities,
    // so whole lists can be compared.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Currency merges only with an entry of the same type and the same buffSrc, while heroes never
// merge. The five entries are gold 150, the VIP gold 5, two heroes and the potion.
TEST(IdleStack, MergeHonoursTheBuffSourceAndKeepsHeroesApart) {
    WorldRig rig;
    auto gold50 = ValuObj::CreateValuCRN(CrnType::gold, 50);
    rig.facade.AddValusIntoIdleStackMerging({gold50});
    auto buffed = ValuObj::CreateValuCRN(CrnType::gold, 5);
    buffed->SetValuProp("buffSrc", "VIP");
    auto hero = std::make_shared<ValuObj>();
    hero->category = "UNT";
    hero->UNT.emplace();
    hero->UNT->unitID = "KNIGHT";
    // The same hero object is passed twice on purpose: even identical pointers must end up as two
    // entries.
    rig.facade.AddValusIntoIdleStackMerging(
        {ValuObj::CreateValuCRN(CrnType::gold, 100), buffed, hero, hero, ValuObj::CreateValuITM("POTION", 1)});
    EXPECT_EQ(gold50->GetCount(), 150);  // the stored object itself grows
    const auto texts = Stacked(rig);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), hero->ToString()), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), gold50->ToString()), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), buffed->ToString()), 1);
}

TEST(IdleStack, LimitsPerAreaWithTheVipBonusAndTheLastRowFallback) {
    WorldRig rig;
    rig.context.ReplaceWorldMainDungeonZone(1);  // area 1: 12
    EXPECT_EQ(rig.facade.GetIdleStackMaxCountForCurrArea(), 12);
    rig.context.ReplaceWorldHeroShopVipLevel(1);  // +4
    EXPECT_EQ(rig.facade.GetIdleStackMaxCountForCurrArea(), 16);
    // 16 stacks at 3600 seconds each make 57600, so the VIP bonus lengthens the time as well as
    // the count.
    EXPECT_DOUBLE_EQ(rig.facade.GetIdleStackMaxTimeForCurrArea(), 57600);
    rig.context.ReplaceWorldMainDungeonZone(9);  // area 9 has no row: the last one (16)
    // The base count leaves the VIP bonus out: it is the 16 of the last row, although VIP level 1
    // is still set.
    EXPECT_EQ(rig.facade.GetIdleStackMaxCountBaseForCurrArea(), 16);
}

TEST(IdleStack, ServerUpdateWritesTheStateAndMergesTheNewValuables) {
    WorldRig rig;
    // A null update is accepted and writes nothing, not even a zero stack count.
    rig.facade.ApplyIdleStackUpdate(nullptr);
    EXPECT_FALSE(rig.context.hasWorldIdleStackStackCount());
    ZR::Res::FieldUpdateIdleStack::IdleStackUpdate update;
    update.lastStackTime = 100;
    update.stackSeconds = 7200;
    update.stackCount = 2;
    update.heroExp = 30;
    update.valusAdded = {ValuObj::CreateValuCRN(CrnType::gold, 20)};
    rig.facade.ApplyIdleStackUpdate(&update);
    // Applying the same update twice tells the two kinds of data apart: the state fields are
    // overwritten and keep their values, while the valuables add up, 20 + 20 = 40, in a single
    // entry. Both passes hand over the same shared gold object, so the merge must also cope with
    // meeting it again.
    rig.facade.ApplyIdleStackUpdate(&update);
    EXPECT_EQ(rig.context.worldIdleStackLastStackTime().Value, 100);
    EXPECT_EQ(rig.context.worldIdleStackStackSeconds().Value, 7200);
    EXPECT_EQ(rig.context.worldIdleStackStackCount().Value, 2);
    EXPECT_EQ(rig.context.worldIdleStackHeroExp().Value, 30);
    EXPECT_EQ(Stacked(rig), (std::vector<std::string>{ValuObj::CreateValuCRN(CrnType::gold, 40)->ToString()}));
}

}  // namespace
