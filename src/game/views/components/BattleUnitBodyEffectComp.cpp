/*
 * Keeps a list of records that tie an effect id to a pooled scene object, and ends them from
 * several directions. AddEffect takes an object from the pool, places it and stores the record;
 * Update moves bone followers and counts timers; the stun and entity handlers pick records by
 * clear type. Single endings run through ClearEffect, which returns the object and passes the
 * record to a spare list. PreparePool and Initialize have to come before AddEffect: without a pool
 * nothing is added, and without a bounding-box follower the body measures zero.
 */
#include "game/views/components/BattleUnitBodyEffectComp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/ObjectUtil.h"
#include "game/viewdata/BattleEnums.h"
#include "game/base/ZRException.h"
#include "game/views/UnitViewParts.h"
#include "game/views/SceneFind.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/components/UnitBodyBoneFollowerComp.h"
#include "platform/ecs/Context.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Skeleton.h"

namespace Views::Components {

// Only the base part and poolController are copied. The other members take their in-class
// initialisers, so self_ is a fresh flag that points at the copy and is not shared with the
// source.
BattleUnitBodyEffectComp::BattleUnitBodyEffectComp(const BattleUnitBodyEffectComp& other)
    : BattleViewBase(other), Battle::IUnitBodyEffects(), poolController(other.poolController) {}

// The contexts may already be gone: the view resets the component (which stops its listening)
// before it lets the object go; a destruction handler left on a context finds the flag cleared.
BattleUnitBodyEffectComp::~BattleUnitBodyEffectComp() { *self_ = nullptr; }

void BattleUnitBodyEffectComp::Awake() {
    if (Engine::SceneObject* go = gameObject()) effCont_ = FindChildDeep(*go, BodyAssetContract::kBodyEffCont);
}

// Runs from both Initialize and InitializeBattleView, so services that appear on a sibling view
// between the two calls are still picked up. Services already held are kept, and the first sibling
// that has some wins.
void BattleUnitBodyEffectComp::AdoptViewServices() {
    Engine::SceneObject* go = gameObject();
    if (services_ || !go) return;
    for (const auto& c : go->components())
        if (auto* view = dynamic_cast<BattleViewBase*>(c.get()); view && view != this && view->services()) {
            services_ = view->services();
            return;
        }
}

void BattleUnitBodyEffectComp::Initialize() {
    Engine::SceneObject* go = gameObject();
    boundingBoxFollower_ = go ? go->GetComponent<Battle::IBoundingBoxFollower>() : nullptr;
    boneFollowerComp_ = go ? go->GetComponent<UnitBodyBoneFollowerComp>() : nullptr;
    AdoptViewServices();
}

void BattleUnitBodyEffectComp::PreparePool(const std::string& battleName) {
    IGameObjectPoolController* pools = poolController ? poolController : IGameObjectPoolController::Current();
    // With no controller at all, a pool fetched earlier stays in effObjCache_.
    if (pools) effObjCache_ = pools->GetPool(battleName, IGameObjectPoolController::Pool::BodyEffect);
}

void BattleUnitBodyEffectComp::InitializeBattleView(const std::string& battleName) {
    AdoptViewServices();
    battleName_ = battleName;
    RegisterPauseListeners();
}

void BattleUnitBodyEffectComp::Reset() {
    // Comes before the early return because AddEffect can start a destruction watch on a component
    // that has no battle name yet.
    StopWatching();
    if (battleName_.empty()) return;
    UnregisterPauseListeners();
    battleName_.clear();
}

// The pointer refers into effects_, so it holds only until the next effect is added or cleared.
const BattleUnitBodyEffectComp::Effect* BattleUnitBodyEffectComp::Find(const std::string& effID) const {
    auto it = std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.id == effID; });
    return it == effects_.end() ? nullptr : &*it;
}

Engine::Vector3 BattleUnitBodyEffectComp::BoxExtents() const {
    return boundingBoxFollower_ && boundingBoxFollower_->HasBox() ? boundingBoxFollower_->ExtentsLocal() : Engine::Vector3{};
}

// The box gives half extents, so doubling yields the full size; fabs keeps it positive when an
// extent is negative. An extent of 0.28 gives a width of 0.56, which is HUMAN_M_BODY_WIDTH.
float BattleUnitBodyEffectComp::BodyWidth() const { return std::fabs(2.0f * BoxExtents().x); }
float BattleUnitBodyEffectComp::BodyHeight() const { return std::fabs(2.0f * BoxExtents().y); }

