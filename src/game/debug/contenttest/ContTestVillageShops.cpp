/*
 * Builds the console's market and train-station windows from the game data and sends their
 * refresh, purchase and pull requests to the server. A market button opens a window for one market
 * set, which keeps one row per product, and a station row stands for one gacha menu. Button
 * presses read the world state, refuse with a toast or stop quietly when a condition fails, and
 * otherwise send a request with SendSeq. Reply steps that change the world use the facade and
 * copied ids, while those that only show something use the service set, so they do not need the
 * window or row that sent the request. A product or menu row must be given its subject once after
 * creation, and a second call throws.
 */
#include "game/debug/contenttest/ContTestVillageShops.h"

#include <algorithm>
#include <exception>
#include <span>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldListeners.h"
#include "game/base/ZRException.h"
#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/types/Valu.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuObj;

// An exception from the check counts as not holding the cost. The callers then refuse the action
// with their usual toast, and the reason goes to the log as a warning.
bool Holds(World::WorldFacade& w, const ValuObj& valu) {
    try {
        return World::HasConsumable(w, valu);
    } catch (const std::exception& e) {
        ZR::Log::Warning(e.what());
        return false;
    }
}

// Negative durations are clamped to zero, so an end time that has passed, say 5 seconds ago, is
// shown as zero time left.
std::string DHMS(double seconds) {
    return Utilities::TextFormatter::FormatTimeString(std::max(0.0, seconds),
                                                      Utilities::TextFormatter::TimeFormat::DHMS);
}

// Takes the service set instead of a component because it is called from reply steps, which may
// run after the row that sent the request is gone. Without a hub nothing is shown.
void OpenValuPopup(const Engine::ServiceSet* at, const std::vector<ZR::Res::AddValuResult>& results) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenCommonValuPopupUI(results, std::string(), std::string());
}

}  // namespace

// Decides whether a refresh may go out and whether it is free, without touching the world. When
// the list was made for opening "A" and the current one is "B", the refresh is free and none of
// the paid checks apply. When both are "A", the set must allow paid refreshes, have some left and
// have its cost held, checked in that order, so the first failure gives the refusal text.
MarketRefreshPlan PlanMarketRefresh(const std::string& msID, const std::string& listOpenID,
                                    const std::string& currentOpenID, bool paidRefreshable, std::int32_t done,
                                    std::int32_t max, bool hasCost, const std::string& costText) {
    MarketRefreshPlan plan;
    plan.free = currentOpenID != listOpenID;
    if (!plan.free) {
        if (!paidRefreshable) {
            plan.refusal = kNotRefreshableText;
            return plan;
        }
        // `done` counts the refreshes already made, so with a maximum of 3 a count of 2 still
        // passes and a count of 3 is refused.
        if (done >= max) {
            plan.refusal = kNoRefreshLeftText + msID;
            return plan;
        }
        if (!hasCost) {
            plan.refusal = ZR::Text::Format(kCostLackingText, {msID, costText});
            return plan;
        }
    }
    plan.possible = true;
    return plan;
}

// ---- the market ----

void ContTestVillageMarket::Start() {
    ContTestWindowBase::Start();
    const GD::IGameData* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? MarketSetRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    // The click handler captures `this`, so it also holds a weak handle to the window's object and
    // does nothing once that object is gone.
    const auto alive = gameObject()->Weak();
    for (const GD::MarketSet* set : data->GetList<GD::MarketSet>()) {
        Engine::SceneObject* made = Kit::Instantiate(kButtonTemplate, *rows);
        if (made == nullptr) continue;
        ContTestButton& button = ContTestButton::AddTo(*made);
        // The set's id travels in the button's parameters, under the same key that
        // OnMarketSetButtonPressed looks up. Changing the key in one place alone would make the
        // presses do nothing.
        button.Params->Strs["msID"] = set->id;
        button.OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
            if (!alive.expired()) OnMarketSetButtonPressed(p);
        });
        if (Engine::Text* text = Kit::FirstText(*made)) text->text = set->id;
    }
    Engine::RebuildLayout(*rows);
}

