#pragma once
// Two small lobby guides beside the chapters and the step guides:
// - the enter-button guide shows a pointing hand on the lobby's battle-enter button while the
//   player's field progress stands at wave 1-7, 1-8, 1-9 or 2-1, hides it while a window covers
//   the lobby or a chapter runs, and leaves for good once the player is past wave 2-1;
// - the newbie package opener opens the newbie package window once, at the first calm moment
//   after the package offer has started (no covering window, the progress map still, no chapter
//   running, no guide step showing and no account level-up pending); when the offer had already
//   started when the lobby opened, it opens nothing.
#include <functional>
#include <memory>
#include <string>

#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class UIBattle;
namespace World {
class WorldFacade;
}
namespace UI {
class AccountLevelUpDetector;
}
namespace ZR::Tutorial {
class IGuideHost;
class M1TutorialHost;
}  // namespace ZR::Tutorial

namespace ZR::Guide {

class EnterButtonGuide final : public Engine::Behaviour, public IWorldMainDungeonAnyZoneListener {
public:
    struct Env {
        World::WorldFacade* world = nullptr;
        UIBattle* hub = nullptr;
        WorldEntity* listener = nullptr;  // the World's interface listener entity
        std::function<bool()> chapterRunning;
    };
    EnterButtonGuide() = default;
    EnterButtonGuide(const EnterButtonGuide& o) : Engine::Behaviour(o), Pointer(o.Pointer) {}
    ~EnterButtonGuide() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnterButtonGuide>(*this); }

    Engine::ObjectRef Pointer;  // the hand (its animator has the trigger "Touch")

    void SetEnv(Env env) { env_ = std::move(env); }
    void Start() override;
    void Update() override;
    void UpdateState();
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, std::int32_t zone) override;
    // Past wave 2-1: the guide is over for good.
    bool IsOver() const { return over_; }

private:
    Engine::SceneObject* Hand() const;
    void Leave();
    Env env_;
    bool _isInitialized = false;
    bool over_ = false;
    WorldEntity* listening_ = nullptr;
};

class NewbieEventWindowOpener final : public Engine::Behaviour, public IWorldShopAnyCRMListener {
public:
    static constexpr const char* kWindow = "Event/NewbieEventWindow";
    struct Env {
        World::WorldFacade* world = nullptr;
        UIBattle* hub = nullptr;
        WorldEntity* listener = nullptr;  // the World's interface listener entity
        Tutorial::M1TutorialHost* tutorialHost = nullptr;
        Tutorial::IGuideHost* guideHost = nullptr;
        UI::AccountLevelUpDetector* levelUps = nullptr;
    };
    NewbieEventWindowOpener() = default;
    NewbieEventWindowOpener(const NewbieEventWindowOpener& o) : Engine::Behaviour(o), ShopCrmID(o.ShopCrmID) {}
    ~NewbieEventWindowOpener() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewbieEventWindowOpener>(*this); }

    std::string ShopCrmID;  // the package offer

    // Listens to the offers from now on.
    void SetEnv(Env env);
    void Start() override;
    void Update() override;
    void OnWorldShopAnyCRM(WorldEntity* entity, const std::shared_ptr<ContextRecord::ShopCRM>& value) override;
    void OpenAboutEventWindow();
    // Opened, or not needed: it does nothing more.
    bool IsDone() const { return done_; }

private:
    void Leave();
    Env env_;
    bool done_ = false;
    bool offerChanged_ = false;
    WorldEntity* listening_ = nullptr;
};

}  // namespace ZR::Guide
