// Logout and reboot: the loading window, the battle contexts' clearing over two frames, the
// backends' stop, the wait for a request still being sent, and the scene change.
#include <gtest/gtest.h>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameConsts.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/HubTestScreens.h"

namespace {

// Drives the hub's logout and reboot one frame at a time, with the backends, the request state and
// the scene change replaced by hooks. ConfigureHub hands these hooks to the hub; stops and scene
// changes go into a shared log, whose order shows which step has been reached. StatusEvents reads
// the World instead, where the battles are switched off through event components. The other two
// tests use the same hub for broadcasts, which reach a component after its scene object has been
// registered with the event bus.
class Logout : public UITest::HubFixture {
protected:
    std::vector<std::string> log;
    int sendingFrames = 0;
    void ConfigureHub(UI::UIBattle::Env& env) override {
        env.stopBackends = [this] { log.push_back("stop backends"); };
        // Each call tests the counter and then lowers it. From 3 it answers true three times (3,
        // 2, 1) and false on the fourth call, leaving -1, so a new pass has to set the counter
        // again.
        env.isSendingRequest = [this] { return sendingFrames-- > 0; };
        env.startSceneChange = [this](const std::string& scene) { log.push_back("scene " + scene); };
    }
    // Counts just the events that switch a battle off; an event with Activate set is left out. The
    // entities stay in the World until destroyed, so leftovers would be counted again by a later
    // call.
    std::size_t StatusEvents() {
        std::size_t n = 0;
        for (WorldEntity* e : contexts->world().GetEntities())
            if (e->hasWorldBattleStatusChangedEvent() && !e->worldBattleStatusChangedEvent().Activate) ++n;
        return n;
    }
};

TEST_F(Logout, ClearsTheBattlesStopsTheBackendsAndChangesTheScene) {
    for (const char* routine : {"logout", "reboot"}) {
        SCOPED_TRACE(routine);
        log.clear();
        sendingFrames = 3;  // the request test of the stop frame and two more frames
        BattleManagerContext* idle = contexts->battleManager("IdleBattle");
        // This flag is the probe for the reset: it has to survive the call itself and be gone
        // after the first frame. The reboot pass sets it again because the logout pass has cleared
        // it.
        idle->CreateEntity()->isBtlMgrListenerUI(true);
        const bool logout = std::string(routine) == "logout";
        if (logout)
            hub->LogoutGame();
        else
            hub->RebootGame();
        EXPECT_TRUE(hub->IsLoadingWindowOpened(logout ? "SystemLogout" : "SystemReboot"));
        EXPECT_TRUE(hub->LoadingWindowLight()->activeSelf());
        EXPECT_EQ(StatusEvents(), GameConsts::BattleNameConst::BattleNames.size()) << "every battle switched off first";
        EXPECT_TRUE(idle->isBtlMgrListenerUI()) << "the contexts are reset a frame later";
        Frame();
        EXPECT_FALSE(idle->isBtlMgrListenerUI()) << "the battle manager was reset";
        EXPECT_TRUE(log.empty());
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"stop backends"}));
        Frame();
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"stop backends"})) << "a request is still being sent";
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"stop backends", logout ? "scene LoadingScene" : "scene Launch2Scene"}));
        EXPECT_TRUE(hub->IsAnyLoadingWindowOpened()) << "the scene change takes the window away, not the routine";
        hub->CloseLoadingWindow(logout ? "SystemLogout" : "SystemReboot");
        // The first pass's events must go before the reboot pass, or StatusEvents would find them
        // beside the new ones and exceed the number of battle names.
        for (WorldEntity* e : contexts->world().GetEntities())
            if (e->hasWorldBattleStatusChangedEvent()) e->Destroy();
    }
}

TEST_F(Logout, TestToggleAndTooltipsReachTheirListeners) {
    struct Toggle : Engine::Behaviour, UI::ITestBattleUIEventHandler {
        std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Toggle>(*this); }
        std::vector<bool> seen;
        void OnToggleTestBattleButton(bool on) override { seen.push_back(on); }
    };
    Engine::SceneObject& o = scene.Add(std::make_unique<Engine::SceneObject>("PartyPanel"));
    auto& toggle = o.AddComponent<Toggle>();
    // Listening is registered for the scene object, not the component, so the handler has to be on
    // that object for the broadcast to reach it.
    events.StartListening<UI::ITestBattleUIEventHandler>(o);
    hub->SetTestBattleStatBtnOn(true);
    hub->SetTestBattleStatBtnOn(false);
    EXPECT_EQ(toggle.seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(hub->TestBattleStatBtnOn());

    // Tooltips go to the manager on "TooltipPanel" (none there: nothing happens).
    hub->OpenTextTooltip({1, 2}, "T", "D");
    hub->CloseTooltip();
}

TEST_F(Logout, TutorialFinishOfTheRewardPopupReachesItsListenersOnly) {
    struct Popup : Engine::Behaviour, UI::ICommonValuePopupEventHandler {
        std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Popup>(*this); }
        int finished = 0;
        void ProcessFinishAfterTutorial() override { ++finished; }
    };
    Engine::SceneObject& a = scene.Add(std::make_unique<Engine::SceneObject>("CommonScrollPopup"));
    Engine::SceneObject& b = scene.Add(std::make_unique<Engine::SceneObject>("TutorialRewardPopup"));
    auto& listening = a.AddComponent<Popup>();
    auto& gone = b.AddComponent<Popup>();
    events.StartListening<UI::ICommonValuePopupEventHandler>(a);
    events.StartListening<UI::ICommonValuePopupEventHandler>(b);
    // The second popup is registered first and then removed, so its zero count tests StopListening
    // and not merely an object that was never registered.
    events.StopListening<UI::ICommonValuePopupEventHandler>(b);
    hub->ProcessCommonValuPopupFinishByTutorial();
    EXPECT_EQ(listening.finished, 1);
    EXPECT_EQ(gone.finished, 0) << "a popup that stopped listening is not told";
}

}  // namespace
