// Count badges of the collection and growth screens: the unit list, stored gear and relics, the
// relic gallery, the inventory, the collection book, the dungeon and village openings, the
// library's story-book unlocks, the embassy and the train-station gacha.
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldRelics.h"
#include "game/world/WorldUnlocks.h"
#include "game/world/badge/ContBadgeManagers.h"

namespace World::Badge {

namespace GD = GameData::JsonObject;
using GameEnums::Region;

namespace {

// A string shorter than the prefix compares as different, so short ids need no length test.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Callers must have matched the prefix first, since substr throws when the string is shorter.
// "c#dgn#open#adventure_abyss" without "c#dgn#open#" gives "adventure_abyss".
std::string Rest(const std::string& s, std::string_view prefix) { return s.substr(prefix.size()); }

// An entity without the component counts as not new.
bool IsNewAdded(const WorldEntity& e) { return e.hasWorldConfNewAdded() && e.worldConfNewAdded().Value; }

// Units whose ascension state is computed and available (a pending state never counts).
bool IsAscendAvailNow(const WorldEntity& unitE) {
    return unitE.hasWorldUnitAscendAvail() && !unitE.worldUnitAscendAvail().Dirty && unitE.worldUnitAscendAvail().Avail;
}

// Each name serves both as the tail of a badge id and as the key for the open and unlock checks,
// so it must match in all three uses.
constexpr const char* kDungeonOpenings[] = {"adventure_dungeon", "adventure_upper_dungeon", "adventure_abyss",
                                            "adventure_league"};
constexpr const char* kEmbRegLvUp = "c#embassy#reg_lvup#avail";
// The overall id is the beginning of this one, so overall ids are compared whole and the regional
// ones by this longer prefix, which ends just before the region name.
constexpr const char* kEmbRegLvUpRegion = "c#embassy#reg_lvup#avail#region#";
constexpr const char* kEmbSkLvUp = "c#embassy#sk_lvup#avail";
constexpr const char* kEmbSkLvUpRegion = "c#embassy#sk_lvup#avail#region#";
constexpr const char* kEmbRegionPoint = "c#embassy#get_region_point#avail";
constexpr const char* kBetterRelic = "c#gallery#better_relic";
constexpr const char* kBetterRelicRegion = "c#gallery#better_relic#region#";
constexpr const char* kBookUnlock = "c#book#unlock#ready";

}  // namespace

// ----- units -----

ContBadgeManagerUnit::ContBadgeManagerUnit(const BadgeEnv& env) : ContBadgeManager(env) {
    for (const char* id : {"c#unit#list#new", "c#unit#list#better_gear_avail", "c#unit#list#ascend_avail",
                           "c#unit#list#ascend_avail#early", "c#unit#list#ascend_avail#fix",
                           "c#unit#list#ascend_avail#not_fix", "c#unit#list#uppsvsk#lvup_avail"}) {
        AddTargetID(id);
    }
}

// The ids split by material go to their own method. The others first pass the gate of their id,
// then share one walk over the units in which the id picks the test.
void ContBadgeManagerUnit::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#unit#list#ascend_avail#fix") {
        contNum += GetAscendAvailUnitContNum(true);
        return;
    }
    if (targetID == "c#unit#list#ascend_avail#not_fix") {
        contNum += GetAscendAvailUnitContNum(false);
        return;
    }
    if (targetID == "c#unit#list#ascend_avail" && !IsVillageBuildingOpen(f(), "embassy")) return;
    // Counts the same units as the full ascension badge but under another gate: the hall must be
    // open and the stored ascension number at most 4. At 4 the badge still counts, at 5 it stays
    // 0.
    if (targetID == "c#unit#list#ascend_avail#early" &&
        (!IsVillageBuildingOpen(f(), "hall") || GetWSInt(f(), "play#unit#ascend") > 4)) {
        return;
    }
    auto& units = f().Context().GetGroup(WorldMatcher::WorldUnitGuid());
    for (WorldEntity* e : units.GetEntities()) {
        if (targetID == "c#unit#list#new") {
            if (IsNewAdded(*e)) ++contNum;
        } else if (targetID == "c#unit#list#better_gear_avail") {
            // Units that are not owned or are below follow level 2 are left out even when their
            // gear flags are set.
            if (!e->isWorldUserOwned() || !e->hasWorldUnitFollowLevel() || e->worldUnitFollowLevel().Value < 2) continue;
            // The parts are joined by "or", so a unit with better gear for two parts still adds 1.
            if (WorldFacade::IsUnitGearBetterAvail(*e, GameEnums::GearPart::GA) ||
                WorldFacade::IsUnitGearBetterAvail(*e, GameEnums::GearPart::GB) ||
                WorldFacade::IsUnitGearBetterAvail(*e, GameEnums::GearPart::GC)) {
                ++contNum;
            }
        } else if (targetID == "c#unit#list#ascend_avail" || targetID == "c#unit#list#ascend_avail#early") {
            if (IsAscendAvailNow(*e)) ++contNum;
        } else if (targetID == "c#unit#list#uppsvsk#lvup_avail") {
            // Reads the flag kept by UnitUpperPsvSkLevelUpAvailUpdateSystem; a unit whose flag was
            // not yet computed adds nothing.
            if (e->hasWorldUnitUpperPassiveSkillLevelUpAvail() && e->worldUnitUpperPassiveSkillLevelUpAvail().Value) {
                ++contNum;
            }
        } else {
            // The test does not depend on the unit, so an id without a branch ends the walk at the
            // first one.
            return;
        }
    }
}

