/*
 * Runs the item and valuable queries against one small set of rows and texts. MakeQueries builds
 * the tables and caches, and each test then passes ValuObj values of different categories,
 * including null, unknown ids and an unknown category, and compares names, text ids, grades and
 * colours. The colour test uses a subclass that supplies its own colour list through the
 * GradeColors override.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/meta/ValuQueries.h"
#include "QueryFixture.h"

namespace {

using namespace GameData::JsonObject;
using GameEnums::ItemCategory;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

using Queries = QueryHolder<::Meta::ValuQueries>;

// Each table holds just enough rows for one hit and one miss: the ids nope, U9, G9 and R9 used
// below have no row. The holder sits behind a unique_ptr, so returning the fixture by value leaves
// the rows at the same addresses.
Queries MakeQueries() {
    Queries q(Tables{
                  {"Item", R"([{"id":"fp1","category":"fampiece","fpFamilyID":"WOLF"},
                               {"id":"fp2","category":"fampiece","fpFamilyID":"BEAR"},
                               {"id":"rp1","category":"regpiece","rpRegionID":"ROYAL"},
                               {"id":"mat","category":"material","catText":"ITEM_CAT_STONE"},
                               {"id":"ench","category":"enchant"}])"},
                  {"UnitFamily", R"([{"id":"WOLF"}])"},
                  {"UnitStat", R"([{"id":"S1"}])"},
                  {"Unit", R"([{"id":"U1","unitStatID":"S1","family":"WOLF","rarity":1}])"},
                  {"Gear", R"([{"id":"G1","specialty":"TNK","part":"WEAPON","nameID":"N1","grade":1}])"},
                  {"Relic", R"([{"id":"R1","nameID":"CROWN","part":"HEAD","grade":1}])"},
              },
              {{"ITMN_mat", "Stone"}, {"ITMT_mat", "Tip"}, {"ITMD_mat", "Desc"}, {"CRN_NAME_gold", "Gold"},
               {"FAMN_WOLF", "Wolf"}, {"UNTN_WOLF1", "Alpha"}, {"TNK_WEAPON_N1", "Sword"},
               {"RELIC_CROWN_HEAD", "Crown"}, {"HERO_XP", "Hero XP"}});
    // The unit's customisation sets its text ids; these rows are not customised.
    auto* unit = const_cast<Unit*>(q.holder->Get<Unit>("U1"));
    // Get hands out const rows, so the cast is needed to edit the holder's own copy, which later
    // queries read. UNTN_WOLF1 has a text, Alpha; UNTD_WOLF has none, which is enough because the
    // description query returns the id.
    unit->SkinNameTextID = "UNTN_WOLF1";
    unit->DescTextID = "UNTD_WOLF";
    return q;
}

TEST(ItemQueries, PiecesAndCategories) {
    Queries q = MakeQueries();
    // Pieces are found by the family they belong to, not by item id. BEAR has no UnitFamily row,
    // so the item row alone is enough.
    EXPECT_EQ(q.GetItemFamilyPiece("BEAR")->id, "fp2");
    EXPECT_EQ(q.GetItemFamilyPiece("CAT"), nullptr);
    EXPECT_EQ(q.GetItemRegionPiece("ROYAL")->id, "rp1");
    EXPECT_EQ(q.GetItemRegionPiece("PORT"), nullptr);

    const ValuPtr fp = ValuObj::CreateValuITM("fp1", 1);
    const ValuPtr mat = ValuObj::CreateValuITM("mat", 1);
    const ValuPtr gold = ValuObj::CreateValuCRN(CrnType::gold, 5);
    EXPECT_EQ(q.GetItemCategory(fp), ItemCategory::fampiece);
    // A valuable that is no item has no item category. The same value stands for a null pointer, a
    // default object and an item id without a row, so callers need no check beforehand.
    EXPECT_EQ(q.GetItemCategory(gold), ItemCategory::NULL_VAL);
    EXPECT_EQ(q.GetItemCategory(nullptr), ItemCategory::NULL_VAL);
    EXPECT_EQ(q.GetItemCategory(std::make_shared<ValuObj>()), ItemCategory::NULL_VAL);
    EXPECT_EQ(q.GetItemCategory(ValuObj::CreateValuITM("nope", 1)), ItemCategory::NULL_VAL);
    EXPECT_TRUE(q.IsFamilyPieceItem(fp));
    EXPECT_TRUE(q.IsRegionPieceItem(ValuObj::CreateValuITM("rp1", 1)));
    EXPECT_TRUE(q.IsMaterialItem(mat));
    // The row's category is enchant, and that is what counts as a monster item.
    EXPECT_TRUE(q.IsMonsterItem(ValuObj::CreateValuITM("ench", 1)));
    EXPECT_FALSE(q.IsMaterialItem(fp));
    EXPECT_FALSE(q.IsMaterialItem(ValuObj::CreateValuITM("nope", 1)));
    // NULL_VAL is in the list for a reason: GetItemCategory returns it for gold, yet asking
    // whether gold is of that category must still be false. A plain comparison of the two values
    // would get this wrong.
    for (ItemCategory category : {ItemCategory::hidden, ItemCategory::material, ItemCategory::NULL_VAL}) {
        EXPECT_FALSE(q.IsItemOfCat(gold, category));
    }
}

TEST(ValuTextQueries, ByCategory) {
    Queries q = MakeQueries();
    struct Case {
        ValuPtr valu;
        // The name is finished text in the valid cases, while category, tooltip and desc are
        // mostly text ids. Items differ: their tooltip and description come back as text, "Tip"
        // and "Desc" from ITMT_mat and ITMD_mat.
        std::string name, category, tooltip, desc;
    };
    // A category that matches no known kind gives the same answers as a null pointer.
    auto invalid = std::make_shared<ValuObj>();
    invalid->category = "XYZ";
    // Names are looked up under keys built from the row: gear G1 uses specialty, part and nameID,
    // TNK_WEAPON_N1, and relic R1 uses RELIC_CROWN_HEAD. A unit joins two texts, Wolf and Alpha,
    // into "Wolf (Alpha)". When the row is missing, units, gear and relics keep their category id
    // and only the other answers turn invalid; an unknown item turns invalid in all four.
    const Case cases[] = {
        {ValuObj::CreateValuCRN(CrnType::gold, 5), "Gold", "ITEM_CURRENCY_SUBCATEGORY", "CRN_DESC_gold", "CRN_DESC_gold"},
        {ValuObj::CreateValuITM("mat", 1), "Stone", "ITEM_CAT_STONE", "Tip", "Desc"},
        {ValuObj::CreateValuITM("nope", 1), "ITEM_ID_INVALID", "ITEM_ID_INVALID", "ITEM_ID_INVALID", "ITEM_ID_INVALID"},
        {ValuObj::CreateValuUNT("U1"), "Wolf (Alpha)", "VALU_UNIT_SUBCAT", "UNTD_WOLF", "UNTD_WOLF"},
        {ValuObj::CreateValuUNT("U9"), "UNIT_ID_INVALID", "VALU_UNIT_SUBCAT", "UNIT_ID_INVALID", "UNIT_ID_INVALID"},
        {ValuObj::CreateValuGER("G1", 1), "Sword", "VALU_GEAR_SUBCAT", "_NO_GEAR_DESC", "_NO_GEAR_DESC"},
        {ValuObj::CreateValuGER("G9", 1), "GEAR_ID_INVALID", "VALU_GEAR_SUBCAT", "GEAR_ID_INVALID", "GEAR_ID_INVALID"},
        {ValuObj::CreateValuRLC("R1"), "Crown", "VALU_RELIC_SUBCAT", "_NO_RELIC_DESC", "_NO_RELIC_DESC"},
        {ValuObj::CreateValuRLC("R9"), "RELIC_ID_INVALID", "VALU_RELIC_SUBCAT", "RELIC_ID_INVALID", "RELIC_ID_INVALID"},
        {ValuObj::CreateValuHXP(3), "Hero XP", "VALU_HXP_SUBCAT", "HERO_XP_DESC", "HERO_XP_DESC"},
        {invalid, "VALU_CAT_INVALID", "VALU_CAT_INVALID", "VALU_CAT_INVALID", "VALU_CAT_INVALID"},
        {nullptr, "VALU_CAT_INVALID", "VALU_CAT_INVALID", "VALU_CAT_INVALID", "VALU_CAT_INVALID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(q.GetValuNameText(c.valu), c.name);
        EXPECT_EQ(q.GetValuCategoryTextID(c.valu), c.category);
        EXPECT_EQ(q.GetValuTooltipTextID(c.valu), c.tooltip);
        EXPECT_EQ(q.GetValuDescTextID(c.valu), c.desc);
    }
}

TEST(ValuTextQueries, GradeTextIDs) {
    Queries q = MakeQueries();
    // The expected ids come from the rows' own GradeName, so the test checks the path from
    // valuable to row to text id and does not fix which number means which grade.
    const std::string unitGrade =
        GameEnums::GradeConvert::ToTextID(q.holder->Get<Unit>("U1")->GradeName());
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuUNT("U1")), unitGrade);
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuGER("G1", 1)),
              GameEnums::GradeConvert::ToTextID(q.holder->Get<Gear>("G1")->GradeName()));
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuRLC("R1")),
              GameEnums::GradeConvert::ToTextID(q.holder->Get<Relic>("R1")->GradeName()));
    // No grade is reported as nullopt, both for kinds without one and for a unit whose row is
    // missing.
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuHXP(3)), std::nullopt);
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuCRN(CrnType::gold, 1)), std::nullopt);
    EXPECT_EQ(q.GetValuGradeTextID(ValuObj::CreateValuUNT("U9")), std::nullopt);
}

}  // namespace

namespace {

// Valuable queries with a grade colour list of the test's choosing.
class ColouredQueries : public Queries {
public:
    using Queries::Queries;
    // Left unset, it makes GradeColors return null, which stands for a missing list.
    std::optional<ResInfo::GradeColorList> colors;

protected:
    // Returns a pointer into the member, so the test can fill or reset the list between queries.
    const ResInfo::GradeColorList* GradeColors() const override { return colors ? &*colors : nullptr; }
};

TEST(ValuTextQueries, GradeColoursComeFromTheGradeColourList) {
    ColouredQueries q(Tables{{"UnitFamily", R"([{"id":"WOLF"}])"},
                             {"UnitStat", R"([{"id":"S1"}])"},
                             {"Unit", R"([{"id":"U1","unitStatID":"S1","family":"WOLF","rarity":1}])"},
                             {"Gear", R"([{"id":"G1","specialty":"TNK","part":"WEAPON","nameID":"N1","grade":1}])"},
                             {"Relic", R"([{"id":"R1","nameID":"CROWN","part":"HEAD","grade":3}])"}});
    const auto unitGrade = q.holder->Get<Unit>("U1")->GradeName();
    const auto relicGrade = q.holder->Get<Relic>("R1")->GradeName();
    // The two grades must differ; with equal ones the red and blue entries would share a key and
    // the unit and relic cases could not be told apart.
    ASSERT_NE(unitGrade, relicGrade);
    const ResInfo::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1}, clear{0, 0, 0, 0};
    q.colors = ResInfo::GradeColorList{{{unitGrade, red}, {relicGrade, blue}}};

    struct Case {
        const char* name;
        ValuPtr valu;
        ResInfo::Color color;
    };
    // Black and clear mean different things: black is a known grade without an entry in the list,
    // clear is no grade at all, from a missing row or another category. The gear case works out
    // its colour from the row, since its grade may or may not equal the unit's.
    const Case cases[] = {
        {"unit", ValuObj::CreateValuUNT("U1"), red},
        {"relic", ValuObj::CreateValuRLC("R1"), blue},
        {"gear of the unit's grade", ValuObj::CreateValuGER("G1", 1),
         q.holder->Get<Gear>("G1")->GradeName() == unitGrade ? red : black},
        {"missing row", ValuObj::CreateValuUNT("U9"), clear},
        {"other category", ValuObj::CreateValuHXP(3), clear},
    };
    for (const Case& c : cases) EXPECT_EQ(q.GetValuGradeColor(c.valu), c.color) << c.name;

    // The unit still has its grade, so losing the list turns red into black, not clear.
    q.colors.reset();
    EXPECT_EQ(q.GetValuGradeColor(ValuObj::CreateValuUNT("U1")), black) << "no list: the grade has no entry";
}

}  // namespace
