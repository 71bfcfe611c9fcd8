/*
 * Turns one login reply into the World context's entities and single values.
 * WorldInstInitSystem::Initialize takes the reply from the start context and hands it to
 * SetupWorldInstsFromLoginRes, which checks it first and then runs the numbered steps of
 * BuildSteps. Most steps look up an entity by its key and replace a component on it. If a step
 * throws, the entities made since the start are destroyed and the exception goes on to the caller.
 * The order of steps matters where one works on entities of an earlier one, as the default power
 * bases do with the units.
 */
#include "game/world/WorldBuild.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Ids.h"
#include "game/contexts/ContextRecords.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldBuildCalls.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldLimits.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldShop.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

namespace GD = GameData::JsonObject;
using ZR::Res::LoginRes;

namespace {

// Parent id given to each effect made from the list below. BuildGlobalPassiveEffects looks each
// listed id up in the game data and passes over one that has no row there.
constexpr const char* BasicEffectParentID = "OFD_BASIC";
constexpr const char* BasicEffectIDs[] = {"P_OFD_BASIC_EFFECT"};

// The entity of a key in its primary index, or a new one with only the key.
template <class Find, class AddKey>
WorldEntity* KeyedEntity(WorldContext& w, Find find, AddKey addKey) {
    // Looking first means that a key repeated in the reply, or already given an entity by an
    // earlier step, lands on the same entity. The caller then writes with Replace, so the later
    // value stands.
    if (WorldEntity* e = find()) return e;
    WorldEntity* e = w.CreateEntity();
    addKey(*e);
    return e;
}

// Repeats in the list collapse and its order is lost: {"a", "b", "a"} gives a set of two.
template <class T>
std::unordered_set<T> SetOf(const std::vector<T>& list) {
    return std::unordered_set<T>(list.begin(), list.end());
}

// ----- steps 1 to 5: the hero record -----

void BuildHeroProfile(WorldContext& w, const ZR::Res::Hero& hero) {
    w.ReplaceWorldHeroGameBeginTime(hero.gameBeginTime);
    w.ReplaceWorldHeroGrowthLevel(hero.growth.level);
    // The UI level starts from the same reply value as the growth level, so the two do not differ
    // right after a login.
    w.ReplaceWorldHeroGrowthUILevel(hero.growth.level);
    w.ReplaceWorldHeroGrowthExp(hero.growth.exp);
    w.ReplaceWorldHeroGrowthExpStacked(hero.growth.expStacked);
    w.ReplaceWorldHeroRecordConnTime(hero.record.connTime);
    w.ReplaceWorldHeroRecordConnDayCount(hero.record.connDayCount);
    // The running time starts at the recorded total, while the two counters after it start at 0
    // and take nothing from the reply.
    w.ReplaceWorldConnTimeNow(hero.record.connTime);
    w.ReplaceWorldConnTimeToAdd(0);
    w.ReplaceWorldConnTimeNetPend(0);
    w.ReplaceWorldHeroBuffSpeedMode(hero.buff.speedMode);
    w.ReplaceWorldHeroVillageOpens(hero.village.opens);
    w.ReplaceWorldHeroOTRTaken(SetOf(hero.otr.taken));
}

// Each record is written onto the entity its getter returns for the key. The result is used
// without a null check, so these getters have to return an entity for a key seen for the first
// time too.
void BuildHeroKeyedValues(WorldFacade& f, const ZR::Res::Hero& hero) {
    for (const auto& s : hero.arrSlotExpand) f.GetSlotLimitEntity(s.slotLimitID)->ReplaceWorldHeroSlotExpandCount(s.expand);
    for (const auto& p : hero.arrPlay) GetWSPlayEntity(f, p.key)->ReplaceWorldWSPlayCount(p.count);
    for (const auto& h : hero.arrHigh) f.GetHeroHighEntity(h.key)->ReplaceWorldHeroHighValue(static_cast<int64_t>(h.count));
}

// Each list goes to its own kind of entity, keyed by category, region, grade, unit and so on. The
// values go into a newly made shared record for each entry, and replacing the component swaps the
// whole record instead of changing single counters in it.
void BuildHeroStats(WorldFacade& f, const ZR::Res::Hero::Stats& s) {
    using namespace ContextRecord;
    for (const auto& x : s.arrItemCat)
        f.GetHeroStatsItemCatEntity(x.category)->ReplaceWorldHeroStatsItemCatValues(std::make_shared<HeroStatsItemCatValues>(x.values));
    for (const auto& x : s.arrRegion)
        f.GetHeroStatsRegionEntity(x.regionID)->ReplaceWorldHeroStatsRegionValues(std::make_shared<HeroStatsRegionValues>(x.values));
    for (const auto& x : s.arrGrade)
        f.GetHeroStatsGradeEntity(x.gradeName)->ReplaceWorldHeroStatsGradeValues(std::make_shared<HeroStatsGradeValues>(x.values));
    for (const auto& x : s.arrSpecialty)
        f.GetHeroStatsSpecialtyEntity(x.specialty)
            ->ReplaceWorldHeroStatsSpecialtyValues(std::make_shared<HeroStatsSpecialtyValues>(x.values));
    for (const auto& x : s.arrFaction)
        f.GetHeroStatsFactionEntity(x.faction)->ReplaceWorldHeroStatsFactionValues(std::make_shared<HeroStatsFactionValues>(x.values));
    for (const auto& x : s.arrUnit)
        f.GetHeroStatsUnitEntity(x.unitID)->ReplaceWorldHeroStatsUnitValues(std::make_shared<HeroStatsUnitValues>(x.values));
    for (const auto& x : s.arrUnitLv) {
        // The unit level arrives as text, but its entity is keyed by an int32_t. A level that does
        // not parse, such as "12a", is skipped without a log entry, and the rest of the list is
        // still built.
        const auto level = ParseInt32Key(x.level);
        if (!level) continue;
        f.GetHeroStatsUnitLvEntity(*level)->ReplaceWorldHeroStatsUnitLvValues(std::make_shared<HeroStatsUnitLvValues>(x.values));
    }
    for (const auto& x : s.arrFamily)
        f.GetHeroStatsFamilyEntity(x.familyID)->ReplaceWorldHeroStatsFamilyValues(std::make_shared<HeroStatsFamilyValues>(x.values));
    for (const auto& x : s.arrFamGr)
        f.GetHeroStatsFamGrEntity(x.famgr)->ReplaceWorldHeroStatsFamGrValues(std::make_shared<HeroStatsFamGrValues>(x.values));
    for (const auto& x : s.arrFamGrFac)
        f.GetHeroStatsFamGrFacEntity(x.famgrfac)
            ->ReplaceWorldHeroStatsFamGrFacValues(std::make_shared<HeroStatsFamGrFacValues>(x.values));
    for (const auto& x : s.arrRelic)
        f.GetHeroStatsRelicEntity(x.relicID)->ReplaceWorldHeroStatsRelicValues(std::make_shared<HeroStatsRelicValues>(x.values));
    for (const auto& x : s.arrRegionFam)
        f.GetHeroStatsRegionFamEntity(x.regionID)
            ->ReplaceWorldHeroStatsRegionFamValues(std::make_shared<HeroStatsRegionFamValues>(x.values));
    for (const auto& x : s.arrRegionGr)
        f.GetHeroStatsRegionGrEntity(x.regiongr)
            ->ReplaceWorldHeroStatsRegionGrValues(std::make_shared<HeroStatsRegionGrValues>(x.values));
    for (const auto& x : s.arrFacFam)
        f.GetHeroStatsFacFamEntity(x.faction)->ReplaceWorldHeroStatsFacFamValues(std::make_shared<HeroStatsFacFamValues>(x.values));
    for (const auto& x : s.arrGradeSet)
        f.GetHeroStatsGradeSetEntity(x.gradeName)
            ->ReplaceWorldHeroStatsGradeSetValues(std::make_shared<HeroStatsGradeSetValues>(x.values));
}

void BuildHeroStates(WorldFacade& f, const ZR::Res::Hero& hero) {
    for (const auto& b : hero.arrStateBool) f.GetHeroStateBoolEntity(b.key)->ReplaceWorldHeroStateBoolValue(b.value);
    for (const auto& i : hero.arrStateInt)
        f.GetHeroStateIntEntity(i.key)->ReplaceWorldHeroStateIntValue(static_cast<int64_t>(i.value));
}

void BuildHeroShop(WorldContext& w, const ZR::Res::Hero::Shop& shop) {
    w.ReplaceWorldHeroShopVipPoint(shop.vipPoint);
    w.ReplaceWorldHeroShopVipLevel(shop.vipLevel);
    w.ReplaceWorldHeroShopInAppCount(shop.inAppCount);
    w.ReplaceWorldHeroShopInAppMailCount(shop.inAppMailCount);
    w.ReplaceWorldHeroShopInAppCent(shop.inAppCent);
    w.ReplaceWorldHeroShopSpeWorldUnlock(SetOf(shop.speWorldUnlock));
    w.ReplaceWorldHeroShopSpeWorldTaken(SetOf(shop.speWorldTaken));
}

// ----- steps 6 to 9: content openings, events, shop, collection book -----

void BuildContOpen(WorldFacade& f, const ZR::Res::ContOpen& co) {
    WorldContext& w = f.Context();
    for (const auto& inst : co.arrInsts) {
        WorldEntity* e = GetCOInstEntity(f, inst.openID);
        e->ReplaceWorldContOpenPlayCount(inst.playCount);
        // Of the instance's key and value pairs only asmtMisCnt is kept. An instance without that
        // key gets no such component here, and if the key comes twice the last value stands.
        for (const auto& v : inst.instVals)
            if (v.key == "asmtMisCnt") e->ReplaceWorldContOpenAsmtMisCnt(static_cast<int64_t>(v.val));
    }
    for (const auto& qp : co.questPoints)
        GetCOQuestPointEntity(f, qp.tab)->ReplaceWorldContOpenQuestPoint(std::make_shared<ContextRecord::ContOpenQuestPoint>(qp));
    for (const auto& req : co.shopPassReqs) {
        WorldEntity* e = KeyedEntity(
            w, [&] { return ContextsExtensions::GetEntityWithWorldShopPassIndex(w, req.passIndex); },
            [&](WorldEntity& n) { n.AddWorldShopPassIndex(req.passIndex); });
        e->ReplaceWorldShopPassReq(std::make_shared<ContextRecord::ContOpenShopPassReq>(req));
    }
}

// An event without a type row counts as not expired. Otherwise it expires once the game time is
// past startDayTime plus expireDay days: with expireDay 7 that is 604800 seconds after the start,
// and at exactly that second the event is still running.
bool IsDailyEventExpired(WorldFacade& f, const ZR::Res::EventMgr::DailyEvent& event) {
    const auto* type = AreaData::Row<GD::DailyEventType>(f, event.eventID);
    if (type == nullptr) return false;
    const int32_t seconds = static_cast<int32_t>(static_cast<int64_t>(type->expireDay) * 86400);
    return f.GameTime() > event.startDayTime + seconds;
}

// Stores the four kinds of event and prepares the asmt entities of the daily ones. The first loop
// marks the asmts listed as done and collects the expired events; the second pass then asks for an
// entity for each row of the other events, so that asmts without progress have one as well.
void BuildEvents(WorldFacade& f, const ZR::Res::EventMgr& em) {
    std::unordered_set<std::string> expired;
    const auto& deaRows = AreaData::Rows<GD::DailyEventAsmt>(f);
    for (const auto& event : em.dailyEvents) {
        GetDailyEventEntity(f, event.eventID)->ReplaceWorldEventMgrDailyEvent(std::make_shared<ContextRecord::EventMgrDailyEvent>(event));
        for (const auto& deaID : event.deaIDsDone) {
            // The reply names a row by its own id, while the entity is keyed by the row's asmtID,
            // hence the search. The first row with the id is taken, and an id without a row is
            // skipped because there is no asmtID to mark.
            const GD::DailyEventAsmt* row = nullptr;
            for (const auto* r : deaRows)
                if (r->id == deaID) {
                    row = r;
                    break;
                }
            if (row == nullptr) continue;
            GetEventAchieveAsmtEntity(f, row->asmtID)->ReplaceWorldEventMgrEventAchieveAsmtFinished(true);
        }
        // Expiry does not undo the finished marks set just above; it only keeps the second pass
        // from asking for entities for the event's remaining rows.
        if (!expired.contains(event.eventID) && IsDailyEventExpired(f, event)) expired.insert(event.eventID);
    }
    // Only events present in the reply can be in the expired set, so the rows of an event the
    // reply does not mention get their entities here too.
    for (const auto* row : deaRows)
        if (!expired.contains(row->eventID)) GetEventAchieveAsmtEntity(f, row->asmtID);
    for (const auto& event : em.loginEvents)
        GetLoginEventEntity(f, event.eventID)->ReplaceWorldEventMgrLoginEvent(std::make_shared<ContextRecord::EventMgrLoginEvent>(event));
    for (const auto& event : em.iarEvents)
        GetIAREventEntity(f, event.eventID)->ReplaceWorldEventMgrIAREvent(std::make_shared<ContextRecord::EventMgrIAREvent>(event));
    for (const auto& event : em.connTimeEvents)
        GetConnTimeEventEntity(f, event.eventID)
            ->ReplaceWorldEventMgrConnTimeEvent(std::make_shared<ContextRecord::EventMgrConnTimeEvent>(event));
}

void BuildShop(WorldContext& w, const ZR::Res::Shop& shop) {
    using namespace ContextsExtensions;
    for (const auto& d : shop.displays)
        KeyedEntity(w, [&] { return GetEntityWithWorldShopDisplayID(w, d.id); }, [&](WorldEntity& n) { n.AddWorldShopDisplayID(d.id); })
            ->ReplaceWorldShopDisplay(std::make_shared<ContextRecord::ShopDisplay>(d));
    for (const auto& p : shop.shopPrds)
        KeyedEntity(w, [&] { return GetEntityWithWorldShopShopPrdID(w, p.id); }, [&](WorldEntity& n) { n.AddWorldShopShopPrdID(p.id); })
            ->ReplaceWorldShopShopPrd(std::make_shared<ContextRecord::ShopShopPrd>(p));
    for (const auto& s : shop.subscrs)
        KeyedEntity(w, [&] { return GetEntityWithWorldShopSubscrID(w, s.id); }, [&](WorldEntity& n) { n.AddWorldShopSubscrID(s.id); })
            ->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(s));
    // An entity with this index may already exist from step 6, which stores the pass request under
    // the same key. The pass is then put beside the request on that one entity.
    for (const auto& p : shop.passes)
        KeyedEntity(w, [&] { return GetEntityWithWorldShopPassIndex(w, p.index); }, [&](WorldEntity& n) { n.AddWorldShopPassIndex(p.index); })
            ->ReplaceWorldShopPass(std::make_shared<ContextRecord::ShopPass>(p));
    for (const auto& c : shop.crms)
        KeyedEntity(w, [&] { return GetEntityWithWorldShopCRMID(w, c.crmID); }, [&](WorldEntity& n) { n.AddWorldShopCRMID(c.crmID); })
            ->ReplaceWorldShopCRM(std::make_shared<ContextRecord::ShopCRM>(c));
}

