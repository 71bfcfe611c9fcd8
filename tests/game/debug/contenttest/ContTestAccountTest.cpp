// The console's connection, resource-control and snapshot windows on the hub over the fixture
// account, their calls answered by the local game server (a player made from the same fixture
// login): the buttons each window builds, a save-load round trip that gives the account back
// as it was saved, the refusals and the refresh gate.
#include "game/ui/WorldHubRig.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/backend/Reply.h"
#include "game/base/text/Format.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestAccount.h"
#include "game/debug/contenttest/ContTestConnect.h"
#include "game/debug/contenttest/ContTestFriend.h"
#include "game/debug/contenttest/ContTestMisc.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/scene/SceneBinding.h"
#include "game/ui/scene/SceneControllers.h"
#include "game/ui/scene/SceneTemplates.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFriends.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/views/field/ViewEvents.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/contenttest/LocalServerPlayer.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/account/AccountPopups.h"
#include "game/world/WorldCheats.h"
#include "contexts/WorldListeners.h"
#include "contexts/MetaContext.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "platform/engine/UIControls.h"

namespace ContTestAccountTest {
namespace {

using Debug::ContTest::ContTestSnapshot;
using Json = ZR::Proto::Json;

// Calls made by the console windows are only recorded in rig.server and stay open until the test
// runs Pump. That gives a test two moments to look at: after a press, when the command, its
// request and the loading window can be checked, and after Pump, when the reply has been applied.
// A test that forgets Pump sees the first state for good.
class ContTestAccount : public UITest::WorldHubScreen {
protected:
    // The server's side of the account. Its state lasts for the whole test, apart from what the
    // World holds, so a change shows in player.Login() before or without the World hearing of it.
    ContTestSupport::LocalServerPlayer player;
    UI::GlobalUI* global = nullptr;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image", "scene_ui"}; }

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        WorldHubScreen::SetUp();
        // System popups live under this second root and not under the hub. It has to be in
        // eventSystem.roots as well as in the scene, or a click on a popup button would find
        // nothing to press.
        Engine::SceneObject& holder = scene.Add(std::make_unique<Engine::SceneObject>("GlobalUI"));
        global = &holder.AddComponent<UI::GlobalUI>();
        global->Initialize(*assets, &contexts->start());
        eventSystem.roots.push_back(&holder);
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        // The session calls join the sequenced ones in the recording server, answered in order.
        tools.callSession = [this](const std::string& cmd, const std::string& prm,
                                   std::function<void(const Q407::Backend::L3FuncRes&)> good,
                                   std::function<void()> fail) {
            // The parameters arrive as text and are parsed here, so that tests can read single
            // request fields from rig.server.calls. Sharing one queue keeps session calls and the
            // World's own calls in the order they were made, which Pump then follows.
            rig.server.CallSeqNoJson(cmd, Json::parse(prm), std::move(good), std::move(fail));
            return true;
        };
        // Counts the request and clears nothing, so a test can tell that the button reached the
        // tool without touching package files.
        tools.clearPackageCache = [this] { ++cacheClears; };
        Debug::BindTestTools(std::move(tools));
        Pump();  // what the World asks on its own
        // Startup calls must not show up in Sent(). If the hub made three calls on its way up,
        // they sit at indices 0 to 2, firstCall becomes 3, and the test's first own call is the
        // first one Sent() returns. Derived fixtures open their windows after this point, so the
        // calls of those windows do count.
        firstCall = rig.server.calls.size();
    }
    // The tools stay bound while the screen goes down and are unbound before the fixture's members
    // are destroyed. The bound lambdas capture this and use rig.server and cacheClears, so they
    // must not outlive the fixture.
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    // Answers every open call with the local server's reply, then lets a frame pass.
    void Pump() {
        // Open() is asked again on each pass, so a call that a reply handler makes is answered
        // within the same Pump. A call made later, in the frames run after this loop, stays open
        // until the next Pump.
        while (rig.server.Open() > 0) {
            // The call is counted as answered before its handler runs, and is moved into a local
            // because the handler may append to calls. The entry keeps its place in the list but
            // may be moved from, so check a command or a request before Pump; afterwards rely on
            // the number of calls alone.
            auto call = std::move(rig.server.calls.at(rig.server.answered++));
            const std::string text = player.Call(call.cmd, call.request.dump());
            const Json reply = Json::parse(text);
            // A funcRes that carries no fec is taken as "OK".
            const std::string fec = reply.contains("funcRes") ? reply["funcRes"].value("fec", std::string("OK")) : "";
            // Refusals are delivered here too, with the server's fec and the full reply text, so
            // it is the receiver that tells success from refusal. The fail handler given with a
            // call is not run by this fixture.
            if (call.good) call.good(Q407::Backend::L3FuncRes(fec, text));
        }
        Step(2);  // the World's listeners hear the changes
        AdvanceUnscaled(0.3f);
    }
    // Lists answered and open calls alike, from firstCall on. Its size is therefore a running
    // count for the test, and its last element is the latest call.
    std::vector<std::string> Sent() const {
        std::vector<std::string> cmds;
        for (std::size_t i = firstCall; i < rig.server.calls.size(); ++i) cmds.push_back(rig.server.calls[i].cmd);
        return cmds;
    }
    // The ASSERT leaves this helper and not the calling test, so after a press that hit nothing
    // the test runs on and later checks may fail as a consequence. Look at the first failure. The
    // wait gives the frames time to act on the press, but it answers no calls.
    void Tap(const Engine::SceneObject& target) {
        ASSERT_TRUE(Click(target)) << target.Path();
        AdvanceUnscaled(0.3f);
    }
    // The system popup shown now (none: none), its message and its buttons.
    UI::MsgPopup* Popup() {
        UI::SystemPopup* layer = global->systemPopup;
        if (layer == nullptr || layer->PopupBase == nullptr || layer->PopupBase->childCount() == 0) return nullptr;
        // Popups are stacked as children of PopupBase, so the last child is the one on top.
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1)->GetComponent<UI::MsgPopup>();
    }
    std::string PopupText() {
        UI::MsgPopup* p = Popup();
        return p != nullptr && p->_messageText != nullptr
                   ? p->_messageText->gameObject()->GetComponent<Engine::Text>()->text
                   : std::string();
    }
    // Answers the system popup and stops there: a call that the answer sets off is left open, so
    // the test can inspect it before it runs Pump.
    void Answer(bool yes) {
        UI::MsgPopup* p = Popup();
        ASSERT_NE(p, nullptr);
        // A question has a yes button and a notice may have just an OK button, so yes falls back
        // to OK. Answer(true) therefore serves both to confirm a question and to dismiss a notice,
        // while Answer(false) needs a popup with a no button and fails on one without.
        Engine::Button* b = yes ? (p->_yesButton != nullptr ? p->_yesButton : p->_okButton) : p->_noButton;
        ASSERT_NE(b, nullptr);
        // The system popup layer is a root of its own beside the hub's; the press reaches it.
        Click(*b->gameObject());
        AdvanceUnscaled(0.3f);
        // The old pointer is compared and not followed, since the popup may be destroyed by now.
        // Another popup in its place is accepted, because the check asks just that this one is no
        // longer on top.
        EXPECT_NE(Popup(), p) << "the popup closed";
    }
    int cacheClears = 0;
    std::size_t firstCall = 0;
};

