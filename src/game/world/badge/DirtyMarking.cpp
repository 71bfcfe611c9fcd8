/*
 * Turns changes on account entities into dirty marks on count badges; no count is worked out here.
 * Each reactive system passes the components it watches to its base, its Filter decides which
 * collected entities matter, and its execute step marks badge ids through SetDirty or MarkAll.
 * Systems whose ids are the same for every batch derive from BatchMarker, while the others look at
 * the batch or rebuild their ids as they run. Four systems also listen to the Start context,
 * registering in the constructor and unregistering in the destructor, so that context has to
 * outlive them. InitDirtySystem builds the whole group from one BadgeEnv.
 */
#include "game/world/badge/DirtyMarking.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World::Badge {

namespace GD = GameData::JsonObject;
using M = WorldMatcher;
using ZR::GameOpera::JsonObject::ContOpenFeat;
using Ids = std::vector<std::string>;

namespace {

// ----- id families -----

Ids DailyEventIDs(const BadgeEnv& env) {
    // The ids are read from the game data table on each call. Days count from 1, so a row "X" with
    // dayCount 2 gives four ids: the done prefix with X#ANY, X#1 and X#2, then the reward prefix
    // with X. A dayCount of 0 still gives the #ANY and reward ids.
    Ids ids;
    for (const auto* row : env.f.GameData()->GetList<GD::DailyEventType>()) {
        ids.push_back(std::string(Const::DAILY_EVENT_DONE_PREFIX) + row->id + "#ANY");
        for (int32_t d = 1; d <= row->dayCount; ++d) {
            ids.push_back(std::string(Const::DAILY_EVENT_DONE_PREFIX) + row->id + "#" + std::to_string(d));
        }
        ids.push_back(std::string(Const::DAILY_EVENT_REWARD_PREFIX) + row->id);
    }
    return ids;
}

// The region name is appended straight to the prefix, so the caller has to pass the separator as
// well, as in "...#region#".
Ids RegionIDs(const std::string& prefix) {
    Ids ids;
    for (auto r : ZR::EnumValues<GameEnums::Region>()) ids.push_back(prefix + ZR::EnumToString(r));
    return ids;
}

// NONE is skipped because it is not a real train type and so gets no badge id; the other enum
// values each give one.
Ids TrainIDs() {
    Ids ids;
    for (auto t : ZR::EnumValues<GameEnums::ETrainType>()) {
        if (t != GameEnums::ETrainType::NONE) ids.push_back(Const::GACHA_ITEM_COST_AVAIL_PREFIX + ZR::EnumToString(t));
    }
    return ids;
}

// One id per enum value with nothing left out, so a building added to the enum is marked without a
// change here.
Ids BuildingIDs() {
    Ids ids;
    for (auto b : ZR::EnumValues<GameEnums::VillageBuildings>()) ids.push_back(Const::VIL_OPEN_ID_PREFIX + ZR::EnumToString(b));
    return ids;
}

// These id lists are namespace-scope objects with dynamic initialization. Within this file they
// are built in order before use, but a system constructed during another translation unit's static
// initialization could find them still empty.
const Ids kDungeonOpeningIDs = {"c#dgn#open#adventure_dungeon", "c#dgn#open#adventure_upper_dungeon",
                                "c#dgn#open#adventure_abyss", "c#dgn#open#adventure_league"};
// The plain id and its three suffixed variants go together for unit and village changes. The
// world-state system marks the #early one alone, so a renamed id has to be changed there too.
const Ids kAscendIDs = {"c#unit#list#ascend_avail", "c#unit#list#ascend_avail#early", "c#unit#list#ascend_avail#fix",
                        "c#unit#list#ascend_avail#not_fix"};
// Shared by the unlock system and the timed-dungeon opening system. The assault and clash ids are
// also marked on their own when the room counts change.
const Ids kTimedDgnIDs = {"c#timeddgn#incident",      "c#timeddgn#incident#dps", "c#timeddgn#incident#slime",
                          "c#timeddgn#incident#def", "c#timeddgn#assault",      "c#timeddgn#clash"};
const Ids kAchieveIDs = {"c#asmt#achieve#done", "c#asmt#featachi#done", "c#asmt#nbachi#done"};
// The first id, storybook_lib, is also marked by itself when a story book state or the village
// openings change, in ContDirtyByOthersSystem.
const Ids kStoryBookAsmtIDs = {"c#asmt#storybook_lib#done",       "c#asmt#storybook#general#done",
                               "c#asmt#storybook#character#done", "c#asmt#storybook#synergy#done",
                               "c#asmt#storybook#newbie#done",    "c#asmt#storybook#areapass#done"};
const Ids kBookUnlockIDs = {"c#book#unlock#ready", "c#book#unlock#ready#general", "c#book#unlock#ready#character",
                            "c#book#unlock#ready#synergy"};
// The free-tab ids follow content openings and play counts, while the free-product ids below
// follow the shop display. They are kept as two lists because different systems mark them.
const Ids kShopFreeTabIDs = {"c#shop#freetab#daily_pack", "c#shop#freetab#weekly_pack", "c#shop#freetab#monthly_pack"};
const Ids kShopFreePrdIDs = {"c#shop#prd#free#daily", "c#shop#prd#free#weekly", "c#shop#prd#free#monthly"};

// Marks the ids one by one in list order; an empty list does nothing, which the currency system
// relies on.
void MarkAll(WorldFacade& f, const Ids& ids) {
    for (const auto& id : ids) SetContBadgeDirty(f, id);
}

// The Start context's listener entity, where the content-opening and account-link listeners
// are registered (made when it does not exist yet).
StartEntity* StartListener(StartContext& start) {
    // Only constructors call this. Destructors read startListenerEntity() directly and accept
    // null, so that tearing the group down does not create the entity again.
    if (!start.isStartListener()) start.isStartListener(true);
    return start.startListenerEntity();
}

}  // namespace

