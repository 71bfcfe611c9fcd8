// The train station's featured hero in the client against the local game server: the village
// tab's station building, the pickup train's button and its hero button open the choice over the
// pickup menu's epic heroes; a port hero chosen there is sent ("gacha/setPickupUnitID") and shown
// on the train. A second run of the client logs in again and finds the same hero chosen. Every
// press goes through the interface's event system, as a player's. A ten pull paid with held
// branches reveals its cards and its heroes join the account; pulled again from the result
// screen, the second pull is sent and dealt in place.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace UI::Village::TrainStation;
constexpr Engine::Vector2 kScreen{1280, 720};

struct StationInClient : LocalServerRun {
    // The content openings: the pickup window among them.
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

// Goes from the hub to the village tab's component and gives null at the first link that isn't
// there: no hub, a tab panel of another type, or no village tab yet. Step conditions can therefore
// ask it on any frame and wait for a non-null answer.
UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}
// Null whenever another menu, or none, is on top. Unlike the village lookup it dereferences the
// hub unchecked, so callers need a live one.
TrainStation* Station(UI::UIBattle* hub) { return dynamic_cast<TrainStation*>(hub->TopMenu()); }
TrainStationUnitSelectPopup* Choice(UI::UIBattle* hub) { return dynamic_cast<TrainStationUnitSelectPopup*>(hub->TopModal()); }
bool Quiet(UI::UIBattle* hub) { return !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }
// Leaves out the open-menu test of Quiet, since the station is itself a menu and that test would
// fail here. It waits for the platform's animator to be in EmptyPlatform, so a press isn't made
// during the platform's other states.
bool StationShown(UI::UIBattle* hub) {
    TrainStation* s = Station(hub);
    return s != nullptr && s->Platform() != nullptr && s->Platform()->GetState() == TrainStationAnimatorState::EmptyPlatform &&
           !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened();
}
// Reads the featured hero from the world's data, not from the popup or the train. Without a world
// or a pickup entry it gives an empty string, which can't equal a hero's id, so a waiting step
// goes on waiting.
std::string Chosen(UI::UIBattle* hub) {
    World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
    return w != nullptr && w->Context().hasWorldGachaPickup() ? w->Context().worldGachaPickup().UnitID : std::string();
}
// Resolves a reference held by a component against that component's own object. A null owner gives
// null, so the result of a failed cast can be passed straight in.
Engine::SceneObject* Ref(Engine::Component* owner, const Engine::ObjectRef& ref) {
    return owner != nullptr && owner->gameObject() != nullptr ? ref.Resolve(*owner->gameObject()) : nullptr;
}
// Finds the grid's icon for a unit in the open popup. A non-null answer also proves that the popup
// is on top, which the port hero step relies on.
Engine::SceneObject* Candidate(UI::UIBattle* hub, const std::string& unitID) {
    TrainStationUnitSelectPopup* p = Choice(hub);
    Engine::SceneObject* grid = p != nullptr ? p->gameObject()->Find("Main/GridArea/Grid") : nullptr;
    if (grid == nullptr) return nullptr;
    for (auto* icon : grid->GetComponentsInChildren<UI::Icons::UnitIcon>(false))
        if (icon->UnitID == unitID) return icon->gameObject();
    return nullptr;
}

using Walk = AppTest::ScreenWalk;