void ContTestVillageMarket::OnMarketSetButtonPressed(const ContTestButtonParams& prms) {
    const auto it = prms.Strs.find("msID");
    if (it == prms.Strs.end()) return;
    Engine::SceneObject* window = ContTestMain::Open(Engine::ServicesOf(*this), ContTestVillageMarketSetPopup::kPath);
    if (auto* popup = window != nullptr ? window->GetComponent<ContTestVillageMarketSetPopup>() : nullptr)
        popup->SetMarketSet(it->second);
}

void ContTestVillageMarketSetPopup::Start() {
    ContTestWindowBase::Start();
    if (gameObject() != nullptr)
        Kit::WireRowButton(*gameObject(), RefreshButton, [this] { OnMarketRefreshButtonPressed(); });
    RefreshTimeLeft();
}

// Stores the id first, because UpdatePrdList reads the products of `_msID`. Calling it again with
// another set is possible: rows whose products are not in the new set are dropped by that update.
void ContTestVillageMarketSetPopup::SetMarketSet(const std::string& msID) {
    _msID = msID;
    if (gameObject() == nullptr) return;
    Kit::SetText(MarketSetName.Resolve(*gameObject()), msID);
    Kit::SetText(RefreshCostText.Resolve(*gameObject()), "TODO");
    UpdatePrdList();
}

// Shows one of three states: no current opening, a current opening that differs from the one the
// list was made for, or the time until the current opening ends. The second uses the same
// comparison as PlanMarketRefresh, so the text agrees with what the refresh button will do. Until
// a set has been given the text is left alone.
void ContTestVillageMarketSetPopup::RefreshTimeLeft() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* text = gameObject() != nullptr ? TimeLeftText.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || text == nullptr || _msID.empty() || w->ContOpens() == nullptr) return;
    WorldEntity* set = World::GetMarketSetEntity(*w, _msID);
    const std::string listOpenID = set->hasWorldMarketSetOpenID() ? set->worldMarketSetOpenID().Value : "";
    const auto inst = World::GetMarketSetCOInstNow(*w, *w->ContOpens(), _msID);
    if (!inst) return Kit::SetText(text, "EXPIRED");
    if (inst->openID != listOpenID) return Kit::SetText(text, "FREE NOW");
    Kit::SetText(text, DHMS(inst->edT - w->GameTime()));
}

// Brings the rows in line with the world by difference instead of rebuilding them. With rows for
// products a and b, and b and c in the world, b's row is kept, c gets a new one and a's is
// destroyed. Kept rows are not set up again, since SetMarketPrd refuses a second call.
void ContTestVillageMarketSetPopup::UpdatePrdList() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? MarketPrdRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    // A copy of the row map: each product still in the world is struck from it, and what remains
    // has no product any more. Because the last loop walks this copy, it can erase from `_mpRows`
    // as it goes.
    std::map<std::string, Engine::SceneObject*> leftovers = _mpRows;
    for (WorldEntity* e : World::GetMarketPrdsOrdered(*w, _msID)) {
        const std::string guid = e->worldMarketPrdGuid().Value;
        leftovers.erase(guid);
        if (_mpRows.contains(guid)) continue;
        Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
        auto* row = made != nullptr ? made->GetComponent<ContTestVillageMarketPrd>() : nullptr;
        if (row == nullptr) continue;
        row->SetMarketPrd(guid);
        _mpRows[guid] = made;
    }
    for (const auto& [guid, row] : leftovers) {
        rows->DestroyChild(*row);
        _mpRows.erase(guid);
    }
    Engine::RebuildLayout(*rows);
}

// The map is emptied even when the parent object cannot be resolved, so that no row pointers stay
// behind for a later update to mistake for existing rows.
void ContTestVillageMarketSetPopup::ClearPrdList() {
    Engine::SceneObject* rows = gameObject() != nullptr ? MarketPrdRows.Resolve(*gameObject()) : nullptr;
    if (rows != nullptr)
        for (const auto& [guid, row] : _mpRows) rows->DestroyChild(*row);
    _mpRows.clear();
}

