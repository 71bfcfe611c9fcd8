#pragma once
// The template components of the reward screens (the reward popups and the fly-in ships), and
// the binding contracts of the templates they bind ("ui" package).
namespace UI::Rewards {

// Registers the component types and the contracts (once; later calls do nothing).
void RegisterRewardTemplateTypes();

}  // namespace UI::Rewards
