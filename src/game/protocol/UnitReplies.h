/*
 * Describes what a player owns in parties, gear stacks, relic stacks and the gallery, and what the
 * server answers when these change. The records hold data only, and the macro in each one lists
 * the fields that its JSON carries. Replies extend FuncResBase for the outcome; those with granted
 * values either inherit from FuncResWithAddValuRes or declare their own addValuResults, and the
 * two kinds share no base that exposes the list. Several replies give new values without naming
 * the object they belong to, so the caller has to remember what it asked for.
 */
#pragma once
// Parties, stored gear and relic stacks, the relic gallery, and the replies of the unit, gear
// and gallery functions.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Res {

struct Party {
    std::string id;
    std::vector<std::string> unitGuids;
    bool initState = false;
    ZR_PROTO_RECORD(Party, id, unitGuids, initState)
};

struct PartyMgr {
    std::vector<Party> arrParties;
    ZR_PROTO_RECORD(PartyMgr, arrParties)
};

// A stack is an id and a count, with nothing to tell one piece from another; pieces with a guid of
// their own are Gear records.
struct ColdGear {
    std::string cgID;
    int32_t cnt = 0;
    ZR_PROTO_RECORD(ColdGear, cgID, cnt)
};

struct Armory {
    std::vector<ColdGear> coldGears;
    ZR_PROTO_RECORD(Armory, coldGears)
};

struct ColdRelic {
    std::string crID;
    int32_t cnt = 0;
    ZR_PROTO_RECORD(ColdRelic, crID, cnt)
};

struct Depot {
    std::vector<ColdRelic> coldRelics;
    ZR_PROTO_RECORD(Depot, coldRelics)
};

struct Gallery {
    struct Offer {
        std::vector<Relic> offeredRelics;
        // A std::vector<bool> packs its elements, so indexing gives a proxy and not a bool
        // reference. Copy an element into a plain bool before the list changes. Nothing in the
        // record ties its length to that of offeredRelics, so check an index against both lists.
        std::vector<bool> boughtRelics;
        double refreshTime = 0;
        ZR_PROTO_RECORD(Offer, offeredRelics, boughtRelics, refreshTime)
    };
    std::vector<Relic> relics;
    Offer offer;
    ZR_PROTO_RECORD(Gallery, relics, offer)
};

// Unit replies.

struct UnitLevelUp : FuncResBase {
    std::string unitGuid;
    int32_t oldLv = 0;
    int32_t newLv = 0;
    ZR_PROTO_RECORD_DERIVED(UnitLevelUp, FuncResBase, unitGuid, oldLv, newLv)
};

struct UnitDisassem : FuncResBase {
    // The record's own list, since the base is plain FuncResBase; a handler that takes
    // FuncResWithAddValuRes cannot be given this reply.
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(UnitDisassem, FuncResBase, addValuResults)
};

struct UnitToEnchantItem : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    // Separate from addValuResults and of another type, so code that walks the grants does not see
    // these values.
    ValuList enchantItemValus;
    ZR_PROTO_RECORD_DERIVED(UnitToEnchantItem, FuncResBase, addValuResults, enchantItemValus)
};

struct UnitResetUnit : FuncResBase {
    Unit unit;
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(UnitResetUnit, FuncResBase, unit, addValuResults)
};

struct UnitUpperPassiveSkillLevelUp : FuncResBase {
    std::string unitGuid;
    int32_t nextLevel = 0;
    ZR_PROTO_RECORD_DERIVED(UnitUpperPassiveSkillLevelUp, FuncResBase, unitGuid, nextLevel)
};

struct UnitAscendV2 : FuncResWithAddValuRes {
    struct Result {
        std::string baseUnitGuid;
        std::string newTypeID;
        ValuList disassemValus;
        ZR_PROTO_RECORD(Result, baseUnitGuid, newTypeID, disassemValus)
    };
    std::vector<Result> results;
    // A second list of grant results beside those of FuncResWithAddValuRes. Handling the base part
    // alone leaves these entries out, as it does the disassemValus inside each result.
    std::vector<AddValuResult> matUnitEquipGears;
    ZR_PROTO_RECORD_DERIVED(UnitAscendV2, FuncResWithAddValuRes, results, matUnitEquipGears)
};

// The three hashtag replies belong to server functions the client does not call.
struct UnitCreateHashtag : FuncResBase {
    std::string unitGuid;
    std::string newHashtag;
    ZR_PROTO_RECORD_DERIVED(UnitCreateHashtag, FuncResBase, unitGuid, newHashtag)
};

struct UnitReplaceHashtag : FuncResBase {
    std::string unitGuid;
    int32_t tagNo = 0;
    std::string newHashtag;
    std::string oldHashtag;
    ZR_PROTO_RECORD_DERIVED(UnitReplaceHashtag, FuncResBase, unitGuid, tagNo, newHashtag, oldHashtag)
};

