/*
 * Tests whether a party's field is empty, and opens the party screen with its enter button wired
 * to a function of the caller.
 */
#include "game/ui/battle/BattleEntry.h"

#include <memory>
#include <utility>

#include "contexts/WorldEntity.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"

namespace UI::BattleEntry {

bool FieldPlacesEmpty(const WorldEntity* party) {
    if (party == nullptr || !party->hasWorldPartyUnitEids()) return true;
    const auto& eids = party->worldPartyUnitEids().Value;
    // A negative eid marks an empty place. {-1, -1, 12} answers false at index 2, while a unit at
    // index 6 or later is not looked at.
    for (std::size_t i = 0; i < eids.size() && i < 6; ++i)
        if (eids[i] >= 0) return false;
    return true;
}

void OpenManagePartyForEntry(Engine::SceneObject& lobby, const std::string& partyID, std::function<bool()> tryEnter) {
    UIBattle* hub = UIBattle::Of(lobby);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("Party/ManageParty") : nullptr;
    auto* manage = menu != nullptr ? menu->GetComponent<BattleScreens::IManagePartyScreen>() : nullptr;
    if (manage == nullptr) return;
    manage->Open(partyID);
    manage->ShowButton(BattleScreens::IManagePartyScreen::REVERT | BattleScreens::IManagePartyScreen::ENTER);
    // The party screen outlives the lobby when the lobby closes first (on enter): the handler
    // holds the lobby weakly.
    auto alive = lobby.Weak();
    // `tryEnter` runs on each press while the lobby lives. Its answer is copied into the
    // predicate, which may be called after this handler has returned, so a capture by reference
    // would dangle.
    manage->OnEnterBattle().AddListener([alive, manage, tryEnter = std::move(tryEnter)] {
        if (alive.expired()) return;
        const bool entered = tryEnter();
        manage->SetIsBattleEnterable([entered] { return entered; });
    });
}

}  // namespace UI::BattleEntry
