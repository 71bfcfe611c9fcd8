#pragma once
// A component's life flag: true while the component lives, shared with the callbacks it hands
// out (server replies, listeners, timers), which hold it weakly or read it before touching the
// component. A copy gets a flag of its own: a component cloned from its template must not share
// the template's flag (the template's would keep every clone's callbacks alive, and a clone that
// sets its flag false at its end would silence every other clone).
#include <memory>

namespace UI {

struct LifeFlag : std::shared_ptr<bool> {
    LifeFlag() : std::shared_ptr<bool>(std::make_shared<bool>(true)) {}
    LifeFlag(const LifeFlag&) : LifeFlag() {}
    LifeFlag& operator=(const LifeFlag&) {
        std::shared_ptr<bool>::operator=(std::make_shared<bool>(true));
        return *this;
    }
};

}  // namespace UI
