// A hub whose start-up fails takes the screens' bindings with it, so that nothing of the
// interface keeps listening on a World that may go before the interface assembly does; and
// after such a start the parts tear down in any order (the World before the packages).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include <nlohmann/json.hpp>

#include "game/meta/AssetBundleService.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/assembly/InterfaceAssembly.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/UITestSupport.h"
#include "game/world/AreaFixture.h"
#include "game/world/support/WorldTreeRig.h"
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
    const auto assets = UITest::FixtureAssets(loop);
    ASSERT_TRUE(assets->IsLoaded("ui"));
    Contexts contexts;

    UI::Assembly::InterfaceAssembly::Env a;
    a.contexts = &contexts;
    a.assets = assets.get();
    a.loop = &loop;
    a.world = world.facade.get();
    a.gameData = [&world] { return world.f().GameData(); };
    a.isTestBuild = true;
    a.storyPlayer = false;
    UI::Assembly::InterfaceAssembly ui(std::move(a));
    ui.OpenHub(nullptr);
    ASSERT_EQ(ui.Hub(), nullptr) << "the hub started over a World without an account";
    EXPECT_EQ(UI::FrameEnv::Of(&ui.Services()).world, nullptr);
    EXPECT_EQ(UI::CardEnv::Of(&ui.Services()).facade, nullptr);
    EXPECT_EQ(UI::Shop::ShopEnv::Of(&ui.Services()).world, nullptr);
    EXPECT_FALSE(listener->hasWorldProxyAnyServerRespListener()) << "a screen still listens for the World's replies";
}

// The fixture game data with one table left without rows.
std::unique_ptr<GameData::JsonObject::GameDataSO> FixtureDataWithEmpty(const std::string& table) {
    return WorldAreaTest::FixtureHolderEdited([&table](GameData::FileObj& file) {
        if (file.name != table) return;
        nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
        doc["rows"] = nlohmann::json::array();
        file.jsonstr = doc.dump();
    });
}

// The hub built through the interface assembly over a World it cannot start with, the parts
// held as a screen rig holds them: the packages first, the World after them, so that the World
// goes first at tear-down. The packages' templates are read during the start (the tabs, the
// lobby with its chat strip) while the screens are bound over that World.
class FailedHubStart : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    std::unique_ptr<Meta::EngineAssetBundleService> assets;
    std::unique_ptr<WorldTreeTest::TreeRig> rig;

    void SetUp() override {
        UI::RegisterTemplateTypes();
        assets = UITest::FixtureAssets(loop);
        ASSERT_TRUE(assets->IsLoaded("ui"));
    }

    // The start fails as in the client (logged; the battles would run on without an
    // interface), a few frames pass, then everything goes: the assembly, the World, the
    // packages. Under the address sanitizer nothing may read the World once it is gone.
    void StartFailsThenTearDown() {
        UI::Assembly::InterfaceAssembly::Env a;
        a.assets = assets.get();
        a.loop = &loop;
        a.isTestBuild = true;
        a.storyPlayer = false;
        UITest::AssemblyOverWorld(a, *rig);
        auto ui = std::make_unique<UI::Assembly::InterfaceAssembly>(std::move(a));
        ui->OpenHub(nullptr);
        ASSERT_EQ(ui->Hub(), nullptr) << "the hub started";
        EXPECT_EQ(ui->Root(), nullptr);
        for (int i = 0; i < 3; ++i) {
            ui->Update(kFrame, kFrame);
            loop.Step(kFrame);
        }
        EXPECT_EQ(UI::Social::SocialEnv::Of(&ui->Services()).world, nullptr) << "the screens stay bound over the World";
        ui.reset();
        rig.reset();
        assets.reset();
    }
};

TEST_F(FailedHubStart, OverAWorldWithoutAnAccount) {
    rig = std::make_unique<WorldTreeTest::TreeRig>();
    StartFailsThenTearDown();
}

TEST_F(FailedHubStart, OverGameDataWithoutTheIdleStackTimes) {
    rig = std::make_unique<WorldTreeTest::TreeRig>(FixtureDataWithEmpty("IdleRewardMaxStackTime"));
    ContextsIdExtensions::SubscribeId(rig->contexts);
    rig->Login(WorldTreeTest::FixtureLogin());
    rig->Build();
    StartFailsThenTearDown();
}

}  // namespace
