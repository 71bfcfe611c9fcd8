#pragma once
// The village's building screens on the interface hub, over a World built from the fixture login
// whose server is a recording one (the test answers each call) and whose content openings are
// the fixture's (contopen/): the screens' environment is bound by the interface assembly's own
// building binding over that World, with the sounds recorded.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/assembly/BuildingBindings.h"
#include "game/ui/assembly/ShopBindings.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/support/WorldTreeRig.h"

namespace BuildingTest {

using json = nlohmann::json;
using CallLogCall = WorldAreaTest::CallLog::Call;

inline ZR::GameOpera::ContOpenRows FixtureOpenings() {
    ZR::GameOpera::ContOpenRows rows;
    for (const char* file : {"/contopen/ContOpen.json", "/contopen/ShopPageRefresh.json"}) {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + file);
        const json doc = json::parse(in);
        for (const auto& r : doc.at("rows")) {
            auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
            row->feature = r.value("feature", std::string());
            row->instID = r.value("instID", std::string());
            row->cmTypeID = r.value("cmTypeID", std::string());
            row->schFixStT = r.value("schFixStT", 0.0);
            row->schFixEdT = r.value("schFixEdT", 0.0);
            row->schLoopStT = r.value("schLoopStT", 0.0);
            row->schLoopPeriodSec = r.value("schLoopPeriodSec", 0);
            row->schLoopDurSec = r.value("schLoopDurSec", 0);
            row->schLoopCnt = r.value("schLoopCnt", 0);
            rows.push_back(row);
        }
    }
    return rows;
}

class BuildingScreen : public UITest::HubFixture {
protected:
    WorldTreeTest::TreeRig rig;
    ZR::GameOpera::ContOpenRows contOpenRows = FixtureOpenings();
    ZR::GameOpera::ContOpenQueries contOpens{{[this] { return &contOpenRows; }, {}, {}}};
    UI::Assembly::InterfaceAssembly::Env parts;
    std::vector<std::string> sounds;
    std::vector<bool> closed;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    void ConfigureHub(UIBattle::Env& env) override {
        env.contexts = &rig.contexts;
        env.world = rig.facade.get();
    }

    void SetUp() override {
        rig.services = World::Services(nullptr, nullptr, nullptr);
        rig.relicHelper.reset();
        rig.worldInst.reset();
        rig.helper.reset();
        World::WorldPorts ports;
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        ports.gameTime = [this] { return rig.gameTime; };
        ports.server = [this] { return static_cast<World::IWorldServer*>(&rig.server); };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { rig.logs.push_back(r); };
        ports.queries = &rig.gameDataQueries;
        ports.contOpens = &contOpens;
        rig.facade = std::make_unique<World::WorldFacade>(rig.contexts.world(), std::move(ports));
        World::UnitHelperPorts helperPorts;
        helperPorts.queries = &rig.gameDataQueries;
        rig.helper = std::make_unique<World::UnitHelperService>(*rig.facade, std::move(helperPorts));
        rig.worldInst = std::make_unique<World::WorldInstService>(*rig.facade, World::WorldInstPortsFor(*rig.helper));
        rig.relicHelper = std::make_unique<World::RelicHelperService>(*rig.facade);
        rig.services = World::Services(rig.worldInst.get(), rig.helper.get(), rig.relicHelper.get());
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(3);
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::SetUp();
    }

    void BindPorts() override {
        parts.world = rig.facade.get();
        parts.gameData = [this] { return rig.f().GameData(); };
        parts.assets = assets.get();
        parts.contexts = &rig.contexts;
        UI::Assembly::BindShopScreens({&parts, &events, &eventSystem, &input});
        UI::Assembly::BindBuildingScreens({&parts, &events, &eventSystem, &input});
        UI::Village::BuildingEnv env = UI::Village::BuildingEnv::Current();
        env.playSound = [this](const std::string& id) { sounds.push_back(id); };
        UI::Village::BuildingEnv::Bind(env);
        UI::Icons::IconEnv icons = UI::Icons::IconEnv::Current();
        icons.world = rig.facade.get();
        icons.gameData = [this] { return rig.f().GameData(); };
        UI::Icons::IconEnv::Bind(icons);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            rig.Frame();
        }
    }

    std::vector<CallLogCall*> OpenCalls(const std::string& cmd) {
        std::vector<CallLogCall*> open;
        for (auto& c : rig.server.calls)
            if (c.cmd == cmd && c.good) open.push_back(&c);
        return open;
    }
    // Answers the oldest open call of a command.
    void Answer(const std::string& cmd, const json& funcRes) {
        for (auto& call : rig.server.calls) {
            if (call.cmd != cmd || !call.good) continue;
            auto good = std::move(call.good);
            call.good = nullptr;
            json r = funcRes;
            if (!r.contains("fec")) r["fec"] = "OK";
            good(Q407::Backend::L3FuncRes(r["fec"].get<std::string>(), json{{"funcRes", r}}.dump()));
            Step();
            return;
        }
        ADD_FAILURE() << "no open call of " << cmd;
    }
    // A click, then the buttons' shared block and a popup's opening animation run out.
    bool Tap(const Engine::SceneObject& target) {
        const bool reached = Click(target);
        Step(24);
        return reached;
    }
    template <class T>
    T* TopModalOf() {
        UI::ModalUI* top = hub->TopModal();
        return top != nullptr ? dynamic_cast<T*>(top) : nullptr;
    }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
};

}  // namespace BuildingTest