void BuildColBook(WorldContext& w, const ZR::Res::ColBook& colbook) {
    w.ReplaceWorldColBookUnitOpenReward(std::make_shared<std::unordered_set<std::string>>());
    w.ReplaceWorldColBookUnitOpenReward(
        std::make_shared<std::unordered_set<std::string>>(colbook.unit.openReward.begin(), colbook.unit.openReward.end()));
}

// ----- steps 10 to 17: holdings, market, mail, dungeon -----

void BuildVault(WorldFacade& f, const ZR::Res::Vault& vault) {
    // The five currencies are separate fields of the reply, so each is paired with its CrnType to
    // go through one loop. The pointers lead into the reply and are used only here; the entity
    // gets a copy of the record.
    const std::pair<CrnType, const ZR::Res::VaultCrn*> crns[] = {{CrnType::gold, &vault.crns.gold},
                                                                 {CrnType::diamond, &vault.crns.diamond},
                                                                 {CrnType::paiddia, &vault.crns.paiddia},
                                                                 {CrnType::crystal, &vault.crns.crystal},
                                                                 {CrnType::essence, &vault.crns.essence}};
    for (const auto& [type, crn] : crns) f.GetVaultCrnEntity(type)->ReplaceWorldVaultValue(std::make_shared<ZR::Res::VaultCrn>(*crn));
    f.Context().ReplaceWorldVaultUnitForERPs(vault.unitForERPs);
}

