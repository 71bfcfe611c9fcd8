#include "game/views/UnitSpineEventHandler.h"

#include <string>
#include <unordered_map>

#include "platform/engine/Skeleton.h"

namespace Views {

namespace {

using GameEnums::UnitSpineEvent;

// The receiver name of each value, by value: its enumerator name, but for the two camera
// events, which the bodies raise under the receivers' own names, and the one value no receiver
// raises (empty).
constexpr std::array<std::string_view, GameEnums::kUnitSpineEventCount> kReceiverNames = [] {
    auto names = GameEnums::kUnitSpineEventNames;
    names[static_cast<std::size_t>(UnitSpineEvent::SE_FocusOn)] = "SE_ZoomIN";
    names[static_cast<std::size_t>(UnitSpineEvent::SE_FocusOff)] = "SE_ZoomOut";
    names[static_cast<std::size_t>(UnitSpineEvent::SE_Nkaho_SkillAtkEff1)] = {};
    return names;
}();

const SpineEventHandlerFunc& SharedEmptyHandler() {
    static const SpineEventHandlerFunc empty = [] {};
    return empty;
}

const std::unordered_map<std::string_view, UnitSpineEvent>& Receivers() {
    static const auto table = [] {
        std::unordered_map<std::string_view, UnitSpineEvent> m;
        for (std::size_t i = 0; i < kReceiverNames.size(); ++i)
            if (!kReceiverNames[i].empty()) m.emplace(kReceiverNames[i], static_cast<UnitSpineEvent>(i));
        return m;
    }();
    return table;
}

}  // namespace

UnitSpineEventHandler::Chain& UnitSpineEventHandler::Writable(std::size_t index) {
    std::shared_ptr<Chain>& chain = chains_[index];
    if (!chain) {
        chain = std::make_shared<Chain>();
    } else if (chain.use_count() > 1) {
        chain = std::make_shared<Chain>(*chain);
    }
    return *chain;
}

void UnitSpineEventHandler::ResetAllEventHandlers() {
    for (auto& chain : chains_) {
        // A chain a raise still runs is left to it; the others keep their storage.
        if (!chain || chain.use_count() > 1) {
            chain = std::make_shared<Chain>();
        } else {
            chain->clear();
        }
        chain->push_back(SharedEmptyHandler());
    }
}

void UnitSpineEventHandler::AddEventHandler(UnitSpineEvent unitSpineEvent, SpineEventHandlerFunc spineEventHandler) {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    if (!spineEventHandler || index >= chains_.size()) return;
    Writable(index).push_back(std::move(spineEventHandler));
}

std::optional<UnitSpineEvent> UnitSpineEventHandler::ReceiverFor(std::string_view eventName) {
    const auto& receivers = Receivers();
    auto it = receivers.find(eventName);
    if (it == receivers.end()) return std::nullopt;
    return it->second;
}

bool UnitSpineEventHandler::Receive(std::string_view eventName) {
    const auto value = ReceiverFor(eventName);
    if (!value) return false;
    Raise(*value);
    return true;
}

void UnitSpineEventHandler::Raise(UnitSpineEvent unitSpineEvent) {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    if (index >= chains_.size()) return;
    // A handler may reset or extend the router: the chain as it stood when the event came runs
    // (held here, a change makes the router a new one).
    const std::shared_ptr<const Chain> chain = chains_[index];
    for (const SpineEventHandlerFunc& handler : *chain) handler();
}

void UnitSpineEventHandler::Listen(Engine::SkeletonAnimation& skeleton) {
    skeleton.onEvent = [this](int, const std::string& eventName) { Receive(eventName); };
}

std::size_t UnitSpineEventHandler::HandlerCount(UnitSpineEvent unitSpineEvent) const {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    return index < chains_.size() ? chains_[index]->size() - 1 : 0;
}

std::size_t UnitSpineEventHandler::TotalHandlerCount() const {
    std::size_t total = 0;
    for (const auto& chain : chains_) total += chain->size() - 1;
    return total;
}

}  // namespace Views
