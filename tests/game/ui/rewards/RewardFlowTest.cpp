// A reward reply end to end over the hub the interface assembly builds on the fixture login's
// World: the reply's grants open the hub's common reward popup with one card per grant, the
// cards appear, a touch closes it through the event system, and the opener's fly-ins land on
// the currency strip, the account icon and the inventory of the hub.
#include <gtest/gtest.h>

#include <map>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/TypedCall.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/viewdata/FieldConfig.h"

namespace {

using UI::TargetLoc;
using ZR::Types::Valu::ValuObj;

// Counts the arrivals the fly-in layer tells the hub's boards, by place.
struct ArrivalCounter final : Engine::Behaviour, UI::ITakeIdleRewardUIEffectHandler {
    std::map<TargetLoc, int>* arrivals = nullptr;
    void TriggerIdleRewardEarnEffect(TargetLoc target) override { ++(*arrivals)[target]; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArrivalCounter>(*this); }
};

class RewardFlow : public UITest::WorldHubScreen {
protected:
    std::vector<int> PopupEvents() const {
        std::vector<int> out;
        for (InputEntity* e : rig.contexts.input().GetEntities())
            if (e->hasZRInputUIEventCommonValuPopup()) out.push_back(static_cast<int>(e->zRInputUIEventCommonValuPopup().EventType));
        return out;
    }
};

TEST_F(RewardFlow, AReplyShowsOneCardPerGrantAndTheFlyInsLandOnTheirBoards) {
    Engine::SceneObject& counterObject = scene.Add(std::make_unique<Engine::SceneObject>("ArrivalCounter"));
    std::map<TargetLoc, int> arrivals;
    counterObject.AddComponent<ArrivalCounter>().arrivals = &arrivals;
    events.StartListening<UI::ITakeIdleRewardUIEffectHandler>(counterObject);

    const auto reply = ZR::Proto::ReadFuncRes<ZR::Res::FuncResWithAddValuRes>(R"({"cec":"OK","funcRes":{"fec":"OK","addValuResults":[
        {"valuObj":{"category":"CRN","CRN":{"type":"gold","amount":1500}}},
        {"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":30}}},
        {"valuObj":{"category":"HXP","HXP":{"xp":40}}},
        {"valuObj":{"category":"ITM","ITM":{"itemID":"POTION","count":2}}}]}})");
    ASSERT_TRUE(reply.IsOK());
    auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->OpenCommonValuPopupUI(reply.addValuResults, "", "MAIL"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hub->TopModal(), popup);

    // The opener flies the rewards when the popup closes: pictures for currencies and hero
    // experience (counts from the amount steps), icons for the rest.
    const auto config = Battle::TakeIdleRewardEffectConfig::Get(assets.get());
    ASSERT_NE(config, nullptr);
    const auto step = config->GetImageAmountStep(0);
    popup->OnClose.AddListener([&] {
        std::vector<ValuObj> pictures = {*ValuObj::CreateValuCRN(CrnType::gold, step.gold), *ValuObj::CreateValuCRN(CrnType::diamond, 2),
                                         *ValuObj::CreateValuHXP(step.heroExp)};
        std::vector<ValuObj> icons = {*ValuObj::CreateValuITM("POTION", 2)};
        events.TriggerEvent<UI::ITakeIdleRewardEventHandler>([&](UI::ITakeIdleRewardEventHandler& h) {
            h.EnqueueIconImageDrops(pictures, {});
            h.EnqueueValuIconDrops(icons);
        });
    });

    AdvanceUnscaled(1.5f);
    UI::IValuSlotGrid* grid = popup->GetIconGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Slots().size(), 4u) << "one card per grant";
    std::vector<float> lefts;
    for (Engine::SceneObject* slot : grid->Slots()) {
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_GT(slot->childCount(), 0u) << "each slot holds the card of its grant";
        Engine::Vector2 corners[4];
        slot->GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
        lefts.push_back(corners[0].x);
    }
    // The cards stand side by side in grant order, none over another.
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_GE(lefts[i] - lefts[i - 1], 120.0f) << "card " << i;
    EXPECT_EQ(PopupEvents(), std::vector<int>{0});

    ASSERT_TRUE(Click(*popup->gameObject()->Find("TouchArea")));
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(PopupEvents(), (std::vector<int>{0, 1}));

    AdvanceUnscaled(3.0f, 0.05f);
    EXPECT_EQ(arrivals, (std::map<TargetLoc, int>{{TargetLoc::ValuGold, step.gold}, {TargetLoc::ValuDiamond, 2},
                                                  {TargetLoc::HeroIcon, step.heroExp}, {TargetLoc::Inventory, 1}}));
    events.StopListening<UI::ITakeIdleRewardUIEffectHandler>(counterObject);
}

}  // namespace
