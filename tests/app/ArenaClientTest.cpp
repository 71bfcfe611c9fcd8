// The arena in the client against the local game server: the expedition bar's arena button opens
// the arena ("arena/queryArenaInfo"), whose new-season popup a tap closes; the opponent board
// lists the matched players ("arena/findMatch"), a row's challenge opens the lobby with the
// player's arena party beside the opponent's defence, and its start begins the arena battle
// ("arena/startBattle"), fought through the battle assembly to its finish ("arena/finishBattle")
// and its result, while the arena's bazaar background keeps each side's crowd behind its spawner.
// Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/PacedPresses.h"
#include "app/support/SteppedWalk.h"
#include "app/support/LocalServerRun.h"

#include "contexts/BattleContext.h"
#include "contexts/WorldContext.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "ScriptedPlayer.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct ArenaInClient : LocalServerRun {
    // Hands the fixture's content openings to LocalServerRun as one more table.
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

// The arena is a bazaar: its background's crowds stand where their side's spawner stands.
struct Crowds {
    // Stays false until a background with a bazaar view and both crowds has been seen, so a battle
    // with another background fails the test and does not pass unmeasured.
    bool bazaar = false;
    // Both count samples, not spawners: a spawner away from its first x adds one to moved on every
    // Look. followed can grow only after moved has, so equal counts mean that no sample found a
    // crowd astray.
    int moved = 0, followed = 0;
    // The x at which Look first met each spawner, keyed by the entity's address. Entries are never
    // updated or removed.
    std::map<const BattleEntity*, float> firstX;

    // Takes one sample of the battle as it stands. The counts add up over calls, so one object has
    // to serve the whole fight.
    void Look(BattleContext& battle) {
        // ObjLookup() is needed below, so a battle that has no lookup service yet gives no sample.
        if (!battle.hasBattleObjectLookupService()) return;
        for (BattleEntity* bg : battle.GetGroup(BattleMatcher::BattleBackground()).GetEntities()) {
            Engine::SceneObject* object = bg->hasId() ? battle.ObjLookup()->GetGameObject(bg->id().Value) : nullptr;
            auto* view = object != nullptr ? object->GetComponent<Views::Battle::BazaarBackgroundView>() : nullptr;
            if (view == nullptr || view->crowdLeft == nullptr || view->crowdRight == nullptr) continue;
            bazaar = true;
            const auto* t = object->GetComponent<Engine::LocalTransform>();
            const float scaleX = t != nullptr ? t->localScale.x : 1.0f;
            for (BattleEntity* spawner : battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
                if (!spawner->hasPosition() || !spawner->hasBattleTeam()) continue;
                const float x = spawner->position().Value.x;
                // emplace leaves an existing entry alone, so seen keeps the first x. A spawner
                // first met at 4 stores 4 and is skipped; met later at 3 it still finds 4,
                // differs, and is counted as moved. The exact float comparison works because an
                // unmoved position is the very value that was stored.
                const auto seen = firstX.emplace(spawner, x).first;
                if (seen->second == x) continue;  // not moved yet: its crowd stands where it was placed
                ++moved;
                const bool user = spawner->battleTeam().Value == GameEnums::TeamType::User;
                const Engine::SceneObject* crowd = user ? view->crowdLeft : view->crowdRight;
                // The spawner's x is taken as local to the background. With the background at 1, a
                // scale of 2 and a spawner at -3, the crowd belongs at 1 + 2 * -3 = -5. The
                // tolerance absorbs float rounding; y and z are not compared.
                if (std::abs(crowd->position().x - (object->position().x + scaleX * x)) < 1e-3f) ++followed;
            }
        }
    }
};

