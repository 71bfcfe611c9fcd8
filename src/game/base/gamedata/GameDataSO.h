#pragma once
// The holder of one loaded game-data file: one table per record type (in registration order),
// the meta record, and the caches that span several tables.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/base/gamedata/IGameData.h"

namespace GameData::JsonObject {

class GameDataSO final : public IGameData {
public:
    GameDataSO() = default;
    GameDataSO(const GameDataSO&) = delete;
    GameDataSO& operator=(const GameDataSO&) = delete;
    ~GameDataSO() override;

    // Stores a table under its record type, replacing one stored there before (which keeps
    // its place in the table order).
    IDataTableBase& AddTable(std::unique_ptr<IDataTableBase> table);

    // A table made from rows of record type M (the "Text" table from the text file).
    template <class M>
    IDataTableBase& AddTable(std::string tableName, std::deque<M> rows) {
        return AddTable(std::make_unique<DataTable<M>>(this, std::move(tableName), std::move(rows)));
    }

    // The table whose record type has this class name ("Unit"), or null.
    IDataTableBase* FindTableByName(std::string_view className) const override;
    // Every table, in registration order.
    std::vector<IDataTableBase*> Tables() const;

    Meta& MutableMeta() { return meta_; }
    void SetShowActiveSkillDescLog(bool show) { showActiveSkillDescLog_ = show; }

    void CleanUpTests(bool isServerModeTest);

    // ---- IGameData ----
    bool IsShowActiveSkillDescLog() const override { return showActiveSkillDescLog_; }
    IDataTableBase* FindTable(const std::type_info& recordType) const override;
    const Base* GetPERow(std::string_view effectID) const override;
    const AsmtHelper& GetAsmtHelper() const override { return asmtHelper_; }
    const std::vector<const UnlockBase*>& GetUnlocks() const override { return unlocks_; }
    std::int32_t GetValuPerNumberMaxNum(std::string_view tableID) const override;
    std::string GetTextResolve(std::string_view textID) const override;
    const Meta& GetMeta() const override { return meta_; }
    void SetupTableCache() override;
    void CustomizeTable() override;

    // ---- ITextSupplier, from the "Text" table ----
    bool HasText(std::string_view id) const override;
    std::string GetText(std::string_view id) const override;

private:
    IDataTableBase& RequireTable(std::string_view className) const;

    // The tables' places in `tables_` by a hash of their record type or of its class name: open
    // addressing over one array of (hash, place + 1) entries, 0 for an empty one, the keys
    // compared on the tables themselves. Half empty at most; a couple of hundred tables cost
    // one allocation, and no key is copied.
    struct TableIndex {
        struct Entry {
            std::size_t hash;
            std::size_t place;  // + 1
        };
        std::vector<Entry> entries;
        std::size_t used = 0;
    };
    // The place of the table `matches` accepts, or of an empty entry; `hash` is its key's hash.
    template <class Matches>
    TableIndex::Entry& Probe(TableIndex& index, std::size_t hash, const Matches& matches) const;
    template <class Matches>
    const TableIndex::Entry* Lookup(const TableIndex& index, std::size_t hash, const Matches& matches) const;
    // Room for one more entry (grows the array); then an absent key placed, which cannot fail.
    void MakeRoom(TableIndex& index);
    void Place(TableIndex& index, std::size_t hash, std::size_t place);

    std::vector<std::unique_ptr<IDataTableBase>> tables_;
    TableIndex byType_;
    // By the record type's class name; the first table of a name is found by it.
    TableIndex byName_;
    Meta meta_;
    bool showActiveSkillDescLog_ = false;

    std::unordered_map<std::string, const Base*> peIndex_;
    AsmtHelper asmtHelper_;
    std::vector<const UnlockBase*> unlocks_;
    std::unordered_map<std::string, std::int32_t> valuPerNumberMax_;
};

}  // namespace GameData::JsonObject
