#pragma once
// A battle step with the game-data rows of the D9, DOVI, ZIZUVADAZ and NKAHO kits, a small
// named fake of the units' timing assets and skin-effect tables, and heroes made at known x.
#include <memory>
#include <string>

#include "../systems/StepFixture.h"
#include "game/views/SpineInfo.h"
#include "game/views/activeskill/SkinViewEffectSO.h"

namespace BattleTest {

/// The timing asset every hero of these tests carries: D9's three dig frames (15, 12 and 10),
/// NKAHO's skill-motion attack events (12, 18, 24) and skill events 1 to 3 at 30, 45 and 60.
std::shared_ptr<const Views::SpineInfo> FakeKitSpineInfo();

class SequencedKitFixture : public StepFixture {
protected:
    SequencedKitFixture();

    /// A hero in combat: its family flag, current skill id, timing asset and aggro state.
    BattleEntity* MakeHero(const char* gdUnit, TeamType team, float x, float y = 0.0f);
    /// A skill trigger of the unit whose wind-up has just run out.
    BattleEntity* FireTrigger(BattleEntity& owner, const BattleEntity& target);
    /// Every entity of a matcher, in group order.
    std::vector<BattleEntity*> All(const Ecs::Matcher& matcher);

    /// The step environment with the fake skin-effect table.
    Battle::Systems::StepContext KitEnv();
    /// The whole tree on that environment, built and activated on first use.
    Battle::Systems::BattleSystems& KitTree();
    void KitSteps(int n = 1);

    std::shared_ptr<Views::ActiveSkill::SkinViewEffectSO> skins = std::make_shared<Views::ActiveSkill::SkinViewEffectSO>();

private:
    std::unique_ptr<Battle::Systems::BattleSystems> kitTree_;
};

}  // namespace BattleTest
