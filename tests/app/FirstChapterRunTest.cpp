// A new account (the fixture login without tutorial progress) in the running client: the
// scripted player meets the first battle's chapter part, whose unit spotlight freezes the main
// battle at the first tutorial unit event with that unit's party card lifted, and whose skill
// gauge lesson freezes it again with a party member's gauge lifted above the dimmed interface;
// their OK buttons (pressed through the event system) thaw the battle, put the card and the gauge
// back and record the part as done with the server. In the third zone's entry the first party
// lesson has the player add the lesson's hero to the party and start the battle from the party
// management menu.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialSection.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <fstream>
#include <string>
#include <vector>
#include <filesystem>

namespace {

// Whether two objects' rects on the screen overlap by more than a few pixels (either missing: no).
bool Overlap(const Engine::SceneObject* a, const Engine::SceneObject* b) {
    const auto* ra = a ? a->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* rb = b ? b->GetComponent<Engine::RectTransform>() : nullptr;
    if (!ra || !rb) return false;
    Engine::Vector2 p[4], q[4];
    ra->GetWorldCorners(p, {1280, 720});
    rb->GetWorldCorners(q, {1280, 720});
    const float w = std::min(std::max(p[0].x, p[2].x), std::max(q[0].x, q[2].x)) -
                    std::max(std::min(p[0].x, p[2].x), std::min(q[0].x, q[2].x));
    const float h = std::min(std::max(p[0].y, p[2].y), std::max(q[0].y, q[2].y)) -
                    std::max(std::min(p[0].y, p[2].y), std::min(q[0].y, q[2].y));
    return w > 4 && h > 4;
}

constexpr const char* kChapter = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001ATutorialChapter";

struct FirstChapterRun : LocalServerRun {
    void StartServer(const std::string& loginPatch = "new_account_login_patch.json", std::filesystem::path battles = {}) {
        server.reset();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        // A fixture's name, or a patch the test wrote (a full path).
        o.loginPatch = std::filesystem::path(loginPatch).is_absolute() ? std::filesystem::path(loginPatch)
                                                                       : std::filesystem::path(ZR_FIXTURES_DIR + "/server/" + loginPatch);
        o.battleFixture = std::move(battles);
        o.extraTables = extraTables;
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    std::vector<std::filesystem::path> extraTables;
};

TEST_F(FirstChapterRun, TheSkillGaugeLessonFreezesTheBattleAndItsButtonThawsIt) {
    StartServer();
    App::FightOptions f = ScriptedFight(20, 20, 1);
    f.tutorial = true;
    f.tutorialAfterZones = false;  // the lobby's later parts are not this test's
    bool sawFrozen = false, gaugeLifted = false, sawThawedAfter = false, chapterGone = false, doneAfter = false;
    bool spotlight = false, spotlightFrozen = false, cardLifted = false;
    App::ClientOptions o = RunOptions(300, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        // The scripted player's clicks reach the interface as a mouse's.
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (!view.ui->Hub() || !view.contexts.meta().hasMetaTimeService()) return true;
        const Meta::ITimeService* time = view.contexts.meta().metaTimeService().instance;
        Engine::SceneObject* chapter = ZR::Tutorial::FindByPath(view.ui->Root(), kChapter);
        Engine::SceneObject* board = chapter ? ZR::Tutorial::FindByPath(chapter, "TargetBoard") : nullptr;
        Engine::SceneObject* spot = chapter ? ZR::Tutorial::FindByPath(chapter, "AboutUnit/SecondSubsection") : nullptr;
        if (spot && spot->activeInHierarchy()) {
            spotlight = true;
            spotlightFrozen = time && time->GetTimeRate() == 0.0f;
            cardLifted = board && !board->children().empty() && board->children().front()->name() != "SkillGaugePanel";
        } else if (board && !board->children().empty()) {
            gaugeLifted = board->children().front()->name() == "SkillGaugePanel";
            sawFrozen = time && time->GetTimeRate() == 0.0f;
        } else if (sawFrozen && !chapter) {
            chapterGone = true;
            sawThawedAfter = time && time->GetTimeRate() > 0.0f;
            doneAfter = view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_001_A");
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_TRUE(spotlight) << "the unit spotlight shows at the first tutorial unit event";
    EXPECT_TRUE(spotlightFrozen);
    EXPECT_TRUE(cardLifted) << "the spotlit unit's party card is lifted above the dimming layer";
    EXPECT_TRUE(gaugeLifted) << "a skill gauge is lifted above the dimming layer";
    EXPECT_TRUE(sawFrozen) << "the battle stands still while the lesson shows";
    EXPECT_TRUE(chapterGone);
    EXPECT_TRUE(sawThawedAfter) << "the battle runs again after the OK button";
    EXPECT_TRUE(doneAfter);
    const auto paths = server->Paths();
    EXPECT_GE(std::count(paths.begin(), paths.end(), "/api/hero/setTutoDone"), 1);
}

TEST_F(FirstChapterRun, TheFirstPartyLessonAddsTheLessonsHeroAndStartsTheBattleFromThePartyMenu) {
    StartServer();
    App::FightOptions f = ScriptedFight(20, 20, 3);
    f.tutorial = true;
    f.tutorialAfterZones = false;  // the lobby's later parts are not this test's
    bool pointedAtEditParty = false, heroCardLifted = false, membersLifted = false, doneB = false;
    App::ClientOptions o = RunOptions(600, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (view.contexts.world().hasWorldFinishedTutorialIDSet())
            doneB = doneB || view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_001_B");
        Engine::SceneObject* board = ZR::Tutorial::FindByPath(
            view.ui->Root(), "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001BTutorialChapter/TargetBoard");
        if (!board) return true;
        for (const auto& c : board->children()) {
            if (c->name() == "EditPartyButton") pointedAtEditParty = true;
            if (c->name().starts_with("Slot") && board->children().size() > 2) membersLifted = true;
            if (c->name() != "EditPartyButton" && !c->name().starts_with("Slot") && c->name() != "EnterButton") heroCardLifted = true;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_TRUE(pointedAtEditParty) << "the pointer lifts the zone entry's party button";
    EXPECT_TRUE(heroCardLifted) << "the hero's card of the party menu's grid is lifted under the hand";
    EXPECT_TRUE(membersLifted) << "the members stay above the dimming layer while the start pointer waits";
    const auto paths = server->Paths();
    EXPECT_GE(std::count(paths.begin(), paths.end(), "/api/party/setUnits"), 1) << "the new party is saved";
    EXPECT_TRUE(doneB) << "the lesson is recorded as done";
}

// The road after the zones: in the lobby the parts that wait for a calm lobby come up in turn,
// the level-up lesson among them, whose taps on the lifted level-up button raise the lesson's
// hero (u-h03) to the lesson's level through the server's level-up call; the lesson then closes
// the hero's detail and points at the main tab.
// Run by hand (--gtest_also_run_disabled_tests): three zones and the lobby's parts take some
// twelve minutes of real time under the sanitizers, past the suite's time for one test.
TEST_F(FirstChapterRun, DISABLED_TheLobbyPartsComeInTurnAndTheLevelUpLessonReachesItsLevel) {
    StartServer();
    App::FightOptions f = ScriptedFight(20, 20, 3);
    f.tutorial = true;
    std::vector<std::string> doneInOrder;
    bool pointedAtMainTab = false;
    // Three zones and the lobby's parts take some twelve minutes of real time under the sanitizers.
    App::ClientOptions o = RunOptions(1500, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (Engine::SceneObject* board = ZR::Tutorial::FindByPath(
                view.ui->Root(), "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001DTutorialChapter/TargetBoard"))
            for (const auto& c : board->children())
                if (c->name() == "Btn" && server->PlayerUnitLevel("u-h03") >= 12) pointedAtMainTab = true;
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        for (const std::string& id : view.contexts.world().worldFinishedTutorialIDSet().Value)
            if (id.starts_with("TUT_001_") && std::find(doneInOrder.begin(), doneInOrder.end(), id) == doneInOrder.end())
                doneInOrder.push_back(id);
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    const std::vector<std::string> first = {"TUT_001_A", "TUT_001_B", "TUT_001_C"};
    ASSERT_GE(doneInOrder.size(), first.size()) << ::testing::PrintToString(doneInOrder);
    EXPECT_EQ(std::vector<std::string>(doneInOrder.begin(), doneInOrder.begin() + 3), first) << "the parts come in turn";
    EXPECT_GE(server->PlayerUnitLevel("u-h03"), 12) << "the lesson's level is the server's";
    EXPECT_TRUE(pointedAtMainTab) << "after the level the lesson closes the detail and points at the main tab";
}

// The lobby's parts on an account whose progress already holds the first battles' parts (A to C,
// with the lesson hero in the party and the victory gift taken) and the member lessons (051, 052:
// they would start over the zone entry the enter part opens) and stands at the third zone: the
// run starts in the lobby and plays the parts from the level-up lesson on, in turn; the part that
// points at the lobby's enter button opens the third zone's entry, the player fights that zone,
// and the lobby's parts after it come up when it is back.
TEST_F(FirstChapterRun, TheLobbyPartsFromTheLevelUpLessonOnComeInTurn) {
    nlohmann::json battles = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/field_battle.json"));
    battles["startZone"] = 3;
    std::ofstream(root / "field_battle.json") << battles.dump();
    StartServer("lobby_tutorial_login_patch.json", root / "field_battle.json");
    App::FightOptions f = ScriptedFight(5, 20, 0);
    f.tutorial = true;
    std::vector<std::string> doneInOrder;
    bool pointedAtMainTab = false;
    // The hero card's hand and the close page's message, against what they must leave readable:
    // the lifted card, and the stat changes the level-up shows (which stay above the hashtags).
    int cardHandFrames = 0, cardCovered = 0, closeFrames = 0, changesCovered = 0, changesOnHashtags = 0;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (Engine::SceneObject* chapter = ZR::Tutorial::FindByPath(
                view.ui->Root(), "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001DTutorialChapter")) {
            Engine::SceneObject* cardHand = chapter->Find("SelectHero/Pointer");
            Engine::SceneObject* board = chapter->Find("TargetBoard");
            if (cardHand && cardHand->activeInHierarchy() && board && !board->children().empty()) {
                ++cardHandFrames;
                if (Overlap(cardHand, board->children().front().get())) ++cardCovered;
            }
            Engine::SceneObject* message = chapter->Find("CloseDetail/Message");
            Engine::SceneObject* detail =
                ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/UnitDetailInfo");
            if (message && message->activeInHierarchy() && detail) {
                ++closeFrames;
                Engine::SceneObject* hashtags = detail->Find("Top/HashTagViewPort");
                if (Engine::SceneObject* stack = detail->Find("StatPanel/StatChangedEffectLayerStack"))
                    for (const auto& layer : stack->children())
                        if (Engine::SceneObject* effects =
                                layer->activeInHierarchy() ? layer->Find("Effects") : nullptr)
                            for (const auto& row : effects->children()) {
                                if (!row->activeInHierarchy()) continue;
                                if (Overlap(message, row.get())) ++changesCovered;
                                if (Overlap(hashtags, row.get())) ++changesOnHashtags;
                            }
            }
        }
        if (Engine::SceneObject* board = ZR::Tutorial::FindByPath(
                view.ui->Root(), "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001DTutorialChapter/TargetBoard"))
            for (const auto& c : board->children())
                if (c->name() == "Btn" && server->PlayerUnitLevel("u-h03") >= 12) pointedAtMainTab = true;
        if (!view.contexts.world().hasWorldFinishedTutorialIDSet()) return true;
        for (const std::string& id : view.contexts.world().worldFinishedTutorialIDSet().Value)
            if (id.starts_with("TUT_001_") && id > "TUT_001_C" && std::find(doneInOrder.begin(), doneInOrder.end(), id) == doneInOrder.end())
                doneInOrder.push_back(id);
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_GE(server->PlayerUnitLevel("u-h03"), 12) << "the lesson's level is the server's";
    EXPECT_TRUE(pointedAtMainTab) << "after the level the lesson closes the detail and points at the main tab";
    EXPECT_GT(cardHandFrames, 0);
    EXPECT_EQ(cardCovered, 0) << "the hand hangs below the hero's card, whose names stay readable";
    EXPECT_GT(closeFrames, 0);
    EXPECT_EQ(changesCovered, 0) << "the close page's message leaves the level-up's stat changes readable";
    EXPECT_EQ(changesOnHashtags, 0) << "the stat changes stay inside the hero's view, above the hashtags";
    const std::vector<std::string> expected = {"TUT_001_D", "TUT_001_E", "TUT_001_F", "TUT_001_G",
                                               "TUT_001_H", "TUT_001_I", "TUT_001_J", "TUT_001_K"};
    EXPECT_EQ(doneInOrder, expected);
    const auto paths = server->Paths();
    EXPECT_GE(std::count(paths.begin(), paths.end(), "/api/oneTimeReward/takeReward"), 1) << "the parting gift is paid";
}

// The standby deck lesson at zone 4's entry, on an account past the first chapter with the
// further standby slot open: the press on the lifted party button opens party management, the
// lesson's gift (two heroes paid by the local server) shows in the reward popup, the standby
// slots are shown and lifted, the field card is dragged into the first standby slot and the
// empty slots are filled from the grid, and the lesson's advice lets the party menu's Enter
// through with every slot filled; the account then holds the two heroes and the lesson is done.
TEST_F(FirstChapterRun, TheStandbyDeckLessonOpensPartyManagementAndGivesItsHeroes) {
    nlohmann::json battles = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/field_battle.json"));
    battles["startZone"] = 4;
    std::ofstream(root / "field_battle.json") << battles.dump();
    nlohmann::json patch = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/lobby_tutorial_login_patch.json"));
    patch["hero"]["tuto"]["done"] = {"TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E", "TUT_001_F",
                                     "TUT_001_G", "TUT_001_H", "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_013",
                                     "TUT_039",   "TUT_040",   "TUT_051",   "TUT_052",   "TUT_007",   "TUT_005",
                                     "TUT_027",   "TUT_002",   "TUT_004",   "TUT_010",   "TUT_011",   "TUT_015",
                                     "TUT_021",   "TUT_022"};
    // The lesson hero where the first party lesson puts it: the first free standby slot.
    patch["partymgr"]["arrParties"][0]["unitGuids"] = {"u-h01", "u-h23", "u-h25", "", "", "", "u-h07", "u-h03", "", ""};
    std::ofstream(root / "patch.json") << patch.dump();
    extraTables = {ZR_FIXTURES_DIR + "/tutorial/StandbyDeckUnlock.json", ZR_FIXTURES_DIR + "/tutorial/FifthZone.json"};
    StartServer((root / "patch.json").string(), root / "field_battle.json");
    App::FightOptions f = ScriptedFight(5, 20, 1);
    f.tutorial = true;
    f.tutorialAfterZones = false;
    bool pointedAtEditParty = false, menuUnderLesson = false, advised = false, done = false;
    std::set<std::string> heroes;
    App::ClientOptions o = RunOptions(400, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (Engine::SceneObject* chapter =
                ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut012TutorialChapter")) {
            if (Engine::SceneObject* board = chapter->Find("TargetBoard"))
                for (const auto& c : board->children()) pointedAtEditParty = pointedAtEditParty || c->name() == "EditPartyButton";
            menuUnderLesson = menuUnderLesson || ZR::Tutorial::FindByPath(view.ui->Root(), "BattleSceneUI/MenuWinBase/ManageParty") != nullptr;
            if (Engine::SceneObject* advice = chapter->Find("ProposeParty")) advised = advised || advice->activeSelf();
        }
        if (view.contexts.world().hasWorldFinishedTutorialIDSet())
            done = done || view.contexts.world().worldFinishedTutorialIDSet().Value.contains("TUT_012");
        heroes.clear();
        for (WorldEntity* u : view.contexts.world()
                                  .GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()}))
                                  .GetEntities())
            if (u->worldGDUnit().GDUnit) heroes.insert(u->worldGDUnit().GDUnit->id);
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_TRUE(result.fight->failure.empty()) << result.fight->failure;
    EXPECT_TRUE(pointedAtEditParty) << "the lesson lifts the zone entry's party button under its hand";
    EXPECT_TRUE(menuUnderLesson) << "the press opens party management while the lesson plays";
    EXPECT_TRUE(advised) << "the lesson ends watching the party menu's Enter with its advice";
    EXPECT_TRUE(done) << "the lesson plays to its end";
    EXPECT_TRUE(heroes.contains("PRIEST_R1") && heroes.contains("MONK_R1")) << "the account holds the lesson's gift";
    const auto paths = server->Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/oneTimeReward/takeReward"), 1);
    EXPECT_GE(std::count(paths.begin(), paths.end(), "/api/party/setUnits"), 1) << "the new party is saved";
}

}  // namespace
