// The embassy in the client against the local game server: from the village tab's embassy
// building (opened by a first tap), past the vault's region-point popup, the Underdog region
// (150 points at level 0 in the fixture account) is levelled up with the development board's
// button ("embassy/regionLevelUp"); the comparison popup opens and the World holds the server's
// new level and points. Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "contexts/WorldEntity.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/WorldEmbassy.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// The fixture account with the embassy building opened (the fixture's zone does not open it).
struct EmbassyInClient : LocalServerRun {
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        login["hero"]["village"]["opens"].push_back("embassy");
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

TEST_F(EmbassyInClient, ARegionIsLevelledUpFromTheDevelopmentBoard) {
    using namespace UI::Village::Embassy;
    bool pressedLevelUp = false, popupSeen = false, done = false;
    int villageTaps = 0;
    std::string stuck, lastModal;      // lastModal: what last held the walk up, for a failure's message
    std::vector<std::string> pressed;  // what was pressed, for a failure's message
    // The next thing a player presses, from what the screen shows now.
    auto next = [&](UI::UIBattle* hub) -> Engine::SceneObject* {
        if (hub->IsAnyLoadingWindowOpened()) {
            lastModal = "a loading window";
            return nullptr;
        }
        if (auto* popup = dynamic_cast<EmbassyDevelopedPopup*>(hub->TopModal())) {
            popupSeen = true;
            return popup->gameObject()->Find("Box/CloseButton");
        }
        if (auto* points = dynamic_cast<ReceiveRegionPointPopup*>(hub->TopModal())) return points->gameObject()->Find("Box/ReceiveButton");
        if (hub->IsAnyModalUIOpen()) {
            if (UI::ModalUI* top = hub->TopModal()) lastModal = top->gameObject()->name() + " " + typeid(*top).name();
            else lastModal = "a modal, none on top";
            return nullptr;
        }
        if (auto* embassy = dynamic_cast<Embassy*>(hub->TopMenu())) {
            if (popupSeen) {
                done = true;
                return nullptr;
            }
            if (embassy->_region != GameEnums::Region::UNDERDOG)
                return embassy->gameObject()->Find("EmbassyPanel/Main/RegionSwipe/UNDERDOG");
            if (pressedLevelUp) return nullptr;
            pressedLevelUp = true;
            return embassy->gameObject()->Find("DevelopmentBoard/LevelUpButton");
        }
        if (hub->IsAnyMenuUIOpen()) {
            if (UI::MenuUI* top = hub->TopMenu()) lastModal = "menu " + top->gameObject()->name() + " " + typeid(*top).name();
            else lastModal = "a menu, none on top";
            return nullptr;
        }
        // The village tab is shown when its canvas and its scroll's are on: its object stays
        // active under the lobby, where a tap at a building's place reaches the lobby's controls.
        UI::Village::VillageUI* v = Village(hub);
        const auto* canvas = v != nullptr ? v->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
        const auto* scroll = v != nullptr && v->VillageScroll() != nullptr ? v->VillageScroll()->GetComponent<Engine::Canvas>() : nullptr;
        if (v == nullptr || !v->gameObject()->activeInHierarchy() || canvas == nullptr || !canvas->enabled || (scroll != nullptr && !scroll->enabled)) {
            Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
            return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
        }
        if (++villageTaps > 20) {
            stuck = "the embassy does not open";
            done = true;
            return nullptr;
        }
        return v->BuildingButton(GameEnums::VillageBuildings::embassy);
    };

    AppTest::FramePress tap;
    AppTest::PressPacing pacing;  // presses paced in real time, as the screen walk paces them
    int frames = 0;
    App::FightOptions fight = LocalServerRun::ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(300, fight);
    std::int32_t level = -1, point = -1;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        if (done) return false;
        if (pacing.OverBudget()) {
            stuck = "out of time";
            return false;
        }
        if (tap.Pressing()) {
            tap.Step(*view.ui, kScreen, 1);
            return true;
        }
        if (hub == nullptr || frames < 60 || frames % 30 != 0 || !pacing.Due()) return true;
        Engine::SceneObject* target = next(hub);
        if (World::WorldFacade* w = UI::FrameEnv::Of(*hub).world; w != nullptr && pressedLevelUp) {
            const auto& g = World::GetEmbassyRegionEntity(*w, GameEnums::Region::UNDERDOG)->worldEmbassyRegionGrowth();
            level = g.Level;
            point = g.Point;
        }
        if (target == nullptr) return true;
        if (pressed.empty() || pressed.back() != target->name()) pressed.push_back(target->name());
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        tap.Step(*view.ui, kScreen, 1);
        pacing.Pressed();
        return true;
    };
    pacing.start = AppTest::PressPacing::Clock::now();
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_TRUE(stuck.empty()) << stuck;
    std::string trail;
    for (const std::string& p : pressed) trail += p + " ";
    EXPECT_TRUE(pressedLevelUp) << frames << " frames; pressed: " << trail << "; waiting on: " << lastModal;
    EXPECT_TRUE(popupSeen) << "the comparison popup opens after the level-up";
    EXPECT_EQ(level, 1);
    EXPECT_EQ(point, 50) << "the level's 100 points are spent";
}

}  // namespace
