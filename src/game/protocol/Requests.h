/*
 * Defines the typed argument records that callers fill in and the protocol layer turns into JSON.
 * Apart from BattleUnitStat and BattleStats, the records derive from FuncParam, directly or
 * through FriendActionBase, and name their fields a second time in a mapping macro, which is how
 * the JSON layer learns of them. They are plain data: a caller creates one, assigns the fields and
 * hands it on, and whatever it leaves alone goes out with its default. Two helpers,
 * ShopGachaV4::ForTrain and MakeFriendAction, choose which id fields to fill, and CutToCharacters
 * shortens texts by code points.
 */
#pragma once
// Request records: the function record a call puts into the envelope's prmFunc. Each one goes
// out as a JSON object with every field, in declaration order; unset fields in their empty form.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Param {

using ZR::Proto::FuncParam;

// A request record without fields of its own.
#define ZR_PARAM_EMPTY(Name)                              \
    struct Name : FuncParam {                             \
        ZR_PROTO_RECORD_DERIVED_EMPTY(Name, FuncParam)          \
    };

// ---- account, meta, player -------------------------------------------------------------

struct AccountCreate : FuncParam {
    // A nested object is a record in its own right, with its own mapping, and has to be defined
    // before the outer mapping that names a member of its type.
    struct Agrees : FuncParam {
        // The four consents start as false, so one the caller does not set goes out as not given.
        bool service = false;
        bool policy = false;
        bool push = false;
        bool pushnight = false;
        ZR_PROTO_RECORD_DERIVED(Agrees, FuncParam, service, policy, push, pushnight)
    };
    std::string countryCode;
    std::string gdprAuthKey;
    Agrees agrees;
    // A member missing from this list would compile but never reach the JSON, because C++ offers
    // the macro no other way to find it. The same holds for the mapping line of the other records.
    ZR_PROTO_RECORD_DERIVED(AccountCreate, FuncParam, countryCode, gdprAuthKey, agrees)
};

// Has the same two leading fields as PlayerCreate, which adds a server id.
struct AccountAccess : FuncParam {
    std::string guid;
    std::string passKey;
    ZR_PROTO_RECORD_DERIVED(AccountAccess, FuncParam, guid, passKey)
};

struct AccountSendGdprAuthEmail : FuncParam {
    std::string email;
    std::string countryCode;
    ZR_PROTO_RECORD_DERIVED(AccountSendGdprAuthEmail, FuncParam, email, countryCode)
};

struct AccountCheckGdprAuthEmail : FuncParam {
    std::string authKey;
    ZR_PROTO_RECORD_DERIVED(AccountCheckGdprAuthEmail, FuncParam, authKey)
};

struct AccountSetAgree : FuncParam {
    // Changes one consent by name, while AccountCreate sends its four consents together as an
    // object. The text has to match one of these names exactly, since the type accepts any string.
    std::string name;  // "push" or "pushnight"
    bool value = false;
    ZR_PROTO_RECORD_DERIVED(AccountSetAgree, FuncParam, name, value)
};

// The macro's own text ends with the closing brace and semicolon, so its uses carry no semicolon.
// The type adds nothing to FuncParam.
ZR_PARAM_EMPTY(AccountStopAccount)

struct AccountConnect : FuncParam {
    std::string connType;
    std::string connToken;
    ZR_PROTO_RECORD_DERIVED(AccountConnect, FuncParam, connType, connToken)
};

// Same fields as AccountConnect but an unrelated type, so the compiler refuses one where the other
// is expected.
struct AccountConnAccess : FuncParam {
    std::string connType;
    std::string connToken;
    ZR_PROTO_RECORD_DERIVED(AccountConnAccess, FuncParam, connType, connToken)
};

struct QueryStatus : FuncParam {
    std::string langCode;
    std::string md5cli;
    std::string md5txt;
    ZR_PROTO_RECORD_DERIVED(QueryStatus, FuncParam, langCode, md5cli, md5txt)
};

struct PlayerCreate : FuncParam {
    std::string guid;
    std::string passKey;
    std::string serverID;
    ZR_PROTO_RECORD_DERIVED(PlayerCreate, FuncParam, guid, passKey, serverID)
};

// Takes accKey, not the passKey of AccountAccess and PlayerCreate. Both are strings, so handing
// over the wrong one compiles.
struct PlayerLogin : FuncParam {
    std::string guid;
    std::string accKey;
    std::string langCode;
    ZR_PROTO_RECORD_DERIVED(PlayerLogin, FuncParam, guid, accKey, langCode)
};

struct PlayerSetNickname : FuncParam {
    std::string nickname;
    ZR_PROTO_RECORD_DERIVED(PlayerSetNickname, FuncParam, nickname)
};

struct PlayerSetGreeting : FuncParam {
    std::string greeting;
    ZR_PROTO_RECORD_DERIVED(PlayerSetGreeting, FuncParam, greeting)
};

struct PlayerSetPortrait : FuncParam {
    std::string portrait;
    ZR_PROTO_RECORD_DERIVED(PlayerSetPortrait, FuncParam, portrait)
};

// The type of the value decides the record: this one for a bool, PlayerSetHeroStateInt for a
// number. The JSON key of the value differs too, valBool against valInt.
struct PlayerSetHeroStateBool : FuncParam {
    std::string hstKey;
    bool valBool = false;
    ZR_PROTO_RECORD_DERIVED(PlayerSetHeroStateBool, FuncParam, hstKey, valBool)
};

struct PlayerSetHeroStateInt : FuncParam {
    std::string hstKey;
    int32_t valInt = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerSetHeroStateInt, FuncParam, hstKey, valInt)
};

// First of three records with one shape, differing only in the type and name of the value. A
// change to the shared fields ucfgKey and forGameDay belongs in all three.
struct SetConfigBool : FuncParam {
    std::string ucfgKey;
    bool valBool = false;
    // Written even when unset, and then as 0, so the receiver cannot tell an unset day from a
    // chosen 0.
    int32_t forGameDay = 0;
    ZR_PROTO_RECORD_DERIVED(SetConfigBool, FuncParam, ucfgKey, valBool, forGameDay)
};

struct SetConfigInt : FuncParam {
    std::string ucfgKey;
    int32_t valInt = 0;
    int32_t forGameDay = 0;
    ZR_PROTO_RECORD_DERIVED(SetConfigInt, FuncParam, ucfgKey, valInt, forGameDay)
};

struct SetConfigString : FuncParam {
    std::string ucfgKey;
    std::string valString;
    int32_t forGameDay = 0;
    ZR_PROTO_RECORD_DERIVED(SetConfigString, FuncParam, ucfgKey, valString, forGameDay)
};

