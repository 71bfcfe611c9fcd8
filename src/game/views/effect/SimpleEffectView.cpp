/*
 * Runs one use of a pooled effect, from Initialize through the per-frame Update to Reset. The
 * effect ends when its life time runs out, when the battle entity it is bound to is destroyed or,
 * if unbound, when the battle enters Ready; these endings all go through the finished handler.
 * Life time and fade delay count on battle time, while the fade itself and the ghosting call run
 * on the tween runner. SetEffect supplies the object that fading and ghosting act on, and Reset
 * has to run between uses.
 */
#include "game/views/effect/SimpleEffectView.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/SceneFind.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/UnitViewParts.h"
#include "game/views/UnitViewServices.h"
#include "game/views/effect/EffectSoundPlayer.h"
#include "game/views/helpers/FieldHelpers.h"
#include "platform/engine/Random.h"
#include "platform/engine/SkeletonGhost.h"

namespace Views::Effect {

SimpleEffectView::~SimpleEffectView() {
    // Touches no context: only the engine-side timers that would call back into this view.
    if (tween_) tween_->Kill(false);
    if (ghostingCall_) ghostingCall_->Kill(false);
}

void SimpleEffectView::Awake() {
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    // The facing component is optional and may stay null; the other two are added when missing.
    faceDirComp_ = go->GetComponent<Battle::IFaceDir>();
    entityLinkerComp_ = go->GetComponent<EntityLinkerComp>();
    if (entityLinkerComp_ == nullptr) entityLinkerComp_ = &go->AddComponent<EntityLinkerComp>();
    positionEventHandler_ = go->GetComponent<PositionEventHandler>();
    if (positionEventHandler_ == nullptr) positionEventHandler_ = &go->AddComponent<PositionEventHandler>();
}

void SimpleEffectView::SetEffect(const std::string& effectID, Engine::SceneObject& effect) {
    effectID_ = effectID;
    effObject_ = &effect;
    if (gameObject() != nullptr && effect.parent() != gameObject()) effect.SetParent(*gameObject(), true);
    CollectLists(effect, false);
    dicBoneFollowers_.clear();
    // Followers are indexed by object name for GetBonePosition; of two with the same name the
    // later one stays. An effect without skeletons leaves the map empty.
    if (!skeletonAnimations_.empty() && gameObject() != nullptr)
        for (auto* follower : gameObject()->GetComponentsInChildren<Engine::BoneFollower>(false))
            dicBoneFollowers_[follower->gameObject()->name()] = follower;
}

void SimpleEffectView::RegisterListeners() {
    BattleManagerContext* btlMgr = BattleManager();
    BattleManagerEntity* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr;
    if (ui == nullptr) return;
    listenerEntity_ = ui;
    ui->AddBtlMgrAnyPausedListener(static_cast<IBtlMgrAnyPausedListener*>(this));
    ui->AddBtlMgrAnyUnpausedListener(static_cast<IBtlMgrAnyUnpausedListener*>(this));
    ui->AddBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
}

void SimpleEffectView::UnregisterListeners() {
    if (listenerEntity_ == nullptr) return;
    // The listener entity survives the battle's resets; it is gone only with its context.
    BattleManagerContext* btlMgr = BattleManager();
    BattleManagerEntity* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr;
    // The stored pointer is only compared, not followed, so a context that has gone or has another
    // listener entity leads to no access through a stale pointer.
    if (ui == listenerEntity_) {
        if (ui->hasBtlMgrAnyPausedListener()) ui->RemoveBtlMgrAnyPausedListener(static_cast<IBtlMgrAnyPausedListener*>(this), true);
        if (ui->hasBtlMgrAnyUnpausedListener())
            ui->RemoveBtlMgrAnyUnpausedListener(static_cast<IBtlMgrAnyUnpausedListener*>(this), true);
        if (ui->hasBtlMgrAnyStateReadyListener())
            ui->RemoveBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this), true);
    }
    listenerEntity_ = nullptr;
}

