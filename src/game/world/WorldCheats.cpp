/*
 * Builds a parameter record for each cheat endpoint, sends it through the facade, and packs what
 * should follow the reply into a set of step callbacks. Most calls share one helper for those
 * steps and add a callback that copies reply fields onto World entities; the calls that report a
 * number build their steps by hand. Entities are looked up when the reply is handled, by the id or
 * guid captured at the call, so no entity pointer is held while waiting. The callbacks refer to
 * the facade by reference, which must therefore outlive a pending call.
 */
#include "game/world/WorldCheats.h"

#include <memory>
#include <utility>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/protocol/DungeonReplies.h"
#include "game/world/WorldFacade.h"

namespace World {

namespace {

// The steps every cheat call shares: a reply that is not "OK" only tells `onDone`; an "OK" one
// applies its change lists, then `afterApply`, then tells `onDone`.
template <class E>
ReplySteps<E> CheatSteps(std::function<void(const typename E::Reply&)> afterApply, CheatDone onDone) {
    // Both outcome callbacks hold their own copy of `onDone`, and each tests it first because
    // calling an empty std::function throws. `afterApply` may be empty too: calls with no reply
    // fields to copy pass {}.
    ReplySteps<E> steps;
    steps.onNotOK = [onDone](const typename E::Reply&) {
        if (onDone) onDone(false);
    };
    steps.afterApply = std::move(afterApply);
    steps.onSuccess = [onDone](const typename E::Reply&) {
        if (onDone) onDone(true);
    };
    return steps;
}

}  // namespace

void ApplyUnitCheatGrowth(WorldEntity& unitE, std::int32_t newLevel, std::int32_t newUpPsvLv,
                          const ZR::Res::Unit::Gears& gears) {
    // Zero means "not reported" for both levels. With newLevel 0, newUpPsvLv 3 and only GB filled
    // in, the body level stays, the upper passive level becomes 3 and only the GB gear is set.
    if (newLevel > 0) unitE.ReplaceWorldUnitBodyLevel(newLevel);
    if (newUpPsvLv > 0) unitE.ReplaceWorldUnitUpperPassiveSkillLevel(newUpPsvLv);
    // The table points at the strings inside `gears` instead of copying them, so it is valid only
    // while that record lives, which covers this loop.
    const std::pair<GameEnums::GearPart, const std::string*> parts[] = {{GameEnums::GearPart::GA, &gears.GA},
                                                                        {GameEnums::GearPart::GB, &gears.GB},
                                                                        {GameEnums::GearPart::GC, &gears.GC}};
    for (const auto& [part, guid] : parts)
        if (!guid->empty()) WorldFacade::SetUnitGear(unitE, part, *guid);
}

void CallCheatMaxSlotLimit(WorldFacade& f, const std::string& slotLimitID, CheatDone onDone) {
    using E = ZR::Endpoint::HeroCheatMaxSlotLimit;
    ZR::Param::CheatMaxSlotLimit prm;
    prm.slotLimitID = slotLimitID;
    // The id is captured by value because the callback can outlast the caller's string. If no
    // entity has this id, nothing is written, yet `onDone` still hears true, since it reports the
    // reply and not the update.
    auto after = [&f, slotLimitID](const E::Reply& r) {
        if (WorldEntity* e = f.GetSlotLimitEntity(slotLimitID)) e->ReplaceWorldHeroSlotExpandCount(r.newSlotExpand);
    };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatForceClearZone(WorldFacade& f, std::int32_t zoneToClear, CheatDone onDone) {
    using E = ZR::Endpoint::FieldCheatForceClearZone;
    ZR::Param::FieldCheatForceClearZone prm;
    prm.zoneToClear = zoneToClear;
    // The requested zone is only sent; the context takes its zone from the reply, so the two may
    // differ.
    auto after = [&f](const E::Reply& r) { f.Context().ReplaceWorldMainDungeonZone(r.nextZone); };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatGearFullGrowth(WorldFacade& f, const std::string& gearGuid, CheatDone onDone) {
    using E = ZR::Endpoint::GearCheatFullGrowth;
    ZR::Param::GearCheatFullGrowth prm;
    prm.gearGuid = gearGuid;
    auto after = [&f, gearGuid](const E::Reply& r) {
        // The lookup runs after the change lists are applied, so it sees the gear as they left it.
        // A gear that is not found ends the callback without a write.
        WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(f.Context(), gearGuid);
        if (gear == nullptr) return;
        gear->ReplaceWorldGearUpgrade(r.newUpgrade);
        if (!r.newMCItemID.empty()) gear->ReplaceWorldGearMCItemID(r.newMCItemID);
    };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatSetAbyssLastLevel(WorldFacade& f, std::int32_t abyssNo, std::int32_t lastLevel, CheatDone onDone) {
    using E = ZR::Endpoint::InfidgnCheatSetLastLevel;
    ZR::Param::InfiDgnCheatSetLastLevel prm;
    prm.abyssNo = abyssNo;
    prm.lastLevel = lastLevel;
    auto after = [&f](const E::Reply& r) {
        // A new list is built and swapped in whole, so the list held before is not modified. A
        // reply without buffs stores an empty list, not a null pointer.
        auto buffs = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
        for (const auto& b : r.newBuffs) buffs->emplace_back(b);
        // The buffs first: the abyss listeners rebuild from both when the state changes.
        f.Context().ReplaceWorldInfiDgnAbyssBuff(std::move(buffs));
        f.Context().ReplaceWorldInfiDgnAbyss(r.newAbyssNo, r.newLastLevel);
    };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatAddAllUnits(WorldFacade& f, bool missingOnly, bool topGradeOnly, const std::string& family,
                          std::function<void(std::int32_t granted)> onDone) {
    using E = ZR::Endpoint::PlayerTestAddAllUnitsCheat;
    ZR::Param::PlayerCheatAddAllUnits prm;
    prm.missingOnly = missingOnly;
    prm.topGradeOnly = topGradeOnly;
    prm.family = family;
    // The shared helper reports only a bool, so the steps are filled in here to pass a count. An
    // "OK" reply with no results gives 0, which stays distinct from the -1 of a refused one. There
    // is no `afterApply`, as no reply field is copied by hand.
    ReplySteps<E> steps;
    steps.onNotOK = [onDone](const E::Reply&) {
        if (onDone) onDone(-1);
    };
    steps.onSuccess = [onDone](const E::Reply& r) {
        if (onDone) onDone(static_cast<std::int32_t>(r.addValuResults.size()));
    };
    f.SendSeq<E>(prm, std::move(steps));
}

void CallCheatUnitFullGrowth(WorldFacade& f, const std::string& unitGuid, bool levelUp, bool addGear,
                             CheatDone onDone) {
    using E = ZR::Endpoint::UnitCheatFullGrowth;
    ZR::Param::UnitCheatFullGrowth prm;
    prm.unitGuid = unitGuid;
    prm.levelUp = levelUp;
    prm.addGear = addGear;
    // Only what the reply reports is written; `levelUp` and `addGear` shape the request and are
    // not consulted again here.
    auto after = [&f, unitGuid](const E::Reply& r) {
        if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), unitGuid))
            ApplyUnitCheatGrowth(*unit, r.newLevel, r.newUpPsvLv, r.newGearEquip);
    };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatUnitFullGrowthAll(WorldFacade& f, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear,
                                CheatDone onDone) {
    using E = ZR::Endpoint::UnitCheatFullGrowthAll;
    ZR::Param::UnitCheatFullGrowthAll prm;
    prm.levelUp = levelUp;
    prm.upPsvLvUp = upPsvLvUp;
    prm.addGear = addGear;
    prm.keepOldGear = keepOldGear;
    auto after = [&f](const E::Reply& r) {
        // Entries are applied one after another, so if a guid appeared twice, the later entry's
        // non-zero levels and non-empty gear guids would win, and its blank fields would keep what
        // the earlier one set.
        for (const auto& u : r.resUnits)
            if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), u.guid))
                ApplyUnitCheatGrowth(*unit, u.newLevel, u.newUpPsvLv, u.newGearEquip);
    };
    f.SendSeq<E>(prm, CheatSteps<E>(after, std::move(onDone)));
}

