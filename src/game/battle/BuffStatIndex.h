#pragma once
// A unit's buff and debuff instances by stat: the lists of the "OwnerEID" index, each split by
// the instance's stat, in the same order. A stat query then walks only the instances of its
// stat (and of its total), not every instance the unit holds: with one instance per aura
// covering a unit, that is what keeps a crowded fight's queries from growing with the square
// of the units.
//
// The lists follow the same group events as the owner index (an instance that enters goes to
// the end, one that leaves is taken out, one that is replaced moves to the end of its list),
// so each list is the owner index's list with the other stats left out. A table made while
// instances exist copies its lists from the owner index, whose order a replace may have
// changed since the instances entered the group.
//
// Each entry keeps the fields the stat sums read, taken from the record when the instance
// enters or is replaced (records change only by a replace), so a query reads one short array.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "contexts/BattleComponents.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle {

class BuffStatIndex final : public Ecs::EntityIndexBase<BattleEntity, std::int64_t> {
public:
    static constexpr const char* kName = "BuffDebuffInst.ByOwnerStat";
    using Inst = Battle::ActiveSkill::BuffDebuffInstComponent;

    struct Entry {
        BattleEntity* inst = nullptr;
        float value = 0.0f;
        GameEnums::ActiveSkillEffectType buffType{};
        GameEnums::StatApplyTypeEnum applyType{};
        bool overlap = false;
    };

    // The table the context keeps, made on first use.
    static BuffStatIndex& Of(BattleContext& battle) {
        if (!battle.HasEntityIndex(kName)) battle.AddEntityIndex(std::make_unique<BuffStatIndex>(battle));
        return static_cast<BuffStatIndex&>(battle.GetEntityIndex(kName));
    }

    static std::int64_t KeyOf(std::int32_t owner, GameEnums::StatTypeEnum stat) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(owner)) << 32 |
                                         static_cast<std::uint32_t>(stat));
    }

    explicit BuffStatIndex(BattleContext& battle)
        : EntityIndexBase(kName, battle.GetGroup(BattleMatcher::BattleActiveSkillBuffDebuffInst()),
                          [](BattleEntity* e, Ecs::IComponent* c) {
                              const Inst& inst = c != nullptr ? *static_cast<const Inst*>(c)
                                                              : e->battleActiveSkillBuffDebuffInst();
                              return KeyOf(inst.OwnerEID, inst.statTypeEnum);
                          }) {
        seeding_ = true;
        Attach();
        seeding_ = false;
        // Seeded owner by owner from the owner index, in its order.
        std::vector<std::int32_t> owners;
        for (BattleEntity* e : group_) {
            const std::int32_t owner = e->battleActiveSkillBuffDebuffInst().OwnerEID;
            bool seen = false;
            for (std::int32_t o : owners) seen = seen || o == owner;
            if (seen) continue;
            owners.push_back(owner);
            for (BattleEntity* x : ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, owner)) {
                Insert(x, readKey_(x, nullptr));
            }
        }
    }

    static const std::vector<Entry>& None() {
        static const std::vector<Entry> none;
        return none;
    }

    // The owner's instances of the stat, in the owner index's order (empty when none); read
    // it, do not keep it across changes of the instances.
    const std::vector<Entry>& Get(std::int32_t owner, GameEnums::StatTypeEnum stat) const {
        auto it = map_.find(KeyOf(owner, stat));
        return it == map_.end() ? None() : it->second;
    }

private:
    using Map = std::unordered_map<std::int64_t, std::vector<Entry>>;

    static Entry EntryOf(BattleEntity* e) {
        const Inst& inst = e->battleActiveSkillBuffDebuffInst();
        return Entry{e, inst.Value, inst.BuffType, inst.statApplyTypeEnum, inst.Overlap};
    }

    void Insert(BattleEntity* e, const std::int64_t& key) override {
        if (seeding_) return;
        auto it = map_.find(key);
        if (it == map_.end()) {
            if (spare_.empty()) {
                it = map_.emplace(key, std::vector<Entry>{}).first;
            } else {
                Map::node_type& node = spare_.back();
                node.key() = key;
                it = map_.insert(std::move(node)).position;
                spare_.pop_back();
            }
        }
        std::vector<Entry>& list = it->second;
        for (Entry& x : list) {
            if (x.inst == e) {
                x = EntryOf(e);
                return;
            }
        }
        list.push_back(EntryOf(e));
    }
    void Erase(BattleEntity* e, const std::int64_t& key) override {
        auto it = map_.find(key);
        if (it != map_.end() && EraseFrom(it, e)) return;
        // The record was changed in place before it was replaced by itself: look for the
        // entity under every key.
        for (auto p = map_.begin(); p != map_.end(); ++p) {
            if (EraseFrom(p, e)) return;
        }
    }
    bool Refile(BattleEntity* e, const std::int64_t& key) override {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        std::vector<Entry>& list = it->second;
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k].inst != e) continue;
            for (; k + 1 < list.size(); ++k) list[k] = list[k + 1];
            list.back() = EntryOf(e);
            return true;
        }
        return false;
    }
    bool EraseFrom(Map::iterator it, BattleEntity* e) {
        auto& list = it->second;
        for (auto p = list.begin(); p != list.end(); ++p) {
            if (p->inst == e) {
                list.erase(p);
                if (list.empty()) spare_.push_back(map_.extract(it));  // the list keeps its storage
                return true;
            }
        }
        return false;
    }

    bool seeding_ = false;
    Map map_;
    // Nodes of keys whose list emptied, each with its list's storage, reused by new keys.
    std::vector<Map::node_type> spare_;
};

}  // namespace Battle
