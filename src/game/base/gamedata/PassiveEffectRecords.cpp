/*
 * Builds the display texts of passive effects and the text-ID suffix of each kind. At load a
 * kind's Customize hands SetText an ordered list of keys and numbers; the base class later turns
 * the keys into format-text IDs, looks up the formats and fills them. The prefix of the text ID
 * decides between two forms: a name with one major value, or a description that takes the whole
 * list. Descriptions with an active effect set also collect the numbers of that set's effects
 * through one shared buffer. The order of the pairs given to SetText therefore decides which
 * placeholder gets which number.
 */
#include "game/base/gamedata/PassiveEffectRecords.h"

#include "game/base/ZRException.h"
#include "game/base/json/RecordFields.h"

#include <cmath>

#include "game/base/Log.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/RecordText.h"
#include "game/base/gamedata/SkillRecords.h"

namespace GameData::JsonObject {

using GameEnums::PsvEffUseType;

// ---- enumerations and classification ----

GameEnums::PsvEffContentType PassiveEffect::ContentType() const {
    return CachedParse(contentType_, contentType, GameEnums::PsvEffContentType::NULL_VAL);
}
GameEnums::PsvEffUseType PassiveEffect::UseType() const {
    return CachedParse(useType_, useType, PsvEffUseType::NULL_VAL);
}
GameEnums::PsvEffTargetType PassiveEffect::TargetType() const {
    return CachedParse(targetType_, targetType, GameEnums::PsvEffTargetType::NULL_VAL);
}
GameEnums::EffectTarget PassiveEffect::FamilyTypeTeam() const {
    return CachedParse(familyTypeTeam_, familyTypeTeam, GameEnums::EffectTarget::NULL_VAL);
}
GameEnums::PsvEffApplyType PassiveEffect::EffApplyType() const {
    // This field and rangeType may be empty in a row, which reads as NULL_VAL; the enumerations
    // above use the plain CachedParse.
    return CachedParseOrSentinelIfEmpty(effApplyType_, effApplyType, GameEnums::PsvEffApplyType::NULL_VAL);
}
GameEnums::PsvEffRangeType PassiveEffect::RangeType() const {
    return CachedParseOrSentinelIfEmpty(rangeType_, rangeType, GameEnums::PsvEffRangeType::NULL_VAL);
}

// Tests a closed range of numeric values, so the answer depends on the order of the members in
// PsvEffUseType. A member added between the two ends counts as a party type without a change here.
bool PassiveEffect::IsPartyUseType() const {
    const auto v = static_cast<std::int32_t>(UseType());
    return v >= static_cast<std::int32_t>(PsvEffUseType::PARTY_ALL) &&
           v <= static_cast<std::int32_t>(PsvEffUseType::RS_OUTLAW_SPT);
}
// Shares its upper end with IsPartyUseType and differs only in where the range starts; moving
// RS_OUTLAW_SPT in the enumeration changes both.
bool PassiveEffect::IsRegionUseType() const {
    const auto v = static_cast<std::int32_t>(UseType());
    return v >= static_cast<std::int32_t>(PsvEffUseType::R_ROYAL) &&
           v <= static_cast<std::int32_t>(PsvEffUseType::RS_OUTLAW_SPT);
}
// The members are compared one by one, so unlike the two range tests this one does not depend on
// their order, but a new specialty must be added by hand.
bool PassiveEffect::IsSpecialtyUseType() const {
    const auto u = UseType();
    return u == PsvEffUseType::S_TNK || u == PsvEffUseType::S_FLEX || u == PsvEffUseType::S_SPT;
}
bool PassiveEffect::IsOFDType() const {
    using T = GameEnums::PassiveEffectType;
    const auto t = GetPassiveEffectType();
    return t == T::OFD_REVIVE || t == T::OFD_HP_RECOVER || t == T::OFD_COOL_REDUCE;
}
// Covers the three OFD kinds and TRIGGER, so a kind added to IsOFDType becomes global as well.
bool PassiveEffect::IsGlobalApplyType() const {
    return IsOFDType() || GetPassiveEffectType() == GameEnums::PassiveEffectType::TRIGGER;
}

// ---- texts ----

std::string PassiveEffect::BasicTextID() const {
    // The placeholder starts with none of the prefixes GetTextType looks for, so an effect without
    // a text ID is treated as a description.
    return _effTextID.empty() ? std::string("PE_TEXT_ID_UNDEFINED") : _effTextID;
}

// Classifies by the start of the text ID alone, with case respected: "UPD_X" is a name, "upd_X"
// and "X_UPD_" are descriptions. The major key, the major value and merging all depend on this
// answer.
GameEnums::PsvEffTextType PassiveEffect::GetTextType() const {
    const std::string id = BasicTextID();
    for (std::string_view prefix : {"UPD_", "GPD_", "ERSD_", "ERBD_"}) {
        if (id.starts_with(prefix)) return GameEnums::PsvEffTextType::Name;
    }
    return GameEnums::PsvEffTextType::Desc;
}

std::string PassiveEffect::FormatTextPrefix() const { return "PEF_" + ZR::EnumToString(GetPassiveEffectType()); }

// Only the key is put in upper case; the prefix is taken as it is. For a TRIGGER effect the key
// "healPct" gives "PEF_TRIGGER_HEALPCT".
std::string PassiveEffect::BuildFormatTextID(std::string_view prefix, std::string_view keyName) {
    return std::string(prefix) + "_" + ToUpperAscii(keyName);
}

std::string PassiveEffect::GetFormatTextIDForKey(std::string_view key) const {
    return BuildFormatTextID(FormatTextPrefix(), key);
}

std::string PassiveEffect::GetFormatTextForKey(std::string_view key) const {
    return GameData()->GetTextResolve(GetFormatTextIDForKey(key));
}

// The major key is the first pair the kind passed to SetText. ATK_VAMP lists chance before value,
// so its major key is "chance". Descriptions have none and give an empty text.
std::string PassiveEffect::GetEffectMajorKey() const {
    if (GetTextType() == GameEnums::PsvEffTextType::Desc || _keysForText.empty()) return {};
    return _keysForText.front();
}

// Follows the same rule as GetEffectMajorKey, so key and value belong to the same pair. Zero
// stands for a description or an empty list as well as for a real zero.
double PassiveEffect::GetEffectMajorValue() const {
    const auto& values = GetEffectValues();
    if (GetTextType() == GameEnums::PsvEffTextType::Desc || values.empty()) return 0;
    return values.front();
}

std::string PassiveEffect::GetFormatTextIDForMajorKey() const { return GetFormatTextIDForKey(GetEffectMajorKey()); }

std::string PassiveEffect::GetFormatTextForMajorKey() const {
    return GameData()->GetTextResolve(GetFormatTextIDForMajorKey());
}

std::string PassiveEffect::GetEffectTextHead() const {
    if (GetTextType() == GameEnums::PsvEffTextType::Name) return GameData()->GetTextResolve(BasicTextID());
    // A description has no separate head, so the caller gets a marker that names the kind instead
    // of an empty text.
    return "NO_HEAD:" + ZR::EnumToString(GetPassiveEffectType());
}

std::string PassiveEffect::GetEffectTextValue() const {
    if (GetTextType() == GameEnums::PsvEffTextType::Name) {
        return GetValueSignFormatted(GetFormatTextForMajorKey(), GetEffectMajorValue());
    }
    return "NO_VALUE:" + ZR::EnumToString(GetPassiveEffectType());
}

// The caller supplies the number in place of the effect's own major value, for instance the sum
// that MergeEffects returns with the kept effect. The format still comes from this effect's major
// key.
std::string PassiveEffect::GetEffectTextWithoutValue(double value) const {
    if (GetTextType() == GameEnums::PsvEffTextType::Name) {
        return GetValueSignFormatted(GetFormatTextForMajorKey(), value);
    }
    return "NO_VALUE:" + ZR::EnumToString(GetPassiveEffectType());
}

// Fills the format with the magnitude only, so a sign has to be part of the format text: with
// "-{0}" the value -5 gives "-5" and not "--5". If the format cannot be filled, the fallback shows
// the signed number between asterisks, as in "*-5*".
std::string PassiveEffect::GetValueSignFormatted(std::string_view format, double value) {
    const TextArg magnitude[] = {std::fabs(value)};
    if (auto text = TryFormatText(format, magnitude)) return *text;
    const TextArg signedValue[] = {value};
    return FormatText("*{0:0.###}*", signedValue);
}

// One buffer serves all effects and lives as long as the program. Its contents hold only until the
// next text is built, so callers must copy what they need and must not overlap in their use of it.
std::array<float, PassiveEffect::kFormatBufferSize>& PassiveEffect::FormatBuffer() {
    static std::array<float, kFormatBufferSize> buffer{};
    return buffer;
}

// Names are put together from head and value, descriptions by filling one format with all
// arguments. A non-empty override ID forces the description form, even for an effect whose own ID
// marks it as a name.
std::optional<std::string> PassiveEffect::GetEffectTextFull(std::string_view descTextIDToOverride) const {
    auto type = GetTextType();
    if (type == GameEnums::PsvEffTextType::Name && !descTextIDToOverride.empty()) {
        type = GameEnums::PsvEffTextType::Desc;
    }
    if (type == GameEnums::PsvEffTextType::Name) {
        std::string concat = GameData()->GetTextResolve("PE_WORD_TYPE_CONCAT");
        // Getting the ID back is taken to mean that the text is absent; the built-in pattern then
        // puts the head, a space and the value.
        if (concat == "PE_WORD_TYPE_CONCAT") concat = "{0} {1}";
        return FormatText(concat, {GetEffectTextHead(), GetEffectTextValue()});
    }
    const std::string textID = descTextIDToOverride.empty() ? BasicTextID() : std::string(descTextIDToOverride);
    const std::string format = GameData()->GetTextResolve(textID);
    std::vector<TextArg> args;
    // Without an active effect set the arguments are finished texts, each made with the format of
    // its own key. With keys chance and value, {0} receives the formatted chance and {1} the
    // formatted value.
    if (GetActiveEffectSetID().empty()) {
        const auto& values = GetEffectValues();
        // Both lengths are checked because the values come from GetEffectValues and need not match
        // the keys in number; surplus entries on either side are left out.
        for (std::size_t i = 0; i < _keysForText.size() && i < values.size(); ++i) {
            args.emplace_back(GetValueSignFormatted(GetFormatTextForKey(_keysForText[i]), values[i]));
        }
    } else {
        // Slots not written by this effect read 0, not what an earlier text left there.
        auto& buffer = FormatBuffer();
        buffer.fill(0.0f);
        std::size_t cursor = 0;
        // In this branch the arguments are plain numbers: the effect's own values fill the first
        // slots and those of the set's effects follow. The format text has to number its
        // placeholders in that order.
        SetAETextByPassiveEffect(cursor, buffer);
        // The whole buffer is passed, not just the slots up to the cursor, so a placeholder beyond
        // the written ones still has an argument.
        args.assign(buffer.begin(), buffer.end());
    }
    return FormatText(format, args);
}

// Writes from idx onwards and leaves idx at the next free slot, so that several effects can fill
// one array in turn. The caller sets the starting index and owns the array.
void PassiveEffect::SetAETextByPassiveEffect(std::size_t& idx, std::span<float> valueArr) const {
    const bool log = GameData()->IsShowActiveSkillDescLog();
    const auto& values = GetEffectValues();
    for (std::size_t i = 0; i < _keysForText.size() && i < values.size(); ++i) {
        // Checked before each write, so an effect with too many values stops with its ID in the
        // message instead of writing past the array.
        if (idx >= valueArr.size()) {
            throw ZRException("passive effect " + effectID + ": text value slot " + std::to_string(idx) +
                                    " is past the end");
        }
        valueArr[idx] = static_cast<float>(values[i]);
        // The slot is read back for the log, so the line shows the number after it was narrowed to
        // float. The doubled braces print as literal ones: slot 2 appears as "{2}".
        if (log) {
            ZR::Log::Debug(FormatText("{{{0}}}: {1}={2}", {static_cast<std::int64_t>(idx), _keysForText[i],
                                                          static_cast<double>(valueArr[idx])}));
        }
        ++idx;
    }
    const std::string setID = GetActiveEffectSetID();
    // An effect without a set ends here, having written only its own values.
    if (setID.empty()) return;
    for (const UnitActiveSkillEffect* effect : GameData()->GetList<UnitActiveSkillEffect>(TableKey(setID))) {
        // The set's effects continue at the same cursor in list order. With two values of its own
        // starting at slot 0, the first active effect begins at slot 2.
        effect->SetAETextByActiveEffect(idx, valueArr);
    }
}

// Two effects merge if they share both the name text and the format of the major value, so one
// line can show their sum. Descriptions do not merge, not even two with the same ID.
bool PassiveEffect::IsTextMergableWith(const PassiveEffect& other) const {
    return GetTextType() == GameEnums::PsvEffTextType::Name && other.GetTextType() == GameEnums::PsvEffTextType::Name &&
           BasicTextID() == other.BasicTextID() && GetFormatTextIDForMajorKey() == other.GetFormatTextIDForMajorKey();
}

// Keeps the first effect of each mergeable group, in order of first appearance, with the sum of
// the major values. Name effects A = 5, B = 3 and another A = 2 give A with 7 and B with 3. The
// pointers are those passed in, and the rows themselves stay unchanged.
std::vector<std::pair<const PassiveEffect*, double>> PassiveEffect::MergeEffects(
    std::span<const PassiveEffect* const> effects) {
    std::vector<std::pair<const PassiveEffect*, double>> kept;
    for (const PassiveEffect* effect : effects) {
        if (!effect) continue;
        bool merged = false;
        for (auto& [keptEffect, sum] : kept) {
            // Comparing with the first effect of a group is enough, because the test rests on
            // equal texts and so holds for the whole group.
            if (keptEffect->IsTextMergableWith(*effect)) {
                sum += effect->GetEffectMajorValue();
                merged = true;
                break;
            }
        }
        // Descriptions arrive here each on their own and are kept with the value 0.
        if (!merged) kept.emplace_back(effect, effect->GetEffectMajorValue());
    }
    return kept;
}

// Both lists are replaced together, since position i in one belongs to position i in the other.
// The method is const, so it can also be called on a row reached through a const pointer.
void PassiveEffect::SetKeysAndValuesForText(std::vector<std::string> keys, std::vector<double> values) const {
    _keysForText = std::move(keys);
    _valuesForText = std::move(values);
}

std::string PassiveEffect::JoinSuffix(std::initializer_list<std::string_view> parts) {
    std::string out;
    // The flag, rather than a test for empty output, keeps the separator after an empty first
    // part. Empty parts are not dropped: "A", "" and "B" give "A__B", so a text ID must carry the
    // same double underscore.
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += '_';
        out += part;
        first = false;
    }
    return out;
}

