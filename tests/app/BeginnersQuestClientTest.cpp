// The beginner's quest in the client: the lobby's side menu opens it from its record button, the
// player claims the day's done mission from its row against the local game server, and the World
// shows the mission claimed, the event's points and the reward. Every press goes through the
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
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include "app/support/FrameCount.h"

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kDone = "DEA_NEWBIE_1_2";

struct BeginnersQuestInClient : LocalServerRun {};

const ContextRecord::EventMgrDailyEvent* Newbie(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrDailyEventEventID(contexts.world(), UI::SideMenu::kNewbieEventID);
    return e != nullptr && e->hasWorldEventMgrDailyEvent() ? e->worldEventMgrDailyEvent().Value.get() : nullptr;
}

bool Claimed(Contexts& contexts) {
    const auto* event = Newbie(contexts);
    return event != nullptr && std::find(event->deaIDsDone.begin(), event->deaIDsDone.end(), kDone) != event->deaIDsDone.end();
}

std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(BeginnersQuestInClient, TheRecordButtonOpensTheQuestAndTheDoneMissionIsClaimed) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Record, Row, Claim, Claimed, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool opened = false, rowFound = false, popup = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    int pointsBefore = -1, pointsAfter = -1;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Gold(view.contexts);
                pointsBefore = Newbie(view.contexts) != nullptr ? Newbie(view.contexts)->point : -1;
                return s.AimTo(AppTest::SideMenuSlot(*hub, "Record"), Step::Record);
            case Step::Record: return s.PressTo(view, Step::Row);
            case Step::Row: {
                if (since < 10) return true;
                UI::MenuUI* top = hub->TopMenu();
                auto* quest =
                    top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::BeginnersQuest>() : nullptr;
                opened = quest != nullptr;
                // The menu's template may take a few frames more to come on a loaded machine.
                if (!opened) return !since.Past(600);
                UI::SideMenu::BeginnersQuestRow* row = nullptr;
                for (UI::SideMenu::BeginnersQuestRow* r : quest->Rows())
                    if (r->DailyEventAsmtID() == kDone) row = r;
                // The mission's state comes with the World's assessment update.
                rowFound = row != nullptr && row->CurrAsmtState == GameEnums::AsmtState::done;
                if (!rowFound) return !since.Past(2400);
                return s.AimTo(row->gameObject()->Find("ReceiveRewardButton/ButtonPanel/Touch"), Step::Claim);
            }
            case Step::Claim: return s.PressUnblockedTo(view, Step::Claimed);
            case Step::Claimed:
                // The reply is applied: the mission is claimed, its points reached the event, the rewards show.
                if ((!Claimed(view.contexts) || !hub->IsAnyModalUIOpen()) && !since.Past(1200)) return true;
                pointsAfter = Newbie(view.contexts) != nullptr ? Newbie(view.contexts)->point : -1;
                goldAfter = Gold(view.contexts);
                popup = hub->IsAnyModalUIOpen();
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(opened) << "the side menu's record button opened no beginner's quest";
    ASSERT_TRUE(rowFound) << "no done row of " << kDone;
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_EQ(pointsAfter, pointsBefore + 20);
    EXPECT_TRUE(popup) << "the reward popup";
    // The mission's reward: 300 gold.
    EXPECT_EQ(goldAfter, goldBefore + 300);
}

}  // namespace
