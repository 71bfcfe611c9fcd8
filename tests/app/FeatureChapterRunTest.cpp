// The chapters that open a feature of the lobby, in the running client against the local game
// server: an account past the first chapter, in the lobby with the mail, the station, the market
// and friends open, meets the mail and the station hire chapters in turn, and (past those two)
// the market's chapter, its sequel and the friend request chapter in turn, and the scripted
// player plays them through the interface's event system, pressing what each lifts under its
// hand: the currency board's mail button, the special mail, its receive button, the gift's reward
// popup and the box's close button; the village tab, the station's building, its pages and gift,
// its hire and start buttons, the hired card, the hire's back button, the station's back button
// and the lobby's tab; the village tab and the market's building (built on the way), the
// market's shops and close button and the lobby's tab; the side menu's friend button, the
// friend menu's manage tab, the request button of the first recommended player and the menu's
// close button; the village tab and the hall's building, the hall's pages and gift of two archers,
// the oldest archer and a gifted one, the ascend button and its confirmation, the result's close
// button, then the gift of a knight, the decomposition tab, the new knight, the decompose button
// and its confirmation, the hall's close button and the lobby's tab.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialSection.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kChapterBoard = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard";

struct FeatureChapterRun : LocalServerRun {
    // The lobby account with the first chapter, its member lessons and the battle lessons done,
    // with the new account's mails (a special one first); the field at its first zone, or at
    // `startZone`.
    void StartServer(const std::vector<std::string>& notDone, int startZone = 0) {
        nlohmann::json patch =
            nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/lobby_tutorial_login_patch.json"));
        nlohmann::json done = nlohmann::json::array();
        for (const char* id :
             {"TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E", "TUT_001_F", "TUT_001_G", "TUT_001_H",
              "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_012",   "TUT_013",   "TUT_039",   "TUT_040",   "TUT_051",
              "TUT_052",   "TUT_007",   "TUT_002",   "TUT_004",   "TUT_005",   "TUT_027",   "TUT_024",   "TUT_028",
              "TUT_029",   "TUT_010",   "TUT_011",   "TUT_015",   "TUT_021",   "TUT_022"})
            if (std::find(notDone.begin(), notDone.end(), id) == notDone.end()) done.push_back(id);
        patch["hero"]["tuto"]["done"] = done;
        patch["messages"] =
            nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/new_account_login_patch.json"))["messages"];
        std::ofstream(root / "patch.json") << patch.dump();
        server.reset();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.loginPatch = root / "patch.json";
        if (startZone > 0) {
            nlohmann::json battles =
                nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/field_battle.json"));
            battles["startZone"] = startZone;
            std::ofstream(root / "field_battle.json") << battles.dump();
            o.battleFixture = root / "field_battle.json";
        }
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    std::size_t Calls(const char* path) const {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }
};

TEST_F(FeatureChapterRun, TheMarketAndFriendChaptersComeInTurnAndPlayThrough) {
    StartServer({"TUT_005", "TUT_027", "TUT_007"});
    App::FightOptions f = ScriptedFight(5, 20, 0);
    f.tutorial = true;
    // What each chapter lifted under its hand or highlight, in order, each once; the chapters in
    // the order they were recorded done.
    std::map<std::string, std::vector<std::string>> lifted;
    std::vector<std::string> doneInOrder;
    bool marketOpenAfter = true, friendMenuOpenAfter = true;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        for (const char* id : {"005", "027", "007"}) {
            const std::string chapter = std::string(kChapterBoard) + "/Tut" + id + "TutorialChapter/TargetBoard";
            if (Engine::SceneObject* board = ZR::Tutorial::FindByPath(view.ui->Root(), chapter))
                for (const auto& c : board->children()) {
                    auto& seen = lifted[id];
                    if (std::find(seen.begin(), seen.end(), c->name()) == seen.end()) seen.push_back(c->name());
                }
        }
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        const auto& done = view.contexts.world().worldFinishedTutorialIDSet().Value;
        for (const char* id : {"TUT_005", "TUT_027", "TUT_007"})
            if (done.contains(id) && std::find(doneInOrder.begin(), doneInOrder.end(), id) == doneInOrder.end()) {
                doneInOrder.push_back(id);
                if (std::string(id) == "TUT_027")
                    marketOpenAfter =
                        ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/VillageMarket") != nullptr;
                if (std::string(id) == "TUT_007")
                    friendMenuOpenAfter =
                        ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/Friend") != nullptr;
            }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_EQ(doneInOrder, (std::vector<std::string>{"TUT_005", "TUT_027", "TUT_007"}));
    auto has = [&](const char* id, const char* name) {
        const auto& seen = lifted[id];
        return std::find(seen.begin(), seen.end(), name) != seen.end();
    };
    // The market: the village's tab button, then the market's building (built, then entered).
    EXPECT_TRUE(has("005", "Btn")) << ::testing::PrintToString(lifted["005"]);
    EXPECT_TRUE(has("005", "Building")) << ::testing::PrintToString(lifted["005"]);
    EXPECT_EQ(Calls("/api/hero/openVillageBuilding"), 1u) << "the market's building is built on the way";
    // Its sequel: the market's shop tabs highlighted, its close button, the lobby's tab button.
    EXPECT_TRUE(has("027", "TabBtn")) << ::testing::PrintToString(lifted["027"]);
    EXPECT_TRUE(has("027", "CloseButton")) << ::testing::PrintToString(lifted["027"]);
    EXPECT_TRUE(has("027", "Btn")) << ::testing::PrintToString(lifted["027"]);
    EXPECT_FALSE(marketOpenAfter) << "the sequel closes the market";
    // The friend request.
    EXPECT_EQ(lifted["007"],
              (std::vector<std::string>{"Friend", "ManageFriendToggle", "RequestButton", "CloseButton"}));
    EXPECT_EQ(Calls("/api/friend/sendFrReq"), 1u) << "the request reaches the server";
    EXPECT_FALSE(friendMenuOpenAfter) << "the chapter's last hand closes the friend menu";
    EXPECT_GE(Calls("/api/hero/setTutoDone"), 3u);
}

// The mail chapter leaves no reward popup over the lobby (its gift's popup is closed while the
// chapter still runs), so the station hire comes after it and hires a hero.
TEST_F(FeatureChapterRun, TheMailAndStationChaptersComeInTurnAndPlayThrough) {
    StartServer({"TUT_002", "TUT_004"});
    App::FightOptions f = ScriptedFight(5, 20, 0);
    f.tutorial = true;
    std::map<std::string, std::vector<std::string>> lifted;
    std::vector<std::string> doneInOrder;
    bool stationSeen = false, rewardsOpenAtStation = false, stationOpenAfter = true;
    std::size_t unitsAtStart = 0, unitsAtEnd = 0;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        for (const char* id : {"002", "004"}) {
            const std::string chapter = std::string(kChapterBoard) + "/Tut" + id + "TutorialChapter/TargetBoard";
            if (Engine::SceneObject* board = ZR::Tutorial::FindByPath(view.ui->Root(), chapter))
                for (const auto& c : board->children()) {
                    auto& seen = lifted[id];
                    if (std::find(seen.begin(), seen.end(), c->name()) == seen.end()) seen.push_back(c->name());
                }
        }
        const std::size_t units =
            view.contexts.world()
                .GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()}))
                .GetEntities()
                .size();
        if (unitsAtStart == 0) unitsAtStart = units;
        unitsAtEnd = units;
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        const auto& done = view.contexts.world().worldFinishedTutorialIDSet().Value;
        // A chapter is recorded done at its reporting press; what it leaves open is read when the
        // next chapter starts (or the play ends).
        for (const char* id : {"TUT_002", "TUT_004"})
            if (done.contains(id) && std::find(doneInOrder.begin(), doneInOrder.end(), id) == doneInOrder.end())
                doneInOrder.push_back(id);
        if (!stationSeen &&
            ZR::Tutorial::FindByPath(view.ui->Root(), std::string(kChapterBoard) + "/Tut004TutorialChapter")) {
            stationSeen = true;
            UI::UIBattle* hub = view.ui->Hub();
            rewardsOpenAtStation = hub != nullptr && dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()) != nullptr;
        }
        if (done.contains("TUT_004"))
            stationOpenAfter =
                ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/VillageStation") != nullptr;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_EQ(doneInOrder, (std::vector<std::string>{"TUT_002", "TUT_004"}));
    EXPECT_EQ(lifted["002"], (std::vector<std::string>{"Mail", "Button", "GetRewardButton", "CloseButton"}));
    EXPECT_TRUE(stationSeen) << "the station chapter starts after the mail chapter";
    EXPECT_FALSE(rewardsOpenAtStation) << "the mail's reward popup is closed before the station chapter";
    // The village's tab, the station's building parts, the hire, its start, the hired card's
    // button, the back buttons of the hire and of the station, the lobby's tab.
    EXPECT_EQ(lifted["004"], (std::vector<std::string>{"Btn", "Building", "Title", "LockObj", "LockPanel",
                                                       "GetOneButton", "StartButton", "BaseButton", "BackButton"}))
        << ::testing::PrintToString(lifted["004"]);
    EXPECT_EQ(Calls("/api/gacha/gachaV4"), 1u) << "one hire";
    EXPECT_EQ(unitsAtEnd, unitsAtStart + 1) << "the hired hero joined";
    EXPECT_FALSE(stationOpenAfter) << "the chapter leaves the station";
    EXPECT_GE(Calls("/api/hero/setTutoDone"), 2u);
}

