#pragma once
// Texts set on a label, the one way every screen sets them: through the kit's localised text
// (the value is a text id, formatted with the values given) or on the engine's text as it is.
#include <initializer_list>
#include <span>
#include <string>

#include "game/base/text/Format.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::ScreenSteps {

// The object's localised text shows the text of the id (formatted with the values); an object
// with only an engine text shows the id itself. No object: nothing.
inline void SetText(Engine::SceneObject* o, const std::string& value,
                    std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>())
        lt->SetText(value, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// The object's engine text shows the text as it is, whatever else the object holds (a localised
// text on it is left alone). No object or no text: nothing.
inline void SetPlainText(Engine::SceneObject* o, const std::string& text) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

// The same on the object the reference names below the root (no root, or a reference that names
// nothing: nothing).
inline void SetPlainText(const Engine::SceneObject* root, const Engine::ObjectRef& ref, const std::string& text) {
    if (root != nullptr) SetPlainText(ref.Resolve(*root), text);
}

}  // namespace UI::ScreenSteps
