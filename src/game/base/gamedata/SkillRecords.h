/*
 * Stores skill data as flat rows that refer to one another by string ids and keep their enum
 * columns as text. The enum accessors hand that text to CachedParse together with a mutable
 * member, so a const row can still remember its parsed value. Passive and upper passive rows turn
 * effect ids into pointers in Customize, so their Effects lists are empty until it has run. Rows
 * that are read in groups override StaticSetupTableCache to build those lists, while attack
 * actions and their detail rows are plain rows with a string id.
 */
#pragma once
// Active skills, their effects and concepts, the skill levels by unit level, the attack actions
// that skills and attacks carry, and the passive, upper passive and global skills.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"

namespace GameData::JsonObject {

// Declared ahead because GetConcept returns a pointer to it; the full class follows further down.
class UnitActiveSkillConcept;

class UnitActiveSkill : public BaseGenWithStringID<UnitActiveSkill> {
public:
    std::string groupID;
    std::string categoryID;
    std::string conceptID;
    std::int32_t skillLv = 0;
    std::int32_t unitLv = 0;
    // The position of an action matters to the description: the second action's numbers start at
    // slot 200 and the fifth's at slot 500, which stays inside the 1000 slots of kDescSlotCount.
    std::string attackActionA, attackActionB, attackActionC, attackActionD, attackActionE;
    float triggerPct = 0;
    // Seven numbers for description slots 1 to 7. One more column would need a slot of its own,
    // and just 8 and 9 are free before the effects begin at 10.
    float valueA = 0, valueB = 0, valueC = 0, valueD = 0, valueE = 0, valueF = 0, valueG = 0;
    std::string strValueA, strValueB, strValueC, strValueD, strValueE, strValueF;
    // The macro sees only the names given here, so a new column has to be declared above and added
    // to this list as well.
    ZR_RECORD(UnitActiveSkill, groupID, categoryID, conceptID, skillLv, unitLv, attackActionA, attackActionB,
              attackActionC, attackActionD, attackActionE, triggerPct, valueA, valueB, valueC, valueD, valueE,
              valueF, valueG, strValueA, strValueB, strValueC, strValueD, strValueE, strValueF)

    static constexpr std::size_t kDescSlotCount = 1000;

    // Rows by categoryID.
    void StaticSetupTableCache(DataTable<UnitActiveSkill>& dt) const override;

    const UnitActiveSkillConcept* GetConcept() const;
    // The placeholder values of the description text: 1..7 the skill's values, from 10 the
    // effects of its effect sets, from n x 100 the numbers of its n-th attack action.
    std::vector<float> GetDescValues() const;
    // The concept's description text filled with those values.
    std::string GetDescText() const;
};

class UnitActiveSkillEffect : public BaseGenWithStringID<UnitActiveSkillEffect> {
public:
    // Several rows can carry the same effectSetID; together they form the set that a lookup by
    // this id returns.
    std::string effectSetID;
    std::string categoryID;
    std::string type;
    bool isGoodEffect = false;
    bool permanent = false;
    bool overlap = false;
    std::string target;
    std::string stat;
    std::string applyType;
    // Stays text: unlike type, target, stat and applyType, this column has no typed accessor here.
    std::string dotBase;
    float duration = 0;
    float value = 0;
    float ad_rate = 0, ap_rate = 0;
    std::string psvEffID;
    std::string effPrefab;
    ZR_RECORD(UnitActiveSkillEffect, effectSetID, categoryID, type, isGoodEffect, permanent, overlap, target, stat,
              applyType, dotBase, duration, value, ad_rate, ap_rate, psvEffID, effPrefab)

    // Rows by effectSetID.
    void StaticSetupTableCache(DataTable<UnitActiveSkillEffect>& dt) const override;

    // The parsed value is kept in type_, so code that changes the text of type after this call has
    // to deal with type_ too. The same holds for the other three accessors below.
    GameEnums::ActiveSkillEffectType Type() const {
        return CachedParse(type_, type, GameEnums::ActiveSkillEffectType::NULL_VAL);
    }
    GameEnums::EffectTarget Target() const { return CachedParse(target_, target, GameEnums::EffectTarget::NULL_VAL); }
    GameEnums::StatTypeEnum Stat() const { return CachedParse(stat_, stat, GameEnums::StatTypeEnum::NULL_VAL); }
    GameEnums::StatApplyTypeEnum ApplyType() const {
        return CachedParse(applyType_, applyType, GameEnums::StatApplyTypeEnum::NULL_VAL);
    }

