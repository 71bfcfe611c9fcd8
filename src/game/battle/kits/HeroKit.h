#pragma once
// The frame of a hero's kit: the skill frame with the owner's guard (an owner that died,
// retreated or was disabled during the wind-up loses the skill), then the kit's own effect with
// the row of the owner's current skill id.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/kits/SkillFrame.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

/// The skin-effect id of the key in the family's table for the view id; none without table or
/// entry. The text lives as long as the step context's view data.
const std::string* FindSkinEffect(const Systems::StepContext& step, const std::string& family, const std::string& viewID,
                                  const std::string& key);

/// The non-empty skin-effect ids of the keys in the family's table for the view id, in the keys'
/// order (`keys` is a list that lives as long as the program); empty without view data.
const std::vector<std::string>& PresentSkinEffects(const Systems::StepContext& step, const std::string& family,
                                                   const std::string& viewID, std::span<const char* const> keys);

/// A skin list of the view constants: the ids the operation answers for the view id.
using SkinListOp = std::vector<std::optional<std::string>> (*)(const Meta::IViewConstantService&,
                                                               const std::string& viewID);

/// The non-empty skin-effect ids of a list the view constants serve: `op`'s answer when the
/// step's view data has view constants, else the family's table for the keys `op` looks up
/// (PresentSkinEffects). Asked once per family, view id and list.
const std::vector<std::string>& ServedSkinEffects(const Systems::StepContext& step, const std::string& family,
                                                  const std::string& viewID, std::span<const char* const> keys,
                                                  SkinListOp op);

/// The skin-effect id of the key for the unit's family and view id; "" without one.
const std::string& SkinEffectOf(const Systems::StepContext& step, const BattleEntity& unit, const std::string& key);

class HeroKit : public SkillFrame {
public:
    HeroKit(Systems::StepContext& step, std::string categoryID) : SkillFrame(step, std::move(categoryID), SkillGuard::Owner) {}

protected:
    /// The effect of one fired trigger. False stops the kit for the step's remaining triggers
    /// (they are spent without effect).
    virtual bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) = 0;

    /// The entity of the trigger's target when it is in combat, none otherwise.
    BattleEntity* TargetInCombat(const BattleEntity& trigger) const;

private:
    bool Act(const SkillCast& cast) final { return Fire(cast.trigger, cast.owner, cast.row); }
};

}  // namespace Battle::Kits
