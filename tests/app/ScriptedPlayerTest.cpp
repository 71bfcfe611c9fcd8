// The scripted player over a small interface: its clicks reach a button through the event
// system only when a raycast at the button's centre does, a click the button ignored is given
// again, and a step that cannot happen stops the play with a failure naming it and why.
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/Buttons.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Tweener.h"

namespace {

using namespace Engine;

constexpr Vector2 kScreen{1280, 720};

// Counts the clicks it gets; ignores the first `ignore` of them (a button still blocked), and,
// when asked, those that come while the buttons' shared click block is on.
struct ClickCounter : Behaviour, IPointerClickHandler {
    int clicks = 0, ignore = 0;
    bool sharedBlock = false;
    void OnPointerClick(PointerEventData&) override {
        if (sharedBlock && UI::ButtonComponents::BaseButton::IsBlocked()) return;
        if (ignore > 0) {
            --ignore;
            return;
        }
        ++clicks;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ClickCounter>(*this); }
};

SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = parent.AddChild(std::make_unique<SceneObject>(name));
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    o.AddComponent<Image>();
    return o;
}

struct Player : ::testing::Test {
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Hub");
    SceneObject* button = nullptr;
    ClickCounter* counter = nullptr;
    EventSystem events;
    double game = 0, real = 0;
    std::vector<std::string> lines, shots;
    std::unique_ptr<App::ScriptedPlayer> player;

    void SetUp() override {
        root = std::make_unique<SceneObject>("Hub");
        game = real = wall = 0;
        UI::ButtonComponents::BaseButton::ResetBlock();
        lines.clear();
        shots.clear();
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        FitCanvasToScreen(*root, kScreen);
        auto& panel = Box(*root, "Panel", 200, -100, 400, 300);
        button = &Box(panel, "Button", 50, 40, 120, 60);
        counter = &button->AddComponent<ClickCounter>();
        events.roots = {root.get()};
        events.screenSize = kScreen;
        App::PlayerHost host;
        host.root = [this] { return root.get(); };
        host.hitAt = [this](Vector2 at) {
            auto hits = RaycastAll(events.roots, at, kScreen);
            return hits.empty() ? nullptr : hits.front().object;
        };
        host.screenSize = kScreen;
        host.gameSeconds = [this] { return game; };
        host.realSeconds = [this] { return real; };
        if (withWall) host.wallSeconds = [this] { return wall; };
        host.waitingOnServer = [this] { return waitingOnServer; };
        host.situation = [] { return std::string("the client's situation"); };
        host.print = [this](const std::string& l) { lines.push_back(l); };
        host.screenshot = [this](const std::string& s) { shots.push_back(s); };
        player = std::make_unique<App::ScriptedPlayer>(std::move(host));
    }
    // Frames of 0.1 s of real and 1 s of game time, each input through the event system.
    void Run(int frames) {
        for (int i = 0; i < frames && !player->Finished() && player->Failure().empty(); ++i) {
            player->Frame();
            events.Process(player->Input());
            real += 0.1;
            game += 1;
            wall += wallStep;
        }
    }
    // Whether the host says the client waits on the game server.
    bool waitingOnServer = false;
    // A host with a wall clock, which runs `wallStep` a frame (slower than the interface's).
    bool withWall = false;
    double wall = 0, wallStep = 0.1;
    App::PlayStep ClickStep(const std::string& name, const std::string& path, int wantClicks) {
        App::PlayStep s;
        s.name = name;
        s.click = path;
        s.waitFor = "the button's click";
        s.done = [this, wantClicks] { return counter->clicks >= wantClicks; };
        s.realSeconds = 5;
        s.screenshot = name;
        return s;
    }
};

