#pragma once
// The frame widgets' hub operations carried out by the interface hub named in a service set
// (the interface assembly's); with no hub they do nothing.
#include "game/ui/controls/FrameEnv.h"
#include "platform/engine/Services.h"

namespace UI {

class UIBattleFrameHub final : public IFrameHub {
public:
    explicit UIBattleFrameHub(const Engine::ServiceSet* services) : services_(services) {}
    void OpenRequireUnlockToastMessage(const std::string& unlockID, std::int32_t skipCount) override;
    // A message popup whose every button reports its flag (the popup closes itself).
    void OpenMessagePopup(const std::string& textOrTextID, std::int32_t buttonFlags, const std::string& openSfx,
                          std::function<void(std::int32_t button)> onButton) override;
    void QuitApplication() override;
    // The view event on the bus, as the hub's own screens send it.
    void ShowBattleView(const std::string& battleName, bool show) override;
    void OpenContTestUI(const std::string& menuID) override;

private:
    const Engine::ServiceSet* services_;
};

}  // namespace UI
