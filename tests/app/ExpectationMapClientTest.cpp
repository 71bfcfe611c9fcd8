// The expectation map in the client against the local game server: on the world tab the view
// stands at the incident dungeon's landmark, whose entry button opens the incident menu through
// the map's manager, which moves the expedition bar to the incident kind; a press on the bar's
// abyss button then moves the view to the abyss landmark. Every press goes through the
// interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"
#include "app/support/PacedPresses.h"

#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/ExpectationMap.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/Controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

// Walks the client through a chain of steps from a frame-end callback, where a step waits for the
// screen to come to rest before it makes the next press. PacedPresses carries a press across
// frames and holds the time budget, while step and waitFrom record what is awaited and since which
// frame. What the steps observe is kept in locals and checked after the run. The bar's kind has to
// be read while the incident menu is open, and the view's position only after the last move has
// ended.
constexpr Engine::Vector2 kScreen{1280, 720};
// Path from the map's object down to the landmarks; a landmark's name is appended to it for Find.
constexpr const char* kDungeons = "Scroll View/Viewport/Content/Map/Dungeons/";

using ExpectationMapInClient = LocalServerRun;

TEST_F(ExpectationMapInClient, TheIncidentEntryButtonOpensTheIncidentMenuAndTheBarMovesTheView) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    // Must be set before fight is passed to RunOptions on the next line.
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Lobby, Map, Menu, Closed, Bar, Done };
    Step step = Step::Lobby;
    int frames = 0, waitFrom = 0;
    std::string why;
    bool menuOpened = false;
    UI::EExpectaionType barKind = UI::EExpectaionType::NONE;
    bool aimedAtAbyss = false;
    AppTest::PacedPresses presses(kScreen, std::chrono::seconds(120));
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Two limits end a stalled run, one on frames and one on time. The message gives the
        // step's number, counted from 0 for Lobby, so "step 2" means it was waiting for the
        // incident menu.
        if (++frames > 40000 || presses.OutOfTime()) {
            why = "out of time at step " + std::to_string(static_cast<int>(step));
            return false;
        }
        // A frame that Continue claims ends here, so the step logic does not run while a press is
        // still being carried out.
        if (presses.Continue(*view.ui)) return true;
        // Looked up anew on each frame, since the map may not exist until its tab is opened. The
        // Map step waits for both pointers, and the steps after it rely on them.
        UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Of(&view.ui->Services());
        auto* manager = map != nullptr ? map->gameObject()->GetComponent<UI::WorldMap::ExpectationMapManager>() : nullptr;
        // Moves on only when Press reports success; otherwise the step stays and tries again on a
        // later frame. It returns true either way, so the run continues.
        auto press = [&](Engine::SceneObject* target, Step next) {
            if (presses.Press(*view.ui, target)) {
                step = next;
                waitFrom = frames;
            }
            return true;
        };
        switch (step) {
            case Step::Lobby: {
                if (hub == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 60) return true;
                Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                return press(bar != nullptr ? bar->Find("Expedition/Btn/TogglePanel/Toggle") : nullptr, Step::Map);
            }
            case Step::Map:
                // The pointer tests come first because the later conditions use map. At least 30
                // frames must also pass after the tab press: pressed on frame 200, the entry
                // button is tried from frame 230.
                if (map == nullptr || manager == nullptr || !map->IsShown() || map->IsPlayingMoveToAreaAnimation() ||
                    !AppTest::Settled(hub) || frames - waitFrom < 30)
                    return true;
                return press(map->gameObject()->Find(std::string(kDungeons) + "BaseButton_Dungeon_Incedent/Button"), Step::Menu);
            case Step::Menu: {
                auto* menu = dynamic_cast<UI::Incident::IncidentDungeonMenu*>(hub->TopMenu());
                if (menu == nullptr || !AppTest::Settled(hub) || frames - waitFrom < 30) {
                    // This step has a limit of its own, so a menu that never opens gets a clear
                    // message. With the press on frame 500, the run gives up on frame 3501.
                    if (frames - waitFrom > 3000) {
                        why = "the incident menu did not open";
                        return false;
                    }
                    return true;
                }
                menuOpened = true;
                // Read before the menu is closed, to catch the kind set by opening it. Without the
                // bar component, barKind stays NONE and the check fails.
                if (auto* bar = map->gameObject()->Find("ExpectationMenuBar")->GetComponent<UI::Dungeon::ExpectationMenuBar>())
                    barKind = bar->CurrentType();
                return press(menu->CloseButton.Resolve(*menu->gameObject()), Step::Closed);
            }
            case Step::Closed:
                // The bar is pressed only after the incident menu has gone from the top.
                if (hub->TopMenu() != nullptr || !AppTest::Settled(hub) || frames - waitFrom < 30) return true;
                return press(map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_1"), Step::Bar);
            case Step::Bar: {
                const auto* mover = manager->Mover();
                // Just after the press the move may not have begun, and "not playing" would look
                // like arrival. The 30 frames give it time to start.
                if (mover == nullptr || mover->IsPlayingMoveToLandmarkTween() || map->IsPlayingMoveToAreaAnimation() || frames - waitFrom < 30)
                    return true;
                Engine::SceneObject* abyss = map->gameObject()->Find(std::string(kDungeons) + "BaseButton_Dungeon_Abyss");
                // The target comes from the mover's own conversion, so the test shows that the
                // view reached the place the mover computes for the abyss, not that the conversion
                // is right.
                const Engine::Vector2 want = mover->GetNormalizedPosition(mover->LocalPositionOf(*abyss));
                const Engine::Vector2 at = map->Scroll()->normalizedPosition();
                // Compares with a tolerance because the positions are floats: for a wanted 0.5, a
                // view at 0.5004 passes and one at 0.502 fails.
                aimedAtAbyss = std::abs(at.x - want.x) < 1e-3f && std::abs(at.y - want.y) < 1e-3f;
                // Done is set even when the view is off target, which leaves that failure to the
                // aimedAtAbyss check.
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto run = client.Run();
    ASSERT_TRUE(run.loggedIn) << run.message;
    ASSERT_EQ(step, Step::Done) << "stopped at step " << static_cast<int>(step) << ": " << why;
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(barKind, UI::EExpectaionType::DUNGEON) << "the manager moves the bar to the kind it opened";
    EXPECT_TRUE(aimedAtAbyss) << "the bar's abyss button moves the view to the abyss landmark";
}

}  // namespace
