// The tour's stops of the abyss.
#include "TourKit.h"

#include "game/ui/battle/BattleUI.h"
#include "game/ui/dungeon/AbyssBattle.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/SceneObject.h"
#include "game/base/GameConsts.h"

namespace App::Tour {

void AbyssStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The abyss from the expedition bar's abyss button (a first tap selects, a second opens
    // its main screen once the floor view has loaded the floor's enemies); the buff reset
    // popup, whose reset makes a buff pick due, the pick with a kind chosen, the floor's lobby
    // with its buff list, the floor's battle fought to its victory result, the next floor given
    // up, then won, and the top floor lost to its defeat result.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    auto barButton = [h] { return ExpeditionBarButton(h, 1); };
    auto menu = [h] { return TopMenuOf<UI::Abyss::AbyssMenu>(h); };
    auto menuShown = [h, menu] {
        UI::Abyss::AbyssMenu* m = menu();
        return m != nullptr && m->FloorView() != nullptr && !m->FloorView()->IsLoading() && Settled(h) &&
               TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    auto pick = [h] { return TopModalOf<UI::Abyss::AbyssBattleBuffSelect>(h); };
    auto lobby = [h] { return TopMenuOf<UI::Abyss::AbyssLobby>(h); };
    auto battle = [h] { return TopMenuOf<UI::Abyss::AbyssBattleUI>(h); };
    AddExpeditionBarSelection(stops, h, 1, "abyss");
    stops.push_back({.templatePath = "Dungeon/DungeonAbyssMain", .opener = barButton, .shown = menuShown});
    stops.push_back({.templatePath = "Dungeon/ResetAbyssBuffPopup",
                     .opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ResetButton) : nullptr; },
                     .shown = [h] { return TopModalOf<UI::Abyss::ResetAbyssBuffPopup>(h) != nullptr && Settled(h); }});
    stops.push_back({.opener =
                         [h] {
                             auto* reset = TopModalOf<UI::Abyss::ResetAbyssBuffPopup>(h);
                             return reset != nullptr ? RefOf(reset, reset->ResetButton) : nullptr;
                         },
                     .shown = [h, pick] { return pick() != nullptr && Settled(h); },
                     .label = "tour: abyss: the buffs reset, a pick due"});
    stops.push_back(
        {.templatePath = "Room/AbyssBattleBuffSelect",
         .opener = [pick]() -> Engine::SceneObject* {
             auto* p = pick();
             Engine::SceneObject* t =
                 p != nullptr && !p->BuffToggles.empty() ? RefOf(p, p->BuffToggles.front()) : nullptr;
             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
         },
         .shown = [h, pick] { return pick() != nullptr && pick()->SelectedBuffType() == "TNK" && Settled(h); }});
    stops.push_back({.opener = [pick] { return pick() != nullptr ? RefOf(pick(), pick()->SelectButton) : nullptr; },
                     .shown = menuShown,
                     .label = "tour: abyss: the buff picked"});
    stops.push_back({.templatePath = "Dungeon/DungeonAbyss",
                     .opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ChallengeButton) : nullptr; },
                     .shown = [h, lobby] { return lobby() != nullptr && Settled(h); }});
    stops.push_back(
        {.templatePath = "Dungeon/DungeonBuffNuffPopupNew",
         .opener =
             [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->OpenAbyssBuffInfoPopupButton) : nullptr; },
         .shown = [h] { return TopModalOf<UI::M1DungeonEffectWindow>(h) != nullptr && Settled(h); },
         .closeByBackKey = true,
         .left = [h, lobby] { return lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); }});
    // No control opens the buff information popup: the tour opens it over the floor's lobby.
    auto infoOpened = std::make_shared<bool>(false);
    stops.push_back(
        {.templatePath = UI::Abyss::AbyssBuffInfoPopup::kTemplate,
         .shown =
             [h, lobby, infoOpened] {
                 if (!*infoOpened && lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h))
                     if (UI::UIBattle* hub = h.hub ? h.hub() : nullptr) {
                         hub->PushModal(std::string(UI::Abyss::AbyssBuffInfoPopup::kTemplate));
                         *infoOpened = true;
                     }
                 return TopModalOf<UI::Abyss::AbyssBuffInfoPopup>(h) != nullptr && Settled(h);
             },
         .closer =
             [h] {
                 auto* info = TopModalOf<UI::Abyss::AbyssBuffInfoPopup>(h);
                 return info != nullptr ? RefOf(info, info->CloseButton) : nullptr;
             },
         .left = [h, lobby] { return lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); }});
    // An account without an abyss party (the tests' fixture account) cannot start a floor:
    // the tour leaves the lobby by the back key instead.
    auto noParty = [h] {
        World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
        return world == nullptr || world->GetUserParty("Abyss") == nullptr;
    };
    stops.push_back({.openByBackKey = true, .shown = menuShown, .label = "tour: abyss: back from the lobby"});
    stops.back().skip = [noParty] { return !noParty(); };
    // The stops of a floor's fight: passed over without an abyss party.
    auto partyStop = [&stops, noParty](TourStop stop) {
        stop.skip = noParty;
        stops.push_back(std::move(stop));
    };
    auto battleShown = [h, battle] {
        UI::Abyss::AbyssBattleUI* b = battle();
        Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
        return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
    };
    auto victory = [h] { return TopModalOf<UI::Abyss::AbyssBattleVictoryResult>(h); };
    // The floor's fight is shot once its first hits show on the field.
    auto fightShown = [battleShown, battle] { return battleShown() && HitLanded(battle()); };
    partyStop({"Room/AbyssBattle",
               [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; }, false,
               fightShown, nullptr, false, nullptr});
    // The floor is fought to its end; the result's buttons show after a moment.
    partyStop({"Room/AbyssBattleVictoryResult", nullptr, false,
               [h, victory] {
                   UI::Abyss::AbyssBattleVictoryResult* r = victory();
                   Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                   return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
               },
               [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false,
               menuShown});
    auto floorLobby = [menu, lobby, h](const char* label) {
        return TourStop{
            .opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ChallengeButton) : nullptr; },
            .shown = [h, lobby] { return lobby() != nullptr && Settled(h); },
            .label = label};
    };
    auto floorBattle = [lobby, battleShown](const char* label) {
        return TourStop{
            .opener = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; },
            .shown = battleShown,
            .label = label};
    };
    // The give-up road: the next floor entered, the battle's give-up button opens the pause
    // popup, whose give-up ends the battle without a defeat result; the finish reply closes
    // the screen.
    auto pause = [h] { return TopModalOf<UI::Field::EntryBattlePausePopup>(h); };
    partyStop(floorLobby("tour: abyss: the next floor's lobby"));
    partyStop(floorBattle("tour: abyss: the next floor's battle"));
    partyStop({"EntryBattle/EntryBattlePausePopup",
               [battle] { return battle() != nullptr ? RefOf(battle(), battle()->GiveUpButton) : nullptr; }, false,
               [h, pause] { return pause() != nullptr && Settled(h); }, nullptr, false, nullptr});
    partyStop({"", [pause] { return pause() != nullptr ? RefOf(pause(), pause()->GiveUpButton) : nullptr; }, false,
               [h, battle, menu] {
                   return battle() == nullptr && menu() != nullptr && Settled(h) &&
                          TopModalOf<UI::ModalUI>(h) == nullptr;
               },
               nullptr, false, nullptr, 0, "tour: abyss: the floor given up, no defeat result"});
    // The given-up floor fought again and won; then the top floor (far too strong for the
    // party in the run's game data, tests/fixtures/expedition/AbyssStrongFloor.json) lost:
    // its defeat result's home ends the battle, and the finish reply closes the screen and
    // the result.
    partyStop(floorLobby("tour: abyss: the given-up floor's lobby"));
    partyStop(floorBattle("tour: abyss: the given-up floor's battle"));
    partyStop({"", nullptr, false,
               [h, victory] {
                   UI::Abyss::AbyssBattleVictoryResult* r = victory();
                   Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                   return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
               },
               [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false,
               menuShown, 0, "tour: abyss: the given-up floor won"});
    auto defeat = [h] { return TopModalOf<UI::Abyss::AbyssBattleDefeatResult>(h); };
    partyStop(floorLobby("tour: abyss: the strong floor's lobby"));
    partyStop(floorBattle("tour: abyss: the strong floor's battle"));
    partyStop({"Room/AbyssBattleDefeatResult", nullptr, false,
               [h, defeat] {
                   UI::Abyss::AbyssBattleDefeatResult* r = defeat();
                   Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                   return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
               },
               [defeat] { return defeat() != nullptr ? RefOf(defeat(), defeat()->homeButton) : nullptr; }, false,
               [h, battle, menuShown] { return battle() == nullptr && menuShown(); }});
    stops.push_back({.opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->BackButton) : nullptr; },
                     .shown = mapShown,
                     .label = "tour: abyss: back to the map"});
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
