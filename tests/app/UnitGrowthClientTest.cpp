// The unit detail's upper passive skill in the client: a tap on the rarity-5 knight's card in the
// hero inventory opens its detail, a tap on the upper passive board opens the popup, and a tap on
// its unlock button unlocks the skill against the local game server: the level moves with the
// reply, and the server holds it. Every press goes through the interface's event system.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "platform/engine/UIControls.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The same size goes to CentreOf and to each tap step, so the point worked out for a press and the
// press itself share one coordinate space.
constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kHero = "u-up01";  // the fixture's rarity-5 knight at level 12, its upper passive locked, added to the account

// The fixture account with the knight added.
struct UnitGrowthInClient : LocalServerRun {
    // Copies the fixtures under the run's root and edits the copy, so the shared fixture files
    // stay as they are for other tests.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        std::ifstream in(dir / "player_login.json");
        nlohmann::json login = nlohmann::json::parse(in);
        // Closed here because the same path is opened for writing below.
        in.close();
        // The zero upperPsvLv is the starting point of the test: it is read back as levelBefore,
        // and the unlock is seen as the move from 0 to 1.
        login["units"].push_back({{"meta", {{"typeID", "KNIGHT_R5"}, {"guid", kHero}}},
                                  {"growth", {{"level", 12}, {"upperPsvLv", 0}}},
                                  {"gears", {{"GA", ""}, {"GB", ""}, {"GC", ""}}},
                                  {"hashtag", {{"point", 0}, {"activeIDs", nlohmann::json::array()}}},
                                  {"conf", {{"locked", false}, {"newAdded", false}}},
                                  {"createDate", 1766000000.0}});
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before the directory is handed back.
        std::ofstream(dir / "player_login.json") << login.dump();
        return dir;
    }
};

// Gives null while the hub, its tab panel or the manage tab is not there yet, which the waiting
// step takes as "not ready" and tries again on the next frame.
UI::Boutique::BoutiqueInventory* Inventory(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
}

TEST_F(UnitGrowthInClient, TheUpperPassiveSkillIsUnlockedFromTheUnitDetailAgainstTheServer) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    // Each step waits for its screen, aims, starts a tap and names the next step in the same
    // frame. Reply presses nothing and only watches the level.
    enum class Step { Wait, Tab, Detail, Popup, Reply, Done };
    Step step = Step::Wait;
    int frames = 0, levelBefore = -1, levelAfter = -1, serverLevel = -1;
    std::string why;
    AppTest::FramePress tap;
    // Only aims: the caller starts the press with tap.Step. A null target returns false and leaves
    // the earlier aim in place.
    auto pressAt = [&](Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        return true;
    };
    // A missing unit or component gives -1 and a locked skill gives 0, so the Reply step's "below
    // 1" test keeps waiting in both cases.
    auto level = [&](WorldContext& world) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world, kHero);
        return unit != nullptr && unit->hasWorldUnitUpperPassiveSkillLevel() ? unit->worldUnitUpperPassiveSkillLevel().Value : -1;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Returning false ends the run. The cap turns a screen that never comes into a failed
        // assertion on the step instead of an endless run.
        if (++frames > 20000) return false;
        // A tap begun in an earlier frame is carried to its release before any step runs. The step
        // already names the next screen by then, so without this return a new aim could move the
        // press halfway.
        if (tap.Pressing()) {
            tap.Step(*view.ui, kScreen, 1);
            return true;
        }
        WorldContext& world = view.contexts.world();
        UI::Boutique::BoutiqueInventory* inv = Inventory(hub);
        switch (step) {
        case Step::Wait:
            // The run's own player input is passed on only in this step; after the first tap the
            // interface gets just the presses made here.
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            // The null tests come first, as the menu and modal questions are asked of the hub
            // itself.
            if (hub == nullptr || inv == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 60) return true;
            {
                Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                if (!pressAt(bar != nullptr ? bar->Find("Unit/Btn/TogglePanel/Toggle") : nullptr)) return false;
            }
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Tab;
            return true;
        case Step::Tab: {
            // Acts only on frames divisible by 40: cards first present at frame 130 are tapped at
            // frame 160. The aim is taken once, in that frame, and is not corrected if the card
            // moves later.
            if (inv->Grid()->GetUnitCards().empty() || frames % 40 != 0) return true;
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world, kHero);
            Engine::SceneObject* card = nullptr;
            // Cards are matched by entity id, not by position in the grid, so the order of the
            // inventory does not matter. An unknown unit leaves card null and ends the run with a
            // reason.
            for (UI::UnitCard::UnitCard* c : inv->Grid()->GetUnitCards())
                if (unit != nullptr && c->UnitEid() == unit->id().Value) card = c->gameObject();
            if (!pressAt(card)) {
                why = "the knight's card is not in the hero inventory";
                return false;
            }
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Detail;
            return true;
        }
        case Step::Detail: {
            auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu());
            // Another menu on top, or none, makes the cast null, and the step goes on waiting.
            if (detail == nullptr || frames % 40 != 0) return true;
            Engine::SceneObject* board = detail->UpperPassiveSkillIconBoard.Resolve(*detail->gameObject());
            if (board == nullptr || !board->activeInHierarchy()) {
                why = "the knight's detail shows no upper passive board";
                return false;
            }
            // Read before the popup is opened, so it is the level from before the unlock request.
            levelBefore = level(world);
            pressAt(detail->UpperPassiveSkillIconPanel.Resolve(*detail->gameObject()));
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Popup;
            return true;
        }
        case Step::Popup: {
            auto* popup = dynamic_cast<UI::Unit::UnitUpperPassiveSkillInfo*>(hub->TopModal());
            if (popup == nullptr || frames % 40 != 0) return true;
            if (!pressAt(popup->gameObject()->Find("Main/Btn_Unlock/ButtonPanel/Touch"))) {
                why = "the popup has no unlock button";
                return false;
            }
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Reply;
            return true;
        }
        case Step::Reply:
            // Polled every frame until the client's level reaches 1; the server's level is then
            // read in that same frame.
            levelAfter = level(world);
            if (levelAfter < 1) return true;
            serverLevel = server->PlayerUnitUpperPassiveLevel(kHero);
            step = Step::Done;
            return false;
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // Only the Reply step sets Done, so this tells a finished unlock from every early end. When
    // the frame cap ended the run, the reason is empty.
    ASSERT_EQ(step, Step::Done) << "the unlock never came back: " << why;
    EXPECT_EQ(levelBefore, 0);
    EXPECT_EQ(levelAfter, 1) << "the reply's level";
    EXPECT_EQ(serverLevel, 1) << "the local game server holds the unlocked skill";
}

}  // namespace
