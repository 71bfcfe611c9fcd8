#pragma once
// The tutorial host layer: the host holds the chapter players in play order and starts the first
// that may play, never two at once; the start-up builds the players from the game data and the
// done flags once the scene starts; the pump is the only per-frame driver of the tutorial host and
// of the step-guide host and lets one of them act at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/tutorial/TutorialPlayers.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class IGameData;
}

namespace ZR::Tutorial {

class ITutorialToolkit;

// The step-guide host as the pump sees it.
class IGuideHost {
public:
    virtual ~IGuideHost() = default;
    virtual bool IsPlayingGuideExists() const = 0;
    virtual void Tick() = 0;
};

class TutorialHost : public Engine::Behaviour,
                     public UI::IAccountLevelUpCheckable,
                     public UI::IBackButtonBlockableObject {
public:
    TutorialHost() = default;
    TutorialHost(const TutorialHost& o) : Engine::Behaviour(o), TutorialChapterBoard(o.TutorialChapterBoard) {}

    Engine::ObjectRef TutorialChapterBoard;  // where chapter templates are made

    virtual bool IsStartedTutorialPlayerExist() const = 0;
    virtual void SetIsStartedTutorialPlayerExist(bool value) = 0;
    virtual void Init(ITutorialToolkit& toolkit, const GameData::JsonObject::IGameData* gameData, bool testBuild) = 0;
    // The per-frame step; only the pump calls it.
    virtual void Tick() = 0;
    void AddTutorialPlayer(std::unique_ptr<TutorialPlayer> player);
    Engine::SceneObject* ChapterBoard() const;

protected:
    std::vector<std::unique_ptr<TutorialPlayer>> tutorialPlayers_;
};

class M1TutorialHost final : public TutorialHost {
public:
    M1TutorialHost() = default;
    M1TutorialHost(const M1TutorialHost& o) : TutorialHost(o), TutorialSkipButtonPanel(o.TutorialSkipButtonPanel) {}
    ~M1TutorialHost() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1TutorialHost>(*this); }

    static TutorialHost* Instance;
    Engine::ObjectRef TutorialSkipButtonPanel;  // shown while a chapter runs, in test builds only

    bool IsStartedTutorialPlayerExist() const override { return started_; }
    void SetIsStartedTutorialPlayerExist(bool value) override;
    void Init(ITutorialToolkit& toolkit, const GameData::JsonObject::IGameData* gameData, bool testBuild) override;
    void Tick() override;
    bool IsPossibleAccountLevelUp() override { return !started_; }
    bool IsBlockingBackButton() const override { return started_; }

    TutorialPlayer* GetPlayableTutorialPlayer();
    bool IsTutorialCleared(const std::string& tutorialID);
    bool IsPriorTutorialCleared(const std::string& tutorialID);
    std::size_t PlayerCount() const { return tutorialPlayers_.size(); }

private:
    void OnPlayerFinished(TutorialPlayer* player);
    bool started_ = false;
    bool testBuild_ = false;
    ITutorialToolkit* toolkit_ = nullptr;
    std::unordered_map<std::string, std::vector<std::string>> priorTutorialIDsByTutorialID_;
    // Players that finished, kept until the next frame: their own handlers are on the stack.
    std::vector<std::unique_ptr<TutorialPlayer>> finished_;
};

// What the start-up reaches of the client; the interface assembly binds it.
struct TutorialEnv {
    ITutorialToolkit* toolkit = nullptr;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    std::function<std::int32_t(const std::string&)> settingInt;  // the settings store
    std::function<void(const std::string&, std::int32_t)> setSettingInt;
    std::function<void()> rebootGame;
    std::function<void()> startIdleBattle;  // switches the idle battle on and shows its view
    std::function<void(UI::IAccountLevelUpCheckable*)> registerLevelUpTarget;
    std::function<void(UI::IBackButtonBlockableObject*)> addBackButtonBlocker;
    bool testBuild = false;
};

// The players the start-up creates, in order of creation: the opening, then one per chapter.
std::vector<std::unique_ptr<TutorialPlayer>> CreateTutorialPlayers();

class TutorialHostPump;

class TutorialHostStarter final : public Engine::Behaviour {
public:
    static constexpr const char* kIgnoreTutorialKey = "IgnoreTutorial";
    TutorialHostStarter() = default;
    TutorialHostStarter(const TutorialHostStarter& o)
        : Engine::Behaviour(o), TutorialHost(o.TutorialHost), TutorialHostLoadingWindow(o.TutorialHostLoadingWindow) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TutorialHostStarter>(*this); }

    Engine::ObjectRef TutorialHost;               // the host's object
    Engine::ObjectRef TutorialHostLoadingWindow;  // shown while a chapter's assets load

    void SetEnv(TutorialEnv env) { env_ = std::move(env); }
    const TutorialEnv& Env() const { return env_; }
    // The start-up; the engine's start callback runs it once. Answers the host it started (none
    // with the tutorial switched off or without an environment).
    M1TutorialHost* RunStartUp(std::vector<std::unique_ptr<TutorialPlayer>> candidates);
    void Start() override;

private:
    TutorialEnv env_;
    bool ran_ = false;
};

class TutorialHostPump final : public Engine::Behaviour {
public:
    TutorialHostPump() = default;
    TutorialHostPump(const TutorialHostPump& o) : Engine::Behaviour(o), TutorialHost(o.TutorialHost), GuideHost(o.GuideHost) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TutorialHostPump>(*this); }

    Engine::ObjectRef TutorialHost, GuideHost;
    void Update() override;
};

// The skip button of test builds: switches the tutorial off and restarts the game. A click of
// the button on its own object calls OnTutorialSkipEvent.
class TutorialSkipEventHandler final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TutorialSkipEventHandler>(*this); }
    void SetEnv(const TutorialEnv* env) { env_ = env; }
    void Awake() override;
    void OnTutorialSkipEvent();

private:
    const TutorialEnv* env_ = nullptr;
};

}  // namespace ZR::Tutorial
