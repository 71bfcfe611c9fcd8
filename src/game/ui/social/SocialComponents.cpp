/*
 * Teaches the component registry how to read and write the mail, chat and friend UI components,
 * and declares which component belongs at which path of their templates. Two kinds of registration
 * run side by side: type registrations, which move authored JSON fields into a component and back
 * out, and binding contracts, which pair template paths with component type names. The two meet
 * only through strings, so a type name has to be spelled alike in both.
 * RegisterSocialTemplateTypes is the single entry point and runs the work once per process, taking
 * mail, chat and friends in turn and registering each family's types before its contracts.
 */
#include "game/ui/social/SocialComponents.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/social/Chat.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/FriendProfile.h"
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

// Callers pass the path below the UI folder without an extension: "MainLobby/MainLobby" becomes
// "Assets/Editor/Resources/TypeB/UI/MainLobby/MainLobby.prefab". A leading slash or an added
// ".prefab" would end up doubled in the result.
std::string SocialAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// A component whose authored fields are references, written back under the same keys.
template <class T>
using SocialRefs = std::vector<std::pair<const char*, Engine::ObjectRef T::*>>;

// One table of key and member pointer drives both directions, so a reference is read and written
// under the same key and a new one needs a single entry. The table holds only ObjectRef members;
// numbers and lists go through the two optional hooks, which should be supplied as a pair or a
// field would be read but not saved. T has to be named at the call, since a braced list gives the
// compiler nothing to deduce it from.
template <class T>
void RegisterSocialRefs(const char* type, SocialRefs<T> refs, std::function<void(ComponentFields&, T&)> more = {},
                        std::function<void(const T&, json&)> moreOut = {}) {
    // Both lambdas capture their own copy of the table, because they outlive this call. The copy
    // holds the key pointers and not their characters, so keys must be string literals or
    // otherwise live as long as the registry does.
    Meta::RegisterComponent<T>(
        type,
        [refs, more](ComponentFields& f, T& c) {
            // The references are filled before the extra hook runs, so a hook may look at them or
            // replace them.
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
            // The hooks default to an empty std::function, and calling an empty one throws
            // std::bad_function_call, hence the test here and in the writer.
            if (more) more(f, c);
        },
        [refs, moreOut](const T& c, json& out) {
            // Walks the table in the same order as the reader. The extra hook comes afterwards, so
            // a key it writes wins over one from the table.
            for (const auto& [key, member] : refs) PutRef(out, key, c.*member);
            if (moreOut) moreOut(c, out);
        });
}

// Fills a scroll from its authored fields; despite the name, nothing is registered here. It takes
// the MailboxScroll type, so the mail and the notice lists share one reader. Its ten keys, three
// references and seven floats, have to stay in step with WriteScrollFields.
void RegisterScrollFields(ComponentFields& f, MB::MailboxScroll& s) {
    s.ScrollRect = f.Ref("ScrollRect");
    s.ContentViewport = f.Ref("ContentViewport");
    s.ContentRectTransform = f.Ref("ContentRectTransform");
    s.PaddingLeft = f.Float("PaddingLeft", 0);
    s.PaddingRight = f.Float("PaddingRight", 0);
    s.PaddingTop = f.Float("PaddingTop", 0);
    s.PaddingBottom = f.Float("PaddingBottom", 0);
    // Row size starts from 100 by 100 while the paddings and the gap start from 0, so a list
    // authored without these keys has rows of a usable size packed edge to edge.
    s.RowWidth = f.Float("RowWidth", 100);
    s.RowHeight = f.Float("RowHeight", 100);
    s.Gap = f.Float("Gap", 0);
}

// Mirror of RegisterScrollFields. The numbers are written even when they equal the reader's
// defaults, so a later change to a default does not alter components that have already been saved.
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

