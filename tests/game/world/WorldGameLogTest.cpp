// The game-log records that name valuables: a valuable of a category this client does not know is
// written as "unknown" with no amount (and named in the log) instead of ending the client; a
// known one keeps its type name and amount.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/Log.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/WorldGameLog.h"

namespace {

namespace GL = World::GameLogRecord;
using ZR::Types::Valu::ValuObj;

ValuObj OfCategory(const std::string& category) {
    ValuObj v = *ValuObj::CreateValuITM("herocoin", 3);
    v.category = category;
    return v;
}

// One record per builder, reduced to the valuable's entry it wrote.
struct Builder {
    const char* name;
    std::function<GL::Json(const ValuObj&)> entry;
};

const std::vector<Builder>& Builders() {
    static const std::vector<Builder> builders{
        {"reward_data",
         [](const ValuObj& v) {
             GL::Record r = GL::char_delete({}, GL::CharDeleteType::Decompose);
             GL::AddRewardData(r, v);
             return GL::Json{{"type", r.data["reward_data"][0]["idx"]}, {"amt", r.data["reward_data"][0]["amt"]}};
         }},
        {"pr_data", [](const ValuObj& v) { return GL::shop_buy({}, "MARKET", "P1", &v).data["pr_data"][0]; }},
        {"effect_reset", [](const ValuObj& v) { return GL::effect_reset({}, v).data["pr_data"][0]; }},
        {"relic_delete",
         [](const ValuObj& v) {
             ZR::Res::AddValuResult result;
             result.valuObj = std::make_shared<ValuObj>(v);
             return GL::relic_delete({}, nullptr, "CR1", {result}).data["pr_data"][0];
         }},
    };
    return builders;
}

TEST(WorldGameLog, AValuableOfAnUnknownCategoryIsLoggedAsUnknown) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    for (const Builder& b : Builders()) {
        SCOPED_TRACE(b.name);
        warnings.clear();
        GL::Json entry;
        ASSERT_NO_THROW(entry = b.entry(OfCategory("XYZ")));
        EXPECT_EQ(entry["type"], "unknown");
        EXPECT_EQ(entry["amt"], 0);
        EXPECT_EQ(warnings, std::vector<std::string>{
                                "Game log: a valuable of the unknown category \"XYZ\" is logged as unknown"});

        warnings.clear();
        ASSERT_NO_THROW(entry = b.entry(OfCategory("ITM")));
        EXPECT_EQ(entry["type"], "herocoin");
        EXPECT_EQ(entry["amt"], 3);
        EXPECT_TRUE(warnings.empty());
    }
    ZR::Log::BindWarning(nullptr);
}

}  // namespace