void BuildIdleStack(WorldContext& w, const ZR::Res::DropChest::IdleStack& idle) {
    w.ReplaceWorldIdleStackLastStackTime(idle.lastStackTime);
    w.ReplaceWorldIdleStackStackSeconds(idle.stackSeconds);
    w.ReplaceWorldIdleStackStackCount(idle.stackCount);
    w.ReplaceWorldIdleStackHeroExp(idle.heroExp);
    for (const auto& valu : idle.valus) {
        // An empty entry is passed over. Each other valu gets a new entity without a key, so equal
        // ones are not merged and nothing can look one up by id.
        if (!valu) continue;
        w.CreateEntity()->AddWorldIdleStackValu(valu);
    }
}

void BuildGacha(WorldContext& w, const ZR::Res::Gacha& gacha) {
    w.ReplaceWorldGachaRegionOpen(gacha.region.openID, gacha.region.menuIDs, gacha.region.lastSelMenuID);
    w.ReplaceWorldGachaPickup(gacha.pickup.unitID);
}

void BuildInventory(WorldFacade& f, const ZR::Res::Inven& inven) {
    for (const auto& item : inven.items) {
        WorldEntity* e = f.GetItemEntity(item.itemID);
        e->ReplaceWorldInvenItemCount(item.now);
        e->ReplaceWorldConfNewAdded(item.newAdded);
        e->ReplaceWorldLastAddDate(item.lastAddDate);
    }
}

