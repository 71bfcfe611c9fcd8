/*
 * Finds badge entities through the context's target id index, creates them on first use and
 * changes their flags. The prefix of the id picks the kind, and the kind picks the components a
 * new entity starts with. Both creators look in the same index, so an existing entity comes back
 * as it is, whichever creator made it.
 */
#include "game/world/WorldBadges.h"

#include "contexts/WorldEntityIndices.h"

namespace World {

namespace Badge {
TargetID::TargetID(std::string targetID) : id(std::move(targetID)) {
    // With position 0, rfind can match only at the start, so this is a prefix test: "c#x" gives
    // Cont, while "xc#" keeps NULL_.
    if (id.rfind("c#", 0) == 0) {
        type = BadgeType::Cont;
    } else if (id.rfind("a#", 0) == 0) {
        type = BadgeType::Alert;
    }
}
}  // namespace Badge

WorldEntity* GetBadgeContEntity(WorldFacade& f, const std::string& targetID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldBadgeTargetID(f.Context(), targetID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldBadgeTargetID(targetID);
    e->AddWorldBadgeContNum(0);
    e->AddWorldBadgeContDirty(true);
    return e;
}

WorldEntity* GetBadgeAlertEntity(WorldFacade& f, const std::string& targetID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldBadgeTargetID(f.Context(), targetID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldBadgeTargetID(targetID);
    e->AddWorldBadgeAlertOn(false);
    return e;
}

WorldEntity* GetBadgeEntity(WorldFacade& f, const Badge::TargetID& targetID) {
    switch (targetID.type) {
        case Badge::BadgeType::Alert: return GetBadgeAlertEntity(f, targetID.id);
        case Badge::BadgeType::Cont: return GetBadgeContEntity(f, targetID.id);
        default: return nullptr;
    }
}

void SetContBadgeDirty(WorldFacade& f, const std::string& targetID) {
    WorldEntity* e = GetBadgeContEntity(f, targetID);
    if (e->hasWorldBadgeContDirty() && e->worldBadgeContDirty().Value) return;
    e->ReplaceWorldBadgeContDirty(true);
}

void TurnOffAlert(WorldFacade& f, const std::string& alertTargetID) {
    WorldEntity* e = GetBadgeAlertEntity(f, alertTargetID);
    if (!e->hasWorldBadgeAlertOn() || !e->worldBadgeAlertOn().Value) return;
    // The alert goes off before the request is sent, so a second call before the reply returns at
    // the check above.
    e->ReplaceWorldBadgeAlertOn(false);
    ZR::Param::BadgeTurnOff prm;
    prm.targetID = alertTargetID;
    ReplySteps<ZR::Endpoint::BadgeTurnOff> steps;
    steps.use = ReplyUse::OnContext;
    f.SendSeq<ZR::Endpoint::BadgeTurnOff>(prm, std::move(steps));
}

}  // namespace World
