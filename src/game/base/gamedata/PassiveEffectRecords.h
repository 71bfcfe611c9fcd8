/*
 * Declares the abstract record PassiveEffect, a concrete class for each kind of effect, and the
 * functions that resolve and register them. A kind adds its own data fields to those of the base,
 * reports its enum value and supplies a text id suffix. Most kinds also override Customize, the
 * step at which text keys and values are handed to the base. The base's text methods work from
 * those two lists, so texts depend on Customize having run first. Enum-like data stays in string
 * fields, and typed accessors turn it into enums, held in mutable members so that const records
 * can be queried.
 */
#pragma once
// Passive effects: the shared record PassiveEffect and its 43 kinds, one table each, found
// through the holder's effect index by effectID. Besides their data the records build the
// effect's display texts and merge effects whose short texts say the same thing.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"

namespace GameData::JsonObject {

class PassiveEffect_STAT_ValueFormat;

// Abstract: the type and the text id suffix are pure virtual, so only the kind classes can be
// created. Code that handles effects in general works with pointers to const PassiveEffect, which
// is why the text lists and enum caches below are mutable.
class PassiveEffect : public BaseGen<PassiveEffect> {
public:
    using PassiveEffectRoot = PassiveEffect;

    std::string effectID;
    std::string _effTextID;
    std::string contentType;
    std::string useType;
    std::string targetType;
    std::string familyType;
    std::string familyTypeTeam;
    std::string effApplyType;
    // Starts at 1000 rather than 0, as rangeValue does, so a record in which nothing sets the
    // field is not left with a count of zero.
    std::int32_t effApplyCount = 1000;
    std::string rangeType;
    float rangeValue = 1000.0f;
    // Names each data field declared above, but not the text lists or enum caches, which are
    // derived. The kinds use ZR_RECORD_WITH_BASE in the same way, naming PassiveEffect as base and
    // listing only their own fields. A new data field has to be added to the list as well as
    // declared.
    ZR_RECORD(PassiveEffect, effectID, _effTextID, contentType, useType, targetType, familyType, familyTypeTeam,
              effApplyType, effApplyCount, rangeType, rangeValue)

    // The number of floats in the buffer that description texts with active-effect values use.
    static constexpr std::size_t kFormatBufferSize = 1024;

    // ---- identity and enumerations ----
    const std::string& EffectID() const { return effectID; }
    // Forwards to the virtual method below, so the answer comes from the class of the record and
    // not from a data field; it needs no parsing and no cache. Inside these classes the bare name
    // PassiveEffectType means this method, so the enum has to be written with its namespace.
    GameEnums::PassiveEffectType PassiveEffectType() const { return GetPassiveEffectType(); }
    virtual GameEnums::PassiveEffectType GetPassiveEffectType() const = 0;
    // This accessor and the five after it, up to RangeType, each have a string field above and a
    // mutable enum member below. familyType is the exception among the string types: it has no
    // typed accessor, only familyTypeTeam does.
    GameEnums::PsvEffContentType ContentType() const;
    GameEnums::PsvEffUseType UseType() const;
    GameEnums::PsvEffTargetType TargetType() const;
    GameEnums::EffectTarget FamilyTypeTeam() const;
    GameEnums::PsvEffApplyType EffApplyType() const;
    GameEnums::PsvEffRangeType RangeType() const;

    // ---- classification ----
    bool IsSelfUseType() const { return UseType() == GameEnums::PsvEffUseType::SELF; }
    // Like IsSelfUseType, compares the parsed use type with exactly one enumerator, so at most one
    // of the two holds for a record.
    bool IsGlobalUseType() const { return UseType() == GameEnums::PsvEffUseType::GLOBAL; }
    bool IsPartyUseType() const;
    bool IsRegionUseType() const;
    bool IsSpecialtyUseType() const;
    bool IsOFDType() const;
    bool IsGlobalApplyType() const;

