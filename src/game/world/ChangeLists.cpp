// The change-list dispatch of the world-instance service: every entry of a reply's change list
// goes, by its first key (the area), to the applier of that area, which changes World
// components and writes the area's game-log records. Entities named by an entry are got or
// made through the facade's lookups, so an entry about something new creates it.
//
// An entry whose keys are too few for its applier, or whose keys name something this client
// cannot apply (an unknown currency, a badge target of no kind, a unit level that is no
// number, a guid already held), is skipped with a warning; the entries around it are applied
// as usual.
#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>
#include <string_view>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldLimits.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldShop.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

namespace {

using ZR::Res::WIChange;

// Whether the entry has the keys its applier reads; warns and says no otherwise.
bool HasKeys(const WIChange& wic, std::size_t count) {
    // An entry with the keys "badge" and "alert" fails a count of 3: it is logged and the caller
    // has to return. Keys beyond the count are accepted.
    if (wic.keys.size() >= count) return true;
    ZR::Log::Warning("ApplyChanges: skipped " + wic.StrKeys() + ": too few keys");
    return false;
}

// Only writes the warning; it stops nothing by itself. Appliers use it as "return Skip(...)",
// which works because both return void.
void Skip(const WIChange& wic, const std::string& why) {
    ZR::Log::Warning("ApplyChanges: skipped " + wic.StrKeys() + ": " + why);
}

// Whether the account has room for one more record of a collection; a change that would pass
// the account's maximum is skipped with a warning that names the collection.
bool HasRoom(WorldContext& w, const Ecs::Matcher& m, std::size_t max, const WIChange& wic, std::string_view collection) {
    // The test is strict: with a maximum of 100, a 100th record fits when 99 are held and is
    // refused when 100 are. It reserves nothing, so it has to run before the lookup or creation
    // that adds the entity, which would otherwise be counted itself.
    if (w.GetGroup(m).count() < max) return true;
    Skip(wic, "the account holds the most " + std::string(collection) + " it may (" + std::to_string(max) + ")");
    return false;
}

}  // namespace

// Applies the entries in list order, so a later entry sees what the earlier ones changed. The
// first key picks the applier from the table; an area that is not in the table matches no row and
// is passed over without a warning.
void WorldInstService::ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) {
    using Applier = void (WorldInstService::*)(const WIChange&);
    // A null applier marks an area that is known but ignored. The appliers read the second key
    // without checking for it, because the loop below asks for two keys before it calls one. Those
    // that need a third or fourth key check for it themselves.
    static const std::pair<std::string_view, Applier> kAreas[] = {
        {"badge", &WorldInstService::ApplyBadgeChange},
        {"coInst", &WorldInstService::ApplyCOInstChange},
        {"coldGear", &WorldInstService::ApplyColdGearChange},
        {"coldRelic", &WorldInstService::ApplyColdRelicChange},
        {"contopen", &WorldInstService::ApplyContOpenChange},
        {"currency", &WorldInstService::ApplyCurrencyChange},
        {"dropchest", nullptr},
        {"gear", &WorldInstService::ApplyGearChange},
        {"herost", &WorldInstService::ApplyHeroStateChange},
        {"high", &WorldInstService::ApplyHeroHighChange},
        {"item", &WorldInstService::ApplyItemChange},
        {"msg", &WorldInstService::ApplyMessageChange},
        {"msgst", &WorldInstService::ApplyMsgStChange},
        {"play", &WorldInstService::ApplyWSPlayChange},
        {"record", &WorldInstService::ApplyHeroRecordChange},
        {"relic", &WorldInstService::ApplyRelicChange},
        {"shop", &WorldInstService::ApplyHeroShopChange},
        {"shopsubscr", &WorldInstService::ApplyShopSubscrChange},
        {"stat", &WorldInstService::ApplyHeroStatChange},
        {"unit", &WorldInstService::ApplyUnitChange},
        {"vault", &WorldInstService::ApplyVaultChange},
        {"vip", &WorldInstService::ApplyVipChange},
    };
    for (const WIChange& wic : wiChanges) {
        if (!HasKeys(wic, 1)) continue;
        for (const auto& [area, applier] : kAreas) {
            if (wic.keys[0] != area) continue;
            // The drop-chest area is known and carries nothing the client keeps.
            if (applier == nullptr || !HasKeys(wic, 2)) break;
            // Server data the client cannot apply (an id that does not parse, a guid it holds
            // already) costs that one entry, not the rest of the list.
            try {
                (this->*applier)(wic);
            } catch (const std::exception& e) {
                // Nothing is rolled back: whatever the applier changed before it threw stays in
                // the world.
                Skip(wic, e.what());
            }
            break;
        }
    }
}

