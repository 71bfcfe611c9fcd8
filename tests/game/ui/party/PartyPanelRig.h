#pragma once
// The party panel over the main battle of the World built from the fixture account (the battle
// with a field and a bench: its line-up is the Default party split at place 6), as the battle
// assembly builds it (both trees stepped by the battle driver), the input tree that turns the
// panel's commands into battle requests, and the panel itself, with six field slots over three
// bench slots and a member state panel under each, on a canvas over the screens of the hub the
// interface assembly builds over that World. The panel's ports are the assembly's, with the
// sounds, toasts and cards recorded, a time service that records the speed and a fixed answer
// for the unlocks; the rig's clicks and drags go through the hub's event system, and each frame
// runs the World's input tree and a battle step after the hub's.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/Assembly.h"
#include "game/battle/BattleEntityService.h"
#include "game/battle/LogicService.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/input/InputSystems.h"
#include "game/meta/TimeService.h"
#include "game/meta/ViewService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/party/Party.h"
#include "platform/engine/Controls.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/battle/manager/FieldModeRig.h"
#include "game/ui/party/PartyTestParts.h"

namespace PartyTest {

using BattleTest::FakeTime;
using BattleTest::InstantViews;

class PartyPanelRig : public UITest::HubFixture {
protected:
    static constexpr int kBenchSlots = 3;

