#include "game/contexts/root/EntityObjectLookup.h"

#include <algorithm>

namespace {

// Without a spare node, as many nodes as there are entries (at least 4, at most 256) are made
// at once, under keys no entity has (below zero), and kept as spares, with room in the buckets
// and the order for them: the objects shown at once reaching a new peak then seldom allocate.
template <class Map, class Spares, class Order>
void MakeSpares(Map& map, Spares& spares, Order& order) {
    const std::size_t count = std::clamp<std::size_t>(map.size(), 4, 256);
    map.reserve(map.size() + count);
    order.reserve(map.size() + count);
    spares.reserve(spares.size() + count);
    for (int32_t key = -1; spares.size() < count; --key) {
        auto [it, added] = map.try_emplace(key, nullptr);
        if (added) spares.push_back(map.extract(it));
    }
}

}  // namespace

void EntityObjectLookup::SetLookup(int32_t entityID, Engine::SceneObject* go) {
    if (auto it = entityObjectDictionary_.find(entityID); it != entityObjectDictionary_.end()) {
        it->second = go;
        return;
    }
    if (spareNodes_.empty()) MakeSpares(entityObjectDictionary_, spareNodes_, order_);
    Dictionary::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = entityID;
    node.mapped() = go;
    entityObjectDictionary_.insert(std::move(node));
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
