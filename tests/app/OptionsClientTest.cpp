// The options menu in the client: the player opens it from the account board, switches the
// never-sleep setting off and closes it; after a restart of the client the menu opened again shows
// the setting off, read back from the settings file; a nickname, the push consent and a greeting
// changed in the menu come back at the next login; the VIP window shows the account's level, and
// the account window's load window signs in with the loopback Google provider and is told that
// no account is linked to that sign-in; once the account is linked to it, the load window finds
// it, and the link and the confirmed load write their game-log records.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/ProfilePopups.h"
#include "game/contexts/ContextRecords.h"
#include "contexts/StartContext.h"
#include "game/world/WorldFacade.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/root/Contexts.h"
#include "game/base/GameConsts.h"
#include "platform/engine/UIControls.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/social/VipScreen.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct OptionsClient : LocalServerRun {
    // The pacing every run of these tests shares: a press under way is stepped, other frames
    // feed `typed` (if any) and the step logic runs every third frame once the hub plays.
    struct Pacing {
        AppTest::FramePress press;
        int wait = 0, frames = 0;
        bool exhausted = false;

        void Tap(const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); }
        // The hub when the step logic runs this frame, else null.
        UI::UIBattle* StepFrame(const App::FrameView& view, const char* typed = nullptr) {
            if (!view.ui) return nullptr;
            if (press.Pressing()) {
                press.Step(*view.ui, kScreen);
                return nullptr;
            }
            Engine::InputState input;
            if (typed != nullptr) input.textInput = typed;
            view.ui->ProcessInput(input, kScreen);
            UI::UIBattle* hub = view.ui->Hub();
            if (typed != nullptr || !hub || std::string(view.launchState) != "Play" || ++wait < 3) return nullptr;
            wait = 0;
            exhausted = ++frames > 20000;
            return exhausted ? nullptr : hub;
        }
        // The same for a walk with a step that types `text`: that step feeds it on its frame and
        // goes on to `next`.
        template <class S>
        UI::UIBattle* StepFrame(const App::FrameView& view, S& step, S typing, const char* text, S next) {
            const bool types = step == typing && view.ui && !press.Pressing();
            UI::UIBattle* hub = StepFrame(view, step == typing ? text : nullptr);
            if (types) step = next;
            return hub;
        }
        // Taps the account board's menu button once it can be tapped, and goes to `next`.
        template <class S>
        bool TapMenuButton(UI::UIBattle& hub, S& step, S next) {
            if (Engine::SceneObject* button = MenuButton(hub)) {
                Tap(*button);
                step = next;
            }
            return true;
        }
    };

    // The fight of every run: no main battle, the scripted player idles in the lobby.
    static App::FightOptions LobbyFight() {
        App::FightOptions f = ScriptedFight(300, 100, 1);
        f.mainBattle = false;
        return f;
    }

    // The account board's button that opens the options menu, once it can be tapped.
    static Engine::SceneObject* MenuButton(UI::UIBattle& hub) {
        if (hub.TopModal() != nullptr) return nullptr;
        auto boards = hub.gameObject()->GetComponentsInChildren<UI::BoardAccountInfo>(false);
        Engine::SceneObject* button =
            boards.empty() ? nullptr : boards.front()->accountLevelUpRewardButton.Resolve(*boards.front()->gameObject());
        return button != nullptr && button->activeInHierarchy() ? button : nullptr;
    }

    // Runs the client again until the hub plays and hands its first playing frame to `read`.
    template <class Read>
    void NextLogin(const App::FightOptions& f, Read read) {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (view.ui) view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui || !view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            read(view);
            return false;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }

    enum class Step { TapBoard, WaitMenu, TapSwitch, TapClose, WaitClosed, Done };

    // One run of the client: opens the menu; with `flip` presses the never-sleep switch and
    // closes the menu, else records what the open menu shows. The step reached.
    Step Run(bool flip, std::optional<bool>& shownOn) {
        App::ClientOptions o = RunOptions(120, LobbyFight());
        Step step = Step::TapBoard;
        Pacing pace;
        o.onFrameEnd = [&](const App::FrameView& view) {
            UI::UIBattle* hub = pace.StepFrame(view);
            if (pace.exhausted) return false;
            if (hub == nullptr) return true;
            auto* menu = dynamic_cast<UI::OptionMenu*>(hub->TopModal());
            switch (step) {
                case Step::TapBoard: return pace.TapMenuButton(*hub, step, Step::WaitMenu);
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
                    pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kNeverSleepTogglePath));
                    step = Step::TapClose;
                    return true;
                case Step::TapClose:
                    shownOn = menu->NeverSleepOn();
                    pace.Tap(*menu->CloseButton.Resolve(*menu->gameObject()));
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

// The battle-effect option is kept in the device's settings store: a restarted client reads
// back what the last one set (not the process's in-memory fallback, set otherwise between the runs).
TEST_F(OptionsClient, TheBattleEffectOptionSurvivesARestart) {
    const App::FightOptions f = LobbyFight();
    NextLogin(f, [](const App::FrameView&) { GameConsts::OptimizationValue::ShowBattleEffect(false); });
    GameConsts::OptimizationValue::ShowBattleEffect(true);
    std::optional<bool> shown;
    NextLogin(f, [&](const App::FrameView&) { shown = GameConsts::OptimizationValue::IsShowBattleEffect(); });
    EXPECT_EQ(shown, std::optional<bool>(false));
    EXPECT_TRUE(GameConsts::OptimizationValue::IsShowBattleEffect()) << "unbound when the client goes";
}

// The player renames the account through the options menu's nickname window; the menu shows the
// new name, and the next login brings it from the server.
TEST_F(OptionsClient, ANicknameChangeShowsAndComesBackAtTheNextLogin) {
    const App::FightOptions f = LobbyFight();
    enum class N { TapBoard, WaitMenu, WaitWindow, TapField, Type, TapSubmit, WaitOK, WaitShown, WaitLog, Done };
    N step = N::TapBoard;
    Pacing pace;
    std::string shown;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            UI::UIBattle* hub = pace.StepFrame(view, step, N::Type, "Bren 7!", N::TapSubmit);
            if (pace.exhausted) return false;
            if (hub == nullptr) return true;
            UI::ModalUI* top = hub->TopModal();
            auto* menu = top != nullptr ? dynamic_cast<UI::OptionMenu*>(top) : nullptr;
            auto* window = top != nullptr ? dynamic_cast<UI::OptionChangeNickname*>(top) : nullptr;
            switch (step) {
                case N::TapBoard: return pace.TapMenuButton(*hub, step, N::WaitMenu);
                case N::WaitMenu:
                    if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                    pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kNicknamePanelPath));
                    step = N::WaitWindow;
                    return true;
                case N::WaitWindow:
                    if (window == nullptr || window->IsPlayingOpeningAnimation) return true;
                    step = N::TapField;
                    return true;
                case N::TapField:
                    pace.Tap(*window->NicknameInputField.Resolve(*window->gameObject()));
                    step = N::Type;
                    return true;
                case N::Type: return true;
                case N::TapSubmit:
                    if (window == nullptr) return true;
                    pace.Tap(*window->SubmitButton.Resolve(*window->gameObject())->Find("ButtonPanel/Touch"));
                    step = N::WaitOK;
                    return true;
                case N::WaitOK: {
                    Engine::SceneObject* ok = top != nullptr && window == nullptr ? UI::FindDeep(*top->gameObject(), "OKButtonPanel") : nullptr;
                    if (ok == nullptr || top->IsPlayingOpeningAnimation) return true;
                    pace.Tap(*ok->Find("Button"));
                    step = N::WaitShown;
                    return true;
                }
                case N::WaitShown: {
                    if (menu == nullptr) return true;
                    auto* text = menu->NickNameText.ResolveComponent<Engine::Text>(*menu->gameObject());
                    shown = text != nullptr ? text->text : std::string();
                    step = N::WaitLog;
                    return true;
                }
                case N::WaitLog: {
                    const auto names = server->GameLogNames();
                    if (std::find(names.begin(), names.end(), "common_nickname") == names.end()) return true;
                    step = N::Done;
                    return false;
                }
                case N::Done: return false;
            }
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_EQ(step, N::Done) << "at step " << static_cast<int>(step);
    EXPECT_EQ(shown, "Bren7") << "the space and the mark were not taken";

    std::string atLogin;
    NextLogin(f, [&](const App::FrameView& view) {
        for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldUserSelf()))
            if (e->hasWorldUserNickName()) atLogin = e->worldUserNickName().Value;
    });
    EXPECT_EQ(atLogin, "Bren7");
}