TEST_F(Player, ClicksReachTheButtonThroughTheEventSystemStepByStep) {
    bool acted = false;
    App::PlayStep wait;
    wait.name = "first";
    wait.act = [&] { acted = true; };
    wait.done = [&] { return acted; };
    player->Add(wait);
    player->Add(ClickStep("second", "Panel/Button", 1));
    player->Add(ClickStep("third", "Panel/Button", 2));
    Run(100);
    ASSERT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 2);  // one click a step: the player waits for the step's sign
    EXPECT_EQ(player->Happened(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(lines, player->Happened());
    EXPECT_EQ(shots, (std::vector<std::string>{"second", "third"}));
}

// A step's real and game time stand still while the client waits on the game server: a screen
// that opens once a slow reply is in is not taken for one that never opens, however many game
// seconds the frames spun through meanwhile. Without the wait the same step fails at its limit.
TEST_F(Player, AStepsTimeStandsStillWhileTheClientWaitsOnTheServer) {
    struct Limit {
        double realSeconds, gameSeconds;
        std::string failure;
    };
    for (const Limit& limit :
         {Limit{5, 1000, "did not happen within 5"}, Limit{1000, 50, "did not happen within 50 s of game time"}})
        for (const bool waits : {true, false}) {
            SCOPED_TRACE(limit.failure + (waits ? ", waiting" : ", not waiting"));
            SetUp();
            App::PlayStep step;
            step.name = "slow reply";
            step.waitFor = "the screen the reply opens";
            step.realSeconds = limit.realSeconds;
            step.gameSeconds = limit.gameSeconds;
            step.done = [this] { return real >= 8; };
            player->Add(step);
            waitingOnServer = waits;
            Run(70);  // 7 s of the reply's wait, 70 s of game time
            waitingOnServer = false;
            Run(20);
            if (waits) {
                EXPECT_TRUE(player->Finished()) << player->Failure();
            } else {
                EXPECT_NE(player->Failure().find("the screen the reply opens " + limit.failure), std::string::npos)
                    << player->Failure();
            }
        }
}

// The gap between clicks stands still too while the client waits: a click whose call is on the
// wire is not given again because the interface's clock ran past the gap meanwhile (headless it
// runs far ahead of a slow reply). Once the wait is over the gap runs on.
TEST_F(Player, TheClickGapStandsStillWhileTheClientWaitsOnTheServer) {
    App::PlayStep buy = ClickStep("buy", "Panel/Button", 1);
    bool replied = false;
    buy.done = [&replied] { return replied; };
    player->Add(buy);
    int waitFrames = 0;
    for (int frame = 0; frame < 100 && !player->Finished() && player->Failure().empty(); ++frame) {
        // The click's call stays on the wire for 3 s of the interface's clock.
        waitingOnServer = counter->clicks > 0 && waitFrames < 30;
        if (waitingOnServer) ++waitFrames;
        replied = counter->clicks > 0 && waitFrames >= 30 && !waitingOnServer;
        Run(1);
    }
    EXPECT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 1);

    // A click that made no call (the button ignored it) is given again a gap after it, the time
    // of a wait for another call aside.
    SetUp();
    counter->ignore = 1;
    player->Add(ClickStep("again", "Panel/Button", 1));
    Run(3);
    waitingOnServer = true;
    Run(40);
    EXPECT_EQ(counter->clicks, 0) << "no second click while the wait lasts";
    waitingOnServer = false;
    Run(5);
    EXPECT_EQ(counter->clicks, 0) << "the gap has not run out yet";
    Run(10);
    EXPECT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Player, AClickTheButtonIgnoredIsGivenAgainASecondLater) {
    counter->ignore = 1;
    player->Add(ClickStep("retry", "Panel/Button", 1));
    Run(5);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_FALSE(player->Finished());
    Run(20);
    EXPECT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 1);
}

// A button hidden between the press and its release (a fast battle's give-up button, shown only
// while a wave is fought) got no click: the player presses again at its next showing, before
// the battle is over, rather than a click gap later, and the lost press does not count.
TEST_F(Player, APressTheButtonVanishedUnderIsGivenAgainAtItsNextShowing) {
    App::PlayStep giveUp = ClickStep("give up", "Panel/Button", 1);
    giveUp.mostClicks = 1;
    player->Add(giveUp);
    // Frames of 0.1 s: shown in frame 0 (the press goes down) and in frames 3 to 5, then never.
    auto shownIn = [](int frame) { return frame == 0 || (frame >= 3 && frame <= 5); };
    for (int f = 0; f < 60 && !player->Finished() && player->Failure().empty(); ++f) {
        button->SetActive(shownIn(f));
        player->Frame();
        events.Process(player->Input());
        real += 0.1;
        game += 1;
    }
    ASSERT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 1);
}

