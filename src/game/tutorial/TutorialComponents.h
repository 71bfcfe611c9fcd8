#pragma once
// The tutorial's template types (chapters, sections, pointers, the host's components) and the
// contract of the chapter templates of the package "tutorial". The client's template list calls
// it beside the interface's.
namespace ZR::Tutorial {

void RegisterTutorialTemplateTypes();

}  // namespace ZR::Tutorial
