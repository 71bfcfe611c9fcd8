#pragma once
// The World facade: the account model as the rest of the client sees it. It answers the meta
// game's questions about the account, predicts local changes before the game server confirms
// them, wraps the meta game's server calls and applies every reply's change lists to the World
// entities. One facade serves the one World context for the life of the program; its own fields
// are memory only and survive a reset of the context.
//
// How a server-call wrapper is written. Every wrapper has the same steps:
//   1. guard (some): return without a call when nothing would change;
//   2. local pre-change (some, the "...Pre" ones): change the World entities at once; the server
//      reports those changes back in the reply's preWICs, where they are logged, not applied;
//   3. fill the endpoint's request record;
//   4. SendSeq<ZR::Endpoint::X>(request, steps[, onFail]) and return at once.
// `ReplySteps<E>` states what the reply handler does besides the shared shape. In the Full
// form, when the reply arrives: a reply whose fec is not "OK" stops the handler (or goes to
// `onNotOK` when the wrapper has a failure callback of its own); otherwise `beforeApply` (game-
// log records that describe the reply), ApplyChanges (unless `applyChanges` is false),
// `afterApply` (local updates from the reply's own fields), `onSuccess` (the caller's callback,
// skipped when empty) and `afterSuccess` (records that follow the callback) run in this order.
// `ReplyUse::OnContext` applies the reply's change lists whatever its fec and does nothing else;
// `ReplyUse::NotUsed` sends without a reply handler. A wrapper thus reads:
//
//   void WorldFacade::CallSetUserPortrait(const std::string& portrait, std::function<void()> cbSuccess) {
//       ZR::Param::PlayerSetPortrait prm;
//       prm.portrait = portrait;
//       ReplySteps<ZR::Endpoint::PlayerSetPortrait> steps;
//       steps.afterApply = [this, portrait](const auto&) { /* set the profile's portrait */ };
//       steps.onSuccess = [cbSuccess](const auto&) { if (cbSuccess) cbSuccess(); };
//       SendSeq<ZR::Endpoint::PlayerSetPortrait>(prm, std::move(steps));
//   }
//
// Test endpoints (function names beginning "test", "cheat_" or "clibot_") are refused by
// SendSeq outside test builds: it throws ZRException and sends nothing.
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/contexts/ContextRecords.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/types/Ids.h"
#include "game/base/types/Valu.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/ProfileRecords.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/TypedCall.h"
#include "game/world/WorldServer.h"
#include "game/world/WorldServices.h"

namespace Meta {
class GameDataQueries;
}
namespace ZR::GameOpera {
class ContOpenQueries;
}
namespace World::GameLogRecord {
struct Record;
struct AccountValues;
}  // namespace World::GameLogRecord
namespace GameData::JsonObject {
class Unit;
class UnitFilter;
}  // namespace GameData::JsonObject

