// The console's village buildings: the open ones listed, and one that may open opened at once
// and then on the server; a refusal closes it again unless the reply itself opened it.
#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/debug/console/DebugConsole.h"
#include "game/protocol/Catalogue.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

namespace Debug::Console {

void DebugConsole::ShowVillageOpens() {
    auto* f = World("vil-show-opens");
    if (f == nullptr) return;
    WorldContext& w = f->Context();
    const std::vector<std::string> opens =
        w.hasWorldHeroVillageOpens() ? w.worldHeroVillageOpens().Value : std::vector<std::string>{};
    std::string line = "open buildings (" + std::to_string(opens.size()) + "):";
    for (const std::string& id : opens) line += " " + id;
    Answer(line);
}

void DebugConsole::OpenVillageBuilding(std::string buildingID) {
    auto* f = World("vil-open");
    if (f == nullptr) return;
    if (::World::IsVillageBuildingOpen(*f, buildingID) || !::World::IsVillageBuildingOpenable(*f, buildingID)) {
        Answer("vil-open: " + buildingID + " is open already or cannot open yet");
        return;
    }
    ::World::OpenVillageBuilding(*f, buildingID);
    ZR::Param::OpenVillageBuilding prm;
    prm.buildingID = buildingID;
    ::World::ReplySteps<ZR::Endpoint::HeroOpenVillageBuilding> steps;
    steps.onSuccess = [say = Say(), buildingID](const auto&) { say("vil-open " + buildingID + ": opened"); };
    steps.onNotOK = [f, say = Say(), buildingID](const auto& reply) {
        f->ApplyChanges(reply);
        WorldContext& w = f->Context();
        if (w.hasWorldHeroVillageOpens()) {
            std::vector<std::string> opens = w.worldHeroVillageOpens().Value;
            const auto it = std::find(opens.begin(), opens.end(), buildingID);
            if (it != opens.end()) {
                opens.erase(it);
                w.ReplaceWorldHeroVillageOpens(std::move(opens));
            }
        }
        say("vil-open " + buildingID + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::HeroOpenVillageBuilding>(prm, std::move(steps));
}

}  // namespace Debug::Console
