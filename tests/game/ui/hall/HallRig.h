#pragma once
// The hall's tabs over the fixture login: the hall pushed on the rig's hub, the hall's
// environment bound to the rig's World, the reward popups recorded, and the steps a player takes
// (a tab toggle, the region filter, a tap on a hero's grid icon, a button press, OK on a message).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/WorldFacade.h"
#include "game/world/ascension/AscensionService.h"
#include "platform/engine/UIControls.h"

namespace HallTest {

// The reward popups the screens open: their titles and valuables, no popup shown.
struct RecordedRewards final : UI::IRewardDisplays {
    struct Popup {
        std::string title;
        std::vector<ZR::Res::AddValuResult> results;
    };
    std::vector<Popup> popups;
    UI::ModalUI* OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& r, const std::string&, const std::string&) override {
        popups.push_back({"", r});
        return nullptr;
    }
    UI::ModalUI* OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& r, const std::string&,
                                       const std::string&) override {
        popups.push_back({title, r});
        return nullptr;
    }
    UI::ModalUI* OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>&, const std::string&, const std::string&) override {
        return nullptr;
    }
};

class HallFixture : public BattleScreenTest::ScreenFixture {
protected:
    std::vector<std::string> toasts;
    std::vector<bool> touchCovers;  // each switch of the touch-block cover
    RecordedRewards rewards;

    // The hall's environment as the assembly bound it over the rig's World, its toasts noted,
    // the unit detail opening nothing and the ascension service the test's.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& h) {
            h.toast = [this](const std::string& id) { toasts.push_back(id); };
            h.touchBlockCover = [this](bool on) { touchCovers.push_back(on); };
            h.openUnitDetail = [](const std::string&, std::int32_t, const std::vector<std::int32_t>&) {};
            h.makeAscensionService = [this](std::function<void()> refused) { return MakeAscensionService(std::move(refused)); };
        });
    }
    virtual std::unique_ptr<World::Ascension::IAscensionService> MakeAscensionService(std::function<void()> refused) {
        World::Ascension::AscensionPorts ports;
        ports.refused = std::move(refused);
        return std::make_unique<World::Ascension::AscensionService>(*rig.facade, *rig.helper, std::move(ports));
    }
    void TearDown() override {
        if (hub != nullptr) hub->SetRewardDisplays(nullptr);
        ScreenFixture::TearDown();
    }

    UI::Hall::Hall& OpenHall() {
        hub->SetRewardDisplays(&rewards);
        Engine::SceneObject* root = hub->PushMenu(std::string(UI::Hall::Hall::kTemplate));
        auto* hall = root != nullptr ? root->GetComponent<UI::Hall::Hall>() : nullptr;
        if (hall == nullptr) throw std::runtime_error("the hall template holds no hall");
        Frame();
        AdvanceUnscaled(0.5f);
        return *hall;
    }
    // Where a tab's toggle and panel lie in the hall ("Ascension", "Reset", ...); the soul
    // extraction tab's carry the name the hall's step guide points at.
    static std::string TogglePath(const std::string& tab) {
        return "MainPanel/TabMenu/TabBtn/" + (tab == "SoulExtraction" ? std::string("Necromantic") : tab + "TabToggle");
    }
    static std::string PanelPath(const std::string& tab) {
        return "MainPanel/TabList/" + (tab == "SoulExtraction" ? std::string("Necromantic") : tab + "TabPanel");
    }
    // The hall opened on a tab by a click on its toggle.
    template <class Tab>
    Tab& OpenTab(const std::string& tab) {
        UI::Hall::Hall& hall = OpenHall();
        Engine::SceneObject* toggle = hall.gameObject()->Find(TogglePath(tab) + "/TogglePanel/Touch");
        if (toggle == nullptr || !Click(*toggle)) throw std::runtime_error("no toggle of the " + tab + " tab");
        AdvanceUnscaled(0.3f);
        Engine::SceneObject* panel = hall.gameObject()->Find(PanelPath(tab));
        auto* t = panel != nullptr ? panel->GetComponent<Tab>() : nullptr;
        if (t == nullptr) throw std::runtime_error("the " + tab + " tab panel holds no tab");
        return *t;
    }
    // The region filter's toggle (0: every region, then ROYAL, UNDERDOG, DEL, BAZ, PORT, ...).
    void Region(Engine::Component& tab, int toggle) {
        Engine::SceneObject* t = tab.gameObject()->Find("RegionFilterPanel/Toggle" + std::to_string(toggle));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(Click(*t));
        AdvanceUnscaled(0.3f);
    }
    WorldEntity& Unit(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        if (e == nullptr) throw std::runtime_error("no unit " + guid);
        return *e;
    }
    bool Has(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        return e != nullptr && !e->isWorldDestroyed();
    }
    std::string GuidOf(std::int32_t eid) {
        if (eid < 0) return "-";
        WorldEntity* e = ContextsExtensions::GetEntityWithId(rig.w(), eid);
        return e != nullptr ? e->worldUnitGuid().Value : "?";
    }
    // Once the World's cleanup has removed the heroes a call destroyed, the tab's grid lists only
    // heroes of the account, and a rebuild of its icons gives every icon a hero to show.
    template <class Tab>
    void ExpectGridListsLivingHeroes(Tab& tab) {
        rig.Frame();
        UI::IconGrids::UnitIconGrid* grid = tab.Grid();
        ASSERT_NE(grid, nullptr);
        for (std::int32_t eid : grid->GetUnitEids()) {
            WorldEntity* e = ContextsExtensions::GetEntityWithId(rig.w(), eid);
            EXPECT_TRUE(e != nullptr && !e->isWorldDestroyed() && e->hasWorldUnitGuid())
                << "eid " << eid << " is listed";
        }
        grid->UpdateContent();
        for (const auto& [index, slot] : grid->GetIconSlots()) {
            UI::Icons::UnitIcon* icon = grid->GetUnitIcon(index);
            EXPECT_TRUE(icon != nullptr && !icon->UnitID.empty()) << "the icon at " << index << " shows no hero";
        }
    }
    // A press on the grid icon of a unit, as a player taps it.
    template <class Tab>
    void Tap(Tab& tab, const std::string& guid) {
        const std::vector<std::int32_t> listed = tab.ListedUnitEids();
        const std::int32_t eid = Unit(guid).id().Value;
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == eid) {
                UI::Icons::UnitIcon* icon = tab.Grid()->GetUnitIcon(static_cast<std::int32_t>(i));
                ASSERT_NE(icon, nullptr) << guid << " is not shown";
                Engine::SceneObject* touch = icon->gameObject()->Find("TouchPanel");
                ASSERT_TRUE(Click(touch != nullptr ? *touch : *icon->gameObject())) << guid;
                AdvanceUnscaled(0.3f);
                return;
            }
        FAIL() << guid << " is not listed";
    }
    void PressPart(Engine::Component& screen, const std::string& path) {
        Engine::SceneObject* o = screen.gameObject()->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(Press(*o)) << path;
    }
    bool Shown(Engine::Component& screen, const std::string& path) {
        Engine::SceneObject* o = screen.gameObject()->Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string TextAt(Engine::Component& screen, const std::string& path) {
        Engine::SceneObject* o = screen.gameObject()->Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    void PressOK() {
        auto* popup = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->_okButton, nullptr);
        AdvanceUnscaled(0.5f);
        ASSERT_TRUE(Click(*popup->_okButton->gameObject()));
        AdvanceUnscaled(0.3f);
    }
};

}  // namespace HallTest