// Appends two bindings for each button: the button component itself and the touch panel below it.
// "CloseButton" yields "CloseButton" with the given type and "CloseButton/ButtonPanel/Touch" with
// UI.TouchPanel. It suits only buttons built around a ButtonPanel child; toggles keep their touch
// area under TogglePanel, so their bindings are spelled out by hand.
void SocialButton(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

// Registers the mail components under the type names that RegisterMailContracts binds to paths.
// The keys in the tables are the authored JSON names, so renaming a C++ member is harmless while
// renaming a key cuts the link to existing data.
void RegisterMailTemplateTypes() {
    // Besides its own references a Mailbox carries the menu fields, which the ReadMenuUIFields and
    // WriteMenuUIFields hooks handle. Without the write hook those fields would be loaded but left
    // out of the saved JSON.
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

    // Same shape as the mailbox, but this is a modal, so the hooks are the ModalUI pair and not
    // the MenuUI pair.
    RegisterSocialRefs<MB::MailboxDeleteMessageAlertPopup>(
        "UI.Mailbox.MailboxDeleteMessageAlertPopup",
        {{"CloseButton", &MB::MailboxDeleteMessageAlertPopup::CloseButton}, {"ConfirmButton", &MB::MailboxDeleteMessageAlertPopup::ConfirmButton}},
        [](ComponentFields& f, MB::MailboxDeleteMessageAlertPopup& p) { ReadModalUIFields(f, p); },
        [](const MB::MailboxDeleteMessageAlertPopup& p, json& out) { WriteModalUIFields(p, out); });

    // Nothing but references here, so both hooks stay empty. Note the type name: it sits directly
    // under "UI.", although the class lives in the Mailbox namespace, and the contract has to use
    // this same spelling.
    RegisterSocialRefs<MB::MailBoxEntryPoint>("UI.MailBoxEntryPoint", {{"panel", &MB::MailBoxEntryPoint::panel},
                                                                   {"AnimationButton", &MB::MailBoxEntryPoint::AnimationButton},
                                                                   {"mailboxBadgeDot", &MB::MailBoxEntryPoint::mailboxBadgeDot}});

    // Registered directly and not through RegisterSocialRefs, because the shared scroll helpers
    // already handle the references along with the numbers.
    Meta::RegisterComponent<MB::MailScrollView>(
        "UI.Mailbox.MailScrollView", [](ComponentFields& f, MB::MailScrollView& s) { RegisterScrollFields(f, s); },
        [](const MB::MailScrollView& s, json& out) { WriteScrollFields(s, out); });
    // The field set equals that of MailScrollView, but the type gets its own name so that the
    // contract can require a different list component in each of the two panels.
    Meta::RegisterComponent<MB::NoticeScrollView>(
        "UI.Mailbox.NoticeScrollView", [](ComponentFields& f, MB::NoticeScrollView& s) { RegisterScrollFields(f, s); },
        [](const MB::NoticeScrollView& s, json& out) { WriteScrollFields(s, out); });

    // The reward icon scale is a float and cannot sit in the reference table, so the two hooks
    // carry it, with 0.75 as the value to start from. The key is repeated in both hooks and has to
    // match.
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

    // Combines all three sources of fields: the reference table, the modal fields and one integer
    // of its own. The hooks must therefore do two things each, and in both of them the modal part
    // comes first.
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
            // Starts from 600 when reading. The writer stores the current value unconditionally,
            // so after one save the number is explicit in the JSON.
            d.targetImageWidth = f.Int("targetImageWidth", 600);
        },
        [](const MB::MailDetailInfo& d, json& out) {
            WriteModalUIFields(d, out);
            out["targetImageWidth"] = d.targetImageWidth;
        });
}

