#pragma once

namespace UI::Arena {

// The arena screens' component types and binding contracts.
void RegisterArenaComponents();

}  // namespace UI::Arena
