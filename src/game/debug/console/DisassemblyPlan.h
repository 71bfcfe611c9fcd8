#pragma once
// Which units "bou-disassem" takes: the newest `count` (all of them when there are fewer), by
// creation date, newest first; none at all when any of those stands in a party.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Debug::Console {

struct DisassemblyUnit {
    double createDate = 0;
    bool inParty = false;
};

// The indices into `units` of the units taken, in the order they are taken.
std::vector<std::size_t> PlanDisassembly(const std::vector<DisassemblyUnit>& units, std::int32_t count);

}  // namespace Debug::Console
