#pragma once
// Registers the icons' template components (with their editor-set fields) and the binding
// contracts of the icon templates.
namespace UI::Icons {
void RegisterIconTemplateTypes();
void RegisterIconContracts();
}  // namespace UI::Icons