// The operation is checked before the key count. An unknown operation is therefore dropped
// silently, while a known one that lacks its target key is reported.
void WorldInstService::ApplyBadgeChange(const WIChange& wic) {
    const std::string& op = wic.keys[1];
    if (op != "alert" && op != "newCG" && op != "newCR") return;
    if (!HasKeys(wic, 3)) return;
    if (op == "alert") {
        const Badge::TargetID target(wic.keys[2]);
        WorldEntity* badgeE = GetBadgeEntity(facade_, target);
        if (badgeE == nullptr) return Skip(wic, "the badge target is neither a count nor an alert badge");
        badgeE->ReplaceWorldBadgeAlertOn(wic.valBadgeAlert.on);
    } else if (op == "newCG") {
        // Only a value of exactly 1 marks the stack as new; any other number clears the mark. The
        // lookup makes the stack entity if there is none yet.
        facade_.GetColdGearEntity(wic.keys[2])->ReplaceWorldConfNewAdded(wic.valInt == 1);
    } else {
        facade_.GetColdRelicEntity(wic.keys[2])->ReplaceWorldConfNewAdded(wic.valInt == 1);
    }
}

// The second key is the content opening's id and the third names the field to set. Both fields
// take the server's value as a new total, not as a delta, and an unknown field is ignored.
void WorldInstService::ApplyCOInstChange(const WIChange& wic) {
    if (!HasKeys(wic, 3)) return;
    const std::string& openID = wic.keys[1];
    const std::string& field = wic.keys[2];
    if (field == "playCount") {
        GetCOInstEntity(facade_, openID)->ReplaceWorldContOpenPlayCount(wic.ValInt32());
    } else if (field == "asmtMisCnt") {
        WorldEntity* coInstE = GetCOInstEntity(facade_, openID);
        if (worldCtx_.hasWorldQuestInsts()) {
            const auto& dic = worldCtx_.worldQuestInsts().coInstsDic;
            const auto it = dic.find(openID);
            if (it != dic.end() && it->second && it->second->oContOpen) {
                // The assessment row is found by the type id of the opening's record, not by the
                // opening's own id.
                const auto* asmt = AreaData::Row<GameData::JsonObject::Asmt>(facade_, it->second->oContOpen->cmTypeID);
                if (asmt == nullptr) {
                    ZR::Log::Warning("ApplyChanges: no assessment row " + it->second->oContOpen->cmTypeID + " for " +
                                     wic.StrKeys());
                } else {
                    // The old count has to be read before the component is replaced at the end of
                    // this branch, since the completion test compares the two.
                    const int64_t old =
                        coInstE->hasWorldContOpenAsmtMisCnt() ? coInstE->worldContOpenAsmtMisCnt().Value : 0;
                    const int64_t target = asmt->Mission ? asmt->Mission->RVInt() : 0;
                    // Logs the completion only on the entry that crosses the target. With a target
                    // of 5, a change from 3 to 5 is logged, and a later one from 5 to 6 is not,
                    // because the old count has already reached the target.
                    if (old < target && wic.valInt >= target) {
                        facade_.WriteLog(GameLogRecord::quest_complete(facade_.LogAccountValues(), *asmt));
                    }
                }
            }
        }
        // Stands outside the lookups above, so the count is stored even when no quest instance or
        // assessment row is found; only the log record depends on them.
        coInstE->ReplaceWorldContOpenAsmtMisCnt(wic.valInt);
    }
}

namespace {
// The most VIP levels one change list gains (the table has a few dozen).
constexpr int64_t kMaxVipLevelsAtOnce = 1000;

// A held amount plus a server's delta, held at the type's ends instead of wrapping.
template <class T>
T SaturatingAdd(T held, std::int64_t delta) {
    // A type narrower than 64 bits is added in 64 bits and then clamped to its own range: an int32
    // count of 2147483000 plus 1000 is held at 2147483647.
    if constexpr (sizeof(T) < sizeof(std::int64_t)) {
        return static_cast<T>(std::clamp<std::int64_t>(std::int64_t{held} + delta, std::numeric_limits<T>::min(),
                                                        std::numeric_limits<T>::max()));
    } else {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(std::int64_t{held}, delta, &sum)) return sum;
        // A 64-bit sum can only overflow in the direction of the delta, so the delta's sign tells
        // which end was passed.
        return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
}
}  // namespace

