#pragma once
// The golems' and small monsters' skills over the cast frame: GOLEM_3_EVOL's two splashes,
// GOLEM_4_EVOL's self buff, JACK_O_LANTERN_4's lobbed missile, DICE_2's cooldown-reset splash
// and the no-damage strikes of WILL_O_WISP_7, MANDRAGORA_7 and BOOK_003.
#include <memory>
#include <string_view>

#include "game/battle/monsters/CastFrame.h"
#include "game/battle/monsters/MonsterBases.h"

namespace Battle::Monsters {

/// The dash strike, then six hits on the target between two events of the flurry while the
/// golem cannot be targeted (owner and target both valid); the dash ends as the other dashes do.
class ActiveSkillSystem_GOLEM_10 final : public ActiveSkillSystem_DASH_TYPE {
public:
    static constexpr std::int32_t ATK_COUNT = 6;
    explicit ActiveSkillSystem_GOLEM_10(Systems::StepContext& step) : ActiveSkillSystem_DASH_TYPE(step, "GOLEM_10_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

#define ZR_GOLEM_SMALL_SKILLS(X) \
    X(GOLEM_3_EVOL) X(GOLEM_4_EVOL) X(GOLEM_10) X(JACK_O_LANTERN_4) X(DICE_2) X(WILL_O_WISP_7) X(MANDRAGORA_7) X(BOOK_003)
#define ZR_DECLARE_MAKE(name) std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step, std::string_view name = {});
ZR_GOLEM_SMALL_SKILLS(ZR_DECLARE_MAKE)
#undef ZR_DECLARE_MAKE

}  // namespace Battle::Monsters
