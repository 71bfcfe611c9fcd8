#pragma once
// The content-opening records: when a piece of content (a dungeon room, a shop product, a pass,
// a gacha region, a mail to all players, the arena season) is open, on a fixed and a looped
// schedule. The same records are the rows of the game data's content-opening table and of the
// live-operations documents.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/Base.h"
#include "game/base/types/Valu.h"

namespace GameData {
class RecordRegistry;
}

namespace GameEnums {
// Defined with the game's other enumerations; the records only store the value.
enum class TimedDgnType : int32_t;
}  // namespace GameEnums

namespace ZR::GameOpera::JsonObject {

enum class ContOpenFeat : int32_t {
    ShopSubscr = 0,
    ShopVaryPrice = 1,
    ArenaRewardBot = 2,
    ArenaLoop = 3,
    MailToAll = 4,
    AsmtV2 = 5,
    AsmtQuestTabV2 = 6,
    GDTimedDgn = 7,
    GDGameDay = 8,
    GDShopPrd = 9,
    GDShopPageRefresh = 10,
    GDShopPass = 11,
    GDGachaRegionOpen = 12,
    GDGachaPickupLimit = 13,
    GDGachaLimit = 14,
    GDMarketSetRefresh = 15,
    GDNightmare = 16,
    NULL_VAL = 17,
};

// The member's name as written in the enumeration ("NULL_VAL" for a value outside it).
const char* ContOpenFeatName(ContOpenFeat feature);
// The member of that exact name, none when the text names no member.
std::optional<ContOpenFeat> ParseContOpenFeat(std::string_view name);

// The schedule of a content opening. Times are epoch seconds, durations whole seconds; every
// window is half-open. The same records are the rows of the game data's content-opening table
// (a list table without key whose test rows are found by instance id).
class ContOpenBase : public GameData::JsonObject::Base {
public:

    std::string feature;
    std::string instID;
    int32_t schFixPreSec = 0;
    double schFixStT = 0;
    double schFixEdT = 0;
    int32_t schFixPostSec = 0;
    double schLoopStT = 0;
    int32_t schLoopPeriodSec = 0;
    int32_t schLoopPreSec = 0;
    int32_t schLoopDurSec = 0;
    int32_t schLoopPostSec = 0;
    int32_t schLoopCnt = 0;  // 0 or less: endless
    ZR_JSON_FIELDS(ContOpenBase, feature, instID, schFixPreSec, schFixStT, schFixEdT, schFixPostSec, schLoopStT,
                   schLoopPeriodSec, schLoopPreSec, schLoopDurSec, schLoopPostSec, schLoopCnt)

    // The parsed feature; NULL_VAL for a text that names none (parsed again on the next ask).
    ContOpenFeat Feature() const;
    // The feature's name equals `feature` exactly.
    bool IsFeat(ContOpenFeat coFeat) const;
    // The instance id, in lower case, begins with "clibot" or "test".
    virtual bool IsTestData() const;
    // The game data's test-row rule reads the instance id.
    using Base::IsTestData;
    std::string_view GetTestKey() const override { return instID; }

    bool IsSchedFix() const { return schFixStT != 0 && schFixEdT != 0; }
    bool IsSchedLoop() const { return schLoopStT != 0 && schLoopDurSec != 0 && schLoopPeriodSec != 0; }
    bool IsInSchedFix(double t) const;
    bool IsInSchedFixPre(double t) const;
    bool IsInSchedFixPost(double t) const;
    // The looped occurrence that is current at t, from its pre phase to the end of its post
    // phase, with its four times; -1 (and all four times 0) when there is none.
    int32_t GetSchedLoopIdx(double t, double& prT, double& stT, double& edT, double& poT) const;

    // "<feature>@<instID>", followed by "#<loopIdx + 1>" when loopIdx is not negative.
    static std::string OpenIDFor(std::string_view feature, std::string_view instID, int32_t loopIdx);
    static std::string OpenIDFor(ContOpenFeat feature, std::string_view instID, int32_t loopIdx);
    // A new schedule record with the feature, instance id and schedule of `other`.
    static ContOpenBase CopyFrom(const ContOpenBase& other);

private:
    mutable ContOpenFeat parsedFeature_ = ContOpenFeat::NULL_VAL;
};

class ContOpen : public ContOpenBase {
public:
    std::string cmTypeID;
    int32_t cmPlayCnt = 0;  // 0: no limit
    std::string tdType;
    GameEnums::TimedDgnType TDType{};  // parsed from tdType by Customize; NONE (5) for an unknown name
    std::string tdUILoc;
    std::string shprTab;
    std::string shprTag;
    int32_t shprLimitTSec = 0;
    ZR::Types::Valu::ValuObj svpValu;
    std::vector<int32_t> svpPrices;
    std::string arenaRewTbl;
    std::string arenaRankRewTbl;
    double alFightTimeSec = 0;
    ZR_RECORD_WITH_BASE(ContOpen, ContOpenBase, cmTypeID, cmPlayCnt, tdType, tdUILoc, shprTab, shprTag, shprLimitTSec,
                        svpValu, svpPrices, arenaRewTbl, arenaRankRewTbl, alFightTimeSec)

    // cmPlayCnt is 0, or playedCount < cmPlayCnt + playCountAdded (32-bit wrap-around).
    bool CanPlayMore(int32_t playedCount, int32_t playCountAdded) const;
    // The base's customisation, then TDType from tdType.
    void Customize(GameData::JsonObject::IGameData& gameData) override;
    void ParseTDType();
};

// Adds the content-opening record type to a game-data registry.
void RegisterContOpenRecords(GameData::RecordRegistry& registry);

}  // namespace ZR::GameOpera::JsonObject
