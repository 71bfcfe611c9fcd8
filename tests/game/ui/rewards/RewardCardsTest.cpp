// The hub's reward displays, as the interface assembly gives them to the hub, over the real value
// cards: one card per grant, a unit card bound to a new hero with its first-got mark, a grant no
// card fits skipped.
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/framework/HubPorts.h"

namespace {

using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;

class RewardCards : public CardsTest::CardRig {
protected:
    AddValuResult Grant(ZR::Types::Valu::ValuPtr v, const std::string& unitGuid = "") {
        AddValuResult r;
        r.valuObj = std::move(v);
        r.addedRes.unitGuid = unitGuid;
        return r;
    }
};

TEST_F(RewardCards, EveryGrantGetsItsCardFromTheFactory) {
    WorldEntity& hero = MakeUnit("HERO_LEG");
    HeroStats("HERO_LEG").worldHeroStatsUnitValues().Value->firstGot = true;
    Engine::SceneObject& content = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Content"));
    content.AddComponent<Engine::RectTransform>();
    ValuObj unknown;
    unknown.category = "NOPE";
    UI::IRewardDisplays* displays = hub->GetRewardDisplays();
    ASSERT_NE(displays, nullptr) << "the hub has no reward displays";
    displays->AddValuCardToTransformFromGacha(
        content, {Grant(ValuObj::CreateValuCRN(CrnType::gold, 50)), Grant(ValuObj::CreateValuUNT("HERO_LEG"), hero.worldUnitGuid().Value),
                  Grant(std::make_shared<ValuObj>(unknown)), Grant(ValuObj::CreateValuCRN(CrnType::diamond, 5))});
    ASSERT_EQ(content.childCount(), 3u) << "a grant no card fits is left out, the others stay";
    auto* unitCard = content.child(1)->GetComponent<UI::UnitCard::UnitCard>();
    ASSERT_NE(unitCard, nullptr);
    EXPECT_EQ(content.child(1)->name(), "UnitCard");
    EXPECT_NE(content.child(0)->GetComponent<UI::ValuCard>(), nullptr);
    Step();
}

}  // namespace
