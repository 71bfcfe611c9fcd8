#pragma once
// Opens the popup that buys one more step of an account slot limit (how many heroes the hero
// inventory holds) for diamonds. The screens that offer it (the hero inventory, the gacha, the
// mail box) call Open; the interface assembly provides the gear screens' popup behind it in the
// hub's service set.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Services.h"

namespace UI {

struct ExpandInventoryRequest {
    std::string slotLimitId = "SLOT_UNIT";
    // After each bought step.
    std::function<void()> onExpanded;
    // Once, when the popup closes after at least one bought step.
    std::function<void()> onFinished;
};

struct ExpandInventoryPort {
    using OpenFn = std::function<bool(const ExpandInventoryRequest&)>;
    OpenFn open;

    template <class Where>
    static const ExpandInventoryPort& Of(const Where& where) {
        return Engine::ServiceOf<ExpandInventoryPort>(where);
    }
    // Opens the popup of the hub `where` lies under: true when it opened (false while that hub
    // provides none or its template does not load).
    template <class Where>
    static bool Open(const Where& where, const ExpandInventoryRequest& request) {
        const OpenFn& open = Of(where).open;
        return open ? open(request) : false;
    }
};

}  // namespace UI
