#pragma once
// What missiles and effects read of a view that attacks aim at (a unit's or a portal's): its
// body centre and size in the battle field and whether it is shown. Unit views answer it
// through their own operations; other targetable views implement this interface.
#include "game/contexts/battle/BattleFieldTypes.h"

namespace Engine {
class SceneObject;
}

namespace Views {

class IBattleTargetView {
public:
    virtual ~IBattleTargetView() = default;
    virtual ::Battle::Vector2 GetTargetCenter() = 0;
    virtual float GetTargetWidth() const = 0;
    virtual float GetTargetHeight() const = 0;
    virtual bool IsTargetActive() const = 0;
};

// The target side of the view on an object: a unit view or another targetable view.
struct TargetViewState {
    bool found = false;
    bool active = false;
    ::Battle::Vector2 center;
    float width = 0;
    float height = 0;
};
TargetViewState ReadTargetView(Engine::SceneObject* object);

}  // namespace Views