// Changes the count of a stored-gear stack and then logs the change from the updated stack: a
// positive delta as a creation, a negative one as a deletion. The lookup makes a stack that is not
// held yet.
void WorldInstService::ApplyColdGearChange(const WIChange& wic) {
    if (wic.keys[1] != "add") return;
    WorldEntity* stackE = facade_.GetColdGearEntity(wic.deltaColdGear.cgID);
    const int32_t delta = wic.deltaColdGear.delta;
    stackE->ReplaceWorldArmoryColdGearCount(SaturatingAdd(stackE->worldArmoryColdGearCount().Value, delta));
    // The count has already been replaced at this point, so skipLog holds back only the log
    // record. A delta of 0 still replaces the component but has no gain or loss to log.
    if (wic.skipLog || delta == 0) return;
    const GameLogRecord::AccountValues account = facade_.LogAccountValues();
    const GameLogRecord::GearLogSources sources{facade_.GameData(), facade_.Queries()};
    facade_.WriteLog(delta > 0 ? GameLogRecord::equip_create(account, sources, *stackE, wic.logData)
                               : GameLogRecord::equip_delete(account, sources, *stackE, wic.logData));
}

void WorldInstService::ApplyColdRelicChange(const WIChange& wic) {
    if (wic.keys[1] != "add") return;
    WorldEntity* stackE = facade_.GetColdRelicEntity(wic.deltaColdRelic.crID);
    const int32_t delta = wic.deltaColdRelic.delta;
    stackE->ReplaceWorldDepotColdRelicCount(SaturatingAdd(stackE->worldDepotColdRelicCount().Value, delta));
    // Only a gain is logged here. A delta of -2 lowers the count and writes no record.
    if (delta > 0) facade_.WriteLog(GameLogRecord::relic_create(facade_.LogAccountValues(), *stackE, wic.logData));
}

void WorldInstService::ApplyContOpenChange(const WIChange& wic) {
    if (wic.keys[1] != "spr") return;
    // The shop area's "pass" operation uses the same lookup by index, so the request and the pass
    // with the same index end up as two components of one entity.
    GetShopPassEntity(facade_, wic.valCOSPR.passIndex)
        ->ReplaceWorldShopPassReq(std::make_shared<ContextRecord::ContOpenShopPassReq>(wic.valCOSPR));
}

void WorldInstService::ApplyCurrencyChange(const WIChange& wic) {
    const std::optional<CrnType> crnT = ZR::TryParseEnum<CrnType>(wic.keys[1]);
    // An unknown name would otherwise land on gold and change the wrong amount.
    if (!crnT) return Skip(wic, "unknown currency");
    // The log goes out while the vault still holds the amounts from before the delta. Swapping
    // these two lines would change what the log call can read.
    facade_.SendCrnGameLog(*crnT, wic);
    ApplyValCrnDelta(*crnT, wic.deltaCrn);
}

void WorldInstService::ApplyValCrnDelta(CrnType crnT, const ZR::Res::WIChange::DeltaCrn& deltaCrn) {
    // A reference to the held value, not a copy. All three new totals are worked out from it
    // before the setter is entered, so none of them mixes old and new amounts.
    const ZR::Res::VaultCrn& held = facade_.GetVaultCrnValue(crnT);
    const int64_t d = deltaCrn.delta;
    // -d of the lowest delta does not exist: what is spent then saturates as well.
    const int64_t spent = d < 0 ? (d == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -d) : 0;
    // The count follows the server's deltas, below nothing too, so that it never drifts from
    // the server's; only the type's ends hold.
    const int64_t now = SaturatingAdd(held.now, d);
    // With 100 now, 500 added and 400 spent, a delta of -30 gives 70, 500 and 430, and a delta of
    // 30 gives 130, 530 and 400. The added and spent totals never go down.
    facade_._SetCrnBaseForWIService(crnT, now, SaturatingAdd(held.added, std::max<int64_t>(d, 0)),
                                    SaturatingAdd(held.spent, spent));
}

