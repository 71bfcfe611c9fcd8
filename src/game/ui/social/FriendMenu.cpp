/*
 * Runs the friend menu: two main tabs, the sub-tabs of the manage tab, the pooled rows they list
 * and the requests their buttons send. A click goes from a row's event to its list panel, which
 * raises it again for the tab; the tab sends the request and redraws from the World's entities
 * after the reply. Showing a tab fills its list and hiding it gives the rows back, so the old tab
 * is hidden before the new one is shown. Replies may outlast the screen, so callbacks test a
 * liveness flag before touching it.
 */
#include "game/ui/social/FriendMenu.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/text/Format.h"
#include "game/protocol/SocialReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/social/FriendProfile.h"
#include "game/ui/social/FriendRules.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/SocialText.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/UIControls.h"

namespace UI::Social {

using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;
using ButtonComponents::DarkableButton;
using ToggleState = BaseAnimationToggleComponents::ToggleState;
namespace MFT = ManageFriendTabComponents;

namespace {

// Takes a component or a service set, so a reply callback can find the World without touching a
// screen that may be gone. The result can be null and callers test it.
template <class At>
World::WorldFacade* World(const At& at) {
    return SocialEnv::Of(at).world;
}

// Without a World the answer is 0, so a limit read this way is 0 as well.
template <class At>
std::int32_t ConstantInt(const At& at, const char* key) {
    World::WorldFacade* w = World(at);
    return w != nullptr ? w->Constant<std::int32_t>(key) : 0;
}

// The environment's toast and loading callbacks are optional: when one is not set, the helper does
// nothing.
template <class At>
void Toast(const At& at, const std::string& id) {
    if (const auto& t = SocialEnv::Of(at).toast) t(id);
}
// The id ties the window to its CloseLoading. Whoever opens one has to close it with the same id
// in both the success and the failure callback, or it stays open.
template <class At>
void OpenLoading(const At& at, const std::string& id) {
    if (const auto& l = SocialEnv::Of(at).openLoading) l(id);
}
template <class At>
void CloseLoading(const At& at, const std::string& id) {
    if (const auto& l = SocialEnv::Of(at).closeLoading) l(id);
}

// An object with a plain Text and no LocalizedText shows the raw text id, and the values are
// dropped. The span only views the caller's initializer list, which lasts for this call.
void SetLocalized(Engine::SceneObject* o, const std::string& textID, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    if (auto* l = o->GetComponent<LocalizedText>()) {
        l->SetText(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

// Darkness is a display state here. Handlers such as the send-all and accept-all clicks test their
// condition again instead of relying on it.
void SetDarkOn(Engine::SceneObject* o, bool dark) {
    if (auto* d = o != nullptr ? o->GetComponent<DarkableButton>() : nullptr)
        d->SetButtonState(dark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
}

// Adds a listener and never replaces one, so binding the same button twice would run the action
// twice. The once-only flags of the rows, tabs and menu prevent that.
void OnClick(Engine::SceneObject* o, std::function<void()> action) {
    if (auto* b = o != nullptr ? o->GetComponent<BaseButton>() : nullptr) b->onClick.AddListener(std::move(action));
}

// The relation of the pair from the player's side; no record is no relation.
FriendRelation RelationWith(World::WorldFacade& f, WorldEntity& e) {
    if (!World::HasFriendInfo(e)) return FriendRelation::None;
    // The connection state alone does not tell who asked whom; the player's own number within the
    // pair settles whether a request was sent or received.
    return RelationOf(static_cast<std::int32_t>(World::GetFriendConnState(e)), World::GetFriendPlGaUIDNoOfMe(f, e));
}

// A player without an entity or a friend record gives 0, the same as having no connection. The
// recommendation list relies on this to keep strangers.
std::int32_t StateOf(World::WorldFacade& f, const std::string& plGaUID) {
    WorldEntity* e = World::GetFriendEntityOf(f, plGaUID);
    return e != nullptr && World::HasFriendInfo(*e) ? static_cast<std::int32_t>(World::GetFriendConnState(*e)) : 0;
}

// A pair without a friend record gives a default-constructed value, so callers need no separate
// case for it.
FriendPointDays PointDays(World::WorldFacade& f, WorldEntity& e) {
    FriendPointDays d;
    if (!World::HasFriendInfo(e)) return d;
    d.sentByMeToday = World::IsFriendPointSentByMeToday(f, e);
    d.receivedToday = World::IsFriendPointReceivedToday(f, e);
    d.waiting = World::IsFriendPointSentByOtherAvail(f, e);
    return d;
}

// These filters are plain functions because FriendIDs takes a function pointer. IsConnected
// ignores the side only to fit the same signature, as a finished friendship looks the same from
// both ends.
bool IsReceivedRequest(std::int32_t state, std::int32_t side) { return RelationOf(state, side) == FriendRelation::ReceivedByMe; }
bool IsSentRequest(std::int32_t state, std::int32_t side) { return RelationOf(state, side) == FriendRelation::SentByMe; }
bool IsConnected(std::int32_t state, std::int32_t) { return state == static_cast<std::int32_t>(ZR::Proto::FriendConnState::Connected); }

// Re-asks the friend list after a refused single action under "QueryFriends"; `then` runs once
// the reply is applied. A refused query closes the window and does nothing more.
template <class At>
void RequeryFriends(const At& at, std::function<void()> then) {
    World::WorldFacade* world = World(at);
    if (world == nullptr) return;
    OpenLoading(at, "QueryFriends");
    // The reply callbacks capture the service set and not `at`, because `at` can be a component
    // that is destroyed before the reply comes.
    Engine::ServiceSet* services = Engine::ServicesOf(at);
    World::SendFriendQueryFriends(
        *world,
        [services, then](const ZR::Res::FriendQueryFriends&) {
            // The window closes before the follow-up runs, so a toast or redraw made by `then`
            // does not happen under it.
            CloseLoading(services, "QueryFriends");
            if (then) then();
        },
        [services](const std::string&) { CloseLoading(services, "QueryFriends"); });
}

// A callback that runs only while the screen of `alive` lives.
template <class F>
auto While(const std::shared_ptr<bool>& alive, F f) {
    // Only a weak pointer to the flag is stored, so a waiting callback does not keep it alive. A
    // flag that is gone or false drops the call silently; otherwise the locked pointer holds the
    // flag until f returns.
    return [w = std::weak_ptr<bool>(alive), f](auto&&... args) {
        if (auto a = w.lock(); a && *a) f(args...);
    };
}

}  // namespace

// ---- row ----

FriendRow::FriendRow(const FriendRow& o)
    : Engine::Behaviour(o),
      AccountIconBase(o.AccountIconBase),
      NicknameText(o.NicknameText),
      AccountLevelText(o.AccountLevelText),
      AccountPowerText(o.AccountPowerText),
      FieldProgressText(o.FieldProgressText),
      FriendButtonSetPanel(o.FriendButtonSetPanel),
      SendPointButton(o.SendPointButton),
      ReceivePointButton(o.ReceivePointButton),
      BattleButton(o.BattleButton),
      RequestButtonPanel(o.RequestButtonPanel),
      RequestButton(o.RequestButton),
      CancelRequestButtonPanel(o.CancelRequestButtonPanel),
      CancelRequestButton(o.CancelRequestButton),
      ProcessReceivedRequestButtonSetPanel(o.ProcessReceivedRequestButtonSetPanel),
      AcceptRequestButton(o.AcceptRequestButton),
      RejectRequestButton(o.RejectRequestButton),
      RowButton(o.RowButton) {}

// Covers a row destroyed while still subscribed. After CleanUp both pointers are null and nothing
// happens here; otherwise the entities would keep calling a dead row.
FriendRow::~FriendRow() {
    if (friendE_ != nullptr && friendE_->hasWorldFriendFriendListener()) friendE_->RemoveWorldFriendFriendListener(this);
    if (socialE_ != nullptr && socialE_->hasWorldSocialPlayerInfoListener()) socialE_->RemoveWorldSocialPlayerInfoListener(this);
}

// A pooled row passes through Init for each player it is given, but its buttons are bound once.
// The bindings survive CleanUp, which clears only the events the row raises to its list.
void FriendRow::BindButtons() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    const Engine::SceneObject& self = *gameObject();
    OnClick(RequestButton.Resolve(self), [this] { OnClickRequestButton(); });
    OnClick(CancelRequestButton.Resolve(self), [this] { OnClickCancelRequestButton(); });
    OnClick(AcceptRequestButton.Resolve(self), [this] { OnClickAcceptRequestButton(); });
    OnClick(RejectRequestButton.Resolve(self), [this] { OnClickRejectRequestButton(); });
    OnClick(SendPointButton.Resolve(self), [this] { OnClickSendPointButton(); });
    OnClick(ReceivePointButton.Resolve(self), [this] { OnClickReceivePointButton(); });
    OnClick(BattleButton.Resolve(self), [this] { OnClickBattleButton(); });
    OnClick(RowButton.Resolve(self), [this] { OnClickRow(); });
}

// Turns on the panel that matches and turns the other three off. Lists call this before Init,
// since Refresh updates only those point buttons that are active in the hierarchy.
void FriendRow::ShowButtons(Buttons which) {
    if (gameObject() == nullptr) return;
    const Engine::SceneObject& self = *gameObject();
    auto show = [&self](const Engine::ObjectRef& r, bool on) {
        if (auto* o = r.Resolve(self)) o->SetActive(on);
    };
    show(FriendButtonSetPanel, which == Buttons::MyFriend);
    show(RequestButtonPanel, which == Buttons::Request);
    show(CancelRequestButtonPanel, which == Buttons::CancelRequest);
    show(ProcessReceivedRequestButtonSetPanel, which == Buttons::ProcessReceived);
}

// Expects a new row or one that went through CleanUp: the entity pointers are overwritten without
// unsubscribing from the previous player's entities.
void FriendRow::Init(const std::string& plGaUID) {
    BindButtons();
    plGaUID_ = plGaUID;
    Refresh();
    World::WorldFacade* world = World(*this);
    if (world == nullptr) return;
    friendE_ = World::GetFriendEntityOf(*world, plGaUID);
    socialE_ = World::GetSocialUserEntity(*world, plGaUID);
    // Either entity may be missing for a player the World does not know yet. The row then shows
    // what Refresh found and follows only the entity that exists.
    if (friendE_ != nullptr) friendE_->AddWorldFriendFriendListener(this);
    if (socialE_ != nullptr) socialE_->AddWorldSocialPlayerInfoListener(this);
}

void FriendRow::Refresh() {
    if (gameObject() == nullptr || plGaUID_.empty()) return;
    const Engine::SceneObject& self = *gameObject();
    ShowSocialLines(&self, plGaUID_,
                    {AccountIconBase.Resolve(self), NicknameText.Resolve(self), AccountLevelText.Resolve(self),
                     AccountPowerText.Resolve(self), FieldProgressText.Resolve(self)},
                    icon_, iconAlive_);
    World::WorldFacade* world = World(*this);
    WorldEntity* e = world != nullptr ? World::GetFriendEntityOf(*world, plGaUID_) : nullptr;
    // A player without a friend entity gets default point days, so both dark rules below still
    // have an input.
    const FriendPointDays d = e != nullptr ? PointDays(*world, *e) : FriendPointDays{};
    Engine::SceneObject* send = SendPointButton.Resolve(self);
    // The button is skipped while its panel is off, as in the request lists, where the point
    // buttons are not shown.
    if (send != nullptr && send->activeInHierarchy()) SetDarkOn(send, SendPointButtonDark(d));
    Engine::SceneObject* receive = ReceivePointButton.Resolve(self);
    if (receive != nullptr && receive->activeInHierarchy()) SetDarkOn(receive, ReceivePointButtonDark(d));
}

// False before Init and after CleanUp, because there is no social entity to ask at those times.
bool FriendRow::IsPlayerInfoReady() const { return socialE_ != nullptr && World::WorldFacade::IsSocialPlInfoReady(*socialE_); }

// Returns the row to a blank state and has to run before the row goes to the pool. Otherwise it
// would keep following the old player and hold on to the icon.
void FriendRow::CleanUp() {
    if (friendE_ != nullptr && friendE_->hasWorldFriendFriendListener()) friendE_->RemoveWorldFriendFriendListener(this);
    if (socialE_ != nullptr && socialE_->hasWorldSocialPlayerInfoListener()) socialE_->RemoveWorldSocialPlayerInfoListener(this);
    friendE_ = nullptr;
    socialE_ = nullptr;
    ReturnSocialIcon(icon_, iconAlive_);
    // The row's listeners belong to the list that filled it. If they stayed, the next list to take
    // this row would share its clicks with the former one.
    RequestFriendEvent.RemoveAllListeners();
    CancelRequestFriendEvent.RemoveAllListeners();
    AcceptRequestEvent.RemoveAllListeners();
    RejectRequestEvent.RemoveAllListeners();
    SendPointEvent.RemoveAllListeners();
    ReceivePointEvent.RemoveAllListeners();
    RowClickedEvent.RemoveAllListeners();
    // With an empty id Refresh returns at once, so a pooled row draws nothing until its next Init.
    plGaUID_.clear();
}

// Builds the event's arguments from the row's current player id, and skips that work when nobody
// listens.
template <class Args>
static void Raise(FriendRow& row, const FriendRowEvent<Args>& e) {
    if (e.ListenerCount() > 0) e.Invoke(row, Args(row.PlGaUID()));
}

void FriendRow::OnClickRequestButton() { Raise(*this, RequestFriendEvent); }
void FriendRow::OnClickCancelRequestButton() { Raise(*this, CancelRequestFriendEvent); }
void FriendRow::OnClickAcceptRequestButton() { Raise(*this, AcceptRequestEvent); }
void FriendRow::OnClickRejectRequestButton() { Raise(*this, RejectRequestEvent); }
void FriendRow::OnClickSendPointButton() { Raise(*this, SendPointEvent); }
void FriendRow::OnClickReceivePointButton() { Raise(*this, ReceivePointEvent); }
void FriendRow::OnClickRow() { Raise(*this, RowClickedEvent); }
// This button raises no row event: its whole effect is the toast, so a list has nothing to forward
// for it.
void FriendRow::OnClickBattleButton() { Toast(*this, "TOASTMSG_CONTENTS_NOT_OPEN"); }

// ---- list panels ----

FriendListPanel::~FriendListPanel() {
    // Rows still out go back to the pool (unless their objects went already).
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // alive_[i] belongs to rows_[i], and both vectors change together. The weak reference must
        // be asked first, because the raw row pointer dangles once its object is gone.
        if (alive_[i].expired()) continue;
        rows_[i]->CleanUp();
        if (auto* spa = rows_[i]->gameObject()->GetComponent<Asset::ObjectFromSPA>()) Asset::SPAPool::Return(spa);
    }
}

// Gives an active row with its place in the layout but no player yet; the caller picks the buttons
// and runs Init. Null means no content object or no usable pooled object, and the lists then stop
// filling.
FriendRow* FriendListPanel::CreateRow() {
    Engine::SceneObject* content = gameObject() != nullptr ? ListPanel.Resolve(*gameObject()) : nullptr;
    if (content == nullptr) return nullptr;
    Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(kFriendRowPath, content);
    if (spa == nullptr) return nullptr;
    auto* row = spa->gameObject()->GetComponent<FriendRow>();
    if (row == nullptr) {
        // An object without a FriendRow goes straight back, as nothing else would keep track of
        // it.
        Asset::SPAPool::Return(spa);
        return nullptr;
    }
    spa->gameObject()->SetActive(true);
    // Added on each creation, because CleanUp removed the row's listeners when it last went to the
    // pool.
    row->RowClickedEvent.AddListener([this](FriendRow&, const RowClickedEventArgs& a) { OpenProfile(a.PlGaUID); });
    rows_.push_back(row);
    alive_.push_back(row->gameObject()->Weak());
    Layout();
    // Listeners run while the new row still has an empty player id, so they should not read ids
    // from the rows. The tabs' handlers use the World's data instead.
    RowsChanged.Invoke();
    return row;
}

// Neither lays out the rest nor raises RowsChanged, so that a caller removing several rows can do
// both once at the end. A row not in this list is ignored.
void FriendListPanel::DeleteRow(FriendRow* row) {
    auto it = std::find(rows_.begin(), rows_.end(), row);
    if (it == rows_.end()) return;
    const std::size_t i = static_cast<std::size_t>(it - rows_.begin());
    // Read before the erase, since the index no longer refers to this row afterwards.
    const bool alive = !alive_[i].expired();
    rows_.erase(it);
    alive_.erase(alive_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!alive) return;
    // Cleaned before it is returned, because from then on the pool may hand it to another list.
    row->CleanUp();
    if (auto* spa = row->gameObject()->GetComponent<Asset::ObjectFromSPA>()) Asset::SPAPool::Return(spa);
}

void FriendListPanel::CleanUp() {
    // An empty list raises no RowsChanged, so hiding a tab without rows triggers no redraw.
    if (rows_.empty()) return;
    while (!rows_.empty()) DeleteRow(rows_.back());
    Layout();
    RowsChanged.Invoke();
}

void FriendListPanel::DeleteInvalidRows(const std::vector<std::string>& plGaUIDs) {
    bool changed = false;
    // Walks from the end so that an erase does not shift the rows still to be checked. With A, B,
    // C and only B invalid, it keeps C at 2, erases index 1, then checks A at 0.
    for (std::size_t i = rows_.size(); i-- > 0;) {
        if (std::find(plGaUIDs.begin(), plGaUIDs.end(), rows_[i]->PlGaUID()) != plGaUIDs.end()) continue;
        DeleteRow(rows_[i]);
        changed = true;
    }
    // Layout and RowsChanged come once for the whole batch, and not at all when every row was
    // still wanted.
    if (!changed) return;
    Layout();
    RowsChanged.Invoke();
}

// The lists that update in place use this to skip players already shown, so a player does not get
// a second row.
FriendRow* FriendListPanel::FindRow(const std::string& plGaUID) const {
    for (FriendRow* r : rows_)
        if (r->PlGaUID() == plGaUID) return r;
    return nullptr;
}

void FriendListPanel::Layout() {
    Engine::SceneObject* content = gameObject() != nullptr ? ListPanel.Resolve(*gameObject()) : nullptr;
    if (content == nullptr) return;
    // For example, with RowHeight 100 and Gap 10 the stride is 110. Row 0 is centred at -(10 + 0 +
    // 50) = -60 and row 1 at -170; two rows make the content 10 + 220 = 230 high.
    const float stride = RowHeight + Gap;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (alive_[i].expired()) continue;
        if (auto* rect = rows_[i]->gameObject()->GetComponent<Engine::RectTransform>()) {
            // Anchored to the top centre with the pivot in the row's middle, so positions count
            // downwards as negative y and half a row height is part of the offset.
            rect->anchorMin = {0.5f, 1};
            rect->anchorMax = {0.5f, 1};
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, -(Gap + stride * static_cast<float>(i) + RowHeight / 2)};
        }
    }
    if (auto* rect = content->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = Gap + stride * static_cast<float>(rows_.size());
}

// Collects the other player's id of each pair whose state and side pass `keep`. Pairs without a
// friend record are skipped, and without a World the result is empty.
std::vector<std::string> FriendListPanel::FriendIDs(bool (*keep)(std::int32_t, std::int32_t)) const {
    std::vector<std::string> out;
    World::WorldFacade* world = World(*this);
    if (world == nullptr) return out;
    for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::WorldFriendUIDKey())) {
        if (!World::HasFriendInfo(*e)) continue;
        if (keep(static_cast<std::int32_t>(World::GetFriendConnState(*e)), World::GetFriendPlGaUIDNoOfMe(*world, *e)))
            out.push_back(World::GetFriendOtherPlGaUID(*world, *e));
    }
    return out;
}