// Splits the pairs into two parallel lists and copies the keys. The order given by the caller
// becomes the slot order in descriptions, and the first pair becomes the major one.
void PassiveEffect::SetText(std::initializer_list<std::pair<const char*, double>> keysAndValues) const {
    std::vector<std::string> keys;
    std::vector<double> values;
    for (const auto& [key, value] : keysAndValues) {
        keys.emplace_back(key);
        values.push_back(value);
    }
    SetKeysAndValuesForText(std::move(keys), std::move(values));
}

// The result has one entry for each ID, in the same order and with repeated IDs repeated, so
// effects[i] belongs to ids[i].
std::vector<const PassiveEffect*> ResolvePassiveEffects(const IGameData& gameData, const std::vector<std::string>& ids) {
    std::vector<const PassiveEffect*> effects;
    effects.reserve(ids.size());
    for (const std::string& id : ids) effects.push_back(gameData.GetPE(id));
    return effects;
}

// ---- the kinds: text keys at load and text-id suffixes ----

namespace {
// The first marker is the suffix of kinds that form none from their fields; the second is for rows
// in which none of the fields that select a suffix is set.
constexpr const char* kNotDefined = "NOT_DEFINED";
constexpr const char* kInvalidSuffix = "INVALID_SUFFIX";
}  // namespace

