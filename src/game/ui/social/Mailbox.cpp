/*
 * Runs the mail box window with its mail and notice tabs, the delete-all confirmation and the menu
 * button that opens the window. Message entities and open notices are filtered, ordered by
 * ListOrder and handed to the two scroll views; the same pass records whether a tab has something
 * to delete. Receive-all and delete-all send a server call, write times into the message states
 * and rebuild the lists, while the reply to a single receive comes in through the world's response
 * listener. Reply callbacks can outlive the window, so they test the shared alive_ flag before
 * they touch it.
 */
#include "game/ui/social/Mailbox.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/SocialReplies.h"
#include "game/root/Contexts.h"
#include "game/start/ConditionTexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/MailRules.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "platform/engine/UIControls.h"

namespace UI::Mailbox {

using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;
using ButtonComponents::DarkableButton;
using Social::SocialEnv;

namespace {

// Each name is given to openLoading and again to closeLoading, so both calls have to use the same
// constant. The one for a single receive is only closed here, in HandleRcvMsg.
constexpr const char* kReceiveAllOpener = "RECEIVE_MAIL_ALL";
constexpr const char* kReceiveOneOpener = "RECEIVE_MAIL_1";
constexpr const char* kDeleteOpener = "message/delMsgs";


// A missing object, or one without a BaseButton, is skipped, so a layout may leave a button out.
// Each call adds another listener; callers bind a button once.
void OnButton(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* b = object->GetComponent<BaseButton>()) b->onClick.AddListener(std::move(action));
}

// Whether a message carries valuables and is received, or carries none and is read.
bool Handled(const WorldEntity& state, bool hasValus) {
    // A mail with valuables that was merely read stays unhandled, so it keeps its place among the
    // open ones and does not count as deletable until it is received.
    return hasValus ? World::IsMsgStateReceived(state) : World::IsMsgStateRead(state);
}

}  // namespace

// Does nothing before the event manager exists. The windows that called StartListening for
// IMailboxEvent, as Listen does, are the receivers.
void RaiseMailGot() {
    if (UI::GameInst::EventManager)
        UI::GameInst::EventManager->TriggerEvent<IMailboxEvent>([](IMailboxEvent& e) { e.OnMailGot(); });
}

void RaiseForceUpdateMailList() {
    if (UI::GameInst::EventManager)
        UI::GameInst::EventManager->TriggerEvent<IMailboxEvent>([](IMailboxEvent& e) { e.ForceUpdateMailList(); });
}

// A negative result means expired; exactly 0 still counts as open, as the callers test for less
// than 0. Expiry 1000 at game time 1030 gives -30. Without a world the clock counts as 0 and the
// expiry itself comes back.
double CalculateRemainTime(Engine::ServiceSet* services, double expireT) {
    World::WorldFacade* world = SocialEnv::Of(services).world;
    return expireT - (world != nullptr ? world->GameTime() : 0.0);
}

namespace {
// The World's texts and its MessageFromType rows, as the sender sentence reads them.
class SenderTexts final : public Start::CondTextSourceBase {
public:
    explicit SenderTexts(World::WorldFacade* world) : world_(world) {}
    std::string Text(const std::string& id) const override { return world_ != nullptr ? world_->Text(id) : id; }
    // A text is taken as missing when the lookup hands back the id itself. Without a world Text
    // does just that, so no text is reported as present.
    bool HasText(const std::string& id) const override { return Text(id) != id; }
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string& fromType) const override {
        const auto* gameData = world_ != nullptr ? world_->GameData() : nullptr;
        const auto* row =
            gameData != nullptr ? gameData->Get<GameData::JsonObject::MessageFromType>(fromType) : nullptr;
        // No game data and no row for the type end the same way, as no text; the wording for that
        // case is left to ConditionTexts.
        if (row == nullptr) return std::nullopt;
        return Text(row->text);
    }

private:
    World::WorldFacade* world_;
};
}  // namespace

// The source lives on the stack and is handed to ConditionTexts for this one call, so neither may
// be kept beyond it.
std::string SenderTypeText(Engine::ServiceSet* services, const std::string& fromType) {
    const SenderTexts source(SocialEnv::Of(services).world);
    return Start::ConditionTexts(source).GetMessageFromTypeText(fromType);
}