void FriendListPanel::OpenProfile(const std::string& plGaUID) {
    UserInfoPopup* popup = OpenProfilePopup(Engine::ServicesOf(*this), plGaUID);
    if (popup == nullptr || gameObject() == nullptr) return;
    // The popup may outlive this list, so its listeners ask the weak reference before they use
    // `this`.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    auto rebuild = [this, alive] {
        if (alive.expired()) return;
        // Emptied first because UpdateList of the my-friend and recommendation lists adds rows
        // without looking for existing ones; a refill alone would double them.
        CleanUp();
        UpdateList();
    };
    popup->RequestSuccessEvent.AddListener(rebuild);
    popup->UnfriendSuccessEvent.AddListener(rebuild);
}

// Appends one row per connected friend and does not check what is already there, so the list must
// be empty when this runs. The tab's Deactivate and the profile's rebuild see to that.
void M1MyFriendListPanel::UpdateList() {
    for (const std::string& id : FriendIDs(&IsConnected)) {
        FriendRow* row = CreateRow();
        if (row == nullptr) return;
        row->ShowButtons(FriendRow::Buttons::MyFriend);
        row->Init(id);
        // Raised again on the panel, so the tab subscribes once to the panel and not to rows that
        // come and go with the pool.
        row->SendPointEvent.AddListener([this](FriendRow& r, const SendPointEventArgs& a) { SendPointEvent.Invoke(r, a); });
        row->ReceivePointEvent.AddListener([this](FriendRow& r, const ReceivePointEventArgs& a) { ReceivePointEvent.Invoke(r, a); });
    }
}