TEST_F(ContTestAccount, TheConnectWindowHasEightButtonsAndSendsThePlaceholderToken) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestSystemConnect::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *window->Find("Window/ConnectButtons");
    std::vector<std::string> labels;
    for (const auto& b : rows.children()) labels.push_back(b->Find("Text")->GetComponent<Engine::Text>()->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"Connect FB", "Connect GG", "Connect GC", "Connect AP", "Load FB",
                                                "Load GG", "Load GC", "Load AP"}));
    Tap(*rows.child(0));
    // Sent() is compared as a whole list here, which also proves that opening the window made no
    // call of its own.
    ASSERT_EQ(Sent(), std::vector<std::string>{"account/connect"});
    EXPECT_EQ(rig.server.calls.back().cmd, "account/connect");
    EXPECT_EQ(rig.server.calls.back().request.at("connToken"), "TODO:FB#CONN_ID_FROM_SDK");
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kConnectLoading));
    // The local server refuses a token that is no sign-in's; the loading window closes.
    Pump();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kConnectLoading));

    // "GG" takes the token of the build's loopback sign-in, made when pressed (nothing packed).
    Tap(*rows.child(1));
    AdvanceUnscaled(0.3f);
    ASSERT_EQ(Sent().back(), "account/connect");
    const std::string token = rig.server.calls.back().request.at("connToken").get<std::string>();
    // Two dots split the token into three parts, the shape of a JWT. The content is not checked,
    // because the token is made anew at the press.
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2) << "a signed sign-in token: " << token;
    // rfind with position 0 can match just at the start of the string, so npos means that the
    // token does not begin with the placeholder's prefix. Other tests use the same form with 0u to
    // require a prefix.
    EXPECT_EQ(token.rfind("TODO:", 0), std::string::npos);
    Pump();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kConnectLoading));
}

TEST_F(ContTestAccount, TheResourceWindowClearsTheCache) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestSystemResCtrl::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *window->Find("Window/CtrlButtons");
    ASSERT_EQ(rows.childCount(), 1u);
    EXPECT_EQ(rows.child(0)->Find("Text")->GetComponent<Engine::Text>()->text,
              "전체 리소스 캐시 클리어 (다시 다운로드)");
    Tap(*rows.child(0));
    EXPECT_EQ(cacheClears, 1);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "ClearCache DONE");
}

// The window is opened by Open() inside the test and not in SetUp, so that a test can look at it
// while its first list call is still unanswered.
class ContTestSnapshots : public ContTestAccount {
protected:
    // Not owned, and null until Open() has run. Part(), Names() and the tests follow it unchecked,
    // so Open() comes first.
    ContTestSnapshot* window = nullptr;

    void Open() {
        Engine::SceneObject* made = hub->OpenContTestUI(ContTestSnapshot::kPath);
        ASSERT_NE(made, nullptr);
        window = made->GetComponent<ContTestSnapshot>();
        AdvanceUnscaled(0.5f);
    }
    Engine::SceneObject& Part(const char* name) { return *window->gameObject()->Find(std::string("Window/") + name); }
    void Type(const std::string& name) {
        Part("SnapshotNameInputField").GetComponent<Engine::InputField>()->SetText(name);
    }
    // Reads the rows afresh on each call. The list is fetched again after a save or a delete, so
    // row pointers should not be kept across a Pump.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto* row : window->snapshots()) names.push_back(row->Name());
        return names;
    }
};

TEST_F(ContTestSnapshots, ASaveAndALoadGiveTheAccountBackAsItWasSaved) {
    Open();
    ASSERT_EQ(Sent(), std::vector<std::string>{"snapshot/listSnapshots"});
    EXPECT_TRUE(window->refreshing());
    EXPECT_TRUE(Part("SnapshotLoading").activeSelf());
    Pump();
    EXPECT_FALSE(window->refreshing());
    EXPECT_TRUE(Part("SnapshotEmpty").activeSelf()) << "no snapshot yet";
    EXPECT_FALSE(Part("SnapshotLoading").activeSelf());

    // The whole login reply serves as the picture of the account. Both snapshots below are taken
    // in this state, so loading either of them has to bring back exactly this text.
    const std::string saved = player.Login();
    for (const char* name : {"older", "newer"}) {
        Type(name);
        Tap(Part("Buttons/SaveButton"));
        // Two Pumps per save are needed: this one answers the save and brings up the popup, and
        // the one after Answer answers the list call that follows the popup's closing.
        Pump();
        EXPECT_EQ(PopupText(), std::string(name) + " saved!");
        Answer(true);
        Pump();  // the list again
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"newer", "older"})) << "the newest first";
    EXPECT_FALSE(Part("SnapshotEmpty").activeSelf());
    EXPECT_EQ(Part("SnapshotNameInputField").GetComponent<Engine::InputField>()->text(), "") << "emptied after a save";

    // The account changes at the server: every unit granted.
    World::CallCheatAddAllUnits(rig.f(), false, false, "", {});
    Pump();
    // Without a real difference here the final comparison would pass even if the load did nothing.
    ASSERT_NE(player.Login(), saved);

    // Touching a row selects it alone and copies its name; a load asks first.
    Tap(*window->snapshots()[1]->gameObject()->Find("InstTouch"));
    // The list reads newer, older, so index 1 is "older". Taking the second row shows that the
    // selection follows the touch and is not simply the first row.
    EXPECT_TRUE(window->snapshots()[1]->IsSelected());
    EXPECT_FALSE(window->snapshots()[0]->IsSelected());
    EXPECT_EQ(Part("SnapshotNameInputField").GetComponent<Engine::InputField>()->text(), "older");
    Tap(Part("Buttons/LoadButton"));
    EXPECT_EQ(PopupText(), "Load older?");
    // Taken after the question appears and before it is answered, so the difference of one below
    // belongs to the yes alone.
    const std::size_t before = rig.server.calls.size();
    Answer(true);
    ASSERT_EQ(rig.server.calls.size(), before + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "snapshot/loadSnapshot");
    EXPECT_EQ(rig.server.calls.back().request.at("ssname"), "older");
    Pump();
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemLogout")) << "back to the title, to log in again";
    // Compares the server's account and not the World's: the window has started the way back to
    // the title, and the World would get the restored state with the next login.
    EXPECT_EQ(player.Login(), saved) << "the account exactly as it was saved";
}