// Reads the effApplyCount member of whichever class uses it, as a double for SetText. It is
// undefined again after the last kind.
#define ZR_EAC static_cast<double>(effApplyCount)

void PassiveEffect_STAT::Customize(IGameData& gameData) {
    SetText({{"value", value}});
    // The value-format table has no key: its rows are searched in order.
    _format = nullptr;
    for (const auto* f : gameData.GetList<PassiveEffect_STAT_ValueFormat>()) {
        // The first row that agrees in both stat and applyType wins; later duplicates have no
        // effect.
        if (f->stat == stat && f->applyType == applyType) {
            _format = f;
            break;
        }
    }
}
std::string PassiveEffect_STAT::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, stat}); }
// Puts stat and applyType between the prefix and the key, so that each combination can have its
// own format. Only the key is put in upper case, so both fields enter the ID as the row spells
// them. The joined temporary lives until the call has built its result.
std::string PassiveEffect_STAT::GetFormatTextIDForKey(std::string_view key) const {
    return BuildFormatTextID(JoinSuffix({FormatTextPrefix(), stat, applyType}), key);
}

// The interval comes first and is therefore the major value; the healing value is {1} in a
// description.
void PassiveEffect_LASTING_HEAL::Customize(IGameData&) { SetText({{"interval", interval}, {"value", value}}); }
std::string PassiveEffect_LASTING_HEAL::GetTextIDSuffix() const { return kNotDefined; }

