// The tutorial in the client: a fresh account whose prior chapters are done plays the fixture
// chapter over the lobby (the lobby's enter button lifted above the dimmed interface, a tap on
// it through the event system, a wait for the zone entry popup, a real-time wait), the chapter
// records "hero/setTutoDone", and after a restart of the server and the client the chapter is
// done and does not play again.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialSection.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Input.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kChapter = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001FTutorialChapter";
constexpr const char* kLobbyButton = "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton";

std::int64_t GoldOf(const App::FrameView& view) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(view.contexts.world(), CrnType::gold);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

struct TutorialChapterRun : LocalServerRun {
    // The fixture account with the chapter's prior chapters done and the chapter itself not.
    void WriteLoginPatch(const std::string& playing = "TUT_001_F") {
        nlohmann::json hero = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["hero"];
        nlohmann::json done = nlohmann::json::array();
        for (const char* id :
             {"TUTO_01",   "TUTO_02",   "Opening",   "TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E",
              "TUT_001_F", "TUT_001_G", "TUT_001_H", "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_012",   "TUT_013",
              "TUT_039",   "TUT_040",   "TUT_051",   "TUT_052",   "TUT_007",   "TUT_005",   "TUT_027",   "TUT_004",
              "TUT_024",   "TUT_028",   "TUT_029",   "TUT_010",   "TUT_011",   "TUT_015",   "TUT_021",   "TUT_022"})
            if (id != playing) done.push_back(id);
        hero["tuto"]["done"] = done;
        // At the first zone, which the lobby's enter button can open (the fixture account's own
        // zone lies past the last zone of the fixture game data).
        std::ofstream(root / "patch.json") << nlohmann::json{{"hero", hero}, {"dungeon", {{"zone", 1}}}}.dump();
    }
    void StartServer() {
        server.reset();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.loginPatch = root / "patch.json";
        o.stateFile = root / "server-state.db";
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    std::size_t Calls(const char* path) const {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }
    std::size_t TutoDoneCalls() const { return Calls("/api/hero/setTutoDone"); }
};

TEST_F(TutorialChapterRun, AChapterPlaysThroughTheEventSystemAndIsDoneAfterARestart) {
    WriteLoginPatch();
    StartServer();
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;

    enum class Step { WaitLifted, WaitEnd, WaitSent, Done };
    Step step = Step::WaitLifted;
    AppTest::FramePress press;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    bool dimmedWhileLifted = false, buttonBack = false, popupOpen = false, loggedDone = false;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (!view.ui) return true;
            if (press.Pressing()) {
                press.Step(*view.ui, kScreen);
                return true;
            }
            view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            // Limited in real time: the chapter waits in real time, which a fast build reaches in
            // many more frames.
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::SceneObject* uiRoot = view.ui->Root();
            switch (step) {
                case Step::WaitLifted: {
                    Engine::SceneObject* chapter = ZR::Tutorial::FindByPath(uiRoot, kChapter);
                    Engine::SceneObject* lifted = chapter ? ZR::Tutorial::FindByPath(chapter, "TargetBoard/EnterButton") : nullptr;
                    if (!lifted || !lifted->activeInHierarchy()) return true;
                    dimmedWhileLifted = ZR::Tutorial::FindByPath(chapter, "Dim") != nullptr &&
                                        ZR::Tutorial::FindByPath(uiRoot, kLobbyButton) == nullptr;
                    press.Begin(App::ScriptedPlayer::CentreOf(*lifted, kScreen));
                    step = Step::WaitEnd;
                    return true;
                }
                case Step::WaitEnd: {
                    auto* host = ZR::Tutorial::M1TutorialHost::Instance;
                    if (!host || host->IsStartedTutorialPlayerExist()) return true;
                    buttonBack = ZR::Tutorial::FindByPath(uiRoot, kLobbyButton) != nullptr;
                    popupOpen = ZR::Tutorial::FindByPath(uiRoot, "BattleSceneUI/MenuWinBase/ZoneEnterPopup") != nullptr;
                    loggedDone = view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_001_F");
                    step = Step::WaitSent;
                    return true;
                }
                case Step::WaitSent:
                    if (TutoDoneCalls() == 0) return true;
                    step = Step::Done;
                    return false;
                case Step::Done: return false;
            }
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_EQ(step, Step::Done) << "the chapter did not play to its end";
    EXPECT_TRUE(dimmedWhileLifted) << "the enter button is lifted out of the lobby above the dimming layer";
    EXPECT_TRUE(buttonBack) << "the enter button is back in the lobby";
    EXPECT_TRUE(popupOpen) << "the button's own action ran after the chapter's press";
    EXPECT_TRUE(loggedDone);
    EXPECT_EQ(TutoDoneCalls(), 1u);

    // A restart of both: the login reply carries the flag and the chapter never shows.
    StartServer();
    bool chapterSeen = false, doneAtLogin = false;
    int playFrames = 0;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (view.ui) view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui || !view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            if (playFrames == 0 && view.contexts.world().hasWorldFinishedTutorialIDSet())
                doneAtLogin = view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_001_F");
            chapterSeen = chapterSeen || ZR::Tutorial::FindByPath(view.ui->Root(), kChapter) != nullptr;
            return ++playFrames < 120;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_TRUE(doneAtLogin);
    EXPECT_FALSE(chapterSeen);
    EXPECT_EQ(TutoDoneCalls(), 0u);  // the new server's own calls
}

// The first victory's gift: a page, the one-time gift paid by the server, and a page over the
// lifted gold counter; its completion and the gift survive a restart, and neither comes again.
TEST_F(TutorialChapterRun, TheVictoryGiftPaysOnceAndIsDoneAfterARestart) {
    WriteLoginPatch("TUT_001_C");
    StartServer();
    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    constexpr const char* kGiftChapter = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001CTutorialChapter";
    constexpr const char* kGold = "BattleSceneUI/GameObject/ValuBoard/Row/Gold";

    enum class Step { WaitFirstPage, WaitGoldLifted, WaitSent, Done };
    Step step = Step::WaitFirstPage;
    AppTest::FramePress press;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    std::int64_t goldBefore = -1, goldAfter = -1;
    bool goldBack = false;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (!view.ui) return true;
            if (press.Pressing()) {
                press.Step(*view.ui, kScreen);
                return true;
            }
            view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::SceneObject* uiRoot = view.ui->Root();
            Engine::SceneObject* chapter = ZR::Tutorial::FindByPath(uiRoot, kGiftChapter);
            switch (step) {
                case Step::WaitFirstPage: {
                    Engine::SceneObject* next = chapter ? ZR::Tutorial::FindByPath(chapter, "AboutVictory/NextButton") : nullptr;
                    if (!next || !next->activeInHierarchy()) return true;
                    goldBefore = GoldOf(view);
                    press.Begin(App::ScriptedPlayer::CentreOf(*next, kScreen));
                    step = Step::WaitGoldLifted;
                    return true;
                }
                case Step::WaitGoldLifted: {
                    Engine::SceneObject* lifted = chapter ? ZR::Tutorial::FindByPath(chapter, "TargetBoard/Gold") : nullptr;
                    Engine::SceneObject* finish = chapter ? ZR::Tutorial::FindByPath(chapter, "AboutMaterial/NextButton") : nullptr;
                    if (!lifted || !finish || !finish->activeInHierarchy() || Calls("/api/oneTimeReward/takeReward") == 0) return true;
                    goldAfter = GoldOf(view);
                    press.Begin(App::ScriptedPlayer::CentreOf(*finish, kScreen));
                    step = Step::WaitSent;
                    return true;
                }
                case Step::WaitSent:
                    if (TutoDoneCalls() == 0) return true;
                    goldBack = ZR::Tutorial::FindByPath(uiRoot, kGold) != nullptr;
                    step = Step::Done;
                    return false;
                case Step::Done: return false;
            }
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    ASSERT_EQ(step, Step::Done) << "the chapter did not play to its end";
    EXPECT_EQ(Calls("/api/oneTimeReward/takeReward"), 1u);
    EXPECT_EQ(goldAfter - goldBefore, 30000) << "the gift's gold is on the account while its page shows";
    EXPECT_TRUE(goldBack) << "the gold counter is back in the currency strip";
    EXPECT_EQ(TutoDoneCalls(), 1u);

    StartServer();
    bool chapterSeen = false, doneAtLogin = false;
    std::int64_t goldAtLogin = -1;
    int playFrames = 0;
    {
        App::ClientOptions o = RunOptions(120, f);
        o.onFrameEnd = [&](const App::FrameView& view) {
            if (view.ui) view.ui->ProcessInput(Engine::InputState{}, kScreen);
            if (!view.ui || !view.ui->Hub() || std::string(view.launchState) != "Play") return true;
            if (playFrames == 0 && view.contexts.world().hasWorldFinishedTutorialIDSet()) {
                doneAtLogin = view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_001_C");
                goldAtLogin = GoldOf(view);
            }
            chapterSeen = chapterSeen || ZR::Tutorial::FindByPath(view.ui->Root(), kGiftChapter) != nullptr;
            return ++playFrames < 120;
        };
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_TRUE(doneAtLogin);
    EXPECT_FALSE(chapterSeen);
    EXPECT_EQ(goldAtLogin, goldAfter) << "the server kept the gift";
    EXPECT_EQ(Calls("/api/oneTimeReward/takeReward"), 0u);
}

}  // namespace

// The member lesson at the ninth zone's entry (the zones past the fixture field's four come from
// the tutorial fixture's tables, on an account made for it, with every other chapter that could
// start in the lobby done): the lesson lifts the entry's party button, then, in party
// management, the card of a hero whose family the party lacks; the press on the card ends it,
// and its sequel at once explains the families on a page and points at the party's enter
// button. Both are recorded as done.
TEST_F(TutorialChapterRun, TheMemberLessonAndItsSequelPlayAtTheNinthZonesEntry) {
    nlohmann::json patch =
        nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/lobby_tutorial_login_patch.json"));
    nlohmann::json done = nlohmann::json::array();
    for (const char* id :
         {"TUTO_01",   "TUTO_02",   "Opening",   "TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E",
          "TUT_001_F", "TUT_001_G", "TUT_001_H", "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_002",   "TUT_012",
          "TUT_013",   "TUT_039",   "TUT_040",   "TUT_051",   "TUT_052",   "TUT_007",   "TUT_005",   "TUT_027",
          "TUT_004",   "TUT_010",   "TUT_011",   "TUT_015",   "TUT_020",   "TUT_021",   "TUT_022",   "TUT_024",
          "TUT_028",   "TUT_029",   "TUT_031",   "TUT_049"})
        done.push_back(id);
    patch["hero"]["tuto"]["done"] = done;
    std::ofstream(root / "patch.json") << patch.dump();
    server.reset();
    zrtools::FakeGameServer::Options so;
    so.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    so.repliesDir = RepliesDir();
    so.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
    so.loginPatch = root / "patch.json";
    so.extraTables = {ZR_FIXTURES_DIR + "/tutorial/FifthZone.json",
                      ZR_FIXTURES_DIR + "/tutorial/MemberLessonZones.json"};
    // The account starts where the local server's battles say.
    nlohmann::json battles = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/field_battle.json"));
    battles["startZone"] = 9;
    std::ofstream(root / "field_battle.json") << battles.dump();
    so.battleFixture = root / "field_battle.json";
    server = std::make_unique<zrtools::FakeGameServer>(so);
    server->WriteClientResources(root / "resources");

    // The idle battle at the normal speed outlasts the lessons: the run ends when they are done.
    App::FightOptions f = ScriptedFight(600, 1, 1);
    f.mainBattle = false;
    const std::string board = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/";
    const auto active = [](Engine::SceneObject* root, const std::string& path) {
        Engine::SceneObject* o = root ? ZR::Tutorial::FindByPath(root, path) : nullptr;
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    AppTest::FramePress press;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    auto lastEnter = std::chrono::steady_clock::time_point{};
    bool pointedAtEditParty = false, liftedCard = false, pagedFamilies = false, pointedAtEnter = false;
    bool done050 = false, done026 = false;
    App::ClientOptions o = RunOptions(180, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        if (press.Pressing()) {
            press.Step(*view.ui, kScreen);
            return true;
        }
        view.ui->ProcessInput(Engine::InputState{}, kScreen);
        if (!view.ui->Hub() || std::string(view.launchState) != "Play") return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (view.contexts.world().hasWorldFinishedTutorialIDSet()) {
            const auto& finished = view.contexts.world().worldFinishedTutorialIDSet().Value;
            done050 = finished.contains("TUT_050");
            done026 = finished.contains("TUT_026");
        }
        if (done026) return TutoDoneCalls() < 2;
        Engine::SceneObject* uiRoot = view.ui->Root();
        if (Engine::SceneObject* lesson = active(uiRoot, board + "Tut050TutorialChapter")) {
            Engine::SceneObject* lifted = active(lesson, "TargetBoard/EditPartyButton");
            if (lifted && active(lesson, "EditParty")) {
                pointedAtEditParty = true;
                press.Begin(App::ScriptedPlayer::CentreOf(*lifted, kScreen));
            } else if (Engine::SceneObject* targets = active(lesson, "TargetBoard");
                       targets && active(lesson, "SelectMember") && !targets->children().empty()) {
                liftedCard = true;
                press.Begin(App::ScriptedPlayer::CentreOf(*targets->children().front(), kScreen));
            }
            return true;
        }
        if (Engine::SceneObject* sequel = active(uiRoot, board + "Tut026TutorialChapter")) {
            if (Engine::SceneObject* next = active(sequel, "AboutFamily/NextButton")) {
                pagedFamilies = true;
                press.Begin(App::ScriptedPlayer::CentreOf(*next, kScreen));
            } else if (Engine::SceneObject* enter = active(sequel, "StartBattle/TargetBoard/EnterButton")) {
                pointedAtEnter = true;
                press.Begin(App::ScriptedPlayer::CentreOf(*enter, kScreen));
            }
            return true;
        }
        // In the lobby: the enter button opens the next zone's entry, over which the lesson starts.
        auto* host = ZR::Tutorial::M1TutorialHost::Instance;
        Engine::SceneObject* enter = active(uiRoot, kLobbyButton);
        if (!done050 && enter && (!host || !host->IsStartedTutorialPlayerExist()) &&
            !ZR::Tutorial::FindByPath(uiRoot, "BattleSceneUI/MenuWinBase/ZoneEnterPopup") &&
            std::chrono::steady_clock::now() - lastEnter > std::chrono::seconds(3)) {
            lastEnter = std::chrono::steady_clock::now();
            press.Begin(App::ScriptedPlayer::CentreOf(*enter, kScreen));
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    // The press on the enter button began a start that waits for the idle battle: the run ends
    // before it, so it goes while the client's contexts are there.
    if (auto pending = UI::FieldBattleStarter::Pending()) pending->Cancel();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_TRUE(pointedAtEditParty) << "the lesson lifts the zone entry's party button";
    EXPECT_TRUE(liftedCard) << "the lesson lifts the card of the hero to add";
    EXPECT_TRUE(done050) << "the member lesson plays to its end";
    EXPECT_TRUE(pagedFamilies) << "the sequel shows its page";
    EXPECT_TRUE(pointedAtEnter) << "the sequel lifts the party's enter button";
    EXPECT_TRUE(done026) << "the sequel plays to its end";
    EXPECT_EQ(TutoDoneCalls(), 2u);
}

// The member lesson road that scripts/run plays (--member-lessons), over the login patch given:
// the account and the field of the tutorial fixtures, the scripted player following the
// tutorial. It fights zone 9 and answers with the tutorials done on the server.
struct MemberLessonRoad : TutorialChapterRun {
    nlohmann::json Play(const std::filesystem::path& loginPatch) {
        server.reset();
        zrtools::FakeGameServer::Options so;
        so.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        so.repliesDir = RepliesDir();
        so.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        so.loginPatch = loginPatch;
        so.battleFixture = ZR_FIXTURES_DIR + "/tutorial/LaterZonesBattle.json";
        so.extraTables = {ZR_FIXTURES_DIR + "/tutorial/FifthZone.json",
                          ZR_FIXTURES_DIR + "/tutorial/MemberLessonZones.json"};
        server = std::make_unique<zrtools::FakeGameServer>(so);
        server->WriteClientResources(root / "resources");
        App::FightOptions f = ScriptedFight(5, 20, 1);
        f.tutorial = true;
        App::ClientOptions o = RunOptions(300, f);
        o.onFrameEnd = [](const App::FrameView& view) {
            if (view.ui) view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, kScreen);
            return true;
        };
        App::Client client(o);
        const auto result = client.Run();
        EXPECT_TRUE(result.loggedIn) << result.message;
        EXPECT_TRUE(result.fight.has_value());
        if (result.fight) {
            EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
            EXPECT_TRUE(result.fight->mainBattle.has_value());
            if (result.fight->mainBattle) {
                EXPECT_EQ(result.fight->mainBattle->zone, 9);
                EXPECT_TRUE(result.fight->mainBattle->victory);
            }
        }
        return nlohmann::json::parse(server->PlayerState("/account/hero/tuto/done"));
    }
    static bool Holds(const nlohmann::json& done, const char* id) {
        return std::find(done.begin(), done.end(), id) != done.end();
    }
};

// Both lessons play at zone 9's entry, and the scripted player fights the zone from the party
// menu they leave open.
TEST_F(MemberLessonRoad, PlaysBothLessonsAndFightsTheNinthZone) {
    const auto done = Play(ZR_FIXTURES_DIR + "/tutorial/member_lesson_login_patch.json");
    for (const char* id : {"TUT_050", "TUT_026"}) EXPECT_TRUE(Holds(done, id)) << id << ": " << done.dump();
}

// The lesson done without its sequel (its done call answered, the sequel's lost): the sequel
// starts in the lobby, where the party menu it points into is not open, and aborts. The player
// is left in a usable lobby, the sequel counts as done, and the zone is fought.
TEST_F(MemberLessonRoad, ASequelThatCannotGoOnLeavesAUsableLobbyAndIsNotPlayedAgain) {
    nlohmann::json patch;
    std::ifstream(ZR_FIXTURES_DIR + "/tutorial/member_lesson_login_patch.json") >> patch;
    patch["hero"]["tuto"]["done"].push_back("TUT_050");
    std::ofstream(root / "half-done.json") << patch.dump();
    const auto done = Play(root / "half-done.json");
    EXPECT_TRUE(Holds(done, "TUT_026")) << done.dump();
}