struct PlayerGetWorldStateI : FuncParam {
    std::string wsKey;
    ZR_PROTO_RECORD_DERIVED(PlayerGetWorldStateI, FuncParam, wsKey)
};

struct PlayerTestSetNickname : FuncParam {
    std::string nickname;
    ZR_PROTO_RECORD_DERIVED(PlayerTestSetNickname, FuncParam, nickname)
};

struct PlayerTestAddValuable : FuncParam {
    std::string valuTxt;
    // Starts at 0, not 1: a caller that fills in only valuTxt sends a repeat of 0.
    int32_t repeat = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerTestAddValuable, FuncParam, valuTxt, repeat)
};

// The same text field as PlayerTestAddValuable, but without a repeat count.
struct PlayerTestAddValuablePre : FuncParam {
    std::string valuTxt;
    ZR_PROTO_RECORD_DERIVED(PlayerTestAddValuablePre, FuncParam, valuTxt)
};

struct PlayerTestSpendValuable : FuncParam {
    std::string valuTxt;
    ZR_PROTO_RECORD_DERIVED(PlayerTestSpendValuable, FuncParam, valuTxt)
};

struct PlayerTestSpendValuablePre : FuncParam {
    std::string valuTxt;
    ZR_PROTO_RECORD_DERIVED(PlayerTestSpendValuablePre, FuncParam, valuTxt)
};

struct PlayerTestAddAllUnits : FuncParam {
    bool missingOnly = false;
    bool grownUp = false;
    ZR_PROTO_RECORD_DERIVED(PlayerTestAddAllUnits, FuncParam, missingOnly, grownUp)
};

// Shares missingOnly with PlayerTestAddAllUnits but has topGradeOnly and family in place of
// grownUp, so the two cannot be swapped by changing only the type name.
struct PlayerCheatAddAllUnits : FuncParam {
    bool missingOnly = false;
    bool topGradeOnly = false;
    std::string family;
    ZR_PROTO_RECORD_DERIVED(PlayerCheatAddAllUnits, FuncParam, missingOnly, topGradeOnly, family)
};

struct PlayerTestAddHeroExpStacked : FuncParam {
    int32_t expToAdd = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerTestAddHeroExpStacked, FuncParam, expToAdd)
};

struct PlayerTestSetTimeSlip : FuncParam {
    // A double, so fractions and negative values can be expressed: -1.5 is a second and a half
    // backwards.
    double deltaSec = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerTestSetTimeSlip, FuncParam, deltaSec)
};

struct PlayerTestBuyShopPrd : FuncParam {
    std::string shopPrdID;
    ZR_PROTO_RECORD_DERIVED(PlayerTestBuyShopPrd, FuncParam, shopPrdID)
};

// ---- hero, learn, badge, report, social, rank, snapshot, exchange, one-time reward -------

struct SetTutoDone : FuncParam {
    std::string tutoID;
    ZR_PROTO_RECORD_DERIVED(SetTutoDone, FuncParam, tutoID)
};

struct HeroSetBuffSpeedMode : FuncParam {
    int32_t speedMode = 0;
    ZR_PROTO_RECORD_DERIVED(HeroSetBuffSpeedMode, FuncParam, speedMode)
};

struct HeroClibotForceHeroLevel : FuncParam {
    int32_t heroLevel = 0;
    ZR_PROTO_RECORD_DERIVED(HeroClibotForceHeroLevel, FuncParam, heroLevel)
};

struct HeroExpandSlotLimit : FuncParam {
    std::string slotLimitID;
    ZR_PROTO_RECORD_DERIVED(HeroExpandSlotLimit, FuncParam, slotLimitID)
};

// Takes the same slotLimitID as HeroExpandSlotLimit; neither record carries an amount.
struct CheatMaxSlotLimit : FuncParam {
    std::string slotLimitID;
    ZR_PROTO_RECORD_DERIVED(CheatMaxSlotLimit, FuncParam, slotLimitID)
};

struct OpenVillageBuilding : FuncParam {
    std::string buildingID;
    ZR_PROTO_RECORD_DERIVED(OpenVillageBuilding, FuncParam, buildingID)
};

// A step is named by guide and step together, whereas LearnGuideSetGuideFinished names the guide
// alone.
struct LearnGuideAddGuideStepDone : FuncParam {
    std::string guideID;
    std::string stepID;
    ZR_PROTO_RECORD_DERIVED(LearnGuideAddGuideStepDone, FuncParam, guideID, stepID)
};

struct LearnGuideSetGuideFinished : FuncParam {
    std::string guideID;
    ZR_PROTO_RECORD_DERIVED(LearnGuideSetGuideFinished, FuncParam, guideID)
};

struct BadgeTurnOff : FuncParam {
    std::string targetID;
    ZR_PROTO_RECORD_DERIVED(BadgeTurnOff, FuncParam, targetID)
};

// Nothing here shortens the texts on assignment; a caller keeps to MaxTextLength by passing
// message and stackTrace through CutToCharacters first.
struct ReportWriteClientLog : FuncParam {
    // Longest message and stack trace a client error report carries, in characters.
    static constexpr size_t MaxTextLength = 0x4000;

    std::string logType;
    // The limit counts code points, not bytes: 0x4000 is 16384 characters, which can take up to
    // 65536 bytes of UTF-8 at four bytes each.
    std::string message;
    std::string stackTrace;
    std::string version;
    int32_t buildNo = 0;
    std::string platform;
    // MaxTextLength is a static constant and not part of the record's data, so it is not listed
    // here.
    ZR_PROTO_RECORD_DERIVED(ReportWriteClientLog, FuncParam, logType, message, stackTrace, version, buildNo, platform)
};

// The first `maxChars` characters (code points) of a UTF-8 text; bytes of a broken sequence
// count one character each.
std::string CutToCharacters(const std::string& text, size_t maxChars);

struct SocialGetPlayerINfos : FuncParam {
    // Several players can be asked about in one request; with no ids added the field still goes
    // out, as an empty list.
    std::vector<std::string> plGaUIDs;
    ZR_PROTO_RECORD_DERIVED(SocialGetPlayerINfos, FuncParam, plGaUIDs)
};

struct RankQueryRank : FuncParam {
    std::string rankTableID;
    ZR_PROTO_RECORD_DERIVED(RankQueryRank, FuncParam, rankTableID)
};

