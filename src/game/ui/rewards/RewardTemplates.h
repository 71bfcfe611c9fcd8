#pragma once
// The template components of the reward screens and the party boards, and the binding contracts
// of the templates they bind ("ui" package).
namespace UI::Rewards {

// Registers the component types and the contracts (once; later calls do nothing).
void RegisterRewardTemplateTypes();
// Registers only the region icon ("Common/RegionIcon/<region>"), which every unit card shows.
void RegisterRegionIconType();

}  // namespace UI::Rewards
