/*
 * Turns requests for short effects into pooled views, at once or after a delay. Delayed requests
 * and random groups become records in queue_; FixedStep counts them down on battle time and hands
 * due ones to the same ShowSimpleEffect that serves immediate requests. Shown records move to
 * spare_ for reuse by Enqueue, and showing_ keeps the one on show from being reused too early.
 * Listeners added by RegisterReadyListeners must come off through UnregisterReadyListeners while
 * the manager entities still live.
 */
#include "game/views/effect/BattleEffectController.h"

#include <stdexcept>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/GameConsts.h"
#include "game/views/GameObjectPools.h"
#include "game/views/SceneFind.h"
#include "game/views/effect/MissileEffectView.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/Random.h"

namespace Views::Effect {

BattleEffectController::BattleEffectController(Env env) : env_(std::move(env)) {}

// Touches no context: the owner removes the listeners while the contexts live.
BattleEffectController::~BattleEffectController() = default;

IGameObjectPoolController* BattleEffectController::Pools() const {
    return env_.pools != nullptr ? env_.pools : IGameObjectPoolController::Current();
}

float BattleEffectController::Random(float min, float max) const {
    return env_.random ? env_.random(min, max) : Engine::Random::General().Range(min, max);
}

// Remembers the entities it listens on, so that unregistering needs no second lookup by name.
// Names without a manager or listener entity are passed over, and without env_.battleManager
// nothing is registered.
void BattleEffectController::RegisterReadyListeners(const std::vector<std::string>& battleNames) {
    if (!env_.battleManager) return;
    for (const std::string& name : battleNames) {
        BattleManagerContext* btlMgr = env_.battleManager(name);
        BattleManagerEntity* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr;
        if (ui == nullptr) continue;
        ui->AddBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
        listeningOn_.push_back(ui);
    }
}

// Works on the stored raw pointers, so the entities must still exist. Clearing the list makes a
// second call do nothing.
void BattleEffectController::UnregisterReadyListeners() {
    for (BattleManagerEntity* ui : listeningOn_)
        if (ui->hasBtlMgrAnyStateReadyListener())
            ui->RemoveBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this), true);
    listeningOn_.clear();
}

SimpleEffectView* BattleEffectController::ShowSimpleEffect(Engine::SceneObject* parent, Vector2 pos, GameEnums::DirX faceDir,
                                                           const std::string& effID, const std::string& battleName, float scale,
                                                           float lifeTime, bool layeredByYPos) {
    if (effID.empty()) return nullptr;
    EffectData data;
    data.pos = pos;
    data.faceDirType = EffectFaceDirType::FollowUnit;
    data.faceDir = faceDir;
    data.scale = scale;
    data.lifeTime = lifeTime;
    data.prefabID = effID;
    data.startRandomFrame = false;
    data.behaviorType = EffectBehaviorType::Fixed;
    data.layeredByYPos = layeredByYPos;
    data.Initialize(battleName);
    return ShowSimpleEffect(data, parent, battleName);
}

SimpleEffectView* BattleEffectController::ShowSimpleEffect(const EffectData& data, Engine::SceneObject* parent,
                                                           const std::string& battleName) {
    // The option is asked before the behaviour checks further down, so with effects switched off
    // even a record with an unsupported behaviour returns null instead of throwing.
    const bool show = env_.showBattleEffect ? env_.showBattleEffect() : GameConsts::OptimizationValue::IsShowBattleEffect();
    if (!show) return nullptr;
    IGameObjectPoolController* pools = Pools();
    if (pools == nullptr || data.prefabID.empty()) return nullptr;
    const bool missile = data.behaviorType == EffectBehaviorType::DirectMissile;
    // Effect data asking for a behaviour the controller does not show is a fault of that data.
    if (data.behaviorType == EffectBehaviorType::CurvedMissile)
        throw std::logic_error("curved missile effects are not implemented");
    if (!missile && data.behaviorType != EffectBehaviorType::Fixed)
        throw std::out_of_range("behaviorType " + std::to_string(static_cast<std::int32_t>(data.behaviorType)));
    Engine::ObjectPool* pool = pools->GetPool(battleName, missile ? IGameObjectPoolController::Pool::MissileEffect
                                                                  : IGameObjectPoolController::Pool::SimpleEffect);
    if (pool == nullptr) return nullptr;
    Engine::SceneObject* object = pool->Get(data.prefabID);
    if (object == nullptr) return nullptr;
    // Parented before Initialize, which sets a local position: that position is meant relative to
    // this parent.
    if (parent != nullptr) object->SetParent(*parent, false);
    SimpleEffectView* view = nullptr;
    if (missile) {
        if (auto* m = object->GetComponent<MissileEffectView>()) {
            // The way of flight comes from _direction, the facing from faceDir. From x = 3 a
            // flight to the right ends at 28, one in another direction at -22; y stays the same,
            // so the flight is level.
            const float destX = data.behaviorData._direction == kFaceRight ? data.pos.x + kDirectMissileRange : data.pos.x - kDirectMissileRange;
            m->Initialize(battleName, data.pos, {destX, data.pos.y}, data.behaviorData.speed, data.faceDir, data.lifeTime,
                          data.startRandomFrame, data.layeredByYPos);
            view = m;
        }
    } else if (auto* s = object->GetComponent<SimpleEffectView>()) {
        s->Initialize(battleName, data.pos, data.faceDir, data.lifeTime, data.startRandomFrame, data.layeredByYPos, data.battleEntity);
        view = s;
    }
    if (view == nullptr) {
        // A container without an effect (no such template) goes straight back.
        pool->Return(data.prefabID, *object);
        return nullptr;
    }
    auto& transform = TransformOf(*object);
    // Multiplied into the scale the object already has. SimpleEffectView::Reset sets the scale
    // back to 1, so that a reused object does not carry the factor of its last effect.
    transform.localScale.x *= data.scale;
    transform.localScale.y *= data.scale;
    // Both calls need the initialized view: SetFadeout compares the start with the life time that
    // Initialize has set. Zero or less means not asked for.
    if (data.controlData.fadeOutStartTime > 0.0f) view->SetFadeout(data.controlData.fadeOutStartTime);
    if (data.controlData.ghostingDisableStartTime > 0.0f) view->SetGhostingDisable(data.controlData.ghostingDisableStartTime);
    return view;
}

