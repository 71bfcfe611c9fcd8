#pragma once
// The component types and binding contracts of the scene controllers, the title view, the
// pre-login popups and the option popups.
namespace UI {
void RegisterSceneTemplateTypes();
}