void PassiveEffect_IMMUNE::Customize(IGameData&) { SetText({{"chance", chance}}); }
std::string PassiveEffect_IMMUNE::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, immuneTo}); }

void PassiveEffect_ATK_VAMP::Customize(IGameData&) {
    SetText({{"chance", chance}, {"value", value}, {"effApplyCount", ZR_EAC}});
}
std::string PassiveEffect_ATK_VAMP::GetTextIDSuffix() const {
    // The parts are the row's own texts, not parsed names. An empty effApplyType leaves a trailing
    // underscore.
    return JoinSuffix({contentType, useType, targetType, effApplyType});
}

void PassiveEffect_HIT_HEAL::Customize(IGameData&) { SetText({{"chance", chance}, {"value", value}}); }
std::string PassiveEffect_HIT_HEAL::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, targetType}); }

std::string PassiveEffect_ATK_STUN::GetTextIDSuffix() const { return kNotDefined; }
std::string PassiveEffect_HIT_STUN::GetTextIDSuffix() const { return kNotDefined; }

void PassiveEffect_ATK_CC::Customize(IGameData&) {
    SetText({{"chance", chance}, {"duration", duration}, {"effApplyCount", ZR_EAC}});
}
std::string PassiveEffect_ATK_CC::GetTextIDSuffix() const {
    // The crowd-control type is part of the suffix, so effects that differ only in ccType get
    // different text IDs.
    return JoinSuffix({contentType, useType, ccType, targetType, effApplyType});
}
void PassiveEffect_HIT_CC::Customize(IGameData&) {
    SetText({{"chance", chance}, {"duration", duration}, {"effApplyCount", ZR_EAC}});
}
std::string PassiveEffect_HIT_CC::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, ccType, targetType, effApplyType});
}

