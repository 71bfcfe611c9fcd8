/*
 * Opens, fills and drives the popup that shows one mail or notice in full. The helper first turns
 * away a message whose time is up, then creates the popup and hands it to one of two Init calls,
 * which bind the buttons, mark the message read and pass the texts and rewards to SetupMail. From
 * there Update rewrites the time left, and both buttons decide from the stored id, type, expiry
 * and reward list. The receive button does not talk to the server itself: it leaves a command
 * entity in the Input context and closes the popup.
 */
#include "game/ui/social/MailDetail.h"

#include <ctime>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/contexts/world/MessageValue.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/controls/Buttons.h"
#include "game/services/WebImageCache.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/MailRules.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldShop.h"
#include "platform/engine/ImageDecode.h"
#include "platform/engine/UIControls.h"

namespace UI::Mailbox {

using Social::SocialEnv;
using ZR::Types::Valu::ValuList;

namespace {

void SetDetailText(Engine::SceneObject* object, const std::string& text) {
    if (object == nullptr) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

// Epoch seconds as the device's local time, "yyyy-MM-dd HH:mm".
std::string LocalMinuteText(double epochSeconds) {
    // The cast drops the fraction of a second. A time that cannot be converted gives an empty
    // text, and the 16 characters of the result with their terminator fit well inside the buffer.
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char buf[32];
    return std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local) > 0 ? std::string(buf) : std::string();
}

// Gives null when the environment has no pushModal, when the push yields no object, or when the
// object carries no MailDetailInfo, so callers test the result before the Init call.
MailDetailInfo* CreateMailDetailInfoPopup(Engine::ServiceSet* services) {
    const SocialEnv& env = SocialEnv::Of(services);
    Engine::SceneObject* popup = env.pushModal ? env.pushModal(MailDetailInfoPopupHelper::kTemplate) : nullptr;
    return popup != nullptr ? popup->GetComponent<MailDetailInfo>() : nullptr;
}

}  // namespace

// ---- helper ----

void MailDetailInfoPopupHelper::OpenExpireToastAndTriggerEvent(Engine::ServiceSet* services) {
    // The refresh is raised even when the environment has no toast function, so the list is
    // updated either way.
    if (const auto& toast = SocialEnv::Of(services).toast) toast("TOASTMSG_MAILBOX_TIME_EXPIRE");
    RaiseForceUpdateMailList();
}

// Expiry is tested before anything else, so a message past its time never creates a popup. The
// limit is strict: a remaining time of 0 still opens, and -1 gives the toast and the refresh.
void MailDetailInfoPopupHelper::OpenMailDetailInfoPopupByMail1(Engine::ServiceSet* services, double expireT,
                                                               const std::string& guid) {
    if (CalculateRemainTime(services, expireT) < 0) {
        OpenExpireToastAndTriggerEvent(services);
        return;
    }
    World::WorldFacade* world = SocialEnv::Of(services).world;
    // A guid with no message entity in the world opens nothing and shows no toast. InitToMail1
    // looks the entity up again by the same guid.
    if (world == nullptr || ContextsExtensions::GetEntityWithWorldMessageGUID(world->Context(), guid) == nullptr) return;
    World::GetMsgStateEntity(*world, guid);
    if (MailDetailInfo* popup = CreateMailDetailInfoPopup(services)) popup->InitToMail1(guid);
}

void MailDetailInfoPopupHelper::OpenMailDetailInfoPopupByNotice(Engine::ServiceSet* services, double expireT,
                                                                const std::string& openID,
                                                                const ZR::GameOpera::JsonObject::ContOpenInst& inst,
                                                                const std::string& goHash) {
    if (CalculateRemainTime(services, expireT) < 0) {
        OpenExpireToastAndTriggerEvent(services);
        return;
    }
    // The instance and goHash travel with the call because the popup needs them later: the
    // instance for the start and end times, the hash to find the content and to claim the reward.
    if (MailDetailInfo* popup = CreateMailDetailInfoPopup(services)) popup->InitToNotice(openID, goHash, inst);
}

void MailDetailInfoPopupHelper::RequestReadMail(Engine::ServiceSet* services, const std::string& msgID,
                                                World::Message::MsgType type) {
    const SocialEnv& env = SocialEnv::Of(services);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    WorldEntity* state = World::GetMsgStateEntity(*world, msgID);
    // A message already read sends nothing, which keeps repeated openings down to one request.
    if (World::IsMsgStateRead(*state)) return;
    // The read time is set locally before the request leaves, so code that runs right after this
    // call, such as SetupMail, finds the message read without waiting for the answer.
    World::SetMsgStateReadT(*state, world->GameTime());
    ZR::Param::MsgRead prm;
    prm.msgType = type == World::Message::MsgType::mailnoti ? "mailnoti" : "mailto1";
    prm.msgGUID = msgID;
    prm.goHashMTA = env.goHashForNow ? env.goHashForNow().value_or("") : std::string();
    World::ReplySteps<ZR::Endpoint::MessageReadMsg> steps;
    // The change lists are applied whatever the result.
    steps.onNotOK = [world](const ZR::FuncResBase& reply) { world->ApplyChanges(reply); };
    world->SendSeq<ZR::Endpoint::MessageReadMsg>(prm, std::move(steps));
}

// Walks the rewards in order and lets the first pass item decide; later ones are not looked at.
// With a non-item, an item of pass index 0 and an item of pass index 3, the third gives the
// answer. itemName is written for both CanActivate and Blocked, and left as it was for None. The
// enum is written with its namespace because inside this struct the bare name PassState means the
// method.
int MailDetailInfoPopupHelper::PassState(Engine::ServiceSet* services, const ValuList& valus, std::string& itemName) {
    World::WorldFacade* world = SocialEnv::Of(services).world;
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    if (gameData == nullptr) return static_cast<int>(UI::Mailbox::PassState::None);
    for (const auto& v : valus) {
        if (!v || v->category != "ITM") continue;
        const auto* row = gameData->Get<GameData::JsonObject::Item>(v->GetTypeNameInCategory());
        if (row == nullptr || row->bmPassIndex == 0) continue;
        itemName = world->Text(v->GetTypeNameInCategory());
        // Without the content opens the activation cannot be checked, and the pass then counts as
        // blocked.
        const bool can = world->ContOpens() != nullptr && World::IsShopPassItemCanBeActivated(*world, *world->ContOpens(), row->bmPassIndex);
        return static_cast<int>(can ? UI::Mailbox::PassState::CanActivate : UI::Mailbox::PassState::Blocked);
    }
    return static_cast<int>(UI::Mailbox::PassState::None);
}

// Works on encoded images at both ends: the source bytes are decoded, scaled and encoded again
// into a new texture that keeps the source's name. The source itself is not changed, so a caller
// that gets null can go on using it.
std::shared_ptr<Engine::Texture> MailDetailInfoPopupHelper::ScaleTexture(const Engine::Texture& source,
                                                                         std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::optional<Engine::DecodedImage> from = Engine::DecodeImage(source.bytes);
    if (!from) return nullptr;
    auto texture = std::make_shared<Engine::Texture>();
    texture->name = source.name;
    texture->bytes = Engine::EncodeImage(Engine::ScaleBilinear(*from, width, height));
    return texture;
}

// ---- popup ----

MailDetailInfo::MailDetailInfo(const MailDetailInfo& o)
    : ModalUI(o),
      categoryText(o.categoryText),
      titleText(o.titleText),
      sendTimeText(o.sendTimeText),
      expireTimeText(o.expireTimeText),
      descText(o.descText),
      getRewardButtonText(o.getRewardButtonText),
      m_kContentTransform(o.m_kContentTransform),
      GoToLinkButtonObject(o.GoToLinkButtonObject),
      AlreadyRewardGetObject(o.AlreadyRewardGetObject),
      urlImage(o.urlImage),
      urlLink(o.urlLink),
      CloseButton(o.CloseButton),
      GetRewardButton(o.GetRewardButton),
      targetImageWidth(o.targetImageWidth) {}

// Clearing the flag tells an image download still under way not to touch this popup. The copy
// constructor copies the authored fields alone, so a clone starts with a flag of its own, unbound
// and without icons. The icons belong to the pool and are handed back here.
MailDetailInfo::~MailDetailInfo() {
    *alive_ = false;
    ClearRewardIcons(m_listRewardIcons);
}

void MailDetailInfo::ShowWebImage(const std::string& url, const std::string& bytes) {
    Engine::SceneObject* object = R(urlImage);
    if (object == nullptr) return;
    auto* raw = object->GetComponent<Engine::RawImage>();
    // Decoding comes before any change to the scene, so bytes that do not load leave the image
    // object as it was.
    const std::optional<Engine::DecodedImage> decoded = Engine::DecodeImage(bytes);
    if (!decoded || raw == nullptr) return;
    auto texture = std::make_shared<Engine::Texture>();
    texture->name = url;
    texture->bytes = bytes;
    const auto [w, h] = ShownImageSize(decoded->width, decoded->height, targetImageWidth);
    // Scaling is done for images wider than the target. With a target of 600, an image 1200 wide
    // is scaled and one 600 wide keeps its own bytes. If scaling fails, the full-size texture is
    // kept and still drawn in a rectangle of w by h.
    if (decoded->width > targetImageWidth)
        if (auto scaled = MailDetailInfoPopupHelper::ScaleTexture(*texture, w, h)) texture = std::move(scaled);
    if (auto* rect = object->GetComponent<Engine::RectTransform>()) rect->sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
    raw->texture = std::move(texture);
    object->SetActive(true);
}

// Runs its body once, since a second pass would add every listener again and one press would act
// twice. Without a game object it returns before setting bound_, which leaves a later call free to
// bind.
void MailDetailInfo::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    auto on = [](Engine::SceneObject* object, std::function<void()> action) {
        if (object == nullptr) return;
        if (auto* b = object->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
    };
    on(R(CloseButton), [this] { OnCloseButtonClicked(); });
    on(R(GetRewardButton), [this] { OnGetRewardButtonClicked(); });
    // The address is read at the moment of the click, so the listener can be added here although
    // InitToNotice fills _linkUrl later. An empty address opens nothing.
    on(R(urlLink), [this] {
        if (const auto& open = SocialEnv::Of(*this).openURL; !_linkUrl.empty() && open) open(_linkUrl);
    });
}

// Fills the popup from the message entity. The id and type must be stored before SetupMail, which
// looks up the message state by _msgGUID, and the receive button later picks its command by
// _msgType.
void MailDetailInfo::InitToMail1(const std::string& guid) {
    Bind();
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    if (world == nullptr) return;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMessageGUID(world->Context(), guid);
    if (e == nullptr || !e->hasWorldMessageValue()) return;
    const auto& value = e->worldMessageValue();
    _msgGUID = guid;
    _msgType = World::Message::MsgType::mailto1;
    expireT_ = value.ExpireT;
    // A personal mail has no link, so the link object is hidden.
    if (auto* link = R(GoToLinkButtonObject)) link->SetActive(false);
    // Marking as read comes before SetupMail on purpose: a mail without rewards counts as handled
    // once it is read, so on its first opening it already shows the mark and the confirm label.
    MailDetailInfoPopupHelper::RequestReadMail(Engine::ServicesOf(*this), guid, _msgType);
    // Read as a message, as a notice is: a personal mail's texts are stored localised already.
    const std::shared_ptr<const ZR::IMessage> message = World::Message::AsMessage(value);
    const SocialEnv& env = SocialEnv::Of(*this);
    const std::string language = env.language ? env.language() : std::string("en");
    const ValuList valus = message->GetMessageValus();
    SetupMail(message->GetMessageFromType(), message->GetMessageTitle(language), message->GetMessageBody(language),
              value.StartT, valus);
}

// Fills the popup from a content instance instead of a message entity: openID serves as the
// message id, and the times come from inst. It needs the content opens, and returns with the popup
// unfilled when they are missing.
void MailDetailInfo::InitToNotice(const std::string& openID, const std::string& goHash, const ZR::GameOpera::JsonObject::ContOpenInst& inst) {
    Bind();
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr || world->ContOpens() == nullptr) return;
    _msgGUID = openID;
    _goHash = goHash;
    _coInst = inst;
    _msgType = World::Message::MsgType::mailnoti;
    expireT_ = inst.edT;
    const std::string language = env.language ? env.language() : std::string("en");
    MailDetailInfoPopupHelper::RequestReadMail(Engine::ServicesOf(*this), openID, _msgType);
    const World::MessageContent content =
        World::GetMessageForMsgState(*world, *World::GetMsgStateEntity(*world, openID), *world->ContOpens(), goHash);
    ValuList valus;
    std::string fromType, title, body, link;
    // When no notice is found for the state, the texts, rewards and link stay empty and the popup
    // is still set up, with the times of the instance.
    if (content.notice) {
        fromType = content.notice->GetMessageFromType();
        valus = content.notice->GetMessageValus();
        title = content.notice->GetMessageTitle(language);
        body = content.notice->GetMessageBody(language);
        link = content.notice->GetLinkURL(language);
    }
    SetupMail(fromType, title, body, inst.stT, valus);
    // The web image, when the content names one and the download answers while the popup is open.
    const std::string imageURL = content.notice ? content.notice->GetImageURL(language) : std::string();
    if (!imageURL.empty() && UI::GameInst::WebImageCache != nullptr) {
        // The callback holds a weak pointer to the flag, not a share in it, so a pending download
        // does not keep it alive. Once the popup is destroyed the lock fails or the flag reads
        // false, and the callback returns before it uses this. A failed download arrives as an
        // empty optional and ends the same way.
        const std::weak_ptr<bool> alive = alive_;
        UI::GameInst::WebImageCache->GetImageBytes(
            imageURL, [this, alive, imageURL](std::optional<std::vector<std::uint8_t>> bytes) {
                auto a = alive.lock();
                if (!a || !*a || !bytes) return;
                ShowWebImage(imageURL, std::string(bytes->begin(), bytes->end()));
            });
    }
    // The link: shown only with an address.
    _linkUrl = link;
    if (auto* l = R(GoToLinkButtonObject)) l->SetActive(!link.empty());
    if (auto* l = R(urlLink)) l->SetActive(!link.empty());
}

