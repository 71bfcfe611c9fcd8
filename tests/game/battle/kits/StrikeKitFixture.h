#pragma once
// A battle step with the game-data rows of the SALVADOR, YUSNA, KING_LANG, HELENA, DADIDUZA,
// LEONIDAS and ROZUV kits, a small named fake of their timing asset (and the kits' fake
// skin-effect tables), and heroes made at known x.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../systems/StepFixture.h"
#include "KitFixture.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"

namespace BattleTest {

/// The timing asset of these heroes: attack events 1 to 3 at frames 6, 12 and 18, skill events
/// 1 to 3 at 15, 30 and 45, and the attack-kind custom frames "atk_interval" (6: 0.2 s) and
/// "skill_second_1" to "skill_second_3" (3, 9 and 15).
std::shared_ptr<const Views::SpineInfo> FakeStrikeSpineInfo();

class StrikeKitFixture : public StepFixture {
protected:
    StrikeKitFixture();

    /// A hero in combat: its family flag, current skill id ("A_" + unit id), timing asset,
    /// aggro state, speed 0 and an art info (melee, "<unit>_SHOT" as projectile).
    BattleEntity* MakeHero(const char* gdUnit, TeamType team, float x);
    /// A hero standing in the Attack state, locked on the target: attack range 3, pre-attack
    /// delay 0.3, skill delay 1, cooldown 10 (not ready).
    BattleEntity* MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target);
    /// A skill trigger of the unit whose wind-up has just run out (no pause pending).
    BattleEntity* FireTrigger(BattleEntity& owner, const BattleEntity& target);
    /// The battle manager takes every pause request up (a kit holds a trigger while one of its
    /// owner's is pending).
    void ReleasePauses();
    /// Every entity of a matcher, in group order.
    std::vector<BattleEntity*> All(const Ecs::Matcher& matcher);
    /// The attacks made by a unit (attacker snapshot id) that are not flagged destroyed.
    std::vector<BattleEntity*> AttacksOf(const BattleEntity& unit) const;

    /// The environment that systems built by a test keep (made on first use).
    Battle::Systems::StepContext& Env();
    /// A system on that environment; a reactive one is activated.
    template <class T>
    std::unique_ptr<T> Make() {
        auto system = std::make_unique<T>(Env());
        if constexpr (std::is_base_of_v<Ecs::IReactiveSystem, T>) system->Activate();
        return system;
    }
    /// A reactive system of a maker, activated.
    std::unique_ptr<Ecs::IReactiveSystem> Activated(std::unique_ptr<Ecs::ISystem> system);
    /// The whole tree on its own environment, built and activated on first use.
    Battle::Systems::BattleSystems& KitTree();
    void KitSteps(int n = 1);

    FakeKitViewData* views = nullptr;

private:
    Battle::Systems::StepContext KitEnv();
    std::unique_ptr<Battle::Systems::BattleSystems> kitTree_;
    std::unique_ptr<Battle::Systems::StepContext> env_;
    std::vector<std::unique_ptr<Views::UnitArtInfo>> arts_;
    std::shared_ptr<FakeKitViewData> views_;
};

}  // namespace BattleTest
