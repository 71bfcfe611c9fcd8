/*
 * Drives the console's shop windows, from lists of pages, displays and products down to a
 * purchase, plus the area rewards and the subscriptions. Each list is built from game data, and a
 * pressed row opens the next window and hands it the id kept in the button's parameters. Requests
 * go out through SendSeq with reply steps: one step writes the new records into the World, others
 * show toasts or rewards. Those steps capture the World or the service set rather than the window,
 * since the reply may come after it has closed. The client checks before a request only spare
 * needless calls or pick a message.
 */
#include "game/debug/contenttest/ContTestShop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "contexts/WorldContext.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldShop.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace ShopKit {

using GameData::JsonObject::ShopDisplay;
using GameData::JsonObject::ShopPage;
using GameData::JsonObject::ShopPrd;
using GameData::JsonObject::ShopSpeWorldArea;
using GameData::JsonObject::ShopSpeWorldGroup;
using GameData::JsonObject::ShopSubscr;

// Looks the instance up afresh at each call; none when the World has no opening queries or no
// instance is found for the page.
std::optional<ZR::GameOpera::JsonObject::ContOpenInst> PageInstNow(World::WorldFacade& w, const std::string& pageID) {
    const ZR::GameOpera::ContOpenQueries* opens = w.ContOpens();
    if (opens == nullptr) return std::nullopt;
    return World::GetShopPageRefreshInstForNow(w, *opens, pageID);
}

// Shared by the refresh of one page and of all pages, whose replies both carry a list of new
// displays.
void UpdateDisplays(World::WorldFacade& w, const std::vector<ZR::Res::Shop::Display>& displays) {
    for (const auto& d : displays) World::UpdateShopDisplayEntity(w, d);
}

void OpenRewardPopup(const Engine::ServiceSet* at, const std::vector<ZR::Res::AddValuResult>& results) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenCommonValuPopupUI(results, std::string(), std::string());
}

// Guards against a behaviour that has no object yet; the result may be null, which Kit::SetText
// accepts.
Engine::SceneObject* Resolve(const Engine::Behaviour& b, const Engine::ObjectRef& ref) {
    return b.gameObject() != nullptr ? ref.Resolve(*b.gameObject()) : nullptr;
}

}  // namespace ShopKit

using namespace ShopKit;

// A buyCount of 0 means no limit. With buyCount 3, a loopCount of 2 still allows a purchase and 3
// does not.
bool ShopDisplayCountAllows(std::int32_t buyCount, std::int32_t loopCount) {
    return buyCount == 0 || loopCount < buyCount;
}

// ---- the pages ----

void ContTestShop::Start() {
    ContTestWindowBase::Start();
    WireButton("RefreshAllButton", [this] { OnShopRefreshAllButtonPressed(); });
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = Resolve(*this, ShopPages);
    if (data == nullptr || rows == nullptr) return;
    for (const ShopPage* page : data->GetList<ShopPage>()) {
        // The id travels in the button's parameters, so one handler serves every page button.
        ContTestButtonParams prms;
        prms.Strs["pageID"] = page->id;
        Kit::AddButton(kButtonTemplate, *rows, page->id, prms, *gameObject(),
                       [this](const ContTestButtonParams& p) { OnShopPageButtonPressed(p); });
    }
    // Done once after the loop, so that the layout counts all the new rows.
    Engine::RebuildLayout(*rows);
}

void ContTestShop::OnShopPageButtonPressed(const ContTestButtonParams& prms) {
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestShopPage::kPath);
    // Open may give no window, or one without this component; the press then does nothing more.
    if (auto* page = made != nullptr ? made->GetComponent<ContTestShopPage>() : nullptr)
        page->SetPage(Kit::StrOf(prms, "pageID"));
}

void ContTestShop::OnShopRefreshAllButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    using E = ZR::Endpoint::ShopRefreshAllPages;
    World::ReplySteps<E> steps;
    // Writes the displays into the World before the success toast reports how many there were.
    steps.afterApply = [w](const E::Reply& r) { UpdateDisplays(*w, r.newDisplays); };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::Toast(services, kShopRefreshAllText, {static_cast<std::int32_t>(r.newDisplays.size())});
    };
    w->SendSeq<E>(ZR::Param::ShopRefreshAllPages{}, std::move(steps));
}

