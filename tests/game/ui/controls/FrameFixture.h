#pragma once
// The frame widgets' test bench: a World (facade over a small game-data holder, with its event
// systems), the fixture "ui" package, a recording interface hub, recorded sounds and music, an
// event system over one screen canvas, and helpers that click at rect centres and advance real
// time frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/WorldEventSystems.h"
#include "game/ui/TemplateTypes.h"
#include "game/meta/AssetBundleService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/lobby/LobbyComponents.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace FrameTest {

class RecordingHub final : public UI::IFrameHub {
public:
    struct Popup {
        std::string text;
        std::int32_t buttons;
        std::string sfx;
        std::function<void(std::int32_t)> onButton;
    };
    void OpenRequireUnlockToastMessage(const std::string& id, std::int32_t skip) override { toasts.push_back(id + "/" + std::to_string(skip)); }
    void OpenMessagePopup(const std::string& text, std::int32_t buttons, const std::string& sfx,
                          std::function<void(std::int32_t)> onButton) override {
        popups.push_back({text, buttons, sfx, std::move(onButton)});
    }
    void QuitApplication() override { ++quits; }
    void ShowBattleView(const std::string& battle, bool show) override { views.push_back(battle + (show ? " on" : " off")); }
    std::vector<std::string> toasts, views;
    std::vector<Popup> popups;
    int quits = 0;
};

class FrameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    const Engine::Vector2 screenSize{1280, 720};

    // The World is declared first: every widget is gone before it goes. It is made in SetUp,
    // where the derived fixture's tables are known.
    std::unique_ptr<WorldAreaTest::AreaFixture> worldHolder;
    std::unique_ptr<WorldEventSystems> worldEventsHolder;
    InputContext inputContext;
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    std::unique_ptr<Meta::EngineAssetBundleService> assets;
    UI::EventManager events;
    RecordingHub hub;
    Sound::RecordingSoundManager soundManager;
    Sound::MemorySoundAssets soundAssets;
    std::unique_ptr<Controllers::AudioController> audio;
    Sound::RecordingAudioSource musicA, musicB;
    Sound::SoundtrackCache tracks{soundAssets};
    Sound::JukeBox jukeBox{musicA, musicB, [] { return 1u; }};
    std::unique_ptr<Sound::BGMPlayer> bgm;
    Engine::Scene scene;
    Engine::SceneObject* canvas = nullptr;
    Engine::EventSystem eventSystem;
    Engine::InputState input;

    // The background of a battle, whose music the battle music is ("TRACK_" + background).
    std::function<std::optional<std::string>(const std::string&)> battleBackground = [](const std::string&) {
        return std::optional<std::string>("idle");
    };

    // The game-data tables of the World (none by default).
    virtual WorldAreaTest::Tables Tables() const { return {}; }

    WorldAreaTest::AreaFixture& World() { return *worldHolder; }

    void SetUp() override {
        worldHolder = std::make_unique<WorldAreaTest::AreaFixture>(Tables());
        worldEventsHolder = std::make_unique<WorldEventSystems>(worldHolder->context);
        UI::RegisterTemplateTypes();
        Meta::EngineAssetBundleService::Environment env;
        env.build = {"android", 1, 0, 0, 0};
        env.version = "v1.0.0";
        env.catalogue = [] { return std::vector<Meta::AssetBundleRow>{}; };
        env.packedDataFolder = std::string(ZR_FIXTURES_DIR) + "/assetpacks";
        assets = std::make_unique<Meta::EngineAssetBundleService>(loop.Tasks(), env);
        assets->StartLoadAssetBundle("ui", nullptr);
        ASSERT_TRUE(assets->IsLoaded("ui"));

        for (const char* id : {"UI_COMMON_BUTTON_CLICK", "UI_TOUCH", "UI_BACK", "UI_USE_GOLD", "INSERT_VILLAGE", "INSERT_TEAM",
                               "INSERT_EXPEDITION", "UI_MAIN_MENU_CHANGED"}) {
            soundAssets.AddSO("Sound", std::string("/Clips/DEFAULT/") + id, {Sound::SOUNDDATA_GROUPID::UI, std::string("Clips/UI/") + id, 1, 1});
            soundAssets.AddClip("Sound", std::string("Clips/UI/") + id, 1);
        }
        for (const char* track : {"DEFAULT/VILLAGE", "DEFAULT/UNIT", "DEFAULT/EXPEDITION", "DEFAULT/LEAGUE", "DEFAULT/TRACK_idle",
                                  "DEFAULT/TRACK_forest", "DEFAULT/TRACK_desert", "DEFAULT/TRACK_snow", "DEFAULT/IN_APP_SHOP"})
            soundAssets.AddClip("Bgm", track, 30);
        audio = std::make_unique<Controllers::AudioController>(soundManager, soundAssets);
        bgm = std::make_unique<Sound::BGMPlayer>(jukeBox, tracks,
                                                 Sound::BGMPlayer::BattleMusic{[this](const std::string& b) { return battleBackground(b); },
                                                                               [](const std::string& bg) { return "TRACK_" + bg; }});

        worldHolder->context.isWorldListenerUI(true);
        worldHolder->context.isWorldListenerVaultCurrency(true);
        UI::FrameEnv frame;
        frame.world = worldHolder->facade.get();
        frame.events = &events;
        frame.assets = assets.get();
        frame.hub = &hub;
        frame.input = &inputContext;
        frame.clock = &clock;
        frame.pointerInput = &input;
        UI::FrameEnv::Bind(frame);

        canvas = &scene.Add(std::make_unique<Engine::SceneObject>("Canvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        eventSystem.screenSize = screenSize;
        eventSystem.roots = {canvas};
    }

    void TearDown() override {
        for (const auto& root : std::vector<Engine::SceneObject*>(RootPointers())) scene.Destroy(*root);
        Engine::TweenerRunner::Unscaled().Step(100.0f);  // lets every timer and tween end
        UI::ButtonComponents::BaseButton::ResetBlock();
        UI::FrameEnv::Bind({});
        bgm.reset();
        audio.reset();
        worldEventsHolder.reset();
        worldHolder.reset();
    }

    std::vector<Engine::SceneObject*> RootPointers() const {
        std::vector<Engine::SceneObject*> out;
        for (const auto& r : scene.roots()) out.push_back(r.get());
        return out;
    }

    // An instance of a "ui" template under the canvas.
    Engine::SceneObject& Make(const std::string& subPath) {
        auto prefab = assets->LoadAssetPrefab("ui", subPath);
        EXPECT_TRUE(prefab.has_value()) << subPath;
        return prefab->CreateInst(*canvas, false);
    }

    // One frame of `dt` real seconds: input through the event system, the behaviours, the end
    // of the frame's input, the World's event systems, then the real-time tweens and timers.
    void Frame(float dt = kFrame) {
        clock.Tick(dt);
        Engine::FitCanvasToScreen(*canvas, screenSize);
        eventSystem.Process(input);
        scene.Update();  // behaviours read the frame's input too (the touch effect)
        scene.LateUpdate();
        input.EndFrame();
        worldEventsHolder->Execute();
        Engine::TweenerRunner::Unscaled().Step(dt);
    }
    void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float dt = seconds < kFrame ? seconds : kFrame;
            Frame(dt);
            seconds -= dt;
        }
    }

    Engine::Vector2 CentreOf(const Engine::SceneObject& target) const {
        Engine::Vector2 c[4];
        target.GetComponent<Engine::RectTransform>()->GetWorldCorners(c, screenSize);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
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
    // A press and a release at the object's centre (two frames).
    void Click(const Engine::SceneObject& target) {
        Press(CentreOf(target));
        Release();
    }
    void Click(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* target = root.Find(path);
        ASSERT_NE(target, nullptr) << path;
        Click(*target);
    }

    std::vector<std::string> PlayedSfx() const {
        std::vector<std::string> out;
        for (const auto& l : soundManager.log)
            if (l.rfind("play ", 0) == 0) {
                std::string clip = l.substr(5, l.find(' ', 5) - 5);
                if (clip.rfind("Clips/UI/", 0) == 0) clip = clip.substr(9);
                out.push_back(clip);
            }
        return out;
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