void SimpleEffectView::Initialize(const std::string& battleName, Vector2 pos, GameEnums::DirX faceDir, float lifeTime,
                                  bool startRandomFrame, bool layeredByYPos, BattleEntity* battleEntity) {
    battleName_ = battleName;

    // A battle without a listener entity still gets the view's life time: the effect must end.
    RegisterListeners();
    InitializeBattleView(battleName);
    SetLocalPosition(pos);
    SetFaceDir(faceDir);
    SetStartRandomFrame(startRandomFrame);
    // Comes after the placing, as the depth is taken from the height. SetLocalPosition above still
    // used the flag left by earlier uses, and this corrects the depth for a first layered one.
    SetLayerByYPos(layeredByYPos);
    if (battleEntity != nullptr && battleEntity->isEnabled()) {
        auto* battle = static_cast<BattleContext*>(&battleEntity->context());
        linkedBattle_ = battle;
        destroyToken_ = battle->OnEntityWillBeDestroyed.Add([this, battleEntity](Ecs::ContextBase&, Ecs::Entity* e) {
            // The event reports destroyed entities of the whole context, so others are filtered
            // out here. The position handler is unset first; a Reset run by the finished handler
            // then finds no entity there and skips RemovePositionListener.
            if (e == battleEntity) {
                // The entity's listener lists go with it.
                if (positionEventHandler_ != nullptr) positionEventHandler_->UnsetEntity();
                TriggerLifeTimeFinishedEvent();
            }
        });
        if (entityLinkerComp_ != nullptr) entityLinkerComp_->Link(*battleEntity, *battle, BattleManager());
        if (positionEventHandler_ != nullptr) positionEventHandler_->SetEntity(*battleEntity);
        entityLinked_ = true;
    } else if (lifeTime <= 0.0f) {
        // An unbound effect relies on the countdown, and Update counts only from a positive value,
        // so zero or less is raised to the minimum. A bound one may keep zero or less: no
        // countdown runs, and the end of its entity finishes it.
        lifeTime = kMinimumLifeTime;
    }
    SetLifeTime(lifeTime);
}

void SimpleEffectView::SetLifeTime(float lifeTime) {
    if (lifeTime_ > 0.0f && entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) {
        lifeTime_ = 0.0f;
    } else {
        lifeTime_ = lifeTime;
    }
}

void SimpleEffectView::SetLocalPosition(Vector2 pos) {
    if (Engine::SceneObject* go = gameObject()) go->SetLocalPosition({pos.x, pos.y, layeredByYPos_ ? pos.y * kYToZRate : 0.0f});
}

void SimpleEffectView::SetFaceDir(GameEnums::DirX faceDir) {
    if (faceDirComp_ != nullptr) faceDirComp_->SetFaceDir(faceDir);
}

void SimpleEffectView::SetStartRandomFrame(bool on) {
    if (!on) return;
    for (std::size_t i = 0; i < skeletonAnimations_.size(); ++i) {
        // The two lists run in parallel: the owner at the same index tells whether the raw
        // skeleton pointer may still be used.
        if (skeletonOwners_[i].expired()) continue;
        Engine::SkeletonAnimation* s = skeletonAnimations_[i];
        if (const auto* track = s->GetCurrent(0)) s->SetTrackTime(0, Engine::Random::General().Range(0.0f, track->duration));
    }
}

void SimpleEffectView::SetLayerByYPos(bool on) {
    // Once on, the depth follows the height every frame, for the later uses of the pooled object
    // too: the object keeps its depth component from then on.
    if (on) layeredByYPos_ = true;
    Engine::SceneObject* go = gameObject();
    if (!layeredByYPos_ || go == nullptr) return;
    auto* depth = go->GetComponent<Helpers::CopyY2ZPositionComp>();
    if (depth == nullptr) depth = &go->AddComponent<Helpers::CopyY2ZPositionComp>();
    depth->Update();  // at once, not only from the next frame
}

void SimpleEffectView::SetFadeout(float fadeOutStartTime) {
    // A start later than the life left would never be reached and is ignored: with 5 seconds left,
    // 4 is taken and 6 is not. With lifeTime_ at 0, as for a bound effect without a countdown, a
    // positive start is ignored too.
    if (effObject_ != nullptr && !(fadeOutStartTime > lifeTime_)) fadeOutStartDelay_ = fadeOutStartTime;
}

void SimpleEffectView::SetGhostingDisable(float time) {
    // A later request replaces the pending one. The delay runs on the tween runner, not on the
    // battle time that Update counts, and the call captures this, so Reset and the destructor kill
    // it.
    if (ghostingCall_) ghostingCall_->Kill(false);
    ghostingCall_ = Engine::TweenRunner::Default().DelayedCall(time, [this] { DisableGhosting(); }, "effect ghosting");
}

void SimpleEffectView::DisableGhosting() {
    if (effObject_ == nullptr) return;
    if (auto* ghost = effObject_->GetComponent<Engine::SkeletonGhost>()) ghost->SetGhosting(false);
}