    // ---- texts ----
    std::string BasicTextID() const;
    GameEnums::PsvEffTextType GetTextType() const;
    std::string FormatTextPrefix() const;
    // Static, so the id can depend only on the prefix and key passed in; an effect's own prefix
    // comes from FormatTextPrefix.
    static std::string BuildFormatTextID(std::string_view prefix, std::string_view keyName);
    // Virtual because the key alone may not settle which format fits. PassiveEffect_STAT is the
    // one kind here that overrides it, since its format also depends on the stat and apply type.
    virtual std::string GetFormatTextIDForKey(std::string_view key) const;
    virtual std::string GetFormatTextForKey(std::string_view key) const;
    // Keys and values belong together by position: the value at index i is the one for the key at
    // index i. Both getters return references into the record, so they must not outlive it, and a
    // later SetKeysAndValuesForText changes what they show.
    const std::vector<std::string>& GetEffectKeys() const { return _keysForText; }
    // Virtual, but no kind in this header overrides it; the kinds supply their numbers through the
    // base's list instead.
    virtual const std::vector<double>& GetEffectValues() const { return _valuesForText; }
    // The first text key, or empty for a Desc effect or an effect without keys.
    std::string GetEffectMajorKey() const;
    double GetEffectMajorValue() const;
    std::string GetFormatTextIDForMajorKey() const;
    std::string GetFormatTextForMajorKey() const;
    std::string GetEffectTextHead() const;
    std::string GetEffectTextValue() const;
    std::string GetEffectTextWithoutValue(double value) const;
    // Needs no effect, only a format and a number, so it can also be used for a value that differs
    // from the record's own, such as one returned by MergeEffects.
    static std::string GetValueSignFormatted(std::string_view format, double value);
    // The full text; an empty override uses the effect's own text id. Always a value: a text id
    // without text gives the id itself.
    std::optional<std::string> GetEffectTextFull(std::string_view descTextIDToOverride = {}) const;
    // An empty id means that the effect has no active-effect set, and that is the base's answer.
    // The five kinds with an activeEffectSetID field override this to return it.
    virtual std::string GetActiveEffectSetID() const { return {}; }
    // Decided per record, not per kind: a PassiveEffect_TRIGGER with an empty activeEffectSetID
    // gives false, while one that names a set gives true.
    bool IsActiveEffectTypeText() const { return !GetActiveEffectSetID().empty(); }
    // Writes the text values, and those of the effect's active-effect set, from slot idx on;
    // idx ends past the last slot written. Writing past the array fails with std::out_of_range.
    void SetAETextByPassiveEffect(std::size_t& idx, std::span<float> valueArr) const;
    // Takes the other effect as the base type, so the two may be of different kinds; the test
    // concerns their texts, not their classes.
    bool IsTextMergableWith(const PassiveEffect& other) const;
    // Gives back the effects as non-owning pointers, each with a number beside it. The records are
    // const here, so a merged number travels in the pair and is not written to a data field. The
    // records must live as long as the result is used.
    static std::vector<std::pair<const PassiveEffect*, double>> MergeEffects(
        std::span<const PassiveEffect* const> effects);
    // Const although it changes what the text getters return, because the two lists are mutable.
    // Pass lists of equal length, since they are matched by position. They are taken by value, so
    // a caller that no longer needs its vectors can move them in.
    void SetKeysAndValuesForText(std::vector<std::string> keys, std::vector<double> values) const;
    // Pure, so each kind has to say what sets its text id apart. ZR_PE_KIND_HEAD only declares the
    // override; a kind whose definition is left out of the sources fails at link time once the
    // class is used.
    virtual std::string GetTextIDSuffix() const = 0;