// A marker whose execute step marks a fixed list of ids once per non-empty batch.
class BatchMarker : public DirtySystemReactiveBase {
public:
    // The list is taken by value and kept for the life of the system, so it is worked out once, at
    // construction. Ids that depend on the batch, or that must be read again later, need their own
    // ExecuteEntities instead.
    BatchMarker(const BadgeEnv& env, std::unique_ptr<Ecs::Collector<WorldEntity>> collector, Ids ids)
        : DirtySystemReactiveBase(env, std::move(collector)), ids_(std::move(ids)) {}

protected:
    // The entities are ignored: a batch of one and a batch of fifty give the same marks. The
    // derived class's Filter is therefore the only place where an irrelevant change can be held
    // back.
    void ExecuteEntities(std::vector<WorldEntity*>&) override { MarkAll(f(), ids_); }

private:
    Ids ids_;
};

// ----- the reactive members, in group order -----

class ContDirtyAsmtSystem final : public DirtySystemReactiveBase {
public:
    // Watches four components but has three outcomes, so it reads each entity in the batch instead
    // of using a fixed list.
    explicit ContDirtyAsmtSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldAchieveAsmtState(),
                                                   &M::WorldContOpenAsmtState(), &M::WorldStoryBookState()})) {}

protected:
    // Tests the components as they are now, not as they were when the entity was collected. An
    // entity that has lost all four in the meantime is dropped.
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() || e->hasWorldAchieveAsmtState() || e->hasWorldContOpenAsmtState() ||
               e->hasWorldStoryBookState();
    }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        for (WorldEntity* e : entities) {
            // The zone test stands apart from the chain below, so an entity may satisfy both. In
            // the chain the first match decides: an achieve state marks nine ids (three achieve,
            // six story book), a story book state alone marks six, and a content-opening state
            // alone marks the two quest ids.
            if (e->hasWorldMainDungeonZone()) MarkAll(f(), kAchieveIDs);
            if (e->hasWorldAchieveAsmtState()) {
                MarkAll(f(), kAchieveIDs);
                MarkAll(f(), kStoryBookAsmtIDs);
            } else if (e->hasWorldStoryBookState()) {
                MarkAll(f(), kStoryBookAsmtIDs);
            } else if (e->hasWorldContOpenAsmtState()) {
                SetDirty("c#asmt#quest#daily#done");
                SetDirty("c#asmt#quest#weekly#done");
            }
        }
    }
};

// Covers the point rewards of the daily and weekly quests. Their #done ids are marked elsewhere,
// on assignment state and village openings, so both places matter when a quest badge looks stale.
class ContDirtyQuestRewardSystem final : public BatchMarker {
public:
    explicit ContDirtyQuestRewardSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldContOpenQuestPoint()}),
                      {"c#asmt#quest#daily#ptrew", "c#asmt#quest#weekly#ptrew"}) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldContOpenQuestPoint(); }
};

class ContDirtyEventAsmtSystem final : public DirtySystemReactiveBase {
public:
    explicit ContDirtyEventAsmtSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldAchieveAsmtState(),
                                                   &M::WorldEventMgrEventAchieveAsmtFinished(),
                                                   &M::WorldEventMgrDailyEventToday(), &M::WorldEventMgrDailyEvent()})) {}

protected:
    // An achieve state counts here only together with the event-finished component; an ordinary
    // achievement that changes passes the system above but is dropped by this one. The zone and
    // the two daily event components each pass alone.
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() ||
               (e->hasWorldAchieveAsmtState() && e->hasWorldEventMgrEventAchieveAsmtFinished()) ||
               e->hasWorldEventMgrDailyEventToday() || e->hasWorldEventMgrDailyEvent();
    }
    // The ids are rebuilt for every batch from the game data table, which is why this is not a
    // BatchMarker, whose list would be frozen at construction.
    void ExecuteEntities(std::vector<WorldEntity*>&) override { MarkAll(f(), DailyEventIDs(env())); }
};

