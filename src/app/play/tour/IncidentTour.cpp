// The tour's stops of the incident dungeons.
#include "TourKit.h"

#include "game/ui/dungeon/IncidentBattle.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/world/WorldFacade.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <string>

namespace App::Tour {

void IncidentStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The incident dungeons from the expedition bar's first button (a first tap selects, a
    // second opens the incident menu); the gold incident's lobby, its battle fought to the
    // victory result, the auto-finish popup over the record just made, whose finish uses the
    // last play, and then the refill popup; the back key and the close buttons lead back.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    auto barButton = [h] { return ExpeditionBarButton(h, 0); };
    auto menu = [h] { return TopMenuOf<UI::Incident::IncidentDungeonMenu>(h); };
    auto menuShown = [h, menu] { return menu() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
    auto lobby = [h] { return TopMenuOf<UI::Incident::IncidentDungeonLobby>(h); };
    auto subShown = [h, lobby] { return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
    auto battle = [h] { return TopMenuOf<UI::Incident::IncidentDpsBattleUI>(h); };
    auto victory = [h] { return TopModalOf<UI::Incident::IncidentBattleVictoryResultBase>(h); };
    auto mopup = [h] { return TopModalOf<UI::Incident::AutoFinishIncidentDungeonPopup>(h); };
    auto charge = [h] { return TopModalOf<UI::Incident::RefillTicketPopup>(h); };
    // An account without a gold incident party cannot start a run (nor make the record the
    // auto finish needs): the tour leaves the lobby by the back key instead.
    auto noParty = [h] {
        World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
        return world == nullptr || world->GetUserParty("IncidentDps") == nullptr;
    };
    AddExpeditionBarSelection(stops, h, 0, "incident");
    stops.push_back({.templatePath = "Dungeon/Dungeon", .opener = barButton, .shown = menuShown});
    stops.push_back({.templatePath = "Dungeon/DungeonSub",
                     .opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->DpsDungeonButton) : nullptr; },
                     .shown = [lobby, subShown] { return subShown() && lobby()->ShownOpponents() > 0; }});
    // The battle screen up with its give-up button, and nothing over it.
    auto fighting = [h](UI::BattleUIBase* b) {
        Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
        return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    // A hero's kit shot at its moment on the field of the room's battle ("Incident/IncidentDpsBattle/D9"),
    // passed over where the room's party does not hold the hero.
    auto kitStop = [fighting, h](const std::string& battlePath, const std::string& party, const char* hero) {
        return TourStop{.templatePath = battlePath + "/" + hero,
                        .shown =
                            [fighting, h, hero = std::string(hero)] {
                                auto* b = TopMenuOf<UI::Incident::IncidentBattleUIBase>(h);
                                return fighting(b) && KitShows(b, hero);
                            },
                        .skip = [h, party, hero = std::string(hero)] { return !PartyFields(h, party, hero); }};
    };
    // Passed over also where `also` holds.
    auto orWhen = [](std::function<bool()> skip, std::function<bool()> also) {
        return [skip, also] { return skip() || also(); };
    };
    // The gold party walks up to the boss in ZIZUVADAZ's hops; the battle is shot once the party
    // has reached the boss, which waits at the far end, and the camera has brought the boss into
    // its view; then DADIDUZA's chain and D9's dig come in the fight.
    stops.push_back(kitStop("Incident/IncidentDpsBattle", "IncidentDps", "ZIZUVADAZ"));
    stops.back().skip = orWhen(stops.back().skip, noParty);
    stops.push_back({.templatePath = "Incident/IncidentDpsBattle", .shown = [h, battle, fighting] {
                         UI::Incident::IncidentDpsBattleUI* b = battle();
                         return fighting(b) && FrontsMet(b) && EnemiesInView(h, b);
                     }});
    stops.back().skip = noParty;
    // The first of the stops enters the battle by the lobby's enter button (after a kit passed
    // over, the next).
    auto enter = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; };
    auto inBattle = [battle] { return battle() != nullptr; };
    stops[stops.size() - 2].opener = enter;
    stops.back().opener = [enter, inBattle]() -> Engine::SceneObject* { return inBattle() ? nullptr : enter(); };
    for (const char* hero : {"DADIDUZA", "D9"}) {
        stops.push_back(kitStop("Incident/IncidentDpsBattle", "IncidentDps", hero));
        stops.back().skip = orWhen(stops.back().skip, noParty);
    }
    // The gold run is fought to its end; the result's buttons show after a moment.
    stops.push_back(
        {.templatePath = "Incident/IncidentDpsBattleVictoryResult",
         .shown =
             [h, victory] {
                 UI::Incident::IncidentBattleVictoryResultBase* r = victory();
                 Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                 return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
             },
         .closer = [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; },
         .left = subShown});
    stops.back().skip = noParty;
    stops.push_back(
        {.templatePath = "Dungeon/DungeonMopupPopup",
         .opener = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->AutoFinishButton) : nullptr; },
         .shown = [h, mopup] { return mopup() != nullptr && !mopup()->ShownRewards().empty() && Settled(h); }});
    stops.back().skip = noParty;
    stops.push_back(
        {.opener = [mopup] { return mopup() != nullptr ? RefOf(mopup(), mopup()->AutoFinishButton) : nullptr; },
         .shown = [h, mopup] { return mopup() == nullptr && TopModalOf<UI::ModalUI>(h) != nullptr && Settled(h); },
         .label = "tour: incident: a play finished without a battle"});
    stops.back().skip = noParty;
    stops.push_back({.openByBackKey = true, .shown = subShown, .label = "tour: incident: the rewards closed"});
    stops.back().skip = noParty;
    stops.push_back(
        {.templatePath = "Dungeon/DungeonChargePopup",
         .opener = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->RefillButton) : nullptr; },
         .shown = [h, charge] { return charge() != nullptr && charge()->ShownPrice().has_value() && Settled(h); },
         .closer = [charge] { return charge() != nullptr ? RefOf(charge(), charge()->CloseButton) : nullptr; },
         .left = subShown});
    stops.back().skip = noParty;
    stops.push_back({.openByBackKey = true, .shown = menuShown, .label = "tour: incident: back to the menu"});
    // The crystal and essence rooms (their openings are `scripts/run`'s extra tables): each
    // lobby, its battle fought to the victory result, whose home button leads back to the
    // lobby, and the back key to the menu. Passed over where the account has no party of the
    // kind or the game data no opening.
    struct OtherRoom {
        Engine::ObjectRef UI::Incident::IncidentDungeonMenu::*button;
        const char* prefix;
        const char* party;
        const char* battle;
        const char* result;
        bool defence;  // the party walks to defence places first: shot once it stands on them
    };
    for (const OtherRoom& room :
         {OtherRoom{&UI::Incident::IncidentDungeonMenu::SlimeDungeonButton, "inci_slime_crystal", "IncidentSlime",
                    "Incident/IncidentSlimeBattle", "Incident/IncidentSlimeBattleVictoryResult", false},
          OtherRoom{&UI::Incident::IncidentDungeonMenu::DefDungeonButton, "inci_def_essence", "IncidentDef",
                    "Incident/IncidentDefenseBattle", "Incident/IncidentDefenseBattleVictoryResult", true}}) {
        const std::string prefix = room.prefix, party = room.party;
        auto unreachable = [h, prefix, party] {
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
            return world == nullptr || world->GetUserParty(party) == nullptr ||
                   !UI::Incident::OpeningOf(*world, prefix).has_value();
        };
        auto anyBattle = [h] { return TopMenuOf<UI::Incident::IncidentBattleUIBase>(h); };
        auto button = room.button;
        const bool defence = room.defence;
        stops.push_back(
            {.opener = [menu, button] { return menu() != nullptr ? RefOf(menu(), menu()->*button) : nullptr; },
             .shown = subShown,
             .label = std::string("tour: incident: the ") + party + " lobby"});
        stops.back().skip = unreachable;
        stops.push_back(
            {.templatePath = room.battle,
             .opener = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; },
             .shown =
                 [h, anyBattle, defence] {
                     UI::Incident::IncidentBattleUIBase* b = anyBattle();
                     Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
                     // The slime run is shot once a slime to catch is in view, both once the
                     // first hits show on the field.
                     return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h) &&
                            (defence ? DefendersPlaced(b) : SomeEnemyInView(h, b)) && HitLanded(b);
                 }});
        stops.back().skip = unreachable;
        // The crystal party's kits: NKAHO's plants, HEIDI's skill and DOVI's chained sub-unit.
        if (party == "IncidentSlime")
            for (const char* hero : {"NKAHO", "HEIDI", "DOVI"}) {
                stops.push_back(kitStop(room.battle, party, hero));
                stops.back().skip = orWhen(stops.back().skip, unreachable);
            }
        stops.push_back(
            {.templatePath = room.result,
             .shown =
                 [h, victory] {
                     UI::Incident::IncidentBattleVictoryResultBase* r = victory();
                     Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                     return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                 },
             .closer = [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; },
             .left = subShown});
        stops.back().skip = unreachable;
        stops.push_back({.openByBackKey = true,
                         .shown = menuShown,
                         .label = std::string("tour: incident: back to the menu from ") + party});
        stops.back().skip = unreachable;
    }
    stops.push_back({.opener = [menu] { return menu() != nullptr ? RefOf(menu(), menu()->CloseButton) : nullptr; },
                     .shown = mapShown,
                     .label = "tour: incident: back to the map"});
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
