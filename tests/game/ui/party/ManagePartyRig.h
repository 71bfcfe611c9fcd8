#pragma once
// Party management over the World built from the fixture account (three units: two knights of
// one family and an archer; the Default party holds all three in the field) with a fourth unit,
// a priest, outside the party. The screen is the "Party/ManageParty" menu pushed on the hub the
// interface assembly builds over that World, as the zone entry popup opens it, driven through the
// hub's event system; its popups are the hub's modals. The input tree turns the screen's
// SetMember command into the "party/setUnits" call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/TemplateTypes.h"
#include "game/input/InputSystems.h"
#include "game/protocol/FuncRes.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/ui/party/PartyTestParts.h"

namespace PartyTest {

class ManagePartyRig : public UITest::HubFixture {
protected:
    ManagePartyRig() {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);
        rig.w().isWorldListenerUI(true);
        ZR::Res::Unit priest;
        priest.meta.typeID = "PRIEST_R1";
        priest.meta.guid = "u-0004";
        rig.worldInst->CreateWorldInstUserUnit(priest);
        ZRInput::InputPorts ports;
        ports.world = [this] { return &rig.f(); };
        inputSystems = std::make_unique<ZRInput::InputSystems>(rig.contexts, std::move(ports));
        inputSystems->Initialize();
    }
    // The interface assembly over the rig's World, as the client gives it its own: the candidate
    // grid reads the World's units through the cards' environment it binds.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override { UITest::AssemblyOverWorld(a, rig); }
    void SetUp() override {
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        // As the zone entry popup opens it: a menu pushed on the hub.
        Engine::SceneObject* menu = hub->PushMenu("Party/ManageParty");
        ASSERT_NE(menu, nullptr) << "the hub pushes no party management";
        screen = menu->GetComponent<UI::Party::ManageParty>();
        ASSERT_NE(screen, nullptr);
        screen->Setup(Env());
        AdvanceUnscaled(1.0f);  // the menu's opening
    }
    void TearDown() override {
        HubFixture::TearDown();
        // The packages' templates (objects of theirs listen on the World) go before the rig.
        assets.reset();
    }

    // The screen's environment as the assembly makes it over the rig's World, with the sounds,
    // toasts, messages, loading window, idle restarts and the menu's close recorded, recording
    // cards and a fixed answer for the incident tickets; its popups are the hub's.
    UI::Party::ManagePartyEnv Env() {
        const auto& source = UI::Party::ManagePartyEnvSource::Of(&ui->Services()).make;
        EXPECT_TRUE(source) << "the assembly provides the screen's environment";
        UI::Party::ManagePartyEnv env = source ? source() : UI::Party::ManagePartyEnv{};
        EXPECT_EQ(env.world, &rig.f());
        EXPECT_EQ(env.worldInst, rig.worldInst.get());
        env.playSound = [this](const std::string& s) { sounds.push_back(s); };
        env.toast = [this](const std::string& t) { toasts.push_back(t); };
        env.messagePopup = [this](const std::string& t) { messages.push_back(t); };
        env.closeMenu = [this] { ++menuClosed; };
        env.openLoadingWindow = [this](const std::string& id) { loading.push_back("open " + id); };
        env.closeLoadingWindow = [this](const std::string& id) { loading.push_back("close " + id); };
        env.restartIdleBattle = [this] { ++idleRestarts; };
        env.createCard = [](Engine::SceneObject& parent, WorldEntity& unit) -> UI::Party::IPartyUnitCard* {
            Engine::SceneObject& o = Box(parent, "UnitCard", 0, 0, 110, 150, true);
            auto& card = o.AddComponent<TestCard>(unit.id().Value, unit.worldUnitGuid().Value);
            return &card;
        };
        env.incidentTicketShortage = [this](const std::string&) { return incidentFull; };
        env.screenSize = kScreen;
        return env;
    }

    // The hub's modals: how many are open, and the top one's object (none without one).
    std::size_t ModalCount() const { return hub->ModalStack().size(); }
    Engine::SceneObject* TopModalObject() const {
        const auto modals = hub->ModalStack();
        return modals.empty() ? nullptr : modals.back();
    }
    // Frames until a popup's opening or closing is over.
    void Settle() {
        for (int i = 0; i < 60; ++i) Frame();
    }
    // Each frame runs the World's input tree after the hub's (the screen's among them).
    void AfterFrame() override {
        if (!inputSystems) return;
        inputSystems->Execute();
        inputSystems->Cleanup();
    }
    // A press and release through the hub's event system with no frame of the screen in between
    // or after (what the screen does in the next frame stays to be seen).
    void Tap(const Engine::SceneObject& o) {
        const Engine::Vector2 at = CentreOf(o);
        EXPECT_TRUE(HitsAt(at, o)) << "the tap misses " << o.name();
        Engine::InputState tap;
        tap.mousePosition = {at.x, at.y, 0};
        tap.mouseButtonDown = tap.mouseButtonHeld = true;
        ui->ProcessInput(tap, screenSize);
        tap.EndFrame();
        tap.mouseButtonUp = true;
        tap.mouseButtonHeld = false;
        ui->ProcessInput(tap, screenSize);
    }
    Engine::SceneObject& Find(const std::string& path) {
        Engine::SceneObject* o = screen->gameObject()->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    UI::Party::IPartyUnitCard* CardIn(std::size_t i) { return screen->MemberSlot(i)->GetUnitCard(); }
    WorldEntity* Unit(const std::string& guid) { return ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid); }
    // A card of the candidate grid for a unit, on the screen (over its parts, under the hub's
    // modals) at (x, -200) off its centre.
    TestCard& GridCard(const std::string& guid, float x) {
        WorldEntity* u = Unit(guid);
        Engine::SceneObject& o = Box(*screen->gameObject(), "GridCard_" + guid, x, -200, 110, 150, true);
        auto& card = o.AddComponent<TestCard>(u->id().Value, guid);
        screen->AddGridCard(card);
        return card;
    }
    std::vector<std::string> Calls(const std::string& cmd) {
        std::vector<std::string> out;
        for (const auto& c : rig.server.calls)
            if (c.cmd == cmd) out.push_back(c.request.dump());
        return out;
    }
    std::size_t InputEntities() { return rig.contexts.input().GetEntities().size(); }

    WorldTreeTest::TreeRig rig;
    std::unique_ptr<ZRInput::InputSystems> inputSystems;
    UI::Party::ManageParty* screen = nullptr;
    std::vector<std::string> sounds, toasts, messages, loading;
    int menuClosed = 0, idleRestarts = 0;
    bool incidentFull = false;
};

}  // namespace PartyTest
