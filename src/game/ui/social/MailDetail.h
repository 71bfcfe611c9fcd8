#pragma once
// The detail popup of one message ("Mailbox/MailDetailInfo"): sender category, title, body,
// send time, time left and reward icons, and for notices a web image and a link. Opening marks
// the message read ("message/readMsg", once); the receive button takes the rewards through the
// Input context's receive commands, whose "message/rcvMsg" response reaches the mail box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/backend/liveops/GameOpera.h"
#include "game/base/types/Valu.h"
#include "game/contexts/world/WorldTypes.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
struct Texture;
}
namespace UI::Icons {
class Icon;
}

namespace UI::Mailbox {

// Each step reads the social environment of the hub of `services`.
struct MailDetailInfoPopupHelper {
    static constexpr const char* kTemplate = "Mailbox/MailDetailInfo";
    static void OpenMailDetailInfoPopupByMail1(Engine::ServiceSet* services, double expireT, const std::string& guid);
    static void OpenMailDetailInfoPopupByNotice(Engine::ServiceSet* services, double expireT, const std::string& openID,
                                                const ZR::GameOpera::JsonObject::ContOpenInst& inst,
                                                const std::string& goHash);
    // Toast "TOASTMSG_MAILBOX_TIME_EXPIRE" and the mail box's refresh.
    static void OpenExpireToastAndTriggerEvent(Engine::ServiceSet* services);
    // Marks the message read locally and on the server; nothing when it is read already.
    static void RequestReadMail(Engine::ServiceSet* services, const std::string& msgID, World::Message::MsgType type);
    // The first item valuable whose pass index is not 0 decides: none, activatable, or blocked
    // (its display name in `itemName`).
    static int PassState(Engine::ServiceSet* services, const ZR::Types::Valu::ValuList& valus, std::string& itemName);
    // A new texture of the target size, with the source's pixel format (8-bit RGBA): each
    // target pixel takes the source's bilinear sample at (x ÷ width, y ÷ height). None for a
    // source the image loader cannot read or a target of no pixels.
    static std::shared_ptr<Engine::Texture> ScaleTexture(const Engine::Texture& source, std::int32_t width,
                                                         std::int32_t height);
};

class MailDetailInfo final : public ModalUI {
public:
    MailDetailInfo() = default;
    MailDetailInfo(const MailDetailInfo& o);
    ~MailDetailInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MailDetailInfo>(*this); }

    // Authored.
    Engine::ObjectRef categoryText, titleText, sendTimeText, expireTimeText, descText, getRewardButtonText, m_kContentTransform,
        GoToLinkButtonObject, AlreadyRewardGetObject, urlImage, urlLink, CloseButton, GetRewardButton;
    std::int32_t targetImageWidth = 600;

    void InitToMail1(const std::string& guid);
    void InitToNotice(const std::string& openID, const std::string& goHash, const ZR::GameOpera::JsonObject::ContOpenInst& inst);
    void OnCloseButtonClicked();
    void OnGetRewardButtonClicked();
    void OnAndroidBackButton() override { OnCloseButtonClicked(); }
    void Update() override;
    double GetExpireTime() const;
    const std::string& LinkURL() const { return _linkUrl; }
    // Shows the image bytes of a notice (any format the engine's image loader reads), scaled
    // down to targetImageWidth when wider; bytes that do not load show nothing.
    void ShowWebImage(const std::string& url, const std::string& bytes);

private:
    void Bind();
    void SetupMail(const std::string& fromType, const std::string& title, const std::string& body, double startT,
                   const ZR::Types::Valu::ValuList& valus);
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    std::string _msgGUID, _goHash, _linkUrl;
    World::Message::MsgType _msgType = World::Message::MsgType::mailto1;
    double expireT_ = 0;
    ZR::GameOpera::JsonObject::ContOpenInst _coInst;
    ZR::Types::Valu::ValuList valus_;
    std::vector<Icons::Icon*> m_listRewardIcons;
    bool bound_ = false;
    bool set_ = false;
    // Image downloads may answer after the popup is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Mailbox
