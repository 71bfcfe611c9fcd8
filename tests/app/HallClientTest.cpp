// The hall in the client: a hero's card on the units tab opens the unit detail, whose ascend
// shortcut opens the hall on its ascension tab once the village is open; a press on the reset
// tab's toggle shows the reset panel alone and names it in the subtitle. Every press goes through
// the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/menu/BottomMenus.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kHero = "u-a01";  // a hero at its grade's highest level with an ascension recipe

struct HallInClient : LocalServerRun {
    // A run long enough for a walk through the hall's screens from the lobby, with no main battle.
    App::ClientOptions HallRunOptions() {
        App::FightOptions fight = ScriptedFight(900, 1, 0);
        fight.mainBattle = false;
        return RunOptions(300, fight);
    }
};

// The id of the unit `guid` while the World holds it, else -1.
std::int32_t UnitEid(WorldContext* world, const char* guid) {
    WorldEntity* e = world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(*world, guid) : nullptr;
    return e != nullptr && !e->isWorldDestroyed() ? e->id().Value : -1;
}

// The hall's tab panel `panel` while the hall is the top menu and shows that tab.
template <class Tab>
Tab* ShownTab(UI::UIBattle* hub, Engine::ObjectRef UI::Hall::Hall::*panel) {
    auto* hall = hub != nullptr ? dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) : nullptr;
    Engine::SceneObject* p = hall != nullptr ? (hall->*panel).Resolve(*hall->gameObject()) : nullptr;
    return p != nullptr && p->activeInHierarchy() ? p->GetComponent<Tab>() : nullptr;
}

// The grid icon's touch panel of the unit `eid` in a hall tab's list.
template <class Tab>
Engine::SceneObject* ListedIcon(Tab* tab, std::int32_t eid) {
    if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
    const std::vector<std::int32_t> listed = tab->ListedUnitEids();
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == eid)
            if (UI::Icons::UnitIcon* u = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                return u->gameObject()->Find("TouchPanel");
    return nullptr;
}

UI::Boutique::BoutiqueInventory* Inventory(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
}

bool On(Engine::Component& screen, const Engine::ObjectRef& ref) {
    Engine::SceneObject* o = ref.Resolve(*screen.gameObject());
    return o != nullptr && o->activeInHierarchy();
}

std::string SubTitle(UI::Hall::Hall& hall) {
    Engine::SceneObject* o = hall.SubTitleText.Resolve(*hall.gameObject());
    auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

// One press of a road through the screens: what to press (none yet: wait), then what must hold
// before the next press.
struct Step {
    const char* what;
    std::function<Engine::SceneObject*()> target;
    std::function<bool()> reached;
};

// The frame handler that presses each step's target as a player does, half a second of real
// time apart (past the buttons' shared block), once the last step holds; `at` counts the steps
// done, `hub` and `world` follow the client's, `done` runs on the frame after the last step.
std::function<bool(const App::FrameView&)> PressThrough(const std::vector<Step>& steps, std::size_t& at, UI::UIBattle*& hub, WorldContext*& world,
                                                        AppTest::FramePress& tap, std::function<void()> done) {
    auto pressed = std::make_shared<bool>(false);
    auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    return [&steps, &at, &hub, &world, &tap, done, pressed, last](const App::FrameView& view) {
        hub = view.ui ? view.ui->Hub() : nullptr;
        world = &view.contexts.world();
        if (tap.Pressing()) {
            tap.Step(*view.ui, kScreen, 1);
            return true;
        }
        if (at >= steps.size()) {
            if (done) done();
            return false;
        }
        if (view.playerInput && at == 0) view.ui->ProcessInput(*view.playerInput, kScreen);
        if (hub == nullptr || (at == 0 && hub->IsAnyModalUIOpen())) return true;
        if (std::chrono::steady_clock::now() - *last < std::chrono::milliseconds(500)) return true;
        if (*pressed && steps[at].reached()) {
            ++at;
            *pressed = false;
            return true;
        }
        if (*pressed) return true;
        Engine::SceneObject* target = steps[at].target();
        if (target == nullptr || !target->activeInHierarchy()) return true;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        tap.Step(*view.ui, kScreen, 1);
        *pressed = true;
        *last = std::chrono::steady_clock::now();
        return true;
    };
}

// The road from the lobby to the hall: the units tab, the hero's card, its detail's ascend
// shortcut, until the hall shows.
std::vector<Step> RoadToTheHall(UI::UIBattle*& hub, std::function<std::int32_t(const char*)> unitEid) {
    return {
        {"the units tab",
         [&hub]() -> Engine::SceneObject* {
             Engine::SceneObject* bar = hub != nullptr && !hub->IsAnyMenuUIOpen() ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
             return bar != nullptr ? bar->Find("Unit/Btn/TogglePanel/Toggle") : nullptr;
         },
         [&hub] { return Inventory(hub) != nullptr && !Inventory(hub)->Grid()->GetUnitCards().empty(); }},
        {"the hero's card",
         [&hub, unitEid]() -> Engine::SceneObject* {
             UI::Boutique::BoutiqueInventory* inv = Inventory(hub);
             if (inv == nullptr) return nullptr;
             for (UI::UnitCard::UnitCard* c : inv->Grid()->GetUnitCards())
                 if (c->UnitEid() == unitEid(kHero)) return c->gameObject();
             return nullptr;
         },
         [&hub] { return dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu()) != nullptr; }},
        {"the ascend shortcut",
         [&hub]() -> Engine::SceneObject* {
             auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu());
             return detail != nullptr ? detail->AscendButtonPanel.Resolve(*detail->gameObject()) : nullptr;
         },
         [&hub] { return dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) != nullptr; }},
    };
}

