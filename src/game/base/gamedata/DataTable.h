#pragma once
// One loaded game-data table: the rows of one record type in file order, a primary-key cache
// filled lazily at the first keyed or predicate lookup, and the sub-list cache filled by the
// record type's set-up hook.
#include <concepts>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Base.h"
#include "game/base/gamedata/UnlockBase.h"

namespace GameData {

template <class T>
class DataTable final : public IDataTableBase {
public:
    using Rows = std::vector<const T*>;

    explicit DataTable(JsonObject::IGameData* gameData) : gameData_(gameData) {}

    // Takes the rows of one parsed table file; rows keep their addresses for the table's life.
    // They sit in one block, so that a table costs one allocation for its rows, not one per row
    // of a large record, and is freed at once. `block` holds what the rows' strings and shared
    // records were placed in while they were read (ZR::JsonLayer::SharedRecordBlock), kept
    // until the rows are gone.
    DataTable(JsonObject::IGameData* gameData, std::string tableName, std::vector<T> rows,
              std::shared_ptr<const void> block = {})
        : gameData_(gameData), tableName_(std::move(tableName)), block_(std::move(block)), storage_(std::move(rows)) {
        Link();
    }
    DataTable(JsonObject::IGameData* gameData, std::string tableName, std::deque<T> rows)
        : gameData_(gameData), tableName_(std::move(tableName)) {
        storage_.reserve(rows.size());
        for (T& row : rows) storage_.push_back(std::move(row));
        Link();
    }

    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    JsonObject::IGameData* GameData() const { return gameData_; }
    const std::string& TableName() const { return tableName_; }

    // The rows in file order, less the removed test rows.
    const Rows& GetRows() const { return rows_; }

    // The first row, when the record type has table-wide hooks.
    const JsonObject::BaseGen<T>* GetAnyBaseGenRow() const {
        if constexpr (std::is_base_of_v<JsonObject::BaseGen<T>, T>) {
            if (!rows_.empty()) return rows_.front();
        }
        return nullptr;
    }

    // Whether T derives (strictly) from U.
    template <class U>
    static constexpr bool IsSubTableOf() {
        return std::is_base_of_v<U, T> && !std::is_same_v<U, T>;
    }

    // Built once for the rows as they are; a table whose keys repeat holds fewer keyed rows
    // than rows, so whether it is built is kept on its own, and dropping rows builds it anew.
    void EnsureCache() const {
        if (cached_) return;
        keyIndex_.clear();
        keyed_.clear();
        keyIndex_.reserve(rows_.size());
        keyed_.reserve(rows_.size());
        for (const T* row : rows_) {
            TableKey key = row->GetTableKey();
            auto [it, inserted] = keyIndex_.try_emplace(std::move(key), keyed_.size());
            if (inserted) {
                keyed_.push_back(row);
            } else {
                keyed_[it->second] = row;
            }
        }
        cached_ = true;
    }

    // The row under the key; when several rows share it, the last one in file order.
    const T* Get(const TableKey& key) const {
        EnsureCache();
        auto it = keyIndex_.find(key);
        return it == keyIndex_.end() ? nullptr : keyed_[it->second];
    }

    // The row under a string key, found without building a key.
    const T* Get(std::string_view text) const {
        EnsureCache();
        auto it = keyIndex_.find(text);
        return it == keyIndex_.end() ? nullptr : keyed_[it->second];
    }
    const T* Get(const char* text) const { return Get(std::string_view(text)); }
    const T* Get(const std::string& text) const { return Get(std::string_view(text)); }

    // Predicate lookups see one row per key, in the order the keys first appeared.
    template <class Pred>
        requires std::predicate<Pred&, const T&>
    const T* GetMatch(Pred&& match) const {
        EnsureCache();
        for (const T* row : keyed_) {
            if (match(*row)) return row;
        }
        return nullptr;
    }

    template <class Pred>
        requires std::predicate<Pred&, const T&>
    Rows GetListMatch(Pred&& match) const {
        EnsureCache();
        Rows result;
        for (const T* row : keyed_) {
            if (match(*row)) result.push_back(row);
        }
        return result;
    }

