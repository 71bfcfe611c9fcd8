#pragma once
// What the icon and board tests share: a scene with a screen-space canvas, the fixture "ui" and
// "ui_image" packages through the package asset service, the fixture game data, a World facade
// over a World context, the stateless, icon, thumbnail and badge-dot pools, the event bus and the
// event system, and helpers that press, hold and click at a rect's centre and advance unscaled
// time frame by frame. Played interface sounds are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/TemplateTypes.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/ComponentRegistry.h"
#include "contexts/WorldEventSystems.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace IconTest {

// A badge dot shows its count through its content, which it hides for a count of 0.
inline bool DotVisible(const UI::Badge::BadgeDot& dot) {
    const Engine::SceneObject* content = dot.Content.Resolve(*dot.gameObject());
    return content != nullptr && content->activeSelf();
}

class IconFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    const Engine::Vector2 screenSize{1280, 720};

    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    Engine::Scene scene;
    std::unique_ptr<Meta::EngineAssetBundleService> assets;
    WorldAreaTest::AreaFixture world{WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()}};
    UI::EventManager events;
    Engine::EventSystem eventSystem;
    Engine::InputState input;
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* pools = nullptr;
    std::vector<std::string> sfx;
    // The World's event systems: listener calls are delivered once per frame.
    std::unique_ptr<WorldEventSystems> worldEvents;

    void SetUp() override {
        UI::RegisterTemplateTypes();
        world.context.isWorldListenerUI(true);
        world.context.isWorldListenerVaultCurrency(true);
        worldEvents = std::make_unique<WorldEventSystems>(world.context);
        worldEvents->Initialize();
        Meta::EngineAssetBundleService::Environment env;
        env.build = {"android", 1, 0, 0, 0};
        env.version = "v1.0.0";
        env.catalogue = [] { return std::vector<Meta::AssetBundleRow>{}; };
        env.packedDataFolder = std::string(ZR_FIXTURES_DIR) + "/assetpacks";
        assets = std::make_unique<Meta::EngineAssetBundleService>(loop.Tasks(), env);
        for (const char* p : {"ui", "ui_image"}) {
            assets->StartLoadAssetBundle(p, nullptr);
            ASSERT_TRUE(assets->IsLoaded(p)) << "the fixture package " << p << " did not load";
        }
        UI::Icons::IconEnv iconEnv;
        iconEnv.assets = assets.get();
        iconEnv.gameData = [this] { return world.f().GameData(); };
        iconEnv.world = world.facade.get();
        iconEnv.events = &events;
        iconEnv.clock = &clock;
        iconEnv.playSfx = [this](const std::string& id) { sfx.push_back(id); };
        UI::Icons::IconEnv::Bind(iconEnv);
        // The badge dots are the frame's: they take their template through its assets.
        UI::FrameEnv frameEnv;
        frameEnv.assets = assets.get();
        UI::FrameEnv::Bind(frameEnv);
        UI::Asset::StatelessPrefabAssetPool::BindAssets(assets.get());

        canvas = &scene.Add(std::make_unique<Engine::SceneObject>("Canvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        pools = &scene.Add(std::make_unique<Engine::SceneObject>("Pools"));
        AddPool<UI::Asset::StatelessPrefabAssetPool>("SPAPool");
        AddPool<UI::Icons::IconPool>("IconPool");
        AddPool<UI::Icons::IconImagePool>("IconImagePool");
        AddPool<UI::Badge::BadgeDotPool>("BadgeDotPool");
        eventSystem.screenSize = screenSize;
        eventSystem.roots = {canvas};
        Frame();
    }

    void TearDown() override {
        Engine::TweenerRunner::Unscaled().KillTarget(nullptr);
        Engine::TweenerRunner::Default().KillTarget(nullptr);
        // Icons still shown by a test go back first, as a screen gives its icons back.
        if (canvas)
            for (UI::Icons::Icon* icon : canvas->GetComponentsInChildren<UI::Icons::Icon>(true)) UI::Icons::IconPool::Return(icon);
        if (canvas) scene.Destroy(*canvas);
        if (pools) scene.Destroy(*pools);
        canvas = pools = nullptr;
        UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
        UI::Icons::IconEnv::Bind({});
        UI::FrameEnv::Bind({});
        worldEvents.reset();
    }

    // An instance of a "ui" template under the canvas.
    Engine::SceneObject& Instantiate(const std::string& uiSubPath) {
        auto prefab = assets->LoadAssetPrefabUI(uiSubPath);
        EXPECT_TRUE(prefab.has_value()) << uiSubPath;
        return prefab->CreateInst(*canvas, false);
    }

    template <class Pool>
    Pool& AddPool(const std::string& name) {
        Engine::SceneObject& o = pools->AddChild(std::make_unique<Engine::SceneObject>(name));
        return o.AddComponent<Pool>();
    }

    // A child of the canvas with a rect at a place (pixels from the centre).
    Engine::SceneObject& Holder(const std::string& name, Engine::Vector2 at = {0, 0}, Engine::Vector2 size = {100, 100}) {
        Engine::SceneObject& o = canvas->AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }

    // An icon of a type taken from the pool under a holder and switched on.
    template <class T>
    T& TakeIcon(const std::string& type, Engine::SceneObject& parent) {
        UI::Icons::Icon* icon = UI::Icons::IconPool::Instance()->Get(type, &parent);
        EXPECT_NE(icon, nullptr) << type;
        icon->gameObject()->SetActive(true);
        T* typed = dynamic_cast<T*>(icon);
        EXPECT_NE(typed, nullptr) << type;
        return *typed;
    }

    // One frame: the clock ticks, the input goes through the event system, the behaviours run,
    // then the interface animations and tweens.
    void Frame(float dt = kFrame) {
        clock.Tick(dt);
        Engine::FitCanvasToScreen(*canvas, screenSize);
        eventSystem.Process(input);
        input.EndFrame();
        scene.Update();
        scene.LateUpdate();
        worldEvents->Execute();
        worldEvents->Cleanup();
        Engine::StepInterfaceAnimations(scene, clock.DeltaTime(), dt);
        Engine::TweenerRunner::Unscaled().Step(dt);
        Engine::TweenerRunner::Default().Step(clock.DeltaTime());
    }
    void Advance(float seconds, float step = kFrame) {
        while (seconds > 1e-6f) {
            const float dt = seconds < step ? seconds : step;
            Frame(dt);
            seconds -= dt;
        }
    }

    Engine::Vector2 CentreOf(const Engine::SceneObject& target) const {
        const auto* rect = target.GetComponent<Engine::RectTransform>();
        if (!rect) return {};
        Engine::Vector2 c[4];
        rect->GetWorldCorners(c, screenSize);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Press(const Engine::SceneObject& target) {
        const Engine::Vector2 at = CentreOf(target);
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
    }
    void Release() {
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    // Press, hold for a time, release.
    void Click(const Engine::SceneObject& target, float holdSeconds = 0) {
        Press(target);
        Advance(holdSeconds);
        Release();
    }
};

}  // namespace IconTest
