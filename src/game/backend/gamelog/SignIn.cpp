/*
 * Queues the answer to each sign-in request and hands it over later: SignIn settles the result at
 * once, from the script or as a newly made token, and Step runs the stored continuations. TokenFor
 * depends on its arguments alone, so equal arguments give equal tokens.
 */
#include "game/backend/gamelog/SignIn.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <random>

namespace Controllers {

std::string LoopbackSignInProvider::TokenFor(const std::string& connType, const std::string& subject,
                                             const std::string& session, std::int64_t issuedAt, const std::string& key) {
    std::string token = "loopback-" + connType + "-" + subject + "." + session + "." + std::to_string(issuedAt);
    if (key.empty()) return token;
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(token.data()),
         token.size(), mac, &size);
    static constexpr char kHex[] = "0123456789abcdef";
    token += '.';
    // Each byte becomes two digits, high half first: 0x3F gives "3f", so the 32 bytes of SHA-256
    // add 64 characters.
    for (unsigned int i = 0; i < size; ++i) {
        token += kHex[mac[i] >> 4];
        token += kHex[mac[i] & 0xF];
    }
    return token;
}

void LoopbackSignInProvider::SignIn(bool silent, std::function<void(const SignInResult&)> done) {
    ++signIns;
    SignInResult r;
    if (!script.empty()) {
        r = script.front();
        script.pop_front();
    } else {
        // Each sign-in is a session of its own: a fresh id and the time of issue.
        std::random_device random;
        // The counter comes first, so two sessions of one provider differ even if the random
        // number repeats.
        const std::string session = std::to_string(signIns) + "s" + std::to_string(random());
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        r.idToken = TokenFor(connType_, subject_, session, now.count(), key_);
        r.displayName = "Loopback " + subject_;
    }
    pending_.push_back([r, done = std::move(done)] { done(r); });
}

void LoopbackSignInProvider::Step() {
    // Emptying the queue first lets a continuation call SignIn again: the new entry waits for the
    // next Step instead of growing the vector under the loop.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& f : ready) f();
}

}  // namespace Controllers
