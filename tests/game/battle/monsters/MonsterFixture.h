#pragma once
// A battle for the monster skills: the step fixture over game data with one unit kind per
// pattern the tests read (its stat row, its skill row "<kind>_1", a monster body), the team
// synergy rows, fakes of the skin-effect tables and of the monster view data, and units in
// Attack locked on a target.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../kits/KitFixture.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace BattleTest {

/// Skill-effect assets and effect groups by key; the spawner line at y 3.
class FakeMonsterViews final : public Battle::Monsters::IMonsterSkillViews {
public:
    std::optional<std::vector<float>> SkillEffectValues(const std::string& key) const override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::vector<Battle::Monsters::SkillEffectEntry>> SkillEffectEntries(const std::string& key) const override {
        const auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    std::int32_t EffectGroupYPosBase(const std::string& viewID, std::int32_t) const override {
        return onSpawnerLine.count(viewID) != 0 ? 1 : 0;
    }
    float SpawnerYPos() const override { return 3.0f; }

    std::map<std::string, std::vector<float>> values;
    std::map<std::string, std::vector<Battle::Monsters::SkillEffectEntry>> entries;
    std::map<std::string, int> onSpawnerLine;
};

class MonsterFixture : public StepFixture {
protected:
    MonsterFixture();

    /// The step environment of the battle name with the fake view data.
    Battle::Systems::StepContext& Step();
    /// A unit of the kind in Combat facing Right (Left for the Enemy team), in Attack locked on
    /// the target when one is given, with its family flag, cooldown, delays and AI.
    BattleEntity* Monster(const char* kind, TeamType team, float x, BattleEntity* target = nullptr);
    /// A unit whose body timing holds these attack-type events (name, frame).
    void SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events);
    /// The attack entities made by a unit (attacker snapshot id), in creation order.
    std::vector<BattleEntity*> AttacksOf(const BattleEntity& unit) const;
    /// A skill trigger of the unit whose wind-up ran out and whose pause was taken up.
    BattleEntity* Trigger(BattleEntity& owner, const BattleEntity& target, bool second = false);
    /// The member system of the registration name, activated.
    std::unique_ptr<Ecs::ISystem> Member(const std::string& kind);
    /// Runs a member over the triggers collected so far.
    static void Run(Ecs::ISystem& system);

    std::string battleName = "TestBattle";
    FakeKitViewData* views = nullptr;
    FakeMonsterViews* monsterViews = nullptr;

private:
    std::unique_ptr<Battle::Systems::StepContext> step_;
    std::vector<std::shared_ptr<Views::SpineInfo>> timings_;
    std::vector<std::unique_ptr<Views::UnitArtInfo>> arts_;
};

}  // namespace BattleTest
