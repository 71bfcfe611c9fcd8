// Item, stored-gear and stored-relic stacks: get-or-create, counts, predicted item changes,
// item expiry and the new-added marks with the calls that clear them.
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/world/WorldFacade.h"

namespace World {

// Items, stored gear and stored relics are kept as one entity per id, created with a count of 0 at
// the first lookup, so asking for a count can add an entity. Spending and adding change the local
// count at once, and the expiry sweep uses this to empty its stacks before telling the server.
// Gear pieces are separate entities found by guid and are filtered here by specialty, part or
// wearer. New-added marks are cleared locally first and then reported in one request per call.
WorldEntity* WorldFacade::GetItemEntity(const std::string& itemID) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(context_, itemID)) return e;
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::Item>(itemID) : nullptr;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldInvenItemID(itemID);
    // An id without a row makes a stack that the inventory does not show.
    const auto category = row ? ZR::TryParseEnum<GameEnums::ItemCategory>(row->category) : std::nullopt;
    // A category that is missing or does not parse counts as not for the inventory.
    e->isWorldInvenItemForInven(category && GameEnums::ItemCatInfo::IsForInven(*category));
    e->AddWorldInvenItemCount(0);
    e->AddWorldLastAddDate(0);
    e->AddWorldConfNewAdded(false);
    return e;
}

int32_t WorldFacade::GetInvenItemCount(const std::string& itemID) { return GetItemEntity(itemID)->worldInvenItemCount().Value; }

// Changes only the local count and returns the new one: 7 held and 3 added gives 10. An amount of
// 0 skips the write, so the count component is not replaced for nothing.
int32_t WorldFacade::PreAddItem(const std::string& itemID, int32_t cnt) {
    WorldEntity* e = GetItemEntity(itemID);
    const int32_t count = e->worldInvenItemCount().Value;
    if (cnt != 0) e->ReplaceWorldInvenItemCount(count + cnt);
    return count + cnt;
}

// The counterpart of PreAddItem, except that it also clears the new-added mark, even when the
// amount is 0.
int32_t WorldFacade::PreSpendItem(const std::string& itemID, int32_t cnt) {
    WorldEntity* e = GetItemEntity(itemID);
    const int32_t count = e->worldInvenItemCount().Value;
    if (cnt != 0) e->ReplaceWorldInvenItemCount(count - cnt);
    e->ReplaceWorldConfNewAdded(false);
    return count - cnt;
}

// The new total is taken from now; delta only tells whether anything changed, and the two strings
// are not used.
void WorldFacade::ReplaceWorldInvenItemCount(WorldEntity& itemE, const std::string&, const std::string&, int32_t delta,
                                             int32_t now) {
    if (delta != 0) itemE.ReplaceWorldInvenItemCount(now);
}

// Seconds left, counted from the last time the item was added. Added at 1000 with a limit of 3600,
// it has 600 left at 4000 and -400 at 5000. Items without a limit return 0, so 0 alone does not
// mean expired.
double WorldFacade::GetInvenItemExpireTimeLeft(const std::string& itemID) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::Item>(itemID) : nullptr;
    if (row == nullptr || row->timeLimitSec <= 0) return 0;
    WorldEntity* e = GetItemEntity(itemID);
    return e->worldLastAddDate().Value + row->timeLimitSec - GameTime();
}

// Empties the expired stacks locally, then names them to the server in a single request; nothing
// is sent when none has expired.
void WorldFacade::RemoveInvenExpiredItems() {
    const auto* gameData = GameData();
    if (gameData == nullptr) return;
    std::vector<std::string> expired;
    for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const auto* row = gameData->Get<GameData::JsonObject::Item>(e->worldInvenItemID().Value);
        // Must come before the time test, since an item without a limit has no expiry to compare.
        if (row == nullptr || row->timeLimitSec < 1) continue;
        if (e->worldInvenItemCount().Value < 1) continue;
        // Strictly below 0, so a stack with exactly 0 left stays until a later sweep.
        if (GetInvenItemExpireTimeLeft(row->id) < 0) expired.push_back(row->id);
    }
    if (expired.empty()) return;
    // Spending the full count brings each stack to 0 and keeps its entity, and it clears the
    // new-added mark on the way.
    for (const std::string& id : expired) PreSpendItem(id, GetInvenItemCount(id));
    ZR::Param::InvenRemoveItems prm;
    prm.itemIDs = expired;
    SendSeq<ZR::Endpoint::InvenRemoveItems>(prm, {});
}

