#include "TourSteps.h"

#include <algorithm>
#include <memory>

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/framework/ExpandInventoryPort.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/shop/BlessingBenefitPopup.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App {

namespace {

// One screen of the tour: its template, the click (or back key) that opens it and the one that
// leaves it. A stop without an opener is shot where the tour stands; one without a way out is
// left open for the next stop, which opens from it.
struct TourStop {
    std::string templatePath;
    std::function<Engine::SceneObject*()> opener;
    bool openByBackKey = false;
    std::function<bool()> shown;
    std::function<Engine::SceneObject*()> closer;
    bool closeByBackKey = false;
    std::function<bool()> left;
    // Real seconds the opener is held (a hold on a card); 0: a click.
    double holdSeconds = 0;
    // The step's name when it shoots no screen (none: "back to the lobby").
    std::string label = {};
};

template <class T>
T* TopModalOf(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopModal()) : nullptr;
}

template <class T>
T* TopMenuOf(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopMenu()) : nullptr;
}

// Nothing is opening or loading: the top menu's and modal's opening animations are over and no
// loading window covers the screen (a screen that asks the server first shows its data then).
bool Settled(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    if (hub == nullptr || hub->IsAnyLoadingWindowOpened()) return false;
    const UI::ModalUI* modal = hub->TopModal();
    const UI::MenuUI* menu = hub->TopMenu();
    return (modal == nullptr || !modal->IsPlayingOpeningAnimation) && (menu == nullptr || !menu->IsPlayingOpeningAnimation);
}

Engine::SceneObject* Lobby(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    UI::IMainTabPanel* tabs = hub != nullptr ? hub->GetMainTabPanel() : nullptr;
    return tabs != nullptr ? tabs->MainTabObject() : nullptr;
}

Engine::SceneObject* Below(Engine::SceneObject* o, const char* path) { return o != nullptr ? o->Find(path) : nullptr; }

Engine::SceneObject* RefOf(Engine::Component* owner, const Engine::ObjectRef& ref) {
    return owner != nullptr && owner->gameObject() != nullptr ? ref.Resolve(*owner->gameObject()) : nullptr;
}

Engine::SceneObject* ButtonObject(Engine::Button* b) { return b != nullptr ? b->gameObject() : nullptr; }

// The first shown icon below an object (a grid's first valuable).
Engine::SceneObject* FirstIconBelow(Engine::SceneObject* o) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (o->GetComponent<UI::Icons::Icon>() != nullptr) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* icon = FirstIconBelow(child.get())) return icon;
    return nullptr;
}

bool TooltipOpen(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr && hub->GetTooltipManager() != nullptr && hub->GetTooltipManager()->IsTooltipOpened();
}

