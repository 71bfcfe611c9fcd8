#pragma once
// A line drawn through a list of points, headless: it keeps its points, its shared material
// and the texture scales of its own material instance, for a window backend to draw.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct TextureScale {
    float x = 1, y = 1;
    bool operator==(const TextureScale&) const = default;
};

struct LineRenderer : Renderer {
    std::string sharedMaterial;
    std::vector<Vector3> positions{Vector3{}, Vector3{}};
    // The texture scales of the renderer's own material instance, by texture property name.
    std::map<std::string, TextureScale> materialTextureScales;

    void SetPosition(std::size_t index, Vector3 p) {
        if (index >= positions.size()) positions.resize(index + 1);
        positions[index] = p;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }
};

}  // namespace Engine
