// The village market screen and its tabs: the sets they open, the shelves their cards lie on, the
// time left of a list and the reroll.
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "game/ui/village/buildings/VillageMarket.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldShop.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::Market {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;
using ButtonComponents::DarkableButton;

// ---------------------------------------------------------------- rules

namespace Rules {

// Fills shelves in runs of LIMIT_HORIZONTAL_PRODUCT_COUNT cards and wraps round after the last
// one. With three shelves the first run gets index 0, the second 1, the third 2 and the fourth 0
// again. Zero shelves gives 0 instead of a division by zero, so a caller must still check for an
// empty list before using the index.
std::size_t CoinShelfFor(std::size_t createdBefore, std::size_t shelfCount) {
    if (shelfCount == 0) return 0;
    return (createdBefore / MarketBase::LIMIT_HORIZONTAL_PRODUCT_COUNT) % shelfCount;
}

// Cuts towards zero and does not round: a rate of 0.155 gives 15.5 and then 15, and 0.004 gives 0.
// NaN and infinity give 0.
std::int32_t DiscountPercent(double rate) {
    const double p = rate * 100.0;
    if (!std::isfinite(p)) return 0;
    // The clamp has to come before the cast, since converting a double outside the range of int32
    // is undefined behaviour.
    return static_cast<std::int32_t>(std::clamp(std::trunc(p), -1e9, 1e9));
}

// Never negative: an end at 100 with the clock at 130 gives 0, not -30.
double SecondsLeft(double endTime, double now) { return std::max(0.0, endTime - now); }

// The bound is inclusive, so exactly one hour left is already red while 3600.5 seconds is not.
bool RemainingTimeIsRed(double secondsLeft) { return secondsLeft <= 3600.0; }

// The order of the checks is the rule. A stale list is free even for a set that can't be refreshed
// for payment and even with no refreshes left, because staleness is tested before both. The count
// matters only for a current list that is open to paid refreshes.
RerollStep RerollStepFor(bool hasPeriod, bool listIsStale, bool paidRefreshable, std::int32_t refreshesLeft) {
    if (!hasPeriod) return RerollStep::Nothing;
    if (listIsStale) return RerollStep::Free;
    if (!paidRefreshable) return RerollStep::Nothing;
    if (refreshesLeft < 1) return RerollStep::NoneLeft;
    return RerollStep::AskPaid;
}

// The condition groups as (slots < 1 && anyRegionAtTen). So 0 slots with a region at ten becomes
// 1, 3 slots stay 3, and 0 slots without such a region stay 0.
std::int32_t SpecialUnlockedSlots(std::int32_t slots, bool anyRegionAtTen) { return slots < 1 && anyRegionAtTen ? 1 : slots; }

}  // namespace Rules

namespace {

// RemainTimeRed compares a label's colour with this constant by exact equality, which works
// because RefreshTimeLeft assigns the very same value.
const Engine::Color kRed{255 / 255.0f, 104 / 255.0f, 75 / 255.0f, 1.0f};
const Engine::Color kWhite{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1.0f};

// The result can be null, and the callers test it before use.
template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return BuildingEnv::Of(at).world;
}

// Destruction goes through the parent, so an object without one is left alone. Pointers kept
// elsewhere to the object must be dropped by the caller.
void DestroyObject(Engine::SceneObject& o) {
    if (Engine::SceneObject* parent = o.parent()) parent->DestroyChild(o);
}

// Looks the period up afresh on each call, since it depends on the current time. An empty set ID,
// which the special tab has when no special set is open, gives nullopt just like a missing world.
template <class At>
std::optional<ZR::GameOpera::ContOpenInst> PeriodNow(const At& at, const std::string& msID) {
    World::WorldFacade* world = WorldOf(at);
    if (world == nullptr || world->ContOpens() == nullptr || msID.empty()) return std::nullopt;
    return World::GetMarketSetCOInstNow(*world, *world->ContOpens(), msID);
}

// The open ID of the period that the held product list belongs to. It is empty when none has been
// recorded yet, and since that differs from a real period's ID, such a list counts as stale and
// its reroll as free.
template <class At>
std::string HeldOpenID(const At& at, const std::string& msID) {
    World::WorldFacade* world = WorldOf(at);
    if (world == nullptr || msID.empty()) return {};
    WorldEntity* e = World::GetMarketSetEntity(*world, msID);
    return e->hasWorldMarketSetOpenID() ? e->worldMarketSetOpenID().Value : std::string();
}

