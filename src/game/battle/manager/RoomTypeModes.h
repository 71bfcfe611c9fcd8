#pragma once
// The room-type battles: abyss, nightmare, assault and clash, the three incidents, and the
// eclipse and room battles whose trees are built but which no lobby starts. They fight the fixed
// waves of the server's spawn plan (`BtlMgrRoomInfo.BattleSpawn`) with the user party of the
// mode's party type. Each entry into Ready prepares one wave (time limit, spawn points and
// dropper, the wave's enemy party, the user's global skill, bench deck and counts); a won wave
// goes on to the next one 3 s later, the last one to Teardown; a lost battle goes to Defeat,
// and a give-up ends it 3 s later. The way to Teardown sends the mode's finish call; the
// teardown waits for its reply, hands the reply to the screens and the field back to the idle
// battle.
//
// A finish call the client cannot complete (the server does not answer or refuses the call)
// still ends the battle: the mode stores a failed reply whose result code is `kFinishCallFailed`,
// so the teardown runs and the result screens show the error; nothing of the account changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/manager/ModeSupport.h"
#include "game/battle/manager/StateSystems.h"

namespace ZR::Res {
struct BattleSpawn;
struct WaveSpawn;
}  // namespace ZR::Res

namespace Battle::Manager {

/// The result code of the reply a mode stores when its finish call could not be completed.
inline constexpr const char* kFinishCallFailed = "CALL_FAILED";

/// Boot to Ready on a fresh state entity at every activation, and the mode's party type (the
/// room battle has none).
class RoomTypeBattleStateInitializeSystem final : public BattleStateInitializeSystem {
public:
    RoomTypeBattleStateInitializeSystem(ManagerEnv& env, std::optional<GameEnums::PartyType> partyType)
        : BattleStateInitializeSystem(env, false), partyType_(partyType) {}
    void Initialize() override;

private:
    std::optional<GameEnums::PartyType> partyType_;
};

/// Where a mode takes a wave's background from.
enum class RoomBackgroundSource {
    RoomStage,        // the first RoomStage row of the room and wave (abyss, eclipse, incidents)
    ScaledSpawnWave,  // the room's scaled spawn wave for the best hero level (nightmare, assault, clash)
    RoomWaveInfo,     // the room's stage of grade, level and wave with random index 0 (room)
};

/// On every new wave: the mode's background, created in the field.
class RoomTypeBackgroundSettingSystem final : public Ecs::ReactiveSystem<BattleManagerEntity> {
public:
    RoomTypeBackgroundSettingSystem(ManagerEnv& env, RoomBackgroundSource source);

protected:
    bool Filter(BattleManagerEntity* e) override;
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override;

private:
    ManagerEnv& env_;
    RoomBackgroundSource source_;
};

/// The Ready enter of the room-type modes: wave 1 from Boot or Restart (with the battle-begin
/// sound), the next wave from Victory; each wave prepared and its unit views preloaded.
class RoomTypeBattleStateReadyTransitionOnEnterSystemBase : public BattleStateReadyTransitionOnEnterSystem {
public:
    struct Settings {
        std::string partyID;     // the user party and the enemy party type of the wave
        std::string battleName;  // the battle name of the preload
        bool useGroupSpawn = false;
        bool useEnemySpawnerBoost = false;
    };
    RoomTypeBattleStateReadyTransitionOnEnterSystemBase(ManagerEnv& env, Settings settings);