std::vector<NoticeEntry> OpenNotices(Engine::ServiceSet* services) {
    const SocialEnv& env = SocialEnv::Of(services);
    std::vector<NoticeEntry> out;
    const ZR::GameOpera::ContOpenQueries* contOpens = env.world != nullptr ? env.world->ContOpens() : nullptr;
    // This also covers a missing world, which makes the env.world access below valid.
    if (contOpens == nullptr) return out;
    const std::string hash = env.goHashForNow ? env.goHashForNow().value_or("") : std::string();
    auto insts = contOpens->GetOpenInsts(hash, ZR::GameOpera::ContOpenFeat::MailToAll, env.world->GameTime());
    // Sorting by start time and then reversing puts the latest start first and also turns ties
    // around: A at 10, B at 20 and C at 10 become B, C, A. A single descending stable sort would
    // give B, A, C.
    std::stable_sort(insts.begin(), insts.end(), [](const auto& a, const auto& b) { return a.stT < b.stT; });
    std::reverse(insts.begin(), insts.end());
    // The hash the notices were looked up with travels with each entry, so that its content can
    // later be resolved against the same data.
    for (auto& inst : insts) out.push_back({std::move(inst), hash});
    return out;
}

// ---- the window ----

Mailbox::Mailbox(const Mailbox& o)
    : MenuUI(o),
      _mailPanel(o._mailPanel),
      _noticePanel(o._noticePanel),
      _mailContentTransform(o._mailContentTransform),
      _noticeContentTransform(o._noticeContentTransform),
      m_kMailBoxTitleText(o.m_kMailBoxTitleText),
      emptyMailText(o.emptyMailText),
      emptyNoticeText(o.emptyNoticeText),
      ReceiveAllMailto1Button(o.ReceiveAllMailto1Button),
      AllDeleteMail1Button(o.AllDeleteMail1Button),
      AllDeleteMailNotiButton(o.AllDeleteMailNotiButton),
      MailToggle(o.MailToggle),
      NotiToggle(o.NotiToggle),
      allGetText(o.allGetText),
      CloseButton(o.CloseButton),
      mailScrollView(o.mailScrollView),
      noticeScrollView(o.noticeScrollView) {}

// Replies still on their way hold a weak pointer to alive_ and test its value, so clearing the
// flag keeps them from using this object. _isDestroyed does the same for a direct UpdateRows call.
Mailbox::~Mailbox() {
    *alive_ = false;
    _isDestroyed = true;
    Listen(false);
    m_dicHasMail.clear();
}

void Mailbox::Listen(bool on) {
    // Makes repeated calls harmless: a second Listen(true) would otherwise register the window
    // twice, and the destructor can call Listen(false) whatever the state.
    if (on == listening_) return;
    const SocialEnv& env = SocialEnv::Of(*this);
    if (on) {
        if (env.contexts != nullptr)
            if (WorldEntity* w = env.contexts->world().worldListenerUIEntity()) {
                w->AddWorldProxyAnyServerRespListener(this);
                // Remembered so that the removal can tell whether the world still has the same
                // listener entity.
                worldListener_ = w;
            }
        if (UI::GameInst::EventManager && gameObject())
            UI::GameInst::EventManager->StartListening<IMailboxEvent>(*gameObject());
    } else {
        WorldEntity* w = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
        // The world may have a different listener entity by now, or none. The removal is done only
        // on the entity the window was added to, and only while that still carries the listener
        // component.
        if (w != nullptr && w == worldListener_ && w->hasWorldProxyAnyServerRespListener()) w->RemoveWorldProxyAnyServerRespListener(this);
        worldListener_ = nullptr;
        if (UI::GameInst::EventManager && gameObject())
            UI::GameInst::EventManager->StopListening<IMailboxEvent>(*gameObject());
    }
    listening_ = on;
}