void BattleUnitBodyEffectComp::AddEffect(const std::string& effID, const std::string& prefabPath, BodyEffectClearType clearType,
                                         BattleEntity* entity, float duration, bool paused) {
    // The earlier effect with this id ends even when the new template then turns out to be
    // missing.
    ClearEffect(effID);
    // A template the pool cannot load shows nothing; it is asked for once (a status effect comes
    // back at many hits, and each failed load would build its path and its error again).
    if (std::find(missingTemplates_.begin(), missingTemplates_.end(), prefabPath) != missingTemplates_.end()) return;
    Engine::SceneObject* obj = nullptr;
    try {
        obj = effObjCache_ ? effObjCache_->Get(prefabPath) : nullptr;
    } catch (const ZRException&) {
        missingTemplates_.push_back(prefabPath);
        return;
    }
    // A null result, unlike the exception, is not remembered, so the same path is asked for again
    // next time.
    if (!obj) return;
    if (effCont_ && obj->parent() != effCont_) {
        if (obj->parent()) obj->SetParent(*effCont_, false);
    }
    const UnitEffectArtInfo* art = obj->GetComponent<UnitEffectArtInfo>();
    if (art) {
        const float w = BodyWidth();
        const float h = BodyHeight();
        switch (art->artType) {
            case UnitEffectArtInfo::ArtType::RandomInBox: {
                Engine::Random& random = Engine::Random::General();
                // x spreads evenly around the body's middle line while y starts at 0 and goes up.
                // With RandomBoxRate (0.5, 0.8) on a body 0.56 wide and 1.02 high, x lies within
                // ±0.14 and y between 0 and 0.816.
                const float x = random.Range(-0.5f * art->RandomBoxRate.x, 0.5f * art->RandomBoxRate.x) * w;
                const float y = random.Range(0.0f, art->RandomBoxRate.y) * h;
                obj->SetLocalPosition({x, y, 0});
                break;
            }
            case UnitEffectArtInfo::ArtType::BoneFollow: SetPositionByBone(*obj, art->BoneName()); break;
            case UnitEffectArtInfo::ArtType::Anchor: obj->SetLocalPosition({art->Anchor.x * w, art->Anchor.y * h, 0}); break;
            default:
                throw std::out_of_range("UnitEffectArtInfo.artType " + std::to_string(static_cast<int>(art->artType)));
        }
        // Ratios to the reference body. A body 1.12 wide and 1.53 high gives fitW 2 and fitH 1.5,
        // so FitMin scales by 1.5 and FitMax by 2.
        const float fitW = BodyWidth() / HUMAN_M_BODY_WIDTH;
        const float fitH = BodyHeight() / HUMAN_M_BODY_HEIGHT;
        float k = 1.0f;
        switch (art->ScaleType) {
            case UnitEffectArtInfo::ScaleT::FitWidth: k = fitW; break;
            case UnitEffectArtInfo::ScaleT::FitHeight: k = fitH; break;
            case UnitEffectArtInfo::ScaleT::FitMin: k = std::min(fitW, fitH); break;
            case UnitEffectArtInfo::ScaleT::FitMax: k = std::max(fitW, fitH); break;
            default: k = 1.0f; break;
        }
        auto* transform = obj->GetComponent<Engine::LocalTransform>();
        if (!transform) transform = &obj->AddComponent<Engine::LocalTransform>();
        transform->localScale = {transform->localScale.x * k, transform->localScale.y * k, transform->localScale.z * k};
    }
    // A record of an ended effect keeps the room of its texts for the next one.
    Effect effect;
    if (!spare_.empty()) {
        effect = std::move(spare_.back());
        spare_.pop_back();
    }
    // Every field of the record is written here, so a reused one carries nothing over from its
    // former effect. A field added to Effect has to be set here too.
    effect.id.assign(effID);
    effect.prefabPath.assign(prefabPath);
    effect.effObj = obj;
    effect.alive = obj->Weak();
    effect.effArtInfo = art;
    effect.bodyEffectClearType = clearType;
    effect.timeLeft = duration;
    // EntityOnDestroyEntity derives its number by the same rule, and the two must stay alike or
    // owned effects would not be matched. Without an owner the value is -1.
    effect.entityID = entity ? (entity->hasId() ? entity->id().Value : entity->creationIndex()) : -1;
    effects_.push_back(std::move(effect));
    if (clearType == BodyEffectClearType::EntityDestroyed && entity) WatchOwnerDestruction(*entity);
    // Stops the new object together with the others, so an effect added during a pause waits for
    // the unpause event.
    if (paused && !(art && art->nonPausable)) PauseAllEffects();
}