    // The buffer shared by every effect's description text (text building is not re-entrant).
    static std::array<float, kFormatBufferSize>& FormatBuffer();

protected:
    // Joins the parts with "_".
    static std::string JoinSuffix(std::initializer_list<std::string_view> parts);
    // Customize helper: the text keys with the values of the named fields.
    void SetText(std::initializer_list<std::pair<const char*, double>> keysAndValues) const;

private:
    // Derived data, absent from the ZR_RECORD list: both lists are empty in a new record until
    // SetText or SetKeysAndValuesForText fills them.
    mutable std::vector<std::string> _keysForText;
    mutable std::vector<double> _valuesForText;
    // These six members mirror the string fields of the same names without the underscore. They
    // start as NULL_VAL, the value that also stands for "no enum value" in the kinds' CachedParse
    // calls, and are mutable so that the const accessors can store a parsed result.
    mutable GameEnums::PsvEffContentType contentType_ = GameEnums::PsvEffContentType::NULL_VAL;
    mutable GameEnums::PsvEffUseType useType_ = GameEnums::PsvEffUseType::NULL_VAL;
    mutable GameEnums::PsvEffTargetType targetType_ = GameEnums::PsvEffTargetType::NULL_VAL;
    mutable GameEnums::EffectTarget familyTypeTeam_ = GameEnums::EffectTarget::NULL_VAL;
    mutable GameEnums::PsvEffApplyType effApplyType_ = GameEnums::PsvEffApplyType::NULL_VAL;
    mutable GameEnums::PsvEffRangeType rangeType_ = GameEnums::PsvEffRangeType::NULL_VAL;
};

// The format in which a STAT value of one stat and apply type is shown.
class PassiveEffect_STAT_ValueFormat : public Base {
public:
    // The stat and apply type use the same field names as PassiveEffect_STAT, and together they
    // identify the format. The record derives from Base and not from PassiveEffect, so it has no
    // effectID and none of the effect text methods.
    std::string stat;
    std::string applyType;
    std::string valueFormat;
    ZR_RECORD(PassiveEffect_STAT_ValueFormat, stat, applyType, valueFormat)
};

// Supplies the two overrides that PassiveEffect leaves pure. The type is defined inline, so
// ZR_PE_KIND_HEAD(STAT) returns GameEnums::PassiveEffectType::STAT, and the argument must be
// spelled exactly like an enumerator. The suffix is only declared, so every kind needs its own
// definition. Unlike the macros for whole classes, this one stays defined after the header ends.
#define ZR_PE_KIND_HEAD(Kind)                                                                        \
    GameEnums::PassiveEffectType GetPassiveEffectType() const override {                             \
        return GameEnums::PassiveEffectType::Kind;                                                   \
    }                                                                                                \
    std::string GetTextIDSuffix() const override;

// The one kind whose display depends on another record: stat and applyType select a
// PassiveEffect_STAT_ValueFormat, which it refers to by pointer.
class PassiveEffect_STAT : public PassiveEffect {
public:
    std::string stat;
    std::string applyType;
    float value = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_STAT, PassiveEffect, stat, applyType, value)
    ZR_PE_KIND_HEAD(STAT)
    void Customize(IGameData& gameData) override;
    // Replaces the base's choice of format id, so code that asks through a PassiveEffect pointer
    // gets the id meant for this stat effect.
    std::string GetFormatTextIDForKey(std::string_view key) const override;
    // Hands over the cache, the source string and the value that marks "not parsed", in that
    // order. The typed accessors of the other kinds follow the same pattern, so a new one needs a
    // string field, a mutable enum member starting as NULL_VAL, and this call.
    GameEnums::StatTypeEnum StatType() const { return CachedParse(stat_, stat, GameEnums::StatTypeEnum::NULL_VAL); }
    GameEnums::StatApplyTypeEnum ApplyType() const {
        return CachedParse(applyType_, applyType, GameEnums::StatApplyTypeEnum::NULL_VAL);
    }
    // Null as long as no format has been assigned, so test the pointer before reading valueFormat
    // through it.
    const PassiveEffect_STAT_ValueFormat* Format() const { return _format; }

private:
    mutable GameEnums::StatTypeEnum stat_ = GameEnums::StatTypeEnum::NULL_VAL;
    mutable GameEnums::StatApplyTypeEnum applyType_ = GameEnums::StatApplyTypeEnum::NULL_VAL;
    // A plain pointer that does not own the format record, which therefore has to outlive this
    // effect. It is not mutable, unlike the enum caches, so only a non-const method such as
    // Customize can assign it.
    const PassiveEffect_STAT_ValueFormat* _format = nullptr;
};

class PassiveEffect_LASTING_HEAL : public PassiveEffect {
public:
    float interval = 0, value = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_LASTING_HEAL, PassiveEffect, interval, value)
    ZR_PE_KIND_HEAD(LASTING_HEAL)
    void Customize(IGameData& gameData) override;
};

// Both fields matter to the meaning: immuneTo names what is resisted as an ImmuneType, while
// chance is a separate number, so a record can name an immunity and still carry a chance of 0.
class PassiveEffect_IMMUNE : public PassiveEffect {
public:
    std::string immuneTo;
    float chance = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_IMMUNE, PassiveEffect, immuneTo, chance)
    ZR_PE_KIND_HEAD(IMMUNE)
    void Customize(IGameData& gameData) override;
    GameEnums::ImmuneType ImmuneTo() const { return CachedParse(immuneTo_, immuneTo, GameEnums::ImmuneType::NULL_VAL); }

