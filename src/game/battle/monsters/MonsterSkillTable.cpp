#include "game/battle/monsters/MonsterSkillTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/monsters/HumanSkills.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/monsters/MonsterSkill.h"
#include "game/battle/monsters/OniOgreSkills.h"
#include "game/battle/systems/PendingSystem.h"

namespace Battle::Monsters {
namespace {

struct Entry {
    const char* name;
    SystemMaker make;  // none: a named slot
};

// One row per system, in the feature's order; each built system replaces its row's slot.
const Entry kEntries[] = {
    {"ActiveSkillSystem_KING_ONI", &Make<ActiveSkillSystem_KING_ONI>},
    {"ActiveSkillSystem_BIG_BIRD", nullptr},
    {"ActiveSkillSystem_INCIDENT_GOLD", nullptr},
    {"ActiveSkillSystem_MONSTER_HEAL", nullptr},
    {"ActiveSkillSystem_MONSTER_HEAL_MULTI", nullptr},
    {"ActiveSkillSystem_ORC_11", nullptr},
    {"ActiveSkillSystem_GOBLIN_14", nullptr},
    {"ActiveSkillSystem_SKELETON_12", nullptr},
    {"ActiveSkillSystem_SLIME_12", nullptr},
    {"ActiveSkillSystem_HUMAN_L_014", &MakeHumanSkill},
    {"ActiveSkillSystem_WOLF_8", nullptr},
    {"ActiveSkillSystem_ZOMBIE_11", nullptr},
    {"ActiveSkillSystem_HUMAN_S_009", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_017", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_NEW_004", &MakeHumanSkill},
    {"ActiveSkillSystem_WILL_O_WISP_7", nullptr},
    {"ActiveSkillSystem_HUMAN_G_006", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_012", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_013", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_S_011", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_018", &Make<ActiveSkillSystem_HUMAN_L_018>},
    {"ActiveSkillSystem_HUMAN_S_010", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_S_012", &MakeHumanSkill},
    {"ActiveSkillSystem_BOOK_003", nullptr},
    {"ActiveSkillSystem_WILL_O_WISP_8", &Make<ActiveSkillSystem_WILL_O_WISP_8>},
    {"ActiveSkillSystem_JACK_O_LANTERN_4", nullptr},
    {"ActiveSkillSystem_DICE_2", nullptr},
    {"ActiveSkillSystem_GOLEM_9", &Make<ActiveSkillSystem_GOLEM_9>},
    {"ActiveSkillSystem_HUMAN_L_020", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_NEW_005", &Make<ActiveSkillSystem_HUMAN_M_NEW_005>},
    {"ActiveSkillSystem_HUMAN_L_021", &MakeHumanSkill},
    {"ActiveSkillSystem_SLIME_13", nullptr},
    {"ActiveSkillSystem_MANDRAGORA_7", nullptr},
    {"ActiveSkillSystem_LEVIATHAN_5", nullptr},
    {"ActiveSkillSystem_HUMAN_L_015", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_016", &MakeHumanSkill},
    {"ActiveSkillSystem_SLIME_15", nullptr},
    {"ActiveSkillSystem_GIANT_3", nullptr},
    {"ActiveSkillSystem_SKELETON_13", nullptr},
    {"ActiveSkillSystem_HUMAN_L_019", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_G_007", &MakeHumanSkill},
    {"ActiveSkillSystem_GOLEM_4_EVOL", nullptr},
    {"ActiveSkillSystem_ZOMBIE_12", nullptr},
    {"ActiveSkillSystem_HUMAN_G_008", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_014", &MakeHumanSkill},
    {"ActiveSkillSystem_GOLEM_10", nullptr},
    {"ActiveSkillSystem_HUMAN_L_022", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_015", &MakeHumanSkill},
    {"ActiveSkillSystem_GOBLIN_16", nullptr},
    {"ActiveSkillSystem_ORC_12", nullptr},
    {"ActiveSkillSystem_GOBLIN_15", nullptr},
    {"ActiveSkillSystem_HUMAN_S_013", &MakeHumanSkill},
    {"ActiveSkillSystem_NM_SHALE", nullptr},
    {"ActiveSkillSystem_NM_ANDREW", nullptr},
    {"ActiveSkillSystem_NM_SIENA", nullptr},
    {"ActiveSkillSystem_NM_LUKE", nullptr},
    {"ActiveSkillSystem_NM_RAFFY", nullptr},
    {"ActiveSkillSystem_NM_CHIARA", nullptr},
    {"ActiveSkillSystem_NM_HARVEY", nullptr},
    {"ActiveSkillSystem_NM_ALIETTE", nullptr},
    {"ActiveSkillSystem_NM_HARRY", nullptr},
    {"ActiveSkillSystem_NM_NOEMI", nullptr},
    {"ActiveSkillSystem_NM_FLAVIA", nullptr},
    {"ActiveSkillSystem_NM_JORGE", nullptr},
    {"ActiveSkillSystem_OGRE_10", &Make<ActiveSkillSystem_OGRE_10>},
    {"ActiveSkillSystem_GOLEM_3_EVOL", nullptr},
    {"ActiveSkillSystem_GIANT_8", nullptr},
    {"ActiveSkillSystem_KING_SLIME", nullptr},
    {"ActiveSkillSystem_KING_SKULL", nullptr},
    {"ActiveSkillSystem_OGRE_2", &Make<ActiveSkillSystem_OGRE_2>},
    {"ActiveSkillSystem_HADES_1", nullptr},
    {"ActiveSkillSystem_CLAY_DOLL_4_EVOL", nullptr},
    {"ActiveSkillSystem_GIANT_4", nullptr},
    {"ActiveSkillSystem_KING_ONI_2", &Make<ActiveSkillSystem_KING_ONI_2>},
    {"ActiveSkillSystem_BIG_BIRD_1", nullptr},
    {"ActiveSkillSystem_OGRE_7", &Make<ActiveSkillSystem_OGRE_7>},
    {"ActiveSkillSystem_KING_SKULL_2_EVOL", nullptr},
    {"ActiveSkillSystem_A_NULL", &Make<ActiveSkillSystem_A_NULL>},
};

}  // namespace

std::vector<std::string> MonsterSkillNames() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) names.emplace_back(e.name);
    return names;
}

std::unique_ptr<Ecs::ISystem> MakeMonsterSkill(Systems::StepContext& step, std::string_view name) {
    for (const Entry& e : kEntries) {
        if (name == e.name) return e.make != nullptr ? e.make(step, e.name) : nullptr;
    }
    return nullptr;
}

void AddMonsterSkills(Feature& feature, Systems::StepContext& step) {
    for (const Entry& e : kEntries) {
        if (e.make != nullptr) {
            feature.Add(e.make(step, e.name));
        } else {
            feature.Add(std::make_unique<Systems::PendingSystem>(e.name));
        }
    }
}

}  // namespace Battle::Monsters