// The steps build on each other: the snapshot saved as "first" is the taken name of the next step
// and then the one that is deleted, which leaves the list empty for "gone". Moving a step changes
// what the later ones find.
TEST_F(ContTestSnapshots, RefusalsAndTheRefreshGate) {
    Open();
    // While the first list runs the buttons do nothing.
    Type("first");
    Tap(Part("Buttons/SaveButton"));
    // The first list call is still the whole record, so the save was dropped and not queued to be
    // sent once the list has arrived.
    EXPECT_EQ(Sent(), std::vector<std::string>{"snapshot/listSnapshots"});
    Pump();

    // A name of blanks, and no selection: told, nothing sent.
    const std::size_t sent = rig.server.calls.size();
    Type("   ");
    Tap(Part("Buttons/SaveButton"));
    EXPECT_EQ(PopupText(), Debug::ContTest::kSnapshotNameEmptyText);
    Answer(true);
    Tap(Part("Buttons/DeleteButton"));
    EXPECT_EQ(PopupText(), Debug::ContTest::kSelectToDeleteText);
    Answer(true);
    Tap(Part("Buttons/LoadButton"));
    EXPECT_EQ(PopupText(), Debug::ContTest::kSelectToLoadText);
    Answer(true);
    // One check at the end covers the three refusals: no press since the count was taken has
    // reached the server.
    EXPECT_EQ(rig.server.calls.size(), sent);

    // A taken name: the server refuses it.
    Type("first");
    Tap(Part("Buttons/SaveButton"));
    Pump();
    Answer(true);
    Pump();
    // A successful save empties the name field, and touching the row copies its name back in. The
    // next save therefore sends "first" again, and this time the server already holds it.
    Tap(*window->snapshots()[0]->gameObject()->Find("InstTouch"));
    Tap(Part("Buttons/SaveButton"));
    Pump();
    EXPECT_EQ(PopupText(), "ERROR: Snapshot name first already exists.");
    Answer(true);
    Pump();
    // Fatal on purpose, because the next step indexes the first row. It also shows that the
    // refused save left no second entry.
    ASSERT_EQ(Names(), std::vector<std::string>{"first"});

    // A delete answered No sends nothing; Yes deletes and lists again.
    Tap(*window->snapshots()[0]->gameObject()->Find("InstTouch"));
    Tap(Part("Buttons/DeleteButton"));
    EXPECT_EQ(PopupText(), "Are you sure to delete first?");
    const std::size_t beforeNo = rig.server.calls.size();
    Answer(false);
    EXPECT_EQ(rig.server.calls.size(), beforeNo);
    Tap(Part("Buttons/DeleteButton"));
    Answer(true);
    EXPECT_EQ(rig.server.calls.back().cmd, "snapshot/deleteSnapshot");
    Pump();
    // The first Pump empties the queue before it runs its frames. This second one picks up a list
    // call made in those frames, so the checks below see the list after the delete.
    Pump();
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Part("SnapshotEmpty").activeSelf());

    // A load of a snapshot the server no longer holds: told, and the list comes back, so that
    // the buttons work again.
    Type("gone");
    Tap(Part("Buttons/SaveButton"));
    Pump();
    Answer(true);
    Pump();
    ASSERT_EQ(Names(), std::vector<std::string>{"gone"});
    // Goes straight to the player and past rig.server, so the window hears nothing and still shows
    // the row. That is how its list comes to be out of date for the load that follows.
    player.Call("snapshot/deleteSnapshot", R"({"ssname":"gone"})");
    Tap(*window->snapshots()[0]->gameObject()->Find("InstTouch"));
    Tap(Part("Buttons/LoadButton"));
    Answer(true);
    Pump();
    EXPECT_EQ(PopupText(), "ERROR: Invalid snapshot name: gone");
    // A refused load must not start the way back to the title: the account was not replaced and
    // the window stays in use.
    EXPECT_FALSE(hub->IsLoadingWindowOpened("SystemLogout"));
    Answer(true);
    Pump();
    // The window is ready again only after the error popup was dismissed and the renewed list was
    // answered, hence the Answer and the Pump before this check.
    EXPECT_FALSE(window->refreshing());
    EXPECT_TRUE(Names().empty());
}

TEST_F(ContTestSnapshots, AReplyAfterTheWindowClosedChangesNothing) {
    Open();
    // Makes sure that a reply is really outstanding. If the list had been answered already,
    // closing the window would test nothing.
    ASSERT_EQ(rig.server.Open(), 1u);
    window->OnClickCloseButton();
    AdvanceUnscaled(0.5f);
    // Pump runs the stored handler whether or not the window is still there, so the handler itself
    // has to cope with a closed window.
    Pump();  // the list's reply reaches no window
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestSnapshot>(), nullptr);
}

// ---- the account cheats ----

class ContTestCheats : public ContTestAccount {
protected:
    Engine::SceneObject* window = nullptr;
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests of this
    // fixture can use window without checking it again.
    void SetUp() override {
        ContTestAccount::SetUp();
        window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountCheat::kPath);
        ASSERT_NE(window, nullptr);
        AdvanceUnscaled(0.5f);
    }
    // Buttons are found by position, in the order that the label test pins: 0 is the level cheat,
    // 3 the embassy, 4 the mail and 5 the adding of all units. A new button placed between them
    // shifts these indices.
    Engine::SceneObject& Button(std::size_t i) { return *window->Find("Window/CheatButtons")->child(i); }
    // The cheats ask and report on the hub's modal stack, which Popup() and Answer() do not see,
    // as they look at the system popup layer. The cast gives null when the top modal is of another
    // type, such as the cheat window itself.
    UI::MsgPopup* HubPopup() { return dynamic_cast<UI::MsgPopup*>(hub->TopModal()); }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
};

