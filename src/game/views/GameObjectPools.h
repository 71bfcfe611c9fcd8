#pragma once
// The per-battle object pools of the battle field, by kind. The field presentation provides
// them; a view reaches them through this interface, which may be absent (nothing is pooled then).
#include <cstdint>
#include <string>

#include "platform/engine/Effects.h"

namespace Views {

class IGameObjectPoolController {
public:
    enum class Pool : std::int32_t { Unit, Missile, BodyEffect, SimpleEffect, MissileEffect, UI, Background, Other };
    virtual ~IGameObjectPoolController() = default;
    // The pool of that kind for the battle; none when the battle has none.
    virtual Engine::ObjectPool* GetPool(const std::string& battleName, Pool pool) = 0;

    // The process-wide controller the battle field installs (none while there is no field).
    static IGameObjectPoolController* Current() { return current_; }
    static void SetCurrent(IGameObjectPoolController* controller) { current_ = controller; }

private:
    static inline IGameObjectPoolController* current_ = nullptr;
};

}  // namespace Views
