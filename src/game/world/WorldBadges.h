#pragma once
// Badge entities, one per target id: count badges ("c#...", counted by the client and marked
// dirty for a recount) and alert badges ("a#...", set by the server and turned off by the
// player's visit, locally at once and then on the server).
#include <string>

#include "game/world/WorldFacade.h"

namespace World {

namespace Badge {
enum class BadgeType : int32_t { Cont = 0, Alert = 1, NULL_ = 2 };

// A badge target id and its kind by prefix: "c#" count, "a#" alert, anything else none.
struct TargetID {
    BadgeType type = BadgeType::NULL_;
    std::string id;
    explicit TargetID(std::string targetID);
    const std::string& ToString() const { return id; }
};
}  // namespace Badge

// The entity of the target id; a new one is a dirty count badge at 0.
WorldEntity* GetBadgeContEntity(WorldFacade& f, const std::string& targetID);
// The entity of the target id; a new one is an alert badge that is off.
WorldEntity* GetBadgeAlertEntity(WorldFacade& f, const std::string& targetID);
// By the target's kind; none (and nothing made) for a target of neither kind.
WorldEntity* GetBadgeEntity(WorldFacade& f, const Badge::TargetID& targetID);
// Marks the count badge dirty; one already dirty is left as it is.
void SetContBadgeDirty(WorldFacade& f, const std::string& targetID);
// Switches an alert that is on off and sends "badge/turnOff"; the reply's change lists are
// applied whatever its result. An alert that is off (or new) sends nothing.
void TurnOffAlert(WorldFacade& f, const std::string& alertTargetID);

}  // namespace World
