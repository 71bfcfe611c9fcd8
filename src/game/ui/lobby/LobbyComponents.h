#pragma once
// The template types of the main lobby, its progress map, zone flag row, prompts and the
// village's day-night switch, and the binding contracts of their templates. Once per process.
namespace UI {
void RegisterLobbyTemplateTypes();
}