// Common last step of both Init calls. It expects a world and a state for _msgGUID, and keeps a
// copy of the rewards for the two buttons to read after the caller's list is gone.
void MailDetailInfo::SetupMail(const std::string& fromType, const std::string& title, const std::string& body, double startT,
                               const ValuList& valus) {
    World::WorldFacade* world = SocialEnv::Of(*this).world;
    WorldEntity* state = World::GetMsgStateEntity(*world, _msgGUID);
    valus_ = valus;
    // What counts as done depends on the rewards: a message with rewards is handled once they are
    // received, one without as soon as it is read. A mail with two rewards that was read but not
    // claimed is therefore not handled.
    const bool handled = !valus.empty() ? World::IsMsgStateReceived(*state) : World::IsMsgStateRead(*state);
    SetDetailText(R(categoryText), SenderTypeText(Engine::ServicesOf(*this), fromType));
    SetDetailText(R(titleText), world->Text(title));
    SetDetailText(R(descText), world->Text(body));
    SetDetailText(R(sendTimeText), LocalMinuteText(startT));
    // The reward box shows only for a message that carries rewards: without any it stood empty.
    if (Engine::SceneObject* parent = R(m_kContentTransform)) {
        parent->SetActive(!valus.empty());
        if (!valus.empty()) m_listRewardIcons = CreateMailReward(valus, *parent, 1.0f, true);
    }
    if (auto* mark = R(AlreadyRewardGetObject)) mark->SetActive(handled);
    if (handled)
        if (auto* label = R(getRewardButtonText)) {
            // The label's LocalizedText is given the text id itself; a label without that
            // component gets the resolved text instead.
            if (auto* t = label->GetComponent<LocalizedText>())
                t->SetText("BTN_CONFIRM");
            else
                SetDetailText(label, world->Text("BTN_CONFIRM"));
        }
    // Must come before Update, which does nothing until set_ is true. Calling it here fills the
    // time left at once instead of on the next frame.
    set_ = true;
    Update();
}

