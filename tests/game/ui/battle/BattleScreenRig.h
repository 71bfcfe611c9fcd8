#pragma once
// The screen fixture of the battle screens, the zone entry and the idle reward popup: the hub
// built by the interface assembly over a World built from the fixture login (its server a
// recording one whose calls the test answers), every screen's environment bound to it as the
// client binds it, and the battle managers' listener entities of the two field battles.
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/meta/TimeService.h"
#include "game/ui/battle/BattleScreenComponents.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/ui/lobby/ProgressMap.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/support/WorldTreeRig.h"

namespace BattleScreenTest {

struct RateTime final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f; }
    float rate = 1.0f;
};

class ScreenFixture : public UITest::HubFixture {
protected:
    WorldTreeTest::TreeRig rig;
    RateTime time;

    // The interface assembly over the rig's World and its services, as the client gives it its
    // own; the battle screens' time is the test's.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        UITest::AssemblyOverWorld(a, rig);
        a.time = &time;
    }

    void SetUp() override {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(LoginReply());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        for (const char* battle : {"IdleBattle", "MainBattle"})
            rig.contexts.battleManager(battle)->CreateEntity()->isBtlMgrListenerUI(true);
        HubFixture::SetUp();
        sentBefore = rig.server.calls.size();
    }
    void TearDown() override {
        HubFixture::TearDown();
        // The packages' templates (objects of theirs listen on the World) go before the rig.
        assets.reset();
    }
    // The battle screens' environment as the assembly bound it, with a test's change.
    void BindPorts() override {
        Override<UI::BattleScreens::ScreenEnv>([this](UI::BattleScreens::ScreenEnv& env) { ChangeScreenEnv(env); });
    }
    // The login reply the World is built from.
    virtual ZR::Res::LoginRes LoginReply() { return WorldTreeTest::FixtureLogin(); }
    // Tests that record a port of the battle screens change it here before the hub starts.
    virtual void ChangeScreenEnv(UI::BattleScreens::ScreenEnv&) {}

    // A click, then enough real time for the buttons' shared block to pass.
    bool Press(const Engine::SceneObject& button) {
        const Engine::SceneObject* touch = button.Find("ButtonPanel/Touch");
        const bool reached = Click(touch != nullptr ? *touch : button);
        AdvanceUnscaled(0.3f);
        return reached;
    }
    // The calls the screens sent (those of the World's build before them not counted).
    // (An answered call gives its record away, so the commands are noted before.)
    std::vector<std::string> Sent() {
        Note();
        return sent;
    }
    const WorldAreaTest::CallLog::Call& SentCall(std::size_t i) const { return rig.server.calls.at(sentBefore + i); }
    // Answers the screens' calls up to and including the next one.
    void Answer(const std::string& funcResFields = "{}", const std::string& fec = "OK") {
        Note();
        while (rig.server.answered < sentBefore) rig.server.Reply();
        rig.server.Reply(funcResFields, fec);
    }
    void Note() {
        for (std::size_t i = sentBefore + sent.size(); i < rig.server.calls.size(); ++i) sent.push_back(rig.server.calls[i].cmd);
    }
    std::size_t sentBefore = 0;
    std::vector<std::string> sent;
    BattleManagerEntity* Listener(const char* battle) { return rig.contexts.battleManager(battle)->btlMgrListenerUIEntity(); }
};

}  // namespace BattleScreenTest