namespace World {

// Where the facade reaches the rest of the client. The launcher fills them from the Start
// context, the game-data service and the game-log client; tests put fakes in their place.
struct WorldPorts {
    // The game server; none makes every server call fail with ZRException.
    std::function<IWorldServer*()> server;
    // The game data loaded now; none before the first load.
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    // The game time in epoch seconds (the Start context's startGameTime).
    std::function<double()> gameTime;
    // Queues a game-log record; none drops it.
    std::function<void(const GameLogRecord::Record&)> gameLog;
    // Whether this is a test build (the build information's test flag); none counts as false.
    std::function<bool()> isTestBuild;
    // What is open when (the Start context's content-opening queries); none: nothing is open.
    const ZR::GameOpera::ContOpenQueries* contOpens = nullptr;
    // Replaces the Start context's record of the account's consents.
    std::function<void(const ZR::Res::AccountAccess::Account::Agrees&)> replaceAccountAgrees;
    // The power of a party's units (the unit-helper service); none gives 0.
    std::function<int64_t(WorldEntity& partyE)> partyPower;
    // The localised text of a text id; none gives the id.
    std::function<std::string(const std::string& textID)> text;
    // An integer of the engine's settings store ("IgnoreTutorial"); none gives 0.
    std::function<int32_t(const std::string& key)> settingInt;
    // The game-data queries (the game-data service); none gives gear stat values of 0.
    const Meta::GameDataQueries* queries = nullptr;
    // Power of a gear instance and of a stored-gear stack (the unit-helper service); none gives 0.
    std::function<int64_t(WorldEntity& gearE)> gearPower;
    std::function<int64_t(WorldEntity& coldGearE)> coldGearPower;
    // Rebuilds a unit's passive effects of its new passive skills, then of its upper passive
    // skill (the unit-helper service), after its record changed.
    std::function<void(WorldEntity& unitE)> rebuildUnitSkillEffects;
    // Reloads the whole account from the server (a new login, the World built again from its
    // reply). Asked when a call sent again after a lost reply is refused: the first attempt may
    // have been applied, so the account held here may differ from the server's. None: the
    // refusal is only logged.
    std::function<void(const std::string& reason)> reloadAccount;
};

// Reward-buff percentages by buff source ("EMBASSY", "UNIT_HASHTAG", "VIP") and reward-type name.
using DictRewardBuffsBySource = std::map<std::string, std::map<std::string, float>>;

// What a valuables board on a screen shows: a currency (1 to 4) or the count of the item whose
// id is the member's name (5 to 16).
enum class EValuBoardCurrencyType : int32_t {
    NONE = 0, GOLD = 1, DIAMOND = 2, CRYSTAL = 3, ESSENCE = 4,
    herocoin = 5, regioncoin = 6, dungeoncoin = 7, leaguecoin = 8, GACHA_PASS_NORMAL = 9, GACHA_PASS_REGION = 10,
    GACHA_PASS_FREE = 11, TICKET_CLASH = 12, TICKET_ECLIPSE = 13, WORLD_ECHO = 14, GACHA_PASS_PICKUP = 15,
    UNIT_RESET_TICKET = 16,
};

// What a reply handler does besides the shared shape (see the header comment).
enum class ReplyUse { Full, OnContext, NotUsed };

template <ZR::Proto::EndpointTag E>
struct ReplySteps {
    using Reply = typename E::Reply;
    using Step = std::function<void(const Reply&)>;
    ReplyUse use = ReplyUse::Full;
    bool applyChanges = true;
    Step onNotOK;
    Step beforeApply;
    Step afterApply;
    Step onSuccess;
    Step afterSuccess;
};

class WorldFacade {
public:
    // The ids of the special village-market sets, in the order the market tries them.
    static constexpr std::array<const char*, 7> DefaultSpeMarketSetIDs = {
        "SPE_ROYAL", "SPE_UNDERDOG", "SPE_BAZ", "SPE_PORT", "SPE_GOLDENDRAGON", "SPE_DEL", "SPE_ALL"};

    static constexpr const char* FIRST_PAYMENT_EVENT_ID = "FIRST_BUY";
    static constexpr const char* LoginEventRewardID = "NEWONE";
    static constexpr const char* LoginEventRewardCompleteOTRID = "OTR_EVENT_ATTENDANCE_COMPLETE";
    static constexpr const char* ConnAccountEventRewardOTRID = "OTR_EVENT_CONN_ACC2";
    static constexpr const char* NBAchiEventDayCountConstantID = "EVENT_NBACHI_EXPIRE_DAY";
    static constexpr const char* NightmareEventRewardOTRID = "OTR_EVENT_NIGHTMARE";
    static constexpr const char* NightmareEventUnlockID = "dungeon_nightmare_event";
    static constexpr const char* NightmareEventDayCountConstantID = "EVENT_NIGHTMARE_EXPIRE_DAY";
    static constexpr int32_t MAX_INFIELD_UNIT_CNT = 6;

    WorldFacade(WorldContext& context, WorldPorts ports);
    WorldFacade(const WorldFacade&) = delete;
    WorldFacade& operator=(const WorldFacade&) = delete;

    WorldContext& Context() { return context_; }

    // ----- fields of the facade (kept over a reset of the context) -----
    std::vector<std::string> SPE_MARKET_SET_IDS;
    std::string RegionTrainGachaSelectedRegion;
    std::string LastRefreshedPageID;
    int32_t AlreadyVIPLevel = 0;

    // The world-instance service of the unique WorldWorldInstService; the unique must exist.
    IWorldInstService& WI();