void Mailbox::Start() {
    OnButton(R(ReceiveAllMailto1Button), [this] { OnReceiveAllMailTo1ButtonPressed(); });
    OnButton(R(CloseButton), [this] { OnCloseButtonPressed(); });
    OnButton(R(AllDeleteMail1Button), [this] { OnClickAllDeleteMail1Button(); });
    OnButton(R(AllDeleteMailNotiButton), [this] { OnClickAllDeleteMailNotiButton(); });
    // A toggle reports its other states through the same event; reacting to Selected alone keeps
    // the tab being left from switching the page back.
    auto onSelect = [](BaseToggle* t, std::function<void()> tab) {
        if (t != nullptr)
            t->ToggleStateChangedEvent.AddListener([tab = std::move(tab)](BaseToggle::ToggleState s) {
                if (s == BaseToggle::ToggleState::Selected) tab();
            });
    };
    Engine::SceneObject* mailToggle = R(MailToggle);
    Engine::SceneObject* notiToggle = R(NotiToggle);
    onSelect(mailToggle ? mailToggle->GetComponent<BaseToggle>() : nullptr, [this] { OnMailTab(); });
    onSelect(notiToggle ? notiToggle->GetComponent<BaseToggle>() : nullptr, [this] { OnNoticeTab(); });

    // The window starts on the mail page whatever the toggles say. The current type is set before
    // UpdateRows, because UpdateAllDeleteButton picks its button by that type.
    if (auto* p = R(_mailPanel)) p->SetActive(true);
    if (auto* p = R(_noticePanel)) p->SetActive(false);
    if (auto* b = R(AllDeleteMail1Button)) b->SetActive(true);
    if (auto* b = R(AllDeleteMailNotiButton)) b->SetActive(false);
    m_eCurrentOpeMailType = MsgType::mailto1;
    UpdateRows();
    // The tab switch stops when its page shows already: the mail page is shown, so the title is
    // set here for the mail tab.
    if (auto* title = R(m_kMailBoxTitleText)) {
        if (auto* t = title->GetComponent<LocalizedText>()) t->SetText("TITLE_MAILBOX");
    }
    // An active notice badge opens the window on the notice tab. This comes last, when the
    // listeners are bound and both lists are filled.
    const bool notices = IsBadgeActive("c#mail#mailtoall#valu");
    Engine::SceneObject* pick = notices ? notiToggle : mailToggle;
    if (auto* t = pick ? pick->GetComponent<BaseToggle>() : nullptr) t->SetToggleState(BaseToggle::ToggleState::Selected, true);
}

bool Mailbox::IsBadgeActive(const std::string& targetID) const {
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    if (world == nullptr) return false;
    WorldEntity* e = World::GetBadgeEntity(*world, World::Badge::TargetID(targetID));
    if (e == nullptr) return false;
    // Either sign is enough: an alert that is switched on, or a content number above 0. An alert
    // component holding false does not hide a number of 3.
    return (e->hasWorldBadgeAlertOn() && e->worldBadgeAlertOn().Value) || (e->hasWorldBadgeContNum() && e->worldBadgeContNum().Value > 0);
}

// The press handlers make their own checks and answer with a toast, so they do not depend on the
// state set here. A missing button is ignored.
void Mailbox::SetDark(const Engine::ObjectRef& button, bool dark) {
    Engine::SceneObject* b = R(button);
    if (auto* d = b != nullptr ? b->GetComponent<DarkableButton>() : nullptr)
        d->SetButtonState(dark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
}

// Both lists come first, since they fill m_dicHasMail, which UpdateAllDeleteButton reads.
void Mailbox::UpdateRows() {
    if (_isDestroyed) return;
    UpdateMail1Row();
    UpdateMailNotiRow();
    UpdateAllDeleteButton();
}

void Mailbox::UpdateMail1Row() {
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    if (world == nullptr) return;
    WorldContext& w = world->Context();
    const double now = world->GameTime();
    const auto group = w.GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities();
    // The group is copied to a vector, which is then walked backwards. As ListOrder is stable,
    // mails with equal keys stay in this reversed order.
    const std::vector<WorldEntity*> all(group.begin(), group.end());
    bool any = false, deletable = false;
    std::vector<WorldEntity*> candidates;
    std::vector<std::pair<bool, double>> keys;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        WorldEntity* e = *it;
        if (!e->hasWorldMessageValue() || e->worldMessageValue().Type != MsgType::mailto1) continue;
        const std::string& guid = e->worldMessageGUID().Value;
        WorldEntity* state = World::GetMsgStateEntity(*world, guid);
        if (World::IsMsgStateDeleted(*state)) continue;
        const auto& value = e->worldMessageValue();
        const bool hasValus = World::MessageContent{&value, nullptr}.HasMessageValu();
        const bool handled = Handled(*state, hasValus);
        // Set for each personal mail that is not deleted, whether handled or expired, so the empty
        // text appears only when none is left.
        any = true;
        // Expired mails may be deleted even when their valuables were never received.
        // RequestDeleteAllMessage has the same expiry test, and the two should stay in step.
        if (value.ExpireT - now < 0 || handled) deletable = true;
        // A message with an empty guid gets no row, but it has already counted for the empty text
        // and the delete button.
        if (guid.empty()) continue;
        candidates.push_back(e);
        // The key's meaning depends on the group: open mails go by time left, longest first, and
        // handled ones by receive time, latest first. ListOrder never compares keys across the two
        // groups. candidates and keys grow together, so one index fits both.
        keys.emplace_back(handled, handled ? state->worldMsgMgrMsgState().RcvTime : value.ExpireT - now);
    }
    std::vector<std::string> guids;
    mailOrder_.clear();
    for (std::size_t i : ListOrder(keys)) {
        guids.push_back(candidates[i]->worldMessageGUID().Value);
        // Runs parallel to guids: entry i is the creation index of the mail shown in row i.
        mailOrder_.push_back(candidates[i]->creationIndex());
    }
    if (auto* view = R(mailScrollView)) {
        if (auto* v = view->GetComponent<MailScrollView>()) v->Init(std::move(guids));
    }
    if (auto* empty = R(emptyMailText)) empty->SetActive(!any);
    // Despite its name the map tells whether the tab has something to delete. A tab full of open,
    // unexpired mails stores false.
    m_dicHasMail[MsgType::mailto1] = deletable;
    // Goes dark only when there is no personal mail at all. With mails but nothing to receive it
    // stays normal, and the press answers with a toast.
    SetDark(ReceiveAllMailto1Button, !any);
}

