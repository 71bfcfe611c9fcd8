#pragma once
// The embassy: region growth with its level sync, region skills, and the embassy replies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Res {

struct Embassy {
    struct RegionGrowth {
        struct LvSync {
            struct Follow {
                std::string guid;  // empty: the slot is free
                double availTime = 0;
                ZR_PROTO_RECORD(Follow, guid, availTime)
            };
            std::string lead;
            std::vector<Follow> follows;

            // Slot queries; unit guids compare by exact equality. Slots past the list's end are
            // free and have no cooldown.
            int32_t GetUnitFollowIdx(const std::string& unitGuid) const;
            bool IsUnitInFollow(const std::string& unitGuid) const { return GetUnitFollowIdx(unitGuid) >= 0; }
            int32_t GetFirstEmptySlot() const;
            int32_t GetFirstEmptyAvailSlot(double currTime) const;
            int32_t GetFollowUnitCount() const;

            ZR_PROTO_RECORD(LvSync, lead, follows)
        };
        std::string regionID;
        int32_t point = 0;
        int32_t level = 0;
        std::optional<LvSync> lvSync;  // none: the region has no level sync
        ZR_PROTO_RECORD(RegionGrowth, regionID, point, level, lvSync)
    };
    struct SkillGrowth {
        std::string key;
        std::string regionID;
        std::string skillID;
        int32_t level = 0;
        ZR_PROTO_RECORD(SkillGrowth, key, regionID, skillID, level)
    };

    std::vector<RegionGrowth> regions;
    std::vector<SkillGrowth> skills;
    ZR_PROTO_RECORD(Embassy, regions, skills)
};

// What to do with a unit that the player (or the test console) wants in a follow slot.
struct LvSyncFollowChoice {
    enum class Action {
        NotAllowed,   // the unit is the lead
        Remove,       // the unit already follows: take it out of `slot`
        NoFreeSlot,   // every allowed slot is taken: the region must level up first
        Add,          // add the unit at `slot`
        ResetCooldown // every free slot is cooling down: reset the one at `slot`
    };
    Action action = Action::NotAllowed;
    int32_t slot = -1;
};

// Chooses the follow slot for a unit at the game time, with the region's allowed slot count.
LvSyncFollowChoice ChooseLvSyncFollowSlot(const Embassy::RegionGrowth::LvSync& sync, const std::string& unitGuid,
                                          int32_t maxSlots, double currTime);

struct EmbassyUpdateRegionPoints : FuncResBase {
    std::vector<Embassy::RegionGrowth> regionsUpdated;
    ZR_PROTO_RECORD_DERIVED(EmbassyUpdateRegionPoints, FuncResBase, regionsUpdated)
};

struct EmbassySkillLevelUp : FuncResBase {
    Embassy::SkillGrowth skillUpdated;
    ZR_PROTO_RECORD_DERIVED(EmbassySkillLevelUp, FuncResBase, skillUpdated)
};

struct EmbassySkillReset : FuncResWithAddValuRes {
    std::vector<Embassy::SkillGrowth> skillsUpdated;
    ZR_PROTO_RECORD_DERIVED(EmbassySkillReset, FuncResWithAddValuRes, skillsUpdated)
};

// The replies that carry one region after the change.
#define ZR_EMBASSY_REGION_REPLY(Name)                                 \
    struct Name : FuncResBase {                                       \
        Embassy::RegionGrowth regionUpdated;                          \
        ZR_PROTO_RECORD_DERIVED(Name, FuncResBase, regionUpdated)           \
    };
ZR_EMBASSY_REGION_REPLY(EmbassyRegionLevelUp)
ZR_EMBASSY_REGION_REPLY(EmbassySetLvSyncLead)
ZR_EMBASSY_REGION_REPLY(EmbassyUnsetLvSyncLead)
ZR_EMBASSY_REGION_REPLY(EmbassyAddLvSyncFollow)
ZR_EMBASSY_REGION_REPLY(EmbassyRemoveLvSyncFollow)
ZR_EMBASSY_REGION_REPLY(EmbassyResetLvSyncFollowCool)
#undef ZR_EMBASSY_REGION_REPLY

}  // namespace ZR::Res
