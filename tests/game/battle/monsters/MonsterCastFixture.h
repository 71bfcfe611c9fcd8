#pragma once
// A battle step for the boss, beast, golem and nightmare skills: the fixture's game data with
// one unit, stat and skill row per monster kind under test (monster animation, so no skill
// pause), monsters made at known x, fake skin-effect ids ("family/view/key") and body timings.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../kits/KitFixture.h"
#include "../systems/StepFixture.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {

class MonsterCastFixture : public StepFixture {
protected:
    MonsterCastFixture();

    /// The step environment with the fake skin-effect ids (made on first use).
    Battle::Systems::StepContext& Step();
    /// A monster of the kind in combat: current skill "<kind>_1", facing Right (Left for Enemy),
    /// attack range 2, AD 100.
    BattleEntity* MakeMob(const char* kind, TeamType team, float x);
    /// The unit's body timing: these attack-type events (name, frame) and skill events 1 to 6.
    void SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events, std::array<std::int32_t, 6> skillFrames = {30, 30, 30, 30, 30, 30});
    /// A fired trigger of the owner on the target (the second skill when asked).
    BattleEntity* Fire(BattleEntity& owner, const BattleEntity& target, bool second = false);
    /// Removes the spent triggers, as the step's cleanup does (one trigger per owner at a time).
    void Spend();
    /// The built member (activated).
    std::unique_ptr<Ecs::IReactiveSystem> Member(std::unique_ptr<Ecs::ISystem> system);
    /// The attack entities (attacker snapshot of the unit) in creation order.
    std::vector<BattleEntity*> AttacksOf(const BattleEntity& unit) const;
    /// Every entity of the matcher, in group order.
    std::vector<BattleEntity*> All(const Ecs::Matcher& matcher);
    static float Delay(const BattleEntity* attack) { return attack->battleTimerPreAtkDelay().Value; }
    static std::string Action(const BattleEntity* a) { return a->hasBattleAttackActionID() ? a->battleAttackActionID().Value : ""; }
    static float Radius(const BattleEntity* a) {
        return a->hasBattleSplashAttack() ? a->battleSplashAttack().Radius : a->battleArealEffect().Radius;
    }
    static float Bonus(const BattleEntity* a) { return a->hasBattleActiveSkillBonus() ? a->battleActiveSkillBonus().Value : 1.0f; }
    /// The view constants the skin-effect fake answers with (set before the first Step).
    const Meta::IViewConstantService* viewConstants = nullptr;

private:
    std::unique_ptr<Battle::Systems::StepContext> step_;
    std::vector<std::shared_ptr<Views::SpineInfo>> timings_;
};

}  // namespace BattleTest