// A hero-state flag the client switches (the hall's auto-decompose switch) is kept on the
// account: the next login brings it back as it was set.
TEST_F(OptionsClient, AHeroStateFlagComesBackAtTheNextLogin) {
    const App::FightOptions f = LobbyFight();
    constexpr const char* kKey = "hst#b#auto_unit_disassem";  // on in the fixture account
    bool sent = false;
    int after = 0;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (view.ui) view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui || !view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            World::WorldFacade* world = UI::Social::SocialEnv::Of(&view.ui->Services()).world;
            if (world == nullptr) return true;
            if (!sent) {
                world->SetHeroStateBool(kKey, false);
                sent = true;
                return true;
            }
            const auto paths = server->Paths();
            if (std::find(paths.begin(), paths.end(), "/api/player/setHeroStateBool") == paths.end()) return true;
            return ++after < 30;  // the reply comes back
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_TRUE(sent);
    ASSERT_GE(after, 30) << "the call never reached the server";
    std::optional<bool> atLogin;
    NextLogin(f, [&](const App::FrameView& view) {
        for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldHeroStateBoolKey()))
            if (e->worldHeroStateBoolKey().Value == kKey && e->hasWorldHeroStateBoolValue()) atLogin = e->worldHeroStateBoolValue().Value;
    });
    EXPECT_EQ(atLogin, std::optional<bool>(false));
}

