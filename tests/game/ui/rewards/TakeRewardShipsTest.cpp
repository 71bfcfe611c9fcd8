// Reward fly-ins on the hub's own layer: delays per group and per picture, the board each
// valuable flies to, the arrival broadcasts on the hub's bus, the pools, the waypoint on every
// kind of line, and the caps.
#include "game/ui/rewards/TakeRewardShips.h"

#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/viewdata/FieldConfig.h"
#include "game/ui/rewards/FlyInFixture.h"
#include "platform/engine/Random.h"

namespace {

using namespace RewardsTest;
using UI::EffectLayer::TakeIdleRewardIconImageShip;
using UI::EffectLayer::TakeIdleRewardValuIconShip;
using ZR::Types::Valu::ValuObj;

std::vector<ValuObj> Valus(std::initializer_list<ZR::Types::Valu::ValuPtr> list) {
    std::vector<ValuObj> out;
    for (const auto& v : list) out.push_back(*v);
    return out;
}

using TakeIdleRewardCtrlOnHub = FlyInOnHub;

TEST_F(TakeIdleRewardCtrlOnHub, PicturesFlyByGroupToTheBoardOfTheirKind) {
    LineUpTheCurrencySlots();
    const auto& config = *Battle::TakeIdleRewardEffectConfig::Get(assets.get());
    const float G = config.ImageGroupGap, g = config.ImageGap;
    ASSERT_GT(G, 0.0f);
    events.TriggerEvent<UI::ITakeIdleRewardEventHandler>([](UI::ITakeIdleRewardEventHandler& h) {
        h.EnqueueIconImageDrops(Valus({ValuObj::CreateValuCRN(CrnType::gold, 3), ValuObj::CreateValuUNT("KNIGHT"),
                                       ValuObj::CreateValuCRN(CrnType::crystal, 2), ValuObj::CreateValuITM("POTION", 4),
                                       ValuObj::CreateValuHXP(1), ValuObj::CreateValuCRN(CrnType::paiddia, 1),
                                       ValuObj::CreateValuCRN(CrnType::gold, 0)}),
                                {});
    });
    struct Flight {
        float delay;
        TargetLoc target;
        bool operator==(const Flight& o) const { return std::abs(delay - o.delay) < 1e-5f && target == o.target; }
    };
    std::vector<Flight> flights;
    for (auto* ship : Flying<TakeIdleRewardIconImageShip>()) flights.push_back({ship->Delay(), ship->Target()});
    // Units and items fly nothing and add no group delay; a count of 0 flies nothing but keeps
    // its group's place.
    const std::vector<Flight> expected = {{0, TargetLoc::ValuGold},         {g, TargetLoc::ValuGold},
                                          {2 * g, TargetLoc::ValuGold},     {G, TargetLoc::Inventory},
                                          {G + g, TargetLoc::Inventory},    {2 * G, TargetLoc::HeroIcon},
                                          {3 * G, TargetLoc::ValuDiamond}};
    ASSERT_EQ(flights.size(), expected.size());
    for (std::size_t i = 0; i < flights.size(); ++i)
        EXPECT_TRUE(flights[i] == expected[i]) << i << ": " << flights[i].delay << " to " << static_cast<int>(flights[i].target);
    EXPECT_EQ(content.paths.front(), "Currency/gold") << "pictures of the valuable's icon path";

    for (auto* ship : Flying<TakeIdleRewardIconImageShip>()) {
        ASSERT_EQ(ship->Path().size(), 3u);
        EXPECT_EQ(ship->Path().front(), ctrl->ChestBoxPos()) << "a start of (0, 0, 0) is the chest box";
        for (const auto& p : ship->Path()) EXPECT_TRUE(Finite(p)) << "equal x (gold) and equal y (diamonds) need no division";
        EXPECT_FALSE(ship->_iconImage->activeSelf()) << "hidden until its delay has passed";
    }
    // Only the real-time clock runs (the game is paused): every ship lands.
    clock.SetTimeScale(0);
    AdvanceUnscaled(3 * G + config.ImageMoveTime + 0.1f, 0.05f);
    clock.SetTimeScale(1);
    EXPECT_TRUE(Flying<TakeIdleRewardIconImageShip>().empty());
    EXPECT_EQ(arrivals, (std::map<TargetLoc, int>{{TargetLoc::ValuGold, 3}, {TargetLoc::Inventory, 2}, {TargetLoc::HeroIcon, 1},
                                                     {TargetLoc::ValuDiamond, 1}}));
    EXPECT_EQ(content.lent, 7);
    EXPECT_EQ(content.returned, 7);
    EXPECT_TRUE(Ships<TakeIdleRewardIconImageShip>().empty()) << "every ship went back to the pool";
    // Flying under the layer or waiting in the hub's pool.
    const auto allShips = [&] {
        std::size_t n = 0;
        for (const auto& root : scene.roots()) n += root->GetComponentsInChildren<TakeIdleRewardIconImageShip>(true).size();
        return n;
    };
    EXPECT_EQ(allShips(), 7u);

    // Pooled ships fly again; a start of its own is used as given.
    const Engine::Vector3 start{200, -100, 0};
    ctrl->EnqueueIconImageDrops(Valus({ValuObj::CreateValuCRN(CrnType::gold, 2)}), start);
    ASSERT_EQ(Flying<TakeIdleRewardIconImageShip>().size(), 2u);
    EXPECT_EQ(allShips(), 7u) << "no new ship while pooled ones wait";
    for (auto* ship : Flying<TakeIdleRewardIconImageShip>()) EXPECT_EQ(ship->Path().front(), start);
    AdvanceUnscaled(config.ImageMoveTime + 0.3f, 0.05f);
    EXPECT_EQ(arrivals[TargetLoc::ValuGold], 5);
}

TEST_F(TakeIdleRewardCtrlOnHub, IconsFlyStraightToTheInventoryOneGapApart) {
    const auto& config = *Battle::TakeIdleRewardEffectConfig::Get(assets.get());
    ASSERT_NE(ctrl->InventoryPos().x, ctrl->ChestBoxPos().x) << "the side menu's inventory lies beside the chest box";
    events.TriggerEvent<UI::ITakeIdleRewardEventHandler>([](UI::ITakeIdleRewardEventHandler& h) {
        h.EnqueueValuIconDrops(Valus({ValuObj::CreateValuITM("POTION", 4), ValuObj::CreateValuUNT("KNIGHT"), ValuObj::CreateValuCRN(CrnType::gold, 9)}));
    });
    const auto ships = Flying<TakeIdleRewardValuIconShip>();
    ASSERT_EQ(ships.size(), 3u);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        EXPECT_FLOAT_EQ(ships[i]->Delay(), static_cast<float>(i) * config.IconGap);
        EXPECT_EQ(ships[i]->Target(), TargetLoc::Inventory);
    }
    TakeIdleRewardValuIconShip* last = ships[2];
    Engine::SceneObject* icon = last->_valuIcon;
    AdvanceUnscaled(2 * config.IconGap - 0.05f, 0.05f);
    EXPECT_FALSE(icon->activeSelf());
    AdvanceUnscaled(config.IconMoveTime / 2, 0.05f);
    EXPECT_TRUE(icon->activeSelf());
    // Half-way between the chest box and the inventory, on the straight line.
    const Engine::Vector3 mid = UI::EffectLayer::LocationPosition(last->gameObject());
    const Engine::Vector3 from = ctrl->ChestBoxPos(), to = ctrl->InventoryPos();
    EXPECT_GT((mid.x - from.x) / (to.x - from.x), 0.0f);
    EXPECT_LT((mid.x - from.x) / (to.x - from.x), 1.0f);
    AdvanceUnscaled(config.IconMoveTime, 0.05f);
    EXPECT_EQ(arrivals, (std::map<TargetLoc, int>{{TargetLoc::Inventory, 3}}));
    EXPECT_EQ(content.returned, 3);
}

