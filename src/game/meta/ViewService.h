#pragma once
// Turns the battle logic's asset components into view objects: the view service listens for
// BattleAsset in every battle context and takes a pooled view for each, placed on the battle
// field and bound to the entity.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Meta {

class IViewService {
public:
    virtual ~IViewService() = default;
    virtual void InitBattleContextListeners() = 0;
    // unitIDCounts: unit id -> number of views to preload.
    virtual void PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts, const std::string& battleName,
                              bool hideLoadingWindow) = 0;
};

}  // namespace Meta