// The end of an ascension: its ascend button (`ascend` finds it) and the preview's confirm, until
// the ascension's completed popup shows.
std::vector<Step> ThroughThePreview(UI::UIBattle*& hub, std::function<Engine::SceneObject*()> ascend) {
    return {
        {"the ascend button", std::move(ascend),
         [&hub] { return dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal()) != nullptr; }},
        {"the preview's confirm",
         [&hub]() -> Engine::SceneObject* {
             auto* info = dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal());
             return info != nullptr ? info->gameObject()->Find("Box/AscendButton/ButtonPanel/Touch") : nullptr;
         },
         [&hub] { return dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal()) != nullptr; }},
    };
}

// The two steps a walk to the hero's detail begins with: once the hub is idle, the bottom bar's
// units tab (Wait to Tab), then the hero's card in the units grid (Tab to Detail).
template <class Step>
bool WalkToTheHerosCard(AppTest::SteppedWalk<Step>& walk, const App::FrameView& view, UI::UIBattle* hub) {
    UI::Boutique::BoutiqueInventory* inv = Inventory(hub);
    if (walk.step == Step::Wait) {
        if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
        if (hub == nullptr || inv == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || walk.frames < 60)
            return true;
        Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
        if (bar == nullptr) return false;
        return walk.Press(*view.ui, bar->Find("Unit/Btn/TogglePanel/Toggle"), Step::Tab);
    }
    if (inv->Grid()->GetUnitCards().empty() || walk.frames % 40 != 0) return true;
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(view.contexts.world(), kHero);
    Engine::SceneObject* card = nullptr;
    for (UI::UnitCard::UnitCard* c : inv->Grid()->GetUnitCards())
        if (unit != nullptr && c->UnitEid() == unit->id().Value) card = c->gameObject();
    if (card == nullptr) {
        walk.why = "the units tab shows no card of the hero";
        return false;
    }
    return walk.Press(*view.ui, card, Step::Detail);
}

