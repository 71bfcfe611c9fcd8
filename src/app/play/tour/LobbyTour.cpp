// The tour's stops of the lobby, its quit question, the zone entry popup and party management.
#include "TourKit.h"

#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/base/gamedata/UnitRecords.h"
#include "platform/engine/SceneObject.h"

#if ZR_TEST_TOOLS
#include <algorithm>

#include "contexts/WorldEntity.h"
#include "game/debug/passive/PassiveEffectInspector.h"
#endif

namespace App::Tour {

void LobbyStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);

    stops.push_back({.templatePath = "MainLobby/MainLobby", .shown = lobbyShown});

    stops.push_back({.templatePath = "MainLobby/AutoHuntingRewardPopup",
                     .opener = [h] { return Below(Lobby(h), "ProgressMap/ChestBox"); },
                     // Once the stack's update has come back and filled the list.
                     .shown = [h] { return TopModalOf<UI::UIIdleBattleRewardPopup>(h) != nullptr && Settled(h); },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::UIIdleBattleRewardPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                         },
                     .left = lobbyShown});

    // The back key on the lobby asks whether to quit; "No" stays.
    stops.push_back({.templatePath = "Common/Popup",
                     .openByBackKey = true,
                     .shown = [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr; },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::MsgPopup>(h);
                             return popup != nullptr ? ButtonObject(popup->_noButton) : nullptr;
                         },
                     .left = lobbyShown});

    // The stops reached through the zone entry popup are passed over while the account stands
    // at the game's last zone, where the lobby offers no zone to enter (a new account's tour
    // after the tutorial's road).
    const auto passOverWithoutZone = [&stops, h](std::size_t from) { PassOverWhen(stops, from, NoZoneAheadOf(h)); };
    const std::size_t zoneStopsFrom = stops.size();
    // The zone entry popup is a menu over the lobby.
    auto zonePopupShown = ZonePopupShownOf(h);
    stops.push_back({.templatePath = "MainLobby/ZoneEnterPopup",
                     .opener = [h] { return Below(Lobby(h), "EnterButton"); },
                     .shown = zonePopupShown});

    // A tap on the zone's first reward tells what it is; the back key closes the box first.
    stops.push_back({.templatePath = "MainLobby/Text_ToolTip",
                     .opener =
                         [h] {
                             auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                             return popup != nullptr ? FirstIconBelow(RefOf(popup, popup->RewardIconGrid)) : nullptr;
                         },
                     .shown = [h] { return TooltipOpen(h); },
                     .closeByBackKey = true,
                     .left = [h, zonePopupShown] { return !TooltipOpen(h) && zonePopupShown(); }});

    stops.push_back({.templatePath = "Party/ManageParty",
                     .opener =
                         [h] {
                             auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                         },
                     .shown = [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr; }});

    // A hold on the first member's card opens its hero's detail; the back key goes back to
    // party management, and then to the zone entry popup.
    auto managePartyShown = ManagePartyShownOf(h);
    auto detailShown = [h] {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        return detail != nullptr && detail->GetUnitEid() >= 0;
    };
    stops.push_back({.templatePath = "BattleSceneUI/MenuWinBase/UnitDetailInfo",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                         auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                         UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                         return card != nullptr ? &card->CardObject() : nullptr;
                     },
                     .shown = detailShown,
                     .holdSeconds = 1.5});
