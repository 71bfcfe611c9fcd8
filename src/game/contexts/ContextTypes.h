#pragma once
// Types that the component fields of the Start, World, BattleManager, Input, Meta and
// Village contexts hold but that other layers define.
//
// The game enumerations are declared opaquely with their fixed 32-bit underlying type: the
// component records only store them, and an opaque declaration stays compatible with the
// full definition of the game's shared types.
//
// Server records are held through shared pointers (a component refers to a record; the
// change appliers change a record in place and replace the component with the same
// record). This header includes no record header: top-level records are forward-declared
// by the tables, and a record nested inside another record (which C++ cannot
// forward-declare) is held as its `ContextRecord` type, declared here and defined in
// "game/contexts/ContextRecords.h" as the record itself under a name of its own. Code that
// reads or builds such a record includes that header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace GameEnums {
enum class AsmtState : int32_t;
enum class BattleDefeatType : int32_t;
enum class BattleState : int32_t;
enum class Faction : int32_t;
enum class MarketBoxType : int32_t;
enum class PartyType : int32_t;
enum class PassiveEffectParentType : int32_t;
enum class PassiveEffectType : int32_t;
enum class Region : int32_t;
enum class StatTypeEnum : int32_t;
enum class StoryBookState : int32_t;
enum class TeamType : int32_t;
}  // namespace GameEnums

/// Currency type; its numbering has gaps (gold 0, diamond 2, crystal 5, ...).
enum class CrnType : int32_t;

namespace ZR {
/// The currency type under a second name, for records whose field is itself named CrnType.
using CrnTypeValue = ::CrnType;
}  // namespace ZR

namespace ZR::GameOpera::JsonObject {
enum class ContOpenFeat : int32_t;
}

namespace ZR::Types::Valu {
class ValuObj;
}  // namespace ZR::Types::Valu

namespace ContextRecord {
struct HeroStatsFacFamValues;
struct HeroStatsFactionValues;
struct HeroStatsFamGrValues;
struct HeroStatsFamGrFacValues;
struct HeroStatsFamilyValues;
struct HeroStatsGradeValues;
struct HeroStatsGradeSetValues;
struct HeroStatsItemCatValues;
struct HeroStatsRegionValues;
struct HeroStatsRegionFamValues;
struct HeroStatsRegionGrValues;
struct HeroStatsRelicValues;
struct HeroStatsSpecialtyValues;
struct HeroStatsUnitValues;
struct HeroStatsUnitLvValues;
struct ContOpenQuestPoint;
struct ContOpenShopPassReq;
struct EmbassyRegionGrowthLvSync;
struct EventMgrConnTimeEvent;
struct EventMgrDailyEvent;
struct EventMgrIAREvent;
struct EventMgrLoginEvent;
struct MarketMarketPrd;
struct RoomMgrNightmare;
struct RoomMgrInfiDgnBuff;
struct ShopCRM;
struct ShopDisplay;
struct ShopPass;
struct ShopShopPrd;
struct ShopSubscr;
struct SocialFrPoint;
struct AccountAccessAccountAgrees;
struct AccountCreateAgrees;
// The attached valuables of a mail, as the mail record holds them.
using MessageValuables = std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>;
}  // namespace ContextRecord