// The player switches push messages on and writes a new greeting through the options menu; the
// next run's account and login bring both back from the server.
TEST_F(OptionsClient, PushConsentAndGreetingComeBackAtTheNextLogin) {
    const App::FightOptions f = LobbyFight();
    enum class G { TapBoard, WaitMenu, WaitPush, TapGreeting, WaitPopup, TapField, Type, TapChange, WaitClosed, Done };
    G step = G::TapBoard;
    Pacing pace;
    std::string shownGreeting;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            UI::UIBattle* hub = pace.StepFrame(view, step, G::Type, "Hi there", G::TapChange);
            if (pace.exhausted) return false;
            if (hub == nullptr) return true;
            UI::ModalUI* top = hub->TopModal();
            auto* menu = top != nullptr ? dynamic_cast<UI::OptionMenu*>(top) : nullptr;
            auto* popup = top != nullptr ? dynamic_cast<UI::ChangeGreetingPopup*>(top) : nullptr;
            switch (step) {
                case G::TapBoard: return pace.TapMenuButton(*hub, step, G::WaitMenu);
                case G::WaitMenu:
                    if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                    if (menu->PushOn()) return false;  // the fixture account starts with push off
                    pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kPushTogglePath));
                    step = G::WaitPush;
                    return true;
                case G::WaitPush:
                    if (menu == nullptr || !menu->PushOn() || hub->IsAnyLoadingWindowOpened()) return true;
                    step = G::TapGreeting;
                    return true;
                case G::TapGreeting:
                    pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kGreetingPanelPath));
                    step = G::WaitPopup;
                    return true;
                case G::WaitPopup:
                    if (popup == nullptr || popup->IsPlayingOpeningAnimation) return true;
                    step = G::TapField;
                    return true;
                case G::TapField:
                    popup->GreetingInputField.ResolveComponent<Engine::InputField>(*popup->gameObject())->SetText("");
                    pace.Tap(*popup->GreetingInputField.Resolve(*popup->gameObject()));
                    step = G::Type;
                    return true;
                case G::Type: return true;
                case G::TapChange:
                    if (popup == nullptr) return true;
                    pace.Tap(*popup->gameObject()->Find(UI::ChangeGreetingPopup::kChangeButtonPath));
                    step = G::WaitClosed;
                    return true;
                case G::WaitClosed: {
                    if (menu == nullptr || hub->IsAnyLoadingWindowOpened()) return true;
                    auto* text = menu->GreetingText.ResolveComponent<Engine::Text>(*menu->gameObject());
                    shownGreeting = text != nullptr ? text->text : std::string();
                    step = G::Done;
                    return false;
                }
                case G::Done: return false;
            }
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_EQ(step, G::Done) << "at step " << static_cast<int>(step);
    EXPECT_EQ(shownGreeting, "Hi there");

    std::optional<bool> push;
    std::string greeting;
    NextLogin(f, [&](const App::FrameView& view) {
        StartContext& start = view.contexts.start();
        if (start.hasStartAccountAgrees() && start.startAccountAgrees().Agrees) push = start.startAccountAgrees().Agrees->push;
        for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldUserSelf()))
            if (e->hasWorldUserGreeting()) greeting = e->worldUserGreeting().Value;
    });
    EXPECT_EQ(push, std::optional<bool>(true));
    EXPECT_EQ(greeting, "Hi there");
}