SimpleEffectView::Vector2 SimpleEffectView::GetBonePosition(const std::string& boneName) const {
    auto it = dicBoneFollowers_.find(boneName);
    if (it == dicBoneFollowers_.end() || gameObject() == nullptr) return {};
    Engine::Vector3 world = it->second->gameObject()->position();
    // The result is the offset from the parent of the effect, not from the effect itself: a
    // follower at (7, 3) under a parent at (5, 1) gives (2, 2). Without a parent it is the world
    // position.
    if (Engine::SceneObject* parent = gameObject()->parent()) world = world - parent->position();
    return {world.x, world.y};
}

void SimpleEffectView::TriggerLifeTimeFinishedEvent() {
    if (Engine::SceneObject* go = gameObject()) {
        // Called through a copy, so the function stays alive even if the call replaces the stored
        // handler or ends this view.
        auto handler = lifeTimeFinished_;
        handler(*go);
    }
}

void SimpleEffectView::SetLifeTimeFinishedHandler(LifeTimeFinishedHandler handler) {
    // A null handler becomes one that does nothing, since calling an empty std::function would
    // throw.
    lifeTimeFinished_ = handler ? std::move(handler) : [](Engine::SceneObject&) {};
}

void SimpleEffectView::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    // A restart ends the unbound effects; bound ones stay until their entity goes.
    if (!entityLinked_) TriggerLifeTimeFinishedEvent();
}

void SimpleEffectView::OnBtlMgrAnyPaused(BattleManagerEntity* entity) { BattleViewBase::OnBtlMgrAnyPaused(entity); }
void SimpleEffectView::OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) { BattleViewBase::OnBtlMgrAnyUnpaused(entity); }

void SimpleEffectView::Reset() {
    UnregisterListeners();
    lifeTime_ = 0.0f;
    fadeOutStartDelay_ = 0.0f;
    if (tween_) tween_->Kill(false);
    tween_.reset();
    if (ghostingCall_) ghostingCall_->Kill(false);
    ghostingCall_.reset();
    if (Engine::SceneObject* go = gameObject()) TransformOf(*go).localScale = {1, 1, 1};
    if (entityLinked_) {
        BattleEntity* entity = entityLinkerComp_ != nullptr ? entityLinkerComp_->entity() : nullptr;
        if (linkedBattle_ != nullptr && destroyToken_ != 0) linkedBattle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
        destroyToken_ = 0;
        linkedBattle_ = nullptr;
        // A view ended before its entity takes itself off the entity's position listeners.
        if (positionEventHandler_ != nullptr && positionEventHandler_->entity() != nullptr && entity != nullptr &&
            entity->hasPositionListener())
            entity->RemovePositionListener(static_cast<IPositionListener*>(positionEventHandler_), true);
        if (entityLinkerComp_ != nullptr) entityLinkerComp_->UnLink();
        if (positionEventHandler_ != nullptr) positionEventHandler_->UnsetEntity();
        entityLinked_ = false;
    }
    // Undoes DisableGhosting, so the next use of the object starts with ghosting on.
    if (effObject_ != nullptr)
        if (auto* ghost = effObject_->GetComponent<Engine::SkeletonGhost>()) ghost->SetGhosting(true);
}

void SimpleEffectView::Update() {
    const float dt = GetBattleDeltaTime();
    Advance(dt);
    if (fadeOutStartDelay_ > 0.0f) {
        // The life time is reduced only further down, so the fade length takes this frame off
        // itself. With life 5, fade start 4 and frames of 0.5, the delay reaches 0 in the eighth
        // frame; lifeTime_ is still 1.5 there, and the fade lasts 1.0.
        fadeOutStartDelay_ -= dt;
        if (fadeOutStartDelay_ <= 0.0f && effObject_ != nullptr) {
            if (auto* skeleton = effObject_->GetComponent<Engine::SkeletonAnimation>()) {
                // The tween may outlast the effect object, so both of its functions check this
                // weak reference before they touch the skeleton.
                auto owner = effObject_->Weak();
                tween_ = Engine::TweenRunner::Default().Sequence("effect fade");
                // Over the life left once this frame is counted: the fade ends with the effect.
                tween_->Append(std::max(0.0f, lifeTime_ - dt), Engine::TweenTo<float>([skeleton, owner] { return owner.expired() ? 0.0f : skeleton->alpha; },
                                                                 [skeleton, owner](float a) {
                                                                     if (!owner.expired()) skeleton->alpha = a;
                                                                 },
                                                                 0.0f));
            }
        }
    }
    if (lifeTime_ > 0.0f) {
        lifeTime_ -= dt;
        if (lifeTime_ <= 0.0f) {
            // Set to exactly 0 before the event, so the countdown cannot fire again. The event
            // comes last in the frame because its handler may reset this view.
            lifeTime_ = 0.0f;
            TriggerLifeTimeFinishedEvent();
        }
    }
}

}  // namespace Views::Effect
