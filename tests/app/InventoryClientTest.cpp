// The inventory in the client: the lobby's side menu opens it, the player opens the fixture
// account's stage-drop gold pouches from their icon and uses both against the local game
// server, and the World shows the pouches spent and the gold they gave; and the player opens a
// stored relic's detail, sells three of its stack from the detail's sell button (its gold flies
// to the strip and its record reaches the game-log server) and uses hero shards, which the
// server's account (the next login reply) shows; and a currency's information popup shows its
// name and description. Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LobbySteps.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/rewards/TakeRewardShips.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include "app/support/FrameCount.h"

namespace {

// Walks the headless client through the bag in three runs: using gold pouches, selling relics and
// using shards, and reading a currency's popup. Each test is a switch over its own steps, run at
// the end of every frame, where true keeps the client going and false ends it. AppTest::TapSteps
// holds the current step, the tap in progress and the frames counted for the waits. The icon
// finders turn an id into the object to tap, while flags and values gathered in locals are checked
// once the client has returned. The selling test also asks the server what it holds afterwards.
constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kPouch = "sd_gold_2h";

// Adds nothing to the base run; it gives these tests a suite name of their own.
struct InventoryInClient : LocalServerRun {};

// Gives -1 when the World has no such item or the item has no count, which keeps an unknown item
// apart from one used down to 0.
int Held(Contexts& contexts, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(contexts.world(), itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : -1;
}

// The balance comes from VaultCrnNow and not from a stored field read here; -1 stands for a vault
// entry that is not there.
std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

// Searches depth first and returns the object that carries the icon. A hidden object ends the
// search of its whole branch, so an icon the player could not tap is not returned. A null start
// gives null, which lets a failed Find be passed straight in.
Engine::SceneObject* IconOf(Engine::SceneObject* o, const std::string& itemID) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (auto* icon = o->GetComponent<UI::Icons::ItemIcon>(); icon != nullptr && icon->ItemID == itemID) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* hit = IconOf(child.get(), itemID)) return hit;
    return nullptr;
}

TEST_F(InventoryInClient, TheBagOpensTheInventoryAndTheGoldPouchesAreUsed) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Bag, Icon, Use, Used, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    // A reference, not a copy: the waits below have to see the counter move from frame to frame.
    auto& since = s.since;
    // Each flag tells how far the walk came. They start false, so a run that stops early fails at
    // the check of the first screen it did not reach.
    bool opened = false, popup = false, rewards = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    int heldBefore = -1, heldAfter = -1;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                // The gold and the pouches are read before the first tap. The held count also
                // serves later as the value whose change shows that the use went through.
                goldBefore = Gold(view.contexts);
                heldBefore = Held(view.contexts, kPouch);
                // Here the tap is split over two steps: this one aims at the slot and moves on,
                // and the next one carries the press through. The later steps do both in one call.
                return s.AimTo(AppTest::SideMenuSlot(*hub, "Inventory"), Step::Bag);
            case Step::Bag: return s.PressTo(view, Step::Icon);
            case Step::Icon: {
                if (since < 10) return true;
                UI::MenuUI* top = hub->TopMenu();
                auto* inv = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::UIInventroy>() : nullptr;
                opened = inv != nullptr;
                // The menu's template may take a few frames more to come on a loaded machine.
                if (!opened) return !since.Past(600);
                return s.AimPressTo(view, IconOf(inv->gameObject()->Find("GridView/Viewport/Content"), kPouch),
                                    Step::Use);
            }
            // The waits apply only while no tap is under way; a started press is carried on frame
            // by frame without them. A button block that does not lift holds the step for 3000
            // frames at most, after which the press is tried anyway.
            case Step::Use: {
                // The popup's opening animation and the buttons' block are over.
                if (!s.tap.Pressing() &&
                    (since < 30 || (UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000))))
                    return true;
                auto* use = hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryCurruncyItemPopup>();
                popup = use != nullptr;
                if (!popup) return false;
                return s.AimPressTo(view, use->gameObject()->Find("ConfirmButton/ButtonPanel/Touch"), Step::Used);
            }
            case Step::Used:
                // Moves on as soon as the count differs from the one read in the lobby, here when
                // 2 is no longer held, or after 1200 frames. Running out of time does not end the
                // test here; the checks on the counts then show what is wrong.
                if (Held(view.contexts, kPouch) == heldBefore && !since.Past(1200)) return true;
                // The use popup has to be gone first, or it could itself be taken for the reward
                // popup when the open modals are asked for below.
                if (hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryCurruncyItemPopup>() != nullptr &&
                    !since.Past(1200))
                    return true;
                heldAfter = Held(view.contexts, kPouch);
                goldAfter = Gold(view.contexts);
                rewards = hub->IsAnyModalUIOpen();
                s.step = Step::Done;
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
    ASSERT_EQ(s.step, Step::Done);
    // Both pouches (the slider starts at what is held), 100 gold each.
    EXPECT_EQ(heldBefore, 2);
    EXPECT_EQ(heldAfter, 0);
    EXPECT_EQ(goldAfter, goldBefore + 200);
    EXPECT_TRUE(rewards) << "the reward popup";
}

