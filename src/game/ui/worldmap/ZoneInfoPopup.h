#pragma once
// The zone info popup: one main-campaign zone's stage number, the player's party power against
// the zone's recommended power, the zone's clear rewards and the shared unit view's picture. Its
// enter button raises the enter-zone event with the zone; the world map's flag that opened it
// switches the main battle to that zone. The enter button is hidden for the player's own zone.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace UI::WorldMap {

class ZoneInfoPopup : public UI::ModalUI {
public:
    ZoneInfoPopup() = default;
    ZoneInfoPopup(const ZoneInfoPopup& o)
        : UI::ModalUI(o),
          ZoneNumberText(o.ZoneNumberText),
          PowerText(o.PowerText),
          RecommendPowerText(o.RecommendPowerText),
          EnterButtonPanel(o.EnterButtonPanel),
          EnterButton(o.EnterButton),
          ValuCardGridRef(o.ValuCardGridRef),
          LookUnitRTRawImage(o.LookUnitRTRawImage),
          MOVE_AREA_FORTH_PHASE_HelpText(o.MOVE_AREA_FORTH_PHASE_HelpText),
          CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ZoneInfoPopup>(*this); }

    Engine::ObjectRef ZoneNumberText, PowerText, RecommendPowerText, EnterButtonPanel, EnterButton, ValuCardGridRef,
        LookUnitRTRawImage, MOVE_AREA_FORTH_PHASE_HelpText, CloseButton;
    // Raised by the enter button with the zone.
    Engine::UIEvent<std::int32_t> EnterZoneEvent;

    void Awake() override;
    // Shown: the shared unit view's picture, and "UI_POPUP". Hidden (a popup over it, or
    // closed): the unit view is given back empty, and "UI_CLOSE".
    void OnEnable() override;
    void OnDisable() override;
    void Init(std::int32_t zoneIndex);
    std::int32_t ZoneIndex() const { return _zoneIndex; }
    void OnClickEnterButton();
    void PlayClickEnterButtonSfx();
    void OnAndroidBackButton() override { CloseModal(); }

    // The recommended power's text: red ("D45B5BFF") when the party's power is below it.
    static std::string RecommendPowerMarkup(std::int64_t partyPower, std::int32_t recommended);

private:
    std::int32_t _zoneIndex = 0;
};

}  // namespace UI::WorldMap
