/*
 * Draws the mail box lists with a small set of reused rows. A list's Init stores its entries and
 * calls Refresh, which sizes the content for all entries and then fills rows for the part in view;
 * later, LateUpdate repeats the filling when the scroll position has moved. Rows that leave the
 * view go to a pool and are set up again for another entry, so row setup must overwrite or clear
 * whatever the last entry left. A click on a row opens the detail popup for the entry it holds at
 * that moment.
 */
#include "game/ui/social/MailRows.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/AssetService.h"
#include "contexts/WorldEntityIndices.h"
#include "game/contexts/world/MessageValue.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRules.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::Mailbox {

using Social::SocialEnv;
using ZR::Types::Valu::ValuList;

namespace {

// Tells whether a reward is an item of the vippoint category. A missing world, game data or item
// row answers false, so a reward that cannot be looked up is still drawn. A category name that
// does not parse becomes NULL_VAL and answers false too.
bool IsVipPointItem(const Engine::SceneObject* at, const ZR::Types::Valu::ValuObj& v) {
    if (v.category != "ITM") return false;
    World::WorldFacade* world = SocialEnv::Of(at).world;
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::Item>(v.GetTypeNameInCategory()) : nullptr;
    return row != nullptr && ZR::ParseEnumOr(row->category, GameEnums::ItemCategory::NULL_VAL) == GameEnums::ItemCategory::vippoint;
}

void SetRowText(Engine::SceneObject* object, const std::string& text) {
    if (object == nullptr) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

}  // namespace

// Returns the icons it took from the pool, which the caller must hand back through
// ClearRewardIcons. The result may be shorter than the reward list, since empty entries, VIP point
// items and rewards the pool has no icon for are skipped. Three rewards with one VIP point item
// among them give at most two icons, and callers still treat the message as one with rewards.
std::vector<Icons::Icon*> CreateMailReward(const ValuList& valus, Engine::SceneObject& parent, float scale, bool touch) {
    std::vector<Icons::Icon*> icons;
    Icons::IconPool* pool = Icons::IconPool::Of(parent);
    if (pool == nullptr) return icons;
    for (const auto& v : valus) {
        if (!v || IsVipPointItem(&parent, *v)) continue;
        Icons::Icon* icon = pool->Get(*v, &parent);
        if (icon == nullptr) continue;
        Engine::SceneObject* object = icon->gameObject();
        if (auto* rect = object->GetComponent<Engine::RectTransform>()) rect->localScale = {scale, scale};
        object->SetActive(true);
        // The panel is set in both directions, because an icon from the pool may have been used
        // with the other setting before.
        if (Engine::SceneObject* touchPanel = icon->TouchPanel.Resolve(*object)) touchPanel->SetActive(touch);
        if (touch) {
            // The listener keeps its own copy of the reward, so a later click does not depend on
            // the caller's list still existing.
            const ZR::Types::Valu::ValuObj valu = *v;
            icon->PointerClickEvent.AddListener([valu](Engine::PointerEventData& e) { UIIconInfoHelper::OpenInfoTooltipOrPopup(e, valu); });
        }
        icons.push_back(icon);
    }
    return icons;
}

// Empties the list after returning the icons. Calling it twice in a row is therefore harmless,
// which matters because ClearRow, the Init calls and the row's destructor all use it.
void ClearRewardIcons(std::vector<Icons::Icon*>& icons) {
    for (Icons::Icon* icon : icons)
        if (icon != nullptr) Icons::IconPool::Return(icon);
    icons.clear();
}

// ---- scroll views ----

void MailboxScroll::UpdateContentSize() {
    Engine::SceneObject* content = R(ContentRectTransform);
    auto* rect = content != nullptr ? content->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // The anchors stretch the content across its parent, so the width given here is a difference
    // from the parent's width and not the width itself. With a row of 900, paddings of 10 and 10
    // and a parent of 1000 it is -80, which makes the content 920 wide. The height is absolute,
    // because both anchors lie on the top edge.
    rect->sizeDelta = {RowWidth + PaddingLeft + PaddingRight - (rect->parentRect() ? rect->parentRect()->width() : 0.0f),
                       ContentHeight(_contentCount, RowHeight, Gap, PaddingTop, PaddingBottom)};
}

// Sends all rows to the pool before filling again. This is needed because ShowRowsInSight leaves a
// row alone when its index is still in view, so after a change of entries the old contents would
// stay on screen. The size is updated first so that the content fits the new count.
void MailboxScroll::Refresh() {
    for (MailboxRow* row : _viewingRows) {
        row->ClearRow();
        row->gameObject()->SetActive(false);
        _rowPool.push_back(row);
    }
    _viewingRows.clear();
    UpdateContentSize();
    UpdateContent();
}

// Empties the rows but leaves them in the viewing list under their old indexes. Scrolling does not
// refill those that stay in view; Refresh does.
void MailboxScroll::ClearRow() {
    for (MailboxRow* row : _viewingRows) row->ClearRow();
}

// Goes back to the top of the list each time it is enabled and leaves the horizontal position
// alone. If that moves the content, LateUpdate notices the new position and refills the rows.
void MailboxScroll::OnEnable() {
    Engine::SceneObject* content = R(ContentRectTransform);
    if (auto* rect = content != nullptr ? content->GetComponent<Engine::RectTransform>() : nullptr)
        rect->anchoredPosition = {rect->anchoredPosition.x, 0};
}

void MailboxScroll::LateUpdate() {
    Engine::SceneObject* content = R(ContentRectTransform);
    auto* rect = content != nullptr ? content->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // Rows are worked out again only when the position differs from the last one seen, so a list
    // at rest costs one comparison a frame.
    if (rect->anchoredPosition.y != lastScrollY_) {
        lastScrollY_ = rect->anchoredPosition.y;
        UpdateContent();
    }
}

// Prefers the row pooled last and creates one from the template when the pool is empty. It gives
// null when the content, the asset service, the template or its MailboxRow component is missing.
MailboxRow* MailboxScroll::TakeRow() {
    if (!_rowPool.empty()) {
        MailboxRow* row = _rowPool.back();
        _rowPool.pop_back();
        // A pooled row has been through ClearRow, so its OnEnable finds it uninitialized and does
        // not act on the previous message.
        row->gameObject()->SetActive(true);
        return row;
    }
    Engine::SceneObject* content = R(ContentRectTransform);
    Meta::IEngineAssetService* assets = SocialEnv::Of(*this).assets;
    if (content == nullptr || assets == nullptr) return nullptr;
    auto prefab = assets->LoadAssetPrefabUI(kRowTemplate);
    if (!prefab) return nullptr;
    Engine::SceneObject& object = prefab->CreateInst(*content, false);
    object.SetActive(true);
    return object.GetComponent<MailboxRow>();
}

// First releases the rows outside the range, then adds the missing ones. With rows 0 to 4 shown
// and a new range of 2 to 6, rows 0 and 1 go to the pool, 2 to 4 stay untouched, and 5 and 6 are
// set up. A range whose last index is below its first releases everything and adds nothing.
void MailboxScroll::ShowRowsInSight(const std::function<void(MailboxRow&, std::int32_t)>& setUp) {
    Engine::SceneObject* content = R(ContentRectTransform);
    Engine::SceneObject* viewport = R(ContentViewport);
    auto* contentRect = content != nullptr ? content->GetComponent<Engine::RectTransform>() : nullptr;
    auto* viewRect = viewport != nullptr ? viewport->GetComponent<Engine::RectTransform>() : nullptr;
    if (contentRect == nullptr || viewRect == nullptr) return;
    const auto [first, last] = RowsInSight(contentRect->anchoredPosition.y, viewRect->height(), PaddingTop, RowHeight, Gap, _contentCount);
    // Walks from the back because rows are erased on the way; erase returns the position after the
    // removed row, and the decrement at the top of the loop goes on from there.
    for (auto it = _viewingRows.end(); it != _viewingRows.begin();) {
        --it;
        MailboxRow* row = *it;
        if (row->RowIndex() >= first && row->RowIndex() <= last) continue;
        row->ClearRow();
        row->gameObject()->SetActive(false);
        _rowPool.push_back(row);
        it = _viewingRows.erase(it);
    }
    for (std::int32_t i = first; i <= last; ++i) {
        // The viewing list is not kept in index order, since new rows are appended whichever way
        // the list was scrolled. The row is therefore searched for by its index, not by its place.
        const bool shown = std::any_of(_viewingRows.begin(), _viewingRows.end(), [i](MailboxRow* r) { return r->RowIndex() == i; });
        if (shown) continue;
        MailboxRow* row = TakeRow();
        // When no row can be had, the remaining indexes are not tried.
        if (row == nullptr) return;
        setUp(*row, i);
        // The row hangs from the top centre of the content with a fixed size. Its pivot goes into
        // RowY because the anchored position places the pivot and not the top edge.
        if (auto* rect = row->gameObject()->GetComponent<Engine::RectTransform>()) {
            rect->anchorMin = {0.5f, 1};
            rect->anchorMax = {0.5f, 1};
            rect->sizeDelta = {RowWidth, RowHeight};
            rect->anchoredPosition = {PaddingLeft - PaddingRight, RowY(i, RowHeight, Gap, PaddingTop, rect->pivot.y)};
        }
        _viewingRows.push_back(row);
    }
}

void MailScrollView::Init(std::vector<std::string> guids) {
    msgGUIDs_ = std::move(guids);
    // Both set_ and the count must be in place before Refresh: UpdateContent does nothing without
    // the first, and the height and the range in view are worked out from the second.
    set_ = true;
    SetContentCount(static_cast<std::int32_t>(msgGUIDs_.size()));
    Refresh();
}

void MailScrollView::UpdateContent() {
    if (!set_) return;
    ShowRowsInSight([this](MailboxRow& row, std::int32_t i) { row.InitMail(msgGUIDs_[static_cast<std::size_t>(i)], i); });
}

void NoticeScrollView::Init(std::vector<NoticeEntry> notices) {
    _contOpenInsts = std::move(notices);
    set_ = true;
    SetContentCount(static_cast<std::int32_t>(_contOpenInsts.size()));
    Refresh();
}

void NoticeScrollView::UpdateContent() {
    if (!set_) return;
    // The index is valid because the count given to the scroll is the size of this same list, and
    // the two are changed together in Init.
    ShowRowsInSight([this](MailboxRow& row, std::int32_t i) { row.InitNotice(_contOpenInsts[static_cast<std::size_t>(i)], i); });
}

// ---- rows ----

MailboxRow::~MailboxRow() { ClearRewardIcons(m_listRewardIcons); }

// Gives back the old icons before any early return, so a row whose message is gone does not keep
// the rewards of its previous one. Such a row also stays uninitialized after coming from the pool,
// and ignores clicks.
void MailboxRow::InitMail(const std::string& guid, std::int32_t rowIndex) {
    ClearRewardIcons(m_listRewardIcons);
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    if (world == nullptr) return;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMessageGUID(world->Context(), guid);
    if (e == nullptr || !e->hasWorldMessageValue()) return;
    const auto& value = e->worldMessageValue();
    WorldEntity* state = World::GetMsgStateEntity(*world, guid);
    _msgGUID = guid;
    _msgType = value.Type;
    _msgExpireT = value.ExpireT;
    _rowIndex = rowIndex;
    // Read as a message, as the notice rows and the mail's detail are.
    const std::shared_ptr<const ZR::IMessage> message = World::Message::AsMessage(value);
    const SocialEnv& env = SocialEnv::Of(*this);
    const std::string language = env.language ? env.language() : std::string("en");
    const ValuList valus = message->GetMessageValus();
    const bool hasValus = !valus.empty();
    // A message with rewards is done when they are received, one without when it is read. Opening
    // a mail with rewards and closing it again therefore leaves its row unhandled.
    const bool handled = hasValus ? World::IsMsgStateReceived(*state) : World::IsMsgStateRead(*state);
    SetUpRow(message->GetMessageFromType(), message->GetMessageTitle(language), valus, handled);
}

// Takes everything from the content instance: openID becomes the message id, and the whole
// instance is kept for the expiry and for opening the detail. The row is set up with the sender
// type SYSTEM, whatever the notice itself says.
void MailboxRow::InitNotice(const NoticeEntry& notice, std::int32_t rowIndex) {
    ClearRewardIcons(m_listRewardIcons);
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr || world->ContOpens() == nullptr) return;
    WorldEntity* state = World::GetMsgStateEntity(*world, notice.inst.openID);
    _rowIndex = rowIndex;
    _coInst = notice.inst;
    _msgType = MsgType::mailnoti;
    _goHash = notice.goHash;
    _msgGUID = notice.inst.openID;
    const World::MessageContent content = World::GetMessageForMsgState(*world, *state, *world->ContOpens(), notice.goHash);
    const std::string language = env.language ? env.language() : std::string("en");
    ValuList valus;
    std::string title;
    // Without a notice for this state the title and rewards stay empty, and the row then counts as
    // handled once it is read.
    if (content.notice) {
        valus = content.notice->GetMessageValus();
        title = content.notice->GetMessageTitle(language);
    }
    const bool handled = !valus.empty() ? World::IsMsgStateReceived(*state) : World::IsMsgStateRead(*state);
    SetUpRow("SYSTEM", title, valus, handled);
}

