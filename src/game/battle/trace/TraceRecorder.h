#pragma once
// Records a battle trace while the battle runs. `Recorder` collects the draws of the battle's
// stream and, after every step, the unit hash; `Session` wires one to a battle driver and the
// random service for as long as it lives:
//
//   Battle::Trace::Session trace(driver, random, battleContext, "MainBattle");
//   ... step the driver until the battle ends ...
//   Battle::Trace::WriteFile(trace.trace(), path);
//
// Nothing is recorded, and the step costs nothing more, while no session is attached.
#include <string>
#include <string_view>
#include <vector>

#include "game/base/meta/RandomService.h"
#include "game/battle/trace/BattleTrace.h"

class BattleContext;

namespace Battle::Manager {
class BattleDriver;
}

namespace Battle::Trace {

class Recorder final : public Meta::IRandomObserver {
public:
    Recorder(BattleContext& battle, std::string battleName);

    void OnDraw(std::string_view randomTypeKey, const Meta::RandomDraw& draw) override;
    /// Closes the step: its unit hash and the draws since the previous step.
    void AfterStep();

    const Trace& trace() const { return trace_; }

private:
    BattleContext& battle_;
    Trace trace_;
    std::vector<Meta::RandomDraw> pending_;
};

class Session {
public:
    /// Observes the battle's stream and hooks the driver's steps of the battle; the driver,
    /// the service and the context must outlive the session.
    Session(Manager::BattleDriver& driver, Meta::RandomService& random, BattleContext& battle, std::string battleName);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Trace& trace() const { return recorder_.trace(); }

private:
    Manager::BattleDriver& driver_;
    Meta::RandomService& random_;
    std::string battleName_;
    Recorder recorder_;
};

}  // namespace Battle::Trace