TEST_F(ContTestCheats, SixButtonsInTheirOrderEachGrowingTheAccountAtTheServer) {
    Engine::SceneObject& rows = *window->Find("Window/CheatButtons");
    std::vector<std::string> labels;
    for (const auto& b : rows.children()) labels.push_back(b->Find("Text")->GetComponent<Engine::Text>()->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"모든 유닛의 최대 레벨업", "모든 유닛의 최대 잠재력",
                                                "모든 유닛의 최상 장비 착용", "대사관 전체 최대 레벨",
                                                "자신에게 테스트 메일 발송", "[튜닝 전 사용 금지] UnitAddAll"}));

    // Every unit to its top level: the knight of rarity 1 reaches 30.
    WorldEntity* knight = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-0001");
    ASSERT_NE(knight, nullptr);
    // Counted before the first cheat and used twice: the level cheat's toast must name this
    // number, and the units added later are the new total minus it.
    const std::size_t units = rig.w().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size();
    Tap(Button(0));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kFullGrowthAllLoading));
    ASSERT_EQ(Sent().back(), "unit/cheat_fullGrowthAll");
    // The whole request is compared, so a flag switched on by mistake fails here even if the level
    // still came out right. This button asks for levels and for nothing else.
    EXPECT_EQ(rig.server.calls.back().request,
              Json::parse(R"({"levelUp":true,"upPsvLvUp":false,"addGear":false,"keepOldGear":false})"));
    Pump();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kFullGrowthAllLoading));
    EXPECT_EQ(knight->worldUnitBodyLevel().Value, 30);
    EXPECT_EQ(Toast(), "Cheat: " + std::to_string(units) + " Unit(s) 완료");

    // Every unit added: the count the reply granted.
    Tap(Button(5));
    EXPECT_EQ(rig.server.calls.back().request.at("missingOnly"), false);
    Pump();
    // Measured in the World after the reply was applied and then compared with the toast, so the
    // number shown has to agree with the entities that really arrived.
    const std::size_t added = rig.w().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size() - units;
    EXPECT_GT(added, 0u);
    EXPECT_EQ(Toast(), "Added " + std::to_string(added) + " Unit(s).");

    // A test mail: it arrives in the account.
    const std::size_t mails = rig.w().GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities().size();
    Tap(Button(4));
    EXPECT_EQ(rig.server.calls.back().request.at("count"), 1);
    Pump();
    EXPECT_EQ(rig.w().GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities().size(), mails + 1);
    EXPECT_EQ(Toast(), Debug::ContTest::kMailSentText);
}

TEST_F(ContTestCheats, TheEmbassyCheatAsksFirstAndAnUnknownCheatSendsNothing) {
    Tap(Button(3));
    UI::MsgPopup* ask = HubPopup();
    ASSERT_NE(ask, nullptr);
    // Taken while the question is already open, so both the silence after No and the single call
    // after Yes are measured against it.
    const std::size_t before = rig.server.calls.size();
    ASSERT_NE(ask->_noButton, nullptr);
    Tap(*ask->_noButton->gameObject());
    EXPECT_EQ(rig.server.calls.size(), before) << "No sends nothing";
    Tap(Button(3));
    ASSERT_NE(HubPopup(), nullptr);
    Tap(*HubPopup()->_yesButton->gameObject());
    ASSERT_EQ(rig.server.calls.size(), before + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "embassy/cheat_fullGrowth");
    Pump();
    UI::MsgPopup* done = HubPopup();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->_messageText->gameObject()->GetComponent<Engine::Text>()->text,
              "Cheat done. please reboot to make all cheats applied. (치트 완료. 재부팅해야 적용됩니다.)");

    auto* cheat = window->GetComponent<Debug::ContTest::ContTestAccountCheat>();
    Debug::ContTest::ContTestButtonParams unknown;
    unknown.Strs["cmd"] = "NoSuchCheat";
    // No button carries this command, so the handler is called directly. The count stays at the
    // one embassy call made above.
    cheat->OnCheatButtonPressed(unknown);
    EXPECT_EQ(rig.server.calls.size(), before + 1);
}

// ---- the account information ----

class ContTestInfo : public ContTestAccount {
protected:
    // Not owned; the hub holds the window and its component. The pointers are set in SetUp and
    // used unchecked by the helpers below.
    Engine::SceneObject* window = nullptr;
    Debug::ContTest::ContTestAccountInfo* info = nullptr;
    void SetUp() override {
        ContTestAccount::SetUp();
        window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountInfo::kPath);
        ASSERT_NE(window, nullptr);
        info = window->GetComponent<Debug::ContTest::ContTestAccountInfo>();
        AdvanceUnscaled(0.5f);
    }
    std::string Text(const char* name) {
        return window->Find(std::string("Window/") + name)->GetComponent<Engine::Text>()->text;
    }
    void Type(const char* field, const std::string& value) {
        window->Find(std::string("Window/") + field)->GetComponent<Engine::InputField>()->SetText(value);
    }
    void Press(const char* button) { Tap(*window->Find(std::string("Window/Buttons/") + button)); }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
};

