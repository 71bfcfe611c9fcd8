/*
 * Resolves three battle services, each through the entity that holds its component. Where there is
 * no such entity, the call ends in an exception naming the component, so callers never get a null
 * for a service that is not registered yet.
 */
#include "contexts/BattleContext.h"
#include "game/base/ZRException.h"

namespace {
[[noreturn]] void MissingService(const BattleContext& context, const char* component) {
    throw ZR::ZRException("Battle context " + context.name() + " has no " + component +
                          " yet: the battle's services are registered when its systems initialise.");
}
}  // namespace

Battle::LogicService* BattleContext::LogicService() {
    BattleEntity* holder = battleLogicServiceEntity();
    // MissingService does not return, so holder is non-null below; the instance is passed on
    // exactly as stored.
    if (holder == nullptr) MissingService(*this, "BattleLogicService");
    return holder->battleLogicService().instance;
}

Battle::EntityManageService* BattleContext::EntityManageService() {
    BattleEntity* holder = battleEntityManageServiceEntity();
    if (holder == nullptr) MissingService(*this, "BattleEntityManageService");
    return holder->battleEntityManageService().instance;
}

EntityObjectLookup* BattleContext::ObjLookup() {
    BattleEntity* holder = battleObjectLookupServiceEntity();
    if (holder == nullptr) MissingService(*this, "BattleObjectLookupService");
    return holder->battleObjectLookupService().Instance;
}
