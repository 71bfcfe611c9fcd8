// A step guide in the client: a guide whose step points at the lobby's enter button shows its
// pooled control over the lobby (the hand at the button, the text box) and holds the back key,
// a tap on the touch panel through the event system ends the step, and the local game server
// records the step as done. And the host's own guides on an account without guide progress: the
// scripted player follows the world map guide from the bottom menu into the incident dungeon
// lobby, reading each of its pages, and the server holds it finished with all its steps; the
// nightmare guide, which opens with the world map's, leads through the map's nightmare dungeon
// (pressed once the map has moved to it) into the nightmare lobby and is finished too.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "game/tutorial/GuideHost.h"
#include "game/tutorial/TutorialSection.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kEnterButton = "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton";
// The same below the hub's object, where guide steps look their targets up.
constexpr const char* kEnterButtonBelowHub = "MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton";
constexpr const char* kControl = "BattleSceneUI/Tutorial/GuideHost/GuideControlPanel/LobbyEnterGuide.LobbyEnterGuide_Step1";

// An object's rect on the screen (bottom-left origin); empty when it is not there.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Box BoxOf(const Engine::SceneObject* o) {
    const auto* rect = o ? o->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return {};
    Engine::Vector2 c[4];
    rect->GetWorldCorners(c, kScreen);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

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
    std::string handAt;
    int shownFrames = 0;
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
                // The rects are laid out at the frame's end: the hand is read a frame after it shows.
                if (++shownFrames < 2) return true;
                Engine::SceneObject* button = ZR::Tutorial::FindByPath(root, kEnterButton);
                if (button) {
                    const Engine::Vector2 h = UI::Place::PivotPoint(*hand, kScreen),
                                          b = UI::Place::PivotPoint(*button, kScreen);
                    handAtButton = std::abs(h.x - b.x) < 1 && std::abs(h.y - b.y) < 1;
                    handAt = std::to_string(h.x) + "," + std::to_string(h.y) + " vs " + std::to_string(b.x) + "," +
                             std::to_string(b.y);
                }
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
    EXPECT_TRUE(handAtButton) << "the hand points at the enter button: " << handAt;
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(blocked) << "a showing step holds the back key";
}

// The fixture account (every chapter done) with no guide flags, as an account that has met no
// guide yet.
struct HostGuideRun : LocalServerRun {
    void SetUp() override {
        LocalServerRun::SetUp();
        server.reset();
        std::ofstream(root / "patch.json") << R"({"learnGuide": {"guides": []}})";
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.loginPatch = root / "patch.json";
        o.extraTables = ExtraTables();
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
};

TEST_F(HostGuideRun, TheWorldMapGuideLeadsIntoTheIncidentLobbyAndIsFinishedOnTheServer) {
    // One zone and the lobby after it: the player follows the guides that come up on the way.
    App::FightOptions f = ScriptedFight(5, 20, 1);
    f.tutorial = true;
    std::vector<std::string> texts;  // the guide steps shown with their text, in order, each once
    bool handOnExpedition = false, lobbyUnderLastPage = false;
    // Where the first step's hand and box lie over the lobby, and the second step's box with its
    // Next button (bottom-left origin).
    Box hand, tab, box1, enter, stageCount, box2, next;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        Engine::SceneObject* host = ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/Tutorial/GuideHost");
        auto* guides = host ? host->GetComponent<ZR::Guide::GuideHost>() : nullptr;
        ZR::Guide::GuideStep* step = guides ? guides->ShowingStep() : nullptr;
        if (!step || step->Player()->GetTutorialID() != "WorldMapGuide") return true;
        UI::Guide::GuideControl* ctrl = step->GuideCtrl();
        Engine::SceneObject* box = ctrl ? ctrl->Part(ctrl->GuideTextBox) : nullptr;
        auto* label = box && box->activeInHierarchy() ? box->GetComponentInChildren<Engine::Text>(false) : nullptr;
        const std::string id = step->GetStepID();
        if (label && (texts.empty() || texts.back() != id)) texts.push_back(id);
        if (id == "Tutsc_09_01" && step->PointedTarget()) {
            handOnExpedition = step->PointedTarget()->name() == "Toggle" &&
                               step->PointedTarget()->parent()->parent()->parent()->name() == "Expedition";
            hand = BoxOf(ctrl->Part(ctrl->Pointer));
            tab = BoxOf(step->PointedTarget());
            box1 = BoxOf(box);
            enter = BoxOf(ZR::Tutorial::FindByPath(view.ui->Root(), kEnterButton));
            stageCount = BoxOf(ZR::Tutorial::FindByPath(
                view.ui->Root(),
                "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/ProgressMap/StageCondition"));
        }
        if (id == "Tutsc_09_02" && box && box->activeInHierarchy()) {
            box2 = BoxOf(box);
            next = BoxOf(box->Find("NextButton"));
        }
        if (id == "Tutsc_09_06")
            lobbyUnderLastPage = view.ui->Hub() && dynamic_cast<UI::Incident::IncidentDungeonLobby*>(
                                                       view.ui->Hub()->TopMenu()) != nullptr;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    const std::vector<std::string> all{"Tutsc_09_01", "Tutsc_09_02", "Tutsc_09_03",
                                       "Tutsc_09_04", "Tutsc_09_05", "Tutsc_09_06"};
    EXPECT_EQ(texts, all) << "each step's page shows once, in order";
    EXPECT_TRUE(handOnExpedition) << "the first step's hand points at the bottom menu's expedition tab";
    // The bottom menu's hand is turned to lie at the upper right of its tip, clear of the tab's
    // label below it, and on the screen.
    const float tipX = (tab.x0 + tab.x1) / 2, tipY = (tab.y0 + tab.y1) / 2;
    EXPECT_GT(hand.x0, tipX) << "the hand lies right of the tab's middle";
    EXPECT_GT(hand.y0, tipY + 12) << "and above its label";
    EXPECT_LT(hand.y1, kScreen.y);
    // The pointer step's box holds its text alone; the touch step's box grows by its Next
    // button, which lies inside it. Over the lobby the box stays below the enter button's
    // label and clear of the stage count.
    EXPECT_LT(box1.y1 - box1.y0, box2.y1 - box2.y0 - 30);
    EXPECT_TRUE(next.x0 >= box2.x0 && next.x1 <= box2.x1 && next.y0 >= box2.y0 && next.y1 <= box2.y1);
    EXPECT_LT(box1.y1, (enter.y0 + enter.y1) / 2 - 12) << "the box leaves the enter button's label readable";
    EXPECT_TRUE(box1.y1 <= stageCount.y0 || box1.y0 >= stageCount.y1 || box1.x1 <= stageCount.x0 ||
                box1.x0 >= stageCount.x1)
        << "the stage count is not under the box";
    EXPECT_TRUE(lobbyUnderLastPage) << "the last page explains the incident dungeon lobby";
    const auto guides = nlohmann::json::parse(server->PlayerState("/account/learnGuide/guides"));
    auto guide =
        std::find_if(guides.begin(), guides.end(), [](const auto& g) { return g.value("id", "") == "WorldMapGuide"; });
    ASSERT_NE(guide, guides.end()) << guides.dump();
    EXPECT_TRUE(guide->value("finished", false)) << guide->dump();
    std::vector<std::string> done = (*guide)["stepsDone"];
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, all);
}