// Accepts null so that callers can pass the result of Resolve straight in.
void SetTextOf(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// Without a text service the ID itself is returned and the format values are not used, so the
// label shows the key instead of nothing.
template <class At>
std::string TextFor(const At& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    const Meta::TextService* text = BuildingEnv::Of(at).text;
    return text != nullptr ? text->Get(id, values) : id;
}

void SetActive(const Engine::ObjectRef& ref, const Engine::SceneObject& root, bool on) {
    if (Engine::SceneObject* o = ref.Resolve(root)) o->SetActive(on);
}

// The upper bound is inclusive, so the entity for NULL_VAL is asked for as well. Regions without
// an entity or without growth data are passed over.
bool AnyRegionAtTen(World::WorldFacade& world) {
    for (int r = 0; r <= static_cast<int>(GameEnums::Region::NULL_VAL); ++r) {
        WorldEntity* e = World::GetEmbassyRegionEntity(world, static_cast<GameEnums::Region>(r));
        if (e != nullptr && e->hasWorldEmbassyRegionGrowth() && e->worldEmbassyRegionGrowth().Level >= 10) return true;
    }
    return false;
}

// A region that has no entity or no growth component counts as level 0.
std::int32_t RegionLevel(World::WorldFacade& world, GameEnums::Region region) {
    WorldEntity* e = World::GetEmbassyRegionEntity(world, region);
    return e != nullptr && e->hasWorldEmbassyRegionGrowth() ? e->worldEmbassyRegionGrowth().Level : 0;
}

// Finds the row by the region's enum name and its present level together, in a linear scan. Null
// means that the data has no row for that exact level; there is no fall back to a lower one.
const GD::EmbassyRegionLevel* RegionLevelRow(World::WorldFacade& world, GameEnums::Region region) {
    const auto* gd = world.GameData();
    if (gd == nullptr) return nullptr;
    const std::string name = ZR::EnumToString(region);
    const std::int32_t level = RegionLevel(world, region);
    for (const GD::EmbassyRegionLevel* row : gd->GetList<GD::EmbassyRegionLevel>())
        if (row->region == name && row->level == level) return row;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the tabs

const GD::MarketSet* MarketBase::SetRow() const {
    World::WorldFacade* world = WorldOf(*this);
    return world != nullptr ? World::AreaData::Row<GD::MarketSet>(*world, m_strMarketSetID) : nullptr;
}

// LocalizedText is given the text ID, while a plain Text control is given the finished text, so
// the two branches must not be swapped.
void MarketBase::SetSubTitle(const std::string& textID) {
    Engine::SceneObject* o = m_kSubTitleText.Resolve(*gameObject());
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(textID);
    else SetTextOf(o, TextFor(*this, textID));
}

// Initialize can run more than once on the same tab. Without the flag each run would add another
// listener, and one tap would then start several rerolls.
void MarketBase::BindReroll() {
    if (rerollBound_) return;
    rerollBound_ = true;
    if (auto* b = RerollButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickRerollButton(); });
}

// Resets the tab to the given set and asks for the set to be opened. The products and the reroll
// button are brought up to date when the reply comes; until then the countdown stands still,
// because Update waits for REQUEST_FINISH.
void MarketBase::Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) {
    BindReroll();
    m_kBuyBridge = std::move(kBridge);
    m_strMarketSetID = strMarketSetID;
    m_dicMarketProducts.clear();
    cardOrder_.clear();
    SetActive(m_kLoadingCurtainObject, *gameObject(), false);
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    const auto period = PeriodNow(*this, m_strMarketSetID);
    // Set before the call below, so that it can't overwrite the REQUEST_FINISH set by the
    // callback, however early that runs.
    m_eRequestRerollState = ERequestRerollState::REQUEST_START;
    // A set without a row or without a period now opens nothing; its tab stays as it is.
    if (world != nullptr && set != nullptr && period) {
        // The callback may run after this tab is gone. The weak pointer expires with life_, and it
        // has to be tested before any member is touched through the captured this.
        std::weak_ptr<int> alive = life_.p;
        World::CallMarketOpenSet(*world, *set, period->openID, [this, alive](const ZR::Res::MarketOpenSet&) {
            if (alive.expired()) return;
            m_eRequestRerollState = ERequestRerollState::REQUEST_FINISH;
            SetActive(m_kLoadingCurtainObject, *gameObject(), false);
            ShowMarketProducts(false);
            UpdateRerollButton();
        });
    }
    UpdateRerollButton();
}

// Runs the countdown only once a list has been opened or rerolled; DestroyStep stops it by setting
// the state to NONE.
void MarketBase::Update() {
    if (m_eRequestRerollState == ERequestRerollState::REQUEST_FINISH) RefreshTimeLeft();
}

// Counts down to the end of the period running now, which need not be the one the held list came
// from. Colour is written along with the text each time, so the label turns white again when a new
// period with more than an hour left begins.
void MarketBase::RefreshTimeLeft() {
    World::WorldFacade* world = WorldOf(*this);
    const auto period = PeriodNow(*this, m_strMarketSetID);
    Engine::SceneObject* o = m_kRemainTimeText.Resolve(*gameObject());
    if (world == nullptr || !period || o == nullptr) return;
    const double left = Rules::SecondsLeft(period->edT, world->GameTime());
    if (auto* t = o->GetComponent<Engine::Text>()) {
        t->text = Utilities::TextFormatter::FormatTimeStringByInGame(left);
        t->color = Rules::RemainingTimeIsRed(left) ? kRed : kWhite;
    }
}

std::string MarketBase::RemainTimeShown() const {
    Engine::SceneObject* o = m_kRemainTimeText.Resolve(*gameObject());
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
}

// Reads the colour back from the label instead of recomputing it, so it tells what was last drawn.
// Red and green are enough to tell kRed from kWhite.
bool MarketBase::RemainTimeRed() const {
    Engine::SceneObject* o = m_kRemainTimeText.Resolve(*gameObject());
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr && t->color.r == kRed.r && t->color.g == kRed.g;
}

