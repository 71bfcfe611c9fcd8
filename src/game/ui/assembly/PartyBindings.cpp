#include "game/ui/assembly/PartyBindings.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/assembly/UnitBindings.h"

#include <string>
#include <utility>

#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/Log.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManageParty.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace UI::Assembly {
namespace {

// The instance prefix of an incident party's opening; empty for every other party.
std::string IncidentPrefix(const std::string& partyID) {
    if (partyID == "IncidentDef") return "inci_def_essence";
    if (partyID == "IncidentDps") return "inci_dps_gold";
    if (partyID == "IncidentSlime") return "inci_slime_crystal";
    return {};
}

// Whether the incident opening of the party has used all its plays. No open occurrence of it
// (the incident is closed) counts as no shortage: the lobby refuses such an entry itself.
bool IncidentTicketShortage(World::WorldFacade* world, const std::string& partyID) {
    if (!world) return false;
    const ZR::GameOpera::ContOpenQueries* contOpens = world->ContOpens();
    if (!contOpens) return false;
    const auto inst = contOpens->GetOpenInstWithInstPrefix("", ZR::GameOpera::ContOpenFeat::GDTimedDgn, IncidentPrefix(partyID),
                                                           world->GameTime());
    if (!inst || !inst->oContOpen) return false;
    const std::int32_t played = World::GetContOpenPlayCount(*world, inst->openID);
    return played >= World::GetRoomIncidentMaxPlayCount(*world, *inst->oContOpen, inst->openID);
}

}  // namespace

void BindPartyScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    UI::EventManager* bus = parts.bus;
    Engine::ServiceSet* services = parts.services;
    // The screen's environment as the screens' binding made it, completed here.
    auto base = Provided<UI::Party::ManagePartyEnvSource>(*services).make;
    Provide(*services, UI::Party::ManagePartyEnvSource{[env, bus, services, base] {
        UI::Party::ManagePartyEnv m = base ? base() : UI::Party::ManagePartyEnv{};
        m.openUnitDetail = [services](const std::string& partyID, std::int32_t unitEid,
                                      const std::vector<std::int32_t>& navigation, bool hideNavigation,
                                      std::function<void()> onClose) {
            OpenUnitDetail(services, partyID, unitEid, &navigation, hideNavigation, std::move(onClose));
        };
        // The hold effect listener of the screen plays the animation and calls back at its end;
        // with none listening the hold goes on at once.
        m.playHoldEffect = [bus](Engine::Vector2 position, std::function<void()> done) {
            if (!bus || bus->ListenerCount<UI::IHoldEffectAnimationEventHandler>() == 0) {
                if (done) done();
                return;
            }
            bus->TriggerEvent<UI::IHoldEffectAnimationEventHandler>(
                [&](UI::IHoldEffectAnimationEventHandler& h) { h.Play({position.x, position.y, 0}, done); });
        };
        m.stopHoldEffect = [bus] {
            if (bus) bus->TriggerEvent<UI::IHoldEffectAnimationEventHandler>([](UI::IHoldEffectAnimationEventHandler& h) { h.Stop(); });
        };
        m.openRequireUnlockToast = [services](const std::string& unlockID) {
            if (UIBattle* hub = UIBattle::Of(services)) hub->OpenRequireUnlockToastMessage(unlockID, 0);
        };
        World::WorldFacade* world = env ? env->world : nullptr;
        m.incidentTicketShortage = [world](const std::string& partyID) { return IncidentTicketShortage(world, partyID); };
        return m;
    }});
}

void UnbindPartyScreens(Engine::ServiceSet& services) { Withdraw<UI::Party::ManagePartyEnvSource>(services); }

}  // namespace UI::Assembly