std::vector<TourStop> TourStops(const TourHost& h) {
    std::vector<TourStop> stops;
    auto lobbyShown = [h] { return h.lobbyShown && h.lobbyShown(); };

    stops.push_back({"MainLobby/MainLobby", nullptr, false, lobbyShown, nullptr, false, nullptr});

    stops.push_back({"MainLobby/AutoHuntingRewardPopup",
                     [h] { return Below(Lobby(h), "ProgressMap/ChestBox"); }, false,
                     [h] { return TopModalOf<UI::UIIdleBattleRewardPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::UIIdleBattleRewardPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                     },
                     false, lobbyShown});

    // The back key on the lobby asks whether to quit; "No" stays.
    stops.push_back({"Common/Popup", nullptr, true, [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::MsgPopup>(h);
                         return popup != nullptr ? ButtonObject(popup->_noButton) : nullptr;
                     },
                     false, lobbyShown});

    // The zone entry popup is a menu over the lobby.
    auto zonePopupShown = [h] {
        auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
        return popup != nullptr && h.reachable(RefOf(popup, popup->EnterButton));
    };
    stops.push_back({"MainLobby/ZoneEnterPopup", [h] { return Below(Lobby(h), "EnterButton"); }, false, zonePopupShown,
                     nullptr, false, nullptr});

    // A tap on the zone's first reward tells what it is; the back key closes the box first.
    stops.push_back({"MainLobby/Text_ToolTip",
                     [h] {
                         auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                         return popup != nullptr ? FirstIconBelow(RefOf(popup, popup->RewardIconGrid)) : nullptr;
                     },
                     false, [h] { return TooltipOpen(h); }, nullptr, true,
                     [h, zonePopupShown] { return !TooltipOpen(h) && zonePopupShown(); }});

    stops.push_back({"Party/ManageParty",
                     [h] {
                         auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                     },
                     false, [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr; }, nullptr, false, nullptr});

    // A hold on the first member's card opens its hero's detail; the back key goes back to
    // party management, and then to the zone entry popup.
    auto managePartyShown = [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr && Settled(h); };
    stops.push_back({"BattleSceneUI/MenuWinBase/UnitDetailInfo",
                     [h]() -> Engine::SceneObject* {
                         auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                         auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                         UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                         return card != nullptr ? &card->CardObject() : nullptr;
                     },
                     false,
                     [h] {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr && detail->GetUnitEid() >= 0;
                     },
                     nullptr, true, managePartyShown, 1.5});
    stops.push_back({"", nullptr, true, zonePopupShown, nullptr, false, nullptr, 0, "tour: Party/ManageParty closed"});

    // Back to the lobby: the zone entry popup closes on the back key.
    stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});

    // The mail box from the currency board's mail button, with its rows shown; a row's detail
    // and the delete-all confirmation open over it; the back key leaves it.
    auto mailRows = [h]() -> std::vector<UI::Mailbox::MailboxRow*> {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* view = box != nullptr ? RefOf(box, box->mailScrollView) : nullptr;
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::MailScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    auto mailboxShown = [h, mailRows] {
        UIBattle* hub = h.hub ? h.hub() : nullptr;
        return TopMenuOf<UI::Mailbox::Mailbox>(h) != nullptr && hub != nullptr && hub->TopModal() == nullptr && !mailRows().empty();
    };
    stops.push_back({"Mailbox/Mailbox",
                     [h]() -> Engine::SceneObject* {
                         UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* entry = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "MailBoxEntry") : nullptr;
                         return Below(entry, "Panel/MailButton");
                     },
                     false, mailboxShown, nullptr, false, nullptr});
    stops.push_back({"Mailbox/MailDetailInfo",
                     [mailRows]() -> Engine::SceneObject* {
                         const auto rows = mailRows();
                         return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "Button");
                     },
                     false, [h] { return TopModalOf<UI::Mailbox::MailDetailInfo>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Mailbox::MailDetailInfo>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, mailboxShown});
    stops.push_back({"Mailbox/MailboxAllDeleteAlertPopup",
                     [h] {
                         auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
                         return box != nullptr ? RefOf(box, box->AllDeleteMail1Button) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, mailboxShown});
    stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});

    // The shop, from the currency strip's jewel button, at its jewel page; then each main tab
    // by its button, a product's detail popup and the blessing popup; its close button leaves.
    auto shop = [h] { return TopMenuOf<UI::Shop::Market>(h); };
    auto inShop = [shop](const char* path) -> Engine::SceneObject* {
        UI::Shop::Market* m = shop();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    auto pageShown = [h, inShop](const char* page) {
        return [h, inShop, page] {
            Engine::SceneObject* o = inShop(page);
            auto* p = o != nullptr ? o->GetComponent<UI::Shop::SubTab>() : nullptr;
            return p != nullptr && o->activeInHierarchy() && p->ContentBuilt();
        };
    };
    stops.push_back({"MainTabs/MarketTab_02",
                     [h] {
                         UIBattle* hub = h.hub ? h.hub() : nullptr;
                         UI::IValuBoard* board = hub != nullptr ? hub->GetValuBoardManager() : nullptr;
                         auto* owner = dynamic_cast<Engine::Component*>(board);
                         return owner != nullptr ? Below(owner->gameObject(), "JewelShop") : nullptr;
                     },
                     false, pageShown("Tabs/OrdinaryTab/Pages/JewelPage"), nullptr, false, nullptr});
    stops.push_back({"MainTabs/MarketTab_02/Daily", [inShop] { return inShop("Tabs/OrdinaryTab/SubToggles/Daily"); }, false,
                     pageShown("Tabs/OrdinaryTab/Pages/DailyPage"), nullptr, false, nullptr});
    stops.push_back({"Market/Market_GoodsInfoPopup", [inShop] { return inShop("Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer/BaseButton"); },
                     false, [h] { return TopModalOf<UI::Shop::M1ProductInfo>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Shop::M1ProductInfo>(h);
                         return popup != nullptr ? RefOf(popup, popup->PurchaseButton) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; }});
    // The purchase's rewards, over the shop; the back key closes them.
    stops.push_back({"Common/CommonScrollPopup", nullptr, false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; },
                     nullptr, true, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    stops.push_back({"MainTabs/MarketTab_02/Special", [inShop] { return inShop("MainToggles/Special"); }, false,
                     pageShown("Tabs/SpecialTab/Pages/OffersPage"), nullptr, false, nullptr});
    stops.push_back({"MainTabs/MarketTab_02/Adventure", [inShop] { return inShop("MainToggles/Adventure"); }, false,
                     pageShown("Tabs/AdventureTab/Pages/AdventurePage"), nullptr, false, nullptr});
    stops.push_back({"MainTabs/MarketTab_02/Other", [inShop] { return inShop("MainToggles/Other"); }, false,
                     pageShown("Tabs/OtherTab/Pages/SubscrPage"), nullptr, false, nullptr});
    stops.push_back({"Market/BlessingBenefitPopup", [inShop] { return inShop("BlessingIcon"); }, false,
                     [h] { return TopModalOf<UI::Shop::BlessingBenefitPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Shop::BlessingBenefitPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    stops.push_back({"", [inShop] { return inShop("CloseButton"); }, false, lobbyShown, nullptr, false, nullptr});

    // Gear: party management from the zone entry popup, a hero's detail by a hold on its card,
    // and the equip select popup from the hero's free shield slot; back keys lead to the lobby.
    auto detailShown = [h] {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        UIBattle* hub = h.hub ? h.hub() : nullptr;
        return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr && Settled(h);
    };
    stops.push_back({"", [h] { return Below(Lobby(h), "EnterButton"); }, false, zonePopupShown, nullptr, false, nullptr, 0,
                     "tour: gear: MainLobby/ZoneEnterPopup"});
    stops.push_back({"",
                     [h] {
                         auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                     },
                     false, managePartyShown, nullptr, false, nullptr, 0, "tour: gear: Party/ManageParty"});
    stops.push_back({"",
                     [h]() -> Engine::SceneObject* {
                         auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                         auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                         UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                         return card != nullptr ? &card->CardObject() : nullptr;
                     },
                     false, detailShown, nullptr, false, nullptr, 1.5, "tour: gear: BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    stops.push_back({"Common/Unit/UnitDetailInfoEquipGear",
                     [h]() -> Engine::SceneObject* {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/EmptySlotButton") : nullptr;
                     },
                     false,
                     [h] {
                         auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                         return popup != nullptr && !popup->Rows().empty() && Settled(h);
                     },
                     // The first row's shield goes on: the popup closes with the server's reply.
                     [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                         return popup != nullptr && !popup->Rows().empty() ? Below(popup->Rows().front()->gameObject(), "EquipButton") : nullptr;
                     },
                     false,
                     [h, detailShown] {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         Engine::SceneObject* slot = detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot") : nullptr;
                         return detailShown() && slot != nullptr && slot->activeSelf();
                     }});
    // The shield just put on, from its icon in the slot.
    stops.push_back({"Gear/GearDetailInfoPopup",
                     [h]() -> Engine::SceneObject* {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr ? FirstIconBelow(Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot/IconBase")) : nullptr;
                     },
                     false,
                     [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); },
                     nullptr, false, nullptr});
    // Its upgrade menu with the account's materials; back keys lead to the detail.
    stops.push_back({"Reinforce/Reinforce",
                     [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/UpgradeButton") : nullptr;
                     },
                     false,
                     [h] { return TopModalOf<UI::Gear::GearUpgradeMenu>(h) != nullptr && Settled(h); },
                     nullptr, true, [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
    // Its magic enchant menu with the account's monster cards.
    stops.push_back({"Enchant/Enchant",
                     [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                         return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/EnchantButton") : nullptr;
                     },
                     false,
                     [h] {
                         auto* menu = TopModalOf<UI::Gear::GearMagicEnchant>(h);
                         return menu != nullptr && !menu->Rows().empty() && Settled(h);
                     },
                     nullptr, true, [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
    stops.push_back({"", nullptr, true, detailShown, nullptr, false, nullptr, 0, "tour: gear: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
    stops.push_back({"", nullptr, true, managePartyShown, nullptr, false, nullptr, 0, "tour: gear: back to Party/ManageParty"});
    stops.push_back({"", nullptr, true, zonePopupShown, nullptr, false, nullptr, 0, "tour: gear: back to MainLobby/ZoneEnterPopup"});
    stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    // The hero slot expansion, opened through the port the hero inventory's expand button calls
    // (the inventory is not in this client yet): the last step left, for 300 diamonds.
    auto expandOpened = std::make_shared<bool>(false);
    stops.push_back({"ExpandInventoryPopup",
                     [expandOpened]() -> Engine::SceneObject* {
                         if (!*expandOpened) *expandOpened = UI::ExpandInventoryPort::Open({});
                         return nullptr;
                     },
                     false, [h] { return TopModalOf<UI::Gear::ExpandInventoryPopup>(h) != nullptr && Settled(h); }, nullptr, true, lobbyShown});
    return stops;
}

}  // namespace

std::string TourShot(const std::string& templatePath) {
    std::string stem = templatePath;
    for (char& c : stem)
        if (c == '/') c = '-';
    return stem;
}

void AddTourSteps(ScriptedPlayer& player, const TourHost& h, std::vector<std::string>& shots) {
    for (TourStop& stop : TourStops(h)) {
        const std::string name = !stop.label.empty()            ? stop.label
                                 : stop.templatePath.empty() ? std::string("tour: back to the lobby")
                                                             : "tour: " + stop.templatePath;
        PlayStep open;
        open.name = name;
        open.clickTarget = stop.opener;
        open.backKey = stop.openByBackKey;
        open.holdSeconds = stop.holdSeconds;
        open.waitFor = !stop.label.empty()            ? stop.label
                       : stop.templatePath.empty() ? std::string("the lobby")
                                                   : stop.templatePath + " on screen";
        open.done = stop.shown;
        // A screen opens within seconds; a stop that does not fails the tour with its name.
        open.realSeconds = std::min(h.stepRealSeconds, 30.0);
        open.gameSeconds = 1e9;  // the idle battle fights on meanwhile
        if (!stop.templatePath.empty()) {
            open.screenshot = stop.templatePath;
            // The list of shots grows as the steps happen.
            auto* list = &shots;
            const std::string path = stop.templatePath;
            auto shown = stop.shown;
            open.done = [shown, list, path, h] {
                if (!shown || !shown() || !Settled(h)) return false;
                list->push_back(path);
                return true;
            };
        }
        player.Add(std::move(open));
        if (!stop.left) continue;
        PlayStep leave;
        leave.name = name + " closed";
        leave.clickTarget = stop.closer;
        leave.backKey = stop.closeByBackKey;
        leave.waitFor = stop.templatePath + " closed";
        leave.done = stop.left;
        leave.realSeconds = std::min(h.stepRealSeconds, 30.0);
        leave.gameSeconds = 1e9;
        player.Add(std::move(leave));
    }
}

}  // namespace App