void MarketBase::UpdateRerollButton() {
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    const auto period = PeriodNow(*this, m_strMarketSetID);
    auto* button = RerollButton.ResolveComponent<DarkableButton>(*gameObject());
    if (world == nullptr || set == nullptr || !period || button == nullptr) return;
    const bool stale = HeldOpenID(*this, m_strMarketSetID) != period->openID;
    // A current list of a set without paid refreshes leaves the button in the state it already
    // has.
    if (!stale && !set->IsPaidRefreshable()) return;
    const bool left = World::IsMarketSetRefreshCountLeft(*world, period->openID, m_strMarketSetID);
    button->SetButtonState(left ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark, true);
}

// Decides what a tap leads to: nothing, an immediate free reroll, a toast, or a popup that asks
// before paying. The button's dark state is not consulted here; the remaining count is read again
// from the world.
void MarketBase::OnClickRerollButton() {
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    const auto period = PeriodNow(*this, m_strMarketSetID);
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || set == nullptr || hub == nullptr) return;
    // Without a period nothing is stale and the count is 0; RerollStepFor then answers Nothing at
    // its first test.
    const bool stale = period && HeldOpenID(*this, m_strMarketSetID) != period->openID;
    const std::int32_t left = period ? World::GetMarketSetRefreshCountLeft(*world, period->openID, m_strMarketSetID) : 0;
    switch (Rules::RerollStepFor(period.has_value(), stale, set->IsPaidRefreshable(), left)) {
        case Rules::RerollStep::Nothing: return;
        case Rules::RerollStep::Free: RequestRerollMarketProduct(); return;
        case Rules::RerollStep::NoneLeft: hub->OpenToastMessage("TOASTMSG_MARKET_REROLL_END"); return;
        case Rules::RerollStep::AskPaid: break;
    }
    Engine::SceneObject* o = hub->PushModal(UIMarketProductRerollPopup::kTemplate);
    auto* popup = o != nullptr ? o->GetComponent<UIMarketProductRerollPopup>() : nullptr;
    if (popup == nullptr) return;
    std::weak_ptr<int> alive = life_.p;
    // The popup gets just the go-ahead, not a price or a period. RequestRerollMarketProduct works
    // these out again, so if the period turned while the popup was open, the confirmed reroll is
    // handled as a free one.
    popup->Initialize(m_strMarketSetID, [this, alive] {
        if (!alive.expired()) RequestRerollMarketProduct();
    });
}

// Sends the reroll after checking afresh whether it is free and, if not, whether a refresh is left
// and can be paid for. World data is changed in afterApply and the tab in onSuccess, so the data
// stays right even if the tab has gone by the time the reply arrives.
void MarketBase::RequestRerollMarketProduct() {
    // Must come before SetRow and PeriodNow, since it may replace m_strMarketSetID. The special
    // tab installs this hook; a tab without one keeps its set.
    if (m_funcUpdateMarketSetID) m_funcUpdateMarketSetID();
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || set == nullptr) return;
    const auto period = PeriodNow(*this, m_strMarketSetID);
    if (!period) {
        // With no period running there is nothing to sell, so the cards are removed and no request
        // is sent.
        ClearMarketProductList();
        return;
    }
    const std::string newOpenID = period->openID;
    const bool free = HeldOpenID(*this, m_strMarketSetID) != newOpenID;
    // Shared, because the reply step below holds it until the reply comes, long after this method
    // has returned.
    auto record = std::make_shared<ZR::GameLog::LogData::shop::shop_reset>(m_strMarketSetID);
    if (!free) {
        if (!set->IsPaidRefreshable()) return;
        const std::int32_t done = World::GetMarketSetRefreshCountDone(*world, newOpenID);
        if (done >= World::GetMarketSetRefreshCountMax(*world, m_strMarketSetID)) return;
        // The price is that of the next refresh: with 2 refreshes done in this period, the cost
        // for number 3 is asked for.
        const auto& cost = set->GetRefreshCostFor(done + 1);
        if (!cost || !World::HasConsumable(*world, *cost)) {
            // A missing cost ends the request silently. The toast is for a cost that is known but
            // that the player can't cover.
            if (cost && hub != nullptr) hub->OpenValuNotEnoughToastMessage({*cost});
            return;
        }
        record->AddPrData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetPrData(*cost));
    }
    constexpr const char* kLoading = "ContTest/market/refreshSet";
    if (hub != nullptr) hub->OpenLoadingWindow(kLoading, false);
    ZR::Param::MarketRefreshSet prm;
    prm.openID = newOpenID;
    prm.free = free;
    const std::string msID = m_strMarketSetID;
    std::weak_ptr<int> alive = life_.p;
    World::ReplySteps<ZR::Endpoint::MarketRefreshSet> steps;
    // Captures the world and copies of the values, but not this, because it has to work without
    // the tab. msID is a copy for the same reason, and because the tab's set may change in the
    // meantime.
    steps.afterApply = [world, msID, newOpenID, free, record](const ZR::Res::MarketRefreshSet& reply) {
        // A free reroll only moves the held list to the new period; a paid one is logged.
        if (free) World::GetMarketSetEntity(*world, msID)->ReplaceWorldMarketSetOpenID(newOpenID);
        else world->WriteLog(World::GameLogRecord::FromCatalogue(*record, world->LogAccountValues()));
        // Removal has to come first: it takes out all products in the set, so run after the
        // creation it would take the new ones as well.
        World::RemoveAllMarketPrdsInSet(*world, msID);
        World::CreateMarketPrds(*world, reply.newPrds);
    };
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const ZR::Res::MarketRefreshSet&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
    };
    steps.onSuccess = [this, alive, services](const ZR::Res::MarketRefreshSet&) {
        // Closed before the alive test, so that the loading window goes away even when the tab no
        // longer exists. The hub is reached through services for the same reason.
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        if (alive.expired()) return;
        m_eRequestRerollState = ERequestRerollState::REQUEST_FINISH;
        SetActive(m_kLoadingCurtainObject, *gameObject(), false);
        if (const auto& play = BuildingEnv::Of(services).playSound) play("UI_POSITIVE_POPUP");
        // Passing true tells the cards created for the new products that they come from a reroll.
        ShowMarketProducts(true);
        UpdateRerollButton();
    };
    // The last callback closes the window under the same key as onNotOK and onSuccess do. A path
    // that left this out would keep the loading window open over the screen.
    world->SendSeq<ZR::Endpoint::MarketRefreshSet>(prm, std::move(steps), [services](const auto&...) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
    });
}

