// The game server's alerts in a real window, answered by a person: under a virtual X server
// (ctest runs this program's WindowAlertRun tests under xvfb-run) the client opens its window
// and nobody plays for it; the test is the person. It touches the title and presses the alert's
// button with the display's own pointer (the X test extension moves it and presses its button,
// as a mouse would), and the run ends where the answer leads: the application quits, or a new
// launch whose title the person touches again logs in.
#include "ClientScenes.h"

#if ZR_WINDOW
#include "app/support/LocalServerRun.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/scene/LoadingScene.h"
#include "AlertAnswer.h"
#include "ScriptedPlayer.h"
#include "platform/engine/UIControls.h"
#include "window/WindowPresenter.h"
#include "ClientInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Last: the display library's header defines macros (None, Bool, Status, ...) that no other
// header may see.
#include "platform/window/DisplayPointer.h"

namespace {

using Level = zrtools::FakeGameServer::AlertLevel;

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The person's pointer: the display's test extension and a display connection of its own.
struct FakePointer : WindowTest::TestExtension {
    Display* display = XOpenDisplay(nullptr);
    ~FakePointer() {
        if (display != nullptr) XCloseDisplay(display);
    }
    bool usable() const { return display != nullptr && move != nullptr && button != nullptr; }
};

enum class End { Quit, NewLaunch, Reboot };

struct Case {
    const char* name;
    const char* command;
    Level level;
    const char* code;
    End end;
};

const Case kCases[] = {
    {"maintenance at the status query", "meta/queryStatusV2", Level::Command, "CMDERR_UNDER_MAINTN", End::Quit},
    {"session key changed", "player/login", Level::Api, "APIERR_PLAYER_SESKEY", End::NewLaunch},
    {"maintenance while starting", "player/login", Level::Command, "CMDERR_UNDER_MAINTN", End::NewLaunch},
    // In play the person enters the first zone; the alert answers its start.
    {"fatal in play", "field/startBattle", Level::Api, "APIERR_FUNC_EXECUTE", End::Reboot},
};

// The lobby's enter button under the interface's root.
Engine::SceneObject* LobbyEnterButton(Engine::SceneObject& o) {
    if (o.name() == "MainLobby" || o.name() == "MainLobby(Clone)") return o.Find("EnterButton");
    for (const auto& child : o.children())
        if (Engine::SceneObject* b = LobbyEnterButton(*child)) return b;
    return nullptr;
}

// The person at the window: each frame it looks at what is shown and, a few frames after the
// last click's release, clicks what a person would: an alert's button, a consent popup's next
// press, the title; in play, until an alert was answered there, the way into the first zone.
struct Person {
    explicit Person(FakePointer& p, Engine::Vector2 size) : pointer(p), screen(size) {}
    FakePointer& pointer;
    Engine::Vector2 screen;  // the window's size, in the interface's pixels
    App::Client* client = nullptr;
    bool entersAZone = false;  // in play, the person enters the first zone
    bool answeredInPlay = false;
    bool leftPlay = false;  // the launch left play after that answer
    int frame = 0;
    int releaseAt = -1;  // the frame the held button is let go on
    int quietUntil = 0;  // no new click before this frame
    std::vector<std::string> clicked;

    void Click(const Engine::SceneObject& target, const std::string& what) {
        const Engine::Vector2 at = App::ScriptedPlayer::CentreOf(target, screen);
        // The interface's pixels have their origin at the bottom left, the window's at the top left.
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(screen.y - at.y);
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(pointer.display, WindowTest::XWindowOfTheProgram(), DefaultRootWindow(pointer.display), x,
                              y, &rootX, &rootY, &child);
        pointer.move(pointer.display, -1, rootX, rootY, 0);
        pointer.button(pointer.display, 1, True, 0);
        XFlush(pointer.display);
        releaseAt = frame + 3;
        clicked.push_back(what);
    }

