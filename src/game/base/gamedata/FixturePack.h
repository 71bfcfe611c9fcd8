#pragma once
// Packing a directory of table files into the two game-data files, and back. The directory
// holds tables/<ClassName>.json (each a table file {"table": ..., "rows": [...]}), optionally
// order.txt (one class name per line: the bundle's file order; otherwise by file name), and
// texts.json (the text file's form {"Text": [{"key": ..., "value": ...}]}).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/base/gamedata/Bundle.h"

namespace GameData {

struct PackedFiles {
    std::vector<std::uint8_t> dataCli;  // zlib of the FileBundle
    std::vector<std::uint8_t> dataTxt;  // zlib of the TextData
};

// Reads the directory into a bundle and texts; a file that is not JSON fails naming it.
FileBundle ReadFixtureBundle(const std::filesystem::path& dir);
TextData ReadFixtureTexts(const std::filesystem::path& dir);

PackedFiles PackFixtureDirectory(const std::filesystem::path& dir);

// Writes the bundle's tables and the texts as a fixture directory (pretty-printed JSON).
void UnpackToDirectory(const PackedFiles& files, const std::filesystem::path& dir);

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace GameData
