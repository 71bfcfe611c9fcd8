#include "game/views/field/BattleRoot.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/contexts/battlemanager/BattleManagerTypes.h"
#include "game/base/BattleModes.h"
#include "game/meta/TimeService.h"
#include "game/views/effect/EffectSoundPlayer.h"
#include "game/views/effect/SimpleEffectView.h"
#include "game/views/field/MainBattleMaskDirector.h"
#include "game/views/sound/AudioPorts.h"

namespace Views::Field {

namespace {
BattleRoot* gCurrent = nullptr;

void Show(IBattleCamera* camera, bool on) {
    if (camera != nullptr) camera->SetObjectActive(on);
}
}  // namespace

// The abyss floor views' stack is not kept here: the abyss screens pool their floor views
// themselves (UI::Dungeon's AbyssFloorViewPool, held by the hub for the run). Nor is the unit
// view world: the unit screens make "UnitView/UnitViewWorld" beside the hub at their first
// opening, where the interface's objects live. Both are interface objects, and this root sits
// below the interface: it cannot make them without depending on the screens it serves, and a
// battle root made where no interface runs (a headless client, the battle tests) would have no
// interface template to load. A stack in a process-wide slot would also be shared by two hubs
// living side by side, each with floor views of its own.
BattleRoot::BattleRoot(Env env) : env_(std::move(env)) {
    gCurrent = this;
    Effect::EffectSoundPlayer::SetShownBattle(&currentBattleName_);
}

BattleRoot::~BattleRoot() {
    if (gCurrent != this) return;
    gCurrent = nullptr;
    Effect::EffectSoundPlayer::SetShownBattle(nullptr);
}

BattleRoot* BattleRoot::Current() { return gCurrent; }

void BattleRoot::SetupBattle(const std::string& battleName) {
    if (battleName == currentBattleName_) return;
    if (GameConsts::IsBattleMode(battleName, {GameConsts::BattleMode::Test, GameConsts::BattleMode::Idle})) {
        if (env_.idleCamera != nullptr) env_.idleCamera->SetupBattle(battleName);
        activeCamera_ = env_.idleCamera;
        Show(env_.idleCamera, true);
        Show(env_.entryCamera, false);
    } else {
        if (env_.entryCamera != nullptr) env_.entryCamera->SetupBattle(battleName);
        activeCamera_ = env_.entryCamera;
        Show(env_.idleCamera, false);
        Show(env_.entryCamera, true);
        if (env_.entryCamera != nullptr) env_.entryCamera->SetEnableFocus(true);
    }
    if (GameConsts::IsBattleMode(battleName, GameConsts::BattleMode::Idle) && env_.bgm != nullptr) env_.bgm->PlayBattleBGM(battleName);
    if (env_.maskDirector != nullptr) env_.maskDirector->SetupBattle(battleName);
    // The effects of the battle shown before end at once.
    if (env_.battleFieldTransform != nullptr)
        for (auto* effect : env_.battleFieldTransform->GetComponentsInChildren<Effect::SimpleEffectView>(false))
            effect->TriggerLifeTimeFinishedEvent();
    currentBattleName_ = battleName;
    usingIdleCam_ = env_.idleCamera != nullptr && env_.idleCamera->cameraObject() != nullptr &&
                    env_.idleCamera->cameraObject()->activeSelf();
}

void BattleRoot::RestartIdleBattle() {
    if (env_.time != nullptr && env_.time->GetTimeRate() == 0.0f) env_.time->SetTimeRate(1.0f);
    const std::string idle(kIdleBattle);
    // An idle battle that is not running (the first call, or after a failure ended it) has no
    // state machine to hear a restart request, which would wait unanswered: it is started
    // instead, and its preparation brings the party in.
    if (env_.isBattleActive && env_.setBattleActive && !env_.isBattleActive(idle)) {
        env_.setBattleActive(idle, true);
        return;
    }
    BattleManagerContext* btlMgr = env_.battleManager ? env_.battleManager(idle) : nullptr;
    if (btlMgr == nullptr) return;
    BtlMgr::Proxy::RestartReason reason;
    reason.Reason = BtlMgr::Proxy::RestartReason::ReasonT::PartyChange;
    btlMgr->CreateEntity()->ReplaceBtlMgrProxyRestart(reason);
}

}  // namespace Views::Field