void PassiveEffect_ATK_ALL_REMOVE_BUFF::Customize(IGameData&) { SetText({{"chance", chance}}); }
std::string PassiveEffect_ATK_ALL_REMOVE_BUFF::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, targetType});
}
void PassiveEffect_ATK_PUSH::Customize(IGameData&) { SetText({{"chance", chance}}); }
std::string PassiveEffect_ATK_PUSH::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, targetType}); }
void PassiveEffect_ATK_TWICE::Customize(IGameData&) { SetText({{"chance", chance}}); }
std::string PassiveEffect_ATK_TWICE::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, targetType}); }

// There is no chance in this list, so the apply count takes slot 0 here, while it is slot 2 for
// ATK_CC.
void PassiveEffect_ATK_RCVY_DSP::Customize(IGameData&) { SetText({{"effApplyCount", ZR_EAC}}); }
std::string PassiveEffect_ATK_RCVY_DSP::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, rcvyDspType, targetType, effApplyType});
}

void PassiveEffect_ATK_ACTIVE_EFFECT::Customize(IGameData&) {
    // The two own values take slots 0 and 1; when the effect reports an active effect set, that
    // set's numbers start at slot 2.
    SetText({{"chance", chance}, {"effApplyCount", ZR_EAC}});
}
std::string PassiveEffect_ATK_ACTIVE_EFFECT::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, activeEffectSetID, targetType, effApplyType});
}
void PassiveEffect_HIT_ACTIVE_EFFECT::Customize(IGameData&) {
    SetText({{"chance", chance}, {"effApplyCount", ZR_EAC}});
}
std::string PassiveEffect_HIT_ACTIVE_EFFECT::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, activeEffectSetID, targetType, effApplyType});
}

