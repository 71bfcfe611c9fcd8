#pragma once
// The closed table of missile view classes, by missile kind. A missile's kind is read from the
// components of its entity; the class of each kind is compiled in, never looked up by name.
#include <cstdint>
#include <memory>

#include "game/views/IEntityView.h"

namespace Views::Cache {

enum class MissileType : std::int32_t {
    CurveFireAttack = 0,
    FollowFireAttack = 1,
    DropFireAttack = 2,
    CurveFireHeal = 3,
    DADIDUZAAnchorAttack = 4,
    FixedDestinationMissile = 5,
    None = 6,
};

class MissileViewRegistry {
public:
    // A new view component of the kind (an IMissileEntityView); none for None and for kinds whose
    // class is not built.
    static std::unique_ptr<Engine::Component> Create(MissileType type);
};

}  // namespace Views::Cache
