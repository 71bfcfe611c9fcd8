#include "game/backend/ServerFeedback.h"

#include <algorithm>
#include <utility>

#include "game/backend/AppServer.h"

namespace Q407::Backend {

// The listeners of one feedback event, in the order they were added.
struct ServerFeedbackListeners::Relay {
    std::vector<std::pair<std::size_t, Listener>> listeners;
    std::size_t lastId = 0;
};

namespace {

// The relay of each feedback event. The event's own listener holds the relay, so the relay goes
// with its server and an entry here of a server gone is only an expired handle (a later server
// at the same address gets a relay of its own). Main thread only, as every scene.
std::vector<std::pair<const UserFeedbackEvent*, std::weak_ptr<ServerFeedbackListeners::Relay>>>& Relays() {
    static std::vector<std::pair<const UserFeedbackEvent*, std::weak_ptr<ServerFeedbackListeners::Relay>>> relays;
    return relays;
}

std::shared_ptr<ServerFeedbackListeners::Relay> RelayOf(UserFeedbackEvent& event) {
    auto& relays = Relays();
    std::erase_if(relays, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [at, relay] : relays)
        if (at == &event) return relay.lock();
    auto relay = std::make_shared<ServerFeedbackListeners::Relay>();
    event.AddListener([relay](const std::string& errType) {
        const auto listeners = relay->listeners;  // a listener may remove itself or add another
        for (const auto& entry : listeners) entry.second(errType);
    });
    relays.emplace_back(&event, relay);
    return relay;
}

}  // namespace

void ServerFeedbackListeners::Add(UserFeedbackEvent& event, Listener listener) {
    const std::shared_ptr<Relay> relay = RelayOf(event);
    relay->listeners.emplace_back(++relay->lastId, std::move(listener));
    added_.push_back({relay, relay->lastId});
}

void ServerFeedbackListeners::Clear() {
    for (const Added& added : added_)
        if (const std::shared_ptr<Relay> relay = added.relay.lock())
            std::erase_if(relay->listeners, [id = added.id](const auto& entry) { return entry.first == id; });
    added_.clear();
}

}  // namespace Q407::Backend