private:
    mutable GameEnums::ImmuneType immuneTo_ = GameEnums::ImmuneType::NULL_VAL;
};

// Kinds with chance, value and the caster's attack scaling.
#define ZR_PE_VAMP_LIKE(Name, Kind)                                                   \
    class Name : public PassiveEffect {                                               \
    public:                                                                           \
        float chance = 0, value = 0, ad_rate = 0, ap_rate = 0;                        \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, chance, value, ad_rate, ap_rate)     \
        ZR_PE_KIND_HEAD(Kind)                                                         \
        void Customize(IGameData& gameData) override;                                 \
    };
// Each use expands to a complete class, including the closing semicolon, so none follows here. The
// two classes have the same fields but remain distinct types, because every kind has its own table
// and is registered on its own. A change to the macro's fields changes the record layout of both.
ZR_PE_VAMP_LIKE(PassiveEffect_ATK_VAMP, ATK_VAMP)
ZR_PE_VAMP_LIKE(PassiveEffect_HIT_HEAL, HIT_HEAL)

#define ZR_PE_STUN_LIKE(Name, Kind)                                \
    class Name : public PassiveEffect {                            \
    public:                                                        \
        float chance = 0, duration = 0;                            \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, chance, duration) \
        ZR_PE_KIND_HEAD(Kind)                                      \
    };
ZR_PE_STUN_LIKE(PassiveEffect_ATK_STUN, ATK_STUN)
ZR_PE_STUN_LIKE(PassiveEffect_HIT_STUN, HIT_STUN)

#define ZR_PE_CC_LIKE(Name, Kind)                                                                          \
    class Name : public PassiveEffect {                                                                    \
    public:                                                                                                \
        std::string ccType;                                                                                \
        float chance = 0, duration = 0;                                                                    \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, ccType, chance, duration)                                 \
        ZR_PE_KIND_HEAD(Kind)                                                                              \
        void Customize(IGameData& gameData) override;                                                      \
        GameEnums::CCType CCType() const { return CachedParse(ccType_, ccType, GameEnums::CCType::NULL_VAL); } \
                                                                                                           \
    private:                                                                                               \
        mutable GameEnums::CCType ccType_ = GameEnums::CCType::NULL_VAL;                                   \
    };
ZR_PE_CC_LIKE(PassiveEffect_ATK_CC, ATK_CC)
ZR_PE_CC_LIKE(PassiveEffect_HIT_CC, HIT_CC)

// Kinds with a chance only.
#define ZR_PE_CHANCE_ONLY(Name, Kind)                    \
    class Name : public PassiveEffect {                  \
    public:                                              \
        float chance = 0;                                \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, chance) \
        ZR_PE_KIND_HEAD(Kind)                            \
        void Customize(IGameData& gameData) override;    \
    };
ZR_PE_CHANCE_ONLY(PassiveEffect_ATK_ALL_REMOVE_BUFF, ATK_ALL_REMOVE_BUFF)
ZR_PE_CHANCE_ONLY(PassiveEffect_ATK_PUSH, ATK_PUSH)
ZR_PE_CHANCE_ONLY(PassiveEffect_ATK_TWICE, ATK_TWICE)

class PassiveEffect_ATK_RCVY_DSP : public PassiveEffect {
public:
    float chance = 0;
    // Kept as the raw string; RcvyDspType turns it into the enum. PassiveEffect_TRIGGER has a
    // field of the same name but also accepts it empty, which the plain CachedParse call here does
    // not provide for.
    std::string rcvyDspType;
    ZR_RECORD_WITH_BASE(PassiveEffect_ATK_RCVY_DSP, PassiveEffect, chance, rcvyDspType)
    ZR_PE_KIND_HEAD(ATK_RCVY_DSP)
    void Customize(IGameData& gameData) override;
    GameEnums::PsvEffRecoveryDispelType RcvyDspType() const {
        return CachedParse(rcvyDspType_, rcvyDspType, GameEnums::PsvEffRecoveryDispelType::NULL_VAL);
    }

private:
    mutable GameEnums::PsvEffRecoveryDispelType rcvyDspType_ = GameEnums::PsvEffRecoveryDispelType::NULL_VAL;
};