    // The cached sub-list under the key; a key no row has gets the one shared empty list. A miss
    // stores nothing: the lookup is const, and inserting an empty entry per missed key would grow
    // the map with every key a caller ever asked about (and change SubListCount) for no gain.
    const Rows& GetSubList(const TableKey& key) const {
        static const Rows kNoRows;
        const auto it = subLists_.find(key);
        return it != subLists_.end() ? it->second : kNoRows;
    }
    // The number of keys that hold a sub-list (those the set-up hook filled).
    std::size_t SubListCount() const { return subLists_.size(); }

    // The sub-list a set-up hook appends rows to.
    Rows& SubListForSetup(const TableKey& key) { return subLists_[key]; }

    // ---- IDataTableBase ----
    const std::type_info& RecordType() const override { return typeid(T); }
    std::string_view RecordClassName() const override { return ClassName(); }
    std::vector<const JsonObject::Base*> GetBaseRows() const override {
        return {rows_.begin(), rows_.end()};
    }
    std::size_t RowCount() const override { return rows_.size(); }
    const JsonObject::Base* GetBaseRow(const TableKey& key) const override { return Get(key); }

    void SetupDataTableCache() override {
        if (const auto* row = GetAnyBaseGenRow()) row->StaticSetupTableCache(*this);
    }

    void CustomizeDataTable(JsonObject::IGameData& gameData) override {
        // The table created its rows as modifiable objects; only its callers see them const.
        for (const T* row : rows_) const_cast<T*>(row)->Customize(gameData);
    }

    void ClearTestData(bool isServerModeTest) override {
        if (std::erase_if(rows_, [&](const T* row) { return row->IsTestData(isServerModeTest); }) > 0) cached_ = false;
    }

    bool LoadFromTableSO(ITableSOLoader& loader, JsonObject::GameDataSO& gameData) override {
        if (const auto* row = GetAnyBaseGenRow()) return row->StaticLoadFromTableSO(loader, gameData);
        return false;
    }

    bool IsPassiveEffectKind() const override { return PassiveEffectKind<T>; }

    void ForEachPassiveEffect(const PassiveEffectVisitor& visit) const override {
        if constexpr (PassiveEffectKind<T>) {
            for (const T* row : rows_) visit(row->effectID, row);
        }
    }

    void ForEachUnlock(const UnlockVisitor& visit) const override {
        if constexpr (std::is_base_of_v<JsonObject::UnlockBase, T>) {
            for (const T* row : rows_) visit(row);
        }
    }

    void ForEachAchievement(const AchievementVisitor& visit) const override {
        if constexpr (requires(const T& r) {
                          { r.achiGroup } -> std::convertible_to<const std::string&>;
                          r.Type();
                      }) {
            for (const T* row : rows_) visit(row->achiGroup, static_cast<int>(row->Type()));
        }
    }

    static std::string_view ClassName() {
        if constexpr (requires { T::ZrClassName; }) {
            return T::ZrClassName;
        } else {
            return "Base";
        }
    }

private:
    void Link() {
        rows_.reserve(storage_.size());
        for (T& row : storage_) {
            row.SetGameData(gameData_);
            rows_.push_back(&row);
        }
    }

    JsonObject::IGameData* gameData_;
    std::string tableName_;
    // Declared before the rows, so it outlives them.
    std::shared_ptr<const void> block_;
    // Never grows after construction: the rows' addresses hold.
    std::vector<T> storage_;
    Rows rows_;
    mutable std::unordered_map<TableKey, std::size_t, TableKeyHash, TableKeyEqual> keyIndex_;
    mutable Rows keyed_;
    mutable bool cached_ = false;
    std::unordered_map<TableKey, Rows, TableKeyHash> subLists_;
};

// The engine-asset form of a table: its name and rows. The loader of this client makes none
// (ITableSOLoader answers false); Fill keeps a copy of the given rows.
template <class T>
struct TableFileSO {
    std::string table;
    std::vector<T> rows;
    void Fill(const std::vector<const T*>& newRows) {
        rows.clear();
        for (const T* row : newRows) rows.push_back(*row);
    }
};

}  // namespace GameData
