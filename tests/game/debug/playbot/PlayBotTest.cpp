// The play bot: the launch script the configuration names, the manager handing every step to
// its scripts, and the auto-enter script's table of steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debug/playbot/AutoEnterScript.h"
#include "game/debug/playbot/BotManager.h"
#include "game/ui/framework/GameInst.h"
#include "platform/engine/SceneObject.h"

namespace {

using ZR::PlayBot::BotManager;
using ZR::PlayBot::BotScripts::AutoEnterScript;
using Step = AutoEnterScript::Step;

// The name must match exactly: another case or a trailing space adds no script. Each round builds
// its own object, so the shared manager slot is filled when the component is added and emptied
// when the object leaves scope, which is what the check after the loop relies on.
TEST(PlayBot, OnlyTheAutoEnterNameAddsAScript) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {{"", 0},
                                                                    {"   ", 0},
                                                                    {"autoenterscript", 0},
                                                                    {"AutoEnterScript ", 0},
                                                                    {"OtherScript", 0},
                                                                    {"AutoEnterScript", 1}};
    for (const auto& [name, scripts] : cases) {
        Engine::SceneObject object("PlayBot");
        auto& bot = object.AddComponent<BotManager>();
        EXPECT_EQ(UI::GameInst::BotManager, &bot) << "it is the game's bot manager as soon as it exists";
        bot.SetupLaunch(name);
        EXPECT_EQ(bot.scripts().size(), scripts) << "'" << name << "'";
        // A new script waits for LoadingSceneReady, so one script gives one answer and the count
        // equals the number of scripts.
        int answers = 0;
        bot.Step("LoadingSceneReady", nullptr, [&](const std::string&, const auto&) { ++answers; });
        EXPECT_EQ(answers, static_cast<int>(scripts)) << "'" << name << "': without a script no step is answered";
    }
    EXPECT_EQ(UI::GameInst::BotManager, nullptr) << "a manager that goes leaves the slot empty";
}

// Launching twice with the same name must leave one script. The run list would show a second one
// too, since both would answer the first LoadingSceneReady and "TouchNext" would appear twice.
TEST(PlayBot, ALaunchAfterARebootAddsNoSecondScript) {
    Engine::SceneObject object("PlayBot");
    auto& bot = object.AddComponent<BotManager>();
    bot.SetupLaunch("AutoEnterScript");
    bot.SetupLaunch("AutoEnterScript");
    ASSERT_EQ(bot.scripts().size(), 1u);
    std::vector<std::string> runs;
    const auto record = [&](const std::string& runID, const auto&) { runs.push_back(runID); };
    bot.Step("LoadingSceneReady", nullptr, record);
    // The first call moved the script on to waiting for TestMainSceneReady, so this repeated step
    // gets no answer.
    bot.Step("LoadingSceneReady", nullptr, record);  // the title shown again after a reboot
    EXPECT_EQ(runs, std::vector<std::string>{"TouchNext"});
}

TEST(PlayBot, TheAutoEnterScriptTouchesOnlyTheStepItWaitsFor) {
    // One row of the step table: the state before, the step reported, whether "TouchNext" is run,
    // and the state after.
    struct Case {
        Step from;
        const char* stepID;
        bool touches;
        Step to;
    };
    // A step that comes too early is ignored in the first state, but BattleSceneReady while
    // TestMainSceneReady is awaited ends the script without a touch. Finished accepts nothing
    // more.
    const std::vector<Case> cases = {
        {Step::PendingLoadingSceneReady, "LoadingSceneReady", true, Step::PendingTestMainSceneReady},
        {Step::PendingLoadingSceneReady, "TestMainSceneReady", false, Step::PendingLoadingSceneReady},
        {Step::PendingLoadingSceneReady, "BattleSceneReady", false, Step::PendingLoadingSceneReady},
        {Step::PendingTestMainSceneReady, "TestMainSceneReady", true, Step::PendingBattleSceneReady},
        {Step::PendingTestMainSceneReady, "BattleSceneReady", false, Step::Finished},
        {Step::PendingTestMainSceneReady, "LoadingSceneReady", false, Step::PendingTestMainSceneReady},  // shown again
        {Step::PendingBattleSceneReady, "BattleSceneReady", false, Step::Finished},
        {Step::PendingBattleSceneReady, "TestMainSceneReady", false, Step::PendingBattleSceneReady},
        {Step::Finished, "LoadingSceneReady", false, Step::Finished},
        {Step::Finished, "BattleSceneReady", false, Step::Finished},
    };
    // Each state is reached by the steps that lead to it.
    const std::vector<std::vector<const char*>> leadIns = {
        {},
        {"LoadingSceneReady"},
        {"LoadingSceneReady", "TestMainSceneReady"},
        {"LoadingSceneReady", "TestMainSceneReady", "BattleSceneReady"}};
    for (const Case& c : cases) {
        AutoEnterScript script;
        script.Start();
        // The lists are indexed by the enum's integer value, so they must stay in the order of the
        // Step values: Finished picks the fourth list and replays three steps. The assertion below
        // catches a list that leads elsewhere.
        for (const char* lead : leadIns[static_cast<int>(c.from)])
            script.OnStep(lead, nullptr, [](const std::string&, const auto&) {});
        ASSERT_EQ(script.currStep(), c.from);
        std::vector<std::string> runs;
        // The callback runs just when the script touches, so its null check on the data says
        // nothing for the other rows; the comparison of runs covers those.
        script.OnStep(c.stepID, nullptr, [&](const std::string& runID, const auto& data) {
            runs.push_back(runID);
            EXPECT_EQ(data, nullptr);
        });
        EXPECT_EQ(runs, c.touches ? std::vector<std::string>{"TouchNext"} : std::vector<std::string>{})
            << static_cast<int>(c.from) << " " << c.stepID;
        // The state is checked apart from the touch because the two can differ: a script can
        // finish without touching.
        EXPECT_EQ(script.currStep(), c.to) << static_cast<int>(c.from) << " " << c.stepID;
    }
}

}  // namespace