TEST_F(HallInClient, TheUnitDetailsAscendShortcutOpensTheHallAndItsTabsSwitch) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Tab, Detail, Hall, Reset, Done };
    bool ascensionFirst = false;
    std::string firstTitle, resetTitle;
    bool resetAlone = false;
    AppTest::SteppedWalk<Step> walk(Step::Wait, kScreen, std::chrono::seconds(150), 20000);
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        switch (walk.step) {
            case Step::Wait:
            case Step::Tab: return WalkToTheHerosCard(walk, view, hub);
            case Step::Detail: {
                auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu());
                if (detail == nullptr || walk.frames % 40 != 0) return true;
                if (!On(*detail, detail->AscendButtonPanel)) {
                    walk.why = "the unit detail shows no ascend shortcut";
                    return false;
                }
                return walk.Press(*view.ui, detail->AscendButtonPanel.Resolve(*detail->gameObject()), Step::Hall);
            }
        case Step::Hall: {
            auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
            if (hall == nullptr || walk.frames % 40 != 0) return true;
            ascensionFirst = On(*hall, hall->AscensionTabPanel) && !On(*hall, hall->ResetTabPanel) &&
                             !On(*hall, hall->DecompositionTabPanel) && !On(*hall, hall->SoulExtractionTabPanel);
            firstTitle = SubTitle(*hall);
            return walk.Press(*view.ui, hall->ResetTabToggle.Resolve(*hall->gameObject()), Step::Reset);
        }
        case Step::Reset: {
            auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
            if (hall == nullptr) return false;
            resetAlone = On(*hall, hall->ResetTabPanel) && !On(*hall, hall->AscensionTabPanel);
            resetTitle = SubTitle(*hall);
            walk.To(Step::Done);
            return false;
        }
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_GE(static_cast<int>(walk.step), static_cast<int>(Step::Reset)) << "the hall never opened from the ascend shortcut: " << walk.why;
    EXPECT_TRUE(ascensionFirst) << "the hall opens on its ascension tab alone";
    EXPECT_EQ(firstTitle, "Ascension");
    EXPECT_TRUE(resetAlone) << "the reset toggle shows the reset panel alone";
    EXPECT_EQ(resetTitle, "Reset");
}

// The grade popup's go-to-temple in the client: from the hero's detail, its grade info popup's
// button closes the popup and the detail under it, and the bottom bar takes the player to the
// village tab, where the hall opens.
TEST_F(HallInClient, TheGradePopupsTempleButtonClosesEveryScreenAndOpensTheHallOnTheVillageTab) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Tab, Detail, Popup, Hall, Done };
    bool detailGone = false, popupGone = false, onVillageTab = false;
    std::size_t menusOpen = 0;
    AppTest::SteppedWalk<Step> walk(Step::Wait, kScreen, std::chrono::seconds(150), 20000);
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        switch (walk.step) {
            case Step::Wait:
            case Step::Tab: return WalkToTheHerosCard(walk, view, hub);
            case Step::Detail: {
                auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu());
                if (detail == nullptr || walk.frames % 40 != 0) return true;
                return walk.Press(*view.ui, detail->GradeInfoButton.Resolve(*detail->gameObject()), Step::Popup);
            }
            case Step::Popup: {
                auto* popup = hub->TopModal() != nullptr
                                  ? hub->TopModal()->gameObject()->GetComponent<UI::Unit::UnitBaseInfoGradePopup>()
                                  : nullptr;
                if (popup == nullptr || walk.frames % 40 != 0) return true;
                return walk.Press(*view.ui, popup->m_kGoToTempleButton.Resolve(*popup->gameObject()), Step::Hall);
            }
            case Step::Hall: {
                auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
                if (hall == nullptr) {
                    if (walk.WaitedPast(300)) {
                        walk.why = "the hall never opened from the grade popup";
                        return false;
                    }
                    return true;
                }
                popupGone = hub->TopModal() == nullptr;
                detailGone = true;
                for (Engine::SceneObject* m : hub->MenuStack())
                    if (m->GetComponent<UI::Unit::UnitDetailInfo>() != nullptr) detailGone = false;
                menusOpen = hub->MenuStack().size();
                Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                auto* tabs = bar != nullptr ? bar->GetComponent<UI::MainTabToggleBar>() : nullptr;
                onVillageTab = tabs != nullptr && tabs->SelectedToggleIndex() == UI::MainTabIndex::VILLAGE;
                walk.To(Step::Done);
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(walk.step, Step::Done) << walk.why;
    EXPECT_TRUE(popupGone) << "the grade popup closes";
    EXPECT_TRUE(detailGone) << "the unit detail under it closes too";
    EXPECT_EQ(menusOpen, 1u) << "the hall alone is open";
    EXPECT_TRUE(onVillageTab) << "the bottom bar shows the village tab under the hall";
}