// The save, load and delete records are alike in content and differ only in type, so the type
// alone tells which action is meant.
struct SnapshotSaveSnapshot : FuncParam {
    std::string ssname;
    ZR_PROTO_RECORD_DERIVED(SnapshotSaveSnapshot, FuncParam, ssname)
};
struct SnapshotLoadSnapshot : FuncParam {
    std::string ssname;
    ZR_PROTO_RECORD_DERIVED(SnapshotLoadSnapshot, FuncParam, ssname)
};
struct SnapshotDeleteSnapshot : FuncParam {
    std::string ssname;
    ZR_PROTO_RECORD_DERIVED(SnapshotDeleteSnapshot, FuncParam, ssname)
};
ZR_PARAM_EMPTY(SnapshotListSnapshot)
struct SnapshotSaveUnitSnap : FuncParam {
    std::string ssname;
    // Only saving needs the unit. SnapshotLoadUnitSnap and SnapshotDeleteUnitSnap name the stored
    // copy by ssname alone.
    std::string unitGuid;
    ZR_PROTO_RECORD_DERIVED(SnapshotSaveUnitSnap, FuncParam, ssname, unitGuid)
};
struct SnapshotLoadUnitSnap : FuncParam {
    std::string ssname;
    ZR_PROTO_RECORD_DERIVED(SnapshotLoadUnitSnap, FuncParam, ssname)
};
struct SnapshotDeleteUnitSnap : FuncParam {
    std::string ssname;
    ZR_PROTO_RECORD_DERIVED(SnapshotDeleteUnitSnap, FuncParam, ssname)
};
ZR_PARAM_EMPTY(SnapshotListUnitSnap)

struct ExchangeExchange : FuncParam {
    std::string exchangeID;
    ZR_PROTO_RECORD_DERIVED(ExchangeExchange, FuncParam, exchangeID)
};

struct OneTimeRewardTakeReward : FuncParam {
    std::string otrID;
    ZR_PROTO_RECORD_DERIVED(OneTimeRewardTakeReward, FuncParam, otrID)
};

// ---- unit -------------------------------------------------------------------------------

struct UnitLevelUp : FuncParam {
    std::string unitGuid;
    // Both ends of the step are sent, not a difference: raising a unit from 10 to 15 is oldLv 10
    // and newLv 15.
    int32_t oldLv = 0;
    int32_t newLv = 0;
    // The four amounts are 64-bit because a 32-bit integer ends at 2,147,483,647. The caller
    // supplies them; the record does not work them out from the levels.
    int64_t cliReqCrystal = 0;
    int64_t cliReqEssence = 0;
    int64_t cliReqGold = 0;
    int64_t cliReqHolyBranch = 0;
    ZR_PROTO_RECORD_DERIVED(UnitLevelUp, FuncParam, unitGuid, oldLv, newLv, cliReqCrystal, cliReqEssence, cliReqGold,
                      cliReqHolyBranch)
};

// Carries several ascensions in one call. Two units raised together, using two and three others,
// make two infos entries with two and three matUnitGuids.
struct UnitAscendV2 : FuncParam {
    struct AscendInfo : FuncParam {
        std::string baseUnitGuid;
        // The units used up for this one base; keeping them inside the entry is what ties them to
        // it.
        std::vector<std::string> matUnitGuids;
        ZR_PROTO_RECORD_DERIVED(AscendInfo, FuncParam, baseUnitGuid, matUnitGuids)
    };
    std::vector<AscendInfo> infos;
    ZR_PROTO_RECORD_DERIVED(UnitAscendV2, FuncParam, infos)
};

struct UnitUpperPassiveSkillLevelUp : FuncParam {
    std::string unitGuid;
    int32_t nextLevel = 0;
    ZR_PROTO_RECORD_DERIVED(UnitUpperPassiveSkillLevelUp, FuncParam, unitGuid, nextLevel)
};

struct UnitResetUnit : FuncParam {
    std::string unitGuid;
    // The default 0 is neither of the two choices, so the caller has to set this before sending.
    int32_t costNo = 0;  // 1 or 2: which reset cost is paid
    ZR_PROTO_RECORD_DERIVED(UnitResetUnit, FuncParam, unitGuid, costNo)
};

// Identical in shape to UnitToEnchantItem and UnitUnsetNewAdded. A list of unit guids fits any of
// the three, so check the record type when copying code between them.
struct UnitDisassem : FuncParam {
    std::vector<std::string> unitGuids;
    ZR_PROTO_RECORD_DERIVED(UnitDisassem, FuncParam, unitGuids)
};

struct UnitToEnchantItem : FuncParam {
    std::vector<std::string> unitGuids;
    ZR_PROTO_RECORD_DERIVED(UnitToEnchantItem, FuncParam, unitGuids)
};

struct UnitSetUnitLocked : FuncParam {
    std::string unitGuid;
    // Holds the wanted state and not a toggle, so sending the same record twice asks for the same
    // result. An unset value asks for unlocked.
    bool locked = false;
    ZR_PROTO_RECORD_DERIVED(UnitSetUnitLocked, FuncParam, unitGuid, locked)
};

struct UnitUnsetNewAdded : FuncParam {
    std::vector<std::string> unitGuids;
    ZR_PROTO_RECORD_DERIVED(UnitUnsetNewAdded, FuncParam, unitGuids)
};

// UnitCreateHashtag, UnitReplaceHashtag and UnitRevertHashtag address a tag the same way, by unit
// and number, and none of them carries the tag's text.
struct UnitCreateHashtag : FuncParam {
    std::string unitGuid;
    int32_t tagNo = 0;
    ZR_PROTO_RECORD_DERIVED(UnitCreateHashtag, FuncParam, unitGuid, tagNo)
};
struct UnitReplaceHashtag : FuncParam {
    std::string unitGuid;
    int32_t tagNo = 0;
    ZR_PROTO_RECORD_DERIVED(UnitReplaceHashtag, FuncParam, unitGuid, tagNo)
};
struct UnitRevertHashtag : FuncParam {
    std::string unitGuid;
    int32_t tagNo = 0;
    ZR_PROTO_RECORD_DERIVED(UnitRevertHashtag, FuncParam, unitGuid, tagNo)
};

struct UnitCheatFullGrowth : FuncParam {
    std::string unitGuid;
    bool levelUp = false;
    bool addGear = false;
    ZR_PROTO_RECORD_DERIVED(UnitCheatFullGrowth, FuncParam, unitGuid, levelUp, addGear)
};

// Has no unitGuid, and offers two switches that UnitCheatFullGrowth lacks, upPsvLvUp and
// keepOldGear. The switches start as false, so an untouched record asks for nothing.
struct UnitCheatFullGrowthAll : FuncParam {
    bool levelUp = false;
    bool upPsvLvUp = false;
    bool addGear = false;
    bool keepOldGear = false;
    ZR_PROTO_RECORD_DERIVED(UnitCheatFullGrowthAll, FuncParam, levelUp, upPsvLvUp, addGear, keepOldGear)
};

