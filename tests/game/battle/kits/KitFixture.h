#pragma once
// A battle for the combat states and the hero kits: the step fixture over a game data of its
// own (one stat row per hero with its skill rows, action values, skill-select and AI rows),
// units in the Attack state at known x, a fake of the skin-effect tables and body timings.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../systems/StepFixture.h"
#include "game/battle/kits/KitViewData.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"

namespace BattleTest {

/// Skin-effect ids answered as "family/view/key".
class FakeKitViewData final : public Battle::Kits::IKitViewData {
public:
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override {
        if (missing.count(key) != 0) return std::nullopt;
        return family + "/" + viewID + "/" + key;
    }
    const Meta::IViewConstantService* ViewConstants() const override { return constants; }
    std::map<std::string, int> missing;
    /// The skills' effect groups and skill-effect assets (none: the skills show no groups).
    const Meta::IViewConstantService* constants = nullptr;
};

struct KitUnit {
    const char* gdUnit = "KATE";
    TeamType team = TeamType::User;
    float x = 0;
    float range = 2;
    /// The unit stands in Attack locked on this target (none: no lock, no combat state).
    BattleEntity* target = nullptr;
    Views::UnitArtInfo::AttackBehaviourT behaviour = Views::UnitArtInfo::AttackBehaviourT::Melee;
    bool projectile = true;
};

class KitFixture : public StepFixture {
protected:
    KitFixture();

    /// The step environment of the battle name with the fake view data.
    Battle::Systems::StepContext& Step();
    /// A unit in Combat (in Attack when it has a target), facing Right (Left for the Enemy team), with cooldown, delays and AI.
    BattleEntity* MakeFighter(const KitUnit& setup);
    void Lock(BattleEntity& unit, const BattleEntity& target);
    /// A unit whose body timing holds these attack-type events (name, frame).
    void SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events);
    /// The attack entities made by a unit (attacker snapshot id), in creation order.
    std::vector<BattleEntity*> AttacksOf(const BattleEntity& unit) const;
    /// A skill trigger of the unit whose wind-up ran out, as the attack state makes it.
    BattleEntity* Trigger(BattleEntity& owner, const BattleEntity& target);
    /// A system built on the step environment; a reactive one is activated.
    template <class T>
    std::unique_ptr<T> Make() {
        auto system = std::make_unique<T>(Step());
        if constexpr (std::is_base_of_v<Ecs::IReactiveSystem, T>) system->Activate();
        return system;
    }

    std::string battleName = "TestBattle";
    FakeKitViewData* views = nullptr;

private:
    std::unique_ptr<Battle::Systems::StepContext> step_;
    std::vector<std::shared_ptr<Views::SpineInfo>> timings_;
    std::vector<std::unique_ptr<Views::UnitArtInfo>> arts_;
};

}  // namespace BattleTest
