#pragma once
// What every mode's battle starter shares: it sends the mode's start call, waits for the idle
// battle to tear down and then hands the field to the mode's battle. One starter of a kind waits
// at a time, held by the kind's pending slot; a new start cancels the one before.
#include <memory>

#include "contexts/BattleManagerComponents.h"

class BattleManagerEntity;

namespace UI::BattleEntry {

// The registration on the idle battle's listener entity.
class IdleTeardownListening : public IBtlMgrEventAnyIdleBattleTeardownedListener {
public:
    ~IdleTeardownListening() override;
    // Gives up the wait: drops the registration (a starter also lets go of its pending slot).
    virtual void Cancel() { StopListening(); }

protected:
    // Hears the teardown on the listener entity, in place of any entity heard before (none:
    // nothing changes).
    void ListenOn(BattleManagerEntity* listener);
    void StopListening();
    // Clears the teardown's flag on its entity and drops the registration.
    void TakeTeardown(BattleManagerEntity* entity);

private:
    BattleManagerEntity* listeningOn_ = nullptr;
};

// Every start of every kind still waiting for its hand-over gives up (`Cancel`). Called when the
// battles it waits on go away (a reboot from play, a logout, the client's end): a start whose call
// an alert answered waits for good, and its registration would outlive the entity it is on.
void CancelPendingStarts();

// A starter of one kind: `Starter` derives from it and hands the field over in HandOver.
template <class Starter>
class IdleTeardownStarter : public IdleTeardownListening, public std::enable_shared_from_this<Starter> {
public:
    // The starter waiting for its hand-over, if any.
    static std::shared_ptr<Starter> Pending() { return PendingSlot(); }
    // Drops the listener registration and lets go of the pending slot's hold.
    void Cancel() override {
        StopListening();
        if (PendingSlot().get() == static_cast<Starter*>(this)) PendingSlot().reset();
    }
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) final {
        // Kept alive through the hand-over even though the pending slot lets go of it.
        auto self = this->shared_from_this();
        TakeTeardown(entity);
        if (PendingSlot() == self) PendingSlot().reset();
        HandOver();
    }

protected:
    static std::shared_ptr<Starter>& PendingSlot() {
        static std::shared_ptr<Starter> pending;
        return pending;
    }
    // After the teardown: the mode's battle takes the field.
    virtual void HandOver() = 0;
};

}  // namespace UI::BattleEntry