namespace ManageFriendTabComponents {

// Updates in place: rows no longer wanted go, known ones stay, new ones are added at the end. With
// A and B shown and B and C wanted, A is removed, B keeps its row and C is created.
void M1ReceivedRequestListPanel::UpdateList() {
    const std::vector<std::string> ids = FriendIDs(&IsReceivedRequest);
    DeleteInvalidRows(ids);
    for (const std::string& id : ids) {
        if (FindRow(id) != nullptr) continue;
        FriendRow* row = CreateRow();
        if (row == nullptr) return;
        row->ShowButtons(FriendRow::Buttons::ProcessReceived);
        row->Init(id);
        row->AcceptRequestEvent.AddListener([this](FriendRow& r, const AcceptRequestEventArgs& a) { AcceptRequestEvent.Invoke(r, a); });
        row->RejectRequestEvent.AddListener([this](FriendRow& r, const RejectRequestEventArgs& a) { RejectRequestEvent.Invoke(r, a); });
    }
}

// Works in place like the received list, so after a cancelled request only that player's row
// disappears and the others keep theirs.
void M1RequestListPanel::UpdateList() {
    const std::vector<std::string> ids = FriendIDs(&IsSentRequest);
    DeleteInvalidRows(ids);
    for (const std::string& id : ids) {
        if (FindRow(id) != nullptr) continue;
        FriendRow* row = CreateRow();
        if (row == nullptr) return;
        row->ShowButtons(FriendRow::Buttons::CancelRequest);
        row->Init(id);
        row->CancelRequestFriendEvent.AddListener(
            [this](FriendRow& r, const CancelRequestEventArgs& a) { CancelRequestFriendEvent.Invoke(r, a); });
    }
}

void M1RecommandFriendListPanel::UpdateList() {
    World::WorldFacade* world = World(*this);
    // Recommendations live on the World's context and not on friend entities. Until a set has
    // arrived the list is left as it is.
    if (world == nullptr || !world->Context().hasWorldFriendFrReco() || !world->Context().worldFriendFrReco().Value) return;
    // A copy, so the loop does not depend on the component's list staying unchanged while rows are
    // created and their listeners run.
    const std::vector<std::string> ids = world->Context().worldFriendFrReco().Value->plGaUIDs;
    for (const std::string& id : ids) {
        // Leaves out players whose connection state is 100 or more; a stranger's 0 passes.
        // RecommandFriendTab::UpdateNoFriendsAlarmPanel tests the same boundary as below 100, and
        // the two must change together.
        if (StateOf(*world, id) > 99) continue;
        FriendRow* row = CreateRow();
        if (row == nullptr) return;
        row->ShowButtons(FriendRow::Buttons::Request);
        row->Init(id);
        row->RequestFriendEvent.AddListener([this](FriendRow& r, const RequestFriendEventArgs& a) { RequestFriendEvent.Invoke(r, a); });
    }
}

void SearchResultListPanel::SetPLGaUIDs(std::vector<std::string> plGaUIDs) {
    // Kept so that UpdateList can run again after a friend request without another search.
    ids_ = std::move(plGaUIDs);
    UpdateList();
}

void M1SearchResultListPanel::UpdateList() {
    World::WorldFacade* world = World(*this);
    std::vector<std::string> wanted;
    for (const std::string& id : ids_) {
        WorldEntity* e = world != nullptr ? World::GetFriendEntityOf(*world, id) : nullptr;
        // A player who was just sent a request drops out here, which is how a row disappears after
        // a successful request. Without a World no relation is known and the id stays.
        if (e != nullptr && RelationWith(*world, *e) == FriendRelation::SentByMe) continue;
        wanted.push_back(id);
    }
    DeleteInvalidRows(wanted);
    for (const std::string& id : wanted) {
        if (FindRow(id) != nullptr) continue;
        FriendRow* row = CreateRow();
        if (row == nullptr) return;
        row->ShowButtons(FriendRow::Buttons::Request);
        row->Init(id);
        row->RequestFriendEvent.AddListener([this](FriendRow& r, const RequestFriendEventArgs& a) { RequestFriendEvent.Invoke(r, a); });
    }
}

}  // namespace ManageFriendTabComponents