// ---- a page ----

void ContTestShopPage::Start() {
    ContTestWindowBase::Start();
    WireButton("RefreshButton", [this] { OnShopPageRefreshButtonPressed(); });
}

// Must follow the opening of the window, as the page is unknown until then. It may be called again
// for another page: the old display buttons are cleared before the new ones are made.
void ContTestShopPage::SetPage(const std::string& pageID) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr || gameObject() == nullptr) return;
    Kit::SetText(Resolve(*this, TitleText), "ShopPage: " + pageID);
    _dPage = data->Get<ShopPage>(pageID);
    // Kept for the countdown in Update; a later refresh looks the instance up again instead of
    // using this one.
    _coInst = PageInstNow(*w, pageID);
    Kit::SetText(Resolve(*this, OpenIDText), _coInst ? _coInst->openID : std::string("NOT_DEFINED"));
    // Update returns at once without an instance, so an old time would otherwise stay on screen.
    if (!_coInst) Kit::SetText(Resolve(*this, TimeLeftText), std::string());
    Engine::SceneObject* rows = Resolve(*this, ShopDisplays);
    if (rows == nullptr) return;
    Kit::ClearChildren(*rows);
    // The page id is the table key here, so only the displays listed under this page come back.
    for (const ShopDisplay* display : data->GetList<ShopDisplay>(GameData::TableKey(pageID))) {
        ContTestButtonParams prms;
        prms.Strs["displayID"] = display->id;
        Kit::AddButton(kButtonTemplate, *rows, display->id, prms, *gameObject(),
                       [this](const ContTestButtonParams& p) { OnShopDisplayButtonPressed(p); });
    }
    Engine::RebuildLayout(*rows);
    // Shows the time left now instead of at the next frame.
    Update();
}

void ContTestShopPage::Update() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (!_coInst || w == nullptr) return;
    // Clamped so that an ended instance shows zero: with edT 100 and a game time of 130 the
    // difference is -30 and left is 0.
    const double left = std::max(0.0, _coInst->edT - w->GameTime());
    Kit::SetText(Resolve(*this, TimeLeftText), Utilities::TextFormatter::FormatTimeStringByInGame(left));
}

void ContTestShopPage::OnShopDisplayButtonPressed(const ContTestButtonParams& prms) {
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestShopDisplay::kPath);
    if (auto* display = made != nullptr ? made->GetComponent<ContTestShopDisplay>() : nullptr)
        display->SetDisplay(Kit::StrOf(prms, "displayID"));
}

void ContTestShopPage::OnShopPageRefreshButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (_dPage == nullptr || w == nullptr) return;
    // The page may have closed or reopened since SetPage, and the request must carry the openID
    // that holds at the press.
    const auto inst = PageInstNow(*w, _dPage->id);
    if (!inst) return;
    using E = ZR::Endpoint::ShopRefreshPage;
    ZR::Param::ShopRefreshPage prm;
    prm.pageOpenID = inst->openID;
    World::ReplySteps<E> steps;
    steps.afterApply = [w](const E::Reply& r) { UpdateDisplays(*w, r.newDisplays); };
    // The ids are copied into the step, because the window's own fields may be gone when the reply
    // arrives.
    steps.onSuccess = [pageID = _dPage->id, openID = inst->openID,
                       services = Engine::ServicesOf(*this)](const E::Reply&) {
        Kit::Toast(services, "[TEST] Page." + pageID + " refresh 완료 " + openID + ".");
    };
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        // Only this failure code gets a toast here; for other codes this step shows nothing.
        if (r.fec == kShopContOpenInvalid) Kit::Toast(services, kShopScheduleEndedServerText);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- a display ----

void ContTestShopDisplay::OnEnable() {
    listening_.On(this, gameObject());
    // Does nothing before SetDisplay has chosen a record, and brings the texts up to date when a
    // window that already has one is shown again.
    UpdateStatTexts();
}

