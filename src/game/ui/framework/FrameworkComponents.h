#pragma once
// The template component types of the interface framework (texts, the dimming backgrounds, the
// message popup and its variants, the toast, the system popup layer, the screen spaces) and the
// binding contracts of the hub's templates. Registering twice changes nothing.
namespace UI {

void RegisterFrameworkTemplateTypes();

}  // namespace UI