    // Writes duration and value at idx and idx + 1, then, for a passive-effect row, the
    // passive effect's values; idx ends past the last slot written.
    void SetAETextByActiveEffect(std::size_t& idx, std::span<float> valueArr) const;

private:
    // Mutable because the accessors are const and still have to store their result. The four
    // members start at NULL_VAL, the same value the accessors pass to CachedParse.
    mutable GameEnums::ActiveSkillEffectType type_ = GameEnums::ActiveSkillEffectType::NULL_VAL;
    mutable GameEnums::EffectTarget target_ = GameEnums::EffectTarget::NULL_VAL;
    mutable GameEnums::StatTypeEnum stat_ = GameEnums::StatTypeEnum::NULL_VAL;
    mutable GameEnums::StatApplyTypeEnum applyType_ = GameEnums::StatApplyTypeEnum::NULL_VAL;
};

class UnitActiveSkillConcept : public BaseGenWithStringID<UnitActiveSkillConcept> {
public:
    std::string iconPath;
    ZR_RECORD(UnitActiveSkillConcept, iconPath)

    std::string NameTextID() const { return "UAN_" + id; }
    // Gives a text id, not the text itself: concept "fire" has the description id "UAD_fire" and
    // the name id "UAN_fire".
    std::string DescTextID() const { return "UAD_" + id; }
};

// The skill levels a unit has at one unit level; the table has no key.
class SkillLevelMeta : public Base {
public:
    std::int32_t unitLv = 0;
    std::int32_t activeSkillLv = 0;
    // One column for each skill number GetPsvSkillLv accepts. A fourth passive skill would need a
    // new column here and a wider range there.
    std::int32_t psvSkillLv1 = 0, psvSkillLv2 = 0, psvSkillLv3 = 0;
    ZR_RECORD(SkillLevelMeta, unitLv, activeSkillLv, psvSkillLv1, psvSkillLv2, psvSkillLv3)

    // Skill numbers 1 to 3; any other fails with std::out_of_range.
    std::int32_t GetPsvSkillLv(std::int32_t skillNo) const;
};

// ---- attack actions ----

class AttackAction : public BaseWithStringID {
public:
    std::string type;
    float splashRadius = 0;
    std::string splashRangeType;
    float peneSpeed = 0;
    float peneDist = 0;
    // Effects and crowd-control entries are lists, whereas pushID and protectorID are single ids,
    // so one action can name several of the former but at most one push and one protector.
    std::vector<std::string> aeIDs;
    std::vector<std::string> ccIDs;
    std::string pushID;
    std::string protectorID;
    std::int32_t randomSelect = 0;
    ZR_RECORD(AttackAction, type, splashRadius, splashRangeType, peneSpeed, peneDist, aeIDs, ccIDs, pushID,
              protectorID, randomSelect)

    GameEnums::AttackActionType Type() const { return CachedParse(type_, type, GameEnums::AttackActionType::NULL_VAL); }
    // Uses the same enum as the range columns of AttackAE and AttackCC, so a change to that enum
    // touches all three.
    GameEnums::EffectRangeType SplashRangeType() const {
        return CachedParse(splashRangeType_, splashRangeType, GameEnums::EffectRangeType::NULL_VAL);
    }

private:
    mutable GameEnums::AttackActionType type_ = GameEnums::AttackActionType::NULL_VAL;
    mutable GameEnums::EffectRangeType splashRangeType_ = GameEnums::EffectRangeType::NULL_VAL;
};

// Common part of the four detail rows an attack action can refer to. They name this class in
// ZR_RECORD_WITH_BASE instead of repeating its two columns.
class AttackActionDetailBase : public BaseWithStringID {
public:
    std::string aaTargetType;
    bool excludeTarget = false;
    ZR_RECORD(AttackActionDetailBase, aaTargetType, excludeTarget)

    GameEnums::AATargetType AATargetType() const {
        return CachedParse(aaTargetType_, aaTargetType, GameEnums::AATargetType::NULL_VAL);
    }
    // Goes through the parsed value rather than comparing text, so a row whose target type is
    // NULL_VAL is not a follow attack.
    bool IsFollowAttack() const { return AATargetType() == GameEnums::AATargetType::FOLLOW_ATK; }

private:
    mutable GameEnums::AATargetType aaTargetType_ = GameEnums::AATargetType::NULL_VAL;
};

// Has no duration or strength of its own and names an effect set instead, unlike AttackCC, which
// keeps chance and duration on the row.
class AttackAE : public AttackActionDetailBase {
public:
    std::string activeEffectSetID;
    std::string effectRangeType;
    float effectRadius = 0;
    ZR_RECORD_WITH_BASE(AttackAE, AttackActionDetailBase, activeEffectSetID, effectRangeType, effectRadius)

    GameEnums::EffectRangeType EffectRangeType() const {
        // The method has the same name as the enum and hides it inside the class, so the enum must
        // be written with GameEnums:: in front.
        return CachedParse(effectRangeType_, effectRangeType, GameEnums::EffectRangeType::NULL_VAL);
    }

private:
    mutable GameEnums::EffectRangeType effectRangeType_ = GameEnums::EffectRangeType::NULL_VAL;
};

// Two separate enum columns describe who is hit: effectRangeType with effectRadius for the area,
// effectTarget for the kind of target.
class AttackCC : public AttackActionDetailBase {
public:
    std::string ccType;
    float chance = 0;
    float duration = 0;
    std::string effectRangeType;
    float effectRadius = 0;
    std::string effectTarget;
    ZR_RECORD_WITH_BASE(AttackCC, AttackActionDetailBase, ccType, chance, duration, effectRangeType, effectRadius,
                        effectTarget)

