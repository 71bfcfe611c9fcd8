#pragma once

namespace UI::VillageLibrary {
// Registers the library's and the collection book's components and their templates' contracts.
void RegisterLibraryTemplateTypes();
}  // namespace UI::VillageLibrary