// ---- count labels ----

void FriendCountLabel::Show(std::int32_t count, std::int32_t max) {
    if (gameObject() == nullptr) return;
    SetLocalized(Text.Resolve(*gameObject()), "NUM_SLASH_NUM", {ZR::Text::FormatArg(count), ZR::Text::FormatArg(max)});
}

// The three labels differ only in the count and the limit they read. Both are read afresh on each
// call, and without a World the label shows 0 of 0.
void FriendCountTextPanel::UpdateText() {
    World::WorldFacade* w = World(*this);
    Show(w != nullptr ? World::GetFriendCountConnected(*w) : 0, ConstantInt(*this, "FRIEND_MAX_COUNT"));
}
void SentRequestCountTextPanel::UpdateText() {
    World::WorldFacade* w = World(*this);
    Show(w != nullptr ? World::GetFriendCountReqSent(*w) : 0, ConstantInt(*this, "FRIEND_REQ_SEND_MAX_COUNT"));
}
void ReceivedRequestCountTextPanel::UpdateText() {
    World::WorldFacade* w = World(*this);
    Show(w != nullptr ? World::GetFriendCountReqReceived(*w) : 0, ConstantInt(*this, "FRIEND_REQ_RCV_MAX_COUNT"));
}

// ---- tab base ----

void FriendTabBase::Start() {
    // FirstStart must bind listeners only once. OnEnable does nothing until the flag is set, so
    // the first activation comes from here, after the binding.
    if (initialized_) return;
    initialized_ = true;
    FirstStart();
    Activate();
}

// Only switches the object. The engine's OnEnable and OnDisable then lead to Activate and
// Deactivate, which fill and empty the tab.
void FriendTabBase::SetShown(bool shown) {
    if (Engine::SceneObject* self = gameObject()) self->SetActive(shown);
}

void FriendTabBase::OnEnable() {
    if (initialized_) Activate();
}

void FriendTabBase::OnDisable() {
    // A tab hidden before its Start has neither rows nor subscriptions to give up.
    if (initialized_) Deactivate();
}

void FriendTabBase::UpdateCount(const Engine::ObjectRef& label) const {
    // Found by the labels' base type, so one call serves the friend, sent and received counts. A
    // missing label is skipped.
    if (auto* l = C<FriendCountLabel>(label)) l->UpdateText();
}

void FriendTabBase::SetDark(const Engine::ObjectRef& button, bool dark) const { SetDarkOn(R(button), dark); }

void FriendTabBase::OnButton(const Engine::ObjectRef& button, std::function<void()> action) { OnClick(R(button), std::move(action)); }

// ---- my-friend tab ----

MyFriendTab::MyFriendTab(const MyFriendTab& o)
    : FriendTabBase(o),
      FriendCountTextPanel(o.FriendCountTextPanel),
      PointText(o.PointText),
      MyFriendListPanel(o.MyFriendListPanel),
      NoFriendsAlarmPanel(o.NoFriendsAlarmPanel),
      ReceivedPointsText(o.ReceivedPointsText),
      SendAndReceiveAllPointsButton(o.SendAndReceiveAllPointsButton) {}

// Covers a tab destroyed without Deactivate, which would leave the World's listener entity calling
// a dead object.
MyFriendTab::~MyFriendTab() { Listen(false); }

// Can be called repeatedly: listener_ is also the mark of being subscribed, so a second call with
// the same value changes nothing.
void MyFriendTab::Listen(bool on) {
    Contexts* contexts = SocialEnv::Of(*this).contexts;
    WorldEntity* l = contexts != nullptr ? contexts->world().worldListenerUIEntity() : nullptr;
    if (on && listener_ == nullptr && l != nullptr) {
        l->AddWorldInvenAnyItemCountListener(this);
        listener_ = l;
    } else if (!on && listener_ != nullptr) {
        // The remembered entity is touched only while it is still the World's current listener
        // entity. If that was replaced, the old pointer may no longer be valid and is just
        // forgotten.
        if (l == listener_ && l->hasWorldInvenAnyItemCountListener()) l->RemoveWorldInvenAnyItemCountListener(this);
        listener_ = nullptr;
    }
}

void MyFriendTab::FirstStart() {
    if (auto* list = C<M1MyFriendListPanel>(MyFriendListPanel)) {
        // The panel belongs to its own object, so the handlers go through the tab's liveness flag
        // and do nothing once the tab is gone.
        list->ReceivePointEvent.AddListener(While(alive_, [this](FriendRow&, const ReceivePointEventArgs& a) { OnReceivePoint(a.PlGaUID); }));
        list->SendPointEvent.AddListener(While(alive_, [this](FriendRow&, const SendPointEventArgs& a) { OnSendPoint(a.PlGaUID); }));
        list->RowsChanged.AddListener(While(alive_, [this] { UpdateNoFriendsAlarmPanel(); }));
    }
    OnButton(SendAndReceiveAllPointsButton, While(alive_, [this] { OnClickSendAndReceiveAllPointsButton(); }));
}

