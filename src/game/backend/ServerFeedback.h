#pragma once
// The game server's network-feedback listeners a scene adds (the start-up scenes, the battle
// scene). The server outlives every scene and its feedback events take listeners for good, so a
// scene never adds its own: each event gets one relay, made the first time a scene listens to
// it and living as long as the event, and the scenes add to and remove from the relay. Without it every load of the
// title (a language change, an account reset, a server switch, a failed login) would leave a listener more on the
// server.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Q407::Backend {

class UserFeedbackEvent;

class ServerFeedbackListeners {
public:
    using Listener = std::function<void(const std::string& errType)>;
    struct Relay;

    ServerFeedbackListeners() = default;
    // A copy (a cloned scene controller) listens to nothing until it adds its own.
    ServerFeedbackListeners(const ServerFeedbackListeners&) {}
    ServerFeedbackListeners& operator=(const ServerFeedbackListeners&) = delete;
    ~ServerFeedbackListeners() { Clear(); }

    void Add(Q407::Backend::UserFeedbackEvent& event, Listener listener);
    // Removes every listener added here.
    void Clear();
    std::size_t Count() const { return added_.size(); }

private:
    struct Added {
        std::weak_ptr<Relay> relay;
        std::size_t id = 0;
    };
    std::vector<Added> added_;
};

}  // namespace Q407::Backend