// The ascension chapter ends in the hall, where the decomposition chapter goes on at once: one
// ascension of the oldest archer with a gifted one, one decomposition of the gifted knight, and
// the way back to the lobby.
TEST_F(FeatureChapterRun, TheHallChaptersComeInTurnAndPlayThrough) {
    StartServer({"TUT_010", "TUT_011"});
    App::FightOptions f = ScriptedFight(5, 20, 0);
    f.tutorial = true;
    std::map<std::string, std::vector<std::string>> lifted;
    std::vector<std::string> doneInOrder;
    bool hallOpenAfter = true;
    std::string archerTypeAfter;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        for (const char* id : {"010", "011"}) {
            const std::string chapter = std::string(kChapterBoard) + "/Tut" + id + "TutorialChapter/TargetBoard";
            if (Engine::SceneObject* board = ZR::Tutorial::FindByPath(view.ui->Root(), chapter))
                for (const auto& c : board->children()) {
                    auto& seen = lifted[id];
                    if (std::find(seen.begin(), seen.end(), c->name()) == seen.end()) seen.push_back(c->name());
                }
        }
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        const auto& done = view.contexts.world().worldFinishedTutorialIDSet().Value;
        for (const char* id : {"TUT_010", "TUT_011"})
            if (done.contains(id) && std::find(doneInOrder.begin(), doneInOrder.end(), id) == doneInOrder.end())
                doneInOrder.push_back(id);
        if (done.contains("TUT_011"))
            hallOpenAfter = ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/Hall") != nullptr;
        if (WorldEntity* archer = ContextsExtensions::GetEntityWithWorldUnitGuid(view.contexts.world(), "u-0003"))
            if (archer->hasWorldGDUnit() && archer->worldGDUnit().GDUnit)
                archerTypeAfter = archer->worldGDUnit().GDUnit->id;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_EQ(doneInOrder, (std::vector<std::string>{"TUT_010", "TUT_011"}));
    EXPECT_EQ(Calls("/api/oneTimeReward/takeReward"), 2u) << "the archers and the knight";
    EXPECT_EQ(Calls("/api/unit/ascendV2"), 1u);
    EXPECT_EQ(archerTypeAfter, "KNIGHT_R3") << "the oldest archer is the one ascended";
    EXPECT_EQ(Calls("/api/unit/disassemV2"), 1u);
    auto has = [&](const char* id, const char* name) {
        const auto& seen = lifted[id];
        return std::find(seen.begin(), seen.end(), name) != seen.end();
    };
    for (const char* name : {"Btn", "Building", "AscendButton", "CloseButton"})
        EXPECT_TRUE(has("010", name)) << name << ": " << ::testing::PrintToString(lifted["010"]);
    for (const char* name : {"DecompositionTabToggle", "DecomposeButton", "CloseButton", "Btn"})
        EXPECT_TRUE(has("011", name)) << name << ": " << ::testing::PrintToString(lifted["011"]);
    EXPECT_FALSE(hallOpenAfter) << "the decomposition chapter leaves the hall";
}

