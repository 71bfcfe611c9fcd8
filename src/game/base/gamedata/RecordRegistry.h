#pragma once
// Finds a record type by the class name a bundle file carries, and reads a table file of it.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "game/base/ZRException.h"
#include "game/base/gamedata/DataTable.h"

namespace GameData {

// Reads a table file {"table": name, "rows": [...]} into a table of record type T. Failures
// are ZRExceptions naming the table ("Unit") and, where known, the row and the field.
template <class T>
std::unique_ptr<IDataTableBase> ReadTableFile(JsonObject::IGameData* gameData, const Json& file) {
    const std::string className(DataTable<T>::ClassName());
    if (!file.is_object()) {
        throw ZRException("Table " + className + ": expected a JSON object, got " + std::string(file.type_name()));
    }
    std::string tableName;
    if (auto it = file.find("table"); it != file.end() && !it->is_null()) {
        if (!it->is_string()) {
            throw ZRException("Table " + className + ": field table: expected a string, got " +
                              std::string(it->type_name()));
        }
        tableName = it->template get<std::string>();
    }
    std::deque<T> rows;
    if (auto it = file.find("rows"); it != file.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw ZRException("Table " + className + ": field rows: expected an array, got " +
                              std::string(it->type_name()));
        }
        const FieldMap<T>& fields = FieldMap<T>::Of();
        std::size_t index = 0;
        for (const Json& row : *it) {
            T& record = rows.emplace_back();
            try {
                fields.Read(record, row);
            } catch (const FieldError& e) {
                std::string where = "Table " + className + ": row " + std::to_string(index);
                if (!e.Path().empty()) where += ": field " + e.Path();
                throw ZRException(where + ": " + e.Message());
            }
            ++index;
        }
    }
    return std::make_unique<DataTable<T>>(gameData, std::move(tableName), std::move(rows));
}

class RecordRegistry {
public:
    using TableReader = std::unique_ptr<IDataTableBase> (*)(JsonObject::IGameData*, const Json&);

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
        auto it = types_.find(std::string(className));
        return it == types_.end() ? nullptr : &it->second;
    }

    std::size_t Size() const { return types_.size(); }

    // The registry with every record type of the game.
    static const RecordRegistry& Default();

private:
    void Add(RecordType type);

    std::unordered_map<std::string, RecordType> types_;
};

// Registers every record type of the game (one call per record area).
void RegisterAllRecordTypes(RecordRegistry& registry);

}  // namespace GameData
