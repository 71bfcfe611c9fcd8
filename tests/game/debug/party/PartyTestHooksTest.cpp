// The party panel's test hooks on the field battle screen as its template holds them, bound the
// way the client binds the test tools: each button clicked through the hub's event system does
// what its hook does to the battle on screen, the hub's test battle switch shows the log and
// stat buttons, the log button opens the battle log popup of the panel's battle, and the clock
// shows the time of day to hundredths.
#include "game/ui/battle/BattleScreenRig.h"

#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/party/PartyTestHooks.h"
#include "game/ui/party/Party.h"

namespace DebugPartyTest {
namespace {

using GameEnums::BattleState;

// Opens the battle screen with the test tools bound to lambdas over this fixture's members. A test
// sets its switches (testBuild, the hub's test battle switch) first, then calls Open, and looks
// parts up below the screen's Party object.
class PartyHooks : public BattleScreenTest::ScreenFixture {
protected:
    Engine::SceneObject* screen = nullptr;
    BattleManagerEntity* state = nullptr;
    std::vector<std::string> toasts;
    bool testBuild = true;

    // The tools are bound before the base fixture sets up and unbound after it tears down, so they
    // are there for as long as the screen can be. The lambdas capture this, so they must not stay
    // bound once the fixture is gone.
    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.clock = &clock;
        tools.isTestBuild = [this] { return testBuild; };
        // The same name picks the battle and manager contexts below, so the hooks act on the
        // entities the tests look at.
        tools.battleOnScreen = [] { return std::string("MainBattle"); };
        tools.toast = [this](const std::string& t) { toasts.push_back(t); };
        tools.localTime = [] { return Debug::LocalTime{9, 5, 3, 7}; };
        Debug::BindTestTools(std::move(tools));
        ScreenFixture::SetUp();
        rig.contexts.battle("MainBattle")->CreateEntity()->isBattleListenerUI(true);
        // The cases set the combat flag on this entity and read the requested transition and
        // defeat reason back from it.
        state = rig.contexts.battleManager("MainBattle")->CreateEntity();
        state->isBtlMgrState(true);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Debug::UnbindTestTools();
    }