void Mailbox::UpdateMailNotiRow() {
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    const double now = world->GameTime();
    bool any = false, deletable = false;
    std::vector<NoticeEntry> candidates;
    std::vector<std::pair<bool, double>> keys;
    const ZR::GameOpera::ContOpenQueries* contOpens = world->ContOpens();
    // The notice's open ID takes the part that the message guid has for a personal mail, so both
    // kinds share the same state lookup.
    for (NoticeEntry& n : OpenNotices(Engine::ServicesOf(*this))) {
        WorldEntity* state = World::GetMsgStateEntity(*world, n.inst.openID);
        if (World::IsMsgStateDeleted(*state)) continue;
        // A notice entry holds no valuables directly; they come from its content. Without the
        // queries the content is empty, and Handled then goes by what an empty message reports.
        const World::MessageContent content =
            contOpens != nullptr ? World::GetMessageForMsgState(*world, *state, *contOpens, n.goHash) : World::MessageContent{};
        const bool handled = Handled(*state, content.HasMessageValu());
        any = true;
        if (n.inst.edT - now < 0 || handled) deletable = true;
        if (n.inst.openID.empty()) continue;
        // Unlike mails, handled notices are also ordered by time left, not by receive time.
        keys.emplace_back(handled, n.inst.edT - now);
        candidates.push_back(std::move(n));
    }
    std::vector<NoticeEntry> sorted;
    for (std::size_t i : ListOrder(keys)) sorted.push_back(candidates[i]);
    if (auto* view = R(noticeScrollView)) {
        if (auto* v = view->GetComponent<NoticeScrollView>()) v->Init(std::move(sorted));
    }
    if (auto* empty = R(emptyNoticeText)) empty->SetActive(!any);
    m_dicHasMail[MsgType::mailnoti] = deletable;
}

void Mailbox::UpdateAllDeleteButton() {
    const MsgType t = m_eCurrentOpeMailType;
    // Only the button of the open tab is updated; the other one is hidden and gets its state when
    // OnMailTab or OnNoticeTab switches to it.
    SetDark(t == MsgType::mailto1 ? AllDeleteMail1Button : AllDeleteMailNotiButton, !m_dicHasMail[t]);
}

void Mailbox::OnMailTab() {
    Engine::SceneObject* page = R(_mailPanel);
    // Needs both the visible page and the current type, so a window whose type has moved on to
    // notices still switches. A missing page object does not stop the switch either.
    if (page != nullptr && page->activeSelf() && m_eCurrentOpeMailType == MsgType::mailto1) return;
    m_eCurrentOpeMailType = MsgType::mailto1;
    if (auto* b = R(AllDeleteMail1Button)) b->SetActive(true);
    if (auto* b = R(AllDeleteMailNotiButton)) b->SetActive(false);
    // The list is rebuilt while the page is still hidden, so it appears with its current rows.
    UpdateMail1Row();
    UpdateAllDeleteButton();
    if (auto* title = R(m_kMailBoxTitleText))
        if (auto* t = title->GetComponent<LocalizedText>()) t->SetText("TITLE_MAILBOX");
    if (page != nullptr) page->SetActive(true);
    if (auto* p = R(_noticePanel)) p->SetActive(false);
    if (auto* b = R(ReceiveAllMailto1Button)) b->SetActive(true);
    if (auto* t = R(allGetText)) t->SetActive(true);
}