TEST_F(ContTestInfo, ItShowsTheAccountAndGrowsTheHeroWithStackedExperience) {
    EXPECT_EQ(Text("GameUserID"), "1001");
    EXPECT_EQ(Text("Nickname"), "Tester");
    EXPECT_EQ(Text("Greeting"), "hello");
    EXPECT_EQ(Text("Portrait"), "PORTRAIT_01");
    EXPECT_EQ(Text("HeroLevel"), "- Level = 25 (Max=100)");
    EXPECT_EQ(Text("HeroExp"), "- Exp = 340 / 2500");
    EXPECT_EQ(Text("HeroExpStacked"), "- ExpStacked = 120");

    const std::size_t before = rig.server.calls.size();
    Type("HeroExpToAdd", "lots");
    Press("HeroExpAddButton");
    EXPECT_EQ(Toast(), Debug::ContTest::kBadNumberText);
    // Text that is no number is turned down inside the window, before a call is made.
    EXPECT_EQ(rig.server.calls.size(), before);

    Type("HeroExpToAdd", "5000");
    Press("HeroExpAddButton");
    Pump();
    // The fixture's stack of 120 plus 5000 gives 5120. The text is not set by the test's press
    // alone: it changes once Pump has applied the reply to the World and the listeners have run.
    EXPECT_EQ(Text("HeroExpStacked"), "- ExpStacked = 5120") << "the listener refreshed the texts";

    // 340 + 5120: level 26 for 2500, level 27 for 2600, 360 left.
    Press("HeroLevelUpdateButton");
    EXPECT_EQ(Sent().back(), "field/levelUpHero");
    Pump();
    EXPECT_EQ(Toast(), "[TEST] Lv.25->27 Exp.340->360 (stack=5120)");
    EXPECT_NE(hub->IsWindowOfTypeObject<UI::AccountLevelUpPopup>(), nullptr) << "the level rose";
    // Hidden under the popup the window does not listen; shown again it shows the new level.
    WorldEntity& ui = *rig.w().worldListenerUIEntity();
    // Listeners are kept in a component on the World's UI entity, and that component may be absent
    // altogether, so its presence is asked before its value is read. The search is for this very
    // info object, since others may listen to the same event.
    const auto listens = [&ui, this] {
        if (!ui.hasWorldHeroGrowthAnyLevelListener()) return false;
        const auto& all = ui.worldHeroGrowthAnyLevelListener().value;
        return std::find(all.begin(), all.end(), info) != all.end();
    };
    EXPECT_FALSE(listens());
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    EXPECT_TRUE(listens());
    // The texts are right although the window was not listening when the level changed, so being
    // shown again has to refresh them and not merely register the listener.
    EXPECT_EQ(Text("HeroLevel"), "- Level = 27 (Max=100)");
    EXPECT_EQ(Text("HeroExp"), "- Exp = 360 / 2700");
    EXPECT_EQ(Text("HeroExpStacked"), "- ExpStacked = 0");

    // Nothing stacked now: refused locally.
    Press("HeroLevelUpdateButton");
    EXPECT_EQ(Toast(), Debug::ContTest::kNoExpStackedText);
}

TEST_F(ContTestInfo, AnExperienceStepWithinTheLevelOpensNoPopup) {
    Type("HeroExpToAdd", "100");
    Press("HeroExpAddButton");
    Pump();
    Press("HeroLevelUpdateButton");
    Pump();
    // The stack is 120 + 100 = 220, and 340 + 220 = 560 stays below the 2500 that level 25 needs.
    // The level is unchanged, which is the case without a level-up popup.
    EXPECT_EQ(Toast(), "[TEST] Lv.25->25 Exp.340->560 (stack=220)");
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::AccountLevelUpPopup>(), nullptr);
}

TEST_F(ContTestInfo, GreetingPortraitAndStop) {
    Type("NewGreeting", std::string(120, 'g'));
    Press("ChangeGreetingButton");
    Pump();
    EXPECT_EQ(Toast(), Debug::ContTest::kGreetingTooLongText);
    // The refused text must not appear in the window, not even for a moment that a later refresh
    // would hide.
    EXPECT_EQ(Text("Greeting"), "hello");
    Type("NewGreeting", "new words");
    Press("ChangeGreetingButton");
    Pump();
    EXPECT_EQ(Text("Greeting"), "new words");
    EXPECT_EQ(window->Find("Window/NewGreeting")->GetComponent<Engine::InputField>()->text(), "");

    // A portrait whose unit was never obtained sends nothing; an obtained one is set.
    std::int32_t pick = 3;
    // Replaces the choice of a portrait with a fixed one and ignores the argument. pick is
    // captured by reference, so setting it to 1 further down changes the next press; it has to
    // stay alive as long as the button can be pressed.
    info->pickPortrait = [&pick](std::int32_t) { return pick; };
    const std::size_t before = rig.server.calls.size();
    Press("SetPortraitButton");
    EXPECT_EQ(Toast(), "랜덤 UserPortrait.UP_HELENA: Unit HELENA_CLASSIC 아직 획득되지 않음.");
    EXPECT_EQ(rig.server.calls.size(), before);
    pick = 1;
    Press("SetPortraitButton");
    EXPECT_EQ(rig.server.calls.back().cmd, "player/setPortrait");
    Pump();
    EXPECT_EQ(Text("Portrait"), "UP_REDEDED");
    // Just the beginning is compared: position 0 as the result of rfind means that the toast
    // starts with this text, and what follows the dash is left open.
    EXPECT_EQ(Toast().rfind("[TEST] Portrait 설정: UP_REDEDED - ", 0), 0u) << Toast();

    Press("StopAccountButton");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("SystemLogout")) << "only after the server's answer";
    Pump();
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemLogout"));
}

// ---- the miscellaneous windows ----

class ContTestMisc : public ContTestAccount {
protected:
    // This list replaces the base fixture's and does not add to it, so the two packages named
    // there are repeated beside story_info.
    std::vector<std::string> ExtraPackages() const override { return {"ui_image", "scene_ui", "story_info"}; }
    void SetUp() override {
        ContTestAccount::SetUp();
        // The stories' lists are data assets of the packages.
        if (!rig.contexts.meta().hasMetaAssetService()) rig.contexts.meta().SetMetaAssetService(assets.get());
    }
    Engine::SceneObject* Open(const char* path) {
        Engine::SceneObject* made = hub->OpenContTestUI(path);
        // A fatal assertion needs a function returning void, so this records a plain failure and
        // returns the null. That is why callers assert on the result before using it.
        EXPECT_NE(made, nullptr) << path;
        AdvanceUnscaled(0.5f);
        return made;
    }
    static std::vector<std::string> Labels(Engine::SceneObject& rows) {
        std::vector<std::string> labels;
        for (const auto& b : rows.children()) labels.push_back(b->Find("Text")->GetComponent<Engine::Text>()->text);
        return labels;
    }
    std::int64_t Held(const char* itemID) { return rig.f().GetInvenItemCount(itemID); }
};