// The VIP window from the menu's VIP button shows the level and points the server keeps; the load
// window from the account window signs in and asks the local server, which knows no link of it.
TEST_F(OptionsClient, TheVipWindowAndTheLoadWindowOpenFromTheMenu) {
    const App::FightOptions f = LobbyFight();
    enum class V { TapBoard, WaitMenu, WaitVip, WaitMenuAgain, WaitManage, WaitLoad, WaitMessage, Done };
    V step = V::TapBoard;
    Pacing pace;
    std::string grade, points, message;
    bool loadBelow = false;
    App::ClientOptions o = RunOptions(120, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = pace.StepFrame(view);
        if (pace.exhausted) return false;
        if (hub == nullptr) return true;
        UI::ModalUI* top = hub->TopModal();
        auto* menu = dynamic_cast<UI::OptionMenu*>(top);
        auto text = [](UI::ModalUI& m, const Engine::ObjectRef& ref) {
            auto* t = ref.ResolveComponent<Engine::Text>(*m.gameObject());
            return t != nullptr ? t->text : std::string();
        };
        switch (step) {
            case V::TapBoard: return pace.TapMenuButton(*hub, step, V::WaitMenu);
            case V::WaitMenu:
                if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kVIPPath));
                step = V::WaitVip;
                return true;
            case V::WaitVip: {
                auto* vip = dynamic_cast<UI::OptionVIP*>(top);
                if (vip == nullptr || vip->IsPlayingOpeningAnimation) return true;
                grade = text(*vip, vip->m_kVIPGradeText);
                points = text(*vip, vip->m_kVIPPointText);
                pace.Tap(*vip->CloseButton.Resolve(*vip->gameObject()));
                step = V::WaitMenuAgain;
                return true;
            }
            case V::WaitMenuAgain:
                if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kAccountManagePath));
                step = V::WaitManage;
                return true;
            case V::WaitManage: {
                auto* manage = dynamic_cast<UI::OptionAccountManage*>(top);
                if (manage == nullptr || manage->IsPlayingOpeningAnimation) return true;
                pace.Tap(*manage->gameObject()->Find(UI::OptionAccountManage::kLoadPath));
                step = V::WaitLoad;
                return true;
            }
            case V::WaitLoad: {
                auto* load = dynamic_cast<UI::OptionAMLoad*>(top);
                if (load == nullptr || load->IsPlayingOpeningAnimation) return true;
                pace.Tap(*load->buttonGoogle.Resolve(*load->gameObject()));
                step = V::WaitMessage;
                return true;
            }
            case V::WaitMessage: {
                auto* popup = dynamic_cast<UI::MsgPopup*>(top);
                if (popup == nullptr || hub->IsAnyLoadingWindowOpened()) return true;
                Engine::SceneObject* m = UI::FindDeep(*popup->gameObject(), "MessageText");
                auto* t = m != nullptr ? m->GetComponent<Engine::Text>() : nullptr;
                message = t != nullptr ? t->text : std::string();
                const auto& stack = hub->ModalStack();
                loadBelow = stack.size() >= 2 && stack[stack.size() - 2]->GetComponent<UI::OptionAMLoad>() != nullptr;
                step = V::Done;
                return false;
            }
            case V::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(step, V::Done) << "at step " << static_cast<int>(step);
    EXPECT_EQ(grade, "VIP 2") << "the fixture account's level";
    EXPECT_EQ(points, "500/1500") << "level 2's own points (more than the account's 150) of level 3's";
    EXPECT_EQ(message, "No account is linked to this sign-in.");
    EXPECT_TRUE(loadBelow) << "the load window stays under the message";
}

