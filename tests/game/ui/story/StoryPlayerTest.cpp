// The story player and the dialogue of a story, played from the fixture package "story" over
// the hub and driven through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "game/ui/TemplateTypes.h"
#include "game/meta/TimeService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/story/StoryViews.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"
#if ZR_WINDOW
#include "platform/window/WindowTestSupport.h"
#endif

namespace {

using Engine::SceneObject;

// Plays stories from the fixture package with the player that the assembly puts under the main
// root. SetUp finds that player, keeps its main canvas and lends it a battle camera; a test then
// starts a story, waits for it with WaitForStory, clicks through it, and reads the chat panel, the
// canvas, the camera, the time rate and the sound region. The helpers look up parts in the story
// on screen at the moment of the call, so they follow the player from one story to the next.
class StoryPlayerTest : public UITest::HubFixture {
protected:
    // The same service is handed to the assembly, so a rate set here is the one the player
    // replaces during a story and puts back afterwards.
    Meta::EngineTimeService time{clock};
    SceneObject* battleCamera = nullptr;
    SceneObject* mainCanvas = nullptr;
    UI::Story::StoryPlayer* player = nullptr;

    std::vector<std::string> ExtraPackages() const override { return {"story_info"}; }

    // The story player the interface assembly puts beside the hub, as in the client, over the
    // fixture's time service.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        a.storyPlayer = true;
        a.time = &time;
    }

    void SetUp() override {
        // Registered ahead of the base set-up, so that the types are known by the time the
        // interface is put together.
        UI::RegisterTemplateTypes();
        HubFixture::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a hub that may not exist.
        if (HasFatalFailure()) return;
        SceneObject* holder = uiMainRoot->Find("StoryPlayer");
        player = holder != nullptr ? holder->GetComponent<UI::Story::StoryPlayer>() : nullptr;
        ASSERT_NE(player, nullptr) << "the assembly made no story player";
        mainCanvas = player->MainRootCanvas;
        ASSERT_NE(mainCanvas, nullptr);
        // The battle camera the story switches off while it plays. The client's assembly gives
        // the player none (its battle cameras are made apart from the interface).
        battleCamera = &scene.Add(std::make_unique<SceneObject>("MainBattleCamera"));
        battleCamera->AddComponent<Engine::Camera>();
        // The scene owns the camera object; the player and the fixture hold plain pointers to it.
        player->MainBattleCamera = battleCamera;
        Frame();
    }

