#pragma once
// Builds a holder from tables written inline in a test: every table of the game is present
// (empty unless the test gives rows), then the caches are set up, the rows customised and the
// post-customisation links made, as a real load does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/gamedata/GameDataSO.h"

namespace GameData::RecordKit {

using Json = nlohmann::json;
using Tables = std::vector<std::pair<std::string, Json>>;
using Texts = std::vector<std::pair<std::string, std::string>>;

// The class names of every record table (the "Text" table comes from the text file).
const std::vector<std::string>& AllTableNames();

std::unique_ptr<JsonObject::GameDataSO> Load(const Tables& tables, const Texts& texts = {},
                                             bool isServerModeTest = false);

}  // namespace GameData::RecordKit