void BattleEffectController::ShowSimpleEffectWithDelay(Engine::SceneObject* parent, Vector2 pos, GameEnums::DirX faceDir,
                                                       const std::string& effID, const std::string& battleName, float delay,
                                                       float scale, float lifeTime, bool layeredByYPos) {
    if (effID.empty()) return;  // would show nothing when due
    // The record is made in place, in a queue entry that keeps the room of an earlier one.
    Queued& q = Enqueue(delay, parent, battleName);
    EffectData& data = q.effect;
    data.pos = pos;
    data.behaviorType = EffectBehaviorType::Fixed;
    // A reused record still holds the values of its earlier effect, so the fields this call has no
    // argument for are cleared explicitly, here and below.
    data.behaviorData = {};
    data.faceDirType = EffectFaceDirType::FollowUnit;
    data.faceDir = faceDir;
    data.revisedPos = {};
    data.layeredByYPos = layeredByYPos;
    data.prefabID.assign(effID);
    data.scale = scale;
    data.lifeTime = lifeTime;
    data.startRandomFrame = false;
    data.controlData = {};
    data.battleEntity = nullptr;
    data.Initialize(battleName);
}

// Unlike the delayed call above, this does not run EffectData::Initialize, so the caller has to
// pass a record that is already initialized, as AddRandomEffects does.
void BattleEffectController::AddEffectData(const EffectData& effectData, float delay, Engine::SceneObject* parent,
                                           const std::string& battleName) {
    Enqueue(delay, parent, battleName).effect = effectData;
}

