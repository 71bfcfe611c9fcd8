#pragma once
// The component types and binding contracts of the scene controllers, the title view, the
// pre-login popups and the option popups.
namespace UI {
void RegisterSceneTemplateTypes();
#if ZR_TEST_TOOLS
// The test main scene's controller and view, with its view's contract: a test tool, registered
// with the test tools' types (Debug::RegisterDebugTemplateTypes).
void RegisterTestMainSceneTemplateTypes();
#endif
}
