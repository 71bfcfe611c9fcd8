#pragma once
// Value types of the BattleManager context's components.
#include <cstdint>

#include "game/contexts/ContextTypes.h"

namespace BtlMgr::Proxy {

/// Why a battle restarts, and the zone a zone switch goes to.
struct RestartReason {
    enum class ReasonT : int32_t { PartyChange = 0, ZoneSwitch = 1, StoryOrEntryBattle = 2 };

    ReasonT Reason = ReasonT::PartyChange;
    int32_t Zone = 0;

    friend bool operator==(const RestartReason&, const RestartReason&) = default;
};

}  // namespace BtlMgr::Proxy
