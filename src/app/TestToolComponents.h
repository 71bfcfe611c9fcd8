#pragma once
// The component type names of the test tools, known to every build: a client built without the
// tools still tells a template's test-tool component for what it is (its template check names
// it and does not count it as a fault). The names are kept as hashes, so that such a client
// holds none of the tools' names (tools/release-check). A test of the test build keeps the list
// equal to the types the tools register.
#include <cstdint>
#include <span>
#include <string_view>

namespace App {

// The 64-bit FNV-1a hash of a name.
std::uint64_t ComponentNameHash(std::string_view name);
// The hashes of the test tools' component type names, sorted.
std::span<const std::uint64_t> TestToolComponentHashes();
bool IsTestToolComponent(std::string_view name);

}  // namespace App
