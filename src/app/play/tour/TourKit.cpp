// The looks at the hub the tour's tables are made of.
#include "TourKit.h"

#include <cmath>
#include <optional>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/world/WorldFacade.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/D9DoviJumpUnitViews.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Answers questions about the live screens and battles, so that the tour's stops can tell when to
// go on and which object to press. Some functions build a condition for a stop from a copy of the
// host, while the others look at the hub at the moment of the call and keep nothing. Lookups pass
// null along when a window, battle or object is missing, so a stop can chain them without its own
// tests. The battle checks start from a screen, find its battle by name and walk its unit group.
// Two helpers work on the stop table itself, one adding stops and one widening their skip
// conditions.
std::function<bool()> LobbyShownOf(const TourHost& h) {
    return [h] { return h.lobbyShown && h.lobbyShown(); };
}

std::function<bool()> NoZoneAheadOf(const TourHost& h) {
    // A host without the zoneAhead callback gives false, as does a zone that is ahead. The answer
    // is true only when the host can tell and says there is none.
    return [h] { return h.zoneAhead && !h.zoneAhead(); };
}

std::function<bool()> ZonePopupShownOf(const TourHost& h) {
    return [h] {
        // The popup being the top menu is not enough; its enter button must also be reachable.
        // Unlike the other host callbacks used here, reachable is called without a test, so the
        // host has to set it.
        auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
        return popup != nullptr && h.reachable(RefOf(popup, popup->EnterButton));
    };
}

std::function<bool()> ManagePartyShownOf(const TourHost& h) {
    return [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr && Settled(h); };
}

bool Settled(const TourHost& h) {
    // A missing hub counts as not settled, so a caller that waits for calm does not go on before
    // there is a screen.
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    if (hub == nullptr || hub->IsAnyLoadingWindowOpened()) return false;
    // The connecting mark is up over a screen whose reply is slow to come.
    if (h.connectingShown && h.connectingShown()) return false;
    // Either may be null, and null passes the final test: a bare hub with no window open is
    // settled. The party refresh below is looked at only when the top menu is a battle screen.
    const UI::ModalUI* modal = hub->TopModal();
    const UI::MenuUI* menu = hub->TopMenu();
    if (const auto* battle = dynamic_cast<const UI::BattleUIBase*>(menu);
        battle != nullptr && battle->gameObject() != nullptr)
        for (const UI::Party::Party* party : battle->gameObject()->GetComponentsInChildren<UI::Party::Party>(false))
            if (party->isRefreshing()) return false;
    // A reward popup shows its cards one after another after it opened: it is settled once the
    // last is shown.
    const auto* rewards = dynamic_cast<const UI::CommonValuPopup*>(modal);
    // An open window must have ended its opening animation, and a reward popup must also have
    // stopped handing out its cards, which goes on after that animation.
    return (modal == nullptr || !modal->IsPlayingOpeningAnimation) && (rewards == nullptr || !rewards->IsObtaining()) &&
           (menu == nullptr || !menu->IsPlayingOpeningAnimation);
}

// With no hub or no toast object there is nothing showing, so the answer is true, the opposite of
// what Settled says without a hub.
bool NoToast(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    const UI::ToastMessage* toast = hub != nullptr ? hub->GetToastMessage() : nullptr;
    return toast == nullptr || !toast->IsShowing();
}

namespace {

using GameEnums::TeamType;

// A null screen gives a null battle, so callers can pass whatever they found and test only the
// result.
BattleContext* ScreenBattle(const UI::BattleUIBase* screen) {
    return screen != nullptr ? UI::BattleOf(screen->gameObject(), screen->_battleName) : nullptr;
}

// Besides the combat state this vouches for the position and team components. Callers read
// position() and battleTeam() straight after it, so dropping either test here would break them.
bool InCombat(const BattleEntity& e) {
    return !e.isBattleDestroyed() && e.hasPosition() && e.hasBattleTeam() && e.isBattleUnitStateCombat();
}

// Both HP components must be present, and the comparison is strict: 80 of 100 is hurt, 100 of 100
// is not.
bool Hurt(const BattleEntity& e) {
    return e.hasBattleCurHP() && e.hasBattleFinalStatHP() && e.battleCurHP().Value < e.battleFinalStatHP().Value;
}

}  // namespace