// The sets are looked up and replaced, but the products are created outright. That is why
// CheckLoginResBuildable refuses a product guid that is repeated in the reply or already present
// in the world.
void BuildMarket(WorldFacade& f, const ZR::Res::Market& market) {
    for (const auto& set : market.sets) GetMarketSetEntity(f, set.msID)->ReplaceWorldMarketSetOpenID(set.openID);
    CreateMarketPrds(f, market.prds);
}

// Both kinds of id have gone through their Parse functions in CheckLoginResBuildable, so an id
// that does not parse stops the login before the first step and not in the middle of the build.
void BuildStoredStacks(WorldFacade& f, const ZR::Res::Armory& armory, const ZR::Res::Depot& depot) {
    for (const auto& cg : armory.coldGears) f.GetColdGearEntity(cg.cgID)->ReplaceWorldArmoryColdGearCount(cg.cnt);
    for (const auto& cr : depot.coldRelics) f.GetColdRelicEntity(cr.crID)->ReplaceWorldDepotColdRelicCount(cr.cnt);
}

void BuildMail(WorldFacade& f, const ZR::Res::MsgMgr& msgmgr, std::vector<ZR::Res::Message>& messages) {
    for (const auto& s : msgmgr.arrMsgStates) GetMsgStateEntity(f, s.msgID)->ReplaceWorldMsgMgrMsgState(s.readT, s.rcvT, s.delT);
    WorldContext& w = f.Context();
    const auto text = [&f](const std::string& id) { return f.Text(id); };
    for (auto& message : messages) {
        // Messages are keyed by guid, whereas the states above are keyed by msgID. A guid that
        // comes twice gives one entity, filled again from the later message.
        WorldEntity* e = KeyedEntity(
            w, [&] { return ContextsExtensions::GetEntityWithWorldMessageGUID(w, message.guid); },
            [&](WorldEntity& n) { n.AddWorldMessageGUID(message.guid); });
        Message::ReplaceFromMessage(*e, message, text);
    }
}

// ----- steps 18 to 23: relics, embassy, gear, units, power bases, parties -----

void BuildRelics(WorldFacade& f, const ZR::Res::Gallery& gallery) {
    // The user's set effects start as an empty list before the first relic is made, so the
    // component is present even for an account without relics.
    f.Context().ReplaceWorldRelicUserSetEffect(std::vector<std::string>{});
    for (const auto& relic : gallery.relics) BuildCalls::CreateUserRelic(f, relic);
}

// The embassy entities are prepared before the reply is read, and the reply's points and levels
// are then written onto what the lookups return. A region or skill for which the lookup gives null
// is skipped, so it does not stop the login.
void BuildEmbassy(WorldFacade& f, const ZR::Res::Embassy& embassy) {
    PrepareAllEmbassyEntities(f);
    for (const auto& r : embassy.regions) {
        WorldEntity* e = GetEmbassyRegionEntity(f, r.regionID);
        if (e == nullptr) continue;
        e->ReplaceWorldEmbassyRegionGrowth(r.point, r.level);
        ReplaceEmbassyRegionLvSync(*e, r.lvSync);
    }
    for (const auto& s : embassy.skills) {
        WorldEntity* e = GetEmbassySkillEntity(f, s.regionID, s.skillID);
        if (e != nullptr) e->ReplaceWorldEmbassySkillLevel(s.level);
    }
}

// Picks one unit for each user-unit family and faction and stores it as a pair of creation index
// and inner level. Each family starts with four empty slots, so a reader can tell a faction
// without a unit from a family that is not in the map. Two units of one family and faction at
// inner levels 3 and 5 give the second unit's index with 5. It has to run after the units are
// made.
void BuildDefaultPowerBaseUnits(WorldFacade& f) {
    using GameEnums::Faction;
    using Slot = std::optional<std::pair<int32_t, int32_t>>;
    std::unordered_map<std::string, std::unordered_map<Faction, Slot>> data;
    for (const auto* family : AreaData::Rows<GD::UnitFamily>(f)) {
        if (!family->userUnit) continue;
        data[family->id] = {{Faction::TYPE_A, std::nullopt},
                            {Faction::TYPE_B, std::nullopt},
                            {Faction::TYPE_C, std::nullopt},
                            {Faction::CLASSIC, std::nullopt}};
    }
    // Groups by family, then faction, in order of first appearance; the first unit of the
    // highest inner level of each group is its base.
    struct Best {
        WorldEntity* unit;
        int32_t innerLevel;
    };
    // Vectors searched from the front are used because the iteration order of a hash map is not
    // fixed, and the dirty marks further down are set in the order of these groups.
    std::vector<std::pair<std::string, std::vector<std::pair<Faction, Best>>>> groups;
    for (WorldEntity* unit : f.Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        // Family and faction both come from the unit's game-data row, so a unit without one cannot
        // be put in a group.
        if (!unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) continue;
        const GD::Unit& row = *unit->worldGDUnit().GDUnit;
        const Faction faction = row.Faction();
        const int32_t inner = BuildCalls::GetInnerLevel(f, *unit);
        auto family = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.family; });
        if (family == groups.end()) family = groups.insert(groups.end(), {row.family, {}});
        auto slot = std::find_if(family->second.begin(), family->second.end(), [&](const auto& s) { return s.first == faction; });
        if (slot == family->second.end()) {
            family->second.push_back({faction, Best{unit, inner}});
        } else if (inner > slot->second.innerLevel) {
            // The comparison is strict: for inner levels 4, 6 and 6 the second unit replaces the
            // first, and the third changes nothing.
            slot->second = Best{unit, inner};
        }
    }
    for (const auto& [familyID, factions] : groups) {
        const auto family = data.find(familyID);
        // A unit of a family that is no user-unit family has no slot to fill.
        if (family == data.end()) continue;
        for (const auto& [faction, best] : factions) {
            // The slot holds the creation index and not the entity pointer, so the stored map has
            // no pointer that could dangle once the unit is destroyed. A faction outside the four
            // prepared ones gets a slot here as well, since operator[] adds it.
            family->second[faction] = std::make_pair(best.unit->creationIndex(), best.innerLevel);
            best.unit->isWorldUnitDefaultPowerUpdateDirty(true);
        }
    }
    f.Context().ReplaceWorldUnitDefaultPowerBaseUnits(std::move(data));
    BuildCalls::AddUpdateAccountPowerProxy(f);
}