// Gathers the facts for PlanMarketRefresh, then either toasts its refusal or sends the request. A
// set with no current opening is handled before the plan: its rows are cleared and a toast says
// so.
void ContTestVillageMarketSetPopup::OnMarketRefreshButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr || w->ContOpens() == nullptr || _msID.empty()) return;
    WorldEntity* set = World::GetMarketSetEntity(*w, _msID);
    const GD::MarketSet* dSet = data->Get<GD::MarketSet>(_msID);
    if (dSet == nullptr) return;
    const std::string oldOpenID = set->hasWorldMarketSetOpenID() ? set->worldMarketSetOpenID().Value : "";
    const auto inst = World::GetMarketSetCOInstNow(*w, *w->ContOpens(), _msID);
    if (!inst) {
        ClearPrdList();
        return Kit::ToastOf(gameObject(), kNoRefreshInstText + _msID);
    }
    const std::string newOpenID = inst->openID;
    const std::int32_t done = World::GetMarketSetRefreshCountDone(*w, newOpenID);
    const std::int32_t max = World::GetMarketSetRefreshCountMax(*w, _msID);
    bool hasCost = false;
    std::string costText;
    // The cost is looked up only where the plan will ask for it: same opening, paid refreshes
    // allowed and some left. In the other cases `hasCost` stays false without harm, as the plan is
    // then free or refused by an earlier check.
    if (newOpenID == oldOpenID && dSet->IsPaidRefreshable() && done < max) {
        try {
            // Costs are asked for by the number of the refresh about to be made, not the number
            // done: after 2 refreshes the cost of the third is fetched.
            const auto& cost = dSet->GetRefreshCostFor(done + 1);
            if (cost != nullptr) {
                costText = cost->ToString();
                hasCost = Holds(*w, *cost);
            }
        } catch (const std::exception& e) {
            // The data lists fewer refresh costs than the set allows: the refresh is not paid for.
            ZR::Log::Warning(e.what());
        }
    }
    const MarketRefreshPlan plan =
        PlanMarketRefresh(_msID, oldOpenID, newOpenID, dSet->IsPaidRefreshable(), done, max, hasCost, costText);
    if (!plan.possible) return Kit::ToastOf(gameObject(), plan.refusal);
    // The loading window is opened under a key, and both the not-OK step and the step before
    // applying close it under the same key. A new way for the request to end must close it too, or
    // it stays over the screen.
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kMarketRefreshLoading, false);
    using E = ZR::Endpoint::MarketRefreshSet;
    ZR::Param::MarketRefreshSet prm;
    prm.openID = newOpenID;
    prm.free = plan.free;
    const std::weak_ptr<const bool> alive = alive_;
    World::ReplySteps<E> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kMarketRefreshLoading);
        Kit::ToastOf(services, "ERROR " + r.fec);
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kMarketRefreshLoading);
    };
    // Replaces the set's products with those of the reply. It captures the facade and copied ids,
    // not `this`, so the world is updated even if the window has been closed in the meantime.
    steps.afterApply = [w, msID = _msID, free = plan.free, newOpenID](const E::Reply& r) {
        // Records which opening the list now belongs to. If the list was from "A" and a free
        // refresh moved it to "B", the next press compares "B" with "B" and is treated as a paid
        // one. A paid refresh leaves the id alone because it is already the current one.
        if (free) World::GetMarketSetEntity(*w, msID)->ReplaceWorldMarketSetOpenID(newOpenID);
        World::RemoveAllMarketPrdsInSet(*w, msID);
        try {
            // The old products are already removed at this point, so an exception here leaves the
            // set without some or all of its new ones. It is logged instead of being passed on to
            // the code that runs the reply steps.
            World::CreateMarketPrds(*w, r.newPrds);
        } catch (const std::exception& e) {
            ZR::Log::Warning(e.what());
        }
    };
    steps.onSuccess = [this, alive, oldOpenID, newOpenID, free = plan.free,
                       services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::ToastOf(services,
                     ZR::Text::Format(kRefreshedText, {oldOpenID, newOpenID, std::string(free ? "True" : "False"),
                                                       static_cast<std::int64_t>(r.newPrds.size())}));
        // The toast needs only the services, but the list belongs to this window, so it is updated
        // only while the `alive_` token still exists.
        if (!alive.expired()) UpdatePrdList();
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- a product ----

ContTestVillageMarketPrd::~ContTestVillageMarketPrd() {
    if (WorldEntity* e = GetMarketPrdEntity(); e != nullptr && e->hasWorldMarketPrdInstListener()) {
        auto& listeners = e->worldMarketPrdInstListener().value;
        // Looks for this row in the list before removing it, since SetMarketPrd can return before
        // registering and the entity may carry listeners of others.
        if (std::find(listeners.begin(), listeners.end(), this) != listeners.end())
            e->RemoveWorldMarketPrdInstListener(this, true);
    }
    UI::Icons::Icon* held = std::exchange(_valuIcon, nullptr);
    // An expired handle means that the icon's object has already been destroyed, so the pointer
    // must not be used. `_valuIcon` was cleared by the exchange above in either case.
    if (held != nullptr && !iconAlive_.expired()) {
        // When the pool is gone the icon is cleaned up here first; the call to Return is made
        // either way, together with the weak handle.
        if (!UI::Icons::IconPool::IsAlive()) held->CleanUp();
        UI::Icons::IconPool::Return(held, iconAlive_);
    }
}

void ContTestVillageMarketPrd::Start() {
    if (gameObject() != nullptr)
        Kit::WireRowButton(*gameObject(), BuyButton, [this] { OnMarketPrdBuyButtonPressed(); });
}

WorldEntity* ContTestVillageMarketPrd::GetMarketPrdEntity() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr && !_mpGuid.empty() ? World::GetMarketPrdEntity(*w, _mpGuid) : nullptr;
}