void MarketBase::SetVisible(bool bVisible) {
    if (gameObject()->activeSelf() != bVisible) gameObject()->SetActive(bVisible);
}

// Destroys the cards, stops the countdown and gives up this tab's share of the bridge. Initialize
// has to run again before the tab can be used.
void MarketBase::DestroyStep() {
    ClearMarketProductList();
    m_eRequestRerollState = ERequestRerollState::NONE;
    m_kBuyBridge.reset();
}

WorldEntity* MarketBase::GetMarketPrdEntity(const std::string& guid) const {
    World::WorldFacade* world = WorldOf(*this);
    if (guid.empty() || world == nullptr) return nullptr;
    return World::GetMarketPrdEntity(*world, guid);
}

// Returns the cards in the order they were created, taken from cardOrder_, because the special tab
// locks cards by their position. Entries without an object or without a MarketProduct are skipped.
std::vector<MarketProduct*> MarketBase::Cards() const {
    std::vector<MarketProduct*> cards;
    for (const std::string& guid : cardOrder_) {
        const auto it = m_dicMarketProducts.find(guid);
        if (it == m_dicMarketProducts.end() || it->second == nullptr) continue;
        if (auto* card = it->second->GetComponent<MarketProduct>()) cards.push_back(card);
    }
    return cards;
}

void MarketBase::UpdateMarketProductPrice() {
    for (MarketProduct* card : Cards()) card->UpdatePricePanel();
}

// Calls Clear on the cards but keeps their objects and the lists, unlike ClearMarketProductList,
// which destroys the objects and forgets them.
void MarketBase::ClearMarketProducts() {
    for (MarketProduct* card : Cards()) card->Clear();
}

void MarketBase::ClearMarketProductList() {
    for (const std::string& guid : cardOrder_) {
        const auto it = m_dicMarketProducts.find(guid);
        if (it != m_dicMarketProducts.end() && it->second != nullptr) DestroyObject(*it->second);
    }
    m_dicMarketProducts.clear();
    cardOrder_.clear();
}

// Brings the cards in line with the world's products by difference. If A, B and C are shown and
// the world now holds B, C and D, then B and C keep their objects, D is created and A is
// destroyed. Calling it again with unchanged products creates and destroys nothing, which is why
// the tabs can call it freely.
void MarketBase::LayOut(bool bIsReroll, const std::function<Engine::SceneObject*(std::size_t)>& shelfFor) {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return;
    // Starts as all the shown products; those the world still has are struck off, and what remains
    // is destroyed at the end.
    std::set<std::string> left(cardOrder_.begin(), cardOrder_.end());
    std::size_t created = 0;
    for (WorldEntity* prdE : World::GetMarketPrdsOrdered(*world, m_strMarketSetID)) {
        const std::string guid = prdE->worldMarketPrdGuid().Value;
        left.erase(guid);
        if (m_dicMarketProducts.contains(guid)) continue;
        Engine::SceneObject* shelf = shelfFor(created);
        // Counts new cards of this call and not those already lying there. It also counts a card
        // whose shelf is missing, so the cards after it keep the shelf they would have had anyway.
        ++created;
        if (shelf == nullptr) continue;
        UIBattle* hub = UIBattle::Of(*this);
        auto prefab = hub != nullptr && hub->env().assets != nullptr ? hub->env().assets->LoadAssetPrefabUI(MarketProduct::kTemplate)
                                                                      : std::nullopt;
        // A product whose card can't be built is not recorded, so the next call tries it again.
        if (!prefab || !prefab->prefab()) continue;
        Engine::SceneObject& cardObject = prefab->CreateInst(*shelf, false);
        cardObject.SetActive(true);
        if (auto* card = cardObject.GetComponent<MarketProduct>()) card->Initialize(Type(), guid, m_kBuyBridge, bIsReroll);
        // The map and cardOrder_ must change together: Cards and ClearMarketProductList walk the
        // order and look the objects up in the map.
        m_dicMarketProducts[guid] = &cardObject;
        cardOrder_.push_back(guid);
    }
    for (const std::string& guid : left) {
        if (Engine::SceneObject* o = m_dicMarketProducts[guid]) DestroyObject(*o);
        m_dicMarketProducts.erase(guid);
        cardOrder_.erase(std::remove(cardOrder_.begin(), cardOrder_.end(), guid), cardOrder_.end());
    }
    // Reaches the kept cards too, whose prices may have changed without the product being
    // replaced.
    UpdateMarketProductPrice();
    // The shelves' layout groups place the cards now, so that they stand where a tap finds them.
    Engine::RebuildLayout(*gameObject());
}

