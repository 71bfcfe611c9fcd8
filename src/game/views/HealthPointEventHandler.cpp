/*
 * Passes four HP values of an entity on to a health bar: SetEntity puts the handler on the
 * entity's listener lists, and each event then calls the matching setter of the bar chosen by
 * SetHpDisplay.
 */
#include "game/views/HealthPointEventHandler.h"

#include "contexts/BattleEntity.h"
#include "game/views/components/BattleUnitUI.h"

namespace Views {

// The cast yields null for a null bar and for one that is not an IHealthPointComp, and the event
// methods then drop their values.
void HealthPointEventHandler::SetHpDisplay(Battle::IUnitHpBar* hpBar) { target = dynamic_cast<Components::IHealthPointComp*>(hpBar); }

void HealthPointEventHandler::SetEntity(BattleEntity& entity) {
    entity_ = &entity;
    // Each cast selects the listener base that the list in question takes.
    entity.AddBattleFinalStatHPListener(static_cast<IBattleFinalStatHPListener*>(this));
    entity.AddBattleCurHPListener(static_cast<IBattleCurHPListener*>(this));
    entity.AddBattleUnitShieldTotalCurHPListener(static_cast<IBattleUnitShieldTotalCurHPListener*>(this));
    entity.AddBattleUnitShieldTotalMaxHPListener(static_cast<IBattleUnitShieldTotalMaxHPListener*>(this));
}

void HealthPointEventHandler::OnBattleFinalStatHP(BattleEntity*, int64_t value) {
    if (target) target->ChangeMaxHP(value);
}
void HealthPointEventHandler::OnBattleCurHP(BattleEntity*, int64_t value) {
    if (target) target->ChangeCurHP(value);
}
void HealthPointEventHandler::OnBattleUnitShieldTotalCurHP(BattleEntity*, int64_t value) {
    if (target) target->ChangeCurShieldHP(value);
}
void HealthPointEventHandler::OnBattleUnitShieldTotalMaxHP(BattleEntity*, int64_t value) {
    if (target) target->ChangeMaxShieldHP(value);
}

}  // namespace Views
