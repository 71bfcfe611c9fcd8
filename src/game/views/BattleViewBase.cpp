/*
 * Ties a view to a battle by name and carries that battle's pause over to the effects and
 * animations below the view. InitializeBattleView stores the name and fills the lists, which the
 * pause and unpause callbacks then walk. The battle manager is looked up by name at each use
 * instead of being kept, so a view without services or a battle name simply has no manager.
 * Registering as a listener is a separate step that needs both.
 */
#include "game/views/BattleViewBase.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/views/UnitViewServices.h"

namespace Views {

void BattleViewBase::InitializeBattleView(const std::string& battleName) {
    battleName_ = battleName;
    if (gameObject() != nullptr) CollectLists(*gameObject(), true);
}

void BattleViewBase::ClearLists() {
    particleOwners_.clear();
    particleSystems_.clear();
    animatorOwners_.clear();
    animators_.clear();
    skeletonOwners_.clear();
    skeletonAnimations_.clear();
    listsCollected_ = false;
}

void BattleViewBase::CollectLists(const Engine::SceneObject& root, bool includeInactive) {
    // The owner lists are appended to below, so leftovers from an earlier collection would put
    // them out of step with the component lists.
    ClearLists();
    // The lists are filled in place (a pooled view collects them again at each binding).
    root.GetComponentsInChildren<Engine::ParticleEffect>(includeInactive, particleSystems_);
    // Entry i of an owner list belongs to component i. The weak reference tells whether the object
    // still exists before the raw component pointer is used.
    for (auto* p : particleSystems_) particleOwners_.push_back(p->gameObject()->Weak());
    root.GetComponentsInChildren<Engine::ParamAnimator>(includeInactive, animators_);
    for (auto* a : animators_) animatorOwners_.push_back(a->gameObject()->Weak());
    root.GetComponentsInChildren<Engine::SkeletonAnimation>(includeInactive, skeletonAnimations_);
    for (auto* s : skeletonAnimations_) skeletonOwners_.push_back(s->gameObject()->Weak());
    listsCollected_ = true;
}

BattleManagerContext* BattleViewBase::BattleManager() const {
    return services_ != nullptr && !battleName_.empty() ? services_->BattleManagerFor(battleName_) : nullptr;
}

float BattleViewBase::GetBattleDeltaTime() {
    const float dt = services_ != nullptr ? services_->FrameDeltaTime() : 0.0f;
    if (IgnoresPause()) return dt;
    auto* btlMgr = BattleManager();
    // Without a battle manager the time runs on unpaused; without services the delta is already 0.
    return btlMgr != nullptr && btlMgr->isBtlMgrPaused() ? 0.0f : dt;
}

void BattleViewBase::OnBtlMgrAnyPaused(BattleManagerEntity*) {
    for (std::size_t i = 0; i < particleSystems_.size(); ++i)
        if (!particleOwners_[i].expired()) particleSystems_[i]->Pause();
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (!animatorOwners_[i].expired()) animators_[i]->SetSpeed(0);
    for (std::size_t i = 0; i < skeletonAnimations_.size(); ++i)
        if (!skeletonOwners_[i].expired()) skeletonAnimations_[i]->timeScale = 0;
}

void BattleViewBase::OnBtlMgrAnyUnpaused(BattleManagerEntity*) {
    // Only effects that are paused at this point are played, so one that is merely stopped does
    // not start again.
    for (std::size_t i = 0; i < particleSystems_.size(); ++i)
        if (!particleOwners_[i].expired() && particleSystems_[i]->isPaused()) particleSystems_[i]->Play();
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (!animatorOwners_[i].expired()) animators_[i]->SetSpeed(1);
    // Resuming sets the rate to 1 whatever it was before the pause.
    for (std::size_t i = 0; i < skeletonAnimations_.size(); ++i)
        if (!skeletonOwners_[i].expired()) skeletonAnimations_[i]->timeScale = 1;
}

void BattleViewBase::RegisterPauseListeners() {
    auto* btlMgr = BattleManager();
    auto* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr;
    if (ui == nullptr) return;
    // The cast selects the listener base of this object; removal uses the same cast, so both pass
    // the same pointer.
    ui->AddBtlMgrAnyPausedListener(static_cast<IBtlMgrAnyPausedListener*>(this));
    ui->AddBtlMgrAnyUnpausedListener(static_cast<IBtlMgrAnyUnpausedListener*>(this));
}

void BattleViewBase::UnregisterPauseListeners() {
    auto* btlMgr = BattleManager();
    auto* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr;
    if (ui == nullptr) return;
    // Each listener kind is checked first, so calling this for a view that never registered is
    // harmless when the entity has no such listeners.
    if (ui->hasBtlMgrAnyPausedListener()) ui->RemoveBtlMgrAnyPausedListener(static_cast<IBtlMgrAnyPausedListener*>(this), true);
    if (ui->hasBtlMgrAnyUnpausedListener()) ui->RemoveBtlMgrAnyUnpausedListener(static_cast<IBtlMgrAnyUnpausedListener*>(this), true);
}

}  // namespace Views