// The embassy chapter, once the embassy opens at the third zone: the waiting heroes become region
// points (the account has one waiting), the development board is shown and the first region that
// can rise is selected, and the chapter leaves the embassy for the lobby.
TEST_F(FeatureChapterRun, TheEmbassyChapterPlaysThrough) {
    StartServer({"TUT_015"}, 3);
    App::FightOptions f = ScriptedFight(5, 20, 0);
    f.tutorial = true;
    std::vector<std::string> lifted;
    bool done = false, embassyOpenAfter = true;
    App::ClientOptions o = RunOptions(300, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        const std::string board = std::string(kChapterBoard) + "/Tut015TutorialChapter/TargetBoard";
        if (Engine::SceneObject* b = ZR::Tutorial::FindByPath(view.ui->Root(), board))
            for (const auto& c : b->children())
                if (std::find(lifted.begin(), lifted.end(), c->name()) == lifted.end()) lifted.push_back(c->name());
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        if (view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_015") && !done) done = true;
        if (done)
            embassyOpenAfter =
                ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/Embassy") != nullptr;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_TRUE(done);
    EXPECT_EQ(Calls("/api/embassy/updateRegionPoints"), 1u) << "the waiting hero became region points";
    for (const char* name : {"Btn", "Building", "ReceiveButton", "DevelopmentBoard", "CloseButton"})
        EXPECT_NE(std::find(lifted.begin(), lifted.end(), name), lifted.end())
            << name << ": " << ::testing::PrintToString(lifted);
    EXPECT_FALSE(embassyOpenAfter) << "the chapter leaves the embassy";
}

}  // namespace
