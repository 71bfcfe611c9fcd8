#pragma once

namespace UI::Party {

// The party boards' template types and contracts (the one list: game/ui/TemplateTypes.h).
void RegisterPartyBoardTemplateTypes();
// Only the region icon ("Common/RegionIcon/<region>"), which every unit card shows.
void RegisterRegionIconType();

}  // namespace UI::Party
