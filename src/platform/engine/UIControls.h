#pragma once
// Interface controls, headless: a canvas that draws the interface objects below it, the
// rectangle of an interface object, and a text label with its colour. They keep the values a
// caller set, so tests see what would be drawn.
#include <string>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct Canvas : ComponentOf<Canvas> {
    bool enabled = true;
};

struct RectTransform : ComponentOf<RectTransform> {
    float width = 100, height = 100;
};

struct TextColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const TextColor&) const = default;
};

struct Text : ComponentOf<Text> {
    std::string text;
    TextColor color;
};

// An interface picture; only its tint is kept.
struct Image : ComponentOf<Image> {
    TextColor color;
};

}  // namespace Engine
