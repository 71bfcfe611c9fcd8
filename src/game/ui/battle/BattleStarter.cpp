#include "game/ui/battle/BattleStarter.h"

#include <algorithm>
#include <vector>

#include "contexts/BattleManagerEntity.h"

namespace UI::BattleEntry {

namespace {

// The registrations held now, of every kind of start (the main thread's only).
std::vector<IdleTeardownListening*>& Listening() {
    static std::vector<IdleTeardownListening*> listening;
    return listening;
}

}  // namespace

IdleTeardownListening::~IdleTeardownListening() { StopListening(); }

void IdleTeardownListening::ListenOn(BattleManagerEntity* listener) {
    if (listener == nullptr) return;
    StopListening();
    listener->AddBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = listener;
    Listening().push_back(this);
}

void IdleTeardownListening::StopListening() {
    if (listeningOn_ == nullptr) return;
    if (listeningOn_->hasBtlMgrEventAnyIdleBattleTeardownedListener())
        listeningOn_->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = nullptr;
    std::erase(Listening(), this);
}

void CancelPendingStarts() {
    // Each cancel takes its start out of the list (and may free it): work from a copy, and skip
    // what an earlier cancel already took out.
    const std::vector<IdleTeardownListening*> waiting = Listening();
    for (IdleTeardownListening* start : waiting)
        if (std::find(Listening().begin(), Listening().end(), start) != Listening().end()) start->Cancel();
}

void IdleTeardownListening::TakeTeardown(BattleManagerEntity* entity) {
    if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
    StopListening();
}

}  // namespace UI::BattleEntry
