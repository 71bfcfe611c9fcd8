#pragma once

namespace UI::Hall {
// Registers the hero inventory's and the hall's components and their templates' contracts.
void RegisterHallTemplateTypes();
}  // namespace UI::Hall
