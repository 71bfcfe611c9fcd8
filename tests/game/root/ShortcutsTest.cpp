/*
 * Follows the static shortcuts of Contexts through the start-up of the shared root: nothing
 * registered, services registered, game data loaded, and services taken out again. MetaSystems
 * puts the services into the meta context, and the shortcuts then find the clock, the constants
 * and the game data there. The services live on the test's stack while the shared root holds their
 * addresses, so the slots have to be emptied before the test returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "contexts/MetaContext.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/meta/RandomService.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/FontService.h"
#include "game/meta/GameDataService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/MetaSystems.h"
#include "game/meta/TextService.h"
#include "game/meta/TimeService.h"
#include "game/meta/ViewService.h"
#include "game/root/Contexts.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"

namespace {

using GameData::JsonObject::GameDataSO;

// A game-data service handed a ready holder, as a completed load leaves it.
class LoadedGameData final : public Meta::GameDataService {
public:
    // Takes ownership of the holder and stores it before raising the ready flag, so the service
    // does not report ready without data.
    void Give(std::unique_ptr<GameDataSO> holder) {
        holder_ = std::move(holder);
        ready_ = true;
    }
};

class NoViews final : public Meta::IViewService {
public:
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>&, const std::string&, bool) override {}
};

// Passes JSON text through the same table loader and default registry that the records are
// declared with. The rows of "Constant" hold their values as strings, so a number such as "1.5" is
// converted only when a caller asks for it as a certain type.
std::unique_ptr<GameDataSO> Holder() {
    auto holder = std::make_unique<GameDataSO>();
    const auto& registry = GameData::RecordRegistry::Default();
    GameData::LoadTableFile(*holder,
                            {"Constant", R"({"rows":[{"key":"I","value":"7"},{"key":"F","value":"1.5"},{"key":"S","value":"x"}]})"},
                            registry);
    GameData::LoadTableFile(*holder, {"ConstValu", R"({"rows":[{"key":"COST","valuObj":{"category":"CRN","CRN":{"type":"gold","amount":5}}}]})"},
                            registry);
    return holder;
}

// The whole sequence runs on the one shared root, so it is one test.
TEST(ContextsShortcutsTest, RegistrationThenGameDataThroughTheSharedRoot) {
    // Relies on the shared root having no game-data service yet, so this check has to come before
    // the registration below.
    EXPECT_FALSE(Contexts::IsGameDataReady()) << "before the meta services are registered";

    const auto folder = std::filesystem::path(testing::TempDir()) / ("zr_root_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::SettingsStore settings(folder / "settings.db");
    Engine::PackedFiles packed(folder);
    NoViews view;
    alignas(16) unsigned char entityStandIn[16]{}, viewConstantStandIn[16]{};  // interfaces of other areas: only stored
    Engine::Clock clock;
    Meta::EngineTimeService time(clock);
    Meta::LocalConfigService localConfig(settings, packed, Meta::SystemLanguage::English);
    LoadedGameData gameData;
    Meta::TextService text;
    Meta::MemoryResources resources;
    Meta::EngineResourcesService asset(resources);
    Meta::FontService font(asset);
    Meta::RandomService random("test", 1);
    Meta::Services services(view, *reinterpret_cast<Meta::IEntityService*>(entityStandIn), time, localConfig, gameData,
                            text, font, random, asset, *reinterpret_cast<Meta::IViewConstantService*>(viewConstantStandIn));

    Meta::MetaSystems tree(Contexts::Meta(), services);
    // Initialize fills the service slots of the meta context. The checks after it compare
    // addresses, since the slots must lead to the very objects passed in.
    tree.Initialize();
    MetaContext& meta = Contexts::Meta();
    EXPECT_EQ(meta.ViewService(), &view);
    EXPECT_EQ(static_cast<void*>(meta.EntityService()), static_cast<void*>(entityStandIn));
    EXPECT_EQ(meta.TimeService(), &time);
    EXPECT_EQ(meta.LocalConfigService(), &localConfig);
    EXPECT_EQ(meta.GD(), &gameData);
    EXPECT_EQ(meta.TextService(), &text);
    EXPECT_EQ(meta.RandomService(), &random);
    EXPECT_EQ(meta.FontService(), &font);
    EXPECT_EQ(meta.AssetService(), &asset);
    EXPECT_EQ(static_cast<void*>(meta.ViewConstantService()), static_cast<void*>(viewConstantStandIn));
    EXPECT_NO_THROW(tree.Initialize()) << "registering again rebinds the same services";
    EXPECT_EQ(meta.GD(), &gameData);

    clock.SetTimeScale(2.0f);
    // The tick of 0.05 is multiplied by the time scale of 2, giving 0.1. DeltaTime reaches this
    // clock through the registered time service, so it could not be read before Initialize.
    clock.Tick(0.05f);
    EXPECT_FLOAT_EQ(Contexts::DeltaTime(), 0.1f);

    EXPECT_FALSE(Contexts::IsGameDataReady()) << "registered but not loaded";
    gameData.Give(Holder());
    EXPECT_TRUE(Contexts::IsGameDataReady());
    EXPECT_EQ(&Contexts::GameData(), &gameData);

    EXPECT_EQ(Contexts::GetConstant<int32_t>("I"), 7);
    // A value that does not convert gives the same 0 as an absent key, so a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(Contexts::GetConstant<int32_t>("F"), 0) << "\"1.5\" is no integer";
    EXPECT_FLOAT_EQ(Contexts::GetConstant<float>("F"), 1.5f);
    EXPECT_EQ(Contexts::GetConstant<std::string>("S"), "x");
    EXPECT_EQ(Contexts::GetConstant<int32_t>("ABSENT"), 0);
    EXPECT_EQ(Contexts::GetConstant<float>("ABSENT"), 0.0f);
    EXPECT_EQ(Contexts::GetConstant<double>("ABSENT"), 0.0);
    EXPECT_EQ(Contexts::GetConstant<std::string>("ABSENT"), "");

    // Unlike GetConstant, which falls back to zero or an empty string, GetConstValu throws on an
    // unknown key and names the key in the message.
    ASSERT_NE(Contexts::GetConstValu("COST"), nullptr);
    try {
        Contexts::GetConstValu("MISSING_KEY");
        ADD_FAILURE() << "no exception";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "ConstValu.MISSING_KEY not found. This should be validated in DataManager (ValidateConstValu)");
    }

    // The slots must not outlive the services of this test.
    meta.RemoveMetaGameDataService();
    // The service object itself still holds its data, so readiness depends on both a filled slot
    // and a finished load.
    EXPECT_FALSE(Contexts::IsGameDataReady());
    // Clears the slots of the other services too, while those services are still alive.
    meta.Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