WorldEntity* WorldFacade::GetColdGearEntity(const std::string& cgID) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldArmoryColdGearID(context_, cgID)) return e;
    ZR::Types::ColdGearID parsed = ZR::Types::ColdGearID::ParseColdGearID(cgID);
    const auto* gameData = GameData();
    // The row has to be found before parsed is moved into the component below. It may be null for
    // an unknown gear id, and readers of GDGear test for that.
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::Gear>(parsed.gearID) : nullptr;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldArmoryColdGearID(cgID);
    e->AddWorldArmoryColdGearIDObj(std::make_shared<ZR::Types::ColdGearID>(std::move(parsed)), row);
    e->AddWorldArmoryColdGearCount(0);
    e->AddWorldConfNewAdded(false);
    return e;
}

// Turns a plain gear id into the full stored-gear id first, because entities are indexed by that
// text. Only the stack with exactly this id is counted, not others of the same gear.
int32_t WorldFacade::GetColdGearCount(const std::string& gearID) {
    return GetColdGearEntity(ZR::Types::ColdGearID::FromGearID(gearID).ToString())->worldArmoryColdGearCount().Value;
}

// Stacks of 0 are left out, since a mere lookup can have created them.
std::vector<WorldEntity*> WorldFacade::GetColdGearEsForSpecialty(GameEnums::Specialty specialty) {
    std::vector<WorldEntity*> found;
    for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldArmoryColdGearIDObj()).GetEntities()) {
        const auto* gear = e->worldArmoryColdGearIDObj().GDGear;
        if (gear == nullptr || gear->Specialty() != specialty) continue;
        if (e->hasWorldArmoryColdGearCount() && e->worldArmoryColdGearCount().Value > 0) found.push_back(e);
    }
    return found;
}

// Built like stored gear, but without a new-added mark; IsWorldConfNewAdded reads the missing mark
// as false.
WorldEntity* WorldFacade::GetColdRelicEntity(const std::string& crID) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldDepotColdRelicID(context_, crID)) return e;
    ZR::Types::ColdRelicID parsed = ZR::Types::ColdRelicID::ParseColdRelicID(crID);
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::Relic>(parsed.relicID) : nullptr;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldDepotColdRelicID(crID);
    e->AddWorldDepotColdRelicIDObj(std::make_shared<ZR::Types::ColdRelicID>(std::move(parsed)), row);
    e->AddWorldDepotColdRelicCount(0);
    return e;
}

int32_t WorldFacade::GetColdRelicCount(const std::string& relicID) {
    return GetColdRelicEntity(ZR::Types::ColdRelicID(relicID).ToString())->worldDepotColdRelicCount().Value;
}

std::vector<WorldEntity*> WorldFacade::GetGearEsForSpecialtyOlderFirst(GameEnums::Specialty specialty) {
    std::vector<WorldEntity*> found;
    // Both components are required, so gear that has a guid but no table component yet is not
    // visited. Matches are returned in the order the group gives them.
    for (WorldEntity* e :
         context_.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGearGuid(), &WorldMatcher::WorldGDGear()})).GetEntities()) {
        const auto* gear = e->worldGDGear().GDGear;
        if (gear != nullptr && gear->Specialty() == specialty) found.push_back(e);
    }
    return found;
}

int32_t WorldFacade::GetGearCountNotEquipped() {
    int32_t count = 0;
    for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldGearGuid()).GetEntities()) {
        // A missing wearer component and an empty wearer guid both mean that nobody wears the
        // gear.
        if (!e->hasWorldGearUnitGuid() || e->worldGearUnitGuid().Value.empty()) ++count;
    }
    return count;
}

