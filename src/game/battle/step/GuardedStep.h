#pragma once
// One step of a battle tree that a failure stops for good: the failure is reported once (to the
// fault handler, or as a warning, since an error line opens the client's fatal popup) and the tree
// steps no more until it is activated again. The message is built only when a step fails.
#include <exception>
#include <functional>
#include <string>

#include "game/base/Log.h"

namespace Battle::Systems {

using FaultHandler = std::function<void(const std::string& message)>;

// Runs `step` unless `stopped`; true when it ran through. A failure reads
// "<subject><name> stopped: <what>".
template <class Step>
bool GuardedStep(bool& stopped, const FaultHandler& onFault, const char* subject, const std::string& name, Step&& step) {
    if (stopped) return false;
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        stopped = true;
        const std::string message = subject + name + " stopped: " + failure.what();
        if (onFault) {
            onFault(message);
        } else {
            ZR::Log::Warning(message);
        }
        return false;
    }
}

}  // namespace Battle::Systems
