#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/json/RecordFields.h"

namespace itemtest {

using namespace GameData;
using namespace GameData::JsonObject;
using ::testing::ElementsAre;

// Stands in for the unit records in these tests.
class Unit : public BaseWithStringID {
public:
    std::string family;
    ZR_RECORD(Unit, family)
    GameEnums::GradeName GradeName() const { return GameEnums::GradeName::Epic; }
    std::string GradeFactionUppercase() const { return "EPIC"; }
    std::string FamilyName() const { return "Fam-" + family; }
    std::string GetIconThumbnailImagePath() const { return "Unit/" + id; }
};
ZR_JSON_DEFINE(Unit)

std::unique_ptr<GameDataSO> Load(const std::string& items, const std::string& constants, TextData texts = {}) {
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        // The real unit records are registered by RegisterAllRecordTypes; this stand-in replaces them.
        RegisterTableModelRecords(r);
        RegisterItemRecords(r);
        r.Register<Unit>();
        return r;
    }();
    FileBundle bundle;
    bundle.files.push_back({"Item", R"({"rows":)" + items + "}"});
    bundle.files.push_back({"Constant", R"({"rows":)" + constants + "}"});
    bundle.files.push_back({"Unit", R"({"rows":[{"id":"u1","family":"F"}]})"});
    LoadOptions options;
    options.registry = &registry;
    auto gameData = BuildGameData(bundle, std::move(texts), options);
    for (auto* table : gameData->Tables()) table->SetupDataTableCache();  // the holder's other caches need more tables
    gameData->CustomizeTable();
    return gameData;
}

TEST(Constant, TypedReadings) {
    struct Case {
        const char* text;
        std::int32_t asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"1.5", 0, 1.5f}, {"3", 3, 3.0f}, {" -7 ", -7, -7.0f}, {"+2", 2, 2.0f}, {"abc", 0, 0.0f},
        {"2147483648", 0, 2147483648.0f}, {"1e3", 0, 1000.0f}, {"", 0, 0.0f}, {"1,000", 0, 0.0f},
    };
    for (const Case& c : cases) {
        Constant constant;
        constant.value = c.text;
        EXPECT_EQ(ConstantEx::GetValue<std::int32_t>(constant), c.asInt) << c.text;
        EXPECT_EQ(ConstantEx::GetValue<float>(constant), c.asFloat) << c.text;
        EXPECT_EQ(ConstantEx::GetValue<std::string>(constant), c.text);
    }
    Constant precise;
    precise.value = "0.123456789012345";
    EXPECT_EQ(ConstantEx::GetValue<double>(precise), static_cast<double>(0.123456789012345f));
    EXPECT_TRUE(ConstantEx::IsValueDouble(precise));
    precise.value = "TRUE";
    EXPECT_TRUE(ConstantEx::GetValue<bool>(precise));
    EXPECT_FALSE(ConstantEx::IsValueDouble(precise));
    precise.value = "yes";
    EXPECT_THROW(ConstantEx::GetValue<bool>(precise), ZRException);
}