struct UnitCheatSetLevel : FuncParam {
    std::string unitGuid;
    int32_t newLv = 0;
    ZR_PROTO_RECORD_DERIVED(UnitCheatSetLevel, FuncParam, unitGuid, newLv)
};

// ---- gear -------------------------------------------------------------------------------

struct GearPutOnGearV2 : FuncParam {
    std::string unitGuid;
    // Two kinds of id meet here. A guid names one single piece of gear, while a coldGearID names a
    // kind that is held by count, as MatColdGear shows.
    std::string oldGearGuid;
    std::string coldGearID;
    ZR_PROTO_RECORD_DERIVED(GearPutOnGearV2, FuncParam, unitGuid, oldGearGuid, coldGearID)
};

struct GearPutOnAutoV2 : FuncParam {
    std::string unitGuid;
    // Kinds of cold gear, not guids; a gear guid put here would compile just as well.
    std::vector<std::string> coldGearIDs;
    ZR_PROTO_RECORD_DERIVED(GearPutOnAutoV2, FuncParam, unitGuid, coldGearIDs)
};

struct GearTakeOffGearV2 : FuncParam {
    std::string unitGuid;
    // The piece is found by unit and part, so no gear guid is needed; GearTakeOffGearAllV2 drops
    // the part as well.
    std::string part;
    ZR_PROTO_RECORD_DERIVED(GearTakeOffGearV2, FuncParam, unitGuid, part)
};

struct GearTakeOffGearAllV2 : FuncParam {
    std::string unitGuid;
    ZR_PROTO_RECORD_DERIVED(GearTakeOffGearAllV2, FuncParam, unitGuid)
};

// Four strings in a row: both units come first, then both pieces of gear. Filling it by position
// in another order compiles without complaint, so assigning by name is clearer.
struct GearSwitchGear : FuncParam {
    std::string unitGuid1;
    std::string unitGuid2;
    std::string gearGuid1;
    std::string gearGuid2;
    ZR_PROTO_RECORD_DERIVED(GearSwitchGear, FuncParam, unitGuid1, unitGuid2, gearGuid1, gearGuid2)
};

struct GearUpgradeGearV2 : FuncParam {
    // Materials are given per kind with a number: three pieces of one kind are one entry with cnt
    // 3. An entry whose cnt is never set goes out as 0.
    struct MatColdGear : FuncParam {
        std::string cgID;
        int32_t cnt = 0;
        ZR_PROTO_RECORD_DERIVED(MatColdGear, FuncParam, cgID, cnt)
    };
    // The gear being raised is one particular piece and so goes by guid, unlike the materials,
    // which go by kind.
    std::string gearGuid;
    std::vector<MatColdGear> matCGs;
    ZR_PROTO_RECORD_DERIVED(GearUpgradeGearV2, FuncParam, gearGuid, matCGs)
};

struct GearUnsetNewAdded : FuncParam {
    std::vector<std::string> gearGuids;
    ZR_PROTO_RECORD_DERIVED(GearUnsetNewAdded, FuncParam, gearGuids)
};

struct GearSetGearLocked : FuncParam {
    std::string gearGuid;
    bool locked = false;
    ZR_PROTO_RECORD_DERIVED(GearSetGearLocked, FuncParam, gearGuid, locked)
};

// Pairs a piece of gear with the item spent on it; GalleryEnchantRelic does the same for a relic.
struct GearEnchantGear : FuncParam {
    std::string gearGuid;
    std::string itemID;
    ZR_PROTO_RECORD_DERIVED(GearEnchantGear, FuncParam, gearGuid, itemID)
};

struct GearCheatFullGrowth : FuncParam {
    std::string gearGuid;
    ZR_PROTO_RECORD_DERIVED(GearCheatFullGrowth, FuncParam, gearGuid)
};

// ---- gallery (relics) ---------------------------------------------------------------------

struct GalleryDisplayRelicV2 : FuncParam {
    // Putting a relic on display names it by crID, but taking it down, in GalleryUndisplayRelicV2,
    // needs the relicGuid. The two ids are not interchangeable although both are strings.
    std::string crID;
    ZR_PROTO_RECORD_DERIVED(GalleryDisplayRelicV2, FuncParam, crID)
};

struct GalleryUndisplayRelicV2 : FuncParam {
    std::string relicGuid;
    ZR_PROTO_RECORD_DERIVED(GalleryUndisplayRelicV2, FuncParam, relicGuid)
};

struct GallerySellRelicV2 : FuncParam {
    // The constructor below fills this by position: {} for the FuncParam base, then crID, then
    // count. A field inserted between them would shift or break that initialiser.
    struct CRIDCount : FuncParam {
        std::string crID;
        int32_t count = 0;
        ZR_PROTO_RECORD_DERIVED(CRIDCount, FuncParam, crID, count)
    };
    std::vector<CRIDCount> crIDCounts;

    // Declaring the two-argument constructor takes away the implicit default one, so it is asked
    // for again. It gives an empty list, which a caller selling several stacks fills itself.
    GallerySellRelicV2() = default;
    // A sale of one stack.
    GallerySellRelicV2(std::string crID, int32_t count) { crIDCounts.push_back({{}, std::move(crID), count}); }

    ZR_PROTO_RECORD_DERIVED(GallerySellRelicV2, FuncParam, crIDCounts)
};

struct GallerySetRelicLocked : FuncParam {
    std::string relicGuid;
    bool locked = false;
    ZR_PROTO_RECORD_DERIVED(GallerySetRelicLocked, FuncParam, relicGuid, locked)
};

// Marks by relicGuid; ids of the crID kind go through InvenUnsetNewAdded instead.
struct RelicUnsetNewAdded : FuncParam {
    std::vector<std::string> relicGuids;
    ZR_PROTO_RECORD_DERIVED(RelicUnsetNewAdded, FuncParam, relicGuids)
};

// No old or new level is sent, unlike UnitLevelUp, so the request itself does not say which level
// the client believes the relic has.
struct GalleryLevelUpRelicV2 : FuncParam {
    std::string relicGuid;
    ZR_PROTO_RECORD_DERIVED(GalleryLevelUpRelicV2, FuncParam, relicGuid)
};

struct GalleryEnchantRelic : FuncParam {
    std::string relicGuid;
    std::string itemID;
    ZR_PROTO_RECORD_DERIVED(GalleryEnchantRelic, FuncParam, relicGuid, itemID)
};

// ---- inventory ----------------------------------------------------------------------------

struct InvenSellItem : FuncParam {
    std::string itemID;
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(InvenSellItem, FuncParam, itemID, count)
};

