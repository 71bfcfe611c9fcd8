#pragma once
// The small interfaces through which the battle root and the view events reach what lives
// elsewhere: the two battle cameras, the battle interface hub and the fade mask.
#include <string>

#include "platform/engine/SceneObject.h"

namespace Views::Field {

// A battle camera as the root switches it: its object is shown or hidden, its camera enabled
// or disabled, and it is set up for the battle shown.
class IBattleCamera {
public:
    virtual ~IBattleCamera() = default;
    virtual void SetupBattle(const std::string& battleName) = 0;
    virtual Engine::SceneObject* cameraObject() = 0;
    // Shows or hides the camera's object.
    virtual void SetObjectActive(bool active) {
        if (Engine::SceneObject* go = cameraObject()) go->SetActive(active);
    }
    virtual void SetCameraEnabled(bool enabled) = 0;
    // The entry camera focuses units; the idle camera ignores it.
    virtual void SetEnableFocus(bool enable) {}
};

// The battle interface hub.
class IBattleUi {
public:
    virtual ~IBattleUi() = default;
    virtual void ShowIdleBattleUI() = 0;
    virtual void HideIdleBattleUI() = 0;
    virtual bool IsAnyMenuModalWindowOpened() const = 0;
    virtual void CloseLoadingWindow(const std::string& openerID) = 0;
    virtual void RebootGame() = 0;
    // The valuable board's touch (through the event bus).
    virtual void SetValuBoardTouch(bool enabled) = 0;
};

// The full-screen mask over the battle field.
class IFadeMask {
public:
    virtual ~IFadeMask() = default;
    // Stops running and pending fades; transparent or fully opaque.
    virtual void ResetFadeMask(bool transparent) = 0;
    virtual void FadeIn() = 0;
    // To opaque, at once or after the mask's start interval.
    virtual void FadeOut(bool afterStartInterval) = 0;
};

}  // namespace Views::Field