TEST(Item, DerivedFieldsByCategory) {
    auto gd = Load(R"([
        {"id":"m1","category":"material","region":"PORT"},
        {"id":"m2","category":"material","iconName":"ic"},
        {"id":"sd","category":"stagedrop","sdClearCount":3,"sdType":"gold"},
        {"id":"sda","category":"stagedropall","sdClearCount":1},
        {"id":"rb1","category":"rewardbundle","rbdCat":"DEL"},
        {"id":"rb2","category":"rewardbundle","rbdCat":"SPT"},
        {"id":"rb3","category":"rewardbundle","rbdCat":"other"},
        {"id":"vb","category":"valubox","vbValus":[{"category":"UNT","UNT":{"unitID":"u"}}]},
        {"id":"sub","category":"subscr","subsDayCount":30},
        {"id":"odd","category":"whatever"},
        {"id":"up","category":"unitpiece","upUnitID":"u1","upCount":5}])",
                   R"([{"key":"IDLE_REW_CLEAR_TIME","value":"7200"}])");
    const Item* m1 = gd->Get<Item>("m1");
    EXPECT_EQ(m1->Region(), GameEnums::Region::PORT);
    EXPECT_EQ(m1->ThumbnailPath<Unit>(), "Item/material/m1");
    EXPECT_EQ(gd->Get<Item>("m2")->ThumbnailPath<Unit>(), "Item/material/ic");
    EXPECT_EQ(m1->SubCatTextID(), "ITEM_CAT_material");

    const Item* sd = gd->Get<Item>("sd");
    EXPECT_EQ(sd->SDClearTimeSec(), 21600);
    EXPECT_EQ(sd->SDClearHour(), "6");
    EXPECT_EQ(sd->GetNumberForDesc0(), 6);
    EXPECT_EQ(sd->SDType(), CrnType::gold);

    EXPECT_EQ(gd->Get<Item>("rb1")->RBDCatIconPath(), "IconComponent/UnitIconComponent/RegionIcons/DEL");
    EXPECT_EQ(gd->Get<Item>("rb2")->RBDCatIconPath(), "IconComponent/GearIconComponent/SpecialtyIcons/SPT");
    EXPECT_EQ(gd->Get<Item>("rb3")->RBDCatIconPath(), std::nullopt);
    EXPECT_EQ(gd->Get<Item>("vb")->VBValuFirstCount(), 1);
    EXPECT_EQ(gd->Get<Item>("odd")->Category(), GameEnums::ItemCategory::hidden);

    const Item* up = gd->Get<Item>("up");
    ASSERT_NE(up->UPUnit<Unit>(), nullptr);
    EXPECT_EQ(up->GetGradeName<Unit>(), GameEnums::GradeName::Epic);
    EXPECT_EQ(up->ThumbnailPath<Unit>(), "Unit/u1");
    EXPECT_EQ(up->GetNumberForDesc0(), 5);

    EXPECT_TRUE(Item::GetIsCashItem("sub"));
    EXPECT_FALSE(Item::GetIsCashItem("m1"));

    // Sub-lists by category value and by category text, in file order.
    std::vector<std::string> ids;
    for (const Item* row : gd->GetList<Item>(TableKey(GameEnums::ItemCategory::rewardbundle))) ids.push_back(row->id);
    EXPECT_THAT(ids, ElementsAre("rb1", "rb2", "rb3"));
    EXPECT_EQ(gd->GetList<Item>(TableKey("material")).size(), 2u);
}

TEST(Item, ClearTimeAndReloads) {
    auto gd = Load(R"([{"id":"sd","category":"stagedrop","sdClearCount":3,"sdType":"gold"}])",
                   R"([{"key":"IDLE_REW_CLEAR_TIME","value":"1800"}])");
    EXPECT_EQ(gd->Get<Item>("sd")->SDClearHour(), "1.5");
    EXPECT_EQ(gd->Get<Item>("sd")->GetNumberForDesc0(), 1);

    auto first = Load(R"([{"id":"old","category":"bmpass"}])", "[]");
    EXPECT_TRUE(Item::GetIsCashItem("old"));
    auto second = Load(R"([{"id":"new","category":"bmspeworld"}])", "[]");
    EXPECT_FALSE(Item::GetIsCashItem("old"));  // a reload drops the ids of the earlier load
    EXPECT_TRUE(Item::GetIsCashItem("new"));

    EXPECT_THAT([] { Load(R"([{"id":"bad","category":"stagedrop","sdType":"golden"}])", "[]"); },
                testing::ThrowsMessage<ZRException>(testing::HasSubstr("Requested value 'golden' was not found.")));
}

TEST(Item, UnitPieceTexts) {
    TextData texts;
    for (auto [k, v] : {std::pair{"ITMN_UP_NAME_EPIC", "{0} piece"}, std::pair{"ITMT_UP_DESC_EPIC", "{0} x {1}"},
                        std::pair{"ITMN_m1", "Stone"}}) {
        auto& t = texts.Text.emplace_back();
        t.key = k;
        t.value = v;
    }
    auto gd = Load(R"([{"id":"up","category":"unitpiece","upUnitID":"u1","upCount":5},{"id":"m1","category":"material"}])",
                   "[]", std::move(texts));
    EXPECT_EQ(gd->Get<Item>("up")->NameText<Unit>(), "Fam-F piece");
    EXPECT_EQ(gd->Get<Item>("up")->TooltipText<Unit>(), "5 x Fam-F");
    EXPECT_EQ(gd->Get<Item>("m1")->NameText<Unit>(), "Stone");
    EXPECT_EQ(gd->Get<Item>("m1")->DescText<Unit>(), "ITMD_m1");
}

TEST(ValuPerNumber, SubListsInFileOrder) {
    FileBundle bundle;
    bundle.files.push_back({"ValuPerNumber", R"({"rows":[{"id":"a","tableID":"T","num":1},{"id":"b","tableID":"U","num":1},
                                                  {"id":"c","tableID":"T","num":2}]})"});
    auto gd = BuildGameData(bundle, {});
    gd->GetTable<ValuPerNumber>().SetupDataTableCache();
    std::vector<std::string> ids;
    for (const ValuPerNumber* row : gd->GetList<ValuPerNumber>(TableKey("T"))) ids.push_back(row->id);
    EXPECT_THAT(ids, ElementsAre("a", "c"));
}

}  // namespace itemtest