// Binds the row to one product for its whole life. The guid is stored before the lookup because
// GetMarketPrdEntity reads it. If the world, the product or the openings are missing, the row
// stays blank and unregistered, yet the guid is taken and a second call still throws.
void ContTestVillageMarketPrd::SetMarketPrd(const std::string& mpGuid) {
    if (!_mpGuid.empty()) throw ZRException("reusing SetMarketPrd not supported.");
    _mpGuid = mpGuid;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GetMarketPrdEntity();
    if (w == nullptr || e == nullptr || w->ContOpens() == nullptr || gameObject() == nullptr) return;
    e->AddWorldMarketPrdInstListener(this);
    const World::Market::MarketPrdState state = World::GetMarketPrdState(*w, *w->ContOpens(), *e);
    if (state.dMarketPrd != nullptr && state.dMarketPrd->valu != nullptr) {
        SetValuIcon(*state.dMarketPrd->valu);
        Kit::SetText(ValuText.Resolve(*gameObject()), state.dMarketPrd->valu->ToString());
    }
    if (const auto price = state.PriceValu()) Kit::SetText(PriceText.Resolve(*gameObject()), price->ToString());
    UpdateCount();
}

// Reuses a living icon by giving it the new value, and takes one from the pool only when there is
// none. A failure to get one is logged and leaves the row without an icon, while its texts are
// still filled in by SetMarketPrd.
void ContTestVillageMarketPrd::SetValuIcon(const ValuObj& valuObj) {
    if (_valuIcon != nullptr && !iconAlive_.expired()) {
        if (auto* valuIcon = dynamic_cast<UI::Icons::IValuIcon*>(_valuIcon)) valuIcon->SetValuObj(valuObj);
        return;
    }
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(*this);
    Engine::SceneObject* base = gameObject() != nullptr ? IconBase.Resolve(*gameObject()) : nullptr;
    if (pool == nullptr || base == nullptr) return;
    try {
        _valuIcon = pool->Get(valuObj, base, false);
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("a market row's icon did not show: ") + e.what());
        _valuIcon = nullptr;
    }
    if (_valuIcon == nullptr) return;
    if (auto* rect = _valuIcon->gameObject()->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    _valuIcon->gameObject()->SetActive(true);
    // The weak handle is kept beside the raw pointer so that later calls and the destructor can
    // tell whether the icon's object still exists.
    iconAlive_ = _valuIcon->gameObject()->Weak();
}

// Reads the state afresh and writes bought over allowed, for example "2 / 5", or "2 / UNLIMITED"
// for a product without a limit.
void ContTestVillageMarketPrd::UpdateCount() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GetMarketPrdEntity();
    if (w == nullptr || e == nullptr || w->ContOpens() == nullptr || gameObject() == nullptr) return;
    const World::Market::MarketPrdState state = World::GetMarketPrdState(*w, *w->ContOpens(), *e);
    const std::string limit = state.IsLimited() ? std::to_string(state.LimitCount()) : std::string("UNLIMITED");
    Kit::SetText(CountText.Resolve(*gameObject()), ZR::Text::Format("{0} / {1}", {state.boughtCnt, limit}));
}

