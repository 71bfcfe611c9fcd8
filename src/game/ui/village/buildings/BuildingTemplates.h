#pragma once
// The template types and binding contracts of the village's building screens (the market).

namespace UI::Village {

void RegisterBuildingTemplateTypes();

}  // namespace UI::Village
