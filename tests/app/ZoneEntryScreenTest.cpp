// The main battle entered through the screens against the local game server: the zone entry
// popup's Enter (a click through the event system) sends "field/startBattle", the idle battle
// hands over, the field battle screen follows the main battle to its "field/finishBattle", its
// result shows the rewards the finish reply granted, and leaving the result brings the idle
// battle back.
#include "ClientBattles.h"
#include "app/support/LocalServerSession.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleEntityService.h"
#include "game/protocol/Json.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include <nlohmann/json.hpp>

namespace {


class MainBattleThroughTheScreens : public BattleScreenTest::ScreenFixture {
protected:
    AppTest::LocalServerSession local;
    Meta::RandomService random{"IdleBattle", 7};
    std::unique_ptr<Meta::BattleEntityService> entities;
    std::unique_ptr<App::ClientBattles> battles;

    ZR::Res::LoginRes LoginReply() override { return ZR::Proto::FromJsonText<ZR::Res::LoginRes>(local.LoginRes().dump()); }
    void BindEnv(UI::BattleScreens::ScreenEnv& env) override {
        env.random = &random;
        UI::BattleScreens::ScreenEnv::Bind(env);
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        // Answer the World's start-up calls before the fight.
        local.Pump(rig.server);
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        entities = std::make_unique<Meta::BattleEntityService>(e);
        App::ClientBattles::Env env;
        env.contexts = &rig.contexts;
        env.gameData = rig.holder.get();
        env.time = &time;
        env.random = &random;
        env.entityService = entities.get();
        env.worldInst = rig.worldInst.get();
        env.unitHelper = rig.helper.get();
        battles = std::make_unique<App::ClientBattles>(std::move(env));
        battles->Setup();
        battles->StartIdleBattle();
    }
    void TearDown() override {
        if (auto pending = UI::FieldBattleStarter::Pending()) pending->Cancel();
        HubFixture::TearDown();
        battles.reset();
        ScreenFixture::TearDown();
    }
    // One frame of the client: the battles' fixed steps, the World tree, the server's replies,
    // the interface.
    void ClientFrame(int steps = 5) {
        for (int i = 0; i < steps; ++i) battles->StepFixed();
        rig.Frame();
        local.Pump(rig.server);
        Frame();
    }
    template <class Done>
    bool Until(Done done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            ClientFrame();
        }
        return done();
    }
};

TEST_F(MainBattleThroughTheScreens, TheZoneEntryStartsTheMainBattleAndItsResultShowsTheFinishRewards) {
    ASSERT_TRUE(Until([&] { return battles->IsActive("IdleBattle"); }, 50));
    const std::int32_t zone = rig.w().worldMainDungeonZone().Zone;
    Engine::SceneObject* menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
    ASSERT_NE(menu, nullptr);
    ClientFrame();
    menu->GetComponent<UI::ZoneEnterPopup>()->Init(zone);
    ClientFrame();
    ASSERT_TRUE(Click(*menu->Find("EnterButton/ButtonPanel/Touch")));

    // The start call, the idle battle's hand-over and the field battle screen.
    auto fieldScreen = [&] { return dynamic_cast<UI::Field::FieldBattleUI*>(hub->TopMenu()); };
    ASSERT_TRUE(Until([&] { return fieldScreen() != nullptr && battles->IsActive("MainBattle"); }, 2000)) << battles->Faults().size();
    EXPECT_EQ(std::count(local.Commands().begin(), local.Commands().end(), "field/startBattle"), 1);
    EXPECT_FALSE(battles->IsActive("IdleBattle"));
    UI::Field::FieldBattleUI* screen = fieldScreen();

    // The main battle fights to its finish reply; the screen shows its result.
    ASSERT_TRUE(Until([&] { return screen->FinishReply() != nullptr && hub->IsAnyModalUIOpen(); }, 30000));
    const auto finish = std::static_pointer_cast<ZR::Res::FieldFinishBattle>(screen->FinishReply());
    ASSERT_TRUE(finish->IsOK()) << finish->fec;
    Engine::SceneObject* result = hub->ModalStack().back();
    // The fixture's first zone is won from the server's seed; the win pays its rewards.
    ASSERT_TRUE(finish->victory);
    auto* victory = result->GetComponent<UI::BattleVictoryResultBase>();
    ASSERT_NE(victory, nullptr);
    ASSERT_FALSE(finish->addValuResults.empty());
    ASSERT_EQ(victory->ShownValus().size(), finish->addValuResults.size());
    for (std::size_t i = 0; i < finish->addValuResults.size(); ++i)
        EXPECT_EQ(victory->ShownValus()[i]->ToString(), finish->addValuResults[i].valuObj->ToString());
    EXPECT_EQ(rig.w().worldMainDungeonZone().Zone, zone + 1);
    // The buttons after 2 s of real time; home ends the main battle and the idle battle is back.
    AdvanceUnscaled(2.1f);
    ASSERT_TRUE(result->Find("ButtonPanel")->activeSelf());
    ASSERT_TRUE(Click(*result->Find("ButtonPanel/HomeButton/ButtonPanel/Touch")));
    EXPECT_TRUE(Until([&] { return battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle"); }, 2000));
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_EQ(std::count(local.Commands().begin(), local.Commands().end(), "field/finishBattle"), 1);
    EXPECT_TRUE(battles->Faults().empty());
}

}  // namespace
