#include "game/contexts/root/EntityObjectLookup.h"

#include <algorithm>

void EntityObjectLookup::SetLookup(int32_t entityID, Engine::SceneObject* go) {
    if (auto it = entityObjectDictionary_.find(entityID); it != entityObjectDictionary_.end()) {
        it->second = go;
        return;
    }
    if (spareNodes_.empty()) {
        entityObjectDictionary_.emplace(entityID, go);
    } else {
        Dictionary::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = entityID;
        node.mapped() = go;
        entityObjectDictionary_.insert(std::move(node));
    }
    order_.push_back(entityID);
}

void EntityObjectLookup::RemoveLookup(int32_t entityID) {
    Dictionary::node_type node = entityObjectDictionary_.extract(entityID);
    if (node.empty()) return;
    spareNodes_.push_back(std::move(node));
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
