#pragma once
// The renderers the battle field sorts by their kind: a sprite's, and a particle system's (a
// mesh renderer whose sorting fudge pushes it back among the renderers of its order).
#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace Engine {

struct SpriteRenderer : Renderer {
    // The sprite's tint (its alpha fades it).
    Color color;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }
};

struct ParticleSystemRenderer : MeshRenderer {
    float sortingFudge = 0;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystemRenderer>(*this); }
};

}  // namespace Engine
