#include "game/meta/GameDataService.h"

#include "game/base/text/TextFormatter.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace Meta {

using GameData::JsonObject::GameDataSO;

const GameData::JsonObject::IGameData& GameDataService::Holder() const {
    if (!holder_) throw ZRException("Game data is not loaded");
    return *holder_;
}

const ResInfo::GradeColorList* GameDataService::GradeColors() const {
    if (!assets_) return nullptr;
    auto list = assets_->GetStaticSO<GradeColorListAsset>("UI/Const/GradeColorList");
    // The loader keeps the asset for the service's life, so the pointer stays valid.
    return list ? &list->value : nullptr;
}

void GameDataService::SetupGameData(std::string, GameData::TextData, std::string, std::string, Progress, Done) {}

void GameDataService::SetupCache(bool publishVask) {
    // The holder's own caches, then the rows' customisation, then the service's skill, embassy
    // and gear caches over the finished rows.
    GameDataSO& holder = *holder_;
    if (publishVask) ScreenMonsterArt(holder);
    holder.SetupTableCache();
    holder.CustomizeTable();
    BuildQueryCaches(holder);
    Customize(holder);
    // Every table's key index now, over the finished rows: a table builds it at its first keyed
    // lookup, which would otherwise come in the middle of play (a battle's first skill).
    for (GameData::IDataTableBase* table : holder.Tables()) {
        try {
            table->GetBaseRow(GameData::TableKey(std::int32_t{0}));
        } catch (const ZRException&) {
            // A record type without a key: its keyed lookups fail as they did.
        }
    }
}

void EngineGameDataService::SetupGameData(std::string strJsFKData, GameData::TextData textData, std::string gdHash,
                                          std::string langCode, Progress progress, Done onDone) {
    if (IsInitialized() && !loadedGameDataHash_.empty() && loadedGameDataHash_ == gdHash &&
        !loadedTextLanguage_.empty() && loadedTextLanguage_ == langCode) {
        if (onDone) onDone();
        return;
    }
    if (loadTask_) parent_.Stop(*loadTask_);
    loadTask_ = parent_.Start(Load(std::move(strJsFKData), std::move(textData), std::move(gdHash), std::move(langCode),
                                   std::move(progress), std::move(onDone)));
}

EngineGameDataService::~EngineGameDataService() {
    if (loadTask_) parent_.Stop(*loadTask_);
    if (holder_ && Utilities::TextFormatter::GetGameData() == holder_.get()) Utilities::TextFormatter::SetGameData(nullptr);
}

void EngineGameDataService::DropHolder() {
    ready_ = false;
    // Nothing may keep pointing at the rows about to be destroyed.
    if (Utilities::TextFormatter::GetGameData() == holder_.get()) Utilities::TextFormatter::SetGameData(nullptr);
    holder_.reset();
    loadedGameDataHash_.clear();
    loadedTextLanguage_.clear();
}

Engine::Task EngineGameDataService::Load(std::string strJsFKData, GameData::TextData textData, std::string gdHash,
                                          std::string langCode, Progress progress, Done onDone) {
    if (holder_) {
        DropHolder();
        co_await Engine::NextFrame{};
        // The old holder's memory is already returned; the second frame keeps the loading
        // screen's rhythm.
        co_await Engine::NextFrame{};
    }

    std::unique_ptr<GameDataSO> holder;
    if (!useGameDataFromServer_) {
        holder = env_.preparedGameData ? env_.preparedGameData() : nullptr;
        if (!holder) throw ZRException("GameDataSO is not among the application's resources");
    } else {
        const GameData::FileBundleView bundle = GameData::ViewFileBundle(strJsFKData);
        strJsFKData = std::string();
        const GameData::RecordRegistry& registry = env_.registry ? *env_.registry : GameData::RecordRegistry::Default();
        holder = std::make_unique<GameDataSO>();
        holder->SetShowActiveSkillDescLog(env_.showActiveSkillDesc && env_.showActiveSkillDesc());
        holder->MutableMeta().hash = gdHash;

        std::vector<const GameData::FileBundleView::File*> files;
        for (const auto& file : bundle.files) {
            if (registry.Find(file.name)) files.push_back(&file);
        }
        const auto total = static_cast<int32_t>(files.size());
        int32_t loaded = 0;
        for (const GameData::FileBundleView::File* file : files) {
            GameData::LoadTableFile(*holder, file->name, file->jsonstr, registry);
            if (auto* table = holder->FindTableByName(file->name)) table->LoadFromTableSO(*this, *holder);
            ++loaded;
            if (progress) progress(loaded, total);
            if (loaded % 2 == 0) co_await Engine::NextFrame{};
        }
        holder->AddTable<GameData::JsonObject::Text>("Text", std::move(textData.Text));
        holder->CleanUpTests(env_.isServerModeTest && env_.isServerModeTest());
    }

    holder_ = std::move(holder);
    try {
        Utilities::TextFormatter::SetGameData(holder_.get());
        SetupCache(env_.publishVask && env_.publishVask());
    } catch (...) {
        // A half-built holder is never left behind.
        DropHolder();
        throw;
    }
    if (env_.setGameServerGDHash) env_.setGameServerGDHash(holder_->GetMeta().hash);
    loadedGameDataHash_ = gdHash;
    loadedTextLanguage_ = langCode;
    ready_ = true;
    if (onDone) onDone();
}

}  // namespace Meta