// The ascension in the client: from the hero inventory's card of u-a01 through the unit detail's
// ascend shortcut to the hall, the royal filter, the base u-a01 and its materials u-a02 and u-a03
// tapped in the grid, the ascend button, the preview's confirm and the show to its result popup;
// the World and the local game server's account both hold the Epic knight and lose the two
// materials.
TEST_F(HallInClient, AHeroIsAscendedThroughTheAscensionTabAgainstTheLocalServer) {
    App::ClientOptions o = HallRunOptions();
    AppTest::FramePress tap;
    UI::UIBattle* hub = nullptr;
    WorldContext* world = nullptr;
    auto unitEid = [&world](const char* guid) { return UnitEid(world, guid); };
    auto hall = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) : nullptr; };
    auto tab = [&hall]() -> UI::HallComponent::AscensionTabPanel* {
        UI::Hall::Hall* h = hall();
        Engine::SceneObject* p = h != nullptr ? h->AscensionTabPanel.Resolve(*h->gameObject()) : nullptr;
        return p != nullptr ? p->GetComponent<UI::HallComponent::AscensionTabPanel>() : nullptr;
    };
    // The grid icon of a unit of the tab's list.
    auto icon = [&tab, &unitEid](const char* guid) { return ListedIcon(tab(), unitEid(guid)); };
    auto part = [&tab](const char* path) -> Engine::SceneObject* {
        UI::HallComponent::AscensionTabPanel* t = tab();
        return t != nullptr ? t->gameObject()->Find(path) : nullptr;
    };
    auto chose = [&tab, &unitEid](const char* base, std::vector<const char*> mats) {
        UI::HallComponent::AscensionTabPanel* t = tab();
        if (t == nullptr || t->GetBaseUnitEid() != unitEid(base)) return false;
        std::vector<std::int32_t> want;
        for (const char* m : mats) want.push_back(m != nullptr ? unitEid(m) : -1);
        return t->GetMaterialUnitEids() == want;
    };
    std::vector<Step> steps = RoadToTheHall(hub, unitEid);
    steps.back().reached = [&tab] { return tab() != nullptr && tab()->Grid() != nullptr && !tab()->ListedUnitEids().empty(); };
    const std::vector<Step> ascension = {
        {"the royal filter", [&part] { return part("RegionFilterPanel/Toggle1"); },
         [&icon] { return icon("u-a03") != nullptr; }},
        {"the base", [&icon] { return icon(kHero); },
         [&chose] {
             return chose(kHero, {nullptr, nullptr});
         }},
        {"the first material", [&icon] { return icon("u-a02"); },
         [&chose] {
             return chose(kHero, {"u-a02", nullptr});
         }},
        {"the second material", [&icon] { return icon("u-a03"); },
         [&chose] {
             return chose(kHero, {"u-a02", "u-a03"});
         }},
    };
    steps.insert(steps.end(), ascension.begin(), ascension.end());
    const std::vector<Step> ascend =
        ThroughThePreview(hub, [&part] { return part("AscensionPanel/AscendButton/ButtonPanel/Touch"); });
    steps.insert(steps.end(), ascend.begin(), ascend.end());
    std::size_t at = 0;
    std::string newType;
    o.onFrameEnd = PressThrough(steps, at, hub, world, tap, [&] {
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(*world, kHero)) newType = e->worldGDUnit().GDUnit->id;
    });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(at, steps.size()) << "stopped before " << steps[std::min(at, steps.size() - 1)].what;
    EXPECT_EQ(newType, "KNIGHT_R3");
    EXPECT_EQ(server->PlayerUnitType(kHero), "KNIGHT_R3");
    EXPECT_EQ(server->PlayerUnitLevel("u-a02"), -1) << "the material left the server's account";
    EXPECT_EQ(server->PlayerUnitLevel("u-a03"), -1);
}

