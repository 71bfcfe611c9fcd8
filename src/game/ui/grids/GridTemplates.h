#pragma once
// The grids' template components, registered in the component registry under their class
// names ("UI.IconGrids.UnitIconGrid", ..., the slot pool "UI.IconGrids.GridIconSlotPool" and
// "UI.IconGrids.IconSlotPoolPort", which serves the icon library's slot pool beside it):
// Viewport and IconSlotPoolObject are object references, Padding [left, right, top, bottom],
// IconSlotSize and Spacing [x, y], _fixedDimension "Width" or "Height".
namespace UI::IconGrids {

// Registers them once (later calls do nothing).
void RegisterGridTemplateTypes();

}  // namespace UI::IconGrids
