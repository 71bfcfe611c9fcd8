// SALVADOR, YUSNA, KING_LANG, HELENA, DADIDUZA, LEONIDAS and ROZUV fighting through the whole
// battle step without any view: they close in, attack, cast their skills and the battle goes on.
#include <set>

#include "StrikeKitFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldMatcher.h"
#include "game/battle/kits/DADIDUZAKit.h"
#include "game/battle/kits/HELENAKit.h"
#include "game/battle/kits/KING_LANGKit.h"
#include "game/battle/kits/LEONIDASROZUVKit.h"
#include "game/battle/kits/SALVADORYUSNAKit.h"

namespace BattleTest {
namespace {

class StrikeKitsFightTest : public StrikeKitFixture {
protected:
    // Takes a MakeFighter unit without a target and swaps its Attack flag for Move, so it has to
    // walk up and choose a foe itself. The skill starts with 2 s of cooldown left out of 4 s,
    // which leaves time for a cast in the 30 s fought.
    BattleEntity* Fighter(const char* unit, TeamType team, float x) {
        BattleEntity* e = MakeFighter(unit, team, x, nullptr);
        e->isBattleUnitCombatStateAttack(false);
        e->isBattleUnitCombatStateMove(true);
        e->ReplaceBattleActiveSkillCooltime(2.0f);
        e->ReplaceBattleFinalStatCooltime(4.0f);
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleFinalStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(3.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatAtkDelay(1.5f);
        // Both sums checked at the end of the fight rest on this value: 2 foes make 200000 and 7
        // heroes make 700000.
        e->ReplaceBattleCurHP(100000);
        e->ReplaceBattleFinalStatHP(100000);
        return e;
    }
};

TEST_F(StrikeKitsFightTest, TheHeroesCloseInTradeBlowsAndCastTheirSkills) {
    const char* heroes[] = {"SALVADOR", "YUSNA", "KING_LANG", "HELENA", "DADIDUZA", "LEONIDAS", "ROZUV"};
    std::vector<BattleEntity*> users;
    // The heroes stand from x 1.0 to 2.8 and the nearer foe at 9.0. The smallest gap is 6.2
    // against a range of 3, so nobody can hit before moving.
    for (int i = 0; i < 7; ++i) users.push_back(Fighter(heroes[i], TeamType::User, 1.0f + 0.3f * static_cast<float>(i)));
    BattleEntity* foeA = Fighter("MONSTER", TeamType::Enemy, 9.0f);
    BattleEntity* foeB = Fighter("MONSTER", TeamType::Enemy, 10.0f);
    SetDelta(0.1f);
    KitTree();
    // 300 steps of 0.1 s make 30 s of battle.
    for (int step = 0; step < 300; ++step) {
        // The battle manager takes each skill's pause request up at once.
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
            p->Destroy();
        }
        KitSteps(1);
        // The ASSERT inside KitSteps only leaves that helper, so without this check the loop would
        // go on after a failed step.
        if (HasFatalFailure()) return;
    }
    // A set folds repeated casts together, so a count of 1 means the hero cast at least once.
    std::set<std::string> cast;
    for (WorldEntity* e : contexts.world().GetGroup(WorldMatcher::WorldBattleUnitActiveSkillUsed()).GetEntities()) {
        cast.insert(e->worldBattleUnitActiveSkillUsed().UnitID);
    }
    for (const char* hero : heroes) EXPECT_EQ(cast.count(hero), 1u) << hero << " cast its skill";
    EXPECT_LT(foeA->battleCurHP().Value + foeB->battleCurHP().Value, 200000);
    std::int64_t userHP = 0;
    for (BattleEntity* u : users) userHP += u->battleCurHP().Value;
    EXPECT_LT(userHP, 700000) << "the enemies hit back";
}

// All six kits run on every trigger, so a kit that should ignore another hero's trigger is checked
// for draws as well. SALVADOR is not among them.
TEST_F(StrikeKitsFightTest, KitsWithoutAChoiceTakeNoDrawFromTheBattleStreamWhenTheyFire) {
    std::vector<std::unique_ptr<Ecs::IReactiveSystem>> kits;
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_YUSNA>());
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_KING_LANG>());
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_HELENA>());
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_DADIDUZA>());
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_LEONIDAS>());
    kits.push_back(Make<Battle::Kits::ActiveSkillSystem_YOUNG>());
    for (const char* hero : {"YUSNA", "KING_LANG", "HELENA", "DADIDUZA", "LEONIDAS", "ROZUV"}) {
        SCOPED_TRACE(hero);
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
        BattleEntity* owner = MakeHero(hero, TeamType::User, 2.0f);
        BattleEntity* trigger = FireTrigger(*owner, *foe);
        // Cleared after the units and the trigger are made, so only draws taken during Execute
        // count.
        random.Clear();
        for (auto& kit : kits) kit->Execute();
        // Shows that a kit really took the trigger; otherwise the empty draw list would also pass
        // if nothing had fired.
        EXPECT_TRUE(trigger->isBattleDestroyed());
        EXPECT_TRUE(random.draws.empty());
        trigger->Destroy();
        // The pair stays in the battle but loses its combat flag, so the next hero starts with
        // only its own two units flagged as in combat.
        owner->isBattleUnitStateCombat(false);
        foe->isBattleUnitStateCombat(false);
    }
}

}  // namespace
}  // namespace BattleTest