// Splits the available units by whether their recipe asks for one particular unit as its first
// material: true counts those that do, false those that do not.
int32_t ContBadgeManagerUnit::GetAscendAvailUnitContNum(bool isFixMat) {
    if (!IsVillageBuildingOpen(f(), "embassy")) return 0;
    int32_t count = 0;
    for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        if (!IsAscendAvailNow(*e) || !e->hasWorldGDUnit() || !e->worldGDUnit().GDUnit) continue;
        const auto* recipe = f().GameData()->Get<GD::UnitAscend>(e->worldGDUnit().GDUnit->id);
        // A unit without a recipe or without material filters falls into neither half. Of 5
        // available units, 2 with a named unit, 2 without and 1 lacking a recipe give 2 and 2,
        // while the full badge shows 5.
        if (!recipe || recipe->MatUnitFilters.empty()) continue;
        // The first filter decides alone; later ones are not looked at. A null first filter is
        // treated as naming no unit.
        const GD::UnitFilter* first = recipe->MatUnitFilters.front();
        const bool namesUnit = first != nullptr && first->CondUnit() != nullptr;
        if (namesUnit == isFixMat) ++count;
    }
    return count;
}

// ----- stored gear, relics and the gallery -----

ContBadgeManagerGear::ContBadgeManagerGear(const BadgeEnv& env) : ContBadgeManager(env) { AddTargetID("c#coldgear#new"); }

void ContBadgeManagerGear::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID != "c#coldgear#new") return;
    for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        // Adds pieces, not stacks: new stacks of 3 and 2 give 5. A new entity without a count adds
        // nothing.
        if (IsNewAdded(*e) && e->hasWorldArmoryColdGearCount()) contNum += e->worldArmoryColdGearCount().Value;
    }
}

ContBadgeManagerRelic::ContBadgeManagerRelic(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#coldrelic#new");
    AddTargetID(kBetterRelic);
    // The name written here is parsed back in CalcContNum, so both must use the same enum
    // conversion.
    for (Region r : ZR::EnumValues<Region>()) AddTargetID(kBetterRelicRegion + ZR::EnumToString(r));
}

