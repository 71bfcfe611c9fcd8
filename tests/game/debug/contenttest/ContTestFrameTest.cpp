// The content-test console's frame on the hub over a World: its ways in (the third selection
// of the main tab in a row), the main menu's buttons (windows opened by path, the inventory on
// a category, the direct actions), and the test battle's start, whose listener outlives the
// window that started it.
#include "game/ui/WorldHubRig.h"

#include <string>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/menu/BottomMenus.h"

namespace ContTestFrameTest {
namespace {

using Debug::ContTest::ContTestBattleStarter;
using Debug::ContTest::ContTestCommonInventory;
using Debug::ContTest::ContTestMain;
using GameEnums::BattleState;

class ContTestFrame : public UITest::WorldHubScreen {
protected:
    std::vector<std::string> warnings;
    int accountCleared = 0;
    BattleManagerEntity* idleListener = nullptr;
    BattleManagerEntity* idleState = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        tools.clearAccount = [this] { ++accountCleared; };
        Debug::BindTestTools(std::move(tools));
        ZR::Log::BindWarning([this](std::string_view w) { warnings.emplace_back(w); });
        BattleManagerContext* idle = rig.contexts.battleManager("IdleBattle");
        idleListener = idle->CreateEntity();
        idleListener->isBtlMgrListenerUI(true);
        idleState = idle->CreateEntity();
        idleState->isBtlMgrState(true);
    }
    void TearDown() override {
        ZR::Log::BindWarning({});
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    Engine::SceneObject& MainTab() {
        auto* bar = dynamic_cast<UI::MainTabToggleBar*>(hub->GetMainTabToggleBar());
        EXPECT_NE(bar, nullptr);
        return *bar->Toggles[static_cast<std::size_t>(UI::MainTabIndex::MAIN)].Resolve(*bar->gameObject());
    }
    Engine::SceneObject& Tab(UI::MainTabIndex i) {
        auto* bar = dynamic_cast<UI::MainTabToggleBar*>(hub->GetMainTabToggleBar());
        return *bar->Toggles[static_cast<std::size_t>(i)].Resolve(*bar->gameObject());
    }
    void Tap(Engine::SceneObject& target) {
        ASSERT_TRUE(Click(target));
        AdvanceUnscaled(0.8f);  // past the tab toggles' block and the opening animations
    }
    ContTestMain* Menu() { return hub->IsWindowOfTypeObject<ContTestMain>(); }
    ContTestMain& OpenMenu() {
        Engine::SceneObject* made = hub->OpenContTestUI(Debug::ContTest::kMainMenuPath);
        EXPECT_NE(made, nullptr);
        AdvanceUnscaled(0.5f);
        return *made->GetComponent<ContTestMain>();
    }
    void Press(const std::string& button) {
        ContTestMain* menu = Menu();
        ASSERT_NE(menu, nullptr);
        Engine::SceneObject* b = menu->gameObject()->Find("Window/Menu/" + button);
        ASSERT_NE(b, nullptr) << button;
        Tap(*b);
    }
    std::string Toast() const { return hub->GetToastMessage()->shownText(); }
};

TEST_F(ContTestFrame, TheThirdSelectionOfTheMainTabInARowOpensTheMenu) {
    Step(2);
    Tap(MainTab());
    Tap(MainTab());
    EXPECT_EQ(Menu(), nullptr) << "two selections open nothing";
    Tap(MainTab());
    ASSERT_NE(Menu(), nullptr);
    // Leaving the tab in between starts the count over.
    Menu()->CloseModal();
    AdvanceUnscaled(0.5f);
    Tap(MainTab());
    Tap(Tab(UI::MainTabIndex::WORLD));
    Tap(MainTab());
    Tap(MainTab());
    EXPECT_EQ(Menu(), nullptr);
    Tap(MainTab());
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(ContTestFrame, TheEntryAreaOpensTheMenuOnTheThirdTapInARow) {
    Engine::SceneObject* entry = Debug::ContTest::PlaceEntryButton(Engine::ServicesOf(*hub));
    ASSERT_NE(entry, nullptr);
    // The touch effect whose next effect each opening selects is the one the hub kept.
    auto* touch = dynamic_cast<UI::GlobalTouch::GlobalTouch*>(hub->GetGlobalTouch());
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->gameObject()->activeInHierarchy());
    Step(2);
    Tap(*entry);
    Tap(*entry);
    // A press elsewhere breaks the series.
    Tap(Tab(UI::MainTabIndex::VILLAGE));
    Tap(*entry);
    Tap(*entry);
    EXPECT_EQ(Menu(), nullptr);
    Tap(*entry);
    EXPECT_NE(Menu(), nullptr);
    EXPECT_EQ(entry->GetComponent<Debug::ContTest::OpenContentTestButton>()->pressCount(), 0)
        << "the count starts over";
}

TEST_F(ContTestFrame, MenuButtonsOpenTheirWindowsByPath) {
    OpenMenu();
    // Every window a button names is asked for by its path: a built one opens over the menu (the
    // back key closes it); one not built yet reports that it did not load and opens nothing.
    struct Case {
        const char* button;
        const char* path;
    };
    const Case cases[] = {{"AccountInfoButton", "Account/AccInfo"},
                          {"BattleNightmareButton", "Battle/Nightmare"},
                          {"SystemResCtrlButton", "System/ResCtrl"},
                          {"MiscOneTimeRewardButton", "Misc/OTReward"}};
    for (const Case& c : cases) {
        warnings.clear();
        Press(c.button);
        const bool missing = std::find(warnings.begin(), warnings.end(),
                                       std::string("failed to load ContTest/") + c.path) != warnings.end();
        if (missing) {
            EXPECT_NE(Menu(), nullptr) << "the menu stays open under a window that did not open";
            continue;
        }
        ASSERT_NE(hub->TopModal(), nullptr) << c.button;
        EXPECT_EQ(dynamic_cast<ContTestMain*>(hub->TopModal()), nullptr) << c.button << ": a window over the menu";
        PressBack();
        AdvanceUnscaled(0.5f);
        EXPECT_NE(Menu(), nullptr) << c.button;
    }
    // Each inventory button opens the common inventory on its category.
    Press("InvenItemUnitPieceButton");
    auto* inventory = hub->IsWindowOfTypeObject<ContTestCommonInventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->itemCat(), "unitpiece");
    EXPECT_EQ(hub->TopModal(), inventory);
    EXPECT_EQ(inventory->gameObject()->Find("Window/ItemRows")->childCount(), 1u) << "the fixture holds one unit piece";
    // The back key closes a console window and shows the menu again.
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), Menu());
}