// Three unrelated sources feed one badge: the main dungeon zone, the open rewards of the
// collection book, and the unit values in the hero stats. Any one of them is enough.
class ContDirtyByCollectBookSystem final : public BatchMarker {
public:
    explicit ContDirtyByCollectBookSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldColBookUnitOpenReward(),
                                  &M::WorldHeroStatsUnitValues()}),
                      {"c#colbook#unitopen#reward"}) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() || e->hasWorldColBookUnitOpenReward() || e->hasWorldHeroStatsUnitValues();
    }
};

class ContDirtyByColdGearSystem final : public BatchMarker {
public:
    explicit ContDirtyByColdGearSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldConfNewAdded(), &M::WorldArmoryColdGearCount()}), {"c#coldgear#new"}) {}

protected:
    // The new mark is a component shared by gear, relics, units and items, so the cold gear id is
    // what tells that this entity is gear. Without that test a new relic would mark the gear
    // badge. All three components have to be present, so a count change on gear with no new mark
    // passes nothing.
    bool Filter(WorldEntity* e) override {
        return e->hasWorldConfNewAdded() && e->hasWorldArmoryColdGearID() && e->hasWorldArmoryColdGearCount();
    }
};

class ContDirtyByColdRelicSystem final : public BatchMarker {
public:
    explicit ContDirtyByColdRelicSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldConfNewAdded(), &M::WorldDepotColdRelicCount()}), {"c#coldrelic#new"}) {}

protected:
    // Same rule as for cold gear, with the relic's own id and count: the shared new mark alone
    // does not say what kind of thing is new.
    bool Filter(WorldEntity* e) override {
        return e->hasWorldConfNewAdded() && e->hasWorldDepotColdRelicID() && e->hasWorldDepotColdRelicCount();
    }
};

// Currency values mark nothing by themselves: the gacha marker below watches them too.
class ContDirtyByCurrencySystem final : public BatchMarker {
public:
    explicit ContDirtyByCurrencySystem(const BadgeEnv& env) : BatchMarker(env, Watch(env.world, {&M::WorldVaultValue()}), {}) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldVaultValue(); }
};

class ContDirtyByEmbassySystem final : public BatchMarker {
public:
    explicit ContDirtyByEmbassySystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldEmbassyRegionGrowth(), &M::WorldEmbassySkillLevel(),
                                        &M::WorldInvenItemCount(), &M::WorldVaultUnitForERPs()}),
                      [] {
                          // Built once in the constructor by a lambda that is called on the spot.
                          // With N regions the list holds 2N + 3 ids: a plain id and N region ids
                          // for the region level-up, the same for the skill level-up, and the
                          // region point id. Five regions would give 13.
                          Ids ids{"c#embassy#reg_lvup#avail"};
                          for (auto& id : RegionIDs("c#embassy#reg_lvup#avail#region#")) ids.push_back(id);
                          ids.push_back("c#embassy#sk_lvup#avail");
                          for (auto& id : RegionIDs("c#embassy#sk_lvup#avail#region#")) ids.push_back(id);
                          ids.push_back("c#embassy#get_region_point#avail");
                          return ids;
                      }()) {}

protected:
    bool Filter(WorldEntity* e) override {
        // Item counts change for many reasons, so only the region coin's entity passes. The id
        // component is tested before its value is read, as an entity may carry a count without an
        // id. Region growth, skill level and the vault's unit value pass with no further test.
        return e->hasWorldEmbassyRegionGrowth() || e->hasWorldEmbassySkillLevel() ||
               (e->hasWorldInvenItemCount() && e->hasWorldInvenItemID() &&
                e->worldInvenItemID().Value == GD::Item::RegionCoinID) ||
               e->hasWorldVaultUnitForERPs();
    }
};

class FriendSystem final : public BatchMarker {
public:
    explicit FriendSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldFriendUIDKey(), &M::WorldFriendFrPoint(), &M::WorldFriendFriend()}),
                      {"c#friend#requested", "c#friend#send_receive_point"}) {}

protected:
    // Any of the three components marks both friend ids, since the list is fixed and does not
    // record which one changed.
    bool Filter(WorldEntity* e) override {
        return e->hasWorldFriendUIDKey() || e->hasWorldFriendFrPoint() || e->hasWorldFriendFriend();
    }
};

class ContDirtyByGachaConsumableSystem final : public BatchMarker {
public:
    // The list has one id for each train type except NONE, and the general id last, so the general
    // badge is refreshed together with the separate ones.
    explicit ContDirtyByGachaConsumableSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldVaultValue(), &M::WorldInvenItemCount()}), [] {
              Ids ids = TrainIDs();
              ids.push_back("c#gacha#item_avail_any");
              return ids;
          }()) {}

