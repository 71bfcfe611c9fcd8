// Pause by skill and by tutorial, and restart requests: dropped outside Combat, one change of
// the pause state per system and step, restart only from Combat or Defeat.
#include "ManagerFixture.h"
#include "contexts/BattleManagerMatcher.h"

namespace BattleTest {
namespace {

using GameEnums::BattleState;

class PauseRestartTest : public ManagerFixture {
protected:
    void SetUp() override {
        Manager();
        Run();
        Counts(3, 3);
        unit = MakeUnit();
    }
    BattleManagerEntity* Skill(bool pause, bool global = false) {
        BattleManagerEntity* r = manager.CreateEntity();
        r->AddBtlMgrProxyPauseBySkill(pause, global, unit->id().Value);
        return r;
    }
    BattleManagerEntity* Tuto(bool pause) {
        BattleManagerEntity* r = manager.CreateEntity();
        r->AddBtlMgrProxyPauseByBattleTuto(pause, unit->id().Value);
        return r;
    }
    BattleManagerEntity* Restart() {
        BattleManagerEntity* r = manager.CreateEntity();
        r->AddBtlMgrProxyRestart(BtlMgr::Proxy::RestartReason{BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 3});
        return r;
    }
    std::size_t Pending(const Ecs::Matcher& m) { return manager.GetGroup(m).count(); }

    BattleEntity* unit = nullptr;
};

TEST_F(PauseRestartTest, RequestsOutsideCombatAreDropped) {
    ASSERT_TRUE(State().isBtlMgrStateReady());
    Skill(true);
    Tuto(true);
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_EQ(Pending(BattleManagerMatcher::BtlMgrProxyPauseBySkill()), 0u);
    EXPECT_EQ(Pending(BattleManagerMatcher::BtlMgrProxyPauseByBattleTuto()), 0u);
}

TEST_F(PauseRestartTest, OneChangePerStepAndASecondPauseWaitsForTheResume) {
    Enter(BattleState::Combat);
    Skill(true);
    BattleManagerEntity* second = Skill(true);
    Run();
    EXPECT_TRUE(manager.isBtlMgrPaused());
    EXPECT_FALSE(manager.isBtlMgrUnpaused());
    EXPECT_EQ(manager.btlMgrDeltaTime().Value, 0.0f);  // the pause governs its own step
    EXPECT_TRUE(unit->isBattleUnitNonPausable());
    EXPECT_TRUE(second->isEnabled());
    Run(2);
    EXPECT_TRUE(second->isEnabled());  // still waiting

    // A resume and the waiting pause in one step: the resume is the one change of this step.
    Skill(false);
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_TRUE(manager.isBtlMgrUnpaused());
    EXPECT_FALSE(unit->isBattleUnitNonPausable());
    EXPECT_TRUE(second->isEnabled());
    Run();
    EXPECT_TRUE(manager.isBtlMgrPaused());
    EXPECT_FALSE(second->isEnabled());
}

TEST_F(PauseRestartTest, ResumesWithNothingToResumeAndPausesOfUnitsOutOfCombat) {
    Enter(BattleState::Combat);
    Skill(false);
    BattleManagerEntity* tuto = Tuto(false);
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_EQ(Pending(BattleManagerMatcher::BtlMgrProxyPauseBySkill()), 0u);  // a skill resume is dropped
    EXPECT_TRUE(tuto->isEnabled());                                           // a tutorial resume waits

    // A skill pause lands; the waiting tutorial resume takes it back in the next step.
    Skill(true);
    Run();
    EXPECT_TRUE(manager.isBtlMgrPaused());
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_FALSE(tuto->isEnabled());

    unit->isBattleUnitStateCombat(false);
    Skill(true);
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_EQ(Pending(BattleManagerMatcher::BtlMgrProxyPauseBySkill()), 0u);
}

TEST_F(PauseRestartTest, TutorialAndGlobalPausesMarkWhatTheyPause) {
    Enter(BattleState::Combat);
    BattleEntity* sub = MakeUnit();
    unit->AddBattleSubUnitDOVIEid(sub->id().Value);
    Tuto(true);
    Skill(true);  // waits: the tutorial paused first
    Run();
    EXPECT_TRUE(manager.isBtlMgrPaused());
    EXPECT_TRUE(unit->isBattleUnitHighlightWhenPaused());
    EXPECT_FALSE(unit->isBattleUnitNonPausable());
    // Each system makes its one change: the tutorial resumes, then the waiting skill pauses.
    Tuto(false);
    Run();
    EXPECT_FALSE(unit->isBattleUnitHighlightWhenPaused());
    EXPECT_TRUE(manager.isBtlMgrPaused());
    EXPECT_TRUE(unit->isBattleUnitNonPausable());
    EXPECT_TRUE(sub->isBattleUnitNonPausable());

    Skill(false);
    Run();
    EXPECT_FALSE(sub->isBattleUnitNonPausable());
    Skill(true, true);
    Run();
    EXPECT_TRUE(manager.isBtlMgrPaused());
    EXPECT_TRUE(battle.isBattleGlobalSkillPlayingEffect());
    Skill(false, true);
    Run();
    EXPECT_FALSE(battle.isBattleGlobalSkillPlayingEffect());
}

TEST_F(PauseRestartTest, AResumeForAUnitThatIsGoneStillResumes) {
    Enter(BattleState::Combat);
    Skill(true);
    Run();
    ASSERT_TRUE(manager.isBtlMgrPaused());
    Skill(false);
    unit->Destroy();
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_TRUE(manager.isBtlMgrUnpaused());
}

TEST_F(PauseRestartTest, RestartIsTakenOnlyFromCombatOrDefeatOneRequestAtATime) {
    struct Case {
        BattleState state;
        bool taken;
    };
    for (const Case& c : {Case{BattleState::Ready, false}, Case{BattleState::Victory, false},
                          Case{BattleState::Teardown, false}, Case{BattleState::Combat, true},
                          Case{BattleState::Defeat, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Enter(c.state);
        BattleManagerEntity* request = Restart();
        Run();
        EXPECT_EQ(State().isBtlMgrStateRestart(), c.taken);
        EXPECT_EQ(request->isEnabled(), !c.taken);
        if (request->isEnabled()) request->isBtlMgrDestroyed(true);
        Run();  // the cleanup takes the request of this case
    }

    Enter(BattleState::Combat);
    Restart();
    BattleManagerEntity* second = Restart();
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(second->isEnabled());
    Enter(BattleState::Defeat);
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    EXPECT_FALSE(second->isEnabled());
}

TEST_F(PauseRestartTest, TheArenaTakesNoRestart) {
    tree.reset();
    Manager("ArenaBattle");
    Enter(BattleState::Combat);  // straight into Combat: the arena's preparation is not under test here
    BattleManagerEntity* request = Restart();
    Run(3);
    EXPECT_TRUE(request->isEnabled());
    EXPECT_FALSE(State().isBtlMgrStateRestart());
}

}  // namespace
}  // namespace BattleTest
