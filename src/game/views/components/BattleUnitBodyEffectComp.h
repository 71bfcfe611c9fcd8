#pragma once
// The effects that sit on a unit's body (auras, shield bubbles, marks, skill glows), keyed by
// effect id: each comes from the battle's body-effect pool, is placed and scaled on the body by
// the art settings on its object, pauses with the battle and goes back to the pool when its
// clear rule fires (after a time, at the end of a stun, with its owner entity, or only when
// cleared). An id holds at most one effect: adding it again ends the earlier one first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/views/BattleViewBase.h"
#include "game/views/GameObjectPools.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/UnitViewParts.h"
#include "platform/ecs/Event.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;
class BattleManagerEntity;
namespace Ecs {
class ContextBase;
class Entity;
}  // namespace Ecs

namespace Views::Components {

class UnitBodyBoneFollowerComp;

// Declared opaquely here; the battle's shared enumerations (game/viewdata/BattleEnums.h) define it.
using BodyEffectClearType = ::ZR::EntityView::BattleView::BodyEffectClearType;

// Its battle time, battle manager and pools come from the view's services (those of the unit
// view on the same object when it is given none of its own).
class BattleUnitBodyEffectComp : public BattleViewBase, public Battle::IUnitBodyEffects {
public:
    static constexpr float HUMAN_M_BODY_WIDTH = 0.56f;
    static constexpr float HUMAN_M_BODY_HEIGHT = 1.02f;

    struct Effect {
        std::string id;
        std::string prefabPath;
        Engine::SceneObject* effObj = nullptr;
        std::weak_ptr<Engine::SceneObject> alive;
        const UnitEffectArtInfo* effArtInfo = nullptr;
        BodyEffectClearType bodyEffectClearType{};
        float timeLeft = 0;
        std::int32_t entityID = -1;
    };

    BattleUnitBodyEffectComp() = default;
    // A copy (a new view object) starts with no effects, listeners or caches of its own.
    BattleUnitBodyEffectComp(const BattleUnitBodyEffectComp& other);
    ~BattleUnitBodyEffectComp() override;

    // The pools of the battle field; the process-wide controller when unset (none: nothing
    // shows).
    IGameObjectPoolController* poolController = nullptr;

    // Finds "bodyEffCont" below the view object.
    void Awake() override;
    // Caches the view object's bounding-box follower and bone follower (either may be missing).
    void Initialize() override;
    void PreparePool(const std::string& battleName) override;
    // Remembers the battle and listens to its battle manager's pause and unpause events.
    void InitializeBattleView(const std::string& battleName) override;
    // Stops listening; the live effects stay.
    void Reset() override;

    void AddEffect(const std::string& effID, const std::string& prefabPath, BodyEffectClearType clearType, BattleEntity* entity,
                   float duration, bool paused) override;
    void ClearEffect(const std::string& effID) override;
    void ClearEffects() override;
    void OnStunFinished() override;
    void EntityOnDestroyEntity(const Ecs::Entity& entity);

    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override { PauseAllEffects(); }
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override { ResumeAllEffects(); }
    void PauseAllEffects();
    void ResumeAllEffects();

    void SetPositionByBone(Engine::SceneObject& effObj, const std::string& boneName);
    float BodyWidth() const;
    float BodyHeight() const;

    // The per-frame step: bone followers re-placed, timed effects counted down.
    void Update() override;

    const std::vector<Effect>& effects() const { return effects_; }
    const Effect* Find(const std::string& effID) const;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleUnitBodyEffectComp>(*this); }

private:
    Engine::Vector3 BoxExtents() const;
    void AdoptViewServices();
    void CopyIds();
    // Keeps an ended effect's record (its texts' room) for the next effect.
    void Retire(Effect&& effect);
    void ForEachLiveObject(void (*fn)(Engine::SceneObject&));
    void WatchOwnerDestruction(BattleEntity& owner);
    void StopWatching();

    Engine::SceneObject* effCont_ = nullptr;
    std::vector<Effect> effects_;
    std::vector<Effect> spare_;  // records of ended effects
    std::vector<std::string> idBuffer_;
    // This frame's ids are the first idCount_ of idBuffer_.
    std::size_t idCount_ = 0;
    std::vector<std::string> missingTemplates_;  // templates the pool failed to load
    Engine::ObjectPool* effObjCache_ = nullptr;
    const Battle::IBoundingBoxFollower* boundingBoxFollower_ = nullptr;
    UnitBodyBoneFollowerComp* boneFollowerComp_ = nullptr;
    // The context whose entity destructions end EntityDestroyed effects; the flag outlives this
    // component, so a handler left on a context after it does nothing.
    Ecs::ContextBase* watched_ = nullptr;
    Ecs::HandlerToken watchToken_ = 0;
    std::shared_ptr<BattleUnitBodyEffectComp*> self_ = std::make_shared<BattleUnitBodyEffectComp*>(this);
};

}  // namespace Views::Components
