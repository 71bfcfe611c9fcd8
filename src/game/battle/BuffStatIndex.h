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
//
// Each list also keeps, per side (buffs, debuffs), a summary of its plain instances (not
// stacking, a rate, a finite value) that is kept up to date as instances come and go: the
// greatest rate, how many hold it and whether they all hold the same value, and a bound on the
// rates below it. While a side has nothing but plain instances, a query for a positive base
// stat reads its strongest instance from the summary instead of walking the list (see
// `Side::Strongest`); in a crowded fight a unit holds dozens of the same aura buffs.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

    // What one side (buffs or debuffs) of a list holds. A plain instance does not stack, is a
    // rate and has a finite value; its rate is value / 100, the factor a query multiplies the
    // base stat by to rank it.
    struct Side {
        std::uint32_t plain = 0;  // plain instances
        std::uint32_t other = 0;  // the side's other instances (stacking, absolute, not finite)
        // When false, the fields below are out of date (the greatest rate left); the next
        // query works them out again from the list.
        bool exact = true;
        float top = 0.0f;          // the greatest rate of the plain instances
        std::uint32_t atTop = 0;   // the plain instances with that rate
        std::uint32_t topBits = 0; // the value of one of them, as bits
        bool uniform = true;       // all of them have that value
        float below = -std::numeric_limits<float>::infinity();  // no rate under `top` is greater

        static bool IsPlain(const Entry& e) {
            return !e.overlap && e.applyType == GameEnums::StatApplyTypeEnum::RATE && std::isfinite(e.value);
        }
        void Add(const Entry& e) {
            if (!IsPlain(e)) {
                ++other;
                return;
            }
            ++plain;
            if (!exact) return;
            const float rate = e.value / 100.0f;
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(e.value);
            if (plain == 1) {
                top = rate;
                atTop = 1;
                topBits = bits;
                uniform = true;
                below = -std::numeric_limits<float>::infinity();
            } else if (rate > top) {
                below = top;
                top = rate;
                atTop = 1;
                topBits = bits;
                uniform = true;
            } else if (rate == top) {
                ++atTop;
                uniform = uniform && bits == topBits;
            } else if (rate > below) {
                below = rate;
            }
        }
        void Remove(const Entry& e) {
            if (!IsPlain(e)) {
                --other;
                return;
            }
            --plain;
            if (!exact) return;
            const float rate = e.value / 100.0f;
            // A rate under the top leaves `below` a bound; the top is worked out again when its
            // last holder leaves or its holders' values differed.
            if (rate == top && (--atTop == 0 || !uniform)) exact = false;
        }
        // Works the summary out from the list's entries of the side.
        void Recount(const std::vector<Entry>& list, GameEnums::ActiveSkillEffectType side) {
            plain = 0;
            other = 0;
            exact = true;
            for (const Entry& e : list) {
                if (e.buffType == side) Add(e);
            }
        }
        // The value of the strongest instance of the side, when the summary tells it for that
        // base stat: the side holds only plain instances, the base stat is positive and finite
        // (so a greater rate never ranks lower), the instances at the greatest rate share one
        // value (so which of them comes first does not matter), and no smaller rate ranks as
        // high once multiplied (so none of them ties with the strongest).
        bool Strongest(float baseStat, float& value) const {
            if (other != 0 || plain == 0 || !exact || !uniform) return false;
            if (!(baseStat > 0.0f) || !std::isfinite(baseStat)) return false;
            if (below != -std::numeric_limits<float>::infinity() && !(baseStat * below < baseStat * top)) return false;
            value = std::bit_cast<float>(topBits);
            return true;
        }
        // The side's rate and absolute sums when the summary tells them: 0 and 0 for a side
        // with no instance, the strongest's value and 0 for one the summary ranks.
        bool Sums(float baseStat, float& rateSum, float& absSum) const {
            if (plain == 0 && other == 0) {
                rateSum = 0;
                absSum = 0;
                return true;
            }
            float value = 0.0f;
            if (!Strongest(baseStat, value)) return false;
            rateSum = value;
            absSum = 0;
            return true;
        }
    };
    // The instances of one owner and stat, with their sides' summaries.
    struct Bucket {
        std::vector<Entry> list;
        Side sides[2];
    };
    static int SideOf(GameEnums::ActiveSkillEffectType type) {
        return type == GameEnums::ActiveSkillEffectType::BUFF ? 0 : type == GameEnums::ActiveSkillEffectType::DEBUFF ? 1 : -1;
    }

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
        return it == map_.end() ? None() : it->second.list;
    }
    // The owner's instances of the stat with their summaries (null when none). A summary that
    // is out of date is worked out again here.
    Bucket* Find(std::int32_t owner, GameEnums::StatTypeEnum stat) {
        auto it = map_.find(KeyOf(owner, stat));
        if (it == map_.end()) return nullptr;
        Bucket& b = it->second;
        if (!b.sides[0].exact) b.sides[0].Recount(b.list, GameEnums::ActiveSkillEffectType::BUFF);
        if (!b.sides[1].exact) b.sides[1].Recount(b.list, GameEnums::ActiveSkillEffectType::DEBUFF);
        return &b;
    }