void MarketNormalStuff::Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) {
    MarketBase::Initialize(strMarketSetID, std::move(kBridge));
    SetSubTitle("MARKET_SUNDRY_GOODS_TITLE");
}

void MarketNormalStuff::ShowMarketProducts(bool bIsReroll) {
    Engine::SceneObject* top = m_kTopShelfBase.Resolve(*gameObject());
    Engine::SceneObject* bottom = m_kBottomShelfBase.Resolve(*gameObject());
    // The first LIMIT_HORIZONTAL_PRODUCT_COUNT new cards go on the top shelf and all later ones on
    // the bottom one, without wrapping.
    LayOut(bIsReroll, [top, bottom](std::size_t n) { return n < LIMIT_HORIZONTAL_PRODUCT_COUNT ? top : bottom; });
}

void MarketShelves::ShowMarketProducts(bool bIsReroll) {
    std::vector<Engine::SceneObject*> shelves;
    // Shelves that don't resolve stay in the list as null, so the other indices don't shift;
    // LayOut skips the cards that fall on them.
    for (const auto& ref : m_listShelf) shelves.push_back(ref.Resolve(*gameObject()));
    // Capturing the local list by reference is fine because LayOut calls the function before it
    // returns and doesn't keep it. The empty test is needed since CoinShelfFor gives index 0 for
    // no shelves.
    LayOut(bIsReroll, [&shelves](std::size_t n) -> Engine::SceneObject* {
        return shelves.empty() ? nullptr : shelves[Rules::CoinShelfFor(n, shelves.size())];
    });
}

void MarketCoin::Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) {
    MarketBase::Initialize(strMarketSetID, std::move(kBridge));
    SetSubTitle("MARKET_HEROCOIN_TITLE");
}

void MarketExpedition::Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) {
    MarketBase::Initialize(strMarketSetID, std::move(kBridge));
    SetSubTitle("MARKET_DUNGEON_TITLE");
}

// Switches the tab to the special set that is open now. If none is, the ID becomes empty and the
// lookups by it find no period; if the world can't be asked, the old ID stays.
void MarketSpecialStuff::UpdateMarketSetID() {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr || world->ContOpens() == nullptr) return;
    const auto special = World::GetSpecialMarketSetForNow(*world, *world->ContOpens());
    m_strMarketSetID = special && special->oContOpen ? special->oContOpen->cmTypeID : std::string();
}

// One region at level ten opens the tab whatever its set. Otherwise a set tied to a region needs a
// market slot at that region's present level, and a set without a region, or a missing row,
// depends on the general unlock.
bool MarketSpecialStuff::IsUnlocked() const {
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    if (world == nullptr) return false;
    if (AnyRegionAtTen(*world)) return true;
    if (set == nullptr || set->Region == GameEnums::Region::NULL_VAL) return World::IsUnlocked(*world, "embassy_region_market_slot_1");
    const GD::EmbassyRegionLevel* row = RegionLevelRow(*world, set->Region);
    return row != nullptr && row->marketSlot > 0;
}

// Follows the same split as IsUnlocked. A set whose region gives 0 slots still yields 1 when
// another region is at ten, so a tab opened by that rule has at least one usable card.
std::int32_t MarketSpecialStuff::UnlockedSlots() const {
    World::WorldFacade* world = WorldOf(*this);
    const GD::MarketSet* set = SetRow();
    if (world == nullptr) return 0;
    std::int32_t slots = 0;
    if (set == nullptr || set->Region == GameEnums::Region::NULL_VAL) {
        slots = World::GetEmbassyRegionMarketSlot(*world);
    } else if (const GD::EmbassyRegionLevel* row = RegionLevelRow(*world, set->Region)) {
        slots = row->marketSlot;
    }
    return Rules::SpecialUnlockedSlots(slots, AnyRegionAtTen(*world));
}