// The buttons' shared click block starts at a click's release and ends with the first frame
// past its quarter second, so after a long frame it outlasts the press gap: the player presses
// once it is off, not into it (a swallowed click is given again only a click gap later).
TEST_F(Player, APressWaitsWhileTheButtonsSharedClickBlockIsOn) {
    counter->sharedBlock = true;
    SceneObject elsewhere("Elsewhere");
    auto& clicked = elsewhere.AddComponent<UI::ButtonComponents::BaseButton>();
    clicked.MuteSfx = true;
    clicked.TriggerClickEvent();  // the last step's button, clicked an instant ago
    ASSERT_TRUE(UI::ButtonComponents::BaseButton::IsBlocked());
    App::PlayStep step = ClickStep("next", "Panel/Button", 1);
    step.mostClicks = 1;
    player->Add(step);
    for (int f = 0; f < 60 && !player->Finished() && player->Failure().empty(); ++f) {
        player->Frame();
        events.Process(player->Input());
        real += 0.1;
        game += 1;
        Engine::TweenerRunner::Unscaled().Step(0.1f);
    }
    ASSERT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(UI::ButtonComponents::BaseButton::IsBlocked());
}

// The buttons swallow a click within a quarter second of the last: the next step's press waits
// that out however soon its button shows (a fast battle's short frames bring it in a moment).
TEST_F(Player, TheNextStepsPressWaitsOutTheButtonsSharedBlock) {
    player->Add(ClickStep("first", "Panel/Button", 1));
    player->Add(ClickStep("second", "Panel/Button", 2));
    std::vector<double> clickedAt;
    for (int i = 0; i < 100 && !player->Finished() && player->Failure().empty(); ++i) {
        const int before = counter->clicks;
        player->Frame();
        events.Process(player->Input());
        if (counter->clicks > before) clickedAt.push_back(real);
        real += 0.02;
        game += 1;
    }
    ASSERT_TRUE(player->Finished()) << player->Failure();
    ASSERT_EQ(clickedAt.size(), 2u);
    EXPECT_GE(clickedAt[1] - clickedAt[0], App::ScriptedPlayer::kPressGap - 1e-9);
}

// A story is clicked through line by line: as many clicks as the step allows, at its gap; a
// step with nothing left to do is passed over without its line or screenshot.
TEST_F(Player, AStepClicksAsOftenAsItAllowsAndAStepWithNothingToDoIsPassedOver) {
    App::PlayStep read = ClickStep("read", "Panel/Button", 6);
    read.mostClicks = 6;
    read.clickGap = 0.25;
    player->Add(read);
    App::PlayStep skipped = ClickStep("skipped", "Panel/Button", 100);
    skipped.skip = [] { return true; };
    player->Add(skipped);
    player->Add(ClickStep("last", "Panel/Button", 7));
    Run(14);  // 1.4 s of frames of 0.1 s: clicks at 0, 0.3 ... 1.2 s; the sixth is still to come
    EXPECT_EQ(counter->clicks, 5);
    Run(40);
    ASSERT_TRUE(player->Finished()) << player->Failure();
    EXPECT_EQ(counter->clicks, 7);
    EXPECT_EQ(player->Happened(), (std::vector<std::string>{"read", "last"}));
    EXPECT_EQ(shots, (std::vector<std::string>{"read", "last"}));

    // With the default limits a step gives up clicking after three clicks.
    SetUp();
    counter->ignore = 3;
    player->Add(ClickStep("stubborn", "Panel/Button", 1));
    Run(60);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(player->Failure(), "stubborn: the button's click did not happen within 5 s on the interface's clock (51 "
                                 "s of game time, 5 s on the interface's clock)");
    // The line at the stop: where the step stood, its clicks and target, and the client's doing.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "at the stop of \"stubborn\": frame 52 (the step began at frame 1), 51 s of game time, 5 s on "
              "the interface's clock since the step began; 3 of 3 clicks given (the last 3 s ago); its click "
              "target Button is reachable; not waiting on the server; the client's situation");
}

