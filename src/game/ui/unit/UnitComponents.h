#pragma once

namespace UI::Unit {

// The unit screens' component types and binding contracts.
void RegisterUnitTemplateTypes();

}  // namespace UI::Unit
