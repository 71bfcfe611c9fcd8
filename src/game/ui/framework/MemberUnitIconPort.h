#pragma once
// What a party member board needs of a unit icon: the boards of the party screens drive their
// icons through it, and the icon widgets (or a test's stand-in) implement it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/SceneObject.h"

namespace UI {

class IMemberUnitIcon {
public:
    virtual ~IMemberUnitIcon() = default;
    virtual Engine::SceneObject& IconObject() = 0;
    virtual bool IsInitialized() const = 0;
    // Gives the icon's pieces back and removes its click listeners.
    virtual void CleanUp() = 0;
    virtual void Init(const std::string& unitID, std::int32_t level, bool levelSynced) = 0;
    // The unit record id shown (empty: none).
    virtual const std::string& UnitID() const = 0;
    // Called with the pointer's screen position on a click.
    virtual void AddClickListener(std::function<void(Engine::Vector2)> listener) = 0;
    virtual void SetActiveTouchPanel(bool active) = 0;
    virtual void SetActiveBannedMark(bool active) = 0;
};

}  // namespace UI
