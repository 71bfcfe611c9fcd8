/*
 * Answers slot questions about a region's level sync and decides what a request to place a unit
 * should lead to. The queries scan the follows list from the front, and ChooseLvSyncFollowSlot
 * combines them into one action with a slot. Nothing here changes the list. The remaining lines
 * define the JSON conversion of the embassy records.
 */
#include "game/protocol/EmbassyReplies.h"

#include "game/base/json/RecordFields.h"

namespace ZR::Res {

using LvSync = Embassy::RegionGrowth::LvSync;

// An empty unitGuid equals the guid of a free slot, so it finds the first free listed slot instead
// of returning -1.
int32_t LvSync::GetUnitFollowIdx(const std::string& unitGuid) const {
    for (size_t i = 0; i < follows.size(); ++i)
        if (follows[i].guid == unitGuid) return static_cast<int32_t>(i);
    return -1;
}

// With no free slot in the list the result is its size, the first slot past the end. It may exceed
// what the region allows, so the caller compares it with its own limit.
int32_t LvSync::GetFirstEmptySlot() const {
    for (size_t i = 0; i < follows.size(); ++i)
        if (follows[i].guid.empty()) return static_cast<int32_t>(i);
    return static_cast<int32_t>(follows.size());
}

// A slot becomes usable at exactly its availTime, as the comparison includes equality.
int32_t LvSync::GetFirstEmptyAvailSlot(double currTime) const {
    for (size_t i = 0; i < follows.size(); ++i)
        if (follows[i].guid.empty() && currTime >= follows[i].availTime) return static_cast<int32_t>(i);
    return static_cast<int32_t>(follows.size());
}

int32_t LvSync::GetFollowUnitCount() const {
    int32_t n = 0;
    for (const auto& f : follows)
        if (!f.guid.empty()) ++n;
    return n;
}

// The order of the tests matters: lead and existing follower are settled before free slots are
// counted, so a follower can be removed even when all slots are taken. Example: slot 0 is taken,
// slot 1 is free until time 100, and the time is 50. With maxSlots 3 the answer is Add at slot 2,
// past the list's end; with maxSlots 2 it is ResetCooldown at slot 1.
LvSyncFollowChoice ChooseLvSyncFollowSlot(const LvSync& sync, const std::string& unitGuid, int32_t maxSlots,
                                          double currTime) {
    using A = LvSyncFollowChoice::Action;
    if (!unitGuid.empty() && sync.lead == unitGuid) return {A::NotAllowed, -1};
    if (sync.IsUnitInFollow(unitGuid)) return {A::Remove, sync.GetUnitFollowIdx(unitGuid)};
    int32_t firstFree = sync.GetFirstEmptySlot();
    if (firstFree >= maxSlots) return {A::NoFreeSlot, -1};
    int32_t usable = sync.GetFirstEmptyAvailSlot(currTime);
    if (usable < maxSlots) return {A::Add, usable};
    return {A::ResetCooldown, firstFree};
}

}  // namespace ZR::Res

// The JSON readers and writers of the records of EmbassyReplies.h.
ZR_JSON_DEFINE(ZR::Res::Embassy::RegionGrowth::LvSync::Follow)
ZR_JSON_DEFINE(ZR::Res::Embassy::RegionGrowth::LvSync)
ZR_JSON_DEFINE(ZR::Res::Embassy::RegionGrowth)
ZR_JSON_DEFINE(ZR::Res::Embassy::SkillGrowth)
ZR_JSON_DEFINE(ZR::Res::Embassy)
ZR_JSON_DEFINE(ZR::Res::EmbassyUpdateRegionPoints)
ZR_JSON_DEFINE(ZR::Res::EmbassySkillLevelUp)
ZR_JSON_DEFINE(ZR::Res::EmbassySkillReset)
ZR_JSON_DEFINE(ZR::Res::EmbassyRegionLevelUp)
ZR_JSON_DEFINE(ZR::Res::EmbassySetLvSyncLead)
ZR_JSON_DEFINE(ZR::Res::EmbassyUnsetLvSyncLead)
ZR_JSON_DEFINE(ZR::Res::EmbassyAddLvSyncFollow)
ZR_JSON_DEFINE(ZR::Res::EmbassyRemoveLvSyncFollow)
ZR_JSON_DEFINE(ZR::Res::EmbassyResetLvSyncFollowCool)
