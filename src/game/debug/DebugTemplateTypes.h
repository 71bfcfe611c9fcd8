#pragma once
// The test tools' component types, which test scenes and templates place by name: the client
// registers them beside the interface's (App::RegisterTemplateTypes) when it is built with the
// test tools.
#include <string>
#include <vector>

namespace Debug {

void RegisterDebugTemplateTypes();
// The component type names only the test tools register (sorted): what a client built without
// them does not know (App::IsTestToolComponent keeps that list in every build).
const std::vector<std::string>& DebugTemplateTypeNames();

}  // namespace Debug