protected:
    // Unlike the embassy filter this one does not look at which item or currency changed; any of
    // them refreshes the gacha badges.
    bool Filter(WorldEntity* e) override { return e->hasWorldVaultValue() || e->hasWorldInvenItemCount(); }
};

class IAPShopSystem final : public DirtySystemReactiveBase {
public:
    explicit IAPShopSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldHeroShopSpeWorldUnlock(), &M::WorldHeroShopSpeWorldTaken(),
                                                   &M::WorldMainDungeonZone(), &M::WorldShopDisplay()})) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldHeroShopSpeWorldUnlock() || e->hasWorldHeroShopSpeWorldTaken() ||
               e->hasWorldMainDungeonZone() || e->hasWorldShopDisplay();
    }
    // The special-world id is marked for the whole batch, whatever it holds, and the three
    // free-product ids only when an entity carries a shop display. A batch with just a zone change
    // therefore marks one id; one with a display entity marks four.
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        SetDirty("c#shop#world_explore#shop_speworld");
        for (WorldEntity* e : entities) {
            if (e->hasWorldShopDisplay()) MarkAll(f(), kShopFreePrdIDs);
        }
    }
};

// Both ids concern FIRST_BUY but belong to different id families, so they are marked together to
// keep the two badges in step. The #ANY id of the first family is left to ContDirtyIAREventSystem.
class IAREventSystem final : public BatchMarker {
public:
    explicit IAREventSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldHeroShopInAppMailCount(), &M::WorldEventMgrIAREvent()}),
                      {"c#event#iar#FIRST_BUY#reward", "c#iarevent#reward#FIRST_BUY"}) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldHeroShopInAppMailCount() || e->hasWorldEventMgrIAREvent(); }
};

// The attendance reward's badge has two sources: the login events here, and the set of taken
// rewards in the next system. Dropping either would leave it stale after that kind of change.
class ContDirtyByLoginEventSystem final : public BatchMarker {
public:
    explicit ContDirtyByLoginEventSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldEventMgrLoginEvent()}),
                      {"c#otrevent#reward#OTR_EVENT_ATTENDANCE_COMPLETE"}) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldEventMgrLoginEvent(); }
};

class ContDirtyByOneTimeRewardSystem final : public DirtySystemReactiveBase, public IStartAnyAccConnectListener {
public:
    explicit ContDirtyByOneTimeRewardSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldHeroOTRTaken()})) {
        // The listener entity receives a plain pointer to this system, so the registration must be
        // undone before the object dies; the destructor does that.
        StartListener(env.start)->AddStartAnyAccConnectListener(this);
    }
    // Leaves no dangling pointer behind in the listener list. The entity may be gone already, or
    // may no longer have the listener component, so both are checked before the removal.
    ~ContDirtyByOneTimeRewardSystem() override {
        if (StartEntity* e = env().start.startListenerEntity(); e && e->hasStartAnyAccConnectListener()) {
            e->RemoveStartAnyAccConnectListener(this);
        }
    }
    // The arguments are not read: a report about any account connection marks the badge.
    void OnStartAnyAccConnect(StartEntity*, const std::string&, const std::optional<std::string>&) override {
        SetDirty("c#otrevent#reward#OTR_EVENT_CONN_ACC2");
    }

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldHeroOTRTaken(); }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        for (WorldEntity* e : entities) {
            // Only rewards found in the taken set are marked, so a set holding just
            // OTR_EVENT_NIGHTMARE marks that single badge. A connected account whose reward is not
            // yet taken is handled by the callback above instead.
            const auto& taken = e->worldHeroOTRTaken().Value;
            for (const char* otr : {"OTR_EVENT_NIGHTMARE", "OTR_EVENT_CONN_ACC2", "OTR_EVENT_ATTENDANCE_COMPLETE"}) {
                if (taken.contains(otr)) SetDirty(std::string(Const::OTR_EVENT_PREFIX) + otr);
            }
        }
    }
};

