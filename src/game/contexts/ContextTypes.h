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
// record). Records nested inside other records cannot be forward-declared, so they are
// reached through the aliases of `ContextRecord`.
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

#include "game/protocol/AccountReplies.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/ProfileRecords.h"
#include "game/protocol/Requests.h"
#include "game/protocol/ShopReplies.h"
#include "game/protocol/SocialReplies.h"

namespace ContextRecord {
using HeroStatsFacFamValues = ZR::Res::Hero::Stats::FacFam::Values;
using HeroStatsFactionValues = ZR::Res::Hero::Stats::Faction::Values;
using HeroStatsFamGrValues = ZR::Res::Hero::Stats::FamGr::Values;
using HeroStatsFamGrFacValues = ZR::Res::Hero::Stats::FamGrFac::Values;
using HeroStatsFamilyValues = ZR::Res::Hero::Stats::Family::Values;
using HeroStatsGradeValues = ZR::Res::Hero::Stats::Grade::Values;
using HeroStatsGradeSetValues = ZR::Res::Hero::Stats::GradeSet::Values;
using HeroStatsItemCatValues = ZR::Res::Hero::Stats::ItemCat::Values;
using HeroStatsRegionValues = ZR::Res::Hero::Stats::Region::Values;
using HeroStatsRegionFamValues = ZR::Res::Hero::Stats::RegionFam::Values;
using HeroStatsRegionGrValues = ZR::Res::Hero::Stats::RegionGr::Values;
using HeroStatsRelicValues = ZR::Res::Hero::Stats::Relic::Values;
using HeroStatsSpecialtyValues = ZR::Res::Hero::Stats::Specialty::Values;
using HeroStatsUnitValues = ZR::Res::Hero::Stats::Unit::Values;
using HeroStatsUnitLvValues = ZR::Res::Hero::Stats::UnitLv::Values;
using ContOpenQuestPoint = ZR::Res::ContOpen::QuestPoint;
using ContOpenShopPassReq = ZR::Res::ContOpen::ShopPassReq;
using EmbassyRegionGrowthLvSync = ZR::Res::Embassy::RegionGrowth::LvSync;
using EventMgrConnTimeEvent = ZR::Res::EventMgr::ConnTimeEvent;
using EventMgrDailyEvent = ZR::Res::EventMgr::DailyEvent;
using EventMgrIAREvent = ZR::Res::EventMgr::IAREvent;
using EventMgrLoginEvent = ZR::Res::EventMgr::LoginEvent;
using MarketMarketPrd = ZR::Res::Market::MarketPrd;
using RoomMgrNightmare = ZR::Res::RoomMgr::Nightmare;
using RoomMgrInfiDgnBuff = ZR::Res::RoomMgr::InfiDgn::Buff;
using ShopCRM = ZR::Res::Shop::CRM;
using ShopDisplay = ZR::Res::Shop::Display;
using ShopPass = ZR::Res::Shop::Pass;
using ShopShopPrd = ZR::Res::Shop::ShopPrd;
using ShopSubscr = ZR::Res::Shop::Subscr;
using SocialFrPoint = ZR::Res::Social::FrPoint;
using AccountAccessAccountAgrees = ZR::Res::AccountAccess::Account::Agrees;
using AccountCreateAgrees = ZR::Param::AccountCreate::Agrees;
// The attached valuables of a mail, as the mail record holds them.
using MessageValuables = decltype(ZR::Res::Message::Cont::valuables);
}  // namespace ContextRecord