// An expired product and a cost that is not held are answered with a toast, while a reached limit,
// missing product data or a missing price ends the press quietly. The state is computed again on
// each press because time or an earlier purchase may have changed it since the row was drawn.
void ContTestVillageMarketPrd::OnMarketPrdBuyButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GetMarketPrdEntity();
    if (w == nullptr || e == nullptr || w->ContOpens() == nullptr) return;
    const World::Market::MarketPrdState state = World::GetMarketPrdState(*w, *w->ContOpens(), *e);
    if (state.IsExpired()) return Kit::ToastOf(gameObject(), kProductExpiredText);
    if (state.IsOverLimit() || state.dMarketPrd == nullptr) return;
    const auto price = state.PriceValu();
    if (price == nullptr) return;
    if (!Holds(*w, *price))
        return Kit::ToastOf(gameObject(),
                            ZR::Text::Format(kCostLackingText, {state.dMarketPrd->id, price->ToString()}));
    using E = ZR::Endpoint::MarketBuyPrd;
    ZR::Param::MarketBuyPrd prm;
    prm.guid = _mpGuid;
    World::ReplySteps<E> steps;
    steps.onSuccess = [w, guid = _mpGuid, services = Engine::ServicesOf(*this)](const E::Reply& r) {
        OpenValuPopup(services, r.addValuResults);
        // The product is looked up again by guid because a refresh may have removed it while the
        // request was under way. The new count comes from the reply and is not added up here.
        if (WorldEntity* prd = World::GetMarketPrdEntity(*w, guid))
            World::UpdateMarketPrdBoughtCount(*prd, r.newBoughtCnt);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- the train station ----

void ContTestVillageStation::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? GachaMenuRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || data == nullptr || rows == nullptr) return;
    const ZR::GameOpera::ContOpenQueries* queries = w->ContOpens();
    using ZR::GameOpera::ContOpenFeat;
    // The current region and pickup openings are looked up once and handed to the rows, which keep
    // them. An empty value is allowed: the rows are still created, and they show the missing
    // schedule and refuse to pull.
    const ContTestVillageStationGachaMenu::Inst region =
        queries != nullptr ? queries->FirstFromData(ContOpenFeat::GDGachaRegionOpen, w->GameTime()) : std::nullopt;
    const ContTestVillageStationGachaMenu::Inst pickup =
        queries != nullptr ? queries->FirstFromData(ContOpenFeat::GDGachaPickupLimit, w->GameTime()) : std::nullopt;
    for (const GD::GachaTrainType* train : data->GetList<GD::GachaTrainType>())
        for (const GD::GachaMenu* menu : train->Menus()) {
            Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
            auto* row = made != nullptr ? made->GetComponent<ContTestVillageStationGachaMenu>() : nullptr;
            if (row == nullptr) continue;
            if (train->IsRegionTrain()) row->SetGachaMenu_REGION(*menu, region);
            else if (train->IsPickupTrain()) row->SetGachaMenu_PICKUP(*menu, pickup);
            else row->SetGachaMenu_NORMAL(*menu);
        }
    Engine::RebuildLayout(*rows);
}

// Undoes Start: takes the row off each listener list and then destroys the entity made to carry
// them. The removals would leave the world calling a dead row if one were forgotten, so a listener
// added in Start needs its counterpart here.
ContTestVillageStationGachaMenu::~ContTestVillageStationGachaMenu() {
    WorldEntity* e = std::exchange(_worldAnyEventListenerE, nullptr);
    if (e == nullptr) return;
    if (e->hasWorldAnyVaultValueListener()) e->RemoveWorldAnyVaultValueListener(this, true);
    if (e->hasWorldInvenAnyItemCountListener()) e->RemoveWorldInvenAnyItemCountListener(this, true);
    if (e->hasWorldGachaAnyRegionOpenListener()) e->RemoveWorldGachaAnyRegionOpenListener(this, true);
    if (e->hasWorldGachaAnyPickupListener()) e->RemoveWorldGachaAnyPickupListener(this, true);
    if (e->hasWorldContOpenAnyPlayCountListener()) e->RemoveWorldContOpenAnyPlayCountListener(this, true);
    e->Destroy();
}

