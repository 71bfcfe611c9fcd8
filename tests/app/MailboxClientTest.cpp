// Mail in the client: against the local game server, the player taps the currency board's mail button, the mail box opens over the
// server's mail list, and receive-all takes the one mail that can be received now: its item and
// gold reach the account through the reply's change lists, and the mail shows as received.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/Mailbox.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

using MailboxClient = LocalServerRun;

std::int64_t HeldItem(WorldContext& w, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(w, itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : -1;
}

double ReceivedAt(WorldContext& w, const std::string& msgID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(w, msgID);
    return e != nullptr && e->hasWorldMsgMgrMsgState() ? e->worldMsgMgrMsgState().RcvTime : -1;
}

TEST_F(MailboxClient, ThePlayerReceivesAMailAndItsAttachmentsReachTheAccount) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);

    enum class Step { TapMail, WaitBox, TapReceiveAll, WaitReceived, Done };
    Step step = Step::TapMail;
    int wait = 0, frames = 0;
    AppTest::FramePress press;
    std::int64_t itemsBefore = -1, itemsAfter = -1;
    double received = -1, expiredReceived = -1;
    bool boxOpened = false;
    auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        UIBattle* hub = view.ui->Hub();
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        if (++frames > 20000) return false;
        WorldContext& w = view.contexts.world();
        switch (step) {
            case Step::TapMail: {
                Engine::SceneObject* entry = UI::FindDeep(*hub->gameObject(), "MailBoxEntry");
                Engine::SceneObject* button = entry != nullptr ? entry->Find("Panel/MailButton/ButtonPanel/Touch") : nullptr;
                if (button == nullptr || !button->activeInHierarchy()) return true;
                itemsBefore = HeldItem(w, "HOLY_BRANCH");
                tap(*button);
                step = Step::WaitBox;
                return true;
            }
            case Step::WaitBox: {
                auto* box = hub->IsWindowOfTypeObject<UI::Mailbox::Mailbox>();
                if (box == nullptr) return true;
                boxOpened = true;
                step = Step::TapReceiveAll;
                return true;
            }
            case Step::TapReceiveAll: {
                auto* box = hub->IsWindowOfTypeObject<UI::Mailbox::Mailbox>();
                Engine::SceneObject* button = box != nullptr ? box->gameObject()->Find("ReceiveAllMailto1Button/ButtonPanel/Touch") : nullptr;
                if (button == nullptr) return false;
                // The buttons' shared block after the first tap passes in real time first.
                if (UI::ButtonComponents::BaseButton::IsBlocked()) return true;
                tap(*button);
                step = Step::WaitReceived;
                return true;
            }
            case Step::WaitReceived:
                if (ReceivedAt(w, "m-0003") <= 0) return true;
                itemsAfter = HeldItem(w, "HOLY_BRANCH");
                received = ReceivedAt(w, "m-0003");
                expiredReceived = ReceivedAt(w, "m-0001");
                step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    {
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_TRUE(boxOpened) << "the mail button opens the mail box";
    ASSERT_EQ(step, Step::Done);
    EXPECT_GT(received, 0);
    // The mail's five branches are added to the ten held; the expired mail stays unreceived.
    EXPECT_EQ(itemsBefore, 10);
    EXPECT_EQ(itemsAfter, 15);
    EXPECT_EQ(expiredReceived, 0);
}

}  // namespace
