#pragma once
// One per battle: the engine object that shows each entity, by the entity's id.
#include <cstdint>
#include <unordered_map>
#include <vector>

class BattleContext;
namespace Engine {
class SceneObject;
}

class EntityObjectLookup {
public:
    explicit EntityObjectLookup(BattleContext& battleContext) : currentBattleContext_(battleContext) {}

    BattleContext& currentBattleContext() const { return currentBattleContext_; }

    // Replaces an object stored under the id before.
    void SetLookup(int32_t entityID, Engine::SceneObject* go);
    // Nothing when the id has no entry.
    void RemoveLookup(int32_t entityID);
    // Null when the id has no entry.
    Engine::SceneObject* GetGameObject(int32_t entityID) const;
    // Every stored object, in the order their ids were first stored.
    std::vector<Engine::SceneObject*> GetAllGameObjects() const;

private:
    BattleContext& currentBattleContext_;
    using Dictionary = std::unordered_map<int32_t, Engine::SceneObject*>;
    Dictionary entityObjectDictionary_;
    std::vector<int32_t> order_;
    // The nodes of removed entries, taken again by the next new ids: every spawn stores a new
    // id, and without them each one allocated a node.
    std::vector<Dictionary::node_type> spareNodes_;
};
