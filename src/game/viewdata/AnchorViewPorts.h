#pragma once
// What DADIDUZA's anchor reads of the presentation: the anchor's own view (the missile art's
// move speed and target anchor, and the reel-back speed the battle fixes when the anchor turns
// back). The thrower's and the target's views are the missile views' (`IMissileViews`). The
// anchor view of the field presentation provides these when a battle is drawn; the battle
// serves the same values from data when it is not, so a battle runs the same with or without
// rendering.
#include <cstdint>

#include "game/contexts/battle/BattleFieldTypes.h"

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

}  // namespace Battle::Kits
