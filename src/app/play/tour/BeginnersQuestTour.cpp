// The tour's stops of the beginner's quest.
#include "TourKit.h"

#include <algorithm>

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
    // The quest opens at the event's day as the client counts it from the event's first day; a
    // run that passes midnight opens it at its second day, so that day is the one to wait for.
    auto openedAtCurrentDay = [h, quest] {
        UI::SideMenu::BeginnersQuest* q = quest();
        UI::SideMenu::BeginnersQuestDayButtonList* days = q != nullptr ? q->Days() : nullptr;
        if (!Settled(h) || q == nullptr || q->Rows().empty()) return false;
        const int count = days != nullptr ? static_cast<int>(days->Count()) : 1;
        const int current = days != nullptr ? std::clamp(days->GetPassedDay(), 1, std::max(1, count)) : 1;
        return q->Day() == current;
    };
    stops.push_back({.templatePath = "Pub/BeginnerWelcomeQuest",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Record");
                     },
                     .shown = openedAtCurrentDay});
    stops.push_back({.templatePath = "Pub/BeginnerWelcomeQuest/Day2",
                     .opener = [quest]() -> Engine::SceneObject* {
                         UI::SideMenu::BeginnersQuest* q = quest();
                         return q != nullptr ? Below(q->gameObject(), "DayButtonList/Day2/ButtonPanel/Touch") : nullptr;
                     },
                     .shown = dayShown(2)});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
}

}  // namespace App::Tour
