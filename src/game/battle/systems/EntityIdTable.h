#pragma once
// The entities of a battle by id, for the step's look-ups (followers, auras, targets: many per
// step). Ids are creation numbers, so the live ones are mostly a window of recent numbers: a
// table of slots by the id's low bits finds an entity with one read. Each entity object takes
// the slot of its id when that slot is free; the ids whose slot another live entity holds, and
// the ids of no entity, are asked of the context's "Id" index. A slot is written after that
// index took the change (its handlers came first), so a slot holds only what the index holds;
// an entity that leaves frees the slot it took, whatever its id reads by then. Each slot also
// counts the entities of its ids that hold no slot: while there are none, an id that its slot
// does not hold belongs to no entity, and the index is not asked.
#include <cstdint>
#include <memory>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/systems/StepContext.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle::Systems {

class EntityIdTable final : public Ecs::EntityIndexBase<BattleEntity, std::int32_t> {
public:
    static constexpr const char* kName = "Id.Slots";
    using Slot = EntityIdSlot;
    static constexpr std::size_t kSlots = kEntityIdSlots;

    // The table the context keeps, made on first use.
    static EntityIdTable& Of(BattleContext& battle) {
        if (!battle.HasEntityIndex(kName)) {
            auto& index = static_cast<Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>&>(battle.GetEntityIndex("Id"));
            battle.AddEntityIndex(std::make_unique<EntityIdTable>(battle, index));
        }
        return static_cast<EntityIdTable&>(battle.GetEntityIndex(kName));
    }

    EntityIdTable(BattleContext& battle, Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>& index)
        : EntityIndexBase(kName, battle.GetGroup(BattleMatcher::Id()),
                          [](BattleEntity* e, Ecs::IComponent* c) {
                              return c != nullptr ? static_cast<const IdComponent*>(c)->Value : e->id().Value;
                          }),
          index_(index),
          slots_(kSlots),
          outside_(kSlots, 0) {
        Attach();
    }

    BattleEntity* Find(std::int32_t id) {
        const std::uint32_t place = Place(id);
        Slot& s = slots_[place];
        if (s.entity != nullptr && s.id == id) return s.entity;
        if (outside_[place] == 0) return nullptr;
        BattleEntity* e = index_.GetEntity(id);
        // A slot freed since its id's entity arrived is taken now.
        if (e != nullptr && s.entity == nullptr && Take(e, id)) --outside_[place];
        return e;
    }

    // The slots, by the id's low bits (their storage stays for the table's life): a slot that
    // holds an entity under the id asked for answers for the table.
    const Slot* slots() const { return slots_.data(); }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    static std::uint32_t Place(std::int32_t id) { return EntityIdSlotOf(id); }

    // Whether the entity took the slot of the id (it holds at most one slot).
    bool Take(BattleEntity* e, std::int32_t id) {
        const std::uint32_t object = e->objectIndex();
        if (object >= slotOf_.size()) slotOf_.resize(object + 1, kNone);
        if (slotOf_[object] != kNone) return false;
        slots_[Place(id)] = {id, e};
        slotOf_[object] = Place(id);
        return true;
    }
    void Insert(BattleEntity* e, const std::int32_t& id) override {
        if (slots_[Place(id)].entity == nullptr && Take(e, id)) return;
        ++outside_[Place(id)];
    }
    void Erase(BattleEntity* e, const std::int32_t& id) override {
        const std::uint32_t object = e->objectIndex();
        if (object < slotOf_.size() && slotOf_[object] != kNone) {
            slots_[slotOf_[object]] = {};
            slotOf_[object] = kNone;
            return;
        }
        std::uint32_t& outside = outside_[Place(id)];
        if (outside != 0) --outside;
    }

    Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>& index_;
    std::vector<Slot> slots_;
    // By slot: the entities of its ids that hold no slot.
    std::vector<std::uint32_t> outside_;
    // The slot each entity object holds, by the object's number.
    std::vector<std::uint32_t> slotOf_;
};

}  // namespace Battle::Systems