void BattleUnitBodyEffectComp::ClearEffect(const std::string& effID) {
    if (effID.empty()) return;
    auto it = std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.id == effID; });
    if (it == effects_.end()) return;
    // The record leaves the list before the object is returned, so a return that calls back into
    // this component no longer finds the id.
    Effect effect = std::move(*it);
    effects_.erase(it);
    // effObj is a raw pointer and may dangle once the scene has destroyed the object, so alive is
    // tested before each use of it.
    if (!effect.alive.expired() && effObjCache_) effObjCache_->Return(effect.prefabPath, *effect.effObj);
    Retire(std::move(effect));
}

// AddEffect builds a new record only when the spare list is empty, so the list grows no longer
// than the largest number of effects held at once.
void BattleUnitBodyEffectComp::Retire(Effect&& effect) {
    effect.effObj = nullptr;
    effect.alive.reset();
    effect.effArtInfo = nullptr;
    spare_.push_back(std::move(effect));
}

// The ids are written over the buffer's strings, which keep their room from frame to frame.
void BattleUnitBodyEffectComp::CopyIds() {
    if (idBuffer_.size() < effects_.size()) idBuffer_.resize(effects_.size());
    idCount_ = effects_.size();
    for (std::size_t i = 0; i < idCount_; ++i) idBuffer_[i].assign(effects_[i].id);
}

// Every effect goes back to its pool, in order. The list is emptied first (a return that reaches
// this component finds none) and its room is kept for the next effects: a unit view is reset at
// every death.
void BattleUnitBodyEffectComp::ClearEffects() {
    std::vector<Effect> gone;
    gone.swap(effects_);
    for (Effect& effect : gone)
        if (!effect.alive.expired() && effObjCache_) effObjCache_->Return(effect.prefabPath, *effect.effObj);
    for (Effect& effect : gone) Retire(std::move(effect));
    gone.clear();
    // The emptied vector goes back only if no effect was added while the objects were being
    // returned; otherwise the swap would throw those new records away.
    if (effects_.empty()) effects_.swap(gone);
}

void BattleUnitBodyEffectComp::OnStunFinished() {
    // Ids are gathered first because ClearEffect erases from effects_, which would invalidate the
    // loop over it.
    std::vector<std::string> ids;
    for (const Effect& e : effects_)
        if (e.bodyEffectClearType == BodyEffectClearType::WhenStunFinished) ids.push_back(e.id);
    for (const std::string& id : ids) ClearEffect(id);
}

void BattleUnitBodyEffectComp::EntityOnDestroyEntity(const Ecs::Entity& entity) {
    const auto* battleEntity = dynamic_cast<const BattleEntity*>(&entity);
    // An owner with id 7 and creation index 42 was stored as 7 and is found as 7 here, provided
    // that it still has its id at this point. An entity that is no BattleEntity is matched by
    // creation index.
    const std::int32_t id = battleEntity && battleEntity->hasId() ? battleEntity->id().Value : entity.creationIndex();
    std::vector<std::string> ids;
    for (const Effect& e : effects_)
        if (e.bodyEffectClearType == BodyEffectClearType::EntityDestroyed && e.entityID == id) ids.push_back(e.id);
    for (const std::string& i : ids) ClearEffect(i);
}

void BattleUnitBodyEffectComp::WatchOwnerDestruction(BattleEntity& owner) {
    Ecs::ContextBase& context = owner.context();
    // One handler serves all owners in the same context, so a second owned effect adds no second
    // subscription. An owner from another context moves the watch there.
    if (watched_ == &context) return;
    StopWatching();
    watched_ = &context;
    // The handler holds a weak reference instead of this, so it neither keeps the flag alive nor
    // reaches a destroyed component.
    std::weak_ptr<BattleUnitBodyEffectComp*> self = self_;
    // Before the entity loses its components, so its id can still be read.
    watchToken_ = context.OnEntityWillBeDestroyed.Add([self](Ecs::ContextBase&, Ecs::Entity* e) {
        if (auto alive = self.lock())
            if (*alive && e) (*alive)->EntityOnDestroyEntity(*e);
    });
}

