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
std::unique_ptr<IDataTableBase> ReadTableFile(JsonObject::IGameData* gameData, const ZR::JsonLayer::Value& file) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    const std::string className(DataTable<T>::ClassName());
    if (file.GetKind() != Kind::Object) {
        throw ZRException("Table " + className + ": expected a JSON object, got " + file.KindText());
    }
    std::string tableName;
    std::deque<T> rows;
    file.ForEachMember([&](std::string_view key, const Value& value) {
        if (key == "table") {
            if (value.IsNull()) return;
            if (value.GetKind() != Kind::String) {
                throw ZRException("Table " + className + ": field table: expected a string, got " + value.KindText());
            }
            tableName.assign(value.GetString());
        } else if (key == "rows") {
            rows.clear();
            if (value.IsNull()) return;
            if (value.GetKind() != Kind::Array) {
                throw ZRException("Table " + className + ": field rows: expected an array, got " + value.KindText());
            }
            value.ForEachElement([&](std::size_t index, const Value& row) {
                T& record = rows.emplace_back();
                try {
                    if (row.GetKind() != Kind::Object) ZR::JsonLayer::detail::WrongType("an object", row);
                    T::ZrReadJson(record, row, kTablePolicy);
                } catch (const FieldError& e) {
                    std::string where = "Table " + className + ": row " + std::to_string(index);
                    if (!e.Path().empty()) where += ": field " + e.Path();
                    throw ZRException(where + ": " + e.Message());
                }
            });
        }
    });
    return std::make_unique<DataTable<T>>(gameData, std::move(tableName), std::move(rows));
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