// Collects the sources that serve several screens: inventory, mail, story books and village
// openings. The entities of one batch can be of quite different kinds, so each branch tests for
// the components it needs.
class ContDirtyByOthersSystem final : public DirtySystemReactiveBase {
public:
    explicit ContDirtyByOthersSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldInvenItemCount(), &M::WorldConfNewAdded(),
                                                   &M::WorldMsgMgrMsgState(), &M::WorldMessageGUID(),
                                                   &M::WorldStoryBookState(), &M::WorldHeroVillageOpens(),
                                                   &M::WorldMainDungeonZone()})) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldInvenItemCount() || e->hasWorldConfNewAdded() || e->hasWorldMsgMgrMsgState() ||
               e->hasWorldMessageGUID() || e->hasWorldStoryBookState() || e->hasWorldHeroVillageOpens() ||
               e->hasWorldMainDungeonZone();
    }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        const auto* gameData = f().GameData();
        bool gachaPiece = false;
        for (WorldEntity* e : entities) {
            // Stays null for an entity without an item id, such as a mail or a unit, and the item
            // branches below check it before they read the category.
            const GD::Item* item = e->hasWorldInvenItemID() ? gameData->Get<GD::Item>(e->worldInvenItemID().Value) : nullptr;
            if (e->hasWorldInvenItemCount() && item && item->Category() == GameEnums::ItemCategory::gachapiece) {
                // Only noted here and marked once after the loop, because opening or gaining many
                // pieces can put several such entities in one batch.
                gachaPiece = true;
            }
            // The new mark also sits on units, relics and gear; those have no item row and are
            // passed over. For an item the category name completes the id, so a gachapiece item
            // marks the new-item id ending in "gachapiece" as well as the general inventory id.
            if (e->hasWorldConfNewAdded() && e->hasWorldInvenItemID() && item) {
                SetDirty(Const::ITEM_NEW_PREFIX + ZR::EnumToString(item->Category()));
                SetDirty("c#inven#new_item_in_inven");
            }
            if (e->hasWorldMsgMgrMsgState()) SetDirty("c#mail#valu");
            if (e->hasWorldMessageGUID()) SetDirty("c#mail#valu");
            // Village openings enter this branch and the next one. An entity that has them marks
            // ten ids in all: four book unlocks, the story book library, two quest ids and three
            // achieve ids. A story book state alone marks the first five.
            if (e->hasWorldStoryBookState() || e->hasWorldHeroVillageOpens()) {
                MarkAll(f(), kBookUnlockIDs);
                SetDirty("c#asmt#storybook_lib#done");
            }
            if (e->hasWorldHeroVillageOpens()) {
                SetDirty("c#asmt#quest#daily#done");
                SetDirty("c#asmt#quest#weekly#done");
                MarkAll(f(), kAchieveIDs);
            }
        }
        if (gachaPiece) SetDirty("c#inven#usable#gachapiece");
    }
};

// A relic's new mark also changes the gallery's new-relic count, which nothing else marks.
class ContDirtyByRelicSystem final : public DirtySystemReactiveBase {
public:
    explicit ContDirtyByRelicSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldConfNewAdded(), &M::WorldDepotColdRelicCount()})) {}

protected:
    // A relic guid counts only together with the new mark, while a cold relic count passes by
    // itself.
    bool Filter(WorldEntity* e) override {
        return (e->hasWorldRelicGuid() && e->hasWorldConfNewAdded()) || e->hasWorldDepotColdRelicCount();
    }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        SetDirty("c#gallery#better_relic");
        MarkAll(f(), RegionIDs("c#gallery#better_relic#region#"));
        // One new relic is enough for the gallery's new count, so the loop stops at the first. A
        // batch made up only of cold relic counts leaves that id alone but still marks the
        // better-relic ids above.
        for (WorldEntity* e : entities) {
            if (e->hasWorldRelicGuid() && e->hasWorldConfNewAdded()) {
                SetDirty("c#gallery#list#new");
                break;
            }
        }
    }
};

// Marks just the assault and clash ids; a change of these counts leaves the incident badges as
// they are.
class ContDirtyByRoomAssaultClashSystem final : public BatchMarker {
public:
    explicit ContDirtyByRoomAssaultClashSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldRacCounts()}), {"c#timeddgn#assault", "c#timeddgn#clash"}) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldRacCounts(); }
};

class ContDirtyByUnitSystem final : public BatchMarker {
public:
    explicit ContDirtyByUnitSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldConfNewAdded()}), {"c#unit#list#new"}) {}

protected:
    // The unit guid separates units from the gear, relics and items that carry the same new mark.
    bool Filter(WorldEntity* e) override { return e->hasWorldConfNewAdded() && e->hasWorldUnitGuid(); }
};

class ContDirtyByUnitAscendSystem final : public BatchMarker {
public:
    explicit ContDirtyByUnitAscendSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldUnitAscendAvail()}), kAscendIDs) {}

protected:
    // The component's presence is enough and its value is not read, so a unit that stops being
    // ready to ascend refreshes the badges too, as long as the component stays on it.
    bool Filter(WorldEntity* e) override { return e->hasWorldUnitAscendAvail(); }
};

class ContDirtyByUnitGearSystem final : public BatchMarker {
public:
    explicit ContDirtyByUnitGearSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldUnitFollowLevel(), &M::WorldUnitGearPartGA(), &M::WorldUnitGearPartGB(),
                                  &M::WorldUnitGearPartGC()}),
                      {"c#unit#list#better_gear_avail"}) {}

protected:
    // A follow level counts only on a unit the user owns, which keeps the levels of other units
    // from marking the badge. The three gear part components pass without that ownership test.
    bool Filter(WorldEntity* e) override {
        return (e->hasWorldUnitGuid() && e->isWorldUserOwned() && e->hasWorldUnitFollowLevel()) ||
               e->hasWorldUnitGearPartGA() || e->hasWorldUnitGearPartGB() || e->hasWorldUnitGearPartGC();
    }
};

