#pragma once
// Watches one Battle entity for its destruction: the callback runs once when the entity's
// context is about to destroy it. Dropping the watch (or destroying it) stops it.
#include <cstdint>
#include <functional>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "platform/ecs/Event.h"

namespace Views::Battle {

class EntityDestroyWatch {
public:
    EntityDestroyWatch() = default;
    EntityDestroyWatch(const EntityDestroyWatch&) = delete;
    EntityDestroyWatch& operator=(const EntityDestroyWatch&) = delete;
    ~EntityDestroyWatch() { Drop(); }

    void Watch(BattleEntity& entity, std::function<void()> onDestroyed) {
        Drop();
        battle_ = static_cast<BattleContext*>(&entity.context());
        Ecs::Entity* watched = &entity;
        token_ = battle_->OnEntityWillBeDestroyed.Add([this, watched, fn = std::move(onDestroyed)](Ecs::ContextBase&, Ecs::Entity* e) {
            if (e != watched) return;
            const auto call = fn;
            Drop();
            if (call) call();
        });
    }
    void Drop() {
        if (battle_ != nullptr && token_ != 0) battle_->OnEntityWillBeDestroyed.Remove(token_);
        battle_ = nullptr;
        token_ = 0;
    }

private:
    BattleContext* battle_ = nullptr;
    Ecs::HandlerToken token_ = 0;
};

}  // namespace Views::Battle