// A new last entry of the queue, from the records shown before (their strings keep their room),
// so that a steady fight's delayed effects allocate nothing.
BattleEffectController::Queued& BattleEffectController::Enqueue(float delay, Engine::SceneObject* parent,
                                                                const std::string& battleName) {
    // While a due record shows it is the last spare: a show that queues takes a new one.
    if (spare_.empty() || showing_) {
        queue_.emplace_back();
    } else {
        queue_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    // The reference holds only until queue_ next changes. A reused record still carries its old
    // effect, which both callers overwrite.
    Queued& q = queue_.back();
    q.timer = delay;
    if (parent != nullptr) {
        q.parent = parent->Weak();
    } else {
        q.parent.reset();
    }
    // Kept beside the weak reference to tell two cases apart: a null pointer means no parent was
    // asked for, and the effect still shows; a set pointer with an expired weak reference means
    // the parent has gone.
    q.parentPtr = parent;
    q.battleName.assign(battleName);
    return q;
}

void BattleEffectController::AddEffectGroup(const EditableEffectGroupData& group, Engine::SceneObject* parent,
                                            const std::string& battleName) {
    if (group.groupType != EffectGroupType::Random)
        throw std::out_of_range("groupType " + std::to_string(static_cast<std::int32_t>(group.groupType)));
    AddRandomEffects(group, parent, battleName);
}

BattleEffectController::Vector2 BattleEffectController::GetRandomPosInRect(Vector2 pos, float width, float height) const {
    const float x = Random(-width / 2.0f, width / 2.0f);
    const float y = Random(-height / 2.0f, height / 2.0f);
    return {pos.x + x, pos.y + y};
}

// Deals the effects out to the four quarters of the rectangle in turn, so that even a small group
// is spread, and picks a random point within the quarter. With effCount 6 the first two quarters
// get two effects each and the others one; zero or less queues nothing.
void BattleEffectController::AddRandomEffects(const EditableEffectGroupData& group, Engine::SceneObject* parent,
                                              const std::string& battleName) {
    const float cx = group.Pos().x, cy = group.Pos().y, w = group.width, h = group.height;
    for (std::int32_t i = 0; i < group.effCount; ++i) {
        Vector2 quarter;
        switch (i % 4) {
            case 0: quarter = {cx + w / 4, cy + h / 4}; break;
            case 1: quarter = {cx + w / 4, cy - h / 4}; break;
            case 2: quarter = {cx - w / 4, cy - h / 4}; break;
            default: quarter = {cx - w / 4, cy + h / 4}; break;
        }
        EffectData data;
        // With centre (10, 4), width 8 and height 4, effect 0 has the quarter centre (12, 5) and
        // lands at x 10 to 14 and y 4 to 6.
        data.pos = GetRandomPosInRect(quarter, w / 2, h / 2);
        data.revisedPos = group.revisedPos;
        data.layeredByYPos = group.layeredByYPos;
        data.faceDirType = group.faceDirType;
        data.faceDir = group.FaceDir();
        data.startRandomFrame = group.startRandomFrame;
        data.controlData = group.controlData;
        data.behaviorType = group.behaviorType;
        data.behaviorData = group.behaviorData;
        // An empty list leaves prefabID as the record starts with it. The pick uses the engine's
        // generator directly, even when env_.random supplies the other values.
        if (!group.prefabIDs.empty())
            data.prefabID = group.prefabIDs[static_cast<std::size_t>(Engine::Random::General().Range(0, static_cast<int>(group.prefabIDs.size())))];
        data.scale = Random(group.minScale, group.maxScale);
        data.lifeTime = Random(group.minLifeTime, group.maxLifeTime);
        data.Initialize(battleName);
        AddEffectData(data, Random(group.minDelay, group.maxDelay), parent, battleName);
    }
}

void BattleEffectController::AddWaveEffects(const EditableEffectGroupData&) { throw std::logic_error("wave effects are not implemented"); }
void BattleEffectController::AddAtOnceEffects(const EditableEffectGroupData&) {
    throw std::logic_error("at-once effects are not implemented");
}

std::size_t BattleEffectController::QueuedCount(const std::string& battleName) const {
    std::size_t n = 0;
    for (const auto& q : queue_) n += q.battleName == battleName ? 1 : 0;
    return n;
}

// Walks from the back, so erasing an entry shifts only ones already visited, and an entry appended
// by a show normally waits for the next step. A delay of 0.05 with steps of 0.02 goes 0.03, 0.01,
// -0.01 and shows at the third step.
void BattleEffectController::FixedStep(float deltaTime) {
    for (std::size_t k = queue_.size(); k-- > 0;) {
        if (k >= queue_.size()) continue;  // a show emptied part of the queue
        Queued& q = queue_[k];
        BattleManagerContext* btlMgr = env_.battleManager ? env_.battleManager(q.battleName) : nullptr;
        if (btlMgr != nullptr && btlMgr->isReadyToDeactivate()) continue;
        // A battle without a manager counts as running, so its entries still come due.
        const bool paused = btlMgr != nullptr && btlMgr->isBtlMgrPaused();
        q.timer -= paused ? 0.0f : deltaTime;
        if (q.timer > 0.0f) continue;
        // Moved out before the show, because a show may add or drop entries and so invalidate q.
        // The moved-from slot is then erased.
        spare_.push_back(std::move(q));
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(k));
        // A parent that has gone since shows nothing.
        const Queued& due = spare_.back();
        if (due.parentPtr != nullptr && due.parent.expired()) continue;
        // While this is set, Enqueue leaves spare_ alone, so due and the strings passed on from it
        // by reference stay valid through the call.
        showing_ = true;
        ShowSimpleEffect(due.effect, due.parentPtr, due.battleName);
        showing_ = false;
    }
}

void BattleEffectController::OnBtlMgrAnyStateReady(BattleManagerEntity* entity) {
    if (entity == nullptr) return;
    auto& btlMgr = static_cast<BattleManagerContext&>(entity->context());
    // Without a battle name there is no key to drop entries by, so the queue stays as it is.
    if (!btlMgr.hasBattleName()) return;
    DropQueued(btlMgr.battleName().Value);
}

void BattleEffectController::DropQueued(const std::string& battleName) {
    // battleName must not refer to a string inside queue_, since entries move while the comparison
    // is still running. Dropped records are destroyed, not kept in spare_.
    std::erase_if(queue_, [&](const Queued& q) { return q.battleName == battleName; });
}

}  // namespace Views::Effect
