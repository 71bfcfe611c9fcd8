#include "TourSteps.h"

#include <algorithm>
#include <utility>

#include "tour/TourKit.h"

namespace App {

namespace {

// The screen families' tables, in the order the tour visits them: the lobby's own screens and
// the side menu's first, the expedition's dungeons, the heroes and gear, the village last (its
// stops end back on the main tab), then the test tools' screens of a test build.
constexpr Tour::TourFamily kFamilies[] = {
    Tour::LobbyStops,
    Tour::MailStops,
    Tour::FriendStops,
    Tour::ShopStops,
    Tour::WorldMapStops,
    Tour::NightmareStops,
    Tour::IncidentStops,
    Tour::AbyssStops,
    Tour::AssaultClashStops,
    Tour::ArenaStops,
    Tour::MissionStops,
    Tour::BeginnersQuestStops,
    Tour::EventEntryStops,
    Tour::EventPosterStops,
    Tour::HeroStops,
    Tour::SocialStops,
    Tour::GearStops,
    Tour::VillageStops,
    Tour::VillageBuildingStops,
    Tour::TestToolsStops,
};

Tour::TourTable TourStops(const TourHost& h) {
    Tour::TourTable stops;
    for (Tour::TourFamily family : kFamilies) family(stops, h);
    return stops;
}

}  // namespace

std::string TourShot(const std::string& templatePath) {
    std::string stem = templatePath;
    for (char& c : stem)
        if (c == '/') c = '-';
    return stem;
}

void AddTourSteps(ScriptedPlayer& player, const TourHost& h, std::vector<std::string>& shots) {
    for (Tour::TourStop& stop : TourStops(h)) {
        const std::string name = !stop.label.empty()         ? stop.label
                                 : stop.templatePath.empty() ? std::string("tour: back to the lobby")
                                                             : "tour: " + stop.templatePath;
        PlayStep open;
        open.name = name;
        open.clickTarget = stop.opener;
        open.backKey = stop.openByBackKey;
        open.holdSeconds = stop.holdSeconds;
        open.waitFor = !stop.label.empty()         ? stop.label
                       : stop.templatePath.empty() ? std::string("the lobby")
                                                   : stop.templatePath + " on screen";
        open.done = stop.shown;
        open.skip = stop.skip;
        // A screen opens within seconds; a stop that does not fails the tour with its name.
        open.realSeconds = std::min(h.stepRealSeconds, 30.0);
        open.gameSeconds = 1e9;  // the idle battle fights on meanwhile
        if (!stop.templatePath.empty()) {
            open.screenshot = stop.templatePath;
            // The list of shots grows as the steps happen.
            auto* list = &shots;
            const std::string path = stop.templatePath;
            auto shown = stop.shown;
            open.done = [shown, list, path, h] {
                if (!shown || !shown() || !Tour::Settled(h)) return false;
                list->push_back(path);
                return true;
            };
        }
        player.Add(std::move(open));
        if (!stop.left) continue;
        PlayStep leave;
        leave.name = name + " closed";
        leave.clickTarget = stop.closer;
        leave.backKey = stop.closeByBackKey;
        leave.waitFor = stop.templatePath + " closed";
        leave.done = stop.left;
        leave.skip = stop.skip;
        leave.realSeconds = std::min(h.stepRealSeconds, 30.0);
        leave.gameSeconds = 1e9;
        player.Add(std::move(leave));
    }
}

}  // namespace App
