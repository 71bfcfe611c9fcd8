// Feeds arbitrary bytes to the finish reply's reader as the main battle's finish reply; a reply
// that reads has its change lists and its experience applied to a World built from the fixture
// login. A reply is read or refused with a read error; applying it never crashes, overflows or
// grows past the caps. The same bytes read as a village-market purchase's reply have their
// rewards written to the purchase's game-log record as the purchase does: a record never
// throws, whatever the valuables' categories.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/Log.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/Json.h"
#include "game/protocol/ShopReplies.h"
#include "game/world/WorldGameLog.h"
#include "game/world/support/WorldTreeRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WorldTreeTest::TreeRig* rig = [] {
        ZR::Log::BindWarning([](std::string_view) {});
        ZR::Log::BindError([](std::string_view) {});
        ZR::Log::BindDebug([](std::string_view) {});
        auto* r = new WorldTreeTest::TreeRig();
        r->Login(WorldTreeTest::FixtureLogin());
        r->Build();
        return r;
    }();
    std::optional<ZR::Res::MarketBuyPrd> purchase;
    try {
        purchase =
            ZR::Proto::FromJsonText<ZR::Res::MarketBuyPrd>(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        // not a purchase reply
    }
    if (purchase) {
        // No try here: a record that throws is a fault, and ends the run.
        const auto& results = purchase->addValuResults;
        using ZR::GameLog::LogData::Util::CommonKeyDataUtil;
        const auto* price = results.empty() ? nullptr : results[0].valuObj.get();
        ZR::GameLog::LogData::shop::shop_buy record(
            "MARKET_GUILD", "P1",
            price != nullptr ? std::optional(CommonKeyDataUtil::GetPrData(*price)) : std::nullopt);
        std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> rewards;
        for (const auto& r : results)
            if (r.valuObj) rewards.push_back(CommonKeyDataUtil::GetRewardData(r));
        record.AddRewardData(std::move(rewards));
        rig->f().WriteLog(World::GameLogRecord::FromCatalogue(record, rig->f().LogAccountValues()));
    }
    ZR::Res::FieldFinishBattle res;
    try {
        res = ZR::Proto::FromJsonText<ZR::Res::FieldFinishBattle>(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // not a finish reply
    }
    if (res.addValuResults.size() > ZR::Res::FieldFinishBattle::kMaxRewards ||
        res.wiChanges.size() > ZR::Res::FieldFinishBattle::kMaxChangeLists)
        __builtin_trap();
    try {
        rig->f().ApplyChanges(res);
        rig->f().AddHeroExpStacked(res.heroExpAdded);
    } catch (const std::exception&) {
        // A change list the World refuses is its error, not a crash.
    }
    return 0;
}
