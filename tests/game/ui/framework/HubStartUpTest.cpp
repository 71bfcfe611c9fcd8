// A hub whose start-up fails takes the screens' bindings with it, so that nothing of the
// interface keeps listening on a World that may go before the interface assembly does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/meta/AssetBundleService.h"
#include "game/root/Contexts.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/assembly/InterfaceAssembly.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"

namespace {

TEST(HubStartUp, AHubThatCannotStartLeavesNoScreenBoundOverItsWorld) {
    UI::RegisterTemplateTypes();
    // A World no login has filled: the hub's start-up reads the account and fails. It goes
    // last: the packages' templates listen on it.
    WorldAreaTest::AreaFixture world{WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()}};
    world.context.isWorldListenerUI(true);
    WorldEntity* listener = world.context.worldListenerUIEntity();
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    Meta::EngineAssetBundleService::Environment env;
    env.build = {"android", 1, 0, 0, 0};
    env.version = "v1.0.0";
    env.catalogue = [] { return std::vector<Meta::AssetBundleRow>{}; };
    env.packedDataFolder = std::string(ZR_FIXTURES_DIR) + "/assetpacks";
    Meta::EngineAssetBundleService assets(loop.Tasks(), env);
    assets.StartLoadAssetBundle("ui", nullptr);
    ASSERT_TRUE(assets.IsLoaded("ui"));
    Contexts contexts;

    UI::Assembly::InterfaceAssembly::Env a;
    a.contexts = &contexts;
    a.assets = &assets;
    a.loop = &loop;
    a.world = world.facade.get();
    a.gameData = [&world] { return world.f().GameData(); };
    a.isTestBuild = true;
    a.storyPlayer = false;
    UI::Assembly::InterfaceAssembly ui(std::move(a));
    ui.OpenHub(nullptr);
    ASSERT_EQ(ui.Hub(), nullptr) << "the hub started over a World without an account";
    EXPECT_EQ(UI::FrameEnv::Current().world, nullptr);
    EXPECT_EQ(UI::CardEnv::Current().facade, nullptr);
    EXPECT_EQ(UI::Shop::ShopEnv::Current().world, nullptr);
    EXPECT_FALSE(listener->hasWorldProxyAnyServerRespListener()) << "a screen still listens for the World's replies";
}

}  // namespace