struct UnitRevertHashtag : FuncResBase {
    std::string unitGuid;
    int32_t tagNo = 0;
    std::string revertedHashtag;
    ZR_PROTO_RECORD_DERIVED(UnitRevertHashtag, FuncResBase, unitGuid, tagNo, revertedHashtag)
};

// Test-console unit replies.

struct UnitCheatFullGrowth : FuncResBase {
    // No unit guid comes with these values, so the caller must know from its request which unit
    // they belong to. UnitCheatFullGrowthAll carries a guid in each entry instead.
    int32_t newLevel = 0;
    int32_t newUpPsvLv = 0;
    Unit::Gears newGearEquip;
    ZR_PROTO_RECORD_DERIVED(UnitCheatFullGrowth, FuncResBase, newLevel, newUpPsvLv, newGearEquip)
};

struct UnitCheatFullGrowthAll : FuncResBase {
    struct UnitCheatRes {
        std::string guid;
        int32_t newLevel = 0;
        int32_t newUpPsvLv = 0;
        Unit::Gears newGearEquip;
        ZR_PROTO_RECORD(UnitCheatRes, guid, newLevel, newUpPsvLv, newGearEquip)
    };
    std::vector<UnitCheatRes> resUnits;
    ZR_PROTO_RECORD_DERIVED(UnitCheatFullGrowthAll, FuncResBase, resUnits)
};

// Gear replies.

struct GearPutOnGearV2 : FuncResBase {
    // Held by value, so it exists even when the reply brought no gear; a default Gear has to be
    // recognised by its content, not by a null check.
    Gear gearUpdated;
    std::string newGearGuid;
    ZR_PROTO_RECORD_DERIVED(GearPutOnGearV2, FuncResBase, gearUpdated, newGearGuid)
};

struct GearUpgradeGearV2 : FuncResBase {
    // The new values come without the guid of the gear, which the caller has to keep from its
    // request.
    int32_t newUpgrade = 0;
    int32_t newPoint = 0;
    ZR_PROTO_RECORD_DERIVED(GearUpgradeGearV2, FuncResBase, newUpgrade, newPoint)
};

struct GearPutOnAutoV2 : FuncResBase {
    std::vector<Gear> gearUpdates;
    std::vector<std::string> newGearGuids;
    ZR_PROTO_RECORD_DERIVED(GearPutOnAutoV2, FuncResBase, gearUpdates, newGearGuids)
};

struct GearSwitchGear : FuncResBase {
    // Nothing beyond the outcome is returned, so the switched gear cannot be read from this reply.
    ZR_PROTO_RECORD_DERIVED_EMPTY(GearSwitchGear, FuncResBase)
};


struct GearEnchantGear : FuncResBase {
    std::string mcItemID;
    ZR_PROTO_RECORD_DERIVED(GearEnchantGear, FuncResBase, mcItemID)
};

struct GearCheatFullGrowth : FuncResBase {
    int32_t newUpgrade = 0;
    std::string newMCItemID;
    ZR_PROTO_RECORD_DERIVED(GearCheatFullGrowth, FuncResBase, newUpgrade, newMCItemID)
};

// Gallery replies.

struct GalleryDisplayRelicV2 : FuncResBase {
    Relic relicUpdated;
    // Both relics are always present as objects, even in the empty form of the record that Call
    // hands over with UnreadableReply. Check the code before storing them, or default relics could
    // replace real ones.
    Relic newRelic;
    std::string newRelicGuid;
    ZR_PROTO_RECORD_DERIVED(GalleryDisplayRelicV2, FuncResBase, relicUpdated, newRelic, newRelicGuid)
};

// Has no field of its own; what the sale brought is in the grants inherited from
// FuncResWithAddValuRes.
struct GallerySellRelicV2 : FuncResWithAddValuRes {
    ZR_PROTO_RECORD_DERIVED_EMPTY(GallerySellRelicV2, FuncResWithAddValuRes)
};

// The replies of the relic level-up and enchant; no endpoint sends them yet.
struct GalleryLevelUpRelicV2 : FuncResBase {
    int32_t newLevel = 0;
    ZR_PROTO_RECORD_DERIVED(GalleryLevelUpRelicV2, FuncResBase, newLevel)
};

struct GalleryEnchantRelic : FuncResBase {
    std::string mcItemID;
    ZR_PROTO_RECORD_DERIVED(GalleryEnchantRelic, FuncResBase, mcItemID)
};

// Hero replies.

struct HeroExpandSlotLimit : FuncResBase {
    int32_t newSlotExpand = 0;
    ZR_PROTO_RECORD_DERIVED(HeroExpandSlotLimit, FuncResBase, newSlotExpand)
};

// Same content as HeroExpandSlotLimit but unrelated by type: a callback for one does not compile
// for an endpoint that replies with the other, and ReplyAs does not convert between them.
struct CheatMaxSlotLimit : FuncResBase {
    int32_t newSlotExpand = 0;
    ZR_PROTO_RECORD_DERIVED(CheatMaxSlotLimit, FuncResBase, newSlotExpand)
};

}  // namespace ZR::Res