bool WorldFacade::IsWorldConfNewAdded(WorldEntity& entity) {
    return entity.hasWorldConfNewAdded() && entity.worldConfNewAdded().Value;
}

// The three single-id forms wrap their id in a list and pass null for the other two kinds, so the
// marks are cleared in one place.
void WorldFacade::UnsetNewAddedForInvenItem(const std::string& itemID) {
    const std::vector<std::string> ids{itemID};
    UnsetNewAddedForInvenItems(&ids, nullptr, nullptr);
}

void WorldFacade::UnsetNewAddedForColdGear(const ZR::Types::ColdGearID& cgID) {
    const std::vector<std::string> ids{cgID.ToString()};
    UnsetNewAddedForInvenItems(nullptr, &ids, nullptr);
}

void WorldFacade::UnsetNewAddedForColdRelic(const ZR::Types::ColdRelicID& crID) {
    const std::vector<std::string> ids{crID.ToString()};
    UnsetNewAddedForInvenItems(nullptr, nullptr, &ids);
}

// A null list means no ids of that kind. Ids go through the get-or-create lookups, so one not seen
// before gains an entity with a count of 0.
void WorldFacade::UnsetNewAddedForInvenItems(const std::vector<std::string>* itemIDs,
                                             const std::vector<std::string>* cgIDs,
                                             const std::vector<std::string>* crIDs) {
    ZR::Param::InvenUnsetNewAdded prm;
    if (itemIDs) prm.itemIDs = *itemIDs;
    if (cgIDs) prm.cgIDs = *cgIDs;
    if (crIDs) prm.crIDs = *crIDs;
    for (const std::string& id : prm.itemIDs) GetItemEntity(id)->ReplaceWorldConfNewAdded(false);
    for (const std::string& id : prm.cgIDs) GetColdGearEntity(id)->ReplaceWorldConfNewAdded(false);
    for (const std::string& id : prm.crIDs) GetColdRelicEntity(id)->ReplaceWorldConfNewAdded(false);
    // With no ids at all there is nothing to report, so no request is made.
    if (prm.itemIDs.empty() && prm.cgIDs.empty() && prm.crIDs.empty()) return;
    ReplySteps<ZR::Endpoint::InvenUnsetNewAdded> steps;
    steps.use = ReplyUse::NotUsed;
    SendSeq<ZR::Endpoint::InvenUnsetNewAdded>(prm, std::move(steps));
}

// Collects only the items still marked, so the request does not list the whole inventory. Stored
// gear and relics keep their marks.
void WorldFacade::UnsetNewAddedForAllInvenItems() {
    ZR::Param::InvenUnsetNewAdded prm;
    for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        if (!IsWorldConfNewAdded(*e)) continue;
        prm.itemIDs.push_back(e->worldInvenItemID().Value);
        e->ReplaceWorldConfNewAdded(false);
    }
    ReplySteps<ZR::Endpoint::InvenUnsetNewAdded> steps;
    steps.use = ReplyUse::NotUsed;
    SendSeq<ZR::Endpoint::InvenUnsetNewAdded>(prm, std::move(steps));
}

void WorldFacade::UnsetNewAddedForGearPart(GameEnums::GearPart gearPart) {
    ZR::Param::GearUnsetNewAdded prm;
    for (WorldEntity* e :
         context_.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGearGuid(), &WorldMatcher::WorldGDGear()})).GetEntities()) {
        const auto* gear = e->worldGDGear().GDGear;
        // The table holds the part as text, so the enum is turned into its name for the
        // comparison.
        if (gear == nullptr || gear->part != ZR::EnumToString(gearPart)) continue;
        if (!IsWorldConfNewAdded(*e)) continue;
        e->ReplaceWorldConfNewAdded(false);
        prm.gearGuids.push_back(e->worldGearGuid().Value);
    }
    // When no gear of this part was marked, the server is not called.
    if (prm.gearGuids.empty()) return;
    ReplySteps<ZR::Endpoint::GearUnsetNewAdded> steps;
    steps.use = ReplyUse::NotUsed;
    SendSeq<ZR::Endpoint::GearUnsetNewAdded>(prm, std::move(steps));
}

}  // namespace World