TEST_F(ContTestMisc, AnExchangePaysItsCostAtTheServerAndALackingCostIsRefusedLocally) {
    Engine::SceneObject* window = Open(Debug::ContTest::ContTestMiscExchange::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->Find("Window/ExchangeRows");
    const std::vector<std::string> labels = Labels(rows);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rfind("EX_BRANCH_TO_DIA - (", 0), 0u) << labels[0];

    // 900,000 gold is not held: the not-enough toast, nothing sent.
    Tap(*rows.child(1));
    // Sent() still being empty shows both that opening the window asks the server nothing and that
    // the lacking cost was noticed in the client.
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(hub->GetToastMessage()->shownText().empty());

    // Read from the World before the press, so the check after Pump works on a difference and does
    // not depend on how many the fixture account holds.
    const std::int64_t branches = Held("HOLY_BRANCH");
    Tap(*rows.child(0));
    ASSERT_EQ(Sent(), std::vector<std::string>{"exchange/exchange"});
    EXPECT_EQ(rig.server.calls.back().request.at("exchangeID"), "EX_BRANCH_TO_DIA");
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kExchangeLoading));
    Pump();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kExchangeLoading));
    EXPECT_EQ(Held("HOLY_BRANCH"), branches - 4) << "the cost paid, as the server counts it";
    // Closing the loading window is not the end of it: something else now has to lie on top of the
    // exchange window, so the cast of the top modal must fail.
    EXPECT_EQ(dynamic_cast<Debug::ContTest::ContTestMiscExchange*>(hub->TopModal()), nullptr)
        << "the reward popup over the window";
}

TEST_F(ContTestMisc, AOneTimeRewardIsTakenOnce) {
    Engine::SceneObject* window = Open(Debug::ContTest::ContTestMiscOTReward::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->Find("Window/OTRewardButtons");
    const std::vector<std::string> labels = Labels(rows);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0], "OTR_WELCOME");
    EXPECT_EQ(labels[1], "TUTO_GIVE_NAHO");
    Tap(*rows.child(0));
    // The fixture account has already taken this reward, so the press ends in the window without a
    // call.
    EXPECT_TRUE(Sent().empty()) << "taken before";
    Tap(*rows.child(1));
    ASSERT_EQ(Sent(), std::vector<std::string>{"oneTimeReward/takeReward"});
    Pump();
    EXPECT_TRUE(World::IsOneTimeRewardTaken(rig.f(), "TUTO_GIVE_NAHO"));
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kTakeRewardLoading));
    hub->TopModal()->CloseModal();  // the reward popup
    AdvanceUnscaled(0.5f);
    Tap(*rows.child(1));
    // Only the size is compared, because the call was already answered and its recorded command
    // may have been moved out by Pump.
    EXPECT_EQ(Sent().size(), 1u) << "pressed again: nothing";
}

// A story player that records its stories and finishes when told.
struct RecordingStories final : UI::IStoryPlayer {
    bool IsBusy() const override { return false; }
    void LoadAndPlayStories(const std::vector<std::string>& ids, std::function<void(bool)> done) override {
        played = ids;
        // The handler is kept and not run, so the story counts as playing until the test calls
        // finish. That opens a moment in which the idle battle can be seen hidden.
        finish = std::move(done);
    }
    std::vector<std::string> played;
    std::function<void(bool)> finish;
};

// Hears the idle battle hidden and shown.
struct IdleViewRecorder final : Engine::Behaviour, Views::Field::IViewEventHandler {
    // A clone starts with an empty record; the events heard so far are not copied.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IdleViewRecorder>(); }
    void ShowBattleView(const std::string&, bool) override {}
    void ShowIdleBattle() override { events.push_back("show"); }
    void HideIdleBattle() override { events.push_back("hide"); }
    void ClearPool(const std::string&) override {}
    void UnloadUnusedAssets() override {}
    std::vector<std::string> events;
};

TEST_F(ContTestMisc, ChaptersWithStoriesOpenTheirStoriesWhichPlayWithTheIdleBattleHidden) {
    Engine::SceneObject* window = Open(Debug::ContTest::ContTestMiscStoryMain::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->Find("Window/StoryMainRows");
    EXPECT_EQ(Labels(rows), std::vector<std::string>{"SB_MAINSTREAM_1"}) << "area 2 has no story";
    ASSERT_EQ(rows.childCount(), 1u);
    Tap(*rows.child(0));
    auto* chapter = hub->IsWindowOfTypeObject<Debug::ContTest::ContTestMiscStoryChapter>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->gameObject()->Find("Window/TitleText")->GetComponent<Engine::Text>()->text, "SB_MAINSTREAM_1");
    Engine::SceneObject& stories = *chapter->gameObject()->Find("Window/StoryIDRows");
    EXPECT_EQ(Labels(stories),
              (std::vector<std::string>{"StoryCh01_01_R", "StoryCh01_02_R", "StoryCh01_03", "StoryCh01_07"}));

    // Hides the fixture's member player within this test. The server's side is not needed after
    // this point.
    RecordingStories player;
    // StoryPlayer is shared by the whole process and is about to point at a local object. The old
    // value is kept so that it can be put back at the end; otherwise later tests would follow a
    // dangling pointer.
    UI::IStoryPlayer* held = UI::GameInst::StoryPlayer;
    UI::GameInst::StoryPlayer = &player;
    Engine::SceneObject& listener = scene.Add(std::make_unique<Engine::SceneObject>("IdleView"));
    auto& recorder = listener.AddComponent<IdleViewRecorder>();
    // The event manager is taken from the chapter window's own frame environment, so the recorder
    // listens exactly where that window sends its events.
    UI::EventManager* events = UI::FrameEnv::Of(*chapter).events;
    ASSERT_NE(events, nullptr);
    events->StartListening<Views::Field::IViewEventHandler>(listener);
    Tap(*stories.child(2));
    // Index 2 is StoryCh01_03 in the label list above. The player gets that one id and not the
    // rest of the chapter.
    EXPECT_EQ(player.played, std::vector<std::string>{"StoryCh01_03"});
    EXPECT_EQ(recorder.events, std::vector<std::string>{"hide"});
    ASSERT_TRUE(player.finish);
    player.finish(true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"hide", "show"})) << "shown again, skipped or not";
    events->StopListening<Views::Field::IViewEventHandler>(listener);
    UI::GameInst::StoryPlayer = held;
}

// ---- the test main scene's screen and its snapshot screen ----

class TestMainSnapshots : public ContTestAccount {
protected:
    // Not owned; it belongs to the scene instance made in SetUp. Unlike the console windows, this
    // view is reached through its own root and not through the hub.
    UI::TestMainSceneUI* view = nullptr;
    int titles = 0;