    // ----- server replies -----
    // Applies a reply's change list through the world-instance service and writes the reply's
    // game-log records; nothing without a world-instance service.
    void ApplyChanges(const ZR::FuncResBase& res);
    // Replies with grant results also log the units the server decomposed at once.
    void ApplyChanges(const ZR::Res::FuncResWithAddValuRes& res);
    void ApplyChanges(const ZR::Res::ShopGachaV4& res);
    // The game-log record of one currency change.
    void SendCrnGameLog(CrnType crnT, const ZR::Res::WIChange& wiChange);
    // Compare a predicted change with the server's report; a mismatch is logged and swallowed.
    void ValidatePreChangeCurrencyDelta(const ZR::FuncResBase& res, CrnType crnT, int64_t preCrnDelta,
                                        int32_t preChangeIdx);
    void ValidatePreChangeItemDelta(const ZR::FuncResBase& res, const std::string& itemID, int32_t preDeltaValue,
                                    int32_t preChangeIdx);

    // Operations of areas built elsewhere in this layer that the areas here read. Each area
    // that provides one sets it when the facade is made; while unset, the default named here
    // holds.
    struct AreaHooks {
        // The reward buffs of a reward feature (none: no buffs).
        std::function<DictRewardBuffsBySource(GameEnums::PsvEffRewardFeature)> calcRewardBuffs;
        // The sum of the development levels of the embassy regions that raise the unit level cap
        // (none: the levels of the region entities that exist, without creating any).
        std::function<int32_t()> embassyRegionTotalLevel;
        // The embassy region entity of a region id, made when absent (none: the entity that
        // exists, or none).
        std::function<WorldEntity*(const std::string& regionID)> getEmbassyRegionEntity;
    };
    AreaHooks hooks;

    // ----- services of the facade -----
    const GameData::JsonObject::IGameData* GameData() const { return ports_.gameData ? ports_.gameData() : nullptr; }
    double GameTime() const { return ports_.gameTime ? ports_.gameTime() : 0.0; }
    bool IsTestBuild() const { return ports_.isTestBuild && ports_.isTestBuild(); }
    // The game-data queries; none without a game-data service.
    const Meta::GameDataQueries* Queries() const { return ports_.queries; }
    // The localised text of a text id; the id itself without a text service.
    std::string Text(const std::string& textID) const { return ports_.text ? ports_.text(textID) : textID; }
    // The content-opening queries, or none.
    const ZR::GameOpera::ContOpenQueries* ContOpens() const { return ports_.contOpens; }
    void WriteLog(const GameLogRecord::Record& record) const {
        if (ports_.gameLog) ports_.gameLog(record);
    }
    // The typed value of the Constant row of this key; the type's zero value without the row or
    // without game data.
    template <class T>
    T Constant(std::string_view key) const {
        const auto* gameData = GameData();
        const auto* row = gameData ? gameData->Get<GameData::JsonObject::Constant>(key) : nullptr;
        return row ? GameData::JsonObject::ConstantEx::GetValue<T>(*row) : T{};
    }
    // The account values of the game-log records.
    GameLogRecord::AccountValues LogAccountValues();

    // ----- valuables -----
    WorldEntity* GetVaultCrnEntity(CrnType crnT);
    // The entity's own record, not a copy.
    ZR::Res::VaultCrn& GetVaultCrnValue(CrnType crnT);
    int64_t GetVaultCurrency(CrnType crnT);
    int64_t GetConsumableInt(const ZR::Types::Valu::ValuObj& valu);
    int64_t GetValuBoardCurrencyAmount(EValuBoardCurrencyType eType);
    void SetCrnBase(CrnType crnT, int64_t newNow, int64_t newAdded, int64_t newSpent);
    void _SetCrnBaseForWIService(CrnType crnT, int64_t now, int64_t added, int64_t spent);
    int64_t ProcAddCurrency(CrnType crnT, int64_t amount);
    int64_t ProcSpendCurrency(CrnType crnT, int64_t amount);
    // Gaining paid diamonds gains diamonds too.
    int64_t PreAddCurrency(CrnType crnT, int64_t amount);
    // Spending diamonds uses up paid diamonds first; spending paid diamonds spends diamonds.
    int64_t PreSpendCurrency(CrnType crnT, int64_t amount);
    int32_t PreAddConsumable(const ZR::Types::Valu::ValuObj& valu);
    // Whether the valuables fit: items, heroes, stored gear, stored relics, checked in this order.
    ZR::Types::Valu::Exceed CanAddAllValuables(const ZR::Types::Valu::ValuList& valuObjs);
    // Test builds only.
    void CallTestAddValuablePre(const ZR::Types::Valu::ValuObj& valu);
    void CallTestSpendValuablePre(const ZR::Types::Valu::ValuObj& valu);
    bool CallTestSetCurrencyPre(CrnType crnT, int64_t finalValue);
    bool CallTestSetItemPre(const std::string& itemID, int32_t finalValue);
    static int64_t VaultCrnNow(WorldEntity& vaultE);

