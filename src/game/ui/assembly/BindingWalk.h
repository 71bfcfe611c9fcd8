#pragma once
// The walk over what the interface assembly binds: every environment, port and pool the
// client's screens reach, each named ("CardEnv.queries"), and whether the client left it
// unbound. The assembly test fails on any name this answers, so a screen whose port the
// client forgets fails before a player finds it doing nothing. An environment's members are
// walked by their declarations, so a member added to one is checked without being listed.
#include <string>
#include <vector>

namespace Engine {
class ServiceSet;
}

namespace UI::Assembly {

// The unbound ones, in a fixed order; empty when the assembly bound everything. `services` is
// the hub's service set (with no open hub in it, the hub's own ports are reported unbound).
std::vector<std::string> UnboundScreenPorts(const Engine::ServiceSet& services);

}  // namespace UI::Assembly