// The same account while the game data's content openings run, the nightmare week among them:
// without a running week the nightmare popup closes as soon as it opens.
struct NightmareGuideRun : HostGuideRun {
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

TEST_F(NightmareGuideRun, TheNightmareGuideLeadsThroughTheMapsDungeonIntoItsLobbyAndIsFinished) {
    App::FightOptions f = ScriptedFight(5, 20, 1);
    f.tutorial = true;
    std::vector<std::string> shown;  // the guide's steps as they come up, each once
    bool handOnNightmare = false, popupUnderPage = false, lobbyUnderLastPage = false;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        Engine::SceneObject* host = ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/Tutorial/GuideHost");
        auto* guides = host ? host->GetComponent<ZR::Guide::GuideHost>() : nullptr;
        ZR::Guide::GuideStep* step = guides ? guides->ShowingStep() : nullptr;
        if (!step || step->Player()->GetTutorialID() != "NightmareGuide") return true;
        const std::string id = step->GetStepID();
        if (shown.empty() || shown.back() != id) shown.push_back(id);
        UI::UIBattle* hub = view.ui->Hub();
        if (id == "Tutsc_23_02" && step->PointedTarget())
            handOnNightmare = step->PointedTarget()->name() == "BaseButton_Dungeon_Nightmare";
        if (id == "Tutsc_23_03")
            popupUnderPage = hub && dynamic_cast<UI::NightmareDungeonPopup*>(hub->TopMenu()) != nullptr;
        if (id == "Tutsc_23_05")
            lobbyUnderLastPage = hub && dynamic_cast<UI::NightmareDungeonLobby*>(hub->TopMenu()) != nullptr;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    const std::vector<std::string> all{"Tutsc_23_01", "Tutsc_23_02", "Tutsc_23_03", "Tutsc_23_04", "Tutsc_23_05"};
    EXPECT_EQ(shown, all) << "each step shows once, in order: none is given up";
    EXPECT_TRUE(handOnNightmare) << "the map step's hand points at the map's nightmare dungeon";
    EXPECT_TRUE(popupUnderPage) << "pressing the map's nightmare dungeon opens its popup";
    EXPECT_TRUE(lobbyUnderLastPage) << "the last page explains the nightmare lobby";
    const auto guides = nlohmann::json::parse(server->PlayerState("/account/learnGuide/guides"));
    auto guide =
        std::find_if(guides.begin(), guides.end(), [](const auto& g) { return g.value("id", "") == "NightmareGuide"; });
    ASSERT_NE(guide, guides.end()) << guides.dump();
    EXPECT_TRUE(guide->value("finished", false)) << guide->dump();
    std::vector<std::string> done = (*guide)["stepsDone"];
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, all);
}

}  // namespace
