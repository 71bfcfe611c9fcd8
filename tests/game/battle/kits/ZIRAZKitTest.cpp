// ZIRAZ: the six-hit combo with its zone-1 tutorial, and the vanishing skill's wide hit.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/ZIRAZKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;

class ZIRAZKitTest : public FieldHeroKitFixture {};

// A single Execute creates all six hits together, each with its own delay, instead of one hit per
// frame reached.
TEST_F(ZIRAZKitTest, TheComboLandsSixSixthsAtItsFramesAndOnlyTheFirstIsMainAndCancellable) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* ziraz = MakeFighter("ZIRAZ", TeamType::User, 2.0f, foe);
    Make<ZIRAZCombatStateAttackSystem>()->Execute();
    const auto hits = AttacksOf(*ziraz);
    ASSERT_EQ(hits.size(), 6u);
    const int frames[] = {14, 15, 17, 19, 21, 23};
    for (std::size_t i = 0; i < 6; ++i) {
        // Frames count at 30 per second, so the first hit lands after 14/30 = 0.467 s and the last
        // after 23/30 = 0.767 s.
        EXPECT_FLOAT_EQ(hits[i]->battleTimerPreAtkDelay().Value, static_cast<float>(frames[i]) / 30.0f);
        EXPECT_TRUE(hits[i]->isBattleMeleeAttack() && hits[i]->isBattleNormalAttack());
        // Each hit carries the divider 6, so the six together make up one attack's damage.
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 6);
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
        EXPECT_EQ(hits[i]->isBattleAttackCancellable(), i == 0);
        EXPECT_EQ(hits[i]->battleAttackUnitHitEffect().HitEffectPrefabIDs, (std::vector<std::string>{"damage_001", "damage_002"}));
    }
    // The shared group id ties the separate hits together as one attack.
    EXPECT_EQ(hits[0]->battleAttackGroupEid().Value, hits[5]->battleAttackGroupEid().Value);
}

TEST_F(ZIRAZKitTest, TheZoneOneTutorialFiresAtTheSecondNormalAttackOnlyAndNeverElsewhere) {
    for (const int zone : {1, 2}) {
        manager.ReplaceBtlMgrWave(zone, 0, nullptr);
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
        BattleEntity* ziraz = MakeFighter("ZIRAZ", TeamType::User, 2.0f, foe);
        // Unit and system are both new in each zone, so the attack count starts over wherever it
        // is kept.
        auto state = Make<ZIRAZCombatStateAttackSystem>();
        std::vector<std::size_t> events;
        for (int attack = 0; attack < 3; ++attack) {
            // Puts the attack delay back to 0 so that the next Execute attacks at once instead of
            // waiting it out.
            ziraz->ReplaceBattleTimerUnitAtkDelay(0.0f);
            state->Execute();
            events.push_back(manager.GetGroup(BattleManagerMatcher::BtlMgrEventTuto1Unit()).count());
        }
        if (zone == 1) {
            // Nothing at the first attack, one event at the second, and still one after the third,
            // so it does not repeat.
            EXPECT_EQ(events, (std::vector<std::size_t>{0, 1, 1}));
            const auto tuto = manager.GetGroup(BattleManagerMatcher::BtlMgrEventTuto1Unit()).GetEntities();
            EXPECT_EQ(tuto.front()->btlMgrEventTuto1Unit().UnitEid, ziraz->id().Value);
            EXPECT_EQ(tuto.front()->btlMgrEventTuto1Unit().TutoIdx, 2);
        } else {
            // The event entity from zone 1 is still in the group, so a steady 1 here means that
            // zone 2 added none.
            EXPECT_EQ(events, (std::vector<std::size_t>{1, 1, 1})) << "zone 2: nothing more";
        }
    }
}

TEST_F(ZIRAZKitTest, TheSkillHidesHerThenHitsEveryEnemyWithin100AtTheSpawnerLineWhenHerSkinStandsThere) {
    // The fake placement knows this one skin and answers with the height -1.25, which differs from
    // her own y of 0.4 so that the source of the hit's y can be seen.
    placement = std::make_shared<HeadlessSkillPlacementViews>(std::set<std::string, std::less<>>{"ZIRAZ_CLASSIC"}, -1.25f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* ziraz = MakeHero("ZIRAZ", TeamType::User, 2.0f, 0.4f);
    Cast<ActiveSkillSystem_ZIRAZ>(*ziraz, *foe);
    // The hit comes at 2.1 s and the status lasts 8 frames less: 2.1 - 0.267 = 1.833 s.
    EXPECT_FLOAT_EQ(ziraz->battleUnitStatusNontargetable().Duration, 2.1f - 8.0f / 30.0f);
    const auto hits = AttacksOf(*ziraz);
    ASSERT_EQ(hits.size(), 1u);
    BattleEntity* hit = hits.front();
    EXPECT_EQ(hit->battleSplashAttack().Radius, 100.0f);
    // x stays that of the caster, 2.0, and only y is taken from the placement.
    EXPECT_EQ(hit->position().Value, (Battle::Vector2{2.0f, -1.25f}));
    EXPECT_EQ(hit->battleTimerPreAtkDelay().Value, 2.1f);
    EXPECT_FLOAT_EQ(hit->battleActiveSkillBonus().Value, 2.2f);
    EXPECT_EQ(hit->battleAttackActionID().Value, "ACT_SPLASH");
    EXPECT_TRUE(random.draws.empty());
}

}  // namespace
}  // namespace BattleTest