// Each block builds a list of path and type pairs and registers it for one template. Paths are
// relative to the template, with an empty path standing for its root, and an empty type lists a
// path without naming a component for it. The braces give each block its own list, so bindings
// cannot leak from one contract into the next.
void RegisterMailContracts() {
    const char* ui = "ui";
    {
        // A path may appear more than once: each scroll view object is listed with its own list
        // type and again with ScrollRect, because it has to carry both components. The toggles are
        // written out in full since their touch panel lies under TogglePanel, which SocialButton
        // does not produce.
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
                                     {"TabMenu/TabBtn/MailToggle", "UI.ButtonComponents.BaseToggle"},
                                     {"TabMenu/TabBtn/MailToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {"TabMenu/TabBtn/NotiToggle", "UI.ButtonComponents.BaseToggle"},
                                     {"TabMenu/TabBtn/NotiToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {"AllGetText", "UI.LocalizedText"}};
        // The three bulk actions name DarkableButton explicitly, while the close button keeps the
        // helper's BaseButton default. Four calls add eight bindings to the nineteen above, which
        // makes 27 in total.
        SocialButton(b, "ReceiveAllMailto1Button", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "AllDeleteMail1Button", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "AllDeleteMailNotiButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "CloseButton");
        // The list is handed over in its finished state, so a new binding has to be appended above
        // this call.
        Meta::RegisterBindingContract({"UI.Mailbox.Mailbox", ui, SocialAsset(MB::Mailbox::kTemplate), b});
    }
    {
        // The row is a template of its own, whose path constant sits on MailboxScroll, the type
        // both list components share. A changed row path therefore concerns mails and notices
        // alike. Title and remaining time are bound to plain Text here, whereas the mailbox's own
        // TitleText is a UI.LocalizedText.
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.MailboxRow"},
                                     {"TitleText", "Text"},
                                     {"RemainTimeText", "Text"},
                                     {"RewardContent", "RectTransform"},
                                     {"AlreadyRead", ""},
                                     {"MailIconSlot", "RectTransform"},
                                     {"FX_MailGlow_A", ""},
                                     {"FX_MailGlow_B", ""}};
        // The button is a child named "Button", giving "Button" and "Button/ButtonPanel/Touch";
        // the row's root holds only the MailboxRow component.
        SocialButton(b, "Button");
        Meta::RegisterBindingContract({"UI.Mailbox.MailboxRow", ui, SocialAsset(MB::MailboxScroll::kRowTemplate), b});
    }
    {
        // The reward button's label is listed separately because SocialButton covers only the
        // button and its touch panel, not the text next to it.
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
        // The link button is nested one level down, so GoToLinkButtonObject is listed as a plain
        // object above and the button as its child. Renaming the object means changing both
        // strings.
        SocialButton(b, "GoToLinkButtonObject/LinkButton");
        SocialButton(b, "GetRewardButton");
        SocialButton(b, "CloseButton");
        // The type name is that of MailDetailInfo, but the template path comes from
        // MailDetailInfoPopupHelper.
        Meta::RegisterBindingContract({"UI.Mailbox.MailDetailInfo", ui, SocialAsset(MB::MailDetailInfoPopupHelper::kTemplate), b});
    }
    {
        // The smallest of the mail contracts: a root, a localized message and two buttons, six
        // bindings once the helper has added its four.
        std::vector<Meta::Binding> b{{"", "UI.Mailbox.MailboxDeleteMessageAlertPopup"}, {"Message", "UI.LocalizedText"}};
        SocialButton(b, "ConfirmButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract(
            {"UI.Mailbox.MailboxDeleteMessageAlertPopup", ui, SocialAsset(MB::MailboxDeleteMessageAlertPopup::kTemplate), b});
    }
    {
        // The mail button of the currency board on the hub, where the mail's tutorial shows it.
        const std::string entry = "GameObject/ValuBoard/Board/Mail";
        // Unlike the contracts above, the component does not sit at the template's root but deep
        // inside a larger scene template, so every path starts with the entry prefix and none is
        // empty.
        std::vector<Meta::Binding> b{{entry, "UI.MailBoxEntryPoint"}, {entry + "/NormalPanel", ""}};
        // Written by hand because the touch area of this button is at "Panel/Touch"; SocialButton
        // would bind "ButtonPanel/Touch" instead.
        b.push_back({entry + "/NormalPanel/Mail", "UI.ButtonComponents.BaseButton"});
        b.push_back({entry + "/NormalPanel/Mail/Panel/Touch", "UI.TouchPanel"});
        Meta::RegisterBindingContract({"UI.MailBoxEntryPoint", ui, SocialAsset("SceneUI/BattleSceneUI"), b});
    }
}

// Registers the chat components by the names RegisterChatContracts uses. Apart from the row height
// of the message list they consist of references only, so the other registrations need no hooks.
void RegisterChatTemplateTypes() {
    namespace C = UI::Chat;
    // The key "ChatMsgList" fills the member ChatMsgListRef, the one entry of this table where the
    // two names differ. The key is what the authored data contains, so it must not be changed to
    // follow the member.
    RegisterSocialRefs<C::ChatConsole>("UI.Chat.ChatConsole",
                                       {{"ChatInputField", &C::ChatConsole::ChatInputField},
                                        {"ChatMsgList", &C::ChatConsole::ChatMsgListRef},
                                        {"LocalChannelToggleTitleText", &C::ChatConsole::LocalChannelToggleTitleText},
                                        {"LocalChannelToggle", &C::ChatConsole::LocalChannelToggle},
                                        {"GlobalChannelToggle", &C::ChatConsole::GlobalChannelToggle},
                                        {"ChattingButton", &C::ChatConsole::ChattingButton},
                                        {"CloseButton", &C::ChatConsole::CloseButton}});
    // RowHeight starts from 72 when it is read and is always written back, like the numbers of the
    // mail components.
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

// Two templates are covered: the lobby, which contains the console together with its message list
// and the recent message line, and the separate bubble used as a chat row.
void RegisterChatContracts() {
    const char* ui = "ui";
    {
        // The console in the lobby; the chatting step guide finds the talk and close buttons by
        // these paths.
        const std::string c = "ChattingConsolePanel/ChattingConsole";
        // Common parent of the open and close buttons, kept in one place so that both move
        // together if the hierarchy changes.
        const std::string talk = c + "/MainPanel/GameObject/ChetOpen/TalkBtn";
        // Three components share this one contract: ChatConsole, ChatMsgList and ChatRecentMessage
        // all live inside the lobby template. The recent message line lies beside the console and
        // not under it, which is why its paths do not use the console prefix.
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
        // The button object is itself called TogglePanel here, yet it is built like an ordinary
        // button, so its touch panel is expected at
        // ".../TalkBtn/Talk/TogglePanel/ButtonPanel/Touch".
        SocialButton(b, talk + "/Talk/TogglePanel");
        SocialButton(b, talk + "/Close");
        Meta::RegisterBindingContract({"UI.Chat.ChatConsole", ui, SocialAsset("MainLobby/MainLobby"), b});
    }
    // A bubble has no buttons, so nothing has to be appended and the bindings can be passed
    // inline.
    Meta::RegisterBindingContract({"UI.Chat.ChatMsgBubble", ui, SocialAsset(UI::Chat::kChatRowPath),
                                   {{"", "UI.Chat.ChatMsgBubble"},
                                    {"AccountIconSlot", "RectTransform"},
                                    {"NameText", "Text"},
                                    {"SelfFrame", ""},
                                    {"TimeText", "Text"},
                                    {"MsgText", "Text"}}});
}

// ---- friends ----

void RegisterFriendTemplateTypes() {
    namespace S = UI::Social;
    namespace M = UI::Social::ManageFriendTabComponents;
    // The menu holds references to its two tabs and their toggles; the content of each tab belongs
    // to the tab's own component, registered further down. Menu fields travel through the same
    // pair of hooks as in the mailbox.
    RegisterSocialRefs<S::FriendMenu>(
        "UI.FriendMenu",
        {{"MyFriendTab", &S::FriendMenu::MyFriendTab},
         {"ManageFriendTab", &S::FriendMenu::ManageFriendTab},
         {"MyFriendToggle", &S::FriendMenu::MyFriendToggle},
         {"ManageFriendToggle", &S::FriendMenu::ManageFriendToggle},
         {"CloseButton", &S::FriendMenu::CloseButton}},
        [](ComponentFields& f, S::FriendMenu& m) { ReadMenuUIFields(f, m); }, [](const S::FriendMenu& m, json& out) { WriteMenuUIFields(m, out); });
    // One row type holds the buttons for every kind of list entry, grouped in panels: friend
    // actions, request, cancel request, and accept or reject. The panels are referenced apart from
    // the buttons inside them, so a whole group can be addressed at once.
    RegisterSocialRefs<S::FriendRow>("UI.FriendMenuComponents.FriendRow",
                                     {{"AccountIconBase", &S::FriendRow::AccountIconBase},
                                      {"NicknameText", &S::FriendRow::NicknameText},
                                      {"AccountLevelText", &S::FriendRow::AccountLevelText},
                                      {"AccountPowerText", &S::FriendRow::AccountPowerText},
                                      {"FieldProgressText", &S::FriendRow::FieldProgressText},
                                      {"FriendButtonSetPanel", &S::FriendRow::FriendButtonSetPanel},
                                      {"SendPointButton", &S::FriendRow::SendPointButton},
                                      {"ReceivePointButton", &S::FriendRow::ReceivePointButton},
                                      {"BattleButton", &S::FriendRow::BattleButton},
                                      {"RequestButtonPanel", &S::FriendRow::RequestButtonPanel},
                                      {"RequestButton", &S::FriendRow::RequestButton},
                                      {"CancelRequestButtonPanel", &S::FriendRow::CancelRequestButtonPanel},
                                      {"CancelRequestButton", &S::FriendRow::CancelRequestButton},
                                      {"ProcessReceivedRequestButtonSetPanel", &S::FriendRow::ProcessReceivedRequestButtonSetPanel},
                                      {"AcceptRequestButton", &S::FriendRow::AcceptRequestButton},
                                      {"RejectRequestButton", &S::FriendRow::RejectRequestButton},
                                      {"RowButton", &S::FriendRow::RowButton}});
    // Registers one list panel type. The tag argument exists only so that the generic lambda can
    // deduce T; its value is never used, which is why callers may pass a null pointer. Any type
    // with ListPanel, RowHeight and Gap members fits, and no common base class is needed.
    auto listPanel = [](const char* type, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        Meta::RegisterComponent<T>(
            type,
            [](ComponentFields& f, T& p) {
                p.ListPanel = f.Ref("ListPanel");
                // All five list panels share these starting values, 104 for the row height and 8
                // for the gap, so changing one here changes it for every friend list whose data
                // leaves the key out.
                p.RowHeight = f.Float("RowHeight", 104);
                p.Gap = f.Float("Gap", 8);
            },
            [](const T& p, json& out) {
                PutRef(out, "ListPanel", p.ListPanel);
                out["RowHeight"] = p.RowHeight;
                out["Gap"] = p.Gap;
            });
    };
    // The cast gives the null pointer a type to deduce from; a bare nullptr would not match the
    // auto* parameter and would not compile.
    listPanel("UI.FriendMenuComponents.M1MyFriendListPanel", static_cast<S::M1MyFriendListPanel*>(nullptr));
    listPanel("UI.FriendMenuComponents.M1ReceivedRequestListPanel", static_cast<M::M1ReceivedRequestListPanel*>(nullptr));
    listPanel("UI.FriendMenuComponents.M1RequestListPanel", static_cast<M::M1RequestListPanel*>(nullptr));
    listPanel("UI.FriendMenuComponents.M1RecommandFriendListPanel", static_cast<M::M1RecommandFriendListPanel*>(nullptr));
    listPanel("UI.FriendMenuComponents.M1SearchResultListPanel", static_cast<M::M1SearchResultListPanel*>(nullptr));
    // The three count panels have the same single field but separate type names, so a contract can
    // tell which count belongs at which path.
    RegisterSocialRefs<S::FriendCountTextPanel>("UI.FriendMenuComponents.FriendCountTextPanel", {{"Text", &S::FriendCountTextPanel::Text}});
    RegisterSocialRefs<S::SentRequestCountTextPanel>("UI.FriendMenuComponents.SentRequestCountTextPanel", {{"Text", &S::SentRequestCountTextPanel::Text}});
    RegisterSocialRefs<S::ReceivedRequestCountTextPanel>("UI.FriendMenuComponents.ReceivedRequestCountTextPanel",
                                                         {{"Text", &S::ReceivedRequestCountTextPanel::Text}});
    RegisterSocialRefs<S::MyFriendTab>("UI.FriendMenuComponents.MyFriendTab",
                                       {{"FriendCountTextPanel", &S::MyFriendTab::FriendCountTextPanel},
                                        {"PointText", &S::MyFriendTab::PointText},
                                        {"MyFriendListPanel", &S::MyFriendTab::MyFriendListPanel},
                                        {"NoFriendsAlarmPanel", &S::MyFriendTab::NoFriendsAlarmPanel},
                                        {"ReceivedPointsText", &S::MyFriendTab::ReceivedPointsText},
                                        {"SendAndReceiveAllPointsButton", &S::MyFriendTab::SendAndReceiveAllPointsButton}});
    // The four sub-tab toggles and the default toggle are plain references. The mapping from
    // sub-tab type to sub-tab object is a list, which the table cannot express, so the hooks parse
    // and write it by hand.
    RegisterSocialRefs<S::ManageFriendTab>(
        "UI.FriendMenuComponents.ManageFriendTab",
        {{"DefaultSubTabToggle", &S::ManageFriendTab::DefaultSubTabToggle},
         {"RecommandFriendToggle", &S::ManageFriendTab::RecommandFriendToggle},
         {"SearchFriendToggle", &S::ManageFriendTab::SearchFriendToggle},
         {"RequestListToggle", &S::ManageFriendTab::RequestListToggle},
         {"RequestReceivedToggle", &S::ManageFriendTab::RequestReceivedToggle}},
        [](ComponentFields& f, S::ManageFriendTab& t) {
            // An absent key counts as an empty list, so a tab without sub-tabs loads without
            // error. The conditional mixes an existing value with a temporary, so its result is a
            // temporary too, which the const reference keeps alive to the end of the hook. The
            // spelling "SutTabContainers" is the authored key and must be kept.
            const json& list = f.json().contains("SutTabContainers") ? f.json()["SutTabContainers"] : json::array();
            // A key that is present but holds something else, null included, is reported and not
            // treated as empty. The steps below count on Fail not returning to them.
            if (!list.is_array()) f.Fail("SutTabContainers is not a list");
            for (const json& entry : list) {
                // The object test has to come first, because value() throws on anything that is
                // not an object. An absent key yields a null json, which is neither integer nor
                // string, so absent and wrongly typed fields are reported by the same message. A
                // number such as 1.0 is rejected as well, since it is stored as a float.
                if (!entry.is_object() || !entry.value("SubTabType", json()).is_number_integer() || !entry.value("SubTab", json()).is_string())
                    f.Fail("a SutTabContainers entry needs an integer SubTabType and a SubTab path");
                const int type = entry["SubTabType"].get<int>();
                // Checked before the cast to the enum, so no value outside 0 to 3 reaches
                // SubTabType: 3 passes, while 4 stops with "SubTabType 4 is not a sub-tab". A
                // further sub-tab type needs this bound raised too.
                if (type < 0 || type > 3) f.Fail("SubTabType " + std::to_string(type) + " is not a sub-tab");
                // Entries are appended in authored order, and a type listed twice gives two
                // entries.
                t.SutTabContainers.push_back({static_cast<M::SubTabType>(type), Engine::ObjectRef{entry["SubTab"].get<std::string>(), true}});
            }
        },
        [](const S::ManageFriendTab& t, json& out) {
            // Starts as an explicit array, so that a tab without entries is saved as [] and not as
            // null; the reader would refuse null as not being a list.
            json list = json::array();
            // The enum goes out as its integer, the form the reader demands. An entry of type 2
            // with path "A/B" becomes {"SubTabType": 2, "SubTab": "A/B"}; of the reference only
            // the path is stored.
            for (const auto& e : t.SutTabContainers) list.push_back({{"SubTabType", static_cast<int>(e.SubTabType)}, {"SubTab", e.SubTab.path}});
            out["SutTabContainers"] = list;
        });
    // RefreshCooltime is the only field outside the reference table, read with 3 as its starting
    // value.
    RegisterSocialRefs<M::RecommandFriendTab>(
        "UI.FriendMenuComponents.ManageFriendTabComponents.RecommandFriendTab",
        {{"FriendCountTextPanel", &M::RecommandFriendTab::FriendCountTextPanel},
         {"NoFriendsAlarmPanel", &M::RecommandFriendTab::NoFriendsAlarmPanel},
         {"RecommandFriendListPanel", &M::RecommandFriendTab::RecommandFriendListPanel},
         {"RefreshButton", &M::RecommandFriendTab::RefreshButton}},
        [](ComponentFields& f, M::RecommandFriendTab& t) { t.RefreshCooltime = f.Float("RefreshCooltime", 3); },
        [](const M::RecommandFriendTab& t, json& out) { out["RefreshCooltime"] = t.RefreshCooltime; });
    RegisterSocialRefs<M::SearchFriendTab>(
        "UI.FriendMenuComponents.ManageFriendTabComponents.SearchFriendTab",
        {{"NoSearchResultAlarmPanel", &M::SearchFriendTab::NoSearchResultAlarmPanel},
         {"FriendCountTextPanel", &M::SearchFriendTab::FriendCountTextPanel},
         {"SearchResultListPanel", &M::SearchFriendTab::SearchResultListPanel},
         {"KeywordInputField", &M::SearchFriendTab::KeywordInputField},
         {"SearchButton", &M::SearchFriendTab::SearchButton}},
        [](ComponentFields& f, M::SearchFriendTab& t) {
            // Starts from 16 and passes 1 and 256 as the accepted range, so the limit can be
            // neither zero nor negative. The search cooldown below starts from 3, like the refresh
            // cooldown of the recommendation tab.
            t.MAX_KEYWORD_LENGTH = f.Int("MAX_KEYWORD_LENGTH", 16, 1, 256);
            t.SearchCooltime = f.Float("SearchCooltime", 3);
        },
        [](const M::SearchFriendTab& t, json& out) {
            out["MAX_KEYWORD_LENGTH"] = t.MAX_KEYWORD_LENGTH;
            out["SearchCooltime"] = t.SearchCooltime;
        });
    // References only. Its list panel goes under the key "FriendListPanel", while the received
    // requests tab calls its own "ReceivedRequestListPanel", so the two tables cannot be copied
    // from one another unchanged.
    RegisterSocialRefs<M::RequestListTab>("UI.FriendMenuComponents.ManageFriendTabComponents.RequestListTab",
                                          {{"FriendListPanel", &M::RequestListTab::FriendListPanel},
                                           {"NoRequestsAlarmPanel", &M::RequestListTab::NoRequestsAlarmPanel},
                                           {"FriendCountTextPanel", &M::RequestListTab::FriendCountTextPanel},
                                           {"SentRequestCountTextPanel", &M::RequestListTab::SentRequestCountTextPanel}});
    RegisterSocialRefs<M::ReceivedRequestTab>("UI.FriendMenuComponents.ManageFriendTabComponents.ReceivedRequestTab",
                                              {{"FriendCountTextPanel", &M::ReceivedRequestTab::FriendCountTextPanel},
                                               {"ReceivedRequestCountTextPanel", &M::ReceivedRequestTab::ReceivedRequestCountTextPanel},
                                               {"ReceivedRequestListPanel", &M::ReceivedRequestTab::ReceivedRequestListPanel},
                                               {"NoReceivedRequestsAlarmPanel", &M::ReceivedRequestTab::NoReceivedRequestsAlarmPanel},
                                               {"AcceptAllRequestButton", &M::ReceivedRequestTab::AcceptAllRequestButton},
                                               {"RejectAllRequestButton", &M::ReceivedRequestTab::RejectAllRequestButton}});
    // The component has no authored fields, so both hooks are empty. It still has to be registered
    // under its name, because the friend menu contract binds that name to the keyword input.
    Meta::RegisterComponent<S::SearchNickNameInputField>(
        "UI.SearchNickNameInputField", [](ComponentFields&, S::SearchNickNameInputField&) {}, [](const S::SearchNickNameInputField&, json&) {});
    // RequestFriendButtonText is referenced apart from the button it labels, and the contract
    // accordingly lists the label's path as well. Being a modal, the popup adds the modal fields
    // through its hooks.
    RegisterSocialRefs<S::UserInfoPopup>(
        "UI.UserInfoPopup",
        {{"AccountIconBase", &S::UserInfoPopup::AccountIconBase},
         {"NicknameText", &S::UserInfoPopup::NicknameText},
         {"AccountLevelText", &S::UserInfoPopup::AccountLevelText},
         {"AccountPowerText", &S::UserInfoPopup::AccountPowerText},
         {"FieldProgressText", &S::UserInfoPopup::FieldProgressText},
         {"GreetingMessageText", &S::UserInfoPopup::GreetingMessageText},
         {"LanguageText", &S::UserInfoPopup::LanguageText},
         {"UnfriendButtonPanel", &S::UserInfoPopup::UnfriendButtonPanel},
         {"UnfriendButton", &S::UserInfoPopup::UnfriendButton},
         {"RequestFriendButtonPanel", &S::UserInfoPopup::RequestFriendButtonPanel},
         {"RequestFriendButton", &S::UserInfoPopup::RequestFriendButton},
         {"RequestFriendButtonText", &S::UserInfoPopup::RequestFriendButtonText},
         {"CloseButton", &S::UserInfoPopup::CloseButton}},
        [](ComponentFields& f, S::UserInfoPopup& p) { ReadModalUIFields(f, p); }, [](const S::UserInfoPopup& p, json& out) { WriteModalUIFields(p, out); });
}

// Covers three templates: the whole friend menu with all its tabs, the row shown in its lists, and
// the profile popup. Tabs and sub-tabs have no contract of their own; their bindings are part of
// the menu's list.
void RegisterFriendContracts() {
    const char* ui = "ui";
    {
        // The recommendation sub-tab is found by the tutorial under the menu's path
        // ".../Friend/MainPanel/MenuContents/FriendManage/FriendRequest".
        const std::string tabs = "MainPanel/Tabs/", c = "MainPanel/MenuContents/", my = c + "MyFriend/", m = c + "FriendManage/";
        // The prefixes end in a slash and serve for children only, so a tab itself is written c +
        // "MyFriend" and its content my + "...". For example m + "FriendRequest" gives
        // "MainPanel/MenuContents/FriendManage/FriendRequest". Object and type names do not always
        // agree: that path carries RecommandFriendTab. The keyword input is listed twice because
        // it needs both InputField and UI.SearchNickNameInputField.
        std::vector<Meta::Binding> b{{"", "UI.FriendMenu"},
                                     {"TitleText", "UI.LocalizedText"},
                                     {tabs + "MyFriendToggle", "UI.ButtonComponents.BaseToggle"},
                                     {tabs + "MyFriendToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {tabs + "ManageFriendToggle", "UI.ButtonComponents.BaseToggle"},
                                     {tabs + "ManageFriendToggle/TogglePanel/Touch", "UI.TouchPanel"},
                                     {c + "MyFriend", "UI.FriendMenuComponents.MyFriendTab"},
                                     {my + "FriendCountTextPanel", "UI.FriendMenuComponents.FriendCountTextPanel"},
                                     {my + "FriendCountTextPanel/Text", "UI.LocalizedText"},
                                     {my + "PointBoard/PointText", "Text"},
                                     {my + "ReceivedPointsBoard/ReceivedPointsText", "UI.LocalizedText"},
                                     {my + "FriendList", "UI.FriendMenuComponents.M1MyFriendListPanel"},
                                     {my + "FriendList/Viewport/Content", "RectTransform"},
                                     {my + "NoFriendsAlarmPanel", ""},
                                     {c + "FriendManage", "UI.FriendMenuComponents.ManageFriendTab"},
                                     {m + "FriendRequest", "UI.FriendMenuComponents.ManageFriendTabComponents.RecommandFriendTab"},
                                     {m + "FriendRequest/FriendList", "UI.FriendMenuComponents.M1RecommandFriendListPanel"},
                                     {m + "FriendRequest/NoFriendsAlarmPanel", ""},
                                     {m + "FriendRequest/FriendCountTextPanel", "UI.FriendMenuComponents.FriendCountTextPanel"},
                                     {m + "FriendSearch", "UI.FriendMenuComponents.ManageFriendTabComponents.SearchFriendTab"},
                                     {m + "FriendSearch/KeywordInputField", "InputField"},
                                     {m + "FriendSearch/KeywordInputField", "UI.SearchNickNameInputField"},
                                     {m + "FriendSearch/FriendList", "UI.FriendMenuComponents.M1SearchResultListPanel"},
                                     {m + "FriendSearch/NoSearchResultAlarmPanel", ""},
                                     {m + "FriendSearch/FriendCountTextPanel", "UI.FriendMenuComponents.FriendCountTextPanel"},
                                     {m + "RequestList", "UI.FriendMenuComponents.ManageFriendTabComponents.RequestListTab"},
                                     {m + "RequestList/FriendList", "UI.FriendMenuComponents.M1RequestListPanel"},
                                     {m + "RequestList/NoRequestsAlarmPanel", ""},
                                     {m + "RequestList/FriendCountTextPanel", "UI.FriendMenuComponents.FriendCountTextPanel"},
                                     {m + "RequestList/SentRequestCountTextPanel", "UI.FriendMenuComponents.SentRequestCountTextPanel"},
                                     {m + "ReceivedRequest", "UI.FriendMenuComponents.ManageFriendTabComponents.ReceivedRequestTab"},
                                     {m + "ReceivedRequest/FriendList", "UI.FriendMenuComponents.M1ReceivedRequestListPanel"},
                                     {m + "ReceivedRequest/NoReceivedRequestsAlarmPanel", ""},
                                     {m + "ReceivedRequest/FriendCountTextPanel", "UI.FriendMenuComponents.FriendCountTextPanel"},
                                     {m + "ReceivedRequest/ReceivedRequestCountTextPanel", "UI.FriendMenuComponents.ReceivedRequestCountTextPanel"}};
        // Adds two bindings for each of the four sub-tab toggles, eight in all, the first being m
        // + "SubTabs/RecommandFriendToggle". The names equal the reference keys of
        // ManageFriendTab; DefaultSubTabToggle has no path of its own here. Mind the word order:
        // the toggle is RequestReceivedToggle, the sub-tab's object ReceivedRequest.
        for (const char* t : {"RecommandFriendToggle", "SearchFriendToggle", "RequestListToggle", "RequestReceivedToggle"}) {
            b.push_back({m + "SubTabs/" + t, "UI.ButtonComponents.BaseToggle"});
            b.push_back({m + "SubTabs/" + t + "/TogglePanel/Touch", "UI.TouchPanel"});
        }
        // The action buttons are bound as DarkableButton, each below the tab it acts on; only the
        // menu's close button lies at the root and takes the default type.
        SocialButton(b, my + "SendAndReceiveAllPointsButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, m + "FriendRequest/RefreshButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, m + "FriendSearch/SearchButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, m + "ReceivedRequest/AcceptAllRequestButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, m + "ReceivedRequest/RejectAllRequestButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.FriendMenu", ui, SocialAsset(UI::Social::kFriendMenuPath), b});
    }
    {
        // The four button panels are bound as plain objects, and the buttons inside them follow
        // below with the panel's name as a prefix. A renamed panel has to be changed in both
        // places.
        std::vector<Meta::Binding> b{{"", "UI.FriendMenuComponents.FriendRow"},
                                     {"AccountIconBase", "RectTransform"},
                                     {"NicknameText", "Text"},
                                     {"AccountLevelText", "Text"},
                                     {"AccountPowerText", "Text"},
                                     {"FieldProgressText", "Text"},
                                     {"FriendButtonSetPanel", ""},
                                     {"RequestButtonPanel", ""},
                                     {"CancelRequestButtonPanel", ""},
                                     {"ProcessReceivedRequestButtonSetPanel", ""}};
        // RowButton lies directly under the root, outside the four panels, so it does not depend
        // on which of them is shown.
        SocialButton(b, "RowButton");
        SocialButton(b, "FriendButtonSetPanel/SendPointButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "FriendButtonSetPanel/ReceivePointButton", "UI.ButtonComponents.DarkableButton");
        // Battle, cancel, accept and reject use the default BaseButton, while sending, receiving
        // and requesting need a DarkableButton; a template with the other type at these paths
        // would not match the contract.
        SocialButton(b, "FriendButtonSetPanel/BattleButton");
        SocialButton(b, "RequestButtonPanel/RequestButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "CancelRequestButtonPanel/CancelRequestButton");
        SocialButton(b, "ProcessReceivedRequestButtonSetPanel/AcceptRequestButton");
        SocialButton(b, "ProcessReceivedRequestButtonSetPanel/RejectRequestButton");
        Meta::RegisterBindingContract({"UI.FriendMenuComponents.FriendRow", ui, SocialAsset(UI::Social::kFriendRowPath), b});
    }
    {
        // Progress, greeting and language texts sit inside board objects, unlike the other texts,
        // which are direct children of the root. The field progress path thus differs from the one
        // in FriendRow, although both components use the same key for it.
        std::vector<Meta::Binding> b{{"", "UI.UserInfoPopup"},
                                     {"AccountIconBase", "RectTransform"},
                                     {"NicknameText", "Text"},
                                     {"AccountLevelText", "Text"},
                                     {"AccountPowerText", "Text"},
                                     {"FieldProgressBoard/FieldProgressText", "Text"},
                                     {"GreetingBoard/GreetingMessageText", "Text"},
                                     {"LanguageBoard/LanguageText", "Text"},
                                     {"UnfriendButtonPanel", ""},
                                     {"RequestFriendButtonPanel", ""},
                                     {"RequestFriendButtonPanel/RequestFriendButton/ButtonPanel/Label", "UI.LocalizedText"}};
        // Unfriend and request each sit in a panel of their own, listed above without a type, so
        // either can be addressed as a group without touching the button.
        SocialButton(b, "UnfriendButtonPanel/UnfriendButton");
        SocialButton(b, "RequestFriendButtonPanel/RequestFriendButton", "UI.ButtonComponents.DarkableButton");
        SocialButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.UserInfoPopup", ui, SocialAsset(UI::Social::kFriendProfilePath), b});
    }
}

}  // namespace

// May be called any number of times and from several places; only the first call does the work.
// The registrations thus do not depend on the order in which static objects of different source
// files are constructed.
void RegisterSocialTemplateTypes() {
    // A local static is initialised once, and since C++11 other threads arriving meanwhile wait
    // for it to finish. If a registration throws, the variable counts as uninitialised and the
    // next call starts again from the mail types.
    static const bool registered = [] {
        RegisterMailTemplateTypes();
        RegisterMailContracts();
        RegisterChatTemplateTypes();
        RegisterChatContracts();
        RegisterFriendTemplateTypes();
        RegisterFriendContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Social