void ContTestShopDisplay::SetDisplay(const std::string& displayID) {
    const auto* data = Kit::DataOf(gameObject());
    if (data == nullptr || gameObject() == nullptr) return;
    Kit::SetText(Resolve(*this, TitleText), "ShopDisplay: " + displayID);
    _dDisplay = data->Get<ShopDisplay>(displayID);
    // Filled before the product rows are made, so the texts are right even when the row container
    // is missing and the method returns early.
    UpdateStatTexts();
    Engine::SceneObject* rows = Resolve(*this, ShopPrds);
    if (rows == nullptr) return;
    for (const ShopPrd* prd : data->GetList<ShopPrd>(GameData::TableKey(displayID))) {
        Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
        // Each product row receives its id right after it is made; an instance without the row
        // component stays as the template has it.
        if (auto* row = made != nullptr ? made->GetComponent<ContTestShopPrd>() : nullptr) row->SetShopPrd(prd->id);
    }
    Engine::RebuildLayout(*rows);
}

// Reads the counters from the World each time and keeps no copy. With a loop count of 1 and a
// buyCount of 3 the count text reads "1 / 3"; for an unlimited display it reads "1 / UNLIMITED".
void ContTestShopDisplay::UpdateStatTexts() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (_dDisplay == nullptr || w == nullptr) return;
    WorldEntity* e = World::GetShopDisplayEntity(*w, _dDisplay->id);
    // The entity, its component and the record pointer are tested in that order, each being needed
    // to reach the next; if one is missing the text falls back to "_INITIAL_".
    const bool held = e != nullptr && e->hasWorldShopDisplay() && e->worldShopDisplay().Value != nullptr;
    Kit::SetText(Resolve(*this, OpenIDText), held ? e->worldShopDisplay().Value->openID : std::string("_INITIAL_"));
    const std::string limit =
        _dDisplay->IsCountUnlimited() ? std::string("UNLIMITED") : ZR::Text::Format("{0}", {_dDisplay->buyCount});
    Kit::SetText(Resolve(*this, CountInfoText),
                 ZR::Text::Format("{0} / {1}", {World::GetShopDisplayLoopCount(*w, _dDisplay->id), limit}));
    Kit::SetText(
        Resolve(*this, StepInfoText),
        ZR::Text::Format("{0} / {1}", {World::GetShopDisplayStepIdx(*w, _dDisplay->id), _dDisplay->stepCount}));
}

// ---- a product ----

void ContTestShopPrd::OnEnable() {
    listening_.On(this, gameObject());
    // Has no effect until SetShopPrd has set a product, which then updates the button itself.
    UpdateButtonState();
}

void ContTestShopPrd::Start() {
    auto* button = gameObject() != nullptr ? BuyButton.ResolveComponent<UI::AnimationButton>(*gameObject()) : nullptr;
    // wired_ keeps a second Start from adding a second listener, which would send two purchases
    // for one press.
    if (button != nullptr && !wired_) {
        wired_ = true;
        const auto alive = gameObject()->Weak();
        button->OnClick.AddListener([this, alive] {
            if (!alive.expired()) OnShopPrdBuyButtonPressed();
        });
    }
}

void ContTestShopPrd::SetShopPrd(const std::string& shopPrdID) {
    // A row is bound to one product for its life. The exception comes only after a lookup that
    // succeeded: an unknown id leaves the field null, so a further call is accepted.
    if (_dShopPrd != nullptr) throw ZRException("reusing SetMarketPrd not supported.");
    const auto* data = Kit::DataOf(gameObject());
    _dShopPrd = data != nullptr ? data->Get<ShopPrd>(shopPrdID) : nullptr;
    if (_dShopPrd == nullptr || gameObject() == nullptr) return;
    Kit::SetText(Resolve(*this, IDText), _dShopPrd->id);
    Kit::SetText(Resolve(*this, NameText), _dShopPrd->Name());
    Kit::SetText(Resolve(*this, PriceText), _dShopPrd->PriceTextForTest());
    UpdateButtonState();
}

// Answers false when the World, the product or its display is missing, so a row that is not set up
// cannot be bought from.
bool ContTestShopPrd::CountAllows() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const ShopDisplay* display = _dShopPrd != nullptr ? _dShopPrd->Display : nullptr;
    return w != nullptr && display != nullptr &&
           ShopDisplayCountAllows(display->buyCount, World::GetShopDisplayLoopCount(*w, display->id));
}

