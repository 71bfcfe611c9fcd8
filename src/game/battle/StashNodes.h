#pragma once
// The entries of the stash of deck HP and skill cooldowns that a battle carries from wave to
// wave: a unit's entry is taken when its deck or its unit reads it, the stash is emptied when a
// battle starts over, and it is filled again at each victory. Entries taken out go to a list of
// spare entries of their map's kind (on this thread) and come back from it when one is stashed,
// so that a battle once warm stashes without allocating. A map gets the same keys and values as
// with erase and insert; only where its entries live changes.
#include <unordered_map>
#include <utility>
#include <vector>

namespace Battle::StashNodes {

template <class Map>
std::vector<typename Map::node_type>& Spare() {
    thread_local std::vector<typename Map::node_type> spare;
    return spare;
}

// Erases the entry of `key`, if there is one, into the spare entries.
template <class Map>
void Take(Map& map, const typename Map::key_type& key) {
    auto node = map.extract(key);
    if (!node.empty()) Spare<Map>().push_back(std::move(node));
}

// Erases the entry `it` points to into the spare entries.
template <class Map>
void Take(Map& map, typename Map::const_iterator it) {
    Spare<Map>().push_back(map.extract(it));
}

// Empties the map into the spare entries.
template <class Map>
void TakeAll(Map& map) {
    auto& spare = Spare<Map>();
    while (!map.empty()) spare.push_back(map.extract(map.begin()));
}

// map[key] = value, a new entry coming from the spare entries where there is one.
template <class Map>
void Put(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = value;
        return;
    }
    auto& spare = Spare<Map>();
    if (spare.empty()) {
        map.emplace(key, value);
        return;
    }
    auto node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    node.mapped() = value;
    map.insert(std::move(node));
}

}  // namespace Battle::StashNodes