// New relics are counted by piece, as with stored gear. The better-relic ids instead count
// combinations of region and part for which a better stored relic exists, over every region or for
// the one named in the id.
void ContBadgeManagerRelic::CalcContNum(const std::string& targetID, int32_t& contNum) {
    const auto parts = ZR::EnumValues<GameEnums::RelicPart>();
    if (targetID == "c#coldrelic#new") {
        for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldDepotColdRelicID()).GetEntities()) {
            if (IsNewAdded(*e) && e->hasWorldDepotColdRelicCount()) contNum += e->worldDepotColdRelicCount().Value;
        }
    } else if (targetID == kBetterRelic) {
        if (!IsVillageBuildingOpen(f(), "concert")) return;
        for (Region r : ZR::EnumValues<Region>()) {
            for (auto part : parts) {
                // A combination adds 1 however many better relics there are for it. Two regions
                // with 3 improvable parts each give 6 overall and 3 on each regional badge.
                if (HasBetterColdRelicFor(f(), r, part)) ++contNum;
            }
        }
    } else if (StartsWith(targetID, kBetterRelicRegion)) {
        const auto region = ZR::TryParseEnum<Region>(Rest(targetID, kBetterRelicRegion));
        // A tail that is not a region leaves the count at 0 instead of failing.
        if (!region) return;
        for (auto part : parts) {
            if (HasBetterColdRelicFor(f(), *region, part)) ++contNum;
        }
    }
}

ContBadgeManagerGallery::ContBadgeManagerGallery(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#gallery#list#new");
}

void ContBadgeManagerGallery::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID != "c#gallery#list#new") return;
    for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldRelicGuid()).GetEntities()) {
        // Each new relic entity adds 1; unlike the stored relics, these are counted without a
        // stack size.
        if (IsNewAdded(*e)) ++contNum;
    }
}

// ----- inventory and the collection book -----

ContBadgeManagerItemInven::ContBadgeManagerItemInven(const BadgeEnv& env) : ContBadgeManager(env) {
    // One id per category comes from the enum itself, so a category added there gets its badge
    // without a change here.
    for (auto cat : ZR::EnumValues<GameEnums::ItemCategory>()) AddTargetID(Const::ITEM_NEW_PREFIX + ZR::EnumToString(cat));
    AddTargetID("c#inven#usable#gachapiece");
    AddTargetID("c#inven#new_item_in_inven");
}

// Walks the item table rather than the item entities, because the category and the piece count
// come from the table row.
void ContBadgeManagerItemInven::CalcContNum(const std::string& targetID, int32_t& contNum) {
    const auto& items = f().GameData()->GetList<GD::Item>();
    auto newAndHeld = [this](const GD::Item& row) {
        WorldEntity* itemE = f().GetItemEntity(row.id);
        // The item must still be held: one that is marked new but has been used up to 0 no longer
        // counts. The quantity is not added, so 10 of a new item count as 1.
        return IsNewAdded(*itemE) && itemE->hasWorldInvenItemCount() && itemE->worldInvenItemCount().Value >= 1;
    };
    if (targetID == "c#inven#new_item_in_inven") {
        for (const auto* row : items) {
            // This id does not match the per-category prefix, since "_" and not "#" follows "new".
            // The two kinds of badge therefore cannot be mixed up.
            if (GameEnums::ItemCatInfo::IsForInven(row->Category()) && newAndHeld(*row)) ++contNum;
        }
    } else if (targetID == "c#inven#usable#gachapiece") {
        for (const auto* row : items) {
            // Rows without a positive piece count are skipped, which also keeps the division below
            // from dividing by zero.
            if (row->Category() != GameEnums::ItemCategory::gachapiece || row->gpCount <= 0) continue;
            // Whole sets are counted per item and the remainder is dropped: 25 pieces at 10 per
            // set add 2. Leftovers of different items are not combined.
            contNum += f().GetInvenItemCount(row->id) / row->gpCount;
        }
    } else if (StartsWith(targetID, Const::ITEM_NEW_PREFIX)) {
        const auto cat = ZR::ParseEnum<GameEnums::ItemCategory>(Rest(targetID, Const::ITEM_NEW_PREFIX));
        for (const auto* row : items) {
            if (row->Category() == cat && newAndHeld(*row)) ++contNum;
        }
    }
}

