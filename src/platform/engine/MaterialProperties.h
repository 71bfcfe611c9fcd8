#pragma once
// Per-renderer material values, headless: a property block maps shader property names to
// colours, vectors or floats (all kept as four floats). A RendererProperties component stands
// for the renderer's block on its object: reading copies the block out, writing replaces it.
// Every write is counted and the last written block kept, so tests see what a caller drew.
#include <array>
#include <map>
#include <string>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct MaterialPropertyBlock {
    std::map<std::string, std::array<float, 4>> values;
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    void Set(const std::string& name, std::array<float, 4> v) { values[name] = v; }
    void SetFloat(const std::string& name, float v) { values[name] = {v, 0, 0, 0}; }
    std::array<float, 4> Get(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? std::array<float, 4>{0, 0, 0, 0} : it->second;
    }
    bool operator==(const MaterialPropertyBlock&) const = default;
};

class RendererProperties : public ComponentOf<RendererProperties> {
public:
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        block_ = block;
        ++writes_;
    }
    const MaterialPropertyBlock& block() const { return block_; }
    int writes() const { return writes_; }

private:
    MaterialPropertyBlock block_;
    int writes_ = 0;
};

}  // namespace Engine
