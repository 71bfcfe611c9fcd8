#pragma once
// Registration of the game's record types, family by family.
namespace GameData {
class RecordRegistry;
namespace JsonObject {
void RegisterGameRecords(RecordRegistry& registry);
}  // namespace JsonObject
}  // namespace GameData

namespace GameData::JsonObject {
class IGameData;
// The links made after every table is customised: relics into their sets, story chapters into
// their books.
void LinkCustomizedTables(const IGameData& gameData);
}  // namespace GameData::JsonObject