// The reset in the client: the hall from the hero's detail, the reset tab, the royal filter, the
// grown hero u-a01 (level 30), the reset button, the confirmation's reset; the reset plays and
// the hero is back at level 1 in the World and in the local game server's account, which took
// the second cost (100 diamonds of 300).
TEST_F(HallInClient, AHeroIsResetThroughTheResetTabAgainstTheLocalServer) {
    App::ClientOptions o = HallRunOptions();
    AppTest::FramePress tap;
    UI::UIBattle* hub = nullptr;
    WorldContext* world = nullptr;
    auto unitEid = [&world](const char* guid) { return UnitEid(world, guid); };
    auto hall = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) : nullptr; };
    auto tab = [&hub] { return ShownTab<UI::HallComponent::ResetTabPanel>(hub, &UI::Hall::Hall::ResetTabPanel); };
    auto icon = [&tab, &unitEid](const char* guid) { return ListedIcon(tab(), unitEid(guid)); };
    auto level = [&world]() {
        WorldEntity* e = world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(*world, kHero) : nullptr;
        return e != nullptr && e->hasWorldUnitBodyLevel() ? e->worldUnitBodyLevel().Value : -1;
    };
    std::vector<Step> steps = RoadToTheHall(hub, unitEid);
    const std::vector<Step> reset = {
        {"the reset tab",
         [&hall]() -> Engine::SceneObject* {
             UI::Hall::Hall* h = hall();
             Engine::SceneObject* t = h != nullptr ? h->ResetTabToggle.Resolve(*h->gameObject()) : nullptr;
             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
         },
         [&tab] { return tab() != nullptr && !tab()->ListedUnitEids().empty(); }},
        {"the royal filter",
         [&tab]() -> Engine::SceneObject* { return tab() != nullptr ? tab()->gameObject()->Find("RegionFilterPanel/Toggle1") : nullptr; },
         [&icon] { return icon(kHero) != nullptr; }},
        {"the grown hero", [&icon] { return icon(kHero); }, [&tab, &unitEid] { return tab() != nullptr && tab()->GetTargetUnitEid() == unitEid(kHero); }},
        {"the reset button",
         [&tab]() -> Engine::SceneObject* { return tab() != nullptr ? tab()->gameObject()->Find("ResetPanel/ResetButton/ButtonPanel/Touch") : nullptr; },
         [&hub] { return dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal()) != nullptr; }},
        {"the confirmation's reset",
         [&hub]() -> Engine::SceneObject* {
             auto* popup = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
             return popup != nullptr ? popup->gameObject()->Find("Box/ResetButton/ButtonPanel/Touch") : nullptr;
         },
         [&level, &tab] { return level() == 1 && tab() != nullptr && tab()->Board() == nullptr; }},
    };
    steps.insert(steps.end(), reset.begin(), reset.end());
    std::size_t at = 0;
    int finalLevel = -1;
    o.onFrameEnd = PressThrough(steps, at, hub, world, tap, [&] { finalLevel = level(); });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(at, steps.size()) << "stopped before " << steps[std::min(at, steps.size() - 1)].what;
    EXPECT_EQ(finalLevel, 1);
    EXPECT_EQ(server->PlayerUnitLevel(kHero), 1) << "the server's account holds the reset";
    EXPECT_EQ(server->PlayerUnitType(kHero), "KNIGHT_R1");
}

