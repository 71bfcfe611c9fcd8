// The console's connection, resource-control and snapshot windows on the hub over the fixture
// account, their calls answered by the local game server (a player made from the same fixture
// login): the buttons each window builds, a save-load round trip that gives the account back
// as it was saved, the refusals and the refresh gate.
#include "game/ui/WorldHubRig.h"

#include <string>
#include <vector>

#include "game/backend/Reply.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestConnect.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/contenttest/LocalServerPlayer.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/world/WorldCheats.h"

namespace ContTestAccountTest {
namespace {

using Debug::ContTest::ContTestSnapshot;
using Json = ZR::Proto::Json;

class ContTestAccount : public UITest::WorldHubScreen {
protected:
    ContTestSupport::LocalServerPlayer player;
    UI::GlobalUI* global = nullptr;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image", "scene_ui"}; }

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        WorldHubScreen::SetUp();
        Engine::SceneObject& holder = scene.Add(std::make_unique<Engine::SceneObject>("GlobalUI"));
        global = &holder.AddComponent<UI::GlobalUI>();
        global->Initialize(*assets, &contexts->start());
        eventSystem.roots.push_back(&holder);
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        // The session calls join the sequenced ones in the recording server, answered in order.
        tools.callSession = [this](const std::string& cmd, const std::string& prm,
                                   std::function<void(const Q407::Backend::L3FuncRes&)> good, std::function<void()> fail) {
            rig.server.CallSeqNoJson(cmd, Json::parse(prm), std::move(good), std::move(fail));
            return true;
        };
        tools.clearPackageCache = [this] { ++cacheClears; };
        Debug::BindTestTools(std::move(tools));
        Pump();  // what the World asks on its own
        firstCall = rig.server.calls.size();
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    // Answers every open call with the local server's reply, then lets a frame pass.
    void Pump() {
        while (rig.server.Open() > 0) {
            auto call = std::move(rig.server.calls.at(rig.server.answered++));
            const std::string text = player.Call(call.cmd, call.request.dump());
            const Json reply = Json::parse(text);
            const std::string fec = reply.contains("funcRes") ? reply["funcRes"].value("fec", std::string("OK")) : "";
            if (call.good) call.good(Q407::Backend::L3FuncRes(fec, text));
        }
        AdvanceUnscaled(0.3f);
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> cmds;
        for (std::size_t i = firstCall; i < rig.server.calls.size(); ++i) cmds.push_back(rig.server.calls[i].cmd);
        return cmds;
    }
    void Tap(const Engine::SceneObject& target) {
        ASSERT_TRUE(Click(target)) << target.Path();
        AdvanceUnscaled(0.3f);
    }
    // The system popup shown now (none: none), its message and its buttons.
    UI::MsgPopup* Popup() {
        UI::SystemPopup* layer = global->systemPopup;
        if (layer == nullptr || layer->PopupBase == nullptr || layer->PopupBase->childCount() == 0) return nullptr;
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1)->GetComponent<UI::MsgPopup>();
    }
    std::string PopupText() {
        UI::MsgPopup* p = Popup();
        return p != nullptr && p->_messageText != nullptr ? p->_messageText->gameObject()->GetComponent<Engine::Text>()->text
                                                          : std::string();
    }
    void Answer(bool yes) {
        UI::MsgPopup* p = Popup();
        ASSERT_NE(p, nullptr);
        Engine::Button* b = yes ? (p->_yesButton != nullptr ? p->_yesButton : p->_okButton) : p->_noButton;
        ASSERT_NE(b, nullptr);
        // The system popup layer is a root of its own beside the hub's; the press reaches it.
        Click(*b->gameObject());
        AdvanceUnscaled(0.3f);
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
    ASSERT_EQ(Sent(), std::vector<std::string>{"account/connect"});
    EXPECT_EQ(rig.server.calls.back().cmd, "account/connect");
    EXPECT_EQ(rig.server.calls.back().request.at("connToken"), "TODO:FB#CONN_ID_FROM_SDK");
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kConnectLoading));
    // The local server refuses a token that is no sign-in's; the loading window closes.
    Pump();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kConnectLoading));
}

TEST_F(ContTestAccount, TheResourceWindowClearsTheCache) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestSystemResCtrl::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *window->Find("Window/CtrlButtons");
    ASSERT_EQ(rows.childCount(), 1u);
    EXPECT_EQ(rows.child(0)->Find("Text")->GetComponent<Engine::Text>()->text, "전체 리소스 캐시 클리어 (다시 다운로드)");
    Tap(*rows.child(0));
    EXPECT_EQ(cacheClears, 1);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "ClearCache DONE");
}

class ContTestSnapshots : public ContTestAccount {
protected:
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

    const std::string saved = player.Login();
    for (const char* name : {"older", "newer"}) {
        Type(name);
        Tap(Part("Buttons/SaveButton"));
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
    ASSERT_NE(player.Login(), saved);

    // Touching a row selects it alone and copies its name; a load asks first.
    Tap(*window->snapshots()[1]->gameObject()->Find("InstTouch"));
    EXPECT_TRUE(window->snapshots()[1]->IsSelected());
    EXPECT_FALSE(window->snapshots()[0]->IsSelected());
    EXPECT_EQ(Part("SnapshotNameInputField").GetComponent<Engine::InputField>()->text(), "older");
    Tap(Part("Buttons/LoadButton"));
    EXPECT_EQ(PopupText(), "Load older?");
    const std::size_t before = rig.server.calls.size();
    Answer(true);
    ASSERT_EQ(rig.server.calls.size(), before + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "snapshot/loadSnapshot");
    EXPECT_EQ(rig.server.calls.back().request.at("ssname"), "older");
    Pump();
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemLogout")) << "back to the title, to log in again";
    EXPECT_EQ(player.Login(), saved) << "the account exactly as it was saved";
}

TEST_F(ContTestSnapshots, RefusalsAndTheRefreshGate) {
    Open();
    // While the first list runs the buttons do nothing.
    Type("first");
    Tap(Part("Buttons/SaveButton"));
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
    EXPECT_EQ(rig.server.calls.size(), sent);

    // A taken name: the server refuses it.
    Type("first");
    Tap(Part("Buttons/SaveButton"));
    Pump();
    Answer(true);
    Pump();
    Tap(*window->snapshots()[0]->gameObject()->Find("InstTouch"));
    Tap(Part("Buttons/SaveButton"));
    Pump();
    EXPECT_EQ(PopupText(), "ERROR: Snapshot name first already exists.");
    Answer(true);
    Pump();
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
    Pump();
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Part("SnapshotEmpty").activeSelf());
}

TEST_F(ContTestSnapshots, AReplyAfterTheWindowClosedChangesNothing) {
    Open();
    ASSERT_EQ(rig.server.Open(), 1u);
    window->OnClickCloseButton();
    AdvanceUnscaled(0.5f);
    Pump();  // the list's reply reaches no window
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestSnapshot>(), nullptr);
}

}  // namespace
}  // namespace ContTestAccountTest