    // ----- inventory stacks -----
    WorldEntity* GetItemEntity(const std::string& itemID);
    int32_t GetInvenItemCount(const std::string& itemID);
    int32_t PreAddItem(const std::string& itemID, int32_t cnt);
    int32_t PreSpendItem(const std::string& itemID, int32_t cnt);
    static void ReplaceWorldInvenItemCount(WorldEntity& itemE, const std::string& category, const std::string& itemId,
                                           int32_t delta, int32_t now);
    double GetInvenItemExpireTimeLeft(const std::string& itemID);
    void RemoveInvenExpiredItems();
    WorldEntity* GetColdGearEntity(const std::string& cgID);
    // The count of the plain stack of the gear (upgrade 0, no point, no card).
    int32_t GetColdGearCount(const std::string& gearID);
    std::vector<WorldEntity*> GetColdGearEsForSpecialty(GameEnums::Specialty specialty);
    WorldEntity* GetColdRelicEntity(const std::string& crID);
    int32_t GetColdRelicCount(const std::string& relicID);
    std::vector<WorldEntity*> GetGearEsForSpecialtyOlderFirst(GameEnums::Specialty specialty);
    int32_t GetGearCountNotEquipped();
    void UnsetNewAddedForInvenItem(const std::string& itemID);
    void UnsetNewAddedForColdGear(const ZR::Types::ColdGearID& cgID);
    void UnsetNewAddedForColdRelic(const ZR::Types::ColdRelicID& crID);
    void UnsetNewAddedForInvenItems(const std::vector<std::string>* itemIDs, const std::vector<std::string>* cgIDs,
                                    const std::vector<std::string>* crIDs);
    void UnsetNewAddedForAllInvenItems();
    void UnsetNewAddedForGearPart(GameEnums::GearPart gearPart);
    static bool IsWorldConfNewAdded(WorldEntity& entity);

    // ----- account growth, level-up and account state -----
    void AddHeroExpStacked(int32_t value);
    bool HasHeroExpStacked();
    // The highest level the experience and the stacked experience reach.
    int32_t GetHeroLevelUpMaxAvail();
    // Sends the stacked experience to be turned into levels; true when a level will be gained.
    // A refused call puts the experience back on the stack.
    bool CallLevelUpHero(std::function<void(const ZR::Res::FieldLevelUpHero&)> callback);
    void UpdateHeroGrowth(const ZR::Res::FieldLevelUpHero::HeroGrowth& heroGrowth);
    void CallTestAddHeroExpStacked(int32_t expToAdd, std::function<void(const ZR::Res::FuncResWithAddValuRes&)> callback);
    WorldEntity* GetHeroStateBoolEntity(const std::string& key);
    WorldEntity* GetHeroStateIntEntity(const std::string& key);
    bool GetHeroStateBoolValue(const std::string& key);
    int64_t GetHeroStateIntValue(const std::string& key);
    void SetHeroStateBool(const std::string& key, bool value, IWorldServer::L2CBFail cbFail = {});
    void SetHeroStateInt(const std::string& key, int32_t value, IWorldServer::L2CBFail cbFail = {});
    WorldEntity* GetHeroHighEntity(const std::string& key);
    int64_t GetHeroHighValue(const std::string& key);
    WorldEntity* GetSlotLimitEntity(const std::string& slotLimitID);
    int32_t GetCurrSlotLimitCount(WorldEntity& slotLimitE);
    int32_t GetNextSlotExpandCostDiamond(WorldEntity& slotLimitE);
    int32_t GetHeroSlotLimitCurr(const std::string& slotID);
    // The VipLevel row of the current VIP level, or none.
    const GameData::JsonObject::VipLevel* VipLevel();
    int32_t GetArea();
    double TakeConnTimeToAdd();