    // Frames until the story is on screen (or a second of frames has passed).
    SceneObject* WaitForStory(const std::string& id) {
        // If a story with this id is already on screen, this returns at once without running a
        // frame. When a list repeats an id, the caller has to compare instances to know that the
        // next story has begun.
        for (int i = 0; i < 60 && player->storyIDInPlay() != id; ++i) Frame();
        return player->storyIDInPlay() == id ? player->storyInPlay() : nullptr;
    }
    // Paths start at the root of the story on screen. Without a story, or for an unknown path, the
    // result is null, and the click helpers below dereference it, so they need a story in play.
    SceneObject* Part(const std::string& path) const {
        SceneObject* story = player->storyInPlay();
        return story ? story->Find(path) : nullptr;
    }
    SceneObject* ChattingPanel() const { return Part("MainCanvas/Chat/ChatView/ChattingPanel"); }
    // The chat panel's children by template: "L" name tags, "T" text bubbles.
    std::string Bubbles() const {
        // One letter for each child in panel order, N for a child with a ChatNameTag and T for any
        // other, so "NTT" is a tag followed by two bubbles. Without a panel the string is empty.
        std::string out;
        if (SceneObject* panel = ChattingPanel())
            for (const auto& c : panel->children()) out += c->GetComponent<UI::Story::ChatNameTag>() ? "N" : "T";
        return out;
    }
    // Same order as Bubbles, so index 0 is the oldest child still in the panel. Each child needs a
    // CanvasGroup.
    std::vector<float> Alphas() const {
        std::vector<float> out;
        if (SceneObject* panel = ChattingPanel())
            for (const auto& c : panel->children()) out.push_back(c->GetComponent<Engine::CanvasGroup>()->alpha);
        return out;
    }
    std::string Caption() const {
        SceneObject* caption = Part("MainCanvas/Chat/CaptionText");
        return caption ? caption->GetComponent<Engine::Text>()->text : "<none>";
    }
    // A unit that is not in the story's field counts as hidden too.
    bool ChatIconShown(const std::string& unit) const {
        SceneObject* icon = Part("Field/" + unit + "/ChatIcon");
        return icon && icon->activeSelf();
    }
    bool ClickNext() { return Click(*Part("MainCanvas/Chat/DialogNextButton")); }
    bool ClickChatView() { return Click(*Part("MainCanvas/Chat/ChatView")); }
    // A press and release at a screen point.
    void ClickAt(Engine::Vector2 at) {
        // Press and release get a frame each, so that the event system sees them one after the
        // other at the same point.
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    // Clicks the next button until the story on screen is another (at most n clicks).
    void ClickThrough(int n = 10) {
        // Compares the instance and not the id, so it also stops when the next story of a list has
        // the same id. The 0.6 seconds after each click give state clips time to run, which the
        // end of a story depends on.
        SceneObject* story = player->storyInPlay();
        for (int i = 0; i < n && story != nullptr && player->storyInPlay() == story; ++i) {
            ClickNext();
            AdvanceUnscaled(0.6f);
        }
    }
    // Looks at the Canvas component's enabled flag and not at the object's active state; the
    // battle camera below is read in the same way.
    bool MainCanvasOn() const { return mainCanvas->GetComponent<Engine::Canvas>()->enabled; }
    bool BattleCameraOn() const { return battleCamera->GetComponent<Engine::Camera>()->enabled; }
};

TEST_F(StoryPlayerTest, DialogueIsClickedThroughToItsEnd) {
    texts.Add("STORY_CH01_03_L1", "The road is long.");
    texts.Add("STORY_CH01_03_L2", "We walk it anyway.");
    texts.Add("STORY_CH01_03_L3", "Then let us go.");
    // A rate other than the 1.0 of the story, so that the last checks can tell a restored rate
    // from one that was simply left at 1.0.
    time.SetTimeRate(2.0f);
    std::optional<bool> finished;
    const std::string region = Controllers::AudioController::GetRegion();
    player->LoadAndPlayStories({"StoryCh01_03"}, [&](bool skipped) { finished = skipped; });
    // The player counts as playing from the request on, before the story has loaded and appeared.
    EXPECT_TRUE(player->IsPlayingStory());
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    EXPECT_EQ(Controllers::AudioController::GetRegion(), "Story");
    EXPECT_FALSE(MainCanvasOn());
    EXPECT_FALSE(BattleCameraOn()) << "a story with a field of its own takes the main battle camera's place";
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 1.0f);

    // The first state walks the heroes in; its clip end moves on to the dialogue.
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(Bubbles(), "NT");
    EXPECT_EQ(Caption(), "The road is long.");
    EXPECT_TRUE(ChatIconShown("Cling"));
    EXPECT_FALSE(ChatIconShown("Ziraz"));
    EXPECT_TRUE(Part("MainCanvas/Chat/DialogNextButton/NextImage")->activeSelf());

    // The same speaker on the same side: one more bubble, no new name tag; older ones fade.
    ASSERT_TRUE(ClickNext());
    EXPECT_EQ(Bubbles(), "NTT");
    EXPECT_EQ(Caption(), "We walk it anyway.");
    // A new speaker on the other side: a name tag (faded with the rest) and a bubble.
    ASSERT_TRUE(ClickChatView());
    EXPECT_EQ(Bubbles(), "NTTNT");
    // Traced through the three lines: the first adds its tag, fades it to 0.8 and adds a bubble.
    // The second fades these to 0.6 and 0.8 and adds a bubble. The third adds a tag, fades all
    // four to 0.4, 0.6, 0.8 and 0.8, and adds its bubble at 1.0.
    const std::vector<float> alphas = Alphas();
    ASSERT_EQ(alphas.size(), 5u);
    // Each line with a name and a text fades what is there by 0.2, the name tag it adds first.
    EXPECT_NEAR(alphas[0], 0.4f, 1e-5f);
    EXPECT_NEAR(alphas[1], 0.6f, 1e-5f);
    EXPECT_NEAR(alphas[2], 0.8f, 1e-5f);
    EXPECT_NEAR(alphas[3], 0.8f, 1e-5f);
    EXPECT_NEAR(alphas[4], 1.0f, 1e-5f);
    EXPECT_FALSE(ChatIconShown("Cling"));
    EXPECT_TRUE(ChatIconShown("Ziraz"));

