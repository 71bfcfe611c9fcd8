// The main battle entered through the screens against the local game server: the zone entry
// popup's Enter (a click through the event system) sends "field/startBattle", the idle battle
// hands over, the field battle screen follows the main battle to its "field/finishBattle", its
// result shows the rewards the finish reply granted, and leaving the result brings the idle
// battle back.
#include "ClientBattles.h"
#include "ZoneEntry.h"

#include <limits>
#include "app/support/LocalServerSession.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleEntityService.h"
#include "game/protocol/Json.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/UnitCardLinks.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldEntity.h"
#include "game/world/WorldInstService.h"
#include <nlohmann/json.hpp>

namespace {


class MainBattleThroughTheScreens : public BattleScreenTest::ScreenFixture {
protected:
    AppTest::LocalServerSession local;
    Meta::RandomService random{"IdleBattle", 7};
    std::unique_ptr<Meta::BattleEntityService> entities;
    std::unique_ptr<App::ClientBattles> battles;

    ZR::Res::LoginRes LoginReply() override { return ZR::Proto::FromJsonText<ZR::Res::LoginRes>(local.LoginRes().dump()); }
    // The battles' random service, as the client gives the interface its own.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        ScreenFixture::ConfigureAssembly(a);
        a.random = [this]() -> Meta::IRandomService* { return &random; };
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
    // Enters the World's zone through the zone entry and waits for the field battle screen.
    UI::Field::FieldBattleUI* EnterZone() {
        EXPECT_TRUE(Until([&] { return battles->IsActive("IdleBattle"); }, 50));
        Engine::SceneObject* menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
        if (menu == nullptr) return nullptr;
        ClientFrame();
        menu->GetComponent<UI::ZoneEnterPopup>()->Init(rig.w().worldMainDungeonZone().Zone);
        ClientFrame();
        EXPECT_TRUE(Click(*menu->Find("EnterButton/ButtonPanel/Touch")));
        auto fieldScreen = [&] { return dynamic_cast<UI::Field::FieldBattleUI*>(hub->TopMenu()); };
        EXPECT_TRUE(Until([&] { return fieldScreen() != nullptr && battles->IsActive("MainBattle"); }, 2000));
        return fieldScreen();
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
    // The finish reply closes the screen and shows the victory result with the reply's rewards.
    auto victoryShown = [&] { return dynamic_cast<UI::Field::FieldBattleVictoryResult*>(hub->TopModal()) != nullptr; };
    ASSERT_TRUE(Until(victoryShown, 30000)) << "the fixture's first zone is won from the server's seed";
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    Engine::SceneObject* result = hub->ModalStack().back();
    auto* victory = result->GetComponent<UI::Field::FieldBattleVictoryResult>();
    ASSERT_FALSE(victory->_addValuResults.empty());
    EXPECT_EQ(victory->_nextZone, zone + 1);
    // Every grant and the hero experience, currencies first.
    std::size_t expected = victory->_addValuResults.size() + (victory->_heroExpValuObj && victory->_heroExpValuObj->GetCount() != 0 ? 1 : 0);
    ASSERT_EQ(victory->ShownValus().size(), expected);
    bool pastCurrencies = false;
    for (const auto& v : victory->ShownValus()) {
        if (v->category != "CRN") pastCurrencies = true;
        else EXPECT_FALSE(pastCurrencies) << "currencies come first";
    }
    EXPECT_EQ(rig.w().worldMainDungeonZone().Zone, zone + 1);
    // The buttons after 2 s of real time; home ends the main battle and the idle battle is back.
    AdvanceUnscaled(2.1f);
    ASSERT_TRUE(result->Find("ButtonPanel")->activeSelf());
    ASSERT_TRUE(Click(*result->Find("ButtonPanel/HomeButton/ButtonPanel/Touch")));
    EXPECT_TRUE(Until([&] { return battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle"); }, 2000));
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(std::count(local.Commands().begin(), local.Commands().end(), "field/finishBattle"), 1);
    EXPECT_TRUE(battles->Faults().empty());
}

}  // namespace

namespace {

// A zone the game data has no row for (a wild login's, the top of the type) is refused before
// any fight, named as such; it is not taken for the last zone.
TEST_F(MainBattleThroughTheScreens, AZoneWithoutAZoneRowIsRefusedBeforeAFight) {
    for (const std::int32_t zone : {std::numeric_limits<std::int32_t>::max(), 999}) {
        SCOPED_TRACE(zone);
        rig.w().ReplaceWorldMainDungeonZone(zone);
        App::ZoneEntry::Env env;
        env.contexts = &rig.contexts;
        env.facade = rig.facade.get();
        env.random = &random;
        env.gameData = rig.holder.get();
        env.unitHelper = rig.helper.get();
        App::ZoneEntry entry(env);
        EXPECT_FALSE(entry.Prepare());
        EXPECT_EQ(entry.Refusal(), "zone " + std::to_string(zone) + " has no zone row");
        EXPECT_FALSE(entry.AtLastZone());
    }
}

}  // namespace
