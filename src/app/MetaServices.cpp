/*
 * Builds the client's meta services, wires them to each other, and answers the start-up's requests
 * through the ones registered in the Meta context. Services that need something created or loaded
 * later receive closures that look it up at each call, so construction order and reloads do not
 * leave them with stale pointers. MetaServiceSet owns the services and hands them out as a bundle;
 * MetaLaunchPorts owns none and adapts callbacks and types. During start-up, texts set through the
 * ports are held until the next game-data load takes them along.
 */
#include "MetaServices.h"

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleEntityService.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/EntityService.h"
#include "game/meta/FontService.h"
#include "game/meta/GameDataService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/PackageCache.h"
#include "game/meta/TextService.h"
#include "game/meta/TimeService.h"
#include "game/viewdata/EngineViewConstantService.h"
#include "game/root/EngineViewService.h"

#include "contexts/BattleContext.h"
#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/backend/GameServer.h"
#include "game/backend/config/Build.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/root/Contexts.h"
#include "game/world/WorldServices.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"
#include "game/viewdata/FieldConfig.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "game/base/encoding/Utils.h"
#include "platform/engine/Random.h"
#include "platform/engine/Task.h"

namespace App {

const GameData::RecordRegistry& ClientRecordRegistry() { return GameData::RecordRegistry::Default(); }


// ---------------------------------------------------------------------------------------

MetaServiceSet::MetaServiceSet(const MetaServiceHost& host)
    : internalConfig_(std::make_unique<Meta::LocalConfigService>(host.settings, host.packed, host.systemLanguage)),
      cache_(std::make_unique<Meta::FolderPackageCache>(host.packageCacheFolder)),
      fetcher_(std::make_unique<Meta::WebPackageFetcher>(host.web, *cache_, [&] {
          // The private configuration is loaded first of all: the asset switches come from it.
          internalConfig_->Load();
          // This lambda is called on the spot inside the initialiser list, so internalConfig_ has
          // to be declared before fetcher_ in the class. Members are initialised in declaration
          // order, and swapping the two would read an unbuilt pointer.
          return internalConfig_->localConfig().assetBundle.baseUrl;
      }())),
      text_(std::make_unique<Meta::TextService>()) {
    // The asset service reads its switches from the private configuration, loaded above; the
    // catalogue is that of whatever game data the game-data service holds when a load asks.
    asset_ = std::make_unique<Meta::EngineAssetBundleService>(
        host.tasks, Meta::MakeAssetBundleEnvironment(
                        internalConfig_->localConfig(), [this]() -> const Meta::GameDataService* { return gameData_.get(); },
                        host.packed.Root(), cache_.get(), &host.web, fetcher_.get()));

    // The pool getter is copied into the closure because the host structure is needed only during
    // construction. Without a getter the view service receives null pools.
    view_ = std::make_unique<Meta::EngineViewService>(host.contexts, *asset_, [pools = host.battlePools] {
        return pools ? pools() : static_cast<Meta::IBattleViewPools*>(nullptr);
    });
    // The battle configuration assets decode from the packages from the first load on.
    Battle::RegisterFieldConfigAssets();
    // The battle-entity factory reads the game data the game-data service holds at each call.
    Meta::BattleEntityService::Env entityEnv;
    // gameData_ is created further down, hence the null test. Capturing `this` instead of the
    // pointer lets the factory see the service once it exists, and whichever data it then holds.
    entityEnv.gameData = [this]() -> const GameData::JsonObject::IGameData* {
        return gameData_ ? gameData_->GameData() : nullptr;
    };
    // Without loaded game data a constant reads as 0, so a caller cannot tell that case from a
    // constant that really is 0.
    entityEnv.constant = [this](const std::string& key) {
        const GameData::JsonObject::IGameData* data = gameData_ ? gameData_->GameData() : nullptr;
        return data != nullptr ? GameData::JsonObject::GetConstant<float>(*data, key) : 0.0f;
    };
    // The capture binds to the Contexts object itself, not to the host's member, so the host may
    // go away after construction while the Contexts must outlive these closures.
    entityEnv.world = [&contexts = host.contexts]() -> WorldContext* { return &contexts.world(); };
    // Enemies without a World unit get one from the world-instance service of the World in play.
    auto worldInst = [&contexts = host.contexts]() -> World::IWorldInstService* {
        // Asked again at each call, because the World context may gain or lose its service as
        // worlds come and go. Null means no service is registered, and both closures below test
        // for it.
        WorldContext& w = contexts.world();
        return w.hasWorldWorldInstService() ? w.worldWorldInstService().instance : nullptr;
    };
    entityEnv.createWorldEnemy = [worldInst](const std::string& unitID, int level, const std::string& party) -> WorldEntity* {
        World::IWorldInstService* service = worldInst();
        return service != nullptr ? service->CreateWorldInstEnemyUnit(unitID, level, party) : nullptr;
    };
    entityEnv.joinEnemyParty = [worldInst](WorldEntity* unit, const std::string& party) {
        if (World::IWorldInstService* service = worldInst(); service != nullptr && unit != nullptr)
            service->JoinEnemyParty(unit, party);
    };
    entity_ = std::make_unique<Meta::BattleEntityService>(std::move(entityEnv));
    time_ = std::make_unique<Meta::EngineTimeService>(host.clock);
    // A second, separate configuration object. It is not loaded here, so its values differ from
    // internalConfig_ until the start-up calls Load through the ports.
    localConfig_ = std::make_unique<Meta::LocalConfigService>(host.settings, host.packed, host.systemLanguage);
    // LoadEnvironment runs before gameData_ is assigned; its closures read localConfig_, which was
    // made just above.
    gameData_ = std::make_unique<Meta::EngineGameDataService>(true, host.tasks, LoadEnvironment(host.contexts));
    font_ = std::make_unique<Meta::FontService>(*asset_);
    random_ = std::make_unique<Meta::RandomService>("IdleBattle", host.randomSeed);
    viewConstant_ = std::make_unique<Meta::EngineViewConstantService>(*asset_);
    // What the battle scene gives the view constants: each battle's position configuration and
    // the skin effects, read from the packages at each lookup (they load after this), and the
    // random sources of the generation points and the heal pick, and the chain materials of the
    // DADIDUZA and DOVI chains (the classic skins' materials, which every other skin falls back
    // to). No package holds active-skill effect assets, so that list stays empty.
    Meta::EngineViewConstantService::ViewContent content;
    content.dadiduzaChainMaterials = {"Chain_dadiduza_classic"};
    content.doviChainMaterials = {"Chain_dovi_classic_subunit"};
    // The raw asset pointer stays valid for the life of these closures: asset_ is declared before
    // viewConstant_, so it is destroyed after it.
    content.positions = [assets = asset_.get()](const std::string& battleName) {
        const Battle::BattlePositionConfig p = Battle::BattlePositionConfig::ForBattleName(assets, battleName);
        // The values go in by position, so their order must follow the fields of UnitGenPosConfig.
        return Meta::UnitGenPosConfig{p.SpawnLocXUserRadius, p.SpawnCenterY,          p.UnitSpawnYCorrection,
                                      p.DistYPlayer,         p.SlotCountInWorldStand, p.YOffsetRateInSlot};
    };
    content.skinEffectID = [assets = asset_.get()](const std::string& family, const std::string& viewID,
                                                   const std::string& actionID) -> std::optional<std::string> {
        const auto skins = Views::ActiveSkill::SkinViewEffectSO::GetStatic(*assets, family);
        // A family without a skin asset gives no effect ID instead of failing.
        return skins ? skins->GetEffectIDForSkin(viewID, actionID) : std::nullopt;
    };
    // This source is the set's own service, seeded by the host; the two below draw from generators
    // outside the set, so the host's seed does not govern them here.
    content.battleRandom = random_.get();
    content.engineRandom = [](float min, float max) { return Engine::Random::General().Range(min, max); };
    content.sharedRandom = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
    viewConstant_->SetViewContent(std::move(content));
    // The view constants are created after the game-data service, so they reach it through a
    // setter and not its constructor. Their content is already in place by then.
    gameData_->SetViewConstantService(viewConstant_.get());
    gameData_->SetAssetService(asset_.get());
    // Comes last because it dereferences the services it bundles. It takes localConfig_, not the
    // private internalConfig_.
    bundle_ = std::make_unique<Meta::Services>(*view_, *entity_, *time_, *localConfig_, *gameData_, *text_, *font_, *random_,
                                               *asset_, *viewConstant_);
}

// Defined here because the header only declares the service types, and unique_ptr needs the
// complete type to delete them.
MetaServiceSet::~MetaServiceSet() = default;

const Meta::LocalConfigService& MetaServiceSet::InternalLocalConfig() const { return *internalConfig_; }
Meta::FolderPackageCache& MetaServiceSet::PackageCache() { return *cache_; }
Meta::WebPackageFetcher& MetaServiceSet::PackageFetcher() { return *fetcher_; }
const GameData::JsonObject::IGameData* MetaServiceSet::GameData() const { return gameData_->GameData(); }
std::string MetaServiceSet::GameDataHash() const { return gameData_->LoadedGameDataHash(); }
const Meta::GameDataQueries& MetaServiceSet::GameDataQueries() const { return *gameData_; }

Meta::GameDataLoadEnvironment MetaServiceSet::LoadEnvironment(Contexts& contexts) {
    // The game server is put into the Start context after the services are made: it is looked
    // up when a load asks for it.
    auto server = [&contexts]() -> ZR::Backend::ZRGameServerBase* {
        StartContext& start = contexts.start();
        return start.hasStartBackendService() ? start.startBackendService().GameServer : nullptr;
    };
    Meta::GameDataLoadEnvironment env;
    // With no game server registered yet, the answer is false.
    env.isServerModeTest = [server] {
        auto* s = server();
        return s && s->IsServerModeTest();
    };
    // Read at call time, so a configuration loaded after this environment was built still counts.
    env.showActiveSkillDesc = [this] { return localConfig_->localConfig().debugLogMode.showActiveSkillDesc; };
    env.publishVask = [this] { return localConfig_->localConfig().feature.publish.vask; };
    // The hash is dropped when there is no server to take it.
    env.setGameServerGDHash = [server](const std::string& hash) {
        if (auto* s = server()) s->SetGDHash(hash);
    };
    env.registry = &ClientRecordRegistry();
    return env;
}

// ---------------------------------------------------------------------------------------

void MetaLaunchPorts::SetupText(const Start::TextData& texts) {
    GameData::TextData data;
    for (const auto& t : texts) {
        GameData::JsonObject::Text row;
        row.key = t.key;
        row.value = t.value;
        data.Text.push_back(std::move(row));
    }
    // The service gets the texts before the move below empties `data`. The kept copy replaces that
    // of an earlier set-up which no load has taken yet.
    h_.meta.TextService()->SetupText(data);
    pendingTexts_ = std::move(data);
}

void MetaLaunchPorts::AddText(const std::string& textID, const std::string& text) {
    // Goes to the text service only; pendingTexts_ is untouched, so the next game-data load does
    // not carry this text.
    h_.meta.TextService()->Add(textID, text);
}

void MetaLaunchPorts::SetupGameData(std::string gameDataJson, const std::string& gdHash, const std::string& langCode,
                                    std::function<void(int, int)> onLoading, std::function<void()> onDone) {
    Meta::GameDataService::Progress progress;
    // An empty callback leaves `progress` empty. Wrapping it anyway would make a callable that
    // looks set but throws when invoked.
    if (onLoading) progress = [onLoading = std::move(onLoading)](int32_t loaded, int32_t total) { onLoading(loaded, total); };
    GameData::TextData texts = std::move(pendingTexts_);
    // A moved-from object has unspecified content, so it is cleared explicitly. A second load
    // without a new SetupText therefore passes no texts.
    pendingTexts_ = {};
    h_.meta.GD()->SetupGameData(std::move(gameDataJson), std::move(texts), gdHash, langCode, std::move(progress),
                                std::move(onDone));
}

bool MetaLaunchPorts::IsBundleService() const {
    // A null service also gives false, since dynamic_cast of a null pointer yields null.
    return dynamic_cast<Meta::EngineAssetBundleService*>(h_.meta.AssetService()) != nullptr;
}

std::int64_t MetaLaunchPorts::DownloadSize() const {
    const Meta::GameDataService* gd = h_.meta.GD();
    // Zero can also mean that no game data service or no cache is at hand, not just that nothing
    // needs downloading.
    if (!gd || !h_.packageCache) return 0;
    std::int64_t size = 0;
    for (const Meta::AssetBundleRow& row : Meta::AssetBundleCatalogue(*gd)) {
        if (!row.IsFor(ZR::Build::PlayerPlatform(), ZR::Build::VerMJ(), ZR::Build::VerMN1(), ZR::Build::VerMN2(),
                       ZR::Build::BuildNo()))
            continue;
        // A hash that does not parse counts as not cached, so the package is included. If rows of
        // size 100, 200 and 300 fit this build and the second is cached, only 100 and 300 are
        // added.
        const auto version = Meta::Hash128::Parse(row.hash);
        if (!version || !h_.packageCache->IsVersionCached(row.name, *version))
            size = Meta::AddPackageBytes(size, row.size);
    }
    return size;
}

void MetaLaunchPorts::DownloadAll(std::function<void(float)> onRate, std::function<void(int)> onFileFinished,
                                  std::function<void(bool, const std::string&)> onFinished) {
    // Cleared before the new download begins, so a wait left from an earlier attempt is not
    // reported for this one.
    if (h_.fetcher) h_.fetcher->ClearRetryAfter();
    h_.meta.AssetService()->StartDownloadAssetsFromServerMulti(
        std::move(onRate), [f = std::move(onFileFinished)](int32_t count) {
            // The wrapper is never empty, so the test for a missing callback has to sit inside it.
            if (f) f(count);
        },
        std::move(onFinished));
}

double MetaLaunchPorts::RetryAfterSeconds() const { return h_.fetcher ? h_.fetcher->RetryAfterSeconds() : 0.0; }

void MetaLaunchPorts::LoadGroup(int group, bool forceBuiltIn, std::function<void(int, int)> onProgress,
                                std::function<void()> onLoaded) {
    Meta::AssetLoading loading;
    if (onProgress) loading = [p = std::move(onProgress)](int32_t cur, int32_t total) { p(cur, total); };
    Meta::AssetLoaded loaded = std::move(onLoaded);
    // Without a task runner, `onLoaded` goes to the service directly and may run before this call
    // returns.
    if (h_.tasks && loaded) {
        loaded = [tasks = h_.tasks, done = std::move(loaded)] {
            // Named locals across the co_await (see Engine::Task).
            auto next = [](std::function<void()> f) -> Engine::Task {
                // The coroutine lambda captures nothing and takes `f` by value. Parameters are
                // copied into the coroutine frame, while captures would live in `next`, which is
                // gone by the time the next frame resumes it.
                co_await Engine::NextFrame{};
                f();
            };
            Engine::Task task = next(done);
            tasks->Start(std::move(task));
        };
    }
    h_.meta.AssetService()->StartLoadAssetBundles(group, std::move(loading), std::move(loaded), forceBuiltIn);
}

void MetaLaunchPorts::LoadAllAssetsOfGroup(int group, std::function<void()> onLoaded) {
    // Passes no progress callback and, unlike LoadGroup, does not delay `onLoaded` by a frame.
    h_.meta.AssetService()->StartLoadAllAssetsInABs(group, {}, std::move(onLoaded));
}

void MetaLaunchPorts::LoadFonts(const std::string& fontLangCode) { h_.meta.FontService()->Load(fontLangCode); }

void MetaLaunchPorts::Load() { h_.meta.LocalConfigService()->Load(); }
const Meta::LocalConfig& MetaLaunchPorts::Config() const { return h_.meta.LocalConfigService()->localConfig(); }
std::string MetaLaunchPorts::LanguageCode() const { return h_.meta.LocalConfigService()->GetLanguageCode(); }
std::string MetaLaunchPorts::FontLanguageCode() const { return h_.meta.LocalConfigService()->GetFontLangCode(); }
std::string MetaLaunchPorts::TestServerModeSetting() const {
    // Outside a test build the stored setting is not read, and the result is empty.
    return h_.testBuild ? h_.settings.GetString("serverMode") : std::string();
}

bool MetaLaunchPorts::LoadAllAssetsSetting() const { return h_.settings.GetInt("test_load_all_assets_in_ab") == 1; }

std::string MetaLaunchPorts::Get(const std::string& id) const { return h_.meta.TextService()->Get(id); }
bool MetaLaunchPorts::Has(const std::string& id) const { return h_.meta.TextService()->Has(id); }

const ZR::GameOpera::ContOpenRows* MetaLaunchPorts::GameDataContOpens() {
    using ZR::GameOpera::JsonObject::ContOpen;
    // The check allows calls before the service is registered; they end in the null result below.
    const Meta::GameDataService* gd = h_.meta.hasMetaGameDataService() ? h_.meta.GD() : nullptr;
    const GameData::JsonObject::IGameData* data = gd ? gd->GameData() : nullptr;
    if (!data || !data->FindTable(typeid(ContOpen))) {
        // Forgetting the source makes the next load with such a table copy its rows afresh.
        contOpensOf_ = nullptr;
        contOpens_.clear();
        return nullptr;
    }
    // Copied once per load: the entities keep their records beyond the holder's life.
    if (contOpensOf_ != data || contOpensHash_ != gd->LoadedGameDataHash()) {
        // Address and hash are both compared because new game data may land at the address of
        // freed old data. Rows shared out earlier survive this clear through their shared_ptr; the
        // returned pointer refers to this same list, whose content changes with a reload.
        contOpens_.clear();
        for (const ContOpen* row : data->GetList<ContOpen>()) contOpens_.push_back(std::make_shared<ContOpen>(*row));
        contOpensOf_ = data;
        contOpensHash_ = gd->LoadedGameDataHash();
    }
    return &contOpens_;
}

std::optional<std::string> MetaLaunchPorts::ShopPassID(int32_t passIndex) const {
    const Meta::GameDataService* gd = h_.meta.hasMetaGameDataService() ? h_.meta.GD() : nullptr;
    const GameData::JsonObject::IGameData* data = gd ? gd->GameData() : nullptr;
    // The table is checked before the lookup, so data without shop passes gives no ID, as does an
    // index with no row.
    if (!data || !data->FindTable(typeid(GameData::JsonObject::ShopPass))) return std::nullopt;
    const auto* pass = data->Get<GameData::JsonObject::ShopPass>(passIndex);
    return pass ? std::optional<std::string>(pass->id) : std::nullopt;
}

}  // namespace App
