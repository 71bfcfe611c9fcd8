#pragma once
// The template components of the tooltips and the carousel widgets, registered in the component
// registry under their class names, and the binding contracts of the tooltip templates.
namespace UI::Tooltip {

// Registers them once (later calls do nothing).
void RegisterTooltipTemplateTypes();

}  // namespace UI::Tooltip
