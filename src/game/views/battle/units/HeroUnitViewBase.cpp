/*
 * Turns a hero's animation events into effects. A view registers a table of rows through AddRows;
 * when an event fires, Perform reads the row's kind, EffectFor maps its key to an effect id for
 * the bound unit's skin, and the id ends up as a body effect or as a field effect. Keys, facing
 * and position are read when the event fires, not when the handler is registered, so a view that
 * is bound again or turns round gets the current ones. The target lookups stand apart: they read
 * the battle's entities and give derived views an entity id, which ViewOf turns into a live view.
 */
#include "game/views/battle/units/HeroUnitViewBase.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/viewdata/BattleEnums.h"
#include "game/contexts/root/EntityObjectLookup.h"

namespace Views::Battle::Units {

void HeroUnitViewBase::AddRows(UnitSpineEventHandler& handler, std::span<const HeroEffectRow> rows) {
    for (const HeroEffectRow& row : rows) {
        // The handler keeps a reference to the row, not a copy, so the table behind `rows` must
        // outlive the handlers. Tables with static storage meet this; an array local to the caller
        // would leave the references dangling.
        handler.AddEventHandler(row.event, [this, &row] {
            Perform(row.first);
            Perform(row.then);
        });
    }
}

void HeroUnitViewBase::Perform(const HeroAction& action) {
    switch (action.show) {
        case HeroShow::None: break;
        case HeroShow::Body: ShowSkinBody(action.key); break;
        case HeroShow::Mirrored: ShowMirrored(action.key, action.right); break;
        case HeroShow::Field: ShowField(EffectFor(action.key)); break;
        case HeroShow::FieldMirrored: {
            const std::string left = EffectFor(action.key);
            const std::string right = EffectFor(action.right);
            ShowField(FaceDir() == GameEnums::DirX::Right ? right : left);
            break;
        }
        case HeroShow::FixedBody: ShowBody(std::string(action.key)); break;
    }
}

std::string HeroUnitViewBase::EffectFor(std::string_view key) const {
    return GetUnitSkinViewEffectForAction(std::string(key)).value_or(std::string());
}

void HeroUnitViewBase::ShowBody(const std::string& effectID) {
    AddBodyEffect(effectID, effectID, BodyEffectClearType::AfterTime, nullptr, kEffectLifeTime);
}

void HeroUnitViewBase::ShowMirrored(std::string_view left, std::string_view right) {
    const std::string leftID = EffectFor(left);
    const std::string rightID = EffectFor(right);
    ShowBody(FaceDir() == GameEnums::DirX::Right ? rightID : leftID);
}

// The place is read once, at the call, with z set to 0: a unit at local (3, 2, 7) gets its effect
// at (3, 2, 0).
void HeroUnitViewBase::ShowField(const std::string& effectID, GameEnums::DirX faceDir) {
    const Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    ShowFieldAt(effectID, {go->localPosition().x, go->localPosition().y, 0}, faceDir);
}

// The effect hangs under the view's parent, beside the unit, so `localPosition` must be in the
// parent's space. An empty id stops here, before a request is made. The request points at this
// view's battleName_.
void HeroUnitViewBase::ShowFieldAt(const std::string& effectID, Engine::Vector3 localPosition, GameEnums::DirX faceDir) {
    Engine::SceneObject* go = gameObject();
    if (services_ == nullptr || go == nullptr || effectID.empty()) return;
    SimpleEffectRequest request;
    request.effectID = effectID;
    request.battleName = &battleName_;
    request.parent = go->parent();
    request.localPosition = localPosition;
    request.faceDir = faceDir;
    request.scale = 1.0f;
    request.lifeTime = kEffectLifeTime;
    request.layerByY = false;
    services_->ShowSimpleEffect(request);
}

// A unit without a facing component counts as Left too, so the mirrored kinds then take their left
// key.
GameEnums::DirX HeroUnitViewBase::FaceDir() const {
    return entity_ != nullptr && entity_->hasBattleFaceDir() ? entity_->battleFaceDir().Value : GameEnums::DirX::Left;
}

BattleUnitView* HeroUnitViewBase::ViewOf(std::optional<std::int32_t> eid) const {
    if (!eid || battle_ == nullptr || !battle_->hasBattleObjectLookupService()) return nullptr;
    const EntityObjectLookup* lookup = battle_->ObjLookup();
    Engine::SceneObject* go = lookup != nullptr ? lookup->GetGameObject(*eid) : nullptr;
    return go != nullptr ? go->GetComponent<BattleUnitView>() : nullptr;
}

void HeroUnitViewBase::ShowOnBody(BattleUnitView& view, const std::string& effectID) {
    view.AddBodyEffect(effectID, effectID, BodyEffectClearType::AfterTime, nullptr, kEffectLifeTime);
}

std::optional<TargetRecord> HeroUnitViewBase::TriggeredSkillTarget(const BattleEntity& unitE) const {
    if (battle_ == nullptr || !unitE.hasId()) return std::nullopt;
    BattleEntity* triggered = ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(*battle_, unitE.id().Value);
    if (triggered == nullptr || !triggered->hasBattleTargetInfo()) return std::nullopt;
    return TargetRecord{triggered->battleTargetInfo().Eid, triggered->battleTargetInfo().LastPosition};
}

// The first attack that is both normal and main decides the result. If it has no target info the
// search ends with none, even when a later attack would have a target; attacks that are only one
// of the two are skipped.
std::optional<TargetRecord> HeroUnitViewBase::MainNormalAttackTarget(const BattleEntity& unitE) const {
    if (battle_ == nullptr || !unitE.hasId()) return std::nullopt;
    for (BattleEntity* attack : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(*battle_, unitE.id().Value)) {
        if (!attack->isBattleNormalAttack() || !attack->isBattleMainAttack()) continue;
        if (!attack->hasBattleTargetInfo()) return std::nullopt;
        return TargetRecord{attack->battleTargetInfo().Eid, attack->battleTargetInfo().LastPosition};
    }
    return std::nullopt;
}

Engine::ParamAnimator* HeroUnitViewBase::ControlledAnimator() const {
    return bodyAnimator_ != nullptr && bodyAnimator_->HasController() ? bodyAnimator_ : nullptr;
}

}  // namespace Views::Battle::Units