double MailDetailInfo::GetExpireTime() const { return expireT_; }

void MailDetailInfo::Update() {
    if (!set_) return;
    const double remain = CalculateRemainTime(Engine::ServicesOf(*this), expireT_);
    // Past the expiry the text is no longer rewritten and keeps its last value. The popup stays
    // open until a button is pressed, and the press then reports the expiry.
    if (remain >= 0) SetDetailText(R(expireTimeText), Utilities::TextFormatter::FormatTimeForMail(remain));
}

// Also serves the Android back button. An expired message gives the toast and the refresh whether
// or not it had rewards.
void MailDetailInfo::OnCloseButtonClicked() {
    if (CalculateRemainTime(Engine::ServicesOf(*this), expireT_) < 0) {
        MailDetailInfoPopupHelper::OpenExpireToastAndTriggerEvent(Engine::ServicesOf(*this));
        CloseModal();
        return;
    }
    // Closing a message without rewards completes it, so MailGot is raised here. One with rewards
    // raises nothing, because closing does not claim them.
    if (valus_.empty()) RaiseMailGot();
    CloseModal();
}

// Gathers the facts, lets DecideReceive choose one step and then carries it out. Nothing is sent
// unless the step is Send, the one case that leaves the switch and goes on below.
void MailDetailInfo::OnGetRewardButtonClicked() {
    const SocialEnv& env = SocialEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    std::string itemName;
    const auto pass = static_cast<UI::Mailbox::PassState>(
        MailDetailInfoPopupHelper::PassState(Engine::ServicesOf(*this), valus_, itemName));
    const bool received = World::IsMsgStateReceived(*World::GetMsgStateEntity(*world, _msgGUID));
    const double remain = CalculateRemainTime(Engine::ServicesOf(*this), expireT_);
    // The capacity verdict is asked only where it decides.
    const bool asks = remain >= 0 && !valus_.empty() && pass != UI::Mailbox::PassState::Blocked && !received;
    const auto verdict = asks ? world->CanAddAllValuables(valus_) : ZR::Types::Valu::Exceed::NONE;
    const ReceiveStep step = DecideReceive(remain, !valus_.empty(), pass, received, verdict);
    if (AnnouncesPass(step, pass) && env.toast) env.toast("String_Text_22");
    switch (step) {
        case ReceiveStep::Expired:
            MailDetailInfoPopupHelper::OpenExpireToastAndTriggerEvent(Engine::ServicesOf(*this));
            CloseModal();
            return;
        case ReceiveStep::Confirm:
            RaiseMailGot();
            CloseModal();
            return;
        // The popup stays open after this toast, as it does for NoRoom; the other steps close it.
        case ReceiveStep::PassBlocked: {
            // The item's name goes into the text as its first value.
            if (UIBattle* hub = UIBattle::Of(*this)) {
                const ZR::Text::FormatArg args[] = {itemName};
                hub->OpenToastMessage("String_Text_26", args);
            }
            return;
        }
        case ReceiveStep::AlreadyReceived:
            CloseModal();
            return;
        case ReceiveStep::NoRoom:
            if (env.toast) env.toast("TOASTMSG_MAILITEM_CAN_NOT_TAKE");
            return;
        case ReceiveStep::NoUnitRoom:
            if (env.toast) env.toast("TOASTMSG_MAILITEM_CAN_NOT_TAKE");
            // The detail is closed before the popup for expanding the inventory is pushed.
            CloseModal();
            if (env.pushModal) env.pushModal("ExpandInventoryPopup");
            return;
        case ReceiveStep::Send:
            break;
    }
    if (env.openLoading) env.openLoading("RECEIVE_MAIL_1");
    InputContext* input = env.contexts != nullptr ? &env.contexts->input() : nullptr;
    if (input != nullptr) {
        InputEntity* e = input->CreateEntity();
        // A notice is claimed by goHash and id together, a personal mail by its guid alone. The
        // mail branch also raises MailGot at once, before an answer can have come; the notice
        // branch does not.
        if (_msgType == World::Message::MsgType::mailnoti) {
            e->AddZRInputMailboxGetNoticeReward(_goHash, _msgGUID);
        } else {
            e->AddZRInputMailboxGetMailReward(_msgGUID);
            RaiseMailGot();
        }
    }
    CloseModal();
}

}  // namespace UI::Mailbox
