/*
 * Reads the rows of a table file for whichever record type the sink stands for, and keeps the map
 * from class name to record type. The walk reports failures with table, row and field; the map is
 * filled once, on first use, and is read-only through Default afterwards.
 */
#include "game/base/gamedata/RecordRegistry.h"

namespace GameData {

namespace detail {

void ReadTableFileRows(std::string_view classNameView, const ZR::JsonLayer::Value& file, std::string& tableName,
                       const TableRowSink& sink) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    // Named only in errors.
    const auto className = [&] { return std::string(classNameView); };
    if (file.GetKind() != Kind::Object) {
        throw ZRException("Table " + className() + ": expected a JSON object, got " + file.KindText());
    }
    file.ForEachMember([&](std::string_view key, const Value& value) {
        if (key == "table") {
            if (value.IsNull()) return;
            if (value.GetKind() != Kind::String) {
                throw ZRException("Table " + className() + ": field table: expected a string, got " + value.KindText());
            }
            tableName.assign(value.GetString());
        } else if (key == "rows") {
            // A null "rows" counts as an empty list and still drops the rows of an earlier "rows"
            // member.
            if (value.IsNull()) return sink.clear(sink.rows, 0);
            if (value.GetKind() != Kind::Array) {
                sink.clear(sink.rows, 0);
                throw ZRException("Table " + className() + ": field rows: expected an array, got " + value.KindText());
            }
            // Must come before the first row is read: it reserves the full count, so appending
            // never moves rows already read.
            sink.clear(sink.rows, value.Size());
            value.ForEachElement([&](std::size_t index, const Value& row) {
                try {
                    // Checked inside the try so that a FieldError raised here also gets its row
                    // number.
                    if (row.GetKind() != Kind::Object) ZR::JsonLayer::detail::WrongType("an object", row);
                    sink.readRow(sink.rows, row);
                } catch (const FieldError& e) {
                    std::string where = "Table " + className() + ": row " + std::to_string(index);
                    if (!e.Path().empty()) where += ": field " + e.Path();
                    throw ZRException(where + ": " + e.Message());
                }
            });
        }
    });
}

}  // namespace detail

void RecordRegistry::Add(RecordType type) {
    auto [it, inserted] = types_.try_emplace(type.className, type);
    // Registering the same type again changes nothing. The type_info objects are compared by
    // value, since one type may have several addresses.
    if (!inserted && *it->second.type != *type.type) {
        throw ZRException("Two record types are registered as " + type.className);
    }
}

const RecordRegistry& RecordRegistry::Default() {
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        RegisterAllRecordTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace GameData
