#pragma once
// Opens the popup that buys one more step of an account slot limit (how many heroes the hero
// inventory holds) for diamonds. The screens that offer it (the hero inventory, the gacha, the
// mail box) call Open; the interface assembly binds the gear screens' popup behind it.
#include <functional>
#include <string>
#include <utility>

namespace UI {

struct ExpandInventoryRequest {
    std::string slotLimitId = "SLOT_UNIT";
    // After each bought step.
    std::function<void()> onExpanded;
    // Once, when the popup closes after at least one bought step.
    std::function<void()> onFinished;
};

class ExpandInventoryPort {
public:
    using OpenFn = std::function<bool(const ExpandInventoryRequest&)>;
    static void Bind(OpenFn open) { Slot() = std::move(open); }
    // True when the popup opened (false while nothing is bound or its template does not load).
    static bool Open(const ExpandInventoryRequest& request) { return Slot() ? Slot()(request) : false; }

private:
    static OpenFn& Slot() {
        static OpenFn open;
        return open;
    }
};

}  // namespace UI