void MarketSpecialStuff::Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) {
    // Installed for RequestRerollMarketProduct, so that a reroll made after the special set has
    // changed goes to the new set and not to the one passed in here.
    m_funcUpdateMarketSetID = [this] { UpdateMarketSetID(); };
    MarketBase::Initialize(strMarketSetID, std::move(kBridge));
    const GD::MarketSet* set = SetRow();
    std::string title = "MARKET_EMBASSY_TITLE_NAME";
    // The region's enum name is part of the text ID, so each region used by a set needs a text of
    // the form MARKET_<name>_TITLE_NAME.
    if (set != nullptr && set->Region != GameEnums::Region::NULL_VAL) title = "MARKET_" + ZR::EnumToString(set->Region) + "_TITLE_NAME";
    if (Engine::SceneObject* o = TitleText.Resolve(*gameObject())) {
        if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(title);
        else SetTextOf(o, TextFor(*this, title));
    }
    const bool unlocked = IsUnlocked();
    SetActive(LockPanel, *gameObject(), !unlocked);
    SetActive(NormalPanel, *gameObject(), unlocked);
    SetActive(RightPanel, *gameObject(), unlocked);
    if (auto* b = LockPanel.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickLocker(); });
}

// Cards are laid out only for an unlocked tab, but the region icon and the discount are refreshed
// for a locked one as well.
void MarketSpecialStuff::ShowMarketProducts(bool bIsReroll) {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return;
    const GD::MarketSet* set = SetRow();
    if (IsUnlocked()) {
        Engine::SceneObject* shelf = m_kShelfBase.Resolve(*gameObject());
        LayOut(bIsReroll, [shelf](std::size_t) { return shelf; });
        const std::int32_t n = UnlockedSlots();
        std::int32_t i = 0;
        // Cards past the unlocked slots stay visible but locked: with 2 slots, the cards at
        // positions 0 and 1 are open and those from 2 on are locked. This runs over all cards each
        // time, so a newly gained slot opens a card that already exists.
        for (MarketProduct* card : Cards()) card->SetLocked(i++ >= n);
    }
    UpdateMarketProductPrice();
    if (Engine::SceneObject* slot = m_kRegionImageSlot.Resolve(*gameObject())) {
        // The icon is rebuilt on every call because the set, and with it the region, may have
        // changed. Without removing the old one, icons would pile up in the slot.
        if (m_kRegionIconObject != nullptr) DestroyObject(*m_kRegionIconObject);
        m_kRegionIconObject = nullptr;
        const std::string region = set != nullptr && !set->region.empty() ? set->region : std::string("ALL");
        UIBattle* hub = UIBattle::Of(*this);
        auto prefab = hub != nullptr && hub->env().assets != nullptr ? hub->env().assets->LoadAssetPrefabUI("Common/RegionIcon/" + region)
                                                                      : std::nullopt;
        if (prefab && prefab->prefab()) {
            m_kRegionIconObject = &prefab->CreateInst(*slot, false);
            m_kRegionIconObject->SetActive(true);
        }
    }
    double rate = 0;
    if (set != nullptr && set->Region != GameEnums::Region::NULL_VAL) {
        WorldEntity* e = World::GetEmbassyRegionEntity(*world, set->Region);
        if (e != nullptr) rate = World::GetEmbassyRegionMarketDiscountRate(*world, set->Region);
    }
    const std::int32_t p = Rules::DiscountPercent(rate);
    // Below one percent the label is emptied rather than left alone, which also clears the
    // discount of a set shown earlier.
    SetTextOf(m_kDiscountRateText.Resolve(*gameObject()),
              p < 1 ? std::string() : TextFor(*this, "MARKET_EMBASSY_REGION_DISCOUNT", {p}));
}

void MarketSpecialStuff::DestroyStep() {
    MarketBase::DestroyStep();
    // The icon is not among the cards, so the base step doesn't remove it. Resetting the pointer
    // keeps a later call from destroying it twice.
    if (m_kRegionIconObject != nullptr) DestroyObject(*m_kRegionIconObject);
    m_kRegionIconObject = nullptr;
}

// Names the condition that applies: the level of the set's own region, or the embassy level when
// the set has no region.
void MarketSpecialStuff::OnClickLocker() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    const GD::MarketSet* set = SetRow();
    if (set == nullptr || set->Region == GameEnums::Region::NULL_VAL) {
        hub->OpenToastMessage("TOASTMSG_MARKET_OPEN_NEED_EMBASSY_LEVEL");
        return;
    }
    const std::string regionName = TextFor(*this, "UNIT_REGION_" + ZR::EnumToString(set->Region));
    const ZR::Text::FormatArg args[] = {regionName};
    hub->OpenToastMessage("TOASTMSG_MARKET_OPEN_NEED_REGION_LEVEL", args);
}

// ---------------------------------------------------------------- the screen

VillageMarket::VillageMarket(const VillageMarket& o)
    : MenuUI(o),
      m_listMarkets(o.m_listMarkets),
      StuffMarketToggle(o.StuffMarketToggle),
      CoinMarketToggle(o.CoinMarketToggle),
      ExpeditionMarketToggle(o.ExpeditionMarketToggle),
      CloseButton(o.CloseButton) {}

// Stops the bridge before the tabs are taken down, so it is shut off while they are still whole.
// The map holds plain pointers to components of this screen, so clearing it destroys nothing.
VillageMarket::~VillageMarket() {
    if (m_kBuyBridge) m_kBuyBridge->Destroy();
    for (auto& [type, tab] : m_dicMarkets)
        if (tab != nullptr) tab->DestroyStep();
    m_dicMarkets.clear();
    m_listMarkets.clear();
}