void CallCheatUnitFullGrowthAllCount(WorldFacade& f, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear,
                                     std::function<void(std::int32_t units)> onUnits) {
    using E = ZR::Endpoint::UnitCheatFullGrowthAll;
    ZR::Param::UnitCheatFullGrowthAll prm;
    prm.levelUp = levelUp;
    prm.upPsvLvUp = upPsvLvUp;
    prm.addGear = addGear;
    prm.keepOldGear = keepOldGear;
    ReplySteps<E> steps;
    steps.onNotOK = [onUnits](const E::Reply&) {
        if (onUnits) onUnits(-1);
    };
    steps.afterApply = [&f](const E::Reply& r) {
        for (const auto& u : r.resUnits)
            if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), u.guid))
                ApplyUnitCheatGrowth(*unit, u.newLevel, u.newUpPsvLv, u.newGearEquip);
    };
    // The number is the size of the reply's list, not of the units updated: three entries, one of
    // them with an unknown guid, update two units and report 3. It is told after the growth above
    // has been written, so the receiver can read the new levels.
    steps.onSuccess = [onUnits](const E::Reply& r) {
        if (onUnits) onUnits(static_cast<std::int32_t>(r.resUnits.size()));
    };
    f.SendSeq<E>(prm, std::move(steps));
}

void CallCheatUnitSetLevel(WorldFacade& f, const std::string& unitGuid, std::int32_t newLv, CheatDone onDone) {
    using E = ZR::Endpoint::UnitCheatSetLevel;
    ZR::Param::UnitCheatSetLevel prm;
    prm.unitGuid = unitGuid;
    prm.newLv = newLv;
    // The new level is not written to the unit here, neither before sending nor on the reply, so a
    // caller that skips its own local change gets none from this function.
    f.SendSeq<E>(prm, CheatSteps<E>({}, std::move(onDone)));
}

void CallCheatEmbassyFullGrowth(WorldFacade& f, CheatDone onDone) {
    using E = ZR::Endpoint::EmbassyCheatFullGrowth;
    // This endpoint is sent the plain base parameter, since the call has no arguments of its own
    // to pass on.
    f.SendSeq<E>(ZR::Proto::FuncParam{}, CheatSteps<E>({}, std::move(onDone)));
}

void CallTestSetAllAchievesDone(WorldFacade& f, CheatDone onDone) {
    using E = ZR::Endpoint::AsmtTestSetAllAchievesDone;
    f.SendSeq<E>(ZR::Proto::FuncParam{}, CheatSteps<E>({}, std::move(onDone)));
}

void CallTestSendRandomMails(WorldFacade& f, std::int32_t count, CheatDone onDone) {
    using E = ZR::Endpoint::MessageTestSendRandomMails;
    ZR::Param::MsgRandom prm;
    prm.count = count;
    // The count goes out as given and is not compared with what arrives; `onDone` hears true for
    // an "OK" reply, whatever number of mails it brought.
    f.SendSeq<E>(prm, CheatSteps<E>({}, std::move(onDone)));
}

}  // namespace World