    // ----- idle reward stack -----
    double GetIdleRewardDropCrnPerClearTime(CrnType crnT, int32_t zone, bool buffed);
    // Each valuable goes into the first stacked entry it merges with, else into a new entry of
    // its own (the object itself, not a copy).
    void AddValusIntoIdleStackMerging(const ZR::Types::Valu::ValuList& valuObjs);
    // The row of the area; the table's last row for an area without one.
    static const GameData::JsonObject::IdleRewardMaxStackTime* GetIdleStackMaxCountForArea(
        const GameData::JsonObject::IGameData& gameData, int32_t area);
    int32_t GetIdleStackMaxCountBaseForCurrArea();
    int32_t GetIdleStackMaxCountForCurrArea();
    double GetIdleStackMaxTimeForCurrArea();
    void ApplyIdleStackUpdate(const ZR::Res::FieldUpdateIdleStack::IdleStackUpdate* update);

    // ----- parties -----
    WorldEntity* GetUserParty(GameEnums::PartyType partyType);
    WorldEntity* GetUserParty(const std::string& partyID);
    bool IsPartyInitState(GameEnums::PartyType partyType);
    std::vector<GameEnums::PartyType> GetPartiesWhereUnitIn(WorldEntity& unitE);
    // Stops at the first unit that repeats: a result shorter than the input tells a repeat.
    std::vector<int32_t> GetUnitEidsOfUnitGuid(const std::vector<std::string>& unitGuids);
    // The party's power as the unit helper reckons it (0 without one).
    int64_t GetPartyPower(WorldEntity& partyE);
    std::vector<WorldEntity*> GetInfieidUnitEntitiesInParty(GameEnums::PartyType partyType);
    std::vector<WorldEntity*> GetOutfieidUnitEntitiesInParty(GameEnums::PartyType partyType);
    // One entry per slot; an empty slot gives an empty guid.
    std::vector<std::string> GetUnitGUIDsOfPartyEntity(WorldEntity& partyE);
    std::vector<std::string> GetPartyUnitGUIDs(WorldEntity& partyE);
    static int32_t GetPartyUnitCount(WorldEntity& partyE);
    void CopyPartyFromDefaultIfStateInit(GameEnums::PartyType partyType);
    void CallPartySetUnits(const std::string& partyID, const std::vector<std::string>& unitGuids, int64_t power);

    // ----- account statistics (one entity per kind and key, made with zero counters) -----
    WorldEntity* GetHeroStatsItemCatEntity(const std::string& category);
    WorldEntity* GetHeroStatsRegionEntity(const std::string& regionID);
    WorldEntity* GetHeroStatsGradeEntity(const std::string& gradeName);
    WorldEntity* GetHeroStatsSpecialtyEntity(const std::string& specialty);
    WorldEntity* GetHeroStatsFactionEntity(const std::string& faction);
    WorldEntity* GetHeroStatsUnitEntity(const std::string& unitID);
    WorldEntity* GetHeroStatsUnitLvEntity(int32_t level);
    WorldEntity* GetHeroStatsFamilyEntity(const std::string& familyID);
    WorldEntity* GetHeroStatsFamGrEntity(const std::string& famgr);
    WorldEntity* GetHeroStatsFamGrFacEntity(const std::string& famgrfac);
    WorldEntity* GetHeroStatsRelicEntity(const std::string& relicID);
    WorldEntity* GetHeroStatsRegionFamEntity(const std::string& regionID);
    WorldEntity* GetHeroStatsRegionGrEntity(const std::string& regiongr);
    WorldEntity* GetHeroStatsFacFamEntity(const std::string& faction);
    WorldEntity* GetHeroStatsGradeSetEntity(const std::string& gradeName);
    // The unit kind's get counter.
    int64_t GetHeroStatUnitGet(const std::string& unitID);