void ContTestVillageStationGachaMenu::Start() {
    // The row makes an entity of its own to carry its five listeners. The null check keeps a
    // repeated Start from making a second one, which the destructor would not know of.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _worldAnyEventListenerE == nullptr) {
        WorldEntity* e = w->Context().CreateEntity();
        e->AddWorldAnyVaultValueListener(this);
        e->AddWorldInvenAnyItemCountListener(this);
        e->AddWorldGachaAnyRegionOpenListener(this);
        e->AddWorldGachaAnyPickupListener(this);
        e->AddWorldContOpenAnyPlayCountListener(this);
        _worldAnyEventListenerE = e;
    }
    if (gameObject() == nullptr) return;
    Kit::WireRowButton(*gameObject(), OneRunButton, [this] { OnOneRunButtonPressed(); });
    Kit::WireRowButton(*gameObject(), TenRunButton, [this] { OnTenRunButtonPressed(); });
    Kit::WireRowButton(*gameObject(), PickupButton, [this] { OnPickupButtonPressed(); });
}

void ContTestVillageStationGachaMenu::SetGachaMenu_NORMAL(const GD::GachaMenu& dMenu) {
    SetGachaMenu(dMenu);
    if (Engine::SceneObject* b = gameObject() != nullptr ? PickupButton.Resolve(*gameObject()) : nullptr)
        b->SetActive(false);
}

void ContTestVillageStationGachaMenu::SetGachaMenu_REGION(const GD::GachaMenu& dMenu, Inst coInst) {
    // Stored before the menu is set, because SetGachaMenu at once draws the open status and the
    // time left from it. The pickup variant keeps the same order.
    _coInstRegionOpen = std::move(coInst);
    SetGachaMenu_NORMAL(dMenu);
}

void ContTestVillageStationGachaMenu::SetGachaMenu_PICKUP(const GD::GachaMenu& dMenu, Inst coInst) {
    _coInstPickupLimit = std::move(coInst);
    SetGachaMenu(dMenu);
    if (Engine::SceneObject* b = gameObject() != nullptr ? PickupButton.Resolve(*gameObject()) : nullptr)
        b->SetActive(true);
}

void ContTestVillageStationGachaMenu::SetGachaMenu(const GD::GachaMenu& dMenu) {
    // The row keeps a pointer to the menu's record, not a copy, so the game data has to outlive
    // the row.
    if (_gachaMenu != nullptr) throw ZRException("reusing the gacha menu row for another menu is not supported.");
    _gachaMenu = &dMenu;
    SetStaticInfos();
    UpdateOpenStatus();
    UpdateCosts();
    UpdateTimeLeft();
}

void ContTestVillageStationGachaMenu::SetStaticInfos() {
    if (gameObject() != nullptr && _gachaMenu != nullptr)
        Kit::SetText(GachaMenuID.Resolve(*gameObject()), _gachaMenu->id);
}

// True when the scheduled opening names this very menu, which makes the region open without
// payment. With no opening, or one without its data record, the answer is false.
bool ContTestVillageStationGachaMenu::IsMyRegionDefaultOpen() const {
    return _gachaMenu != nullptr && _coInstRegionOpen && _coInstRegionOpen->oContOpen != nullptr &&
           _coInstRegionOpen->oContOpen->cmTypeID == _gachaMenu->id;
}