void WorldInstService::ApplyGearChange(const WIChange& wic) {
    if (wic.keys[1] != "add") return;
    // Room is checked first because creating the gear adds an entity to the counted group. A null
    // result from the creation means that the type id has no row.
    if (!HasRoom(worldCtx_, WorldMatcher::WorldGearGuid(), Limits::kGears, wic, "gears")) return;
    if (CreateWorldInstGear(wic.valGear, true) == nullptr) Skip(wic, "no gear row " + wic.valGear.typeID);
}

void WorldInstService::ApplyHeroStateChange(const WIChange& wic) {
    const std::string& key = wic.keys[1];
    // The prefix of the key decides between a yes/no state and a number, and the whole key, prefix
    // included, names the entity. A key with neither prefix is ignored. For a yes/no state every
    // value other than 0 counts as true.
    if (key.starts_with("hst#b#")) {
        facade_.GetHeroStateBoolEntity(key)->ReplaceWorldHeroStateBoolValue(wic.ValInt32() != 0);
    } else if (key.starts_with("hst#i#")) {
        facade_.GetHeroStateIntEntity(key)->ReplaceWorldHeroStateIntValue(wic.valInt);
    }
}

void WorldInstService::ApplyHeroHighChange(const WIChange& wic) {
    // The server's value is stored as it comes, without checking that it is above the one held.
    facade_.GetHeroHighEntity(wic.keys[1])->ReplaceWorldHeroHighValue(wic.valInt);
}

void WorldInstService::ApplyItemChange(const WIChange& wic) {
    const std::string& itemID = wic.keys[1];
    const auto* gdItem = AreaData::Row<GameData::JsonObject::Item>(facade_, itemID);
    if (gdItem == nullptr) ZR::Log::Warning("ApplyChanges: no item row " + itemID + "; its count is kept all the same");
    // The limit applies to new items only; an item already held can change its count even when the
    // inventory is full. This has to come before GetItemEntity, which would make the missing
    // entity and so hide that the item is new.
    if (ContextsExtensions::GetEntityWithWorldInvenItemID(worldCtx_, itemID) == nullptr &&
        !HasRoom(worldCtx_, WorldMatcher::WorldInvenItemID(), Limits::kItems, wic, "items"))
        return;
    WorldEntity* itemE = facade_.GetItemEntity(itemID);
    using Count = std::remove_cvref_t<decltype(itemE->worldInvenItemCount().Value)>;
    // The sum is made in 64 bits and then clamped to the type the component really holds. Count is
    // deduced from the component, so the limits follow if that type changes.
    const int64_t count = static_cast<int64_t>(itemE->worldInvenItemCount().Value) + static_cast<int64_t>(wic.deltaItem.delta);
    itemE->ReplaceWorldInvenItemCount(static_cast<Count>(
        std::clamp<int64_t>(count, std::numeric_limits<Count>::min(), std::numeric_limits<Count>::max())));
    itemE->ReplaceWorldConfNewAdded(wic.deltaItem.item.newAdded);
    itemE->ReplaceWorldLastAddDate(wic.deltaItem.item.lastAddDate);
    // An item without a row, or with a category name that does not parse, is logged under
    // NULL_VAL, so the record is written either way.
    const auto category = gdItem ? ZR::ParseEnumOr(gdItem->category, GameEnums::ItemCategory::NULL_VAL)
                                 : GameEnums::ItemCategory::NULL_VAL;
    // The log carries the server's own delta and total, not the sum made above, so it shows the
    // server's figure even where the held count was clamped.
    facade_.WriteLog(GameLogRecord::item(facade_.LogAccountValues(), static_cast<int32_t>(category), itemID,
                                         wic.deltaItem.delta, wic.deltaItem.item.now, wic.logData));
}

