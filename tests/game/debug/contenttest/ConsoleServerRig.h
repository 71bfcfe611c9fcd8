#pragma once
// A console window on the hub over the fixture account whose calls the local game server
// answers (a session of its own over the same fixture account): a press, then Answer() posts
// the calls made so far and runs their replies, then steps the World so that its listeners run.
#include "game/ui/WorldHubRig.h"

#include <memory>
#include <string>
#include <vector>

#include "app/support/LocalServerSession.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace ContTestRig {

class ConsoleServerRig : public UITest::WorldHubScreen {
protected:
    std::unique_ptr<AppTest::LocalServerSession> local;
    // Table files the local server adds to its game data.
    virtual std::vector<std::string> ServerTables() const { return {}; }

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        Debug::BindTestTools(std::move(tools));
        local = std::make_unique<AppTest::LocalServerSession>(ServerTables());
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    // The calls made so far (the local server's pump takes them from the recording server).
    struct Sent {
        std::string cmd;
        ZR::Proto::Json request;
    };
    std::vector<Sent> sent;
    void Answer() {
        AdvanceUnscaled(0.3f);
        for (std::size_t i = rig.server.answered; i < rig.server.calls.size(); ++i)
            sent.push_back({rig.server.calls[i].cmd, rig.server.calls[i].request});
        local->Pump(rig.server);
        Step(2);
    }
    // Answers what the hub sent by itself so far and forgets it.
    void Settle() {
        Answer();
        sent.clear();
    }
    const Sent& Last() {
        static const Sent none;
        return sent.empty() ? none : sent.back();
    }
    // Scrolls the list a control is in so that its row sits at the top of the list.
    static void ScrollTo(Engine::SceneObject& control) {
        Engine::SceneObject* row = &control;
        while (row->parent() != nullptr && row->parent()->parent() != nullptr &&
               row->parent()->parent()->parent() != nullptr &&
               row->parent()->parent()->parent()->GetComponent<Engine::ScrollRect>() == nullptr)
            row = row->parent();
        Engine::SceneObject* list = row->parent() != nullptr && row->parent()->parent() != nullptr
                                        ? row->parent()->parent()->parent()
                                        : nullptr;
        auto* scroll = list != nullptr ? list->GetComponent<Engine::ScrollRect>() : nullptr;
        auto* rect = row->GetComponent<Engine::RectTransform>();
        if (scroll == nullptr || rect == nullptr) return;
        scroll->SetContentAnchoredPosition({0, -rect->anchoredPosition.y - rect->sizeDelta.y / 2});
    }
    // Clicks a control through the event system and answers what it sent.
    void Press(Engine::SceneObject* control) {
        ASSERT_NE(control, nullptr);
        ScrollTo(*control);
        ASSERT_TRUE(Click(*control)) << control->Path();
        Answer();
    }
    std::string ToastText() { return hub->GetToastMessage() ? hub->GetToastMessage()->shownText() : ""; }
    // The text of a label, or of a button's caption.
    static std::string Label(Engine::SceneObject& parent, const char* name) {
        Engine::SceneObject* o = parent.Find(name);
        if (o == nullptr) return "?";
        if (auto* t = o->GetComponent<Engine::Text>()) return t->text;
        Engine::SceneObject* caption = o->Find("Text");
        return caption != nullptr ? caption->GetComponent<Engine::Text>()->text : "?";
    }
    template <class W>
    W* OpenWindow(const std::string& path) {
        Engine::SceneObject* made = hub->OpenContTestUI(path);
        W* window = made != nullptr ? made->GetComponent<W>() : nullptr;
        Step();
        AdvanceUnscaled(0.5f);
        Settle();
        return window;
    }
};

}  // namespace ContTestRig
