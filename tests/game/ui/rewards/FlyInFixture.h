#pragma once
// Fly-in flights on the interface hub the assembly builds over the World of the fixture login:
// the hub's own fly-in layer, landing on the boards its start-up gave it (the currency board's
// account, gold and diamond slots, the side menu's inventory) from the main lobby's chest box,
// with content that counts what it lends and gets back in place of the assembly's pooled icons,
// and a probe on the hub's bus that counts the arrivals by board.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/TakeRewardShips.h"
#include "game/viewdata/FieldConfig.h"

namespace RewardsTest {

using UI::TargetLoc;

class CountingContent final : public UI::IFlyInContent {
public:
    Engine::SceneObject* GetValuIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) override {
        ++lent;
        return &Make(parent, "icon " + valu.GetTypeNameInCategory());
    }
    void ReturnValuIcon(Engine::SceneObject& icon) override { Return(icon); }
    Engine::SceneObject* GetIconImage(const std::string& path, Engine::SceneObject& parent) override {
        ++lent;
        paths.push_back(path);
        return &Make(parent, "picture " + path);
    }
    void ReturnIconImage(Engine::SceneObject& picture) override { Return(picture); }
    int lent = 0, returned = 0;
    std::vector<std::string> paths;

private:
    static Engine::SceneObject& Make(Engine::SceneObject& parent, const std::string& name) {
        auto& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        o.AddComponent<Engine::RectTransform>();
        o.SetActive(false);
        return o;
    }
    void Return(Engine::SceneObject& o) {
        ++returned;
        if (o.parent()) o.parent()->DestroyChild(o);
    }
};

// Counts the arrivals the bus announces, by board.
struct ArrivalProbe final : Engine::Behaviour, UI::ITakeIdleRewardUIEffectHandler {
    std::map<TargetLoc, int>* arrivals = nullptr;
    void TriggerIdleRewardEarnEffect(TargetLoc target) override { ++(*arrivals)[target]; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArrivalProbe>(*this); }
};

class FlyInOnHub : public UITest::WorldHubScreen {
protected:
    void SetUp() override {
        WorldHubScreen::SetUp();
        if (HasFatalFailure()) return;
        ctrl = dynamic_cast<UI::EffectLayer::TakeIdleRewardCtrl*>(hub->GetIdleRewardFlyIn());
        ASSERT_NE(ctrl, nullptr) << "the hub's start-up found no fly-in layer";
        UI::EffectLayer::FlyInEnv env = ctrl->Env();
        EXPECT_EQ(env.bus, &events) << "the fly-ins announce their arrivals on the hub's bus";
        EXPECT_NE(env.content, nullptr) << "the assembly lends the fly-ins pooled icons";
        EXPECT_NE(env.gameData, nullptr);
        env.content = &content;
        ctrl->Setup(env, Battle::TakeIdleRewardEffectConfig::Get(assets.get()));
        UI::IValuBoard* board = hub->GetValuBoardManager();
        ASSERT_NE(board, nullptr) << "the hub has no currency board";
        gold = board->GoldIconSlotObject();
        diamond = board->DiamondIconSlotObject();
        ASSERT_TRUE(board->AccountIconSlotObject() && gold && diamond);
        probe = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("ArrivalProbe"));
        probe->AddComponent<ArrivalProbe>().arrivals = &arrivals;
        events.StartListening<UI::ITakeIdleRewardUIEffectHandler>(*probe);
    }
    void TearDown() override {
        if (probe) {
            events.StopListening<UI::ITakeIdleRewardUIEffectHandler>(*probe);
            uiMainRoot->DestroyChild(*probe);
        }
        WorldHubScreen::TearDown();
    }
    // The gold slot straight above the chest box (equal x), the diamond slot level with it
    // (equal y): lines a waypoint must cross without dividing by zero.
    void LineUpTheCurrencySlots() {
        const Engine::Vector3 chest = ctrl->ChestBoxPos();
        UI::EffectLayer::PlaceAt(*gold, {chest.x, chest.y + 300, 0});
        UI::EffectLayer::PlaceAt(*diamond, {chest.x + 400, chest.y, 0});
    }
    template <class Ship>
    std::vector<Ship*> Ships() const {
        return ctrl->gameObject()->GetComponentsInChildren<Ship>(true);
    }
    template <class Ship>
    std::vector<Ship*> Flying() const {
        std::vector<Ship*> out;
        for (Ship* s : Ships<Ship>())
            if (s->IsMoving()) out.push_back(s);
        return out;
    }

    CountingContent content;
    UI::EffectLayer::TakeIdleRewardCtrl* ctrl = nullptr;
    Engine::SceneObject *gold = nullptr, *diamond = nullptr, *probe = nullptr;
    std::map<TargetLoc, int> arrivals;
};

inline bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace RewardsTest
