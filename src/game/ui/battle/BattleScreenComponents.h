#pragma once
// The template component types and binding contracts of the battle screens, the zone entry,
// the idle reward popup and the progress-map widgets. Registered once (later calls do nothing).
namespace UI {
void RegisterBattleScreenTemplateTypes();
}
