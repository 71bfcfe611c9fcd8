#pragma once
// The one list of the interface's registrations: every folder of the interface that defines
// template components or binding contracts registers them in one registration function of its
// own, and this list calls each of them once. The client, the template check (`zr_client
// check`) and the screen tests all register through it, so a template that reads in one reads
// in all three. A new folder adds its registration function here.
namespace UI {

void RegisterTemplateTypes();

}  // namespace UI
