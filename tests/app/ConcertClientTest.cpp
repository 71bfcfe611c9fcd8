// The concert hall in the client against the local game server: the village tab's concert
// building (opened for this account) shows the hall on the royal region; the middle part's place
// opens the relic set popup, where the stored crown relic is chosen and displayed
// ("gallery/displayRelicV2"); the first part's place takes its relic down
// ("gallery/undisplayRelicV2"). The server's account (the next login reply) shows both. Every
// press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldUnlocks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// Gives the server a private copy of the reply files with one field changed, so the shared
// fixtures stay as they are for other tests.
struct ConcertInClient : LocalServerRun {
    // The fixture account with the concert building opened.
    std::filesystem::path RepliesDir() override {
        // The copy goes under this run's own root. Without an overwrite option the copy throws
        // when a file is already there, so this can run only once for a given root.
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened again for writing below. A missing or malformed file throws here instead of
        // starting the server with a broken login.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        // Indexing a mutable json value creates absent keys, so a change to the login's layout
        // would not fail here; it would show up later as a concert building that never opens.
        login["hero"]["village"]["opens"].push_back("concert");
        // The output stream is also a temporary, so the edited login is flushed and closed before
        // the folder is handed over.
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

// Walks from the hub to the village tab's component and gives null as soon as a link is absent: no
// hub, a main tab panel of another type, or no village tab.
UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

// Null whenever another menu, or none, is on top, so the steps use it both to test for the hall
// and to reach it. The hub itself must not be null.
UI::Gear::ConcertHall* Hall(UI::UIBattle* hub) { return dynamic_cast<UI::Gear::ConcertHall*>(hub->TopMenu()); }
UI::Gear::SetRelicPopup* Popup(UI::UIBattle* hub) { return dynamic_cast<UI::Gear::SetRelicPopup*>(hub->TopModal()); }

bool Quiet(UI::UIBattle* hub) { return !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }
// Unlike the check above, this one allows an open menu, because the hall is itself the top menu. A
// relic popup over the hall makes it false.
bool HallShown(UI::UIBattle* hub) { return Hall(hub) != nullptr && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }

// The button is resolved relative to the slot's own object. Null means the hall is not on top or
// has no slot for that part.
Engine::SceneObject* Place(UI::UIBattle* hub, GameEnums::RelicPart part) {
    UI::Gear::ConcertHall* hall = Hall(hub);
    auto* slot = hall != nullptr ? hall->Slot(part) : nullptr;
    return slot != nullptr ? slot->Button.Resolve(*slot->gameObject()) : nullptr;
}

// Takes the bare relic ID, such as RLC_1002, and returns the first icon carrying it, or null if
// the popup is not on top or its grid holds no such icon.
Engine::SceneObject* GridIcon(UI::UIBattle* hub, const std::string& relicID) {
    UI::Gear::SetRelicPopup* p = Popup(hub);
    Engine::SceneObject* grid = p != nullptr ? p->R(p->ColdRelicIconGrid) : nullptr;
    if (grid == nullptr) return nullptr;
    for (auto* icon : grid->GetComponentsInChildren<UI::Icons::ColdRelicIcon>(false))
        if (icon->ColdRelicID.relicID == relicID) return icon->gameObject();
    return nullptr;
}

Engine::SceneObject* PopupButton(UI::UIBattle* hub, const char* path) {
    UI::Gear::SetRelicPopup* p = Popup(hub);
    return p != nullptr ? p->gameObject()->Find(path) : nullptr;
}

using Walk = AppTest::ScreenWalk;

// Each step holds a name, a condition on the hub and a function that finds the object to press.
// The conditions also record the relic guids that the checks after the run compare.
TEST_F(ConcertInClient, AStoredRelicIsDisplayedAndAnotherTakenDown) {
    using GameEnums::RelicPart;
    Walk walk;
    walk.steps.push_back({"village tab", Quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                              return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                          }});
    // The condition establishes that the village component exists, which the press function then
    // dereferences without a check of its own.
    walk.steps.push_back({"concert building",
                          [](UI::UIBattle* hub) {
                              World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
                              return w != nullptr && World::IsVillageBuildingOpen(*w, "concert") && Village(hub) != nullptr && Quiet(hub);
                          },
                          [](UI::UIBattle* hub) {
                              return Village(hub)->BuildingButton(GameEnums::VillageBuildings::concert);
                          }});
    walk.steps.push_back({"middle place", HallShown, [](UI::UIBattle* hub) { return Place(hub, RelicPart::RB); }});
    walk.steps.push_back({"stored crown relic", [](UI::UIBattle* hub) { return GridIcon(hub, "RLC_1002") != nullptr; },
                          [](UI::UIBattle* hub) { return GridIcon(hub, "RLC_1002"); }});
    // The selection is compared by its full ID with the CR# prefix, while the icon was found by
    // the bare one. Waiting for it ensures the icon's press has taken effect before the display
    // button is pressed.
    walk.steps.push_back({"display", [](UI::UIBattle* hub) { return Popup(hub) != nullptr && Popup(hub)->SelectedColdRelicID() == "CR#RLC_1002"; },
                          [](UI::UIBattle* hub) { return PopupButton(hub, "Box/MountButton/ButtonPanel/Touch"); }});
    std::string displayed;
    // An empty guid in the middle slot keeps the walk here, so the second half starts only once
    // the hall shows the newly displayed relic.
    walk.steps.push_back({"first place",
                          [&displayed](UI::UIBattle* hub) {
                              if (!HallShown(hub)) return false;
                              displayed = Hall(hub)->Slot(RelicPart::RB)->RelicGuid();
                              return !displayed.empty();
                          },
                          [](UI::UIBattle* hub) { return Place(hub, RelicPart::RA); }});
    // The guid is noted while the popup still holds the relic, since the slot no longer shows it
    // after the take-down.
    std::string takenDown;
    walk.steps.push_back({"take down",
                          [&takenDown](UI::UIBattle* hub) {
                              if (Popup(hub) == nullptr || Popup(hub)->RelicGuid().empty()) return false;
                              takenDown = Popup(hub)->RelicGuid();
                              return true;
                          },
                          [](UI::UIBattle* hub) { return PopupButton(hub, "Box/PurgeButton/ButtonPanel/Touch"); }});
    // Waits for a guid other than the one taken down: with r-0001 noted, an empty slot passes and
    // a slot still showing r-0001 does not.
    walk.steps.push_back({"back to the village",
                          [&takenDown](UI::UIBattle* hub) { return HallShown(hub) && Hall(hub)->Slot(RelicPart::RA)->RelicGuid() != takenDown; },
                          [](UI::UIBattle* hub) { return Hall(hub)->BackButton.Resolve(*Hall(hub)->gameObject()); }});
    // No press follows; the step only confirms that the hall has closed.
    walk.steps.push_back({"village", Quiet, nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    walk.backKeyWithoutPress = false;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // A stalled walk does not end the test here, so the checks below still report how far the
    // account got.
    EXPECT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    EXPECT_FALSE(displayed.empty());
    EXPECT_EQ(takenDown, "r-0001");
    // The middle part's stack went on display and the first part's relic back to a stack: as the
    // next login answers.
    EXPECT_EQ(server->PlayerColdRelicCount("CR#RLC_1002"), 0);
    EXPECT_EQ(server->PlayerColdRelicCount("CR#RLC_1001"), 1);
}

}  // namespace