TEST_F(OptionsClient, ALinkAndALoadOfTheLinkedAccountWriteTheirGameLogRecords) {
    const App::FightOptions f = LobbyFight();
    enum class V { TapBoard, WaitMenu, WaitManage, WaitWindow, WaitLinked, WaitCheck, WaitLogs, Done };
    V step = V::TapBoard;
    Pacing pace;
    bool linking = true, linked = false, checkShown = false;
    std::size_t records = 0;
    auto linkRecords = [this] {
        const auto names = server->GameLogNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), "account_link_download"));
    };
    int waited = 0;
    App::ClientOptions o = RunOptions(120, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = pace.StepFrame(view);
        if (pace.exhausted) return false;
        if (hub == nullptr) return true;
        UI::ModalUI* top = hub->TopModal();
        switch (step) {
            case V::TapBoard: return pace.TapMenuButton(*hub, step, V::WaitMenu);
            case V::WaitMenu: {
                auto* menu = dynamic_cast<UI::OptionMenu*>(top);
                if (menu == nullptr || menu->IsPlayingOpeningAnimation) return true;
                pace.Tap(*menu->gameObject()->Find(UI::OptionMenu::kAccountManagePath));
                step = V::WaitManage;
                return true;
            }
            case V::WaitManage: {
                auto* manage = dynamic_cast<UI::OptionAccountManage*>(top);
                if (manage == nullptr || manage->IsPlayingOpeningAnimation) return true;
                pace.Tap(*manage->gameObject()->Find(linking ? UI::OptionAccountManage::kConnectPath : UI::OptionAccountManage::kLoadPath));
                step = V::WaitWindow;
                return true;
            }
            case V::WaitWindow: {
                auto* window = dynamic_cast<UI::AccountSignInWindow*>(top);
                if (window == nullptr || window->IsPlayingOpeningAnimation) return true;
                pace.Tap(*window->buttonGoogle.Resolve(*window->gameObject()));
                step = linking ? V::WaitLinked : V::WaitCheck;
                return true;
            }
            case V::WaitLinked:
                // The link window closes on the link; the first link's reward grants nothing here,
                // so the account window is on top again.
                if (hub->IsAnyLoadingWindowOpened() || dynamic_cast<UI::OptionAccountManage*>(top) == nullptr) return true;
                linked = true;
                linking = false;
                step = V::WaitManage;
                return true;
            case V::WaitCheck: {
                auto* check = dynamic_cast<UI::OptionAMLoadCheckPopup*>(top);
                if (check == nullptr || check->IsPlayingOpeningAnimation) return !dynamic_cast<UI::MsgPopup*>(top);
                checkShown = true;
                pace.Tap(*check->OkButton.Resolve(*check->gameObject()));
                step = V::WaitLogs;
                return true;
            }
            case V::WaitLogs:
                // The records reach the log server in a later send; the restart popup waits.
                records = linkRecords();
                if (records < 2 && ++waited < 600) return true;
                step = V::Done;
                return false;
            case V::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(step, V::Done) << "at step " << static_cast<int>(step);
    EXPECT_TRUE(linked) << "the link window closed on the link";
    EXPECT_TRUE(checkShown) << "the load window found the account just linked";
    EXPECT_EQ(records, 2u) << "the link's record and the load's";
}

}  // namespace
