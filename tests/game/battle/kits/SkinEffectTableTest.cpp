// The kits' table of skin-effect answers: each question reaches the view data once, "none" and
// an empty id stay apart, and a list of present ids keeps the keys' order without the gaps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/battle/kits/KitViewData.h"

namespace {

class CountingViews final : public Battle::Kits::IKitViewData {
public:
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override {
        // A new question starts at zero in the map, so its first call counts as 1.
        ++asked[{family, viewID, key}];
        if (key == "NONE") return std::nullopt;
        if (key == "EMPTY") return std::string();
        return family + "/" + viewID + "/" + key;
    }
    // Mutable because the counting happens inside a const method.
    mutable std::map<std::tuple<std::string, std::string, std::string>, int> asked;
};

TEST(SkinEffectTableTest, AsksTheViewDataOncePerFamilyViewAndKey) {
    auto views = std::make_shared<CountingViews>();
    Battle::Kits::SkinEffectTable table(views);
    const std::string* first = table.Find("HILL", "HILL_V", "HIT_EFF");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "HILL/HILL_V/HIT_EFF");
    // Compares addresses: the table must hand out its stored string again.
    EXPECT_EQ(table.Find("HILL", "HILL_V", "HIT_EFF"), first) << "the same text, not a new one";
    ASSERT_NE(table.Find("HILL", "HILL_SKIN2", "HIT_EFF"), nullptr);
    EXPECT_EQ(*table.Find("HILL", "HILL_SKIN2", "HIT_EFF"), "HILL/HILL_SKIN2/HIT_EFF") << "another view id is another question";
    EXPECT_EQ(table.Find("HILL", "HILL_V", "NONE"), nullptr);
    // Asked a second time on purpose, since a missing answer has to be remembered just like a
    // present one.
    EXPECT_EQ(table.Find("HILL", "HILL_V", "NONE"), nullptr);
    ASSERT_NE(table.Find("HILL", "HILL_V", "EMPTY"), nullptr) << "an empty id is an answer";
    EXPECT_EQ(*table.Find("HILL", "HILL_V", "EMPTY"), "");
    for (const auto& [question, times] : views->asked) EXPECT_EQ(times, 1) << std::get<2>(question);
    // Four distinct questions: HIT_EFF for two view ids, then NONE and EMPTY for the first.
    EXPECT_EQ(views->asked.size(), 4u);
}

TEST(SkinEffectTableTest, PresentListsSkipMissingAndEmptyIdsInKeyOrder) {
    auto views = std::make_shared<CountingViews>();
    Battle::Kits::SkinEffectTable table(views);
    static constexpr const char* kKeys[] = {"B", "NONE", "A", "EMPTY"};
    const auto& ids = table.Present("ZURE", "ZURE_V", kKeys);
    // B comes before A as in the keys, so the list is not sorted.
    EXPECT_EQ(ids, (std::vector<std::string>{"ZURE/ZURE_V/B", "ZURE/ZURE_V/A"}));
    EXPECT_EQ(&table.Present("ZURE", "ZURE_V", kKeys), &ids) << "listed once";
    EXPECT_EQ(table.Present("ZURE", "OTHER", kKeys).size(), 2u);
    const auto question = std::make_tuple(std::string("ZURE"), std::string("ZURE_V"), std::string("B"));
    // B belonged to a list requested twice, yet the view data saw it once.
    EXPECT_EQ(views->asked[question], 1);
}

}  // namespace
