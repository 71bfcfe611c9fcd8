#pragma once
// Finds a record type by the class name a bundle file carries, and reads a table file of it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/DataTable.h"

namespace GameData {

namespace detail {

// Where a table file's rows go: `clear` drops the rows read so far (a later "rows" member
// replaces an earlier one) and makes room for `count` rows, and `readRow` appends one row read
// from a JSON object, throwing FieldError when a field does not fit.
struct TableRowSink {
    void* rows;
    void (*clear)(void* rows, std::size_t count);
    void (*readRow)(void* rows, const ZR::JsonLayer::Value& row);
};

// Walks the members of a table file of class `className`: the table's name into `tableName`,
// each row through `sink`. The walk and its error messages are the same for every record type,
// so they are compiled once; a record type adds only its two sink functions.
void ReadTableFileRows(std::string_view className, const ZR::JsonLayer::Value& file, std::string& tableName,
                       const TableRowSink& sink);

}  // namespace detail

// Reads a table file {"table": name, "rows": [...]} into a table of record type T. Failures
// are ZRExceptions naming the table ("Unit") and, where known, the row and the field.
template <class T>
std::unique_ptr<IDataTableBase> ReadTableFile(JsonObject::IGameData* gameData, const ZR::JsonLayer::Value& file) {
    // The rows' shared records (valuables) and their block strings go into one block, freed
    // with the table and the last of the shared records (opened first, so that it is closed
    // after the rows read so far are gone when a row fails).
    ZR::JsonLayer::SharedRecordBlock::Scope shared;
    std::string tableName;
    // Room for every row is made before the first is read, so the rows never move.
    std::vector<T> rows;
    const detail::TableRowSink sink{
        &rows,
        [](void* r, std::size_t count) {
            auto& list = *static_cast<std::vector<T>*>(r);
            list.clear();
            list.reserve(count);
        },
        [](void* r, const ZR::JsonLayer::Value& row) {
            T& record = static_cast<std::vector<T>*>(r)->emplace_back();
            T::ZrReadJson(record, row, kTablePolicy);
        }};
    detail::ReadTableFileRows(DataTable<T>::ClassName(), file, tableName, sink);
    return std::make_unique<DataTable<T>>(gameData, std::move(tableName), std::move(rows), shared.Block());
}

class RecordRegistry {
public:
    using TableReader = std::unique_ptr<IDataTableBase> (*)(JsonObject::IGameData*, const ZR::JsonLayer::Value&);

    struct RecordType {
        std::string className;
        const std::type_info* type;
        TableReader read;
    };

    // Registers T under its class name; a second type of the same name is a programming error.
    template <class T>
    void Register() {
        Add(RecordType{std::string(DataTable<T>::ClassName()), &typeid(T), &ReadTableFile<T>});
    }

    const RecordType* Find(std::string_view className) const {
        auto it = types_.find(className);
        return it == types_.end() ? nullptr : &it->second;
    }

    std::size_t Size() const { return types_.size(); }

    // The registry with every record type of the game.
    static const RecordRegistry& Default();

private:
    void Add(RecordType type);

    // Looked up by a view of the bundle's text, without a copy of the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, RecordType, NameHash, std::equal_to<>> types_;
};

// Registers every record type of the game (one call per record area).
void RegisterAllRecordTypes(RecordRegistry& registry);

}  // namespace GameData