TEST_F(StationInClient, AFeaturedHeroChosenAtTheStationStaysChosenAtTheNextLogin) {
    const std::string hero = "HELENA_CLASSIC";
    Walk walk;
    // A step is a name, a condition to wait for and a function giving the object to press. The
    // press function runs on what the condition has established, so whatever it dereferences must
    // be checked there.
    walk.steps.push_back({"village tab", Quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                              return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                          }});
    walk.steps.push_back({"station building", [](UI::UIBattle* hub) { return Village(hub) != nullptr && Quiet(hub); },
                          [](UI::UIBattle* hub) { return Village(hub)->BuildingButton(GameEnums::VillageBuildings::station); }});
    walk.steps.push_back({"pickup train", StationShown, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              TrainButtonListBoard* board = Station(hub)->GetTrainBoard();
                              // The size test guards index 3. The next step then waits for the
                              // current train to be PICKUP_TRAIN, so a button that led to another
                              // train would stop the walk there.
                              return board != nullptr && board->m_listTrainButtons.size() > 3 ? Ref(board, board->m_listTrainButtons[3]) : nullptr;
                          }});
    walk.steps.push_back({"featured hero button",
                          [](UI::UIBattle* hub) { return StationShown(hub) && Station(hub)->CurrentTrain() == ETrainType::PICKUP_TRAIN; },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              auto* pickup = dynamic_cast<TrainPickup*>(Station(hub)->Train(ETrainType::PICKUP_TRAIN));
                              return pickup != nullptr ? Ref(pickup, pickup->m_kUnitSelectButton) : nullptr;
                          }});
    std::string before;
    walk.steps.push_back({"port hero",
                          [&before, hero](UI::UIBattle* hub) {
                              if (Candidate(hub, hero) == nullptr) return false;
                              // Taken in the condition, before the press changes the selection, so
                              // it holds what the popup chose by itself. Candidate has just been
                              // non-null, so Choice is too.
                              before = Choice(hub)->SelectedUnitID();
                              return true;
                          },
                          [hero](UI::UIBattle* hub) { return Candidate(hub, hero); }});
    // Waits until the popup reports the new hero as selected; pressing the button earlier could
    // confirm the old one.
    walk.steps.push_back(
        {"select", [hero](UI::UIBattle* hub) { return Choice(hub) != nullptr && Choice(hub)->SelectedUnitID() == hero; },
         [](UI::UIBattle* hub) { return Choice(hub)->gameObject()->Find("Main/SelectButton"); }});
    // Nothing is pressed in this last step. It needs both the popup gone and the world's data
    // changed, so a selection made only in the popup doesn't pass.
    walk.steps.push_back(
        {"adopted", [hero](UI::UIBattle* hub) { return StationShown(hub) && Chosen(hub) == hero; }, nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    walk.backKeyWithoutPress = false;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    {
        // The block destroys the first client before the second is built, so the second run can't
        // read the hero from the first one's memory.
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    // An assert, since a login after an unfinished walk would say nothing about the stored choice.
    ASSERT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    EXPECT_EQ(before, "KNIGHT_R3") << "the fixture account's featured hero, chosen in the grid when it opens";

    // The next login: the account's featured hero is the one chosen.
    std::string relogged;
    int later = 0;
    o.onFrameEnd = [&relogged, &later](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Returning false ends the run. If the hub never gets quiet, frame 20001 stops it with the
        // string still empty, and the last comparison fails instead of the test hanging.
        if (++later > 20000) return false;
        // The null test must come before Quiet, which dereferences the hub. Frames 1 to 59 are
        // passed over, so frame 60 is the first that can read the hero.
        if (hub == nullptr || later < 60 || !Quiet(hub)) return true;
        relogged = Chosen(hub);
        return false;
    };
    App::Client again(o);
    const auto second = again.Run();
    ASSERT_TRUE(second.loggedIn) << second.message;
    EXPECT_EQ(relogged, hero);
}

// The fixture account with branches for two ten pulls.
struct TwoPullsInClient : LocalServerRun {
    // Edits a copy under the run's own root, leaving the shared fixtures as they are for other
    // tests. The copy doesn't overwrite, so it throws if the replies are already there.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing below.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        // An item without an id compares as an empty string and is passed over. Twenty branches
        // pay for two pulls of ten: 20, then 10, then 0, the count checked at the end of the test.
        for (auto& item : login["inven"]["items"])
            if (item.value("itemID", std::string()) == "HOLY_BRANCH") item["now"] = 20;
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
    // Counts the pull requests that reached the server, so a press that sent nothing doesn't raise
    // it. The paths are held in a local so that both iterators belong to one container.
    std::size_t Pulls() const {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), "/api/gacha/gachaV4"));
    }
};