// The soul extraction in the client: the hall from the hero's detail, the soul extraction tab,
// the legendary hero u-l01, the extract button and the confirmation's extract; the extraction
// plays and the soul item's detail opens. The World and the local game server's account both
// lose the hero and hold the soul item.
TEST_F(HallInClient, ASoulIsExtractedThroughTheSoulExtractionTabAgainstTheLocalServer) {
    App::ClientOptions o = HallRunOptions();
    constexpr const char* kLegend = "u-l01";
    AppTest::FramePress tap;
    UI::UIBattle* hub = nullptr;
    WorldContext* world = nullptr;
    auto unitEid = [&world](const char* guid) { return UnitEid(world, guid); };
    auto hall = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) : nullptr; };
    auto tab = [&hub] {
        return ShownTab<UI::HallComponent::SoulExtractionTabPanel>(hub, &UI::Hall::Hall::SoulExtractionTabPanel);
    };
    auto icon = [&tab, &unitEid](const char* guid) { return ListedIcon(tab(), unitEid(guid)); };
    auto confirm = [&hub]() { return hub != nullptr ? dynamic_cast<UI::ConfirmSoulExtractionPopup*>(hub->TopModal()) : nullptr; };
    std::vector<Step> steps = RoadToTheHall(hub, unitEid);
    const std::vector<Step> extraction = {
        {"the soul extraction tab",
         [&hall]() -> Engine::SceneObject* {
             UI::Hall::Hall* h = hall();
             Engine::SceneObject* t = h != nullptr ? h->SoulExtractionTabToggle.Resolve(*h->gameObject()) : nullptr;
             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
         },
         [&icon] { return icon(kLegend) != nullptr; }},
        {"the legendary hero", [&icon] { return icon(kLegend); }, [&tab, &unitEid] { return tab() != nullptr && tab()->GetTargetUnitEid() == unitEid(kLegend); }},
        {"the extract button",
         [&tab]() -> Engine::SceneObject* { return tab() != nullptr ? tab()->gameObject()->Find("ExtractPanel/ExtractButton/ButtonPanel/Touch") : nullptr; },
         [&confirm] { return confirm() != nullptr; }},
        {"the confirmation's extract",
         [&confirm]() -> Engine::SceneObject* { return confirm() != nullptr ? confirm()->gameObject()->Find("Box/ExtractButton/ButtonPanel/Touch") : nullptr; },
         [&hub] { return hub->TopModal() != nullptr && hub->TopModal()->gameObject()->GetComponent<UI::SideMenu::UInventorySoulDetailInfoPopup>() != nullptr; }},
    };
    steps.insert(steps.end(), extraction.begin(), extraction.end());
    std::size_t at = 0;
    bool gone = false;
    std::int32_t souls = 0;
    o.onFrameEnd = PressThrough(steps, at, hub, world, tap, [&] {
        gone = unitEid(kLegend) < 0;
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(*world, "SOUL_LEGEND_A"); e != nullptr && e->hasWorldInvenItemCount())
            souls = e->worldInvenItemCount().Value;
    });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(at, steps.size()) << "stopped before " << steps[std::min(at, steps.size() - 1)].what;
    EXPECT_TRUE(gone) << "the hero left the World";
    EXPECT_EQ(souls, 1) << "the World holds the soul item";
    EXPECT_EQ(server->PlayerUnitLevel(kLegend), -1) << "the hero left the server's account";
    EXPECT_EQ(server->PlayerItemCount("SOUL_LEGEND_A"), 1);
}

