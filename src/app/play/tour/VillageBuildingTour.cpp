// The tour's stops of the village market, the embassy, the alchemist house and the concert hall.
#include "TourKit.h"

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/controls/HouseMaster.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/Hall.h"
#include "game/meta/AssetService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void VillageBuildingStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The village market and the embassy from their buildings on the village tab: the market
    // on its goods tab with the lists the local server drew, a gold product bought there,
    // the buyer's guide of a diamond product, the reroll popup and the coin tab; the embassy
    // with the vault's units turned into region points, its skill effects, milestones and
    // skill reset; the main tab goes back.
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto village = [h] { return VillageOf(h); };
    auto villageShown = [h] { return VillageShown(h); };
    auto building = [village](GameEnums::VillageBuildings b) -> Engine::SceneObject* {
        UI::Village::VillageUI* v = village();
        return v != nullptr ? v->BuildingButton(b) : nullptr;
    };
    using namespace UI::Village::Market;
    auto market = [h] { return TopMenuOf<VillageMarket>(h); };
    // A set without a period open now (game data without the market's openings) has no list:
    // its stops are passed over.
    auto noPeriod = [h](const char* setID) {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
        return world == nullptr || world->ContOpens() == nullptr ||
               !World::GetMarketSetCOInstNow(*world, *world->ContOpens(), setID);
    };
    // A tab whose list does not come (the server knows no period of its set) has no cards:
    // after a few seconds the market counts as shown and the stops that need cards pass over.
    auto since = std::make_shared<std::optional<double>>();
    auto noList = [h, market, since](EMarketType type) {
        VillageMarket* m = market();
        MarketBase* tab = m != nullptr ? m->Tab(type) : nullptr;
        if (tab == nullptr) {
            since->reset();
            return true;
        }
        if (!tab->Cards().empty()) return false;
        // A list on the wire is still to come: headless, the interface's clock runs seconds
        // ahead of a reply that is slow in wall time.
        if (h.waitingOnServer && h.waitingOnServer()) {
            since->reset();
            return false;
        }
        const double now = h.realSeconds ? h.realSeconds() : 0;
        if (!*since) *since = now;
        return now - **since > 3;
    };
    auto noGoods = [noPeriod, noList] { return noPeriod("MISC") || noList(EMarketType::STUFF_NORMAL); };
    // The embassy goods beside them ask for their list after the goods tab: they are shown once
    // that reply came, or when the special set has no period open now (no request is sent).
    auto special = [market]() -> MarketBase* {
        VillageMarket* m = market();
        return m != nullptr ? m->Tab(EMarketType::STUFF_SPECIAL) : nullptr;
    };
    auto specialListed = [special, noPeriod, noList] {
        MarketBase* tab = special();
        if (tab == nullptr || tab->m_strMarketSetID.empty() || noPeriod(tab->m_strMarketSetID.c_str())) return true;
        return tab->m_eRequestRerollState == ERequestRerollState::REQUEST_FINISH || noList(EMarketType::STUFF_SPECIAL);
    };
    // Shown once the goods tab laid out the list the server drew for it, and the embassy goods theirs.
    auto marketShown = [h, market, noGoods, specialListed] {
        VillageMarket* m = market();
        MarketBase* goods = m != nullptr ? m->Tab(EMarketType::STUFF_NORMAL) : nullptr;
        const bool listed = goods != nullptr && goods->m_eRequestRerollState == ERequestRerollState::REQUEST_FINISH &&
                            !goods->Cards().empty();
        return goods != nullptr && (listed || noGoods()) && specialListed() && TopModalOf<UI::ModalUI>(h) == nullptr &&
               Settled(h);
    };
    auto card = [market](EMarketType tab, std::size_t i) -> Engine::SceneObject* {
        VillageMarket* m = market();
        MarketBase* t = m != nullptr ? m->Tab(tab) : nullptr;
        auto cards = t != nullptr ? t->Cards() : std::vector<MarketProduct*>{};
        return i < cards.size() ? Below(cards[i]->gameObject(), "NormalPanel/Button") : nullptr;
    };
    auto inMarket = [market](const char* path) -> Engine::SceneObject* {
        VillageMarket* m = market();
        return m != nullptr ? m->gameObject()->Find(path) : nullptr;
    };
    auto buyPopup = [h] { return TopModalOf<UIMarketBuyPopup>(h); };
    stops.push_back({.opener = [tabButton] { return tabButton("Village"); },
                     .shown = villageShown,
                     .label = "tour: the village for its market"});
    // A building that is ready but not yet open (the demo account's market and embassy) opens
    // on a first tap, which sends its opening; the tour enters it with a later tap, once the
    // opening has come back and the buttons' click block of a quarter second is over. An open
    // (or still locked) building passes this step over.
    auto openingStop = [h, building, villageShown](GameEnums::VillageBuildings b, const char* id) {
        auto isOpen = [h, id] {
            UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
            World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
            return world != nullptr && World::IsVillageBuildingOpen(*world, id);
        };
        auto openable = [h, id] {
            UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
            World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
            return world != nullptr && World::IsVillageBuildingOpenable(*world, id);
        };
        auto openedAt = std::make_shared<std::optional<double>>();
        return TourStop{.opener = [building, b] { return building(b); },
                        .shown =
                            [h, isOpen, villageShown, openedAt] {
                                if (!isOpen() || !villageShown()) return false;
                                const double now = h.realSeconds ? h.realSeconds() : 0;
                                if (!*openedAt) *openedAt = now;
                                return now - **openedAt > 1;
                            },
                        .label = std::string("tour: the ") + id + " building opened",
                        .skip = [isOpen, openable] { return isOpen() || !openable(); }};
    };
    stops.push_back(openingStop(GameEnums::VillageBuildings::market, "market"));
    stops.push_back({.templatePath = VillageMarket::kTemplate,
                     .opener = [building] { return building(GameEnums::VillageBuildings::market); },
                     .shown = marketShown});
    // The first goods card: a gold price, bought at once against the local game server.
    stops.push_back({.templatePath = UIMarketBuyPopup::kTemplate,
                     .opener = [card] { return card(EMarketType::STUFF_NORMAL, 0); },
                     .shown = [h, buyPopup] { return buyPopup() != nullptr && Settled(h); },
                     .skip = noGoods});
    stops.push_back({.opener = [buyPopup]() -> Engine::SceneObject* {
                         UIMarketBuyPopup* p = buyPopup();
                         return p != nullptr ? RefOf(p, p->m_kBuyButton) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = marketShown,
                     .label = "tour: a market product bought",
                     .skip = noGoods});
    // The third: a diamond price asks the buyer's guide first.
    stops.push_back({.templatePath = UIMarketBuyPopup::kTemplate + std::string("/Diamond"),
                     .opener = [card] { return card(EMarketType::STUFF_NORMAL, 2); },
                     .shown = [h, buyPopup] { return buyPopup() != nullptr && Settled(h); },
                     .skip = noGoods});
    stops.push_back({.templatePath = UIMarketBuyAlertPopup::kTemplate,
                     .opener = [buyPopup]() -> Engine::SceneObject* {
                         UIMarketBuyPopup* p = buyPopup();
                         return p != nullptr ? RefOf(p, p->m_kBuyButton) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UIMarketBuyAlertPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h] { return TopModalOf<UIMarketBuyAlertPopup>(h) == nullptr; },
                     .skip = noGoods});
    stops.push_back(
        {.openByBackKey = true, .shown = marketShown, .label = "tour: back to the market", .skip = noGoods});
    stops.push_back({.templatePath = UIMarketProductRerollPopup::kTemplate,
                     .opener = [inMarket] { return inMarket("GeneralMarket/List/RefreshCoolTime/RerollButton"); },
                     .shown = [h] { return TopModalOf<UIMarketProductRerollPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = marketShown,
                     .skip = noGoods});
    stops.push_back({.templatePath = VillageMarket::kTemplate + std::string("/Coin"),
                     .opener = [inMarket] { return inMarket("TabMenu/TabBtn/LostCoin"); },
                     .shown =
                         [h, market] {
                             VillageMarket* m = market();
                             MarketBase* coin = m != nullptr ? m->Tab(EMarketType::COIN_MARKET) : nullptr;
                             return coin != nullptr && coin->gameObject()->activeSelf() && !coin->Cards().empty() &&
                                    Settled(h);
                         },
                     .closeByBackKey = true,
                     .left = villageShown,
                     .skip = [noPeriod, noList] { return noPeriod("HERO_COIN") || noList(EMarketType::COIN_MARKET); }});
    // Without the coin tab's list the back key leaves the market.
    stops.push_back(
        {.openByBackKey = true, .shown = villageShown, .label = "tour: back to the village from the market"});

    using namespace UI::Village::Embassy;
    auto embassy = [h] { return TopMenuOf<Embassy>(h); };
    // An account whose embassy is still locked passes its stops over.
    auto embassyShut = [h, embassy] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
        return embassy() == nullptr && world != nullptr && !World::IsVillageBuildingOpen(*world, "embassy") &&
               !World::IsVillageBuildingOpenable(*world, "embassy");
    };
    auto embassyShown = [h, embassy] {
        return embassy() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h);
    };
    stops.push_back(openingStop(GameEnums::VillageBuildings::embassy, "embassy"));
    // Units wait in the vault of the demo account: the embassy opens their popup first.
    stops.push_back({.templatePath = ReceiveRegionPointPopup::kTemplate,
                     .opener = [building] { return building(GameEnums::VillageBuildings::embassy); },
                     .shown = [h] { return TopModalOf<ReceiveRegionPointPopup>(h) != nullptr && Settled(h); },
                     .closer = [h]() -> Engine::SceneObject* {
                         auto* p = TopModalOf<ReceiveRegionPointPopup>(h);
                         return p != nullptr ? RefOf(p, p->ReceiveButton) : nullptr;
                     },
                     .left = embassyShown,

                     // No popup comes when no unit waits or the embassy's tutorial is not done.
                     .skip =
                         [h, embassy, embassyShut] {
                             Embassy* e = embassy();
                             return embassyShut() ||
                                    (e != nullptr && Settled(h) && TopModalOf<ReceiveRegionPointPopup>(h) == nullptr &&
                                     !(e->IsEmbassyTutorialFinished() && e->IsReadyToOpenReceiveRegionPoint()));
                         }});
    stops.push_back({.templatePath = Embassy::kTemplate, .shown = embassyShown, .skip = embassyShut});
    // No control opens the bonus-effect tooltip: the tour shows it over the embassy (the royal
    // first skill's first bonus line at that skill's level) and takes it away again.
    auto bonusTip = std::make_shared<std::weak_ptr<Engine::SceneObject>>();
    stops.push_back(
        {.templatePath = EmbassyBonusEffectTooltip::kTemplate,
         .shown =
             [h, embassy, embassyShown, bonusTip] {
                 Embassy* e = embassy();
                 World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
                 Meta::IEngineAssetService* assets = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).assets;
                 if (bonusTip->expired() && e != nullptr && world != nullptr && assets != nullptr && embassyShown()) {
                     auto prefab = assets->LoadAssetPrefab("ui", EmbassyBonusEffectTooltip::kTemplate);
                     if (!prefab || !prefab->prefab()) return false;
                     Engine::SceneObject& box = prefab->CreateInst(*e->gameObject(), false);
                     *bonusTip = box.Weak();
                     WorldEntity* skill =
                         World::GetEmbassySkillEntity(*world, GameEnums::Region::ROYAL, GameEnums::EmbassySkill::ES1);
                     const std::int32_t level = skill != nullptr && skill->hasWorldEmbassySkillLevel()
                                                    ? skill->worldEmbassySkillLevel().Value
                                                    : 0;
                     if (auto* tip = box.GetComponent<EmbassyBonusEffectTooltip>())
                         tip->ShowTooltip({640, 360}, {1280, 720}, GameEnums::Region::ROYAL,
                                          GameEnums::EmbassySkill::ES1, level, 1);
                 }
                 return !bonusTip->expired() && Settled(h);
             },
         .left =
             [embassyShown, bonusTip] {
                 if (auto box = bonusTip->lock())
                     if (Engine::SceneObject* parent = box->parent()) parent->DestroyChild(*box);
                 return embassyShown();
             },
         .skip = embassyShut});
    auto inEmbassy = [embassy](const char* path) -> Engine::SceneObject* {
        Embassy* e = embassy();
        return e != nullptr ? e->gameObject()->Find(path) : nullptr;
    };
    stops.push_back({.templatePath = EmbassyInfoPopup::kTemplate,
                     .opener = [inEmbassy] { return inEmbassy("SkillBoard/InfoButton"); },
                     .shown = [h] { return TopModalOf<EmbassyInfoPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = embassyShown,
                     .skip = embassyShut});
    stops.push_back({.templatePath = EmbassyLevelEffectPopup::kTemplate,
                     .opener = [inEmbassy] { return inEmbassy("Total/LevelEffectButton"); },
                     .shown = [h] { return TopModalOf<EmbassyLevelEffectPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = embassyShown,
                     .skip = embassyShut});
    stops.push_back({.templatePath = ResetEmbassySkillPopup::kTemplate,
                     .opener = [inEmbassy] { return inEmbassy("SkillBoard/ResetButton"); },
                     .shown = [h] { return TopModalOf<ResetEmbassySkillPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = embassyShown,
                     .skip = embassyShut});
    // The level-sync slots' selection from the lead slot of the first region, then a region
    // with enough points levelled up (the demo account's Underdog) and its comparison popup.
    stops.push_back({.templatePath = SelectUnitPopup::kTemplate,
                     .opener = [inEmbassy] { return inEmbassy("LevelSyncBoard/LeadSlot/LeadButton"); },
                     .shown = [h] { return TopModalOf<SelectUnitPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = embassyShown,
                     .skip = embassyShut});
    stops.push_back(
        {.opener = [inEmbassy] { return inEmbassy("EmbassyPanel/Main/RegionSwipe/UNDERDOG"); },
         .shown = [embassy,
                   embassyShown] { return embassyShown() && embassy()->_region == GameEnums::Region::UNDERDOG; },
         .label = "tour: the embassy's Underdog region",
         .skip = embassyShut});
    stops.push_back({.templatePath = EmbassyDevelopedPopup::kTemplate,
                     .opener = [inEmbassy] { return inEmbassy("DevelopmentBoard/LevelUpButton"); },
                     .shown = [h] { return TopModalOf<EmbassyDevelopedPopup>(h) != nullptr && Settled(h); },
                     .closer = [h]() -> Engine::SceneObject* {
                         auto* p = TopModalOf<EmbassyDevelopedPopup>(h);
                         return p != nullptr ? RefOf(p, p->CloseButton) : nullptr;
                     },
                     .left = embassyShown,
                     .skip = embassyShut});
    stops.push_back({.openByBackKey = true, .shown = villageShown, .label = "tour: back to the village"});
    {
        // The alchemist house from its building (opened by a first tap), a monster card's
        // detail (left by the back key), the sale popup from the house's sell button with a
        // card picked (left by the back key), then the house's back button.
        using UI::Gear::AlchemistHouse;
        auto house = [village]() -> AlchemistHouse* {
            UI::Village::VillageUI* v = village();
            return v != nullptr ? v->gameObject()->GetComponentInChildren<AlchemistHouse>(true) : nullptr;
        };
        auto houseShown = [h, house] {
            AlchemistHouse* a = house();
            UI::Gear::MonsterCardInventory* inv = a != nullptr ? a->CardInventory() : nullptr;
            UI::Gear::MonsterCardSlotGrid* grid = inv != nullptr ? inv->Grid(*inv->gameObject()) : nullptr;
            // The keeper runs in over the card list when the house opens: the house is at rest
            // once it stands in its place beside the list.
            const UI::VillageMasterInHouse* keeper = a != nullptr ? UI::FindHouseMaster(*a->gameObject()) : nullptr;
            return a != nullptr && a->gameObject()->activeInHierarchy() && grid != nullptr &&
                   !grid->GetCells().empty() && (keeper == nullptr || !keeper->Rushing()) &&
                   TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h);
        };
        auto firstCard = [](UI::Gear::MonsterCardSlotGrid* grid) -> Engine::SceneObject* {
            if (grid == nullptr || grid->GetCells().empty()) return nullptr;
            UI::MonsterCard* card = grid->GetCells().begin()->second->GetMonsterCard();
            return card != nullptr ? RefOf(card, card->Button) : nullptr;
        };
        stops.push_back(openingStop(GameEnums::VillageBuildings::guild, "guild"));
        stops.push_back({.templatePath = AlchemistHouse::kTemplate,
                         .opener = [building] { return building(GameEnums::VillageBuildings::guild); },
                         .shown = houseShown});
        stops.push_back({.templatePath = UI::MonsterCardDetailInfo::kTemplate,
                         .opener = [house, firstCard]() -> Engine::SceneObject* {
                             AlchemistHouse* a = house();
                             UI::Gear::MonsterCardInventory* inv = a != nullptr ? a->CardInventory() : nullptr;
                             return firstCard(inv != nullptr ? inv->Grid(*inv->gameObject()) : nullptr);
                         },
                         .shown = [h] { return TopModalOf<UI::MonsterCardDetailInfo>(h) != nullptr && Settled(h); },
                         .closeByBackKey = true,
                         .left = houseShown});
        auto sale = [h] { return TopModalOf<UI::Gear::MonsterCardSellPopup>(h); };
        stops.push_back({.opener = [house]() -> Engine::SceneObject* {
                             AlchemistHouse* a = house();
                             return a != nullptr ? RefOf(a, a->SellButton) : nullptr;
                         },
                         .shown = [h, sale] { return sale() != nullptr && Settled(h); },
                         .label = "tour: the alchemist's sale popup"});
        stops.push_back({.templatePath = UI::Gear::MonsterCardSellPopup::kTemplate,
                         .opener = [sale, firstCard]() -> Engine::SceneObject* {
                             UI::Gear::MonsterCardSellPopup* p = sale();
                             return firstCard(p != nullptr ? p->Grid(*p->gameObject()) : nullptr);
                         },
                         .shown = [h, sale] { return sale() != nullptr && !sale()->Selected().empty() && Settled(h); },
                         .closeByBackKey = true,
                         .left = houseShown});
        stops.push_back({.opener = [house]() -> Engine::SceneObject* {
                             AlchemistHouse* a = house();
                             return a != nullptr ? RefOf(a, a->BackButton) : nullptr;
                         },
                         .shown = villageShown,
                         .label = "tour: back to the village from the alchemist"});
    }
    {
        // The concert hall from its building: the relic set popup of the middle part with the
        // first stored relic chosen (left by the back key), then the hall's back button.
        using UI::Gear::ConcertHall;
        using UI::Gear::SetRelicPopup;
        namespace HallParts = UI::Gear::ConcertHallComponnet;
        auto hall = [h] { return TopMenuOf<ConcertHall>(h); };
        auto hallShown = [h, hall] { return hall() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); };
        auto concertShut = [h, hall] {
            UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
            World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
            return hall() == nullptr && world != nullptr && !World::IsVillageBuildingOpen(*world, "concert") &&
                   !World::IsVillageBuildingOpenable(*world, "concert");
        };
        auto slot = [hall](GameEnums::RelicPart part) -> HallParts::RelicSlot* {
            ConcertHall* c = hall();
            return c != nullptr ? c->Slot(part) : nullptr;
        };
        auto popup = [h] { return TopModalOf<SetRelicPopup>(h); };
        auto gridIcon = [popup]() -> Engine::SceneObject* {
            SetRelicPopup* p = popup();
            Engine::SceneObject* grid = p != nullptr ? p->R(p->ColdRelicIconGrid) : nullptr;
            auto* icon = grid != nullptr ? grid->GetComponentInChildren<UI::Icons::ColdRelicIcon>(false) : nullptr;
            return icon != nullptr ? icon->gameObject() : nullptr;
        };
        stops.push_back(openingStop(GameEnums::VillageBuildings::concert, "concert"));
        stops.push_back({.templatePath = ConcertHall::kTemplate,
                         .opener = [building] { return building(GameEnums::VillageBuildings::concert); },
                         .shown = hallShown,
                         .skip = concertShut});
        stops.push_back(
            {.templatePath = SetRelicPopup::kTemplate,
             .opener = [slot]() -> Engine::SceneObject* {
                 HallParts::RelicSlot* s = slot(GameEnums::RelicPart::RB);
                 return s != nullptr ? RefOf(s, s->Button) : nullptr;
             },
             .shown = [h, popup, gridIcon] { return popup() != nullptr && gridIcon() != nullptr && Settled(h); },
             .skip = concertShut});
        stops.push_back(
            {.templatePath = SetRelicPopup::kTemplate + std::string("/Chosen"),
             .opener = gridIcon,
             .shown = [h,
                       popup] { return popup() != nullptr && !popup()->SelectedColdRelicID().empty() && Settled(h); },
             .closeByBackKey = true,
             .left = hallShown,
             .skip = concertShut});
        stops.push_back({.opener = [hall]() -> Engine::SceneObject* {
                             ConcertHall* c = hall();
                             return c != nullptr ? RefOf(c, c->BackButton) : nullptr;
                         },
                         .shown = villageShown,
                         .label = "tour: back to the village from the concert hall",
                         .skip = concertShut});
    }
    auto mainTabShown = [h, lobbyShown] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
        return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
    };
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); }, .shown = mainTabShown});
}

}  // namespace App::Tour