// Two parallel lists: counts[i] belongs to itemIDs[i]. Selling three of "a" and one of "b" is
// itemIDs {"a", "b"} with counts {3, 1}. Append to both together, or later items pair with the
// wrong number.
struct InvenSellItems : FuncParam {
    std::vector<std::string> itemIDs;
    std::vector<int32_t> counts;
    ZR_PROTO_RECORD_DERIVED(InvenSellItems, FuncParam, itemIDs, counts)
};

// Takes ids without counts, so part of a stack cannot be expressed here as it can in
// InvenSellItems.
struct InvenRemoveItems : FuncParam {
    std::vector<std::string> itemIDs;
    ZR_PROTO_RECORD_DERIVED(InvenRemoveItems, FuncParam, itemIDs)
};

// One list for each kind of id: items, cold gear by cgID as in MatColdGear, and relics by crID as
// in GalleryDisplayRelicV2. Things known by guid have records of their own, such as
// GearUnsetNewAdded.
struct InvenUnsetNewAdded : FuncParam {
    std::vector<std::string> itemIDs;
    std::vector<std::string> cgIDs;
    std::vector<std::string> crIDs;
    ZR_PROTO_RECORD_DERIVED(InvenUnsetNewAdded, FuncParam, itemIDs, cgIDs, crIDs)
};

struct InvenOpenPot : FuncParam {
    std::string itemID;
    int32_t count = 0;
    // Starts at 0, so a caller that offers a choice of costs has to copy the chosen number here.
    int32_t costNo = 0;
    ZR_PROTO_RECORD_DERIVED(InvenOpenPot, FuncParam, itemID, count, costNo)
};

struct InvenUseUnitPiece : FuncParam {
    std::string itemID;
    // Named times here and in InvenUseGachaPiece, but count in the records for tickets, stage
    // drops and boxes. The name is the JSON key, so it cannot be unified on this side alone.
    int32_t times = 0;
    ZR_PROTO_RECORD_DERIVED(InvenUseUnitPiece, FuncParam, itemID, times)
};

struct InvenUseGachaPiece : FuncParam {
    std::string itemID;
    int32_t times = 0;
    ZR_PROTO_RECORD_DERIVED(InvenUseGachaPiece, FuncParam, itemID, times)
};

struct InvenUseGachaTicket : FuncParam {
    std::string itemID;
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(InvenUseGachaTicket, FuncParam, itemID, count)
};

struct InvenUseStageDrop : FuncParam {
    std::string itemID;
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(InvenUseStageDrop, FuncParam, itemID, count)
};

struct InvenUseValuBox : FuncParam {
    std::string itemID;
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(InvenUseValuBox, FuncParam, itemID, count)
};

struct InvenUseSelectable : FuncParam {
    // One choice and how many of it. Opening three, with two taken as choice 0 and one as choice
    // 4, gives the entries {0, 2} and {4, 1}.
    struct SelCount : FuncParam {
        int32_t idx = 0;
        int32_t count = 0;
        ZR_PROTO_RECORD_DERIVED(SelCount, FuncParam, idx, count)
    };
    std::string itemID;
    // The total is not sent separately; it is the sum of the counts in this list.
    std::vector<SelCount> selCounts;
    ZR_PROTO_RECORD_DERIVED(InvenUseSelectable, FuncParam, itemID, selCounts)
};

// ---- shop, gacha, market ------------------------------------------------------------------

struct ShopBuyPrdV3 : FuncParam {
    // Here a product is named by the page opening and its own id, whereas ShopBuyPrdV2 needs just
    // one prdOpenID.
    std::string pageOpenID;
    std::string shopPrdID;
    ZR_PROTO_RECORD_DERIVED(ShopBuyPrdV3, FuncParam, pageOpenID, shopPrdID)
};

struct ShopBuyPrdV2 : FuncParam {
    std::string prdOpenID;
    ZR_PROTO_RECORD_DERIVED(ShopBuyPrdV2, FuncParam, prdOpenID)
};

struct ShopBuyVaryPrice : FuncParam {
    std::string goHash;
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(ShopBuyVaryPrice, FuncParam, goHash, openID)
};

struct ShopRefreshPage : FuncParam {
    std::string pageOpenID;
    ZR_PROTO_RECORD_DERIVED(ShopRefreshPage, FuncParam, pageOpenID)
};

ZR_PARAM_EMPTY(ShopRefreshAllPages)

struct ShopClaimPass : FuncParam {
    int32_t subLv = 0;
    std::string openID;
    // Unlike costNo in UnitResetUnit, the default is a real choice here: a record left unset
    // claims the free reward.
    int32_t rewardNo = 0;  // 0 the free reward, 1 the paid one
    ZR_PROTO_RECORD_DERIVED(ShopClaimPass, FuncParam, subLv, openID, rewardNo)
};

struct ShopClaimSpeWorld : FuncParam {
    int32_t area = 0;
    ZR_PROTO_RECORD_DERIVED(ShopClaimSpeWorld, FuncParam, area)
};

struct ShopSUbscrClaimSubscr : FuncParam {
    std::string subscrID;
    // The day is chosen by the caller and starts at 0, so it has to be filled in together with
    // subscrID.
    int32_t claimDay = 0;
    ZR_PROTO_RECORD_DERIVED(ShopSUbscrClaimSubscr, FuncParam, subscrID, claimDay)
};

struct ShopStartCRM : FuncParam {
    std::string shopCRMID;
    ZR_PROTO_RECORD_DERIVED(ShopStartCRM, FuncParam, shopCRMID)
};

struct ShopGachaSimple : FuncParam {
    std::string openID;
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(ShopGachaSimple, FuncParam, openID, count)
};

// The train a gacha pull is made on.
enum class GachaTrainType : int32_t { Free = 0, Normal = 1, Region = 2, Pickup = 3, None = 4 };

// The train is not a field. A reader of the request can tell a region or pickup pull only by which
// opening id is filled, and a free pull looks like a normal one apart from costNo and the menu.
struct ShopGachaV4 : FuncParam {
    std::string menuID;
    int32_t pickCount = 0;
    int32_t costNo = 0;
    // ForTrain(Region, "m", 10, 1, "r") puts "r" here and leaves pickupOpenID empty; with Pickup
    // it is the reverse. With Free, Normal or None the openID argument is dropped.
    std::string regionOpenID;
    std::string pickupOpenID;
    // ForTrain leaves this empty for every train, so a caller that needs it assigns it on the
    // returned record.
    std::string limitOpenID;

