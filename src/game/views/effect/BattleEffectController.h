#pragma once
// The single entry to show short battle effects: at once, after a delay on battle time (a queue
// worked off at each fixed step), or as a random group spread over a rectangle. Effects come
// from the battle's simple-effect and missile-effect pools; they return themselves.
//
// The queue keeps, per entry, the effect, its parent, its battle and the seconds left. An entry
// of a battle whose manager is paused does not count down, one of a battle about to be
// deactivated stays untouched, and a battle entering Ready drops its own entries (never another
// battle's). Entries belong to their battle: a battle switched off drops its own (`DropQueued`),
// so that what it queued last never shows over the battle that follows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"
#include "platform/engine/SceneObject.h"

class BattleManagerContext;

namespace Views {
class IGameObjectPoolController;
namespace Battle {
class UnitViewServices;
}
}  // namespace Views

namespace Views::Effect {

class SimpleEffectView;

// What an effect's art tells a flying effect (the missile art information implements it).
class IMissileSpinArt {
public:
    virtual ~IMissileSpinArt() = default;
    virtual float SpinSpeed() const = 0;
    virtual bool ApplyAngle() const = 0;
};

class BattleEffectController : public IBtlMgrAnyStateReadyListener {
public:
    using Vector2 = ::Battle::Vector2;
    // Distance a direct missile effect flies.
    static constexpr float kDirectMissileRange = 25.0f;

    struct Env {
        IGameObjectPoolController* pools = nullptr;  // none: the process-wide controller
        // The stored option "isShowBattleEffect" is 1 (default: the game's option).
        std::function<bool()> showBattleEffect;
        std::function<BattleManagerContext*(const std::string& battleName)> battleManager;
        // A uniform value in [min, max] of the engine's generator (default: the engine's).
        std::function<float(float min, float max)> random;
    };

    explicit BattleEffectController(Env env);
    ~BattleEffectController() override;
    BattleEffectController(const BattleEffectController&) = delete;
    BattleEffectController& operator=(const BattleEffectController&) = delete;

    // Listens for state Ready of every battle whose manager has a listener entity.
    void RegisterReadyListeners(const std::vector<std::string>& battleNames);
    void UnregisterReadyListeners();

    // None for an empty id, effects switched off, or an id without an effect template.
    SimpleEffectView* ShowSimpleEffect(Engine::SceneObject* parent, Vector2 pos, GameEnums::DirX faceDir,
                                       const std::string& effID, const std::string& battleName, float scale = 1.0f,
                                       float lifeTime = 5.0f, bool layeredByYPos = false);
    SimpleEffectView* ShowSimpleEffect(const EffectData& effectData, Engine::SceneObject* parent,
                                       const std::string& battleName);
    // Queues the same effect after a delay; an empty id queues nothing.
    void ShowSimpleEffectWithDelay(Engine::SceneObject* parent, Vector2 pos, GameEnums::DirX faceDir,
                                   const std::string& effID, const std::string& battleName, float delay,
                                   float scale = 1.0f, float lifeTime = 5.0f, bool layeredByYPos = false);
    void AddEffectData(const EffectData& effectData, float delay, Engine::SceneObject* parent,
                       const std::string& battleName);
    void AddEffectGroup(const EditableEffectGroupData& group, Engine::SceneObject* parent, const std::string& battleName);
    void AddRandomEffects(const EditableEffectGroupData& group, Engine::SceneObject* parent, const std::string& battleName);
    // The centre plus a uniform offset in [-width/2, width/2] × [-height/2, height/2].
    Vector2 GetRandomPosInRect(Vector2 pos, float width, float height) const;
    [[noreturn]] void AddWaveEffects(const EditableEffectGroupData& group);
    [[noreturn]] void AddAtOnceEffects(const EditableEffectGroupData& group);

    // One fixed step of the queue, last entry first.
    void FixedStep(float deltaTime);
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;

    // Drops the entries of one battle (the battle goes: switched off or started again).
    void DropQueued(const std::string& battleName);

    std::size_t QueuedCount() const { return queue_.size(); }
    std::size_t QueuedCount(const std::string& battleName) const;

private:
    struct Queued {
        float timer = 0;
        EffectData effect;
        std::weak_ptr<Engine::SceneObject> parent;
        Engine::SceneObject* parentPtr = nullptr;
        std::string battleName;
    };
    Queued& Enqueue(float delay, Engine::SceneObject* parent, const std::string& battleName);
    IGameObjectPoolController* Pools() const;
    float Random(float min, float max) const;

    Env env_;
    std::vector<Queued> queue_;
    std::vector<Queued> spare_;  // records shown, kept for the next entries
    bool showing_ = false;
    std::vector<BattleManagerEntity*> listeningOn_;
};

}  // namespace Views::Effect