// watched_ is a raw pointer, so a watch has to be dropped while its context still exists. Without
// a watch the call does nothing.
void BattleUnitBodyEffectComp::StopWatching() {
    if (watched_) watched_->OnEntityWillBeDestroyed.Remove(watchToken_);
    watched_ = nullptr;
    watchToken_ = 0;
}

namespace {
void PauseObject(Engine::SceneObject& go) {
    for (Engine::ParticleEffect* p : go.GetComponentsInChildren<Engine::ParticleEffect>(false)) p->Pause();
    for (Engine::ParamAnimator* a : go.GetComponentsInChildren<Engine::ParamAnimator>(false)) a->SetSpeed(0);
    for (Engine::SkeletonAnimation* s : go.GetComponentsInChildren<Engine::SkeletonAnimation>(false)) s->timeScale = 0;
}
void ResumeObject(Engine::SceneObject& go) {
    for (Engine::ParticleEffect* p : go.GetComponentsInChildren<Engine::ParticleEffect>(false))
        if (p->isPaused()) p->Play();
    for (Engine::ParamAnimator* a : go.GetComponentsInChildren<Engine::ParamAnimator>(false)) a->SetSpeed(1);
    for (Engine::SkeletonAnimation* s : go.GetComponentsInChildren<Engine::SkeletonAnimation>(false)) s->timeScale = 1;
}
}  // namespace

// fn must not add or clear effects, since that would change effects_ under the loop.
void BattleUnitBodyEffectComp::ForEachLiveObject(void (*fn)(Engine::SceneObject&)) {
    for (const Effect& e : effects_)
        if (!e.alive.expired()) fn(*e.effObj);
}

void BattleUnitBodyEffectComp::PauseAllEffects() { ForEachLiveObject(&PauseObject); }
void BattleUnitBodyEffectComp::ResumeAllEffects() { ForEachLiveObject(&ResumeObject); }

// The bone's position is taken in the view object's space and used as the effect's local position
// with z at 0. Rotation and scale are overwritten from the bone as well. Without a bone follower
// the object stays as it was.
void BattleUnitBodyEffectComp::SetPositionByBone(Engine::SceneObject& effObj, const std::string& boneName) {
    if (!boneFollowerComp_ || !gameObject()) return;
    const Vector2 p = boneFollowerComp_->GetBonePositionIn(*gameObject(), boneName);
    effObj.SetLocalPosition({p.x, p.y, 0});
    auto* transform = effObj.GetComponent<Engine::LocalTransform>();
    if (!transform) transform = &effObj.AddComponent<Engine::LocalTransform>();
    transform->rotationZ = boneFollowerComp_->GetBoneRotation(boneName);
    transform->localScale = boneFollowerComp_->GetBoneScale(boneName);
}

void BattleUnitBodyEffectComp::Update() {
    // The loop walks a copy of the ids and looks each one up again, because ClearEffect shifts the
    // records. An id that has gone in the meantime is skipped.
    CopyIds();
    const float dt = GetBattleDeltaTime();
    // The buffer keeps its storage from frame to frame; nothing below changes it.
    for (std::size_t i = 0; i < idCount_; ++i) {
        const std::string& id = idBuffer_[i];
        auto it = std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.id == id; });
        if (it == effects_.end()) continue;
        if (!it->alive.expired() && it->effArtInfo && it->effArtInfo->artType == UnitEffectArtInfo::ArtType::BoneFollow)
            SetPositionByBone(*it->effObj, it->effArtInfo->BoneName());
        if (it->bodyEffectClearType != BodyEffectClearType::AfterTime) continue;
        // A duration of zero or less is never counted down, so such an effect stays until
        // something else clears it. With duration 0.05 and steps of 0.02 the time left goes 0.03,
        // 0.01, -0.01, and the third frame ends it.
        if (it->timeLeft > 0) {
            it->timeLeft -= dt;
            // Passes the buffer's id and not it->id, since ClearEffect moves the record out and
            // erases it. The iterator is dead afterwards.
            if (it->timeLeft <= 0) ClearEffect(id);
        }
    }
}

}  // namespace Views::Components
