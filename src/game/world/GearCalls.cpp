// The gear calls: equipping, swapping and taking off gear. Nothing changes ahead of the reply,
// so a refusal leaves the account as the server holds it: an OK reply's change lists move the
// stored-gear counts and make the new instances, then the unit's parts are set from the reply.
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"

namespace World {

using GameEnums::GearPart;

namespace {

// The parts that the take-off-all and auto-equip replies walk through; a part not listed here
// would be left untouched by both.
constexpr GearPart kParts[] = {GearPart::GA, GearPart::GB, GearPart::GC};

// The part's name as the take-off request sends it; a value outside the three cases gives an empty
// string.
const char* PartName(GearPart gp) {
    switch (gp) {
        case GearPart::GA: return "GA";
        case GearPart::GB: return "GB";
        case GearPart::GC: return "GC";
    }
    return "";
}

// Folds "nothing worn" into an empty guid, which the requests send as it is and the reply steps
// test for.
std::string Worn(WorldEntity& unitE, GearPart gp) { return WorldFacade::GetUnitGearGuidForPart(unitE, gp).value_or(std::string()); }

// Gives a call its ending: onDone hears false when the reply is not OK and true on success, and an
// empty onDone is allowed. Each lambda holds its own copy, since the reply comes after the calling
// method has returned. It has to run before the steps are moved into SendSeq; the apply steps set
// earlier are left alone.
template <class Steps>
void Finish(Steps& steps, const WorldFacade::GearCallDone& onDone) {
    steps.onNotOK = [onDone](const auto&) {
        if (onDone) onDone(false);
    };
    steps.onSuccess = [onDone](const auto&) {
        if (onDone) onDone(true);
    };
}

}  // namespace

void WorldFacade::CallPutOnGear(const std::string& unitGuid, const std::string& coldGearID, GearCallDone onDone) {
    ZR::Param::GearPutOnGearV2 prm;
    prm.unitGuid = unitGuid;
    prm.coldGearID = coldGearID;
    // The part named by the gear row; the worn gear's guid tells the server what it replaces.
    std::optional<GearPart> part;
    // An id that cannot be parsed is logged and does not stop the call. The request still goes
    // out, but without oldGearGuid, and part stays empty, so the reply step below changes no part.
    // The same holds when the gear has no record.
    try {
        const auto id = ZR::Types::ColdGearID::ParseColdGearID(coldGearID);
        const auto* gameData = GameData();
        if (const auto* gear = gameData ? gameData->Get<GameData::JsonObject::Gear>(id.gearID) : nullptr) part = gear->Part();
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("gear/putOnGearV2: ") + e.what());
    }
    WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
    if (part && unitE != nullptr) prm.oldGearGuid = Worn(*unitE, *part);
    ReplySteps<ZR::Endpoint::GearPutOnGearV2> steps;
    steps.afterApply = [this, unitGuid, part](const ZR::Res::GearPutOnGearV2& r) {
        // The unit is looked up again by guid and not captured as a pointer, because the entity
        // may be gone by the time the reply arrives. The other calls here follow the same rule.
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (unit == nullptr || !part) return;
        // A part that wore a gear is a replacement whatever the reply names: the worn gear went
        // back to storage.
        if (const std::string worn = Worn(*unit, *part); !worn.empty()) {
            if (WorldEntity* old = ContextsExtensions::GetEntityWithWorldGearGuid(context_, worn))
                WI().DestroyWorldInstGear(*old);
            // Cleared in its own step, so that the part does not keep naming a destroyed gear if
            // nothing below puts a new one on it.
            SetUnitGear(*unit, *part, std::nullopt);
        }
        // The new gear: the instance a change list made (named by newGearGuid), else the one the
        // reply carries, which is made here.
        const bool madeByChanges = !r.newGearGuid.empty() &&
                                   ContextsExtensions::GetEntityWithWorldGearGuid(context_, r.newGearGuid) != nullptr;
        // If newGearGuid is "g7" and an entity has that guid, the part is set to "g7". If no such
        // entity exists but gearUpdated carries a guid, the instance is made from gearUpdated and
        // the part takes the guid of the made entity. With both guids empty the part stays as the
        // step above left it.
        if (madeByChanges || r.gearUpdated.guid.empty()) {
            if (!r.newGearGuid.empty()) SetUnitGear(*unit, *part, r.newGearGuid);
        } else if (WorldEntity* made = WI().CreateWorldInstGear(r.gearUpdated, true)) {
            SetUnitGear(*unit, *part, made->worldGearGuid().Value);
        }
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearPutOnGearV2>(prm, std::move(steps));
}

void WorldFacade::CallSwitchGear(const std::string& unitGuid1, const std::string& unitGuid2, GearPart part, GearCallDone onDone) {
    WorldEntity* unit1 = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid1);
    WorldEntity* unit2 = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid2);
    ZR::Param::GearSwitchGear prm;
    prm.unitGuid1 = unitGuid1;
    prm.unitGuid2 = unitGuid2;
    // A unit that is not found sends an empty gear guid, just like a unit with nothing in that
    // part.
    prm.gearGuid1 = unit1 != nullptr ? Worn(*unit1, part) : std::string();
    prm.gearGuid2 = unit2 != nullptr ? Worn(*unit2, part) : std::string();
    ReplySteps<ZR::Endpoint::GearSwitchGear> steps;
    // The two guids are captured as they were sent. The swap cannot read them back from the units
    // as it goes, because the first unit's part is overwritten before its old gear is placed on
    // the second.
    steps.afterApply = [this, unitGuid1, unitGuid2, part, gear1 = prm.gearGuid1, gear2 = prm.gearGuid2](const auto&) {
        WorldEntity* u1 = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid1);
        WorldEntity* u2 = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid2);
        if (u1 == nullptr || u2 == nullptr) return;
        // The second unit is emptied first, so gear2 is never on both units. With g1 on the first
        // and g2 on the second, the steps give none on the second, g2 on the first, then g1 on the
        // second. If the first wore nothing, the last step is skipped and g2 has simply moved
        // over.
        SetUnitGear(*u2, part, std::nullopt);
        SetUnitGear(*u1, part, gear2);
        // Who wears a gear is held on both sides, in the unit's part and in the gear's own unit
        // guid, so the two must change together.
        if (WorldEntity* g2 = ContextsExtensions::GetEntityWithWorldGearGuid(context_, gear2)) g2->ReplaceWorldGearUnitGuid(unitGuid1);
        if (!gear1.empty()) {
            SetUnitGear(*u2, part, gear1);
            if (WorldEntity* g1 = ContextsExtensions::GetEntityWithWorldGearGuid(context_, gear1)) g1->ReplaceWorldGearUnitGuid(unitGuid2);
        }
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearSwitchGear>(prm, std::move(steps));
}

