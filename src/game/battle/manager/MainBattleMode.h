#pragma once
// The main battle ("MainBattle"): the field battle of the world map. A zone is played as a
// short run of waves sent by the server in the start reply (`BtlMgrRoomInfo.BattleSpawn`);
// each wave brings its enemies in groups, the boss at the end of the last group. The player's
// Default line-up fights from a field and a bench list kept over the run. A won last wave or a
// lost wave sends "field/finishBattle" on the way to Teardown; the teardown waits for the stored
// reply and the result screen, then hands back to the idle battle. A refused finish, or one that
// cannot be completed, is stored too, so the teardown never waits for ever.
//
// `win` and `skipped` of the finish call are what this client reports; the server must check
// them against the run it saw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/manager/ModeSupport.h"
#include "game/battle/manager/StateSystems.h"
#include "game/protocol/FieldArenaReplies.h"

namespace ZR::Res {
struct WaveSpawn;
}
namespace World {
class IWorldInstService;
class UnitHelperService;
}

namespace Battle::Manager {

/// The state entity kept over activations, Boot to Ready, and the main party type.
class MainBattleStateInitializeSystem final : public BattleStateInitializeSystem {
public:
    explicit MainBattleStateInitializeSystem(ManagerEnv& env) : BattleStateInitializeSystem(env, true) {}
    void Initialize() override;
};

class MainBattleBackgroundSettingSystem final : public FieldBackgroundSettingSystem {
public:
    explicit MainBattleBackgroundSettingSystem(ManagerEnv& env) : FieldBackgroundSettingSystem(env, "MainBattle") {}
};

/// The enemy group lists of a wave: per group the ids made for its units, the boss's id last in
/// the last group. `make` creates the World unit of one unit info and gives its id.
std::vector<std::vector<int32_t>> MainBattleGroupLists(
    const ZR::Res::WaveSpawn& wave, const std::function<int32_t(const ZR::Res::GroupSpawnBase::UnitInfo&)>& make);

/// Makes the World enemy of one unit info of a wave in the enemy party `partyID`, with its bonus
/// data, and gives its id; fails (ZRException) when the unit cannot be made.
int32_t MakeWaveEnemy(World::IWorldInstService& inst, World::UnitHelperService& helper,
                      const ZR::Res::GroupSpawnBase::UnitInfo& info, const std::string& partyID,
                      const std::string& battleName);

/// Enters Ready: from Boot or Restart wave 1 of the run, from Victory the next wave; each is
/// prepared (parties, enemies, spawners, group lists, deck, global skill, counts, time limit)
/// and its unit views preloaded.
class MainBattleStateReadyTransitionOnEnterSystem : public BattleStateTransitionSystem {
public:
    static constexpr const char* PARTY_ID = "MainBattle";

    explicit MainBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Ready, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
    void PrepareWave(int32_t zone, const std::shared_ptr<ZR::Res::WaveSpawn>& wave);
    virtual void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                                    float enemySpawnSpeedBoost);

private:
    void SyncDeck(const WorldEntity& defaultParty);
    void SetUpLineUp(const WorldEntity& defaultParty);
};

/// Victory enter: stash the deck's HP and cooldowns for the next wave, stop the spawners.
class MainBattleStateVictoryTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit MainBattleStateVictoryTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Victory, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Victory: after 3 s the next wave, or Teardown after the zone's last wave.
class MainBattleStateVictorySystem final : public BattleStateSystemBase {
public:
    static constexpr float kDelay = 3.0f;
    explicit MainBattleStateVictorySystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Victory) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Victory exit: to Teardown the won run's finish call; the field is reset either way.
class MainBattleStateVictoryTransitionOnExitSystem final : public BattleStateTransitionSystem {
public:
    explicit MainBattleStateVictoryTransitionOnExitSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Victory, Side::Exit) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

class MainBattleStateDefeatTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit MainBattleStateDefeatTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Defeat, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Defeat: a give-up goes to Teardown after 3 s; other losses wait for the player's choice.
class MainBattleStateDefeatSystem final : public BattleStateSystemBase {
public:
    static constexpr float kGiveUpDelay = 3.0f;
    explicit MainBattleStateDefeatSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Defeat) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Defeat exit: to Teardown the lost run's finish call; the field is reset either way.
class MainBattleStateDefeatTransitionOnExitSystem final : public BattleStateTransitionSystem {
public:
    explicit MainBattleStateDefeatTransitionOnExitSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Defeat, Side::Exit) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Restart enter: the restarted notice (heard every time), then the flag.
class MainBattleStateRestartTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit MainBattleStateRestartTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Restart, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Teardown: once the finish reply is stored and the result screen is closed, switch the main
/// battle off and the idle battle on.
class MainBattleStateTeardownSystem final : public BattleStateSystemBase {
public:
    explicit MainBattleStateTeardownSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Teardown) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// What the finish reply's handler does (the facade has applied the change lists of an OK
/// reply before). A reply that is not OK (refused by the server, or the failed reply of our own,
/// result code `kFinishCallFailed`, of a call that could not be completed) is stored and handed
/// to the screens all the same, so the teardown completes and the result screen can show the
/// error; nothing of the account changes.
void OnMainBattleFinishReply(ManagerEnv& env, bool win, const ZR::Res::FieldFinishBattle& reply);

}  // namespace Battle::Manager
