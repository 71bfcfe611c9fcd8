/*
 * Two tools for looking into a running battle. The first listens for area attacks, keeps each as a
 * pair of x ends with a timer, and draws them through a line port every frame until the timer runs
 * out. The second works on the unit linked to its scene object, in a test build only: the right
 * mouse button drags the unit, and one key per frame changes its components, creates a request
 * entity in the battle or calls a port.
 */
#include "game/debug/battle/DebugTools.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/EntityLinkerComp.h"

namespace Views::Battle {

// ---------------------------------------------------------------- attack areas

void DebugBattleAtkEffectiveArea::Setup(BattleContext& testBattle, Engine::SceneObject* cameraTransform, std::function<float()> frameDelta,
                                        IDebugLines* lines) {
    // A second Setup first destroys the earlier listener entity, so an attack is not marked twice.
    Teardown();
    battle_ = &testBattle;
    camera_ = cameraTransform;
    frameDelta_ = std::move(frameDelta);
    lines_ = lines;
    BattleEntity* listener = testBattle.CreateEntity();
    // One entity carries all three listeners, each holding a plain pointer to this object; the
    // entity therefore has to be destroyed before this object is.
    listener->AddBattleAnySplashAttackListener(static_cast<IBattleAnySplashAttackListener*>(this));
    listener->AddBattleActiveSkillAnyAuraListener(static_cast<IBattleActiveSkillAnyAuraListener*>(this));
    listener->AddBattleTestAnyEffectiveAreaListener(static_cast<IBattleTestAnyEffectiveAreaListener*>(this));
    listener->isDontDestroyOnReset(true);
    listener_ = listener;
}

// Only the listener and the battle are let go. Marks still queued stay in the lists, untouched by
// Update while battle_ is null.
void DebugBattleAtkEffectiveArea::Teardown() {
    if (listener_ != nullptr) listener_->Destroy();
    listener_ = nullptr;
    battle_ = nullptr;
}

// The four lists run in parallel: index n is the same mark in each, so entries are added and
// erased together. A radius of 2 at x 5 gives the ends 3 and 7. The world pair is a placeholder
// until DrawLines fills it in.
void DebugBattleAtkEffectiveArea::AddLines(Vector2 pos, float radius, float speed, float showTime) {
    xPosListLocal_.push_back({{pos.x - radius, pos.y}, {pos.x + radius, pos.y}});
    xPosListWorld_.push_back({0, 0});
    timers_.push_back(showTime);
    speeds_.push_back(speed);
}

void DebugBattleAtkEffectiveArea::OnBattleAnySplashAttack(BattleEntity* entity, float radius) {
    if (entity == nullptr || battle_ == nullptr) return;
    // An attacker with a target is marked around the target. If that target is gone or has no
    // position nothing is drawn; the attacker's own position is used only when it has no target
    // info.
    if (entity->hasBattleTargetInfo()) {
        BattleEntity* target = ContextsExtensions::GetEntityWithId(*battle_, entity->battleTargetInfo().Eid);
        if (target != nullptr && target->hasPosition()) AddLines(target->position().Value, radius, 0, kShowTime);
    } else if (entity->hasPosition()) {
        AddLines(entity->position().Value, radius, 0, kShowTime);
    }
}

void DebugBattleAtkEffectiveArea::OnBattleActiveSkillAnyAura(BattleEntity* entity, int32_t, const GameEnums::AuraType&, float, float radius,
                                                             const std::string&) {
    // The position is taken once, with speed 0, so the mark stays where the aura was reported even
    // if the unit walks on.
    if (entity != nullptr && entity->hasPosition()) AddLines(entity->position().Value, radius, 0, kShowTime);
}

void DebugBattleAtkEffectiveArea::OnBattleTestAnyEffectiveArea(BattleEntity* entity, const Vector2& pos, float radius) {
    if (entity == nullptr) return;
    // The entity is used up by this one report; the mark is built from the arguments alone.
    entity->isBattleDestroyed(true);
    AddLines(pos, radius, 0, kShowTime);
}

void DebugBattleAtkEffectiveArea::Update() {
    if (battle_ == nullptr) return;
    // A penetration attack whose wind-up has just ended shows for this frame only.
    for (BattleEntity* e : battle_->GetGroup(BattleMatcher::BattlePenetrationAttack())) {
        if (e->hasBattleTimerPreAtkDelay() && e->battleTimerPreAtkDelay().Activated && e->battleTimerPreAtkDelay().Value <= 0 && e->hasPosition())
            AddLines(e->position().Value, 0.3f, 0, 0);
    }
    // With no source of frame time dt is 0: timed marks then neither move nor expire, while marks
    // with a show time of 0 still go after one draw.
    const float dt = frameDelta_ ? frameDelta_() : 0.0f;
    // Runs from the back, so that erasing entry n does not shift the entries still to be visited.
    for (std::size_t n = timers_.size(); n-- > 0;) {
        timers_[n] -= dt;
        xPosListLocal_[n].first.x += speeds_[n] * dt;
        xPosListLocal_[n].second.x += speeds_[n] * dt;
        // Drawn before the expiry test, which is what gives a mark with a show time of 0 its
        // single frame.
        DrawLines(n);
        if (timers_[n] <= 0) {
            xPosListLocal_.erase(xPosListLocal_.begin() + static_cast<std::ptrdiff_t>(n));
            xPosListWorld_.erase(xPosListWorld_.begin() + static_cast<std::ptrdiff_t>(n));
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(n));
            speeds_.erase(speeds_.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
}

void DebugBattleAtkEffectiveArea::DrawLines(std::size_t index) {
    // Adds the difference between the camera's world and local x, which is what its parents
    // contribute. With the camera at world x 12 and local x 2, a point at 5 lands at 15. Without a
    // camera x is used as it is.
    auto relative = [this](Vector2 p) {
        if (camera_ == nullptr) return p.x;
        return (camera_->position().x + p.x) - camera_->localPosition().x;
    };
    const float left = relative(xPosListLocal_[index].first);
    const float right = relative(xPosListLocal_[index].second);
    // Stored before the port is checked, so the ends are up to date even when nothing draws them.
    xPosListWorld_[index] = {left, right};
    if (lines_ == nullptr) return;
    lines_->DrawLine({left, -20, 1}, {left, -10, 1}, {0, 0, 0});
    lines_->DrawLine({right, -20, 1}, {right, -10, 1}, {0, 0, 0});
    // A hundred level lines, 0.1 apart from -20 to -10.1, fill the space between the two uprights.
    for (int i = 0; i < 100; ++i) {
        const float h = -20.0f + 0.1f * static_cast<float>(i);
        lines_->DrawLine({left, h, 1}, {right, h, 1}, {0.56f, 1, 0.61f});
    }
}

// ---------------------------------------------------------------- unit dragger

namespace {

// Puts the unit's game data id in place of the first {0}. A unit without game data gives an empty
// id, and a text without the mark comes back unchanged.
std::string WithUnit(const char* text, const BattleEntity& unit) {
    std::string out(text);
    const auto at = out.find("{0}");
    const std::string id = unit.hasBattleGDUnit() && unit.battleGDUnit().GDUnit != nullptr ? unit.battleGDUnit().GDUnit->id : std::string();
    if (at != std::string::npos) out.replace(at, 3, id);
    return out;
}

const GameData::JsonObject::Unit* GDUnitOf(const BattleEntity& unit) {
    return unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
}

}  // namespace

// Looked up afresh on each call, so the dragger follows whatever entity the object is linked to
// now; null when there is no linker or nothing is linked.
BattleEntity* DebugUnitDragger::Unit() const {
    auto* linker = gameObject() != nullptr ? gameObject()->GetComponent<EntityLinkerComp>() : nullptr;
    return linker != nullptr ? linker->entity() : nullptr;
}

void DebugUnitDragger::Update() {
    if (ports_ == nullptr || !ports_->IsTestBuild() || gameObject() == nullptr) return;
    BattleEntity* unit = Unit();
    if (unit == nullptr || !unit->isEnabled()) return;
    if (selected_) {
        // The release is tested before the move, so on the frame the button goes up the unit keeps
        // the place it was last dragged to.
        if (ports_->RightButtonUp()) {
            selected_ = false;
        } else {
            unit->ReplacePosition(ports_->MouseFieldPoint());
        }
    } else if (ports_->RightButtonDown() && ports_->IsMouseOnUnit(*gameObject())) {
        selected_ = true;  // the drag starts next frame
    }
    // An open log window holds back the keys only; dragging above goes on.
    if (ports_->IsLogWindowOpen()) return;
    HandleKey(*unit);
}

// Applies nothing itself: the new entity carries the target's id, the type and the duration as a
// request to the battle. With castByOpponent the request also needs a caster from another team.
void DebugUnitDragger::RequestCC(BattleEntity& unit, GameEnums::CCType type, float duration, bool castByOpponent) {
    auto& battle = static_cast<BattleContext&>(unit.context());
    BattleEntity* caster = nullptr;
    if (castByOpponent) {
        const auto team = unit.hasBattleTeam() ? unit.battleTeam().Value : GameEnums::TeamType{};
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleTeam())) {
            // The first match in the group's order is taken: another team, in combat state and
            // with at least 1 HP. The group holds entities with a team, so the team is read
            // without a check.
            if (e->battleTeam().Value != team && e->isBattleUnitStateCombat() && e->hasBattleCurHP() && e->battleCurHP().Value >= 1) {
                caster = e;
                break;
            }
        }
        if (caster == nullptr) return;  // nobody of another team fights: no request
    }
    BattleEntity* request = battle.CreateEntity();
    request->AddBattleProxyCC(unit.id().Value, type, duration);
    if (caster != nullptr) request->AddBattleProxyCCCastUnitEid(caster->id().Value);
    // A curse also carries attack stats and rates. They are read from the cursed unit itself, with
    // 0 for whatever it lacks.
    if (type == GameEnums::CCType::CURSE) {
        const auto* gd = GDUnitOf(unit);
        request->AddBattleProxyCurseCastUnitData(unit.hasBattleFinalStatAD() ? unit.battleFinalStatAD().Value : 0.0f,
                                                 unit.hasBattleFinalStatAP() ? unit.battleFinalStatAP().Value : 0.0f,
                                                 gd != nullptr && gd->GetUnitStat() != nullptr ? gd->ad_rate_s() : 0.0f,
                                                 gd != nullptr && gd->GetUnitStat() != nullptr ? gd->ap_rate_s() : 0.0f);
    }
}

// The getter and the setter of a flag share one name, and the parameter types here pick the
// overload. The log text follows the new state: `stopped` once the flag is set, `resumed` once it
// is cleared.
void DebugUnitDragger::ToggleFreeze(BattleEntity& unit, bool (BattleEntity::*has)() const, void (BattleEntity::*set)(bool), const char* stopped,
                                    const char* resumed) {
    const bool now = !(unit.*has)();
    (unit.*set)(now);
    ports_->Log(WithUnit(now ? stopped : resumed, unit));
}

void DebugUnitDragger::HandleKey(BattleEntity& unit) {
    // At most one key per frame, the first of the table that is pressed.
    std::optional<DebugKey> key;
    // The order of the enum is the priority: of two keys pressed in one frame only the one with
    // the lower value counts. The values have to run from 0 to COUNT without gaps.
    for (int k = 0; k < static_cast<int>(DebugKey::COUNT) && !key; ++k)
        if (ports_->KeyDown(static_cast<DebugKey>(k))) key = static_cast<DebugKey>(k);
    // The key acts only on the unit under the pointer, so draggers on other units ignore the same
    // press.
    if (!key || !ports_->IsMouseOnUnit(*gameObject())) return;
    using GameEnums::CCType;
    const bool shift = ports_->ShiftHeld();
    auto& battle = static_cast<BattleContext&>(unit.context());
    const auto* gd = GDUnitOf(unit);
    // The steps are a tenth of the game data's values, not of the current ones, so every press
    // changes the stat by the same amount: a delay of 1.5 gives steps of 0.15. Without game data
    // the step is 0.
    const float atkDelayStep = gd != nullptr ? gd->atkDelay_s / 10.0f : 0.0f;
    const float speedStep = gd != nullptr && gd->GetUnitStat() != nullptr ? gd->speed_s() / 10.0f : 0.0f;
    const std::int64_t finalHP = unit.hasBattleFinalStatHP() ? unit.battleFinalStatHP().Value : 0;
    const std::int64_t hp = unit.hasBattleCurHP() ? unit.battleCurHP().Value : 0;
    // Rounded down: a final HP of 1234 gives 123, and one below 10 gives 0.
    const auto tenth = static_cast<std::int64_t>(std::floor(static_cast<float>(finalHP) / 10.0f));
    switch (*key) {
        case DebugKey::K:
            if (shift) {
                ports_->CreateBattleProxyDamage(unit);
            } else {
                // Writes the HP directly, with no damage request.
                unit.ReplaceBattleCurHP(0);
            }
            break;
        case DebugKey::N: ports_->ActivateTestActiveEffects(unit); break;
        case DebugKey::R: unit.ReplaceBattleActiveSkillCooltime(0.0f); break;
        case DebugKey::S: RequestCC(unit, CCType::STUN, 30); break;
        case DebugKey::U: RequestCC(unit, CCType::CURSE, 30); break;
        case DebugKey::B: RequestCC(unit, CCType::BANISH, 30); break;
        case DebugKey::E: RequestCC(unit, CCType::AIRBORNE, 1); break;
        // On the keys 1 to 3, Shift switches a test flag on the unit and the bare key requests a
        // crowd control effect.
        case DebugKey::Alpha1:
            if (shift) {
                ToggleFreeze(unit, &BattleEntity::isBattleTestUnitFreezeNormalAttack, &BattleEntity::isBattleTestUnitFreezeNormalAttack,
                             "[테스트] 유닛({0}) 의 일반 공격이 중지됩니다.", "[테스트] 유닛({0}) 의 일반 공격이 재개됩니다.");
            } else {
                RequestCC(unit, CCType::DISARM, 30);
            }
            break;
        case DebugKey::Alpha2:
            if (shift) {
                ToggleFreeze(unit, &BattleEntity::isBattleTestUnitFreezeSkillAttack, &BattleEntity::isBattleTestUnitFreezeSkillAttack,
                             "[테스트] 유닛({0}) 의 액티브 스킬이 중지됩니다.", "[테스트] 유닛({0}) 의 액티브 스킬이 재개됩니다.");
            } else {
                RequestCC(unit, CCType::SLEEP, 30);
            }
            break;
        case DebugKey::Alpha3:
            if (shift) {
                ToggleFreeze(unit, &BattleEntity::isBattleTestUnitFreezeMove, &BattleEntity::isBattleTestUnitFreezeMove,
                             "[테스트] 유닛({0}) 의 이동이 중지됩니다.", "[테스트] 유닛({0}) 의 이동이 재개됩니다.");
            } else {
                RequestCC(unit, CCType::SHRINK, 30);
            }
            break;
        case DebugKey::Alpha4: RequestCC(unit, CCType::ENLARGE, 30); break;
        case DebugKey::Alpha5: RequestCC(unit, CCType::CHARM, 30); break;
        case DebugKey::Alpha6: RequestCC(unit, CCType::PUPPET, 30); break;
        // Fear, like taunt on Minus, asks for an opposing caster, so the key does nothing while no
        // other team has a fighting unit.
        case DebugKey::Alpha7: RequestCC(unit, CCType::FEAR, 30, true); break;
        case DebugKey::Alpha8: RequestCC(unit, CCType::SHACKLE, 30); break;
        case DebugKey::Alpha9: {
            // The push has the opposite sign to the facing: -20 for a unit facing right, 20 for
            // any other, including one with no facing set.
            const bool right = unit.hasBattleFaceDir() && unit.battleFaceDir().Value == GameEnums::DirX::Right;
            battle.CreateEntity()->AddBattleProxyPush(unit.id().Value, 0.1f, right ? -20.0f : 20.0f);
            break;
        }
        case DebugKey::Minus: RequestCC(unit, CCType::TAUNT, 30, true); break;
        case DebugKey::Equals: RequestCC(unit, CCType::SILENCE, 30); break;
        case DebugKey::Backspace:
            ports_->RemoveAllCCs(unit);
            ports_->DispelUnit(unit);
            ports_->RecoveryUnit(unit);
            break;
        case DebugKey::Alpha0: ports_->AddTestBodyEffect(*gameObject()); break;
        case DebugKey::O: {
            // The rest of the unit's team drops to 0 HP; the unit itself and portals are spared. A
            // unit without a team is compared by the enum's zero value.
            const auto team = unit.hasBattleTeam() ? unit.battleTeam().Value : GameEnums::TeamType{};
            for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleTeam()))
                if (e != &unit && e->battleTeam().Value == team && !e->isBattlePortal()) e->ReplaceBattleCurHP(0);
            break;
        }
        case DebugKey::I:
            unit.ReplaceBattleFinalStatADDef(100000000.0f);
            unit.ReplaceBattleFinalStatAPDef(100000000.0f);
            break;
        case DebugKey::T:
        case DebugKey::Y: {
            // The two keys differ only in the dodge value, which is set and not added, so pressing
            // again changes nothing more.
            const float dodge = *key == DebugKey::T ? 100.0f : 10.0f;
            unit.ReplaceBattleFinalStatADDod(dodge);
            unit.ReplaceBattleFinalStatAPDod(dodge);
            break;
        }
        // Healing is left to the battle through a request entity, unlike F2, which writes the HP
        // itself.
        case DebugKey::H: battle.CreateEntity()->AddBattleProxyHeal(100, unit.id().Value, ""); break;
        case DebugKey::Semicolon: {
            const float d = unit.hasBattleFinalStatAtkDelay() ? unit.battleFinalStatAtkDelay().Value : 0.0f;
            unit.ReplaceBattleFinalStatAtkDelay(d + atkDelayStep);
            break;
        }
        case DebugKey::Quote: {
            const float d = unit.hasBattleFinalStatAtkDelay() ? unit.battleFinalStatAtkDelay().Value : 0.0f;
            // The floor keeps the delay above zero however often the key is pressed: 0.15 less a
            // step of 0.1 stays at 0.1.
            unit.ReplaceBattleFinalStatAtkDelay(std::max(0.1f, d - atkDelayStep));
            break;
        }
        case DebugKey::Period: {
            const float s = unit.hasBattleFinalStatMoveSpeed() ? unit.battleFinalStatMoveSpeed().Value : 0.0f;
            // Stops at 0, since a negative speed could otherwise build up over repeated presses.
            unit.ReplaceBattleFinalStatMoveSpeed(std::max(0.0f, s - speedStep));
            break;
        }
        case DebugKey::Slash: {
            const float s = unit.hasBattleFinalStatMoveSpeed() ? unit.battleFinalStatMoveSpeed().Value : 0.0f;
            unit.ReplaceBattleFinalStatMoveSpeed(s + speedStep);
            break;
        }
        // Never goes below 1, so this key cannot kill: with a final HP of 1000, a unit at 60 goes
        // to 1, not to -40. A unit at 0 is also set to 1.
        case DebugKey::F1: unit.ReplaceBattleCurHP(std::max<std::int64_t>(1, hp - tenth)); break;
        // Capped at the final HP: 950 of 1000 becomes 1000, not 1050.
        case DebugKey::F2: unit.ReplaceBattleCurHP(std::min(finalHP, hp + tenth)); break;
        case DebugKey::F3:
            // The component has to exist before its value is read below; the first press therefore
            // leaves 1.
            if (!unit.hasBattleTestRandomValue()) unit.AddBattleTestRandomValue(0);
            unit.ReplaceBattleTestRandomValue(unit.battleTestRandomValue().Value + 1);
            break;
        case DebugKey::X: break;
        case DebugKey::Z:
            ToggleFreeze(unit, &BattleEntity::isBattleTestUnitFreezeSkillCooltime, &BattleEntity::isBattleTestUnitFreezeSkillCooltime,
                         "[테스트] 유닛({0}) 의 스킬 사용이 중지됩니다.", "[테스트] 유닛({0}) 의 스킬 사용이 재개됩니다.");
            break;
        // The end mark of the enum, which the key loop stops short of.
        case DebugKey::COUNT: break;
    }
}

}  // namespace Views::Battle
