/*
 * Draws the chat panel from message entities kept in the World: a console that picks a channel and
 * sends text, a scrolled list of bubbles for that channel, and a strip with its newest message.
 * The list and the strip each make a listener entity, and both a new message and a newly arrived
 * player profile make them scan the chat entities again, because a message is shown only once its
 * sender is ready. The console listens on a shared UI entity instead, and passes the chosen
 * category down to the list, which looks up the channel itself. Rows and portraits are pooled, so
 * what SetChatMsg takes, UnsetChatMsg must give back before the row or strip goes.
 */
#include "game/ui/social/Chat.h"

#include <algorithm>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/Records.h"
#include "game/meta/TextService.h"
#include "game/protocol/SocialReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/social/ChatText.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/SocialText.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/UIControls.h"

namespace UI::Chat {

namespace {

using Social::SocialEnv;

// Can be null, for instance while the World is being torn down, so callers test the result before
// use.
World::WorldFacade* World(const Engine::SceneObject* at) { return SocialEnv::Of(at).world; }

// Without a text service the id itself is returned, so a label shows its key rather than nothing.
std::string Text(const Engine::SceneObject* at, const std::string& id) {
    const Meta::TextService* texts = TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(id) : id;
}

void SetLabel(Engine::SceneObject* object, const std::string& text) {
    if (object == nullptr) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

// Empty means that the player is not known yet. Two empty ids would compare equal, so test for
// empty before taking a match as the player's own message.
std::string OwnGameUserID(const Engine::SceneObject* at) {
    World::WorldFacade* world = World(at);
    if (world == nullptr || world->GetUserSelf() == nullptr) return {};
    return world->GetUserIDSelf();
}

// The pointer is borrowed from the entity's profile component: use it at once and do not store it.
// Null covers a missing World, an empty or unacceptable id, and a profile that has not arrived.
const ZR::Res::PlayerInfo* SenderInfo(const Engine::SceneObject* at, const std::string& userID) {
    World::WorldFacade* world = World(at);
    if (world == nullptr || userID.empty() || !World::IsAcceptablePeerGameUserID(userID)) return nullptr;
    WorldEntity* social = World::GetSocialUserEntity(*world, userID);
    if (social == nullptr || !social->hasWorldSocialPlayerInfo()) return nullptr;
    return social->worldSocialPlayerInfo().Value.get();
}

// The chat-message entities in the order they arrived.
std::vector<WorldEntity*> ChatEntities(const Engine::SceneObject* at) {
    std::vector<WorldEntity*> out;
    World::WorldFacade* world = World(at);
    if (world == nullptr) return out;
    for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::WorldChatMessage()))
        if (e->worldChatMessage().Value) out.push_back(e);
    // The group's own iteration order is not relied on. FillChatMessages places rows in this order
    // and the strip takes the last match as the newest, so both depend on this sort.
    std::sort(out.begin(), out.end(), [](const WorldEntity* a, const WorldEntity* b) { return a->creationIndex() < b->creationIndex(); });
    return out;
}

// A portrait from the icon pool under the slot, scaled to fit it; its touch panel on or off.
Icons::AccountIcon* TakePortrait(const Engine::SceneObject* at, Engine::SceneObject* slot, const std::string& portrait,
                                 bool touch, std::weak_ptr<Engine::SceneObject>& alive) {
    Icons::IconPool* pool = Icons::IconPool::Of(at);
    if (slot == nullptr || pool == nullptr) return nullptr;
    auto* icon = dynamic_cast<Icons::AccountIcon*>(pool->Get("AccountIcon", slot));
    if (icon == nullptr) return nullptr;
    icon->Init(portrait);
    icon->SetTouchPanelActive(touch);
    Engine::SceneObject* object = icon->gameObject();
    const auto* slotRect = slot->GetComponent<Engine::RectTransform>();
    // The height test keeps the division below from dividing by zero; the width is held to at
    // least 1 for the same reason.
    if (auto* rect = object->GetComponent<Engine::RectTransform>(); rect != nullptr && slotRect != nullptr && rect->sizeDelta.y > 0) {
        // The smaller ratio wins, so the whole portrait fits and keeps its shape. A 200 x 200 icon
        // in a 100 x 80 slot gives min(0.5, 0.4) = 0.4 and is drawn 80 x 80.
        const float scale = std::min(slotRect->sizeDelta.x / std::max(rect->sizeDelta.x, 1.0f), slotRect->sizeDelta.y / rect->sizeDelta.y);
        rect->localScale = {scale, scale};
        rect->anchoredPosition = {0, 0};
    }
    object->SetActive(true);
    // The raw icon pointer cannot tell whether its object still exists; this weak reference can,
    // and ReturnPortrait checks it before touching the icon.
    alive = object->Weak();
    return icon;
}

// Gives the portrait back, unless it went already with its object.
void ReturnPortrait(const Engine::SceneObject* at, Icons::AccountIcon*& icon,
                    std::weak_ptr<Engine::SceneObject>& alive) {
    // The caller's fields are cleared before any other work, so a second call finds null and does
    // nothing.
    Icons::AccountIcon* held = icon;
    const auto wasAlive = alive;
    icon = nullptr;
    alive.reset();
    if (held == nullptr || wasAlive.expired()) return;
    // A pooled icon is handed out again later. A listener left on it would open the former
    // sender's profile from another message.
    held->PointerClickEvent.RemoveAllListeners();
    // Without the pool (the hub going down) the icon is destroyed: cleaned up first.
    if (Icons::IconPool::Of(at) == nullptr) held->CleanUp();
    Icons::IconPool::Return(held, wasAlive);
}

// The caller owns the entity and must end it with DestroyListenerEntity. Null when there is no
// World, in which case OnEnable tries again.
WorldEntity* MakeListenerEntity(const Engine::SceneObject* at) {
    World::WorldFacade* world = World(at);
    return world != nullptr ? world->Context().CreateEntity() : nullptr;
}

// The entity belongs to the World's context, so with the World gone the pointer is dropped without
// being followed. It ends up null either way, which makes a repeated call harmless.
void DestroyListenerEntity(const Engine::SceneObject* at, WorldEntity*& e) {
    if (e != nullptr && World(at) != nullptr) e->Destroy();
    e = nullptr;
}

// Shared by the list and the strip, which implement the same two interfaces. Adding and removing
// use the same casts, so the pointer taken off is the one that was registered.
template <class L>
void ListenChat(WorldEntity* e, L* self, bool on) {
    if (e == nullptr) return;
    if (on) {
        e->AddWorldChatAnyGuidListener(static_cast<IWorldChatAnyGuidListener*>(self));
        e->AddWorldSocialAnyPlayerInfoListener(static_cast<IWorldSocialAnyPlayerInfoListener*>(self));
    } else {
        // The listener component may be gone from the entity by now, so each one is looked for
        // before it is removed from.
        if (e->hasWorldChatAnyGuidListener()) e->RemoveWorldChatAnyGuidListener(static_cast<IWorldChatAnyGuidListener*>(self));
        if (e->hasWorldSocialAnyPlayerInfoListener())
            e->RemoveWorldSocialAnyPlayerInfoListener(static_cast<IWorldSocialAnyPlayerInfoListener*>(self));
    }
}

}  // namespace

