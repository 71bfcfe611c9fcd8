#pragma once

namespace UI {

// The menu folder's template types and contracts (the one list: game/ui/TemplateTypes.h).
void RegisterMenuTemplateTypes();

}  // namespace UI
