#pragma once
// What a click on a valuable's icon opens: a text tooltip (name and tooltip text) or, for some
// kinds, a detail popup pushed on the hub's modal stack. The popups fill themselves from the
// valuable; the hub's environment says how a modal is pushed and how a pushed popup is
// initialised. Every call works on the hub of a service set: the helper's environment, the
// hub's tooltip manager and modal stack.
#include <cstdint>
#include <functional>
#include <string>

#include "game/base/types/Valu.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Services.h"

namespace Meta {
class ValuQueries;
class TextService;
}  // namespace Meta

namespace UI {

class UIIconInfoHelper {
public:
    // The popups the helper opens.
    enum class Popup : std::int32_t {
        MultipleSelectReward = 0,   // "Inven/MultipleChoiceRewardBoxSingular", information only
        RandomReward = 1,           // "Dungeon/DungeonRandomRewardPopup"
        ScoreDetail = 2,            // "Concert/ConcertScoreDetailPopup", sell button hidden
        GearDetail = 3,             // "Gear/GearDetailInfoPopup", detail type VALU_OBJ
        MagicEnchantInfo = 4        // "Inven/InventoryUnavailablePopup", not information only
    };
    struct Env {
        const Meta::ValuQueries* valuQueries = nullptr;
        const Meta::TextService* text = nullptr;
        // Pushes a modal of the "ui" bundle; none when it cannot (unset: the hub's modal stack).
        std::function<Engine::SceneObject*(const std::string& subPath, bool forceDestroyPrevModals)> pushModal;
        // Initialises a pushed popup with the valuable.
        std::function<void(Popup popup, Engine::SceneObject& modal, const ZR::Types::Valu::ValuObj& valu)> initPopup;
    };
    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const Env& Of(const Where& where) {
        return Engine::ServiceOf<Env>(where);
    }

    static const char* PopupPath(Popup popup);
    // On the hub the pressed object lies under (else the one under the pointer).
    static void OpenInfoTooltipOrPopup(Engine::PointerEventData& eventData, const ZR::Types::Valu::ValuObj& valuObj);
    static void OpenInfoTooltipOrPopup(const Engine::ServiceSet* services, Engine::PointerEventData& eventData,
                                       const ZR::Types::Valu::ValuObj& valuObj);
    // Title: the valuable's name; description: its tooltip text, formatted with the amount when
    // it is 0 or more; at the pointer's screen position.
    static void OpenTextTooltip(const Engine::ServiceSet* services, Engine::PointerEventData& eventData,
                                const ZR::Types::Valu::ValuObj& valuObj, std::int64_t lDesc0Amount);
    static void OpenGearDetailInfoPopup(const Engine::ServiceSet* services, const ZR::Types::Valu::ValuObj& valuObj);
    static void OpenScoreDetailInfoPopup(const Engine::ServiceSet* services, const ZR::Types::Valu::ValuObj& valuObj);
    static void OpenMultipleSelectRewardPopup(const Engine::ServiceSet* services,
                                              const ZR::Types::Valu::ValuObj& valuObj, bool bForceDestoryPrevModal);
    static void OpenMagicEnchantInfoPopup(const Engine::ServiceSet* services, const ZR::Types::Valu::ValuObj& valuObj,
                                          bool bForceDestoryPrevModal);

private:
    static void Open(const Engine::ServiceSet* services, Popup popup, const ZR::Types::Valu::ValuObj& valuObj,
                     bool forceDestroyPrevModals);
};

}  // namespace UI
