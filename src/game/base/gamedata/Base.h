#pragma once
// The record base types every game-data record derives from, and the untyped table interface
// the holder sees.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/base/gamedata/JsonFields.h"
#include "game/base/gamedata/TableKey.h"

namespace GameData {

template <class T>
class DataTable;

namespace JsonObject {
class IGameData;
class GameDataSO;
class UnlockBase;
}  // namespace JsonObject

// A passive-effect kind: below the root record type that names itself PassiveEffectRoot.
template <class T>
concept PassiveEffectKind = requires(const T& row) {
    typename T::PassiveEffectRoot;
    { row.effectID } -> std::convertible_to<const std::string&>;
} && !std::is_same_v<T, typename T::PassiveEffectRoot>;

// Through this a record type may ask the loader for an engine-asset form of its table.
class ITableSOLoader {
public:
    virtual ~ITableSOLoader() = default;
    virtual bool LoadOrCreateTableSO(const std::type_info& recordType, const std::type_info& assetType,
                                     JsonObject::GameDataSO& gameData) = 0;
};

// Which of the two test prefixes a test key carries.
enum class TestPrefix { None, Test, Clibot };

namespace JsonObject {

class Base {
public:
    Base() = default;
    Base(const Base&) = default;
    Base& operator=(const Base&) = default;
    virtual ~Base() = default;

    // The holder that owns the row; set when its table is created.
    IGameData* GameData() const { return gameData_; }
    void SetGameData(IGameData* gameData) { gameData_ = gameData; }

    // The record type's class name as the bundle writes it ("Unit"); ZR_RECORD supplies it.
    virtual std::string_view GetClassName() const { return "Base"; }
    std::string GetFullName() const { return FullName(GetClassName()); }
    static std::string FullName(std::string_view className) {
        return "GameData.JsonObject." + std::string(className);
    }

    // The row's table key; a record type without a key fails here.
    virtual TableKey GetTableKey() const;

    // The field the test-prefix rule applies to; empty for a record type without test rows.
    virtual std::string_view GetTestKey() const { return {}; }

    // Whether the row is a test row for a holder cleaned for the given server mode: a test key
    // beginning with "clibot" always, one beginning with "test" unless the mode is a test mode.
    bool IsTestData(bool isServerModeTest) const;

    virtual void Customize(IGameData& gameData) {}

    // True when the value, in lower case, begins with "clibot" or "test".
    static bool IsTestPrefixed(std::string_view value) { return ClassifyTestKey(value) != TestPrefix::None; }
    static TestPrefix ClassifyTestKey(std::string_view value);

private:
    IGameData* gameData_ = nullptr;
};

class BaseWithStringID : public Base {
public:
    std::string id;

    TableKey GetTableKey() const override { return TableKey(id); }
    std::string_view GetTestKey() const override { return id; }
};

// Records with table-wide hooks: they run once per table, on its first row.
template <class T>
class BaseGen : public Base {
public:
    // Fills the table's sub-lists; the usual form walks dt.GetRows() and appends each row to
    // dt.SubListForSetup(key).
    virtual void StaticSetupTableCache(DataTable<T>& dt) const {}
    virtual bool StaticLoadFromTableSO(ITableSOLoader& loader, GameDataSO& gameData) const { return false; }
};

template <class T>
class BaseGenWithStringID : public BaseGen<T> {
public:
    std::string id;

    TableKey GetTableKey() const override { return TableKey(id); }
    std::string_view GetTestKey() const override { return id; }
};

}  // namespace JsonObject

}  // namespace GameData

namespace ZR::JsonLayer::detail {
// The string-id bases give their `id` to every record type below them.
template <class T>
    requires std::is_base_of_v<GameData::JsonObject::BaseWithStringID, T>
struct InheritedFields<T> {
    template <class D>
    static void Collect(FieldMap<D>& map) {
        map.template Add<&GameData::JsonObject::BaseWithStringID::id>("id");
    }
};

template <class T>
    requires(!std::is_base_of_v<GameData::JsonObject::BaseWithStringID, T> &&
             std::is_base_of_v<GameData::JsonObject::BaseGenWithStringID<T>, T>)
struct InheritedFields<T> {
    template <class D>
    static void Collect(FieldMap<D>& map) {
        map.template Add<&GameData::JsonObject::BaseGenWithStringID<T>::id>("id");
    }
};
}  // namespace ZR::JsonLayer::detail

namespace GameData {

// The untyped view of a table that the holder keeps.
class IDataTableBase {
public:
    virtual ~IDataTableBase() = default;

    virtual const std::type_info& RecordType() const = 0;
    virtual std::string_view RecordClassName() const = 0;
    virtual std::vector<const JsonObject::Base*> GetBaseRows() const = 0;
    virtual std::size_t RowCount() const = 0;
    // The row under the key (the primary-key cache of the typed table), or null.
    virtual const JsonObject::Base* GetBaseRow(const TableKey& key) const = 0;
    virtual void SetupDataTableCache() = 0;
    virtual void CustomizeDataTable(JsonObject::IGameData& gameData) = 0;
    virtual void ClearTestData(bool isServerModeTest) = 0;
    virtual bool LoadFromTableSO(ITableSOLoader& loader, JsonObject::GameDataSO& gameData) = 0;

    // What the holder's cross-table caches read, for tables whose record type provides it:
    // rows of a passive-effect kind (a record type below the one that declares
    // `using PassiveEffectRoot = <itself>;`, with a string `effectID`),
    // rows of an unlock kind (a subclass of UnlockBase), and assessment rows (`achiGroup` and
    // the parsed type `Type()`).
    using PassiveEffectVisitor = std::function<void(std::string_view effectID, const JsonObject::Base*)>;
    using UnlockVisitor = std::function<void(const JsonObject::UnlockBase*)>;
    using AchievementVisitor = std::function<void(const std::string& achiGroup, int type)>;
    virtual bool IsPassiveEffectKind() const = 0;
    virtual void ForEachPassiveEffect(const PassiveEffectVisitor& visit) const = 0;
    virtual void ForEachUnlock(const UnlockVisitor& visit) const = 0;
    virtual void ForEachAchievement(const AchievementVisitor& visit) const = 0;
};

}  // namespace GameData
