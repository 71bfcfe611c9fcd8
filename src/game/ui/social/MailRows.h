#pragma once
// The mail box's two lists: vertical scroll views that keep row objects ("Mailbox/MailboxRow")
// only for the rows in sight, pooling the rows that leave the viewport; and the row, which shows
// the sender category and title, the reward icons, the time left, the handled mark and the glow
// of special senders, and opens the detail popup when tapped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/contexts/world/WorldTypes.h"
#include "game/ui/social/Mailbox.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Icons {
class Icon;
}

namespace UI::Mailbox {

class MailboxRow;

// Reward icons of a message under a parent, one per valuable except VIP-point items.
std::vector<Icons::Icon*> CreateMailReward(const ZR::Types::Valu::ValuList& valus, Engine::SceneObject& parent, float scale, bool touch);
void ClearRewardIcons(std::vector<Icons::Icon*>& icons);

class MailboxScroll : public Engine::Behaviour {
public:
    static constexpr const char* kRowTemplate = "Mailbox/MailboxRow";
    Engine::ObjectRef ScrollRect, ContentViewport, ContentRectTransform;
    float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
    float RowWidth = 100, RowHeight = 100, Gap = 0;

    void Refresh();
    void ClearRow();
    const std::vector<MailboxRow*>& GetRows() const { return _viewingRows; }
    void SetContentCount(std::int32_t n) { _contentCount = n; }
    std::int32_t ContentCount() const { return _contentCount; }
    // Each time the view is shown the list starts at its top.
    void OnEnable() override;
    void LateUpdate() override;
    virtual void UpdateContent() {}

protected:
    void UpdateContentSize();
    // Shows the rows in sight; setUp sets a row up for entry i.
    void ShowRowsInSight(const std::function<void(MailboxRow&, std::int32_t)>& setUp);
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    std::int32_t _contentCount = 0;
    std::vector<MailboxRow*> _rowPool;
    std::vector<MailboxRow*> _viewingRows;

private:
    MailboxRow* TakeRow();
    float lastScrollY_ = -1e9f;
};

class MailScrollView final : public MailboxScroll {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MailScrollView>(*this); }
    void Init(std::vector<std::string> guids);
    void UpdateContent() override;

private:
    std::vector<std::string> msgGUIDs_;
    bool set_ = false;
};

class NoticeScrollView final : public MailboxScroll {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NoticeScrollView>(*this); }
    void Init(std::vector<NoticeEntry> notices);
    void UpdateContent() override;

private:
    std::vector<NoticeEntry> _contOpenInsts;
    bool set_ = false;
};

class MailboxRow final : public Engine::Behaviour {
public:
    MailboxRow() = default;
    MailboxRow(const MailboxRow& o)
        : Engine::Behaviour(o),
          m_kTitleText(o.m_kTitleText),
          m_kRemainTimeText(o.m_kRemainTimeText),
          m_kContentTransform(o.m_kContentTransform),
          m_kAlreadyReadObject(o.m_kAlreadyReadObject),
          m_fRewardIconScale(o.m_fRewardIconScale),
          m_mailIconSlot(o.m_mailIconSlot),
          FX_MailGlow_A(o.FX_MailGlow_A),
          FX_MailGlow_B(o.FX_MailGlow_B),
          Button(o.Button) {}
    ~MailboxRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MailboxRow>(*this); }

    Engine::ObjectRef m_kTitleText, m_kRemainTimeText, m_kContentTransform, m_kAlreadyReadObject;
    float m_fRewardIconScale = 0.75f;
    Engine::ObjectRef m_mailIconSlot, FX_MailGlow_A, FX_MailGlow_B, Button;

    std::int32_t RowIndex() const { return _rowIndex; }
    const std::string& GetFromType() const { return _fromType; }
    const std::string& MessageID() const { return _msgGUID; }
    bool IsExpiredShown() const { return m_bISMailExpiredTime; }
    void InitMail(const std::string& guid, std::int32_t rowIndex);
    void InitNotice(const NoticeEntry& notice, std::int32_t rowIndex);
    void OnClickMail();
    void ClearRow();
    // An initialised row shown again shows the read state its message has now.
    void OnEnable() override;
    void Update() override;

private:
    void SetUpRow(const std::string& fromType, const std::string& title, const ZR::Types::Valu::ValuList& valus, bool handled);
    // The sender icon's "read" or "unread".
    void ShowReadState(bool handled);
    void UpdateRemainTime();
    double Expiry() const;
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }

    std::int32_t _rowIndex = -1;
    std::string _msgGUID, _fromType, _goHash;
    MsgType _msgType = MsgType::mailto1;
    double _msgExpireT = 0;
    ZR::GameOpera::JsonObject::ContOpenInst _coInst;
    Engine::SceneObject* _mailIcon = nullptr;
    std::vector<Icons::Icon*> m_listRewardIcons;
    bool m_bISMailExpiredTime = false;
    bool hasValus_ = false;
    bool _isInitialized = false;
    bool bound_ = false;
};

}  // namespace UI::Mailbox
