/*
 * Defines rows that are read from JSON table files and then completed in memory. The fields named
 * in ZR_RECORD are the stored data; members outside that list are derived, mostly by Customize,
 * and hold defaults until it has run. The base class decides how a row is keyed and whether its
 * table gets a setup hook: the string-id bases key by id, the BaseGen forms add the hook that
 * fills sub-lists, and rows directly on Base need their own GetTableKey. Unlock rows compare
 * themselves with an IUnlockState that the caller passes in.
 */
#pragma once
// Assessments (quests and achievements), timed events, the unlock records of field progress and
// VIP levels, VIP texts and views, slot limits and party size costs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/UnlockBase.h"
#include "game/base/gamedata/UnlockState.h"
#include "game/base/gamedata/ValuFields.h"
#include "game/base/types/Ids.h"

namespace GameData::JsonObject {

// One assessment row, whose type text decides which mission fields count: featachi rows use the
// missions list, other known types the single mission. The table interface also reads achiGroup
// and Type() from these rows for the holder's achievement cache, so both must keep their names and
// meaning.
class Asmt : public BaseGenWithStringID<Asmt> {
public:
    // A mission with its text id and shortcut.
    struct MissionData {
        ZR::Types::WorldState::MissionObj obj;
        std::string text;
        std::string misGoto;
        // Refers into obj, so the reference lasts only as long as this MissionData; customizing
        // the row again resets the optional that holds it.
        const std::string& LV() const { return obj.cond.lv; }
        std::int64_t RVInt() const { return obj.cond.rvInt; }
        // Leaves out misGoto.
        std::string ToString() const { return "Mission:" + obj.ToString() + " Text:" + text; }
    };

    std::string type;
    std::string tab;
    ZR::Types::WorldState::MissionObj mission;
    std::string mistxt;
    std::string strMisGoto;
    std::vector<std::string> reqUnlockIDs;
    std::vector<ZR::Types::WorldState::MissionObj> missions;
    std::string achiGroup;
    std::int32_t achiNo = 0;
    std::int32_t logNo = 0;
    ZR::Types::Valu::ValuList rewValus;
    std::int32_t rewPoint = 0;
    ZR_RECORD(Asmt, type, tab, mission, mistxt, strMisGoto, reqUnlockIDs, missions, achiGroup, achiNo, logNo, rewValus,
              rewPoint)

    // Tolerant: an unknown type reads NULL_VAL and is parsed again at the next read.
    GameEnums::AsmtType Type() const;
    void Customize(IGameData& gameData) override;
    // Rows by parsed type (rows of an unknown type are in no sub-list).
    void StaticSetupTableCache(DataTable<Asmt>& dt) const override;

    // Goes through Type(), so the first call may parse the type text; an unknown type is not a
    // quest.
    bool IsQuest() const { return Type() == GameEnums::AsmtType::single; }
    const std::vector<ZR::Types::WorldState::MissionObj>& FeatMissions() const { return missions; }
    bool IsFeatSingleMission() const { return missions.size() == 1; }
    // Needs at least one mission. Customize guarantees that for featachi rows by throwing on an
    // empty list; for other types the caller must check.
    const ZR::Types::WorldState::MissionObj& FeatSingleMission() const { return missions.front(); }
    // Without a mistxt the text id is derived from the row id: id "a1" gives "ASFE_a1".
    std::string FeatDescTextID() const { return mistxt.empty() ? "ASFE_" + id : mistxt; }

    // Set for known types other than featachi, and empty for an unknown type, so test it before
    // use.
    std::optional<MissionData> Mission;
    // Set only for featachi rows, from the first entry of missions.
    std::optional<MissionData> FeatFirstMissionForText;

private:
    // Mutable because the const Type() fills it in. NULL_VAL doubles as the mark for "not parsed
    // yet".
    mutable GameEnums::AsmtType type_ = GameEnums::AsmtType::NULL_VAL;
};

// Unlike Asmt, which parses its type on demand, this row parses it in Customize.
class AsmtAchieveGroup : public BaseWithStringID {
public:
    std::string type;
    std::vector<std::string> reqUnlockIDs;
    std::string titleTextID;
    std::int32_t sortOrder = 0;
    ZR_RECORD(AsmtAchieveGroup, type, reqUnlockIDs, titleTextID, sortOrder)

    void Customize(IGameData&) override {
        Type = ZR::ParseEnumOr<GameEnums::AsmtType>(type, GameEnums::AsmtType::NULL_VAL);
    }
    // Reads NULL_VAL until Customize has run, and afterwards too if the type text is unknown.
    GameEnums::AsmtType Type = GameEnums::AsmtType::NULL_VAL;
};

// The rewBonuses ids are plain text until Customize looks them up.
class AsmtQuestPointReward : public BaseGenWithStringID<AsmtQuestPointReward> {
public:
    std::string tab;
    std::int32_t point = 0;
    ZR::Types::Valu::ValuList rewValus;
    std::vector<std::string> rewBonuses;
    ZR_RECORD(AsmtQuestPointReward, tab, point, rewValus, rewBonuses)