    /// The settings of the mode of a battle name (abyss, nightmare, assault, clash); a name of
    /// no such mode fails with ZRException.
    static Settings SettingsOf(const std::string& battleName);

protected:
    void OnTransition(BattleManagerEntity& state) override;
    /// The record of wave n: the spawn plan's (a wave past its end fails with ZRException).
    virtual std::shared_ptr<ZR::Res::WaveSpawn> WaveRecord(int32_t waveNo);
    /// Preloads the unit views of both sides; the first wave also sounds the battle's start.
    virtual void PreloadWave(const ZR::Res::WaveSpawn& wave);
    virtual void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                                    float enemySpawnSpeedBoost);
    virtual void PrepareWave(const ZR::Res::WaveSpawn& wave);
    virtual void CreateEnemyParty(const ZR::Res::WaveSpawn& wave);
    /// The start's room record: its spawn plan (a battle started without one fails with
    /// ZRException), room id, grade and level.
    std::shared_ptr<ZR::Res::BattleSpawn> BattleSpawn() const;
    const std::string& GetRoomID() const;
    int32_t GetRoomGrade() const;
    int32_t GetRoomLevel() const;
    /// Wave 1 only: the user team's global skill from the party's equipped effects.
    void ProcessUserGlobalSkill(int32_t wave, WorldEntity& userParty);
    /// The deck entities, the field and bench lists and their cool times (HP from the stash).
    void ProcessDeckUnit(int32_t wave, WorldEntity& userParty);

    /// The time limit and its initial value from a game-data constant.
    void SetTimeLimit(std::string_view constantKey);
    /// The wave record with Zone -1 (its background follows).
    void SetWave(const ZR::Res::WaveSpawn& wave);
    /// The user side of a wave: global skill, the party's passive effects, no persevere yet, the
    /// deck.
    void PrepareUserSide(int32_t wave);
    /// The entered counts (the user's field units with HP left, `enemies`) and no deaths.
    void ResetCounts(int32_t enemies);
    /// The spawn points with the position asset's user values and the given enemy ones.
    void CreateSpawnersWith(float enemySpawnCooltime, float enemySpawnSpeedBoost);
    /// An enemy party of the mode's type, made anew and empty.
    void RenewEmptyEnemyParty();
    WorldEntity& UserParty();

    Settings settings_;
};

/// Victory: 3 s later the next wave, or Teardown after the plan's last wave.
class RoomTypeBattleStateVictorySystem final : public BattleStateSystemBase {
public:
    static constexpr float kDelay = 3.0f;
    explicit RoomTypeBattleStateVictorySystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Victory) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Defeat: a give-up goes to Teardown after 3 s; other losses wait for the result screen or a
/// restart.
class RoomTypeBattleStateDefeatSystem final : public BattleStateSystemBase {
public:
    static constexpr float kGiveUpDelay = 3.0f;
    explicit RoomTypeBattleStateDefeatSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Defeat) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Victory enter: the flag, the deck's HP and cool times stashed for the next wave, the
/// spawners stopped.
class RoomTypeBattleStateVictoryTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit RoomTypeBattleStateVictoryTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Victory, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// The finish call of a mode, sent on the way from Victory or Defeat to Teardown.
class RoomTypeFinish {
public:
    virtual ~RoomTypeFinish() = default;
    virtual void Send(ManagerEnv& env, bool victory, bool skipped) = 0;
    /// The finish of a battle name (abyss, nightmare, assault, clash); none for the others.
    static std::unique_ptr<RoomTypeFinish> Of(const std::string& battleName);
};

/// The Victory and Defeat exits: the flag cleared, the field reset (the arrangement with it,
/// except for the assault's won waves), and on the way to Teardown the mode's finish call.
class RoomTypeBattleStateExitSystem final : public BattleStateTransitionSystem {
public:
    RoomTypeBattleStateExitSystem(ManagerEnv& env, GameEnums::BattleState state, std::unique_ptr<RoomTypeFinish> finish);

protected:
    void OnTransition(BattleManagerEntity& state) override;

private:
    std::unique_ptr<RoomTypeFinish> finish_;
};

/// Teardown: once the finish reply is stored, the reply goes to the screens (unless the mode
/// posted it already), this battle is switched off and the idle battle on.
class RoomTypeBattleStateTeardownSystem final : public BattleStateSystemBase {
public:
    /// `abyss`: the abyss's teardown, whose finish handler has posted the reply itself.
    RoomTypeBattleStateTeardownSystem(ManagerEnv& env, bool abyss)
        : BattleStateSystemBase(env, GameEnums::BattleState::Teardown), abyss_(abyss) {}

protected:
    void Process(BattleManagerEntity& state) override;

private:
    bool abyss_;
};

}  // namespace Battle::Manager
