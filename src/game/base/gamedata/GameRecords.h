#pragma once
// Registration of the game's record types, family by family.
namespace GameData {
class RecordRegistry;
namespace JsonObject {
void RegisterGameRecords(RecordRegistry& registry);
}  // namespace JsonObject
}  // namespace GameData
