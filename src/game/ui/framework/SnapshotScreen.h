#pragma once
// The account-snapshot screen of the test main scene as its scene screen drives it: shown and
// hidden with its element, its close button's click and its successful load. The screen itself
// belongs to the test tools, which make it in test builds (SceneEnv::makeSnapshotScreen); the
// scene screen only holds it through this interface.
#include "platform/engine/Controls.h"

namespace UI {

class ISnapshotScreen {
public:
    virtual ~ISnapshotScreen() = default;
    // Shows the screen and lists the snapshots afresh / hides it.
    virtual void ShowScreen() = 0;
    virtual void HideScreen() = 0;
    // The close button's click (none without a close button).
    virtual Engine::UIEvent<>* CloseClicked() = 0;
    // Raised after a successful load.
    virtual Engine::UIEvent<>& SnapshotLoadedEvent() = 0;
};

}  // namespace UI