void WorldInstService::ApplyMessageChange(const WIChange& wic) {
    if (wic.keys[1] != "new") return;
    ZR::Res::Message message = wic.valMsg;
    WorldEntity* existing = ContextsExtensions::GetEntityWithWorldMessageGUID(worldCtx_, message.guid);
    // A mail with a guid already held is updated in place and needs no room. Only a new guid is
    // tested against the limit, before its entity is made.
    if (existing == nullptr && !HasRoom(worldCtx_, WorldMatcher::WorldMessageGUID(), Limits::kMails, wic, "mails")) return;
    WorldEntity* messageE = existing != nullptr ? existing : GetMessageEntity(facade_, message.guid);
    try {
        Message::ReplaceFromMessage(*messageE, message, [this](const std::string& textID) { return facade_.Text(textID); });
    } catch (...) {
        // A mail the client cannot show (an unknown type) leaves no empty mail entity behind.
        if (existing == nullptr) messageE->Destroy();
        // Passing the exception on lets ApplyChanges report the skipped entry. A mail that was
        // there before keeps its entity.
        throw;
    }
}

void WorldInstService::ApplyMsgStChange(const WIChange& wic) {
    // All three values are replaced together, so an entry has to carry the full state and not just
    // the part that changed.
    GetMsgStateEntity(facade_, wic.keys[1])
        ->ReplaceWorldMsgMgrMsgState(wic.valMsgSt.readT, wic.valMsgSt.rcvT, wic.valMsgSt.delT);
}

void WorldInstService::ApplyWSPlayChange(const WIChange& wic) {
    // The value is the new count itself and is not added to the old one.
    GetWSPlayEntity(facade_, wic.keys[1])->ReplaceWorldWSPlayCount(wic.valInt);
}

void WorldInstService::ApplyHeroRecordChange(const WIChange& wic) {
    const std::string& op = wic.keys[1];
    if (op == "connTime") {
        const double old = worldCtx_.hasWorldHeroRecordConnTime() ? worldCtx_.worldHeroRecordConnTime().Value : 0.0;
        // An unchanged value returns before either component is replaced, so the pending
        // correction is left alone as well.
        if (wic.valFloat == old) return;
        // The pending correction takes up the difference, so the running connection time does
        // not jump when the server's value replaces the client's estimate.
        const double pend = worldCtx_.hasWorldConnTimeNetPend() ? worldCtx_.worldConnTimeNetPend().Value : 0.0;
        worldCtx_.ReplaceWorldHeroRecordConnTime(wic.valFloat);
        // With 100 held, 5 pending and 103 from the server, the time becomes 103 and the
        // correction 2: the sum is 105 before and after.
        worldCtx_.ReplaceWorldConnTimeNetPend(pend - (wic.valFloat - old));
    } else if (op == "connDayCount") {
        worldCtx_.ReplaceWorldHeroRecordConnDayCount(wic.ValInt32());
    }
}

void WorldInstService::ApplyRelicChange(const WIChange& wic) {
    if (wic.keys[1] != "add") return;
    // Same order as for gear: room first, then creation, whose null result means that the relic
    // has no row.
    if (!HasRoom(worldCtx_, WorldMatcher::WorldRelicGuid(), Limits::kRelics, wic, "relics")) return;
    if (CreateWorldInstRelic(wic.valRelic, true) == nullptr) Skip(wic, "no relic row " + wic.valRelic.typeID);
}

void WorldInstService::ApplyHeroShopChange(const WIChange& wic) {
    const std::string& op = wic.keys[1];
    if (op == "prdcount") {
        // The whole product record is replaced by the server's, not only its count.
        GetShopShopPrdEntity(facade_, wic.valShopPrd.id)
            ->ReplaceWorldShopShopPrd(std::make_shared<ContextRecord::ShopShopPrd>(wic.valShopPrd));
    } else if (op == "openspeworld") {
        std::unordered_set<int32_t> unlocked;
        if (worldCtx_.hasWorldHeroShopSpeWorldUnlock()) unlocked = worldCtx_.worldHeroShopSpeWorldUnlock().Value;
        // Inserting into a copy of the set keeps the worlds unlocked earlier, and an id that is
        // already there is not doubled. The component is replaced in either case.
        unlocked.insert(wic.ValInt32());
        worldCtx_.ReplaceWorldHeroShopSpeWorldUnlock(std::move(unlocked));
    } else if (op == "pass") {
        GetShopPassEntity(facade_, wic.valShopPass.index)
            ->ReplaceWorldShopPass(std::make_shared<ContextRecord::ShopPass>(wic.valShopPass));
    }
}

void WorldInstService::ApplyShopSubscrChange(const WIChange& wic) {
    // The entity is named by the entry's second key, not by an id inside the record as for
    // products and passes.
    GetShopSubscrEntity(facade_, wic.keys[1])
        ->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(wic.valShopSubscr));
}

