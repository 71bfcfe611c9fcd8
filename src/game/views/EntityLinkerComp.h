#pragma once
// The link of a battle view to its entity and to the Battle and BattleManager contexts of the
// entity's battle. Every listener of a view first asks IsValidBattleState: a view reacts only
// while it is linked and neither context is about to be deactivated. While linked, the view's
// object is the battle's entity-object lookup entry for the entity's id.
#include <cstdint>
#include <optional>

#include "platform/engine/SceneObject.h"

class BattleEntity;
class BattleContext;
class BattleManagerContext;

namespace Views {

class EntityLinkerComp : public Engine::ComponentOf<EntityLinkerComp> {
public:
    void Link(BattleEntity& entity, BattleContext& battle, BattleManagerContext* battleManager);
    void UnLink();

    bool IsLinked() const { return entity_ != nullptr; }
    bool IsValidBattleState() const;

    BattleEntity* entity() const { return entity_; }
    BattleContext* battleContext() const { return battle_; }
    BattleManagerContext* battleManagerContext() const { return battleManager_; }

private:
    BattleEntity* entity_ = nullptr;
    BattleContext* battle_ = nullptr;
    BattleManagerContext* battleManager_ = nullptr;
    std::optional<std::int32_t> linkedId_;
};

}  // namespace Views
