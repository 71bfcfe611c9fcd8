#pragma once
// Registers the content-test console's component types and template contracts.
namespace Debug::Console {

void RegisterConsoleTemplateTypes();

}  // namespace Debug::Console