ContBadgeManagerColBook::ContBadgeManagerColBook(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#colbook#unitopen#reward");
}

void ContBadgeManagerColBook::CalcContNum(const std::string& targetID, int32_t& contNum) {
    // While the library is locked the badge stays at 0, even if rewards could already be counted.
    if (targetID != "c#colbook#unitopen#reward" || !IsUnlocked(f(), "village_library_open")) return;
    WorldContext& ctx = f().Context();
    // A missing component or list means that no reward has been taken, so each obtained unit in
    // the table counts.
    const auto taken = ctx.hasWorldColBookUnitOpenReward() ? ctx.worldColBookUnitOpenReward().UnitIDs : nullptr;
    for (const auto* row : f().GameData()->GetList<GD::UnitTree>()) {
        const WorldEntity* statsE = f().GetHeroStatsUnitEntity(row->unitID);
        // The unit counts as obtained when its statistics exist and their get value is not zero;
        // the unit need not be held now.
        const bool obtained = statsE->hasWorldHeroStatsUnitValues() && statsE->worldHeroStatsUnitValues().Value &&
                              statsE->worldHeroStatsUnitValues().Value->get != 0;
        // Adds 1 for each table row whose unit was obtained and whose id is not among the taken
        // rewards.
        if (obtained && !(taken && taken->contains(row->unitID))) ++contNum;
    }
}

// ----- openings and the library -----

ContBadgeManagerDungeon::ContBadgeManagerDungeon(const BadgeEnv& env) : ContBadgeManager(env) {
    for (const char* name : kDungeonOpenings) AddTargetID(std::string(Const::DGN_OPEN_ID_PREFIX) + name);
}

void ContBadgeManagerDungeon::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (!StartsWith(targetID, Const::DGN_OPEN_ID_PREFIX)) return;
    const std::string name = Rest(targetID, Const::DGN_OPEN_ID_PREFIX);
    // The badge shows 1 between the unlock and the opening. Before the unlock and after the
    // opening it is 0.
    if (!IsVillageBuildingOpen(f(), name) && IsUnlocked(f(), name)) contNum += 1;
}

ContBadgeManagerVillage::ContBadgeManagerVillage(const BadgeEnv& env) : ContBadgeManager(env) {
    for (auto b : ZR::EnumValues<GameEnums::VillageBuildings>()) AddTargetID(Const::VIL_OPEN_ID_PREFIX + ZR::EnumToString(b));
}

void ContBadgeManagerVillage::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (!StartsWith(targetID, Const::VIL_OPEN_ID_PREFIX)) return;
    const std::string name = Rest(targetID, Const::VIL_OPEN_ID_PREFIX);
    // Same idea as for the dungeons, except that the test is whether the building can be opened
    // now, not whether an unlock key is set.
    if (!IsVillageBuildingOpen(f(), name) && IsVillageBuildingOpenable(f(), name)) contNum += 1;
}

ContBadgeManagerVillageLibrary::ContBadgeManagerVillageLibrary(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID(kBookUnlock);
    for (const char* category : {"general", "character", "synergy"}) AddTargetID(std::string(kBookUnlock) + "#" + category);
}

