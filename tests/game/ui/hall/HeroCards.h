#pragma once
// The hero inventory's grid as its tests read it, over the World of a screen rig: a unit by its
// guid, the guids in grid order, the card the grid shows for a unit, and a unit added to the
// account as the server's change list adds one.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/world/WorldInstService.h"

namespace HeroCards {

inline WorldEntity& Unit(WorldContext& w, const std::string& guid) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(w, guid);
    if (e == nullptr) throw std::runtime_error("no unit " + guid);
    return *e;
}

inline std::vector<std::string> GridGuids(WorldContext& w, const UI::CardSlots::UnitCardSlotGrid& grid) {
    std::vector<std::string> out;
    for (std::int32_t eid : grid.GetUnitEids())
        if (WorldEntity* e = ContextsExtensions::GetEntityWithId(w, eid)) out.push_back(e->worldUnitGuid().Value);
    return out;
}

inline Engine::SceneObject& CardOf(WorldContext& w, const UI::CardSlots::UnitCardSlotGrid& grid,
                                   const std::string& guid) {
    const std::int32_t eid = Unit(w, guid).id().Value;
    for (UI::UnitCard::UnitCard* card : grid.GetUnitCards())
        if (card->UnitEid() == eid) return *card->gameObject();
    throw std::runtime_error("no card shown for " + guid);
}

inline void AddUnit(World::IWorldInstService& inst, const std::string& guid, const std::string& typeID) {
    ZR::Res::Unit u;
    u.meta.typeID = typeID;
    u.meta.guid = guid;
    inst.CreateWorldInstUserUnit(u);
}

}  // namespace HeroCards
