// The tour's stops of the assault and clash rooms.
#include "TourKit.h"

#include <memory>
#include <optional>

#include "game/ui/dungeon/AssaultClashBattle.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/world/WorldFacade.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void AssaultClashStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The assault and then the clash from the expedition bar's buttons (a first tap selects,
    // a second presses the active gate): the entry window, its region's debuff popup (left by
    // the back key), the lobby, and the room fought twice from party management: lost with
    // one hero to its defeat result, then won with the full party to its victory result;
    // the lobby's back key leads back to the map. A lost room stays to be fought; the
    // assault won opens the clash. An account that has not reached the rooms' unlock, or has
    // no party for them (the tests' fixture account), passes over them.
    using namespace UI::AssaultClash;
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    auto unreachable = [h](const Mode& mode) {
        World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
        return world == nullptr || !World::IsUnlocked(*world, mode.clash ? "dungeon_clash" : "dungeon_assault") ||
               world->GetUserParty(mode.partyID) == nullptr;
    };
    stops.push_back({.opener = [tabButton] { return tabButton("Expedition"); },
                     .shown = mapShown,
                     .label = "tour: assault and clash: the map"});
    // The assault's fights passed over: it stays uncleared, and the clash it opens stays shut.
    auto assaultPassedOver = std::make_shared<bool>(false);
    for (const Mode* mode : {&AssaultMode(), &ClashMode()}) {
        const std::string side = mode->clash ? "clash" : "assault";
        auto skip = [unreachable, mode, assaultPassedOver] {
            return unreachable(*mode) || (mode->clash && *assaultPassedOver);
        };
        auto barButton = [worldMap, mode]() -> Engine::SceneObject* {
            UI::WorldMap::NewWorldMap* map = worldMap();
            const char* path = mode->clash ? "ExpectationMenuBar/ButtonListPanel/DungeonButton_3"
                                           : "ExpectationMenuBar/ButtonListPanel/DungeonButton_2";
            return map != nullptr ? map->gameObject()->Find(path) : nullptr;
        };
        auto window = [h] { return TopMenuOf<AssaultClashEntryWindow>(h); };
        auto lobby = [h] { return TopMenuOf<AssaultClashLobby>(h); };
        auto battle = [h] { return TopMenuOf<AssaultClashBattleUI>(h); };
        auto victory = [h] { return TopModalOf<AssaultClashVictoryResult>(h); };
        auto windowShown = [h, window] {
            return window() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
        };
        stops.push_back(
            {.opener = barButton,
             .shown =
                 [worldMap, mapShown] {
                     UI::WorldMap::NewWorldMap* map = worldMap();
                     Engine::SceneObject* list =
                         map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                     auto* carousel =
                         list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                     return mapShown() && carousel != nullptr && carousel->animationEnd;
                 },
             .label = "tour: " + side + ": the bar's button selected",

             // The assault won selects the clash on the bar: its first press opens it.
             .skip =
                 [skip, worldMap, mode] {
                     UI::WorldMap::NewWorldMap* map = worldMap();
                     Engine::SceneObject* o = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar") : nullptr;
                     auto* bar = o != nullptr ? o->GetComponent<UI::Dungeon::ExpectationMenuBar>() : nullptr;
                     const auto type = mode->clash ? UI::EExpectaionType::CLASH : UI::EExpectaionType::ASSAULT;
                     return skip() || (bar != nullptr && bar->SelectedType() == type);
                 }});
        stops.push_back({.templatePath = mode->entryWindow, .opener = barButton, .shown = windowShown, .skip = skip});
        // The debuff popup, its icon tapped as a player reads it: the debuff's name and text in
        // the tooltip over it; the back key closes the tooltip, then the popup.
        auto debuffPopup = [h] { return TopModalOf<AssaultClashDebuffInfoPopup>(h); };
        stops.push_back(
            {.opener = [window] { return window() != nullptr ? RefOf(window(), window()->DebuffButton) : nullptr; },
             .shown = [h, debuffPopup] { return debuffPopup() != nullptr && Settled(h); },
             .label = "tour: " + side + ": the debuff popup",
             .skip = skip});
        stops.push_back({.templatePath = mode->debuffPopup,
                         .opener =
                             [debuffPopup] {
                                 return debuffPopup() != nullptr ? RefOf(debuffPopup(), debuffPopup()->Icon) : nullptr;
                             },
                         .shown = [h] { return TooltipOpen(h) && Settled(h); },
                         .closeByBackKey = true,
                         .left = [h, debuffPopup] { return !TooltipOpen(h) && debuffPopup() != nullptr; },
                         .skip = skip});
        stops.push_back({.openByBackKey = true,
                         .shown = windowShown,
                         .label = "tour: " + side + ": the debuff popup closed",
                         .skip = skip});
        // The clash lobby greets an open gate with a toast: the lobby is shot once it has passed.
        auto lobbyShown = [h, lobby] {
            return lobby() != nullptr && lobby()->GroupShown() > 0 && Settled(h) && NoToast(h);
        };
        stops.push_back(
            {.templatePath = mode->lobby,
             .opener = [window] { return window() != nullptr ? RefOf(window(), window()->EnterButton) : nullptr; },
             .shown = lobbyShown,
             .skip = skip});
        // The clash lobby lists the select's candidates, among them a reward bundle: its icon
        // opens the list of what the bundle may hold, closed by the back key.
        if (mode->clash) {
            auto lobbyShownNow = [h, lobby] {
                return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
            };
            auto bundleIcon = [lobby]() -> Engine::SceneObject* {
                AssaultClashLobby* l = lobby();
                Engine::SceneObject* grid = l != nullptr ? RefOf(l, l->RewardIconGrid) : nullptr;
                if (grid == nullptr) return nullptr;
                for (auto* icon : grid->GetComponentsInChildren<UI::Icons::ItemIcon>(false))
                    if (icon->ItemID == "RBD_ROYAL") return icon->gameObject();
                return nullptr;
            };
            stops.push_back({.templatePath = "Dungeon/DungeonRandomRewardPopup",
                             .opener = bundleIcon,
                             .shown =
                                 [h] {
                                     return TopModalOf<UI::DungeonCommon::DungeonRandomRewardPopup>(h) != nullptr &&
                                            Settled(h);
                                 },
                             .closeByBackKey = true,
                             .left = lobbyShownNow,
                             .skip = skip});
        }
        auto battleShown = [h, battle] {
            AssaultClashBattleUI* b = battle();
            Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
            return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
        };
        // The room lost first: party management from the lobby, every member but the first
        // taken out, the room entered from there with that one hero (the lobby stays under
        // the battle); the defeat result's home ends the battle and the finish reply closes
        // the screen and the result, back to the lobby.
        auto manage = [h] { return TopMenuOf<UI::Party::ManageParty>(h); };
        // The members in the places the player has open (those that fight); a member in a
        // locked place stays where it is.
        auto members = [manage] {
            std::vector<std::string> out;
            if (UI::Party::ManageParty* m = manage()) {
                const auto& guids = m->partyUnitGuids();
                for (std::size_t i = 0; i < guids.size(); ++i)
                    if (!guids[i].empty() && m->IsPositionUnlocked(i)) out.push_back(guids[i]);
            }
            return out;
        };
        // The party the lobby gave party management first (the full one).
        auto full = std::make_shared<std::vector<std::string>>();
        auto lobbyBack = [h, lobby] {
            return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
        };
        // The room's fights are passed over by a party without a clear margin over the room (a
        // new account's first heroes, whose full party loses it): the win the stops end on would
        // not come. Decided once, when the lobby first stands with its full party, not again as
        // members are taken out.
        auto weaker = std::make_shared<std::optional<bool>>();
        auto fightSkip = [skip, weaker, lobby, h, mode, assaultPassedOver] {
            if (skip()) return true;
            if (!weaker->has_value()) {
                World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
                WorldEntity* party = world != nullptr ? world->GetUserParty(mode->partyID) : nullptr;
                if (lobby() == nullptr || party == nullptr) return false;
                *weaker = world->GetPartyPower(*party) < 2 * lobby()->MonsterPower();
                if (!mode->clash) *assaultPassedOver = **weaker;
            }
            return **weaker;
        };
        // A result's screenshot once its buttons show; its home ends the battle, back to the lobby.
        auto resultStop = [&stops, h, battle, lobbyBack, skip = fightSkip](const std::string& path, auto result) {
            stops.push_back(
                {.templatePath = path,
                 .shown =
                     [h, result] {
                         auto* r = result();
                         Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                         return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                     },
                 .closer = [result] { return result() != nullptr ? RefOf(result(), result()->homeButton) : nullptr; },
                 .left = [battle, lobbyBack] { return battle() == nullptr && lobbyBack(); },
                 .skip = skip});
        };
        auto editParty = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EditPartyButton) : nullptr; };
        stops.push_back({.opener = editParty,
                         .shown =
                             [h, manage, members, full] {
                                 if (manage() == nullptr || !Settled(h)) return false;
                                 if (full->empty()) *full = members();
                                 return !full->empty();
                             },
                         .label = "tour: " + side + ": party management for the room",
                         .skip = fightSkip});
        // One stop per member taken out: the last member card in the slots, until one is left.
        constexpr int kMostMembers = 12;
        for (int k = 1; k < kMostMembers; ++k) {
            auto lastMember = [manage]() -> Engine::SceneObject* {
                UI::Party::ManageParty* m = manage();
                if (m == nullptr) return nullptr;
                std::vector<Engine::SceneObject*> cards;
                for (std::size_t i = 0; i < m->MemberUnitCardSlots.size(); ++i) {
                    auto* slot = m->MemberSlot(i);
                    UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                    if (card != nullptr && card->UnitEid() >= 0 && m->IsPositionUnlocked(i))
                        cards.push_back(&card->CardObject());
                }
                return cards.size() > 1 ? cards.back() : nullptr;
            };
            const int left = k;
            stops.push_back(
                {.opener = lastMember,
                 .shown =
                     [members, full, left] {
                         const int want = static_cast<int>(full->size()) - left;
                         return want >= 1 && static_cast<int>(members().size()) <= want;
                     },
                 .label = "tour: " + side + ": a member taken out (" + std::to_string(k) + ")",
                 .skip = [fightSkip, full, left] { return fightSkip() || static_cast<int>(full->size()) - left < 1; }});
        }
        auto defeat = [h] { return TopModalOf<AssaultClashDefeatResult>(h); };
        stops.push_back(
            {.opener = [manage] { return manage() != nullptr ? RefOf(manage(), manage()->EnterButton) : nullptr; },
             .shown = battleShown,
             .label = "tour: " + side + ": the room entered with one hero",
             .skip = fightSkip});
        resultStop(mode->defeatResult, defeat);
        // Then won: party management again, the full party put back from the unit grid, and
        // the room entered from there; the victory result's home goes back to the lobby,
        // whose back key goes back to the map.
        stops.push_back({.opener = editParty,
                         .shown = [h, manage] { return manage() != nullptr && Settled(h); },
                         .label = "tour: " + side + ": party management again",
                         .skip = fightSkip});
        for (int k = 1; k < kMostMembers; ++k) {
            auto missingCard = [h, manage, members, full]() -> Engine::SceneObject* {
                UI::Party::ManageParty* m = manage();
                const UI::CardSlots::UnitCardSlotGrid* grid = m != nullptr ? m->GetUnitCardGrid() : nullptr;
                if (grid == nullptr) return nullptr;
                const std::vector<std::string> now = members();
                for (UI::UnitCard::UnitCard* card : grid->GetUnitCards()) {
                    WorldEntity* e = card->GetUnitEntity();
                    if (e == nullptr || !e->hasWorldUnitGuid()) continue;
                    const std::string& guid = e->worldUnitGuid().Value;
                    if (std::find(full->begin(), full->end(), guid) == full->end() ||
                        std::find(now.begin(), now.end(), guid) != now.end())
                        continue;
                    if (h.reachable(card->gameObject())) return card->gameObject();
                }
                return nullptr;
            };
            const int back = k;
            stops.push_back(
                {.opener = missingCard,
                 .shown =
                     [members, full, back] {
                         const int want = 1 + back;
                         return want <= static_cast<int>(full->size()) && static_cast<int>(members().size()) >= want;
                     },
                 .label = "tour: " + side + ": a member put back (" + std::to_string(k) + ")",
                 .skip = [fightSkip, full, back] { return fightSkip() || 1 + back > static_cast<int>(full->size()); }});
        }
        // The full party's battle is shot once it stands on its places (the assault's; the clash
        // has none) or has met the enemy, and its first hits show on the field.
        auto fullPartyShown = [battle, battleShown] {
            return battleShown() && (DefendersPlaced(battle()) || FrontsMet(battle())) && HitLanded(battle());
        };
        stops.push_back(
            {.templatePath = mode->battleScreen,
             .opener = [manage] { return manage() != nullptr ? RefOf(manage(), manage()->EnterButton) : nullptr; },
             .shown = fullPartyShown,
             .skip = fightSkip});
        // The room's waves are fought to their end; the result's buttons show after a moment.
        resultStop(mode->victoryResult, victory);
        stops.push_back({.openByBackKey = true,
                         .shown = mapShown,
                         .label = "tour: " + side + ": back to the map from the lobby",
                         .skip = skip});
    }
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