// A display sells one step at a time: when its current step is 2, only products whose stepIdx is 2
// pass.
bool ContTestShopPrd::StepIsCurrent() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr && _dShopPrd != nullptr &&
           World::GetShopDisplayStepIdx(*w, _dShopPrd->display) == _dShopPrd->stepIdx;
}

// Needs both the count and the step. Either can change through a purchase of another product in
// the same display, so the result is computed again at each call.
void ContTestShopPrd::UpdateButtonState() {
    if (_dShopPrd == nullptr || gameObject() == nullptr) return;
    if (auto* button = BuyButton.ResolveComponent<UI::AnimationButton>(*gameObject()))
        button->SetInteractable(CountAllows() && StepIsCurrent());
}

void ContTestShopPrd::OnShopPrdBuyButtonPressed() {
    if (_dShopPrd == nullptr) return;
    // Tested again at the press, as the World may have changed since the button was last updated.
    // The limit comes first, so its text is the one shown when both conditions fail.
    if (!CountAllows()) return Kit::Toast(gameObject(), kShopLimitText);
    if (!StepIsCurrent()) return Kit::Toast(gameObject(), kShopNotStepText);
    // A product of the store is bought through the store, not from here.
    if (_dShopPrd->IsPriceInApp()) return;
    CallBuyShopPrd();
}

void ContTestShopPrd::CallBuyShopPrd() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _dShopPrd == nullptr) return;
    const ZR::GameOpera::ContOpenQueries* opens = w->ContOpens();
    // The request needs the openID, so the lookup serves both as the test that the display is
    // active and as the source of that id.
    const std::optional<std::string> openID =
        opens != nullptr ? World::IsShopDisplayActiveNow(*w, *opens, _dShopPrd->display) : std::nullopt;
    if (!openID) return Kit::Toast(gameObject(), kShopScheduleEndedClientText);
    using E = ZR::Endpoint::ShopBuyPrdV3;
    ZR::Param::ShopBuyPrdV3 prm;
    prm.pageOpenID = *openID;
    prm.shopPrdID = _dShopPrd->id;
    World::ReplySteps<E> steps;
    // The reply's display record goes into the World before the reward popup opens, so whatever
    // reads the counters afterwards sees the purchase.
    steps.afterApply = [w](const E::Reply& r) { World::UpdateShopDisplayEntity(*w, r.newDisplay); };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        OpenRewardPopup(services, r.addValuResults);
        // The mail toast comes in addition to the popup, which is opened whether or not a mail was
        // sent.
        if (r.mailSent) Kit::Toast(services, kShopMailSentText);
    };
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        if (r.fec == kShopContOpenInvalid) Kit::Toast(services, kShopScheduleEndedServerText);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- world exploration ----

void ContTestShopSpeWorld::Start() {
    ContTestWindowBase::Start();
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = Resolve(*this, GroupButtonRows);
    if (data == nullptr || rows == nullptr) return;
    // What the template holds there is taken out first.
    Kit::ClearChildren(*rows);
    for (const ShopSpeWorldGroup* group : data->GetList<ShopSpeWorldGroup>()) {
        ContTestButtonParams prms;
        // The group is passed as an integer, which the press handler reads back with IntOf under
        // the same key.
        prms.Ints["groupIndex"] = group->index;
        Kit::AddButton(kButtonTemplate, *rows, group->NameText(), prms, *gameObject(),
                       [this](const ContTestButtonParams& p) { OnGroupButtonPressed(p); });
    }
    Engine::RebuildLayout(*rows);
}

void ContTestShopSpeWorld::OnGroupButtonPressed(const ContTestButtonParams& prms) {
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestShopSpeWorldGroup::kPath);
    if (auto* group = made != nullptr ? made->GetComponent<ContTestShopSpeWorldGroup>() : nullptr)
        group->SetGroupIndex(Kit::IntOf(prms, "groupIndex"));
}