void BuildParties(WorldFacade& f, const ZR::Res::PartyMgr& partymgr) {
    for (const auto& party : partymgr.arrParties) {
        // Both copies start with the same units and the same state. Neither id can meet another
        // party's, because the login check puts both forms of each id into one set.
        BuildCalls::CreateUserParty(f, party.id, party.unitGuids, party.initState);
        BuildCalls::CreateUserParty(f, party.id + "_M", party.unitGuids, party.initState);
    }
}

// ----- steps 24 to 29: arena, rooms, the user, achievements, story books, badges -----

void BuildRooms(WorldFacade& f, const ZR::Res::RoomMgr& rooms) {
    WorldContext& w = f.Context();
    // Only the first entry named abyss is used. Without one the abyss is set to num 1 and level 0
    // with an empty buff list, so both components are present in either case and the list pointer
    // is not null.
    const ZR::Res::RoomMgr::InfiDgn* abyss = nullptr;
    for (const auto& d : rooms.infiDgns)
        if (d.typeName == "abyss") {
            abyss = &d;
            break;
        }
    if (abyss != nullptr) {
        w.SetWorldInfiDgnAbyss(abyss->num, abyss->level);
        auto buffs = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
        for (const auto& b : abyss->buffs) buffs->emplace_back(b);
        w.SetWorldInfiDgnAbyssBuff(std::move(buffs));
    } else {
        w.SetWorldInfiDgnAbyss(1, 0);
        w.SetWorldInfiDgnAbyssBuff(std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>());
    }
    for (const auto& i : rooms.incidents) {
        WorldEntity* e = GetRoomIncidentEntity(f, i.roomID);
        e->ReplaceWorldIncidentAdd(i.openID, i.addCount);
        e->ReplaceWorldIncidentRecord(i.record);
    }
    for (const auto& r : rooms.racs)
        GetRoomAssaultClashEntity(f, r.racID)->ReplaceWorldRacCounts(r.openID, static_cast<int64_t>(r.selVal), r.asCount, r.clCount);
    // An absent nightmare block is stored as an empty record, not none: GetNightmareNextStage
    // would throw in the nightmare screens.
    w.ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(rooms.nightmare));
}

void BuildUser(WorldFacade& f, StartContext& start, const LoginRes& res) {
    // The entity is created without looking for an existing one, so the build expects a context
    // that has no self user yet; running it twice would leave two.
    WorldEntity* self = f.Context().CreateEntity();
    self->isWorldUserSelf(true);
    self->AddWorldUserAccountInfo(res.meta.accountID, res.meta.serverID);
    self->AddWorldUserNickName(res.user.nickname);
    self->AddWorldUserNickChangeCount(res.user.nickChangeCount);
    self->AddWorldUserGreeting(res.user.greeting);
    self->AddWorldUserPortrait(res.user.portrait);
    self->AddWorldUserGameUserID(res.user.gameUserID);
    for (const auto& c : res.user.arrConfigBool) f.GetUserConfigBoolEntity(c.key)->ReplaceWorldUserConfigBoolValue(c.value);
    for (const auto& c : res.user.arrConfigInt) f.GetUserConfigIntEntity(c.key)->ReplaceWorldUserConfigIntValue(c.value);
    for (const auto& c : res.user.arrConfigString) f.GetUserConfigStringEntity(c.key)->ReplaceWorldUserConfigStringValue(c.value);
    // Unlike the three lists above, a day setting is written only if an entity with its key
    // already exists, and is dropped otherwise. It therefore comes after those loops, whose
    // entities it may find.
    for (const auto& c : res.user.arrConfigForDay)
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUserConfigKey(f.Context(), c.key))
            e->ReplaceWorldUserConfigForDay(c.value);
    // This value goes to the start context and not to the World, which is why the step takes both.
    start.ReplaceStartUserTimeSlip(res.user.timeSecSlipped);
}

// Each group of the game data is given its entity first, so groups the reply does not mention have
// one too. The reply then fills in the last reward number, and a group id without a game-data row
// is skipped instead of getting an entity.
void BuildAchievements(WorldFacade& f, const ZR::Res::Hero::Achieve& achieve) {
    for (const auto* row : AreaData::Rows<GD::AsmtAchieveGroup>(f)) GetAchieveCompleteEntity(f, row->id);
    for (const auto& c : achieve.arrComplete) {
        if (AreaData::Row<GD::AsmtAchieveGroup>(f, c.groupID) == nullptr) continue;
        GetAchieveCompleteEntity(f, c.groupID)->ReplaceWorldAchieveLastRewardNo(c.lastRewardNo);
    }
}

