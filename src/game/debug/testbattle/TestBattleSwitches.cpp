/*
 * Small helpers behind the test battle screen's buttons and labels; they hold no state of their
 * own, but read and write it on the battle manager's entities, on the units, or in a variable the
 * caller passes in.
 */
#include "game/debug/testbattle/TestBattleSwitches.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"

namespace Debug::TestBattle {

void SetTestBattleStarted(BattleManagerContext& manager, bool started) {
    if (BattleManagerEntity* state = manager.btlMgrStateEntity()) state->isBtlMgrTestBattleStarted(started);
}

int32_t DamageMode(BattleManagerContext& manager) {
    return manager.hasBtlMgrDebugNoDieByDamage() ? manager.btlMgrDebugNoDieByDamage().Mode : 0;
}

int32_t NextDamageMode(BattleManagerContext& manager) {
    // The remainder closes the cycle: a stored 2 gives (2 + 1) % 3 = 0, and with no component yet
    // the mode counts as 0, so the first press writes 1.
    const int32_t next = (DamageMode(manager) + 1) % 3;
    manager.ReplaceBtlMgrDebugNoDieByDamage(next);
    return next;
}

const char* DamageModeLabel(int32_t mode) {
    switch (mode) {
        case 1: return "최소체력 1";
        case 2: return "피해 안들어감";
        default: return "유닛 무적 <OFF>";
    }
}

void ResetActiveSkillCooltimes(BattleContext& battle, GameEnums::TeamType team) {
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities())
        if (e->hasBattleTeam() && e->battleTeam().Value == team) e->ReplaceBattleActiveSkillCooltime(0.0f);
}

float TogglePause(float rate, float& saved) {
    // At rate 2 the first press stores 2 and returns 0; the next finds 0 and returns the 2,
    // leaving `saved` as it is.
    if (rate != 0.0f) {
        saved = rate;
        return 0.0f;
    }
    return saved;
}

std::string BattleSpeedText(float timeScale) { return ZR::Text::Format("현재 전투 속도: X{0:F1}", {timeScale}); }

const char* PauseButtonText(float rate) { return rate == 0.0f ? "전투재개" : "전투멈춤"; }

std::string ElapsedTimeText(float seconds) {
    return Utilities::TextFormatter::FormatTimeString(seconds, Utilities::TextFormatter::TimeFormat::MS_Without_TEXT);
}

}  // namespace Debug::TestBattle
