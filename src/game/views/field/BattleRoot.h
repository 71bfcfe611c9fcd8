#pragma once
// The root of the battle scene: it owns the switch of the shown battle (camera, idle music,
// mask, the end of every effect still shown) and is the one entry point that starts and
// restarts the idle battle.
#include <functional>
#include <string>
#include <string_view>

#include "game/base/GameConsts.h"
#include "game/views/FieldPorts.h"

class BattleManagerContext;

namespace Meta {
class ITimeService;
}
namespace Views::Sound {
class IBgmPlayer;
}

namespace Views::Field {

class BattleField;
class MainBattleMaskDirector;

class BattleRoot {
public:
    static constexpr std::string_view kIdleBattle = GameConsts::BattleNameConst::IdleBattleName;

    struct Env {
        IBattleCamera* idleCamera = nullptr;
        IBattleCamera* entryCamera = nullptr;
        Engine::SceneObject* battleFieldTransform = nullptr;
        BattleField* battleField = nullptr;
        MainBattleMaskDirector* maskDirector = nullptr;
        Sound::IBgmPlayer* bgm = nullptr;
        Meta::ITimeService* time = nullptr;
        std::function<BattleManagerContext*(const std::string& battleName)> battleManager;
        // The battle driver's activation (BattleDriver::SetActive / IsActivated).
        std::function<void(std::string_view battleName, bool active)> setBattleActive;
        std::function<bool(std::string_view battleName)> isBattleActive;
    };

    explicit BattleRoot(Env env);
    ~BattleRoot();
    BattleRoot(const BattleRoot&) = delete;
    BattleRoot& operator=(const BattleRoot&) = delete;

    // The root of the running scene (none while there is no battle scene).
    static BattleRoot* Current();

    // Shows a battle; the battle shown already is a no-op.
    void SetupBattle(const std::string& battleName);
    // Starts the idle battle when it is not running yet, else asks it to restart because the
    // party changed; a time rate of 0 goes back to 1 first.
    void RestartIdleBattle();

    IBattleCamera* GetIdleBattleCamera() const { return env_.idleCamera; }
    IBattleCamera* GetEntryBattleCamera() const { return env_.entryCamera; }
    Engine::SceneObject* GetBattleFieldTransform() const { return env_.battleFieldTransform; }
    BattleField* GetBattleField() const { return env_.battleField; }
    IBattleCamera* GetActiveBattleFieldCameraBase() const { return activeCamera_; }
    const std::string& GetActiveBattleName() const { return currentBattleName_; }
    bool IsCurrentUsingIdleBattleCam() const { return usingIdleCam_; }

private:
    Env env_;
    std::string currentBattleName_;
    IBattleCamera* activeCamera_ = nullptr;
    bool usingIdleCam_ = false;
};

}  // namespace Views::Field
