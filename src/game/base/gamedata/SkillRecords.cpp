/*
 * Produces the description text of an active skill by laying out its numbers in a fixed array of
 * slots and handing them all to the text formatter. GetDescText finds the concept's text,
 * GetDescValues fills the slots, and each effect writes its own values at a cursor passed by
 * reference, so the order of the calls decides the slot numbers. Those numbers are a contract with
 * the description texts: moving a slot changes what existing texts show. The rest groups tables by
 * key, picks passive skill levels and registers the records.
 */
#include "game/base/gamedata/SkillRecords.h"

#include "game/base/ZRException.h"
#include "game/base/json/RecordFields.h"

#include "game/base/Log.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/RecordText.h"

namespace GameData::JsonObject {
namespace {

// Throws instead of writing outside the array, naming the owning row so that bad data can be
// found. Writing a slot twice is not detected; the later value stays.
void WriteSlot(std::span<float> valueArr, std::size_t slot, float value, const std::string& owner) {
    if (slot >= valueArr.size()) {
        throw ZRException(owner + ": description slot " + std::to_string(slot) + " is past slot " +
                                std::to_string(valueArr.size() - 1));
    }
    valueArr[slot] = value;
}

// For details that an attack action names by id: a dangling id is an error here, whereas a missing
// attack action itself is skipped in GetDescValues.
template <class Detail>
const Detail& RequireDetail(const IGameData& gameData, const std::string& detailID, const std::string& skillID) {
    const Detail* detail = gameData.Get<Detail>(detailID);
    if (!detail) {
        throw ZRException("UnitActiveSkill " + skillID + ": " + std::string(Detail::ZrClassName) + " " + detailID +
                          " not found");
    }
    return *detail;
}

}  // namespace

// ---- UnitActiveSkill ----

void UnitActiveSkill::StaticSetupTableCache(DataTable<UnitActiveSkill>& dt) const {
    for (const UnitActiveSkill* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->categoryID)).push_back(row);
}

const UnitActiveSkillConcept* UnitActiveSkill::GetConcept() const {
    return GameData()->Get<UnitActiveSkillConcept>(conceptID);
}

std::vector<float> UnitActiveSkill::GetDescValues() const {
    const IGameData& gameData = *GameData();
    // Slots that nothing writes stay 0, so a text that refers to one gets 0 rather than an error.
    std::vector<float> values(kDescSlotCount, 0.0f);
    const std::string owner = "UnitActiveSkill " + id;
    const float skillValues[] = {valueA, valueB, valueC, valueD, valueE, valueF, valueG};
    // Shifted by one: valueA lands in slot 1 and valueG in slot 7. Slots 0, 8 and 9 are not
    // written.
    for (std::size_t i = 0; i < 7; ++i) values[i + 1] = skillValues[i];

    // One cursor runs through all six sets and isn't reset between them. If the first set has two
    // effects without a passive, they take slots 10 to 13 and the next set starts at 14. An empty
    // set reserves nothing, so later sets move up.
    std::size_t running = 10;
    for (const std::string* set : {&strValueA, &strValueB, &strValueC, &strValueD, &strValueE, &strValueF}) {
        if (set->empty()) continue;
        for (const UnitActiveSkillEffect* effect : gameData.GetList<UnitActiveSkillEffect>(TableKey(*set))) {
            effect->SetAETextByActiveEffect(running, values);
        }
    }

    const std::string* actions[] = {&attackActionA, &attackActionB, &attackActionC, &attackActionD, &attackActionE};
    // Each action has a block of its own fixed by its letter: A at 100, B at 200, up to E at 500.
    // An empty or unknown action leaves its block at 0 and doesn't shift the others.
    for (std::size_t n = 1; n <= 5; ++n) {
        const std::string& actionID = *actions[n - 1];
        if (actionID.empty()) continue;
        const AttackAction* action = gameData.Get<AttackAction>(actionID);
        if (!action) continue;
        const std::size_t base = n * 100;
        WriteSlot(values, base, action->splashRadius, owner);
        WriteSlot(values, base + 1, action->peneSpeed, owner);
        WriteSlot(values, base + 2, action->peneDist, owner);
        WriteSlot(values, base + 3, static_cast<float>(action->randomSelect), owner);
        if (!action->aeIDs.empty()) {
            // Each AE entry takes one slot for its radius plus those of its effects. In action A,
            // an entry with one non-passive effect fills 110 to 112, and the next entry starts at
            // 113. The entries must end before base + 40, where the CC values begin and would
            // overwrite them.
            running = base + 10;
            for (const std::string& aeID : action->aeIDs) {
                const AttackAE& ae = RequireDetail<AttackAE>(gameData, aeID, id);
                WriteSlot(values, running++, ae.effectRadius, owner);
                for (const UnitActiveSkillEffect* effect :
                     gameData.GetList<UnitActiveSkillEffect>(TableKey(ae.activeEffectSetID))) {
                    effect->SetAETextByActiveEffect(running, values);
                }
            }
        }
        if (!action->ccIDs.empty()) {
            // Three slots per entry, so the second CC of action B is at 243 to 245. Six entries
            // end at base + 57; a seventh would reach the push slots at base + 60.
            running = base + 40;
            for (const std::string& ccID : action->ccIDs) {
                const AttackCC& cc = RequireDetail<AttackCC>(gameData, ccID, id);
                WriteSlot(values, running++, cc.chance, owner);
                WriteSlot(values, running++, cc.duration, owner);
                WriteSlot(values, running++, cc.effectRadius, owner);
            }
        }
        if (!action->pushID.empty()) {
            const AttackPush& push = RequireDetail<AttackPush>(gameData, action->pushID, id);
            WriteSlot(values, base + 60, push.chance, owner);
            WriteSlot(values, base + 61, push.distance, owner);
        }
        if (!action->protectorID.empty()) {
            const AttackProtector& protector = RequireDetail<AttackProtector>(gameData, action->protectorID, id);
            WriteSlot(values, base + 70, protector.chance, owner);
            WriteSlot(values, base + 71, static_cast<float>(protector.count), owner);
            WriteSlot(values, base + 72, protector.duration, owner);
        }
    }
    return values;
}