void Mailbox::OnNoticeTab() {
    Engine::SceneObject* page = R(_noticePanel);
    if (page != nullptr && page->activeSelf()) return;
    m_eCurrentOpeMailType = MsgType::mailnoti;
    if (auto* b = R(AllDeleteMailNotiButton)) b->SetActive(true);
    if (auto* b = R(AllDeleteMail1Button)) b->SetActive(false);
    // Fills m_dicHasMail for notices before the delete button reads it, and before the page is
    // shown further down.
    UpdateMailNotiRow();
    UpdateAllDeleteButton();
    if (auto* title = R(m_kMailBoxTitleText))
        if (auto* t = title->GetComponent<LocalizedText>()) t->SetText("TITLE_NOTICE");
    if (page != nullptr) page->SetActive(true);
    if (auto* p = R(_mailPanel)) p->SetActive(false);
    // Receive-all works on personal mails only, so its button and text are hidden on this tab.
    if (auto* b = R(ReceiveAllMailto1Button)) b->SetActive(false);
    if (auto* t = R(allGetText)) t->SetActive(false);
}

void Mailbox::OnReceiveAllMailTo1ButtonPressed() {
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    HoldLimits limits;
    limits.slotLimit = world->GetHeroSlotLimitCurr("SLOT_UNIT");
    // Without the unit helper the account counts as holding no units, so only the units in the
    // mails themselves use up slots.
    limits.unitCount = env.unitHelper != nullptr ? static_cast<std::int32_t>(env.unitHelper->GetPlayerUnits().size()) : 0;
    limits.gearStackLimit = world->Constant<std::int32_t>("GEAR_MAX_STACK_COUNT");
    limits.relicStackLimit = world->Constant<std::int32_t>("RELIC_MAX_STACK_COUNT");
    const auto* gameData = world->GameData();
    // An item without a game-data row yields no value, which PickReceiveAll reads as no maximum.
    limits.itemMaxCount = [gameData](const std::string& id) -> std::optional<std::int32_t> {
        const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::Item>(id) : nullptr;
        if (row == nullptr) return std::nullopt;
        return row->maxCount;
    };
    limits.heldItems = [world](const std::string& id) { return world->GetInvenItemCount(id); };
    limits.gearKnown = [gameData](const std::string& id) { return gameData != nullptr && gameData->Get<GameData::JsonObject::Gear>(id) != nullptr; };
    limits.storedGears = [world](const std::string& id) { return world->GetColdGearCount(id); };
    limits.relicKnown = [gameData](const std::string& id) { return gameData != nullptr && gameData->Get<GameData::JsonObject::Relic>(id) != nullptr; };
    limits.storedRelics = [world](const std::string& id) { return world->GetColdRelicCount(id); };

    WorldContext& w = world->Context();
    const auto group = w.GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities();
    const std::vector<WorldEntity*> all(group.begin(), group.end());
    std::vector<ReceiveCandidate> mails;
    // The walk is the group's order reversed, not the order shown in the list. It decides which
    // mails get the last unit slots.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        WorldEntity* e = *it;
        if (!e->hasWorldMessageValue()) continue;
        const auto& value = e->worldMessageValue();
        WorldEntity* state = World::GetMsgStateEntity(*world, e->worldMessageGUID().Value);
        ReceiveCandidate c;
        c.guid = e->worldMessageGUID().Value;
        // Other message types are passed on as well; PickReceiveAll drops them through this flag.
        c.personal = value.Type == MsgType::mailto1;
        c.noRcvAll = value.NoRcvAll;
        c.rcvT = state->worldMsgMgrMsgState().RcvTime;
        c.delT = state->worldMsgMgrMsgState().DelTime;
        // Without valuables the list stays empty, and PickReceiveAll leaves such a mail out.
        if (value.ContValuables)
            for (const auto& v : *value.ContValuables) c.valus.push_back(v);
        mails.push_back(std::move(c));
    }
    const ReceiveAllPick pick = PickReceiveAll(mails, limits);
    if (pick.guids.empty()) {
        // Tells two empty results apart: mails that were there but had no room, and nothing to
        // receive at all.
        if (env.toast) env.toast(pick.AnyOver() ? "TOASTMSG_MAILITEM_CAN_NOT_TAKE" : "TOASTMSG_MAILBOX_NO_ITEM");
        return;
    }
    if (env.openLoading) env.openLoading(kReceiveAllOpener);
    ZR::Param::MsgRcvAllMailTo1 prm;
    prm.msgGUIDs = pick.guids;
    const bool over = pick.AnyOver();
    const std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // The reply may come after the window is gone. Marking the states, closing the loading screen
    // and showing the rewards therefore go through the captured services and world, and only
    // UpdateRows needs the window.
    auto done = [this, alive, services, world, over](const ZR::Res::MsgRcvAllMailTo1& reply) {
        const SocialEnv& e = SocialEnv::Of(services);
        // Marks the mails the server says it gave, which may be fewer than were asked for. This
        // has to precede UpdateRows, or they would still be listed as open.
        for (const std::string& guid : reply.rcvdMsgs)
            World::SetMsgStateRcvT(*World::GetMsgStateEntity(*world, guid), world->GameTime());
        if (auto a = alive.lock(); a && *a) UpdateRows();
        if (e.closeLoading) e.closeLoading(kReceiveAllOpener);
        if (e.openRewards) e.openRewards(reply.addValuResults);
        // over was taken when the button was pressed: some mails were sent for and at least one
        // other was left out for lack of room.
        if (over && e.toast) e.toast("RECEIVE_MAIL_ALL_HAS_OVER_LIMIT");
    };
    World::ReplySteps<ZR::Endpoint::MessageRcvAllMailTo1> steps;
    steps.onSuccess = done;
    // A refusal still runs the same ending, since the reply can name mails that were received; its
    // changes are applied first so that the rows are rebuilt from the new data.
    steps.onNotOK = [world, done](const ZR::Res::MsgRcvAllMailTo1& reply) {
        world->ApplyChanges(reply);
        done(reply);
    };
    world->SendSeq<ZR::Endpoint::MessageRcvAllMailTo1>(prm, std::move(steps));
}

