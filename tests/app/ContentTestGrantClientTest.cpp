// The content-test console in the client against the local game server, as a tester clicks it:
// the third selection of the main tab opens the main menu; its currency window grants 10000
// gold ("player/testAddValuable"), which the server's account and the window's row show; the
// embassy's region window levels the underdog region up ("embassy/regionLevelUp"); the train
// station's normal menu pulls once ("gacha/gachaV4") for its diamonds. Every press goes through
// the interface's event system.
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "contexts/WorldEntity.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestValuable.h"
#include "game/debug/contenttest/ContTestVillage.h"
#include "game/debug/contenttest/ContTestVillageShops.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace CT = Debug::ContTest;
constexpr Engine::Vector2 kScreen{1280, 720};

struct ConsoleGrantsInClient : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

// Dereferences the hub without a check, so it may only be called once the interface has one. A
// missing bottom bar gives null.
Engine::SceneObject* MainTab(UI::UIBattle* hub) {
    Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
    return bar != nullptr ? bar->Find("Main/Btn/TogglePanel/Toggle") : nullptr;
}
// Looks at loading windows alone; a modal or menu may still be open.
bool Settled(UI::UIBattle* hub) { return !hub->IsAnyLoadingWindowOpened(); }
// Matches only the topmost modal. A window covered by a popup counts as absent, which lets the
// steps below tell that a popup has closed and its window is on top again.
template <class T>
T* Top(UI::UIBattle* hub) {
    return dynamic_cast<T*>(hub->TopModal());
}
// Searches by name inside the topmost window of the given type, and gives null when that window is
// covered or closed.
template <class T>
Engine::SceneObject* In(UI::UIBattle* hub, const char* name) {
    T* window = Top<T>(hub);
    return window != nullptr ? UI::FindDeep(*window->gameObject(), name) : nullptr;
}
bool PopupShown(UI::UIBattle* hub) { return Top<UI::CommonValuPopup>(hub) != nullptr && Settled(hub); }
Engine::SceneObject* PopupTouch(UI::UIBattle* hub) { return In<UI::CommonValuPopup>(hub, "TouchArea"); }
// Accepts a null hub because the frame hook at the end of the test passes one while there is no
// interface yet.
World::WorldFacade* World_(UI::UIBattle* hub) { return hub != nullptr ? UI::FrameEnv::Of(*hub).world : nullptr; }
// Reads the level from the client's world, not the server's account. The result is -1 when the
// world, the region's entity or its growth component is absent.
std::int32_t UnderdogLevel(UI::UIBattle* hub) {
    World::WorldFacade* w = World_(hub);
    WorldEntity* e = w != nullptr ? World::GetEmbassyRegionEntity(*w, "UNDERDOG") : nullptr;
    return e != nullptr && e->hasWorldEmbassyRegionGrowth() ? e->worldEmbassyRegionGrowth().Level : -1;
}

using Walk = AppTest::ScreenWalk;