// Nothing is followed while the tab is hidden, so each part is read again here before item counts
// are followed.
void MyFriendTab::Activate() {
    UpdateFriendCountText();
    UpdateFriendList();
    UpdateNoFriendsAlarmPanel();
    UpdatePointText();
    UpdateReceivedPointsText();
    UpdateSendAndReceiveAllPointsButton();
    Listen(true);
}

void MyFriendTab::Deactivate() {
    Listen(false);
    // The rows must go here, because the next Activate appends to the list without checking for
    // existing ones.
    if (auto* list = C<M1MyFriendListPanel>(MyFriendListPanel)) list->CleanUp();
}

void MyFriendTab::UpdateFriendCountText() { UpdateCount(FriendCountTextPanel); }

void MyFriendTab::UpdateFriendList() {
    if (auto* list = C<M1MyFriendListPanel>(MyFriendListPanel)) list->UpdateList();
}

void MyFriendTab::UpdateNoFriendsAlarmPanel() {
    World::WorldFacade* w = World(*this);
    // Decided by the World's friend count and not by the rows, so it is right even while
    // RowsChanged fires in the middle of a refill.
    if (auto* p = R(NoFriendsAlarmPanel)) p->SetActive(w == nullptr || World::GetFriendCountConnected(*w) == 0);
}

void MyFriendTab::UpdatePointText() {
    World::WorldFacade* w = World(*this);
    // Friend points are an ordinary inventory item whose id is itself a World constant. Without a
    // World the text is 0.
    const std::int32_t owned = w != nullptr ? w->GetInvenItemCount(w->Constant<std::string>("FRIEND_POINT_ITEM_ID")) : 0;
    if (auto* t = R(PointText) != nullptr ? R(PointText)->GetComponent<Engine::Text>() : nullptr) t->text = std::to_string(owned);
}

void MyFriendTab::UpdateReceivedPointsText() {
    World::WorldFacade* w = World(*this);
    SetLocalized(R(ReceivedPointsText), "NUM_SLASH_NUM",
                 {ZR::Text::FormatArg(w != nullptr ? World::GetFrPointReceivedToday(*w) : 0),
                  ZR::Text::FormatArg(ConstantInt(*this, "FRIEND_POINT_MAX_COUNT_DAY"))});
}

void MyFriendTab::UpdateSendAndReceiveAllPointsButton() { SetDark(SendAndReceiveAllPointsButton, !IsReadyToSendAndReceiveAllPoints()); }

// Gathers the point days of the connected friends and leaves the decision to the shared rule,
// together with today's received total and the daily limit. Without a World it is false.
bool MyFriendTab::IsReadyToSendAndReceiveAllPoints() const {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return false;
    std::vector<FriendPointDays> friends;
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldFriendUIDKey()))
        if (World::HasFriendInfo(*e) && World::GetFriendConnState(*e) == ZR::Proto::FriendConnState::Connected) friends.push_back(PointDays(*w, *e));
    return IsReadyToSendAndReceiveAll(friends, World::GetFrPointReceivedToday(*w),
                                      ConstantInt(*this, "FRIEND_POINT_MAX_COUNT_DAY"));
}

void MyFriendTab::OnSendPoint(const std::string& plGaUID) {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    WorldEntity* e = World::GetFriendEntityOf(*w, plGaUID);
    // A gift already sent today is refused here without a request. A friend the World has no
    // entity for passes, and the server decides.
    if (e != nullptr && PointDays(*w, *e).sentByMeToday) {
        Toast(*this, "TOASTMSG_FRIEND_ALREADY_SEND_GIFT");
        return;
    }
    World::SendFriendSendFrPoint(*w, plGaUID,
                                 While(alive_,
                                       [this](const ZR::Res::FriendSendFrPoint&) {
                                           Toast(*this, "TOASTMSG_FRIEND_SEND_GIFT");
                                           // This may have been the last gift left to send, in
                                           // which case the send-all button has to turn dark.
                                           UpdateSendAndReceiveAllPointsButton();
                                       }),
                                 [](const std::string&) {});
}

void MyFriendTab::OnReceivePoint(const std::string& plGaUID) {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    WorldEntity* e = World::GetFriendEntityOf(*w, plGaUID);
    const FriendPointDays d = e != nullptr ? PointDays(*w, *e) : FriendPointDays{};
    // The rule answers with the toast id of the reason, or an empty string when the points may be
    // taken. It looks at both this friend's gift and the daily limit.
    if (const std::string why = ReceivePointRefusal(d, World::GetFrPointReceivedToday(*w),
                                                    ConstantInt(*this, "FRIEND_POINT_MAX_COUNT_DAY"));
        !why.empty()) {
        Toast(*this, why);
        return;
    }
    World::SendFriendReceiveFrPoint(*w, plGaUID,
                                    While(alive_,
                                          [this](const ZR::Res::FriendReceiveFrPoint& reply) {
                                              Toast(*this, "TOASTMSG_FRIEND_TAKE_GIFT");
                                              if (const auto& open = SocialEnv::Of(*this).openRewards)
                                                  open(reply.addValuResults);
                                              // Taking points changes both what is left to take
                                              // and today's total, so the button and the total are
                                              // redrawn. The owned amount follows through the
                                              // item-count listener.
                                              UpdateSendAndReceiveAllPointsButton();
                                              UpdateReceivedPointsText();
                                          }),
                                    [](const std::string&) {});
}

void MyFriendTab::OnClickSendAndReceiveAllPointsButton() {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    // The same test that darkens the button is repeated, so a click with nothing to do ends in a
    // toast and not in a request.
    if (!IsReadyToSendAndReceiveAllPoints()) {
        Toast(*this, "TOASTMSG_NO_FRIEND_GIVE_N_TAKE_ALL");
        return;
    }
    OpenLoading(*this, "SendRcvAllPoints");
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallFriendSendRcvAllPoints(
        *w,
        [alive = std::weak_ptr<bool>(alive_), this, services](const ZR::Res::FriendSendRcvAllFrPoints& reply) {
            // The window, toast and rewards go through the service set and happen even when the
            // tab is gone. Only the redraw after them depends on the liveness flag.
            CloseLoading(services, "SendRcvAllPoints");
            Toast(services, "TOASTMSG_FRIEND_GIVE_N_TAKE_ALL");
            if (const auto& open = SocialEnv::Of(services).openRewards) open(reply.addValuResults);
            if (auto a = alive.lock(); !a || !*a) return;
            UpdateSendAndReceiveAllPointsButton();
            UpdateReceivedPointsText();
        },
        [services](const std::string&) { CloseLoading(services, "SendRcvAllPoints"); });
}

// Runs for a change of any item and reads the point amount again without checking which item it
// was.
void MyFriendTab::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) { UpdatePointText(); }

