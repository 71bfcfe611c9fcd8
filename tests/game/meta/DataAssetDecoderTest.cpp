// Data-asset types added by the layers that own them: decoded like the built-in ones, never in
// place of a built-in type, and unknown types still refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"

namespace {

struct Counter {
    int value = 0;
};
using CounterAsset = Meta::DataAsset<Counter>;

// Both at and get throw nlohmann exceptions, for a missing key or for a value such as a string,
// and nothing is caught here. The test relies on DecodeDataAsset turning them into ZRException.
Meta::AssetPtr DecodeCounter(const std::string& name, const nlohmann::json& j) {
    return std::make_shared<CounterAsset>(name, Counter{j.at("value").get<int>()});
}

TEST(DataAssetDecoderTest, AddedTypesDecodeAndBuiltInOnesStayTheirOwn) {
    EXPECT_TRUE(Meta::AddDataAssetDecoder("Test.Counter", &DecodeCounter));
    EXPECT_FALSE(Meta::AddDataAssetDecoder("Test.Counter", &DecodeCounter)) << "once per type";
    // A built-in name is refused even with a usable decoder. The SolidColor decode below confirms
    // it: its JSON has no "value" key, so DecodeCounter would throw on it.
    EXPECT_FALSE(Meta::AddDataAssetDecoder("ResInfo.SolidColor", &DecodeCounter));
    EXPECT_FALSE(Meta::AddDataAssetDecoder("Test.Null", nullptr));

    // The cast gives null for an asset of another type, so the next assertion checks the type too.
    auto asset = std::dynamic_pointer_cast<const CounterAsset>(Meta::DecodeDataAsset("Test.Counter", "c", {{"value", 3}}));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value.value, 3);
    EXPECT_THROW(Meta::DecodeDataAsset("Test.Counter", "c", {{"other", 3}}), ZRException) << "a shape error names the asset";
    EXPECT_NE(std::dynamic_pointer_cast<const Meta::SolidColorAsset>(
                  Meta::DecodeDataAsset("ResInfo.SolidColor", "s", {{"Color", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}})),
              nullptr);
    EXPECT_THROW(Meta::DecodeDataAsset("Test.Unknown", "u", nlohmann::json::object()), ZRException);
}

}  // namespace
