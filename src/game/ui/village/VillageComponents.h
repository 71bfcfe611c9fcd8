#pragma once

namespace UI::Village {
// Registers the village's components (the hub, the train station and its gacha screens) and their
// templates' contracts. Once per process.
void RegisterVillageTemplateTypes();
}  // namespace UI::Village
