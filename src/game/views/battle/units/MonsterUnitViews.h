#pragma once
// The monster, boss and nightmare unit views whose animation events show effects on the unit's
// own body or at its own place. Each class registers, after the base handlers, one handler per
// row of its table: the event, the action id (the event's own name unless the row names
// another, or a fixed effect id), and how the effect shows. Effect ids come from the skin-effect
// asset of the unit's family for its view id; an action the asset lacks shows nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/base/UnitSpineEvent.h"
#include "game/views/battle/BattleUnitView.h"

namespace Views::Battle::Units {

enum class ShowAs : std::uint8_t {
    OwnBody,          // a body effect on the view, AfterTime, 5 s, no owner
    FieldLeft,        // a field effect at the view's place, facing Left, 5 s
    FieldUnitFacing,  // the same, facing the way the unit entity faces at that moment
};

struct MonsterEffectRow {
    GameEnums::UnitSpineEvent event;
    // The action id; empty for the event's own name.
    std::string_view actionID;
    ShowAs show = ShowAs::OwnBody;
    // A fixed effect id in place of the action id's.
    bool fixedEffectID = false;
    // A second action id shown the same way right after the first, from the same event.
    std::string_view secondActionID;
};

// What the monster views share: the effect of an action and the ways of showing one.
class MonsterUnitViewBase : public BattleUnitView {
protected:
    // The effect id of the action for this unit, empty when there is none.
    std::string EffectFor(std::string_view actionID) const;
    void ShowOwnBody(const std::string& effectID);
    // A field effect under the parent of `at`'s object, at its local x and y.
    void ShowFieldAt(const BattleUnitView& at, const std::string& effectID, GameEnums::DirX faceDir);
    GameEnums::DirX EntityFaceDir() const;
    GameEnums::DirX ViewFaceDir() const;
};

// A class made from its table of rows.
class TableMonsterUnitView : public MonsterUnitViewBase {
public:
    explicit TableMonsterUnitView(std::span<const MonsterEffectRow> rows) : rows_(rows) {}
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    std::span<const MonsterEffectRow> rows() const { return rows_; }

private:
    void Show(const MonsterEffectRow& row, std::string_view actionID);
    std::span<const MonsterEffectRow> rows_;
};

// X(suffix) for every table class; GIANT_4 also reacts to the statue-finish command.
#define ZR_TABLE_MONSTER_UNIT_VIEWS(X)                                                                                                 \
    X(BIG_BIRD) X(BOOK_003) X(CLAY_DOLL_4_EVOL) X(DELIVERY_MOB) X(DICE_2) X(GIANT_3) X(GIANT_8) X(GOBLIN_14) X(GOBLIN_15) X(GOBLIN_16) \
    X(GOLEM_3_EVOL) X(GOLEM_4_EVOL) X(GOLEM_9) X(HUMAN_G_006) X(HUMAN_G_007) X(HUMAN_G_008) X(HUMAN_L_016) X(HUMAN_L_018)            \
    X(HUMAN_L_019) X(HUMAN_L_022) X(HUMAN_M_014) X(HUMAN_M_015) X(HUMAN_M_NEW_004) X(HUMAN_M_NEW_005) X(HUMAN_S_010) X(HUMAN_S_012) \
    X(JACK_O_LANTERN_4) X(KING_ONI) X(KING_ONI_2) X(KING_SKULL) X(KING_SKULL_2_EVOL) X(KING_SLIME) X(MANDRAGORA_7) X(MIMIC)           \
    X(NM_ANDREW) X(NM_CHIARA) X(NM_FLAVIA) X(NM_HARVEY) X(NM_JORGE) X(NM_LUKE) X(NM_NOEMI) X(NM_RAFFY) X(NM_SHALE) X(NM_SIENA)       \
    X(OGRE_10) X(OGRE_7) X(SKELETON_13) X(SLIME_12) X(SLIME_13) X(SLIME_14) X(SLIME_15) X(TUBA_MOB) X(WILL_O_WISP_7)                 \
    X(WILL_O_WISP_8) X(WOLF_8) X(ZOMBIE_11)

#define ZR_DECLARE_TABLE_MONSTER_UNIT_VIEW(suffix)                          \
    class BattleUnitView##suffix final : public TableMonsterUnitView {      \
    public:                                                                 \
        BattleUnitView##suffix();                                           \
    };
ZR_TABLE_MONSTER_UNIT_VIEWS(ZR_DECLARE_TABLE_MONSTER_UNIT_VIEW)
#undef ZR_DECLARE_TABLE_MONSTER_UNIT_VIEW

class BattleUnitViewGIANT_4 final : public TableMonsterUnitView {
public:
    BattleUnitViewGIANT_4();
    // After the base handling, the end of the statue stops the attack motion.
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
};

// X(suffix) for every monster view class of this file and of the skill-target views.
#define ZR_MONSTER_UNIT_VIEWS(X) ZR_TABLE_MONSTER_UNIT_VIEWS(X) X(GIANT_4)

}  // namespace Views::Battle::Units
