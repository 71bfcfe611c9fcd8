#pragma once
// The walk over what the interface assembly binds: every environment, port and pool the
// client's screens reach, each named ("CardEnv.queries"), and whether the client left it
// unbound. The assembly test fails on any name this answers, so a screen whose port the
// client forgets fails before a player finds it doing nothing.
#include <string>
#include <vector>

class UIBattle;

namespace UI::Assembly {

// The unbound ones, in a fixed order; empty when the assembly bound everything. `hub` is the
// open interface hub (none: the hub's own ports are reported unbound).
std::vector<std::string> UnboundScreenPorts(const UIBattle* hub);

}  // namespace UI::Assembly
