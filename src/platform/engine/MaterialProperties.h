#pragma once
// Per-renderer material values, headless: a property block maps shader property names to
// colours, vectors or floats (all kept as four floats). A RendererProperties component stands
// for the renderer's block on its object: reading copies the block out, writing replaces it.
// Every write is counted and the last written block kept, so tests see what a caller drew.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct MaterialPropertyBlock {
    // By name, in name order. A flat list: copying a block over another of as many names (what a
    // renderer's readers and writers do every frame) reuses the list's storage and allocates
    // nothing, where a tree would.
    std::vector<std::pair<std::string, std::array<float, 4>>> values;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Set(std::string_view name, std::array<float, 4> v) {
        const auto at = std::lower_bound(values.begin(), values.end(), name,
                                         [](const auto& entry, std::string_view n) { return entry.first < n; });
        if (at != values.end() && at->first == name) at->second = v;
        else values.emplace(at, std::string(name), v);
    }
    void SetFloat(std::string_view name, float v) { Set(name, {v, 0, 0, 0}); }
    std::array<float, 4> Get(std::string_view name) const {
        const auto* v = Find(name);
        return v == nullptr ? std::array<float, 4>{0, 0, 0, 0} : *v;
    }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    const std::array<float, 4>* Find(std::string_view name) const {
        const auto at = std::lower_bound(values.begin(), values.end(), name,
                                         [](const auto& entry, std::string_view n) { return entry.first < n; });
        return at != values.end() && at->first == name ? &at->second : nullptr;
    }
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
