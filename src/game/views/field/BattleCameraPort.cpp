/*
 * Passes two switches on to the wrapped camera component.
 */
#include "game/views/field/BattleCameraPort.h"

#include "game/views/camera/BattleFieldCameraZoom.h"
#include "platform/engine/Camera.h"

namespace Views::Field {

void BattleCameraPort::SetCameraEnabled(bool enabled) {
    if (Engine::Camera* camera = camera_.camera()) camera->enabled = enabled;
}

// A camera of another type than the zoom camera ignores the call, so callers need not check.
void BattleCameraPort::SetEnableFocus(bool enable) {
    if (auto* zoom = dynamic_cast<Camera::BattleFieldCameraZoom*>(&camera_)) zoom->enableFocus = enable;
}

}  // namespace Views::Field
