#pragma once
// The server records that component fields hold as `ContextRecord` types (declared in
// "game/contexts/ContextTypes.h"): each is the nested record itself under a name that can be
// forward-declared. It converts from the record (copy or move) and binds wherever the record
// is expected, so a reply's record goes into a component with
// `std::make_shared<ContextRecord::ShopCRM>(reply.crm)` and reads like the record; a record
// that is a plain aggregate also takes its fields in braces, as the record does.
#include <utility>

#include "game/contexts/ContextTypes.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/ProfileRecords.h"
#include "game/protocol/Requests.h"
#include "game/protocol/ShopReplies.h"
#include "game/protocol/SocialReplies.h"

#define ZR_CONTEXT_RECORD(Name, ...)                                                 \
    struct Name : __VA_ARGS__ {                                                      \
        using Record = __VA_ARGS__;                                                  \
        Name() = default;                                                            \
        Name(const Record& record) : Record(record) {}                               \
        Name(Record&& record) : Record(std::move(record)) {}                         \
        /* The record's own brace initialisation: {"TNK", 2}. */                     \
        template <class... A>                                                        \
            requires(sizeof...(A) > 1 && requires(A&&... a) { Record{std::forward<A>(a)...}; }) \
        Name(A&&... a) : Record{std::forward<A>(a)...} {}                            \
    }

namespace ContextRecord {
ZR_CONTEXT_RECORD(HeroStatsFacFamValues, ZR::Res::Hero::Stats::FacFam::Values);
ZR_CONTEXT_RECORD(HeroStatsFactionValues, ZR::Res::Hero::Stats::Faction::Values);
ZR_CONTEXT_RECORD(HeroStatsFamGrValues, ZR::Res::Hero::Stats::FamGr::Values);
ZR_CONTEXT_RECORD(HeroStatsFamGrFacValues, ZR::Res::Hero::Stats::FamGrFac::Values);
ZR_CONTEXT_RECORD(HeroStatsFamilyValues, ZR::Res::Hero::Stats::Family::Values);
ZR_CONTEXT_RECORD(HeroStatsGradeValues, ZR::Res::Hero::Stats::Grade::Values);
ZR_CONTEXT_RECORD(HeroStatsGradeSetValues, ZR::Res::Hero::Stats::GradeSet::Values);
ZR_CONTEXT_RECORD(HeroStatsItemCatValues, ZR::Res::Hero::Stats::ItemCat::Values);
ZR_CONTEXT_RECORD(HeroStatsRegionValues, ZR::Res::Hero::Stats::Region::Values);
ZR_CONTEXT_RECORD(HeroStatsRegionFamValues, ZR::Res::Hero::Stats::RegionFam::Values);
ZR_CONTEXT_RECORD(HeroStatsRegionGrValues, ZR::Res::Hero::Stats::RegionGr::Values);
ZR_CONTEXT_RECORD(HeroStatsRelicValues, ZR::Res::Hero::Stats::Relic::Values);
ZR_CONTEXT_RECORD(HeroStatsSpecialtyValues, ZR::Res::Hero::Stats::Specialty::Values);
ZR_CONTEXT_RECORD(HeroStatsUnitValues, ZR::Res::Hero::Stats::Unit::Values);
ZR_CONTEXT_RECORD(HeroStatsUnitLvValues, ZR::Res::Hero::Stats::UnitLv::Values);
ZR_CONTEXT_RECORD(ContOpenQuestPoint, ZR::Res::ContOpen::QuestPoint);
ZR_CONTEXT_RECORD(ContOpenShopPassReq, ZR::Res::ContOpen::ShopPassReq);
ZR_CONTEXT_RECORD(EmbassyRegionGrowthLvSync, ZR::Res::Embassy::RegionGrowth::LvSync);
ZR_CONTEXT_RECORD(EventMgrConnTimeEvent, ZR::Res::EventMgr::ConnTimeEvent);
ZR_CONTEXT_RECORD(EventMgrDailyEvent, ZR::Res::EventMgr::DailyEvent);
ZR_CONTEXT_RECORD(EventMgrIAREvent, ZR::Res::EventMgr::IAREvent);
ZR_CONTEXT_RECORD(EventMgrLoginEvent, ZR::Res::EventMgr::LoginEvent);
ZR_CONTEXT_RECORD(MarketMarketPrd, ZR::Res::Market::MarketPrd);
ZR_CONTEXT_RECORD(RoomMgrNightmare, ZR::Res::RoomMgr::Nightmare);
ZR_CONTEXT_RECORD(RoomMgrInfiDgnBuff, ZR::Res::RoomMgr::InfiDgn::Buff);
ZR_CONTEXT_RECORD(ShopCRM, ZR::Res::Shop::CRM);
ZR_CONTEXT_RECORD(ShopDisplay, ZR::Res::Shop::Display);
ZR_CONTEXT_RECORD(ShopPass, ZR::Res::Shop::Pass);
ZR_CONTEXT_RECORD(ShopShopPrd, ZR::Res::Shop::ShopPrd);
ZR_CONTEXT_RECORD(ShopSubscr, ZR::Res::Shop::Subscr);
ZR_CONTEXT_RECORD(SocialFrPoint, ZR::Res::Social::FrPoint);
ZR_CONTEXT_RECORD(AccountAccessAccountAgrees, ZR::Res::AccountAccess::Account::Agrees);
ZR_CONTEXT_RECORD(AccountCreateAgrees, ZR::Param::AccountCreate::Agrees);
}  // namespace ContextRecord

#undef ZR_CONTEXT_RECORD
