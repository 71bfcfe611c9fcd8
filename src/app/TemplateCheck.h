#pragma once
// The template check: every object template of the asset packages in a folder must read with
// the component types the client registers, and fulfil the binding contracts its screens
// declare. `zr_client check FOLDER` runs it; scripts/test runs it over the fixture packages.
#include <functional>
#include <string>

namespace App {

// Registers the component readers and binding contracts of every layer (once; later calls do
// nothing).
void RegisterTemplateTypes();
// Prints each fault; 0 when there is none, 1 otherwise.
int RunTemplateCheck(const std::string& folder, const std::function<void(const std::string&)>& print);
// Prints a line per registered component type: its template name, a tab and its class's
// mangled type name (`zr_client component-types`, which tools/reach-check reads).
void PrintComponentTypes(const std::function<void(const std::string&)>& print);

}  // namespace App
