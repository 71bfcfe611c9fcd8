#pragma once
// The router of a unit body's named animation events. Each animation event name has one
// receiver that raises a fixed UnitSpineEvent value; each value has a chain of handlers that
// the views register, called in the order they were added. A reset drops every handler, so
// nothing of a former binding survives into the next one.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/base/UnitSpineEvent.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Views {

using SpineEventHandlerFunc = std::function<void()>;

class UnitSpineEventHandler : public Engine::ComponentOf<UnitSpineEventHandler> {
public:
    UnitSpineEventHandler() { ResetAllEventHandlers(); }

    // Every value's chain back to the shared empty handler alone.
    void ResetAllEventHandlers();
    // Appends to the value's chain; an empty handler leaves the chain as it is.
    void AddEventHandler(GameEnums::UnitSpineEvent unitSpineEvent, SpineEventHandlerFunc spineEventHandler);

    // The receiver of an animation event name: the value it raises, none when no receiver has
    // that name ("SE_ZoomIN" raises SE_FocusOn, "SE_ZoomOut" SE_FocusOff, and "SE_FocusOn"
    // itself reaches nothing).
    static std::optional<GameEnums::UnitSpineEvent> ReceiverFor(std::string_view eventName);
    // Delivers an animation event by name; false when it reaches no receiver.
    bool Receive(std::string_view eventName);
    // Invokes the value's chain: the empty handler, then the added ones in order. A handler that
    // fails ends the invocation and the failure passes to the caller.
    void Raise(GameEnums::UnitSpineEvent unitSpineEvent);
    // The death receiver, which the unit view also calls itself.
    void SE_Die() { Raise(GameEnums::UnitSpineEvent::SE_Die); }

    // Routes the named events of a skeletal animation here.
    void Listen(Engine::SkeletonAnimation& skeleton);

    // Handlers added since the last reset (the empty handler not counted).
    std::size_t HandlerCount(GameEnums::UnitSpineEvent unitSpineEvent) const;
    std::size_t TotalHandlerCount() const;

private:
    using Chain = std::vector<SpineEventHandlerFunc>;
    // The chain of a value for a change: its own, or a new one while a raise still runs the
    // chain as it stood (the raise holds it), so a raise copies nothing.
    Chain& Writable(std::size_t index);

    std::array<std::shared_ptr<Chain>, GameEnums::kUnitSpineEventCount> chains_;
};

}  // namespace Views
