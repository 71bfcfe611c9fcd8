#pragma once
// A pooled short effect on the battle field: it plays one effect template, follows an entity
// when it is bound to one, fades its skeleton out before its end and raises its life-time-
// finished event when it is done (its life time ran out on battle time, its entity was destroyed,
// its battle restarted while unbound, or the field ended it). The pool that made it listens to
// that event and takes it back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "contexts/BattleManagerComponents.h"
#include "game/contexts/battle/BattleFieldTypes.h"
#include "game/views/BattleViewBase.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/Tween.h"

class BattleEntity;
class BattleContext;

namespace Views {
class EntityLinkerComp;
class PositionEventHandler;
namespace Battle {
class IFaceDir;
}
}  // namespace Views

namespace Views::Effect {

class SimpleEffectView : public BattleViewBase, public IBtlMgrAnyStateReadyListener {
public:
    using Vector2 = ::Battle::Vector2;
    using LifeTimeFinishedHandler = std::function<void(Engine::SceneObject& object)>;
    // Life time of an unbound effect given none (0 or less).
    static constexpr float kMinimumLifeTime = 0.1f;
    // Depth of a layered effect from its height.
    static constexpr float kYToZRate = 3.0f;

    SimpleEffectView() = default;
    SimpleEffectView(const SimpleEffectView& other) : BattleViewBase(other), IBtlMgrAnyStateReadyListener() {}
    ~SimpleEffectView() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SimpleEffectView>(*this); }

    // Takes the face direction, the linker and the position handler of its own object.
    void Awake() override;
    // Once, by the pool that made the container: the effect instance under it.
    void SetEffect(const std::string& effectID, Engine::SceneObject& effect);
    void Initialize(const std::string& battleName, Vector2 pos, GameEnums::DirX faceDir, float lifeTime,
                    bool startRandomFrame, bool layeredByYPos, BattleEntity* battleEntity);

    void SetLifeTime(float lifeTime);
    void SetLocalPosition(Vector2 pos);
    void SetFaceDir(GameEnums::DirX faceDir);
    void SetStartRandomFrame(bool on);
    void SetLayerByYPos(bool on);
    void SetFadeout(float fadeOutStartTime);
    void SetGhostingDisable(float time);
    void DisableGhosting();
    // The named bone follower's position in the space of the view's parent; (0, 0) when unknown.
    Vector2 GetBonePosition(const std::string& boneName) const;
    void TriggerLifeTimeFinishedEvent();
    // The pool's return (replaces the do-nothing default).
    void SetLifeTimeFinishedHandler(LifeTimeFinishedHandler handler);

    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;
    // Unbinds and forgets the shown state; called by the pool before the container goes back.
    virtual void Reset();
    void Update() override;

    float lifeTime() const { return lifeTime_; }
    float fadeOutStartDelay() const { return fadeOutStartDelay_; }
    bool entityLinked() const { return entityLinked_; }
    bool layeredByYPos() const { return layeredByYPos_; }
    const std::string& effectID() const { return effectID_; }
    Engine::SceneObject* effectObject() const { return effObject_; }
    const Engine::TweenHandle& fadeTween() const { return tween_; }
    // Where the ready listeners registered (kept so a reset can remove them).
    bool listening() const { return listenerEntity_ != nullptr; }

protected:
    void RegisterListeners();
    void UnregisterListeners();
    // A rate of battle time of its own: the missile effect moves first.
    virtual void Advance(float dt) {}

    Battle::IFaceDir* faceDirComp_ = nullptr;
    EntityLinkerComp* entityLinkerComp_ = nullptr;
    PositionEventHandler* positionEventHandler_ = nullptr;
    float lifeTime_ = 0.0f;
    float fadeOutStartDelay_ = 0.0f;
    Engine::SceneObject* effObject_ = nullptr;
    std::string effectID_;
    Engine::TweenHandle tween_;
    Engine::TweenHandle ghostingCall_;
    std::map<std::string, Engine::BoneFollower*> dicBoneFollowers_;
    LifeTimeFinishedHandler lifeTimeFinished_ = [](Engine::SceneObject&) {};
    bool entityLinked_ = false;
    bool layeredByYPos_ = false;
    BattleManagerEntity* listenerEntity_ = nullptr;
    BattleContext* linkedBattle_ = nullptr;
    std::uint64_t destroyToken_ = 0;
};

}  // namespace Views::Effect