// Null when the layout has no such tab, which the callers allow for.
MarketBase* VillageMarket::Tab(EMarketType type) const {
    const auto it = m_dicMarkets.find(type);
    return it != m_dicMarkets.end() ? it->second : nullptr;
}

void VillageMarket::BindToggles() {
    if (togglesBound_) return;
    togglesBound_ = true;
    auto onSelected = [this](const Engine::ObjectRef& ref, std::function<void()> fn) {
        auto* toggle = ref.ResolveComponent<BaseToggle>(*gameObject());
        if (toggle == nullptr) return;
        toggle->ToggleStateChangedEvent.AddListener([fn = std::move(fn)](BaseToggle::ToggleState state) {
            // The event reports other states too; without this test, deselecting a toggle would
            // open its tab.
            if (state == BaseToggle::ToggleState::Selected) fn();
        });
    };
    onSelected(StuffMarketToggle, [this] { OnClickStuffMarketTab(); });
    onSelected(CoinMarketToggle, [this] { OnClickCoinMarketTab(); });
    onSelected(ExpeditionMarketToggle, [this] { OnClickExpeditionMarektTab(); });
    if (auto* b = CloseButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickBackButton(); });
}

// Prepares the tabs, shows the products already held and then selects the first tab. The toggles
// are bound at the start because the selection at the end reaches OnClickTab through their
// listeners.
void VillageMarket::Initialize(std::function<void(bool)> onClose) {
    BindToggles();
    const BuildingEnv& env = BuildingEnv::Of(*this);
    // The currencies on display are noted now, before a tab replaces them, and put back when the
    // screen closes.
    std::vector<EValuBoardCurrencyType> shown = env.showingValu ? env.showingValu() : std::vector<EValuBoardCurrencyType>{};
    OnClose.AddListener([services = Engine::ServicesOf(*this), shown, onClose] {
        const BuildingEnv& e = BuildingEnv::Of(services);
        if (e.showValu) e.showValu(shown);
        if (onClose) onClose(true);
    });
    std::string specialID;
    if (env.world != nullptr && env.world->ContOpens() != nullptr) {
        const auto special = World::GetSpecialMarketSetForNow(*env.world, *env.world->ContOpens());
        if (special && special->oContOpen) specialID = special->oContOpen->cmTypeID;
    }
    m_dicMarkets.clear();
    // Ties positions in m_listMarkets to tab types, so the list in the layout has to keep this
    // order. A shorter list or an entry without a MarketBase just leaves that tab out.
    const EMarketType order[] = {EMarketType::STUFF_NORMAL, EMarketType::STUFF_SPECIAL, EMarketType::COIN_MARKET, EMarketType::EXPEDITION};
    for (std::size_t i = 0; i < 4 && i < m_listMarkets.size(); ++i) {
        Engine::SceneObject* o = m_listMarkets[i].Resolve(*gameObject());
        if (auto* tab = o != nullptr ? o->GetComponent<MarketBase>() : nullptr) m_dicMarkets[order[i]] = tab;
    }
    // The old bridge is shut down before it is replaced, as tabs from an earlier run may still
    // share it.
    if (m_kBuyBridge) m_kBuyBridge->Destroy();
    m_kBuyBridge = std::make_shared<MarketBuyProcessBridge>();
    m_kBuyBridge->Initialize(Engine::ServicesOf(*this));
    std::weak_ptr<int> alive = life_.p;
    m_kBuyBridge->FuncUpdateMarketProducts = [this, alive](EMarketType type, bool reroll) {
        if (!alive.expired()) OnFinishUpdateMarket(type, reroll);
    };
    const std::pair<EMarketType, std::string> sets[] = {{EMarketType::STUFF_NORMAL, "MISC"},
                                                        {EMarketType::STUFF_SPECIAL, specialID},
                                                        {EMarketType::COIN_MARKET, "HERO_COIN"},
                                                        {EMarketType::EXPEDITION, "DUNGEON_COIN"}};
    // Needs the new bridge and the filled map from above. An empty specialID is passed on as it
    // is; that tab then finds no period and sends no request.
    for (const auto& [type, id] : sets)
        if (MarketBase* tab = Tab(type)) tab->Initialize(id, m_kBuyBridge);
    // Shows what the world already holds without waiting for the replies to the open requests,
    // which lay the cards out again when they arrive.
    for (EMarketType t : {EMarketType::STUFF_NORMAL, EMarketType::STUFF_SPECIAL})
        if (MarketBase* tab = Tab(t)) tab->ShowMarketProducts(false);
    // While sundry goods are locked the screen starts on the coin tab. If the chosen toggle is
    // missing, the tab's handler is called directly.
    const bool sundry = env.world != nullptr && World::IsUnlocked(*env.world, "market_sundrygoods");
    auto* toggle = (sundry ? StuffMarketToggle : CoinMarketToggle).ResolveComponent<BaseToggle>(*gameObject());
    if (toggle != nullptr) toggle->SetToggleState(BaseToggle::ToggleState::Selected, true);
    else if (sundry) OnClickStuffMarketTab();
    else OnClickCoinMarketTab();
}

