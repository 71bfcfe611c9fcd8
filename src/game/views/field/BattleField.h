#pragma once
// The view-side parent of everything a battle shows: the background parent, the world interface
// canvas (damage numbers) and the parent of unit health bars, which it lends from the battle's
// interface pool.
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace Views {
class IGameObjectPoolController;
}

namespace Views::Field {

class BattleField {
public:
    static constexpr std::string_view PATH_FOR_UNIT_UI_MOB = "Battle/UnitUIMob";
    static constexpr std::string_view PATH_FOR_UNIT_UI_USER = "Battle/UnitUIUser";

    BattleField(Engine::SceneObject& transform, IGameObjectPoolController* pools = nullptr);

    Engine::SceneObject& transform() const { return transform_; }
    Engine::SceneObject& BackgroundBase() const { return *backgroundBase_; }
    Engine::SceneObject& WorldUICanvas() const { return *worldUICanvas_; }
    Engine::SceneObject& UnitUIBase() const { return *unitUIBase_; }

    // A health bar of the kind from the battle's interface pool, under UnitUIBase; none when the
    // pool has none. A missing template fails in the pool ("failed to load <path>").
    Engine::SceneObject* GetUnitUIFor(bool forMob, const std::string& battleName);
    // Detached (world position kept) and back to the battle's interface pool under its kind.
    void ReturnUnitUI(Engine::SceneObject& unitUI, bool forMob, const std::string& battleName);

private:
    IGameObjectPoolController* Pools() const;
    Engine::SceneObject& transform_;
    IGameObjectPoolController* pools_;
    Engine::SceneObject* backgroundBase_ = nullptr;
    Engine::SceneObject* worldUICanvas_ = nullptr;
    Engine::SceneObject* unitUIBase_ = nullptr;
};

}  // namespace Views::Field
