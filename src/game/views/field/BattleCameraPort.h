#pragma once
// The battle root's view of one battle camera component: set-up, the camera object's activation
// (with the camera's enable and disable hooks), the camera itself and, for the entry camera,
// unit focus.
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/FieldPorts.h"

namespace Views::Field {

class BattleCameraPort final : public IBattleCamera {
public:
    explicit BattleCameraPort(Camera::BattleFieldCameraBase& camera) : camera_(camera) {}

    void SetupBattle(const std::string& battleName) override { camera_.SetupBattle(battleName); }
    Engine::SceneObject* cameraObject() override { return camera_.gameObject(); }
    void SetObjectActive(bool active) override { camera_.SetCameraActive(active); }
    void SetCameraEnabled(bool enabled) override;
    void SetEnableFocus(bool enable) override;
    Camera::BattleFieldCameraBase& camera() const { return camera_; }

private:
    Camera::BattleFieldCameraBase& camera_;
};

}  // namespace Views::Field
