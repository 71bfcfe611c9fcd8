// The village and the embassy: buildings, regions and their level syncs.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zrtools::fake {

namespace {

// ---- village buildings ---------------------------------------------------------------------

constexpr std::array<std::string_view, 7> kBuildings = {"market", "village_library", "hall", "station",
                                                        "concert", "embassy", "guild"};

// "hero/openVillageBuilding" {buildingID}: the building joins the account's open buildings
// ("hero" -> "village" -> "opens"); one already open stays open once. The client opens it in its
// own model first and reads no change list.
json OpenVillageBuilding(Call& c) {
    const auto id = StringField(c.prm, "buildingID");
    if (!id || std::find(kBuildings.begin(), kBuildings.end(), *id) == kBuildings.end()) return Reply("INVALID_PARAM");
    json& opens = c.player->account["hero"]["village"]["opens"];
    if (!opens.is_array()) opens = json::array();
    if (std::find(opens.begin(), opens.end(), json(*id)) == opens.end()) opens.push_back(*id);
    return ChangeReply();
}

}  // namespace

void RegisterVillageCommands(CommandTable& t) {
    // Village buildings.
    t.Add("hero/openVillageBuilding", Needs::Session, OpenVillageBuilding);
}

}  // namespace zrtools::fake
