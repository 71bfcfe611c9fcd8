// Friends in the client: against the local game server, the player opens the friend menu from the
// lobby's side menu, asks the first recommended player as a friend and accepts the request he
// received; opened again (a fresh friend query), the menu shows the new friend and the friend
// list holds the sent request, as the server now keeps them.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/protocol/SocialReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/FriendMenu.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs one client session from its end-of-frame callback, as a step machine that finds buttons by
// scene path and presses them at their screen centre. The tap helpers return whether a press was
// begun, and a step moves on only when one was, so a target that is not there yet is tried again
// later. A press then spreads over the following frames, during which no step is decided. What the
// steps read is kept in locals captured by reference and checked once the run is over.
constexpr Engine::Vector2 kScreen{1280, 720};

using FriendClient = LocalServerRun;

// Empty stands for several cases alike: no such object, a list hidden with its tab, no panel on
// it, or a panel without rows. The steps mostly read it as "not ready yet" and look again.
std::vector<std::string> RowIDs(UI::Social::FriendMenu& menu, const char* list) {
    std::vector<std::string> ids;
    Engine::SceneObject* o = menu.gameObject()->Find(list);
    auto* panel = o != nullptr && o->activeInHierarchy() ? o->GetComponent<UI::Social::FriendListPanel>() : nullptr;
    if (panel != nullptr)
        for (auto* r : panel->Rows()) ids.push_back(r->PlGaUID());
    return ids;
}

