/*
 * Runs the show of a loot drop and of a reward text. Binding a drop entity finds the companions,
 * subscribes to the battle and rolls the random values of the hop once; Update then counts the
 * delays down in turn, while a tween moves the object over the ground and the curved projectile
 * moves the body. The derived drop views supply the movement configuration and the reactions to
 * the end of the stay and of the announcement delay. Tween functions hold a weak pointer to their
 * object and leave it alone once it is gone.
 */
#include "game/views/drops/DropViews.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/Log.h"
#include "game/viewdata/AssetPaths.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitViewServices.h"
#include "platform/engine/Random.h"

namespace Views::Drops {

namespace {

// The engine's general source: the drop show never touches a battle's stream.
float EngineFloat(float min, float max) { return Engine::Random::General().Range(min, max); }

}  // namespace

DropMovementViewBase::~DropMovementViewBase() {
    if (tweener_) tweener_->Kill();
    // Reset clears entity_, so a view that was reset has already removed its listeners and stops
    // here.
    if (entity_ == nullptr) return;
    UnregisterPauseListeners();
    if (battle_ != nullptr && destroyToken_ != 0) battle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
}

std::uint64_t DropMovementViewBase::SubscribeEntityDestroyed(DestroyedHandler handler) {
    // Counts up and is not wound back by Reset, so an old token cannot remove a handler added
    // later.
    const std::uint64_t token = nextToken_++;
    destroyed_.emplace(token, std::move(handler));
    return token;
}

void DropMovementViewBase::UnsubscribeEntityDestroyed(std::uint64_t token) { destroyed_.erase(token); }

void DropMovementViewBase::SetEntity(BattleEntity& entity) {
    // A view taken up again while still bound must drop the earlier battle's listener first:
    // destroyToken_ is overwritten below, and the old listener could then no longer be removed.
    // The call is virtual, so a derived view's Reset runs too.
    if (entity_ != nullptr) Reset();
    Engine::SceneObject* go = gameObject();
    // 1. companions, link, destroyed event, hidden, battle view and pause.
    if (go != nullptr) {
        entityLinkerComp_ = go->GetComponent<EntityLinkerComp>();
        visible_ = go->GetComponent<Components::VisibleComp>();
        curvedPrjtComp_ = go->GetComponentInChildren<Helpers::CurvedProjectileComp>(true);
    }
    // Both pointers must be set before GetMovementSO is called below: the derived views read them
    // there and return nothing without them.
    entity_ = &entity;
    battle_ = static_cast<BattleContext*>(&entity.context());
    const std::string battleName = battle_->hasBattleName() ? battle_->battleName().Value : std::string();
    BattleManagerContext* btlMgr = services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr;
    if (entityLinkerComp_ != nullptr) entityLinkerComp_->Link(entity, *battle_, btlMgr);
    destroyToken_ = battle_->OnEntityWillBeDestroyed.Add([this](Ecs::ContextBase&, Ecs::Entity* e) {
        // The event reports entities of the whole battle; only the bound one concerns this view.
        if (e == nullptr || e != entity_) return;
        // Works on a copy, so a handler may unsubscribe itself or others during the loop without
        // breaking the iteration. A handler removed that way is still called in this round.
        auto handlers = destroyed_;
        for (auto& [token, h] : handlers) h(*this, gameObject());
        if (auto pool = poolHandler_; pool && gameObject() != nullptr) pool(*gameObject());
    });
    // Stays hidden until ShowDrop, which runs at the end of this method or when the show delay has
    // run out.
    if (visible_ != nullptr) visible_->SetVisible(false);
    InitializeBattleView(battleName);
    RegisterPauseListeners();

    // 2.-4. the asset, the side and the points of the hop.
    movement_ = GetMovementSO();
    moveLeft_ = EngineFloat(0.0f, 1.0f) > 0.5f;
    // Stands in with its default values when there is no configuration, so the hop always has
    // numbers to work with.
    const ::Battle::BattleDropMovementConfig fallback;
    const ::Battle::BattleDropMovementConfig& m = movement_ != nullptr ? *movement_ : fallback;
    const auto& item = entity.battleDropItem();
    startFootPos_ = item.Position;
    startCurvePos_ = {0, item.StartHeight};
    const float distX = m.DropAppearDistX(EngineFloat);
    const float distY = m.DropAppearDistY(EngineFloat);
    // Only x is mirrored. From x 3 with a distance of 1.5, a hop to the left ends at 1.5 and one
    // to the right at 4.5; distY is added either way.
    destFootPos_ = {item.Position.x + distX * (moveLeft_ ? -1.0f : 1.0f), item.Position.y + distY};
    destCurvePos_ = {0, 0};
    showDelay_ = item.ShowDelay;
    appearDelay_ = m.DropAppearTime;
    stopDelay_ = m.DropStayTime(EngineFloat);
    appearHeight_ = m.DropAppearHeight(EngineFloat);
    // Zero means no announcement. DropItemView sets its own delay after this method returns;
    // DropCustomView leaves the zero, so Update never reaches OnFinishedMovement for it.
    boxEffDelay_ = 0;
    // 5. at once without a delay.
    if (showDelay_ <= 0) ShowDrop();
}

void DropMovementViewBase::ShowDrop() {
    if (battle_ == nullptr) return;
    if (visible_ != nullptr) visible_->SetVisible(true);
    // The arc gets the same duration as the ground tween below, so that height and ground movement
    // belong to one hop.
    if (curvedPrjtComp_ != nullptr) curvedPrjtComp_->SetInitialValue(startCurvePos_, appearHeight_, appearDelay_, 0);
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    go->SetLocalPosition({startFootPos_.x, startFootPos_.y, go->localPosition().z});
    // Two running tweens would both write the position, so an earlier one ends first.
    if (tweener_) tweener_->Kill();
    auto alive = go->Weak();
    const Vector2 dest = destFootPos_;
    tweener_ = Runner().Sequence("drop ground");
    tweener_->Append(
        appearDelay_,
        [go, alive, dest]() -> Engine::TweenSequence::Apply {
            if (alive.expired()) return nullptr;
            // Read when the step is set up, after the object was put at the start point. From x 3
            // to 1.5, e = 0.5 gives 2.25; z stays as it was.
            const Engine::Vector3 start = go->localPosition();
            return [go, alive, start, dest](float e) {
                if (!alive.expired()) go->SetLocalPosition({Engine::Lerp(start.x, dest.x, e), Engine::Lerp(start.y, dest.y, e), start.z});
            };
        },
        Engine::Ease::Linear);
}

void DropMovementViewBase::Update() {
    if (entity_ == nullptr) return;
    const float dt = GetBattleDeltaTime();
    // One phase per frame.
    if (showDelay_ > 0) {
        // Time beyond the end of a phase is not carried over: a delay of 0.01 with a step of 0.03
        // ends at -0.02, and the hop starts counting in the next frame with its full time.
        showDelay_ -= dt;
        if (showDelay_ <= 0) ShowDrop();
    } else if (appearDelay_ > 0) {
        appearDelay_ -= dt;
        if (curvedPrjtComp_ != nullptr) curvedPrjtComp_->UpdatePosition(destCurvePos_, dt);
    } else if (stopDelay_ > 0) {
        stopDelay_ -= dt;
        // Called once, since the delay is no longer positive and this branch is not entered again.
        if (stopDelay_ <= 0) OnStopDelahFinished();
    } else if (boxEffDelay_ > 0) {
        boxEffDelay_ -= dt;
        if (boxEffDelay_ <= 0) OnFinishedMovement();
    }
}

void DropMovementViewBase::OnBtlMgrAnyPaused(BattleManagerEntity* entity) {
    BattleViewBase::OnBtlMgrAnyPaused(entity);
    // There is no tween during the show delay, hence the check.
    if (tweener_) tweener_->Pause();
}

void DropMovementViewBase::OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) {
    BattleViewBase::OnBtlMgrAnyUnpaused(entity);
    if (tweener_) tweener_->Play();
}

