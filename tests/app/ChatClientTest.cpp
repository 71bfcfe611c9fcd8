// Chat in the client: with the local chat server beside the local game server, the player opens
// the lobby's chat, the console joins its channel, and a message typed into the input field goes
// out through the chat server and comes back as a bubble on that channel, its size tags gone.
#include "ChatRelayServer.h"
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/Chat.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// The chat server belongs to the fixture, not to the test's client, so its Clients() and Relayed()
// can still be read once the client is gone. It is made when ChatPort() is called; a second call
// would replace it and lose those counts.
struct ChatClient : LocalServerRun {
    std::unique_ptr<zrtools::ChatRelayServer> chat;
    int ChatPort() override {
        chat = std::make_unique<zrtools::ChatRelayServer>();
        return chat->Port();
    }
    // The chat opens from the first zone, where the account starts.
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/localchat/ChatUnlock.json"}; }
};

// A missing child, a child without a Text and an empty text all give an empty string, which
// WaitBubble takes as "no message yet".
std::string RowText(Engine::SceneObject& row, const char* child) {
    Engine::SceneObject* o = row.Find(child);
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
}

// The test is a state machine run from the end-of-frame callback: each case either finds its
// condition unmet and returns true to look again later, or acts and moves step on. The callback
// returns false when done or out of looks.
TEST_F(ChatClient, AMessageTypedInTheLobbyChatComesBackOnItsChannel) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);

    enum class Step { TapOpen, WaitChannel, TapInput, Type, WaitBubble, Done };
    Step step = Step::TapOpen;
    int wait = 0, frames = 0;
    AppTest::FramePress press;
    // These are copies, since the scene and World they are read from belong to the client, which
    // is destroyed before the checks.
    std::string channel, shownText, shownName, worldChannel;
    bool selfFrame = false, consoleSeen = false;
    auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        UI::UIBattle* hub = view.ui->Hub();
        // A tap lasts over several frames and feeds the interface itself, so nothing else runs
        // until it ends. The step set when the tap began is therefore acted on only after the
        // release.
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        Engine::InputState input = view.playerInput ? *view.playerInput : Engine::InputState{};
        if (step == Step::Type) input.textInput = "hello <size=40>world</size>\n";
        view.ui->ProcessInput(input, kScreen);
        // Moving on at once limits the text to one frame's input; staying in Type would enter it
        // again on the next frame.
        if (step == Step::Type) {
            step = Step::WaitBubble;
            return true;
        }
        // Only frames with a hub in the Play state count towards wait, and every third one gets
        // through: 1 and 2 return, 3 resets it and looks.
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        // After 20000 looks the run ends with step short of Done, and the assertion below names
        // the step it stuck at.
        if (++frames > 20000) return false;
        Engine::SceneObject* console = UI::FindDeep(*hub->gameObject(), "ChattingConsole");
        auto* c = console != nullptr ? console->GetComponent<UI::Chat::ChatConsole>() : nullptr;
        switch (step) {
            case Step::TapOpen: {
                Engine::SceneObject* opener = UI::FindDeep(*hub->gameObject(), "OpenChattingConsoleButton");
                Engine::SceneObject* touch = opener != nullptr ? opener->Find("ButtonPanel/Touch") : nullptr;
                if (touch == nullptr || !touch->activeInHierarchy()) return true;
                tap(*touch);
                step = Step::WaitChannel;
                return true;
            }
            case Step::WaitChannel:
                consoleSeen = c != nullptr && console->activeInHierarchy();
                if (c == nullptr || !console->activeInHierarchy() || !c->Channel) return true;
                channel = *c->Channel;
                step = Step::TapInput;
                return true;
            case Step::TapInput:
                tap(*console->Find("MainPanel/InputField"));
                step = Step::Type;
                return true;
            case Step::Type: return true;
            case Step::WaitBubble: {
                Engine::SceneObject* content = console->Find("MainPanel/ChatMsgList/Viewport/Content");
                // Inactive rows and rows without a bubble are passed over; among several bubbles
                // the last child's values stay.
                for (const auto& row : content->children()) {
                    if (!row->activeSelf() || row->GetComponent<UI::Chat::ChatMsgBubble>() == nullptr) continue;
                    shownText = RowText(*row, "MsgText");
                    shownName = RowText(*row, "NameText");
                    selfFrame = row->Find("SelfFrame")->activeSelf();
                }
                if (shownText.empty()) return true;
                for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldChatMessage()))
                    worldChannel = e->worldChatMessage().Value->Channel();
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    {
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_EQ(step, Step::Done) << "at step " << static_cast<int>(step) << ", console shown: " << consoleSeen << ", chat clients: " << chat->Clients();
    EXPECT_EQ(channel, "lang_en_1");
    EXPECT_EQ(shownText, "hello world");
    EXPECT_EQ(worldChannel, channel);
    EXPECT_TRUE(selfFrame) << "the player's own message";
    EXPECT_FALSE(shownName.empty());
    // Exactly one relay shows that the typed line went out once.
    EXPECT_EQ(chat->Relayed(), 1u);
}

}  // namespace
