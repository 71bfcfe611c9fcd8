#pragma once
// The test tools' component types, which test scenes and templates place by name: the client
// registers them beside the interface's (App::RegisterTemplateTypes) when it is built with the
// test tools.
namespace Debug {

void RegisterDebugTemplateTypes();

}  // namespace Debug
