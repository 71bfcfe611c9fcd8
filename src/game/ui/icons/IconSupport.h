#pragma once
// Helpers the icon kinds share in their sources (not for other folders).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/base/text/Format.h"
#include "platform/engine/EventSystem.h"

namespace ZR::Types::Valu {
class ValuObj;
}
namespace Engine {
class SceneObject;
}

namespace UI::Icons {

// Fails with ZRException "setting {cls} with {valu}" unless the valuable is of the category.
void CheckValuCategory(const char* cls, const ZR::Types::Valu::ValuObj& valu, std::string_view category);
// Fails with ZRException "IconInfo({actual}) is not {expected}".
[[noreturn]] void ThrowWrongInfo(const char* actual, const char* expected);
// The text of the id through the text service of the hub `at` was made under, filled with the
// values; without a service the id itself (filled when it is a pattern for them).
std::string FormatText(const Engine::SceneObject* at, std::string_view textID,
                       std::initializer_list<ZR::Text::FormatArg> args);
std::string PlainText(const Engine::SceneObject* at, std::string_view textID);
// Writes the text element of the object (when it has one).
void SetTextOf(Engine::SceneObject* object, const std::string& text);
// Shows the children of a parent up to a count (child i active exactly when i < count).
void SetChildrenActiveBelow(Engine::SceneObject* parent, std::int32_t count);

// The selection buttons of material-selection icons (item, cold gear, cold relic): the icon's
// click calls the increase callback with its index; the decrease button plays the click sound,
// raises the icon's decrease event and calls the decrease callback.
template <class IconT>
void SetupSelectionListeners(IconT& icon, std::function<void(std::int32_t)> increase, std::function<void(std::int32_t)> decrease) {
    IconT* self = &icon;
    icon.PointerClickEvent.AddListener([self](Engine::PointerEventData&) {
        if (self->m_funcOnClickIncrease) self->m_funcOnClickIncrease(self->Index);
    });
    icon.m_funcOnClickIncrease = std::move(increase);
    icon.m_funcOnClickDecrease = std::move(decrease);
}
template <class IconT, class Event>
void ClickDecrease(IconT& icon, Event& decreaseEvent, Engine::PointerEventData& e) {
    icon.PlaySfx(icon.ClickSfxID);
    decreaseEvent.Invoke(e);
    if (icon.m_funcOnClickDecrease) icon.m_funcOnClickDecrease(icon.Index);
}

}  // namespace UI::Icons
