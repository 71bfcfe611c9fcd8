#pragma once
// The anchor views of a battle without rendering: the values DADIDUZA's anchor reads of the
// presentation (`AnchorViewPorts.h`), served from data, so a battle runs the same with or
// without rendering.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "contexts/BattleContext.h"
#include "game/viewdata/AnchorViewPorts.h"

namespace Battle::Kits {

/// The anchor views of a battle without rendering: an anchor has a view once it is fired and
/// has its asset; its speed comes from the projectile's speed table (6 when it is not listed or
/// not positive) and its target anchor is zero.
class HeadlessAnchorViews final : public IAnchorViews {
public:
    /// `projectileSpeeds`: the missile speed of each projectile asset name.
    HeadlessAnchorViews(BattleContext& battle, std::map<std::string, float, std::less<>> projectileSpeeds);
    ~HeadlessAnchorViews() override;

    IDADIDUZAAnchorView* AnchorView(std::int32_t anchorEid) override;

private:
    class Anchor;
    BattleContext& battle_;
    std::map<std::string, float, std::less<>> speeds_;
    std::unordered_map<std::int32_t, std::unique_ptr<Anchor>> anchors_;
};

}  // namespace Battle::Kits