    // Fills the scene's parts with fixed answers, so that the version texts have known values and
    // the snapshot screen is built by the same function that the console code offers.
    void ConfigureScenes(UI::SceneBindingParts& s) override {
        s.fullVersion = "v1.2.3r4";
        s.gameDataHash = [] { return std::string(); };
        s.operaHash = [] { return std::string("opera-hash"); };
        s.serverURL = [] { return std::string("http://127.0.0.1:8080/api/<CTRL>/<FUNC>"); };
        s.planName = [] { return std::string("PLAN_A"); };
        s.makeSnapshotScreen = [](Engine::SceneObject& holder) { return Debug::ContTest::MakeSnapshotScreen(holder); };
    }
    void SetUp() override {
        ContTestAccount::SetUp();
        UI::RegisterSceneTemplateTypes();
        // The test main scene stands without the battle scene's interface.
        uiMainRoot->SetActive(false);
        auto prefab = assets->LoadAssetPrefab("ui", "SceneUI/TestMainSceneUI");
        ASSERT_TRUE(prefab.has_value());
        Engine::SceneObject& root = scene.Add(std::make_unique<Engine::SceneObject>("TestMainScene"));
        // The test main scene has its own root object. It has to be known to the event system, or
        // none of the presses on this view would arrive.
        eventSystem.roots.push_back(&root);
        view = prefab->CreateInst(root, false).GetComponent<UI::TestMainSceneUI>();
        ASSERT_NE(view, nullptr);
        // An extra listener on the title button counts its presses, so the test can tell that a
        // load leaves by pressing this button and how often it does so.
        view->GoToTitle->GetComponent<Engine::Button>()->onClick.AddListener([this] { ++titles; });
        AdvanceUnscaled(0.5f);
    }
    std::string Value(const char* block) {
        return view->gameObject()
            ->Find(std::string("VersionInfo/") + block + "/Value")
            ->GetComponent<Engine::Text>()
            ->text;
    }
    // The true asks for inactive children as well. The screen is hidden until it is opened and
    // again after a load, and without the flag the lookup would come back empty at those times.
    Debug::ContTest::SnapshotUI& Screen() {
        return *view->SnapshotUI->GetComponentInChildren<Debug::ContTest::SnapshotUI>(true);
    }
};

TEST_F(TestMainSnapshots, TheVersionsShowAndTheSnapshotScreenLoadsOnceThenLeavesForTheTitle) {
    EXPECT_EQ(Value("BuildInfo"), "v1.2.3r4");
    EXPECT_EQ(Value("DataInfo"), "") << "no meta hash: empty";
    EXPECT_EQ(Value("OperaInfo"), "opera-hash");
    EXPECT_EQ(Value("PlanInfo"), "PLAN_A");
    EXPECT_EQ(Value("ServerInfo"), "http://127.0.0.1:8080/api/<CTRL>/<FUNC>");
    EXPECT_FALSE(Screen().gameObject()->activeSelf()) << "hidden until opened";

    // Hidden and shown again: still one handler on each event.
    view->OnHidden();
    view->OnShown();
    view->OnShown();
    // OnShown ran twice above without an OnHidden in between. Handlers bound twice could show as a
    // second list call here or as titles reaching 2 after the load.
    Tap(*view->SnapshotButton);
    ASSERT_TRUE(Screen().gameObject()->activeSelf());
    EXPECT_EQ(Sent(), std::vector<std::string>{"snapshot/listSnapshots"});
    Pump();
    Screen().gameObject()->Find("Window/SnapshotNameInputField")->GetComponent<Engine::InputField>()->SetText("scene");
    Tap(*Screen().gameObject()->Find("Window/Buttons/SaveButton"));
    Pump();
    Answer(true);
    Pump();
    ASSERT_EQ(Screen().snapshots().size(), 1u);
    Tap(*Screen().snapshots()[0]->gameObject()->Find("InstTouch"));
    Tap(*Screen().gameObject()->Find("Window/Buttons/LoadButton"));
    Answer(true);
    Pump();
    // Counts the press made by the load itself: the test never taps the title button.
    EXPECT_EQ(titles, 1) << "the title button pressed once";
    EXPECT_FALSE(Screen().gameObject()->activeSelf());
    EXPECT_FALSE(hub->IsLoadingWindowOpened("SystemLogout")) << "the scene's own way to the title";
    EXPECT_TRUE(Screen().refreshing()) << "a load lists nothing again";

    // The close button hides the screen.
    Tap(*view->SnapshotButton);
    // Opening the screen again asks for the list anew, and this answers that call before the close
    // button is tried.
    Pump();
    Tap(*Screen().gameObject()->Find("Window/CloseButton"));
    EXPECT_FALSE(Screen().gameObject()->activeSelf());
}

// ---- the friend hub ----

TEST_F(ContTestAccount, TheFriendHubShowsTheCountersAndCallsOneAtATime) {
    // Before any friend list the counters say so.
    rig.w().ReplaceWorldFriendFrReco(std::make_shared<ZR::Res::FrReco>());
    // An FrReco with nothing filled in counts as no friend information, which gives the test its
    // starting point whatever the fixture login brought.
    ASSERT_FALSE(World::IsFriendInfoValid(rig.f()));
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountFriend::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    const auto text = [window](const char* name) {
        return window->Find(std::string("Window/") + name)->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(text("FriendCount"), Debug::ContTest::kNoFriendInfoText);
    EXPECT_EQ(text("FriendPoint"), Debug::ContTest::kNoInfoText);

    // Two presses before the answer: one call.
    Tap(*window->Find("Window/Buttons/QueryListButton"));
    Tap(*window->Find("Window/Buttons/QueryListButton"));
    // Still one call, because the first has not been answered. The press is dropped and not kept
    // for later, as the accept call below would otherwise not be the next one to be reported.
    EXPECT_EQ(Sent(), std::vector<std::string>{"friend/queryFriends"});
    Pump();
    // The 4 entries agree with the counters that follow: 2 friends, 1 request sent and 1 received.
    // The 2 recommendations are counted apart.
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "[ContTest] Friend 정보 4개, 추천 2개 가져옴.");
    EXPECT_EQ(text("FriendCount"), "2 / 30");
    EXPECT_EQ(text("SendReqCount"), "1 / 30");
    EXPECT_EQ(text("ReceiveReqCount"), "1 / 30");

    Tap(*window->Find("Window/Buttons/AcceptAllFrReqsButton"));
    Pump();
    // Accepting the one received request turns 2 friends into 3.
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "[ContTest] 전체 요청 수락 완료: 친구 수 2 -> 3");
    EXPECT_EQ(text("FriendCount"), "3 / 30") << "the counters follow a successful call";
    EXPECT_FALSE(window->GetComponent<Debug::ContTest::ContTestAccountFriend>()->isQuerying());
}