    void Customize(IGameData& gameData) override;
    const ZR::Types::Valu::ValuList& RewValusBase() const { return rewValus; }
    // Non-owning pointers to rows of the RewardBonusByStageEnter table, valid only while those
    // rows live. Empty until Customize has run.
    std::vector<const RewardBonusByStageEnter*> RewardBonuses;
};

class AsmtQuestRewardBonusByPE : public BaseGenWithStringID<AsmtQuestRewardBonusByPE> {
public:
    std::string tab;
    ZR::Types::Valu::ValuPtr rewValu;
    ZR_RECORD(AsmtQuestRewardBonusByPE, tab, rewValu)
    const ZR::Types::Valu::ValuPtr& RewValu() const { return rewValu; }
};

class ConnTimeEvent : public BaseWithStringID {
public:
    std::vector<std::int32_t> minutes;
    std::vector<std::int32_t> minLevels;
    std::int32_t expireDay = 0;
    ZR_RECORD(ConnTimeEvent, minutes, minLevels, expireDay)
};

// Keyed by its own id and also grouped by event, so the rewards of one event can be taken as a
// sub-list in table order.
class ConnTimeEventReward : public BaseGenWithStringID<ConnTimeEventReward> {
public:
    std::string eventID;
    std::int32_t minLevel = 0, maxLevel = 0, minute = 0;
    ZR::Types::Valu::ValuList rewValus;
    ZR_RECORD(ConnTimeEventReward, eventID, minLevel, maxLevel, minute, rewValus)
    // Rows by eventID.
    void StaticSetupTableCache(DataTable<ConnTimeEventReward>& dt) const override;
};

class LoginEvent : public BaseWithStringID {
public:
    std::int32_t dayCount = 0;
    std::int32_t expireDay = 0;
    ZR_RECORD(LoginEvent, dayCount, expireDay)
};

class LoginEventReward : public BaseGenWithStringID<LoginEventReward> {
public:
    std::string eventID;
    std::int32_t day = 0;
    ZR::Types::Valu::ValuList rewValus;
    ZR_RECORD(LoginEventReward, eventID, day, rewValus)
    // Rows by eventID.
    void StaticSetupTableCache(DataTable<LoginEventReward>& dt) const override;
    // Builds the id text for one day of an event, the event id and the day joined by an
    // underscore.
    static std::string RowID(std::string_view eventID, std::int32_t day);
};

class DailyEventType : public BaseWithStringID {
public:
    std::int32_t dayCount = 0;
    std::int32_t expireDay = 0;
    ZR_RECORD(DailyEventType, dayCount, expireDay)
};

// Derives from BaseWithStringID, which has no table-wide hook, so there are no sub-lists by
// eventID here, in contrast to the login and connection-time rewards.
class DailyEventAsmt : public BaseWithStringID {
public:
    std::string eventID;
    std::int32_t day = 0;
    std::int32_t no = 0;
    // Held as text only; this record does not resolve it to a row.
    std::string asmtID;
    ZR_RECORD(DailyEventAsmt, eventID, day, no, asmtID)
};

class DailyEventReward : public BaseWithStringID {
public:
    std::string eventID;
    std::int32_t point = 0;
    ZR::Types::Valu::ValuList rewValus;
    ZR_RECORD(DailyEventReward, eventID, point, rewValus)
};

// A lock on field progress. Rows are keyed by zoneV2, the same number the lock test uses; area and
// wave serve the alert message.
class StageUnlock : public UnlockBase {
public:
    std::int32_t area = 0;
    std::int32_t wave = 0;
    std::int32_t zoneV2 = 0;
    ZR_RECORD_WITH_BASE(StageUnlock, UnlockBase, area, wave, zoneV2)
    TableKey GetTableKey() const override { return TableKey(zoneV2); }

