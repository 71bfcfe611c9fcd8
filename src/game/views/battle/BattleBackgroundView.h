#pragma once
// The battle background and its parallax layers. A background is bound to the battle's
// background entity; it reads the battle camera (a story's own camera when one is given, else
// the camera the battle root shows) and tells its layers how far that camera stands from the
// field's centre and how far it is zoomed. A layer follows a share of that offset per axis
// (1 stays fixed on screen, 0 stays with the field) and grows with the zoom rate.
//
// The bazaar background also moves its two crowds along x with the spawners of the two teams.
#include <functional>

#include "contexts/BattleComponents.h"
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IEntityView.h"
#include "game/views/battle/EntityDestroyWatch.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Views::Camera {
class BattleFieldCameraBase;
}

namespace Views::Battle {

class BattleBackgroundView : public BattleViewBase, public IEntityView {
public:
    using CameraSource = std::function<Camera::BattleFieldCameraBase*()>;

    BattleBackgroundView() = default;
    BattleBackgroundView(const BattleBackgroundView& other) : BattleViewBase(other), IEntityView() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleBackgroundView>(*this); }

    // The camera the battle root shows, for every background without an override; the battle
    // root installs it (none: no camera).
    static void SetActiveCameraSource(CameraSource source) { ActiveCameraSource() = std::move(source); }

    void Awake() override;

    // The camera read: the override, else the battle root's active camera, else none.
    Camera::BattleFieldCameraBase* BattleFieldCamera() const;
    void SetBattleFieldCameraOverride(Camera::BattleFieldCameraBase* camera) { battleFieldCameraOverride_ = camera; }
    // The camera's local position less the field's centre in the background's space ((0, 0)
    // for the camera without one).
    ::Battle::Vector2 CameraOffsetFromCenter() const;
    float CameraSizeRate() const;

    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEntityDestroyedHandler(DestroyedHandler handler) override { destroyedHandler_ = std::move(handler); }
    void EntityOnDestroyEntity();

    EntityLinkerComp* entityLinkerComp() const { return entityLinkerComp_; }

protected:
    static CameraSource& ActiveCameraSource();

    EntityLinkerComp* entityLinkerComp_ = nullptr;
    Camera::BattleFieldCameraBase* battleFieldCameraOverride_ = nullptr;
    DestroyedHandler destroyedHandler_;
    EntityDestroyWatch destroyWatch_;
};

// A parallax layer below a background: it has no entity and runs every frame.
class BattleBGLayer : public BattleViewBase {
public:
    // Share of the camera offset followed, per axis.
    ::Battle::Vector2 FollowRate{0, 0};
    // Scale added per unit of the camera's size rate.
    float ScaleRate = 0;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleBGLayer>(*this); }
    // Finds the background among its parents and remembers where it was placed.
    void Awake() override;
    void Update() override;

    BattleBackgroundView* backgroundView() const { return backgroundView_; }

private:
    BattleBackgroundView* backgroundView_ = nullptr;
    ::Battle::Vector2 orgLocalPosition_;
    Engine::Vector3 orgLocalScale_{1, 1, 1};
};

// The bazaar background: the crowd of the player's side follows the user team's spawner, the
// other crowd the other spawners.
class BazaarBackgroundView : public BattleBackgroundView, public IPositionListener {
public:
    Engine::SceneObject* crowdLeft = nullptr;
    Engine::SceneObject* crowdRight = nullptr;
    // The crowds a template names (paths from the background's object), found when it wakes.
    Engine::ObjectRef crowdLeftRef, crowdRightRef;

    BazaarBackgroundView() = default;
    // A copy finds its crowds in its own object (a template's pointers would name the template's).
    BazaarBackgroundView(const BazaarBackgroundView& other)
        : BattleBackgroundView(other),
          IPositionListener(),
          crowdLeftRef(other.crowdLeftRef),
          crowdRightRef(other.crowdRightRef) {
        if (!crowdLeftRef.set) crowdLeft = other.crowdLeft;
        if (!crowdRightRef.set) crowdRight = other.crowdRight;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BazaarBackgroundView>(*this); }

    void Awake() override;

    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) override;

private:
    std::vector<BattleEntity*> spawners_;
};

}  // namespace Views::Battle