TEST(TakeIdleRewardCtrl, TheWaypointIsFiniteOnEveryLine) {
    Engine::Random random;
    random.Seed(7);
    const UI::EffectLayer::CurveRates rates{-1.1f, 0.35f, 0.5f};
    const struct {
        const char* what;
        Engine::Vector3 from, to;
    } cases[] = {
        {"slanted", {0, 0, 0}, {300, 200, 0}},
        {"equal x", {10, -50, 0}, {10, 250, 0}},
        {"equal y", {-200, 40, 0}, {300, 40, 0}},
        {"equal points", {5, 5, 0}, {5, 5, 0}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 20; ++k) {
            const Engine::Vector3 w = UI::EffectLayer::CurveWayPoint(c.from, c.to, rates, random);
            ASSERT_TRUE(Finite(w)) << c.what;
            EXPECT_EQ(w.z, 0.0f);
            const float dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d == 0) {
                EXPECT_EQ(w, (Engine::Vector3{5, 5, 0})) << "no length: no curve";
                continue;
            }
            // W - P splits into a part along the line (the depth, within the rates) and a part
            // across it; the sideways reach grows with the distance.
            const float along = ((w.x - c.from.x) * dx + (w.y - c.from.y) * dy) / (d * d);
            EXPECT_GE(along, rates.minDepthRate - 1e-4f) << c.what;
            EXPECT_LE(along, rates.maxDepthRate + 1e-4f) << c.what;
        }
    }
    // Two draws per waypoint whatever the line, so later draws do not depend on positions.
    Engine::Random a, b;
    a.Seed(3);
    b.Seed(3);
    UI::EffectLayer::CurveWayPoint({0, 0, 0}, {0, 100, 0}, rates, a);
    UI::EffectLayer::CurveWayPoint({0, 0, 0}, {100, 0, 0}, rates, b);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST_F(TakeIdleRewardCtrlOnHub, HugeGrantsAreCappedAtAThousandPictures) {
    ctrl->EnqueueIconImageDrops(Valus({ValuObj::CreateValuCRN(CrnType::gold, 5000000000LL), ValuObj::CreateValuCRN(CrnType::diamond, -4)}), {});
    EXPECT_EQ(Flying<TakeIdleRewardIconImageShip>().size(), 1000u);
    // They all land and go back to the pool.
    const auto& config = *Battle::TakeIdleRewardEffectConfig::Get(assets.get());
    AdvanceUnscaled(1000 * config.ImageGap + config.ImageMoveTime + 0.2f, 0.05f);
    EXPECT_TRUE(Flying<TakeIdleRewardIconImageShip>().empty());
    EXPECT_EQ(arrivals[TargetLoc::ValuGold], 1000);
    EXPECT_EQ(content.returned, content.lent);
}

