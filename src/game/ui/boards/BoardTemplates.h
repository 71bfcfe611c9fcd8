#pragma once
// Registers the boards' and gauges' template components and the binding contracts of their
// templates.
namespace UI::Boards {
void RegisterBoardTemplateTypes();
void RegisterBoardContracts();
}  // namespace UI::Boards