// A region menu is open by schedule, open through a purchase, or closed, tested in that order, so
// a scheduled region shows its opening id even if it was also bought. Pickup menus show the chosen
// unit and the remaining count, and other trains get an empty status.
void ContTestVillageStationGachaMenu::UpdateOpenStatus() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _gachaMenu == nullptr || gameObject() == nullptr || _gachaMenu->TrainType == nullptr) return;
    Engine::SceneObject* status = OpenStatus.Resolve(*gameObject());
    const GD::GachaTrainType& train = *_gachaMenu->TrainType;
    if (train.IsRegionTrain()) {
        if (!_coInstRegionOpen) return Kit::SetText(status, "ERROR: No Region Open");
        if (IsMyRegionDefaultOpen()) return Kit::SetText(status, _coInstRegionOpen->openID);
        if (World::IsGachaRegionMenuIDOpen(*w, _coInstRegionOpen->openID, _gachaMenu->id))
            return Kit::SetText(status, "OPEN (paid)");
        return Kit::SetText(status, "CLOSED (press to buy)");
    }
    if (train.IsPickupTrain()) {
        // Without a current pickup period the row shows so and stays usable: its pulls answer
        // with the no-schedule toast.
        if (!_coInstPickupLimit || _coInstPickupLimit->oContOpen == nullptr)
            return Kit::SetText(status, "Pickup: NO SCHEDULE");
        const std::int32_t allowed = _coInstPickupLimit->oContOpen->cmPlayCnt;
        WorldEntity* played = World::GetCOInstEntity(*w, _coInstPickupLimit->openID);
        const std::int32_t done =
            played != nullptr && played->hasWorldContOpenPlayCount() ? played->worldContOpenPlayCount().Value : 0;
        // Clamped so that the count does not go below zero: with 3 allowed, 1 done shows 2/3 and 4
        // done shows 0/3. An opening without a play-count entity counts as 0 done.
        const std::int32_t left = std::max(0, allowed - done);
        if (const auto unit = World::GetPickupGachaUnitIDValid(*w, *_gachaMenu))
            return Kit::SetText(status, ZR::Text::Format("Pickup: {0}. Count = {1}/{2}", {*unit, left, allowed}));
        return Kit::SetText(status, ZR::Text::Format("Pickup: NONE. Count = {0}/{1}", {left, allowed}));
    }
    Kit::SetText(status, "");
}

void ContTestVillageStationGachaMenu::UpdateCosts() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _gachaMenu == nullptr || gameObject() == nullptr) return;
    const auto costText = [w](const GD::GachaRun* run) -> std::string {
        if (run == nullptr) return "[NONE]";
        // The cost depends on the run's current cost number, which the world supplies, so the text
        // must be written again when that number changes. CallGachaAPI picks its cost the same
        // way.
        const auto cost = run->GetCostValu(World::GetCurrentCostNoForGacha(*w, *run));
        return cost != nullptr ? cost->ToString() : std::string("[NONE]");
    };
    Kit::SetText(OneRunCost.Resolve(*gameObject()), costText(_gachaMenu->RunOne));
    Kit::SetText(TenRunCost.Resolve(*gameObject()), costText(_gachaMenu->RunTen));
}

// Only the region opened by the schedule has a countdown; rows for bought or closed regions,
// pickup menus and normal menus show nothing.
void ContTestVillageStationGachaMenu::UpdateTimeLeft() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject* text = TimeLeft.Resolve(*gameObject());
    if (!IsMyRegionDefaultOpen()) return Kit::SetText(text, "");
    Kit::SetText(text, DHMS(_coInstRegionOpen->edT - w->GameTime()));
}

void ContTestVillageStationGachaMenu::OnOneRunButtonPressed() {
    if (_gachaMenu != nullptr && _gachaMenu->RunOne != nullptr) CallGachaAPI(*_gachaMenu->RunOne);
}

void ContTestVillageStationGachaMenu::OnTenRunButtonPressed() {
    if (_gachaMenu == nullptr) return;
    if (_gachaMenu->RunTen == nullptr) return Kit::ToastOf(gameObject(), kNoTenRunText);
    CallGachaAPI(*_gachaMenu->RunTen);
}

