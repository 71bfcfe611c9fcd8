#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"

namespace ZR::Types::Valu {
namespace {

std::vector<std::string> Texts(const ValuList& list) {
    std::vector<std::string> texts;
    for (const auto& v : list) texts.push_back(v->ToString());
    return texts;
}

ValuPtr FromJson(const char* json) {
    ValuPtr valu;
    GameData::ReadJsonValue(valu, GameData::Json::parse(json));
    return valu;
}

TEST(ValuObj, InvalidCategory) {
    ValuObj empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsConsumable());
    EXPECT_FALSE(empty.IsStackable());
    EXPECT_THROW(empty.GetCategory(), ZRException);
    EXPECT_THROW(empty.ToString(), ZRException);
}

TEST(ValuObj, TextForms) {
    auto gold = ValuObj::CreateValuCRN(CrnType::gold, 100);
    EXPECT_EQ(gold->ToString(), "CRN/gold/100");
    gold->SetValuProp(ValuProp::KeyBuffSrc, "evt1");
    EXPECT_EQ(gold->ToString(), "CRN/gold/100/buffSrc=evt1");
    EXPECT_EQ(ValuObj::CreateValuRLC("r01")->ToString(), "RLC/r01");
    EXPECT_EQ(ValuObj::CreateValuHXP(50)->ToString(), "HXP/HXP/50");
    EXPECT_EQ(ValuObj::CreateValuCrnOrItem("crystal", 5)->ToString(), "CRN/crystal/5");
    EXPECT_EQ(ValuObj::CreateValuCrnOrItem("herocoin", 5)->ToString(), "ITM/herocoin/5");

    auto unit = ValuObj::CreateValuUNT("u1");
    unit->SetValuProp("level", 3);
    unit->SetValuProp(ValuProp::KeyBuffSrc, "a");
    unit->SetValuProp(ValuProp::KeyBuffSrc, "b");
    EXPECT_EQ(unit->ToString(), "UNT/u1/level=3&buffSrc=b");
}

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
    EXPECT_FALSE(plain->IsMergableWith(*buffedA));
    EXPECT_TRUE(buffedA->IsMergableWith(*buffedA2));

    auto u1 = ValuObj::CreateValuUNT("u"), u2 = ValuObj::CreateValuUNT("u");
    EXPECT_TRUE(u1->IsSameTypeWith(*u2));
    EXPECT_FALSE(u1->IsMergableWith(*u2));
}

TEST(ValuObj, MutableMergeSharesTheObjectImmutableCopiesIt) {
    auto first = ValuObj::CreateValuCRN(CrnType::gold, 10);
    ValuList mut;
    ValuObjUtil::AddValuIntoListMergingMUTABLE(mut, first);
    ValuObjUtil::AddValuIntoListMergingMUTABLE(mut, ValuObj::CreateValuCRN(CrnType::gold, 5));
    EXPECT_EQ(mut[0], first);
    EXPECT_EQ(first->GetCount(), 15);

    auto own = ValuObj::CreateValuCRN(CrnType::gold, 10);
    ValuList imm;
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
    EXPECT_EQ(ValuObj::CreateValuUNT("u")->MultiplyConsumable(3), nullptr);
    EXPECT_EQ(ValuObj::CreateValuCRN(CrnType::gold, 3000000000LL)->MultiplyConsumable(3)->GetCount(), 9000000000LL);

    auto unit = ValuObj::CreateValuUNT("u");
    EXPECT_EQ(unit->GetCount(), 1);
    EXPECT_THAT([&] { unit->SetCount(2); }, testing::ThrowsMessage<ZRException>("SetCount for UNT not implemented."));
    EXPECT_EQ(unit->GetUNTPropLevel(), 1);
    unit->SetValuProp("level", "12");
    EXPECT_EQ(unit->GetUNTPropLevel(), 12);
    unit->SetValuProp("level", "x");
    EXPECT_THROW(unit->GetUNTPropLevel(), ZRException);

    auto hidden = ValuObj::CreateValuITM("i", 1, true);
    hidden->SetValuProp("k", "v");
    auto copy = hidden->CreateCopy();
    EXPECT_FALSE(copy->IsIconNumberHidden());
    copy->SetValuProp("k", "w");
    EXPECT_EQ(hidden->ToString(), "ITM/i/1/k=v");
}

TEST(ValuObj, ReadsItsJsonForm) {
    auto valu = FromJson(R"({"category":"GER","CRN":{"type":"","amount":0},"GER":{"gearID":"g1","count":2},
                             "props":[{"key":"buffSrc","val":null}]})");
    EXPECT_EQ(valu->ToString(), "GER/g1/2/buffSrc=");
    EXPECT_FALSE(valu->GetPropBuffSrc().has_value());
    EXPECT_EQ(FromJson("null"), nullptr);
    EXPECT_FALSE(FromJson(R"({"category":"CRN","CRN":{"type":"gold","amount":5}})")->IsCurrencyWithAmt(CrnType::crystal));
    EXPECT_TRUE(FromJson(R"({"category":"CRN","CRN":{"type":"gold","amount":5}})")->IsCurrencyWithAmt(CrnType::gold));
}

}  // namespace
}  // namespace ZR::Types::Valu
