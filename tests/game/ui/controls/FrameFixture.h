#pragma once
// The frame widgets' test bench over the interface hub the interface assembly builds: the frame
// widgets' environment, the music player and the sounds are the assembly's, over a World of the
// test's own (a facade over a small game-data holder, with its event systems) whose game data
// the assembly is given; the hub's operations the widgets call are recorded (and passed on to the
// hub, so its popups can be clicked); a canvas over the hub's screens for the widgets under test,
// and helpers that press, move and release at rect centres and advance real time frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/WorldEventSystems.h"
#include "game/services/sound/Music.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace FrameTest {

// Records the hub operations the frame widgets call and passes them on to the hub the assembly
// bound, except the quit, which is only counted.
class RecordingHub final : public UI::IFrameHub {
public:
    struct Popup {
        std::string text;
        std::int32_t buttons;
        std::string sfx;
    };
    UI::IFrameHub* hub = nullptr;
    void OpenRequireUnlockToastMessage(const std::string& id, std::int32_t skip) override {
        toasts.push_back(id + "/" + std::to_string(skip));
        if (hub) hub->OpenRequireUnlockToastMessage(id, skip);
    }
    void OpenMessagePopup(const std::string& text, std::int32_t buttons, const std::string& sfx,
                          std::function<void(std::int32_t)> onButton) override {
        popups.push_back({text, buttons, sfx});
        if (hub) hub->OpenMessagePopup(text, buttons, sfx, std::move(onButton));
    }
    void QuitApplication() override { ++quits; }
    void ShowBattleView(const std::string& battle, bool show) override {
        views.push_back(battle + (show ? " on" : " off"));
        if (hub) hub->ShowBattleView(battle, show);
    }
    std::vector<std::string> toasts, views;
    std::vector<Popup> popups;
    int quits = 0;
};

class FrameFixture : public UITest::HubFixture {
protected:
    // The World is declared first: every widget is gone before it goes. It is made in SetUp,
    // where the derived fixture's tables are known.
    std::unique_ptr<WorldAreaTest::AreaFixture> worldHolder;
    std::unique_ptr<WorldEventSystems> worldEventsHolder;
    RecordingHub frameHub;
    // The assembly's music player.
    Sound::BGMPlayer* bgm = nullptr;
    // The test's widgets: a canvas over the hub's screens.
    Engine::SceneObject* canvas = nullptr;

    // The game-data tables of the World (none by default).
    virtual WorldAreaTest::Tables Tables() const { return {}; }

    WorldAreaTest::AreaFixture& World() { return *worldHolder; }
    InputContext& Input() { return contexts->input(); }

    // The test's game data is the client's (the battle backgrounds' music is read from it).
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        a.gameData = [this] { return worldHolder->f().GameData(); };
    }

    void SetUp() override {
        WorldAreaTest::Tables tables = Tables();
        tables.try_emplace("HeroLevel", "[]");  // the hub's start-up reads the hero levels
        worldHolder = std::make_unique<WorldAreaTest::AreaFixture>(tables);
        worldEventsHolder = std::make_unique<WorldEventSystems>(worldHolder->context);
        worldHolder->context.isWorldListenerUI(true);
        worldHolder->context.isWorldListenerVaultCurrency(true);
        for (const char* id : {"UI_BACK", "UI_USE_GOLD", "INSERT_VILLAGE", "INSERT_TEAM", "INSERT_EXPEDITION", "UI_MAIN_MENU_CHANGED"}) {
            soundAssets.AddSO("Sound", std::string("/Clips/DEFAULT/") + id, {Sound::SOUNDDATA_GROUPID::UI, std::string("Clips/UI/") + id, 1, 1});
            soundAssets.AddClip("Sound", std::string("Clips/UI/") + id, 1);
        }
        for (const char* track : {"DEFAULT/VILLAGE", "DEFAULT/UNIT", "DEFAULT/EXPEDITION", "DEFAULT/LEAGUE", "DEFAULT/TRACK_idle",
                                  "DEFAULT/TRACK_forest", "DEFAULT/TRACK_desert", "DEFAULT/TRACK_snow", "DEFAULT/IN_APP_SHOP"})
            soundAssets.AddClip("Bgm", track, 30);
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        bgm = ui->MusicPlayer();
        ASSERT_NE(bgm, nullptr);
        // The widgets' World is the test's (the hub's, which no login filled, stays the hub's).
        Override<UI::FrameEnv>([this](UI::FrameEnv& env) {
            env.world = worldHolder->facade.get();
            frameHub.hub = env.hub;
            env.hub = &frameHub;
        });
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Canvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 900;
        canvas->AddComponent<Engine::CanvasScaler>();
    }

    void TearDown() override {
        if (canvas) uiMainRoot->DestroyChild(*canvas);
        Engine::TweenerRunner::Unscaled().Step(100.0f);  // lets every timer and tween end
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::TearDown();
        worldEventsHolder.reset();
        worldHolder.reset();
    }

    // An instance of a "ui" template under the canvas.
    Engine::SceneObject& Make(const std::string& subPath) { return Template(subPath).CreateInst(*canvas, false); }

    // One frame of `dt` real seconds: the hub's frame, then the World's event systems.
    void Frame(float dt = kFrame) {
        HubFixture::Frame(dt);
        worldEventsHolder->Execute();
    }
    void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float dt = seconds < kFrame ? seconds : kFrame;
            Frame(dt);
            seconds -= dt;
        }
    }

    void Press(Engine::Vector2 at) {
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = input.mouseButtonHeld = true;
        Frame();
    }
    void MoveTo(Engine::Vector2 at) {
        input.mousePosition = {at.x, at.y, 0};
        Frame();
    }
    void Release() {
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    // A press and a release at the object's centre (two frames); whether the press reached it.
    bool Click(const Engine::SceneObject& target) {
        const bool reaches = HitsAt(CentreOf(target), target);
        Press(CentreOf(target));
        Release();
        return reaches;
    }
    void Click(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* target = root.Find(path);
        ASSERT_NE(target, nullptr) << path;
        Click(*target);
    }

    // A plain screen object with a rect of that size at that anchored position.
    Engine::SceneObject& Rect(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size,
                              bool raycast = true) {
        Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        if (raycast) o.AddComponent<Engine::Image>();
        return o;
    }
};

}  // namespace FrameTest