// Checks what the train type requires, then the cost, and only then sends the pull. A menu that is
// neither region nor pickup goes straight to the cost check and sends no opening id.
void ContTestVillageStationGachaMenu::CallGachaAPI(const GD::GachaRun& dGachaRun) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _gachaMenu == nullptr || _gachaMenu->TrainType == nullptr) return;
    const GD::GachaTrainType& train = *_gachaMenu->TrainType;
    const double now = w->GameTime();
    ZR::Param::ShopGachaV4 prm;
    prm.menuID = _gachaMenu->id;
    prm.pickCount = dGachaRun.pickCount;
    if (train.IsRegionTrain()) {
        if (!_coInstRegionOpen) return Kit::ToastOf(gameObject(), kNoScheduleText);
        // The opening was fetched when the window started, so it can run out while the window is
        // open, hence the comparison with the current time. The end itself still counts as open:
        // with an end of 1000, a time of 1000 passes and 1001 is refused.
        if (now > _coInstRegionOpen->edT) return Kit::ToastOf(gameObject(), kScheduleEndedText);
        // A closed region turns the press into a request to buy its opening. No pull follows from
        // it, so the player has to press again once the region is open.
        if (!IsMyRegionDefaultOpen() && !World::IsGachaRegionMenuIDOpen(*w, _coInstRegionOpen->openID, _gachaMenu->id))
            return CallOpenRegionAPI();
        prm.regionOpenID = _coInstRegionOpen->openID;
    } else if (train.IsPickupTrain()) {
        if (!_coInstPickupLimit) return Kit::ToastOf(gameObject(), kNoScheduleText);
        if (now > _coInstPickupLimit->edT) return Kit::ToastOf(gameObject(), kScheduleEndedText);
        if (!World::GetPickupGachaUnitIDValid(*w, *_gachaMenu)) return Kit::ToastOf(gameObject(), kNoPickupUnitText);
        prm.pickupOpenID = _coInstPickupLimit->openID;
    }
    // The same cost number is sent to the server and used for the local check, so the cost tested
    // here is the one named in the request.
    prm.costNo = World::GetCurrentCostNoForGacha(*w, dGachaRun);
    const auto cost = dGachaRun.GetCostValu(prm.costNo);
    if (cost == nullptr) return;
    if (!Holds(*w, *cost))
        return Kit::ToastOf(gameObject(), ZR::Text::Format(kCurrencyLackingText, {cost->ToString()}));
    using E = ZR::Endpoint::GachaGachaV4;
    World::ReplySteps<E> steps;
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        OpenValuPopup(services, r.addValuResults);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// Buys the opening of this menu's region for the current schedule, at a price taken from the
// constants in the game data. A missing price stops the call quietly, and one that is not held
// gives a toast.
void ContTestVillageStationGachaMenu::CallOpenRegionAPI() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr || _gachaMenu == nullptr || !_coInstRegionOpen) return;
    const GD::ConstValu* price = data->Get<GD::ConstValu>("GACHA_REGION_OPEN_COST");
    if (price == nullptr || price->valuObj == nullptr) return;
    if (!Holds(*w, *price->valuObj))
        return Kit::ToastOf(gameObject(), ZR::Text::Format(kCurrencyLackingText, {price->valuObj->ToString()}));
    using E = ZR::Endpoint::GachaGachaOpenRegionMenu;
    ZR::Param::ShopGachaOpenRegionMenu prm;
    prm.regionOpenID = _coInstRegionOpen->openID;
    prm.menuID = _gachaMenu->id;
    World::ReplySteps<E> steps;
    steps.afterApply = [w](const E::Reply& r) {
        // The stored state is replaced as a whole with the reply's list of opened menus, not
        // extended by the one just bought.
        w->Context().ReplaceWorldGachaRegionOpen(r.regionOpenID, r.menuIDs, r.lastSelMenuID);
    };
    steps.onSuccess = [menuID = _gachaMenu->id, services = Engine::ServicesOf(*this)](const E::Reply&) {
        Kit::ToastOf(services, kRegionOpenedText + menuID);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// Chooses the pickup unit at random from the menu's own list instead of asking the tester. An
// empty list returns first, as there would be nothing to draw from.
void ContTestVillageStationGachaMenu::OnPickupButtonPressed() {
    if (_gachaMenu == nullptr || _gachaMenu->EpicUnitsInRunsCommon.empty()) return;
    const auto count = static_cast<std::int32_t>(_gachaMenu->EpicUnitsInRunsCommon.size());
    const GD::Unit* unit =
        _gachaMenu->EpicUnitsInRunsCommon[static_cast<std::size_t>(Q407::Helper::Utils::RandIntIn(0, count))];
    if (unit != nullptr) CallPickupUnitAPI(unit->id);
}

void ContTestVillageStationGachaMenu::CallPickupUnitAPI(const std::string& unitID) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    using E = ZR::Endpoint::GachaSetPickupUnitID;
    ZR::Param::GachaSetPickupUnitID prm;
    prm.unitID = unitID;
    World::ReplySteps<E> steps;
    // The unit stored is the one that was requested, captured by value; nothing is read from the
    // reply.
    steps.afterApply = [w, unitID](const E::Reply&) { w->Context().ReplaceWorldGachaPickup(unitID); };
    steps.onSuccess = [unitID, services = Engine::ServicesOf(*this)](const E::Reply&) {
        Kit::ToastOf(services, kUnitChosenText + unitID);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

}  // namespace Debug::ContTest