    std::int32_t Area() const { return area; }
    std::int32_t Wave() const { return wave; }
    std::int32_t Zone() const { return zoneV2; }
    // Reaching the zone is enough: with zoneV2 5, a current zone of 4 is locked and 5 is open.
    bool IsStateLocked(const IUnlockState& state) const override { return state.GetCurrZoneForUnlock() < zoneV2; }
    std::string GetLockAlertMessage() const override;
};

// Has no GetTableKey of its own, so asking one of these rows for its key throws the exception from
// Base.
class MeaningfulUnlock : public Base {
public:
    std::string unlockID;
    ZR_RECORD(MeaningfulUnlock, unlockID)
};

// ---- VIP, slot limits, party size ----

class VipLevel : public UnlockBase {
public:
    std::int32_t level = 0;
    std::int32_t vipPoint = 0;
    std::string icon;
    bool f_BattleSpeedx2 = false;
    bool f_BattleSpeedx3 = false;
    std::int32_t f_MarketResetBonusCount = 0;
    float f_IdleRewardBonus_Crystal = 0;
    float f_IdleRewardBonus_Essence = 0;
    float f_IdleRewardBonus_Gold = 0;
    std::int32_t f_IdleRewardBonus_StackCount = 0;
    std::int32_t f_IncidentCrystalAddmission = 0;
    std::int32_t f_IncidentEssenceAddmission = 0;
    std::int32_t f_IncidentGoldAddmission = 0;
    bool f_IncidentRetryOpen = false;
    bool f_IncidentSweepOpen = false;
    std::int32_t f_UnitSlotBonus = 0;
    float f_nightmareDCbonus = 0;
    std::int32_t f_nightmareSkipStage = 0;
    std::int32_t f_MarketSpePrdCount = 0;
    ZR::Types::Valu::ValuList rewardValus;
    ZR_RECORD_WITH_BASE(VipLevel, UnlockBase, level, vipPoint, icon, f_BattleSpeedx2, f_BattleSpeedx3,
                        f_MarketResetBonusCount, f_IdleRewardBonus_Crystal, f_IdleRewardBonus_Essence,
                        f_IdleRewardBonus_Gold, f_IdleRewardBonus_StackCount, f_IncidentCrystalAddmission,
                        f_IncidentEssenceAddmission, f_IncidentGoldAddmission, f_IncidentRetryOpen,
                        f_IncidentSweepOpen, f_UnitSlotBonus, f_nightmareDCbonus, f_nightmareSkipStage,
                        f_MarketSpePrdCount, rewardValus)
    TableKey GetTableKey() const override { return TableKey(level); }

    void Customize(IGameData& gameData) override;
    std::int32_t Level() const { return level; }
    double GetValue(std::string_view vipEffID) const;
    bool IsValueActive(std::string_view vipEffID) const;
    bool IsValueImproved(std::string_view vipEffID, const VipLevel& other) const;
    const ZR::Types::Valu::ValuList& RewardValus() const { return rewardValus; }
    bool IsStateLocked(const IUnlockState& state) const override { return state.GetVipLevelForUnlock() < level; }
    std::string GetLockAlertMessage() const override;

    // Every benefit under its value key, in the order of the fields.
    std::vector<std::pair<std::string, double>> Values;
    std::vector<std::pair<std::string, float>> IdleRewardBuff;
    std::vector<std::pair<std::string, float>> NightmareRewardBuff;
};

class VipEffect : public BaseWithStringID {
public:
    std::int32_t index = 0;
    std::string type;
    double uiValueRate = 0;
    std::string descTextID;
    std::string valueTextID;
    ZR_RECORD(VipEffect, index, type, uiValueRate, descTextID, valueTextID)

    static constexpr std::string_view ID_IdleRewardBonus_StackCount = "IdleRewardBonus_StackCount";
    static constexpr std::string_view ID_MarketResetBonusCount = "MarketResetBonusCount";

    void Customize(IGameData& gameData) override;
    // The benefit line; the stack-count effect shows its value as a time of v days in the
    // single-unit time format.
    std::string BuildText(double value, bool valueImproved, bool newEffect) const;

    std::string ValueText;
};

class VipView : public Base {
public:
    std::int32_t index = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t value = 0;
    ZR_RECORD(VipView, index, min, max, value)
    TableKey GetTableKey() const override { return TableKey(index); }
};

class SlotLimit : public BaseWithStringID {
public:
    std::int32_t maxExpand = 0;
    ZR_RECORD(SlotLimit, maxExpand)
    static constexpr std::string_view SlotLimitUnitID = "SLOT_UNIT";
};

class SlotLimitCount : public BaseGenWithStringID<SlotLimitCount> {
public:
    std::string tableID;
    std::int32_t idx = 0;
    std::int32_t costDiamond = 0;
    std::int32_t slotCount = 0;
    ZR_RECORD(SlotLimitCount, tableID, idx, costDiamond, slotCount)
    // Rows by tableID.
    void StaticSetupTableCache(DataTable<SlotLimitCount>& dt) const override;
    static std::string RowID(std::string_view tableID, std::int32_t idx);
};

class CostToAddPartySize : public Base {
public:
    std::int32_t size = 0;
    std::int32_t cost = 0;
    ZR_RECORD(CostToAddPartySize, size, cost)
    TableKey GetTableKey() const override { return TableKey(size); }
};

void RegisterAsmtRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