namespace {

// Sets the named field of a statistic's values record; an unknown name changes nothing.
template <class Values>
void SetStatField(Values& values, const std::string& field, int32_t value,
                  std::initializer_list<std::pair<std::string_view, int32_t Values::*>> fields) {
    // Each pair ties a server field name to the member it sets, so one function serves the values
    // types of all the categories listed below.
    for (const auto& [name, member] : fields) {
        if (field == name) values.*member = value;
    }
}

}  // namespace

// The keys are the area, the category, the id within the category and the field name. The value
// replaces the field; it is not added to it.
void WorldInstService::ApplyHeroStatChange(const WIChange& wic) {
    const std::string& category = wic.keys[1];
    // A statistic entity's values record is changed in place and its component replaced with
    // the same record, so that listeners of the component hear of every entry, even one whose
    // field name the client does not know.
#define ZR_STAT_CATEGORY(Name, Kind, KeyExpr, ...)                                                        \
    if (category == Name) {                                                                               \
        if (!HasKeys(wic, 4)) return;                                                                     \
        WorldEntity* statE = facade_.GetHeroStats##Kind##Entity(KeyExpr);                                 \
        auto values = statE->worldHeroStats##Kind##Values().Value;                                        \
        using V = ZR::Res::Hero::Stats::Kind::Values;                                                     \
        SetStatField<V>(*values, wic.keys[3], wic.ValInt32(), {__VA_ARGS__});                             \
        statE->ReplaceWorldHeroStats##Kind##Values(std::move(values));                                    \
        return;                                                                                           \
    }
    // Each use expands to an if block that returns once its category matched. V is declared inside
    // that block, so the field lists compile only as arguments of the macro. The keys "stat",
    // "region", an id and "unitget" with the value 3 set unitget to 3 in that region's record. A
    // field missing from its list is ignored, so a new one has to be added here.
    ZR_STAT_CATEGORY("region", Region, wic.keys[2], {"unitget", &V::unitget}, {"relicget", &V::relicget},
                     {"embreglvup", &V::embreglvup}, {"embsklvup", &V::embsklvup})
    ZR_STAT_CATEGORY("facfam", FacFam, wic.keys[2], {"tr5fam", &V::tr5fam})
    ZR_STAT_CATEGORY("specialty", Specialty, wic.keys[2], {"unitget", &V::unitget})
    ZR_STAT_CATEGORY("faction", Faction, wic.keys[2], {"tr5get", &V::tr5get})
    ZR_STAT_CATEGORY("family", Family, wic.keys[2], {"get", &V::get}, {"fieldclear", &V::fieldclear},
                     {"stageclear", &V::stageclear})
    ZR_STAT_CATEGORY("famgr", FamGr, wic.keys[2], {"get", &V::get})
    ZR_STAT_CATEGORY("regiongr", RegionGr, wic.keys[2], {"makerelicset", &V::makerelicset})
    ZR_STAT_CATEGORY("grade", Grade, wic.keys[2], {"unitget", &V::unitget}, {"gearget", &V::gearget},
                     {"relicget", &V::relicget}, {"ascend", &V::ascend})
    ZR_STAT_CATEGORY("famgrfac", FamGrFac, wic.keys[2], {"get", &V::get})
    ZR_STAT_CATEGORY("itemcat", ItemCat, wic.keys[2], {"get", &V::get})
    ZR_STAT_CATEGORY("gradeset", GradeSet, wic.keys[2], {"openfam", &V::openfam}, {"openfam_ge", &V::openfam_ge})
    ZR_STAT_CATEGORY("regionfam", RegionFam, wic.keys[2], {"openfam", &V::openfam})
    ZR_STAT_CATEGORY("relic", Relic, wic.keys[2], {"get", &V::get})
#undef ZR_STAT_CATEGORY
    if (category == "unitlv") {
        if (!HasKeys(wic, 4)) return;
        const std::string& key = wic.keys[2];
        int32_t level = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
        // The whole key has to be a number, because the entity is looked up by it: "30" gives 30,
        // while "30a", "+30" and an empty key are refused. Without the check on the end, "30a"
        // would count as level 30.
        if (ec != std::errc() || end != key.data() + key.size()) return Skip(wic, "the unit level is no number");
        WorldEntity* statE = facade_.GetHeroStatsUnitLvEntity(level);
        auto values = statE->worldHeroStatsUnitLvValues().Value;
        if (wic.keys[3] == "reach") values->reach = wic.ValInt32();
        statE->ReplaceWorldHeroStatsUnitLvValues(std::move(values));
    } else if (category == "unit") {
        if (!HasKeys(wic, 4)) return;
        WorldEntity* statE = facade_.GetHeroStatsUnitEntity(wic.keys[2]);
        auto values = statE->worldHeroStatsUnitValues().Value;
        if (wic.keys[3] == "get") {
            const int32_t now = wic.ValInt32();
            // Has to run before get is overwritten, as it compares the old count with the new one.
            // Going from 0 to 1 sets firstGot, and the next entry, from 1 to 2, clears it again.
            // With the two lines swapped it could never become true.
            values->firstGot = values->get == 0 && now >= 1;
            values->get = now;
        }
        statE->ReplaceWorldHeroStatsUnitValues(std::move(values));
    }
}

