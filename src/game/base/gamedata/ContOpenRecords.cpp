/*
 * Tells when a content opening is running on its fixed or looped schedule, and turns its feature
 * and dungeon-type texts into enum values. Two name tables drive the text-to-enum steps by
 * position. The schedule checks read just the record's own fields and the time passed in, while
 * Customize must run before TDType is read.
 */
#include "game/base/gamedata/ContOpenRecords.h"

#include "game/base/json/RecordFields.h"

#include <array>

#include "game/base/encoding/TextUtil.h"
#include "game/base/gamedata/RecordRegistry.h"

namespace ZR::GameOpera::JsonObject {

using Q407::Helper::StartsWithNoCase;

namespace {

// Indexed by the enum value, so the order must follow ContOpenFeat: the first entry is 0 and
// NULL_VAL is 17.
constexpr std::array<const char*, 18> kFeatNames{
    "ShopSubscr",        "ShopVaryPrice",   "ArenaRewardBot",    "ArenaLoop",          "MailToAll",
    "AsmtV2",            "AsmtQuestTabV2",  "GDTimedDgn",        "GDGameDay",          "GDShopPrd",
    "GDShopPageRefresh", "GDShopPass",      "GDGachaRegionOpen", "GDGachaPickupLimit", "GDGachaLimit",
    "GDMarketSetRefresh", "GDNightmare",    "NULL_VAL"};

// A name's position becomes the value stored in TDType, so reordering changes what loaded rows
// mean.
constexpr std::array<const char*, 6> kTimedDgnNames{"INCIDENT", "ASSAULTCLASH", "ABYSS", "NIGHTMARE", "ECIPSE", "NONE"};
constexpr int32_t kTimedDgnNone = 5;

}  // namespace

const char* ContOpenFeatName(ContOpenFeat feature) {
    const auto i = static_cast<int32_t>(feature);
    return i >= 0 && i < static_cast<int32_t>(kFeatNames.size()) ? kFeatNames[static_cast<std::size_t>(i)] : "NULL_VAL";
}

std::optional<ContOpenFeat> ParseContOpenFeat(std::string_view name) {
    for (std::size_t i = 0; i < kFeatNames.size(); ++i) {
        if (name == kFeatNames[i]) return static_cast<ContOpenFeat>(i);
    }
    return std::nullopt;
}

// ----- ContOpenBase -----

ContOpenFeat ContOpenBase::Feature() const {
    // A successful parse is kept, so a later change to the feature text goes unseen; NULL_VAL
    // doubles as the not-yet-parsed mark.
    if (parsedFeature_ != ContOpenFeat::NULL_VAL) return parsedFeature_;
    if (auto f = ParseContOpenFeat(feature)) {
        parsedFeature_ = *f;
        return *f;
    }
    return ContOpenFeat::NULL_VAL;
}

// Compares the raw text, so an unknown name does not match NULL_VAL here although Feature()
// returns it.
bool ContOpenBase::IsFeat(ContOpenFeat coFeat) const { return feature == ContOpenFeatName(coFeat); }

bool ContOpenBase::IsTestData() const { return StartsWithNoCase(instID, "clibot") || StartsWithNoCase(instID, "test"); }

bool ContOpenBase::IsInSchedFix(double t) const { return IsSchedFix() && schFixStT <= t && t < schFixEdT; }

bool ContOpenBase::IsInSchedFixPre(double t) const {
    // A start of 1000 with 60 seconds before it gives 940 <= t < 1000; at 1000 the open window
    // takes over.
    return IsSchedFix() && schFixStT - schFixPreSec <= t && t < schFixStT;
}

bool ContOpenBase::IsInSchedFixPost(double t) const {
    return IsSchedFix() && schFixEdT <= t && t < schFixEdT + schFixPostSec;
}

int32_t ContOpenBase::GetSchedLoopIdx(double t, double& prT, double& stT, double& edT, double& poT) const {
    // Cleared first, so each early return below leaves zeros.
    prT = stT = edT = poT = 0;
    const double S = schLoopStT;
    const int32_t P = schLoopPeriodSec, D = schLoopDurSec, PRE = schLoopPreSec, POST = schLoopPostSec, N = schLoopCnt;
    if (S == 0 || D == 0 || P == 0) return -1;
    if (t < S - PRE) return -1;
    // Truncation toward zero to a 32-bit integer; a quotient beyond its range finds nothing.
    const double q = (t - S) / P;
    // Tested before the cast, which is undefined out of range; the negated form refuses a NaN
    // quotient too.
    if (!(q > -2147483649.0 && q < 2147483648.0)) return -1;
    // Truncation gives index 0 to the first pre phase as well: with S 1000, P 100 and PRE 10, t
    // 995 gives -0.05 and k 0. With D 50 and POST 20, t 1130 gives k 1, O 100 and the times 1090,
    // 1100, 1150 and 1170.
    const auto k = static_cast<int32_t>(q);
    if (N >= 1 && k >= N) return -1;
    // The 32-bit product of the period and the index, wrapping as the format's integers do.
    const auto O = static_cast<int32_t>(static_cast<uint32_t>(P) * static_cast<uint32_t>(k));
    if (t < (S - PRE) + O) return -1;
    if (t >= S + O + D + POST) return -1;
    prT = (S - PRE) + O;
    stT = S + O;
    edT = S + O + D;
    poT = S + O + D + POST;
    return k;
}

std::string ContOpenBase::OpenIDFor(std::string_view feature, std::string_view instID, int32_t loopIdx) {
    std::string id;
    id.append(feature).append("@").append(instID);
    // Widened first, since adding 1 to the largest 32-bit index would overflow. Index 0 of
    // "GDShopPass" and "a1" gives "GDShopPass@a1#1".
    if (loopIdx >= 0) id.append("#").append(std::to_string(static_cast<int64_t>(loopIdx) + 1));
    return id;
}

std::string ContOpenBase::OpenIDFor(ContOpenFeat feature, std::string_view instID, int32_t loopIdx) {
    return OpenIDFor(ContOpenFeatName(feature), instID, loopIdx);
}

ContOpenBase ContOpenBase::CopyFrom(const ContOpenBase& o) {
    // The cached parse is not carried over, so the copy parses its own text.
    ContOpenBase c;
    c.feature = o.feature;
    c.instID = o.instID;
    c.schFixPreSec = o.schFixPreSec;
    c.schFixStT = o.schFixStT;
    c.schFixEdT = o.schFixEdT;
    c.schFixPostSec = o.schFixPostSec;
    c.schLoopStT = o.schLoopStT;
    c.schLoopPeriodSec = o.schLoopPeriodSec;
    c.schLoopPreSec = o.schLoopPreSec;
    c.schLoopDurSec = o.schLoopDurSec;
    c.schLoopPostSec = o.schLoopPostSec;
    c.schLoopCnt = o.schLoopCnt;
    return c;
}

// ----- ContOpen -----

bool ContOpen::CanPlayMore(int32_t playedCount, int32_t playCountAdded) const {
    // Tested before the sum, so added plays cannot turn no limit into a limit. Otherwise a count
    // of 3 with 2 added lets a playedCount of 4 pass and refuses 5.
    if (cmPlayCnt == 0) return true;
    const auto limit = static_cast<int32_t>(static_cast<uint32_t>(cmPlayCnt) + static_cast<uint32_t>(playCountAdded));
    return playedCount < limit;
}

void ContOpen::Customize(GameData::JsonObject::IGameData& gameData) {
    ContOpenBase::Customize(gameData);
    ParseTDType();
}

void ContOpen::ParseTDType() {
    int32_t value = kTimedDgnNone;
    for (std::size_t i = 0; i < kTimedDgnNames.size(); ++i) {
        if (tdType == kTimedDgnNames[i]) value = static_cast<int32_t>(i);
    }
    TDType = static_cast<GameEnums::TimedDgnType>(value);
}

void RegisterContOpenRecords(GameData::RecordRegistry& registry) { registry.Register<ContOpen>(); }

}  // namespace ZR::GameOpera::JsonObject

// The JSON readers and writers of the records of ContOpenRecords.h.
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::ContOpenBase)
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::ContOpen)
