/*
 * Maps registration names to the functions that build the monster skill systems, in one constant
 * array whose order is also the order of the systems in the feature. One function hands out the
 * names, one builds a single system by name, and one fills the feature from the first row to the
 * last. They read the same rows, so the name list and the feature's contents cannot drift apart.
 * Nothing is cached: a build call makes a fresh system and passes its ownership to the caller or
 * to the feature.
 */
#include "game/battle/monsters/MonsterSkillTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/monsters/BossSkullSlime.h"
#include "game/battle/monsters/EventBossSkills.h"
#include "game/battle/monsters/GolemSmallSkills.h"
#include "game/battle/monsters/HealBeastSkills.h"
#include "game/battle/monsters/HumanSkills.h"
#include "game/battle/monsters/NightmareSkills.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/monsters/MonsterSkill.h"
#include "game/battle/monsters/OniOgreSkills.h"
#include "game/battle/step/PendingSystem.h"

namespace Battle::Monsters {
namespace {

// A row needs its name even when its maker could do without it. `Make<T>` ignores the name because
// the type is already fixed, but MakeHumanSkill stands in many rows and has only the name it is
// handed to tell one kind from another.
struct Entry {
    // The rows use string literals, which live as long as the program, so a view of this name
    // stays valid after the call that passed it on.
    const char* name;
    SystemMaker make;  // none: a named slot
};

// One row per system, in the feature's order; each built system replaces its row's slot.
const Entry kEntries[] = {
    {"ActiveSkillSystem_KING_ONI", &Make<ActiveSkillSystem_KING_ONI>},
    {"ActiveSkillSystem_BIG_BIRD", &Make_BIG_BIRD},
    {"ActiveSkillSystem_INCIDENT_GOLD", &Make_INCIDENT_GOLD},
    {"ActiveSkillSystem_MONSTER_HEAL", &Make_MONSTER_HEAL},
    {"ActiveSkillSystem_MONSTER_HEAL_MULTI", &Make_MONSTER_HEAL_MULTI},
    {"ActiveSkillSystem_ORC_11", &Make_ORC_11},
    {"ActiveSkillSystem_GOBLIN_14", &Make_GOBLIN_14},
    {"ActiveSkillSystem_SKELETON_12", &Make_SKELETON_12},
    {"ActiveSkillSystem_SLIME_12", &Make_SLIME_12},
    {"ActiveSkillSystem_HUMAN_L_014", &MakeHumanSkill},
    {"ActiveSkillSystem_WOLF_8", &Make_WOLF_8},
    {"ActiveSkillSystem_ZOMBIE_11", &Make_ZOMBIE_11},
    {"ActiveSkillSystem_HUMAN_S_009", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_017", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_NEW_004", &MakeHumanSkill},
    {"ActiveSkillSystem_WILL_O_WISP_7", &Make_WILL_O_WISP_7},
    {"ActiveSkillSystem_HUMAN_G_006", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_012", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_013", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_S_011", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_018", &Make<ActiveSkillSystem_HUMAN_L_018>},
    {"ActiveSkillSystem_HUMAN_S_010", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_S_012", &MakeHumanSkill},
    {"ActiveSkillSystem_BOOK_003", &Make_BOOK_003},
    {"ActiveSkillSystem_WILL_O_WISP_8", &Make<ActiveSkillSystem_WILL_O_WISP_8>},
    {"ActiveSkillSystem_JACK_O_LANTERN_4", &Make_JACK_O_LANTERN_4},
    {"ActiveSkillSystem_DICE_2", &Make_DICE_2},
    {"ActiveSkillSystem_GOLEM_9", &Make<ActiveSkillSystem_GOLEM_9>},
    {"ActiveSkillSystem_HUMAN_L_020", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_NEW_005", &Make<ActiveSkillSystem_HUMAN_M_NEW_005>},
    {"ActiveSkillSystem_HUMAN_L_021", &MakeHumanSkill},
    {"ActiveSkillSystem_SLIME_13", &Make_SLIME_13},
    {"ActiveSkillSystem_MANDRAGORA_7", &Make_MANDRAGORA_7},
    {"ActiveSkillSystem_LEVIATHAN_5", &Make_LEVIATHAN_5},
    {"ActiveSkillSystem_HUMAN_L_015", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_L_016", &MakeHumanSkill},
    {"ActiveSkillSystem_SLIME_15", &Make_SLIME_15},
    {"ActiveSkillSystem_GIANT_3", &Make_GIANT_3},
    {"ActiveSkillSystem_SKELETON_13", &Make_SKELETON_13},
    {"ActiveSkillSystem_HUMAN_L_019", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_G_007", &MakeHumanSkill},
    {"ActiveSkillSystem_GOLEM_4_EVOL", &Make_GOLEM_4_EVOL},
    {"ActiveSkillSystem_ZOMBIE_12", &Make_ZOMBIE_12},
    {"ActiveSkillSystem_HUMAN_G_008", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_014", &MakeHumanSkill},
    {"ActiveSkillSystem_GOLEM_10", &Make_GOLEM_10},
    {"ActiveSkillSystem_HUMAN_L_022", &MakeHumanSkill},
    {"ActiveSkillSystem_HUMAN_M_015", &MakeHumanSkill},
    {"ActiveSkillSystem_GOBLIN_16", &Make_GOBLIN_16},
    {"ActiveSkillSystem_ORC_12", &Make_ORC_12},
    {"ActiveSkillSystem_GOBLIN_15", &Make_GOBLIN_15},
    {"ActiveSkillSystem_HUMAN_S_013", &MakeHumanSkill},
    {"ActiveSkillSystem_NM_SHALE", &Make_NM_SHALE},
    {"ActiveSkillSystem_NM_ANDREW", &Make_NM_ANDREW},
    {"ActiveSkillSystem_NM_SIENA", &Make_NM_SIENA},
    {"ActiveSkillSystem_NM_LUKE", &Make_NM_LUKE},
    {"ActiveSkillSystem_NM_RAFFY", &Make_NM_RAFFY},
    {"ActiveSkillSystem_NM_CHIARA", &Make_NM_CHIARA},
    {"ActiveSkillSystem_NM_HARVEY", &Make_NM_HARVEY},
    {"ActiveSkillSystem_NM_ALIETTE", &Make_NM_ALIETTE},
    {"ActiveSkillSystem_NM_HARRY", &Make_NM_HARRY},
    {"ActiveSkillSystem_NM_NOEMI", &Make_NM_NOEMI},
    {"ActiveSkillSystem_NM_FLAVIA", &Make_NM_FLAVIA},
    {"ActiveSkillSystem_NM_JORGE", &Make_NM_JORGE},
    {"ActiveSkillSystem_OGRE_10", &Make<ActiveSkillSystem_OGRE_10>},
    {"ActiveSkillSystem_GOLEM_3_EVOL", &Make_GOLEM_3_EVOL},
    {"ActiveSkillSystem_GIANT_8", &Make_GIANT_8},
    {"ActiveSkillSystem_KING_SLIME", &Make_KING_SLIME},
    {"ActiveSkillSystem_KING_SKULL", &Make_KING_SKULL},
    {"ActiveSkillSystem_OGRE_2", &Make<ActiveSkillSystem_OGRE_2>},
    {"ActiveSkillSystem_HADES_1", &Make_HADES_1},
    {"ActiveSkillSystem_CLAY_DOLL_4_EVOL", &Make_CLAY_DOLL_4_EVOL},
    {"ActiveSkillSystem_GIANT_4", &Make_GIANT_4},
    {"ActiveSkillSystem_KING_ONI_2", &Make<ActiveSkillSystem_KING_ONI_2>},
    {"ActiveSkillSystem_BIG_BIRD_1", &Make_BIG_BIRD_1},
    {"ActiveSkillSystem_OGRE_7", &Make<ActiveSkillSystem_OGRE_7>},
    {"ActiveSkillSystem_KING_SKULL_2_EVOL", &Make_KING_SKULL_2_EVOL},
    {"ActiveSkillSystem_A_NULL", &Make<ActiveSkillSystem_A_NULL>},
};

}  // namespace

// Rows without a maker are listed too, so position i here is the system that AddMonsterSkills adds
// i-th, counted from its first one. A name in this list is therefore no promise that
// MakeMonsterSkill returns a system.
std::vector<std::string> MonsterSkillNames() {
    std::vector<std::string> names;
    // Each name is copied into a string of its own, so the caller may change or keep the list
    // without touching the table.
    for (const Entry& e : kEntries) names.emplace_back(e.name);
    return names;
}

// Walks the rows from the top and stops at the first match, so if two rows had the same name only
// the upper one could be built here, while AddMonsterSkills would still add both.
std::unique_ptr<Ecs::ISystem> MakeMonsterSkill(Systems::StepContext& step, std::string_view name) {
    for (const Entry& e : kEntries) {
        // The comparison is of the whole text, prefix and case included:
        // "ActiveSkillSystem_KING_ONI" does not match the row of KING_ONI_2, and a bare "KING_ONI"
        // matches nothing. The maker gets the row's own name rather than the caller's view, whose
        // text may be short-lived.
        if (name == e.name) return e.make != nullptr ? e.make(step, e.name) : nullptr;
    }
    // An unknown name gives the same null as a named slot, so a caller cannot tell the two apart
    // by the result.
    return nullptr;
}

// The order of the Add calls is the order of the rows, so moving a row moves its system within the
// feature. `step` is handed by reference to every maker.
void AddMonsterSkills(Feature& feature, Systems::StepContext& step) {
    for (const Entry& e : kEntries) {
        if (e.make != nullptr) {
            feature.Add(e.make(step, e.name));
        } else {
            // The placeholder takes the position under the row's name, so the systems after it
            // keep their places when a real maker is filled in later.
            feature.Add(std::make_unique<Systems::PendingSystem>(e.name));
        }
    }
}

}  // namespace Battle::Monsters