// Headless the interface's clock runs ahead of the wall clock, in which the server answers: a
// step's real time is past only once both clocks are past it, and its message gives both.
TEST_F(Player, ARealTimeLimitIsPastOnceTheWallClockIsPastItToo) {
    withWall = true;
    wallStep = 0.01;  // the interface's clock runs ten times ahead
    SetUp();
    App::PlayStep reply;
    reply.name = "reply";
    reply.waitFor = "the reply";
    reply.done = [this] { return wall >= 4; };  // 40 s on the interface's clock
    reply.realSeconds = 5;
    player->Add(reply);
    App::PlayStep never = reply;
    never.name = "never";
    never.done = [] { return false; };
    player->Add(never);
    Run(2000);
    EXPECT_EQ(player->Happened(), std::vector<std::string>{"reply"});
    const std::string& failure = player->Failure();
    EXPECT_EQ(
        failure.rfind("never: the reply did not happen within 5 s on the interface's clock and of wall time (", 0), 0u)
        << failure;
    EXPECT_NE(failure.find(" s of game time, 50 s on the interface's clock, 5 s of wall time)"), std::string::npos)
        << failure;
}

TEST_F(Player, AStepThatCannotHappenStopsThePlayNamingIt) {
    struct Case {
        const char* what;
        std::function<void(Player&, App::PlayStep&)> set;
        std::string failure;
        std::string target;  // what the line at the stop says of the click target (empty: nothing)
    };
    const std::vector<Case> cases = {
        {"missing object", [](Player&, App::PlayStep& s) { s.click = "Panel/Missing"; },
         "zone 1: battle: the button's click did not happen within 5 s on the interface's clock (51 s of game time, 5 "
         "s on the interface's clock) (nothing to click: Panel/Missing is not there)",
         "its click target is not there"},
        {"covered button",
         [](Player& t, App::PlayStep&) {
             // A cover over the whole screen, drawn after the panel, takes the raycast.
             auto& cover = Box(*t.root, "Cover", 0, 0, 1280, 720);
             (void)cover;
         },
         "zone 1: battle: the button's click did not happen within 5 s on the interface's clock (51 s of game time, 5 "
         "s on the interface's clock) (its button was never reachable)",
         "its click target Button is covered"},
        {"hidden button", [](Player& t, App::PlayStep&) { t.button->SetActive(false); },
         "zone 1: battle: the button's click did not happen within 5 s on the interface's clock (51 s of game time, 5 "
         "s on the interface's clock) (its button was never reachable)",
         "its click target Button is hidden"},
        {"game time",
         [](Player&, App::PlayStep& s) {
             s.gameSeconds = 3;
             s.click.clear();
         },
         "zone 1: battle: the button's click did not happen within 3 s of game time (4 s of game time, 0 s on the "
         "interface's clock)",
         ""},
        {"refusal",
         [](Player&, App::PlayStep& s) {
             s.stop = [] { return std::string("the server refused the start (NO_BATTLE)"); };
         },
         "zone 1: battle: the server refused the start (NO_BATTLE)", "its click target Button is reachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        App::PlayStep step = ClickStep("zone 1: battle", "Panel/Button", 1);
        c.set(*this, step);
        player->Add(step);
        player->Add(ClickStep("never", "Panel/Button", 1));
        Run(200);
        EXPECT_EQ(player->Failure(), c.failure);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("at the stop of \"zone 1: battle\": frame ", 0), 0u) << lines.back();
        EXPECT_EQ(lines.back().find("its click target") != std::string::npos, !c.target.empty()) << lines.back();
        if (!c.target.empty()) {
            EXPECT_NE(lines.back().find(c.target), std::string::npos) << lines.back();
        }
        EXPECT_NE(lines.back().find("; the client's situation"), std::string::npos) << lines.back();
        EXPECT_EQ(counter->clicks, 0);
        EXPECT_TRUE(player->Happened().empty());
        EXPECT_TRUE(shots.empty());
    }
}

}  // namespace