// True once a user unit in combat, portals aside, stands near an enemy in combat that has already
// lost HP. Nearness is measured along x alone and strictly: units at 4.0 and 6.5 are 2.5 apart and
// meet, while 4.0 and 7.0 are exactly 3.0 apart and do not.
bool FrontsMet(const UI::BattleUIBase* screen) {
    constexpr float kMeetingDistance = 3.0f;
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    auto& units = battle->GetGroup(BattleMatcher::BattleUnit());
    for (BattleEntity* a : units) {
        if (!InCombat(*a) || a->battleTeam().Value != TeamType::User || a->isBattlePortal()) continue;
        for (BattleEntity* b : units)
            if (InCombat(*b) && b->battleTeam().Value == TeamType::Enemy && Hurt(*b) &&
                std::fabs(a->position().Value.x - b->position().Value.x) < kMeetingDistance)
                return true;
    }
    return false;
}

// Every enemy in combat has to be seen, so one outside the camera makes it false. With no enemy in
// combat yet the loop finds no objection and the answer is true; a caller that needs enemies to
// exist must check that separately. Without the camera callback any existing battle passes.
bool EnemiesInView(const TourHost& h, const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    if (!h.entryCameraSees) return true;
    // Far enough in for a boss's body, not only its feet.
    constexpr float kBodyHalfWidth = 0.75f;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (InCombat(*e) && e->battleTeam().Value == TeamType::Enemy &&
            !h.entryCameraSees(e->position().Value.x, kBodyHalfWidth))
            return false;
    return true;
}

// The counterpart of EnemiesInView: one seen enemy is enough, and a field with no enemy in combat
// gives false. The half width is smaller, 0.5 against 0.75. Without the camera callback an enemy
// in combat counts as seen.
bool SomeEnemyInView(const TourHost& h, const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    constexpr float kBodyHalfWidth = 0.5f;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (InCombat(*e) && e->battleTeam().Value == TeamType::Enemy &&
            (!h.entryCameraSees || h.entryCameraSees(e->position().Value.x, kBodyHalfWidth)))
            return true;
    return false;
}

bool HitLanded(const UI::BattleUIBase* screen) { return HitLanded(ScreenBattle(screen)); }

namespace {

// The unit of the battle of a game-data family in combat, with its view on the field; none
// without one.
BattleEntity* FieldedUnit(BattleContext& battle, bool (BattleEntity::*family)() const, Engine::SceneObject** view) {
    // The object lookup is used for each candidate below, so a battle that has no such service
    // ends here with no unit.
    if (!battle.hasBattleObjectLookupService()) return nullptr;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit())) {
        // family is a pointer to one of the entity's family flags, which lets one loop serve all
        // the heroes. The id is tested before it is read for the view lookup.
        if (!(e->*family)() || !InCombat(*e) || !e->hasId()) continue;
        Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(e->id().Value);
        if (object == nullptr || !object->activeInHierarchy()) continue;
        *view = object;
        // The view is written only on this path. On failure the caller's pointer is left as it
        // was, which is why KitShows starts it at null.
        return e;
    }
    return nullptr;
}

// A chain object shows, run out from its own end to a far end elsewhere.
bool Stretched(const Engine::SceneObject* chain) {
    const auto* line = chain != nullptr ? chain->GetComponent<Engine::LineRenderer>() : nullptr;
    // The size is tested before the second point is read. That point at (0, 0) means the chain has
    // not run out; (1.5, 0) counts as stretched. Only x and y are looked at.
    return line != nullptr && chain->activeInHierarchy() && line->positions.size() >= 2 &&
           (line->positions[1].x != 0 || line->positions[1].y != 0);
}

}  // namespace

// True if a unit in the party's list belongs to the hero's family. The name is compared with the
// family field of the unit's game data, so it has to be the family and not the id of a single
// unit.
bool PartyFields(const TourHost& h, const std::string& partyID, std::string_view hero) {
    World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
    WorldEntity* party = world != nullptr ? world->GetUserParty(partyID) : nullptr;
    if (party == nullptr || !party->hasWorldPartyUnitEids()) return false;
    for (std::int32_t eid : party->worldPartyUnitEids().Value) {
        // A negative entry in the list names no entity and is skipped without a lookup. The game
        // data pointer is tested as well, since the component can be there while its pointer is
        // null.
        WorldEntity* unit = eid >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr;
        if (unit != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr &&
            unit->worldGDUnit().GDUnit->family == hero)
            return true;
    }
    return false;
}