TEST_F(ContTestAccount, TheFriendHubCountsAgainEachTimeItIsShown) {
    rig.w().ReplaceWorldFriendFrReco(std::make_shared<ZR::Res::FrReco>());
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountFriend::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    // The reference is kept across hiding and showing, so the checks prove that the same text
    // object is updated.
    Engine::Text& count = *window->Find("Window/FriendCount")->GetComponent<Engine::Text>();
    EXPECT_EQ(count.text, Debug::ContTest::kNoFriendInfoText);
    // The friend list opens over the hub; the friend information arrives meanwhile.
    Tap(*window->Find("Window/Buttons/MenuFriendButton"));
    ASSERT_FALSE(window->activeInHierarchy());
    auto reco = std::make_shared<ZR::Res::FrReco>();
    // Setting listDay is what makes the information count as present, in contrast to the empty
    // FrReco put in at the start.
    reco->listDay = 1;
    rig.w().ReplaceWorldFriendFrReco(reco);
    Step(2);
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(window->activeInHierarchy());
    // The expected number comes from the World's own counter, so the test holds for whatever
    // friends the fixture has and checks just that the text follows it.
    EXPECT_EQ(count.text, ZR::Text::Format("{0} / 30", {World::GetFriendCountConnected(rig.f())}));
    EXPECT_TRUE(Sent().empty()) << "shown again it counts what the account holds";
}

TEST_F(ContTestAccount, TheSocialUsersAddButtonAnswersWhileTheWindowIsShown) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountSocial::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    auto& add = *window->Find("Window/AddButton")->GetComponent<UI::AnimationButton>();
    // Counted while the window is shown, as other listeners may be on the button too. The later
    // checks compare against this number: one less while hidden, the same once shown again.
    const std::size_t shown = add.OnClick.ListenerCount();
    Engine::SceneObject& rows = *window->Find("Window/SocialUserRows");
    const std::size_t before = rows.childCount();
    window->Find("Window/UserIDInputField")->GetComponent<Engine::InputField>()->SetText("gu-npc-08");
    // Another console window over it: hidden, its add button is off.
    ASSERT_NE(hub->OpenContTestUI(Debug::ContTest::ContTestAccountFriend::kPath), nullptr);
    AdvanceUnscaled(0.5f);
    ASSERT_FALSE(window->activeInHierarchy());
    EXPECT_EQ(add.OnClick.ListenerCount(), shown - 1);
    // A hidden button cannot be clicked, so the event is raised directly. A handler left bound
    // would add a row for the id typed above.
    add.OnClick.Invoke();
    EXPECT_EQ(rows.childCount(), before);
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(add.OnClick.ListenerCount(), shown) << "bound once again, not twice";
    Tap(*add.gameObject());
    EXPECT_EQ(rows.childCount(), before + 1) << "shown again it adds";
}

TEST_F(ContTestAccount, SocialUsersAreOneRowEachInTheGroupsOrderAndAnAddedOneFillsInLater) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestAccountSocial::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *window->Find("Window/SocialUserRows");
    const auto ids = [&rows] {
        std::vector<std::string> out;
        for (const auto& r : rows.children())
            out.push_back(r->GetComponent<Debug::ContTest::ContTestAccountSocialUserRow>()->PlGaUID());
        return out;
    };
    // The expected order is read from the World's group itself, so the test follows the fixture
    // and pins just that the rows keep the group's order.
    std::vector<std::string> group;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldSocialPlGaUID()).GetEntities())
        group.push_back(e->worldSocialPlGaUID().Value);
    EXPECT_EQ(ids(), group);
    Engine::SceneObject* first = rows.childCount() > 0 ? rows.child(0) : nullptr;

    // A blank id is ignored; a new one adds a row at the end, shown as not loaded yet.
    auto* input = window->Find("Window/UserIDInputField")->GetComponent<Engine::InputField>();
    input->SetText("  ");
    Tap(*window->Find("Window/AddButton"));
    EXPECT_EQ(ids(), group);
    input->SetText("gu-npc-07");
    Tap(*window->Find("Window/AddButton"));
    // The expected list grows by hand, which demands that the new row comes last and the others
    // keep their places.
    group.push_back("gu-npc-07");
    ASSERT_EQ(ids(), group);
    // This reference is used again after the information arrives, so it also relies on rows being
    // kept and not rebuilt.
    Engine::SceneObject& added = *rows.child(rows.childCount() - 1);
    EXPECT_EQ(added.Find("UserID")->GetComponent<Engine::Text>()->text, "gu-npc-07");
    EXPECT_EQ(added.Find("HeroLevel")->GetComponent<Engine::Text>()->text, "Lv.0");
    // Guards against an account without social users, where there is no earlier row to compare.
    // Otherwise the same address proves that the row was kept and not replaced by an equal one.
    if (first != nullptr) {
        EXPECT_EQ(rows.child(0), first) << "the rows there are kept";
    }

    // The same id again: no second row.
    Tap(*window->Find("Window/AddButton"));
    EXPECT_EQ(ids(), group);

    // Its information arrives: the row follows.
    auto info = std::make_shared<ZR::Res::PlayerInfo>();
    info->plGaUID = "gu-npc-07";
    info->nickname = "Newcomer";
    info->heroLevel = 12;
    info->portrait = "UP_KNIGHT";
    World::GetSocialUserEntity(rig.f(), "gu-npc-07")->ReplaceWorldSocialPlayerInfo(info);
    // The World's listeners run in these steps. Until then the row would still read "Lv.0".
    Step(2);
    EXPECT_EQ(added.Find("Nickname")->GetComponent<Engine::Text>()->text, "Newcomer");
    EXPECT_EQ(added.Find("HeroLevel")->GetComponent<Engine::Text>()->text, "Lv.12");
}

}  // namespace
}  // namespace ContTestAccountTest
