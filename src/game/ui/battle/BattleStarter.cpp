#include "game/ui/battle/BattleStarter.h"

#include "contexts/BattleManagerEntity.h"

namespace UI::BattleEntry {

IdleTeardownListening::~IdleTeardownListening() { StopListening(); }

void IdleTeardownListening::ListenOn(BattleManagerEntity* listener) {
    if (listener == nullptr) return;
    StopListening();
    listener->AddBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = listener;
}

void IdleTeardownListening::StopListening() {
    if (listeningOn_ != nullptr && listeningOn_->hasBtlMgrEventAnyIdleBattleTeardownedListener())
        listeningOn_->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = nullptr;
}

void IdleTeardownListening::TakeTeardown(BattleManagerEntity* entity) {
    if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
    StopListening();
}

}  // namespace UI::BattleEntry