// Progress can change which timed dungeons are available, so the zone, the grades, the region
// growth and the VIP level all mark the whole timed-dungeon list.
class ContDirtyByUnlockSystem final : public BatchMarker {
public:
    explicit ContDirtyByUnlockSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldHeroStatsGradeValues(),
                                  &M::WorldEmbassyRegionGrowth(), &M::WorldHeroShopVipLevel()}),
                      kTimedDgnIDs) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() || e->hasWorldHeroStatsGradeValues() || e->hasWorldEmbassyRegionGrowth() ||
               e->hasWorldHeroShopVipLevel();
    }
};

class ContDirtyVillageOpenSystem final : public BatchMarker {
public:
    explicit ContDirtyVillageOpenSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldHeroGrowthLevel(), &M::WorldHeroVillageOpens(), &M::WorldMainDungeonZone()}),
                      [] {
                          // Village openings, the hero level and the main dungeon zone affect many
                          // screens, so this is the widest list. With B buildings and T train
                          // types it holds B + T + 11 ids: four dungeon openings, four ascend ids
                          // and three single ones besides. Ten buildings and five train types
                          // would give 26.
                          Ids ids = BuildingIDs();
                          for (const auto& id : kDungeonOpeningIDs) ids.push_back(id);
                          for (const auto& id : kAscendIDs) ids.push_back(id);
                          for (const auto& id : TrainIDs()) ids.push_back(id);
                          ids.push_back("c#gacha#item_avail_any");
                          ids.push_back("c#gallery#better_relic");
                          ids.push_back("c#embassy#reg_lvup#avail");
                          return ids;
                      }()) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldHeroGrowthLevel() || e->hasWorldHeroVillageOpens() || e->hasWorldMainDungeonZone();
    }
};

// Marks the badge of every world-state key of the batch that a badge depends on (each once):
// stopping at the first such key would leave the other key's badge stale until a later change.
class ContDirtyByWorldStateSystem final : public DirtySystemReactiveBase {
public:
    explicit ContDirtyByWorldStateSystem(const BadgeEnv& env)
        : DirtySystemReactiveBase(env, Watch(env.world, {&M::WorldWSPlayCount()})) {}

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldWSPlayCount(); }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        for (WorldEntity* e : entities) {
            // A play count without a key cannot be matched to a badge, so it is passed over before
            // the key is read.
            if (!e->hasWorldWSPlayKey()) continue;
            const std::string& key = e->worldWSPlayKey().Value;
            // Keys are compared whole, not by prefix. An entity holds one key, so at most one
            // branch applies to it, and keys other than these two mark nothing.
            if (key == "unit#ascend") {
                SetDirty("c#unit#list#ascend_avail#early");
            } else if (key == "nightmare#clear_group") {
                SetDirty("c#nightmare_event#reward");
            }
        }
    }
};

// The badge depends on the message state in the world and on the openings in the Start context.
// The first arrives through the batch, the second through the three listener callbacks, which mark
// at once without waiting for a batch.
class ContDirtyContOpenMailToAllSystem final : public BatchMarker,
                                               public IStartContOpenAnyFeatInstKeyListener,
                                               public IStartContOpenAnyHashObjListener,
                                               public IStartContOpenAnyTimeStateListener {
public:
    explicit ContDirtyContOpenMailToAllSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldMsgMgrMsgState()}), {"c#mail#mailtoall#valu"}) {
        StartEntity* l = StartListener(env.start);
        l->AddStartContOpenAnyFeatInstKeyListener(this);
        l->AddStartContOpenAnyHashObjListener(this);
        l->AddStartContOpenAnyTimeStateListener(this);
    }
    // Looks the entity up without creating it, and tests each listener component separately
    // because one may be gone while another remains. What is added in the constructor has to be
    // removed here, or the entity would keep a pointer to a dead system.
    ~ContDirtyContOpenMailToAllSystem() override {
        StartEntity* l = env().start.startListenerEntity();
        if (!l) return;
        if (l->hasStartContOpenAnyFeatInstKeyListener()) l->RemoveStartContOpenAnyFeatInstKeyListener(this);
        if (l->hasStartContOpenAnyHashObjListener()) l->RemoveStartContOpenAnyHashObjListener(this);
        if (l->hasStartContOpenAnyTimeStateListener()) l->RemoveStartContOpenAnyTimeStateListener(this);
    }
    void OnStartContOpenAnyFeatInstKey(StartEntity*, const std::string&, const ContOpenFeat& feature,
                                       const std::string&) override {
        if (feature == ContOpenFeat::MailToAll) SetDirty("c#mail#mailtoall#valu");
    }
    // No feature is passed to this callback and the entity is not examined, so a changed opening
    // of any feature marks the badge. The same holds for the time-state callback below.
    void OnStartContOpenAnyHashObj(StartEntity*, const std::string&,
                                   const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>&) override {
        SetDirty("c#mail#mailtoall#valu");
    }
    void OnStartContOpenAnyTimeState(StartEntity*, const Start::ContOpen::TimeState&, int32_t, double, double, double,
                                     double) override {
        SetDirty("c#mail#mailtoall#valu");
    }

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldMsgMgrMsgState(); }
};