// Each hero has its own sign that the kit is at work, read from the battle or from a view. The
// name is the bare family, such as DOVI, and a name without a branch gives false.
bool KitShows(const UI::BattleUIBase* screen, std::string_view hero) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    using namespace Views::Battle::Units;
    Engine::SceneObject* view = nullptr;
    if (hero == "DADIDUZA") {
        // The returned unit is not needed here, as the chain is read from the view. If no unit is
        // fielded, view stays null and the result is false.
        FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyDADIDUZA, &view);
        const auto* v = view != nullptr ? view->GetComponent<BattleUnitViewDADIDUZA>() : nullptr;
        return v != nullptr && Stretched(v->chainViewObj());
    }
    if (hero == "ZIZUVADAZ") {
        const BattleEntity* e = FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyZIZUVADAZ, &view);
        return e != nullptr && e->hasBattleUnitJumpSpeed();
    }
    if (hero == "D9") {
        const BattleEntity* e = FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyD9, &view);
        // The skill flag belongs to the fielded unit, while the return position is looked for in
        // the whole battle; both must hold at the same moment.
        return e != nullptr && e->isBattleUnitUsingSkill() &&
               battle->GetGroup(BattleMatcher::BattleUnitD9ReturnPosition()).count() > 0;
    }
    if (hero == "HEIDI") {
        const BattleEntity* e = FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyHEIDI, &view);
        return e != nullptr && e->isBattleUnitUsingSkill();
    }
    if (hero == "NKAHO")
        return FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyNKAHOPlantGrab, &view) != nullptr ||
               FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyNKAHOPlantFire, &view) != nullptr ||
               FieldedUnit(*battle, &BattleEntity::isBattleUnitFamilyNKAHOPlantSpore, &view) != nullptr;
    // The chain hangs on the view of a unit that has a DOVI parent, not on DOVI's own view. The
    // loop tries each such unit, where FieldedUnit would stop at the first, so a later one with a
    // stretched chain still counts.
    if (hero == "DOVI") {
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleParentUnitDOVIEid())) {
            if (!InCombat(*e) || !e->hasId() || !battle->hasBattleObjectLookupService()) continue;
            Engine::SceneObject* object = battle->ObjLookup()->GetGameObject(e->id().Value);
            const auto* v = object != nullptr ? object->GetComponent<BattleUnitViewBaseDOVI_SUBUNIT>() : nullptr;
            if (v != nullptr && Stretched(v->chainViewObj())) return true;
        }
        return false;
    }
    return false;
}

// InCombat is left out on purpose of the test: an enemy that is destroyed but still in the group
// counts if its HP is below full, so a blow that killed is a hit too.
bool HitLanded(BattleContext* battle) {
    if (battle == nullptr) return false;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (e->hasBattleTeam() && e->battleTeam().Value == TeamType::Enemy && Hurt(*e)) return true;
    return false;
}

bool DefendersPlaced(const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    // The first defender's x is the mark the others are compared with. It is optional because 0 is
    // a valid position and could not stand for "none yet".
    std::optional<float> firstX;
    bool apart = false;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
        if (e->isBattleDestroyed() || !e->hasBattleTeam() || e->battleTeam().Value != TeamType::User ||
            e->isBattlePortal())
            continue;
        // Destroyed units, portals and other teams were passed over above, so a failure here means
        // a defender that has no position or is not in the combat state yet. One such unit makes
        // the whole answer false.
        if (!InCombat(*e)) return false;
        // A unit still moving to its slot point blocks the answer only while its speed is not
        // zero; one that has come to a stop is taken as placed.
        if (e->isBattleUnitCombatStateSlotPointMove() && e->hasSpeed() && e->speed().Value != 0.0f) return false;
        const float x = e->position().Value.x;
        // With defenders at 2.0, 2.05 and 3.5 the second is within 0.1 of the first and changes
        // nothing, and the third sets apart. Defenders all on one spot, a single defender or none
        // give false.
        if (!firstX) firstX = x;
        else if (std::fabs(x - *firstX) > 0.1f) apart = true;
    }
    return apart;
}

Engine::SceneObject* Lobby(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    UI::IMainTabPanel* tabs = hub != nullptr ? hub->GetMainTabPanel() : nullptr;
    return tabs != nullptr ? tabs->MainTabObject() : nullptr;
}

// Passing null through lets lookups be nested, as in Below(Lobby(h), path), with one test at the
// end.
Engine::SceneObject* Below(Engine::SceneObject* o, const char* path) { return o != nullptr ? o->Find(path) : nullptr; }

Engine::SceneObject* TabToggle(const TourHost& h, const std::string& tab) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    Engine::SceneObject* bar = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
    // A tab named "Expedition" gives the path "Expedition/Btn/TogglePanel/Toggle" below the bar.
    // The joined string is a temporary that lives until the call returns, long enough for the
    // lookup.
    return Below(bar, (tab + "/Btn/TogglePanel/Toggle").c_str());
}