namespace ManageFriendTabComponents {

// ---- recommendations ----

void RecommandFriendTab::FirstStart() {
    if (auto* list = C<M1RecommandFriendListPanel>(RecommandFriendListPanel)) {
        list->RequestFriendEvent.AddListener(While(alive_, [this](FriendRow&, const RequestFriendEventArgs& a) {
            RequestFriendProcedure::Run(Engine::ServicesOf(*this), a.PlGaUID, While(alive_, [this](bool ok) {
                                            if (!ok) return;
                                            // The list only appends, so it is emptied before the
                                            // refill; the player just asked is then left out by
                                            // his new connection state.
                                            CleanUpFriendList();
                                            UpdateFriendList();
                                        }));
        }));
        list->RowsChanged.AddListener(While(alive_, [this] { UpdateNoFriendsAlarmPanel(); }));
    }
    OnButton(RefreshButton, While(alive_, [this] { OnClickRefreshButton(); }));
}

void RecommandFriendTab::Activate() {
    UpdateCount(FriendCountTextPanel);
    UpdateNoFriendsAlarmPanel();
    UpdateFriendList();
    UpdateRefreshButton();
}

void RecommandFriendTab::Deactivate() { CleanUpFriendList(); }

void RecommandFriendTab::UpdateFriendList() {
    if (auto* list = C<M1RecommandFriendListPanel>(RecommandFriendListPanel)) list->UpdateList();
}

void RecommandFriendTab::CleanUpFriendList() {
    if (auto* list = C<M1RecommandFriendListPanel>(RecommandFriendListPanel)) list->CleanUp();
}

// An exact comparison with 0 works because Update sets the rest to 0 when the cooldown ends.
void RecommandFriendTab::UpdateRefreshButton() { SetDark(RefreshButton, remain_ != 0); }

void RecommandFriendTab::UpdateNoFriendsAlarmPanel() {
    World::WorldFacade* w = World(*this);
    // Uses the same state boundary as the list, so the alarm shows when no recommended player
    // would get a row.
    bool any = false;
    if (w != nullptr && w->Context().hasWorldFriendFrReco() && w->Context().worldFriendFrReco().Value)
        for (const std::string& id : w->Context().worldFriendFrReco().Value->plGaUIDs)
            if (StateOf(*w, id) < 100) any = true;
    if (auto* p = R(NoFriendsAlarmPanel)) p->SetActive(!any);
}

void RecommandFriendTab::Update() {
    if (remain_ <= 0) return;
    const auto& dt = SocialEnv::Of(*this).unscaledDeltaTime;
    // Without a clock nothing is subtracted and the cooldown stands still. With 0.01 left and a
    // frame of 0.016 the rest becomes -0.006, which is set to 0 below and lights the button again.
    remain_ -= dt ? dt() : 0.0f;
    if (remain_ <= 0) {
        remain_ = 0;
        UpdateRefreshButton();
    }
}

void RecommandFriendTab::OnClickRefreshButton() {
    World::WorldFacade* w = World(*this);
    if (remain_ > 0 || w == nullptr) return;
    // The cooldown starts with the click and not with the reply, so another click within it sends
    // nothing, whatever the outcome of the first.
    remain_ = RefreshCooltime;
    OpenLoading(*this, "RefreshRecommandFriend");
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::SendFriendRefreshFrReco(
        *w,
        [alive = std::weak_ptr<bool>(alive_), this, services](const ZR::Res::FriendRefreshFrRecoV2&) {
            CloseLoading(services, "RefreshRecommandFriend");
            // The loading window is closed before this test, since it has to go even when the tab
            // no longer exists.
            if (auto a = alive.lock(); !a || !*a) return;
            UpdateNoFriendsAlarmPanel();
            CleanUpFriendList();
            UpdateFriendList();
        },
        [services](const std::string&) { CloseLoading(services, "RefreshRecommandFriend"); });
    UpdateRefreshButton();
}

// ---- nickname search ----

void SearchFriendTab::FirstStart() {
    if (auto* list = C<M1SearchResultListPanel>(SearchResultListPanel)) {
        list->RequestFriendEvent.AddListener(While(alive_, [this](FriendRow&, const RequestFriendEventArgs& a) {
            RequestFriendProcedure::Run(Engine::ServicesOf(*this), a.PlGaUID, While(alive_, [this](bool ok) {
                                            if (!ok) return;
                                            // No CleanUp is needed here: this list updates in
                                            // place and drops the player who now has a sent
                                            // request.
                                            if (auto* l = C<M1SearchResultListPanel>(SearchResultListPanel))
                                                l->UpdateList();
                                        }));
        }));
    }
    if (auto* input = C<Engine::InputField>(KeywordInputField))
        input->onValueChanged.AddListener(While(alive_, [this](const std::string& v) { OnValueChangedKeywordInputField(v); }));
    OnButton(SearchButton, While(alive_, [this] { OnClickSearchButton(); }));
}

void SearchFriendTab::Activate() {
    // Each visit starts without the results of the last search, which also brings up the no-result
    // panel.
    SetPlGaUIDs({});
    UpdateCount(FriendCountTextPanel);
}

void SearchFriendTab::Deactivate() {
    if (auto* list = C<M1SearchResultListPanel>(SearchResultListPanel)) list->CleanUp();
}

void SearchFriendTab::OnValueChangedKeywordInputField(const std::string& value) {
    // The limit is signed; a negative value cast to size_t would become huge and switch the limit
    // off, so it is raised to 0 first.
    const auto max = static_cast<std::size_t>(std::max(MAX_KEYWORD_LENGTH, 0));
    // The size is in bytes, not letters: a character of three UTF-8 bytes uses three of the limit.
    if (value.size() <= max) {
        keyword_ = value;
        return;
    }
    // Cut to whole characters (a letter with its marks, an emoji sequence) within the bytes.
    keyword_ = CutByGraphemes(value, max);
    // Set without notifying, because a notification would call this handler again from inside
    // itself.
    if (auto* input = C<Engine::InputField>(KeywordInputField)) input->SetTextWithoutNotify(keyword_);
}

void SearchFriendTab::OnClickSearchButton() {
    World::WorldFacade* w = World(*this);
    // Tested before the cooldown, so a click with an empty field gets its hint even during the
    // wait and does not start a new one.
    if (keyword_.empty()) {
        Toast(*this, "TOASTMSG_FRIEND_SEARCH_NICKNAME_NULL");
        return;
    }
    if (remain_ > 0 || w == nullptr) return;
    remain_ = SearchCooltime;
    UpdateSearchButton();
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallFriendSearch(
        *w, keyword_,
        [alive = std::weak_ptr<bool>(alive_), this, services](const ZR::Res::FriendSearch& reply) {
            // A refused search shows the same toast, but leaves the present results alone. The
            // toast comes before the liveness test, so it appears even if the tab is gone.
            Toast(services, "TOASTMSG_FRIEND_SEARCH_RESULT");
            if (auto a = alive.lock(); !a || !*a) return;
            std::vector<std::string> ids;
            for (const auto& info : reply.plInfos) ids.push_back(info.plGaUID);
            SetPlGaUIDs(std::move(ids));
        },
        [services](const std::string&) { Toast(services, "TOASTMSG_FRIEND_SEARCH_RESULT"); });
}

void SearchFriendTab::SetPlGaUIDs(std::vector<std::string> plGaUIDs) {
    // Copied before the list takes the vector by move. This copy holds the raw search result, so
    // the no-result panel does not count players the list filters out.
    ids_ = plGaUIDs;
    if (auto* list = C<M1SearchResultListPanel>(SearchResultListPanel)) list->SetPLGaUIDs(std::move(plGaUIDs));
    UpdateNoSearchResultAlarmPanel();
}

void SearchFriendTab::UpdateSearchButton() { SetDark(SearchButton, remain_ != 0); }

void SearchFriendTab::UpdateNoSearchResultAlarmPanel() {
    if (auto* p = R(NoSearchResultAlarmPanel)) p->SetActive(ids_.empty());
}

void SearchFriendTab::Update() {
    if (remain_ > 0) {
        const auto& dt = SocialEnv::Of(*this).unscaledDeltaTime;
        remain_ -= dt ? dt() : 0.0f;
        // Set to exactly 0, because UpdateSearchButton treats any other value as a running
        // cooldown.
        if (remain_ <= 0) remain_ = 0;
    }
    UpdateSearchButton();
}

// ---- sent requests ----

void RequestListTab::FirstStart() {
    if (auto* list = C<M1RequestListPanel>(FriendListPanel))
        list->CancelRequestFriendEvent.AddListener(While(alive_, [this](FriendRow&, const CancelRequestEventArgs& a) { OnCancel(a.PlGaUID); }));
}

void RequestListTab::Activate() {
    UpdateFriendList();
    UpdateNoRequestsAlarmPanel();
    UpdateCount(SentRequestCountTextPanel);
    UpdateCount(FriendCountTextPanel);
}

void RequestListTab::Deactivate() {
    // The rows go back to the pool while the tab is hidden; the next Activate builds them again
    // from the World's data.
    if (auto* list = C<M1RequestListPanel>(FriendListPanel)) list->CleanUp();
}

void RequestListTab::UpdateFriendList() {
    if (auto* list = C<M1RequestListPanel>(FriendListPanel)) list->UpdateList();
}

void RequestListTab::UpdateNoRequestsAlarmPanel() {
    World::WorldFacade* w = World(*this);
    if (auto* p = R(NoRequestsAlarmPanel)) p->SetActive(w == nullptr || World::GetFriendCountReqSent(*w) == 0);
}

void RequestListTab::OnCancel(const std::string& plGaUID) {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    // Shared by the success path and the refused path. It carries its own liveness test, so both
    // may call it after the tab is gone.
    auto refresh = While(alive_, [this] {
        UpdateFriendList();
        UpdateNoRequestsAlarmPanel();
        UpdateCount(SentRequestCountTextPanel);
    });
    OpenLoading(*this, "CancelRequest");
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::SendFriendCancelFrReq(
        *w, plGaUID,
        [refresh, services](const ZR::Res::FriendCancelFrReq&) {
            CloseLoading(services, "CancelRequest");
            refresh();
        },
        [refresh, services](const std::string&) {
            // The cancel window closes before RequeryFriends opens its own, so the two waits
            // follow each other.
            CloseLoading(services, "CancelRequest");
            // A refusal suggests that the list shown is out of date, so the friends are asked for
            // again. The toast and the redraw wait for that reply; if it is refused too, neither
            // happens.
            RequeryFriends(services, [refresh, services] {
                Toast(services, "TOASTMSG_LIST_RENEW");
                refresh();
            });
        });
}

// ---- received requests ----

void ReceivedRequestTab::FirstStart() {
    if (auto* list = C<M1ReceivedRequestListPanel>(ReceivedRequestListPanel)) {
        // Accepting and rejecting share one method, as they differ only in the request sent and
        // the toasts shown.
        list->AcceptRequestEvent.AddListener(While(alive_, [this](FriendRow&, const AcceptRequestEventArgs& a) { OnAnswer(a.PlGaUID, true); }));
        list->RejectRequestEvent.AddListener(While(alive_, [this](FriendRow&, const RejectRequestEventArgs& a) { OnAnswer(a.PlGaUID, false); }));
        list->RowsChanged.AddListener(While(alive_, [this] { UpdateNoReceivedRequestsAlarmPanel(); }));
    }
    OnButton(AcceptAllRequestButton, While(alive_, [this] { OnClickAcceptAllRequestButton(); }));
    OnButton(RejectAllRequestButton, While(alive_, [this] { OnClickRejectAllRequestButton(); }));
}

void ReceivedRequestTab::Activate() {
    UpdateReceivedRequestList();
    UpdateNoReceivedRequestsAlarmPanel();
    UpdateCount(ReceivedRequestCountTextPanel);
    UpdateCount(FriendCountTextPanel);
    UpdateAllButtons();
}

void ReceivedRequestTab::Deactivate() {
    if (auto* list = C<M1ReceivedRequestListPanel>(ReceivedRequestListPanel)) list->CleanUp();
}

bool ReceivedRequestTab::IsFriendListFull() const {
    World::WorldFacade* w = World(*this);
    // Full from the limit on: with a limit of 50, for example, 50 friends are full and 49 are not.
    // Without a World it is never full.
    return w != nullptr && World::GetFriendCountConnected(*w) >= ConstantInt(*this, "FRIEND_MAX_COUNT");
}

void ReceivedRequestTab::UpdateReceivedRequestList() {
    if (auto* list = C<M1ReceivedRequestListPanel>(ReceivedRequestListPanel)) list->UpdateList();
}

void ReceivedRequestTab::UpdateAllButtons() {
    World::WorldFacade* w = World(*this);
    // Both buttons depend on the same count, so they turn dark together when no request waits or
    // there is no World.
    const bool none = w == nullptr || World::GetFriendCountReqReceived(*w) == 0;
    SetDark(AcceptAllRequestButton, none);
    SetDark(RejectAllRequestButton, none);
}

void ReceivedRequestTab::UpdateNoReceivedRequestsAlarmPanel() {
    World::WorldFacade* w = World(*this);
    if (auto* p = R(NoReceivedRequestsAlarmPanel)) p->SetActive(w == nullptr || World::GetFriendCountReqReceived(*w) == 0);
}

void ReceivedRequestTab::OnAnswer(const std::string& plGaUID, bool accept) {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    // The loading id is chosen once and captured by the callbacks, so the window that opens is
    // also the one that closes.
    const std::string opener = accept ? "AcceptRequest" : "RejectRequest";
    // The no-requests panel is not redrawn here: removing a row raises RowsChanged, which does it.
    auto refresh = While(alive_, [this] {
        UpdateReceivedRequestList();
        UpdateCount(ReceivedRequestCountTextPanel);
    });
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    auto refused = [opener, accept, refresh, this, alive = std::weak_ptr<bool>(alive_), services](const std::string&) {
        CloseLoading(services, opener);
        // The reason for a refused accept is worked out after the friends were asked for again, so
        // the full test uses fresh counts. A refused reject has no toast and only redraws.
        RequeryFriends(services, [accept, refresh, this, alive, services] {
            if (accept) {
                auto a = alive.lock();
                // IsFriendListFull reads through `this` and needs a living tab. When the tab is
                // gone the toast falls back to the general reason.
                const bool full = a && *a ? IsFriendListFull() : false;
                Toast(services, full ? "TOASTMSG_FRIEND_ADD_FAIL_FULL" : "TOASTMSG_FRIEND_ADD_FAIL_OTHER");
            }
            refresh();
        });
    };
    OpenLoading(*this, opener);
    if (accept) {
        World::SendFriendAcceptFrReq(
            *w, plGaUID,
            [opener, refresh, services](const ZR::Res::FriendAcceptFrReq&) {
                CloseLoading(services, opener);
                Toast(services, "TOASTMSG_FRIEND_ADD_SUCCESS");
                refresh();
            },
            refused);
    } else {
        World::SendFriendRejectFrReq(
            *w, plGaUID,
            [opener, refresh, services](const ZR::Res::FriendRejectFrReq&) {
                CloseLoading(services, opener);
                refresh();
            },
            refused);
    }
}

// Used after accept-all and reject-all, when the waiting count may have dropped to 0 and the two
// all-buttons have to turn dark.
void ReceivedRequestTab::RefreshAfterAll() {
    UpdateReceivedRequestList();
    UpdateNoReceivedRequestsAlarmPanel();
    UpdateCount(ReceivedRequestCountTextPanel);
    UpdateAllButtons();
}

void ReceivedRequestTab::OnClickAcceptAllRequestButton() {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    // With no request waiting, the server is not asked and no loading window opens.
    if (World::GetFriendCountReqReceived(*w) == 0) {
        Toast(*this, "TOASTMSG_NO_FRIEND_REQUEST_ACCEPT_ALL");
        return;
    }
    OpenLoading(*this, "AcceptAllFrReqs");
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallFriendAcceptAllFrReqs(
        *w,
        [alive = std::weak_ptr<bool>(alive_), this, services](const ZR::Res::FriendAcceptAllFrReqs&) {
            CloseLoading(services, "AcceptAllFrReqs");
            // Looked up again at reply time and tested, instead of carrying the pointer from the
            // click through the wait.
            World::WorldFacade* f = World(services);
            // The toast is chosen from the friend count after the accept and the limit. Both come
            // through the service set, so the tab need not exist any more.
            if (f != nullptr)
                Toast(services,
                      AcceptAllToast(World::GetFriendCountConnected(*f), ConstantInt(services, "FRIEND_MAX_COUNT")));
            if (auto a = alive.lock(); a && *a) RefreshAfterAll();
        },
        [services](const std::string&) { CloseLoading(services, "AcceptAllFrReqs"); });
}

void ReceivedRequestTab::OnClickRejectAllRequestButton() {
    World::WorldFacade* w = World(*this);
    if (w == nullptr) return;
    if (World::GetFriendCountReqReceived(*w) == 0) {
        Toast(*this, "TOASTMSG_NO_FRIEND_REQUEST_REJECT_ALL");
        return;
    }
    OpenLoading(*this, "RejectAllFrReqs");
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallFriendRejectAllFrReqs(
        *w,
        [alive = std::weak_ptr<bool>(alive_), this, services](const ZR::Res::FriendRejectAllFrReqs&) {
            CloseLoading(services, "RejectAllFrReqs");
            // Shown whether or not the tab still exists; only the redraw that follows needs it
            // alive.
            Toast(services, "TOASTMSG_FRIEND_REQUEST_REJECT_ALL");
            if (auto a = alive.lock(); a && *a) RefreshAfterAll();
        },
        [services](const std::string&) { CloseLoading(services, "RejectAllFrReqs"); });
}

}  // namespace ManageFriendTabComponents