void Mailbox::OnClickAllDeleteMail1Button() {
    const SocialEnv& env = SocialEnv::Of(*this);
    // Relies on the value stored by the last UpdateMail1Row, so a mail that expired since then
    // counts only after the next rebuild.
    if (!m_dicHasMail[MsgType::mailto1]) {
        if (env.toast) env.toast("TOASTMSG_MAILBOX_NO_DELETE_ALL");
        return;
    }
    Engine::SceneObject* popup = env.pushModal ? env.pushModal(MailboxDeleteMessageAlertPopup::kTemplate) : nullptr;
    if (auto* p = popup != nullptr ? popup->GetComponent<MailboxDeleteMessageAlertPopup>() : nullptr) {
        // The popup keeps this callback and may outlast the window, so the window is touched only
        // while alive_ still holds true.
        const std::weak_ptr<bool> alive = alive_;
        p->Initialize(MsgType::mailto1, [this, alive](MsgType t) {
            if (auto a = alive.lock(); a && *a) RequestDeleteAllMessage(t);
        });
    }
}

void Mailbox::OnClickAllDeleteMailNotiButton() {
    const SocialEnv& env = SocialEnv::Of(*this);
    if (!m_dicHasMail[MsgType::mailnoti]) {
        if (env.toast) env.toast("TOASTMSG_MAILBOX_NO_DELETE_ALL");
        return;
    }
    Engine::SceneObject* popup = env.pushModal ? env.pushModal(MailboxDeleteMessageAlertPopup::kTemplate) : nullptr;
    if (auto* p = popup != nullptr ? popup->GetComponent<MailboxDeleteMessageAlertPopup>() : nullptr) {
        const std::weak_ptr<bool> alive = alive_;
        p->Initialize(MsgType::mailnoti, [this, alive](MsgType t) {
            if (auto a = alive.lock(); a && *a) RequestDeleteAllMessage(t);
        });
    }
}