// Shared bodies for kinds with a single value. The macros use the members by name, so the class
// must have value, or contentType and useType, under just these names.
#define ZR_PE_VALUE_TEXT(Name)                                              \
    void Name::Customize(IGameData&) { SetText({{"value", value}}); }
#define ZR_PE_SUFFIX_CONTENT_USE(Name) \
    std::string Name::GetTextIDSuffix() const { return JoinSuffix({contentType, useType}); }
#define ZR_PE_SUFFIX_NOT_DEFINED(Name) \
    std::string Name::GetTextIDSuffix() const { return kNotDefined; }

// Each kind below pairs the value macro with one of the two suffix macros. The four DECREASE kinds
// use the fixed marker, the others contentType and useType.
ZR_PE_VALUE_TEXT(PassiveEffect_CC_TIME)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_CC_TIME)
ZR_PE_VALUE_TEXT(PassiveEffect_BUFF_TIME)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_BUFF_TIME)
ZR_PE_VALUE_TEXT(PassiveEffect_DEBUFF_TIME)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_DEBUFF_TIME)
ZR_PE_VALUE_TEXT(PassiveEffect_CRIR_DECREASE)
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_CRIR_DECREASE)
ZR_PE_VALUE_TEXT(PassiveEffect_CRID_DECREASE)
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_CRID_DECREASE)
ZR_PE_VALUE_TEXT(PassiveEffect_STUN_DECREASE)
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_STUN_DECREASE)
ZR_PE_VALUE_TEXT(PassiveEffect_PUSH_DECREASE)
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_PUSH_DECREASE)
ZR_PE_VALUE_TEXT(PassiveEffect_OFD_HP_RECOVER)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_OFD_HP_RECOVER)
ZR_PE_VALUE_TEXT(PassiveEffect_OFD_COOL_REDUCE)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_OFD_COOL_REDUCE)
ZR_PE_VALUE_TEXT(PassiveEffect_OFD_REVIVE)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_OFD_REVIVE)
ZR_PE_VALUE_TEXT(PassiveEffect_DECK_COOLTIME)
ZR_PE_SUFFIX_CONTENT_USE(PassiveEffect_DECK_COOLTIME)

#define ZR_PE_CHANCE_VALUE_COUNT(Name)                                                      \
    void Name::Customize(IGameData&) {                                                      \
        SetText({{"chance", chance}, {"value", value}, {"effApplyCount", ZR_EAC}});         \
    }                                                                                       \
    std::string Name::GetTextIDSuffix() const {                                             \
        return JoinSuffix({contentType, useType, targetType, effApplyType});                \
    }
#define ZR_PE_CHANCE_VALUE_TARGET(Name)                                                           \
    void Name::Customize(IGameData&) { SetText({{"chance", chance}, {"value", value}}); }         \
    std::string Name::GetTextIDSuffix() const { return JoinSuffix({contentType, useType, targetType}); }

