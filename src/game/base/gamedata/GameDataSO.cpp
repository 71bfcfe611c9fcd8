/*
 * Owns the game-data tables and answers look-ups by record type, class name, effect id and text
 * id. AddTable stores a table in tables_ and enters its place in two hash indexes, which FindTable
 * and FindTableByName probe. Once the tables are filled, SetupTableCache builds the lists and maps
 * that span several tables, and CustomizeTable lets the rows link to each other. Those caches hold
 * plain pointers to rows, so they must be rebuilt when tables change.
 */
#include "game/base/gamedata/GameDataSO.h"

#include <unordered_set>

#include "game/base/gamedata/Records.h"
#include "game/base/encoding/TextUtil.h"

namespace GameData::JsonObject {

GameDataSO::~GameDataSO() {
    // The effect index and the unlock list point at rows, so they are emptied before the tables
    // go.
    peIndex_.clear();
    unlocks_.clear();
    valuPerNumberMax_.clear();
    tables_.clear();
}

namespace {

std::size_t TypeHash(const std::type_info& type) { return type.hash_code(); }
std::size_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

// Walks from the hash's own slot to the first entry that is empty or matches, wrapping at the end:
// with 512 entries, hash 1023 starts at 511 and goes on to 0. The mask only works for a size that
// is a power of two. The index must have entries and at least one empty one, or the walk would not
// end. Comparing hashes first spares most calls of matches.
template <class Matches>
GameDataSO::TableIndex::Entry& GameDataSO::Probe(TableIndex& index, std::size_t hash, const Matches& matches) const {
    const std::size_t mask = index.entries.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        TableIndex::Entry& entry = index.entries[at];
        // A place is stored plus one, so that 0 can mean an empty entry; reading it back takes one
        // off.
        if (entry.place == 0 || (entry.hash == hash && matches(*tables_[entry.place - 1]))) return entry;
    }
}

template <class Matches>
const GameDataSO::TableIndex::Entry* GameDataSO::Lookup(const TableIndex& index, std::size_t hash,
                                                        const Matches& matches) const {
    if (index.entries.empty()) return nullptr;
    // Probe takes a changeable index because Place writes through its result. Here the entry is
    // only read, so the cast changes nothing.
    const TableIndex::Entry& entry = Probe(const_cast<TableIndex&>(index), hash, matches);
    return entry.place == 0 ? nullptr : &entry;
}

// Keeps at least half of the entries empty, which Probe needs to stop. The first call makes 512
// entries, and the 257th key doubles them to 1024, so the size stays a power of two.
void GameDataSO::MakeRoom(TableIndex& index) {
    if (2 * (index.used + 1) <= index.entries.size()) return;
    // Twice the size, the entries placed again by the hashes they keep.
    std::vector<TableIndex::Entry> grown(std::max<std::size_t>(512, 2 * index.entries.size()), TableIndex::Entry{0, 0});
    // After the swap grown holds the old entries and the index the new, empty ones.
    std::swap(grown, index.entries);
    for (const TableIndex::Entry& entry : grown) {
        if (entry.place != 0) Place(index, entry.hash, entry.place - 1);
    }
}

// The caller must have called MakeRoom and must know that the key is absent; an existing key would
// get a second entry.
void GameDataSO::Place(TableIndex& index, std::size_t hash, std::size_t place) {
    // Only an empty entry matches: the key is known to be absent.
    Probe(index, hash, [](const IDataTableBase&) { return false; }) = {hash, place + 1};
    ++index.used;
}

// Takes ownership of the table, which must not be null. The returned reference stays good when
// tables_ grows, since the vector moves only the pointers, but it ends when a table of the same
// type replaces this one.
IDataTableBase& GameDataSO::AddTable(std::unique_ptr<IDataTableBase> table) {
    ForgetFoundTables();
    if (tables_.empty()) {
        // A game-data file has a couple of hundred tables: room for them at the first.
        constexpr std::size_t kUsualTables = 256;
        tables_.reserve(kUsualTables);
    }
    const std::type_info& type = table->RecordType();
    const std::size_t typeHash = TypeHash(type);
    // One look-up for the type: a replaced table keeps its place.
    if (const TableIndex::Entry* found =
            Lookup(byType_, typeHash, [&](const IDataTableBase& t) { return t.RecordType() == type; })) {
        // The place is unchanged, so neither index needs an update. The old table is destroyed
        // here.
        tables_[found->place - 1] = std::move(table);
        return *tables_[found->place - 1];
    }
    const std::string_view name = table->RecordClassName();
    const std::size_t nameHash = NameHash(name);
    // When two record types share a class name, the first one added keeps it; the second can be
    // found by type only.
    const bool named =
        Lookup(byName_, nameHash, [&](const IDataTableBase& t) { return t.RecordClassName() == name; }) != nullptr;
    // Room first, so that nothing is changed when an allocation fails.
    if (tables_.size() == tables_.capacity()) tables_.reserve(2 * tables_.size());
    MakeRoom(byType_);
    if (!named) MakeRoom(byName_);
    // The table's place is the current size, so both entries have to be made before push_back
    // changes it.
    Place(byType_, typeHash, tables_.size());
    if (!named) Place(byName_, nameHash, tables_.size());
    tables_.push_back(std::move(table));
    return *tables_.back();
}

IDataTableBase* GameDataSO::FindTable(const std::type_info& recordType) const {
    const TableIndex::Entry* found =
        Lookup(byType_, TypeHash(recordType), [&](const IDataTableBase& t) { return t.RecordType() == recordType; });
    return found ? tables_[found->place - 1].get() : nullptr;
}

IDataTableBase* GameDataSO::FindTableByName(std::string_view className) const {
    const TableIndex::Entry* found =
        Lookup(byName_, NameHash(className), [&](const IDataTableBase& t) { return t.RecordClassName() == className; });
    return found ? tables_[found->place - 1].get() : nullptr;
}

// For tables the data cannot do without: a missing one throws here, where FindTableByName returns
// null.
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

// Reads the index that SetupTableCache builds; an unknown id gives null.
const Base* GameDataSO::GetPERow(std::string_view effectID) const {
    auto it = peIndex_.find(std::string(effectID));
    return it == peIndex_.end() ? nullptr : it->second;
}

// An unknown table id gives 0, the same as a table whose largest num is 0.
std::int32_t GameDataSO::GetValuPerNumberMaxNum(std::string_view tableID) const {
    auto it = valuPerNumberMax_.find(std::string(tableID));
    return it == valuPerNumberMax_.end() ? 0 : it->second;
}

// Each cache is emptied before it is filled, so this can be run again after the tables change. It
// throws when Asmt or one of the five unlock tables is missing.
void GameDataSO::SetupTableCache() {
    // 1. The record types' sub-list hooks.
    for (auto& table : tables_) table->SetupDataTableCache();

    // 2. Passive effects of every kind, by effect id; an id may stand only once.
    peIndex_.clear();
    for (auto& table : tables_) {
        if (!table->IsPassiveEffectKind()) continue;
        table->ForEachPassiveEffect([&](std::string_view effectID, const Base* row) {
            // try_emplace leaves the first row in place, so a repeated id is noticed here and
            // reported with the table of the second row.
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
            // The type filter comes first, so a row of another type does not claim a group. For
            // rows (g1, storybook) and then (g1, achieve), one group g1 of type storybook is kept.
            if (seen.insert(group).second) asmtHelper_.AchieveGroups.push_back({group, type});
        });
    }

    // 4. The unlock list.
    unlocks_.clear();
    // The list follows this order of names, and within a name the order in which the table hands
    // out its unlocks.
    for (const char* name : {"StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel"}) {
        RequireTable(name).ForEachUnlock([&](const UnlockBase* unlock) { unlocks_.push_back(unlock); });
    }

    // 5. The largest `num` per ValuPerNumber table id.
    valuPerNumberMax_.clear();
    for (const ValuPerNumber* row : GetTable<ValuPerNumber>().GetRows()) {
        // The first row sets the value and later rows can only raise it: 2, 5, 3 gives 5.
        auto [it, inserted] = valuPerNumberMax_.try_emplace(row->tableID, row->num);
        if (!inserted && it->second <= row->num) it->second = row->num;
    }
}

// Tables run in the order they were added, so a hook may meet a row of a later table whose own
// links are not set yet.
void GameDataSO::CustomizeTable() {
    for (auto& table : tables_) table->CustomizeDataTable(*this);
}

bool GameDataSO::HasText(std::string_view id) const {
    // The table is looked for first, so that asking before any Text table is added gives false.
    return FindTable(typeid(Text)) && GetTable<Text>().Get(id) != nullptr;
}

// An unknown id gives an empty string, just like a text that is empty; HasText tells the two
// apart.
std::string GameDataSO::GetText(std::string_view id) const {
    const Text* text = GetTable<Text>().Get(id);
    return text ? text->value.str() : std::string();
}

std::string GameDataSO::GetTextResolve(std::string_view textID) const {
    return Q407::Helper::TextUtil::ResolveText(*this, textID, 3);
}

}  // namespace GameData::JsonObject
