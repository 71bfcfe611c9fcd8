/*
 * Draws queue up as they are reported, and each step end moves them with a fresh unit hash into
 * one record; a session's lifetime bounds both callbacks.
 */
#include "game/battle/trace/TraceRecorder.h"

#include <utility>

#include "game/battle/manager/BattleDriver.h"

namespace Battle::Trace {

Recorder::Recorder(BattleContext& battle, std::string battleName) : battle_(battle) {
    trace_.battleName = std::move(battleName);
}

void Recorder::OnDraw(std::string_view randomTypeKey, const Meta::RandomDraw& draw) {
    if (randomTypeKey == trace_.battleName) pending_.push_back(draw);
}

void Recorder::AfterStep() {
    Step step;
    // Taken before the push, so the first record gets 0 + 1 = 1.
    step.index = static_cast<std::uint32_t>(trace_.steps.size() + 1);
    step.unitHash = HashUnits(battle_, step.units);
    step.draws = std::move(pending_);
    // A moved-from vector has unspecified contents; clearing keeps old draws out of the next step.
    pending_.clear();
    trace_.steps.push_back(std::move(step));
}

// `recorder_` reads `battleName_`, which must therefore stay declared before it.
Session::Session(Manager::BattleDriver& driver, Meta::RandomService& random, BattleContext& battle,
                 std::string battleName)
    : driver_(driver), random_(random), battleName_(std::move(battleName)), recorder_(battle, battleName_) {
    random_.Observe(battleName_, &recorder_);
    driver_.SetAfterStep(battleName_, [this] { recorder_.AfterStep(); });
}

// Both hooks point into this object, so they are detached before its members die.
Session::~Session() {
    driver_.SetAfterStep(battleName_, {});
    random_.Observe(battleName_, nullptr);
}

}  // namespace Battle::Trace
