// The hero inventory in the client: the bottom menu's units tab shows every hero of the account
// the local game server logged in; its disassembly button opens the disassembly screen, a tap
// picks a low-grade hero and the confirm button sends "unit/disassemV2": the server takes the
// hero and pays its coins, which the client's account then holds. Every press goes through the
// interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "game/root/Contexts.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
// This guid is looked up both in the client's world and in the server's account, so it has to name
// a hero that exists on both sides.
constexpr const char* kPicked = "u-d01";

struct HeroInventoryInClient : LocalServerRun {};

// Gives null while the hub, its tab panel or the inventory tab is missing or of another type, so
// it can be asked on every frame while the interface is still being built.
UI::Boutique::BoutiqueInventory* Inventory(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
}

bool CanvasOn(const UI::Boutique::BoutiqueInventory& inv) {
    const auto* canvas = inv.gameObject()->GetComponent<Engine::Canvas>();
    return canvas != nullptr && canvas->enabled;
}

// A missing world yields -1, which can't be confused with an empty balance of 0.
std::int32_t Coins(UI::UIBattle* hub) {
    World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
    return world != nullptr ? world->GetInvenItemCount("regioncoin") : -1;
}

// The test is a state machine run by the frame callback: a step either waits by returning true or
// acts and names the next step. Findings go into captured locals, which are checked after the
// client stops.
TEST_F(HeroInventoryInClient, TheUnitsTabListsEveryHeroAndADisassemblyReachesTheServer) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Tab, Inventory, Disassembly, Pick, Confirm, Reply, Done };
    std::size_t playerUnits = 0, gridUnits = 0;
    // If the walk never reads the balances, both stay at -1 and the last check fails, since -1 is
    // not -1 + 10.
    std::int32_t coinsBefore = -1, coinsAfter = -1;
    bool pickedShown = false, sent = false;
    AppTest::SteppedWalk<Step> walk(Step::Wait, kScreen, std::chrono::seconds(150), 20000);
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // When the walk itself decides the frame, its answer is passed on and no step runs.
        if (auto go = walk.Begin(*view.ui)) return *go;
        WorldContext& world = view.contexts.world();
        UI::Boutique::BoutiqueInventory* inv = Inventory(hub);
        switch (walk.step) {
        case Step::Wait: {
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            // The hub must be free of menus and modals before the first press. Later steps use hub
            // and inv without a null check, relying on this wait.
            if (hub == nullptr || inv == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || walk.frames < 60) return true;
            Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
            if (bar == nullptr) return false;
            return walk.Press(*view.ui, bar->Find("Unit/Btn/TogglePanel/Toggle"), Step::Tab);
        }
        case Step::Tab:
            if (!CanvasOn(*inv) || inv->Grid()->GetUnitCards().empty()) return true;
            // Counted once, because the step changes in this same frame; a second pass would add
            // to the total.
            for (WorldEntity* e : world.GetEntities())
                if (e->hasWorldGDUnit() && e->hasWorldUnitGuid()) ++playerUnits;
            gridUnits = inv->Grid()->GetUnitEids().size();
            walk.To(Step::Inventory);
            return true;
        case Step::Inventory:
            // Past the buttons' shared block after the tab's press.
            if (walk.frames % 40 != 0) return true;
            return walk.Press(*view.ui, inv->OpenUnitDisassemblyButton.Resolve(*inv->gameObject()), Step::Disassembly);
        case Step::Disassembly: {
            // The cast gives null while another modal, or none, is on top, so the step keeps
            // waiting through the opening.
            auto* screen = dynamic_cast<UI::Boutique::UnitDisassembly*>(hub->TopModal());
            if (screen == nullptr || screen->Grid()->GetUnitCards().empty() || screen->IsPlayingOpeningAnimation) return true;
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world, kPicked);
            Engine::SceneObject* picked = nullptr;
            // Cards know only entity ids, so the guid is first resolved to an entity and its id is
            // then matched to a card.
            for (UI::UnitCard::UnitCard* card : screen->Grid()->GetUnitCards())
                if (unit != nullptr && card->UnitEid() == unit->id().Value) picked = card->gameObject();
            pickedShown = picked != nullptr;
            if (!pickedShown) return false;
            // The baseline is read before anything is confirmed, so the payment can't already be
            // in it.
            coinsBefore = Coins(hub);
            return walk.Press(*view.ui, picked, Step::Pick);
        }
        case Step::Pick: {
            auto* screen = dynamic_cast<UI::Boutique::UnitDisassembly*>(hub->TopModal());
            // A non-empty pick shows that the tap on the card registered; only then is confirming
            // meaningful.
            if (screen == nullptr || screen->Picked().empty()) return true;
            if (walk.frames % 40 != 0) return true;
            return walk.Press(*view.ui, screen->OpenDisassemblyConfirmButton.Resolve(*screen->gameObject()), Step::Confirm);
        }
        case Step::Confirm:
            // The client may have dropped the entity from the guid index or still hold it marked
            // as destroyed; both count as gone.
            sent = ContextsExtensions::GetEntityWithWorldUnitGuid(world, kPicked) == nullptr ||
                   ContextsExtensions::GetEntityWithWorldUnitGuid(world, kPicked)->isWorldDestroyed();
            walk.To(Step::Reply);
            return true;
        case Step::Reply:
            // A level of -1 is taken as the hero having left the server's account. Waiting for the
            // loading window to close as well keeps the balance from being read mid-request.
            if (server->PlayerUnitLevel(kPicked) != -1 || hub->IsAnyLoadingWindowOpened()) return true;
            coinsAfter = Coins(hub);
            // Done is set before stopping, which tells a finished walk from one that returned
            // false early.
            walk.To(Step::Done);
            return false;
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // Without this lower bound, two empty counts would satisfy the equality below.
    EXPECT_GT(playerUnits, 3u);
    EXPECT_EQ(gridUnits, playerUnits) << "the inventory shows every hero of the account";
    EXPECT_TRUE(pickedShown) << "the disassembly screen lists the low-grade hero";
    EXPECT_TRUE(sent) << "the picked hero leaves the account once the confirm button is pressed";
    ASSERT_EQ(walk.step, Step::Done) << "the server never took the hero: " << walk.why;
    // With 500 coins before the press, for example, the client must hold exactly 510 afterwards.
    EXPECT_EQ(coinsAfter, coinsBefore + 10) << "the hero's coins reach the client's account";
}

}  // namespace