// The temple in the client: the hall from the hero's detail, the temple button of its header, the
// base slot's select with the hero u-a01 picked, the auto-select filling both material slots, the
// ascend button and the preview's confirm; the show plays to its result and the World and the
// local game server's account hold the ascended hero without its two materials.
TEST_F(HallInClient, AHeroIsAscendedThroughTheTempleAgainstTheLocalServer) {
    App::ClientOptions o = HallRunOptions();
    AppTest::FramePress tap;
    UI::UIBattle* hub = nullptr;
    WorldContext* world = nullptr;
    auto unitEid = [&world](const char* guid) { return UnitEid(world, guid); };
    auto hall = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()) : nullptr; };
    auto temple = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Temple::Temple*>(hub->TopMenu()) : nullptr; };
    auto board = [&temple]() -> UI::Temple::AscendBoard* {
        UI::Temple::Temple* t = temple();
        Engine::SceneObject* b = t != nullptr ? t->gameObject()->Find("Boards/AscendBoard") : nullptr;
        return b != nullptr ? b->GetComponent<UI::Temple::AscendBoard>() : nullptr;
    };
    auto part = [&board](const char* path) -> Engine::SceneObject* { return board() != nullptr ? board()->gameObject()->Find(path) : nullptr; };
    auto select = [&hub]() { return hub != nullptr ? dynamic_cast<UI::Temple::UpgradeBaseCardSelect*>(hub->TopModal()) : nullptr; };
    std::vector<std::int32_t> materials;
    std::vector<Step> steps = RoadToTheHall(hub, unitEid);
    const std::vector<Step> ascension = {
        {"the temple button",
         [&hall]() -> Engine::SceneObject* {
             return hall() != nullptr ? hall()->gameObject()->Find("Header/TempleButton/ButtonPanel/Touch") : nullptr;
         },
         [&board] { return board() != nullptr; }},
        {"the base slot", [&part] { return part("BaseCardSlot/ButtonPanel/Touch"); },
         [&select] { return select() != nullptr && !select()->Grid()->GetUnitCards().empty(); }},
        {"the hero's card",
         [&select, &unitEid]() -> Engine::SceneObject* {
             if (select() == nullptr) return nullptr;
             for (UI::UnitCard::UnitCard* c : select()->Grid()->GetUnitCards())
                 if (c->UnitEid() == unitEid(kHero)) return c->gameObject();
             return nullptr;
         },
         [&select, &unitEid] { return select() != nullptr && select()->SelectedUnitEid == unitEid(kHero); }},
        {"the select's OK",
         [&select]() -> Engine::SceneObject* {
             return select() != nullptr ? select()->gameObject()->Find("Box/OKButton/ButtonPanel/Touch") : nullptr;
         },
         [&board, &unitEid] { return board() != nullptr && board()->BaseUnitEid() == unitEid(kHero); }},
        {"the auto-select", [&part] { return part("AutoSelectButton/ButtonPanel/Touch"); },
         [&board, &materials] {
             if (board() == nullptr || !board()->IsMaterialReady()) return false;
             materials = board()->MaterialUnitEids();
             return true;
         }},
    };
    steps.insert(steps.end(), ascension.begin(), ascension.end());
    const std::vector<Step> ascend = ThroughThePreview(hub, [&part] { return part("AscendButton/ButtonPanel/Touch"); });
    steps.insert(steps.end(), ascend.begin(), ascend.end());
    std::size_t at = 0;
    std::string newType;
    std::vector<std::string> materialGuids;
    bool cleared = false;
    o.onFrameEnd = PressThrough(steps, at, hub, world, tap, [&] {
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(*world, kHero)) newType = e->worldGDUnit().GDUnit->id;
        cleared = board() != nullptr && board()->BaseUnitEid() == -1;
    });
    // The materials' guids while they are still in the World.
    auto guidsOf = [&world](const std::vector<std::int32_t>& eids) {
        std::vector<std::string> out;
        for (std::int32_t eid : eids)
            if (WorldEntity* e = world != nullptr ? ContextsExtensions::GetEntityWithId(*world, eid) : nullptr) out.push_back(e->worldUnitGuid().Value);
        return out;
    };
    auto inner = o.onFrameEnd;
    o.onFrameEnd = [&, inner](const App::FrameView& view) {
        if (materialGuids.empty() && !materials.empty()) materialGuids = guidsOf(materials);
        return inner(view);
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(at, steps.size()) << "stopped before " << steps[std::min(at, steps.size() - 1)].what;
    EXPECT_EQ(newType, "KNIGHT_R3");
    EXPECT_TRUE(cleared) << "the board forgets the ascended set";
    EXPECT_EQ(server->PlayerUnitType(kHero), "KNIGHT_R3");
    ASSERT_EQ(materialGuids.size(), 2u);
    for (const std::string& g : materialGuids) {
        EXPECT_NE(g, "u-0001") << "a Default party member is never a material";
        EXPECT_EQ(server->PlayerUnitLevel(g), -1) << g << " left the server's account";
    }
}

}  // namespace
