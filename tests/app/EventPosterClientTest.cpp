// The lobby's attendance poster in the client: the poster opens the attendance window, the player
// checks the day that is ready against the local game server, and the World shows the day taken
// and its diamonds in the vault; the newbie poster opens the package window, whose buy button
// opens the shop's goods popup, and the package is bought with gold. Every press goes through the
// interface's event system, as a player's.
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
#include "game/ui/shop/Shop.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Drives two client runs as step machines: a frame-end callback looks at the interface, acts for
// the current step and moves on, and returning false ends the run. TapSteps holds the step, the
// pending press and the since counter, so a step that aims at a control is followed by one that
// presses it. Values seen on the way go into locals that the callback captures by reference, and
// the checks read them after Run returns. Vault amounts are taken once in the lobby and once after
// the reply, so the tests compare differences, not fixed balances.
constexpr Engine::Vector2 kScreen{1280, 720};

struct EventPosterInClient : LocalServerRun {};

// Looks for the day in the login event's list of received days. A missing entity, component or
// value counts as not taken, so the test can call this on each frame while the reply is still on
// its way.
bool DayTaken(Contexts& contexts, int day) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrLoginEventEventID(contexts.world(), UI::SideMenu::AttendanceEventWindow::kEventID);
    if (e == nullptr || !e->hasWorldEventMgrLoginEvent() || !e->worldEventMgrLoginEvent().Value) return false;
    const auto& days = e->worldEventMgrLoginEvent().Value->daysRcvd;
    return std::find(days.begin(), days.end(), day) != days.end();
}

// Gives -1 when the vault has no diamond entity. If that happened on both readings, the final
// check would compare -1 with 19 and fail, so a missing vault can't pass as a reward.
std::int64_t Diamonds(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::diamond);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(EventPosterInClient, TheAttendancePosterOpensItsWindowAndTheReadyDayIsChecked) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Poster, Window, Check, Checked, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    // A reference, not a copy: the steps must see the counter inside s as it changes.
    auto& since = s.since;
    bool opened = false, taken = false, popup = false;
    std::int64_t before = -1, after = -1;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait:
                if (s.LobbyIdle(view)) {
                    Engine::SceneObject* posters = UI::FindDeep(*hub->gameObject(), "EventPosters");
                    // Read before the first press, so the later difference covers what the
                    // attendance check pays.
                    before = Diamonds(view.contexts);
                    return s.AimTo(
                        posters != nullptr ? posters->Find("AttendanceEventPoster/Button/ButtonPanel/Touch") : nullptr,
                        Step::Poster);
                }
                return true;
            case Step::Poster: return s.PressTo(view, Step::Window);
            case Step::Window: {
                UI::MenuUI* top = hub->TopMenu();
                auto* window =
                    top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::AttendanceEventWindow>() : nullptr;
                // Written on each visit, so after the run it tells whether the last look found the
                // window. A timeout here leaves it false, and the assertion after the run names
                // the cause.
                opened = window != nullptr;
                // The window's template may take a few frames more to come on a loaded machine.
                if (!opened) return !since.Past(600);
                Engine::SceneObject* button = window->gameObject()->Find("Buttons/CheckAttendanceButtonPanel");
                // The window can be found before its button is active. If the button stays
                // inactive past the limit, the run ends with opened true and the step still at
                // Window, which the check for Done reports.
                if (button == nullptr || !button->activeInHierarchy()) return !since.Past(600);
                return s.AimTo(button->Find("Button/ButtonPanel/Touch"), Step::Check);
            }
            case Step::Check: return s.PressUnblockedTo(view, Step::Checked);
            case Step::Checked:
                // The reply is applied: the day is taken, its diamonds reached the vault, the rewards show.
                if ((!DayTaken(view.contexts, 2) || !hub->IsAnyModalUIOpen()) && !since.Past(1200)) return true;
                // Reached on success and also on timeout. The state is read once more and the step
                // still becomes Done, so a reply that never came fails on the day, popup or
                // diamond check and not on the step.
                taken = DayTaken(view.contexts, 2);
                after = Diamonds(view.contexts);
                popup = hub->IsAnyModalUIOpen();
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    // The callback must be set before the options go to the client, and the locals it refers to
    // must outlive Run.
    App::Client client(o);
    const auto result = client.Run();
    // Checked first, because without a login none of the steps could run and the later messages
    // would mislead.
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(opened) << "the attendance poster opened no attendance window";
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_TRUE(taken) << "the second day is not taken";
    EXPECT_TRUE(popup) << "the reward popup";
    // The second day's reward: 20 diamonds.
    EXPECT_EQ(after, before + 20);
}

// The shop pages' periods, the newbie offer's page among them.
struct NewbieInClient : LocalServerRun {
    // Only the newbie test adds these tables; the attendance test runs on the plain base fixture.
    std::vector<std::filesystem::path> ExtraTables() override {
        return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json"};
    }
};

