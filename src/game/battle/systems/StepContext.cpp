#include "game/battle/systems/StepContext.h"

#include <memory>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/ZRException.h"
#include "game/battle/Assembly.h"
#include "game/battle/LogicService.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle::Systems {

// The entities of a battle by id, for the step's look-ups (followers, auras, targets: many per
// step). Ids are creation numbers, so the live ones are mostly a window of recent numbers: a
// table of slots by the id's low bits finds an entity with one read. Each entity object takes
// the slot of its id when that slot is free; the ids whose slot another live entity holds, and
// the ids of no entity, are asked of the context's "Id" index. A slot is written after that
// index took the change (its handlers came first), so a slot holds only what the index holds;
// an entity that leaves frees the slot it took, whatever its id reads by then.
class EntityIdTable final : public Ecs::EntityIndexBase<BattleEntity, std::int32_t> {
public:
    static constexpr const char* kName = "Id.Slots";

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
          slots_(kSlots) {
        Attach();
    }

    BattleEntity* Find(std::int32_t id) {
        Slot& s = slots_[Place(id)];
        if (s.entity != nullptr && s.id == id) return s.entity;
        BattleEntity* e = index_.GetEntity(id);
        // A slot freed since its id's entity arrived is taken now.
        if (e != nullptr && s.entity == nullptr) Take(e, id);
        return e;
    }

private:
    struct Slot {
        std::int32_t id = 0;
        BattleEntity* entity = nullptr;
    };
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::uint32_t kNone = 0xffffffffu;

    static std::uint32_t Place(std::int32_t id) { return static_cast<std::uint32_t>(id) & (kSlots - 1); }

    void Take(BattleEntity* e, std::int32_t id) {
        const std::uint32_t object = e->objectIndex();
        if (object >= slotOf_.size()) slotOf_.resize(object + 1, kNone);
        if (slotOf_[object] != kNone) return;
        slots_[Place(id)] = {id, e};
        slotOf_[object] = Place(id);
    }
    void Insert(BattleEntity* e, const std::int32_t& id) override {
        if (slots_[Place(id)].entity == nullptr) Take(e, id);
    }
    void Erase(BattleEntity* e, const std::int32_t&) override {
        const std::uint32_t object = e->objectIndex();
        if (object >= slotOf_.size() || slotOf_[object] == kNone) return;
        slots_[slotOf_[object]] = {};
        slotOf_[object] = kNone;
    }

    Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>& index_;
    std::vector<Slot> slots_;
    // The slot each entity object holds, by the object's number.
    std::vector<std::uint32_t> slotOf_;
};

float StepContext::Delta() const {
    return manager != nullptr && manager->hasBtlMgrDeltaTime() ? manager->btlMgrDeltaTime().Value : 0.0f;
}

float StepContext::UntouchedDelta() const {
    return manager != nullptr && manager->hasBtlMgrDeltaTime() ? manager->btlMgrDeltaTime().UntouchedValue : 0.0f;
}

bool StepContext::ManagerInCombat() const {
    if (manager == nullptr) return false;
    const BattleManagerEntity* state = manager->btlMgrStateEntity();
    return state != nullptr && state->isBtlMgrStateCombat();
}

bool StepContext::ReadyToDeactivate() const { return battle->isReadyToDeactivate(); }

LogicService& StepContext::Logic() const {
    LogicService* logic = battle->LogicService();
    if (logic == nullptr) throw ZRException("The battle " + battleName + " has no logic service");
    return *logic;
}

BattleEntity* StepContext::Entity(std::int32_t eid) const {
    if (idIndexOf != battle) {
        // A context keeps its indices for its life.
        idIndex = &EntityIdTable::Of(*battle);
        idIndexOf = battle;
    }
    return idIndex->Find(eid);
}

StepContext StepContext::FromContexts(std::string_view battleName) {
    // The battle as the assembly builds it over the shared root; the step's functions keep the
    // assembly they go through alive.
    auto assembly = std::make_shared<Assembly>(Assembly::SharedRootEnv(battleName));
    StepContext step = assembly->StepContext();
    step.makeLogicService = [assembly] { return assembly->MakeLogicService(); };
    step.sharedFloat = [assembly](float min, float max) { return assembly->SharedFloat(min, max); };
    step.sharedInt = [assembly](std::int32_t min, std::int32_t max) { return assembly->SharedInt(min, max); };
    step.constant = [assembly](std::string_view key) { return assembly->Constant(key); };
    return step;
}

}  // namespace Battle::Systems