// The same search as IconOf, but on the relic's bare id, such as "RLC_1003".
Engine::SceneObject* RelicIconOf(Engine::SceneObject* o, const std::string& relicID) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (auto* icon = o->GetComponent<UI::Icons::ColdRelicIcon>(); icon != nullptr && icon->ColdRelicID.relicID == relicID) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* hit = RelicIconOf(child.get(), relicID)) return hit;
    return nullptr;
}

// Takes the stack's full id with its prefix, such as "CR#RLC_1003", unlike RelicIconOf. It gives
// -1 when the World has no such stack or the stack has no count.
int Stack(Contexts& contexts, const std::string& crID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldDepotColdRelicID(contexts.world(), crID);
    return e != nullptr && e->hasWorldDepotColdRelicCount() ? e->worldDepotColdRelicCount().Value : -1;
}

TEST_F(InventoryInClient, ThreeRelicsAreSoldAndHeroShardsUsed) {
    App::ClientOptions o = LobbyRunOptions(300);
    constexpr const char* kStack = "CR#RLC_1003";

    enum class Step { Wait, Bag, Relic, Detail, Plus, Sell, Sold, Shards, Use, Used, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    // Counts the finished presses in the sale popup: the first two go to the plus button and the
    // third to the sell button. The sale starts at one relic, so two steps up make three.
    int plus = 0;
    bool detail = false, sale = false, soldAtOnce = false, use = false;
    // The gold images in flight after the sale.
    std::size_t goldShips = 0;
    // Climbs from the hub to the top of the scene before counting, so images flying outside the
    // hub's own branch are found as well.
    const auto ships = [](UI::UIBattle* hub) -> std::size_t {
        if (hub == nullptr) return 0;
        Engine::SceneObject* root = hub->gameObject();
        while (root->parent() != nullptr) root = root->parent();
        return root->GetComponentsInChildren<UI::EffectLayer::TakeIdleRewardIconImageShip>(false).size();
    };
    std::string detailName;
    // The popups' opening animation and the buttons' block are over.
    auto settled = [&] {
        // A tap under way counts as settled, so that its remaining frames are not held back.
        // Otherwise frame 29 is too early, frame 30 will do if no block is on, and a lasting block
        // is ignored after 3000 frames.
        return s.tap.Pressing() ||
               (since >= 30 && (!UI::ButtonComponents::BaseButton::IsBlocked() || since.Past(3000)));
    };
    // Gives null when no menu is open or when the top menu is not the inventory.
    auto inventory = [](UI::UIBattle* hub) -> UI::SideMenu::UIInventroy* {
        UI::MenuUI* top = hub->TopMenu();
        return top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::UIInventroy>() : nullptr;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            // The order of the two halves matters: until the lobby is idle the first is true, so
            // the frame ends with true and the hub is not dereferenced.
            case Step::Wait: return !s.LobbyIdle(view) || s.AimTo(AppTest::SideMenuSlot(*hub, "Inventory"), Step::Bag);
            case Step::Bag: return s.PressTo(view, Step::Relic);
            case Step::Relic: {
                if (since < 10) return true;
                auto* inv = inventory(hub);
                if (inv == nullptr) return false;
                return s.AimPressTo(view, RelicIconOf(inv->gameObject()->Find("GridView/Viewport/Content"), "RLC_1003"),
                                    Step::Detail);
            }
            case Step::Detail: {
                if (!settled()) return true;
                auto* popup = hub->IsWindowOfTypeObject<UI::Gear::RelicDetailInfoPopup>();
                // The popup must also name the relic that was tapped; the detail of another relic
                // ends the run and fails the check.
                detail = popup != nullptr && popup->RelicID() == "RLC_1003";
                if (!detail) return false;
                if (auto* name = popup->gameObject()->Find("Box/NameText"))
                    detailName = name->GetComponent<Engine::Text>()->text;
                return s.AimPressTo(view, popup->gameObject()->Find("Box/SellButtonPanel/SellButton"), Step::Plus);
            }
            case Step::Plus: {
                if (!settled()) return true;
                auto* popup = hub->IsWindowOfTypeObject<UI::SideMenu::InventoryItemSellPopup>();
                sale = popup != nullptr;
                if (!sale) return false;
                // The target is chosen only when a new tap begins, so it stays the same from press
                // to release. A button that cannot be aimed at ends the run.
                if (!s.tap.Pressing() && !s.Aim(popup->gameObject()->Find(plus < 2 ? "PlusButton/ButtonPanel/Touch"
                                                                                   : "SellButton/ButtonPanel/Touch")))
                    return false;
                // False from Press means the tap is not finished yet; the counter below therefore
                // goes up once for each whole tap, not once for each frame.
                if (!s.Press(view)) return true;
                // The stepper moves on the frame after the release; the sale is the third press.
                if (++plus < 3) return s.To(Step::Plus);
                return s.To(Step::Sell);
            }
            case Step::Sell:
                // Remembered once seen: five relics less three must read as 2 on some frame of
                // this step, the one that moves on included.
                soldAtOnce = soldAtOnce || Stack(view.contexts, kStack) == 2;
                // The images exist only for a short flight, so the highest number seen is kept.
                // The next step goes on sampling, since the flight may still be under way there.
                goldShips = std::max(goldShips, ships(hub));
                if (hub->IsWindowOfTypeObject<UI::SideMenu::InventoryItemSellPopup>() != nullptr && !since.Past(1200))
                    return true;
                // The reward popup comes over the relic's detail, which stays open under it.
                if ((hub->TopModal() == nullptr ||
                     dynamic_cast<UI::Gear::RelicDetailInfoPopup*>(hub->TopModal()) != nullptr) &&
                    !since.Past(1200))
                    return true;
                return s.To(Step::Sold);
            // Clears whatever lies over the bag, the relic's detail under the reward popup
            // included, because the shards' icon can be tapped only when the inventory is free.
            case Step::Sold:
                goldShips = std::max(goldShips, ships(hub));
                // The reward popup goes with the back key.
                if (since < 30) return true;
                if (hub->IsAnyModalUIOpen()) {
                    // From frame 30 on, the key goes down on every twentieth frame, so first on
                    // 40, then 60 and 80, for as long as a modal is open.
                    if (since.frames() % 20 == 0)
                        if (UI::UIManager* keys = view.ui->BackKeyManager()) keys->OnBackKeyDown();
                    // Modals that will not close end the run after 1200 frames. The test then
                    // fails at the check for the shards' use popup, as that step was not reached.
                    return !since.Past(1200);
                }
                return s.To(Step::Shards);
            case Step::Shards: {
                if (since < 10) return true;
                auto* inv = inventory(hub);
                if (inv == nullptr) return false;
                return s.AimPressTo(view, IconOf(inv->gameObject()->Find("GridView/Viewport/Content"), "GP_HERO"),
                                    Step::Use);
            }
            case Step::Use: {
                if (!settled()) return true;
                // Shards open a different popup type than the gold pouches do in the test above.
                auto* popup = hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryAccumulateItemPopup>();
                use = popup != nullptr;
                if (!use) return false;
                return s.AimPressTo(view, popup->gameObject()->Find("ConfirmButton/ButtonPanel/Touch"), Step::Used);
            }
            case Step::Used: {
                // 25 is what the fixture's account holds at the start. Two batches of ten leave 5,
                // the number asked of the server at the end. If the fixture's count changes, this
                // wait no longer holds the step.
                if (Held(view.contexts, "GP_HERO") == 25 && !since.Past(1200)) return true;
                // The game log posts its records on its own time: the sale's record may still be
                // on its way.
                const auto logs = server->GameLogNames();
                // Shares its 1200 frames with the wait for the shards, as both read the same
                // counter. When the time runs out the walk still finishes, and the check after the
                // run reports the record that did not come.
                if (std::find(logs.begin(), logs.end(), "relic_delete") == logs.end() && !since.Past(1200)) return true;
                s.step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(detail) << "the relic's icon opened no relic detail";
    EXPECT_EQ(detailName, "Crown Finale") << "the detail shows the relic's name";
    ASSERT_TRUE(sale) << "the detail's sell button opened no sale";
    ASSERT_TRUE(use) << "the shards' icon opened no use popup";
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_TRUE(soldAtOnce) << "the stack shows the sale before the reply";
    // Three of five relics sold, two batches of ten shards used: as the next login answers.
    EXPECT_EQ(server->PlayerColdRelicCount(kStack), 2);
    // The sale's gold flew to the strip and its record reached the game-log server.
    EXPECT_GT(goldShips, 0u) << "no gold image flew";
    const auto logs = server->GameLogNames();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "relic_delete"), logs.end()) << "the sale wrote no relic_delete record";
    EXPECT_EQ(server->PlayerItemCount("GP_HERO"), 5);
}

// The third of the icon searches, matching the currency's type name, such as "crystal", under the
// same rule for hidden branches.
Engine::SceneObject* CurrencyIconOf(Engine::SceneObject* o, const std::string& type) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (auto* icon = o->GetComponent<UI::Icons::CurrencyIcon>(); icon != nullptr && icon->Type == type) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* hit = CurrencyIconOf(child.get(), type)) return hit;
    return nullptr;
}