ZR_PE_CHANCE_VALUE_COUNT(PassiveEffect_ATK_ADD_AD)
ZR_PE_CHANCE_VALUE_COUNT(PassiveEffect_ATK_ADD_AP)
ZR_PE_CHANCE_VALUE_COUNT(PassiveEffect_HIT_THORN)
ZR_PE_CHANCE_VALUE_COUNT(PassiveEffect_ATK_COOLTIME_RESET)
ZR_PE_CHANCE_VALUE_TARGET(PassiveEffect_ATK_IG_AD_DEF)
ZR_PE_CHANCE_VALUE_TARGET(PassiveEffect_ATK_IG_AP_DEF)
ZR_PE_CHANCE_VALUE_TARGET(PassiveEffect_ATK_IG_TOTAL_DEF)
ZR_PE_CHANCE_VALUE_TARGET(PassiveEffect_ATK_HP_TRUE_DMG)

ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_GLOBAL_SKILL)
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_LEGEND)

void PassiveEffect_PERSEVERE::Customize(IGameData&) { SetText({{"duration", duration}}); }
ZR_PE_SUFFIX_NOT_DEFINED(PassiveEffect_PERSEVERE)

void PassiveEffect_REWARD::Customize(IGameData&) { SetText({{"value", value}}); }
std::string PassiveEffect_REWARD::GetTextIDSuffix() const {
    // The reward feature and type take the place of useType, which is left out of this suffix.
    return JoinSuffix({contentType, rewardFeature, rewardType});
}

// Picks one payload for the text by fixed priority: active effect set, crowd control, push, heal,
// recovery or dispel, cooldown reset, true damage. At most one branch runs, so a row with both a
// set and a healPct shows no healPct. In every branch conditionValue comes first and is the major
// value.
void PassiveEffect_TRIGGER::Customize(IGameData&) {
    // The two optional enumerations are parsed here, so a bad name fails the load.
    const auto cc = CCType();
    const auto rd = RcvyDspType();
    if (!activeEffectSetID.empty()) {
        // The set's own numbers are not listed here; SetAETextByPassiveEffect appends them after
        // these two.
        SetText({{"conditionValue", conditionValue}, {"effApplyCount", ZR_EAC}});
    } else if (cc != GameEnums::CCType::NULL_VAL) {
        SetText({{"conditionValue", conditionValue}, {"ccDuration", ccDuration}, {"effApplyCount", ZR_EAC}});
    } else if (pushRadius != 0) {
        SetText({{"conditionValue", conditionValue}, {"pushRadius", pushRadius}, {"effApplyCount", ZR_EAC}});
    } else if (healPct != 0) {
        SetText({{"conditionValue", conditionValue}, {"healPct", healPct}, {"effApplyCount", ZR_EAC}});
    } else if (rd != GameEnums::PsvEffRecoveryDispelType::NULL_VAL) {
        SetText({{"conditionValue", conditionValue}, {"effApplyCount", ZR_EAC}});
    } else if (resetCool >= 0) {
        // A resetCool of 0 reaches this branch too and only a negative one counts as absent,
        // whereas for pushRadius and healPct 0 means absent.
        SetText({{"conditionValue", conditionValue}, {"resetCool", resetCool}, {"effApplyCount", ZR_EAC}});
    } else if (hpTrueDmgPct >= 0) {
        SetText({{"conditionValue", conditionValue}, {"hpTrueDmgPct", hpTrueDmgPct}, {"effApplyCount", ZR_EAC}});
    }
}

// Goes through the payloads in the same order as Customize, so a new payload needs the same place
// in both methods.
std::string PassiveEffect_TRIGGER::GetTextIDSuffix() const {
    if (!activeEffectSetID.empty()) {
        return JoinSuffix({contentType, useType, conditionType, activeEffectSetID, effApplyType});
    }
    if (CCType() != GameEnums::CCType::NULL_VAL) {
        // Uses the name of the parsed member. The temporary string outlives the call to
        // JoinSuffix, which copies its parts.
        return JoinSuffix({contentType, useType, conditionType, ZR::EnumToString(CCType()), effApplyType});
    }
    // Payloads that are plain numbers get a fixed word as their part. With the fields A, B, C and
    // D, a heal gives "A_B_C_heal_D"; the amount itself is not in the ID.
    if (pushRadius != 0) return JoinSuffix({contentType, useType, conditionType, "push", effApplyType});
    if (healPct != 0) return JoinSuffix({contentType, useType, conditionType, "heal", effApplyType});
    if (!rcvyDspType.empty()) return JoinSuffix({contentType, useType, conditionType, rcvyDspType, effApplyType});
    if (resetCool >= 0) return JoinSuffix({contentType, useType, conditionType, "resetCool", effApplyType});
    if (hpTrueDmgPct != 0) return JoinSuffix({contentType, useType, conditionType, "hpTrueDmgPct", effApplyType});
    return kInvalidSuffix;
}

