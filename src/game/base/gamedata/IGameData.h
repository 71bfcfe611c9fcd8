#pragma once
// The holder's interface as rows and services see it. Typed lookups are templates over the
// record type on top of the untyped table store.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/DataTable.h"
#include "game/base/GameEnums.h"
#include "game/base/text/TextSupplier.h"

namespace GameData {

// One achievement group: the id and the type of the first assessment that named it.
struct AchiGroup {
    std::string groupID;
    GameEnums::AsmtType type = GameEnums::AsmtType::NULL_VAL;
};

struct AsmtHelper {
    std::vector<AchiGroup> AchieveGroups;
};

namespace JsonObject {

class PassiveEffect;  // the passive-effect records

// The holder's meta record: the hash the game-data file was fetched under.
struct Meta {
    std::string hash;
    ZR_JSON_FIELDS(Meta, hash)
};

// The holder answers the text sources from its "Text" table.
class IGameData : public Q407::Helper::ITextSupplier, public Utilities::IResolvedTexts {
public:
    virtual bool IsShowActiveSkillDescLog() const = 0;

    // The table stored under the record type, or null when none was registered.
    virtual IDataTableBase* FindTable(const std::type_info& recordType) const = 0;
    // The table whose record type has this class name ("Unit"), or null.
    virtual IDataTableBase* FindTableByName(std::string_view className) const = 0;
    // A row of the table with that class name; fails like GetTable when there is no such table.
    const Base* GetRowByName(std::string_view className, const TableKey& key) const {
        IDataTableBase* table = FindTableByName(className);
        if (!table) throw ZRException("DataTable for " + Base::FullName(className) + " not found.");
        return table->GetBaseRow(key);
    }

    virtual const AsmtHelper& GetAsmtHelper() const = 0;
    virtual const std::vector<const UnlockBase*>& GetUnlocks() const = 0;
    virtual std::int32_t GetValuPerNumberMaxNum(std::string_view tableID) const = 0;
    virtual const Meta& GetMeta() const = 0;
    virtual void SetupTableCache() = 0;
    virtual void CustomizeTable() = 0;

    // Fails with "DataTable for {0} not found." when the record type has no table.
    template <class M>
    DataTable<M>& GetTable() const {
        // A table found once is kept under its record type's slot: row look-ups run per hit in
        // a battle, and the search by type and the checked cast cost more than the row's own.
        const std::size_t slot = TableSlot<M>();
        if (slot < tablesBySlot_.size() && tablesBySlot_[slot] != nullptr) {
            return *static_cast<DataTable<M>*>(tablesBySlot_[slot]);
        }
        IDataTableBase* table = FindTable(typeid(M));
        if (!table) {
            throw ZRException("DataTable for " + Base::FullName(DataTable<M>::ClassName()) + " not found.");
        }
        auto* typed = dynamic_cast<DataTable<M>*>(table);
        if (!typed) {
            const std::string name = Base::FullName(DataTable<M>::ClassName());
            throw ZRException("DataTable for type " + name + " is not DataTable<" + name + "> in GameDataSO");
        }
        if (slot >= tablesBySlot_.size()) tablesBySlot_.resize(slot + 1, nullptr);
        tablesBySlot_[slot] = typed;
        return *typed;
    }

    template <class M>
    const M* Get(std::string_view key) const { return GetTable<M>().Get(key); }
    template <class M>
    const M* Get(const char* key) const { return GetTable<M>().Get(std::string_view(key)); }
    template <class M>
    const M* Get(std::int32_t key) const { return GetTable<M>().Get(TableKey(key)); }
    template <class M, class Pred>
        requires std::predicate<Pred&, const M&>
    const M* Get(Pred&& match) const { return GetTable<M>().GetMatch(match); }

    template <class M>
    const std::vector<const M*>& GetList() const { return GetTable<M>().GetRows(); }
    template <class M>
    const std::vector<const M*>& GetList(const TableKey& subListKey) const {
        return GetTable<M>().GetSubList(subListKey);
    }
    template <class M, class Pred>
        requires std::predicate<Pred&, const M&>
    std::vector<const M*> GetList(Pred&& match) const { return GetTable<M>().GetListMatch(match); }

    // The passive effect of that id (any kind), or null; PE may name a kind to get it as such.
    template <class PE = PassiveEffect>
    const PE* GetPE(std::string_view effectID) const {
        return dynamic_cast<const PE*>(GetPERow(effectID));
    }

    // The passive-effect index entry as a plain row.
    virtual const Base* GetPERow(std::string_view effectID) const = 0;

protected:
    // Called whenever a table is stored or replaced: the kept tables are found again.
    void ForgetFoundTables() { tablesBySlot_.clear(); }

private:
    // Each record type takes a slot number at its first table look-up, the same in every holder.
    static std::size_t NextTableSlot() {
        static std::atomic<std::size_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    template <class M>
    static std::size_t TableSlot() {
        static const std::size_t slot = NextTableSlot();
        return slot;
    }

    // The tables found so far, by their record type's slot (null where none was looked up yet).
    mutable std::vector<IDataTableBase*> tablesBySlot_;
};

}  // namespace JsonObject
}  // namespace GameData
