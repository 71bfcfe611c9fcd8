#include "game/ui/social/SocialComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/social/Chat.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/social/SocialEnv.h"

namespace UI::Social {

namespace {

namespace MB = UI::Mailbox;

using Meta::ComponentFields;
using Meta::PutRef;
using nlohmann::json;

std::string SocialAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// A component whose authored fields are references, written back under the same keys.
template <class T>
using SocialRefs = std::vector<std::pair<const char*, Engine::ObjectRef T::*>>;

template <class T>
void RegisterSocialRefs(const char* type, SocialRefs<T> refs, std::function<void(ComponentFields&, T&)> more = {},
                        std::function<void(const T&, json&)> moreOut = {}) {
    Meta::RegisterComponent<T>(
        type,
        [refs, more](ComponentFields& f, T& c) {
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
            if (more) more(f, c);
        },
        [refs, moreOut](const T& c, json& out) {
            for (const auto& [key, member] : refs) PutRef(out, key, c.*member);
            if (moreOut) moreOut(c, out);
        });
}

void RegisterScrollFields(ComponentFields& f, MB::MailboxScroll& s) {
    s.ScrollRect = f.Ref("ScrollRect");
    s.ContentViewport = f.Ref("ContentViewport");
    s.ContentRectTransform = f.Ref("ContentRectTransform");
    s.PaddingLeft = f.Float("PaddingLeft", 0);
    s.PaddingRight = f.Float("PaddingRight", 0);
    s.PaddingTop = f.Float("PaddingTop", 0);
    s.PaddingBottom = f.Float("PaddingBottom", 0);
    s.RowWidth = f.Float("RowWidth", 100);
    s.RowHeight = f.Float("RowHeight", 100);
    s.Gap = f.Float("Gap", 0);
}

void WriteScrollFields(const MB::MailboxScroll& s, json& out) {
    PutRef(out, "ScrollRect", s.ScrollRect);
    PutRef(out, "ContentViewport", s.ContentViewport);
    PutRef(out, "ContentRectTransform", s.ContentRectTransform);
    out["PaddingLeft"] = s.PaddingLeft;
    out["PaddingRight"] = s.PaddingRight;
    out["PaddingTop"] = s.PaddingTop;
    out["PaddingBottom"] = s.PaddingBottom;
    out["RowWidth"] = s.RowWidth;
    out["RowHeight"] = s.RowHeight;
    out["Gap"] = s.Gap;
}

void SocialButton(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

void RegisterMailTypes() {
    RegisterSocialRefs<MB::Mailbox>(
        "UI.Mailbox.Mailbox",
        {{"_mailPanel", &MB::Mailbox::_mailPanel},
         {"_noticePanel", &MB::Mailbox::_noticePanel},
         {"_mailContentTransform", &MB::Mailbox::_mailContentTransform},
         {"_noticeContentTransform", &MB::Mailbox::_noticeContentTransform},
         {"m_kMailBoxTitleText", &MB::Mailbox::m_kMailBoxTitleText},
         {"emptyMailText", &MB::Mailbox::emptyMailText},
         {"emptyNoticeText", &MB::Mailbox::emptyNoticeText},
         {"ReceiveAllMailto1Button", &MB::Mailbox::ReceiveAllMailto1Button},
         {"AllDeleteMail1Button", &MB::Mailbox::AllDeleteMail1Button},
         {"AllDeleteMailNotiButton", &MB::Mailbox::AllDeleteMailNotiButton},
         {"MailToggle", &MB::Mailbox::MailToggle},
         {"NotiToggle", &MB::Mailbox::NotiToggle},
         {"allGetText", &MB::Mailbox::allGetText},
         {"CloseButton", &MB::Mailbox::CloseButton},
         {"mailScrollView", &MB::Mailbox::mailScrollView},
         {"noticeScrollView", &MB::Mailbox::noticeScrollView}},
        [](ComponentFields& f, MB::Mailbox& m) { ReadMenuUIFields(f, m); }, [](const MB::Mailbox& m, json& out) { WriteMenuUIFields(m, out); });

    RegisterSocialRefs<MB::MailboxDeleteMessageAlertPopup>(
        "UI.Mailbox.MailboxDeleteMessageAlertPopup",
        {{"CloseButton", &MB::MailboxDeleteMessageAlertPopup::CloseButton}, {"ConfirmButton", &MB::MailboxDeleteMessageAlertPopup::ConfirmButton}},
        [](ComponentFields& f, MB::MailboxDeleteMessageAlertPopup& p) { ReadModalUIFields(f, p); },
        [](const MB::MailboxDeleteMessageAlertPopup& p, json& out) { WriteModalUIFields(p, out); });

    RegisterSocialRefs<MB::MailBoxEntryPoint>("UI.MailBoxEntryPoint", {{"panel", &MB::MailBoxEntryPoint::panel},
                                                                   {"AnimationButton", &MB::MailBoxEntryPoint::AnimationButton},
                                                                   {"mailboxBadgeDot", &MB::MailBoxEntryPoint::mailboxBadgeDot}});

    Meta::RegisterComponent<MB::MailScrollView>(
        "UI.Mailbox.MailScrollView", [](ComponentFields& f, MB::MailScrollView& s) { RegisterScrollFields(f, s); },
        [](const MB::MailScrollView& s, json& out) { WriteScrollFields(s, out); });
    Meta::RegisterComponent<MB::NoticeScrollView>(
        "UI.Mailbox.NoticeScrollView", [](ComponentFields& f, MB::NoticeScrollView& s) { RegisterScrollFields(f, s); },
        [](const MB::NoticeScrollView& s, json& out) { WriteScrollFields(s, out); });

    RegisterSocialRefs<MB::MailboxRow>(
        "UI.Mailbox.MailboxRow",
        {{"m_kTitleText", &MB::MailboxRow::m_kTitleText},
         {"m_kRemainTimeText", &MB::MailboxRow::m_kRemainTimeText},
         {"m_kContentTransform", &MB::MailboxRow::m_kContentTransform},
         {"m_kAlreadyReadObject", &MB::MailboxRow::m_kAlreadyReadObject},
         {"m_mailIconSlot", &MB::MailboxRow::m_mailIconSlot},
         {"FX_MailGlow_A", &MB::MailboxRow::FX_MailGlow_A},
         {"FX_MailGlow_B", &MB::MailboxRow::FX_MailGlow_B},
         {"Button", &MB::MailboxRow::Button}},
        [](ComponentFields& f, MB::MailboxRow& r) { r.m_fRewardIconScale = f.Float("m_fRewardIconScale", 0.75f); },
        [](const MB::MailboxRow& r, json& out) { out["m_fRewardIconScale"] = r.m_fRewardIconScale; });

    RegisterSocialRefs<MB::MailDetailInfo>(
        "UI.Mailbox.MailDetailInfo",
        {{"categoryText", &MB::MailDetailInfo::categoryText},
         {"titleText", &MB::MailDetailInfo::titleText},
         {"sendTimeText", &MB::MailDetailInfo::sendTimeText},
         {"expireTimeText", &MB::MailDetailInfo::expireTimeText},
         {"descText", &MB::MailDetailInfo::descText},
         {"getRewardButtonText", &MB::MailDetailInfo::getRewardButtonText},
         {"m_kContentTransform", &MB::MailDetailInfo::m_kContentTransform},
         {"GoToLinkButtonObject", &MB::MailDetailInfo::GoToLinkButtonObject},
         {"AlreadyRewardGetObject", &MB::MailDetailInfo::AlreadyRewardGetObject},
         {"urlImage", &MB::MailDetailInfo::urlImage},
         {"urlLink", &MB::MailDetailInfo::urlLink},
         {"CloseButton", &MB::MailDetailInfo::CloseButton},
         {"GetRewardButton", &MB::MailDetailInfo::GetRewardButton}},
        [](ComponentFields& f, MB::MailDetailInfo& d) {
            ReadModalUIFields(f, d);
            d.targetImageWidth = f.Int("targetImageWidth", 600);
        },
        [](const MB::MailDetailInfo& d, json& out) {
            WriteModalUIFields(d, out);
            out["targetImageWidth"] = d.targetImageWidth;
        });
}

void RegisterMailContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.Mailbox"},
                                     {"TitleText", "UI.LocalizedText"},
                                     {"MailPanel", ""},
                                     {"NoticePanel", ""},
                                     {"MailPanel/EmptyText", "UI.LocalizedText"},
                                     {"NoticePanel/EmptyText", "UI.LocalizedText"},
                                     {"MailPanel/MailScrollView", "UI.Mailbox.MailScrollView"},
                                     {"MailPanel/MailScrollView", "ScrollRect"},
                                     {"MailPanel/MailScrollView/Viewport", "RectTransform"},
                                     {"MailPanel/MailScrollView/Viewport/Content", "RectTransform"},
                                     {"NoticePanel/NoticeScrollView", "UI.Mailbox.NoticeScrollView"},
                                     {"NoticePanel/NoticeScrollView", "ScrollRect"},
                                     {"NoticePanel/NoticeScrollView/Viewport", "RectTransform"},
                                     {"NoticePanel/NoticeScrollView/Viewport/Content", "RectTransform"},
                                     {"Tabs/MailToggle", "UI.ButtonComponents.BaseToggle"},
                                     {"Tabs/MailToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {"Tabs/NotiToggle", "UI.ButtonComponents.BaseToggle"},
                                     {"Tabs/NotiToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {"AllGetText", "UI.LocalizedText"}};
        SocialButton(b, "ReceiveAllMailto1Button", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "AllDeleteMail1Button", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "AllDeleteMailNotiButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Mailbox.Mailbox", ui, SocialAsset(MB::Mailbox::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.MailboxRow"},
                                     {"TitleText", "Text"},
                                     {"RemainTimeText", "Text"},
                                     {"RewardContent", "RectTransform"},
                                     {"AlreadyRead", ""},
                                     {"MailIconSlot", "RectTransform"},
                                     {"FX_MailGlow_A", ""},
                                     {"FX_MailGlow_B", ""}};
        SocialButton(b, "Button");
        Meta::RegisterBindingContract({"UI.Mailbox.MailboxRow", ui, SocialAsset(MB::MailboxScroll::kRowTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.MailDetailInfo"},
                                     {"CategoryText", "Text"},
                                     {"TitleText", "Text"},
                                     {"SendTimeText", "Text"},
                                     {"ExpireTimeText", "Text"},
                                     {"DescText", "Text"},
                                     {"RewardContent", "RectTransform"},
                                     {"AlreadyRewardGet", ""},
                                     {"UrlImage", "RawImage"},
                                     {"GoToLinkButtonObject", ""},
                                     {"GetRewardButton/ButtonPanel/Label", "UI.LocalizedText"}};
        SocialButton(b, "GoToLinkButtonObject/LinkButton");
        SocialButton(b, "GetRewardButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Mailbox.MailDetailInfo", ui, SocialAsset(MB::MailDetailInfoPopupHelper::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.MailboxDeleteMessageAlertPopup"}, {"Message", "UI.LocalizedText"}};
        SocialButton(b, "ConfirmButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract(
            {"UI.Mailbox.MailboxDeleteMessageAlertPopup", ui, SocialAsset(MB::MailboxDeleteMessageAlertPopup::kTemplate), b});
    }
    {
        // The mail button of the currency board on the hub.
        const std::string entry = "MainBase/ValuBoard/MailBoxEntry";
        std::vector<Meta::Binding> b{{entry, "UI.MailBoxEntryPoint"}, {entry + "/Panel", ""}};
        SocialButton(b, entry + "/Panel/MailButton");
        Meta::RegisterBindingContract({"UI.MailBoxEntryPoint", ui, SocialAsset("SceneUI/BattleSceneUI"), b});
    }
}

void RegisterChatTypes() {
    namespace C = UI::Chat;
    RegisterSocialRefs<C::ChatConsole>("UI.Chat.ChatConsole",
                                       {{"ChatInputField", &C::ChatConsole::ChatInputField},
                                        {"ChatMsgList", &C::ChatConsole::ChatMsgListRef},
                                        {"LocalChannelToggleTitleText", &C::ChatConsole::LocalChannelToggleTitleText},
                                        {"LocalChannelToggle", &C::ChatConsole::LocalChannelToggle},
                                        {"GlobalChannelToggle", &C::ChatConsole::GlobalChannelToggle},
                                        {"ChattingButton", &C::ChatConsole::ChattingButton},
                                        {"CloseButton", &C::ChatConsole::CloseButton}});
    RegisterSocialRefs<C::ChatMsgList>(
        "UI.Chat.ChatMsgList", {{"ScrollRect", &C::ChatMsgList::ScrollRect}, {"ChatMsgContent", &C::ChatMsgList::ChatMsgContent}},
        [](ComponentFields& f, C::ChatMsgList& l) { l.RowHeight = f.Float("RowHeight", 72); },
        [](const C::ChatMsgList& l, json& out) { out["RowHeight"] = l.RowHeight; });
    RegisterSocialRefs<C::ChatMsgBubble>("UI.Chat.ChatMsgBubble", {{"AccountIconSlot", &C::ChatMsgBubble::AccountIconSlot},
                                                                   {"NameText", &C::ChatMsgBubble::NameText},
                                                                   {"SelfFrame", &C::ChatMsgBubble::SelfFrame},
                                                                   {"TimeText", &C::ChatMsgBubble::TimeText},
                                                                   {"MsgText", &C::ChatMsgBubble::MsgText}});
    RegisterSocialRefs<C::ChatRecentMessage>("UI.Chat.ChatRecentMessage", {{"AccountIconSlot", &C::ChatRecentMessage::AccountIconSlot},
                                                                           {"NameText", &C::ChatRecentMessage::NameText},
                                                                           {"MsgText", &C::ChatRecentMessage::MsgText}});
}

void RegisterChatContracts() {
    const char* ui = "ui";
    {
        // The console in the lobby; the chatting step guide finds the talk and close buttons by
        // these paths.
        const std::string c = "ChattingConsolePanel/ChattingConsole";
        const std::string talk = c + "/MainPanel/GameObject/ChetOpen/TalkBtn";
        std::vector<Meta::Binding> b{{c, "UI.Chat.ChatConsole"},
                                     {c + "/MainPanel/InputField", "InputField"},
                                     {c + "/MainPanel/Channels/LocalChannelToggle", "Toggle"},
                                     {c + "/MainPanel/Channels/GlobalChannelToggle", "Toggle"},
                                     {c + "/MainPanel/Channels/LocalChannelToggle/Title", "Text"},
                                     {c + "/MainPanel/ChatMsgList", "UI.Chat.ChatMsgList"},
                                     {c + "/MainPanel/ChatMsgList", "ScrollRect"},
                                     {c + "/MainPanel/ChatMsgList/Viewport/Content", "RectTransform"},
                                     {"ChattingConsolePanel/ChatRecentMessage", "UI.Chat.ChatRecentMessage"},
                                     {"ChattingConsolePanel/ChatRecentMessage/AccountIconSlot", "RectTransform"},
                                     {"ChattingConsolePanel/ChatRecentMessage/NameText", "Text"},
                                     {"ChattingConsolePanel/ChatRecentMessage/MsgText", "Text"}};
        SocialButton(b, talk + "/Talk/TogglePanel");
        SocialButton(b, talk + "/Close");
        Meta::RegisterBindingContract({"UI.Chat.ChatConsole", ui, SocialAsset("MainLobby/MainLobby"), b});
    }
    Meta::RegisterBindingContract({"UI.Chat.ChatMsgBubble", ui, SocialAsset(UI::Chat::kChatRowPath),
                                   {{"", "UI.Chat.ChatMsgBubble"},
                                    {"AccountIconSlot", "RectTransform"},
                                    {"NameText", "Text"},
                                    {"SelfFrame", ""},
                                    {"TimeText", "Text"},
                                    {"MsgText", "Text"}}});
}

}  // namespace

void RegisterSocialComponents() {
    static const bool registered = [] {
        RegisterMailTypes();
        RegisterMailContracts();
        RegisterChatTypes();
        RegisterChatContracts();
        return true;
    }();
    (void)registered;
}

// ---- environment ----

namespace {
SocialEnv& SocialSlot() {
    static SocialEnv env;
    return env;
}
}  // namespace

void SocialEnv::Bind(SocialEnv env) { SocialSlot() = std::move(env); }
const SocialEnv& SocialEnv::Current() { return SocialSlot(); }

}  // namespace UI::Social