// The reply's books are set to PLAYING or LOCKED first. UpdateStoryBookState then goes over each
// book of the game data, including those the reply does not name, and comes last so that it sees
// the start values and states just written.
void BuildStoryBooks(WorldFacade& f, const std::vector<ZR::Res::Hero::StoryBook>& books) {
    for (const auto& b : books) {
        WorldEntity* e = GetStoryBookEntity(f, b.storyBookID);
        e->ReplaceWorldStoryBookStartVal(b.startVal);
        e->ReplaceWorldStoryBookState(b.unlocked ? GameEnums::StoryBookState::PLAYING : GameEnums::StoryBookState::LOCKED);
    }
    for (const auto* row : AreaData::Rows<GD::StoryBook>(f)) UpdateStoryBookState(f, *GetStoryBookEntity(f, row->id));
}

void BuildBadges(WorldFacade& f, const ZR::Res::Badge& badge) {
    for (const auto& a : badge.arrAlerts) {
        // An id that is neither a count nor an alert badge has no badge entity.
        const Badge::TargetID target(a.id);
        if (target.type == Badge::BadgeType::NULL_) continue;
        // The kind decides which entity is found or made, but the alert flag is written on a count
        // badge as well, beside its number and dirty mark.
        if (WorldEntity* e = GetBadgeEntity(f, target)) e->ReplaceWorldBadgeAlertOn(a.on);
    }
    // These marks go onto the entities that step 15 gave their counts, which are found by the same
    // stack ids.
    for (const auto& cg : badge.arrNewCGs) f.GetColdGearEntity(cg.id)->ReplaceWorldConfNewAdded(cg.on);
    for (const auto& cr : badge.arrNewCRs) f.GetColdRelicEntity(cr.id)->ReplaceWorldConfNewAdded(cr.on);
}

void BuildGlobalPassiveEffects(WorldFacade& f) {
    const auto* gameData = f.GameData();
    // Without game data the ids cannot be looked up, so the step makes no effects and the build
    // goes on.
    if (gameData == nullptr) return;
    for (const char* id : BasicEffectIDs)
        if (const auto* row = gameData->GetPE(id))
            BuildCalls::CreateGlobalPassiveEffect(f, GameEnums::PassiveEffectParentType::OFD_BASIC, BasicEffectParentID, *row);
}

// ----- steps 31 to 34 -----

void BuildLearnGuides(WorldFacade& f, const ZR::Res::LearnGuide& learn) {
    for (const auto& g : learn.guides) {
        WorldEntity* e = f.GetTutoGuideEntity(g.id);
        e->ReplaceWorldLearnGuideFinished(g.finished);
        e->ReplaceWorldLearnGuideStepIDs(SetOf(g.stepsDone));
    }
}

// The login record: the device, the account's platforms and country, the account level.
GameLogRecord::Record CommonLogin(WorldFacade& f) {
    ZR::GameLog::LogData::common_login record;
    // A level that cannot be read is logged as 1, as the record blocks log it.
    record.data.pl = f.Context().hasWorldHeroGrowthLevel() ? f.Context().worldHeroGrowthLevel().Value : 1;
    return GameLogRecord::FromCatalogue(record);
}

}  // namespace

