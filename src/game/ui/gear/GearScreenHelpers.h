#pragma once
// Small helpers the gear screens share: a text child's text, a World entity by id (of the World
// of the hub an object was made under) and the gear row of a gear entity.
#include <cstdint>
#include <string>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/gear/GearEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

// Sets the text of an object's text component; nothing without the object or the component.
using ScreenSteps::SetPlainText;

// The World entity of an id; none without a World or for a negative id. `at` is an object (or
// the service set a reply kept) of the hub whose World is read.
template <class Where>
WorldEntity* Entity(const Where& at, std::int32_t eid) {

    const GearEnv& env = GearEnv::Of(at);
    return env.world != nullptr && eid >= 0 ? ContextsExtensions::GetEntityWithId(env.world->Context(), eid) : nullptr;
}

// The gear row of a gear entity; none without the entity or its row.
inline const GameData::JsonObject::Gear* GearOf(const WorldEntity* gear) {
    return gear != nullptr && gear->hasWorldGDGear() ? gear->worldGDGear().GDGear : nullptr;
}

// The colour of a grade from the grade colour list; `fallback` without the list.
Engine::Color GradeColour(Engine::ServiceSet* at, GameEnums::GradeName grade, Engine::Color fallback = {1, 1, 1, 1});

}  // namespace UI::Gear
