// The alchemist house in the client against the local game server: the village tab's guild
// building (the fixture account has opened it) shows the house with the fixture account's monster cards; a
// card's detail opens from the grid; the sale popup sells the orc card's stack
// ("inven/sellItems"), which the server's account (the next login reply) shows and the client
// counts once. Every press goes
// through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct AlchemistInClient : LocalServerRun {};

UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

UI::Gear::AlchemistHouse* House(UI::UIBattle* hub) {
    UI::Village::VillageUI* v = Village(hub);
    return v != nullptr ? v->gameObject()->GetComponentInChildren<UI::Gear::AlchemistHouse>(true) : nullptr;
}

UI::Gear::MonsterCardSlotGrid* HouseGrid(UI::UIBattle* hub) {
    UI::Gear::AlchemistHouse* a = House(hub);
    UI::Gear::MonsterCardInventory* inv = a != nullptr && a->gameObject()->activeInHierarchy() ? a->CardInventory() : nullptr;
    return inv != nullptr ? inv->Grid(*inv->gameObject()) : nullptr;
}

Engine::SceneObject* CardButton(UI::Gear::MonsterCardSlotGrid* grid, const std::string& itemID) {
    if (grid == nullptr) return nullptr;
    for (const auto& [cell, slot] : grid->GetCells())
        if (UI::MonsterCard* card = slot->GetMonsterCard(); card != nullptr && card->GetMonsterID() == itemID)
            return card->Button.Resolve(*card->gameObject());
    return nullptr;
}

bool GuildOpen(UI::UIBattle* hub) {
    World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
    return w != nullptr && World::IsVillageBuildingOpen(*w, "guild");
}

bool Quiet(UI::UIBattle* hub) { return !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }

// A scripted walk: each step waits for its condition, then presses what it names (or the back
// key); the run ends after the last step or when a step's target is missing.
using Walk = AppTest::ScreenWalk;

TEST_F(AlchemistInClient, AMonsterCardsDetailOpensAndItsStackIsSold) {
    Walk walk;
    std::string detailItem, detailCount;
    auto building = [](UI::UIBattle* hub) -> Engine::SceneObject* {
        UI::Village::VillageUI* v = Village(hub);
        return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::guild) : nullptr;
    };
    auto sale = [](UI::UIBattle* hub) { return dynamic_cast<UI::Gear::MonsterCardSellPopup*>(hub->TopModal()); };
    walk.steps.push_back({"village tab", Quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                              return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                          }});
    walk.steps.push_back({"guild building", [](UI::UIBattle* hub) { return GuildOpen(hub) && Quiet(hub); }, building});
    walk.steps.push_back({"orc card", [](UI::UIBattle* hub) { return CardButton(HouseGrid(hub), "MC_ORC") != nullptr && !hub->IsAnyModalUIOpen(); },
                          [](UI::UIBattle* hub) { return CardButton(HouseGrid(hub), "MC_ORC"); }});
    walk.steps.push_back({"card detail",
                          [&](UI::UIBattle* hub) {
                              auto* detail = dynamic_cast<UI::MonsterCardDetailInfo*>(hub->TopModal());
                              if (detail == nullptr) return false;
                              detailItem = detail->ItemID();
                              detailCount = detail->gameObject()->Find("MainPanel/CountText")->GetComponent<Engine::Text>()->text;
                              return true;
                          },
                          nullptr});
    walk.steps.push_back({"sell button", [](UI::UIBattle* hub) { return HouseGrid(hub) != nullptr && !hub->IsAnyModalUIOpen(); },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* { return House(hub)->SellButton.Resolve(*House(hub)->gameObject()); }});
    walk.steps.push_back({"orc card picked", [sale](UI::UIBattle* hub) { return sale(hub) != nullptr && !sale(hub)->Grid(*sale(hub)->gameObject())->GetCells().empty(); },
                          [sale](UI::UIBattle* hub) { return CardButton(sale(hub)->Grid(*sale(hub)->gameObject()), "MC_ORC"); }});
    walk.steps.push_back({"sell", [sale](UI::UIBattle* hub) { return sale(hub) != nullptr && sale(hub)->Selected() == std::vector<std::string>{"MC_ORC"}; },
                          [sale](UI::UIBattle* hub) { return sale(hub)->SellButton.Resolve(*sale(hub)->gameObject()); }});
    // The gold comes in a reward popup over the sale once the server has answered.
    walk.steps.push_back({"gold popup", [sale](UI::UIBattle* hub) { return hub->IsAnyModalUIOpen() && sale(hub) == nullptr && !hub->IsAnyLoadingWindowOpened(); },
                          nullptr});
    walk.steps.push_back({"sale closed", [sale](UI::UIBattle* hub) { return sale(hub) != nullptr; }, nullptr});
    walk.steps.push_back({"back to the village", [](UI::UIBattle* hub) { return HouseGrid(hub) != nullptr && !hub->IsAnyModalUIOpen(); },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* { return House(hub)->BackButton.Resolve(*House(hub)->gameObject()); }});
    bool left = false;
    walk.steps.push_back({"village", [&left](UI::UIBattle* hub) {
                              UI::Gear::AlchemistHouse* a = House(hub);
                              left = a != nullptr && !a->gameObject()->activeSelf();
                              return left;
                          },
                          nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    // The client's orc cards and gold before the sale and after its reply.
    std::int32_t orcsAfter = -99;
    std::int64_t goldBefore = -1, goldAfter = -1;
    o.onFrameEnd = [&, walkFrame = o.onFrameEnd](const App::FrameView& view) {
        WorldEntity* gold = ContextsExtensions::GetEntityWithWorldVaultCrnType(view.contexts.world(), CrnType::gold);
        WorldEntity* orcs = ContextsExtensions::GetEntityWithWorldInvenItemID(view.contexts.world(), "MC_ORC");
        if (walk.at < walk.steps.size() && walk.steps[walk.at].name == "sell" && gold != nullptr) goldBefore = World::WorldFacade::VaultCrnNow(*gold);
        if (walk.at + 1 >= walk.steps.size()) {
            if (orcs != nullptr) orcsAfter = orcs->worldInvenItemCount().Value;
            if (gold != nullptr) goldAfter = World::WorldFacade::VaultCrnNow(*gold);
        }
        return walkFrame(view);
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    EXPECT_EQ(detailItem, "MC_ORC");
    EXPECT_EQ(detailCount, "x1");
    EXPECT_TRUE(left) << "the house's back button hides it";
    // The orc card's stack sold, the goblins kept: as the next login answers.
    EXPECT_EQ(server->PlayerItemCount("MC_ORC"), 0);
    EXPECT_EQ(server->PlayerItemCount("MC_GOBLIN"), 2);
    // The client counts the sale once: the cards it spent and the gold it added when it sent the
    // sale are not applied again from the reply.
    EXPECT_EQ(orcsAfter, 0);
    ASSERT_GE(goldBefore, 0);
    EXPECT_EQ(goldAfter - goldBefore, 400) << "the orc card's price, once";
}

}  // namespace
