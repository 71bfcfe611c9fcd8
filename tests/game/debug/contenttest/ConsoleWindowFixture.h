#pragma once
// What the console window tests over the World hub share: the test tools bound over the rig
// (a test build), a local game server that answers the calls the windows send, and the steps a
// tester takes: open a window by its path, tap, let the server answer, read a row's text.
#include "game/ui/WorldHubRig.h"

#include <string>
#include <vector>

#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/LocalServerBridge.h"
#include "game/ui/framework/MenuUI.h"

namespace ContTestSupport {

class ConsoleWindowFixture : public UITest::WorldHubScreen {
protected:
    explicit ConsoleWindowFixture(std::vector<std::string> extraTables = {}) : local(std::move(extraTables)) {}
    LocalServerBridge local;

    // Before the hub is built (the World's game data rows a test adds).
    virtual void BeforeHub() {}
    // After the test tools are bound.
    virtual void AfterTools() {}

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        BeforeHub();
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        Debug::BindTestTools(std::move(tools));
        AfterTools();
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    template <class T>
    T* Open(const char* path) {
        Engine::SceneObject* made = hub->OpenContTestUI(path);
        EXPECT_NE(made, nullptr) << path;
        AdvanceUnscaled(0.5f);
        return made != nullptr ? made->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Top() {
        return hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<T>() : nullptr;
    }
    void Tap(const Engine::SceneObject& target) {
        ASSERT_TRUE(Click(target)) << target.Path();
        AdvanceUnscaled(0.4f);
    }
    // Lets the local server answer the calls sent, then a frame for the listeners.
    std::vector<std::string> Answer() {
        auto done = local.Answer(rig.server);
        Step();
        AdvanceUnscaled(0.4f);
        return done;
    }
    static std::string TextOf(Engine::SceneObject& o, const char* child) {
        Engine::SceneObject* c = o.Find(child);
        return c != nullptr && c->GetComponent<Engine::Text>() != nullptr ? c->GetComponent<Engine::Text>()->text : "?";
    }
};

}  // namespace ContTestSupport
