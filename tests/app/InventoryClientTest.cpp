// The inventory in the client: the lobby's side menu opens it, the player opens the fixture
// account's stage-drop gold pouches from their icon and uses both against the local game
// server, and the World shows the pouches spent and the gold they gave. Every press goes
// through the interface's event system, as a player's.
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
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kPouch = "sd_gold_2h";

struct InventoryInClient : LocalServerRun {};

int Held(Contexts& contexts, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(contexts.world(), itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : -1;
}

std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

Engine::SceneObject* IconOf(Engine::SceneObject* o, const std::string& itemID) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (auto* icon = o->GetComponent<UI::Icons::ItemIcon>(); icon != nullptr && icon->ItemID == itemID) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* hit = IconOf(child.get(), itemID)) return hit;
    return nullptr;
}

TEST_F(InventoryInClient, TheBagOpensTheInventoryAndTheGoldPouchesAreUsed) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Bag, Icon, Use, Used, Done };
    Step step = Step::Wait;
    int frames = 0, since = 0;
    bool opened = false, popup = false, rewards = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    int heldBefore = -1, heldAfter = -1;
    AppTest::FramePress tap;
    auto press = [&](const App::FrameView& view) { return tap.Step(*view.ui, kScreen); };
    auto aim = [&](Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        return true;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        ++since;
        switch (step) {
        case Step::Wait:
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
                if (side == nullptr || !aim(side->Find("NormalPanel/SideMenu/Slot/Inventory"))) return false;
                goldBefore = Gold(view.contexts);
                heldBefore = Held(view.contexts, kPouch);
                step = Step::Bag;
            }
            return true;
        case Step::Bag:
            if (!press(view)) return true;
            step = Step::Icon;
            since = 0;
            return true;
        case Step::Icon: {
            if (since < 10) return true;
            UI::MenuUI* top = hub->TopMenu();
            auto* inv = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::UIInventroy>() : nullptr;
            opened = inv != nullptr;
            if (!opened) return false;
            if (!tap.Pressing() && !aim(IconOf(inv->gameObject()->Find("GridView/Viewport/Content"), kPouch))) return false;
            if (!press(view)) return true;
            step = Step::Use;
            since = 0;
            return true;
        }
        case Step::Use: {
            // The popup's opening animation and the buttons' block are over.
            if (!tap.Pressing() && (since < 30 || (UI::ButtonComponents::BaseButton::IsBlocked() && since < 3000))) return true;
            auto* use = hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryCurruncyItemPopup>();
            popup = use != nullptr;
            if (!popup) return false;
            if (!tap.Pressing() && !aim(use->gameObject()->Find("ConfirmButton/ButtonPanel/Touch"))) return false;
            if (!press(view)) return true;
            step = Step::Used;
            since = 0;
            return true;
        }
        case Step::Used:
            if (Held(view.contexts, kPouch) == heldBefore && since < 1200) return true;
            if (hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryCurruncyItemPopup>() != nullptr && since < 1200) return true;
            heldAfter = Held(view.contexts, kPouch);
            goldAfter = Gold(view.contexts);
            rewards = hub->IsAnyModalUIOpen();
            step = Step::Done;
            return false;
        case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(opened) << "the side menu's bag opened no inventory";
    ASSERT_TRUE(popup) << "the pouch's icon opened no use popup";
    ASSERT_EQ(step, Step::Done);
    // Both pouches (the slider starts at what is held), 100 gold each.
    EXPECT_EQ(heldBefore, 2);
    EXPECT_EQ(heldAfter, 0);
    EXPECT_EQ(goldAfter, goldBefore + 200);
    EXPECT_TRUE(rewards) << "the reward popup";
}

}  // namespace