TEST_F(ArenaInClient, AnOpponentIsPickedFromTheBarAndFoughtToTheResult) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    // The steps run in this order, and a frame handles at most one of them. A step whose screen is
    // not ready returns true and is tried again on the next frame; returning false ends the walk.
    enum class Step { Wait, Map, Open, Season, Board, Lobby, Battle, Result, Done };
    // The frame callback captures these by reference and fills them during Run, so they are
    // declared before the client. They are checked only after the run, when the screens they came
    // from may be gone.
    std::string seasonTier, arenaTier;
    std::size_t opponents = 0, userCards = 0, opponentCards = 0, unknownCards = 0;
    std::string opponent;
    bool victory = false, resultShown = false;
    AppTest::SteppedWalk<Step> walk(Step::Wait, kScreen, std::chrono::seconds(240));
    auto settled = AppTest::Settled;
    Crowds crowds;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Sampling comes before walk.Begin, so a frame on which Begin returns early is still
        // measured. It goes on through Result, until the result's button can be pressed.
        if (walk.step == Step::Battle || walk.step == Step::Result)
            if (BattleContext* battle = view.contexts.battle("ArenaBattle")) crowds.Look(*battle);
        if (auto go = walk.Begin(*view.ui)) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Of(&view.ui->Services());
        switch (walk.step) {
        case Step::Wait: {
            if (hub == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || walk.frames < 60) return true;
            Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
            return press(bar != nullptr ? bar->Find("Expedition/Btn/TogglePanel/Toggle") : nullptr, Step::Map);
        }
        case Step::Map:
            if (map == nullptr || !map->IsShown() || map->IsPlayingMoveToAreaAnimation() || !settled(hub) || walk.Waited() < 30) return true;
            return press(map->gameObject()->Find("ExpectationMenuBar/ArenaButton"), Step::Open);
        case Step::Open: {
            // dynamic_cast turns a null pointer into null, so having no modal and having another
            // modal on top both mean waiting.
            auto* popup = dynamic_cast<UI::Arena::ArenaTierUpdatedAlarmPopup*>(hub->TopModal());
            if (popup == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // The tier is read before the press, since the press closes the popup that shows it.
            if (auto* icon = popup->TierIconRef.ResolveComponent<UI::Arena::TierIcon>(*popup->gameObject())) seasonTier = icon->ShownTier();
            return press(popup->gameObject(), Step::Season);
        }
        case Step::Season: {
            auto* arena = dynamic_cast<UI::Arena::Arena*>(hub->TopMenu());
            // The tier ID is read only once the arena has its answer, and the board button is
            // pressed only once the season popup is gone from the top.
            if (arena == nullptr || !arena->Answered() || hub->TopModal() != nullptr || !settled(hub) || walk.Waited() < 30) return true;
            arenaTier = arena->TierID();
            return press(arena->gameObject()->Find("OpenOpponentBoardButton"), Step::Board);
        }
        case Step::Board: {
            auto* board = dynamic_cast<UI::Arena::ArenaOpponentBoard*>(hub->TopMenu());
            UI::Arena::ArenaOpponentList* list = board != nullptr ? board->OpponentList() : nullptr;
            // The empty check has to come before the calls to front() below, which need at least
            // one row.
            if (list == nullptr || list->Rows().empty() || !settled(hub) || walk.Waited() < 30) return true;
            opponents = list->Rows().size();
            if (auto* row = list->Rows().front()->GetComponent<UI::Arena::ArenaOpponentRow>()) opponent = row->PlGaUID();
            return press(list->Rows().front()->Find("ButtonChallenge"), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::Arena::ArenaLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // The card counts are taken while the lobby is still the top menu, before the start
            // button leads away from it.
            userCards = lobby->UserCards();
            opponentCards = lobby->OpponentCards();
            unknownCards = lobby->UnknownCards();
            return press(lobby->gameObject()->Find("btn_start"), Step::Battle);
        }
        case Step::Battle:
            if (dynamic_cast<UI::Arena::ArenaBattleUI*>(hub->TopMenu()) == nullptr) {
                // Gives up early only when the wait is long, no menu is up and no loading window
                // is open. A slow load therefore keeps waiting, and the reason set here ends up in
                // the assertion message after the run.
                if (walk.Waited() > 3000 && hub->TopMenu() == nullptr && !hub->IsAnyLoadingWindowOpened()) {
                    walk.why = "the arena battle screen never opened";
                    return false;
                }
                return true;
            }
            // The battle needs no press here, so the step is set directly and the result is looked
            // for from the next frame on.
            walk.step = Step::Result;
            return true;
        case Step::Result: {
            auto* result = dynamic_cast<UI::Room::EntryBattleResult*>(hub->TopModal());
            if (result == nullptr || !result->ButtonInteractable()) return true;
            resultShown = true;
            victory = result->_victory;
            walk.step = Step::Done;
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
    // Stops the test before values that were never filled are compared. The step prints as its
    // position in the enum, so a walk stuck in the lobby reports step 5.
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    EXPECT_EQ(seasonTier, "bronze3") << "a new season starts at the tier of a player without a record";
    EXPECT_EQ(arenaTier, "bronze3");
    EXPECT_EQ(opponents, 3u);
    EXPECT_EQ(userCards, 3u) << "the arena party copied from the default party";
    EXPECT_EQ(opponent, "gu-npc-01") << "the first matched player";
    EXPECT_EQ(opponentCards, 2u) << "the first matched player's two defenders";
    EXPECT_EQ(unknownCards, 0u);
    EXPECT_TRUE(resultShown);
    EXPECT_TRUE(victory) << "three heroes against two level-1 knights";
    EXPECT_TRUE(crowds.bazaar) << "the arena's background is the bazaar's, with its two crowds";
    // Without this check the next one would pass as 0 == 0 if no spawner had ever moved.
    EXPECT_GT(crowds.moved, 0) << "the spawners move along the bazaar";
    EXPECT_EQ(crowds.followed, crowds.moved) << "a crowd left behind its side's spawner";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
