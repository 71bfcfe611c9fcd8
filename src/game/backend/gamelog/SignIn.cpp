#include "game/backend/gamelog/SignIn.h"

#include <chrono>
#include <random>

namespace Controllers {

void LoopbackSignInProvider::SignIn(bool silent, std::function<void(const SignInResult&)> done) {
    ++signIns;
    SignInResult r;
    if (!script.empty()) {
        r = script.front();
        script.pop_front();
    } else {
        // Each sign-in is a session of its own: a fresh id and the time of issue.
        std::random_device random;
        const std::string session = std::to_string(signIns) + "s" + std::to_string(random());
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        r.idToken = TokenFor(connType_, subject_, session, now.count());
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
