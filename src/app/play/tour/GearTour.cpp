// The tour's stops of gear: party management's hero detail, the equip select popup and the blacksmith.
#include "TourKit.h"

#include "game/ui/cards/ValuCard.h"
#include "game/ui/gear/Blacksmith.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/base/gamedata/UnitRecords.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void GearStops(TourTable& stops, const TourHost& h) {
    auto zonePopupShown = ZonePopupShownOf(h);
    auto managePartyShown = ManagePartyShownOf(h);
    auto lobbyShown = LobbyShownOf(h);
    // Gear: party management from the zone entry popup, a hero's detail by a hold on its card,
    // and the equip select popup from the hero's free shield slot; back keys lead to the lobby.
    const std::size_t gearStopsFrom = stops.size();
    auto detailShown = [h] {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        UIBattle* hub = h.hub ? h.hub() : nullptr;
        return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr && Settled(h);
    };
    stops.push_back({.opener = [h] { return Below(Lobby(h), "EnterButton"); },
                     .shown = zonePopupShown,
                     .label = "tour: gear: MainLobby/ZoneEnterPopup"});
    stops.push_back({.opener =
                         [h] {
                             auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                         },
                     .shown = managePartyShown,
                     .label = "tour: gear: Party/ManageParty"});
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                         auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                         UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                         return card != nullptr ? &card->CardObject() : nullptr;
                     },
                     .shown = detailShown,
                     .holdSeconds = 1.5,
                     .label = "tour: gear: BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    // The gear tab: the worn equipment panel in place of the level-up panel.
    stops.push_back({.templatePath = "BattleSceneUI/MenuWinBase/UnitDetailInfo/GearTab",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr ? Below(detail->gameObject(), "Tabs/GearTabButton/TogglePanel/Touch") : nullptr;
                     },
                     .shown =
                         [h, detailShown] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             Engine::SceneObject* worn = detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo") : nullptr;
                             return detailShown() && worn != nullptr && worn->activeInHierarchy();
                         }});
    stops.push_back(
        {.templatePath = "Common/Unit/UnitDetailInfoEquipGear",
         .opener = [h]() -> Engine::SceneObject* {
             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
             return detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/EmptySlotButton") : nullptr;
         },
         .shown =
             [h] {
                 auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                 return popup != nullptr && !popup->Rows().empty() && Settled(h);
             },

         // The first row's shield goes on: the popup closes with the server's reply.
         .closer = [h]() -> Engine::SceneObject* {
             auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
             return popup != nullptr && !popup->Rows().empty() ? Below(popup->Rows().front()->gameObject(), "EquipButton") : nullptr;
         },
         .left =
             [h, detailShown] {
                 auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                 Engine::SceneObject* slot = detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot") : nullptr;
                 return detailShown() && slot != nullptr && slot->activeSelf();
             }});
    // The shield just put on, from its icon in the slot.
    stops.push_back({.templatePath = "Gear/GearDetailInfoPopup",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr ? FirstIconBelow(Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot/IconBase"))
                                                  : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
    // Its upgrade menu with the account's materials; back keys lead to the detail.
    stops.push_back({.templatePath = "Reinforce/Reinforce",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/UpgradeButton") : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::Gear::GearUpgradeMenu>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
    // Its magic enchant menu with the account's monster cards.
    stops.push_back({.templatePath = "Enchant/Enchant",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/EnchantButton") : nullptr;
                     },
                     .shown =
                         [h] {
                             auto* menu = TopModalOf<UI::Gear::GearMagicEnchant>(h);
                             return menu != nullptr && !menu->Rows().empty() && Settled(h);
                         },
                     .closeByBackKey = true,
                     .left = [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
    stops.push_back({.openByBackKey = true, .shown = detailShown, .label = "tour: gear: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    // The blacksmith's gear inventory from the worn equipment panel: an unworn gear selected
    // and decomposed against the local server, the result popup, back to the inventory.
    auto blacksmith = [h] { return TopModalOf<UI::Gear::GearInventoryMenu>(h); };
    stops.push_back({.templatePath = "Blacksmith/GearInventory",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/BlacksmithButton") : nullptr;
                     },
                     .shown =
                         [h, blacksmith] {
                             auto* menu = blacksmith();
                             return menu != nullptr && menu->Grid() != nullptr && !menu->Grid()->GetCells().empty() && Settled(h);
                         }});
    stops.push_back({.opener = [blacksmith]() -> Engine::SceneObject* {
                         auto* menu = blacksmith();
                         if (menu == nullptr || menu->Grid() == nullptr) return nullptr;
                         for (const auto& [cell, slot] : menu->Grid()->GetCells()) {
                             UI::GearCard* card = slot->GetGearCard();
                             Engine::SceneObject* lock = slot->LockPanel.Resolve(*slot->gameObject());
                             if (card != nullptr && (lock == nullptr || !lock->activeSelf())) return card->gameObject();
                         }
                         return nullptr;
                     },
                     .shown = [blacksmith] { return blacksmith() != nullptr && !blacksmith()->Selected().empty(); },
                     .label = "tour: blacksmith: an unworn gear selected"});
    stops.push_back({.templatePath = "Blacksmith/GearDecompositionResult",
                     .opener = [h, blacksmith]() -> Engine::SceneObject* {
                         auto* menu = blacksmith();
                         return menu != nullptr ? Below(menu->gameObject(), "Box/DecomposeButton") : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::Gear::GearDecompositionResult>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h, blacksmith] { return blacksmith() != nullptr && Settled(h); }});
    // The spare swords that fit the hero the blacksmith was opened for (its free weapon part).
    stops.push_back({.templatePath = "Blacksmith/GearPicker",
                     .opener = [blacksmith]() -> Engine::SceneObject* {
                         auto* menu = blacksmith();
                         return menu != nullptr ? Below(menu->gameObject(), "Box/Pickers/GA") : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::Gear::GearPicker>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h, blacksmith] { return blacksmith() != nullptr && Settled(h); }});
    stops.push_back(
        {.openByBackKey = true, .shown = detailShown, .label = "tour: blacksmith: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    stops.push_back({.openByBackKey = true, .shown = managePartyShown, .label = "tour: gear: back to Party/ManageParty"});
    stops.push_back({.openByBackKey = true, .shown = zonePopupShown, .label = "tour: gear: back to MainLobby/ZoneEnterPopup"});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
    PassOverWhen(stops, gearStopsFrom, NoZoneAheadOf(h));
}

}  // namespace App::Tour