// ---- manage tab ----

void ManageFriendTab::FirstStart() {
    auto bind = [this](const Engine::ObjectRef& toggle, MFT::SubTabType type) {
        if (auto* t = C<BaseToggle>(toggle))
            t->ToggleStateChangedEvent.AddListener(While(alive_, [this, type](ToggleState s) {
                // A toggle also reports being deselected, and acting on that would open the
                // sub-tab that is being left.
                if (s != ToggleState::Deselected) ActivateSubTab(type);
            }));
    };
    bind(RecommandFriendToggle, MFT::SubTabType::RecommandFriend);
    bind(SearchFriendToggle, MFT::SubTabType::SearchFriend);
    bind(RequestListToggle, MFT::SubTabType::RequestList);
    bind(RequestReceivedToggle, MFT::SubTabType::ReceivedRequest);
}

void ManageFriendTab::Activate() {
    // The toggle is set without notifying so that its listener does not open a sub-tab as well;
    // the next line opens it once. That line opens the recommendations whichever toggle is
    // assigned as the default.
    if (auto* t = C<BaseToggle>(DefaultSubTabToggle)) t->SetToggleStateWithoutNotify(ToggleState::Selected, true);
    ActivateSubTab(MFT::SubTabType::RecommandFriend);
}

// Sub-tabs are objects of their own, so each is switched off explicitly and gives its rows back
// before the other main tab fills.
void ManageFriendTab::Deactivate() {
    for (const auto& entry : SutTabContainers)
        if (auto* tab = C<FriendTabBase>(entry.SubTab)) tab->SetShown(false);
}