    // Past the last line the animator moves on; the story ends when its finish state is left.
    ASSERT_TRUE(ClickNext());
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(ChatIconShown("Ziraz"));
    EXPECT_FALSE(finished.has_value()) << "the story ends with its last state's clip, not at once";
    AdvanceUnscaled(0.7f);
    ASSERT_TRUE(finished.has_value());
    // The callback's value says whether the story was skipped, so false is a normal end.
    EXPECT_FALSE(*finished);
    EXPECT_FALSE(player->IsPlayingStory());
    EXPECT_EQ(player->storyInPlay(), nullptr);
    EXPECT_TRUE(MainCanvasOn());
    EXPECT_TRUE(BattleCameraOn());
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 2.0f);
    EXPECT_EQ(Controllers::AudioController::GetRegion(), region);
}

TEST_F(StoryPlayerTest, FadingNeverGoesBelowTheFloor) {
    player->LoadAndPlayStories({"StoryCh01_03"}, [](bool) {});
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    AdvanceUnscaled(0.6f);
    ClickNext();
    ClickNext();
    // The oldest bubbles have faded by 0.2 twice and stop at 0.4 on the next line.
    UI::Story::DialogueControl* dialogue = player->storyInPlay()->GetComponent<UI::Story::DialogueControl>();
    // The oldest child is at 0.4 after three lines, and another fade of 0.2 would take it to 0.2.
    // The first new line is shown within this call, and the panel keeps its old bubbles, so the
    // floor can be checked without running a frame.
    dialogue->BeginDialogue({{"", "STORY_NAME_CLING", true, "X1", "", 0}, {"", "STORY_NAME_CLING", true, "X2", "", 0}},
                            nullptr);
    for (float a : Alphas()) EXPECT_GE(a, 0.4f - 1e-5f);
    EXPECT_NEAR(Alphas().front(), 0.4f, 1e-5f);
}

TEST_F(StoryPlayerTest, BlankLinesShowNoBubbleButStillAdvance) {
    player->LoadAndPlayStories({"StoryCh01_03"}, [](bool) {});
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    AdvanceUnscaled(0.6f);
    const std::string before = Bubbles();
    auto* dialogue = player->storyInPlay()->GetComponent<UI::Story::DialogueControl>();
    // Either half being blank is enough to drop the bubble: the first line has a text but a blank
    // name, the second a name but no text. The lower-case "ziraz" still lights the icon of the
    // unit Ziraz, and the second line, which names no unit, puts it out. Only the second has a
    // time, 0.5, so the first is left by a click.
    dialogue->BeginDialogue({{"", " ", true, "LINE", "ziraz", 0}, {"", "STORY_NAME_ZIRAZ", false, "", "", 0.5f}}, nullptr);
    EXPECT_EQ(Bubbles(), before);
    EXPECT_TRUE(ChatIconShown("Ziraz")) << "the speech icons follow a blank line too";
    ClickNext();
    EXPECT_EQ(Bubbles(), before);
    EXPECT_TRUE(dialogue->_autoNextOn) << "a blank line still sets its auto-advance";
    EXPECT_FALSE(ChatIconShown("Ziraz"));
    EXPECT_EQ(Caption(), "") << "the caption stays as the dialogue's start left it";
}

TEST_F(StoryPlayerTest, RequestsWhileBusyAreRefusedAtOnce) {
    player->LoadAndPlayStories({"StoryCh01_03"}, [](bool) {});
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    struct Case {
        const char* what;
        std::function<void(std::function<void(bool)>)> request;
    };
    // One entry for each way to ask. The two flags of the single request are auto-finish and
    // from-main-battle, in this order.
    const Case cases[] = {
        {"a list", [&](auto cb) { player->LoadAndPlayStories({"StoryCh01_07"}, cb); }},
        {"a single story", [&](auto cb) { player->LoadAndPlayStory("StoryCh01_07", true, false, cb); }},
        {"a main-battle story", [&](auto cb) { player->LoadAndPlayStory("StoryCh01_07", false, true, cb); }},
    };
    for (const Case& c : cases) {
        std::optional<bool> answer;
        // No frame runs between the request and the check, so the refusal has to call back before
        // the request returns. It passes false, the same value as a story that ended unskipped.
        c.request([&](bool skipped) { answer = skipped; });
        ASSERT_TRUE(answer.has_value()) << c.what << " is answered at once";
        EXPECT_FALSE(*answer) << c.what;
        // Some time passes before the id is compared, so that a request wrongly queued or loaded
        // would have a chance to show.
        AdvanceUnscaled(0.1f);
        EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_03") << c.what << " changes nothing";
    }
    // Without a callback the single request is refused as quietly.
    player->LoadAndPlayStory("StoryCh01_07", true, false, nullptr);
    EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_03");
}

