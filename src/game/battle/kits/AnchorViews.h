#pragma once
// What DADIDUZA's anchor reads of the presentation: the anchor's own view (the missile art's
// move speed and target anchor, and the reel-back speed the battle fixes when the anchor turns
// back). The thrower's and the target's views are the missile views' (`IMissileViews`). The
// anchor view of the field presentation provides these when a battle is drawn;
// `HeadlessAnchorViews` serves the same values from data when it is not, so a battle runs the
// same with or without rendering.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "contexts/BattleContext.h"

namespace Battle::Kits {

class IDADIDUZAAnchorView {
public:
    virtual ~IDADIDUZAAnchorView() = default;
    /// The missile art's move speed: 6 when it has none or one of 0 or less.
    virtual float GetMissileMoveSpeed() = 0;
    /// The offset of the point the anchor aims at on its target ((0, 0) without missile art).
    virtual Vector2 GetMissileTargetAnchor() = 0;
    /// The reel-back speed, written by the battle when the anchor turns back and read while it
    /// comes back.
    virtual float ReturnSpeed() const = 0;
    virtual void SetReturnSpeed(float speed) = 0;
};

/// The active anchor views of a battle's entities, by entity id; null when an anchor has none
/// (or its view is not active).
class IAnchorViews {
public:
    virtual ~IAnchorViews() = default;
    virtual IDADIDUZAAnchorView* AnchorView(std::int32_t anchorEid) = 0;
};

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
