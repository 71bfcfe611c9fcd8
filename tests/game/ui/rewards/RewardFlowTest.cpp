// A reward reply end to end: the reply's grants open the common reward popup with one card per
// grant, the icons appear, a touch closes it through the event system, and the opener's
// fly-ins land on the boards that hold the rewards.
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/TypedCall.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/FlyInFixture.h"
#include "game/ui/rewards/HubRewardDisplays.h"

namespace {

using namespace RewardsTest;
using ZR::Types::Valu::ValuObj;

class NoCards final : public UI::Rewards::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ValuObj&, Engine::SceneObject&, bool) override { return nullptr; }
    Engine::SceneObject* CreateUnitCard(WorldEntity&, WorldEntity*, Engine::SceneObject&, const bool*) override { return nullptr; }
    Engine::SceneObject* CreateRelicCard(int, Engine::SceneObject&) override { return nullptr; }
};

TEST(RewardFlow, AReplyShowsOneCardPerGrantAndTheFlyInsLandOnTheirBoards) {
    FlyInScreen s;
    UI::RewardPopupEnv env;
    env.hub = &s.hub;
    env.bus = &s.bus;
    env.world = &s.world.f();
    env.input = &s.input_;
    UI::RewardPopupEnv::Bind(env);
    NoCards cards;
    UI::HubRewardDisplays displays(s.hub, cards, s.world.f());

    const auto reply = ZR::Proto::ReadFuncRes<ZR::Res::FuncResWithAddValuRes>(R"({"cec":"OK","funcRes":{"fec":"OK","addValuResults":[
        {"valuObj":{"category":"CRN","CRN":{"type":"gold","amount":1500}}},
        {"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":30}}},
        {"valuObj":{"category":"HXP","HXP":{"xp":40}}},
        {"valuObj":{"category":"ITM","ITM":{"itemID":"POTION","count":2}}}]}})");
    ASSERT_TRUE(reply.IsOK());
    UI::CommonValuPopup* popup = displays.OpenCommonValuPopupUI(reply.addValuResults, "", "MAIL");
    ASSERT_NE(popup, nullptr);

    // The opener flies the rewards when the popup closes: pictures for currencies and hero
    // experience (counts from the amount steps), icons for the rest.
    const auto& config = *Battle::TakeIdleRewardEffectConfig::Get(&s.assets);
    const auto step = config.GetImageAmountStep(0);
    s.hub.AddModalCloseListener(*popup->gameObject(), [&] {
        std::vector<ValuObj> pictures = {*ValuObj::CreateValuCRN(CrnType::gold, step.gold), *ValuObj::CreateValuCRN(CrnType::diamond, 2),
                                         *ValuObj::CreateValuHXP(step.heroExp)};
        std::vector<ValuObj> icons = {*ValuObj::CreateValuITM("POTION", 2)};
        s.bus.TriggerEvent<UI::ITakeIdleRewardEventHandler>([&](UI::ITakeIdleRewardEventHandler& h) {
            h.EnqueueIconImageDrops(pictures, {});
            h.EnqueueValuIconDrops(icons);
        });
    });

    s.Frames(1.0f, 0.05f);
    UI::Rewards::IValuSlotGrid* grid = popup->GetIconGrid();
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> shown;
    std::vector<float> lefts;
    for (Engine::SceneObject* slot : grid->Slots()) {
        EXPECT_TRUE(slot->activeSelf());
        shown.push_back(slot->Find("Name")->GetComponent<Engine::Text>()->text + " " + slot->Find("Count")->GetComponent<Engine::Text>()->text);
        Engine::Vector2 corners[4];
        slot->GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
        lefts.push_back(corners[0].x);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"gold 1500", "diamond 30", "HXP 40", "POTION 2"}));
    // The cards stand side by side in grant order, none over another.
    ASSERT_EQ(lefts.size(), 4u);
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_GE(lefts[i] - lefts[i - 1], 120.0f) << "card " << i;
    EXPECT_EQ(s.PopupEvents(), std::vector<int>{0});

    s.Click(*popup->gameObject()->Find("TouchArea"));
    EXPECT_EQ(s.PopupEvents(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(s.hub.modals.empty());

    s.Frames(3.0f, 0.05f);
    EXPECT_EQ(s.arrivals, (std::map<TargetLoc, int>{{TargetLoc::ValuGold, step.gold}, {TargetLoc::ValuDiamond, 2},
                                                     {TargetLoc::HeroIcon, step.heroExp}, {TargetLoc::Inventory, 1}}));
    UI::RewardPopupEnv::Bind({});
}

}  // namespace