void WorldFacade::CallTakeOffGear(const std::string& unitGuid, GearPart part, GearCallDone onDone) {
    ZR::Param::GearTakeOffGearV2 prm;
    prm.unitGuid = unitGuid;
    prm.part = PartName(part);
    ReplySteps<ZR::Endpoint::GearTakeOffGearV2> steps;
    steps.afterApply = [this, unitGuid, part](const auto&) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (unit == nullptr) return;
        // The instance goes before the part is cleared: the part holds the guid that finds it, and
        // clearing first would leave the instance behind.
        if (WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, Worn(*unit, part))) WI().DestroyWorldInstGear(*gear);
        SetUnitGear(*unit, part, std::nullopt);
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearTakeOffGearV2>(prm, std::move(steps));
}

void WorldFacade::CallTakeOffGearAll(const std::string& unitGuid, GearCallDone onDone) {
    ZR::Param::GearTakeOffGearAllV2 prm;
    prm.unitGuid = unitGuid;
    ReplySteps<ZR::Endpoint::GearTakeOffGearAllV2> steps;
    steps.afterApply = [this, unitGuid](const auto&) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (unit == nullptr) return;
        for (GearPart gp : kParts) {
            // Taken as a copy before the part is cleared. A part whose guid no longer finds an
            // entity is still cleared.
            const std::string guid = Worn(*unit, gp);
            if (guid.empty()) continue;
            if (WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, guid)) WI().DestroyWorldInstGear(*gear);
            SetUnitGear(*unit, gp, std::nullopt);
        }
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearTakeOffGearAllV2>(prm, std::move(steps));
}