    PartyPanelRig() : battle(*rig.contexts.battle("MainBattle")), manager(*rig.contexts.battleManager("MainBattle")), views(manager) {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);
        rig.w().isWorldListenerUI(true);
        ZRInput::InputPorts ports;
        ports.world = [this] { return &rig.f(); };
        inputSystems = std::make_unique<ZRInput::InputSystems>(rig.contexts, std::move(ports));
        inputSystems->Initialize();
    }
    // The interface assembly over the rig's World, as the client gives it its own.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override { UITest::AssemblyOverWorld(a, rig); }
    void SetUp() override {
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        BuildPanel();
    }
    void TearDown() override {
        DropPanel();  // the panel leaves its listeners while the contexts still exist
        HubFixture::TearDown();
        // The packages' templates (objects of theirs listen on the World) go before the rig.
        assets.reset();
    }
    // Each frame runs the World's input tree and, once the battle is assembled, one battle step
    // after the hub's (the panel's among them); a test that holds the World still clears it.
    void AfterFrame() override {
        if (!stepWorld || !inputSystems) return;
        inputSystems->Execute();
        inputSystems->Cleanup();
        if (assembly) driver.Step();
    }

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        return e;
    }

    // The start reply's plan for a zone of three waves of goblins, then the battle switched on.
    void StartBattle() {
        auto wave = [](int n, int groups, int goblins) {
            std::vector<ZR::Res::GroupSpawnBase> list;
            for (int g = 0; g < groups; ++g)
                list.emplace_back(g, std::vector<std::string>(static_cast<std::size_t>(goblins), "GOBLIN_A"), 3, -1, 1.0, 1.0, 0, 0, 0.5f);
            return ZR::Res::WaveSpawn(n, std::move(list), 1.0f, "", 4, -1, 1.0, 1.0);
        };
        auto plan = std::make_shared<ZR::Res::BattleSpawn>();
        plan->waveSpawns = {wave(1, 3, 9), wave(2, 1, 1), wave(3, 1, 3)};  // a long first wave
        manager.ReplaceBtlMgrRoomInfo("", 0, 0, plan);
        Battle::Assembly::Env a;
        a.battle = &battle;
        a.manager = &manager;
        a.world = &rig.w();
        a.battleName = "MainBattle";
        a.gameData = rig.holder.get();
        a.deltaTime = [] { return 0.1f; };
        a.time = &time;
        a.random = &random;
        a.entityService = &entities;
        a.views = &views;
        a.worldInst = rig.worldInst.get();
        a.sharedFloat = [](float min, float) { return min; };
        a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
        a.onManagerFault = [](const std::string& message) { ADD_FAILURE() << message; };
        a.onBattleFault = [](const std::string& message) { ADD_FAILURE() << "the field stopped: " << message; };
        assembly = std::make_unique<Battle::Assembly>(std::move(a));
        assembly->AddTo(driver);
        driver.Activate("MainBattle");
    }

    // One frame of everything: the hub (the panel), the input tree, one battle step.
    void Step() { Frame(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // A new panel (the one before goes) on a canvas of its own over the hub's screens. The
    // panel waits, inactive, for StartPanel: the frame after shows it and the scene starts it,
    // as the hub's screens start theirs.
    void BuildPanel() {
        DropPanel();
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("PanelCanvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 900;
        Engine::FitCanvasToScreen(*canvas, screenSize);
        Engine::SceneObject& panelObject = Box(*canvas, "Party", 0, -200, 1280, 320);
        Engine::SceneObject& board = Box(panelObject, "PartyBoard", 0, 0, 1280, 320);
        Box(panelObject, "ShuffleLayer", 0, 0, 1280, 320);
        Box(panelObject, "DestinationUnitCardSlotSign", 0, 0, 100, 140);
        Box(panelObject, "UnitCardSlotPrepareEffect", 0, 0, 100, 140);
        Box(panelObject, "FrontFx", 0, 0, 10, 10);
        Box(panelObject, "BackFx", 0, 0, 10, 10);
        party = &panelObject.AddComponent<UI::Party::Party>();
        auto ref = [](const std::string& p) { return Engine::ObjectRef{p, true}; };
        for (int k = 0; k < 6 + kBenchSlots; ++k) {
            const bool field = k < 6;
            const int index = field ? k : k - 6;
            const std::string name = (field ? "Field" : "Bench") + std::to_string(index);
            Engine::SceneObject& slot = Box(board, name, -375.0f + 150.0f * static_cast<float>(index), field ? 80.0f : -80.0f, 100, 140);
            slots.push_back(&slot.AddComponent<TestSlot>(field, index));
            Engine::SceneObject& panel = Box(slot, "MemberState", 0, -80, 100, 20);
            panels.push_back(&panel.AddComponent<TestMemberPanel>());
            party->UnitCardSlots.push_back(ref("PartyBoard/" + name));
            party->MemberStatePanels.push_back(ref("PartyBoard/" + name + "/MemberState"));
        }
        Box(board, "SpeedButton", 560, 120, 80, 60, true).AddComponent<Engine::Button>();
        party->SpeedButtonAnimator = ref("PartyBoard/SpeedButton");
        party->PartyBoard = ref("PartyBoard");
        party->ShuffleLayer = ref("ShuffleLayer");
        party->DestinationUnitCardSlotSign = ref("DestinationUnitCardSlotSign");
        party->UnitCardSlotPrepareEffect = ref("UnitCardSlotPrepareEffect");
        party->UnitCardSelectFrontParticleEffect = ref("FrontFx");
        party->UnitCardSelectBackwardParticleEffect = ref("BackFx");
        const auto& source = UI::Party::PartyEnvSource::Of(&ui->Services()).make;
        EXPECT_TRUE(source) << "the assembly provides the panels' environment";
        UI::Party::PartyEnv env = source ? source() : UI::Party::PartyEnv{};
        EXPECT_EQ(env.contexts, &rig.contexts);
        EXPECT_EQ(env.world, &rig.f());
        EXPECT_EQ(env.bus, &events) << "the hub's event bus";
        env.time = &time;
        env.playSound = [this](const std::string& s) { sounds.push_back(s); };
        env.toast = [this](const std::string& t) { toasts.push_back(t); };
        env.isUnlocked = [this](std::string_view id) { return unlocked.count(std::string(id)) > 0; };
        env.createCard = [this](Engine::SceneObject& parent, WorldEntity& unit) -> UI::Party::IPartyUnitCard* {
            Engine::SceneObject& o = Box(parent, "UnitCard", 0, 0, 100, 140, true);
            auto& card = o.AddComponent<TestCard>(unit.id().Value, unit.worldUnitGuid().Value);
            cards.push_back(&card);
            return &card;
        };
        party->SetEnv(std::move(env));
        panelObject.SetActive(false);
    }
    // Shows the panel; the scene starts it in that frame (before its first update).
    void StartPanel() {
        party->gameObject()->SetActive(true);
        Frame();
    }
    void DropPanel() {
        if (canvas && uiMainRoot) uiMainRoot->DestroyChild(*canvas);
        canvas = nullptr;
        party = nullptr;
        slots.clear();
        panels.clear();
        cards.clear();
    }

    // The slot at list position i.
    TestSlot& SlotAt(int i) { return *slots[static_cast<std::size_t>(i)]; }
    TestCard* CardIn(int i) { return dynamic_cast<TestCard*>(SlotAt(i).GetUnitCard()); }

    WorldTreeTest::TreeRig rig;
    BattleContext& battle;
    BattleManagerContext& manager;
    FakeTime time;
    InstantViews views;
    Meta::BattleEntityService entities{EntityEnv()};
    Meta::RandomService random{"MainBattle", 7};
    std::unique_ptr<Battle::Assembly> assembly;
    Battle::Manager::BattleDriver driver;
    std::unique_ptr<ZRInput::InputSystems> inputSystems;
    bool stepWorld = true;
    Engine::SceneObject* canvas = nullptr;
    UI::Party::Party* party = nullptr;
    std::vector<TestSlot*> slots;
    std::vector<TestMemberPanel*> panels;
    std::vector<TestCard*> cards;
    std::vector<std::string> sounds, toasts;
    std::set<std::string> unlocked;
};

}  // namespace PartyTest