    GameEnums::CCType CCType() const { return CachedParse(ccType_, ccType, GameEnums::CCType::NULL_VAL); }
    GameEnums::EffectRangeType EffectRangeType() const {
        return CachedParse(effectRangeType_, effectRangeType, GameEnums::EffectRangeType::NULL_VAL);
    }
    GameEnums::EffectTarget EffectTarget() const {
        return CachedParse(effectTarget_, effectTarget, GameEnums::EffectTarget::NULL_VAL);
    }

private:
    mutable GameEnums::CCType ccType_ = GameEnums::CCType::NULL_VAL;
    mutable GameEnums::EffectRangeType effectRangeType_ = GameEnums::EffectRangeType::NULL_VAL;
    mutable GameEnums::EffectTarget effectTarget_ = GameEnums::EffectTarget::NULL_VAL;
};

class AttackPush : public AttackActionDetailBase {
public:
    float chance = 0;
    float distance = 0;
    std::string pushType;
    ZR_RECORD_WITH_BASE(AttackPush, AttackActionDetailBase, chance, distance, pushType)

    GameEnums::UnitPushType PushType() const { return CachedParse(pushType_, pushType, GameEnums::UnitPushType::NULL_VAL); }

private:
    mutable GameEnums::UnitPushType pushType_ = GameEnums::UnitPushType::NULL_VAL;
};

// Adds numbers only. With no text enum of its own it needs no accessor or cache beyond those of
// the base.
class AttackProtector : public AttackActionDetailBase {
public:
    float chance = 0;
    std::int32_t count = 0;
    float duration = 0;
    ZR_RECORD_WITH_BASE(AttackProtector, AttackActionDetailBase, chance, count, duration)
};

// ---- passive, upper passive and global skills ----

class PassiveSkill_V3 : public BaseGenWithStringID<PassiveSkill_V3> {
public:
    std::string groupID;
    std::int32_t skillNo = 0;
    std::int32_t skillLv = 0;
    // Source ids for Effects. Changing this list after Customize does not change Effects;
    // Customize has to run again for that.
    std::vector<std::string> effectIDs;
    std::string conceptID;
    ZR_RECORD(PassiveSkill_V3, groupID, skillNo, skillLv, effectIDs, conceptID)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    // Rows by groupID.
    void StaticSetupTableCache(DataTable<PassiveSkill_V3>& dt) const override;

    // The row id of a group's level.
    static std::string LevelRowID(std::string_view groupID, std::int32_t skillLv);

    // Pointers to effect rows that this row does not own or free, so those rows must outlive it.
    // Customize assigns the whole list, so a repeated call replaces it instead of adding to it.
    std::vector<const PassiveEffect*> Effects;
};

// Resolves its effects the same way as PassiveSkill_V3, but has no skillNo column and no helper
// for building a level's row id.
class UpperPassiveSkill_V3 : public BaseGenWithStringID<UpperPassiveSkill_V3> {
public:
    std::string groupID;
    std::int32_t skillLv = 0;
    std::vector<std::string> effectIDs;
    std::string conceptID;
    ZR_RECORD(UpperPassiveSkill_V3, groupID, skillLv, effectIDs, conceptID)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    // Rows by groupID.
    void StaticSetupTableCache(DataTable<UpperPassiveSkill_V3>& dt) const override;

    // Not owned either, and filled by Customize like the list of PassiveSkill_V3.
    std::vector<const PassiveEffect*> Effects;
};

// How many passive skills a unit of a rarity has; the table has no key.
class PassiveSkillV3Count : public Base {
public:
    std::int32_t maxNo = 0;
    std::int32_t rarity = 0;
    ZR_RECORD(PassiveSkillV3Count, maxNo, rarity)
};

class GlobalSkill : public BaseWithStringID {
public:
    std::string prefabPath;
    std::string iconPath;
    float effectDelay = 0;
    // Zero or less marks an entry skill, so a row left at the default of 0 counts as one; an
    // interval of 2.5 does not.
    float triggerInterval = 0;
    float valueA = 0, valueB = 0, valueC = 0, valueD = 0, valueE = 0, valueF = 0;
    ZR_RECORD(GlobalSkill, prefabPath, iconPath, effectDelay, triggerInterval, valueA, valueB, valueC, valueD, valueE,
              valueF)

    // An entry skill fires once, when the battle starts.
    bool IsEntryTypeSkill() const { return triggerInterval <= 0; }
};

// Takes the registry by reference and adds the record types of this header to it.
void RegisterSkillRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