void VillageMarket::SelectCoinMarketTab() {
    if (auto* toggle = CoinMarketToggle.ResolveComponent<BaseToggle>(*gameObject())) toggle->SetToggleState(BaseToggle::ToggleState::Selected, true);
    else OnClickCoinMarketTab();
}

void VillageMarket::OnClickStuffMarketTab() {
    OnClickTab(EMarketType::STUFF_NORMAL, {static_cast<int>(EValuBoardCurrencyType::GOLD), static_cast<int>(EValuBoardCurrencyType::DIAMOND)});
}

void VillageMarket::OnClickCoinMarketTab() {
    OnClickTab(EMarketType::COIN_MARKET,
               {static_cast<int>(EValuBoardCurrencyType::herocoin), static_cast<int>(EValuBoardCurrencyType::DIAMOND)});
}

void VillageMarket::OnClickExpeditionMarektTab() {
    OnClickTab(EMarketType::EXPEDITION,
               {static_cast<int>(EValuBoardCurrencyType::dungeoncoin), static_cast<int>(EValuBoardCurrencyType::DIAMOND)});
}

// Shows one tab, hides the others and switches the currency board to match. The chosen tab lays
// its products out again, so changes made while it was hidden appear.
void VillageMarket::OnClickTab(EMarketType eType, const std::vector<int>& currencyTypes) {
    for (auto& [type, tab] : m_dicMarkets) {
        if (tab == nullptr) continue;
        tab->SetVisible(type == eType);
        if (type == eType) tab->ShowMarketProducts(false);
    }
    // The special tab shares the page with the normal one. The loop above has just hidden it,
    // since its type differs from eType, so it must be shown again afterwards.
    if (eType == EMarketType::STUFF_NORMAL) {
        if (MarketBase* special = Tab(EMarketType::STUFF_SPECIAL)) {
            special->SetVisible(true);
            special->ShowMarketProducts(false);
        }
    }
    std::vector<EValuBoardCurrencyType> list;
    for (int t : currencyTypes) list.push_back(static_cast<EValuBoardCurrencyType>(t));
    if (const auto& show = BuildingEnv::Of(*this).showValu) show(list);
}

// Lays out as a plain update whatever the reroll flag says, so cards created here are not marked
// as rerolled.
void VillageMarket::OnFinishUpdateMarket(EMarketType eType, bool) {
    if (MarketBase* tab = Tab(eType)) tab->ShowMarketProducts(false);
}

void VillageMarket::OnClickBackButton() {
    // The cards are cleared while the tabs still exist, before CloseMenu takes the screen down.
    for (auto& [type, tab] : m_dicMarkets)
        if (tab != nullptr) tab->ClearMarketProducts();
    CloseMenu();
}

// ---------------------------------------------------------------- the shop button

void MarketButton::Start() {
    if (auto* b = gameObject()->GetComponent<BaseButton>()) b->onClick.AddListener([this] { OnClick(); });
}

// Opens the shop, refreshing its pages first if the present daily period hasn't been refreshed
// yet. After a failed refresh the shop stays closed, and the next tap tries again.
void MarketButton::OnClick() {
    World::WorldFacade* world = WorldOf(*this);
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || world->ContOpens() == nullptr || hub == nullptr) return;
    // Captures services and not this, so the shop can still open if the button is gone when the
    // reply comes.
    const auto open = [services = Engine::ServicesOf(*this)] {
        if (const auto& shop = BuildingEnv::Of(services).openShop)
            shop(BuildingEnv::kShopOrdinary, BuildingEnv::kShopDaily);
    };
    const auto daily = World::GetShopPageRefreshInstForNow(*world, *world->ContOpens(), "DAILY");
    if (!daily) {
        open();  // no daily period now: nothing to refresh
        return;
    }
    // The ID lives in the world, not in the button, so it outlasts this button. The comparison is
    // by period: when a new daily period starts its ID differs, and one refresh is due again.
    if (!world->LastRefreshedPageID.empty() && world->LastRefreshedPageID == daily->openID) {
        open();
        return;
    }
    // Kept only once the refresh succeeded, so that a failed refresh is tried again next time.
    const std::string openID = daily->openID;
    constexpr const char* kLoading = "shop/refreshAllPages";
    hub->OpenLoadingWindow(kLoading, false);
    World::ReplySteps<ZR::Endpoint::ShopRefreshAllPages> steps;
    steps.afterApply = [world, openID](const ZR::Res::ShopRefreshAllPages& reply) {
        world->LastRefreshedPageID = openID;
        for (const auto& d : reply.newDisplays) World::UpdateShopDisplayEntity(*world, d);
    };
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const ZR::Res::ShopRefreshAllPages&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
    };
    // The loading window is closed before the shop opens, so it doesn't lie over it.
    steps.onSuccess = [open, services](const ZR::Res::ShopRefreshAllPages&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        open();
    };
    world->SendSeq<ZR::Endpoint::ShopRefreshAllPages>(ZR::Param::ShopRefreshAllPages{}, std::move(steps),
                                                      [services](const auto&...) {
                                                          if (UIBattle* h = UIBattle::Of(services))
                                                              h->CloseLoadingWindow(kLoading);
                                                      });
}

}  // namespace UI::Village::Market