// One walk goes through three console windows in turn, returning to the main menu between them.
// Balances are read from the server just before the presses that change them, and the checks after
// the run compare against those readings.
TEST_F(ConsoleGrantsInClient, AGrantARegionLevelUpAndAPullRunAgainstTheServer) {
    Walk walk;
    walk.backKeyWithoutPress = false;
    const auto quiet = [](UI::UIBattle* hub) {
        return !hub->IsAnyModalUIOpen() && !hub->IsAnyMenuUIOpen() && Settled(hub);
    };
    walk.steps.push_back({"main tab, once", quiet, MainTab});
    // Only the first selection needs a quiet screen. This one and the next set no condition of
    // their own, and the step after them proves that the third selection opened the menu.
    walk.steps.push_back({"main tab, twice", [](UI::UIBattle*) { return true; }, MainTab});
    walk.steps.push_back({"main tab, thrice", [](UI::UIBattle*) { return true; }, MainTab});
    walk.steps.push_back({"currency window", [](UI::UIBattle* hub) { return Top<CT::ContTestMain>(hub) != nullptr; },
                          [](UI::UIBattle* hub) { return In<CT::ContTestMain>(hub, "ValuCurrencyButton"); }});
    long long goldBefore = -1;
    // Kept from the moment the currency window is on top, because the grant's popup will cover it
    // and the lookup by topmost window would then find nothing. The weak pointer does not keep the
    // field alive if the window is destroyed.
    std::weak_ptr<Engine::SceneObject> goldField;
    walk.steps.push_back({"10000 gold",
                          [&](UI::UIBattle* hub) {
                              if (Top<CT::ContTestValuCurrency>(hub) == nullptr) return false;
                              // Read from the server's account before the grant is pressed. Each
                              // evaluation of the condition overwrites it, so the last reading
                              // before the press counts.
                              goldBefore = server->PlayerCurrency("gold");
                              return true;
                          },
                          [&](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* rows = In<CT::ContTestValuCurrency>(hub, "CurrencyRows");
                              if (rows == nullptr || rows->childCount() == 0) return nullptr;
                              // The first row is the gold one, and the third button of its grid,
                              // index 2, grants the 10000. A change in the order of rows or
                              // buttons would make this step grant something else.
                              goldField = rows->child(0)->Find("ValueToSet")->Weak();
                              return rows->child(0)->Find("ButtonGridPanel")->child(2);
                          }});
    std::string goldShown;
    // The row's text is read while the popup is still up and loading has finished. If the field is
    // gone, the text stays empty and the comparison at the end fails.
    walk.steps.push_back({"the grant's popup",
                          [&](UI::UIBattle* hub) {
                              if (!PopupShown(hub)) return false;
                              // The row under the popup follows the account.
                              if (auto field = goldField.lock())
                                  goldShown = field->GetComponent<Engine::InputField>()->text();
                              return true;
                          },
                          PopupTouch});
    // The currency window being topmost again means the popup has closed, so the close button can
    // be reached.
    walk.steps.push_back({"back to the menu",
                          [](UI::UIBattle* hub) { return Top<CT::ContTestValuCurrency>(hub) != nullptr && Settled(hub); },
                          [](UI::UIBattle* hub) { return In<CT::ContTestValuCurrency>(hub, "CloseButton"); }});
    walk.steps.push_back({"embassy window", [](UI::UIBattle* hub) { return Top<CT::ContTestMain>(hub) != nullptr; },
                          [](UI::UIBattle* hub) { return In<CT::ContTestMain>(hub, "VillageEmbassyButton"); }});
    walk.steps.push_back(
        {"underdog region", [](UI::UIBattle* hub) { return Top<CT::ContTestVillageEmbassy>(hub) != nullptr; },
         [](UI::UIBattle* hub) -> Engine::SceneObject* {
             Engine::SceneObject* rows = In<CT::ContTestVillageEmbassy>(hub, "RegionRows");
             // Searching backwards from position 0 only matches at the start of the text. The
             // trailing space demands the whole word: "UNDERDOG 3" matches, "UNDERDOGS 3" does
             // not.
             if (rows != nullptr)
                 for (const auto& b : rows->children())
                     if (b->Find("Text")->GetComponent<Engine::Text>()->text.rfind("UNDERDOG ", 0) == 0) return b.get();
             return nullptr;
         }});
    std::int32_t levelBefore = -1;
    walk.steps.push_back(
        {"region level-up",
         [&](UI::UIBattle* hub) {
             if (Top<CT::ContTestVillageEmbassyRegionPopup>(hub) == nullptr) return false;
             levelBefore = UnderdogLevel(hub);
             return true;
         },
         [](UI::UIBattle* hub) { return In<CT::ContTestVillageEmbassyRegionPopup>(hub, "RegionLevelUpButton"); }});
    // The level check is made by the walk itself: from level 4 it waits for exactly 5, and a level
    // that stays at 4 or jumps to 6 stops the walk here. There is no separate check after the run.
    walk.steps.push_back({"region risen",
                          [&](UI::UIBattle* hub) { return Settled(hub) && UnderdogLevel(hub) == levelBefore + 1; },
                          [](UI::UIBattle* hub) { return In<CT::ContTestVillageEmbassyRegionPopup>(hub, "CloseButton"); }});
    walk.steps.push_back({"out of the embassy",
                          [](UI::UIBattle* hub) { return Top<CT::ContTestVillageEmbassy>(hub) != nullptr; },
                          [](UI::UIBattle* hub) { return In<CT::ContTestVillageEmbassy>(hub, "CloseButton"); }});
    walk.steps.push_back({"station window", [](UI::UIBattle* hub) { return Top<CT::ContTestMain>(hub) != nullptr; },
                          [](UI::UIBattle* hub) { return In<CT::ContTestMain>(hub, "VillageStationButton"); }});
    // Taken after the gold grant and the region level-up, so the difference checked at the end
    // covers the pull alone.
    long long diamondsBefore = -1;
    walk.steps.push_back({"one normal pull",
                          [&](UI::UIBattle* hub) {
                              if (Top<CT::ContTestVillageStation>(hub) == nullptr) return false;
                              diamondsBefore = server->PlayerCurrency("diamond");
                              return true;
                          },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              // An empty list gives null instead of a press; the first row is the
                              // normal menu.
                              Engine::SceneObject* rows = In<CT::ContTestVillageStation>(hub, "Content");
                              return rows != nullptr && rows->childCount() > 0 ? rows->child(0)->Find("OneRunButton")
                                                                               : nullptr;
                          }});
    // Nothing is pressed; the walk is complete once the popup is up and no loading window remains.
    walk.steps.push_back({"the pull's popup", PopupShown, nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    long long clientGold = -1;
    // The walk's own hook is copied before it is replaced. Calling it through the options would
    // make the new hook call itself.
    const auto walkFrame = o.onFrameEnd;
    o.onFrameEnd = [&](const App::FrameView& view) {
        // The walk acts first and its answer is returned unchanged, so it still decides when the
        // run ends. The client's gold is sampled afterwards in every frame that has a world, and
        // the last sample remains for the check after the run.
        const bool goOn = walkFrame(view);
        if (World::WorldFacade* w = World_(view.ui ? view.ui->Hub() : nullptr))
            clientGold = w->GetVaultCurrency(CrnType::gold);
        return goOn;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // Stops the test on an unfinished walk, because the starting balances may then still be -1 and
    // the sums below would mean nothing.
    ASSERT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    EXPECT_EQ(server->PlayerCurrency("gold"), goldBefore + 10000) << "the grant is the server's";
    // Compares the client's last sampled balance with the server's, so a grant that reached only
    // one side fails.
    EXPECT_EQ(clientGold, server->PlayerCurrency("gold"));
    // The text must be plain digits: from 500 gold the row has to read 10500, without a thousands
    // separator.
    EXPECT_EQ(goldShown, std::to_string(goldBefore + 10000)) << "the row shows the new balance";
    EXPECT_EQ(server->PlayerCurrency("diamond"), diamondsBefore - 100) << "the normal menu's one pull";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
#endif
