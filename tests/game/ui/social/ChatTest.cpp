// The lobby's chat through the hub: the console opened by the lobby's chat button, typing cut to
// the game data's length, the send without size tags on the console's channel (and nothing sent
// without a channel), the message list held back for a sender still loading and rebuilt on a
// channel switch, a bubble's portrait opening the profile popup, and the recent-message strip.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/meta/TextService.h"
#include "game/protocol/SocialReplies.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/social/Chat.h"
#include "game/ui/social/ChatText.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFriends.h"

#include <map>

namespace {

using UI::Chat::ChatConsole;
using UI::Chat::ChatMsgBubble;

class ChatScreen : public BattleScreenTest::ScreenFixture {
protected:
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.contexts = &rig.contexts;
            env.world = rig.facade.get();
            env.assets = assets.get();
            env.openChatChannel = [this](const std::string& category) -> std::optional<std::string> {
                auto it = open.find(category);
                return it != open.end() ? std::optional<std::string>(it->second) : std::nullopt;
            };
            env.sendChat = [this](const std::string& channel, const std::string& text) {
                if (!sendWorks) return false;
                sent.push_back(channel + "|" + text);
                return true;
            };
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.chatChannelNo = [](const std::string&) { return std::optional<int>(3); };
            env.pushModal = [this](const std::string& path) -> Engine::SceneObject* {
                pushed.push_back(path);
                return hub->gameObject();
            };
            env.initProfilePopup = [this](Engine::SceneObject&, const std::string& id) { profiles.push_back(id); };
        });
        texts.Add("CHAT_CHANNEL_NAME_LANG", "{0} #{1}");
        texts.Add("OPTION_LANGUAGE_English", "English");
        // Past the zone that opens the chat.
        rig.w().ReplaceWorldMainDungeonZone(5);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
    }
    Engine::SceneObject* Console() { return UI::FindDeep(*hub->gameObject(), "ChattingConsole"); }
    Engine::SceneObject* OpenConsole() {
        Engine::SceneObject* opener = UI::FindDeep(*hub->gameObject(), "OpenChattingConsoleButton");
        EXPECT_NE(opener, nullptr);
        if (opener == nullptr || !Click(*opener)) return nullptr;
        Frame();
        Engine::SceneObject* console = Console();
        return console != nullptr && console->activeInHierarchy() ? console : nullptr;
    }
    void Type(const std::string& text) {
        input.textInput = text;
        Frame();
    }
    // A message arrives from the chat server; the World takes it on its next step.
    void Arrive(const std::string& guid, const std::string& user, const std::string& channel, const std::string& msg = "m") {
        Q407::Backend::Chat::TcpFormat::Message::ChatMessage m;
        m.guid = guid;
        m.userID = user;
        m.msg = msg;
        m.date = "2026-05-01T10:20:30Z";
        World::TakeReceivedChatMessage(*rig.facade, std::make_shared<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel>(channel, m));
        rig.Frame();
        Frame();
    }
    void Profile(const std::string& user, const std::string& nickname) {
        auto info = std::make_shared<ZR::Res::PlayerInfo>();
        info->plGaUID = user;
        info->nickname = nickname;
        info->portrait = "PORTRAIT_01";
        World::GetSocialUserEntity(*rig.facade, user)->ReplaceWorldSocialPlayerInfo(info);
        rig.Frame();
        Frame();
    }
    // The rows of the list, top to bottom: "name: text".
    std::vector<std::string> Rows() {
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& row : Console()->Find("MainPanel/ChatMsgList/Viewport/Content")->children()) {
            if (!row->activeSelf() || row->GetComponent<ChatMsgBubble>() == nullptr) continue;
            rows.push_back({-row->GetComponent<Engine::RectTransform>()->anchoredPosition.y,
                            row->Find("NameText")->GetComponent<Engine::Text>()->text + ": " +
                                row->Find("MsgText")->GetComponent<Engine::Text>()->text});
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    std::string InputText() { return Console()->Find("MainPanel/InputField")->GetComponent<Engine::InputField>()->text(); }

    std::map<std::string, std::string> open{{"lang", "lang_en_1"}, {"server", "server_1"}};
    std::vector<std::string> sent, pushed, profiles, toasts;
    bool sendWorks = true;
};

TEST_F(ChatScreen, TypingIsCutToTheLengthAndTheSendDropsSizeTags) {
    Engine::SceneObject* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(UI::FindDeep(*hub->gameObject(), "OpenChattingConsoleButton")->activeSelf());
    EXPECT_EQ(console->Find("MainPanel/Channels/LocalChannelToggle/Title")->GetComponent<Engine::Text>()->text, "English #3");
    ASSERT_TRUE(Click(*console->Find("MainPanel/InputField")));
    // "MAX_CHATTING_MESSAGE_LENGTH" is 100: the 101st character is cut off as it is typed.
    Type(std::string(101, 'a'));
    EXPECT_EQ(InputText(), std::string(100, 'a'));
    Type(std::string(100, '\b'));
    EXPECT_EQ(InputText(), "");
    Type("hi <size=40>there</size> <b>you</b>\n");
    EXPECT_EQ(sent, (std::vector<std::string>{"lang_en_1|hi there <b>you</b>"}));
    EXPECT_EQ(InputText(), "");
    // Size tags only: not empty when tested, so sent as an empty text.
    ASSERT_TRUE(Click(*console->Find("MainPanel/InputField")));
    Type("<size=2></size>\n");
    EXPECT_EQ(sent.back(), "lang_en_1|");
}

