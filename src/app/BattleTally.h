#pragma once
// Counts what a battle does, one fixed step after another: the waves it fights (a main battle's
// waves; for the idle battle every new cycle of its endless enemy stream), the enemies it
// kills, the heroes it loses and the loot drops its deaths leave. The client prints a line per
// wave and a summary from it; tests read the counts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class BattleContext;
class BattleManagerContext;

namespace App {

class BattleTally {
public:
    struct Wave {
        int number = 0;         // waves counted so far, this one included
        std::int32_t zone = 0;  // the battle manager's zone and wave of the stage fought
        std::int32_t stage = 0;
        std::int32_t enemies = 0;  // the enemies this wave (or cycle) brings
    };

    BattleTally(BattleContext& battle, BattleManagerContext& manager);
    ~BattleTally();
    BattleTally(const BattleTally&) = delete;
    BattleTally& operator=(const BattleTally&) = delete;

    // After each fixed step of the battle.
    void AfterStep();
    // Heard once per new wave, after its counts are taken.
    std::function<void(const Wave&)> onWave;

    int waves = 0;
    int kills = 0;
    int deaths = 0;
    int drops = 0;
    int steps = 0;

    // `prefix` followed by "wave 2 (zone 1, stage 2): 6 enemies; 9 kills, 0 deaths, 7 drops so
    // far", written into the tally's own line (valid until the next call), whose room serves
    // every wave.
    const std::string& WaveLine(std::string_view prefix, const Wave& wave);

private:
    BattleContext& battle_;
    BattleManagerContext& manager_;
    std::uint64_t dropToken_ = 0;
    std::int32_t lastEnemyDead_ = 0, lastUserDead_ = 0, lastEnemyEntered_ = 0;
    std::int32_t lastZone_ = -1, lastStage_ = -1;
    bool pendingCycle_ = false;
    std::string line_;
};

}  // namespace App