TEST_F(FriendClient, ThePlayerAsksAFriendAndAcceptsARequestAndTheServerKeepsBoth) {
    // The idle battle at its own pace: the menu's steps take many frames.
    App::FightOptions f = ScriptedFight(600, 1, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(240, f);

    const char* myList = "MainPanel/MenuContents/MyFriend/FriendList";
    const char* recoList = "MainPanel/MenuContents/FriendManage/FriendRequest/FriendList";
    const char* rcvdList = "MainPanel/MenuContents/FriendManage/ReceivedRequest/FriendList";
    // The Tap steps and Close begin a press and WaitRequested and WaitAccepted watch a list for
    // its effect. A step is left when its press begins, not when it ends, so the next step has to
    // check for the result itself.
    enum class Step { TapFriend, TapManage, TapRequest, WaitRequested, TapReceived, TapAccept, WaitAccepted, Close, TapFriendAgain,
                      TapManageAgain, Done };
    Step step = Step::TapFriend;
    // `wait` spaces the decisions and `frames` counts decisions, not rendered frames.
    int wait = 0, frames = 0;
    AppTest::FramePress press;
    std::string asked, accepted;
    std::vector<std::string> friendsBefore, friendsAfter;
    // Stays -1 when no friend record names the asked player, which the check for 100 at the end
    // then reports.
    int sentState = -1;
    // Only starts the press; the callback carries it on in later frames. The centre is computed
    // for the same screen size that the input is processed with.
    auto tap = [&](const Engine::SceneObject& target) { press.Begin(App::ScriptedPlayer::CentreOf(target, kScreen)); };
    o.onFrameEnd = [&](const App::FrameView& view) {
        // Returning true keeps the client running and false ends the run.
        if (!view.ui) return true;
        UI::UIBattle* hub = view.ui->Hub();
        // A press under way has the frame to itself: returning here keeps the ordinary input from
        // being processed beside it and keeps a step from starting a second press.
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
        // The order of the conditions matters: only frames with a hub and in "Play" raise `wait`.
        // It returns at 1 and 2 and goes on at 3, so one such frame in three takes a decision.
        if (!hub || std::string(view.launchState) != "Play" || ++wait < 3) return true;
        wait = 0;
        // The limit is about 120000 counted frames, three for each of the 40000 decisions.
        // Stopping here leaves `step` short of Done, which the assertion after the run turns into
        // a failure.
        if (++frames > 40000) return false;
        // The buttons' shared block after a tap passes in real time, and no call is under way.
        if (UI::ButtonComponents::BaseButton::IsBlocked() || hub->IsAnyLoadingWindowOpened()) return true;
        // Looked up anew for each decision, because the menu is closed and opened again during the
        // run and a kept pointer would outlive its window. Null means that it is not open.
        auto* menu = hub->IsWindowOfTypeObject<UI::Social::FriendMenu>();
        auto tapIn = [&](const std::string& path) {
            Engine::SceneObject* target = menu != nullptr ? menu->gameObject()->Find(path) : nullptr;
            if (target == nullptr || !target->activeInHierarchy()) return false;
            tap(*target);
            return true;
        };
        // Finds the row by player id, so a reordered list cannot lead the press to another player.
        // Visibility is not checked here; the callers took the id from RowIDs just before, which
        // yields ids only for a visible list.
        auto tapRow = [&](const char* list, const std::string& id, const char* button) {
            Engine::SceneObject* o2 = menu != nullptr ? menu->gameObject()->Find(list) : nullptr;
            auto* panel = o2 != nullptr ? o2->GetComponent<UI::Social::FriendListPanel>() : nullptr;
            auto* row = panel != nullptr ? panel->FindRow(id) : nullptr;
            Engine::SceneObject* target = row != nullptr ? row->gameObject()->Find(button) : nullptr;
            if (target == nullptr) return false;
            tap(*target);
            return true;
        };
        // Searches from the hub, not from the friend menu, so it works while `menu` is null, as it
        // is before both openings.
        auto tapSideMenu = [&] {
            Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
            Engine::SceneObject* button = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Friend") : nullptr;
            if (button == nullptr || !button->activeInHierarchy()) return false;
            tap(*button);
            return true;
        };
        switch (step) {
            case Step::TapFriend:
                if (tapSideMenu()) step = Step::TapManage;
                return true;
            case Step::TapManage:
                // Waits for rows, not just for the window, so that the list is not noted before it
                // is filled. An account without friends would stay in this step until the limit.
                if (menu == nullptr || RowIDs(*menu, myList).empty()) return true;
                friendsBefore = RowIDs(*menu, myList);
                if (tapIn("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")) step = Step::TapRequest;
                return true;
            case Step::TapRequest: {
                const auto reco = menu != nullptr ? RowIDs(*menu, recoList) : std::vector<std::string>{};
                if (reco.empty()) return true;
                // Set again on each try, so it names the row of the press that was really begun.
                asked = reco.front();
                if (tapRow(recoList, asked, "RequestButtonPanel/RequestButton/ButtonPanel/Touch")) step = Step::WaitRequested;
                return true;
            }
            case Step::WaitRequested: {
                const auto reco = menu != nullptr ? RowIDs(*menu, recoList) : std::vector<std::string>{};
                // Looks for the asked id rather than for an empty list, since other
                // recommendations may remain: with gu-npc-05 asked, gu-npc-06 can still be there.
                if (std::find(reco.begin(), reco.end(), asked) == reco.end()) step = Step::TapReceived;
                return true;
            }
            case Step::TapReceived:
                if (tapIn("MainPanel/MenuContents/FriendManage/SubTabs/RequestReceivedToggle/TogglePanel/Touch")) step = Step::TapAccept;
                return true;
            case Step::TapAccept: {
                const auto rcvd = menu != nullptr ? RowIDs(*menu, rcvdList) : std::vector<std::string>{};
                if (rcvd.empty()) return true;
                accepted = rcvd.front();
                if (tapRow(rcvdList, accepted, "ProcessReceivedRequestButtonSetPanel/AcceptRequestButton/ButtonPanel/Touch"))
                    step = Step::WaitAccepted;
                return true;
            }
            case Step::WaitAccepted:
                // Relies on the account having a single received request, as the list must become
                // empty. The null check keeps a missing menu from counting as accepted.
                if (menu != nullptr && RowIDs(*menu, rcvdList).empty()) step = Step::Close;
                return true;
            case Step::Close:
                if (tapIn("CloseButton/ButtonPanel/Touch")) step = Step::TapFriendAgain;
                return true;
            case Step::TapFriendAgain:
                // The old menu has to be gone first; otherwise the next step could read its rows
                // as those of the new one.
                if (menu == nullptr && tapSideMenu()) step = Step::TapManageAgain;
                return true;
            case Step::TapManageAgain: {
                if (menu == nullptr || RowIDs(*menu, myList).empty()) return true;
                friendsAfter = RowIDs(*menu, myList);
                // The request sent, as the fresh friend list has it.
                for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldFriendUIDKey())) {
                    const auto& record = e->hasWorldFriendFriend() ? e->worldFriendFriend().Value : nullptr;
                    // The asked player may stand on either side of the record, so both ids are
                    // compared.
                    if (record != nullptr && (record->plGaUID1 == asked || record->plGaUID2 == asked)) sentState = record->connState;
                }
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    {
        // The block destroys the client before the checks below, while the locals its callback
        // refers to still exist.
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    // Fatal, because after an early stop the values below would be unset and their failures would
    // hide the cause.
    ASSERT_EQ(step, Step::Done) << "the run stopped before the menu opened again";
    // The fixture account: two friends, a request of its own to gu-npc-03, one from gu-npc-04;
    // gu-npc-05 and gu-npc-06 recommended.
    EXPECT_EQ(friendsBefore, (std::vector<std::string>{"gu-npc-01", "gu-npc-02"}));
    EXPECT_EQ(asked, "gu-npc-05");
    EXPECT_EQ(accepted, "gu-npc-04");
    EXPECT_NE(std::find(friendsAfter.begin(), friendsAfter.end(), "gu-npc-04"), friendsAfter.end()) << "the accepted request is a friend";
    EXPECT_EQ(sentState, 100) << "the request sent is kept, pending from the player's side";
}

}  // namespace