// Reads a whole decimal int32_t, ignoring white space at both ends and one leading plus sign,
// which from_chars does not accept by itself. " 12 " and "+12" give 12 and "-5" gives -5, while
// "", "+", "1 2" and "3000000000" give none, the last because it does not fit.
std::optional<int32_t> ParseInt32Key(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values other than EOF, and a
    // plain char may be negative for bytes above 127.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, from_chars would read the rest of "+-5" as -5, so a minus after
        // the plus is refused here.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is no error for from_chars: on "12a" it yields 12 and points at the "a". Only
    // the comparison with the end of the text catches that.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

// The maximum itself is allowed: with a max of 200, a count of 200 passes and 201 throws. The
// collection name is used only for the message.
void RequireAtMost(std::size_t count, std::size_t max, std::string_view collection) {
    if (count <= max) return;
    throw ZRException("The login reply holds " + std::to_string(count) + " " + std::string(collection) +
                      ", more than the " + std::to_string(max) + " an account may hold");
}

// Adds up the sizes of lists that may differ in type, so that one limit can cover several of them
// together: lists of 3, 2 and 1 count as 6. The 0 at the end gives the fold a value for a call
// without lists.
template <class... Lists>
std::size_t Total(const Lists&... lists) {
    return (lists.size() + ... + 0);
}

// Every list the build turns into entities, against the account's maxima: a reply over one of
// them is refused before its first entity is made, so no reply can build an account that
// exhausts memory.
void CheckLoginResWithinLimits(const LoginRes& res) {
    namespace L = Limits;
    RequireAtMost(res.units.size(), L::kUnits, "units");
    RequireAtMost(res.gears.size(), L::kGears, "gears");
    RequireAtMost(res.inven.items.size(), L::kItems, "items");
    RequireAtMost(res.gallery.relics.size(), L::kRelics, "relics");
    RequireAtMost(res.partymgr.arrParties.size(), L::kParties, "parties");
    // The number of parties says nothing about how long their unit lists are, so each list is
    // checked on its own and the message names its party.
    for (const auto& party : res.partymgr.arrParties)
        RequireAtMost(party.unitGuids.size(), L::kUnitsInAParty, "units in the party " + party.id);
    RequireAtMost(Total(res.badge.arrAlerts, res.badge.arrNewCGs, res.badge.arrNewCRs), L::kBadges, "badges");
    RequireAtMost(Total(res.messages, res.msgmgr.arrMsgStates), L::kMails, "mails");
    RequireAtMost(res.armory.coldGears.size(), L::kStoredGearStacks, "stored gear stacks");
    RequireAtMost(res.depot.coldRelics.size(), L::kStoredRelicStacks, "stored relic stacks");
    RequireAtMost(Total(res.market.prds, res.market.sets), L::kMarketProducts, "market products");
    const auto& h = res.hero;
    const auto& st = h.stats;
    // The limit applies to the sum of all these lists and not to each alone. A list that a hero
    // step starts to read has to be added here as well, or its entries go uncounted.
    RequireAtMost(Total(h.arrSlotExpand, h.arrPlay, h.arrHigh, h.village.opens, h.otr.taken, h.tuto.done, st.arrItemCat,
                        st.arrRegion, st.arrGrade, st.arrSpecialty, st.arrFaction, st.arrUnit, st.arrUnitLv,
                        st.arrFamily, st.arrFamGr, st.arrFamGrFac, st.arrRelic, st.arrRegionFam, st.arrRegionGr,
                        st.arrFacFam, st.arrGradeSet, h.achieve.arrComplete, h.arrStoryBook, h.arrStateBool,
                        h.arrStateInt, h.shop.speWorldUnlock, h.shop.speWorldTaken),
                  L::kSectionRecords, "hero records");
    const auto& co = res.contopen;
    RequireAtMost(Total(co.arrInsts, co.questPoints, co.shopPassReqs), L::kSectionRecords,
                  "content-open records");
    // The event section is optional. Without it there is nothing to count, and BuildSteps leaves
    // out step 7 in the same case.
    if (const auto& ev = res.eventmgr) {
        RequireAtMost(Total(ev->dailyEvents, ev->loginEvents, ev->iarEvents, ev->connTimeEvents), L::kSectionRecords,
                      "event records");
    }
    const auto& sh = res.shop;
    RequireAtMost(Total(sh.displays, sh.shopPrds, sh.subscrs, sh.passes, sh.crms),
                  L::kSectionRecords, "shop records");
    RequireAtMost(Total(res.vault.unitForERPs, res.learnGuide.guides), L::kSectionRecords, "vault and guide records");
    RequireAtMost(Total(res.embassy.regions, res.embassy.skills), L::kSectionRecords,
                  "embassy records");
    RequireAtMost(Total(res.roommgr.infiDgns, res.roommgr.incidents, res.roommgr.racs),
                  L::kSectionRecords, "room records");
    RequireAtMost(Total(res.user.arrConfigBool, res.user.arrConfigInt, res.user.arrConfigString, res.user.arrConfigForDay),
                  L::kSectionRecords, "account settings");
}

}  // namespace

// Throws at the first fault found and returns nothing otherwise. The size limits come first, so
// the loops below and the sets they fill work on lists whose lengths are already bounded.
void CheckLoginResBuildable(WorldFacade& f, const LoginRes& res) {
    CheckLoginResWithinLimits(res);
    // The units and parties are keyed by their ids: an empty id or one given twice would
    // be built as an account other than the server's.
    for (const auto& unit : res.units) {
        if (unit.meta.guid.empty()) throw ZRException("A unit of the login reply has an empty guid");
        if (unit.meta.typeID.empty()) throw ZRException("The unit " + unit.meta.guid + " of the login reply has no unit id");
    }
    // One set holds both forms of each id, so a party "1_M" beside a party "1" is refused in
    // either order: the copy of "1" needs the same id.
    std::unordered_set<std::string> partyIDs;
    for (const auto& party : res.partymgr.arrParties) {
        if (party.id.empty()) throw ZRException("A party of the login reply has an empty id");
        // Each party is built twice, under its id and its management copy's id + "_M".
        for (const std::string& id : {party.id, party.id + "_M"})
            if (!partyIDs.insert(id).second) throw ZRException("The login reply holds the party " + id + " twice");
    }
    // Zone 0 is accepted; a negative zone is refused here, since step 17 stores the value as it
    // comes.
    if (res.dungeon.zone < 0)
        throw ZRException("The login reply's main-dungeon zone " + std::to_string(res.dungeon.zone) + " is no zone");
    std::unordered_set<std::string> guids;
    for (const auto& prd : res.market.prds) {
        // A failed insert means that the guid comes twice within the reply, and the lookup catches
        // one that the world already holds. Either would make the product creation of step 14
        // collide.
        if (!guids.insert(prd.guid).second || GetMarketPrdEntity(f, prd.guid) != nullptr)
            throw ZRException("MarketPrdEntity with " + prd.guid + " already exists");
    }
    // Stored-stack ids and mail types that the build could not store fail the same way they
    // would half-way, but before anything is written.
    for (const auto& cg : res.armory.coldGears) ZR::Types::ColdGearID::ParseColdGearID(cg.cgID);
    // The new marks name stacks by the same ids, and step 29 looks those up, so they are parsed
    // like the stacks themselves. The parsed values are thrown away in these loops; the calls are
    // made only for the exception.
    for (const auto& cg : res.badge.arrNewCGs) ZR::Types::ColdGearID::ParseColdGearID(cg.id);
    for (const auto& cr : res.depot.coldRelics) ZR::Types::ColdRelicID::ParseColdRelicID(cr.crID);
    for (const auto& cr : res.badge.arrNewCRs) ZR::Types::ColdRelicID::ParseColdRelicID(cr.id);
    for (const auto& message : res.messages) Message::ParseMsgType(message.type);
}