    // ----- user profile, consents, account stop and user configs -----
    // The own user: the one entity flagged WorldUserSelf, or none.
    WorldEntity* GetUserSelf();
    static bool IsUserNicknameSet(WorldEntity& userE);
    std::string GetUserNickname(WorldEntity& userE);
    static int32_t GetUserNickChangeCount(WorldEntity& userE);
    std::string GetUserSelfNickname();
    // The price of the next nickname change, or none (the first change is free).
    ZR::Types::Valu::ValuPtr GetNicknameChangeCostNext();
    std::string GetUserIDSelf();
    void CallSetUserPortrait(const std::string& portrait, std::function<void()> callback);
    // The same with a refusal path: the portrait shown before the call comes back and `cbRefused`
    // runs (the caller's loading window can close).
    void CallSetUserPortrait(const std::string& portrait, std::function<void()> callback, std::function<void(const ZR::FuncResBase&)> cbRefused);
    // Sends the new greeting; an accepted one becomes the own greeting before `cbSuccess`; a
    // refusal reaches only `cbRefused` (its fec names the reason).
    void CallSetGreeting(const std::string& greeting, std::function<void(const ZR::FuncResBase&)> cbSuccess,
                         std::function<void(const ZR::FuncResBase&)> cbRefused);
    void CallStopAccount(std::function<void()> callback);
    // Sends the new nickname; an accepted one becomes the own nickname with the reply's change
    // count before `cbSuccess`; a refusal reaches only `cbRefused` (its fec names the reason).
    void CallSetNickname(const std::string& nickname, std::function<void(const ZR::Res::PlayerSetNickname&)> cbSuccess,
                         std::function<void(const ZR::Res::PlayerSetNickname&)> cbRefused);
    void CallSetAgree(const std::string& name, bool value, std::function<void(const ZR::Res::AccountSetAgree&)> cbSuccess);
    // The same with a refusal path (the agreements stay as they were).
    void CallSetAgree(const std::string& name, bool value, std::function<void(const ZR::Res::AccountSetAgree&)> cbSuccess,
                      std::function<void(const ZR::Res::AccountSetAgree&)> cbRefused);
    WorldEntity* GetUserConfigBoolEntity(const std::string& key);
    WorldEntity* GetUserConfigIntEntity(const std::string& key);
    WorldEntity* GetUserConfigStringEntity(const std::string& key);
    bool IsUserConfigInvalidForToday(const std::string& key);
    // The loop index of the open "ucfg_off" game-day opening; 0 when none is open.
    int32_t GetUserConfigGameDayForNow();
    bool GetUserConfigBoolValue(const std::string& key);
    int32_t GetUserConfigIntValue(const std::string& key);
    std::string GetUserConfigStringValue(const std::string& key);
    void SetUserConfigBool(const std::string& key, bool value, int32_t forGameDay, IWorldServer::L2CBFail cbFail = {});
    void SetUserConfigInt(const std::string& key, int32_t value, int32_t forGameDay, IWorldServer::L2CBFail cbFail = {});
    void SetUserConfigString(const std::string& key, const std::string& value, int32_t forGameDay,
                             IWorldServer::L2CBFail cbFail = {});
    // Bound to today's game day; while no game day is open nothing is written, so that a choice
    // meant for one day never becomes a choice for every day.
    void SetUserConfigBoolForToday(const std::string& key, bool value);
    void SetUserConfigIntForToday(const std::string& key, int32_t value);
    void SetUserConfigStringForToday(const std::string& key, const std::string& value);

    // ----- units on the account -----
    ZR::Types::Valu::ValuList GetUnitResetValus(WorldEntity* unitE);
    ZR::Types::Valu::ValuList GetUnitsResetRes(const std::vector<int32_t>& unitEids);
    ZR::Types::Valu::ValuList GetUnitDisassemRes(const std::vector<int32_t>& unitEids);
    int32_t GetUnitMaxLevel(int32_t rarity);
    int32_t GetUnitMaxLevelBonusByEmbassy(int32_t rarity);
    int32_t GetTotalUnitMaxLevel(int32_t rarity);
    bool IsUnitAscendAvail(WorldEntity& baseUnitE);
    void SetUnitLocked(const std::string& unitGuid, bool locked);
    // "unit/upperPassiveSkillLevelUp": asks the unit's upper passive skill level after the one
    // held (1 is the unlock). The level moves only on an OK reply, to the reply's level, after its
    // change lists (the item paid) are applied; onDone gets whether it did.
    void CallUpperPassiveSkillLevelUp(const std::string& unitGuid, std::function<void(bool ok)> onDone);
    void UnsetNewAddedForUnits(const std::vector<std::string>& unitGuids);
    void UnsetNewAddedForUnitGuid(const std::string& unitGuid);
    void UnsetNewAddedForAllUnits();

