// The missions menu in the client: the lobby's side menu opens it, the player claims the cleared
// daily quest of the fixture account from its row against the local game server, and the World
// shows the quest claimed, the tab's points and the reward. Every press goes through the
// interface's event system, as a player's. The server's game data carries the quest openings.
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
#include "game/backend/gamelog/SDKHelper.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/sidemenu/Mission.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "app/support/FrameCount.h"

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kCleared = "AsmtV2@q_daily_1";

struct QuestInClient : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

int PlayCount(Contexts& contexts, const std::string& openID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldContOpenOpenID(contexts.world(), openID);
    return e != nullptr && e->hasWorldContOpenPlayCount() ? e->worldContOpenPlayCount().Value : -1;
}

int Points(Contexts& contexts, const std::string& tab) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldContOpenQuestTab(contexts.world(), tab);
    return e != nullptr && e->hasWorldContOpenQuestPoint() && e->worldContOpenQuestPoint().Value ? e->worldContOpenQuestPoint().Value->point
                                                                                                 : -1;
}

std::int64_t Gold(Contexts& contexts) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

TEST_F(QuestInClient, TheSideMenuOpensTheMissionsAndTheClearedDailyQuestIsClaimed) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Pub, Row, Claim, Claimed, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool opened = false, rowFound = false, popup = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    int playsAfter = -1, pointsAfter = -1;
    UI::SideMenu::QuestRow* row = nullptr;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Gold(view.contexts);
                return s.AimTo(AppTest::SideMenuSlot(*hub, "Pub"), Step::Pub);
            case Step::Pub: return s.PressTo(view, Step::Row);
            case Step::Row: {
                if (since < 10) return true;
                UI::MenuUI* top = hub->TopMenu();
                auto* menu = top != nullptr ? top->gameObject()->GetComponent<UI::SideMenu::Mission>() : nullptr;
                opened = menu != nullptr;
                // The menu's template may take a few frames more to come on a loaded machine.
                if (!opened) return !since.Past(600);
                for (const auto& child : menu->gameObject()->Find("DailyQuestRowManager/ListPanel")->children())
                    if (auto* r = child->GetComponent<UI::SideMenu::QuestRow>();
                        r != nullptr && r->OpenID() == kCleared)
                        row = r;
                rowFound = row != nullptr && row->CurrAsmtState == GameEnums::AsmtState::done;
                return rowFound && s.AimTo(row->gameObject()->Find("GetRewardButton/ButtonPanel/Touch"), Step::Claim);
            }
            case Step::Claim: return s.PressUnblockedTo(view, Step::Claimed);
            case Step::Claimed:
                // The reply is applied: the quest is claimed, its points reached the tab, the rewards show.
                if ((PlayCount(view.contexts, kCleared) < 1 || !hub->IsAnyModalUIOpen()) && !since.Past(1200))
                    return true;
                playsAfter = PlayCount(view.contexts, kCleared);
                pointsAfter = Points(view.contexts, "daily");
                goldAfter = Gold(view.contexts);
                popup = hub->IsAnyModalUIOpen();
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    std::vector<Controllers::AnalyticsEvent> analytics;
    Controllers::SDKHelper::BindEventSink(
        [&analytics](const Controllers::AnalyticsEvent& e) { analytics.push_back(e); });
    App::Client client(o);
    const auto result = client.Run();
    Controllers::SDKHelper::BindEventSink({});
    ASSERT_TRUE(result.loggedIn) << result.message;
    // The claim of a daily quest is an analytics event of the tab, naming the quest's place.
    EXPECT_TRUE(std::any_of(analytics.begin(), analytics.end(), [](const Controllers::AnalyticsEvent& e) {
        return e.name == "pub daily" && e.type && e.type->starts_with("daily_quest_");
    }));
    ASSERT_TRUE(opened) << "the side menu's quest button opened no missions menu";
    ASSERT_TRUE(rowFound) << "no cleared row of " << kCleared;
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_EQ(playsAfter, 1);
    EXPECT_EQ(pointsAfter, 10);
    EXPECT_TRUE(popup) << "the reward popup";
    // The quest's reward: 100 gold.
    EXPECT_EQ(goldAfter, goldBefore + 100);
}

}  // namespace