    void Open() {
        screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        Frame();
        AdvanceUnscaled(0.5f);  // the opening animation
    }
    void Close() {
        hub->PopMenu(false);
        Frame();
        screen = nullptr;
    }
    // The name may be a path, such as "TestBattleStatPanel/LayoutGroup".
    Engine::SceneObject& Part(const std::string& name) {
        Engine::SceneObject* o = screen->Find("Party/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Looks at the whole hierarchy: a part that is active itself but sits under a hidden parent
    // counts as not shown.
    bool Shown(const std::string& name) { return Part(name).activeInHierarchy(); }
    // A missing text component reads as "<no text>", so it can't be mistaken for a text that is
    // there but empty.
    std::string TextOf(const std::string& path) {
        const auto* t = screen->Find("Party/" + path)->GetComponent<Engine::Text>();
        return t ? t->text : std::string("<no text>");
    }
    // Returns whether the click reached the button, then moves unscaled time on by 0.3 seconds, so
    // the next press or check comes after that interval.
    bool Press(const std::string& name) {
        const bool reached = Click(Part(name));
        AdvanceUnscaled(0.3f);
        return reached;
    }
};

TEST_F(PartyHooks, EachButtonDoesItsHookToTheBattleOnScreen) {
    BattleContext& battle = *rig.contexts.battle("MainBattle");
    struct Case {
        const char* name;
        bool combat;
        std::vector<std::string> presses;
        std::function<void()> check;
    };
    // Each row gives the combat flag, the buttons pressed in order and a check run while the
    // screen is still open. Every list starts with VictoryTestToggle because the other three
    // buttons are hidden until it is pressed.
    const std::vector<Case> cases = {
        {"the victory toggle shows defeat, victory and damage", false, {"VictoryTestToggle"},
         [&] { EXPECT_TRUE(Shown("TestDefeat") && Shown("TestVictory") && Shown("TestDamageOnOff")); }},
        {"a second press hides them again", false, {"VictoryTestToggle", "VictoryTestToggle"},
         [&] { EXPECT_FALSE(Shown("TestDefeat") || Shown("TestVictory") || Shown("TestDamageOnOff")); }},
        {"victory in combat: combat to victory at once", true, {"VictoryTestToggle", "TestVictory"},
         [&] {
             ASSERT_TRUE(state->hasBtlMgrStateTransition());
             EXPECT_EQ(state->btlMgrStateTransition().TransitFrom, BattleState::Combat);
             EXPECT_EQ(state->btlMgrStateTransition().TransitTo, BattleState::Victory);
             EXPECT_EQ(state->btlMgrStateTransition().TransitDelay, 0.0f);
         }},
        {"defeat in combat: combat to defeat at once, every unit eliminated", true, {"VictoryTestToggle", "TestDefeat"},
         [&] {
             ASSERT_TRUE(state->hasBtlMgrStateTransition());
             EXPECT_EQ(state->btlMgrStateTransition().TransitTo, BattleState::Defeat);
             EXPECT_EQ(state->btlMgrStateTransition().TransitDelay, 0.0f);
             // Defeat leaves two components on the entity: the transition itself and a separate
             // one that carries the reason.
             ASSERT_TRUE(state->hasBtlMgrTransitToDefeat());
             EXPECT_EQ(state->btlMgrTransitToDefeat().Reason, GameEnums::BattleDefeatType::Eliminated);
         }},
        {"victory and defeat out of combat change nothing", false, {"VictoryTestToggle", "TestVictory", "TestDefeat"},
         [&] { EXPECT_FALSE(state->hasBtlMgrStateTransition()); }},
        {"damage numbers off", false, {"VictoryTestToggle", "TestDamageOnOff"},
         [&] {
             EXPECT_TRUE(battle.isBattleTestConfigSuppressBattleViewDamageNum());
             // The label names what the next press will do, not the present state: with the
             // numbers suppressed it offers ON, and after the second press it offers OFF.
             EXPECT_EQ(TextOf("TestDamageOnOff/Text"), "데미지연출 ON");
         }},
        {"and on again", false, {"VictoryTestToggle", "TestDamageOnOff", "TestDamageOnOff"},
         [&] {
             EXPECT_FALSE(battle.isBattleTestConfigSuppressBattleViewDamageNum());
             EXPECT_EQ(TextOf("TestDamageOnOff/Text"), "데미지연출 OFF");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The battle entities outlive the screen, so what one case leaves behind must go before
        // the next. Without this the defeat case's transition would still be there when the
        // out-of-combat case expects none. The has-checks are needed because most cases leave no
        // such component.
        if (state->hasBtlMgrStateTransition()) state->RemoveBtlMgrStateTransition();
        if (state->hasBtlMgrTransitToDefeat()) state->RemoveBtlMgrTransitToDefeat();
        battle.isBattleTestConfigSuppressBattleViewDamageNum(false);
        // Set before the presses, since the victory and defeat hooks request a transition only in
        // combat.
        state->isBtlMgrStateCombat(c.combat);
        Open();
        // Before any press only the victory toggle of the five buttons shows.
        EXPECT_TRUE(Shown("VictoryTestToggle"));
        EXPECT_FALSE(Shown("TestDefeat") || Shown("TestVictory") || Shown("TestDamageOnOff"));
        for (const std::string& p : c.presses) EXPECT_TRUE(Press(p)) << p;
        c.check();
        // Closing gives the next case a new panel with its buttons hidden again; the first case,
        // for one, ends with all of them showing.
        Close();
    }
}

TEST_F(PartyHooks, TheHubsTestBattleSwitchShowsTheLogAndStatButtons) {
    Open();
    EXPECT_FALSE(Shown("TestBattleLogBtn") || Shown("TestBattleStatBtn"));
    // The panel is already open here, and the buttons are checked with no frame in between: the
    // switch must reach a live panel at once.
    hub->SetTestBattleStatBtnOn(true);
    EXPECT_TRUE(Shown("TestBattleLogBtn") && Shown("TestBattleStatBtn"));
    // The switch stays on across the close, because the hub holds it and not the panel.
    Close();
    // A panel made while the switch is on shows them from its start.
    Open();
    EXPECT_TRUE(Shown("TestBattleLogBtn") && Shown("TestBattleStatBtn"));
    hub->SetTestBattleStatBtnOn(false);
    EXPECT_FALSE(Shown("TestBattleLogBtn") || Shown("TestBattleStatBtn"));
}

TEST_F(PartyHooks, TheLogButtonOpensTheBattleLogOfThePanelsBattle) {
    // The log button is hidden while this switch is off, so it has to be on before the press.
    hub->SetTestBattleStatBtnOn(true);
    Open();
    ASSERT_TRUE(Press("TestBattleLogBtn"));
    // The cast gives null both when no modal is open and when the top one is of another type.
    auto* popup = dynamic_cast<Debug::PartyTest::TestBattleLogPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr) << "the log popup is on top";
    EXPECT_EQ(popup->battleName(), "MainBattle");
    // Nothing has been chosen in the popup yet, so level 1 and the single filter "ALL" are its
    // starting values.
    EXPECT_EQ(popup->curLogLevel(), 1);
    EXPECT_EQ(popup->filterIDs(), std::vector<std::string>{"ALL"});
}

TEST_F(PartyHooks, TheStatButtonShowsFiveStatRowsAndHidesThemAgain) {
    hub->SetTestBattleStatBtnOn(true);
    Open();
    EXPECT_FALSE(Shown("TestBattleStatPanel"));
    Engine::SceneObject& group = Part("TestBattleStatPanel/LayoutGroup");
    // The rows are counted before the first press: they exist while the stat panel is still
    // hidden, and the button only shows or hides them.
    ASSERT_EQ(group.childCount(), 5u);
    const auto* row = group.child(0)->GetComponent<Debug::PartyTest::TestBattleStatItem>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Press("TestBattleStatBtn"));
    EXPECT_TRUE(Shown("TestBattleStatPanel"));
    ASSERT_TRUE(Press("TestBattleStatBtn"));
    EXPECT_FALSE(Shown("TestBattleStatPanel"));
}

TEST_F(PartyHooks, TheClockShowsTheTimeOfDayToHundredths) {
    Open();
    // SetUp's clock gives {9, 5, 3, 7}. Each field is padded to two digits, so 7 hundredths read
    // ".07" and not ".7".
    EXPECT_EQ(TextOf("TestTimeText"), "09:05:03.07");
    // The formatter is called directly with the last hundredth of a day, the largest value of
    // every field.
    EXPECT_EQ(Debug::PartyTest::TestTimeText({23, 59, 59, 99}), "23:59:59.99");
}

TEST_F(PartyHooks, OutsideATestBuildThePanelHasNoHooks) {
    // Must come before Open, as the panel decides about its hooks when it is made. The hub's
    // switch is turned on as well, to show that it can't bring the buttons back without a test
    // build.
    testBuild = false;
    hub->SetTestBattleStatBtnOn(true);
    Open();
    EXPECT_EQ(screen->Find("Party")->GetComponent<Debug::PartyTest::PartyTestHooks>(), nullptr);
    EXPECT_FALSE(Shown("VictoryTestToggle") || Shown("TestBattleLogBtn"));
    // The text component is there, but without the hooks nothing writes the time into it.
    EXPECT_EQ(TextOf("TestTimeText"), "");
}

}  // namespace
}  // namespace DebugPartyTest
