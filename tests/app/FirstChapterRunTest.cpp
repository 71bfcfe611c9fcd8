// A new account (the fixture login without tutorial progress) in the running client: the
// scripted player meets the first battle's chapter part, whose skill gauge lesson freezes the
// main battle with a party member's gauge lifted above the dimmed interface; its OK button
// (pressed through the event system) thaws the battle, puts the gauge back and records the part
// as done with the server.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialSection.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kChapter = "BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard/Tut001ATutorialChapter";

struct FirstChapterRun : LocalServerRun {
    void StartServer() {
        server.reset();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.loginPatch = ZR_FIXTURES_DIR + "/server/new_account_login_patch.json";
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
};

TEST_F(FirstChapterRun, TheSkillGaugeLessonFreezesTheBattleAndItsButtonThawsIt) {
    StartServer();
    App::FightOptions f = ScriptedFight(20, 20, 1);
    f.tutorial = true;
    bool sawFrozen = false, gaugeLifted = false, sawThawedAfter = false, chapterGone = false, doneAfter = false;
    App::ClientOptions o = RunOptions(300, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        // The scripted player's clicks reach the interface as a mouse's.
        view.ui->ProcessInput(view.playerInput ? *view.playerInput : Engine::InputState{}, {1280, 720});
        if (!view.ui->Hub() || !view.contexts.meta().hasMetaTimeService()) return true;
        const Meta::ITimeService* time = view.contexts.meta().metaTimeService().instance;
        Engine::SceneObject* chapter = ZR::Tutorial::FindByPath(view.ui->Root(), kChapter);
        Engine::SceneObject* board = chapter ? ZR::Tutorial::FindByPath(chapter, "TargetBoard") : nullptr;
        if (board && !board->children().empty()) {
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
    EXPECT_TRUE(gaugeLifted) << "a skill gauge is lifted above the dimming layer";
    EXPECT_TRUE(sawFrozen) << "the battle stands still while the lesson shows";
    EXPECT_TRUE(chapterGone);
    EXPECT_TRUE(sawThawedAfter) << "the battle runs again after the OK button";
    EXPECT_TRUE(doneAfter);
    const auto paths = server->Paths();
    EXPECT_GE(std::count(paths.begin(), paths.end(), "/api/hero/setTutoDone"), 1);
}

}  // namespace