void WorldFacade::CallPutOnGearAuto(const std::string& unitGuid, const std::vector<std::string>& coldGearIDs, GearCallDone onDone) {
    ZR::Param::GearPutOnAutoV2 prm;
    prm.unitGuid = unitGuid;
    prm.coldGearIDs = coldGearIDs;
    ReplySteps<ZR::Endpoint::GearPutOnGearAutoV2> steps;
    // The gears worn in the parts being filled go back to storage before the new ones are made.
    steps.beforeApply = [this, unitGuid](const ZR::Res::GearPutOnAutoV2& r) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (unit == nullptr) return;
        std::vector<std::string> made(r.newGearGuids);
        for (const auto& g : r.gearUpdates) made.push_back(g.guid);
        const auto* gameData = GameData();
        for (GearPart gp : kParts) {
            WorldEntity* worn = ContextsExtensions::GetEntityWithWorldGearGuid(context_, Worn(*unit, gp));
            if (worn == nullptr) continue;
            // A worn gear goes only if the reply brings a gear for the same part, either as an
            // added instance in the change list or as an entry in gearUpdates. If the unit wears
            // GA and GB and the reply brings one GA gear, the GA gear is destroyed and GB stays
            // on.
            bool replaced = false;
            for (const auto& change : r.wiChanges) {
                // The size test comes first because both keys are read by index.
                if (change.keys.size() < 2 || change.keys[0] != "gear" || change.keys[1] != "add") continue;
                const auto* gear = gameData ? gameData->Get<GameData::JsonObject::Gear>(change.valGear.typeID) : nullptr;
                // A change names the unit its gear is for, so a gear added for another unit does
                // not strip this one. Without game data the part cannot be told, and nothing is
                // taken off.
                replaced = replaced || (gear != nullptr && gear->Part() == gp && change.valGear.unitGuid == unitGuid);
            }
            for (const auto& g : r.gearUpdates) {
                const auto* gear = gameData ? gameData->Get<GameData::JsonObject::Gear>(g.typeID) : nullptr;
                replaced = replaced || (gear != nullptr && gear->Part() == gp);
            }
            if (!replaced) continue;
            WI().DestroyWorldInstGear(*worn);
            SetUnitGear(*unit, gp, std::nullopt);
        }
    };
    steps.afterApply = [this, unitGuid](const ZR::Res::GearPutOnAutoV2& r) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (unit == nullptr) return;
        // These guids name instances that already exist by now, so they are only looked up. The
        // part comes from each gear's own record, and a guid without an entity or a record is
        // passed over.
        for (const std::string& guid : r.newGearGuids) {
            WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, guid);
            if (gear != nullptr && gear->hasWorldGDGear() && gear->worldGDGear().GDGear != nullptr)
                SetUnitGear(*unit, gear->worldGDGear().GDGear->Part(), guid);
        }
        // These entries carry the gear itself, so the instance is made here before it is put on
        // its part.
        for (const auto& g : r.gearUpdates) {
            if (WorldEntity* made = WI().CreateWorldInstGear(g, true); made && made->worldGDGear().GDGear != nullptr)
                SetUnitGear(*unit, made->worldGDGear().GDGear->Part(), made->worldGearGuid().Value);
        }
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearPutOnGearAutoV2>(prm, std::move(steps));
}

void WorldFacade::CallUpgradeGear(const std::string& gearGuid, const std::vector<std::pair<std::string, int32_t>>& materials,
                                  GearCallDone onDone) {
    ZR::Param::GearUpgradeGearV2 prm;
    prm.gearGuid = gearGuid;
    // Each pair becomes one entry in the order given; an id listed twice is sent twice, not added
    // up.
    for (const auto& [id, count] : materials) {
        ZR::Param::GearUpgradeGearV2::MatColdGear m;
        m.cgID = id;
        m.cnt = count;
        prm.matCGs.push_back(std::move(m));
    }
    ReplySteps<ZR::Endpoint::GearUpgradeGearV2> steps;
    steps.afterApply = [this, gearGuid](const ZR::Res::GearUpgradeGearV2& r) {
        WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, gearGuid);
        if (gear == nullptr) return;
        // Step and points are replaced by the reply's values, not added to. The materials are not
        // touched here, as the stored counts move with the change lists.
        gear->ReplaceWorldGearUpgrade(r.newUpgrade);
        gear->ReplaceWorldGearPoint(r.newPoint);
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearUpgradeGearV2>(prm, std::move(steps));
}

void WorldFacade::CallEnchantGear(const std::string& gearGuid, const std::string& itemID, GearCallDone onDone) {
    ZR::Param::GearEnchantGear prm;
    prm.gearGuid = gearGuid;
    prm.itemID = itemID;
    ReplySteps<ZR::Endpoint::GearEnchantGear> steps;
    steps.afterApply = [this, gearGuid](const ZR::Res::GearEnchantGear& r) {
        // Stores the item id the reply names, not the one requested, so the gear shows what the
        // server settled on.
        if (WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, gearGuid)) gear->ReplaceWorldGearMCItemID(r.mcItemID);
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::GearEnchantGear>(prm, std::move(steps));
}

void WorldFacade::CallExpandSlotLimit(const std::string& slotLimitID, GearCallDone onDone) {
    ZR::Param::HeroExpandSlotLimit prm;
    prm.slotLimitID = slotLimitID;
    ReplySteps<ZR::Endpoint::HeroExpandSlotLimit> steps;
    steps.afterApply = [this, slotLimitID](const ZR::Res::HeroExpandSlotLimit& r) {
        // The reply's expand count replaces the held one. If the slot limit has no entity the
        // count is dropped, and the reply is still reported through onDone.
        if (WorldEntity* e = GetSlotLimitEntity(slotLimitID)) e->ReplaceWorldHeroSlotExpandCount(r.newSlotExpand);
    };
    Finish(steps, onDone);
    SendSeq<ZR::Endpoint::HeroExpandSlotLimit>(prm, std::move(steps));
}

}  // namespace World