// Lists only the areas whose table key is this group; the buttons reuse the template of the window
// above.
void ContTestShopSpeWorldGroup::SetGroupIndex(std::int32_t groupIndex) {
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = Resolve(*this, AreaButtonRows);
    if (data == nullptr || rows == nullptr) return;
    for (const ShopSpeWorldArea* area : data->GetList<ShopSpeWorldArea>(GameData::TableKey(groupIndex))) {
        ContTestButtonParams prms;
        prms.Ints["area"] = area->area;
        Kit::AddButton(ContTestShopSpeWorld::kButtonTemplate, *rows, ZR::Text::Format("Area.{0}", {area->area}), prms,
                       *gameObject(), [this](const ContTestButtonParams& p) { OnAreaButtonPressed(p); });
    }
    Engine::RebuildLayout(*rows);
}

// Refuses in a fixed order: already taken, group locked, not yet cleared, and only the first
// reason is shown. For a player in area 5, area 4 can be claimed while areas 5 and 6 are refused.
// An area number without a record ends the press silently.
void ContTestShopSpeWorldGroup::OnAreaButtonPressed(const ContTestButtonParams& prms) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = Kit::DataOf(gameObject());
    const std::int32_t areaNo = Kit::IntOf(prms, "area");
    const ShopSpeWorldArea* area = data != nullptr ? data->Get<ShopSpeWorldArea>(areaNo) : nullptr;
    if (w == nullptr || area == nullptr) return;
    if (World::IsShopSpeWorldAreaTaken(*w, areaNo)) return Kit::Toast(gameObject(), kSpeWorldTakenText, {areaNo});
    if (!World::IsShopSpeWorldGroupUnlocked(*w, area->groupIndex))
        return Kit::Toast(gameObject(), kSpeWorldLockedText, {area->groupIndex});
    // The area the player is in now is not behind him yet.
    if (areaNo >= w->GetArea()) return Kit::Toast(gameObject(), kSpeWorldNotClearedText, {areaNo});
    // The callback holds the area number by value, so the toast names the claimed area even if
    // another one was pressed before the reply.
    World::CallShopClaimSpeWorld(*w, areaNo,
                                 [areaNo, services = Engine::ServicesOf(*this)](const ZR::Res::ShopClaimSpeWorld& r) {
                                     Kit::Toast(services, kSpeWorldClaimedText, {areaNo});
                                     OpenRewardPopup(services, r.addValuResults);
                                 });
}

// ---- subscriptions ----

void ContTestShopSubscr::Start() {
    ContTestWindowBase::Start();
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = Resolve(*this, InstRows);
    if (data == nullptr || rows == nullptr) return;
    // Leftover template rows would otherwise stand among the subscriptions.
    Kit::ClearChildren(*rows);
    for (const ShopSubscr* subscr : data->GetList<ShopSubscr>()) {
        Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
        if (auto* row = made != nullptr ? made->GetComponent<ContTestShopSubscrInst>() : nullptr)
            row->SetupSubscr(*subscr);
    }
    Engine::RebuildLayout(*rows);
}

// The row made the listener entity itself, so it also destroys it. The listener comes off first,
// as it points to this row; the pointer is null when Start never ran or found no World.
ContTestShopSubscrInst::~ContTestShopSubscrInst() {
    if (_instListenerE == nullptr) return;
    if (_instListenerE->hasWorldShopAnySubscrListener()) _instListenerE->RemoveWorldShopAnySubscrListener(this, true);
    _instListenerE->Destroy();
}

void ContTestShopSubscrInst::Start() {
    // The listener sits on an entity of the row's own, so several rows can listen side by side
    // without sharing a component. The null test keeps a repeated Start from creating a second
    // entity.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _instListenerE == nullptr) {
        _instListenerE = w->Context().CreateEntity();
        _instListenerE->AddWorldShopAnySubscrListener(this);
    }
    auto* button = gameObject() != nullptr ? ClaimButton.ResolveComponent<UI::AnimationButton>(*gameObject()) : nullptr;
    if (button != nullptr && !wired_) {
        // Set before the listener is added, so that the button is wired once however often Start
        // runs.
        wired_ = true;
        const auto alive = gameObject()->Weak();
        button->OnClick.AddListener([this, alive] {
            if (!alive.expired()) OnClaimButtonPressed();
        });
    }
    // Start and SetupSubscr both refresh the texts, so the order in which they run does not
    // matter: the refresh before the record is set does nothing.
    UpdateSubscrInfo();
}