    // ----- unit and gear queries on World entities -----
    // Stat value of a passive effect of a gear instance at its upgrade (or the given one), with
    // the wearer's region bonus.
    float GetGearPassiveEffectStatValue(WorldEntity& gearE, std::string_view effectID);
    float GetGearPassiveEffectStatValue(WorldEntity& gearE, std::string_view effectID, int32_t upgrade);
    float GetGearPassiveEffectPureStatValue(WorldEntity& gearE, std::string_view effectID);
    float GetGearPassiveEffectStatValueByColdGear(WorldEntity& coldGearE, std::string_view effectID, int32_t upgrade);
    // A stored-gear stack's or a gear instance's power; -1 for another entity.
    int64_t GetGearTotalPower(WorldEntity& entity, const std::string& strRegion);
    static ZR::Types::ColdGearID GearToColGearID(WorldEntity& gearE);
    // Whether other is the better pick than this for auto-equip on a unit of that region:
    // grade, then upgrade, then monster card, then region; a tie keeps this.
    bool IsBetterGearForAutoEquipThan(const ZR::Types::ColdGearID& cgIDThis, const ZR::Types::ColdGearID& cgIDOther,
                                      const std::string& strUnitRegion);
    std::optional<ZR::Types::ColdGearID> GetBestReplaceableGearEntityForUnit(WorldEntity& unitE, GameEnums::GearPart part,
                                                                            const std::vector<WorldEntity*>& allColdGearEs);
    static std::optional<std::string> GetUnitGearGuidForPart(WorldEntity& unitE, GameEnums::GearPart gp);
    static std::optional<std::string> GetUnitGearGuidForPart(WorldEntity& unitE, const std::string& strPart);
    static void SetUnitGear(WorldEntity& unitE, GameEnums::GearPart gp, std::optional<std::string> gearGuid);
    static void SetUnitGear(WorldEntity& unitE, const std::string& strPart, std::optional<std::string> gearGuid);
    static bool IsUnitGearBetterAvail(WorldEntity& unitE, GameEnums::GearPart gp);
    static void SetUnitGearBetterAvail(WorldEntity& unitE, GameEnums::GearPart gp, bool betterAvail);
    std::vector<ZR::Res::AddValuResult> GetUnitEquippedGearValuObjs(WorldEntity& unitE);
    int32_t GetUnitMaxLevel(WorldEntity& unitE);
    // Whether the unit follows its region's level-sync lead.
    bool IsUnitLevelSynced(WorldEntity& unitE);
    static bool IsUnitLevelGrownUp(WorldEntity& unitE);
    bool IsUnitUpperPassiveSkillLevelUpAvail(WorldEntity& unitE);
    void ChangeUnitType(WorldEntity& unitE, const GameData::JsonObject::Unit* gdUnit);
    static bool MatchFilter(WorldEntity& unitE, const GameData::JsonObject::UnitFilter& dUnitFilter);

    // ----- gear calls -----
    // Each changes the account from an OK reply only: its change lists, then the unit's parts
    // and the gear instances the reply names. A refused call changes nothing here (the server
    // changed nothing either) and reaches `onDone` with false; an OK one with true.
    using GearCallDone = std::function<void(bool ok)>;
    // A gear of a stack onto the part of its gear row; the gear worn there goes back to storage.
    void CallPutOnGear(const std::string& unitGuid, const std::string& coldGearID, GearCallDone onDone);
    // Unit 1 takes unit 2's gear of the part; unit 2 takes unit 1's in exchange (or is left free).
    void CallSwitchGear(const std::string& unitGuid1, const std::string& unitGuid2, GameEnums::GearPart part, GearCallDone onDone);
    void CallTakeOffGear(const std::string& unitGuid, GameEnums::GearPart part, GearCallDone onDone);
    void CallTakeOffGearAll(const std::string& unitGuid, GearCallDone onDone);
    // Stored gears onto the parts of their rows, in the list's order.
    void CallPutOnGearAuto(const std::string& unitGuid, const std::vector<std::string>& coldGearIDs, GearCallDone onDone);
    // Spends materials (a stored stack's id or a gear-point item's id, and a count) on a gear;
    // the reply's step and points replace the gear's.
    void CallUpgradeGear(const std::string& gearGuid, const std::vector<std::pair<std::string, int32_t>>& materials, GearCallDone onDone);
    // Puts a monster-card item on a gear in place of the one it carries.
    void CallEnchantGear(const std::string& gearGuid, const std::string& itemID, GearCallDone onDone);
    // One more step of a slot limit ("hero/expandSlotLimit"); the OK reply sets its expand count.
    void CallExpandSlotLimit(const std::string& slotLimitID, GearCallDone onDone);

