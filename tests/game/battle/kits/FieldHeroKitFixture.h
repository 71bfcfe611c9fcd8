#pragma once
// A battle step with the game-data rows of the VUZUVOZ, HILL, CARTER, RIR_UDE, ZIRAZ and SMIRE
// kits, the fake skin-effect tables ("family/view/key"), a small named fake of their heroes'
// body timings and heroes made at known x.
#include <memory>
#include <string>
#include <vector>

#include "../systems/StepFixture.h"
#include "KitFixture.h"
#include "game/battle/kits/SkillPlacementViews.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"

namespace BattleTest {

/// The body timing every hero of these tests carries: skill event 1 at frame 12, HILL's
/// "attack1_end" 6 and "SE_NormalAtkThrow" 3, "skill_stun" 18, "skill_fire" 27, SMIRE's
/// "skill_hit" 21 and "recovery" 30.
std::shared_ptr<const Views::SpineInfo> FieldKitSpineInfo();

class FieldHeroKitFixture : public StepFixture {
protected:
    FieldHeroKitFixture();

    /// A hero in combat facing Right (Left for the Enemy team): its family flag, current skill id,
    /// timing, art with a projectile, attack-speed rate 1 and aggro state.
    BattleEntity* MakeHero(const char* gdUnit, TeamType team, float x, float y = 0.0f);
    /// A hero standing in the Attack state, locked on the target: attack range 3, pre-attack delay
    /// 0.3, skill delay 1, cooldown 10 (not ready), the fixture's TIME AI.
    BattleEntity* MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target);
    /// A skill trigger of the unit whose wind-up has just run out.
    BattleEntity* FireTrigger(BattleEntity& owner, const BattleEntity& target);
    /// The attack entities made by a unit (attacker snapshot id), in creation order, not destroyed.
    std::vector<BattleEntity*> AttacksOf(const BattleEntity& unit) const;
    std::vector<BattleEntity*> All(const Ecs::Matcher& matcher);

    /// The environment that systems built by a test keep (made on first use).
    Battle::Systems::StepContext& Env();
    /// A system built on that environment; a reactive one is activated.
    template <class T>
    std::unique_ptr<T> Make() {
        auto system = std::make_unique<T>(Env());
        if constexpr (std::is_base_of_v<Ecs::IReactiveSystem, T>) system->Activate();
        return system;
    }
    /// The kit, built on that environment, fires a trigger of the owner on the target.
    template <class Kit>
    void Cast(BattleEntity& owner, const BattleEntity& target) {
        auto kit = Make<Kit>();
        FireTrigger(owner, target);
        kit->Execute();
    }
    /// The whole tree on a fresh environment like Env's, built and activated on first use.
    Battle::Systems::BattleSystems& KitTree();
    /// Runs n steps of that tree; after each, the skills' pause requests are taken up.
    void KitSteps(int n = 1);

    std::shared_ptr<Battle::Kits::HeadlessSkillPlacementViews> placement;
    /// The view constants the kits' view data answers with (set before the first Env).
    const Meta::IViewConstantService* viewConstants = nullptr;

private:
    Battle::Systems::StepContext KitEnv();
    std::unique_ptr<Battle::Systems::StepContext> env_;
    bool logicSet_ = false;
    std::unique_ptr<Battle::Systems::BattleSystems> kitTree_;
    std::vector<std::unique_ptr<Views::UnitArtInfo>> arts_;
};

}  // namespace BattleTest