void ContTestShopSubscrInst::SetupSubscr(const ShopSubscr& dShopSubscr) {
    // Keeps a pointer to the game data record, not a copy, so that data has to outlive the row.
    _dShopSubscr = &dShopSubscr;
    Kit::SetText(Resolve(*this, SubscrIDText), dShopSubscr.id);
    UpdateSubscrInfo();
}

void ContTestShopSubscrInst::UpdateSubscrInfo() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (_dShopSubscr == nullptr || w == nullptr || gameObject() == nullptr) return;
    WorldEntity* e = World::GetShopSubscrEntity(*w, _dShopSubscr->id);
    if (e == nullptr || !World::IsShopSubscrActiveForNow(*w, *e)) {
        // All three texts are overwritten, so no numbers of an ended subscription remain.
        for (const Engine::ObjectRef* ref : {&ActiveDayTimeText, &DayInfoText, &CurrDayText})
            Kit::SetText(Resolve(*this, *ref), "NOT Active");
        return;
    }
    // Read only past the active test above, which returns for a missing entity.
    const auto& record = *e->worldShopSubscr().Value;
    Kit::SetText(Resolve(*this, ActiveDayTimeText), ZR::Text::Format("{0}", {record.activeDayTime}));
    // With the last claim on day 4 of 30 this reads "4 / 30"; the current day has its own text
    // below.
    Kit::SetText(Resolve(*this, DayInfoText),
                 ZR::Text::Format("{0} / {1}", {record.lastClaimDay, record.activeDayCount}));
    Kit::SetText(Resolve(*this, CurrDayText), ZR::Text::Format("{0}", {World::GetShopSubscrDayForNow(*w, *e)}));
}

// Checks what the client knows before asking the server. With activeDayCount 30, days 1 to 30 can
// be claimed; on day 5 a lastClaimDay of 4 lets the claim through, while 5 means it was already
// made. Days that were skipped do not block a later one, since only the last claimed day is
// compared.
void ContTestShopSubscrInst::OnClaimButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (_dShopSubscr == nullptr || w == nullptr) return;
    WorldEntity* e = World::GetShopSubscrEntity(*w, _dShopSubscr->id);
    if (e == nullptr || !World::IsShopSubscrActiveForNow(*w, *e)) return Kit::Toast(gameObject(), kSubscrNotActiveText);
    const auto& record = *e->worldShopSubscr().Value;
    const std::int32_t day = World::GetShopSubscrDayForNow(*w, *e);
    // Day 0, the day of the purchase, pays nothing.
    if (day < 1 || day > record.activeDayCount) return Kit::Toast(gameObject(), kSubscrOutOfDaysText);
    if (record.lastClaimDay >= day) return Kit::Toast(gameObject(), kSubscrClaimedText);
    // Opened only after every check has passed, so a refused press never leaves the loading window
    // up. The reply steps close it under the same key.
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kSubscrLoading, false);
    using E = ZR::Endpoint::ShopClaimSubscr;
    ZR::Param::ShopSUbscrClaimSubscr prm;
    prm.subscrID = _dShopSubscr->id;
    // Sends the very day that was checked, not one computed again later.
    prm.claimDay = day;
    World::ReplySteps<E> steps;
    // Closes the loading window before the new record is applied and the reward popup opens.
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kSubscrLoading);
    };
    steps.afterApply = [w, id = _dShopSubscr->id](const E::Reply& r) {
        // The entity is looked up by id when the reply arrives, not kept from the press; the new
        // record replaces the component's value as a whole instead of being edited in place.
        World::GetShopSubscrEntity(*w, id)->ReplaceWorldShopSubscr(
            std::make_shared<ContextRecord::ShopSubscr>(r.newSubscr));
    };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        OpenRewardPopup(services, r.addValuResults);
    };
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        // The loading window has to be closed here too, whatever the failure code; only the two
        // codes below add a toast.
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kSubscrLoading);
        if (r.fec == "SUBSCR_NOT_ACTIVE") Kit::Toast(services, kSubscrServerNotActiveText);
        if (r.fec == "OUT_OF_CLAIM_DAY") Kit::Toast(services, kSubscrServerDayText);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

}  // namespace Debug::ContTest
