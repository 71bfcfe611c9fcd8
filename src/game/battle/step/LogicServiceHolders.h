#pragma once
// The battle's logic service for the step's systems, which ask for it many times a step. The
// context's shortcut finds the one entity that holds the service component and reads the
// component; this index follows that component instead (added, replaced, removed, its holder
// destroyed), so the step reads the service from here. Tests and the service registration
// replace the service at any time: the index hears of each change as it happens, before any
// system asks again.
#include <cstddef>
#include <memory>

#include "contexts/BattleComponents.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/step/StepContext.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle::Systems {

class LogicServiceHolders final : public Ecs::EntityIndexBase<BattleEntity, LogicService*> {
public:
    static constexpr const char* kName = "LogicService.Holders";

    // The holders the context keeps, made on first use.
    static LogicServiceHolders& Of(BattleContext& battle) {
        if (!battle.HasEntityIndex(kName)) battle.AddEntityIndex(std::make_unique<LogicServiceHolders>(battle));
        return static_cast<LogicServiceHolders&>(battle.GetEntityIndex(kName));
    }

    explicit LogicServiceHolders(BattleContext& battle)
        : EntityIndexBase(kName, battle.GetGroup(BattleMatcher::BattleLogicService()),
                          [](BattleEntity* e, Ecs::IComponent* c) {
                              return c != nullptr ? static_cast<const LogicServiceComponent*>(c)->instance
                                                  : e->battleLogicService().instance;
                          }) {
        Attach();
    }

    const LogicServiceHold& hold() const { return hold_; }

private:
    // A replace arrives as an erase under the previous key, then an insert under the new one
    // (both the new one when the record was overwritten): the last insert is what the holder holds.
    void Insert(BattleEntity* e, LogicService* const& instance) override {
        if (holder_ != e) ++hold_.holders;
        holder_ = e;
        hold_.instance = instance;
    }
    void Erase(BattleEntity* e, LogicService* const&) override {
        if (holder_ == e) holder_ = nullptr;
        if (hold_.holders != 0) --hold_.holders;
        hold_.instance = nullptr;
    }

    BattleEntity* holder_ = nullptr;
    LogicServiceHold hold_;
};

}  // namespace Battle::Systems
