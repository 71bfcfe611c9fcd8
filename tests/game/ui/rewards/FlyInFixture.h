#pragma once
// Fly-in flights over the fixture ship templates: a controller on the canvas, five location
// boards that count the arrivals the bus tells them, and pooled content that counts what it
// lends and gets back.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/RewardsFixture.h"
#include "game/ui/rewards/TakeRewardShips.h"

namespace RewardsTest {

using UI::EffectLayer::TargetLoc;

class CountingContent final : public UI::Rewards::IFlyInContent {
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

// A board that counts the arrivals on its place.
struct ArrivalBoard final : Engine::Behaviour, UI::EffectLayer::ITakeIdleRewardUIEffectHandler {
    TargetLoc place = TargetLoc::HeroIcon;
    std::map<TargetLoc, int>* arrivals = nullptr;
    void TriggerIdleRewardEarnEffect(TargetLoc target) override {
        if (target == place) ++(*arrivals)[target];
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArrivalBoard>(*this); }
};

struct FlyInScreen : Screen {
    FlyInScreen() : Screen(WorldAreaTest::Tables{{"Currency", R"([{"type":"gold"},{"type":"diamond"},{"type":"crystal"},{"type":"paiddia"}])"}}) {
        Engine::SceneObject& layer = canvas->AddChild(std::make_unique<Engine::SceneObject>("EffectLayer"));
        layer.AddComponent<Engine::RectTransform>().Stretch();
        ctrl = &layer.AddComponent<UI::EffectLayer::TakeIdleRewardCtrl>();
        ctrl->Setup({&bus, &content, world.f().GameData(), nullptr}, Battle::TakeIdleRewardEffectConfig::Get(&assets));
        // The chest at the centre; the gold counter straight above it (equal x), the diamond
        // counter level with it (equal y).
        heroIcon = &Board("AccountIconSlot", TargetLoc::HeroIcon, -500, 300);
        gold = &Board("GoldIconSlot", TargetLoc::ValuGold, 0, 300);
        diamond = &Board("DiamondIconSlot", TargetLoc::ValuDiamond, 400, 0);
        inventory = &Board("Inventory", TargetLoc::Inventory, 550, -300);
        chest = &Place("ChestBox", 0, 0);
        ctrl->SetLocationObjs(heroIcon, gold, diamond, inventory, chest);
    }
    Engine::SceneObject& Place(const std::string& name, float x, float y) {
        auto& o = canvas->AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& r = o.AddComponent<Engine::RectTransform>();
        r.anchoredPosition = {x, y};
        r.sizeDelta = {80, 80};
        return o;
    }
    Engine::SceneObject& Board(const std::string& name, TargetLoc place, float x, float y) {
        Engine::SceneObject& o = Place(name, x, y);
        auto& board = o.AddComponent<ArrivalBoard>();
        board.place = place;
        board.arrivals = &arrivals;
        bus.StartListening<UI::EffectLayer::ITakeIdleRewardUIEffectHandler>(o);
        return o;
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
    Engine::SceneObject *heroIcon = nullptr, *gold = nullptr, *diamond = nullptr, *inventory = nullptr, *chest = nullptr;
    std::map<TargetLoc, int> arrivals;
};

inline bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace RewardsTest