// The mission and quest fly-ins on the hub's effect layer, beside the idle-reward ones.
using TakeMissionQuestRewardCrtlOnHub = FlyInOnHub;

TEST_F(TakeMissionQuestRewardCrtlOnHub, AtMostFiftyPicturesFlyBetweenTheGivenPoints) {
    Engine::SceneObject& layer = *ctrl->gameObject();
    ASSERT_EQ(layer.name(), "EffectLayer");
    auto* placed = layer.GetComponent<UI::EffectLayer::TakeMissionQuestRewardCrtl>();
    ASSERT_NE(placed, nullptr) << "the hub's effect layer carries no mission fly-ins";
    auto& mission = *placed;
    UI::EffectLayer::FlyInEnv env = mission.Env();
    EXPECT_EQ(env.bus, &events) << "the mission fly-ins listen on the hub's bus";
    EXPECT_NE(env.content, nullptr) << "the assembly lends the mission fly-ins pooled pictures";
    env.content = &content;
    auto config = Battle::TakeMissionQuestRewardEffectConfig::Get(assets.get());
    ASSERT_NE(config, nullptr);
    mission.Setup(env, config);
    const struct {
        int points;
        std::size_t ships;
    } cases[] = {{80, 50}, {3, 3}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        events.TriggerEvent<UI::EffectLayer::ITakeMissionQuestRewardEventHandler>([&](auto& h) {
            h.EnqueueIconImageDrops("Icons/CRN_gold", {-300, -200, 0}, {300, 200, 0}, c.points);
        });
        const auto ships = layer.GetComponentsInChildren<UI::EffectLayer::TakeMissionQuestRewardIconImage>(true);
        ASSERT_EQ(ships.size(), c.ships) << c.points;
        float delay = 0;
        for (std::size_t i = 0; i < ships.size(); ++i, delay += config->ImageGap) {
            EXPECT_EQ(ships[i]->gameObject()->name(), "MissionQeustRewardIconImageShip");
            EXPECT_FLOAT_EQ(ships[i]->Delay(), delay);
            EXPECT_FALSE(ships[i]->gameObject()->activeSelf()) << "hidden until it starts";
        }
        AdvanceUnscaled(static_cast<float>(c.ships) * config->ImageGap + config->ImageMoveTime + 0.2f, 0.05f);
        EXPECT_TRUE(layer.GetComponentsInChildren<UI::EffectLayer::TakeMissionQuestRewardIconImage>(true).empty())
            << "mission ships go with their flight";
    }
    EXPECT_EQ(content.returned, content.lent);
    EXPECT_TRUE(arrivals.empty()) << "mission flights announce no arrival";
}

// Ships destroyed in flight (the layer closing under them) give what they carry back first.
TEST_F(TakeIdleRewardCtrlOnHub, ShipsDestroyedInFlightGiveTheirContentBack) {
    auto& mission = *ctrl->gameObject()->GetComponent<UI::EffectLayer::TakeMissionQuestRewardCrtl>();
    UI::EffectLayer::FlyInEnv env = mission.Env();
    env.content = &content;
    mission.Setup(env, Battle::TakeMissionQuestRewardEffectConfig::Get(assets.get()));
    ctrl->EnqueueValuIconDrops(Valus({ValuObj::CreateValuITM("POTION", 4), ValuObj::CreateValuCRN(CrnType::gold, 9)}));
    ctrl->EnqueueIconImageDrops(Valus({ValuObj::CreateValuCRN(CrnType::gold, 3)}), {});
    mission.EnqueueIconImageDrops("Icons/CRN_gold", {-300, -200, 0}, {300, 200, 0}, 2);
    AdvanceUnscaled(0.1f, 0.05f);
    std::vector<UI::EffectLayer::TakeRewardShipBase*> ships = Flying<UI::EffectLayer::TakeRewardShipBase>();
    ASSERT_EQ(ships.size(), 7u);
    ASSERT_EQ(content.lent, 7);
    for (UI::EffectLayer::TakeRewardShipBase* ship : ships) {
        Engine::SceneObject* o = ship->gameObject();
        o->parent()->DestroyChild(*o);
    }
    EXPECT_EQ(content.returned, 7);
    AdvanceUnscaled(5.0f, 0.05f);
    EXPECT_EQ(content.returned, 7) << "nothing is given back twice";
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
