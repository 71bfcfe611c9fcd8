// The tour's stops of the nightmare dungeon.
#include "TourKit.h"

#include <algorithm>
#include <cstdint>

#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void NightmareStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The nightmare dungeon from the expedition bar's nightmare button (a first tap selects
    // and moves the map, a second opens it once the bar has stopped); its challenge button
    // opens the stage's lobby; its close button leads back to the map.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    auto barButton = [h] { return ExpeditionBarButton(h, 4); };
    auto popup = [h] { return TopMenuOf<UI::NightmareDungeonPopup>(h); };
    auto popupShown = [h, popup] {
        return popup() != nullptr && popup()->Opened() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    AddExpeditionBarSelection(stops, h, 4, "nightmare");
    // An account that cleared stages last week meets last week's reward over the stage skip's
    // offer at the week's opening, and the tour takes the skip; after the skipped stages'
    // rewards the popup stands at the next group's stage, its curse announced and its weekly
    // reward so far. An account without last week's stages sees the popup at once.
    auto modal = [h] { return TopModalOf<UI::ModalUI>(h); };
    auto weekly = [h] { return TopModalOf<UI::NightmareDungeonWeeklyReward>(h); };
    auto skip = [h] { return TopMenuOf<UI::NightmareDungeonSkip>(h); };
    auto skipEnter = [h] { return TopModalOf<UI::NightmareDungeonSkipEnter>(h); };
    auto rewards = [h] { return TopModalOf<UI::CommonValuPopup>(h); };
    stops.push_back({.opener = barButton,
                     .shown =
                         [h, popup] {
                             return (popup() != nullptr && popup()->Opened() && Settled(h)) ||
                                    TopMenuOf<UI::NightmareDungeonSkip>(h) != nullptr;
                         },
                     .label = "tour: nightmare: the week opened"});
    stops.push_back(
        {.templatePath = UI::NightmareDungeonWeeklyReward::kTemplate,
         .shown = [weekly] { return weekly() != nullptr; },
         .closer = [weekly] { return weekly() != nullptr ? RefOf(weekly(), weekly()->CloseButton) : nullptr; },
         .left = [modal] { return modal() == nullptr; },
         .skip = [weekly] { return weekly() == nullptr; }});
    stops.push_back({.templatePath = UI::NightmareDungeonSkip::kTemplate,
                     .shown = [skip, modal] { return skip() != nullptr && modal() == nullptr; },
                     .closer = [skip] { return skip() != nullptr ? RefOf(skip(), skip()->SkipButton) : nullptr; },
                     .left = [skipEnter] { return skipEnter() != nullptr; },
                     .skip = [skip] { return skip() == nullptr; }});
    stops.push_back(
        {.templatePath = UI::NightmareDungeonSkipEnter::kTemplate,
         .shown = [skipEnter] { return skipEnter() != nullptr; },
         .closer =
             [skipEnter] { return skipEnter() != nullptr ? RefOf(skipEnter(), skipEnter()->SkipButton) : nullptr; },
         .left = [rewards] { return rewards() != nullptr; },
         .skip = [skipEnter] { return skipEnter() == nullptr; }});
    // The skipped stages' rewards; the back key closes them, and the popup plays the stage's
    // level-up and announces the new group's curse, which closes by itself.
    stops.push_back({.shown = [h, rewards] { return rewards() != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [rewards] { return rewards() == nullptr; },
                     .label = "tour: nightmare: the skipped stages' rewards",
                     .skip = [rewards] { return rewards() == nullptr; }});
    // The popup once its queued steps ran, with an icon for each group passed.
    auto settled = [h, popup, popupShown] {
        if (!popupShown() || popup()->PendingActions() != 0) return false;
        const UI::NightmareView v = UI::NightmareView::Now(HubServicesOf(h));
        const std::int32_t reached = std::min(v.nextStage, v.maxPlayStage);
        const std::int32_t passed = v.roomsPerGroup > 0 && reached > 0 ? (reached - 1) / v.roomsPerGroup : 0;
        const Engine::SceneObject* contents = popup()->Contents.Resolve(*popup()->gameObject());
        return contents != nullptr && static_cast<std::int32_t>(contents->childCount()) >= passed;
    };
    stops.push_back({.templatePath = "Dungeon/DungeonNightmareMain", .shown = settled});
    stops.push_back(
        {.templatePath = "Dungeon/NightmareDungeonLobby",
         .opener = [popup] { return popup() != nullptr ? RefOf(popup(), popup()->ChallengeButton) : nullptr; },
         .shown = [h] { return TopMenuOf<UI::NightmareDungeonLobby>(h) != nullptr && Settled(h); }});
    // The fixture account has no nightmare party (and its default party's archer is banned by
    // the fixture ladder): the tour leaves the lobby by the back key; NightmareClientTest
    // fights the stage.
    stops.push_back({.openByBackKey = true, .shown = popupShown, .label = "tour: nightmare: back to the popup"});
    stops.push_back({.opener = [popup] { return popup() != nullptr ? RefOf(popup(), popup()->CloseButton) : nullptr; },
                     .shown = mapShown,
                     .label = "tour: nightmare: back to the map"});
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