// Builds kinds that work through an active-effect set. Overriding GetActiveEffectSetID is what
// connects them to the base: a non-empty id makes IsActiveEffectTypeText true and lets
// SetAETextByPassiveEffect add the set's values after the effect's own.
#define ZR_PE_ACTIVE_EFFECT(Name, Kind)                                                 \
    class Name : public PassiveEffect {                                                 \
    public:                                                                             \
        std::string activeEffectSetID;                                                  \
        float chance = 0;                                                               \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, activeEffectSetID, chance)             \
        ZR_PE_KIND_HEAD(Kind)                                                           \
        void Customize(IGameData& gameData) override;                                   \
        std::string GetActiveEffectSetID() const override { return activeEffectSetID; } \
    };
ZR_PE_ACTIVE_EFFECT(PassiveEffect_ATK_ACTIVE_EFFECT, ATK_ACTIVE_EFFECT)
ZR_PE_ACTIVE_EFFECT(PassiveEffect_HIT_ACTIVE_EFFECT, HIT_ACTIVE_EFFECT)

// Kinds with one value.
#define ZR_PE_VALUE_ONLY(Name, Kind)                    \
    class Name : public PassiveEffect {                 \
    public:                                             \
        float value = 0;                                \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, value) \
        ZR_PE_KIND_HEAD(Kind)                           \
        void Customize(IGameData& gameData) override;   \
    };
ZR_PE_VALUE_ONLY(PassiveEffect_CC_TIME, CC_TIME)
ZR_PE_VALUE_ONLY(PassiveEffect_BUFF_TIME, BUFF_TIME)
ZR_PE_VALUE_ONLY(PassiveEffect_DEBUFF_TIME, DEBUFF_TIME)
ZR_PE_VALUE_ONLY(PassiveEffect_CRIR_DECREASE, CRIR_DECREASE)
ZR_PE_VALUE_ONLY(PassiveEffect_CRID_DECREASE, CRID_DECREASE)
ZR_PE_VALUE_ONLY(PassiveEffect_STUN_DECREASE, STUN_DECREASE)
ZR_PE_VALUE_ONLY(PassiveEffect_PUSH_DECREASE, PUSH_DECREASE)
ZR_PE_VALUE_ONLY(PassiveEffect_OFD_HP_RECOVER, OFD_HP_RECOVER)
ZR_PE_VALUE_ONLY(PassiveEffect_OFD_COOL_REDUCE, OFD_COOL_REDUCE)
ZR_PE_VALUE_ONLY(PassiveEffect_OFD_REVIVE, OFD_REVIVE)
ZR_PE_VALUE_ONLY(PassiveEffect_DECK_COOLTIME, DECK_COOLTIME)

// Kinds with a chance and a value.
#define ZR_PE_CHANCE_VALUE(Name, Kind)                          \
    class Name : public PassiveEffect {                         \
    public:                                                     \
        float chance = 0, value = 0;                            \
        ZR_RECORD_WITH_BASE(Name, PassiveEffect, chance, value) \
        ZR_PE_KIND_HEAD(Kind)                                   \
        void Customize(IGameData& gameData) override;           \
    };
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_ADD_AD, ATK_ADD_AD)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_ADD_AP, ATK_ADD_AP)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_IG_AD_DEF, ATK_IG_AD_DEF)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_IG_AP_DEF, ATK_IG_AP_DEF)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_IG_TOTAL_DEF, ATK_IG_TOTAL_DEF)
ZR_PE_CHANCE_VALUE(PassiveEffect_HIT_THORN, HIT_THORN)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_COOLTIME_RESET, ATK_COOLTIME_RESET)
ZR_PE_CHANCE_VALUE(PassiveEffect_ATK_HP_TRUE_DMG, ATK_HP_TRUE_DMG)

class PassiveEffect_GLOBAL_SKILL : public PassiveEffect {
public:
    // A reference by id, not a number for a text. This kind declares no Customize of its own,
    // unlike most others, so the id is not turned into text keys and values at that step.
    std::string globalSkillID;
    ZR_RECORD_WITH_BASE(PassiveEffect_GLOBAL_SKILL, PassiveEffect, globalSkillID)
    ZR_PE_KIND_HEAD(GLOBAL_SKILL)
};

