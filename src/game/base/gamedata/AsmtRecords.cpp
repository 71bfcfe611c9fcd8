/*
 * Turns loaded assessment, event, unlock and VIP rows into the form the game asks for. The
 * Customize methods derive extra members from a row's own fields and, where needed, from other
 * tables through IGameData. The StaticSetupTableCache methods run once per table, so they walk
 * dt's rows and ignore the row they are called on. VIP questions are answered from the Values
 * list, which VipLevel::Customize must have filled first. Lock messages and benefit lines reach
 * their text through GameData(), so the row must already belong to a holder.
 */
#include "game/base/gamedata/AsmtRecords.h"

#include "game/base/json/RecordFields.h"

#include <charconv>

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/RecordText.h"
#include "game/base/text/TextFormatter.h"

namespace GameData::JsonObject {

// Parses the type text on first use and keeps the result, so a later change to the text goes
// unseen once it has parsed to a known type. It does not depend on Customize having run.
GameEnums::AsmtType Asmt::Type() const {
    if (type_ == GameEnums::AsmtType::NULL_VAL) {
        type_ = ZR::ParseEnumOr<GameEnums::AsmtType>(type, GameEnums::AsmtType::NULL_VAL);
    }
    return type_;
}

// Fills at most one of the two optional missions, by type. Both are emptied first, so running it
// again cannot leave a value from an earlier pass.
void Asmt::Customize(IGameData&) {
    Mission.reset();
    FeatFirstMissionForText.reset();
    switch (Type()) {
        case GameEnums::AsmtType::featachi:
            if (missions.empty()) throw ZRException("Asmt " + id + ": a featachi assessment has no missions");
            // Only the first of the missions supplies the object here, and the text id falls back
            // to one built from the row id when mistxt is empty. The emptiness check above must
            // come first, because front() on an empty vector is undefined.
            FeatFirstMissionForText = MissionData{missions.front(), FeatDescTextID(), strMisGoto};
            break;
        case GameEnums::AsmtType::NULL_VAL: break;
        // Every other known type uses the single mission field, and mistxt is passed on as it is,
        // even when empty.
        default: Mission = MissionData{mission, mistxt, strMisGoto}; break;
    }
}

// Groups row pointers by parsed type, in table order. Type() parses on demand, so this works
// whether or not the rows were customized before.
void Asmt::StaticSetupTableCache(DataTable<Asmt>& dt) const {
    for (const Asmt* row : dt.GetRows()) {
        const auto parsed = row->Type();
        if (parsed != GameEnums::AsmtType::NULL_VAL) dt.SubListForSetup(TableKey(parsed)).push_back(row);
    }
}

// Resolves the bonus ids to rows of another table, in the order of rewBonuses, repeats included.
// That table must be reachable through gameData by now. Clearing first keeps a second run from
// doubling the list.
void AsmtQuestPointReward::Customize(IGameData& gameData) {
    RewardBonuses.clear();
    for (const std::string& bonusID : rewBonuses) RewardBonuses.push_back(gameData.Get<RewardBonusByStageEnter>(bonusID));
}

void ConnTimeEventReward::StaticSetupTableCache(DataTable<ConnTimeEventReward>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->eventID)).push_back(row);
}

void LoginEventReward::StaticSetupTableCache(DataTable<LoginEventReward>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->eventID)).push_back(row);
}

// Joins the event id and the plain decimal day, with no zero padding: "spring" and day 3 give
// "spring_3". Rows are keyed by their id field, so a lookup with this string relies on ids written
// in the same form.
std::string LoginEventReward::RowID(std::string_view eventID, std::int32_t day) {
    return std::string(eventID) + "_" + std::to_string(day);
}

// The message names area and wave, while the lock test itself compares zoneV2.
std::string StageUnlock::GetLockAlertMessage() const {
    return FormatText(GameData()->GetTextResolve("LOCKED_BY_ZONE_STAGE"),
                      {static_cast<std::int64_t>(area), static_cast<std::int64_t>(wave)});
}

// ---- VIP ----

