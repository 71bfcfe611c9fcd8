/*
 * Sets up a World and an interface bound to it, then gives tests short ways to reach and drive the
 * map. An opening travels from `rows` through `contOpens` and the World's ports to the map's
 * gates, so a test changes what the map shows by editing a row or the rig's clock. SetUp has to
 * finish the World before the hub starts, because the screens hold the facade's address. After
 * that a test opens the world tab, looks objects up by path and feeds touches frame by frame.
 */
#pragma once
// The world map on the interface hub over a World built from the fixture login (zone 4, the
// fixture's texts for area and stage numbers), with one assault-and-clash opening of the royal
// region running; the interface assembly given that World as the client gives it its own, the
// unlock toast recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/ui/worldmap/ZoneInfoPopup.h"
#include "game/world/support/WorldTreeRig.h"
#include "platform/engine/Controls.h"

namespace WorldMapTest {

using UI::WorldMap::FieldAreaFlag;
using UI::WorldMap::FlagState;
using UI::WorldMap::NewWorldMap;

// The opening's region travels in `cmTypeID`, which a gate gives back as its RacID. One row serves
// both the assault and the clash gate, and `from` and `to` are on the same clock as
// `rig.gameTime`.
inline std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen> Opening(const std::string& instID, const std::string& racID, double from, double to) {
    auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    row->feature = "GDTimedDgn";
    row->instID = instID;
    row->cmTypeID = racID;
    row->tdType = "ASSAULTCLASH";
    row->schFixStT = from;
    row->schFixEdT = to;
    return row;
}

class WorldMapScreen : public UITest::HubFixture {
protected:
    WorldTreeTest::TreeRig rig;
    ZR::GameOpera::ContOpenRows rows;
    // The lookup returns the address of `rows` at each call, so a row edited in the middle of a
    // test is seen the next time the openings are queried.
    ZR::GameOpera::ContOpenQueries contOpens{{[this] { return &rows; }, {}, {}}};
    std::vector<std::string> unlockToasts;
    static constexpr const char* kBar = "BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02";

    std::vector<std::string> ExtraPackages() const override { return {"worldmap", "ui_image"}; }
    // The interface assembly over the rig's World and its services, as the client gives it its
    // own: the world map's, the frame's (the tab bar's lock) and every other screen's
    // environment is bound over that World.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override { UITest::AssemblyOverWorld(a, rig); }

    void SetUp() override {
        texts.Add("FIELD_ZONE_NO", "Area {0}");
        texts.Add("FIELD_STAGE_NO", "Stage {0}-{1}");
        // The clock set below, 1766800000, lies between 1000 and 4102444800, so this opening is
        // running. A test ends it by moving `schFixEdT` to `gameTime - 10`.
        rows.push_back(Opening("rac_royal", "RAC_ROYAL", 1000, 4102444800.0));
        rig.gameTime = 1766800000.0;
        World::WorldPorts ports;
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        ports.gameTime = [this] { return rig.gameTime; };
        ports.server = [this] { return static_cast<World::IWorldServer*>(&rig.server); };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { rig.logs.push_back(r); };
        ports.contOpens = &contOpens;
        // The services were built on the old facade, so they go before it is replaced: first the
        // bundle of pointers, then the services in the reverse of the order they are rebuilt in
        // below. The helper outlasts the instance service, whose ports are made from it.
        rig.services = World::Services(nullptr, nullptr, nullptr);
        rig.relicHelper.reset();
        rig.worldInst.reset();
        rig.helper.reset();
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
        rig.w().ReplaceWorldMainDungeonZone(4);
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        // Last, because the assembly is bound over the rig. Started earlier, it would keep the
        // address of a facade destroyed above.
        HubFixture::SetUp();
    }

    void BindPorts() override {
        // Both checks compare addresses: a screen bound to some other World could still look right
        // while ignoring the rig's changes. A failure returns here, before the toast is
        // overridden.
        ASSERT_EQ(UI::WorldMap::WorldMapEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the world map is not bound over the rig's World";
        ASSERT_EQ(UI::FrameEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the tab bar's lock does not read the rig's World";
        Override<UI::WorldMap::WorldMapEnv>(
            [this](UI::WorldMap::WorldMapEnv& env) { env.unlockToast = [this](const std::string& id) { unlockToasts.push_back(id); }; });
    }

    // Null when the hub's panel or its expedition tab is of another type. The helpers below
    // dereference the result unchecked.
    NewWorldMap* Map() const {
        auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        return panel != nullptr ? dynamic_cast<NewWorldMap*>(panel->ExpeditionTab()) : nullptr;
    }
    Engine::SceneObject& At(const std::string& path) const {
        Engine::SceneObject* o = Map()->gameObject()->Find(path);
        // Throwing names the missing path in the test's failure, and lets callers use the
        // reference without a null check.
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    FieldAreaFlag& Flag(int area) const {
        return *At("Scroll View/Viewport/Content/Map/Zones/FieldArea_" + std::to_string(area)).GetComponent<FieldAreaFlag>();
    }
    void OpenWorldTab() {
        ASSERT_TRUE(Click(std::string(kBar) + "/Expedition/Btn/TogglePanel/Toggle"));
        AdvanceUnscaled(0.8f);
    }
    // Two touches moving apart (positive) or together by `step` pixels a frame.
    void Pinch(float step, int frames) {
        // Frame i has the fingers 600 + i * step apart, centred on x = 640. Pinch(30, 5) ends at
        // 750, and those 150 pixels at 0.002 each raise the zoom by 0.3. A negative step needs
        // step * frames above -600, or the fingers cross.
        float d = 600;
        for (int i = 0; i <= frames; ++i) {
            input.touches = {{0, {640 - d / 2, 360, 0}, i == 0 ? Engine::TouchPhase::Began : Engine::TouchPhase::Moved},
                             {1, {640 + d / 2, 360, 0}, i == 0 ? Engine::TouchPhase::Began : Engine::TouchPhase::Moved}};
            Frame();
            d += step;
        }
        // A frame without touches ends the pinch, which gives the map its drag back.
        input.touches.clear();
        Frame();
    }
};

}  // namespace WorldMapTest