    void Frame(const App::FrameView& view) {
        ++frame;
        if (answeredInPlay && std::string(view.launchState) != "Play") leftPlay = true;
        if (releaseAt == frame) {
            pointer.button(pointer.display, 1, False, 0);
            XFlush(pointer.display);
            releaseAt = -1;
            quietUntil = frame + 20;
            return;
        }
        if (releaseAt >= 0 || frame < quietUntil || client == nullptr) return;
        App::ClientScenes& scenes = client->Scenes();
        if (UI::SystemPopup* layer = scenes.PopupLayer();
            layer && layer->IsPopupOn() && layer->PopupBase && layer->PopupBase->childCount() > 0) {
            const Engine::SceneObject& top = *layer->PopupBase->child(layer->PopupBase->childCount() - 1);
            const App::AlertAnswer answer = App::AnswerOf(top);
            if (answer.button && answer.button->activeInHierarchy()) {
                Click(*answer.button, top.name() + " " + answer.label);
                answeredInPlay = answeredInPlay || std::string(view.launchState) == "Play";
            } else if (Engine::SceneObject* consent = App::ConsentAnswerOf(top)) Click(*consent, top.name());
            return;
        }
        UI::LoadingSceneController* title = scenes.Title();
        if (title && title->view() && title->view()->TouchToStartArea && title->readyForNext() &&
            !title->nextTriggered())
            Click(*title->view()->TouchToStartArea, "title");
        if (!entersAZone || answeredInPlay || std::string(view.launchState) != "Play" || view.ui == nullptr) return;
        UI::UIBattle* hub = UI::UIBattle::Of(&view.ui->Services());
        if (auto* entry = hub ? dynamic_cast<UI::ZoneEnterPopup*>(hub->TopMenu()) : nullptr) {
            if (Engine::SceneObject* enter = entry->EnterButton.Resolve(*entry->gameObject());
                enter && enter->activeInHierarchy())
                Click(*enter, "zone entry's enter");
        } else if (Engine::SceneObject* root = view.ui->Root()) {
            if (Engine::SceneObject* enter = LobbyEnterButton(*root); enter && enter->activeInHierarchy())
                Click(*enter, "lobby's enter");
        }
    }
    // Once an alert answered in play has brought the game back to play, the person closes the window.
    bool Done(const App::FrameView& view) const {
        return leftPlay && releaseAt < 0 && std::string(view.launchState) == "Play";
    }
};

struct WindowAlertRun : LocalServerRun, ::testing::WithParamInterface<Case> {
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("launch state: ", 0) == 0) out.push_back(l.substr(14, l.find(' ', 14) - 14));
        return out;
    }
};

TEST_P(WindowAlertRun, APersonsClickOnItsButtonLeadsWhereTheLaunchStateSays) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset): ctest runs this under xvfb-run";
    FakePointer pointer;
    if (!pointer.usable()) GTEST_SKIP() << "the display's test extension (libXtst) is missing";
    const Case& c = GetParam();
    server->AnswerWithAlert(c.command, c.level, c.code, 1);

    App::ClientOptions o = RunOptions(240, ScriptedFight(1, 1, 0));
    // Before play the run ends at the login; in play a person plays until the window closes.
    if (c.end == End::Reboot) o.fight->scripted = false;
    else o.fight.reset();
    App::LeaveStartToPlayer(o, true);
    App::WindowOptions w;
    App::WindowPresenter presenter(w);
    Person person(pointer, {static_cast<float>(w.width), static_cast<float>(w.height)});
    person.entersAZone = c.end == End::Reboot;
    o.onFrameEnd = [&](const App::FrameView& view) {
        const bool open = presenter.Present(view);
        person.Frame(view);
        return open && !person.Done(view);
    };
    App::Client client(o);
    person.client = &client;
    const App::ClientResult result = client.Run();

    std::string trail, clicks;
    for (const auto& s : States()) trail += (trail.empty() ? "" : " ") + s;
    for (const auto& k : person.clicked) clicks += (clicks.empty() ? "" : ", ") + k;
    std::cout << c.name << ": " << trail << "\nclicked: " << clicks << "\n";
    const auto pressedOK = std::count_if(person.clicked.begin(), person.clicked.end(), [](const std::string& k) {
        return k.size() > 3 && k.compare(k.size() - 3, 3, " OK") == 0;
    });
    EXPECT_EQ(pressedOK, 1) << clicks;
    if (c.end == End::Quit) {
        EXPECT_FALSE(result.loggedIn);
        EXPECT_EQ(result.lastState, Start::LaunchState::PendServerStatus) << result.message;
        EXPECT_NE(result.message.find("the application quit"), std::string::npos) << result.message;
    } else if (c.end == End::Reboot) {
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        EXPECT_EQ(result.fight->failure, "") << All();
        // Back from play to a new launch, the title touched again, and play again.
        const auto states = States();
        const auto play = std::find(states.begin(), states.end(), "Play");
        ASSERT_NE(play, states.end()) << trail;
        const std::vector<std::string> after(play, states.end());
        const std::vector<std::string> want = {"Play", "PendLoadA", "InTitle", "Started", "WorldReady", "Play"};
        auto at = after.begin();
        for (const auto& s : want) {
            at = std::find(at, after.end(), s);
            ASSERT_NE(at, after.end()) << s << " missing in " << trail;
            ++at;
        }
        EXPECT_EQ(std::count(person.clicked.begin(), person.clicked.end(), "title"), 2) << clicks;
    } else {
        EXPECT_TRUE(result.loggedIn) << result.message;
        // The touch, the alert's answer back to a new launch, and a second touch that logs in.
        EXPECT_EQ(std::count(person.clicked.begin(), person.clicked.end(), "title"), 2) << clicks;
        const auto states = States();
        EXPECT_GE(std::count(states.begin(), states.end(), "Started"), 2) << trail;
        EXPECT_EQ(states.empty() ? "" : states.back(), "WorldReady") << trail;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowAlertRun, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

}  // namespace

#endif  // ZR_WINDOW