private:
    using Map = std::unordered_map<std::int64_t, Bucket>;

    static void Count(Bucket& b, const Entry& e, bool added) {
        const int side = SideOf(e.buffType);
        if (side < 0) return;
        if (added) b.sides[side].Add(e);
        else b.sides[side].Remove(e);
    }

    static Entry EntryOf(BattleEntity* e) {
        const Inst& inst = e->battleActiveSkillBuffDebuffInst();
        return Entry{e, inst.Value, inst.BuffType, inst.statApplyTypeEnum, inst.Overlap};
    }

    void Insert(BattleEntity* e, const std::int64_t& key) override {
        if (seeding_) return;
        auto it = map_.find(key);
        if (it == map_.end()) {
            if (spare_.empty()) {
                it = map_.emplace(key, Bucket{}).first;
            } else {
                Map::node_type& node = spare_.back();
                node.key() = key;
                node.mapped().sides[0] = Side{};
                node.mapped().sides[1] = Side{};
                it = map_.insert(std::move(node)).position;
                spare_.pop_back();
            }
        }
        Bucket& b = it->second;
        const Entry entry = EntryOf(e);
        // Only an entity filed somewhere already can be in the list.
        const std::uint32_t object = e->objectIndex();
        if (object >= filed_.size()) filed_.resize(object + 1, 0);
        if (filed_[object] != 0) {
            for (Entry& x : b.list) {
                if (x.inst == e) {
                    Count(b, x, false);
                    x = entry;
                    Count(b, x, true);
                    return;
                }
            }
        }
        b.list.push_back(entry);
        ++filed_[object];
        Count(b, entry, true);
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
        Bucket& b = it->second;
        std::vector<Entry>& list = b.list;
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k].inst != e) continue;
            Count(b, list[k], false);
            for (; k + 1 < list.size(); ++k) list[k] = list[k + 1];
            list.back() = EntryOf(e);
            Count(b, list.back(), true);
            return true;
        }
        return false;
    }
    bool EraseFrom(Map::iterator it, BattleEntity* e) {
        Bucket& b = it->second;
        auto& list = b.list;
        for (auto p = list.begin(); p != list.end(); ++p) {
            if (p->inst == e) {
                Count(b, *p, false);
                --filed_[e->objectIndex()];
                list.erase(p);
                if (list.empty()) spare_.push_back(map_.extract(it));  // the list keeps its storage
                return true;
            }
        }
        return false;
    }

    bool seeding_ = false;
    Map map_;
    // By entity object: how many entries the entity has in the lists.
    std::vector<std::uint32_t> filed_;
    // Nodes of keys whose list emptied, each with its list's storage, reused by new keys.
    std::vector<Map::node_type> spare_;
};

}  // namespace Battle