void Mailbox::RequestDeleteAllMessage(MsgType type) {
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    const double now = world->GameTime();
    // The delete marks are set before the call so the lists drop the messages at once; the
    // personal mails' entities go only once the server agreed, and a refusal gives every
    // message its earlier delete time back.
    std::vector<std::pair<std::string, double>> marked;
    // Filled for personal mails only. Notices have no message entity of their own to remove, so
    // for them the success step destroys nothing.
    std::vector<std::string> mailGuids;
    if (type == MsgType::mailto1) {
        const auto group = world->Context().GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities();
        const std::vector<WorldEntity*> all(group.begin(), group.end());
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            WorldEntity* e = *it;
            if (!e->hasWorldMessageValue() || e->worldMessageValue().Type != MsgType::mailto1) continue;
            const std::string guid = e->worldMessageGUID().Value;
            WorldEntity* state = World::GetMsgStateEntity(*world, guid);
            const auto& value = e->worldMessageValue();
            const World::MessageContent content{&value, nullptr};
            // Takes mails that are ready to delete or have expired; open mails with time left are
            // kept.
            if (!World::IsMsgStateReadyToDelete(*state, content) && !(value.ExpireT - now < 0)) continue;
            // Already deleted messages are left out, so their delete time is neither overwritten
            // here nor touched by a refusal.
            if (World::IsMsgStateDeleted(*state)) continue;
            // The old delete time must be read before the next line replaces it, as the refusal
            // step restores it from this pair.
            marked.emplace_back(guid, state->worldMsgMgrMsgState().DelTime);
            World::SetMsgStateDelT(*state, now);
            mailGuids.push_back(guid);
        }
    } else {
        const ZR::GameOpera::ContOpenQueries* contOpens = world->ContOpens();
        for (const NoticeEntry& n : OpenNotices(Engine::ServicesOf(*this))) {
            WorldEntity* state = World::GetMsgStateEntity(*world, n.inst.openID);
            const World::MessageContent content =
                contOpens != nullptr ? World::GetMessageForMsgState(*world, *state, *contOpens, n.goHash) : World::MessageContent{};
            if (!World::IsMsgStateReadyToDelete(*state, content) && !(n.inst.edT - now < 0)) continue;
            if (World::IsMsgStateDeleted(*state)) continue;
            marked.emplace_back(n.inst.openID, state->worldMsgMgrMsgState().DelTime);
            World::SetMsgStateDelT(*state, now);
        }
    }
    if (env.openLoading) env.openLoading(kDeleteOpener);
    ZR::Param::MsgDelAll prm;
    for (const auto& [id, before] : marked) prm.msgGUIDs.push_back(id);
    const std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::ReplySteps<ZR::Endpoint::MessageDelMsgs> steps;
    // The guids are captured by value and looked up again, because an entity may have gone by the
    // time the reply arrives.
    steps.onSuccess = [this, alive, services, world, mailGuids](const ZR::FuncResBase&) {
        for (const std::string& guid : mailGuids)
            if (WorldEntity* m = ContextsExtensions::GetEntityWithWorldMessageGUID(world->Context(), guid))
                m->isWorldDestroyed(true);
        if (const auto& close = SocialEnv::Of(services).closeLoading) close(kDeleteOpener);
        if (auto a = alive.lock(); a && *a) UpdateRows();
    };
    // The reply's changes go in before the marks are undone, so the test below sees what the
    // server has set.
    steps.onNotOK = [this, alive, services, world, marked, now](const ZR::FuncResBase& reply) {
        world->ApplyChanges(reply);
        for (const auto& [id, before] : marked) {
            WorldEntity* state = World::GetMsgStateEntity(*world, id);
            // Restores only a mark that is still the one set by this call. If the reply or another
            // action wrote a different time meanwhile, that newer value stays. The exact
            // comparison works because the same now is captured, not computed again.
            if (state->worldMsgMgrMsgState().DelTime == now) World::SetMsgStateDelT(*state, before);
        }
        if (const auto& close = SocialEnv::Of(services).closeLoading) close(kDeleteOpener);
        if (auto a = alive.lock(); a && *a) UpdateRows();
    };
    world->SendSeq<ZR::Endpoint::MessageDelMsgs>(prm, std::move(steps));
    // Runs without waiting for the reply, so the marked messages leave the lists right away;
    // either reply step rebuilds them again.
    UpdateRows();
}

void Mailbox::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    // The listener is told of other server replies too. Only the single receive is handled here,
    // and the cast in HandleRcvMsg depends on this command check.
    if (apiCmd != ZR::Endpoint::MessageRcvMsg::Command || !resp) return;
    HandleRcvMsg(*resp);
}

void Mailbox::HandleRcvMsg(const ZR::FuncResBase& resp) {
    const SocialEnv& env = SocialEnv::Of(*this);
    // Closed before the result is looked at, so no result code can leave the loading screen open.
    if (env.closeLoading) env.closeLoading(kReceiveOneOpener);
    if (resp.fec == "OK") {
        // The reply arrives as its base type; the command test in OnWorldProxyAnyServerResp is
        // what makes this cast to MsgRcv valid.
        const auto* rcv = static_cast<const ZR::Res::MsgRcv*>(&resp);
        if (env.openRewards) env.openRewards(rcv != nullptr ? rcv->addValuResults : std::vector<ZR::Res::AddValuResult>{});
    } else if (resp.fec == "MESSAGE_RCV_INVALID_GUID" || resp.fec == "MESSAGE_RCV_CONTOPEN_INVALID_OPENID") {
        if (env.messagePopup) env.messagePopup("CLIERR_POPUP_TITLE", "CLIERR_POPUP_MSG_FATAL", "UI_MESSAGE_POPUP");
    } else if (resp.fec == "MESSAGE_RCV_CONTOPEN_VALIDATE_FAIL") {
        if (env.messagePopup) env.messagePopup("MAILNOTI_ERR_POPUP_TITLE", "MAILNOTI_ERR_POPUP_MSG", "UI_MESSAGE_POPUP");
    } else {
        // Any other code shows nothing from here and leaves the rows as they are.
        return;
    }
    UpdateRows();
}

