/*
 * Shared checks, text lookups and small scene edits for the icon kinds. The two text functions ask
 * the text service found from the given object and fall back to the id, while the scene helpers
 * accept a null object and do nothing.
 */
#include "game/ui/icons/IconSupport.h"

#include "game/base/ZRException.h"
#include "game/base/types/Valu.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {

void CheckValuCategory(const char* cls, const ZR::Types::Valu::ValuObj& valu, std::string_view category) {
    if (valu.category != category) throw ZRException(std::string("setting ") + cls + " with " + valu.ToString());
}

void ThrowWrongInfo(const char* actual, const char* expected) {
    throw ZRException(std::string("IconInfo(") + actual + ") is not " + expected);
}

std::string FormatText(const Engine::SceneObject* at, std::string_view textID,
                       std::initializer_list<ZR::Text::FormatArg> args) {
    if (Meta::TextService* text = UI::TextEnv::Of(at).text) return text->Get(textID, args);
    try {
        // Without a service the id itself serves as the pattern; one that does not fit the values
        // comes back unfilled instead of throwing.
        return ZR::Text::Format(textID, args);
    } catch (const ZR::Text::FormatError&) {
        return std::string(textID);
    }
}

std::string PlainText(const Engine::SceneObject* at, std::string_view textID) {
    if (Meta::TextService* text = UI::TextEnv::Of(at).text) return text->Get(textID);
    return std::string(textID);
}

void SetTextOf(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

void SetChildrenActiveBelow(Engine::SceneObject* parent, std::int32_t count) {
    if (!parent) return;
    // The signed 64-bit comparison makes a negative count hide every child. With five children and
    // a count of 3, children 0 to 2 are active.
    for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->SetActive(static_cast<std::int64_t>(i) < count);
}

}  // namespace UI::Icons