class PassiveEffect_LEGEND : public PassiveEffect {
public:
    // Three generic numbers whose use is not fixed by this class. It declares no Customize either,
    // so they are not offered to the text methods at that step.
    float valueA = 0, valueB = 0, valueC = 0;
    std::string categoryID;
    ZR_RECORD_WITH_BASE(PassiveEffect_LEGEND, PassiveEffect, valueA, valueB, valueC, categoryID)
    ZR_PE_KIND_HEAD(LEGEND)
};

class PassiveEffect_PERSEVERE : public PassiveEffect {
public:
    float duration = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_PERSEVERE, PassiveEffect, duration)
    ZR_PE_KIND_HEAD(PERSEVERE)
    void Customize(IGameData& gameData) override;
};

// Two strings classify the reward, a type and a feature, and each has its own accessor and cache;
// value is the single amount that goes with them. Code should look at both enums before it
// interprets the amount.
class PassiveEffect_REWARD : public PassiveEffect {
public:
    std::string rewardType;
    std::string rewardFeature;
    float value = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_REWARD, PassiveEffect, rewardType, rewardFeature, value)
    ZR_PE_KIND_HEAD(REWARD)
    void Customize(IGameData& gameData) override;
    // Returns the data field itself as a float, independent of the text lists, so it can be read
    // whether or not Customize has run.
    float Value() const { return value; }
    GameEnums::PsvEffRewardFeature RewardFeature() const {
        return CachedParse(rewardFeature_, rewardFeature, GameEnums::PsvEffRewardFeature::NULL_VAL);
    }
    GameEnums::PsvEffRewardType RewardType() const {
        return CachedParse(rewardType_, rewardType, GameEnums::PsvEffRewardType::NULL_VAL);
    }

private:
    mutable GameEnums::PsvEffRewardFeature rewardFeature_ = GameEnums::PsvEffRewardFeature::NULL_VAL;
    mutable GameEnums::PsvEffRewardType rewardType_ = GameEnums::PsvEffRewardType::NULL_VAL;
};

// Joins one condition with several possible outcomes: an active-effect set, crowd control, push,
// heal, recovery or dispel, a reset and damage by HP. The outcome fields start empty, at 0 or at
// -1, so a record fills in just those it uses, and readers must test each one separately.
class PassiveEffect_TRIGGER : public PassiveEffect {
public:
    std::string conditionType;
    float conditionValue = 0;
    std::string condHPUnitType;
    // A data field of this kind. The base's IsOFDType is not virtual and is not replaced here, so
    // the two are separate questions.
    bool isOFD = false;
    std::string activeEffectSetID;
    std::string ccType;
    float ccDuration = 0;
    float pushRadius = 0;
    float healPct = 0;
    std::string rcvyDspType;
    // Starts at -1 and not 0, so an explicit 0 can be told apart from a field nobody set. The
    // field of the same name in PassiveEffect_LOSE_HP starts at 0, so one test does not suit both
    // kinds.
    float resetCool = -1;
    float hpTrueDmgPct = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_TRIGGER, PassiveEffect, conditionType, conditionValue, condHPUnitType, isOFD,
                        activeEffectSetID, ccType, ccDuration, pushRadius, healPct, rcvyDspType, resetCool,
                        hpTrueDmgPct)
    ZR_PE_KIND_HEAD(TRIGGER)
    void Customize(IGameData& gameData) override;
    // Returns an empty string for a trigger that has no set, and the base then treats the record
    // as an ordinary text effect.
    std::string GetActiveEffectSetID() const override { return activeEffectSetID; }
    // Uses the plain CachedParse because a trigger is expected to have a condition; CCType and
    // RcvyDspType below use the variant that allows an empty string.
    GameEnums::PsvEff_TRIGGER_ConditionType ConditionType() const {
        return CachedParse(conditionType_, conditionType, GameEnums::PsvEff_TRIGGER_ConditionType::NULL_VAL);
    }
    GameEnums::PsvEff_TRIGGER_CondHPUnitType CondHPUnitType() const {
        return CachedParse(condHPUnitType_, condHPUnitType, GameEnums::PsvEff_TRIGGER_CondHPUnitType::NULL_VAL);
    }
    GameEnums::CCType CCType() const {
        // An empty ccType is normal for a trigger without crowd control and gives NULL_VAL instead
        // of being parsed. Callers must therefore check for NULL_VAL before they use ccDuration.
        return CachedParseOrSentinelIfEmpty(ccType_, ccType, GameEnums::CCType::NULL_VAL);
    }
    GameEnums::PsvEffRecoveryDispelType RcvyDspType() const {
        // Works like CCType: an empty string gives NULL_VAL, meaning that this trigger has no
        // recovery or dispel outcome.
        return CachedParseOrSentinelIfEmpty(rcvyDspType_, rcvyDspType, GameEnums::PsvEffRecoveryDispelType::NULL_VAL);
    }