TrainStationGachaAnimationScreen* Result(UI::UIBattle* hub) { return dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu()); }
bool ResultSettled(UI::UIBattle* hub) { return Result(hub) != nullptr && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }
// Counts the world entities that have both unit data and a unit guid, or 0 without a world.
std::size_t HeroCount(UI::UIBattle* hub) {
    World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
    return w != nullptr ? w->Context().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).count() : 0;
}

TEST_F(TwoPullsInClient, ATenPullRevealsItsCardsAndAPullAgainFromTheResultSendsTheSecond) {
    Walk walk;
    std::size_t heroesBefore = 0, heroesAfterFirst = 0;
    walk.steps.push_back({"village tab", Quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                              return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                          }});
    walk.steps.push_back({"station building", [](UI::UIBattle* hub) { return Village(hub) != nullptr && Quiet(hub); },
                          [](UI::UIBattle* hub) { return Village(hub)->BuildingButton(GameEnums::VillageBuildings::station); }});
    // The count is taken in the condition that lets the press through, so it is the last one
    // before the pull is sent. While the bridge is busy the step waits.
    walk.steps.push_back({"ten pull",
                          [&heroesBefore](UI::UIBattle* hub) {
                              if (!StationShown(hub) || Station(hub)->Bridge().IsBusy()) return false;
                              heroesBefore = HeroCount(hub);
                              return true;
                          },
                          [](UI::UIBattle* hub) { return Station(hub)->Button(true)->gameObject(); }});
    walk.steps.push_back({"open all", ResultSettled, [](UI::UIBattle* hub) { return Ref(Result(hub), Result(hub)->m_kAllCardDirectOpenButton); }});
    // Waits for all the cards to be open and the button to be active, then counts before the
    // second pull is sent, so the figure holds the first pull's heroes alone.
    walk.steps.push_back({"pull again",
                          [&heroesAfterFirst](UI::UIBattle* hub) {
                              if (!ResultSettled(hub) || !Result(hub)->AllCardOpen()) return false;
                              Engine::SceneObject* again = Ref(Result(hub), Result(hub)->m_kMoreRecruitButton);
                              if (again == nullptr || !again->activeInHierarchy()) return false;
                              heroesAfterFirst = HeroCount(hub);
                              return true;
                          },
                          [](UI::UIBattle* hub) { return Ref(Result(hub), Result(hub)->m_kMoreRecruitButton); }});
    // The result screen stays on top between the pulls, so being settled isn't enough: the first
    // pull's open cards would still be showing. Two requests on the server and cards no longer all
    // open mean that the second deal is in place.
    walk.steps.push_back({"open all again", [this](UI::UIBattle* hub) { return Pulls() == 2 && ResultSettled(hub) && !Result(hub)->AllCardOpen(); },
                          [](UI::UIBattle* hub) { return Ref(Result(hub), Result(hub)->m_kAllCardDirectOpenButton); }});
    std::size_t heroesAfterSecond = 0;
    walk.steps.push_back({"back",
                          [&heroesAfterSecond](UI::UIBattle* hub) {
                              if (!ResultSettled(hub) || !Result(hub)->AllCardOpen()) return false;
                              heroesAfterSecond = HeroCount(hub);
                              return true;
                          },
                          [](UI::UIBattle* hub) { return Ref(Result(hub), Result(hub)->m_kBackButton); }});
    walk.steps.push_back({"station again", StationShown, nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    walk.backKeyWithoutPress = false;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // An expectation, not an assert, so that the pull, hero and branch counts below are still
    // reported when the walk stops early.
    EXPECT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    EXPECT_EQ(Pulls(), 2u);
    // Both differences are from the count before any pull: an account with 5 heroes must show 15,
    // then 25. A card that added no entity would leave the count short.
    EXPECT_EQ(heroesAfterFirst, heroesBefore + 10) << "the first pull's heroes join the account";
    EXPECT_EQ(heroesAfterSecond, heroesBefore + 20) << "and the second's";
    EXPECT_EQ(server->PlayerItemCount("HOLY_BRANCH"), 0) << "each pull paid with ten branches";
}

}  // namespace
