#pragma once
// What every family's tour table is written with: the stop (a row of a table) and the looks at
// the hub a stop's opener and checks are made of.
//
// A family's table is a function `<Family>Stops(stops, h)` in its own file of this folder,
// which appends its rows in the order the tour visits them, each row written with designated
// initialisers (`{.templatePath = "Mailbox/Mailbox", .opener = ..., .shown = ...}`). A new screen
// of a family is a new row in that family's file; a new family is a new file and one line in
// the tour's list of families (TourSteps.cpp).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TourSteps.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Services.h"

class BattleContext;

namespace Engine {
class Button;
class Component;
class ObjectRef;
class SceneObject;
}  // namespace Engine

namespace UI {
class BattleUIBase;
}
namespace UI::WorldMap {
class NewWorldMap;
}
namespace UI::Village {
class VillageUI;
}

namespace App::Tour {

// One screen of the tour: its template, the click (or back key) that opens it and the one that
// leaves it. A stop without an opener is shot where the tour stands; one without a way out is
// left open for the next stop, which opens from it. Every field has its default, so a row
// names only what it sets.
struct TourStop {
    std::string templatePath = {};
    std::function<Engine::SceneObject*()> opener = {};
    bool openByBackKey = false;
    std::function<bool()> shown = {};
    std::function<Engine::SceneObject*()> closer = {};
    bool closeByBackKey = false;
    std::function<bool()> left = {};
    // Real seconds the opener is held (a hold on a card); 0: a click.
    double holdSeconds = 0;
    // The step's name when it shoots no screen (none: "back to the lobby").
    std::string label = {};
    // When it answers true the stop is passed over (a screen the account cannot reach).
    std::function<bool()> skip = {};
};

using TourTable = std::vector<TourStop>;

// The families' tables, in the order the tour visits them (TourSteps.cpp lists them).
using TourFamily = void (*)(TourTable& stops, const TourHost& h);

// The service set of the hub while it is open (none otherwise): the screens' environments.
inline Engine::ServiceSet* HubServicesOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? Engine::ServicesOf(*hub) : nullptr;
}

template <class T>
T* TopModalOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopModal()) : nullptr;
}

template <class T>
T* TopMenuOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopMenu()) : nullptr;
}

// The lobby shows over the idle battle with no menu or modal on it.
std::function<bool()> LobbyShownOf(const TourHost& h);

// The account stands at the game's last zone, where the lobby offers no zone to enter: the
// stops reached through the zone entry popup are passed over then.
std::function<bool()> NoZoneAheadOf(const TourHost& h);

// The zone entry popup shows over the lobby with its enter button reachable.
std::function<bool()> ZonePopupShownOf(const TourHost& h);

// Party management is the top menu, at rest.
std::function<bool()> ManagePartyShownOf(const TourHost& h);

// Nothing is opening or loading: the top menu's and modal's opening animations are over, no
// loading window or connecting mark covers the screen (a screen that asks the server first
// shows its data then).
// A battle screen's party panel makes its cards one a frame: it is settled once all are in
// their slots.
bool Settled(const TourHost& h);
// No toast is showing: a screen that greets the player with one is shot once it has passed.
bool NoToast(const TourHost& h);

// The two sides of the battle under a battle screen have met: a unit of the user team stands
// within a few field units of an enemy in combat that has been hit. The camera follows the
// front.
bool FrontsMet(const UI::BattleUIBase* screen);

// Every enemy of the battle under a battle screen that is in combat stands inside the entry
// battles' camera view: the camera trails the fronts, and a boss at the field's far end comes
// into its view a moment after the fronts meet.
bool EnemiesInView(const TourHost& h, const UI::BattleUIBase* screen);

// The party of a defence battle stands on its places: every user unit is in combat, those
// walking to their places have stopped, and they no longer share the one x of their spawn
// column. The portal they defend, at that column, is still in the camera's view.
bool DefendersPlaced(const UI::BattleUIBase* screen);
// Some enemy of the screen's battle is in combat and in the entry camera's view (a slime to
// catch, whom the room's banner names).
bool SomeEnemyInView(const TourHost& h, const UI::BattleUIBase* screen);
// A hit has landed on the screen's battle, or on the battle given: some enemy has lost HP (one
// killed by it included), so the field shows its hit effects and damage numbers.
bool HitLanded(const UI::BattleUIBase* screen);
bool HitLanded(BattleContext* battle);