void ManageFriendTab::ActivateSubTab(MFT::SubTabType type) {
    // Hidden first, so a list gives its rows back before another fills.
    for (const auto& entry : SutTabContainers)
        if (entry.SubTabType != type)
            if (auto* tab = C<FriendTabBase>(entry.SubTab)) tab->SetShown(false);
    // A type without a container shows nothing, as the loop above has then hidden every sub-tab.
    for (const auto& entry : SutTabContainers)
        if (entry.SubTabType == type)
            if (auto* tab = C<FriendTabBase>(entry.SubTab)) tab->SetShown(true);
}

// ---- menu ----

FriendTabBase* FriendMenu::Tab(const Engine::ObjectRef& r) const {
    Engine::SceneObject* o = gameObject() != nullptr ? r.Resolve(*gameObject()) : nullptr;
    // Asked for by the base class, so one path serves both main tabs. Null when the reference
    // leads nowhere, and callers then skip the tab.
    return o != nullptr ? o->GetComponent<FriendTabBase>() : nullptr;
}

void FriendMenu::Start() {
    if (started_) return;
    started_ = true;
    Engine::SceneObject& self = *gameObject();
    std::weak_ptr<Engine::SceneObject> alive = self.Weak();
    // Wraps a handler with a weak reference to the menu's object, so an event raised after the
    // menu is gone does not reach a dead `this`.
    auto guard = [alive](auto f) {
        return [alive, f](auto&&... args) {
            if (!alive.expired()) f(args...);
        };
    };
    if (auto* t = MyFriendToggle.ResolveComponent<BaseToggle>(self)) {
        // Selected silently and before the listener is added; the tab itself is shown at the end
        // of Start.
        t->SetToggleStateWithoutNotify(ToggleState::Selected, true);
        t->ToggleStateChangedEvent.AddListener(guard([this](ToggleState s) { OnMyFriendToggleStateChanged(s); }));
    }
    if (auto* t = ManageFriendToggle.ResolveComponent<BaseToggle>(self))
        t->ToggleStateChangedEvent.AddListener(guard([this](ToggleState s) { OnManageFriendToggleStateChanged(s); }));
    OnClick(CloseButton.Resolve(self), guard([this] { CloseMenu(); }));
    // The lists give their rows back to the pool before the menu goes.
    OnClose.AddListener(guard([this] {
        // Hiding runs each tab's Deactivate, which empties its list. Without it the rows would
        // still be under the menu when it goes.
        if (auto* t = Tab(ManageFriendTab)) t->SetShown(false);
        if (auto* t = Tab(MyFriendTab)) t->SetShown(false);
    }));
    if (auto* t = Tab(ManageFriendTab)) t->SetShown(false);
    if (auto* t = Tab(MyFriendTab)) t->SetShown(true);
}

void FriendMenu::OnMyFriendToggleStateChanged(ToggleState state) {
    // Any state other than Selected counts as leaving, so one handler covers both directions.
    // Switching to the manage tab gives Deselected here and Selected in the other handler, and
    // both end with the manage tab shown.
    const bool mine = state == ToggleState::Selected;
    if (auto* t = Tab(mine ? ManageFriendTab : MyFriendTab)) t->SetShown(false);
    if (auto* t = Tab(mine ? MyFriendTab : ManageFriendTab)) t->SetShown(true);
}

void FriendMenu::OnManageFriendToggleStateChanged(ToggleState state) {
    // The mirror of the handler above. Repeating a switch already made sets both objects to the
    // state they have.
    const bool manage = state == ToggleState::Selected;
    if (auto* t = Tab(manage ? MyFriendTab : ManageFriendTab)) t->SetShown(false);
    if (auto* t = Tab(manage ? ManageFriendTab : MyFriendTab)) t->SetShown(true);
}

// ---- search input ----

void SearchNickNameInputField::Update() {
    auto* input = gameObject() ? gameObject()->GetComponent<Engine::InputField>() : nullptr;
    if (input == nullptr) return;
    const bool focused = input->isFocused();
    Engine::SceneObject* placeholder = input->placeholder.Resolve(*gameObject());
    // Acts on the change of focus and not on the focus itself. Clearing on every focused frame
    // would delete what the player types.
    if (focused && !wasFocused_) {
        input->SetText("");
        if (placeholder != nullptr) placeholder->SetActive(false);
    } else if (!focused && wasFocused_) {
        // The placeholder returns only for an empty field, otherwise it would lie over the typed
        // nickname.
        if (placeholder != nullptr) placeholder->SetActive(input->text().empty());
    }
    // Stored after both tests, so the next frame compares with this one and each change is handled
    // once.
    wasFocused_ = focused;
}

}  // namespace UI::Social