// Works as Diamonds does, with the same -1 for a missing entity. The purchase should raise the
// result by 22000: 3000 paid, 25000 received.
std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(NewbieInClient, TheNewbiePosterOpensThePackageWhichIsBoughtWithGoldThroughTheGoodsPopup) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Poster, Window, Buy, Popup, Purchase, Bought, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool opened = false, popupOpened = false, buyHidden = false, posterGone = false;
    std::int64_t before = -1, after = -1;
    std::string price;
    // Found in the Window step and used again in Bought, so the window must stay open until the
    // purchase has been checked.
    UI::SideMenu::NewbieEventWindow* window = nullptr;
    Engine::SceneObject* posterObject = nullptr;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait:
                if (s.LobbyIdle(view)) {
                    Engine::SceneObject* posters = UI::FindDeep(*hub->gameObject(), "EventPosters");
                    posterObject = posters != nullptr ? posters->Find("NewbieEventPoster") : nullptr;
                    // The poster may exist but still be inactive. Waiting here keeps the press off
                    // a hidden control; if it never shows, posterObject is set but opened stays
                    // false, and that assertion fails.
                    if (posterObject == nullptr || !posterObject->activeInHierarchy()) return !since.Past(600);
                    before = Gold(view.contexts);
                    return s.AimTo(posterObject->Find("Button/ButtonPanel/Touch"), Step::Poster);
                }
                return true;
            case Step::Poster: return s.PressTo(view, Step::Window);
            case Step::Window: {
                UI::MenuUI* top = hub->TopMenu();
                window = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::NewbieEventWindow>() : nullptr;
                opened = window != nullptr;
                // The null test comes first, so IconCount is asked only of a window that was
                // found. An empty icon list means the package's contents are not shown yet, and
                // the step waits before it reads the price.
                if (!opened || window->IconCount() == 0) return !since.Past(600);
                // Kept as the text on screen and compared with "3000", so a label such as "3,000"
                // would fail the check.
                price = window->gameObject()->Find("PriceText")->GetComponent<Engine::Text>()->text;
                return s.AimTo(window->gameObject()->Find("BuyButtonPanel/Button/ButtonPanel/Touch"), Step::Buy);
            }
            case Step::Buy: return s.PressUnblockedTo(view, Step::Popup);
            case Step::Popup: {
                UI::ModalUI* top = hub->TopModal();
                auto* info = top != nullptr ? top->gameObject()->GetComponent<UI::Shop::M1ProductInfo>() : nullptr;
                popupOpened = info != nullptr;
                // The purchase button is aimed at only once the popup's opening animation has
                // ended. The null test has to stay in front of the animation test.
                if (!popupOpened || info->IsPlayingOpeningAnimation) return !since.Past(600);
                return s.AimTo(info->gameObject()->Find("PurchaseButton"), Step::Purchase);
            }
            case Step::Purchase: return s.PressUnblockedTo(view, Step::Bought);
            case Step::Bought: {
                // The reply is applied: the package's gold is in the vault, the rewards show, and the
                // window has no buy button any more.
                Engine::SceneObject* buy = window->gameObject()->Find("BuyButtonPanel");
                // activeSelf reads the panel's own flag, so a parent that is switched off does not
                // count as the button being hidden. A panel that can't be found gives false as
                // well.
                const bool hidden = buy != nullptr && !buy->activeSelf();
                if ((!hidden || !hub->IsAnyModalUIOpen()) && !since.Past(1200)) return true;
                // After a timeout this records false and the run still goes on to Done, so the
                // failure shows in the check on the buy button.
                buyHidden = hidden;
                after = Gold(view.contexts);
                // Closes the reward popup and the window to get back to the lobby. This comes
                // after the panel and the vault are read, and the last step uses only the poster.
                hub->ForceCloseAllModals();
                hub->ForceCloseAllMenu();
                return s.To(Step::Done);
            }
            case Step::Done:
                // Back in the lobby the poster has gone.
                if (posterObject->activeSelf() && since < 60) return true;
                // Taken as soon as the poster goes inactive, or when the short wait is over, in
                // which case it records false.
                posterGone = !posterObject->activeSelf();
                return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // These assertions follow the order of the steps, so the first one to fail names the earliest
    // stage that was not reached.
    ASSERT_NE(posterObject, nullptr) << "no newbie poster in the lobby";
    ASSERT_TRUE(opened) << "the newbie poster opened no newbie window";
    EXPECT_EQ(price, "3000");
    ASSERT_TRUE(popupOpened) << "the buy button opened no goods popup";
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_TRUE(buyHidden) << "the buy button of a bought package";
    // The package costs 3000 gold and holds 20000 and 5000 gold.
    EXPECT_EQ(after, before - 3000 + 25000);
    EXPECT_TRUE(posterGone);
}

}  // namespace
