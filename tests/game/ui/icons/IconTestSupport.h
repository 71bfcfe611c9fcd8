#pragma once
// What the icon and board tests share: the interface hub built by the interface assembly over
// the fixture "ui" and "ui_image" packages (the assembly binds the icons' and the frame's
// environments and makes the stateless, icon, thumbnail and badge-dot pools, as in the client),
// a World facade over the fixture game data with its event systems, which the icons read in
// place of the hub's (a World that no login filled, which the hub cannot start over), a screen
// canvas of the test's own on the hub above its screens, and helpers that press, hold and click
// at a rect's centre and advance time frame by frame. Played interface sounds are recorded
// (PlayedSfx).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEventSystems.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace IconTest {

// A badge dot shows its count through its content, which it hides for a count of 0.
inline bool DotVisible(const UI::Badge::BadgeDot& dot) {
    const Engine::SceneObject* content = dot.Content.Resolve(*dot.gameObject());
    return content != nullptr && content->activeSelf();
}

class IconFixture : public UITest::HubFixture {
protected:
    using HubFixture::CentreOf;
    WorldAreaTest::AreaFixture world{WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()}};
    // The test's canvas, the last of the hub's (its clicks reach it over the hub's screens),
    // and the assembly's pools.
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* pools = nullptr;
    // The World's event systems: listener calls are delivered once per frame.
    std::unique_ptr<WorldEventSystems> worldEvents;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }

    void SetUp() override {
        world.context.isWorldListenerUI(true);
        world.context.isWorldListenerVaultCurrency(true);
        worldEvents = std::make_unique<WorldEventSystems>(world.context);
        worldEvents->Initialize();
        // The account's own user, as a login makes it: the hub's account board shows it.
        world.Make()->isWorldUserSelf(true);
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        // The icons as the assembly bound them, over the test's World from here on (the hub's
        // own parts have started over none).
        Override<UI::Icons::IconEnv>([this](UI::Icons::IconEnv& env) {
            env.gameData = [this] { return world.f().GameData(); };
            env.world = world.facade.get();
        });
        ASSERT_TRUE(assets->IsLoaded("ui_image")) << "the fixture package ui_image did not load";
        for (const auto& root : scene.roots())
            if (root->name() == "UIPools") pools = root.get();
        ASSERT_NE(pools, nullptr) << "the interface assembly made no pools";
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Canvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 1000;
        Frame();
    }

    void TearDown() override {
        Engine::TweenerRunner::Unscaled().KillTarget(nullptr);
        Engine::TweenerRunner::Default().KillTarget(nullptr);
        // Icons still shown by a test go back first, as a screen gives its icons back.
        if (canvas)
            for (UI::Icons::Icon* icon : canvas->GetComponentsInChildren<UI::Icons::Icon>(true)) UI::Icons::IconPool::Return(icon);
        canvas = pools = nullptr;
        HubFixture::TearDown();
        worldEvents.reset();
    }

    // An instance of a "ui" template under the canvas.
    Engine::SceneObject& Instantiate(const std::string& uiSubPath) {
        auto prefab = assets->LoadAssetPrefabUI(uiSubPath);
        EXPECT_TRUE(prefab.has_value()) << uiSubPath;
        return prefab->CreateInst(*canvas, false);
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

    // One frame of the hub (input, behaviours, interface animations and tweens), then the
    // World's events and the game-time tweens.
    void Frame(float dt = kFrame) {
        HubFixture::Frame(dt);
        worldEvents->Execute();
        worldEvents->Cleanup();
        Engine::TweenerRunner::Default().Step(clock.DeltaTime());
    }
    void Advance(float seconds, float step = kFrame) {
        while (seconds > 1e-6f) {
            const float dt = seconds < step ? seconds : step;
            Frame(dt);
            seconds -= dt;
        }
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
