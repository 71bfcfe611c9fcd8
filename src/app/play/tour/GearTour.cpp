// The tour's stops of gear: party management's hero detail and the equip select popup.
#include "TourKit.h"

#include <algorithm>
#include <memory>

#include "game/ui/cards/ValuCard.h"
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
#include "game/ui/unit/UnitSmallWidgets.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/meta/AssetService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"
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
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr &&
               Settled(h);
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
    stops.push_back(
        {.templatePath = "BattleSceneUI/MenuWinBase/UnitDetailInfo/GearTab",
         .opener = [h]() -> Engine::SceneObject* {
             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
             return detail != nullptr ? Below(detail->gameObject(), "Tabs/GearTabButton/TogglePanel/Touch") : nullptr;
         },
         .shown =
             [h, detailShown] {
                 auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                 Engine::SceneObject* worn =
                     detail != nullptr ? Below(detail->gameObject(), "Bottom/Hero/Equipment") : nullptr;
                 // The tab's clip slides the level panel out while the equipment comes in: the
                 // switch is over once the level panel is gone.
                 Engine::SceneObject* level = detail != nullptr ? Below(detail->gameObject(), "LevelPanel") : nullptr;
                 return detailShown() && worn != nullptr && worn->activeInHierarchy() &&
                        (level == nullptr || !level->activeInHierarchy());
             }});
    stops.push_back(
        {.templatePath = "Common/Unit/UnitDetailInfoEquipGear",
         .opener = [h]() -> Engine::SceneObject* {
             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
             return detail != nullptr
                        ? Below(detail->gameObject(), "Bottom/Hero/Equipment/CommonGear/GearArmor/EmptySlotButton")
                        : nullptr;
         },
         .shown =
             [h] {
                 auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                 return popup != nullptr && !popup->Rows().empty() && Settled(h);
             },

         // The first row's shield goes on: the popup closes with the server's reply.
         .closer = [h]() -> Engine::SceneObject* {
             auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
             return popup != nullptr && !popup->Rows().empty()
                        ? Below(popup->Rows().front()->gameObject(), "EquipButton")
                        : nullptr;
         },
         .left =
             [h, detailShown] {
                 auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                 Engine::SceneObject* slot =
                     detail != nullptr
                         ? Below(detail->gameObject(), "Bottom/Hero/Equipment/CommonGear/GearArmor/GearSlot")
                         : nullptr;
                 return detailShown() && slot != nullptr && slot->activeSelf();
             }});
    // The shield just put on, from its icon in the slot.
    auto shieldIcon = [h]() -> Engine::SceneObject* {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        return detail != nullptr ? FirstIconBelow(Below(detail->gameObject(),
                                                        "Bottom/Hero/Equipment/CommonGear/GearArmor/GearSlot/IconBase"))
                                 : nullptr;
    };
    stops.push_back({.templatePath = "Gear/GearDetailInfoPopup", .opener = shieldIcon, .shown = [h] {
                         return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h);
                     }});
    // Its upgrade menu with the account's materials, a menu of its own: the detail popup closes
    // under it, and the back key leads to the hero's detail.
    stops.push_back({.templatePath = "Reinforce/Reinforce",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/UpgradeButton") : nullptr;
                     },
                     .shown = [h] { return TopMenuOf<UI::Gear::GearUpgradeMenu>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = detailShown});
    // The shield's detail again, from its icon in the slot.
    stops.push_back({.opener = shieldIcon,
                     .shown = [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); },
                     .label = "tour: gear: Gear/GearDetailInfoPopup again"});
    // Its magic enchant menu with the account's monster cards, a menu as well.
    stops.push_back({.templatePath = "Enchant/Enchant",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/EnchantButton") : nullptr;
                     },
                     .shown =
                         [h] {
                             auto* menu = TopMenuOf<UI::Gear::GearMagicEnchant>(h);
                             return menu != nullptr && !menu->MonsterItemIDs().empty() && Settled(h);
                         },
                     .closeByBackKey = true,
                     .left = detailShown});
    stops.push_back({.openByBackKey = true,
                     .shown = detailShown,
                     .label = "tour: gear: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    stops.push_back(
        {.openByBackKey = true, .shown = managePartyShown, .label = "tour: gear: back to Party/ManageParty"});
    stops.push_back(
        {.openByBackKey = true, .shown = zonePopupShown, .label = "tour: gear: back to MainLobby/ZoneEnterPopup"});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
    PassOverWhen(stops, gearStopsFrom, NoZoneAheadOf(h));
    // No screen places the stand-alone level-up button widget: the tour shows it over the lobby
    // for the first hero of the default party, and takes it away again.
    auto levelUpButton = std::make_shared<std::weak_ptr<Engine::SceneObject>>();
    stops.push_back({.templatePath = "Common/Unit/LevelUpButton",
                     .shown =
                         [h, lobbyShown, levelUpButton] {
                             World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
                             Meta::IEngineAssetService* assets =
                                 UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).assets;
                             Engine::SceneObject* lobby = Lobby(h);
                             if (levelUpButton->expired() && world != nullptr && assets != nullptr &&
                                 lobby != nullptr && lobbyShown()) {
                                 WorldEntity* party = world->GetUserParty("Default");
                                 const auto eids =
                                     party != nullptr ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
                                 const auto first =
                                     std::find_if(eids.begin(), eids.end(), [](std::int32_t eid) { return eid > 0; });
                                 auto prefab = assets->LoadAssetPrefab("ui", "Common/Unit/LevelUpButton");
                                 if (first == eids.end() || !prefab || !prefab->prefab()) return false;
                                 Engine::SceneObject& made = prefab->CreateInst(*lobby, false);
                                 *levelUpButton = made.Weak();
                                 // Clear of the lobby's buttons: under the area title, left of the fight.
                                 if (auto* rect = made.GetComponent<Engine::RectTransform>())
                                     rect->anchoredPosition = {-410, 200};
                                 if (auto* widget = made.GetComponent<UI::Unit::LevelUpButton>())
                                     widget->SetUnitEid(*first);
                             }
                             return !levelUpButton->expired() && Settled(h);
                         },
                     .left =
                         [lobbyShown, levelUpButton] {
                             if (auto made = levelUpButton->lock())
                                 if (Engine::SceneObject* parent = made->parent()) parent->DestroyChild(*made);
                             return lobbyShown();
                         }});
}

}  // namespace App::Tour