    // The pull on a train: the region train adds its region opening, the pickup train its
    // pickup opening; the free and normal trains carry neither.
    static ShopGachaV4 ForTrain(GachaTrainType train, std::string menuID, int32_t pickCount, int32_t costNo,
                                const std::string& openID);

    ZR_PROTO_RECORD_DERIVED(ShopGachaV4, FuncParam, menuID, pickCount, costNo, regionOpenID, pickupOpenID, limitOpenID)
};

struct ShopGachaOpenRegionMenu : FuncParam {
    std::string regionOpenID;
    std::string menuID;
    ZR_PROTO_RECORD_DERIVED(ShopGachaOpenRegionMenu, FuncParam, regionOpenID, menuID)
};

struct GachaSetPickupUnitID : FuncParam {
    std::string unitID;
    ZR_PROTO_RECORD_DERIVED(GachaSetPickupUnitID, FuncParam, unitID)
};

struct MarketOpenSet : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(MarketOpenSet, FuncParam, openID)
};

struct MarketRefreshSet : FuncParam {
    std::string openID;
    // Starts as false, so a free refresh has to be asked for explicitly. ArenaRefreshMatch has a
    // similar flag under another key, isFree.
    bool free = false;
    ZR_PROTO_RECORD_DERIVED(MarketRefreshSet, FuncParam, openID, free)
};

struct MarketBuyPrd : FuncParam {
    // A market product is bought by guid alone, without the openID that the opening and refreshing
    // records use.
    std::string guid;
    ZR_PROTO_RECORD_DERIVED(MarketBuyPrd, FuncParam, guid)
};

// ---- assessments, events, story, collection book, embassy ---------------------------------

struct AsmtFinishAchieve : FuncParam {
    std::string asmtID;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishAchieve, FuncParam, asmtID)
};

// The list form of AsmtFinishAchieve. The key changes from asmtID to asmtIDs, so a single id still
// has to be wrapped in a list.
struct AsmtFinishAchieves : FuncParam {
    std::vector<std::string> asmtIDs;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishAchieves, FuncParam, asmtIDs)
};

struct AsmtFinishQuestV2 : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishQuestV2, FuncParam, openID)
};

// Despite the name no tab is sent; the caller collects the openIDs of the quests itself.
struct AsmtFinishQuestsInTabV2 : FuncParam {
    std::vector<std::string> openIDs;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishQuestsInTabV2, FuncParam, openIDs)
};

struct AsmtRefreshQuestV2 : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(AsmtRefreshQuestV2, FuncParam, openID)
};

struct AsmtTakeQuestRewardV2 : FuncParam {
    std::string openID;
    // Together with openID this picks the reward, and it starts at 0, so it has to be set for each
    // claim.
    int32_t point = 0;
    ZR_PROTO_RECORD_DERIVED(AsmtTakeQuestRewardV2, FuncParam, openID, point)
};

struct EventTakeLoginEventReward : FuncParam {
    std::string eventID;
    int32_t day = 0;
    ZR_PROTO_RECORD_DERIVED(EventTakeLoginEventReward, FuncParam, eventID, day)
};

struct EventTakeIAREventReward : FuncParam {
    std::string eventID;
    ZR_PROTO_RECORD_DERIVED(EventTakeIAREventReward, FuncParam, eventID)
};

struct EventFinishDailyEvent : FuncParam {
    std::string deaID;
    ZR_PROTO_RECORD_DERIVED(EventFinishDailyEvent, FuncParam, deaID)
};

struct EventTakeDailyEventReward : FuncParam {
    std::string eventID;
    int32_t point = 0;
    ZR_PROTO_RECORD_DERIVED(EventTakeDailyEventReward, FuncParam, eventID, point)
};

// Needs both day and minute to name a reward, where EventTakeLoginEventReward needs only the day.
struct EventTakeConnTimeEventReward : FuncParam {
    std::string eventID;
    int32_t day = 0;
    int32_t minute = 0;
    ZR_PROTO_RECORD_DERIVED(EventTakeConnTimeEventReward, FuncParam, eventID, day, minute)
};

struct StoryBookBegin : FuncParam {
    std::string storyBookID;
    ZR_PROTO_RECORD_DERIVED(StoryBookBegin, FuncParam, storyBookID)
};

struct StoryFinishAsmt : FuncParam {
    std::string asmtID;
    ZR_PROTO_RECORD_DERIVED(StoryFinishAsmt, FuncParam, asmtID)
};

struct ColBookTakeUnitOpenReward : FuncParam {
    std::string unitID;
    ZR_PROTO_RECORD_DERIVED(ColBookTakeUnitOpenReward, FuncParam, unitID)
};

struct EmbassyRegionLevelUp : FuncParam {
    std::string regionID;
    int32_t nextLevel = 0;
    ZR_PROTO_RECORD_DERIVED(EmbassyRegionLevelUp, FuncParam, regionID, nextLevel)
};

// A skill is addressed within its region, so both ids are needed; EmbassySkillReset takes just the
// region and cannot single out a skill.
struct EmbassySkillLevelUp : FuncParam {
    std::string regionID;
    std::string skillID;
    int32_t nextLevel = 0;
    ZR_PROTO_RECORD_DERIVED(EmbassySkillLevelUp, FuncParam, regionID, skillID, nextLevel)
};

struct EmbassySkillReset : FuncParam {
    std::string regionID;
    ZR_PROTO_RECORD_DERIVED(EmbassySkillReset, FuncParam, regionID)
};

ZR_PARAM_EMPTY(EmbassyUpdateRegionPoints)

struct EmbassySetLvSyncLead : FuncParam {
    std::string regionID;
    std::string unitGuid;
    ZR_PROTO_RECORD_DERIVED(EmbassySetLvSyncLead, FuncParam, regionID, unitGuid)
};

struct EmbassyUnsetLvSyncLead : FuncParam {
    std::string regionID;
    ZR_PROTO_RECORD_DERIVED(EmbassyUnsetLvSyncLead, FuncParam, regionID)
};

struct EmbassyAddLvSyncFollow : FuncParam {
    std::string regionID;
    // The default 0 is a real position, the first one, so a forgotten index silently means that
    // follower. The same applies in EmbassyRemoveLvSyncFollow and EmbassyResetLvSyncFollowCool.
    int32_t followIdx = 0;  // from 0
    std::string unitGuid;
    ZR_PROTO_RECORD_DERIVED(EmbassyAddLvSyncFollow, FuncParam, regionID, followIdx, unitGuid)
};

// Names the position and not the unit in it, so the caller must know the index under which the
// unit was added.
struct EmbassyRemoveLvSyncFollow : FuncParam {
    std::string regionID;
    int32_t followIdx = 0;
    ZR_PROTO_RECORD_DERIVED(EmbassyRemoveLvSyncFollow, FuncParam, regionID, followIdx)
};

