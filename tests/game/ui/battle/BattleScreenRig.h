#pragma once
// The screen fixture of the battle screens, the zone entry and the idle reward popup: the hub
// over a World built from the fixture login (its server a recording one whose calls the test
// answers), the screens' environment bound to it, and the battle managers' listener entities
// of the two field battles.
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

    void ConfigureHub(UIBattle::Env& env) override {
        env.contexts = &rig.contexts;
        env.world = rig.facade.get();
        env.time = &time;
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
        // The icon pools the screens' grids take their icons from.
        UI::Icons::IconEnv icons;
        icons.assets = assets.get();
        icons.gameData = [this] { return rig.f().GameData(); };
        icons.world = rig.facade.get();
        icons.playSfx = [](const std::string&) {};
        UI::Icons::IconEnv::Bind(icons);
        UI::Asset::StatelessPrefabAssetPool::BindAssets(assets.get());
        // Under the persistent objects: they go after the screens that give icons back.
        pools = &persistent->AddChild(std::make_unique<Engine::SceneObject>("UIPools"));
        pools->AddChild(std::make_unique<Engine::SceneObject>("SPAPool")).AddComponent<UI::Asset::StatelessPrefabAssetPool>();
        pools->AddChild(std::make_unique<Engine::SceneObject>("IconPool")).AddComponent<UI::Icons::IconPool>();
        sentBefore = rig.server.calls.size();
    }
    // The battle screens' and the progress map's environments over the rig's World, in place of
    // the assembly's.
    void BindPorts() override {
        UI::BattleScreens::ScreenEnv env;
        env.contexts = &rig.contexts;
        env.world = rig.facade.get();
        env.unitHelper = rig.helper.get();
        env.time = &time;
        env.clock = &clock;
        env.isTestBuild = true;
        BindEnv(env);
        UI::ProgressMapEnv::Bind({rig.holder.get(), &rig.w(), nullptr});
        // The lobby's side menu and the missions menu over the rig's World.
        UI::SideMenu::SideMenuEnv side = UI::SideMenu::SideMenuEnv::Current();
        side.contexts = &rig.contexts;
        side.world = rig.facade.get();
        UI::SideMenu::SideMenuEnv::Bind(side);
    }
    Engine::SceneObject* pools = nullptr;
    // The login reply the World is built from.
    virtual ZR::Res::LoginRes LoginReply() { return WorldTreeTest::FixtureLogin(); }
    // Tests that need another environment change it here before the hub starts.
    virtual void BindEnv(UI::BattleScreens::ScreenEnv& env) {
        env.assets = nullptr;
        UI::BattleScreens::ScreenEnv::Bind(env);
    }
    void TearDown() override {
        HubFixture::TearDown();
        pools = nullptr;
        UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
        UI::Icons::IconEnv::Bind({});
        UI::BattleScreens::ScreenEnv::Bind({});
        UI::ProgressMapEnv::Bind({});
    }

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