    // ----- social player information on social-user entities (fallbacks until it arrives) -----
    static bool IsSocialPlInfoReady(WorldEntity& socialE);
    static const ZR::Res::PlayerInfo& SocialPlInfo(WorldEntity& socialE);
    std::string SocialNickname(WorldEntity& socialE);
    static std::string SocialPortrait(WorldEntity& socialE);
    static int32_t SocialHeroLevel(WorldEntity& socialE);
    static std::string SocialGreeting(WorldEntity& socialE);
    static int32_t SocialHighPower(WorldEntity& socialE);
    // The FieldZoneV2 row of the player's zone; the row of zone 1 when there is none.
    const GameData::JsonObject::FieldZoneV2* SocialFieldZone(WorldEntity& socialE);
    static std::string SocialLangCodeTextID(WorldEntity& socialE);
    std::string SocialLangCodeText(WorldEntity& socialE);
    static void SetSocialPlayerInfo(WorldEntity& socialE, std::shared_ptr<ZR::Res::PlayerInfo> plInfo);
    static bool IsSocialAlrReady(WorldEntity& socialE);
    static const ZR::Res::ArenaLoopRecord& SocialAlr(WorldEntity& socialE);
    static void SetSocialArenaInfo(WorldEntity& socialE, std::shared_ptr<ZR::Res::ArenaLoopRecord> alr,
                                   const std::string& partySubID);

    // ----- tutorial progress -----
    bool IsTutoDone(const std::string& tutorialID);
    void SetTutoDoneCallPre(const std::string& tutorialID);
    WorldEntity* GetTutoGuideEntity(const std::string& guideID);
    bool IsTutoGuideFinished(const std::string& guideID);
    bool IsTutoGuideStepDone(const std::string& guideID, const std::string& stepID);
    void SetGuideStepDoneCallPre(const std::string& guideID, const std::string& stepID);
    void SetGuideFinishedCallPre(const std::string& guideID);

    // Sends a sequenced call of the endpoint; the steps say what its reply handler does.
    template <ZR::Proto::EndpointTag E>
    void SendSeq(const typename E::Request& request, ReplySteps<E> steps, IWorldServer::L2CBFail onFail = {});

    // A call sent again after a lost reply was refused (`fec`): its first attempt may have been
    // applied, so the account is reloaded from the server (WorldPorts::reloadAccount).
    void RefusedAfterResend(std::string_view command, const std::string& fec);

private:
    template <class Reply, class Steps>
    void RunReply(const Steps& steps, const Reply& reply, std::string_view command);

    void ApplyChangesWith(const ZR::FuncResBase& res, const std::vector<ZR::Res::AddValuResult>* addValuResults);
    IWorldServer& Server();
    void RequireTestBuildFor(bool add) const;

    WorldContext& context_;
    WorldPorts ports_;
};

template <ZR::Proto::EndpointTag E>
void WorldFacade::SendSeq(const typename E::Request& request, ReplySteps<E> steps, IWorldServer::L2CBFail onFail) {
    static_assert(E::Kind == ZR::Proto::CallKind::Sequenced, "the facade's server calls are sequenced");
    if (ZR::Proto::IsTestFunction(E::Command) && !IsTestBuild()) {
        throw ZRException(std::string(E::Command) + " is available in test builds only");
    }
    IWorldServer& server = Server();
    ZR::Proto::ReplyCallback<E> onReply;
    if constexpr (!std::is_same_v<typename E::Reply, ZR::Proto::NotRead>) {
        if (steps.use != ReplyUse::NotUsed) {
            onReply = [this, steps = std::move(steps)](const typename E::Reply& reply) { RunReply(steps, reply, E::Command); };
        }
    }
    ZR::Proto::Call<E>(server, request, std::move(onReply), std::move(onFail));
}

template <class Reply, class Steps>
void WorldFacade::RunReply(const Steps& steps, const Reply& reply, std::string_view command) {
    if (steps.use == ReplyUse::OnContext) {
        ApplyChanges(reply);
        return;
    }
    if (!reply.IsOK()) {
        if (reply.answersResend) RefusedAfterResend(command, reply.fec);
        if (steps.onNotOK) steps.onNotOK(reply);
        return;
    }
    if (steps.beforeApply) steps.beforeApply(reply);
    if (steps.applyChanges) ApplyChanges(reply);
    if (steps.afterApply) steps.afterApply(reply);
    if (steps.onSuccess) steps.onSuccess(reply);
    if (steps.afterSuccess) steps.afterSuccess(reply);
}

}  // namespace World