class ContDirtyContOpenShopSystem final : public BatchMarker,
                                          public IStartContOpenAnyFeatInstKeyListener,
                                          public IStartContOpenAnyTimeStateListener {
public:
    // The two listeners cover openings that appear or change their time state; the batch covers
    // play counts and the zone. All of them lead to the same three free-tab ids.
    explicit ContDirtyContOpenShopSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldContOpenPlayCount(), &M::WorldMainDungeonZone()}), kShopFreeTabIDs) {
        StartEntity* l = StartListener(env.start);
        l->AddStartContOpenAnyFeatInstKeyListener(this);
        l->AddStartContOpenAnyTimeStateListener(this);
    }
    ~ContDirtyContOpenShopSystem() override {
        StartEntity* l = env().start.startListenerEntity();
        if (!l) return;
        if (l->hasStartContOpenAnyFeatInstKeyListener()) l->RemoveStartContOpenAnyFeatInstKeyListener(this);
        if (l->hasStartContOpenAnyTimeStateListener()) l->RemoveStartContOpenAnyTimeStateListener(this);
    }
    void OnStartContOpenAnyFeatInstKey(StartEntity*, const std::string&, const ContOpenFeat& feature,
                                       const std::string&) override {
        if (feature == ContOpenFeat::GDShopPrd) MarkAll(f(), kShopFreeTabIDs);
    }
    void OnStartContOpenAnyTimeState(StartEntity* e, const Start::ContOpen::TimeState&, int32_t, double, double, double,
                                     double) override {
        // The callback's arguments do not name the feature, so it is read from the entity. A null
        // entity, one without the feature component, or one for another feature is ignored, which
        // keeps unrelated openings from marking the shop tabs.
        if (e && e->hasStartContOpenFeatInstKey() && e->startContOpenFeatInstKey().Feature == ContOpenFeat::GDShopPrd) {
            MarkAll(f(), kShopFreeTabIDs);
        }
    }

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldContOpenPlayCount() || e->hasWorldMainDungeonZone(); }
};

// Works like the mail system, with three listeners and a batch, but marks the full timed-dungeon
// list.
class ContDirtyContOpenTimedDgnSystem final : public BatchMarker,
                                              public IStartContOpenAnyFeatInstKeyListener,
                                              public IStartContOpenAnyHashObjListener,
                                              public IStartContOpenAnyTimeStateListener {
public:
    explicit ContDirtyContOpenTimedDgnSystem(const BadgeEnv& env)
        : BatchMarker(env, Watch(env.world, {&M::WorldContOpenPlayCount()}), kTimedDgnIDs) {
        StartEntity* l = StartListener(env.start);
        l->AddStartContOpenAnyFeatInstKeyListener(this);
        l->AddStartContOpenAnyHashObjListener(this);
        l->AddStartContOpenAnyTimeStateListener(this);
    }
    ~ContDirtyContOpenTimedDgnSystem() override {
        StartEntity* l = env().start.startListenerEntity();
        if (!l) return;
        if (l->hasStartContOpenAnyFeatInstKeyListener()) l->RemoveStartContOpenAnyFeatInstKeyListener(this);
        if (l->hasStartContOpenAnyHashObjListener()) l->RemoveStartContOpenAnyHashObjListener(this);
        if (l->hasStartContOpenAnyTimeStateListener()) l->RemoveStartContOpenAnyTimeStateListener(this);
    }
    void OnStartContOpenAnyFeatInstKey(StartEntity*, const std::string&, const ContOpenFeat& feature,
                                       const std::string&) override {
        // Here the feature is known, so openings of other features are held back. The two
        // callbacks below do not test it and mark the list for any opening.
        if (feature == ContOpenFeat::GDTimedDgn) MarkAll(f(), kTimedDgnIDs);
    }
    void OnStartContOpenAnyHashObj(StartEntity*, const std::string&,
                                   const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>&) override {
        MarkAll(f(), kTimedDgnIDs);
    }
    void OnStartContOpenAnyTimeState(StartEntity*, const Start::ContOpen::TimeState&, int32_t, double, double, double,
                                     double) override {
        MarkAll(f(), kTimedDgnIDs);
    }

protected:
    bool Filter(WorldEntity* e) override { return e->hasWorldContOpenPlayCount(); }
};

