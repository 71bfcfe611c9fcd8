#pragma once
// The mail box: the full-screen menu "Mailbox/Mailbox" with a tab of personal mail and a tab of
// notices (the live-operations document's MailToAll occurrences), each a scrolling list of rows
// that open the detail popup "Mailbox/MailDetailInfo"; receive-all for personal mail, delete-all
// per tab behind the confirmation "Mailbox/MailboxAllDeleteAlertPopup"; and its entry button on
// the currency board, which asks the server for the mail first ("message/listDropBox").
//
// Message states (read, receive, delete times) are World entities keyed by message id; the
// screens keep no state of their own and rebuild the lists from the World after every reply.
// The mail texts' helpers are the free functions below (RaiseForceUpdateMailList,
// CalculateRemainTime, SenderTypeText ...) rather than a helper class; no screen asks the mail box
// to expand the inventory, so there is no helper for that.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "game/contexts/world/WorldTypes.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;

namespace UI::Mailbox {

using MsgType = World::Message::MsgType;

// Raised on the event bus to the open mail box.
class IMailboxEvent {
public:
    virtual ~IMailboxEvent() = default;
    virtual void OnMailGot() = 0;
    virtual void OnMailExpired() = 0;
    virtual void ForceUpdateMailList() = 0;
};

// Raises an IMailboxEvent on the hub's bus.
void RaiseMailGot();
void RaiseForceUpdateMailList();

// These read the World of the hub of `services`.
// The time left of a message: expiry − game time (negative once past).
double CalculateRemainTime(Engine::ServiceSet* services, double expireT);
// A message's title with the sender category text in front: the MessageFromType row's text, or
// "MAIL_CAT_NAME_SYSTEM" for a type without a row.
std::string SenderTypeText(Engine::ServiceSet* services, const std::string& fromType);

// One notice occurrence with its content, read from the live-operations document of a hash.
struct NoticeEntry {
    ZR::GameOpera::JsonObject::ContOpenInst inst;
    std::string goHash;
};
// The open MailToAll occurrences now, latest start first.
std::vector<NoticeEntry> OpenNotices(Engine::ServiceSet* services);

class Mailbox final : public MenuUI, public IWorldProxyAnyServerRespListener, public IMailboxEvent {
public:
    static constexpr const char* kTemplate = "Mailbox/Mailbox";
    Mailbox() = default;
    Mailbox(const Mailbox& o);
    ~Mailbox() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Mailbox>(*this); }

    // Authored.
    Engine::ObjectRef _mailPanel, _noticePanel, _mailContentTransform, _noticeContentTransform, m_kMailBoxTitleText, emptyMailText,
        emptyNoticeText, ReceiveAllMailto1Button, AllDeleteMail1Button, AllDeleteMailNotiButton, MailToggle, NotiToggle, allGetText,
        CloseButton, mailScrollView, noticeScrollView;

    MsgType m_eCurrentOpeMailType = MsgType::mailto1;
    std::map<MsgType, bool> m_dicHasMail{{MsgType::mailto1, false}, {MsgType::mailnoti, false}};

    // While shown it hears the server's replies and the mailbox events; its buttons, bound once
    // at its start, take no click while it is hidden.
    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }
    void Start() override;
    void OnAndroidBackButton() override { OnCloseButtonPressed(); }

    void UpdateRows();
    void UpdateMail1Row();
    void UpdateMailNotiRow();
    void UpdateAllDeleteButton();
    void OnMailTab();
    void OnNoticeTab();
    void OnReceiveAllMailTo1ButtonPressed();
    void OnClickAllDeleteMail1Button();
    void OnClickAllDeleteMailNotiButton();
    void OnCloseButtonPressed();
    void RequestDeleteAllMessage(MsgType type);
    bool IsBadgeActive(const std::string& targetID) const;

    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnMailGot() override { UpdateRows(); }
    void OnMailExpired() override {}
    void ForceUpdateMailList() override { UpdateRows(); }

    // The personal mails of the list in display order (entity ids), and the notices.
    const std::vector<std::int32_t>& MailOrder() const { return mailOrder_; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetDark(const Engine::ObjectRef& button, bool dark);
    void HandleRcvMsg(const ZR::FuncResBase& resp);
    void Listen(bool on);
    bool _isDestroyed = false;
    bool listening_ = false;
    WorldEntity* worldListener_ = nullptr;
    std::vector<std::int32_t> mailOrder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class MailboxDeleteMessageAlertPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Mailbox/MailboxAllDeleteAlertPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MailboxDeleteMessageAlertPopup>(*this); }
    Engine::ObjectRef CloseButton, ConfirmButton;
    MsgType m_eType = MsgType::mailto1;
    std::function<void(MsgType)> m_funcOnClick;
    void Initialize(MsgType type, std::function<void(MsgType)> action);
    void OnClickConfirm();
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
};

// The mail button of the currency board.
class MailBoxEntryPoint final : public Engine::Behaviour, public IValuBoardEventHandler {
public:
    static constexpr const char* kListCommand = "message/listDropBox";
    MailBoxEntryPoint() = default;
    MailBoxEntryPoint(const MailBoxEntryPoint& o) : Engine::Behaviour(o), panel(o.panel), AnimationButton(o.AnimationButton), mailboxBadgeDot(o.mailboxBadgeDot) {}
    ~MailBoxEntryPoint() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MailBoxEntryPoint>(*this); }
    Engine::ObjectRef panel, AnimationButton, mailboxBadgeDot;

    void Start() override;
    void OnClick();
    void DisableTouch() override;
    void EnableTouch() override;
    // Holds or frees its badge dot's updates (the dot keeps what it shows meanwhile).
    void SetMailboxBadgeUpdateDisabled(bool flag) override;
    void ShowValu(const std::vector<EValuBoardCurrencyType>&) override {}
    void EnableTouchInModal() override {}
    void DisableTouchInModal() override {}

private:
    void ShowPanel(bool on);
    bool listening_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Mailbox