TEST_F(StoryPlayerTest, AnEmptyListEndsAfterTheLoadAndRestoresTheSoundRegion) {
    const std::string region = Controllers::AudioController::GetRegion();
    std::optional<bool> finished;
    // Nothing ever comes on screen here, yet the request goes through its start and end: it
    // reports false, and the canvas and the sound region are as they were before.
    player->LoadAndPlayStories({}, [&](bool skipped) { finished = skipped; });
    AdvanceUnscaled(0.1f);
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(*finished);
    EXPECT_FALSE(player->IsPlayingStory());
    EXPECT_TRUE(MainCanvasOn());
    EXPECT_EQ(Controllers::AudioController::GetRegion(), region);
}

TEST_F(StoryPlayerTest, ASkipEndsTheWholeList) {
    std::vector<std::string> shown;
    std::optional<bool> finished;
    player->LoadAndPlayStories({"StoryCh01_03", "StoryCh01_07", "StoryCh01_03"}, [&](bool skipped) { finished = skipped; });
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    shown.push_back(player->storyIDInPlay());
    AdvanceUnscaled(0.6f);
    ClickThrough();
    ASSERT_NE(WaitForStory("StoryCh01_07"), nullptr) << "the first story played to its end, the second follows";
    shown.push_back(player->storyIDInPlay());
    // The callback belongs to the list, not to a story, so the end of the first story reports
    // nothing.
    EXPECT_FALSE(finished.has_value());

    // The skip asks first: Cancel and a touch on the dimmed background keep the story.
    ASSERT_TRUE(Click(*Part("MainCanvas/Chat/DialogSkipButton")));
    AdvanceUnscaled(0.4f);  // the popup's opening
    // The popup is hidden and shown again, not made anew, so this pointer stays good for the later
    // openings. It is checked in the hierarchy because hiding its parent hides it as well.
    SceneObject* popup = Part("MainCanvas/Chat/MsgPopupBG/SkipPopup");
    ASSERT_TRUE(popup->activeInHierarchy());
    ASSERT_TRUE(Click(*popup->Find("Buttons/CancelButtonPanel/Button")));
    EXPECT_FALSE(popup->activeInHierarchy());
    ASSERT_TRUE(Click(*Part("MainCanvas/Chat/DialogSkipButton")));
    AdvanceUnscaled(0.4f);
    ClickAt({20, 700});  // the dimmed background beside the popup
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_07");

    ASSERT_TRUE(Click(*Part("MainCanvas/Chat/DialogSkipButton")));
    AdvanceUnscaled(0.4f);
    ASSERT_TRUE(Click(*popup->Find("Buttons/OKButtonPanel/Button")));
    AdvanceUnscaled(0.2f);
    ASSERT_TRUE(finished.has_value());
    // A skip of the second story is reported as a skip of the whole list.
    EXPECT_TRUE(*finished);
    EXPECT_EQ(shown, (std::vector<std::string>{"StoryCh01_03", "StoryCh01_07"}));
    EXPECT_EQ(player->storyInPlay(), nullptr) << "the third story is never played";
    EXPECT_FALSE(player->IsPlayingStory());
}

TEST_F(StoryPlayerTest, ThreeStoriesWithoutSkipsReportNotSkipped) {
    std::optional<bool> finished;
    player->LoadAndPlayStories({"StoryCh01_03", "StoryCh01_03", "StoryCh01_03"}, [&](bool skipped) { finished = skipped; });
    int played = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr) << "story " << i;
        // All three stories have the same id, so only the instance tells whether the next one has
        // replaced the one just clicked through.
        SceneObject* instance = player->storyInPlay();
        ++played;
        AdvanceUnscaled(0.6f);
        ClickThrough();
        // WaitForStory would accept the old instance, so a few frames are allowed here for it to
        // leave the screen before the next round looks for its story.
        for (int f = 0; f < 5 && player->storyInPlay() == instance; ++f) Frame();
        ASSERT_NE(player->storyInPlay(), instance);
    }
    AdvanceUnscaled(0.2f);
    EXPECT_EQ(played, 3);
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(*finished);
}

