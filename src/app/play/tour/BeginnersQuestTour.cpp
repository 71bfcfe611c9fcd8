// The tour's stops of the beginner's quest.
#include "TourKit.h"

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void BeginnersQuestStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The beginner's quest from the side menu's record button at the event's current day, its
    // second day by its day button; the back key leaves it.
    auto quest = [h] { return TopMenuOf<UI::SideMenu::BeginnersQuest>(h); };
    auto dayShown = [h, quest](int day) {
        return [h, quest, day] {
            UI::SideMenu::BeginnersQuest* q = quest();
            return Settled(h) && q != nullptr && q->Day() == day && !q->Rows().empty();
        };
    };
    stops.push_back({.templatePath = "Pub/BeginnerWelcomeQuest",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Record");
                     },
                     .shown = dayShown(1)});
    stops.push_back({.templatePath = "Pub/BeginnerWelcomeQuest/Day2",
                     .opener = [quest]() -> Engine::SceneObject* {
                         UI::SideMenu::BeginnersQuest* q = quest();
                         return q != nullptr ? Below(q->gameObject(), "DayButtonList/Day2/ButtonPanel/Touch") : nullptr;
                     },
                     .shown = dayShown(2)});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
}

}  // namespace App::Tour
