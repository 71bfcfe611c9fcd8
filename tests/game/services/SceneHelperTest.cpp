/*
 * Walks one scene change through its load and unload phases by stepping a fake loader and the task
 * runner by hand, and checks that a further change is refused until both phases are over.
 */
#include "game/services/SceneHelper.h"

#include <gtest/gtest.h>

#include "game/base/ZRException.h"

namespace {

TEST(SceneHelper, LoadsAdditivelyThenUnloadsAndRefusesASecondChange) {
    Engine::TaskRunner tasks;
    ZRScene::SteppedSceneLoader loader(2);
    loader.loaded = {"LaunchScene"};
    ZRScene::SceneHelper helper(loader, tasks);
    EXPECT_EQ(ZRScene::SceneHelper::Instance(), &helper);
    EXPECT_THROW(ZRScene::SceneHelper(loader, tasks), ZRException);
    // The refused second construction must neither replace nor clear the registered helper.
    EXPECT_EQ(ZRScene::SceneHelper::Instance(), &helper);

    EXPECT_TRUE(helper.StartSceneChange({"LaunchScene"}, "LoadingScene"));
    EXPECT_FALSE(helper.LastLoadedSceneName().has_value());
    EXPECT_FALSE(helper.StartSceneChange({"LaunchScene"}, "BattleScene"));  // during the load
    // Two rounds match the 2 given to the loader. The loader steps first, so the task update of
    // the same round can already see a finished operation.
    for (int i = 0; i < 2; ++i) {
        loader.Step();
        tasks.Update();
    }
    // The new scene is in, the old one still there: the name changes now.
    EXPECT_EQ(helper.LastLoadedSceneName(), "LoadingScene");
    EXPECT_EQ(loader.loaded, (std::vector<std::string>{"LaunchScene", "LoadingScene"}));
    EXPECT_FALSE(helper.StartSceneChange({"LoadingScene"}, "BattleScene"));  // during the unload
    for (int i = 0; i < 2; ++i) {
        loader.Step();
        tasks.Update();
    }
    EXPECT_FALSE(helper.IsLoading());
    EXPECT_EQ(loader.loaded, (std::vector<std::string>{"LoadingScene"}));
    EXPECT_EQ(loader.calls, (std::vector<std::string>{"load LoadingScene", "unload LaunchScene"}));
    EXPECT_TRUE(helper.StartSceneChange({"LoadingScene"}, "BattleScene"));
}

}  // namespace
