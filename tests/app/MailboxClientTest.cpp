// Mail in the client: against the local game server, the player taps the currency board's mail button, the mail box opens over the
// server's mail list, and receive-all takes the one mail that can be received now: its item and
// gold reach the account through the reply's change lists, and the mail shows as received; beside
// the local chat server the box opens at the server's published notices, and the welcome
// notice's diamonds are received.
#include "ChatRelayServer.h"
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
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The same size goes to CentreOf, ProcessInput and press.Step. A tap point computed for one screen
// size and delivered at another would miss its target.
constexpr Engine::Vector2 kScreen{1280, 720};

using MailboxClient = LocalServerRun;

// Gives -1 when the account has no entity for the item or the entity carries no count, so a
// missing item can be told from a held count of 0.
std::int64_t HeldItem(WorldContext& w, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(w, itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : -1;
}

// Three outcomes matter to the callers: -1 when the mail or its state is missing, 0 when it is
// there but not received, and a positive time once it is received.
double ReceivedAt(WorldContext& w, const std::string& msgID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(w, msgID);
    return e != nullptr && e->hasWorldMsgMgrMsgState() ? e->worldMsgMgrMsgState().RcvTime : -1;
}

TEST_F(MailboxClient, ThePlayerReceivesAMailAndItsAttachmentsReachTheAccount) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);

    // The frame callback walks these steps in order. Returning true lets the client run on, and
    // returning false ends the run, whether it is finished or given up.
    enum class Step { TapMail, WaitBox, TapReceiveAll, WaitReceived, Done };
    Step step = Step::TapMail;
    int wait = 0, frames = 0;
    AppTest::FramePress press;
    std::int64_t itemsBefore = -1, itemsAfter = -1;
    double received = -1, expiredReceived = -1;
    bool boxOpened = false;
    // Only starts the press. Later frames carry it out through press.Step, so a case may set its
    // next step right after tap: that step is not looked at until the press is over.
    auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        UI::UIBattle* hub = view.ui->Hub();
        // While a press is under way it alone feeds the interface. The ordinary input below and
        // the step machine both wait for its release.
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        // The order of the conditions matters: wait counts only frames with a hub in the Play
        // state, and the steps run on every third such frame.
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        // Counts turns of the step machine, not drawn frames: 20000 turns are at least 60000
        // frames. Giving up leaves step short of Done, which the assertion after the run reports.
        if (++frames > 20000) return false;
        WorldContext& w = view.contexts.world();
        switch (step) {
            case Step::TapMail: {
                Engine::SceneObject* board = UI::FindDeep(*hub->gameObject(), "ValuBoard");
                Engine::SceneObject* button =
                    board != nullptr ? board->Find("Board/Mail/NormalPanel/Mail/Panel/Touch") : nullptr;
                // The board may not be built or shown yet, so the lookup is repeated on the next
                // turn. The turn limit bounds the wait.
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
                // The box was open on an earlier turn, so a missing box or button here ends the
                // run instead of being waited for.
                if (button == nullptr) return false;
                // The buttons' shared block after the first tap passes in real time first.
                if (UI::ButtonComponents::BaseButton::IsBlocked()) return true;
                tap(*button);
                step = Step::WaitReceived;
                return true;
            }
            case Step::WaitReceived:
                // Covers both the mail not yet known (-1) and the mail not yet received (0).
                if (ReceivedAt(w, "m-0003") <= 0) return true;
                // Read in the very turn the receive time first shows as positive, so the item
                // change must have reached the world by then too.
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
        // The inner scope destroys the client before the expectations run. They therefore use only
        // the locals filled by the callback, not the client's world.
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_TRUE(boxOpened) << "the mail button opens the mail box";
    // Stops here if the run ended early, as itemsAfter and received would still hold their initial
    // -1 and the checks below would only mislead.
    ASSERT_EQ(step, Step::Done);
    EXPECT_GT(received, 0);
    // The mail's five branches are added to the ten held; the expired mail stays unreceived.
    EXPECT_EQ(itemsBefore, 10);
    EXPECT_EQ(itemsAfter, 15);
    // Exactly 0 is required: -1 would mean that the expired mail was missing from the client, not
    // that it was left unreceived.
    EXPECT_EQ(expiredReceived, 0);
}

// With the local chat server beside it, the local game server's live-operations document
// publishes its notices: the box opens at them, as one holds valuables to receive.
struct NoticeClient : LocalServerRun {
    // Owned by the fixture, so the relay outlives the ChatPort call and keeps running while the
    // client does.
    std::unique_ptr<zrtools::ChatRelayServer> chat;
    // Each call builds a new relay and destroys the one before it, so a port returned earlier
    // would then belong to a relay that is gone.
    int ChatPort() override {
        chat = std::make_unique<zrtools::ChatRelayServer>();
        return chat->Port();
    }
};

std::int64_t Diamonds(WorldContext& w) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(w, CrnType::diamond);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

// Gives an empty string when the reference resolves to no text component, so a missing title
// simply fails to match the one looked for.
std::string TextOf(UI::ModalUI& m, const Engine::ObjectRef& ref) {
    auto* t = ref.ResolveComponent<Engine::Text>(*m.gameObject());
    return t != nullptr ? t->text : std::string();
}