UI::WorldMap::NewWorldMap* WorldMapOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? UI::WorldMap::NewWorldMap::Of(*hub) : nullptr;
}

Engine::SceneObject* ExpeditionBarButton(const TourHost& h, int index) {
    UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
    return map != nullptr
               ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(index))
               : nullptr;
}

// Adds two stops in a fixed order: the map has to be up before its bar has a button to press. The
// index picks the button, 2 giving "DungeonButton_2", while the dungeon name only goes into the
// labels.
void AddExpeditionBarSelection(TourTable& stops, const TourHost& h, int index, const std::string& dungeon) {
    auto mapShown = [h] { return WorldMapShown(h, true); };
    stops.push_back({.opener = [h] { return TabToggle(h, "Expedition"); },
                     .shown = mapShown,
                     .label = "tour: " + dungeon + ": the map"});
    stops.push_back(
        {.opener = [h, index] { return ExpeditionBarButton(h, index); },
         .shown =
             [h, mapShown] {
                 UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
                 Engine::SceneObject* list =
                     map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                 auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                 // The map being shown is already true before the press, so the carousel's
                 // animationEnd is asked for as well; until it is set, the bar is not taken as
                 // having come to rest.
                 return mapShown() && carousel != nullptr && carousel->animationEnd;
             },
         .label = "tour: " + dungeon + ": the bar's " + dungeon + " button selected"});
}

UI::Village::VillageUI* VillageOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    // The cast gives null for a tab panel of another type, and a panel may have no village tab;
    // both end in null.
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

bool VillageShown(const TourHost& h) {
    UI::Village::VillageUI* v = VillageOf(h);
    const auto* canvas = v != nullptr ? v->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
    const auto* scroll =
        v != nullptr && v->VillageScroll() != nullptr ? v->VillageScroll()->GetComponent<Engine::Canvas>() : nullptr;
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    // Finding the village is not enough: its own canvas and that of its scroll must both be
    // enabled, and no menu or modal may be open over it.
    return canvas != nullptr && canvas->enabled && scroll != nullptr && scroll->enabled && hub != nullptr &&
           hub->TopMenu() == nullptr && hub->TopModal() == nullptr;
}

bool WorldMapShown(const TourHost& h, bool noMenu) {
    UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
    // A modal rules the map out in either case. noMenu decides about menus: with true a menu on
    // top gives false, with false the map still counts as shown beneath it.
    return map != nullptr && map->IsShown() && !map->IsPlayingMoveToAreaAnimation() && Settled(h) &&
           TopModalOf<UI::ModalUI>(h) == nullptr && (!noMenu || TopMenuOf<UI::MenuUI>(h) == nullptr);
}

Engine::SceneObject* RefOf(Engine::Component* owner, const Engine::ObjectRef& ref) {
    // The reference is resolved starting from the owner's own object, so an owner without one
    // gives null.
    return owner != nullptr && owner->gameObject() != nullptr ? ref.Resolve(*owner->gameObject()) : nullptr;
}

Engine::SceneObject* ButtonObject(Engine::Button* b) { return b != nullptr ? b->gameObject() : nullptr; }

Engine::SceneObject* FirstIconBelow(Engine::SceneObject* o) {
    // An inactive object ends the search for its whole branch, so an icon below it is not found
    // even if its own flag is on.
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    // The object itself is tried before its children, and each child's branch is searched to the
    // bottom before the next child, so the first icon in tree order wins.
    if (o->GetComponent<UI::Icons::Icon>() != nullptr) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* icon = FirstIconBelow(child.get())) return icon;
    return nullptr;
}

bool TooltipOpen(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr && hub->GetTooltipManager() != nullptr && hub->GetTooltipManager()->IsTooltipOpened();
}

// Widens the skip condition of the stops from the given index to the end of the table. With 10
// stops and from at 7, the stops 7, 8 and 9 change and those before keep theirs; stops added later
// are not touched.
void PassOverWhen(TourTable& stops, std::size_t from, const std::function<bool()>& when) {
    for (std::size_t i = from; i < stops.size(); ++i) {
        // The old condition is copied before skip is replaced, and the new one calls that copy, so
        // an earlier reason to skip still holds. It may be empty, hence the test before the call.
        // Calling this twice nests the conditions.
        std::function<bool()> own = stops[i].skip;
        stops[i].skip = [when, own] { return when() || (own && own()); };
    }
}

}  // namespace App::Tour
