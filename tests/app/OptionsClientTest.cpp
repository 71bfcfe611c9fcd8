// The options menu in the client: the player opens it from the account board, switches the
// never-sleep setting off and closes it; after a restart of the client the menu opened again shows
// the setting off, read back from the settings file.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/OptionMenu.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct OptionsClient : LocalServerRun {
    enum class Step { TapBoard, WaitMenu, TapSwitch, TapClose, WaitClosed, Done };

    // One run of the client: opens the menu; with `flip` presses the never-sleep switch and
    // closes the menu, else records what the open menu shows. The step reached.
    Step Run(bool flip, std::optional<bool>& shownOn) {
        App::FightOptions f = ScriptedFight(300, 100, 1);
        f.mainBattle = false;
        App::ClientOptions o = RunOptions(120, f);
        Step step = Step::TapBoard;
        int wait = 0, frames = 0;
        AppTest::FramePress press;
        auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (!view.ui) return true;
            UIBattle* hub = view.ui->Hub();
            if (press.Pressing()) {
                press.Step(*view.ui, kScreen);
                return true;
            }
            view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
            wait = 0;
            if (++frames > 20000) return false;
            auto* menu = dynamic_cast<UI::OptionMenu*>(hub->TopModal());
            switch (step) {
                case Step::TapBoard: {
                    auto boards = hub->gameObject()->GetComponentsInChildren<UI::BoardAccountInfo>(false);
                    Engine::SceneObject* button =
                        boards.empty() ? nullptr : boards.front()->accountLevelUpRewardButton.Resolve(*boards.front()->gameObject());
                    if (button == nullptr || !button->activeInHierarchy() || hub->TopModal() != nullptr) return true;
                    tap(*button);
                    step = Step::WaitMenu;
                    return true;
                }
                case Step::WaitMenu:
                    if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                    if (!flip) {
                        shownOn = menu->NeverSleepOn();
                        step = Step::Done;
                        return false;
                    }
                    step = Step::TapSwitch;
                    return true;
                case Step::TapSwitch:
                    tap(*menu->gameObject()->Find(UI::OptionMenu::kNeverSleepTogglePath));
                    step = Step::TapClose;
                    return true;
                case Step::TapClose:
                    shownOn = menu->NeverSleepOn();
                    tap(*menu->CloseButton.Resolve(*menu->gameObject()));
                    step = Step::WaitClosed;
                    return true;
                case Step::WaitClosed:
                    if (hub->TopModal() != nullptr) return true;
                    step = Step::Done;
                    return false;
                case Step::Done: return false;
            }
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        EXPECT_TRUE(result.loggedIn) << result.message;
        return step;
    }
};

TEST_F(OptionsClient, TheNeverSleepSettingSurvivesARestart) {
    std::optional<bool> afterPress, afterRestart;
    ASSERT_EQ(Run(true, afterPress), Step::Done);
    EXPECT_EQ(afterPress, std::optional<bool>(false)) << "the switch turned the setting off";
    ASSERT_EQ(Run(false, afterRestart), Step::Done);
    EXPECT_EQ(afterRestart, std::optional<bool>(false)) << "the restarted client reads the setting back";
}

}  // namespace
