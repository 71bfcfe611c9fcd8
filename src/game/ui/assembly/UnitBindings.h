#pragma once
// The unit detail screen's environment (the World, its unit helper, the clocks, sounds, toasts
// and modals of the hub) and the opener every held unit card reaches: it pushes the hub's kept
// unit detail menu and shows the unit with its navigation list. Bound with the other screens'
// environments, unbound with them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindUnitScreens(const ScreenBindings::Parts& parts);
void UnbindUnitScreens(Engine::ServiceSet& services);

// Opens the unit detail of a unit of a party; `hideNavigation` hides next and previous until
// the list is refreshed, `onClose` runs when the screen's close button closes it. False (and a
// log line) when the hub holds no unit detail screen.
bool OpenUnitDetail(Engine::ServiceSet* services, const std::string& partyID, std::int32_t unitEid,
                    const std::vector<std::int32_t>* navigation, bool hideNavigation, std::function<void()> onClose);

// Makes the shared unit view beside the hub when there is none yet (the unit detail and the zone
// info popup show its picture).
void EnsureUnitView(UIBattle& hub);

}  // namespace UI::Assembly
