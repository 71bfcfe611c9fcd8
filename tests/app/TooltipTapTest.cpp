// Tooltips in the client: on the zone entry popup, a tap (a press and a release through the
// event system) on a reward icon opens its text tooltip with the valuable's name, a touch on the
// screen closes it, and a tap on a monster icon opens the monster's name and description.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives one client run against the local server from a per-frame callback and checks the tooltips
// afterwards. The callback is a small state machine: one step starts a tap, a later step reads
// what the tap left on screen, and the results go into locals that outlive the client. While a
// press is in flight it owns the input and no step runs. A step that can't find what it needs ends
// the run early, which the final step value reveals.
constexpr Engine::Vector2 kScreen{1280, 720};

using TooltipTaps = LocalServerRun;

TEST_F(TooltipTaps, ARewardIconShowsItsNameAndAMonsterIconItsDescription) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);

    enum class Step { OpenPopup, TapReward, CheckReward, TouchScreen, CheckClosed, TapMonster, CheckMonster, Done };
    Step step = Step::OpenPopup;
    int wait = 0;
    AppTest::FramePress press;
    // Starts at -1 so that an icon that was never read can't pass for one with an amount of zero.
    std::int64_t rewardAmount = -1;
    std::string rewardTitle, rewardDesc, monsterTitle, monsterDesc, goblinTitle, goblinDesc;
    bool closedByTouch = false, popupGone = false;
    UI::ZoneEnterPopup* popup = nullptr;
    // Guards the raw popup pointer, which the later steps use across frames: once this expires,
    // the pointer must not be touched.
    std::weak_ptr<Engine::SceneObject> popupAlive;

    // Only starts the press; the frames that follow carry it out through press.Step, so its effect
    // can be read no earlier than the next step.
    auto tap = [&](Engine::Vector2 where) { press.Begin(where); };
    auto openText = [](UI::UIBattle* hub) -> UI::Tooltip::UITextTooltip* {
        auto* manager = UI::Tooltip::TooltipManager::Of(*hub);
        // Null when no tooltip is open or when the open one is of another kind, since the cast
        // fails in both cases.
        return manager ? dynamic_cast<UI::Tooltip::UITextTooltip*>(manager->OpenTooltip()) : nullptr;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        UI::UIBattle* hub = view.ui->Hub();
        // The press supplies this frame's input itself, so returning here keeps ProcessInput below
        // from feeding a second state into the same frame.
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        // The counter comes last in the condition, so only frames in play with a hub count. Two
        // such frames pass and the third runs a step, which gives the interface time to react
        // between steps.
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        // Before the popup is opened the weak pointer is empty and would already read as expired,
        // hence the exception for the first step.
        if (step != Step::OpenPopup && popupAlive.expired()) {
            popupGone = true;
            return false;
        }
        switch (step) {
            case Step::OpenPopup: {
                Engine::SceneObject* menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
                if (!menu) return false;
                popup = menu->GetComponent<UI::ZoneEnterPopup>();
                popupAlive = menu->Weak();
                popup->Init(view.contexts.world().worldMainDungeonZone().Zone);
                step = Step::TapReward;
                return true;
            }
            case Step::TapReward: {
                auto* grid = popup->RewardIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*popup->gameObject());
                // Amount belongs to the currency icon, so a first reward of another kind ends the
                // run here.
                auto* icon = grid ? dynamic_cast<UI::Icons::CurrencyIcon*>(grid->GetIcon(0)) : nullptr;
                if (!icon) return false;
                rewardAmount = icon->Amount;
                tap(App::ScriptedPlayer::CentreOf(*icon->gameObject(), kScreen));
                step = Step::CheckReward;
                return true;
            }
            case Step::CheckReward:
                // Without a text tooltip the strings stay empty and the run goes on; the
                // comparisons after the run then fail.
                if (auto* box = openText(hub)) {
                    rewardTitle = box->Title();
                    rewardDesc = box->Desc();
                }
                step = Step::TouchScreen;
                return true;
            case Step::TouchScreen:
                tap({40, 40});
                step = Step::CheckClosed;
                return true;
            case Step::CheckClosed: {
                auto* manager = UI::Tooltip::TooltipManager::Of(*hub);
                // A missing manager counts as not closed, so it can't pass the check by accident.
                closedByTouch = manager && !manager->IsTooltipOpened();
                step = Step::TapMonster;
                return true;
            }
            case Step::TapMonster: {
                auto* grid = popup->OpponentIconGrid.ResolveComponent<UI::IconGrids::MonsterIconGrid>(*popup->gameObject());
                UI::Icons::Icon* icon = grid ? grid->GetIcon(0) : nullptr;
                if (!icon) return false;
                tap(App::ScriptedPlayer::CentreOf(*icon->gameObject(), kScreen));
                step = Step::CheckMonster;
                return true;
            }
            case Step::CheckMonster: {
                if (auto* box = openText(hub)) {
                    monsterTitle = box->Title();
                    monsterDesc = box->Desc();
                }
                // The expected texts come from the game data the client loaded, so rewording the
                // unit doesn't break the test; its id must match the zone's first monster icon.
                const auto* goblin = view.contexts.meta().GD()->Get<GameData::JsonObject::Unit>("GOBLIN_A");
                goblinTitle = goblin->SkinName();
                goblinDesc = goblin->DescText();
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    {
        // The inner scope destroys the client before the checks, which therefore use only copied
        // values and never the popup.
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_FALSE(popupGone) << "the zone entry popup stays open";
    ASSERT_EQ(step, Step::Done) << rewardTitle << " / " << rewardDesc;
    // The first zone's first clear reward: 100 gold.
    EXPECT_EQ(rewardAmount, 100);
    EXPECT_EQ(rewardTitle, "Gold");
    EXPECT_EQ(rewardDesc, "Pays for hero levels and upgrades.");
    EXPECT_TRUE(closedByTouch) << "a touch beside the box closes it";
    EXPECT_EQ(monsterTitle, goblinTitle);
    EXPECT_EQ(monsterDesc, goblinDesc);
    // Two empty titles would also compare equal, so this rules out a match on nothing.
    EXPECT_FALSE(monsterTitle.empty());
}

}  // namespace