// Ends the binding but keeps the subscribed destroyed handlers and the pool handler, so they still
// apply when the view is bound to its next entity.
void DropMovementViewBase::Reset() {
    UnregisterPauseListeners();
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
    if (battle_ != nullptr && destroyToken_ != 0) battle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
    // Cleared so that a second Reset or the destructor does not remove the listener again.
    destroyToken_ = 0;
    if (tweener_) tweener_->Kill();
    tweener_.reset();
    // From here on Update returns at once.
    entity_ = nullptr;
    showDelay_ = 0;
    stopDelay_ = 0;
    boxEffDelay_ = 0;
}

// Only hides the view; the entity and the listeners stay until Reset.
void DropMovementViewBase::Dispose() {
    if (visible_ != nullptr) visible_->SetVisible(false);
}

// ---------------------------------------------------------------- ordinary and custom drops

void DropItemView::SetEntity(BattleEntity& entity) {
    if (gameObject() != nullptr) {
        // Searched by name only while unset, so a wired object is kept and a found one is reused
        // at the next binding.
        if (BodyObject == nullptr) BodyObject = FindChildDeep(*gameObject(), "BodyObject");
        if (IdleWarpEffect == nullptr) IdleWarpEffect = FindChildDeep(*gameObject(), "IdleWarpEffect");
    }
    DropMovementViewBase::SetEntity(entity);
    auto box = dropServices_ != nullptr ? dropServices_->DropToBoxEffectSO() : nullptr;
    // Must follow the base call, which sets this delay to zero.
    boxEffDelay_ = box != nullptr ? box->DropBoxEffectDelay : ::Battle::BattleDropToBoxEffectConfig{}.DropBoxEffectDelay;
    if (BodyObject != nullptr) BodyObject->SetActive(true);
    if (IdleWarpEffect != nullptr) IdleWarpEffect->SetActive(false);
}

