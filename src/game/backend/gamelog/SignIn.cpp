#include "game/backend/gamelog/SignIn.h"

namespace Controllers {

void LoopbackSignInProvider::SignIn(bool silent, std::function<void(const SignInResult&)> done) {
    ++signIns;
    SignInResult r;
    if (!script.empty()) {
        r = script.front();
        script.pop_front();
    } else {
        r.idToken = TokenFor(connType_, subject_);
        r.displayName = "Loopback " + subject_;
    }
    pending_.push_back([r, done = std::move(done)] { done(r); });
}

void LoopbackSignInProvider::Step() {
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& f : ready) f();
}

}  // namespace Controllers