void VipLevel::Customize(IGameData&) {
    // Switches become 1 or 0 so that they share the numeric list with the amounts: IsValueActive
    // then reads an open switch as above zero, and IsValueImproved sees off to on as 0 < 1.
    auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    Values = {
        {"BattleSpeedx2", flag(f_BattleSpeedx2)},
        {"BattleSpeedx3", flag(f_BattleSpeedx3)},
        {"MarketResetBonusCount", f_MarketResetBonusCount},
        {"IdleRewardBonus_Crystal", f_IdleRewardBonus_Crystal},
        {"IdleRewardBonus_Essence", f_IdleRewardBonus_Essence},
        {"IdleRewardBonus_Gold", f_IdleRewardBonus_Gold},
        {"IdleRewardBonus_StackCount", f_IdleRewardBonus_StackCount},
        {"IncidentCrystalAddmission", f_IncidentCrystalAddmission},
        {"IncidentEssenceAddmission", f_IncidentEssenceAddmission},
        {"IncidentGoldAddmission", f_IncidentGoldAddmission},
        {"IncidentRetryOpen", flag(f_IncidentRetryOpen)},
        {"IncidentSweepOpen", flag(f_IncidentSweepOpen)},
        {"UnitSlotBonus", f_UnitSlotBonus},
        {"nightmareDCbonus", f_nightmareDCbonus},
        {"nightmareSkipStage", f_nightmareSkipStage},
        {"MarketSpePrdCount", f_MarketSpePrdCount},
    };
    // The buff lists keep only bonuses above zero, unlike Values, which holds an entry for every
    // key even at zero.
    IdleRewardBuff.clear();
    if (f_IdleRewardBonus_Gold > 0) IdleRewardBuff.emplace_back("gold", f_IdleRewardBonus_Gold);
    if (f_IdleRewardBonus_Crystal > 0) IdleRewardBuff.emplace_back("crystal", f_IdleRewardBonus_Crystal);
    if (f_IdleRewardBonus_Essence > 0) IdleRewardBuff.emplace_back("essence", f_IdleRewardBonus_Essence);
    NightmareRewardBuff.clear();
    if (f_nightmareDCbonus > 0) NightmareRewardBuff.emplace_back("NIGHTMARE_dungeoncoin", f_nightmareDCbonus);
    // Any ids already in the inherited list are dropped, so after this it holds just the ids that
    // follow from the four switches.
    unlockIDs.clear();
    if (f_BattleSpeedx2) unlockIDs.emplace_back("x2_speed_up");
    if (f_BattleSpeedx3) unlockIDs.emplace_back("x3_speed_up");
    if (f_IncidentSweepOpen) unlockIDs.emplace_back("incident_quick_battle");
    if (f_IncidentRetryOpen) unlockIDs.emplace_back("incident_reset");
}

namespace {
// Linear search returning a pointer into the vector, valid until that vector changes. Null tells a
// missing key apart from a stored zero.
const double* FindValue(const std::vector<std::pair<std::string, double>>& values, std::string_view key) {
    for (const auto& [name, value] : values) {
        if (name == key) return &value;
    }
    return nullptr;
}
}  // namespace

// An unknown key gives 0, the same answer as a benefit whose value is 0.
double VipLevel::GetValue(std::string_view vipEffID) const {
    const double* value = FindValue(Values, vipEffID);
    return value ? *value : 0;
}

bool VipLevel::IsValueActive(std::string_view vipEffID) const {
    const double* value = FindValue(Values, vipEffID);
    return value && *value > 0;
}

// True when this level's value is strictly greater than the other's: 3 against 2 is improved, 2
// against 2 is not. A key missing on either side gives false, which includes a level that has not
// been customized.
bool VipLevel::IsValueImproved(std::string_view vipEffID, const VipLevel& other) const {
    const double* mine = FindValue(Values, vipEffID);
    const double* theirs = FindValue(other.Values, vipEffID);
    return mine && theirs && *theirs < *mine;
}

std::string VipLevel::GetLockAlertMessage() const {
    return FormatText(GameData()->GetTextResolve("LOCKED_BY_VIP_LEVEL"), {static_cast<std::int64_t>(level)});
}

// Stores the unformatted value text, or an empty string without looking anything up when there is
// no text id.
void VipEffect::Customize(IGameData& gameData) {
    ValueText = valueTextID.empty() ? valueTextID : gameData.GetTextResolve(valueTextID);
}

