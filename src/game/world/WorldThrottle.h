#pragma once
// The frame counter of the World systems that work only every 31st World step: the work runs
// in the first step after the system was made, then once after every 30 skipped steps.
#include <cstdint>

namespace World {

class EveryUpdateCounter {
public:
    static constexpr int32_t EXECUTES_PER_UPDATE = 30;

    // True when this step does the work; otherwise the step only counts down.
    bool Tick() {
        if (_executeCountLeftForNextUpdate >= 1) {
            --_executeCountLeftForNextUpdate;
            return false;
        }
        _executeCountLeftForNextUpdate = EXECUTES_PER_UPDATE;
        return true;
    }

private:
    int32_t _executeCountLeftForNextUpdate = 0;
};

}  // namespace World
