#pragma once
// Two small guides beside the chapters and the step guides (the lobby's enter-button guide is the
// lobby's own, in ui/lobby/EnterButtonGuide.h):
// - the story battle's dialogue guide: when the main battle pauses on a unit at a tutorial
//   moment, it shows that moment's dialogue, a highlight that follows the unit on screen and a
//   Next button, whose press lets the battle go on;
// - the newbie package opener opens the newbie package window once, at the first calm moment
//   after the package offer has started (no covering window, the progress map still, no chapter
//   running, no guide step showing and no account level-up pending); when the offer had already
//   started when the lobby opened, it opens nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class BattleManagerContext;
namespace World {
class WorldFacade;
}
namespace UI {
class AccountLevelUpDetector;
class UIBattle;
}
namespace ZR::Tutorial {
class IGuideHost;
class ITutorialToolkit;
class M1TutorialHost;
}  // namespace ZR::Tutorial

namespace ZR::Guide {

class StoryBattleGuide final : public Engine::Behaviour, public IBtlMgrEventAnyTuto1UnitListener {
public:
    static constexpr int kDialogCount = 4;  // one dialogue for each tutorial moment, 0 to 3
    StoryBattleGuide() = default;
    StoryBattleGuide(const StoryBattleGuide& o)
        : Engine::Behaviour(o),
          IBtlMgrEventAnyTuto1UnitListener(),
          dialogs(o.dialogs),
          highlight(o.highlight),
          nextButton(o.nextButton) {}
    ~StoryBattleGuide() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBattleGuide>(*this); }

    std::vector<Engine::ObjectRef> dialogs;
    Engine::ObjectRef highlight;
    Engine::ObjectRef nextButton;  // an engine button; its press is ProcessNextStep

    // The contexts and the battle camera's projection; listens to the main battle from now on.
    void SetToolkit(Tutorial::ITutorialToolkit* toolkit);
    void Start() override;
    void Update() override;
    void OnBtlMgrEventAnyTuto1Unit(BattleManagerEntity* entity, std::int32_t unitEid, std::int32_t tutoIdx) override;
    void ProcessNextStep();
    // The Battle entity id of the highlighted unit, -1 for none.
    std::int32_t HighlightUnitEid() const { return _highlightUnitEid; }

private:
    BattleManagerContext* Manager() const;
    // Listens on the main battle's listener entity of the moment (a battle set up anew since has
    // another one).
    void Listen();
    void Unlisten();
    void Show(const Engine::ObjectRef& ref, bool active) const;
    Tutorial::ITutorialToolkit* toolkit_ = nullptr;
    std::int32_t _highlightUnitEid = -1;
    BattleManagerEntity* listenerEntity_ = nullptr;
    bool hooked_ = false;
    std::shared_ptr<StoryBattleGuide*> self_ = std::make_shared<StoryBattleGuide*>(this);
};

class NewbieEventWindowOpener final : public Engine::Behaviour, public IWorldShopAnyCRMListener {
public:
    static constexpr const char* kWindow = "Event/NewbieEventWindow";
    struct Env {
        World::WorldFacade* world = nullptr;
        UI::UIBattle* hub = nullptr;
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