// Builds the line from the inside out: scale the value, format it, mark it as improved, put it
// into the description, then mark the whole line as new. With uiValueRate 100, a value of 0.5 is
// shown as 50.
std::string VipEffect::BuildText(double value, bool valueImproved, bool newEffect) const {
    const IGameData& gameData = *GameData();
    const double v = uiValueRate * value;
    // This plain number stays as the value text when the effect has no valueTextID; a number that
    // cannot be formatted leaves it empty.
    std::string valueText = FormatNumber(v, false, "").value_or("");
    if (!valueTextID.empty()) {
        if (id == ID_IdleRewardBonus_StackCount) {
            // The scaled value counts days here, so it is turned into seconds for the time
            // formatter; the text behind valueTextID is not used for this effect.
            valueText = Utilities::TextFormatter::FormatTimeString(
                v * Utilities::TextFormatter::TWENTY_FOUR_HOUR_TO_SECONDS, Utilities::TextFormatter::TimeFormat::SINGLE);
        } else {
            valueText = FormatText(gameData.GetTextResolve(valueTextID), {v});
        }
    }
    // Wraps the value alone, so it has to happen before the value goes into the description.
    if (valueImproved) valueText = FormatText(gameData.GetTextResolve("VIP_DESC_VALUE_IMPROVED"), {valueText});
    std::string line = FormatText(gameData.GetTextResolve(descTextID), {valueText});
    if (newEffect) line = FormatText(gameData.GetTextResolve("VIP_DESC_NEW_FEATURE"), {line});
    return line;
}

void SlotLimitCount::StaticSetupTableCache(DataTable<SlotLimitCount>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->tableID)).push_back(row);
}

// Same form as LoginEventReward::RowID: table "SLOT_UNIT" and idx 2 give "SLOT_UNIT_2".
std::string SlotLimitCount::RowID(std::string_view tableID, std::int32_t idx) {
    return std::string(tableID) + "_" + std::to_string(idx);
}

// The loader finds a table's record type by name in the registry. A type left out here has its
// table file skipped, or refused when the load options reject unknown types.
void RegisterAsmtRecords(RecordRegistry& registry) {
    registry.Register<Asmt>();
    registry.Register<AsmtAchieveGroup>();
    registry.Register<AsmtQuestPointReward>();
    registry.Register<AsmtQuestRewardBonusByPE>();
    registry.Register<ConnTimeEvent>();
    registry.Register<ConnTimeEventReward>();
    registry.Register<LoginEvent>();
    registry.Register<LoginEventReward>();
    registry.Register<DailyEventType>();
    registry.Register<DailyEventAsmt>();
    registry.Register<DailyEventReward>();
    registry.Register<StageUnlock>();
    registry.Register<MeaningfulUnlock>();
    registry.Register<VipLevel>();
    registry.Register<VipEffect>();
    registry.Register<VipView>();
    registry.Register<SlotLimit>();
    registry.Register<SlotLimitCount>();
    registry.Register<CostToAddPartySize>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of AsmtRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::Asmt)
ZR_JSON_DEFINE(GameData::JsonObject::AsmtAchieveGroup)
ZR_JSON_DEFINE(GameData::JsonObject::AsmtQuestPointReward)
ZR_JSON_DEFINE(GameData::JsonObject::AsmtQuestRewardBonusByPE)
ZR_JSON_DEFINE(GameData::JsonObject::ConnTimeEvent)
ZR_JSON_DEFINE(GameData::JsonObject::ConnTimeEventReward)
ZR_JSON_DEFINE(GameData::JsonObject::LoginEvent)
ZR_JSON_DEFINE(GameData::JsonObject::LoginEventReward)
ZR_JSON_DEFINE(GameData::JsonObject::DailyEventType)
ZR_JSON_DEFINE(GameData::JsonObject::DailyEventAsmt)
ZR_JSON_DEFINE(GameData::JsonObject::DailyEventReward)
ZR_JSON_DEFINE(GameData::JsonObject::StageUnlock)
ZR_JSON_DEFINE(GameData::JsonObject::MeaningfulUnlock)
ZR_JSON_DEFINE(GameData::JsonObject::VipLevel)
ZR_JSON_DEFINE(GameData::JsonObject::VipEffect)
ZR_JSON_DEFINE(GameData::JsonObject::VipView)
ZR_JSON_DEFINE(GameData::JsonObject::SlotLimit)
ZR_JSON_DEFINE(GameData::JsonObject::SlotLimitCount)
ZR_JSON_DEFINE(GameData::JsonObject::CostToAddPartySize)