// An empty result means either that no lookup is installed or that the channel is not open yet.
// Callers treat both as "try later".
std::optional<std::string> OpenChannelFor(const Engine::SceneObject* at, const std::string& category) {
    const auto& open = SocialEnv::Of(at).openChatChannel;
    return open ? open(category) : std::nullopt;
}

// Tells a sender who can be shown at some point from one who never can. IsSenderReady answers the
// other question, whether he can be shown now: the list skips a message that fails here, but waits
// for one that fails there.
bool IsKnowableSender(const Engine::SceneObject* at, const ChatMsg& msg) {
    if (!msg) return false;
    const std::string& userID = msg->Message().userID;
    return World::IsAcceptablePeerGameUserID(userID) || (!userID.empty() && userID == OwnGameUserID(at));
}

bool IsSenderReady(const Engine::SceneObject* at, const ChatMsg& msg) {
    if (!msg) return false;
    const std::string& userID = msg->Message().userID;
    // The player's own messages show his own profile, which is always there.
    if (!userID.empty() && userID == OwnGameUserID(at)) return true;
    World::WorldFacade* world = World(at);
    return world != nullptr && World::IsAcceptablePeerGameUserID(userID) && World::IsSocialPlInfoReady(*world, userID);
}

// ---- bubble ----

ChatMsgBubble::ChatMsgBubble(const ChatMsgBubble& o)
    : Engine::Behaviour(o), AccountIconSlot(o.AccountIconSlot), NameText(o.NameText), SelfFrame(o.SelfFrame), TimeText(o.TimeText), MsgText(o.MsgText) {}

