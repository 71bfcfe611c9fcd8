#pragma once
// The meta service through which all game code reads game data: it holds the current holder,
// forwards typed lookups to it and runs the load-time set-up. EngineGameDataService adds the
// loader: a resumable task that builds a new holder from the downloaded files over several
// frames.
//
// The service counts as initialised only while it holds a holder that a load completed: from
// the moment a reload destroys the old holder until the new one is set up, and after a load
// that failed, it holds none and IsInitialized is false.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/meta/ValuQueries.h"
#include "platform/engine/Task.h"

namespace Meta {

class IViewConstantService;
class IEngineAssetService;

class GameDataService : public ValuQueries {
public:
    // (tables loaded, tables to load)
    using Progress = std::function<void(int32_t loaded, int32_t total)>;
    // The one report of a finished set-up (a load, or the same data again). A load that fails
    // never reports it.
    using Done = std::function<void()>;

    explicit GameDataService(bool bUseGameDataFromServer = true) : useGameDataFromServer_(bUseGameDataFromServer) {}
    ~GameDataService() override = default;
    GameDataService(const GameDataService&) = delete;
    GameDataService& operator=(const GameDataService&) = delete;

    // The current holder; null before the first completed load, during a reload and after a
    // failed one.
    const GameData::JsonObject::IGameData* GameData() const { return ready_ ? holder_.get() : nullptr; }
    bool IsInitialized() const { return ready_ && holder_ != nullptr; }
    const GameData::AsmtHelper& AsmtHelper() const { return Holder().GetAsmtHelper(); }

    virtual void SetupGameData(std::string strJsFKData, GameData::TextData textData, std::string gdHash,
                               std::string langCode, Progress progress, Done onDone);

    // The load-time set-up of the holder just built (publish flag: screen the monster art).
    void SetupCache(bool publishVask);
    // Where the set-up reads animation lengths for the units whose delays follow them;
    // without one every length is ten seconds.
    void SetViewConstantService(const IViewConstantService* viewConstants) { viewConstants_ = viewConstants; }
    // Where the grade colours come from: the data asset "UI/Const/GradeColorList".
    void SetAssetService(IEngineAssetService* assets) { assets_ = assets; }

    template <class M>
    GameData::DataTable<M>& GetTable() const { return Holder().GetTable<M>(); }
    template <class M, class K>
    const M* Get(K&& key) const { return Holder().Get<M>(std::forward<K>(key)); }
    template <class M>
    const std::vector<const M*>& GetList() const { return Holder().GetList<M>(); }
    template <class M, class K>
    decltype(auto) GetList(K&& keyOrPredicate) const { return Holder().GetList<M>(std::forward<K>(keyOrPredicate)); }

    const GameData::JsonObject::Item* GetItem(std::string_view key) const { return Get<GameData::JsonObject::Item>(key); }
    const GameData::JsonObject::Unit* GetUnit(std::string_view key) const { return Get<GameData::JsonObject::Unit>(key); }
    const GameData::JsonObject::Gear* GetGear(std::string_view key) const { return Get<GameData::JsonObject::Gear>(key); }
    const GameData::JsonObject::Relic* GetRelic(std::string_view key) const { return Get<GameData::JsonObject::Relic>(key); }

    const std::string& LoadedGameDataHash() const { return loadedGameDataHash_; }
    const std::string& LoadedTextLanguage() const { return loadedTextLanguage_; }
    bool UseGameDataFromServer() const { return useGameDataFromServer_; }

protected:
    // Fails with ZRException when no game data is loaded.
    const GameData::JsonObject::IGameData& Holder() const;
    const GameData::JsonObject::IGameData& QueryData() const override { return Holder(); }
    const ResInfo::GradeColorList* GradeColors() const override;

    // Replaces the art of monsters that a publish build may not show.
    static void ScreenMonsterArt(GameData::JsonObject::GameDataSO& holder);
    // Story chapters into their books, relics into their sets, then the motion-length delays.
    void Customize(GameData::JsonObject::GameDataSO& holder) const;
    void OverrideMotionLength(GameData::JsonObject::GameDataSO& holder) const;

    std::unique_ptr<GameData::JsonObject::GameDataSO> holder_;
    bool ready_ = false;
    const IViewConstantService* viewConstants_ = nullptr;
    IEngineAssetService* assets_ = nullptr;
    std::string loadedGameDataHash_;
    std::string loadedTextLanguage_;
    bool useGameDataFromServer_;
};

// What the loader needs from the rest of the client, wired by the launcher.
struct GameDataLoadEnvironment {
    // The game server's mode is a test mode ("local" or beginning with "internal").
    std::function<bool()> isServerModeTest;
    // The local configuration's debugLogMode.showActiveSkillDesc and feature.publish.vask.
    std::function<bool()> showActiveSkillDesc;
    std::function<bool()> publishVask;
    // Gives the game server the hash of the loaded data (session calls carry it).
    std::function<void(const std::string&)> setGameServerGDHash;
    // The prepared holder packed with the application, for runs that do not use the game
    // data from the server; null when there is none.
    std::function<std::unique_ptr<GameData::JsonObject::GameDataSO>()> preparedGameData;
    // The record types the bundle's files name; RecordRegistry::Default() when null.
    const GameData::RecordRegistry* registry = nullptr;
};

class EngineGameDataService final : public GameDataService, public GameData::ITableSOLoader {
public:
    EngineGameDataService(bool bUseGameDataFromServer, Engine::TaskRunner& parent, GameDataLoadEnvironment environment)
        : GameDataService(bUseGameDataFromServer), parent_(parent), env_(std::move(environment)) {}
    ~EngineGameDataService() override;

    // Same non-empty hash and language as the last completed load: reports done at once and
    // keeps the holder. Otherwise starts the load task on the parent, which reports done when
    // the holder is set up; a load still running is stopped first (its report never comes), so
    // two loads never build over each other.
    void SetupGameData(std::string strJsFKData, GameData::TextData textData, std::string gdHash, std::string langCode,
                       Progress progress, Done onDone) override;

    // This client builds no table assets.
    bool LoadOrCreateTableSO(const std::type_info&, const std::type_info&, GameData::JsonObject::GameDataSO&) override {
        return false;
    }

private:
    Engine::Task Load(std::string strJsFKData, GameData::TextData textData, std::string gdHash, std::string langCode,
                       Progress progress, Done onDone);
    // Destroys the current holder and forgets what it was built from.
    void DropHolder();

    Engine::TaskRunner& parent_;
    GameDataLoadEnvironment env_;
    std::optional<Engine::TaskRunner::Id> loadTask_;
};

}  // namespace Meta
