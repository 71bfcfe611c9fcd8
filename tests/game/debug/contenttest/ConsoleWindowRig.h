#pragma once
// The console's windows on the hub over the fixture account, their calls answered by the local
// game server (LocalServerLink): open a window by its menu path, press its buttons through the
// event system, let the server answer, read its texts and toasts.
#include "game/ui/WorldHubRig.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "LocalServerLink.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/UIControls.h"

namespace ContTestLocal {

class ConsoleWindowRig : public UITest::WorldHubScreen {
protected:
    std::unique_ptr<LocalServerLink> local;

    // The local server's game data and account changes (before SetUp builds the link).
    virtual std::vector<json> ServerTables() const { return {}; }
    virtual json ServerLoginPatch() const { return nullptr; }

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        contOpenRows = UITest::ContOpenRowsOf({"/contopen/ShopPageRefresh.json"});
        // The World's clock is the server's: schedules and subscription days agree.
        rig.gameTime = static_cast<double>(std::time(nullptr));
        WorldHubScreen::SetUp();
        local = std::make_unique<LocalServerLink>(ServerTables(), ServerLoginPatch());
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        local->BindSessionCalls(tools);
        Debug::BindTestTools(std::move(tools));
        // What the hub asked for on its way up.
        Serve();
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
        local.reset();
    }

    // A window by its menu path, shown.
    template <class W>
    W& OpenWindow(const std::string& path) {
        Engine::SceneObject* made = hub->OpenContTestUI(path);
        EXPECT_NE(made, nullptr) << path;
        AdvanceUnscaled(0.5f);
        return *made->GetComponent<W>();
    }
    // Presses a button and lets the frames and the World run.
    void Press(const Engine::SceneObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(Click(*target)) << target->name();
        AdvanceUnscaled(0.3f);
        Step();
    }
    // The local server answers the calls made so far; the World applies what came.
    std::vector<std::string> Serve() {
        std::vector<std::string> cmds = local->Answer(rig.server);
        Step(2);
        return cmds;
    }
    static std::string TextOf(const Engine::SceneObject* o) {
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string("<no text>");
    }
    // The first text at or below an element.
    static std::string FirstTextOf(const Engine::SceneObject& o) {
        if (auto* t = o.GetComponent<Engine::Text>()) return t->text;
        for (const auto& c : o.children())
            if (std::string t = FirstTextOf(*c); t != "<no text>") return t;
        return "<no text>";
    }
    static bool Interactable(const Engine::SceneObject* o) {
        auto* b = o != nullptr ? o->GetComponent<UI::AnimationButton>() : nullptr;
        return b != nullptr && b->Interactable();
    }
    std::string Toast() const { return hub->GetToastMessage()->shownText(); }
    // The child of a container whose first text reads `caption`.
    static Engine::SceneObject* ChildCaptioned(Engine::SceneObject& rows, const std::string& caption) {
        for (const auto& c : rows.children())
            if (FirstTextOf(*c) == caption) return c.get();
        return nullptr;
    }
};

}  // namespace ContTestLocal