// An empty category stands for the overall badge. The part after the base id and "#" selects one
// category, and a name outside the three known ones counts nothing.
void ContBadgeManagerVillageLibrary::CalcContNum(const std::string& targetID, int32_t& contNum) {
    std::string category;
    if (targetID != kBookUnlock) {
        if (!StartsWith(targetID, std::string(kBookUnlock) + "#")) return;
        category = Rest(targetID, std::string(kBookUnlock) + "#");
        if (category != "general" && category != "character" && category != "synergy") return;
    }
    // This gate applies to the overall badge and to the three category badges alike.
    if (!IsVillageBuildingOpen(f(), "village_library")) return;
    for (const auto* row : f().GameData()->GetList<GD::StoryBook>()) {
        // A book of a category without its own badge still counts in the overall one, so that
        // number can exceed the sum of the three.
        if (!category.empty() && row->category != category) continue;
        const WorldEntity* bookE = GetStoryBookEntity(f(), row->id);
        if (bookE->hasWorldStoryBookState() && bookE->worldStoryBookState().Value == GameEnums::StoryBookState::UNLOCKABLE) {
            ++contNum;
        }
    }
}

// ----- embassy -----

ContBadgeManagerEmbassy::ContBadgeManagerEmbassy(const BadgeEnv& env) : ContBadgeManager(env) {
    // Both the level-up and the skill badges come as one overall id plus one per region, and the
    // region point badge stands alone. Each of them needs its own branch in CalcContNum.
    AddTargetID(kEmbRegLvUp);
    for (Region r : ZR::EnumValues<Region>()) AddTargetID(kEmbRegLvUpRegion + ZR::EnumToString(r));
    AddTargetID(kEmbSkLvUp);
    for (Region r : ZR::EnumValues<Region>()) AddTargetID(kEmbSkLvUpRegion + ZR::EnumToString(r));
    AddTargetID(kEmbRegionPoint);
}

// Two helpers do the counting for one region, and the overall ids add up their results, so an
// overall badge and its regional badges follow the same rule.
void ContBadgeManagerEmbassy::CalcContNum(const std::string& targetID, int32_t& contNum) {
    // A region adds at most 1 here, however many levels it could gain.
    auto regionLvUp = [this](Region r) { return IsEmbassyRegionLvUpAvail(f(), *GetEmbassyRegionEntity(f(), r)) ? 1 : 0; };
    // Counts the skills of a region that can be levelled up, so one region can add several.
    auto skillLvUps = [this](Region r) {
        int32_t n = 0;
        for (auto skill : ZR::EnumValues<GameEnums::EmbassySkill>()) {
            if (IsEmbassySkillLvUpAvail(f(), *GetEmbassySkillEntity(f(), r, skill))) ++n;
        }
        return n;
    };
    if (targetID == kEmbRegLvUp) {
        if (!IsVillageBuildingOpen(f(), "embassy")) return;
        for (Region r : ZR::EnumValues<Region>()) contNum += regionLvUp(r);
    } else if (targetID == kEmbSkLvUp) {
        for (Region r : ZR::EnumValues<Region>()) contNum += skillLvUps(r);
    } else if (targetID == kEmbRegionPoint) {
        // Both tests come before the list in the context is read.
        if (!IsVillageBuildingOpen(f(), "embassy") || !IsEmbassyUnitForRegionPointExist(f())) return;
        // Adds the number of entries in that list, so 3 entries show as 3.
        contNum += static_cast<int32_t>(f().Context().worldVaultUnitForERPs().Value.size());
    } else if (StartsWith(targetID, kEmbRegLvUpRegion)) {
        // The whole-id comparisons are done by now, so what is left is a region name after the
        // prefix; one that does not parse adds nothing.
        if (auto r = ZR::TryParseEnum<Region>(Rest(targetID, kEmbRegLvUpRegion))) contNum += regionLvUp(*r);
    } else if (StartsWith(targetID, kEmbSkLvUpRegion)) {
        if (auto r = ZR::TryParseEnum<Region>(Rest(targetID, kEmbSkLvUpRegion))) contNum += skillLvUps(*r);
    }
}

// ----- gacha -----

ContBadgeManagerGacha::ContBadgeManagerGacha(const BadgeEnv& env) : ContBadgeManager(env) {
    for (auto t : ZR::EnumValues<GameEnums::ETrainType>()) {
        // NONE is a value of the enum but not a train, so it gets no badge.
        if (t != GameEnums::ETrainType::NONE) AddTargetID(Const::GACHA_ITEM_COST_AVAIL_PREFIX + ZR::EnumToString(t));
    }
    AddTargetID("c#gacha#item_avail_any");
}

