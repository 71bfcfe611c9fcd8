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
#include "app/support/FrameCount.h"

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct EventPosterInClient : LocalServerRun {};

bool DayTaken(Contexts& contexts, int day) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrLoginEventEventID(contexts.world(), UI::SideMenu::AttendanceEventWindow::kEventID);
    if (e == nullptr || !e->hasWorldEventMgrLoginEvent() || !e->worldEventMgrLoginEvent().Value) return false;
    const auto& days = e->worldEventMgrLoginEvent().Value->daysRcvd;
    return std::find(days.begin(), days.end(), day) != days.end();
}

std::int64_t Diamonds(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::diamond);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(EventPosterInClient, TheAttendancePosterOpensItsWindowAndTheReadyDayIsChecked) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Poster, Window, Check, Checked, Done };
    Step step = Step::Wait;
    int frames = 0;
    AppTest::FrameCount since;
    bool opened = false, taken = false, popup = false;
    std::int64_t before = -1, after = -1;
    AppTest::FramePress tap;
    auto press = [&](const App::FrameView& view) { return tap.Step(*view.ui, kScreen); };
    auto aim = [&](Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        return true;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        ++since;
        switch (step) {
        case Step::Wait:
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* posters = UI::FindDeep(*hub->gameObject(), "EventPosters");
                Engine::SceneObject* poster = posters != nullptr ? posters->Find("AttendanceEventPoster/Button/ButtonPanel/Touch") : nullptr;
                if (!aim(poster)) return false;
                before = Diamonds(view.contexts);
                step = Step::Poster;
            }
            return true;
        case Step::Poster:
            if (!press(view)) return true;
            step = Step::Window;
            since = 0;
            return true;
        case Step::Window: {
            UI::MenuUI* top = hub->TopMenu();
            auto* window = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::AttendanceEventWindow>() : nullptr;
            opened = window != nullptr;
            // The window's template may take a few frames more to come on a loaded machine.
            if (!opened) return !since.Past(600);
            Engine::SceneObject* button = window->gameObject()->Find("Buttons/CheckAttendanceButtonPanel");
            if (button == nullptr || !button->activeInHierarchy()) return !since.Past(600);
            if (!aim(button->Find("Button/ButtonPanel/Touch"))) return false;
            step = Step::Check;
            since = 0;
            return true;
        }
        case Step::Check:
            if (!tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000)) return true;
            if (!press(view)) return true;
            step = Step::Checked;
            since = 0;
            return true;
        case Step::Checked:
            // The reply is applied: the day is taken, its diamonds reached the vault, the rewards show.
            if ((!DayTaken(view.contexts, 2) || !hub->IsAnyModalUIOpen()) && !since.Past(1200)) return true;
            taken = DayTaken(view.contexts, 2);
            after = Diamonds(view.contexts);
            popup = hub->IsAnyModalUIOpen();
            step = Step::Done;
            return false;
        case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(opened) << "the attendance poster opened no attendance window";
    ASSERT_EQ(step, Step::Done);
    EXPECT_TRUE(taken) << "the second day is not taken";
    EXPECT_TRUE(popup) << "the reward popup";
    // The second day's reward: 20 diamonds.
    EXPECT_EQ(after, before + 20);
}

// The shop pages' periods, the newbie offer's page among them.
struct NewbieInClient : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override {
        return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json"};
    }
};

std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(NewbieInClient, TheNewbiePosterOpensThePackageWhichIsBoughtWithGoldThroughTheGoodsPopup) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Poster, Window, Buy, Popup, Purchase, Bought, Done };
    Step step = Step::Wait;
    int frames = 0;
    AppTest::FrameCount since;
    bool opened = false, popupOpened = false, buyHidden = false, posterGone = false;
    std::int64_t before = -1, after = -1;
    std::string price;
    UI::SideMenu::NewbieEventWindow* window = nullptr;
    Engine::SceneObject* posterObject = nullptr;
    AppTest::FramePress tap;
    auto press = [&](const App::FrameView& view) { return tap.Step(*view.ui, kScreen); };
    auto aim = [&](Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        return true;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        ++since;
        switch (step) {
        case Step::Wait:
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* posters = UI::FindDeep(*hub->gameObject(), "EventPosters");
                posterObject = posters != nullptr ? posters->Find("NewbieEventPoster") : nullptr;
                if (posterObject == nullptr || !posterObject->activeInHierarchy()) return !since.Past(600);
                if (!aim(posterObject->Find("Button/ButtonPanel/Touch"))) return false;
                before = Gold(view.contexts);
                step = Step::Poster;
            }
            return true;
        case Step::Poster:
            if (!press(view)) return true;
            step = Step::Window;
            since = 0;
            return true;
        case Step::Window: {
            UI::MenuUI* top = hub->TopMenu();
            window = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::NewbieEventWindow>() : nullptr;
            opened = window != nullptr;
            if (!opened || window->IconCount() == 0) return !since.Past(600);
            price = window->gameObject()->Find("PriceText")->GetComponent<Engine::Text>()->text;
            if (!aim(window->gameObject()->Find("BuyButtonPanel/Button/ButtonPanel/Touch"))) return false;
            step = Step::Buy;
            since = 0;
            return true;
        }
        case Step::Buy:
            if (!tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000)) return true;
            if (!press(view)) return true;
            step = Step::Popup;
            since = 0;
            return true;
        case Step::Popup: {
            UI::ModalUI* top = hub->TopModal();
            auto* info = top != nullptr ? top->gameObject()->GetComponent<UI::Shop::M1ProductInfo>() : nullptr;
            popupOpened = info != nullptr;
            if (!popupOpened || info->IsPlayingOpeningAnimation) return !since.Past(600);
            if (!aim(info->gameObject()->Find("PurchaseButton"))) return false;
            step = Step::Purchase;
            since = 0;
            return true;
        }
        case Step::Purchase:
            if (!tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000)) return true;
            if (!press(view)) return true;
            step = Step::Bought;
            since = 0;
            return true;
        case Step::Bought: {
            // The reply is applied: the package's gold is in the vault, the rewards show, and the
            // window has no buy button any more.
            Engine::SceneObject* buy = window->gameObject()->Find("BuyButtonPanel");
            const bool hidden = buy != nullptr && !buy->activeSelf();
            if ((!hidden || !hub->IsAnyModalUIOpen()) && !since.Past(1200)) return true;
            buyHidden = hidden;
            after = Gold(view.contexts);
            hub->ForceCloseAllModals();
            hub->ForceCloseAllMenu();
            step = Step::Done;
            since = 0;
            return true;
        }
        case Step::Done:
            // Back in the lobby the poster has gone.
            if (posterObject->activeSelf() && since < 60) return true;
            posterGone = !posterObject->activeSelf();
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(posterObject, nullptr) << "no newbie poster in the lobby";
    ASSERT_TRUE(opened) << "the newbie poster opened no newbie window";
    EXPECT_EQ(price, "3000");
    ASSERT_TRUE(popupOpened) << "the buy button opened no goods popup";
    ASSERT_EQ(step, Step::Done);
    EXPECT_TRUE(buyHidden) << "the buy button of a bought package";
    // The package costs 3000 gold and holds 20000 and 5000 gold.
    EXPECT_EQ(after, before - 3000 + 25000);
    EXPECT_TRUE(posterGone);
}

}  // namespace
