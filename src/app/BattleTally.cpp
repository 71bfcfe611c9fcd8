/*
 * Drops are counted by a callback as entities join the battle's drop group, while kills, deaths
 * and waves come from AfterStep comparing the battle manager's counts with those kept from its
 * previous call. A new wave is numbered there and handed to onWave. WaveLine only formats totals
 * and changes none of them.
 */
#include "BattleTally.h"

#include <charconv>

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"

namespace App {

namespace {

using GameEnums::TeamType;

std::int32_t CountOf(const std::unordered_map<TeamType, std::int32_t>& counts, TeamType team) {
    const auto it = counts.find(team);
    return it == counts.end() ? 0 : it->second;
}

// The growth of a count the battle sets back to 0 at each wave's preparation.
int Growth(std::int32_t now, std::int32_t& last) {
    // A value below the last one means the count was reset, so all of it is new: last 7 and now 2
    // give 2, not -5.
    if (now < last) last = 0;
    const int grown = now - last;
    last = now;
    return grown;
}

}  // namespace

BattleTally::BattleTally(BattleContext& battle, BattleManagerContext& manager) : battle_(battle), manager_(manager) {
    dropToken_ = battle_.GetGroup(BattleMatcher::BattleDropItem()).OnEntityAdded.Add([this](auto&&...) { ++drops; });
}

// The callback captures this, so it must be removed before the tally goes; the battle context has
// to outlive the tally.
BattleTally::~BattleTally() { battle_.GetGroup(BattleMatcher::BattleDropItem()).OnEntityAdded.Remove(dropToken_); }

void BattleTally::AfterStep() {
    ++steps;
    if (manager_.hasBtlMgrUnitDeadCount()) {
        const auto& dead = manager_.btlMgrUnitDeadCount().Value;
        kills += Growth(CountOf(dead, TeamType::Enemy), lastEnemyDead_);
        deaths += Growth(CountOf(dead, TeamType::User), lastUserDead_);
    }
    // The enemy count only falls as enemies go, so a rise starts a wave: the count a wave's
    // preparation writes, or the idle battle's next cycle (written when the count reaches 0,
    // within the step).
    const std::int32_t entered =
        manager_.hasBtlMgrUnitEnteredCount() ? CountOf(manager_.btlMgrUnitEnteredCount().Value, TeamType::Enemy) : 0;
    // The rise is remembered until combat: a count going from 0 to 6 during preparation is
    // reported on the first later step in the combat state.
    if (entered > lastEnemyEntered_) pendingCycle_ = true;
    lastEnemyEntered_ = entered;

    const BattleManagerEntity* state = manager_.btlMgrStateEntity();
    if (state == nullptr || !state->isBtlMgrStateCombat() || !manager_.hasBtlMgrWave()) return;
    const auto& wave = manager_.btlMgrWave();
    // A changed zone or wave counts even without a rise; when both happen together, one report
    // covers them.
    const bool newStage = wave.Zone != lastZone_ || wave.Wave != lastStage_;
    if (!newStage && !pendingCycle_) return;
    pendingCycle_ = false;
    lastZone_ = wave.Zone;
    lastStage_ = wave.Wave;
    Wave w;
    w.number = ++waves;
    w.zone = wave.Zone;
    w.stage = wave.Wave;
    w.enemies = entered;
    if (onWave) onWave(w);
}

const std::string& BattleTally::WaveLine(std::string_view prefix, const Wave& w) {
    line_.clear();
    if (line_.capacity() < 192) line_.reserve(192);
    const auto number = [this](long long n) {
        // The longest 64-bit value takes 20 characters with its sign, so the conversion always
        // fits.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        line_.append(digits, end);
    };
    line_.append(prefix).append("wave ");
    number(w.number);
    line_.append(" (zone ");
    number(w.zone);
    line_.append(", stage ");
    number(w.stage);
    line_.append("): ");
    number(w.enemies);
    // These totals are read at the time of the call, not stored in the wave.
    line_.append(" enemies; ");
    number(kills);
    line_.append(" kills, ");
    number(deaths);
    line_.append(" deaths, ");
    number(drops);
    line_.append(" drops so far");
    return line_;
}

}  // namespace App