void WorldInstService::ApplyUnitChange(const WIChange& wic) {
    if (wic.keys[1] != "add") return;
    if (!HasRoom(worldCtx_, WorldMatcher::WorldUnitGuid(), Limits::kUnits, wic, "units")) return;
    WorldEntity* unitE = CreateWorldInstUserUnit(wic.valUnit);
    if (unitE == nullptr) return Skip(wic, "no unit row " + wic.valUnit.meta.typeID);
    // The record is built from the finished entity, so it can only follow the creation, and a unit
    // that was not made is not logged.
    facade_.WriteLog(GameLogRecord::char_create(facade_.LogAccountValues(), *unitE, wic.logData));
}

void WorldInstService::ApplyVaultChange(const WIChange& wic) {
    if (wic.keys[1] != "addUnitForERP") return;
    std::vector<std::string> list;
    if (worldCtx_.hasWorldVaultUnitForERPs()) list = worldCtx_.worldVaultUnitForERPs().Value;
    // Appends to a copy and then replaces the component. Entries keep their order of arrival, and
    // a repeated one is kept twice.
    list.push_back(wic.valString);
    worldCtx_.ReplaceWorldVaultUnitForERPs(std::move(list));
}

// "level" and "point" each set one value and log nothing. "change" sets both, gathers the rewards
// of the levels gained and writes the log record.
void WorldInstService::ApplyVipChange(const WIChange& wic) {
    const std::string& op = wic.keys[1];
    if (op == "level") {
        worldCtx_.ReplaceWorldHeroShopVipLevel(wic.ValInt32());
    } else if (op == "point") {
        worldCtx_.ReplaceWorldHeroShopVipPoint(wic.ValInt32());
    } else if (op == "change") {
        const ZR::Res::WIChange::ValVIP& vip = wic.valVip;
        ZR::Types::Valu::ValuList rewards;
        // Levels past the table's have no rewards: the walk stops at the last row a server's
        // wild level could name, never wrapping.
        const int64_t last = std::min<int64_t>(vip.newLv, int64_t{vip.oldLv} + kMaxVipLevelsAtOnce);
        // Starts one above the old level, whose rewards do not belong to this change: from 3 to 5
        // the rows of 4 and 5 are merged. When the level stays or falls the loop does not run, yet
        // the record is still written, with no rewards. The 64-bit counter can step past the
        // highest int32 level and end the loop.
        for (int64_t level = int64_t{vip.oldLv} + 1; level <= last; ++level) {
            if (const auto* row = AreaData::Row<GameData::JsonObject::VipLevel>(facade_, static_cast<int32_t>(level))) {
                ZR::Types::Valu::ValuObjUtil::AddValuIntoListMergingIMMUTABLE(rewards, row->RewardValus());
            }
        }
        facade_.WriteLog(GameLogRecord::vip(facade_.LogAccountValues(), vip.oldLv, vip.newLv, vip.oldPt, vip.newPt,
                                            rewards, ""));
        // The cap above limits only the reward walk; the level stored is the server's, however
        // high it is.
        worldCtx_.ReplaceWorldHeroShopVipLevel(vip.newLv);
        worldCtx_.ReplaceWorldHeroShopVipPoint(vip.newPt);
    }
}

}  // namespace World
