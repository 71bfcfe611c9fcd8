// A step guide in the client: a guide whose step points at the lobby's enter button shows its
// pooled control over the lobby (the hand at the button, the text box) and holds the back key,
// a tap on the touch panel through the event system ends the step, and the local game server
// records the step as done.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "game/tutorial/GuideHost.h"
#include "game/tutorial/TutorialSection.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kEnterButton = "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton";
// The same below the hub's object, where guide steps look their targets up.
constexpr const char* kEnterButtonBelowHub = "MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton";
constexpr const char* kControl = "BattleSceneUI/Tutorial/GuideHost/GuideControlPanel/LobbyEnterGuide.LobbyEnterGuide_Step1";

struct EnterStep final : ZR::Guide::GuideStep {
    std::string GetStepID() const override { return "Step1"; }
    bool IsStepReady() override {
        UI::UIBattle* hub = UI::UIBattle::Of(UIRoot());
        return hub && !hub->IsAnyModalUIOpen() && ZR::Tutorial::FindByPath(UIRoot(), kEnterButtonBelowHub);
    }
    void ShowGuide() override {
        ShowPointer(*ZR::Tutorial::FindByPath(UIRoot(), kEnterButtonBelowHub));
        ShowGuideTextBox("GUIDE_NEXT", 0.3f, false, false);
        StartWaitingTouch();
    }
    void HideGuide() override {
        HidePointer();
        HideGuideTextBox();
    }
};

struct LobbyEnterGuide final : ZR::Guide::GuidePlayer {
    std::string GetTutorialID() const override { return "LobbyEnterGuide"; }
    std::vector<std::unique_ptr<ZR::Guide::GuideStep>> CreateSteps() override {
        std::vector<std::unique_ptr<ZR::Guide::GuideStep>> out;
        out.push_back(std::make_unique<EnterStep>());
        return out;
    }
    bool IsPlayerReady() override { return true; }
    bool IsPlayerFinished() override { return false; }
};

struct GuideRun : LocalServerRun {
    void SetUp() override {
        LocalServerRun::SetUp();
        ZR::Guide::GuideHost::Players().push_back([] { return std::make_unique<LobbyEnterGuide>(); });
    }
    void TearDown() override {
        ZR::Guide::GuideHost::Players().pop_back();
        LocalServerRun::TearDown();
    }
};

TEST_F(GuideRun, AStepShowsOverTheLobbyHoldsTheBackKeyAndATapEndsIt) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    enum class Step { WaitShown, WaitHidden, WaitSent, Done };
    Step step = Step::WaitShown;
    AppTest::FramePress press;
    int frames = 0;
    bool handAtButton = false, textShown = false, blocked = false;
    App::ClientOptions o = RunOptions(120, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(Engine::InputState{}, kScreen);
        if (!view.ui->Hub() || std::string(view.launchState) != "Play") return true;
        if (++frames > 3000) return false;
        Engine::SceneObject* root = view.ui->Root();
        Engine::SceneObject* control = ZR::Tutorial::FindByPath(root, kControl);
        switch (step) {
            case Step::WaitShown: {
                Engine::SceneObject* hand = control ? control->Find("Pointer") : nullptr;
                if (!hand || !hand->activeInHierarchy()) return true;
                Engine::SceneObject* button = ZR::Tutorial::FindByPath(root, kEnterButton);
                handAtButton = button && hand->position().x == button->position().x && hand->position().y == button->position().y;
                textShown = control->Find("GuideTextBox")->activeSelf();
                auto* host = ZR::Tutorial::FindByPath(root, "BattleSceneUI/Tutorial/GuideHost")->GetComponent<ZR::Guide::GuideHost>();
                blocked = host && host->IsBlockingBackButton();
                press.Begin({kScreen.x / 2, kScreen.y / 2});
                step = Step::WaitHidden;
                return true;
            }
            case Step::WaitHidden:
                if (control && control->Find("Pointer")->activeSelf()) return true;
                step = Step::WaitSent;
                return true;
            case Step::WaitSent: {
                const auto paths = server->Paths();
                if (std::find(paths.begin(), paths.end(), "/api/learn/addGuideStepDone") == paths.end()) return true;
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(step, Step::Done) << "the guide step did not show, end or record";
    EXPECT_TRUE(handAtButton) << "the hand points at the enter button";
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(blocked) << "a showing step holds the back key";
}

}  // namespace