std::string UnitActiveSkill::GetDescText() const {
    const UnitActiveSkillConcept* skillConcept = GetConcept();
    // Without a concept there is no text to fill, so this fails before any values are gathered.
    if (!skillConcept) throw ZRException("UnitActiveSkill " + id + ": UnitActiveSkillConcept " + conceptID + " not found");
    const std::vector<float> values = GetDescValues();
    // Every slot is passed on, used or not, so that the argument number equals the slot number.
    const std::vector<TextArg> args(values.begin(), values.end());
    return FormatText(GameData()->GetTextResolve(skillConcept->DescTextID()), args);
}

// ---- UnitActiveSkillEffect ----

void UnitActiveSkillEffect::StaticSetupTableCache(DataTable<UnitActiveSkillEffect>& dt) const {
    for (const UnitActiveSkillEffect* row : dt.GetRows()) {
        dt.SubListForSetup(TableKey(row->effectSetID)).push_back(row);
    }
}

// Writes from idx on and leaves idx at the next free slot, which is where the caller's next effect
// goes. It takes two slots, and more when a passive effect adds its own.
void UnitActiveSkillEffect::SetAETextByActiveEffect(std::size_t& idx, std::span<float> valueArr) const {
    const std::string owner = "UnitActiveSkillEffect " + id;
    WriteSlot(valueArr, idx, duration, owner);
    WriteSlot(valueArr, idx + 1, value, owner);
    if (GameData()->IsShowActiveSkillDescLog()) {
        ZR::Log::Debug(FormatText("{{{0}}}: {1}", {static_cast<std::int64_t>(idx), duration}));
        ZR::Log::Debug(FormatText("{{{0}}}: {1}", {static_cast<std::int64_t>(idx + 1), value}));
    }
    // Has to come before the passive effect writes, or that would overwrite the duration and value
    // just stored.
    idx += 2;
    if (Type() == GameEnums::ActiveSkillEffectType::PASSIVE_EFFECT) {
        // psvEffID is used for this effect type only. An id that finds nothing adds no slots, so
        // the effects after it follow directly.
        if (const PassiveEffect* effect = GameData()->GetPE(psvEffID)) effect->SetAETextByPassiveEffect(idx, valueArr);
    }
}

// ---- SkillLevelMeta ----

std::int32_t SkillLevelMeta::GetPsvSkillLv(std::int32_t skillNo) const {
    // Skill numbers count from 1. Any other number throws rather than passing for level 0.
    switch (skillNo) {
        case 1: return psvSkillLv1;
        case 2: return psvSkillLv2;
        case 3: return psvSkillLv3;
        default: throw ZRException("passive skill number " + std::to_string(skillNo) + " is not 1, 2 or 3");
    }
}

// ---- passive skills ----

void PassiveSkill_V3::StaticSetupTableCache(DataTable<PassiveSkill_V3>& dt) const {
    for (const PassiveSkill_V3* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->groupID)).push_back(row);
}

// The id is built, not looked up: group "ABC" at level 3 gives "ABC_LV3", without zero padding.
// Row ids in the data must follow this pattern exactly to be found.
std::string PassiveSkill_V3::LevelRowID(std::string_view groupID, std::int32_t skillLv) {
    return std::string(groupID) + "_LV" + std::to_string(skillLv);
}

void UpperPassiveSkill_V3::StaticSetupTableCache(DataTable<UpperPassiveSkill_V3>& dt) const {
    for (const UpperPassiveSkill_V3* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->groupID)).push_back(row);
}

// The same types appear in the ZR_JSON_DEFINE list below; add a new record to both.
void RegisterSkillRecords(RecordRegistry& registry) {
    registry.Register<UnitActiveSkill>();
    registry.Register<UnitActiveSkillEffect>();
    registry.Register<UnitActiveSkillConcept>();
    registry.Register<SkillLevelMeta>();
    registry.Register<AttackAction>();
    registry.Register<AttackActionDetailBase>();
    registry.Register<AttackAE>();
    registry.Register<AttackCC>();
    registry.Register<AttackPush>();
    registry.Register<AttackProtector>();
    registry.Register<PassiveSkill_V3>();
    registry.Register<UpperPassiveSkill_V3>();
    registry.Register<PassiveSkillV3Count>();
    registry.Register<GlobalSkill>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of SkillRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::UnitActiveSkill)
ZR_JSON_DEFINE(GameData::JsonObject::UnitActiveSkillEffect)
ZR_JSON_DEFINE(GameData::JsonObject::UnitActiveSkillConcept)
ZR_JSON_DEFINE(GameData::JsonObject::SkillLevelMeta)
ZR_JSON_DEFINE(GameData::JsonObject::AttackAction)
ZR_JSON_DEFINE(GameData::JsonObject::AttackActionDetailBase)
ZR_JSON_DEFINE(GameData::JsonObject::AttackAE)
ZR_JSON_DEFINE(GameData::JsonObject::AttackCC)
ZR_JSON_DEFINE(GameData::JsonObject::AttackPush)
ZR_JSON_DEFINE(GameData::JsonObject::AttackProtector)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveSkill_V3)
ZR_JSON_DEFINE(GameData::JsonObject::UpperPassiveSkill_V3)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveSkillV3Count)
ZR_JSON_DEFINE(GameData::JsonObject::GlobalSkill)
