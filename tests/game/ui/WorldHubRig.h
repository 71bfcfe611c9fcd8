#pragma once
// A screen on the interface hub over a World built from the fixture login whose server is a
// recording one (the test answers each call) and whose content openings are rows of the
// fixture's content-opening files (contopen/). The interface assembly is given that World and
// its services as the client gives it its own, so every screen's environment (the icons' too)
// is the assembly's binding over it; a test overrides only the ports it records.
#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/icons/IconEnv.h"
#include "game/world/support/WorldTreeRig.h"

namespace UITest {

// The rows of content-opening files of the fixtures ("/contopen/ShopPageRefresh.json"), in order.
inline ZR::GameOpera::ContOpenRows ContOpenRowsOf(std::initializer_list<const char*> files) {
    ZR::GameOpera::ContOpenRows rows;
    for (const char* file : files) {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + file);
        const auto doc = nlohmann::json::parse(in);
        for (const auto& r : doc.at("rows")) {
            auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
            row->feature = r.value("feature", std::string());
            row->instID = r.value("instID", std::string());
            row->cmTypeID = r.value("cmTypeID", std::string());
            row->cmPlayCnt = r.value("cmPlayCnt", 0);
            row->schFixStT = r.value("schFixStT", 0.0);
            row->schFixEdT = r.value("schFixEdT", 0.0);
            row->schLoopStT = r.value("schLoopStT", 0.0);
            row->schLoopPeriodSec = r.value("schLoopPeriodSec", 0);
            row->schLoopDurSec = r.value("schLoopDurSec", 0);
            row->schLoopCnt = r.value("schLoopCnt", 0);
            row->cmPlayCnt = r.value("cmPlayCnt", 0);
            row->shprTab = r.value("shprTab", std::string());
            row->shprLimitTSec = r.value("shprLimitTSec", 0);
            rows.push_back(row);
        }
    }
    return rows;
}

class WorldHubScreen : public HubFixture {
protected:
    WorldHubScreen() = default;
    // Over other game data than the fixture's (the World still logs in with the fixture login).
    explicit WorldHubScreen(std::unique_ptr<GameData::JsonObject::GameDataSO> data) : rig(std::move(data)) {}

    WorldTreeTest::TreeRig rig;
    // Set by the rig before SetUp; read whenever the World asks.
    ZR::GameOpera::ContOpenRows contOpenRows;
    // Whether the World facade takes the test and cheat calls (the test tools' screens set it).
    bool worldTestBuild = false;
    ZR::GameOpera::ContOpenQueries contOpens{{[this] { return &contOpenRows; }, {}, {}}};

    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override { AssemblyOverWorld(a, rig); }

    void SetUp() override {
        // The rig's facade again, now with the content openings.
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
        ports.isTestBuild = [this] { return worldTestBuild; };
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
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::SetUp();
    }

    void TearDown() override {
        HubFixture::TearDown();
        // The packages' templates (objects of theirs listen on the World) go before the rig.
        assets.reset();
    }

    // The icons' environment over the rig's World (the assembly binds it so already; the check
    // keeps the rigs that call it honest).
    void BindIcons() {
        EXPECT_EQ(UI::Icons::IconEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the icons are not bound over the rig's World";
    }

    // One frame of the interface and of the World tree.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            rig.Frame();
        }
    }
};

}  // namespace UITest
