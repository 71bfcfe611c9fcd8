#pragma once
// What the unit detail screen and the gear screens know of each other: the worn equipment panel
// the detail screen shows for its unit, and the bus event announcing a change of a unit's gear.
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace UI {

// One floating stat change of the unit screens' templates ("Common/Unit/StatEff"): the stat's
// name and its signed difference as shown, rising or falling.
class IStatChangedEffect {
public:
    virtual ~IStatChangedEffect() = default;
    virtual void ShowChange(const std::string& typeName, const std::string& valueText, bool increase) = 0;
};

// The layer that stacks change effects for a while ("Common/Unit/StatChangedEffectLayer").
class IStatChangedEffectLayer {
public:
    virtual ~IStatChangedEffectLayer() = default;
    // Starts the lifetime again; the effects it holds are handed back through `release`.
    virtual void InitLayer(std::function<void(Engine::SceneObject& effect)> release) = 0;
    virtual void AddEffectObject(Engine::SceneObject& effect) = 0;
    // Called once the lifetime is over.
    virtual void SetLifeTimeEndedHandler(std::function<void()> handler) = 0;
};

// The unit detail screen's equipment panel, found on the screen's template by type.
class IUnitDetailGearPanel {
public:
    virtual ~IUnitDetailGearPanel() = default;
    // Shows the unit's worn gear (its interface stats read for the party).
    virtual void InitGearPanel(const std::string& partyID, std::int32_t unitEid) = 0;
    // Lets the unit go (before another unit is shown, and when the screen closes).
    virtual void CleanUpGearPanel() = 0;
    // Called when the shown unit's stats changed with its gear.
    virtual void SetStatsChangedHandler(std::function<void()> handler) = 0;
    // Called when a worn gear of the shown unit was updated in place; cleared by CleanUpGearPanel.
    virtual void SetWornGearUpdatedHandler(std::function<void()> handler) = 0;
};

// Broadcast on the interface's bus before a unit's gear changes: `replace` announces that a
// part is emptied only to be filled again.
class IUnitGearChangeEventHandler {
public:
    virtual ~IUnitGearChangeEventHandler() = default;
    virtual void UnitGearChange(bool replace) = 0;
};

}  // namespace UI
