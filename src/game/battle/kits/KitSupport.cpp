/*
 * Looks up rows, timing and effect data for the hero kits and owns the effect records they show on
 * the field. A missing skill row, timing asset or random stream raises ZRException, while a
 * missing unit row, view constants or effect asset comes back as null, empty or a fallback for the
 * caller to handle. The effect lookups all go through ViewConstantsOf. KeptEffects hands out a
 * record with Fresh, ties it to an entity in Show, and reclaims it through Forget once that entity
 * no longer shows it.
 */
#include "game/battle/kits/KitSupport.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/encoding/Utils.h"
#include "game/viewdata/EngineViewConstantService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Kits {

const GameData::JsonObject::Unit* UnitRow(const BattleEntity& unit) {
    return unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
}

const GameData::JsonObject::UnitActionValue* ActionValues(const Systems::StepContext& step, const BattleEntity& unit) {
    const auto* row = UnitRow(unit);
    if (row == nullptr || step.gameData == nullptr) return nullptr;
    // Keyed by the row's family, not by the unit's own id, so units of one family share their
    // action values.
    return step.gameData->Get<GameData::JsonObject::UnitActionValue>(row->family);
}

const GameData::JsonObject::UnitActiveSkill& CurrentSkillRow(const SkillDic& dic, const BattleEntity& unit) {
    // A unit without the component gets no special case: the search runs with an empty id and
    // fails like any unknown one. A null entry in the dictionary counts as missing too.
    const std::string id = unit.hasBattleActiveSkillCurrentID() ? unit.battleActiveSkillCurrentID().Value : std::string();
    const auto it = dic.find(id);
    if (it == dic.end() || it->second == nullptr) throw ZRException("No skill row \"" + id + "\" for the unit's kit");
    return *it->second;
}

const Views::SpineInfo& SpineOf(const BattleEntity& unit) {
    if (!unit.hasBattleUnitPropertySpineInfo() || unit.battleUnitPropertySpineInfo().Value == nullptr) {
        const auto* row = UnitRow(unit);
        // The message must work without a row as well, so the id falls back to a question mark.
        throw ZRException("The unit " + (row != nullptr ? row->id : std::string("?")) + " has no timing info");
    }
    return *unit.battleUnitPropertySpineInfo().Value;
}

Meta::IRandomService& BattleRandom(const Systems::StepContext& step) {
    if (step.random == nullptr) throw ZRException("The battle " + step.battleName + " has no random stream");
    return *step.random;
}

void AnimCommand(BattleEntity& unit, GameEnums::UnitAnimCommand command) { unit.ReplaceBattleEventUnitAnimCommand(command); }

const Meta::IViewConstantService* ViewConstantsOf(const Systems::StepContext& step) {
    return step.kitViews != nullptr ? step.kitViews->ViewConstants() : nullptr;
}

EffectGroupPtr SkillEffectGroup(const Systems::StepContext& step, const std::string& groupID, std::int32_t index) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    // Asking for the asset first turns a missing one into a quiet null; the index is not checked
    // here.
    if (constants == nullptr || !constants->HasActiveSkillEffectSO(groupID)) return nullptr;
    return Meta::GenerateEffectGroupData(*constants, groupID, index);
}

std::vector<EffectGroupPtr> AllSkillEffectGroups(const Systems::StepContext& step, const std::string& groupID) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    if (constants == nullptr || !constants->HasActiveSkillEffectSO(groupID)) return {};
    return Meta::GenerateAllEffectGroupData(*constants, groupID);
}

Vector2 GroupPoint(const Systems::StepContext& step, const Views::Effect::EditableEffectGroupData& group, Vector2 at) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    // Only y can change. For a group not based on the unit, a point (3, 1) with the spawner line
    // at 0.5 becomes (3, 0.5); without constants or a battle it stays (3, 1).
    if (group.yPosBaseType != Views::Effect::EffectPosBaseType::Unit && constants != nullptr && step.battle != nullptr)
        at.y = constants->GetSpawnerYPos(*step.battle);
    return at;
}

const Views::ActiveSkill::ActiveSkillEffectSO* SkillEffectAsset(const Systems::StepContext& step, const std::string& key) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    return constants != nullptr ? constants->GetActiveSkillEffectSO(key) : nullptr;
}

std::string SkillEffectKey(const Systems::StepContext& step, const BattleEntity& unit, const std::string& fallback) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    const auto* row = UnitRow(unit);
    if (row != nullptr && constants != nullptr && constants->HasActiveSkillEffectSO(row->viewID)) return row->viewID;
    return fallback;
}

std::int32_t PresentationPick(std::int32_t count) {
    // A count of 0 also gives 0, without a draw, so a caller with an empty list must check before
    // using the result as an index.
    return count > 1 ? Q407::Helper::Utils::RandIntIn(0, count) : 0;
}

// Both are defined here because the header only forward-declares EffectData, and destroying a
// unique_ptr to it needs the full type. The components point into these records, so this object
// has to outlive the entities that show them.
KeptEffects::KeptEffects() = default;
KeptEffects::~KeptEffects() = default;

void KeptEffects::Forget() {
    // A record whose entity is gone (or shows something else now) is no longer read.
    std::erase_if(kept_, [this](auto& k) {
        const BattleEntity* e = k.first;
        const bool gone =
            !e->isEnabled() || !e->hasBattleViewEffectData() || e->battleViewEffectData().Data != k.second.get();
        // The record is moved to the spares before its emptied slot is erased, which is what lets
        // Fresh use it again.
        if (gone) spare_.push_back(std::move(k.second));
        return gone;
    });
    // Groups are not recycled; dropping the entry just releases this object's share of the
    // pointer.
    std::erase_if(keptGroups_, [](const auto& k) {
        const BattleEntity* e = k.first;
        return !e->isEnabled() || !e->hasBattleViewEffectGroup() || e->battleViewEffectGroup().Data != k.second.get();
    });
}

std::unique_ptr<Views::Effect::EffectData> KeptEffects::Fresh() {
    // Pruning first lets a record whose entity has just gone be reused in this same call.
    Forget();
    if (spare_.empty()) return std::make_unique<Views::Effect::EffectData>();
    std::unique_ptr<Views::Effect::EffectData> data = std::move(spare_.back());
    spare_.pop_back();
    *data = Views::Effect::EffectData();
    return data;
}

BattleEntity* KeptEffects::Show(BattleContext& battle, std::unique_ptr<Views::Effect::EffectData> data, float delay) {
    Forget();
    BattleEntity* e = battle.CreateEntity();
    // The component gets the raw address before ownership moves into kept_. The record itself
    // stays put on the heap, so the address holds even when the vector grows.
    e->AddBattleViewEffectData(data.get(), delay, true);
    kept_.emplace_back(e, std::move(data));
    return e;
}

BattleEntity* KeptEffects::ShowGroup(BattleContext& battle, EffectGroupPtr group, Vector2 pos, GameEnums::DirX face) {
    if (!group) return nullptr;
    Forget();
    // Position and direction are written into the group object itself, so each showing needs its
    // own copy, as SkillEffectGroup supplies; one object shown twice would take the last position
    // for both.
    group->SetPos(pos);
    group->SetFaceDir(face);
    group->behaviorData._direction = face;
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleViewEffectGroup(group.get(), true);
    keptGroups_.emplace_back(e, std::move(group));
    return e;
}

}  // namespace Battle::Kits
