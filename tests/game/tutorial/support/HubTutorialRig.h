#pragma once
// The tutorial on the interface hub, as the client has it: the hub the interface assembly builds
// over a World from the fixture login (WorldHubScreen), the interface's event system and clock,
// a time service over that clock, and the tutorial the client makes on top of the hub
// (HubTutorial: its toolkit, host, guide host and level-up watcher). A test builds its chapter's
// objects below the hub's canvas, gives the chapter the tutorial's own toolkit, and presses and
// clicks through the event system; it overrides only what it records (ConfigureTutorial: the
// story player, the game log), and reads the rest where the client shows it (the hub's message
// popups, the time rate, the tab bar).
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/TimeService.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorialhub/HubTutorial.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace TutorialHubTest {

// A story player that records what the chapters ask it to play and answers when the test says.
struct RecordingStories : UI::IStoryPlayer {
    bool busy = false;
    std::vector<std::vector<std::string>> played;
    std::function<void(bool)> pending;
    bool IsBusy() const override { return busy; }
    void LoadAndPlayStories(const std::vector<std::string>& ids, std::function<void(bool)> cb) override {
        played.push_back(ids);
        pending = std::move(cb);
    }
};

class HubTutorialRig : public UITest::WorldHubScreen {
protected:
    HubTutorialRig() = default;
    // Over other game data than the fixture's (the fixture's with edited tables).
    explicit HubTutorialRig(std::unique_ptr<GameData::JsonObject::GameDataSO> data) : WorldHubScreen(std::move(data)) {}

    // The game's time service over the interface's clock (the client's is over its own).
    Meta::EngineTimeService time{clock};
    // The settings store the tutorial's start-up reads ("tutorial" keys).
    std::map<std::string, int> settings;
    std::unique_ptr<ZR::Tutorial::HubTutorial> tutorial;

    // Before the tutorial is made over the hub: where a test puts a recording port in place of
    // the client's (the story player, the game log).
    virtual void ConfigureTutorial(ZR::Tutorial::HubTutorial::Env&) {}

    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        WorldHubScreen::ConfigureAssembly(a);
        a.time = &time;
    }

    void SetUp() override {
        WorldHubScreen::SetUp();
        if (HasFatalFailure()) return;
        // As the client makes it when the hub opens.
        ZR::Tutorial::HubTutorial::Env e;
        e.hub = hub;
        e.uiRoot = ui->Root();
        e.backKeys = ui->BackKeyManager();
        e.world = rig.facade.get();
        e.contexts = &rig.contexts;
        e.time = &time;
        e.assets = assets.get();
        e.clock = &clock;
        e.events = &ui->Events();
        e.gameData = [this] { return rig.facade ? rig.f().GameData() : nullptr; };
        e.settingInt = [this](const std::string& k) { return settings.count(k) ? settings[k] : 0; };
        e.setSettingInt = [this](const std::string& k, int v) { settings[k] = v; };
        e.pendingNetwork = [] { return false; };
        e.testBuild = true;
        ConfigureTutorial(e);
        tutorial = std::make_unique<ZR::Tutorial::HubTutorial>(std::move(e));
        ASSERT_NE(tutorial->Layer(), nullptr) << "the tutorial found no canvas on the hub";
        Frame();  // the start-up
        ASSERT_NE(tutorial->Host(), nullptr) << "the tutorial's start-up did not run";
    }

    void TearDown() override {
        tutorial.reset();
        WorldHubScreen::TearDown();
    }

    ZR::Tutorial::ITutorialToolkit& Toolkit() { return tutorial->Toolkit(); }
    // The hub's canvas, below which the chapters find their targets ("BattleSceneUI/...").
    Engine::SceneObject& Canvas() { return *uiMainRoot->Find("BattleSceneUI"); }
    // Where the host puts a chapter's instance: on top of every screen of the hub.
    Engine::SceneObject& ChapterBoard() { return *tutorial->Layer()->Find("TutorialHost/TutorialChapterBoard"); }

    // The messages of the hub's message popups open now, bottom to top.
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        for (Engine::SceneObject* modal : hub->ModalStack()) {
            auto* popup = modal ? modal->GetComponent<UI::MsgPopup>() : nullptr;
            const auto* text = popup && popup->_messageText ? popup->_messageText->gameObject()->GetComponent<Engine::Text>() : nullptr;
            if (text && modal->activeInHierarchy()) out.push_back(text->text);
        }
        return out;
    }
    // The errors the chapters raised, as the host shows them in the hub's message popups: the
    // message, and below it the source file and the line that raised it.
    struct ShownError {
        std::string message, file;
        int line = 0;
    };
    std::vector<ShownError> ShownErrors() const {
        std::vector<ShownError> out;
        for (const std::string& shown : Popups()) {
            ShownError e;
            const auto lineAt = shown.rfind('\n');
            const auto fileAt = lineAt == std::string::npos || lineAt == 0 ? std::string::npos : shown.rfind('\n', lineAt - 1);
            if (fileAt == std::string::npos) {
                e.message = shown;
            } else {
                e.message = shown.substr(0, fileAt);
                e.file = shown.substr(fileAt + 1, lineAt - fileAt - 1);
                e.line = std::atoi(shown.c_str() + lineAt + 1);
            }
            out.push_back(e);
        }
        return out;
    }
    // Their messages only.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const ShownError& e : ShownErrors()) out.push_back(e.message);
        return out;
    }

    // One frame in which the first mouse button goes down and comes up at a point of the screen
    // (over nothing of the hub's by default); the next frame carries no press.
    void PressAnywhere(Engine::Vector2 at = {2, 2}) {
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonUp = true;
        Frame();
    }
};

// A child object of `parent` named `name`; a rect stretched over its parent (the chapters'
// objects are interface objects) when `rect`.
inline Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name, bool rect = true) {
    Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    if (rect) o.AddComponent<Engine::RectTransform>().Stretch();
    return o;
}

// A clickable button of `size` pixels at the centre of its parent.
inline Engine::Button& ButtonChild(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 size = {160, 80}) {
    Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    o.AddComponent<Engine::RectTransform>().sizeDelta = size;
    o.AddComponent<Engine::Image>();
    return o.AddComponent<Engine::Button>();
}

inline Engine::ObjectRef Ref(const std::string& path) { return Engine::ObjectRef{path, true}; }

}  // namespace TutorialHubTest
