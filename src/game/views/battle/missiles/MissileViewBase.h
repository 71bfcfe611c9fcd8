#pragma once
// What every missile view shares: the bound missile entity, the link to its battle, the
// companions on its root (entity linker, visibility), the art and sound tuning found below it,
// the destroyed event its pool listens to, and the hit presentation (effect and sound).
//
// A missile view draws on its own from a few entity events and its frame update; it never
// changes the battle. All its motion runs on battle time (0 while the battle is paused).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "contexts/BattleComponents.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/MissileViewPorts.h"
#include "game/contexts/battle/BattleFieldTypes.h"
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IBattleTargetView.h"
#include "game/views/IEntityView.h"
#include "game/views/MissileArtInfo.h"
#include "game/views/components/VisibleComp.h"
#include "platform/engine/AnimationCurve.h"

class BattleEntity;
class BattleContext;

namespace Views::Components {
class FaceDirComp;
}
namespace Views::Battle {
class BattleUnitView;
}

namespace Views::Battle::Missiles {

using ::Battle::Vector2;

// The depth of a missile on the field: (y - 0.1) x 3.
inline float MissileDepth(float y) { return (y - 0.1f) * 3.0f; }

// The signed angle in degrees from `from` to `to` (counter-clockwise positive).
float SignedAngle(Vector2 from, Vector2 to);

class MissileViewBase : public BattleViewBase, public IMissileEntityView, public IBattleMissileResultListener {
public:
    // The pool's return: called with the view's object when the bound entity is destroyed.
    using DestroyedHandler = std::function<void(MissileViewBase& sender, Engine::SceneObject* gameObject)>;

    MissileViewBase() = default;
    MissileViewBase(const MissileViewBase& other) : BattleViewBase(other) {}
    ~MissileViewBase() override;

    // Finds (or adds) the companions and the tuning below the root.
    void Awake() override;

    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEffectPath(const std::string& path) override { effectPath_ = path; }
    // The pool's return, raised with the view's object when the bound entity is destroyed.
    void SetEntityDestroyedHandler(IEntityView::DestroyedHandler handler) override { poolHandler_ = std::move(handler); }
    virtual Vector2 GetMissileTargetAnchor() const { return art_ != nullptr ? art_->TargetAnchor : Vector2{}; }
    virtual float GetMissileSpinSpeed() const { return art_ != nullptr ? art_->SpinSpeed : 0.0f; }
    virtual void UpdateMissileAngle(Vector2 direction) {}

    std::uint64_t SubscribeEntityDestroyed(DestroyedHandler handler);
    void UnsubscribeEntityDestroyed(std::uint64_t token);

    BattleEntity* entity() const { return entity_; }
    const std::string& effectPath() const { return effectPath_; }
    MissileArtInfo* missileArtInfo() const { return art_; }
    MissileSoundInfo* missileSoundInfo() const { return sound_; }
    bool IsShown() const { return visible_ == nullptr || visible_->Visible(); }

    void OnBattleMissileResult(BattleEntity* entity, bool isCritical, bool isHitShield, bool isSkill) override;

    // The effect id of a hit: the shield effect first, then (where the kind tells critical hits
    // apart) the critical effect, else the hit effect, each with its default.
    static const std::string& HitEffectID(const MissileArtInfo* art, bool isCritical, bool isHitShield,
                                          bool criticalApart);

protected:
    // The entity listeners of the kind (added at binding, removed at reset).
    virtual void AddEntityListeners(BattleEntity& entity) {}
    virtual void RemoveEntityListeners(BattleEntity& entity) {}
    // Where the hit effect shows (the root's local position by default).
    virtual Vector2 HitPosition() const;
    virtual bool CriticalApart() const { return true; }

    bool Valid() const { return linker_ != nullptr && linker_->IsValidBattleState(); }
    void SetShown(bool shown);
    void PlaceRoot(Vector2 p, float z);

    BattleEntity* EntityWithId(std::int32_t id) const;
    Engine::SceneObject* ObjectOf(std::int32_t id) const;
    BattleUnitView* UnitViewOf(std::int32_t id) const;
    // The attacker side of the view on the entity's object (a unit view), none without.
    ::Battle::Systems::IBattleAttackerView* AttackerViewOf(std::int32_t id) const;
    // The target's view, when its entity lives, is neither broken away nor banished, and its
    // view is shown.
    TargetViewState LiveTargetView(std::int32_t id) const;
    // The bone an attack leaves from: its custom start bone, else the attacker's shot bone.
    std::string ThrowBoneOf(const BattleEntity& missile, const BattleEntity& attacker) const;
    // Places the view at the attacker's shot point on the attacker's ground line and turns the
    // art (when given its facing component) the attacker's way; nothing without an attacker view.
    void PlaceAtAttackerShot(BattleEntity& missile, Components::FaceDirComp* artFaceDir);
    // A saved curve asset, none when it cannot be loaded.
    std::optional<Engine::AnimationCurve> LoadCurve(const std::string& path) const;
    void PlayHitSound(bool isSkill);

    BattleEntity* entity_ = nullptr;
    BattleContext* battle_ = nullptr;
    EntityLinkerComp* linker_ = nullptr;
    Components::VisibleComp* visible_ = nullptr;
    MissileArtInfo* art_ = nullptr;
    MissileSoundInfo* sound_ = nullptr;
    std::string effectPath_;

private:
    std::uint64_t destroyToken_ = 0;
    std::uint64_t nextToken_ = 1;
    std::map<std::uint64_t, DestroyedHandler> destroyed_;
    IEntityView::DestroyedHandler poolHandler_;
};

// Registers the decoder of saved curves ("Views.SavedCurve": {"keys": [{"time", "value",
// "inTangent", "outTangent"}]}) with the asset packages (once).
void RegisterSavedCurveAsset();

}  // namespace Views::Battle::Missiles
