#pragma once
// What every system of one battle's step shares: the battle's environment, how the per-battle
// logic service is built, the view ports the kits and movers read, and the step's lookups.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "game/battle/BattleEnv.h"
#include "platform/ecs/DenseKeyTable.h"

// The contexts are only pointed at: each system's source includes the context headers it uses.
class BattleContext;
class BattleEntity;
namespace Ecs {
template <class TEntity, class TKey>
class PrimaryEntityIndex;
}

namespace Battle {
class LogicService;
}
namespace Battle::Kits {
class IAnchorViews;
class IKitViewData;
class SkinEffectTable;
class ISkillPlacementViews;
}
namespace Battle::Monsters {
class IMonsterSkillViews;
}

namespace Battle::Systems {

class IMissileViews;

// What the battle's logic-service holders say now (see LogicServiceHolders): how many entities
// hold the service component and, while one does, the service it holds.
struct LogicServiceHold {
    std::size_t holders = 0;
    LogicService* instance = nullptr;
};

// The battle's entities by id (see EntityIdTable.h).
using EntityIdKeys = Ecs::DenseKeyTable<BattleEntity>;

// The battle's environment (the random stream is also what presentation picks that the rules
// count as draws use: hit-effect lists) and what only the step reads.
struct StepContext : BattleEnv {
    /// Builds the battle's logic service; the service registration calls it on every activation.
    std::function<std::unique_ptr<LogicService>()> makeLogicService;
    /// The views the follow-fire mover reads; the tree makes headless ones when none are given,
    /// with the move speed of each projectile's missile art from this table (6 for the others).
    std::shared_ptr<IMissileViews> missileViews;
    std::map<std::string, float, std::less<>> missileSpeeds;
    /// The views DADIDUZA's anchor reads; the tree makes headless ones when none are given (with
    /// the same speed table).
    std::shared_ptr<Kits::IAnchorViews> anchorViews;
    /// The loot-drop effect of a hit on an enemy (presentation only); unset while the battle has
    /// no drop-effect configuration or the player turned battle effects off.
    std::function<void(BattleEntity& target)> dropEffectOnDamage;
    /// What the hero kits read of the unit views' data (skin-effect ids); none: no ids.
    std::shared_ptr<const Kits::IKitViewData> kitViews;
    /// The answers of `kitViews` asked so far (made on the first question).
    mutable std::shared_ptr<Kits::SkinEffectTable> skinEffects;
    /// What the monster skills read of the view data (skill-effect assets, effect groups, the
    /// spawner line); none: no assets.
    std::shared_ptr<const Monsters::IMonsterSkillViews> monsterViews;
    /// Where skin-placed skill effects stand (the spawner line or the caster's feet); none: at the caster.
    std::shared_ptr<const Kits::ISkillPlacementViews> skillPlacement;
    /// The active-skill categories some skill system of this step casts: each skill system adds
    /// its own when it is built.
    std::set<std::string, std::less<>> castSkillCategories;
    // The table of ids of `battle`'s "Id" index (kept by the context for its life), found on
    // the first Entity call.
    mutable const BattleContext* idIndexOf = nullptr;
    mutable const Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>* idIndex = nullptr;
    mutable const EntityIdKeys* idKeys = nullptr;
    // The logic-service holders of `battle` (kept by the context), found on the first Logic call.
    mutable const BattleContext* logicOf = nullptr;
    mutable const LogicServiceHold* logicHold = nullptr;

    /// The step's battle time (0 while the battle manager is paused).
    float Delta() const;
    /// The step's time ignoring pause.
    float UntouchedDelta() const;
    bool ReadyToDeactivate() const;
    /// The battle manager's state entity is in the Combat state.
    bool ManagerInCombat() const;
    /// The battle's logic service; fails when the battle has none. Inline while the one entity
    /// that holds the service component holds a service.
    LogicService& Logic() const {
        if (logicOf == battle && logicHold != nullptr && logicHold->holders == 1 && logicHold->instance != nullptr)
            return *logicHold->instance;
        return LogicBeyondHold();
    }
    /// The entity with the id, as the context's "Id" index finds it (none when there is none).
    /// Inline for every id the index's table covers (all but negative ones).
    BattleEntity* Entity(std::int32_t eid) const {
        if (idIndexOf == battle && EntityIdKeys::Covers(eid)) return idKeys->Find(static_cast<std::uint32_t>(eid));
        return EntityOutsideTable(eid);
    }

    /// The environment of a battle name from the shared context root, its meta services and
    /// the build information.
    static StepContext FromContexts(std::string_view battleName);

private:
    // The look-up through the index (its table found on the first call for a context).
    BattleEntity* EntityOutsideTable(std::int32_t eid) const;
    // The service as the context's shortcut finds it (found or made the holders on the first call).
    LogicService& LogicBeyondHold() const;
};

}  // namespace Battle::Systems