// Looks the state up again, since the message may have been read or received while the row was
// off, and sets the icon's trigger anew. A row not set up yet has no message to ask about.
void MailboxRow::OnEnable() {
    if (!_isInitialized) return;
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    WorldEntity* state = world != nullptr ? World::GetMsgStateEntity(*world, _msgGUID) : nullptr;
    if (state == nullptr) return;
    ShowReadState(hasValus_ ? World::IsMsgStateReceived(*state) : World::IsMsgStateRead(*state));
}

void MailboxRow::ShowReadState(bool handled) {
    if (_mailIcon == nullptr) return;
    if (auto* animator = _mailIcon->GetComponent<Engine::ParamAnimator>()) {
        // Both triggers are cleared first so that one left over from an earlier call cannot fire
        // along with the new one.
        animator->ResetTrigger("read");
        animator->ResetTrigger("unread");
        animator->SetTrigger(handled ? "read" : "unread");
    }
}

void MailboxRow::SetUpRow(const std::string& fromType, const std::string& title, const ValuList& valus, bool handled) {
    _isInitialized = true;
    _fromType = fromType;
    hasValus_ = !valus.empty();
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    // Titles are shown as stored, resolved where they are text ids.
    SetRowText(R(m_kTitleText), SenderTypeText(Engine::ServicesOf(*this), fromType) + " " +
                                    (world != nullptr ? world->Text(title) : title));
    if (Engine::SceneObject* parent = R(m_kContentTransform); parent != nullptr && !valus.empty())
        m_listRewardIcons = CreateMailReward(valus, *parent, m_fRewardIconScale, false);
    if (auto* mark = R(m_kAlreadyReadObject)) mark->SetActive(handled);
    // Must be reset before UpdateRemainTime, which returns at once while the flag is set. A reused
    // row whose last message had expired would otherwise show no time for the new one.
    m_bISMailExpiredTime = false;
    UpdateRemainTime();

    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::MessageFromType>(fromType) : nullptr;
    // The sender icon: the pooled template of the sender type when the packages have one.
    if (_mailIcon != nullptr) {
        if (Engine::SceneObject* parent = _mailIcon->parent()) parent->DestroyChild(*_mailIcon);
        _mailIcon = nullptr;
    }
    Meta::IEngineAssetService* assets = SocialEnv::Of(*this).assets;
    if (Engine::SceneObject* slot = R(m_mailIconSlot); slot != nullptr && row != nullptr && assets != nullptr) {
        if (auto prefab = assets->LoadAssetPrefabUI("MailBox/MailIcons/" + row->iconPrefabName)) {
            _mailIcon = &prefab->CreateInst(*slot, false);
            _mailIcon->SetActive(true);
            // Comes after _mailIcon is set, because ShowReadState does nothing without an icon.
            ShowReadState(handled);
        }
    }
    auto* glowA = R(FX_MailGlow_A);
    auto* glowB = R(FX_MailGlow_B);
    // Both glows start off, since a reused row may still show one. At most one comes back on, and
    // only for an unhandled message whose sender type has one of the two special categories.
    if (glowA != nullptr) glowA->SetActive(false);
    if (glowB != nullptr) glowB->SetActive(false);
    if (!handled && row != nullptr) {
        if (row->text == "MAIL_CATEGORY_SPECIAL" && glowA != nullptr) glowA->SetActive(true);
        if (row->text == "MAIL_CATEGORY_SPECIAL2" && glowB != nullptr) glowB->SetActive(true);
    }
    // The listener is added once in the row's life. Adding it at every setup would make a row
    // reused three times open three popups on one press. One is enough, because OnClickMail reads
    // the row's current fields when it runs.
    if (!bound_) {
        bound_ = true;
        if (Engine::SceneObject* button = R(Button))
            if (auto* b = button->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener([this] { OnClickMail(); });
    }
}

double MailboxRow::Expiry() const { return _msgType == MsgType::mailnoti ? _coInst.edT : _msgExpireT; }

void MailboxRow::UpdateRemainTime() {
    if (m_bISMailExpiredTime) return;
    const double remain = CalculateRemainTime(Engine::ServicesOf(*this), Expiry());
    // The flag stops further work until the next SetUpRow, and the text keeps the last time
    // written. A remaining time of 0 is still formatted; the first value below 0 sets the flag.
    if (remain < 0) {
        m_bISMailExpiredTime = true;
        return;
    }
    SetRowText(R(m_kRemainTimeText), Utilities::TextFormatter::FormatTimeForMail(remain));
}

void MailboxRow::Update() {
    if (_isInitialized) UpdateRemainTime();
}

// Expired rows are passed on as well: the helper tests the time itself and answers with the toast
// and a refresh of the list.
void MailboxRow::OnClickMail() {
    if (!_isInitialized) return;
    if (_msgType == MsgType::mailnoti)
        MailDetailInfoPopupHelper::OpenMailDetailInfoPopupByNotice(Engine::ServicesOf(*this), _coInst.edT, _msgGUID,
                                                                   _coInst, _goHash);
    else MailDetailInfoPopupHelper::OpenMailDetailInfoPopupByMail1(Engine::ServicesOf(*this), _msgExpireT, _msgGUID);
}

// Makes the row inert: Update, OnEnable and OnClickMail all stop at the cleared flag. The index
// and the message fields keep their old values until the next setup, so they mean nothing while
// the flag is off.
void MailboxRow::ClearRow() {
    _isInitialized = false;
    if (_mailIcon != nullptr) {
        if (Engine::SceneObject* parent = _mailIcon->parent()) parent->DestroyChild(*_mailIcon);
        _mailIcon = nullptr;
    }
    ClearRewardIcons(m_listRewardIcons);
}

}  // namespace UI::Mailbox
