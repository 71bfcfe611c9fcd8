// The hub's reward displays over the real value cards: one card per grant, a unit card bound
// to a new hero with its first-got mark, a grant no card fits skipped.
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/cards/CardFixture.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/rewards/CardsValuCardFactory.h"
#include "game/ui/rewards/HubRewardDisplays.h"
#include "game/ui/rewards/RewardsFixture.h"

namespace {

using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;

class RewardCards : public CardsTest::CardFixture {
protected:
    RewardCards() : displays(hub, factory, *area.facade) {}
    AddValuResult Grant(ZR::Types::Valu::ValuPtr v, const std::string& unitGuid = "") {
        AddValuResult r;
        r.valuObj = std::move(v);
        r.addedRes.unitGuid = unitGuid;
        return r;
    }
    RewardsTest::UiAssets uiAssets;
    RewardsTest::StandInHub hub{uiAssets, *canvasRoot};
    UI::Rewards::CardsValuCardFactory factory{assets};
    UI::HubRewardDisplays displays;
};

TEST_F(RewardCards, EveryGrantGetsItsCardFromTheFactory) {
    WorldEntity& hero = MakeUnit("HERO_LEG");
    area.facade->GetHeroStatsUnitEntity("HERO_LEG")->worldHeroStatsUnitValues().Value->firstGot = true;
    Engine::SceneObject& content = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Content"));
    content.AddComponent<Engine::RectTransform>();
    ValuObj unknown;
    unknown.category = "NOPE";
    displays.AddValuCardToTransformFromGacha(
        content, {Grant(ValuObj::CreateValuCRN(CrnType::gold, 50)), Grant(ValuObj::CreateValuUNT("HERO_LEG"), hero.worldUnitGuid().Value),
                  Grant(std::make_shared<ValuObj>(unknown)), Grant(ValuObj::CreateValuCRN(CrnType::diamond, 5))});
    ASSERT_EQ(content.childCount(), 3u) << "a grant no card fits is left out, the others stay";
    auto* unitCard = content.child(1)->GetComponent<UI::UnitCard::UnitCard>();
    ASSERT_NE(unitCard, nullptr);
    EXPECT_EQ(content.child(1)->name(), "UnitCard");
    EXPECT_NE(content.child(0)->GetComponent<UI::ValuCard>(), nullptr);
    Frame();
}

}  // namespace