void Mailbox::OnCloseButtonPressed() {
    // Both lists are cleared, not just the visible one, before the window closes.
    for (const Engine::ObjectRef* ref : {&mailScrollView, &noticeScrollView})
        if (auto* view = R(*ref))
            if (auto* s = view->GetComponent<MailboxScroll>()) s->ClearRow();
    CloseMenu();
}

// ---- delete confirmation ----

void MailboxDeleteMessageAlertPopup::Initialize(MsgType type, std::function<void(MsgType)> action) {
    // Type and action are replaced on every call, so a popup that is used again acts on its latest
    // request.
    m_eType = type;
    m_funcOnClick = std::move(action);
    // The listeners are added once per popup; a second set would run the action twice for one
    // press.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnButton(ConfirmButton.Resolve(*gameObject()), [this] { OnClickConfirm(); });
    OnButton(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

void MailboxDeleteMessageAlertPopup::OnClickConfirm() {
    // Works on copies, so the call stays valid even if the action leads to another Initialize that
    // replaces the members.
    auto action = m_funcOnClick;
    const MsgType type = m_eType;
    if (action) action(type);
    CloseModal();
}

// ---- entry button ----

MailBoxEntryPoint::~MailBoxEntryPoint() {
    *alive_ = false;
    // Stops listening only if Start registered the button and its object still exists.
    if (listening_ && UI::GameInst::EventManager && gameObject())
        UI::GameInst::EventManager->StopListening<IValuBoardEventHandler>(*gameObject());
}

void MailBoxEntryPoint::ShowPanel(bool on) {
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    // Until the tutorial TUT_002 is done the call is ignored, so EnableTouch cannot reveal the
    // panel early; it stays as Start left it.
    if (world == nullptr || !world->IsTutoDone("TUT_002")) return;
    if (auto* p = gameObject() ? panel.Resolve(*gameObject()) : nullptr) p->SetActive(on);
}

void MailBoxEntryPoint::Start() {
    if (gameObject() == nullptr) return;
    OnButton(AnimationButton.Resolve(*gameObject()), [this] { OnClick(); });
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    // Set directly, because ShowPanel ignores calls before the tutorial is done and so could not
    // hide the panel here.
    if (auto* p = panel.Resolve(*gameObject())) p->SetActive(world != nullptr && world->IsTutoDone("TUT_002"));
    if (UI::GameInst::EventManager && !listening_) {
        UI::GameInst::EventManager->StartListening<IValuBoardEventHandler>(*gameObject());
        listening_ = true;
    }
}

// Hides the whole panel, not just its input; EnableTouch brings it back.
void MailBoxEntryPoint::DisableTouch() { ShowPanel(false); }
void MailBoxEntryPoint::EnableTouch() { ShowPanel(true); }

void MailBoxEntryPoint::SetMailboxBadgeUpdateDisabled(bool flag) {
    if (gameObject() == nullptr) return;
    if (auto* dot = mailboxBadgeDot.ResolveComponent<Badge::BadgeDot>(*gameObject())) dot->SetTempUpdateDisabled(flag);
}

// Fetches the mail list first and opens the window only when that succeeded, so Mailbox starts
// with the new data. The callbacks capture the services and not this button, which may be gone
// when the reply comes.
void MailBoxEntryPoint::OnClick() {
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    if (env.openLoading) env.openLoading(kListCommand);
    World::ReplySteps<ZR::Endpoint::MessageListDropBox> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Closes the loading screen before the reply is applied and before the window is pushed.
    steps.beforeApply = [services](const auto&) {
        if (const auto& close = SocialEnv::Of(services).closeLoading) close(kListCommand);
    };
    // Copies the function just assigned, so it has to stand after that assignment. A refusal then
    // closes the loading screen and opens nothing.
    steps.onNotOK = steps.beforeApply;
    steps.onSuccess = [services](const auto&) {
        if (const auto& push = SocialEnv::Of(services).pushMenu) push(Mailbox::kTemplate);
    };
    world->SendSeq<ZR::Endpoint::MessageListDropBox>(ZR::Proto::FuncParam{}, std::move(steps));
}

}  // namespace UI::Mailbox