TEST_F(ContTestFrame, DirectActions) {
    OpenMenu();
    ASSERT_FALSE(hub->TestBattleStatBtnOn());
    Press("BattleStatTestButton");
    EXPECT_TRUE(hub->TestBattleStatBtnOn());
    EXPECT_EQ(Toast(), "StatTest ON");
    Press("BattleStatTestButton");
    EXPECT_EQ(Toast(), "StatTest OFF");

    // The power limit stays off however often it is pressed.
    Press("BattlePowerLimitOffButton");
    Press("BattlePowerLimitOffButton");
    EXPECT_TRUE(rig.w().isWorldTestPowerLimitOff());

    // The battle effects flip from what is stored (shown when nothing is).
    const bool before = GameConsts::OptimizationValue::IsShowBattleEffect();
    Press("ShowBattleEffectButton");
    EXPECT_EQ(GameConsts::OptimizationValue::IsShowBattleEffect(), !before);
    EXPECT_EQ(Toast(), before ? Debug::ContTest::kEffectOffText : Debug::ContTest::kEffectOnText);
    Press("ShowBattleEffectButton");
    EXPECT_EQ(GameConsts::OptimizationValue::IsShowBattleEffect(), before);

    // The reset asks first; No only closes the question.
    Press("AccountResetButton");
    auto* question = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(question, nullptr);
    Tap(*question->gameObject()->Find("Buttons/NoButtonPanel/Button"));
    EXPECT_EQ(accountCleared, 0);
    EXPECT_EQ(hub->TopModal(), Menu());
    Press("AccountResetButton");
    question = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(question, nullptr);
    Tap(*question->gameObject()->Find("Buttons/YesButtonPanel/Button"));
    EXPECT_EQ(accountCleared, 1);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemReboot"));
}

TEST_F(ContTestFrame, TheTestBattleStartOutlivesItsWindow) {
    OpenMenu();
    Press("MiscSkillTestBattleButton");
    // The menu closed itself; the start waits for the idle battle's teardown.
    EXPECT_EQ(Menu(), nullptr);
    std::shared_ptr<ContTestBattleStarter> starter = ContTestBattleStarter::Pending();
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->Listening());
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kTestBattleLoading));
    EXPECT_EQ(rig.w().worldEntryBattleStatus().BattleName, "TestBattle");
    EXPECT_EQ(rig.w().worldEntryBattleStatus().BattleID, "testID");
    EXPECT_EQ(rig.contexts.battleManager("TestBattle")->btlMgrPartyType().Value, GameEnums::PartyType::TestBattle);
    const auto& transition = rig.contexts.battleManager("IdleBattle")->btlMgrStateTransition();
    EXPECT_EQ(transition.TransitFrom, BattleState::Combat);
    EXPECT_EQ(transition.TransitTo, BattleState::Teardown);
    // Without the teardown nothing more happens: the loading window stays and so does the
    // listener.
    starter.reset();
    Step(5);
    ASSERT_NE(ContTestBattleStarter::Pending(), nullptr);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kTestBattleLoading));

    // The window is long gone when the idle battle raises its teardown.
    warnings.clear();
    idleListener->isBtlMgrEventIdleBattleTeardowned(true);
    idleListener->btlMgrEventAnyIdleBattleTeardownedListener().value.front()->OnBtlMgrEventAnyIdleBattleTeardowned(
        idleListener);
    EXPECT_FALSE(idleListener->isBtlMgrEventIdleBattleTeardowned());
    EXPECT_FALSE(idleListener->hasBtlMgrEventAnyIdleBattleTeardownedListener())
        << "the listener left when it was heard once";
    EXPECT_EQ(ContTestBattleStarter::Pending(), nullptr);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kTestBattleLoading));
    EXPECT_EQ(rig.w().worldUIStatUpdatePartyInfo().PartyID, "TestBattle");
    EXPECT_TRUE(rig.w().worldUIStatUpdatePartyInfo().ExcludeDefaultParty);
    // The test battle screen is pushed by its path (its template is another screen's).
    const bool pushed = std::any_of(warnings.begin(), warnings.end(),
                                    [](const std::string& w) {
                                        return w.find(Debug::ContTest::kTestBattleScreen) != std::string::npos;
                                    }) ||
                        (hub->TopMenu() != nullptr && hub->TopMenu()->gameObject()->name() == "TestBattle");
    EXPECT_TRUE(pushed);
}

}  // namespace
}  // namespace ContTestFrameTest