TEST_F(NoticeClient, TheBoxOpensAtThePublishedNoticesAndANoticesDiamondsAreReceived) {
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);

    // Not a straight line: WaitDetail goes on to TapReceive for the welcome notice, or through
    // WaitClosed back to TapRow for another one.
    enum class Step { TapMail, WaitBox, TapRow, WaitDetail, WaitClosed, TapReceive, WaitReceived, Done };
    Step step = Step::TapMail;
    int wait = 0, frames = 0;
    std::size_t row = 0, notices = 0, tries = 0;
    int settle = 0;
    AppTest::FramePress press;
    std::int64_t before = -1, after = -1;
    bool noticePage = false;
    std::string title;
    double received = -1;
    auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
    // Looks the rows up afresh on each call, so no row pointer is kept while the list is laid out
    // again. A missing view or component gives an empty list, which WaitBox treats as not ready.
    auto noticeRows = [](UI::Mailbox::Mailbox& box) {
        Engine::SceneObject* view = box.noticeScrollView.Resolve(*box.gameObject());
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::NoticeScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        UI::UIBattle* hub = view.ui->Hub();
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        if (++frames > 20000) return false;
        WorldContext& w = view.contexts.world();
        // Both are looked up anew each turn because windows open and close between steps. detail
        // is null unless the top modal is a mail detail.
        auto* box = hub->IsWindowOfTypeObject<UI::Mailbox::Mailbox>();
        auto* detail = dynamic_cast<UI::Mailbox::MailDetailInfo*>(hub->TopModal());
        switch (step) {
            case Step::TapMail: {
                Engine::SceneObject* board = UI::FindDeep(*hub->gameObject(), "ValuBoard");
                Engine::SceneObject* button =
                    board != nullptr ? board->Find("Board/Mail/NormalPanel/Mail/Panel/Touch") : nullptr;
                if (button == nullptr || !button->activeInHierarchy()) return true;
                before = Diamonds(w);
                tap(*button);
                step = Step::WaitBox;
                return true;
            }
            case Step::WaitBox: {
                // Waits for two rows under a tighter limit than the overall one: the run ends once
                // 3000 turns have been counted, including those spent in TapMail.
                if (box == nullptr || noticeRows(*box).size() < 2) return frames < 3000;
                Engine::SceneObject* page = box->_noticePanel.Resolve(*box->gameObject());
                noticePage = page != nullptr && page->activeInHierarchy();
                notices = noticeRows(*box).size();
                step = Step::TapRow;
                return true;
            }
            case Step::TapRow: {
                const auto rows = noticeRows(*box);
                // Two cases share this return. A row past the end gives false and ends the run,
                // while a valid row under the button block gives true and is tried again next
                // turn.
                if (row >= rows.size() || UI::ButtonComponents::BaseButton::IsBlocked()) return row < rows.size();
                tap(*rows[row]->gameObject()->Find("Button"));
                step = Step::WaitDetail;
                return true;
            }
            case Step::WaitDetail:
                // The next action is a tap inside the detail, so the opening animation and the
                // button block must both be over first.
                if (detail == nullptr || detail->IsPlayingOpeningAnimation || UI::ButtonComponents::BaseButton::IsBlocked()) return true;
                title = TextOf(*detail, detail->titleText);
                if (title == "Welcome, commander") {
                    step = Step::TapReceive;
                    return true;
                }
                // The update notice, read now: closed; it sorts below the welcome notice, which
                // still holds its diamonds, so the first row is tried again, then the next.
                tap(*detail->CloseButton.Resolve(*detail->gameObject()));
                // With two rows the taps go to row 0, then 0 again (tries 1), then 1 (tries 2). A
                // third wrong notice sets row to 2, which TapRow finds past the end.
                row = ++tries == 1 ? 0 : tries - 1;
                // Counts only turns with no modal open, since the modal test comes first. The
                // tenth such turn lets TapRow go on.
                settle = 0;
                step = Step::WaitClosed;
                return true;
            case Step::WaitClosed:
                // The box lays its rows out again after the read notice's refresh.
                if (hub->TopModal() != nullptr || ++settle < 10) return true;
                step = Step::TapRow;
                return true;
            case Step::TapReceive:
                tap(*detail->GetRewardButton.Resolve(*detail->gameObject()));
                step = Step::WaitReceived;
                return true;
            case Step::WaitReceived:
                // Any change of the balance ends the wait. The exact amount is checked after the
                // run, so a wrong reward fails there instead of timing out.
                if (Diamonds(w) == before) return true;
                after = Diamonds(w);
                // If the message entity or its state is missing, received stays at -1 and the last
                // expectation fails.
                if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(w, "MailToAll@welcome");
                    e != nullptr && e->hasWorldMsgMgrMsgState())
                    received = e->worldMsgMgrMsgState().RcvTime;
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
    EXPECT_EQ(notices, 2u) << "the welcome notice and the update notice";
    EXPECT_TRUE(noticePage) << "a notice holds valuables to receive";
    // The number is the position in Step counted from 0: a run that stopped at 3 was waiting for a
    // notice's detail to open.
    ASSERT_EQ(step, Step::Done) << "at step " << static_cast<int>(step) << ", last title " << title;
    // Compared with the balance read before the first tap, so the check does not depend on how
    // many diamonds the account starts with.
    EXPECT_EQ(after, before + 100);
    EXPECT_GT(received, 0);
}

}  // namespace