void PassiveEffect_NKAHO_TOKEN::Customize(IGameData&) {
    // Enlarging goes before summoning if both are set. If both are 0, SetText is not called and
    // the lists stay as they were.
    if (enlargePct != 0) {
        SetText({{"enlargePct", enlargePct}});
    } else if (summonPct != 0) {
        SetText({{"summonPct", summonPct}});
    }
}
std::string PassiveEffect_NKAHO_TOKEN::GetTextIDSuffix() const {
    // These suffixes start with useType; contentType is not part of them, unlike in most other
    // kinds.
    if (enlargePct != 0) return JoinSuffix({useType, targetType, "enlarge"});
    if (summonPct != 0) return JoinSuffix({useType, targetType, "summon"});
    return kInvalidSuffix;
}

// The radius is the one value of its own, so numbers from an active effect set begin at slot 1.
void PassiveEffect_AURA::Customize(IGameData&) { SetText({{"auraRadius", auraRadius}}); }
std::string PassiveEffect_AURA::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, activeEffectSetID, targetType});
}

void PassiveEffect_ATK_HP_BELOW::Customize(IGameData&) {
    // Here hpPct stands between chance and value, so a description reads the value from {2}, not
    // from {1}.
    SetText({{"chance", chance}, {"hpPct", hpPct}, {"value", value}});
}
std::string PassiveEffect_ATK_HP_BELOW::GetTextIDSuffix() const {
    return JoinSuffix({contentType, useType, stat, targetType});
}

// Only the health percentage becomes a text value; resetCool affects the suffix but is not among
// the arguments.
void PassiveEffect_LOSE_HP::Customize(IGameData&) { SetText({{"hpPct", hpPct}}); }
std::string PassiveEffect_LOSE_HP::GetTextIDSuffix() const {
    if (!activeEffectSetID.empty()) return JoinSuffix({contentType, useType, activeEffectSetID});
    // An active effect set goes before the cooldown reset, and a resetCool of 0 counts as set.
    if (resetCool >= 0) return JoinSuffix({contentType, useType, "resetCool"});
    return kInvalidSuffix;
}

#undef ZR_EAC

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of PassiveEffectRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_STAT_ValueFormat)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_STAT)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_LASTING_HEAL)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_IMMUNE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_VAMP)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_HIT_HEAL)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_STUN)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_HIT_STUN)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_CC)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_HIT_CC)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_ALL_REMOVE_BUFF)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_PUSH)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_TWICE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_RCVY_DSP)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_ACTIVE_EFFECT)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_HIT_ACTIVE_EFFECT)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_CC_TIME)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_BUFF_TIME)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_DEBUFF_TIME)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_CRIR_DECREASE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_CRID_DECREASE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_STUN_DECREASE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_PUSH_DECREASE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_OFD_HP_RECOVER)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_OFD_COOL_REDUCE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_OFD_REVIVE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_DECK_COOLTIME)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_ADD_AD)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_ADD_AP)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_IG_AD_DEF)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_IG_AP_DEF)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_IG_TOTAL_DEF)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_HIT_THORN)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_COOLTIME_RESET)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_HP_TRUE_DMG)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_GLOBAL_SKILL)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_LEGEND)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_PERSEVERE)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_REWARD)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_TRIGGER)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_NKAHO_TOKEN)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_AURA)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_ATK_HP_BELOW)
ZR_JSON_DEFINE(GameData::JsonObject::PassiveEffect_LOSE_HP)
