#include "game/base/gamedata/GameDataSO.h"

#include <unordered_set>

#include "game/base/gamedata/Records.h"
#include "game/base/encoding/TextUtil.h"

namespace GameData::JsonObject {

GameDataSO::~GameDataSO() {
    peIndex_.clear();
    unlocks_.clear();
    valuPerNumberMax_.clear();
    tables_.clear();
}

IDataTableBase& GameDataSO::AddTable(std::unique_ptr<IDataTableBase> table) {
    ForgetFoundTables();
    if (tables_.empty()) {
        // A game-data file has a couple of hundred tables: room for them at the first, so
        // that the maps do not grow table by table.
        constexpr std::size_t kUsualTables = 256;
        tables_.reserve(kUsualTables);
        byType_.reserve(kUsualTables);
        byName_.reserve(kUsualTables);
    }
    // One look-up for the type: a replaced table keeps its place.
    const auto [it, added] = byType_.try_emplace(std::type_index(table->RecordType()), tables_.size());
    if (!added) {
        tables_[it->second] = std::move(table);
        return *tables_[it->second];
    }
    byName_.emplace(table->RecordClassName(), tables_.size());
    tables_.push_back(std::move(table));
    return *tables_.back();
}

IDataTableBase* GameDataSO::FindTable(const std::type_info& recordType) const {
    auto it = byType_.find(std::type_index(recordType));
    return it == byType_.end() ? nullptr : tables_[it->second].get();
}

IDataTableBase* GameDataSO::FindTableByName(std::string_view className) const {
    auto it = byName_.find(className);
    return it == byName_.end() ? nullptr : tables_[it->second].get();
}

IDataTableBase& GameDataSO::RequireTable(std::string_view className) const {
    IDataTableBase* table = FindTableByName(className);
    if (!table) throw ZRException("DataTable for " + Base::FullName(className) + " not found.");
    return *table;
}

std::vector<IDataTableBase*> GameDataSO::Tables() const {
    std::vector<IDataTableBase*> result;
    result.reserve(tables_.size());
    for (const auto& table : tables_) result.push_back(table.get());
    return result;
}

void GameDataSO::CleanUpTests(bool isServerModeTest) {
    for (auto& table : tables_) table->ClearTestData(isServerModeTest);
}

const Base* GameDataSO::GetPERow(std::string_view effectID) const {
    auto it = peIndex_.find(std::string(effectID));
    return it == peIndex_.end() ? nullptr : it->second;
}

std::int32_t GameDataSO::GetValuPerNumberMaxNum(std::string_view tableID) const {
    auto it = valuPerNumberMax_.find(std::string(tableID));
    return it == valuPerNumberMax_.end() ? 0 : it->second;
}

void GameDataSO::SetupTableCache() {
    // 1. The record types' sub-list hooks.
    for (auto& table : tables_) table->SetupDataTableCache();

    // 2. Passive effects of every kind, by effect id; an id may stand only once.
    peIndex_.clear();
    for (auto& table : tables_) {
        if (!table->IsPassiveEffectKind()) continue;
        table->ForEachPassiveEffect([&](std::string_view effectID, const Base* row) {
            auto [it, inserted] = peIndex_.try_emplace(std::string(effectID), row);
            if (!inserted) {
                throw ZRException("Duplicate passive effect id " + std::string(effectID) + " in " +
                                  Base::FullName(table->RecordClassName()));
            }
        });
    }

    // 3. Achievement groups: one per group id of the four group-forming types, in order of
    //    first appearance, typed by the first row that named it.
    asmtHelper_ = AsmtHelper{};
    {
        std::unordered_set<std::string> seen;
        RequireTable("Asmt").ForEachAchievement([&](const std::string& group, int typeValue) {
            const auto type = static_cast<GameEnums::AsmtType>(typeValue);
            using GameEnums::AsmtType;
            if (type != AsmtType::achieve && type != AsmtType::featachi && type != AsmtType::storybook &&
                type != AsmtType::nbachi) {
                return;
            }
            if (seen.insert(group).second) asmtHelper_.AchieveGroups.push_back({group, type});
        });
    }

    // 4. The unlock list.
    unlocks_.clear();
    for (const char* name : {"StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel"}) {
        RequireTable(name).ForEachUnlock([&](const UnlockBase* unlock) { unlocks_.push_back(unlock); });
    }

    // 5. The largest `num` per ValuPerNumber table id.
    valuPerNumberMax_.clear();
    for (const ValuPerNumber* row : GetTable<ValuPerNumber>().GetRows()) {
        auto [it, inserted] = valuPerNumberMax_.try_emplace(row->tableID, row->num);
        if (!inserted && it->second <= row->num) it->second = row->num;
    }
}

void GameDataSO::CustomizeTable() {
    for (auto& table : tables_) table->CustomizeDataTable(*this);
}

bool GameDataSO::HasText(std::string_view id) const {
    return FindTable(typeid(Text)) && GetTable<Text>().Get(id) != nullptr;
}

std::string GameDataSO::GetText(std::string_view id) const {
    const Text* text = GetTable<Text>().Get(id);
    return text ? text->value.str() : std::string();
}

std::string GameDataSO::GetTextResolve(std::string_view textID) const {
    return Q407::Helper::TextUtil::ResolveText(*this, textID, 3);
}

}  // namespace GameData::JsonObject
