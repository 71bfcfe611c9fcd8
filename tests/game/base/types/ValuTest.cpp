/*
 * Exercises the valuables a list can hold: their text form, merging, counts, copies and reading
 * from JSON. The category decides which block of a valuable is in use, and with it whether there
 * is a count to change or merge. Lists hold shared pointers, so several tests look at whether a
 * call changed the caller's object or a copy. The last test reads the same JSON through two kinds
 * of document and expects one outcome.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/JsonFields.h"
#include "game/base/json/Document.h"
#include "game/base/json/RecordFields.h"
#include "game/base/types/Valu.h"
#include "support/ReadAlike.h"

namespace ZR::Types::Valu {
namespace {

// Keeps the list's order, so a test can check where a merged entry ended up. The entries must not
// be null and must have a category, or ToString throws.
std::vector<std::string> Texts(const ValuList& list) {
    std::vector<std::string> texts;
    for (const auto& v : list) texts.push_back(v->ToString());
    return texts;
}

// Gives a null pointer for the JSON null, so a caller that expects a valuable may only dereference
// the result of an object.
ValuPtr FromJson(const char* json) {
    ValuPtr valu;
    GameData::ReadJsonValue(valu, GameData::Json::parse(json));
    return valu;
}

// Without a category the yes-or-no questions answer false, but GetCategory and ToString throw, so
// IsValid has to be asked before them.
TEST(ValuObj, InvalidCategory) {
    ValuObj empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsConsumable());
    EXPECT_FALSE(empty.IsStackable());
    EXPECT_THROW(empty.GetCategory(), ZRException);
    EXPECT_THROW(empty.ToString(), ZRException);
}

// The form is category, id, count and props, split by slashes. Relics and units have no count
// part, and the props part appears only once a prop is set.
TEST(ValuObj, TextForms) {
    auto gold = ValuObj::CreateValuCRN(CrnType::gold, 100);
    EXPECT_EQ(gold->ToString(), "CRN/gold/100");
    gold->SetValuProp(ValuProp::KeyBuffSrc, "evt1");
    EXPECT_EQ(gold->ToString(), "CRN/gold/100/buffSrc=evt1");
    EXPECT_EQ(ValuObj::CreateValuRLC("r01")->ToString(), "RLC/r01");
    EXPECT_EQ(ValuObj::CreateValuHXP(50)->ToString(), "HXP/HXP/50");
    EXPECT_EQ(ValuObj::CreateValuCrnOrItem("crystal", 5)->ToString(), "CRN/crystal/5");
    // A name that is no currency becomes an item instead of failing: crystal is found among the
    // currencies, herocoin is not.
    EXPECT_EQ(ValuObj::CreateValuCrnOrItem("herocoin", 5)->ToString(), "ITM/herocoin/5");

    auto unit = ValuObj::CreateValuUNT("u1");
    unit->SetValuProp("level", 3);
    unit->SetValuProp(ValuProp::KeyBuffSrc, "a");
    // Setting a key again replaces its value, so buffSrc appears once, with b; the props keep the
    // order in which they were first set.
    unit->SetValuProp(ValuProp::KeyBuffSrc, "b");
    EXPECT_EQ(unit->ToString(), "UNT/u1/level=3&buffSrc=b");
}

// Merging adds to the first entry that fits and appends otherwise, so gold stays in front with 100
// + 50 = 150.
TEST(ValuObj, MergingKeepsBuffSourcesApartAndUnitsSeparate) {
    ValuList list;
    ValuObjUtil::AddValuIntoListMergingMUTABLE(
        list, ValuList{ValuObj::CreateValuCRN(CrnType::gold, 100), ValuObj::CreateValuCRN(CrnType::gold, 50),
                       ValuObj::CreateValuCRN(CrnType::crystal, 20)});
    EXPECT_THAT(Texts(list), testing::ElementsAre("CRN/gold/150", "CRN/crystal/20"));

    auto plain = ValuObj::CreateValuCRN(CrnType::gold, 10);
    auto buffedA = ValuObj::CreateValuCRN(CrnType::gold, 10);
    buffedA->SetValuProp(ValuProp::KeyBuffSrc, "a");
    auto buffedA2 = ValuObj::CreateCopy(buffedA);
    // A missing buff source differs from a given one, although both are 10 gold. Merging them
    // would lose where the buffed part came from.
    EXPECT_FALSE(plain->IsMergableWith(*buffedA));
    EXPECT_TRUE(buffedA->IsMergableWith(*buffedA2));

    auto u1 = ValuObj::CreateValuUNT("u"), u2 = ValuObj::CreateValuUNT("u");
    EXPECT_TRUE(u1->IsSameTypeWith(*u2));
    // Two units of the same type remain two entries, since a unit has no count in which to add
    // them up.
    EXPECT_FALSE(u1->IsMergableWith(*u2));
}

TEST(ValuObj, MutableMergeSharesTheObjectImmutableCopiesIt) {
    auto first = ValuObj::CreateValuCRN(CrnType::gold, 10);
    ValuList mut;
    // The list takes the pointer itself, so the 5 gold merged next also raises the caller's
    // object, from 10 to 15.
    ValuObjUtil::AddValuIntoListMergingMUTABLE(mut, first);
    ValuObjUtil::AddValuIntoListMergingMUTABLE(mut, ValuObj::CreateValuCRN(CrnType::gold, 5));
    EXPECT_EQ(mut[0], first);
    EXPECT_EQ(first->GetCount(), 15);

    auto own = ValuObj::CreateValuCRN(CrnType::gold, 10);
    ValuList imm;
    // The list gets a copy here: the entry grows to 15 while the caller's object stays at 10. This
    // is the variant for valuables that are still in use elsewhere.
    ValuObjUtil::AddValuIntoListMergingIMMUTABLE(imm, own);
    ValuObjUtil::AddValuIntoListMergingIMMUTABLE(imm, ValuObj::CreateValuCRN(CrnType::gold, 5));
    EXPECT_NE(imm[0], own);
    EXPECT_EQ(own->GetCount(), 10);
    EXPECT_EQ(imm[0]->GetCount(), 15);

    // A null read from JSON is passed over.
    ValuObjUtil::AddValuIntoListMergingMUTABLE(imm, ValuPtr{});
    EXPECT_EQ(imm.size(), 1u);
}

TEST(ValuObj, CountsMultiplyAndCopies) {
    auto items = ValuObj::CreateValuITM("itm_a", 7);
    EXPECT_EQ(items->MultiplyConsumable(3)->ToString(), "ITM/itm_a/21");
    // A unit cannot be multiplied and gives null, so the result has to be tested before use.
    EXPECT_EQ(ValuObj::CreateValuUNT("u")->MultiplyConsumable(3), nullptr);
    // Both the amount and the product exceed 32 bits, so the multiplication has to be done in 64.
    EXPECT_EQ(ValuObj::CreateValuCRN(CrnType::gold, 3000000000LL)->MultiplyConsumable(3)->GetCount(), 9000000000LL);

    auto unit = ValuObj::CreateValuUNT("u");
    // A unit always counts as 1, and an attempt to set its count throws instead of being ignored.
    EXPECT_EQ(unit->GetCount(), 1);
    EXPECT_THAT([&] { unit->SetCount(2); }, testing::ThrowsMessage<ZRException>("SetCount for UNT not implemented."));
    // Without a level prop the level is 1. The prop is kept as text and parsed when asked for, so
    // a bad value such as x is accepted by SetValuProp and throws only here.
    EXPECT_EQ(unit->GetUNTPropLevel(), 1);
    unit->SetValuProp("level", "12");
    EXPECT_EQ(unit->GetUNTPropLevel(), 12);
    unit->SetValuProp("level", "x");
    EXPECT_THROW(unit->GetUNTPropLevel(), ZRException);

    auto hidden = ValuObj::CreateValuITM("i", 1, true);
    hidden->SetValuProp("k", "v");
    auto copy = hidden->CreateCopy();
    // The copy does not take over the hidden icon number, though it does take the props.
    EXPECT_FALSE(copy->IsIconNumberHidden());
    copy->SetValuProp("k", "w");
    // Changing the copy's prop leaves the source at v, so the props are not shared.
    EXPECT_EQ(hidden->ToString(), "ITM/i/1/k=v");
}

TEST(ValuObj, ReadsItsJsonForm) {
    // The CRN block is filled in too, but the category names GER, so only that block is used.
    auto valu = FromJson(R"({"category":"GER","CRN":{"type":"","amount":0},"GER":{"gearID":"g1","count":2},
                             "props":[{"key":"buffSrc","val":null}]})");
    EXPECT_EQ(valu->ToString(), "GER/g1/2/buffSrc=");
    // A prop with a null value prints as an empty text, yet reads back as no value.
    EXPECT_FALSE(valu->GetPropBuffSrc().has_value());
    EXPECT_EQ(FromJson("null"), nullptr);
    EXPECT_FALSE(FromJson(R"({"category":"CRN","CRN":{"type":"gold","amount":5}})")->IsCurrencyWithAmt(CrnType::crystal));
    EXPECT_TRUE(FromJson(R"({"category":"CRN","CRN":{"type":"gold","amount":5}})")->IsCurrencyWithAmt(CrnType::gold));
}

// Valuables from a simdjson tape are read in one pass while their members hold their usual
// values, and by the general reader otherwise: either way, field for field and fault for fault
// what an nlohmann document reads, under every policy, in a table's block and outside one.
struct ValuHolder {
    // A valuable alone and valuables in a list may take different paths in a reader, so there is a
    // member for each.
    ValuList valus;
    ValuPtr one;
    ZR_JSON_FIELDS(ValuHolder, valus, one)
};
ZR_JSON_DEFINE(ValuHolder)

TEST(ValuObj, ReadFromATapeAsFromAnyDocument) {
    using namespace ZR::JsonLayer;
    // Too long for the inline buffer of the common std::string implementations, so these values
    // need storage of their own.
    const std::string longText = "a text longer than a short string";
    // No case states a result, as the two readers are checked against each other. Numbers sit at
    // the edges of their types: 2147483647 is the largest count and 2147483648 one past it.
    const std::string cases[] = {
        // Every category, props with and without a value, texts short and long.
        R"({"category":"CRN","CRN":{"type":"gold","amount":-9223372036854775808},"props":[{"key":"buffSrc","val":"evt"}]})",
        R"({"category":"ITM","ITM":{"itemID":")" + longText + R"(","count":2147483647},"props":[{"key":"k"},{"val":"v"}]})",
        R"({"category":"UNT","UNT":{"unitID":"u1"},"props":[]})",
        R"({"category":"GER","GER":{"gearID":"g","count":-2147483648}})",
        R"({"category":"RLC","RLC":{"typeID":"r"}})",
        R"({"category":"HXP","HXP":{"xp":12},"props":[{"key":")" + longText + R"(","val":")" + longText + R"("}]})",
        R"({})",
        // Keys of no field at every level, some with a field's length; a key written escaped.
        R"({"categorY":"x","CRX":{"type":"t"},"props2":[1],"CRN":{"type":"t","amoun":1,"amount":4,"extra":{"a":[1]}}})",
        R"({"category":"ITM","ITM":{"itemId":"x","count":1,"cnt":"x"},"props":[{"key":"a","vals":[],"val":"b"}]})",
        // Keys given twice: the last one read wins, a sub-record or the props made afresh.
        R"({"category":"CRN","category":"ITM","ITM":{"itemID":"a","count":3},"ITM":{"count":4}})",
        R"({"category":"UNT","props":[{"key":"a","val":"b"}],"props":[{"key":"c"}],"UNT":{"unitID":"a","unitID":"b"}})",
        // Nulls, which clear a text, a sub-record or the props and are no number.
        R"({"category":null,"CRN":null,"props":null})",
        R"({"category":"CRN","CRN":{"type":null,"amount":1},"props":[{"key":"k","val":null}]})",
        R"({"category":"CRN","CRN":{"type":"gold","amount":null}})",
        R"({"category":"ITM","props":[null,{"key":"k"}]})",
        // Values of the wrong kind or out of range, at every level.
        R"({"category":5})",
        R"({"category":"CRN","CRN":[]})",
        R"({"category":"CRN","CRN":{"type":"gold","amount":"5"}})",
        R"({"category":"CRN","CRN":{"type":"gold","amount":1.5}})",
        R"({"category":"CRN","CRN":{"type":"gold","amount":3.0}})",
        R"({"category":"CRN","CRN":{"type":"gold","amount":9223372036854775808}})",
        R"({"category":"ITM","ITM":{"itemID":"i","count":2147483648}})",
        R"({"category":"GER","GER":{"gearID":"g","count":-2147483649}})",
        R"({"category":"HXP","HXP":{"xp":true}})",
        R"({"category":"UNT","UNT":{"unitID":7}})",
        R"({"category":"RLC","RLC":"r"})",
        R"({"category":"ITM","props":{}})",
        R"({"category":"ITM","props":["x"]})",
        R"({"category":"ITM","props":[{"key":5}]})",
        R"({"category":"ITM","props":[{"key":"k","val":3}]})",
        // A fault after members already read.
        R"({"category":"ITM","ITM":{"itemID":"i","count":1},"props":[{"key":"k","val":"v"}],"UNT":{"unitID":[]}})",
    };
    // A list goes on after a faulty entry or stops at it, and both readers have to agree on which.
    // The null, the number and the array after the valuable put further entries behind it.
    for (const std::string& valu : cases) {
        // The valuable alone, and in a list beside one that reads and entries that are none.
        Testing::ExpectTapeAndTreeReadAlike<ValuHolder>(R"({"one":)" + valu + R"(,"valus":[{"category":"HXP","HXP":{"xp":1}},)" + valu +
                                                        R"(,null,5,[]]})");
    }
    // What the first case reads, written out field by field.
    Document doc;
    // Relies on the place of the first case: a case put in front of it would no longer match the
    // text below.
    ASSERT_TRUE(doc.Parse(R"({"one":)" + cases[0] + "}"));
    // Blocks the JSON leaves out are written as null, and the absent list as an empty one.
    // Agreement between the readers would not show a mistake they share; this fixed text does.
    EXPECT_EQ(Testing::ReadOutcome<ValuHolder>(doc.Root(), Policy::StrictNullAsValue(), true),
              R"({"valus":[],"one":{"category":"CRN","CRN":{"type":"gold","amount":-9223372036854775808},"ITM":null,)"
              R"("UNT":null,"GER":null,"RLC":null,"HXP":null,"props":[{"key":"buffSrc","val":"evt"}]}})");
}

}  // namespace
}  // namespace ZR::Types::Valu
