#pragma once
// The hall: the full-screen menu over the player's heroes with four tab panels (ascension,
// reset, decomposition, soul extraction). Exactly one tab is shown; its toggle names it in the
// subtitle. Leaving a tab hides its panel, which drops that panel's choice. The header's temple
// button opens the temple screen over the hall.
#include <memory>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Hall {

class Hall final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Hall/Hall";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Hall>(*this); }

    // Authored.
    Engine::ObjectRef SubTitleText, AscensionTabPanel, ResetTabPanel, DecompositionTabPanel, SoulExtractionTabPanel,
        AscensionTabToggle, ResetTabToggle, DecompositionTabToggle, SoulExtractionTabToggle;
    // The way into the temple (its ascend and reset boards) from the hall's header.
    Engine::ObjectRef TempleButton;
    // The header's way back out of the hall (as the back key).
    Engine::ObjectRef CloseButton;

    void Start() override;
    void OnAndroidBackButton() override;

    enum class Tab { Ascension, Reset, Decomposition, SoulExtraction };
    // Shows the tab's panel, hides the three others and names the tab in the subtitle.
    void ShowTab(Tab tab);
    // Pushes the temple screen and shows it on its ascend board.
    void OpenTemple();

private:
    bool started_ = false;
};

}  // namespace UI::Hall