void DropItemView::Reset() {
    DropMovementViewBase::Reset();
    // Undoes the swap made at the end of the stay, so a reused view starts with its body showing.
    if (BodyObject != nullptr) BodyObject->SetActive(true);
    if (IdleWarpEffect != nullptr) IdleWarpEffect->SetActive(false);
}

std::shared_ptr<const ::Battle::BattleDropMovementConfig> DropItemView::GetMovementSO() {
    // The base calls this while binding; an empty result makes it use the default motion.
    return dropServices_ != nullptr && battle_ != nullptr ? dropServices_->BattleDropEffectSO(*battle_) : nullptr;
}

void DropItemView::OnStopDelahFinished() {
    if (BodyObject != nullptr) BodyObject->SetActive(false);
    if (IdleWarpEffect != nullptr) IdleWarpEffect->SetActive(true);
}

void DropItemView::OnFinishedMovement() {
    // The entity is asked again because the stay and the delay have passed since binding, and it
    // may no longer carry the drop component.
    if (dropServices_ != nullptr && entity_ != nullptr && entity_->hasBattleDropItem()) dropServices_->DropItemToChestBox(entity_->battleDropItem().Type);
}

std::shared_ptr<const ::Battle::BattleDropMovementConfig> DropCustomView::GetMovementSO() {
    if (dropServices_ == nullptr || entity_ == nullptr) return nullptr;
    // The asset's name comes from data: one plain name inside the custom-drop folder only.
    const std::string& name = entity_->battleDropItem().customSOPath;
    const auto path = AssetPaths::InFolder(kCustomDropFolder, name);
    if (!path) {
        ZR::Log::Warning("The custom drop asset \"" + name + "\" is not a plain asset name; the drop uses the default motion");
        return nullptr;
    }
    return dropServices_->LoadCustomDropSO(*path);
}

// ---------------------------------------------------------------- reward earn

