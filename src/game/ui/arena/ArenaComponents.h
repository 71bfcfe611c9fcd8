#pragma once

namespace UI::Arena {

// The arena screens' component types and binding contracts.
void RegisterArenaTemplateTypes();

}  // namespace UI::Arena
