#include "game/contexts/root/EntityObjectLookup.h"

#include <algorithm>

void EntityObjectLookup::SetLookup(int32_t entityID, Engine::SceneObject* go) {
    auto [it, inserted] = entityObjectDictionary_.insert_or_assign(entityID, go);
    if (inserted) order_.push_back(entityID);
}

void EntityObjectLookup::RemoveLookup(int32_t entityID) {
    if (entityObjectDictionary_.erase(entityID) == 0) return;
    order_.erase(std::find(order_.begin(), order_.end(), entityID));
}

Engine::SceneObject* EntityObjectLookup::GetGameObject(int32_t entityID) const {
    auto it = entityObjectDictionary_.find(entityID);
    return it == entityObjectDictionary_.end() ? nullptr : it->second;
}

std::vector<Engine::SceneObject*> EntityObjectLookup::GetAllGameObjects() const {
    std::vector<Engine::SceneObject*> all;
    all.reserve(order_.size());
    for (int32_t id : order_) all.push_back(entityObjectDictionary_.at(id));
    return all;
}
