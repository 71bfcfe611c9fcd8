#pragma once
// The effect asset of an active skill: tuning values, single effects and effect groups, made in
// the editor and named after the skill's effect group id.
#include <string>
#include <vector>

#include "game/viewdata/EditableEffectData.h"

namespace Views::ActiveSkill {

struct ActiveSkillEffectSO {
    std::string name;
    std::vector<float> values;
    std::vector<Effect::EditableEffectData> effectDatas;
    std::vector<Effect::EditableEffectGroupData> effectGroupDataList;
};

}  // namespace Views::ActiveSkill