void ContBadgeManagerGacha::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#gacha#item_avail_any") {
        // The overall badge depends on the station building, while each train badge below depends
        // on that train's own unlock.
        if (!IsVillageBuildingOpen(f(), "station")) return;
        // The sum is formed in 64 bits and narrowed once when it is stored in the 32-bit count.
        contNum = static_cast<int32_t>(static_cast<int64_t>(contNum) + GetGachaAvailCountByItemCost(f()));
    } else if (StartsWith(targetID, Const::GACHA_ITEM_COST_AVAIL_PREFIX)) {
        const std::string name = Rest(targetID, Const::GACHA_ITEM_COST_AVAIL_PREFIX);
        const auto trainType = ZR::TryParseEnum<GameEnums::ETrainType>(name);
        // Unlike an unknown region, an unknown train name throws, so a wrong id does not pass as a
        // badge with nothing to show.
        if (!trainType) throw ZRException("cannot parse " + name + " to ETrainType");
        // The same name that was parsed as the train type is the key of the unlock check.
        if (!IsUnlockTrain(f(), name)) return;
        contNum = static_cast<int32_t>(static_cast<int64_t>(contNum) + GetGachaAvailCountByItemCost(f(), *trainType));
    }
}

// ----- the managers in creation order -----

std::vector<std::unique_ptr<ContBadgeManager>> CreateContBadgeManagers(const BadgeEnv& env) {
    // The caller receives ownership, and UpdateSystem::Initialize registers the managers one by
    // one. A new manager class has to be added to this list, or its ids have no counter and their
    // badges stay dirty at the old count.
    std::vector<std::unique_ptr<ContBadgeManager>> managers;
    managers.push_back(std::make_unique<ContBadgeManagerAsmtAchieve>(env));
    managers.push_back(std::make_unique<ContBadgeManagerAsmtQuest>(env));
    managers.push_back(std::make_unique<ContBadgeManagerAsmtStorybook>(env));
    managers.push_back(std::make_unique<ContBadgeManagerColBook>(env));
    managers.push_back(std::make_unique<ContBadgeManagerDailyEvent>(env));
    managers.push_back(std::make_unique<ContBadgeManagerDungeon>(env));
    managers.push_back(std::make_unique<ContBadgeManagerEmbassy>(env));
    managers.push_back(std::make_unique<ContBadgeManagerFriend>(env));
    managers.push_back(std::make_unique<ContBadgeManagerGacha>(env));
    managers.push_back(std::make_unique<ContBadgeManagerGallery>(env));
    managers.push_back(std::make_unique<ContBadgeManagerGear>(env));
    managers.push_back(std::make_unique<ContBadgeManagerIAREvent>(env));
    managers.push_back(std::make_unique<ContBadgeManagerItemInven>(env));
    managers.push_back(std::make_unique<ContBadgeManagerMail>(env));
    managers.push_back(std::make_unique<ContBadgeManagerOneTimeRewardEvent>(env));
    managers.push_back(std::make_unique<ContBadgeManagerRelic>(env));
    managers.push_back(std::make_unique<ContBadgeManagerShop>(env));
    managers.push_back(std::make_unique<ContBadgeManagerTimedDgn>(env));
    managers.push_back(std::make_unique<TimedDgnAsCl>(env));
    managers.push_back(std::make_unique<ContBadgeManagerTimedDgnIncident>(env));
    managers.push_back(std::make_unique<ContBadgeManagerUnit>(env));
    managers.push_back(std::make_unique<ContBadgeManagerVillage>(env));
    managers.push_back(std::make_unique<ContBadgeManagerVillageLibrary>(env));
    return managers;
}

}  // namespace World::Badge