namespace {

// Runs the steps in their numbered order, each writing straight into the context, so a throw
// leaves the earlier steps' work for the caller to remove. The reply is not const because the mail
// step takes its messages by a non-const reference.
void BuildSteps(WorldFacade& f, StartContext& start, LoginRes& res) {
    WorldContext& w = f.Context();
    ForgetShopPagesRefresh(f);
    BuildHeroProfile(w, res.hero);                              // 1
    BuildHeroKeyedValues(f, res.hero);                          // 2
    BuildHeroStats(f, res.hero.stats);                          // 3
    BuildHeroStates(f, res.hero);                               // 4
    BuildHeroShop(w, res.hero.shop);                            // 5
    BuildContOpen(f, res.contopen);                             // 6
    if (res.eventmgr) BuildEvents(f, *res.eventmgr);            // 7 (none without the section)
    BuildShop(w, res.shop);                                     // 8
    BuildColBook(w, res.colbook);                               // 9
    BuildVault(f, res.vault);                                   // 10
    BuildIdleStack(w, res.dropchest.idleStack);                 // 11
    BuildGacha(w, res.gacha);                                   // 12
    BuildInventory(f, res.inven);                               // 13
    BuildMarket(f, res.market);                                 // 14
    BuildStoredStacks(f, res.armory, res.depot);                // 15
    BuildMail(f, res.msgmgr, res.messages);                     // 16
    w.SetWorldMainDungeonZone(res.dungeon.zone);                // 17
    BuildRelics(f, res.gallery);                                // 18
    BuildEmbassy(f, res.embassy);                               // 19
    for (const auto& gear : res.gears) {  // 20
        // A gear for which no entity comes back is logged and left out, so one unknown type id
        // does not cost the player the whole login. An exception from the same call still ends the
        // build. The units below are handled alike.
        if (BuildCalls::CreateUserGear(f, gear) == nullptr)
            ZR::Log::Warning("World build: the gear " + gear.guid + " is left out: no gear row " + gear.typeID);
    }
    for (const auto& unit : res.units) {  // 21
        if (BuildCalls::CreateUserUnit(f, unit) == nullptr)
            ZR::Log::Warning("World build: the unit " + unit.meta.guid + " is left out: no unit row " + unit.meta.typeID);
    }
    // Goes through the unit entities just made and reads their inner levels, so it cannot move
    // ahead of step 21.
    BuildDefaultPowerBaseUnits(f);                              // 22
    BuildParties(f, res.partymgr);                              // 23
    w.CreateEntity()->AddWorldArenaLastMatchTime(res.arenaState.matchState.lastMatchTime);  // 24
    BuildRooms(f, res.roommgr);                                 // 25
    BuildUser(f, start, res);                                   // 26
    BuildAchievements(f, res.hero.achieve);                     // 27
    BuildStoryBooks(f, res.hero.arrStoryBook);                  // 28
    BuildBadges(f, res.badge);                                  // 29
    BuildGlobalPassiveEffects(f);                               // 30
    BuildLearnGuides(f, res.learnGuide);                        // 31
    w.ReplaceWorldFriendFrPoint(std::make_shared<ContextRecord::SocialFrPoint>(res.social.frPoint));  // 32
    w.ReplaceWorldFinishedTutorialIDSet(SetOf(res.hero.tuto.done));  // 33
    // This record starts empty and takes nothing from the reply; storing it means that readers
    // find a component with a pointer that is not null.
    w.ReplaceWorldFriendFrReco(std::make_shared<ZR::Res::FrReco>());  // 34
}

}  // namespace

void SetupWorldInstsFromLoginRes(WorldFacade& f, StartContext& start, LoginRes& res) {
    CheckLoginResBuildable(f, res);
    // The check finds the faults known to stop a build half-way; any other (a relic or gear
    // entity that cannot be made, a row the game data refuses) must not leave part of an
    // account behind either: every entity the build made is destroyed again (the build only
    // makes entities; what was there before it, the registered services, is left as it was).
    WorldContext& w = f.Context();
    // Creation indices are taken to rise with each new entity, so the highest one present marks
    // the border: if it is 41, entities from 42 on belong to this build. Starting at -1 makes
    // index 0 count as new when the context is empty.
    int before = -1;
    for (const WorldEntity* e : w.GetEntities()) before = std::max(before, e->creationIndex());
    try {
        BuildSteps(f, start, res);
    } catch (...) {
        for (WorldEntity* e : w.GetEntities())
            if (e->creationIndex() > before) e->Destroy();
        // The same exception goes on after the removal, so the caller sees the original cause and
        // does not reach the code that marks the login as done.
        throw;
    }
}

// The unit helper cache is set up before the build, which creates the units. The login state, the
// listener flags, the friend query and the log entry come after it, so none of them happens when
// the build throws, and the start context then still holds the reply.
void WorldInstInitSystem::Initialize() {
    BuildCalls::InitializeUnitHelperCache(f_);
    if (!start_.hasStartLoginState() || !start_.startLoginState().LoginRes)
        throw ZRException("WorldInstInitSystem: no login reply to build the world from");
    // Holding a shared pointer of its own keeps the reply alive for the whole call, including
    // after the start state has let go of it below.
    const std::shared_ptr<ZR::Res::LoginRes> res = start_.startLoginState().LoginRes;
    SetupWorldInstsFromLoginRes(f_, start_, *res);
    // Passing null drops the start context's hold on the reply. It also means that a second call
    // without a new login reply ends at the exception above.
    start_.ReplaceStartLoginState(Start::LoginState::LOGGED_IN, nullptr);
    world_.isWorldListenerVaultCurrency(true);
    world_.isWorldListenerUI(true);
    world_.isWorldConsumableUpdateTarget(true);
    // The content openings may be null, in which case the refresh is left out and the login still
    // completes.
    if (const auto* contOpens = f_.ContOpens()) RefreshCOAsmtV2Insts(f_, *contOpens);
    SendFriendQueryFriends(f_, {});
    // The record takes its player level from the context, so it is written only after step 1 has
    // stored that level.
    f_.WriteLog(CommonLogin(f_));
}

}  // namespace World
