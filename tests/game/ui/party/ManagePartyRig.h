#pragma once
// Party management over the World built from the fixture account (three units: two knights of
// one family and an archer; the Default party holds all three in the field) with a fourth unit,
// a priest, outside the party. The screen is the "Party/ManageParty" template of the fixture
// interface package on a canvas of the event system; its popups are that package's templates
// too. The input tree turns the screen's SetMember command into the "party/setUnits" call. The
// interface assembly builds the hub over that World, so the screens' environments (the cards'
// the candidate grid reads) are the client's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/TemplateTypes.h"
#include "game/input/InputSystems.h"
#include "game/meta/AssetPackage.h"
#include "game/protocol/FuncRes.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/ui/party/PartyTestParts.h"

namespace PartyTest {

// The templates of the fixture interface package, by their short path ("Party/ManageParty").
inline std::unique_ptr<Engine::SceneObject> LoadTemplate(const std::string& path) {
    static const std::map<std::string, std::string> payloads = [] {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/ui", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::map<std::string, std::string> out;
        for (const auto& e : Meta::ReadAssetPackage(bytes.str())) out[e.name] = e.payload;
        return out;
    }();
    UI::RegisterTemplateTypes();
    const auto& payload = payloads.at("Assets/Editor/Resources/TypeB/UI/" + path + ".prefab");
    auto root = Meta::SceneObjectFromJson(nlohmann::json::parse(payload));
    root->AwakeAll();
    return root;
}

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
        screenEvents.screenSize = kScreen;
        screenEvents.dragThreshold = 5;
        canvas = MakeCanvas("Canvas");
        screenEvents.roots = {canvas.get()};
        Engine::SceneObject& object = canvas->AddChild(LoadTemplate("Party/ManageParty"));
        screen = object.GetComponent<UI::Party::ManageParty>();
        screen->Setup(Env());
    }
    void TearDown() override {
        canvas.reset();
        HubFixture::TearDown();
        // The packages' templates (objects of theirs listen on the World) go before the rig.
        assets.reset();
    }

    // The screen's environment as the assembly makes it over the rig's World, with the sounds,
    // toasts, messages, loading window and idle restarts recorded, the popups made on the rig's
    // canvas, recording cards and a fixed answer for the incident tickets.
    UI::Party::ManagePartyEnv Env() {
        const auto& source = UI::Party::ManagePartyEnvSource();
        EXPECT_TRUE(source) << "the assembly binds the screen's environment";
        UI::Party::ManagePartyEnv env = source ? source() : UI::Party::ManagePartyEnv{};
        EXPECT_EQ(env.world, &rig.f());
        EXPECT_EQ(env.worldInst, rig.worldInst.get());
        env.playSound = [this](const std::string& s) { sounds.push_back(s); };
        env.toast = [this](const std::string& t) { toasts.push_back(t); };
        env.messagePopup = [this](const std::string& t) { messages.push_back(t); };
        env.pushModal = [this](const std::string& path) -> Engine::SceneObject* {
            Engine::SceneObject& popup = canvas->AddChild(LoadTemplate(path));
            modals.push_back(&popup);
            if (auto* save = popup.GetComponent<UI::Party::ManagePartySavePopup>()) {
                save->close = [this] { CloseModal(); };
                save->Start();
            }
            if (auto* same = popup.GetComponent<UI::Party::ManagePartySameUnitChange>()) {
                same->close = [this] { CloseModal(); };
                same->Start();
            }
            return &popup;
        };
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
    void CloseModal() {
        if (modals.empty()) return;
        canvas->DestroyChild(*modals.back());
        modals.pop_back();
    }

    // One frame: the screen, then the input tree.
    void Step() {
        screen->Update();
        inputSystems->Execute();
        inputSystems->Cleanup();
    }
    Mouse MakeMouse() { return Mouse{screenEvents, [this] { Step(); }, {}}; }
    void Click(Engine::SceneObject& o) {
        Mouse m = MakeMouse();
        m.Down(CentreOf(o));
        m.Up(CentreOf(o));
    }
    // A press and release through the event system with no frame of the screen in between or
    // after (what the screen does in the next frame stays to be seen).
    void Tap(Engine::SceneObject& o) {
        Mouse m{screenEvents, nullptr, {}};
        m.Down(CentreOf(o));
        m.Up(CentreOf(o));
    }
    Engine::SceneObject& Find(const std::string& path) {
        Engine::SceneObject* o = screen->gameObject()->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    UI::Party::IPartyUnitCard* CardIn(std::size_t i) { return screen->MemberSlot(i)->GetUnitCard(); }
    WorldEntity* Unit(const std::string& guid) { return ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid); }
    // A card of the candidate grid for a unit, on the canvas at (x, y) off its centre.
    TestCard& GridCard(const std::string& guid, float x) {
        WorldEntity* u = Unit(guid);
        Engine::SceneObject& o = Box(*canvas, "GridCard_" + guid, x, -200, 110, 150, true);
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
    Engine::EventSystem screenEvents;
    std::unique_ptr<Engine::SceneObject> canvas;
    UI::Party::ManageParty* screen = nullptr;
    std::vector<std::string> sounds, toasts, messages, loading;
    std::vector<Engine::SceneObject*> modals;
    int menuClosed = 0, idleRestarts = 0;
    bool incidentFull = false;
};

}  // namespace PartyTest