// Only forgets the portrait. Giving it back is the work of UnsetChatMsg, which ReturnAllRows calls
// before a row goes back to its pool.
ChatMsgBubble::~ChatMsgBubble() { icon_ = nullptr; }

void ChatMsgBubble::SetChatMsg(const ChatMsg& chatMsg) {
    // The row is pooled and may still hold an earlier message, whose portrait has to go back
    // before a new one is taken.
    if (chatMsg_) UnsetChatMsg();
    chatMsg_ = chatMsg;
    if (!chatMsg_ || gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const auto& message = chatMsg_->Message();
    const std::string own = OwnGameUserID(gameObject());
    const bool isOwn = !own.empty() && message.userID == own;
    // Can be null for the player's own message, which counts as ready without a profile; the name
    // and portrait then come from his own user entity.
    const ZR::Res::PlayerInfo* info = SenderInfo(gameObject(), message.userID);
    std::string name;
    if (isOwn) {
        World::WorldFacade* world = World(gameObject());
        WorldEntity* me = world != nullptr ? world->GetUserSelf() : nullptr;
        name = me != nullptr && World::WorldFacade::IsUserNicknameSet(*me) ? me->worldUserNickName().Value
                                                                           : Text(gameObject(), "NICKNAME_NOT_SET");
    } else if (info != nullptr) {
        name = info->nickname;
    }
    Social::SetPlayerText(NameText.Resolve(self), name);
    if (Engine::SceneObject* frame = SelfFrame.Resolve(self)) frame->SetActive(isOwn);
    Social::SetPlayerText(MsgText.Resolve(self), message.msg);
    SetLabel(TimeText.Resolve(self), FormatMessageTime(message.Date()));

    std::string portrait = info != nullptr ? info->portrait : std::string();
    // The player's own portrait is read from his user entity and replaces the one in the profile,
    // if both are there.
    if (isOwn) {
        World::WorldFacade* world = World(gameObject());
        WorldEntity* me = world != nullptr ? world->GetUserSelf() : nullptr;
        if (me != nullptr && me->hasWorldUserPortrait()) portrait = me->worldUserPortrait().Value;
    }
    icon_ = TakePortrait(gameObject(), AccountIconSlot.Resolve(self), portrait, true, iconAlive_);
    if (icon_ != nullptr) {
        // The click handler keeps a copy of the id and the service set, not the bubble, so it does
        // not depend on the message that the bubble holds when the click comes.
        const std::string sender = message.userID;
        Engine::ServiceSet* services = Engine::ServicesOf(*this);
        icon_->PointerClickEvent.AddListener([services, sender](Engine::PointerEventData&) {
            const auto& push = SocialEnv::Of(services).pushModal;
            Engine::SceneObject* popup = push ? push(kProfilePopupPath) : nullptr;
            if (popup == nullptr) {
                ZR::Log::Warning(std::string("chat: the profile popup ") + kProfilePopupPath + " of " + sender + " did not open");
                return;
            }
            // The popup is filled only after it has been pushed, since the push is what yields the
            // object to fill.
            if (const auto& init = SocialEnv::Of(services).initProfilePopup) init(*popup, sender);
        });
    }
}

void ChatMsgBubble::UnsetChatMsg() {
    // A portrait is taken only after chatMsg_ has been set, so without a message there is none to
    // give back.
    if (!chatMsg_) return;
    ReturnPortrait(gameObject(), icon_, iconAlive_);
    chatMsg_.reset();
}

// ---- list ----

ChatMsgList::ChatMsgList(const ChatMsgList& o)
    : Engine::Behaviour(o), ScrollRect(o.ScrollRect), ChatMsgContent(o.ChatMsgContent), RowHeight(o.RowHeight) {}

// OnDestroy may have run already. A second pass finds listening_ false, rows_ empty and listener_
// null, and changes nothing.
ChatMsgList::~ChatMsgList() { OnDestroy(); }

void ChatMsgList::Awake() {
    if (listener_ == nullptr) listener_ = MakeListenerEntity(gameObject());
}

void ChatMsgList::OnEnable() {
    // Awake may have run before there was a World; this is the second chance to get the listener
    // entity.
    if (listener_ == nullptr) listener_ = MakeListenerEntity(gameObject());
    Listen(true);
    ResetScroll();
    // While disabled the list hears nothing, so messages that came in the meantime are picked up
    // here.
    FillChatMessages();
}

void ChatMsgList::OnDisable() { Listen(false); }

void ChatMsgList::OnDestroy() {
    // The listeners come off first, because DestroyListenerEntity clears the pointer they are
    // removed through.
    Listen(false);
    ReturnAllRows();
    DestroyListenerEntity(gameObject(), listener_);
}

void ChatMsgList::Listen(bool on) {
    if (on == listening_) return;
    ListenChat(listener_, this, on);
    // Stays false when there was no entity to listen on, so the next Listen(true) tries again
    // instead of returning early.
    listening_ = on && listener_ != nullptr;
}

void ChatMsgList::ResetScroll() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* content = ChatMsgContent.Resolve(*gameObject()))
        if (auto* rect = content->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

void ChatMsgList::SetChannel(const std::string& category) {
    category_ = category;
    ResetScroll();
    const std::optional<std::string> open = OpenChannelFor(gameObject(), category);
    // The same channel, or none both before and after, keeps the rows as they are; only the scroll
    // position has been reset.
    if (open == Channel) return;
    // Rows are keyed by message guid alone, with nothing to tell their channel, so the old
    // channel's rows must all go before the new one is filled in.
    ReturnAllRows();
    Channel = open;
    FillChatMessages();
}

void ChatMsgList::ReturnAllRows() {
    for (auto& [guid, row] : rows_) {
        // The bubble gives up its portrait first; otherwise the icon would travel into the row
        // pool with the row.
        if (auto* bubble = row->GetComponent<ChatMsgBubble>()) bubble->UnsetChatMsg();
        if (auto* spa = row->GetComponent<Asset::ObjectFromSPA>()) Asset::SPAPool::Return(spa);
    }
    rows_.clear();
    // Starts the next fill at the top of the content again.
    rowOrder_ = 0;
}

// Adds only what is missing, so it can run on every event. Say A, B and C arrive and B's sender
// has no profile: A becomes row 0 and the loop stops at B. When the profile comes, A is skipped by
// its guid, and B and C become rows 1 and 2.
void ChatMsgList::FillChatMessages() {
    if (!Channel || gameObject() == nullptr) return;
    Engine::SceneObject* content = ChatMsgContent.Resolve(*gameObject());
    if (content == nullptr) return;
    for (WorldEntity* e : ChatEntities(gameObject())) {
        const ChatMsg& msg = e->worldChatMessage().Value;
        const std::string& guid = msg->Message().guid;
        if (rows_.count(guid) != 0 || msg->Channel() != *Channel) continue;
        // A sender id the World does not take never gets a profile: its message is not shown,
        // and it holds back nothing.
        if (!IsKnowableSender(gameObject(), msg)) continue;
        // Later messages wait with this one for its sender, so the order stays the order of arrival.
        if (!IsSenderReady(gameObject(), msg)) break;
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(kChatRowPath, content);
        if (spa == nullptr) return;
        Engine::SceneObject* row = spa->gameObject();
        if (auto* rect = row->GetComponent<Engine::RectTransform>()) {
            // The row stretches over the content's width and hangs from its top edge, so its
            // offset is a plain multiple of the height. With a RowHeight of 100, the third row
            // (rowOrder_ 2) sits at -200.
            rect->anchorMin = {0, 1};
            rect->anchorMax = {1, 1};
            rect->pivot = {0.5f, 1};
            rect->sizeDelta = {0, RowHeight};
            rect->anchoredPosition = {0, -RowHeight * static_cast<float>(rowOrder_)};
        }
        ++rowOrder_;
        if (auto* bubble = row->GetComponent<ChatMsgBubble>()) bubble->SetChatMsg(msg);
        row->SetActive(true);
        rows_[guid] = row;
    }
    // The content grows with its rows, which gives the scroll view its range: three rows of 100
    // make 300.
    if (auto* rect = content->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = RowHeight * static_cast<float>(rowOrder_);
}

// The event's guid is not used; the fill finds the new message by itself.
void ChatMsgList::OnWorldChatAnyGuid(WorldEntity*, const std::string&) { FillChatMessages(); }
// A profile can release the message that held up the queue, and with it the messages waiting
// behind it.
void ChatMsgList::OnWorldSocialAnyPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) { FillChatMessages(); }

// ---- console ----

ChatConsole::ChatConsole(const ChatConsole& o)
    : Engine::Behaviour(o),
      ChatInputField(o.ChatInputField),
      ChatMsgListRef(o.ChatMsgListRef),
      LocalChannelToggleTitleText(o.LocalChannelToggleTitleText),
      LocalChannelToggle(o.LocalChannelToggle),
      GlobalChannelToggle(o.GlobalChannelToggle),
      ChattingButton(o.ChattingButton),
      CloseButton(o.CloseButton) {}

ChatConsole::~ChatConsole() { OnDestroy(); }

// Looks the reference up on each call and gives null when the console has no object or the target
// is not found, so callers test the result.
Engine::SceneObject* ChatConsole::R(const Engine::ObjectRef& ref) const { return gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr; }

void ChatConsole::Start() {
    // A second run would add every listener twice, and one press would then act twice.
    if (started_) return;
    started_ = true;
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // The callbacks capture this, but sit in controls that may outlive the console. Each one first
    // checks that the console's scene object still exists and otherwise does nothing.
    auto guard = [alive](auto action) {
        return [alive, action](auto&&... args) {
            if (!alive.expired()) action(args...);
        };
    };
    if (auto* input = R(ChatInputField) ? R(ChatInputField)->GetComponent<Engine::InputField>() : nullptr) {
        input->onValueChanged.AddListener(guard([this](const std::string& t) { OnValuChangedInputField(t); }));
        input->onEndEdit.AddListener(guard([this](const std::string& t) { OnEndEditInputField(t); }));
    }
    if (auto* t = R(LocalChannelToggle) ? R(LocalChannelToggle)->GetComponent<Engine::Toggle>() : nullptr)
        t->onValueChanged.AddListener(guard([this](bool on) { OnLocalChannelToggleStateChangedEvent(on); }));
    if (auto* t = R(GlobalChannelToggle) ? R(GlobalChannelToggle)->GetComponent<Engine::Toggle>() : nullptr)
        t->onValueChanged.AddListener(guard([this](bool on) { OnGlobalChannelToggleStateChangedEvent(on); }));
    if (auto* b = R(ChattingButton) ? R(ChattingButton)->GetComponent<ButtonComponents::BaseButton>() : nullptr)
        b->onClick.AddListener(guard([this] { OnClickChattingButton(); }));
    if (auto* b = R(CloseButton) ? R(CloseButton)->GetComponent<ButtonComponents::BaseButton>() : nullptr)
        b->onClick.AddListener(guard([this] { OnClickCloseButton(); }));
}

void ChatConsole::Update() {
    // Opened before its chat server answered the join: the channel is taken once it is open.
    if (!Channel && OpenChannelFor(gameObject(), category_)) SetChannel(category_);
}

// The recent-message strip beside the console's panel makes way while the console is shown.
static void ShowRecentStrip(Engine::SceneObject* console, bool on) {
    Engine::SceneObject* panel = console != nullptr ? console->parent() : nullptr;
    if (Engine::SceneObject* strip = panel != nullptr ? panel->Find("ChatRecentMessage") : nullptr) strip->SetActive(on);
}

void ChatConsole::OnEnable() {
    ShowRecentStrip(gameObject(), false);
    Listen(true);
    // Every opening starts in the language category, whichever was chosen last.
    SetChannel(kCategoryLang);
}

void ChatConsole::OnDisable() { Listen(false); }

void ChatConsole::OnDestroy() { Listen(false); }

void ChatConsole::Listen(bool on) {
    if (on == listening_) return;
    if (on) {
        const SocialEnv& env = SocialEnv::Of(*this);
        // This entity is shared and not the console's own, so the console only adds and removes
        // itself and never destroys it.
        listener_ = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
        if (listener_ != nullptr) listener_->AddWorldUserAnyChatChannerNoListener(this);
        listening_ = listener_ != nullptr;
    } else {
        // The World is tested before the entity is touched, because the pointer may not outlive
        // it. With no World, the pointer is simply dropped below.
        if (listener_ != nullptr && World(gameObject()) != nullptr && listener_->hasWorldUserAnyChatChannerNoListener())
            listener_->RemoveWorldUserAnyChatChannerNoListener(this);
        listener_ = nullptr;
        listening_ = false;
    }
}

void ChatConsole::SetChannel(const std::string& category) {
    // Kept even when the channel is not open yet: Update uses it to ask again each frame until
    // there is a channel.
    category_ = category;
    Channel = OpenChannelFor(gameObject(), category);
    if (Engine::SceneObject* list = R(ChatMsgListRef))
        if (auto* l = list->GetComponent<ChatMsgList>()) l->SetChannel(category);
    RefreshTitle();
}

// Shows "-" until there is a channel. With a text service, the language name and number go into
// the localized pattern; without one, Text returns the language's text id, so channel 3 reads as
// that id followed by " 3".
void ChatConsole::RefreshTitle() {
    std::string title = "-";
    if (Channel) {
        const SocialEnv& env = SocialEnv::Of(*this);
        const std::string language = env.language ? env.language() : std::string("en");
        const std::string languageName =
            Text(gameObject(),
                 GameEnums::LangCodeConvert::ToTextID(GameEnums::LangCodeConvert::LangCodeToSystemLanguage(language)));
        // Shows 0 when the number is not known.
        const int32_t channelNo = env.chatChannelNo ? env.chatChannelNo(*Channel).value_or(0) : 0;
        const Meta::TextService* texts = TextEnv::Of(*this).text;
        title = texts != nullptr ? texts->Get("CHAT_CHANNEL_NAME_LANG", {languageName, channelNo})
                                 : languageName + " " + std::to_string(channelNo);
    }
    SetLabel(R(LocalChannelToggleTitleText), title);
}

// A toggle reports being switched off as well as on. Only the one switched on acts, so a change of
// tab sets the channel once.
void ChatConsole::OnLocalChannelToggleStateChangedEvent(bool on) {
    if (on) SetChannel(kCategoryLang);
}

void ChatConsole::OnGlobalChannelToggleStateChangedEvent(bool on) {
    if (on) SetChannel(kCategoryServer);
}

void ChatConsole::OnValuChangedInputField(const std::string& text) {
    auto* input = R(ChatInputField) ? R(ChatInputField)->GetComponent<Engine::InputField>() : nullptr;
    if (input == nullptr) return;
    if (text.empty()) {
        // SetTextWithoutNotify is used throughout this handler: an ordinary change of the text
        // would raise onValueChanged and call it again.
        input->SetTextWithoutNotify("");
        return;
    }
    // Zero means no limit in characters; the byte limit below still holds. A negative constant is
    // raised to 0 before the cast, since -1 as a size_t would be a huge limit.
    std::size_t limit = 0;
    if (World::WorldFacade* world = World(gameObject()); world != nullptr && world->GameData() != nullptr)
        limit = static_cast<std::size_t>(std::max(0, GameData::JsonObject::GetConstant<int32_t>(*world->GameData(), "MAX_CHATTING_MESSAGE_LENGTH")));
    // Bytes first: the characters are counted over at most that much text.
    const std::string bounded = CutToBytes(text, kMaxMessageBytes);
    const std::string cut = limit > 0 ? CutToTextElements(bounded, limit) : bounded;
    input->SetTextWithoutNotify(cut);
}

void ChatConsole::OnEndEditInputField(const std::string& typed) {
    // A copy: the field's own text, which this empties, may be what was passed.
    const std::string kept = typed;
    // With no open channel nothing is sent and the field is left alone, so the player keeps what
    // he typed.
    if (kept.empty() || !Channel) return;
    // The byte cut comes first, so the two strips never work on more than kMaxMessageBytes of
    // text.
    const std::string text = StripControlCharacters(StripSizeTags(CutToBytes(kept, kMaxMessageBytes)));
    auto* input = R(ChatInputField) ? R(ChatInputField)->GetComponent<Engine::InputField>() : nullptr;
    if (input != nullptr) input->SetTextWithoutNotify("");
    const auto& send = SocialEnv::Of(*this).sendChat;
    // A missing send function is handled like a refused message, so the text is kept in that case
    // too.
    if (send && send(*Channel, text)) return;
    // Not sent: the text stays in the field for another try, and the player is told.
    ZR::Log::Warning("The chat message was not sent on " + *Channel + ": kept in the field");
    // Puts back the text as typed, not the stripped form that was offered for sending.
    if (input != nullptr) input->SetTextWithoutNotify(kept);
    if (const auto& toast = SocialEnv::Of(*this).toast) toast("CHAT_SEND_FAILED");
}

void ChatConsole::OnClickChattingButton() {
    Engine::SceneObject* field = R(ChatInputField);
    auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr;
    if (input == nullptr) return;
    const auto& select = SocialEnv::Of(*this).selectObject;
    // Selecting is optional, but the made-up click below is always passed to the field, as if the
    // player had tapped it himself.
    if (select) select(field);
    Engine::PointerEventData click;
    input->OnPointerClick(click);
}

void ChatConsole::OnClickCloseButton() {
    if (gameObject() == nullptr) return;
    // Hiding does not destroy the console, so its parents can still be walked below to bring back
    // the strip and the opener.
    gameObject()->SetActive(false);
    ShowRecentStrip(gameObject(), true);
    // The lobby's opener sits beside the console's panel.
    Engine::SceneObject* panel = gameObject()->parent();
    Engine::SceneObject* lobby = panel != nullptr ? panel->parent() : nullptr;
    if (Engine::SceneObject* opener = lobby != nullptr ? lobby->Find("OpenChattingConsoleButton") : nullptr) opener->SetActive(true);
}

// Goes through SetChannel so that the channel is looked up again, the list refilled if it changed,
// and the title rewritten with the current number.
void ChatConsole::OnWorldUserAnyChatChannerNo(WorldEntity*, int32_t) { SetChannel(kCategoryLang); }

// ---- recent-message strip ----

ChatRecentMessage::ChatRecentMessage(const ChatRecentMessage& o)
    : Engine::Behaviour(o), AccountIconSlot(o.AccountIconSlot), NameText(o.NameText), MsgText(o.MsgText) {}

// Can follow an OnDestroy that has already run; each step then finds nothing left to do.
ChatRecentMessage::~ChatRecentMessage() { OnDestroy(); }

void ChatRecentMessage::Awake() {
    // A template's strip awakes too, when its package is read, and is never shown: were it to
    // listen, it would hold an entity of the World of that moment for as long as the package
    // lives (past that World's end). Only a strip in the scene listens, from its first frame.
    Channel = OpenChannelFor(gameObject(), kCategoryLang);
}

void ChatRecentMessage::OnEnable() {
    if (listener_ == nullptr) listener_ = MakeListenerEntity(gameObject());
    Listen(true);
    // Catches up with messages that came while the strip was hidden and not listening.
    UpdateRecentChatMessage();
}

void ChatRecentMessage::OnDisable() { Listen(false); }

void ChatRecentMessage::OnDestroy() {
    Listen(false);
    // Gives the portrait back while the strip's object can still be used to find the icon pool.
    UnsetChatMsg();
    DestroyListenerEntity(gameObject(), listener_);
}

void ChatRecentMessage::Listen(bool on) {
    if (on == listening_) return;
    ListenChat(listener_, this, on);
    listening_ = on && listener_ != nullptr;
}

void ChatRecentMessage::OnLocalChannelToggleStateChangedEvent(bool on) {
    // Changes only the channel. The message on show is replaced at the next chat or profile event,
    // or when the strip is enabled again.
    if (on) Channel = OpenChannelFor(gameObject(), kCategoryLang);
}

void ChatRecentMessage::OnGlobalChannelToggleStateChangedEvent(bool on) {
    if (on) Channel = OpenChannelFor(gameObject(), kCategoryServer);
}

void ChatRecentMessage::UpdateRecentChatMessage() {
    // The lang channel opens after the strip is made: it follows it until another is chosen.
    if (!Channel) Channel = OpenChannelFor(gameObject(), kCategoryLang);
    if (!Channel) return;
    // The entities come in order of arrival, so the last match is the newest. Senders who can
    // never be shown are passed over, or one such message would block the strip.
    ChatMsg last;
    for (WorldEntity* e : ChatEntities(gameObject()))
        if (e->worldChatMessage().Value->Channel() == *Channel &&
            IsKnowableSender(gameObject(), e->worldChatMessage().Value))
            last = e->worldChatMessage().Value;
    // Profile events come for any player, so most calls find the same newest message; its guid
    // spares a rebuild.
    if (!last || last->Message().guid == shownGuid_) return;
    // While the newest sender's profile is missing, the strip keeps what it shows. It does not
    // step back to an older message, and the profile's arrival calls this again.
    if (!IsSenderReady(gameObject(), last)) return;
    SetChatMsg(last);
    shownGuid_ = last->Message().guid;
}

void ChatRecentMessage::SetChatMsg(const ChatMsg& chatMsg) {
    UnsetChatMsg();
    chatMsg_ = chatMsg;
    if (!chatMsg_ || gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const auto& message = chatMsg_->Message();
    const ZR::Res::PlayerInfo* info = SenderInfo(gameObject(), message.userID);
    std::string name = info != nullptr ? info->nickname : std::string();
    std::string portrait = info != nullptr ? info->portrait : std::string();
    // The player's own data is used only when he has no profile entry, unlike in the bubble, where
    // his own name and portrait come first.
    if (info == nullptr && message.userID == OwnGameUserID(gameObject())) {
        World::WorldFacade* world = World(gameObject());
        WorldEntity* me = world != nullptr ? world->GetUserSelf() : nullptr;
        if (me != nullptr) {
            name = world->GetUserSelfNickname();
            if (me->hasWorldUserPortrait()) portrait = me->worldUserPortrait().Value;
        }
    }
    Social::SetPlayerText(NameText.Resolve(self), name);
    // The strip has room for an excerpt only; the list shows the message in full.
    Social::SetPlayerText(MsgText.Resolve(self), ShortenWithEllipsis(message.msg, kRecentMessageMaxLength));
    // The touch panel is off and no click listener is added, so this portrait does not open the
    // profile popup.
    icon_ = TakePortrait(gameObject(), AccountIconSlot.Resolve(self), portrait, false, iconAlive_);
}

void ChatRecentMessage::UnsetChatMsg() {
    // SetChatMsg stores the message before it takes a portrait, so having no message means there
    // is no portrait either.
    if (!chatMsg_) return;
    ReturnPortrait(gameObject(), icon_, iconAlive_);
    chatMsg_.reset();
}

// Both events lead to the same scan: a message may be the new newest one, and a profile may make
// the newest one ready to show.
void ChatRecentMessage::OnWorldChatAnyGuid(WorldEntity*, const std::string&) { UpdateRecentChatMessage(); }
void ChatRecentMessage::OnWorldSocialAnyPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) { UpdateRecentChatMessage(); }

}  // namespace UI::Chat