TEST_F(StoryPlayerTest, TimeRateAndCameraByKindOfStoryAndRestoredAtTheEnd) {
    struct Case {
        const char* story;
        bool autoFinish, fromMainBattle;
        float rate;
        bool cameraOn;
    };
    // The rate is 1.5 only when three things meet: the story comes from the main battle, does not
    // end by itself and plays over the live field. The second case fails on auto-finish, the third
    // on its origin and the fourth on its own field, so they run at 1.0. The camera depends on the
    // field alone.
    const Case cases[] = {
        {"StoryCh01_07", false, true, 1.5f, true},  // over the live field, a tutorial battle's story
        {"StoryCh01_07", true, true, 1.0f, true},   // over the live field, ends by itself
        {"StoryCh01_07", false, false, 1.0f, true},
        {"StoryCh01_03", false, true, 1.0f, false},  // a field of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.story) + (c.autoFinish ? " auto" : "") + (c.fromMainBattle ? " main" : ""));
        // 0.75 is neither of the rates a story sets, so finding it again afterwards proves that it
        // was restored.
        time.SetTimeRate(0.75f);
        // The callback writes into this local of one loop pass, so the request has to be over
        // before the pass ends; otherwise a late call would write to a variable that no longer
        // exists.
        std::optional<bool> reported;
        player->LoadAndPlayStory(c.story, c.autoFinish, c.fromMainBattle, [&](bool s) { reported = s; });
        ASSERT_NE(WaitForStory(c.story), nullptr);
        EXPECT_FLOAT_EQ(time.GetTimeRate(), c.rate);
        EXPECT_EQ(BattleCameraOn(), c.cameraOn);
        EXPECT_FALSE(MainCanvasOn());
        if (!c.autoFinish && !c.fromMainBattle) {
            // Neither ending by itself nor over a tutorial battle: the skip does nothing.
            player->storyInPlay()->GetComponent<UI::Story::DialogueControl>()->SkipStory();
            AdvanceUnscaled(0.2f);
            EXPECT_FALSE(reported.has_value());
            auto* machine = player->storyInPlay()->GetComponent<UI::Story::StoryStateMachine>();
            EXPECT_FALSE(machine->disabled()) << "the animator keeps running";
        }
        // The main battle removes its stories with the finish-pending event; others are
        // finished by id, and a stale id changes nothing.
        player->FinishStory("NoSuchStory");
        EXPECT_EQ(player->storyIDInPlay(), c.story);
        if (c.fromMainBattle)
            player->OnBtlMgrEventAnyStoryFinishPending(c.story);
        else
            player->FinishStory(c.story);
        // Both ways of removal work within the call: the story is gone and the rate, camera and
        // canvas are back before another frame runs.
        EXPECT_EQ(player->storyInPlay(), nullptr);
        EXPECT_FLOAT_EQ(time.GetTimeRate(), 0.75f);
        EXPECT_TRUE(BattleCameraOn());
        EXPECT_TRUE(MainCanvasOn());
        // Let a request that is still busy end before the next case.
        if (player->IsPlayingStory()) player->OnBtlMgrEventAnyStoryFinishPending(c.story);
        Frame();
        Frame();
    }
}

TEST_F(StoryPlayerTest, AMainBattleStoryReportsThroughTheInputContext) {
    std::optional<bool> reported;
    player->LoadAndPlayStory("StoryCh01_07", true, true, [&](bool s) { reported = s; });
    ASSERT_NE(WaitForStory("StoryCh01_07"), nullptr);
    // A forced finish counts as a skip. For a main-battle story the player does not take the story
    // down itself: it leaves one command entity in the input context, with the story's id and both
    // flags, for the battle to answer.
    player->ForceAutoFinishStory();
    auto& commands = contexts->input().GetGroup(InputMatcher::ZRInputStoryFinished());
    ASSERT_EQ(commands.GetEntities().size(), 1u);
    InputEntity* e = commands.GetEntities().front();
    EXPECT_EQ(e->zRInputStoryFinished().StoryID, "StoryCh01_07");
    EXPECT_TRUE(e->zRInputStoryFinished().FromMainBattle);
    EXPECT_TRUE(e->zRInputStoryFinished().Skipped);
    // The story stays on screen until the battle's finish-pending event removes it.
    EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_07");
    player->OnBtlMgrEventAnyStoryFinishPending("StoryCh01_07");
    EXPECT_EQ(player->storyInPlay(), nullptr);
    EXPECT_FALSE(player->IsPlayingStory());
}

