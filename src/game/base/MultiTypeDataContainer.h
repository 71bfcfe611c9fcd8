#pragma once
// Several dictionaries of different value types in one object, one dictionary per value type.
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/base/ZRException.h"

namespace Utilities {

class MultiTypeDataContainer {
public:
    // A new empty dictionary from K to V stored under V (replacing one stored there before).
    template <class K, class V>
    std::unordered_map<K, std::shared_ptr<V>>& CreateAndSetDict() {
        auto dict = std::make_shared<std::unordered_map<K, std::shared_ptr<V>>>();
        dictionaries_.insert_or_assign(std::type_index(typeid(V)), Stored{dict, std::type_index(typeid(K))});
        return *dict;
    }
    // A dictionary of lists of V, stored under the list type of V.
    template <class K, class V>
    std::unordered_map<K, std::vector<std::shared_ptr<V>>>& CreateAndSetListDict() {
        auto dict = std::make_shared<std::unordered_map<K, std::vector<std::shared_ptr<V>>>>();
        dictionaries_.insert_or_assign(std::type_index(typeid(std::vector<V>)),
                                       Stored{dict, std::type_index(typeid(K))});
        return *dict;
    }

    template <class K, class V>
    bool Contains(const K& key) const {
        return Dict<K, std::shared_ptr<V>>(typeid(V)).count(key) > 0;
    }

    // Null for an absent key; reading a value type never stored, or with another key type, fails.
    template <class K, class V>
    std::shared_ptr<V> Get(const K& key) const {
        const auto& dict = Dict<K, std::shared_ptr<V>>(typeid(V));
        auto it = dict.find(key);
        return it == dict.end() ? nullptr : it->second;
    }
    template <class V>
    std::shared_ptr<V> Get(const std::string& key) const {
        return Get<std::string, V>(key);
    }
    template <class V>
    std::shared_ptr<V> Get(int key) const {
        return Get<int, V>(key);
    }

    template <class K, class V>
    const std::vector<std::shared_ptr<V>>* GetList(const K& key) const {
        const auto& dict = Dict<K, std::vector<std::shared_ptr<V>>>(typeid(std::vector<V>));
        auto it = dict.find(key);
        return it == dict.end() ? nullptr : &it->second;
    }
    template <class V>
    const std::vector<std::shared_ptr<V>>* GetList(const std::string& key) const {
        return GetList<std::string, V>(key);
    }
    template <class V>
    const std::vector<std::shared_ptr<V>>* GetList(int key) const {
        return GetList<int, V>(key);
    }

private:
    template <class K, class Value>
    const std::unordered_map<K, Value>& Dict(const std::type_info& valueType) const {
        auto it = dictionaries_.find(std::type_index(valueType));
        if (it == dictionaries_.end()) {
            throw ZRException("The given key '" + std::string(valueType.name()) +
                              "' was not present in the dictionary.");
        }
        if (it->second.keyType != std::type_index(typeid(K))) {
            throw ZRException("Specified cast is not valid.");
        }
        return *static_cast<const std::unordered_map<K, Value>*>(it->second.dict.get());
    }

    struct Stored {
        std::shared_ptr<void> dict;
        std::type_index keyType;
    };
    std::unordered_map<std::type_index, Stored> dictionaries_;
};

}  // namespace Utilities