#if ZR_TEST_TOOLS
    // A test build's debug button on the detail opens the passive-effect inspector of its hero
    // (passed over where the build information is no test build's: the button is hidden); its
    // OK button closes it.
    auto debugButton = [h]() -> Engine::SceneObject* {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        Engine::SceneObject* button = detail != nullptr ? detail->gameObject()->Find("DebugButton") : nullptr;
        return button != nullptr && button->activeInHierarchy() ? button : nullptr;
    };
    auto inspector = [h] { return dynamic_cast<UI::Unit::IPassiveEffectInspector*>(TopModalOf<UI::ModalUI>(h)); };
    auto okButton = [h]() -> Engine::SceneObject* {
        auto* modal = TopModalOf<UI::ModalUI>(h);
        return modal != nullptr ? UI::FindDeep(*modal->gameObject(), "OkButton") : nullptr;
    };
    auto backAtDetail = [h, detailShown] {
        return TopModalOf<UI::ModalUI>(h) == nullptr && detailShown() && Settled(h);
    };
    stops.push_back({.templatePath = "ContTest/Unit/PassiveEffect",
                     .opener = debugButton,
                     .shown = [h, inspector] { return inspector() != nullptr && Settled(h); },
                     .skip = [debugButton] { return debugButton() == nullptr; }});
    // The filter of the first kind of source among the hero's instances shows their rows (none
    // when no instance acts on the hero).
    auto firstKindButton = [h]() -> Engine::SceneObject* {
        using Debug::ContTest::PassiveEffectFilter;
        auto* popup = dynamic_cast<Debug::ContTest::ContTestPassiveEffect*>(TopModalOf<UI::ModalUI>(h));
        if (popup == nullptr) return nullptr;
        static constexpr std::pair<PassiveEffectFilter, const char*> kButtons[] = {
            {PassiveEffectFilter::PassiveSkill, "PsvSkillButton"},
            {PassiveEffectFilter::Synergy, "SynergyButton"},
            {PassiveEffectFilter::Hashtag, "HashtagButton"},
            {PassiveEffectFilter::Gear, "GearButton"},
            {PassiveEffectFilter::Relic, "RelicButton"},
            {PassiveEffectFilter::RelicSet, "RelicSetButton"},
            {PassiveEffectFilter::EmbassySkill, "EmbassySkillButton"},
            {PassiveEffectFilter::EmbassyBonus, "EmbassyBonusSkillButton"},
            {PassiveEffectFilter::Dungeon, "AbyssButton"}};
        for (const auto& [filter, button] : kButtons)
            for (const WorldEntity* e : popup->instances()) {
                const auto kinds = Debug::ContTest::ParentTypesOf(filter);
                if (!e->hasWorldPassiveEffectInst() ||
                    std::find(kinds.begin(), kinds.end(), e->worldPassiveEffectInst().ParentType) == kinds.end())
                    continue;
                return UI::FindDeep(*popup->gameObject(), button);
            }
        return nullptr;
    };
    auto rowsShown = [h] {
        auto* popup = dynamic_cast<Debug::ContTest::ContTestPassiveEffect*>(TopModalOf<UI::ModalUI>(h));
        Engine::SceneObject* list = popup != nullptr ? popup->listTransform.Resolve(*popup->gameObject()) : nullptr;
        return list != nullptr && list->childCount() > 0 && Settled(h);
    };
    stops.push_back(
        {.templatePath = "ContTest/Unit/PassiveEffect/Rows",
         .opener = firstKindButton,
         .shown = rowsShown,
         .closer = okButton,
         .left = backAtDetail,
         .skip = [inspector, firstKindButton] { return inspector() == nullptr || firstKindButton() == nullptr; }});
    // Without rows to show the inspector's OK button closes it where it stands.
    stops.push_back({.opener = okButton,
                     .shown = backAtDetail,
                     .label = "tour: ContTest/Unit/PassiveEffect closed",
                     .skip = [inspector] { return inspector() == nullptr; }});
#endif
    stops.push_back({.openByBackKey = true,
                     .shown = managePartyShown,
                     .label = "tour: BattleSceneUI/MenuWinBase/UnitDetailInfo closed"});
    stops.push_back({.openByBackKey = true, .shown = zonePopupShown, .label = "tour: Party/ManageParty closed"});

    // Back to the lobby: the zone entry popup closes on the back key.
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
    passOverWithoutZone(zoneStopsFrom);
}

}  // namespace App::Tour