// The moment a hero's view shows on the field of the screen's battle what its kit draws of its
// own: DADIDUZA's chain run out to her anchor, ZIZUVADAZ in the air in one of his hops, D9 gone
// down at its skill with its gate left behind, HEIDI at her skill, NKAHO's plants out, DOVI's
// sub-unit chained to her by its shadow. False for any other hero (a family name: "DADIDUZA",
// "D9" ...).
bool KitShows(const UI::BattleUIBase* screen, std::string_view hero);

// The account's party of that id holds a hero of the family (a slot on the field or the bench).
bool PartyFields(const TourHost& h, const std::string& partyID, std::string_view hero);

Engine::SceneObject* Lobby(const TourHost& h);

Engine::SceneObject* Below(Engine::SceneObject* o, const char* path);

// The bottom menu's toggle of a main tab ("Expedition", "Main", "Village", "Units" ...).
Engine::SceneObject* TabToggle(const TourHost& h, const std::string& tab);

// The world map shown now on the tour's hub (none while its world tab is not selected).
UI::WorldMap::NewWorldMap* WorldMapOf(const TourHost& h);
// The world map's expedition bar button of a dungeon ("DungeonButton_<index>"); none off the map.
Engine::SceneObject* ExpeditionBarButton(const TourHost& h, int index);

// Two rows that reach a dungeon's button on the world map's expedition bar: the map from the
// bottom menu's expedition tab, then a first tap on the bar's button, which selects it and moves
// the bar (the next tap opens the dungeon). `dungeon` names the rows ("tour: abyss: the map").
void AddExpeditionBarSelection(TourTable& stops, const TourHost& h, int index, const std::string& dungeon);

// The village tab's screen, and whether it shows with no menu or modal over it.
UI::Village::VillageUI* VillageOf(const TourHost& h);
bool VillageShown(const TourHost& h);

// The world map shown and at rest, with no popup over it (and, when asked, no menu either).
bool WorldMapShown(const TourHost& h, bool noMenu);

Engine::SceneObject* RefOf(Engine::Component* owner, const Engine::ObjectRef& ref);

Engine::SceneObject* ButtonObject(Engine::Button* b);

// The first shown icon below an object (a grid's first valuable).
Engine::SceneObject* FirstIconBelow(Engine::SceneObject* o);

bool TooltipOpen(const TourHost& h);

// The stops from `from` on are passed over also while `when` holds (a screen the account cannot
// reach yet), besides their own reasons.
void PassOverWhen(TourTable& stops, std::size_t from, const std::function<bool()>& when);

// The families' tables (one file each in this folder).
void LobbyStops(TourTable& stops, const TourHost& h);
void MailStops(TourTable& stops, const TourHost& h);
void FriendStops(TourTable& stops, const TourHost& h);
void ShopStops(TourTable& stops, const TourHost& h);
void WorldMapStops(TourTable& stops, const TourHost& h);
void NightmareStops(TourTable& stops, const TourHost& h);
void IncidentStops(TourTable& stops, const TourHost& h);
void AbyssStops(TourTable& stops, const TourHost& h);
void AssaultClashStops(TourTable& stops, const TourHost& h);
void ArenaStops(TourTable& stops, const TourHost& h);
void MissionStops(TourTable& stops, const TourHost& h);
void BeginnersQuestStops(TourTable& stops, const TourHost& h);
void EventEntryStops(TourTable& stops, const TourHost& h);
void EventPosterStops(TourTable& stops, const TourHost& h);
void HeroStops(TourTable& stops, const TourHost& h);
void SocialStops(TourTable& stops, const TourHost& h);
void GearStops(TourTable& stops, const TourHost& h);
void VillageStops(TourTable& stops, const TourHost& h);
void VillageBuildingStops(TourTable& stops, const TourHost& h);
// The test tools' screens; empty in a build without them.
void TestToolsStops(TourTable& stops, const TourHost& h);
// The content-test console's windows; empty in a build without the test tools.
void ContentTestStops(TourTable& stops, const TourHost& h);

}  // namespace App::Tour