TEST_F(StoryPlayerTest, TheBattleChainsAStoryOntoTheOneOnScreen) {
    player->LoadAndPlayStory("StoryCh01_07", false, true, nullptr);
    SceneObject* first = WaitForStory("StoryCh01_07");
    ASSERT_NE(first, nullptr);
    Frame();
    // Unlike LoadAndPlayStory, which refuses while a story is in play, this battle event puts a
    // new story in place of the current one. Its flags are auto-finish and from-main-battle, as
    // there.
    player->OnBtlMgrAnyStoryStarted("StoryCh01_03", true, true);
    // Checked before any frame has run, so the part found is the loading cover of the first story,
    // which is still on screen.
    EXPECT_TRUE(Part("MainCanvas/Chat/Loading")->activeSelf()) << "the ending loading covers the story while the next loads";
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    EXPECT_TRUE(player->IsPlayingStoryAutoFinish());
    EXPECT_FALSE(BattleCameraOn());
    // Its skip reports to the battle, which removes it with the finish-pending event.
    AdvanceUnscaled(0.6f);
    ASSERT_TRUE(Click(*Part("MainCanvas/Chat/DialogSkipButton")));
    AdvanceUnscaled(0.4f);
    ASSERT_TRUE(Click(*Part("MainCanvas/Chat/MsgPopupBG/SkipPopup/Buttons/OKButtonPanel/Button")));
    auto& commands = contexts->input().GetGroup(InputMatcher::ZRInputStoryFinished());
    ASSERT_EQ(commands.GetEntities().size(), 1u);
    EXPECT_EQ(commands.GetEntities().front()->zRInputStoryFinished().StoryID, "StoryCh01_03");
    EXPECT_TRUE(commands.GetEntities().front()->zRInputStoryFinished().Skipped);
    // Playing and being on screen are two states: after the skip the player is no longer busy, but
    // the story stays visible until the battle's event arrives.
    EXPECT_FALSE(player->IsPlayingStory());
    EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_03");
    player->OnBtlMgrEventAnyStoryFinishPending("StoryCh01_03");
    EXPECT_EQ(player->storyInPlay(), nullptr);
    EXPECT_TRUE(BattleCameraOn());
}

TEST_F(StoryPlayerTest, TheTutorialSkipWaitsTenSecondsThenTheNextButtonSkips) {
    std::optional<bool> reported;
    player->LoadAndPlayStory("StoryCh01_03", true, false, [&](bool s) { reported = s; });
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    AdvanceUnscaled(0.6f);
    auto* dialogue = player->storyInPlay()->GetComponent<UI::Story::DialogueControl>();
    // Replaces the skip button by a countdown and reuses the next button as the skip once the time
    // is up.
    dialogue->SetupTutoSkip();
    EXPECT_FALSE(Part("MainCanvas/Chat/DialogSkipButton")->activeSelf());
    EXPECT_FALSE(Part("MainCanvas/Chat/DialogNextButton/NextImage")->activeSelf());
    ClickNext();
    EXPECT_FALSE(reported.has_value()) << "the next button is shut during the countdown";
    // After 9.0 seconds the button is still shut; the 1.1 seconds that follow take the total past
    // ten.
    AdvanceUnscaled(9.0f);
    EXPECT_FALSE(Part("MainCanvas/Chat/DialogNextButton/NextImage")->activeSelf());
    AdvanceUnscaled(1.1f);
    EXPECT_TRUE(Part("MainCanvas/Chat/DialogNextButton/NextImage")->activeSelf());
    // This click skips the story instead of showing the next line. As the story is not from the
    // main battle, the callback gets the result directly and the story is removed at once.
    ClickNext();
    ASSERT_TRUE(reported.has_value());
    EXPECT_TRUE(*reported);
    EXPECT_EQ(player->storyInPlay(), nullptr);
    EXPECT_FALSE(player->IsPlayingStory());
}