struct EmbassyResetLvSyncFollowCool : FuncParam {
    std::string regionID;
    int32_t followIdx = 0;
    ZR_PROTO_RECORD_DERIVED(EmbassyResetLvSyncFollowCool, FuncParam, regionID, followIdx)
};

// ---- battle modes -------------------------------------------------------------------------

struct FieldStartBattle : FuncParam {
    int32_t zoneToTry = 0;
    ZR_PROTO_RECORD_DERIVED(FieldStartBattle, FuncParam, zoneToTry)
};

// The zone is sent again at the end because the record has no battle id to refer back to the
// start; pass the same number as in FieldStartBattle.
struct FieldFinishBattle : FuncParam {
    int32_t zoneToTry = 0;
    // The key is win here, but victory in the finish records of the other battle modes, so a
    // shared helper cannot assume one name.
    bool win = false;
    bool skipped = false;
    ZR_PROTO_RECORD_DERIVED(FieldFinishBattle, FuncParam, zoneToTry, win, skipped)
};

ZR_PARAM_EMPTY(FieldUpdateIdleStack)
ZR_PARAM_EMPTY(FieldTakeIdleStack)

struct FieldLevelUpHero : FuncParam {
    int32_t oldLv = 0;
    int32_t newLv = 0;
    // Only 32 bits wide, unlike the amounts in UnitLevelUp, so a larger sum must be limited to
    // 2,147,483,647 before it is assigned.
    int32_t expToUse = 0;
    ZR_PROTO_RECORD_DERIVED(FieldLevelUpHero, FuncParam, oldLv, newLv, expToUse)
};

struct FieldTestGetRewardBuffsActive : FuncParam {
    std::string rewFeat;
    ZR_PROTO_RECORD_DERIVED(FieldTestGetRewardBuffsActive, FuncParam, rewFeat)
};

struct FieldCheatForceClearZone : FuncParam {
    int32_t zoneToClear = 0;
    ZR_PROTO_RECORD_DERIVED(FieldCheatForceClearZone, FuncParam, zoneToClear)
};

struct DungeonUnlockArea : FuncParam {
    int32_t area = 0;
    ZR_PROTO_RECORD_DERIVED(DungeonUnlockArea, FuncParam, area)
};

struct InfiDgnStartBattle : FuncParam {
    int32_t abyssNo = 0;
    int32_t level = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnStartBattle, FuncParam, abyssNo, level)
};

// Abyss and level together name the battle and should repeat the pair given to InfiDgnStartBattle.
// With both flags left false the record reports a battle that was neither skipped nor won.
struct InfiDgnFinishBattle : FuncParam {
    int32_t abyssNo = 0;
    int32_t level = 0;
    bool skipped = false;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(InfiDgnFinishBattle, FuncParam, abyssNo, level, skipped, victory)
};

struct InfiDgnSelectBuff : FuncParam {
    int32_t abyssNo = 0;
    std::string buffSpe;
    // Sent with buffSpe so that the request names both the buff and the level it should reach.
    int32_t nextBuffLv = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnSelectBuff, FuncParam, abyssNo, buffSpe, nextBuffLv)
};

struct InfiDgnResetBuff : FuncParam {
    int32_t abyssNo = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnResetBuff, FuncParam, abyssNo)
};

struct InfiDgnGotoNext : FuncParam {
    int32_t nextAbyssNo = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnGotoNext, FuncParam, nextAbyssNo)
};

struct InfiDgnCheatSetLastLevel : FuncParam {
    int32_t abyssNo = 0;
    int32_t lastLevel = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnCheatSetLastLevel, FuncParam, abyssNo, lastLevel)
};

struct TDIncidentStartBattle : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDIncidentStartBattle, FuncParam, openID)
};

struct TDIncidentFinishBattle : FuncParam {
    std::string openID;
    bool skipped = false;
    bool victory = false;
    // Of the TDIncident, TDAC and TDNightmare finish records only this one carries a result number
    // besides the flags; its 64 bits leave room for values beyond the 32-bit range.
    int64_t record = 0;
    ZR_PROTO_RECORD_DERIVED(TDIncidentFinishBattle, FuncParam, openID, skipped, victory, record)
};

struct TDIncidentAutoFinish : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDIncidentAutoFinish, FuncParam, openID)
};

struct TDIncidentAddCount : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDIncidentAddCount, FuncParam, openID)
};

struct TDACOpenAssault : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDACOpenAssault, FuncParam, openID)
};

struct TDACStartAssault : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDACStartAssault, FuncParam, openID)
};

// The assault and the clash have separate start and finish records with equal fields. Finishing
// with the wrong one compiles, so keep the pairs TDACStartAssault with this and TDACStartClash
// with TDACFinishClash.
struct TDACFinishAssault : FuncParam {
    std::string openID;
    bool skipped = false;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(TDACFinishAssault, FuncParam, openID, skipped, victory)
};

struct TDACStartClash : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDACStartClash, FuncParam, openID)
};

struct TDACFinishClash : FuncParam {
    std::string openID;
    bool skipped = false;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(TDACFinishClash, FuncParam, openID, skipped, victory)
};

struct TDACTestResetStates : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDACTestResetStates, FuncParam, openID)
};

struct TDNightmareOpen : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDNightmareOpen, FuncParam, openID)
};

struct TDNightmareStart : FuncParam {
    std::string openID;
    int32_t stage = 0;
    ZR_PROTO_RECORD_DERIVED(TDNightmareStart, FuncParam, openID, stage)
};

// Adds the stage to openID, as TDNightmareStart does, so both have to name the same stage;
// TDNightmareSkipStages gives no stage at all.
struct TDNightmareFinish : FuncParam {
    std::string openID;
    int32_t stage = 0;
    bool skipped = false;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(TDNightmareFinish, FuncParam, openID, stage, skipped, victory)
};

struct TDNightmareSkipStages : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(TDNightmareSkipStages, FuncParam, openID)
};

ZR_PARAM_EMPTY(TDNightmareTestResetStates)

struct ArenaQueryArenaInfo : FuncParam {
    std::string goHash;
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(ArenaQueryArenaInfo, FuncParam, goHash, openID)
};

struct ArenaQueryRank : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(ArenaQueryRank, FuncParam, openID)
};

// Carries no units; a party's members travel in SetMember.
struct ArenaUpdateDefenseParty : FuncParam {
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(ArenaUpdateDefenseParty, FuncParam, openID)
};

struct ArenaBattleStart : FuncParam {
    std::string goHash;
    std::string openID;
    std::string othPlGaUID;
    ZR_PROTO_RECORD_DERIVED(ArenaBattleStart, FuncParam, goHash, openID, othPlGaUID)
};

