#pragma once
// The base of the views that live in a battle: they remember their battle's name, collect the
// particle effects, animators and skeletal animations below them, and follow the battle's pause
// (particles pause, animators and skeletons stop; resume plays them again). Their timers run on
// battle time: the frame delta, or 0 while the battle is paused.
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

class BattleManagerContext;

namespace Views {

namespace Battle {
class UnitViewServices;
}

class BattleViewBase : public Engine::Behaviour, public IBtlMgrAnyPausedListener, public IBtlMgrAnyUnpausedListener {
public:
    BattleViewBase() = default;
    BattleViewBase(const BattleViewBase& other) : Engine::Behaviour(other), services_(other.services_) {}

    // What the view reaches outside its object; set by whoever creates the view.
    void SetServices(Battle::UnitViewServices* services) { services_ = services; }
    Battle::UnitViewServices* services() const { return services_; }

    // Remembers the battle and collects every particle effect, animator and skeletal animation
    // below the view, inactive ones included.
    virtual void InitializeBattleView(const std::string& battleName);
    virtual float GetBattleDeltaTime();
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;

    const std::string& battleName() const { return battleName_; }
    bool HasCollectedLists() const { return listsCollected_; }

protected:
    // Collects the lists below one object (the whole view by default).
    void CollectLists(const Engine::SceneObject& root, bool includeInactive);
    void ClearLists();
    BattleManagerContext* BattleManager() const;
    // Adds or removes this view as any-paused and any-unpaused listener of its battle.
    void RegisterPauseListeners();
    void UnregisterPauseListeners();
    // Exempt from the pause (the unit views of non-pausable units).
    virtual bool IgnoresPause() const { return false; }

    Battle::UnitViewServices* services_ = nullptr;
    std::string battleName_;
    std::vector<std::weak_ptr<Engine::SceneObject>> particleOwners_;
    std::vector<Engine::ParticleEffect*> particleSystems_;
    std::vector<std::weak_ptr<Engine::SceneObject>> animatorOwners_;
    std::vector<Engine::ParamAnimator*> animators_;
    std::vector<std::weak_ptr<Engine::SceneObject>> skeletonOwners_;
    std::vector<Engine::SkeletonAnimation*> skeletonAnimations_;
    bool listsCollected_ = false;
};

}  // namespace Views