// A letter with thousands of combining marks is one character to the counter: the field holds
// no more bytes than a message may have. What is sent has no control characters; a send that
// fails keeps the text in the field and says so.
TEST_F(ChatScreen, TheFieldIsBoundInBytesControlsAreStrippedAndAFailedSendKeepsTheText) {
    Engine::SceneObject* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(Click(*console->Find("MainPanel/InputField")));
    std::string marks = "e";
    for (int i = 0; i < 20000; ++i) marks += "\xCC\x81";
    Type(marks);
    EXPECT_LE(InputText().size(), UI::Chat::kMaxMessageBytes);
    EXPECT_EQ(InputText().rfind("e\xCC\x81", 0), 0u);
    Type(std::string(UI::Chat::kMaxMessageBytes, '\b'));
    EXPECT_EQ(InputText(), "");

    Console()->Find("MainPanel/InputField")->GetComponent<Engine::InputField>()->SetTextWithoutNotify("hi\x1B[2J\x07 there");
    Type("\n");
    EXPECT_EQ(sent, (std::vector<std::string>{"lang_en_1|hi[2J there"}));

    sendWorks = false;
    ASSERT_TRUE(Click(*console->Find("MainPanel/InputField")));
    Type("lost?\n");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(InputText(), "lost?");
    EXPECT_EQ(toasts, std::vector<std::string>{"CHAT_SEND_FAILED"});
}

TEST_F(ChatScreen, WithoutAnOpenChannelNothingIsSentAndTheTextStays) {
    open.clear();
    Engine::SceneObject* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->Find("MainPanel/Channels/LocalChannelToggle/Title")->GetComponent<Engine::Text>()->text, "-");
    ASSERT_TRUE(Click(*console->Find("MainPanel/InputField")));
    Type("anyone?\n");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(InputText(), "anyone?");
    Arrive("g1", "gu-a", "lang_en_1");
    Profile("gu-a", "Ann");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ChatScreen, TheListWaitsForASenderAndFollowsTheChannel) {
    Engine::SceneObject* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    Profile("gu-b", "Bob");
    // A sender id the World does not take never gets a profile: it holds nothing back.
    Arrive("g0", "not an id!", "lang_en_1", "dropped");
    Arrive("g1", "gu-a", "lang_en_1", "first");
    Arrive("g2", "gu-b", "lang_en_1", "<b>second</b>");
    Arrive("g3", "gu-b", "server_1", "elsewhere");
    // Ann's profile is not there yet: her message and every later one wait.
    EXPECT_TRUE(Rows().empty());
    Profile("gu-a", "Ann");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann: first", "Bob: <b>second</b>"}));
    // Other players' texts are shown as typed, not read as markup.
    EXPECT_FALSE(console->Find("MainPanel/ChatMsgList/Viewport/Content")->children().back()->Find("MsgText")->GetComponent<Engine::Text>()->richText);

    ASSERT_TRUE(Click(*console->Find("MainPanel/Channels/GlobalChannelToggle")));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob: elsewhere"}));
    ASSERT_TRUE(Click(*console->Find("MainPanel/Channels/LocalChannelToggle")));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann: first", "Bob: <b>second</b>"}));
    // The category already shown keeps its rows.
    auto* c = console->GetComponent<ChatConsole>();
    const Engine::SceneObject* firstRow = console->Find("MainPanel/ChatMsgList/Viewport/Content")->children().front().get();
    c->SetChannel("lang");
    EXPECT_EQ(console->Find("MainPanel/ChatMsgList/Viewport/Content")->children().front().get(), firstRow);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ChatScreen, AnOwnMessageShowsTheOwnNameAndItsPortraitOpensTheProfile) {
    Engine::SceneObject* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    const std::string me = rig.facade->GetUserIDSelf();
    Arrive("g1", me, "lang_en_1", "mine");
    ASSERT_EQ(Rows(), (std::vector<std::string>{rig.facade->GetUserSelfNickname() + ": mine"}));
    Engine::SceneObject* row = console->Find("MainPanel/ChatMsgList/Viewport/Content")->children().front().get();
    EXPECT_TRUE(row->Find("SelfFrame")->activeSelf());
    EXPECT_EQ(row->Find("TimeText")->GetComponent<Engine::Text>()->text.find(':') != std::string::npos, true);
    auto* icon = UI::FindDeep(*row, "AccountIconSlot")->children().front()->GetComponent<UI::Icons::AccountIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Click(*icon->TouchPanelObject()));
    EXPECT_EQ(pushed, (std::vector<std::string>{"Friend/FriendUserInfoPopup"}));
    EXPECT_EQ(profiles, (std::vector<std::string>{me}));
}

TEST_F(ChatScreen, TheRecentStripShowsTheLatestMessageShortened) {
    Engine::SceneObject* strip = UI::FindDeep(*hub->gameObject(), "ChatRecentMessage");
    ASSERT_NE(strip, nullptr);
    Profile("gu-b", "Bob");
    Arrive("g1", "gu-b", "lang_en_1", "short one");
    EXPECT_EQ(strip->Find("MsgText")->GetComponent<Engine::Text>()->text, "short one");
    Arrive("g2", "gu-b", "lang_en_1", "a message longer than sixteen");
    EXPECT_EQ(strip->Find("MsgText")->GetComponent<Engine::Text>()->text, "a message longer...");
    EXPECT_EQ(strip->Find("NameText")->GetComponent<Engine::Text>()->text, "Bob");
    Arrive("g3", "gu-b", "server_1", "not this channel");
    EXPECT_EQ(strip->Find("MsgText")->GetComponent<Engine::Text>()->text, "a message longer...");
}

}  // namespace
