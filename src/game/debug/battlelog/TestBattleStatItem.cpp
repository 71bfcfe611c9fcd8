/*
 * Keeps a row of texts in step with one unit of a battle. Setup names the unit and blanks the row,
 * and from then on UpdateStats looks the unit up by its world id on every frame and compares most
 * stats with a cached copy before it writes. The caches and the texts belong together: ResetText
 * sets both, and a cache changed without its text would leave the old text standing.
 */
#include "game/debug/battlelog/TestBattleStatItem.h"

#include <fmt/format.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/LogicService.h"
#include "game/root/Contexts.h"
#include "game/debug/DebugTexts.h"
#include "platform/engine/UIControls.h"

namespace Debug::PartyTest {

namespace {
// One decimal, a tie rounded away from zero as the rows have always shown it (an attack delay of
// 0.8 s, 1.25 attacks a second, shows 1.3).
std::string F1(float v) { return ZR::Text::Format("{0:0.0}", {v}); }
std::string HP(std::int64_t hp, std::int64_t maxHP) { return fmt::format("{}/{}", hp, maxHP); }
}  // namespace

void TestBattleStatItem::Show(const Engine::ObjectRef& field, const std::string& text) const {
    ShowText(gameObject() ? field.Resolve(*gameObject()) : nullptr, text);
}

void TestBattleStatItem::Setup(std::int32_t unitEid, const std::string& battleName) {
    _unitWorldEid = unitEid;
    _battleName = battleName;
    // The name and the maximum hit points are left to the first UpdateStats that finds the unit in
    // combat, as the unit need not be on the field yet.
    _settingUp = true;
    ResetText();
}

void TestBattleStatItem::ResetText() {
    // The caches go back to 0 along with the texts. If an attack of 120 stayed cached and the next
    // unit also had 120, its text would remain "-". For the same reason a stat that is 0 from the
    // start keeps "-".
    _ad = _ap = _adDef = _apDef = 0;
    _hp = _maxHP = 0;
    _mspd = _atkDelay = _crir = _adDod = _apDod = _adHit = _apHit = 0;
    _stunned = false;
    Show(unitNameText, "<없음>");
    for (const Engine::ObjectRef* f : {&adText, &apText, &adDefText, &apDefText, &hpText, &mspdText, &atkSpdText, &crirText,
                                       &adDodText, &apDodText, &ccText, &shieldText, &adHitText, &apHitText})
        Show(*f, "-");
}

void TestBattleStatItem::UpdateStats() {
    if (_unitWorldEid < 1 || !contexts_) return;
    BattleContext* battle = contexts_->battle(_battleName);
    // The service component can be there with a null instance. Nothing is refreshed without it, as
    // the death and stun checks below need it.
    if (!battle || !battle->hasBattleLogicService() || !battle->battleLogicService().instance) return;
    const Battle::LogicService& logic = *battle->battleLogicService().instance;
    BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, _unitWorldEid);
    // Stands before the combat check so that a missing or dead unit still gets its line. A unit
    // last seen with a maximum of 500 shows "0/500", and one never yet seen in combat shows "0/0".
    if (!unit || logic.IsBtlObjDead(unit)) Show(hpText, "0/" + std::to_string(_maxHP));
    // Outside the combat state the row stops here and its other texts keep their last values.
    if (!unit || !unit->isBattleUnitStateCombat()) return;
    if (_settingUp) {
        _settingUp = false;
        if (unit->hasBattleGDUnit() && unit->battleGDUnit().GDUnit) ShowTextID(gameObject() ? unitNameText.Resolve(*gameObject()) : nullptr, unit->battleGDUnit().GDUnit->FamilyNameTextID());
        // Sets the cache without writing a text. The comparison below then finds no change, and
        // the current hit points write the first line: 350 of 500 appears as "350/500" with no
        // "0/500" before it.
        _maxHP = unit->hasBattleFinalStatHP() ? unit->battleFinalStatHP().Value : 0;
    }
    // A new maximum is written with the hit points cached so far. If 350/500 becomes 420/600 in
    // one frame, this writes "350/600" and the check of the current hit points corrects it to
    // "420/600" in the same call.
    if (unit->hasBattleFinalStatHP() && unit->battleFinalStatHP().Value != _maxHP) {
        _maxHP = unit->battleFinalStatHP().Value;
        Show(hpText, HP(_hp, _maxHP));
    }
    // Compares after rounding down, so a move from 120.2 to 120.9 stays at 120 and rewrites
    // nothing.
    auto whole = [this](bool has, float stat, std::int32_t& cached, const Engine::ObjectRef& field) {
        if (!has) return;
        const std::int32_t v = Utilities::ZRInteger::FloorToInteger(stat);
        if (v == cached) return;
        cached = v;
        Show(field, std::to_string(v));
    };
    // The value is guarded here as well, because the argument is evaluated before the lambda can
    // test whether the component exists.
    whole(unit->hasBattleFinalStatAD(), unit->hasBattleFinalStatAD() ? unit->battleFinalStatAD().Value : 0, _ad, adText);
    whole(unit->hasBattleFinalStatAP(), unit->hasBattleFinalStatAP() ? unit->battleFinalStatAP().Value : 0, _ap, apText);
    whole(unit->hasBattleFinalStatADDef(), unit->hasBattleFinalStatADDef() ? unit->battleFinalStatADDef().Value : 0, _adDef,
          adDefText);
    whole(unit->hasBattleFinalStatAPDef(), unit->hasBattleFinalStatAPDef() ? unit->battleFinalStatAPDef().Value : 0, _apDef,
          apDefText);
    if (unit->hasBattleCurHP() && unit->battleCurHP().Value != _hp) {
        _hp = unit->battleCurHP().Value;
        Show(hpText, HP(_hp, _maxHP));
    }
    if (unit->hasBattleFinalStatMoveSpeed() && unit->battleFinalStatMoveSpeed().Value != _mspd) {
        _mspd = unit->battleFinalStatMoveSpeed().Value;
        Show(mspdText, F1(_mspd));
    }
    if (unit->hasBattleFinalStatAtkDelay() && unit->battleFinalStatAtkDelay().Value != _atkDelay) {
        _atkDelay = unit->battleFinalStatAtkDelay().Value;
        // No attack delay: no rate to show.
        Show(atkSpdText, _atkDelay > 0 ? F1(1.0f / _atkDelay) + "회/초" : "-");
    }
    // Adds the sign without scaling, so the stat has to be in percent already: 25 shows as
    // "25.0%".
    auto pct = [this](bool has, float stat, float& cached, const Engine::ObjectRef& field) {
        if (!has || stat == cached) return;
        cached = stat;
        Show(field, F1(stat) + "%");
    };
    pct(unit->hasBattleFinalStatCriRate(), unit->hasBattleFinalStatCriRate() ? unit->battleFinalStatCriRate().Value : 0, _crir,
        crirText);
    pct(unit->hasBattleFinalStatADDod(), unit->hasBattleFinalStatADDod() ? unit->battleFinalStatADDod().Value : 0, _adDod, adDodText);
    pct(unit->hasBattleFinalStatAPDod(), unit->hasBattleFinalStatAPDod() ? unit->battleFinalStatAPDod().Value : 0, _apDod, apDodText);
    pct(unit->hasBattleFinalStatADHit(), unit->hasBattleFinalStatADHit() ? unit->battleFinalStatADHit().Value : 0, _adHit, adHitText);
    pct(unit->hasBattleFinalStatAPHit(), unit->hasBattleFinalStatAPHit() ? unit->battleFinalStatAPHit().Value : 0, _apHit, apHitText);
    if (const bool stunned = logic.IsBtlUnitCCStunned(*unit); stunned != _stunned) {
        _stunned = stunned;
        Show(ccText, stunned ? "스턴" : "-");
    }
    // The shield has no cached value; its panel is set on every call that gets this far, and its
    // text whenever the maximum is above 0.
    const std::int64_t shieldMax = unit->hasBattleUnitShieldTotalMaxHP() ? unit->battleUnitShieldTotalMaxHP().Value : 0;
    Engine::SceneObject* panel = gameObject() ? shieldPanel.Resolve(*gameObject()) : nullptr;
    if (panel) panel->SetActive(shieldMax > 0);
    if (shieldMax > 0) {
        // A shield with a maximum but no current value counts as used up, for example "0/200".
        const std::int64_t shieldCur = unit->hasBattleUnitShieldTotalCurHP() ? unit->battleUnitShieldTotalCurHP().Value : 0;
        Show(shieldText, HP(shieldCur, shieldMax));
    }
}

}  // namespace Debug::PartyTest