// A currency of the bag opens the information popup with the game-data service's texts of the
// valuable: its name and description, and no grade line.
TEST_F(InventoryInClient, ACurrencyOfTheBagShowsItsNameAndDescription) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Bag, Icon, Popup, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    std::string name, info;
    // Starts true, so only a popup that was really looked at can clear it.
    bool gradeLine = true;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait: return !s.LobbyIdle(view) || s.AimTo(AppTest::SideMenuSlot(*hub, "Inventory"), Step::Bag);
            case Step::Bag: return s.PressTo(view, Step::Icon);
            case Step::Icon: {
                if (since < 10) return true;
                UI::MenuUI* top = hub->TopMenu();
                auto* inv = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::UIInventroy>() : nullptr;
                if (inv == nullptr) return !since.Past(600);
                return s.AimPressTo(
                    view, CurrencyIconOf(inv->gameObject()->Find("GridView/Viewport/Content"), "crystal"), Step::Popup);
            }
            case Step::Popup: {
                auto* popup = hub->IsWindowOfTypeObject<UI::SideMenu::UIInventoryItemInfoPopup>();
                // A popup that is slow to open is given up to 600 frames. After that the run ends
                // with the step still at Popup.
                if (popup == nullptr) return !since.Past(600);
                if (since < 30) return true;  // the opening animation
                // A missing object or label reads as "(none)", so a changed layout shows up as a
                // failed comparison and not as a null dereference.
                auto text = [&](const char* path) {
                    Engine::SceneObject* t = popup->gameObject()->Find(path);
                    auto* label = t != nullptr ? t->GetComponent<Engine::Text>() : nullptr;
                    return label != nullptr ? label->text : std::string("(none)");
                };
                name = text("ItemNameText");
                info = text("InfoText");
                Engine::SceneObject* bg = popup->gameObject()->Find("SubNameBg");
                // A background that is absent counts as no grade line, the same as one switched
                // off. The object's own switch is asked, not that of its parents.
                gradeLine = bg != nullptr && bg->activeSelf();
                s.step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // Done is set only after the texts were read, so a run that stopped sooner, at the bag or at
    // the icon, ends here too.
    ASSERT_EQ(s.step, Step::Done) << "the crystals' icon opened no information popup";
    // The fixture's texts of "CRN_NAME_crystal" and "CRN_DESC_crystal".
    EXPECT_EQ(name, "Crystal");
    EXPECT_EQ(info, "Raises hero levels.");
    EXPECT_FALSE(gradeLine) << "a currency has no grade line";
}

}  // namespace