private:
    mutable GameEnums::PsvEff_TRIGGER_ConditionType conditionType_ = GameEnums::PsvEff_TRIGGER_ConditionType::NULL_VAL;
    mutable GameEnums::PsvEff_TRIGGER_CondHPUnitType condHPUnitType_ =
        GameEnums::PsvEff_TRIGGER_CondHPUnitType::NULL_VAL;
    mutable GameEnums::CCType ccType_ = GameEnums::CCType::NULL_VAL;
    mutable GameEnums::PsvEffRecoveryDispelType rcvyDspType_ = GameEnums::PsvEffRecoveryDispelType::NULL_VAL;
};

class PassiveEffect_NKAHO_TOKEN : public PassiveEffect {
public:
    float enlargePct = 0, summonPct = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_NKAHO_TOKEN, PassiveEffect, enlargePct, summonPct)
    ZR_PE_KIND_HEAD(NKAHO_TOKEN)
    void Customize(IGameData& gameData) override;
};

// The radius is the only number of its own; what the aura does is described by the active-effect
// set, which the base reaches through GetActiveEffectSetID.
class PassiveEffect_AURA : public PassiveEffect {
public:
    float auraRadius = 0;
    std::string activeEffectSetID;
    ZR_RECORD_WITH_BASE(PassiveEffect_AURA, PassiveEffect, auraRadius, activeEffectSetID)
    ZR_PE_KIND_HEAD(AURA)
    void Customize(IGameData& gameData) override;
    std::string GetActiveEffectSetID() const override { return activeEffectSetID; }
};

// Names a stat but no apply type, so it lacks half of the pair that identifies a
// PassiveEffect_STAT_ValueFormat, and it holds no format pointer. hpPct and value are separate
// numbers: the first belongs to the HP condition, the second to the effect.
class PassiveEffect_ATK_HP_BELOW : public PassiveEffect {
public:
    float chance = 0, hpPct = 0, value = 0;
    std::string stat;
    ZR_RECORD_WITH_BASE(PassiveEffect_ATK_HP_BELOW, PassiveEffect, chance, hpPct, value, stat)
    ZR_PE_KIND_HEAD(ATK_HP_BELOW)
    void Customize(IGameData& gameData) override;
    GameEnums::StatTypeEnum StatType() const { return CachedParse(stat_, stat, GameEnums::StatTypeEnum::NULL_VAL); }

private:
    mutable GameEnums::StatTypeEnum stat_ = GameEnums::StatTypeEnum::NULL_VAL;
};

// Pairs an HP share with an active-effect set. Its set id takes the same route through the base as
// that of an aura or a trigger.
class PassiveEffect_LOSE_HP : public PassiveEffect {
public:
    float hpPct = 0;
    std::string activeEffectSetID;
    float resetCool = 0;
    ZR_RECORD_WITH_BASE(PassiveEffect_LOSE_HP, PassiveEffect, hpPct, activeEffectSetID, resetCool)
    ZR_PE_KIND_HEAD(LOSE_HP)
    void Customize(IGameData& gameData) override;
    std::string GetActiveEffectSetID() const override { return activeEffectSetID; }
};

#undef ZR_PE_VAMP_LIKE
#undef ZR_PE_STUN_LIKE
#undef ZR_PE_CC_LIKE
#undef ZR_PE_CHANCE_ONLY
#undef ZR_PE_ACTIVE_EFFECT
#undef ZR_PE_VALUE_ONLY
#undef ZR_PE_CHANCE_VALUE

// The passive effects of the ids, in order; an id without an effect gives a null entry.
std::vector<const PassiveEffect*> ResolvePassiveEffects(const IGameData& gameData, const std::vector<std::string>& ids);

// The one registration call needed for all passive effects: it registers the STAT value format and
// 23 kinds, then calls RegisterMorePassiveEffectRecords for the rest. A new kind needs a Register
// line in one of those two functions as well as its class here.
void RegisterPassiveEffectRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