void RewardEarnView::Awake() {
    if (gameObject() == nullptr) return;
    // With true, inactive children are searched as well. Either part may be missing; the later
    // steps check for it.
    imageIcon_ = gameObject()->GetComponentInChildren<Engine::Image>(true);
    textValue_ = gameObject()->GetComponentInChildren<Engine::Text>(true);
}

void RewardEarnView::SetText(const std::string& value) {
    if (textValue_ != nullptr) textValue_->text = value;
}

void RewardEarnView::StartMoving() {
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    startedMoving_ = true;
    lifeTimeLeft_ = MoveTime + FadeTime;
    auto alive = go->Weak();
    const float total = MoveTime + FadeTime;
    // With the default values this is 1 * (1 + 0.5) = 1.5 units, spread over the whole life.
    const float rise = MoveSpeed * total;
    Runner().Sequence("reward rise")->Append(total, [go, alive, rise]() -> Engine::TweenSequence::Apply {
        if (alive.expired()) return nullptr;
        const Engine::Vector3 start = go->localPosition();
        return [go, alive, start, rise](float e) {
            if (!alive.expired()) go->SetLocalPosition({start.x, Engine::Lerp(start.y, start.y + rise, e), start.z});
        };
    });
    auto fade = [this, alive](Engine::TextColor* color) {
        // Waits out MoveTime, then takes alpha from its value at that moment to 0. With the
        // defaults the fade runs from second 1 to 1.5 and ends together with the rise.
        Runner().Sequence("reward fade")->AppendInterval(MoveTime).Append(FadeTime, [color, alive]() -> Engine::TweenSequence::Apply {
            if (alive.expired()) return nullptr;
            const float start = color->a;
            return [color, alive, start](float e) {
                if (!alive.expired()) color->a = Engine::Lerp(start, 0.0f, e);
            };
        });
    };
    if (imageIcon_ != nullptr) fade(&imageIcon_->color);
    if (textValue_ != nullptr) fade(&textValue_->color);

    Engine::LocalTransform& transform = TransformOf(*go);
    auto scaleTo = [go, alive](float target) {
        return [go, alive, target]() -> Engine::TweenSequence::Apply {
            if (alive.expired()) return nullptr;
            // Reading the start when the step is set up lets the shrink begin at the size the
            // swell reached. Only x is read, and the result goes to all three axes.
            const float start = TransformOf(*go).localScale.x;
            return [go, alive, start, target](float e) {
                if (alive.expired()) return;
                const float s = Engine::Lerp(start, target, e);
                TransformOf(*go).localScale = {s, s, s};
            };
        };
    };
    auto scale = Runner().Sequence("reward scale");
    if (UpScaleTime <= 0) {
        // Without a swell time the object jumps to full size at once. By default that is 1.5, and
        // the step below then shrinks it to 1 over half a second.
        transform.localScale = {UpScaleRate, UpScaleRate, UpScaleRate};
    } else {
        scale->Append(UpScaleTime, scaleTo(UpScaleRate));
    }
    if (DownScaleTime <= 0) {
        if (UpScaleTime <= 0) {
            transform.localScale = {1, 1, 1};
        } else {
            // Queued behind the swell: setting the size here directly would be overwritten by the
            // swell that is still to run.
            scale->AppendCallback([go, alive] {
                if (!alive.expired()) TransformOf(*go).localScale = {1, 1, 1};
            });
        }
    } else {
        scale->Append(DownScaleTime, scaleTo(1.0f));
    }
}

void RewardEarnView::Update() {
    if (!startedMoving_) return;
    // Without a delta source the step is 0 and the life does not run down.
    if (lifeTimeLeft_ > 0) lifeTimeLeft_ -= unscaledDelta_ ? unscaledDelta_() : 0.0f;
    if (lifeTimeLeft_ > 0) return;
    // Cleared first, so the object is handed over once even if Update runs again before it is
    // gone.
    startedMoving_ = false;
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    // The whole object goes (through the scene, which destroys it after this frame's pass).
    if (destroyer_) {
        destroyer_(*go);
    } else {
        go->SetActive(false);
    }
}

}  // namespace Views::Drops
