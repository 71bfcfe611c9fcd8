#pragma once
// The start-up scenes over the screens' fixture: the "scene_ui" package besides "ui", the
// system popup layer and the toast (GlobalUI), a Start context with its facade, a scene helper
// over a loader that records its loads, a quit handler that counts, a device clock the test
// sets, the analytics events recorded, and the scenes' environment the client's scene binding
// makes over all of it (the push topics: the fixture's platform stand-ins, Push()). Scene
// roots made with AddSceneRoot take input through the event system like the hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "game/ui/TemplateTypes.h"
#include "game/backend/GameServer.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/backend/gamelog/SignIn.h"
#include "game/services/SceneHelper.h"
#include "game/start/StartFacade.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/scene/SceneBinding.h"
#include "game/ui/scene/SceneTemplates.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/WebRequest.h"

namespace SceneTest {

// A game server that sends nothing, for the scenes' listeners to its network feedback.
struct IdleGameServer {
    Engine::Clock clock;
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;
    ZR::Backend::ZRGameServer server{{web, clock, reachability, nullptr}, Q407::Backend::ClientVersionInfo{}, {}};
    std::size_t FeedbackListeners() const {
        return server.OnL1ErrorUserFeedback.ListenerCount() + server.OnL2ErrorUserFeedback.ListenerCount();
    }
};

class SceneFixture : public UITest::HubFixture {
protected:
    Meta::LocalConfig config;
    std::unique_ptr<Start::StartFacade> facade;
    ZRScene::SteppedSceneLoader loader{1};
    std::unique_ptr<ZRScene::SceneHelper> helper;
    Engine::SceneObject* globalUI = nullptr;
    std::vector<Engine::SceneObject*> sceneRoots;
    int quits = 0;
    double now = 1'700'000'000;
    std::vector<std::string> opened;  // addresses given to the browser
    std::vector<Controllers::AnalyticsEvent> analytics;

    std::vector<std::string> ExtraPackages() const override { return {"scene_ui"}; }

    // The Start facade and the scene helper over the recording loader, and the browser, given
    // to the client's scene binding.
    void ConfigureScenes(UI::SceneBindingParts& s) override {
        facade = std::make_unique<Start::StartFacade>(contexts->start(), config, [] { return nullptr; });
        helper = std::make_unique<ZRScene::SceneHelper>(loader, loop.Tasks());
        s.facade = facade.get();
        s.scenes = helper.get();
        s.openURL = [this](const std::string& url) { opened.push_back(url); };
    }

    void SetUp() override {
        UI::RegisterTemplateTypes();
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(assets->IsLoaded("scene_ui"));
        StartContext& start = contexts->start();
        Engine::AppHelper::SetQuitHandler([this] { ++quits; });
        // The analytics events are recorded (the platform's tear-down restores the sink).
        Controllers::SDKHelper::BindEventSink([this](const Controllers::AnalyticsEvent& e) { analytics.push_back(e); });
        // The device clock is the test's.
        Override<UI::SceneEnv>([this](UI::SceneEnv& env) {
            env.nowEpochSeconds = [this] { return now; };
            env.todayLocalDate = [] { return std::string("2026-12-28"); };
        });

        globalUI = &AddSceneRoot("GlobalUI");
        auto& global = globalUI->AddComponent<UI::GlobalUI>();
        global.Initialize(*assets, &start);
        ASSERT_NE(UI::SystemPopup::Of(*globalUI), nullptr);
    }

    void TearDown() override {
        for (auto it = sceneRoots.rbegin(); it != sceneRoots.rend(); ++it) scene.Destroy(**it);
        sceneRoots.clear();
        HubFixture::TearDown();
        helper.reset();
        Engine::AppHelper::Reset();
    }

    // A root of the scene that takes input, over the hub: the start-up scenes come before the
    // hub in the client, so nothing of the hub's lobby may take their touches here.
    Engine::SceneObject& AddSceneRoot(const std::string& name) {
        auto& root = scene.Add(std::make_unique<Engine::SceneObject>(name));
        sceneRoots.push_back(&root);
        eventSystem.roots.push_back(&root);
        return root;
    }
    void RemoveSceneRoot(Engine::SceneObject& root) {
        std::erase(sceneRoots, &root);
        std::erase(eventSystem.roots, &root);
        scene.Destroy(root);
    }

    // The screen-space canvases of the scene roots fit the screen before a frame or a click.
    void Fit() {
        for (Engine::SceneObject* root : sceneRoots)
            for (Engine::Canvas* c : root->GetComponentsInChildren<Engine::Canvas>(false))
                if (c->isRootCanvas()) Engine::FitCanvasToScreen(*c->gameObject(), screenSize);
    }
    // A frame with the scene loader's step.
    void Step(float unscaled = kFrame) {
        Fit();
        loader.Step();
        Frame(unscaled);
    }
    void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float dt = seconds < kFrame ? seconds : kFrame;
            Step(dt);
            seconds -= dt;
        }
    }
    bool Tap(Engine::SceneObject* target) {
        EXPECT_NE(target, nullptr);
        if (!target) return false;
        Fit();
        return Click(*target);
    }

    StartContext& Start() { return contexts->start(); }
    Start::LaunchState Launch() { return Start().startLaunchState().Value; }
    // Scene loads the helper asked for, in order ("load X").
    std::vector<std::string> Loads() const {
        std::vector<std::string> out;
        for (const auto& c : loader.calls)
            if (c.rfind("load ", 0) == 0) out.push_back(c.substr(5));
        return out;
    }

    // The popup on top of the system popup layer (none when it is empty).
    Engine::SceneObject* TopPopup() const {
        UI::SystemPopup* layer = UI::SystemPopup::Of(&ui->Services());
        if (!layer || !layer->PopupBase || layer->PopupBase->childCount() == 0) return nullptr;
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1);
    }
    template <class T>
    T* Top() const {
        Engine::SceneObject* top = TopPopup();
        return top ? top->GetComponent<T>() : nullptr;
    }
    // The message of the message popup on top (empty when the top is another popup).
    std::string TopMessage() const {
        auto* msg = Top<UI::MsgPopup>();
        if (!msg) return {};
        Engine::SceneObject* text = UI::FindDeep(*msg->gameObject(), "MessageText");
        return UI::ObjectText(text);
    }
};

}  // namespace SceneTest