// The skip of a tutorial battle's story ends the battle on screen: the one the battle root
// named in the hub's set shows, the main battle while no root is named.
TEST_F(StoryPlayerTest, TheTutorialBattleSkipEndsTheBattleTheHubsRootShows) {
    // Puts a state entity with the combat flag into the context of the named battle, so that each
    // battle can be checked for the skip on its own.
    auto inCombat = [this](const char* battleName) {
        BattleManagerEntity* state = contexts->battleManager(battleName)->CreateEntity();
        state->isBtlMgrState(true);
        state->isBtlMgrStateCombat(true);
        return state;
    };
    BattleManagerEntity* main = inCombat("MainBattle");
    BattleManagerEntity* arena = inCombat("ArenaBattle");
    // Called without a story in play, since it concerns only the battles and the root named in the
    // hub's services.
    player->SkipTutoBattle();
    EXPECT_TRUE(main->isBtlMgrStorySkipped()) << "no root named: the main battle";
    EXPECT_FALSE(arena->isBtlMgrStorySkipped());

    Views::Field::BattleRoot root{Views::Field::BattleRoot::Env{}};
    root.SetupBattle("ArenaBattle");
    // The services get a reference to a local object, so it has to be cleared again before the
    // test returns and the root is destroyed.
    ui->Services().SetRef(&root);
    player->SkipTutoBattle();
    ui->Services().Clear<Views::Field::BattleRoot>();
    EXPECT_TRUE(arena->isBtlMgrStorySkipped()) << "the battle the named root shows";
    EXPECT_TRUE(arena->hasBtlMgrStateTransition()) << "it goes from combat to victory";
}

TEST_F(StoryPlayerTest, AutoAdvancingLinesIgnoreTouchesAndDragsDoNotAdvance) {
    player->LoadAndPlayStories({"StoryCh01_07"}, [](bool) {});
    ASSERT_NE(WaitForStory("StoryCh01_07"), nullptr);
    Frame();
    ASSERT_EQ(Bubbles(), "NT");
    EXPECT_FALSE(Part("MainCanvas/Chat/DialogNextButton/NextImage")->activeSelf());
    // Neither the button nor the chat view moves a line that has a time of its own, and the hidden
    // next image above shows the player as much.
    ClickNext();
    ClickChatView();
    EXPECT_EQ(Bubbles(), "NT") << "the first line advances only by its time";
    // Long enough for the first line's time to run out; the second line comes from the other
    // speaker, so it adds a tag and a bubble.
    AdvanceUnscaled(1.5f);
    ASSERT_EQ(Bubbles(), "NTNT");
    // A drag across the chat view is no touch.
    SceneObject* view = Part("MainCanvas/Chat/ChatView");
    const Engine::Vector2 from = CentreOf(*view);
    // Starts at the centre of the view and moves 200 to the right, so both ends of the drag are
    // known and a press without the move would have been a touch.
    Drag(*view, Engine::Vector2{from.x + 200, from.y});
    EXPECT_EQ(Bubbles(), "NTNT");
    EXPECT_EQ(player->storyIDInPlay(), "StoryCh01_07");
}

#if ZR_WINDOW
// Built only with the window backend, because it renders the dialogue and compares the pixels with
// a stored picture. The names get texts here as well, since the name tags are part of that
// picture.
TEST_F(StoryPlayerTest, GoldenDialogueLine) {
    texts.Add("STORY_NAME_CLING", "Cling");
    texts.Add("STORY_NAME_ZIRAZ", "Ziraz");
    texts.Add("STORY_CH01_03_L1", "The road is long, but the village is behind us now.");
    texts.Add("STORY_CH01_03_L2", "We walk it anyway.");
    texts.Add("STORY_CH01_03_L3", "Then let us go before the sun is down.");
    player->LoadAndPlayStories({"StoryCh01_03"}, [](bool) {});
    ASSERT_NE(WaitForStory("StoryCh01_03"), nullptr);
    AdvanceUnscaled(0.6f);
    // Two clicks bring up the third line, so the picture holds both speakers and bubbles at
    // several stages of fading.
    ClickNext();
    ClickNext();
    AdvanceUnscaled(0.1f);
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    // The backend has to exist before this call, because the frame is laid out with its text
    // measurer. Only the interface root is drawn, at a fixed 1280 by 720, so that the result can
    // match the stored picture.
    Engine::BuildDrawFrame({uiMainRoot}, backend.measurer(), settings, frame);
    backend.Render(frame);
    WindowTest::ExpectGolden(backend.ReadPixels(), "story_dialogue_line");
}
#endif

}  // namespace