// Refers to the fight by battleID, which ArenaBattleStart does not have, so the caller must obtain
// it before it can report the end. Note that goHash is not repeated here.
struct ArenaBattleFinish : FuncParam {
    std::string battleID;
    bool victory = false;
    std::string openID;
    std::string othPlGaUID;
    ZR_PROTO_RECORD_DERIVED(ArenaBattleFinish, FuncParam, battleID, victory, openID, othPlGaUID)
};

struct ArenaFindMatch : FuncParam {
    std::string goHash;
    std::string openID;
    ZR_PROTO_RECORD_DERIVED(ArenaFindMatch, FuncParam, goHash, openID)
};

struct ArenaRefreshMatch : FuncParam {
    std::string goHash;
    std::string openID;
    bool isFree = false;
    ZR_PROTO_RECORD_DERIVED(ArenaRefreshMatch, FuncParam, goHash, openID, isFree)
};

// Per-unit statistics of a battle; no command sends them and they derive from no request base.
struct BattleUnitStat {
    std::string unitID;
    std::string guid;
    int64_t deal = 0;
    // The variant of the mapping macro for a record without a base, hence no second argument
    // naming one.
    ZR_PROTO_RECORD(BattleUnitStat, unitID, guid, deal)
};

struct BattleStats {
    std::vector<BattleUnitStat> units;
    ZR_PROTO_RECORD(BattleStats, units)
};

// ---- friends, mail, parties ---------------------------------------------------------------

struct FriendActionBase : FuncParam {
    std::string frGaUID;
    // Stays empty in the normal form, yet is still written to the JSON like any other field.
    std::string cheat_myGaUID;
    ZR_PROTO_RECORD_DERIVED(FriendActionBase, FuncParam, frGaUID, cheat_myGaUID)
};

// Naming FriendActionBase as the base in the mapping is what brings its two ids into the JSON of
// types that add no fields themselves.
#define ZR_FRIEND_ACTION(Name)                                     \
    struct Name : FriendActionBase {                               \
        ZR_PROTO_RECORD_DERIVED_EMPTY(Name, FriendActionBase)            \
    };
// Each of these types can serve as T in MakeFriendAction. The wider friend requests further down
// derive from FuncParam directly and lack the id fields it assigns.
ZR_FRIEND_ACTION(FriendSendFrReq)
ZR_FRIEND_ACTION(FriendAcceptFrReq)
ZR_FRIEND_ACTION(FriendRejectFrReq)
ZR_FRIEND_ACTION(FriendCancelFrReq)
ZR_FRIEND_ACTION(FriendUnfriend)
ZR_FRIEND_ACTION(FriendSendFrPoint)
ZR_FRIEND_ACTION(FriendReceiveFrPoint)
#undef ZR_FRIEND_ACTION

// The action toward another player: normally frGaUID is that player; in the test form the
// player's own id goes in frGaUID and the other player's in cheat_myGaUID, so that the server
// acts as if the other player did it.
template <class T>
T MakeFriendAction(const std::string& otherGaUID, bool testForm, const std::string& myGaUID) {
    // T appears only as the return type, so callers must spell it out, as in
    // MakeFriendAction<FriendUnfriend>(other, false, mine).
    T rec;
    // With other "B" and own id "A", the test form gives frGaUID "A" and cheat_myGaUID "B"; the
    // normal form gives frGaUID "B" and an empty cheat_myGaUID.
    if (testForm) {
        rec.frGaUID = myGaUID;
        rec.cheat_myGaUID = otherGaUID;
    } else {
        // The caller's own id is not used in this branch, so myGaUID may be empty when testForm is
        // false.
        rec.frGaUID = otherGaUID;
    }
    return rec;
}

ZR_PARAM_EMPTY(FriendQueryFriends)
ZR_PARAM_EMPTY(FriendRefreshFrRecoV2)
ZR_PARAM_EMPTY(FriendSendRcvAllFrPoints)
ZR_PARAM_EMPTY(FriendAcceptAllFrReqs)
ZR_PARAM_EMPTY(FriendRejectAllFrReqs)

struct FriendSearch : FuncParam {
    std::string keyword;
    ZR_PROTO_RECORD_DERIVED(FriendSearch, FuncParam, keyword)
};

struct MsgRead : FuncParam {
    std::string msgType;  // "mailto1" or "mailnoti"
    std::string msgGUID;
    std::string goHashMTA;
    ZR_PROTO_RECORD_DERIVED(MsgRead, FuncParam, msgType, msgGUID, goHashMTA)
};

// Has the fields of MsgRead, and msgType takes the same kind of value; MsgDel repeats them once
// more, so a change to one usually concerns the three.
struct MsgRcv : FuncParam {
    std::string msgType;
    std::string msgGUID;
    std::string goHashMTA;
    ZR_PROTO_RECORD_DERIVED(MsgRcv, FuncParam, msgType, msgGUID, goHashMTA)
};

struct MsgDel : FuncParam {
    std::string msgType;
    std::string msgGUID;
    std::string goHashMTA;
    ZR_PROTO_RECORD_DERIVED(MsgDel, FuncParam, msgType, msgGUID, goHashMTA)
};

// Sends guids without a msgType, so messages of different types cannot be told apart in this
// request.
struct MsgDelAll : FuncParam {
    std::vector<std::string> msgGUIDs;
    ZR_PROTO_RECORD_DERIVED(MsgDelAll, FuncParam, msgGUIDs)
};

struct MsgRandom : FuncParam {
    int32_t count = 0;
    ZR_PROTO_RECORD_DERIVED(MsgRandom, FuncParam, count)
};

struct MsgRcvAllMailTo1 : FuncParam {
    std::vector<std::string> msgGUIDs;
    ZR_PROTO_RECORD_DERIVED(MsgRcvAllMailTo1, FuncParam, msgGUIDs)
};

struct SetMember : FuncParam {
    std::string partyID;
    std::vector<std::string> unitGuids;
    // Supplied by the caller and not computed from unitGuids, so it has to be worked out again
    // whenever the list changes.
    int64_t power = 0;
    ZR_PROTO_RECORD_DERIVED(SetMember, FuncParam, partyID, unitGuids, power)
};

// Names only the unit and no party, in contrast to SetMember, which addresses one party by
// partyID.
struct LeavePartyAll : FuncParam {
    std::string unitGuid;
    ZR_PROTO_RECORD_DERIVED(LeavePartyAll, FuncParam, unitGuid)
};

#undef ZR_PARAM_EMPTY

}  // namespace ZR::Param