// Watches the events and their "today" component separately, so a new day refreshes the badge even
// if the event itself has not changed.
class ContDirtyLoginEventSystem final : public BatchMarker {
public:
    explicit ContDirtyLoginEventSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldEventMgrLoginEvent(),
                                  &M::WorldEventMgrLoginEventToday()}),
                      {"c#event#login#ANY#done"}) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() || e->hasWorldEventMgrLoginEvent() || e->hasWorldEventMgrLoginEventToday();
    }
};

// The connection-time rewards come due as the connection time grows, so their badge is marked
// whenever the events or the connection time change.
class ContDirtyConnTimeEventSystem final : public BatchMarker {
public:
    explicit ContDirtyConnTimeEventSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldMainDungeonZone(), &M::WorldEventMgrConnTimeEvent(),
                                  &M::WorldEventMgrConnTimeEventToday(), &M::WorldConnTimeNow()}),
                      {"c#event#conntime#ANY#done"}) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldMainDungeonZone() || e->hasWorldEventMgrConnTimeEvent() ||
               e->hasWorldEventMgrConnTimeEventToday() || e->hasWorldConnTimeNow();
    }
};

// Refreshes the #ANY badge when the events, their "today" component or the in-app purchase count
// change. The FIRST_BUY badges are fed by IAREventSystem, which watches the in-app mail count
// instead.
class ContDirtyIAREventSystem final : public BatchMarker {
public:
    explicit ContDirtyIAREventSystem(const BadgeEnv& env)
        : BatchMarker(env,
                      Watch(env.world, {&M::WorldEventMgrIAREvent(), &M::WorldEventMgrIAREventToday(),
                                  &M::WorldHeroShopInAppCount()}),
                      {"c#event#inappreward#ANY#done"}) {}

protected:
    bool Filter(WorldEntity* e) override {
        return e->hasWorldEventMgrIAREvent() || e->hasWorldEventMgrIAREventToday() || e->hasWorldHeroShopInAppCount();
    }
};

// ----- the periodic countdown -----

void ContDirtyPeriodicSystem::Execute() {
    // Without a deltaTime_ function the step is 0, so a countdown still above zero stands still.
    if (delayLeft_ > 0) delayLeft_ -= deltaTime_ ? deltaTime_() : 0.0f;
    // The period is added rather than assigned, so an overshoot is carried over: with a period of
    // 10, 0.25 left and a step of 0.75, the delay goes to -0.5 and then to 9.5. One period is
    // added per call, so after a step longer than that the delay may stay negative; the following
    // calls then skip the subtraction and add a period each until it is positive again.
    if (delayLeft_ <= 0) delayLeft_ += DIRTY_PERIOD;
}

// ----- the group -----

InitDirtySystem::InitDirtySystem(Contexts& contexts, WorldFacade& f) : InitDirtySystem(BadgeEnv::From(contexts, f)) {}

// Each Add builds its system at once from env, and the listening systems register with the Start
// context while they are built, so env has to be complete by now. A new system has to be added
// here as well, since defining the class alone does not make it part of the group.
InitDirtySystem::InitDirtySystem(const BadgeEnv& env) : Feature("World.Badge.InitDirtySystem") {
    Add<ContDirtyAsmtSystem>(env);
    Add<ContDirtyQuestRewardSystem>(env);
    Add<ContDirtyEventAsmtSystem>(env);
    Add<ContDirtyByCollectBookSystem>(env);
    Add<ContDirtyByColdGearSystem>(env);
    Add<ContDirtyByColdRelicSystem>(env);
    Add<ContDirtyByCurrencySystem>(env);
    Add<ContDirtyByEmbassySystem>(env);
    Add<FriendSystem>(env);
    Add<ContDirtyByGachaConsumableSystem>(env);
    Add<IAPShopSystem>(env);
    Add<IAREventSystem>(env);
    Add<ContDirtyByLoginEventSystem>(env);
    Add<ContDirtyByOneTimeRewardSystem>(env);
    Add<ContDirtyByOthersSystem>(env);
    Add<ContDirtyByRelicSystem>(env);
    Add<ContDirtyByRoomAssaultClashSystem>(env);
    Add<ContDirtyByUnitSystem>(env);
    Add<ContDirtyByUnitAscendSystem>(env);
    Add<ContDirtyByUnitGearSystem>(env);
    Add<ContDirtyByUnlockSystem>(env);
    Add<ContDirtyVillageOpenSystem>(env);
    Add<ContDirtyByWorldStateSystem>(env);
    Add<ContDirtyContOpenMailToAllSystem>(env);
    Add<ContDirtyContOpenShopSystem>(env);
    Add<ContDirtyContOpenTimedDgnSystem>(env);
    Add<ContDirtyLoginEventSystem>(env);
    Add<ContDirtyConnTimeEventSystem>(env);
    Add<ContDirtyIAREventSystem>(env);
    // The countdown takes only the time function, as it needs neither the contexts nor the facade.
    Add<ContDirtyPeriodicSystem>(env.deltaTime);
}

}  // namespace World::Badge