// A page that comes up in the middle of a step (a tutorial's): screenshot first, a click a gap
// later, every time it shows; the waiting step's real time stands still meanwhile.
TEST(PlayerInterruption, APageThatShowsIsShotAndClickedAndTheStepWaitsOnAfterIt) {
    auto root = std::make_unique<SceneObject>("Hub");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    FitCanvasToScreen(*root, kScreen);
    SceneObject& page = Box(*root, "Page", 0, 0, 300, 100);
    auto& pageClicks = page.AddComponent<ClickCounter>();
    page.SetActive(false);
    EventSystem events;
    events.roots = {root.get()};
    events.screenSize = kScreen;
    double real = 0;
    std::vector<std::string> shots, lines;
    App::PlayerHost host;
    host.root = [&] { return root.get(); };
    host.hitAt = [&](Vector2 at) {
        auto hits = RaycastAll(events.roots, at, kScreen);
        return hits.empty() ? nullptr : hits.front().object;
    };
    host.screenSize = kScreen;
    host.gameSeconds = [] { return 0.0; };
    host.realSeconds = [&] { return real; };
    host.print = [&](const std::string& l) { lines.push_back(l); };
    host.screenshot = [&](const std::string& s) { shots.push_back(s); };
    App::ScriptedPlayer player(std::move(host));
    bool over = false;
    App::PlayStep wait;
    wait.name = "battle";
    wait.done = [&] { return over; };
    wait.realSeconds = 3;
    player.Add(wait);
    App::PlayStep tutorial;
    tutorial.name = "tutorial page";
    tutorial.click = "Page";
    tutorial.clickGap = 0.5;
    tutorial.screenshot = "tutorial";
    player.AddInterruption(tutorial);
    auto frames = [&](int n) {
        for (int i = 0; i < n && player.Failure().empty(); ++i) {
            player.Frame();
            events.Process(player.Input());
            real += 0.1;
        }
    };
    frames(20);  // 2 s of the step's 3
    page.SetActive(true);
    frames(3);
    EXPECT_EQ(shots, std::vector<std::string>{"tutorial-1"});
    EXPECT_EQ(pageClicks.clicks, 0);  // not before its gap
    frames(5);
    EXPECT_EQ(pageClicks.clicks, 1);
    page.SetActive(false);
    frames(25);  // 2.5 s after the page: within the step's limit from the page on
    EXPECT_TRUE(player.Failure().empty()) << player.Failure();
    page.SetActive(true);
    frames(8);
    page.SetActive(false);
    EXPECT_EQ(shots, (std::vector<std::string>{"tutorial-1", "tutorial-2"}));
    EXPECT_EQ(pageClicks.clicks, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"tutorial page", "tutorial page"}));
    over = true;
    frames(2);
    EXPECT_TRUE(player.Finished()) << player.Failure();
}

// A card that counts the drags it begins and ends, and a slot that counts what is dropped on it.
struct DragCounter : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    int begun = 0, moves = 0, ended = 0;
    void OnBeginDrag(PointerEventData&) override { ++begun; }
    void OnDrag(PointerEventData&) override { ++moves; }
    void OnEndDrag(PointerEventData&) override { ++ended; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DragCounter>(*this); }
};
struct DropCounter : Behaviour, IDropHandler {
    int drops = 0;
    void OnDrop(PointerEventData&) override { ++drops; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DropCounter>(*this); }
};

TEST_F(Player, AnInterruptionsDragGoesDownOnTheCardMovesAndIsReleasedOnTheSlot) {
    SceneObject& card = Box(*root, "Card", -300, 0, 100, 140);
    auto& dragged = card.AddComponent<DragCounter>();
    SceneObject& slot = Box(*root, "Slot", 300, 100, 100, 140);
    auto& dropped = slot.AddComponent<DropCounter>();
    bool showing = true;
    App::PlayStep wait;
    wait.name = "battle";
    wait.done = [&] { return dropped.drops > 0 && !showing; };
    wait.realSeconds = 10;
    player->Add(wait);
    App::PlayStep drag;
    drag.name = "a drag the hand shows";
    drag.clickTarget = [&]() -> SceneObject* { return showing ? &card : nullptr; };
    drag.dragTo = [&]() -> SceneObject* { return &slot; };
    drag.dragSeconds = 0.5;
    drag.clickGap = 0.2;
    player->AddInterruption(drag);
    for (int i = 0; i < 40 && dropped.drops == 0; ++i) {
        player->Frame();
        events.Process(player->Input());
        real += 0.1;
    }
    EXPECT_EQ(dropped.drops, 1) << "released over the slot";
    EXPECT_EQ(dragged.begun, 1);
    EXPECT_GE(dragged.moves, 2) << "the press moved over several frames";
    EXPECT_EQ(counter->clicks, 0);
    showing = false;  // the lesson saw the drag: its hand is gone
    Run(3);
    EXPECT_EQ(dragged.ended, 1);
    EXPECT_TRUE(player->Finished()) << player->Failure();
}
