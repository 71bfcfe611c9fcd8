#pragma once
// The template schema of the engine's interface controls and layout groups, registered in the
// component registry under their class names: "Button", "Toggle", "ToggleGroup", "Slider",
// "Scrollbar", "ScrollRect", "InputField", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "LayoutElement", "ContentSizeFitter" (the visual model's components are
// read by the asset package itself). Vectors are [x, y], rect offsets [left, right, top,
// bottom], enumerations their value names ("LeftToRight", "MiddleCenter", ...), a control's
// parts relative object paths. Every field is optional (the component's default).
#include <nlohmann/json_fwd.hpp>

namespace Engine {
class ScrollRect;
}

namespace Meta {

class ComponentFields;

// The scroll view's fields, for components that derive from it.
void ReadScrollRectFields(ComponentFields& f, Engine::ScrollRect& s);
void WriteScrollRectFields(const Engine::ScrollRect& s, nlohmann::json& out);

// Registers them (once; the registry calls it before its first lookup).
void RegisterInterfaceTemplateTypes();

}  // namespace Meta
