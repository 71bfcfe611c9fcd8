/*
 * Plays the effects of monster views from constant tables: one table and one constructor per
 * class, with the handling shared in TableMonsterUnitView. SetUnitSpineEventHandlers walks the
 * table and registers a handler per row; when the event fires, the handler settles the action id,
 * Show turns it into an effect id and picks the way of showing it. The views hold only a span over
 * their table, so the tables must live as long as the views do. GIANT_4 is the one class here that
 * adds behaviour beyond its rows.
 */
#include "game/views/battle/units/MonsterUnitViews.h"

#include "contexts/BattleEntity.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BodyAssetContract.h"

namespace Views::Battle::Units {

using GameEnums::UnitSpineEvent;

// No entry becomes an empty string, so callers pass the result on without testing an optional.
std::string MonsterUnitViewBase::EffectFor(std::string_view actionID) const {
    return GetUnitSkinViewEffectForAction(std::string(actionID)).value_or(std::string());
}

void MonsterUnitViewBase::ShowOwnBody(const std::string& effectID) {
    AddBodyEffect(effectID, effectID, ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, nullptr, 5.0f);
}

// `at` gives the place and the parent, while the service and the battle name come from this view,
// so an effect can be placed at another unit's position. Z is set to 0. The effect sits under the
// parent, beside the unit's object rather than inside it.
void MonsterUnitViewBase::ShowFieldAt(const BattleUnitView& at, const std::string& effectID, GameEnums::DirX faceDir) {
    Engine::SceneObject* where = at.gameObject();
    if (services_ == nullptr || where == nullptr) return;
    SimpleEffectRequest request;
    request.effectID = effectID;
    request.battleName = &battleName_;
    request.parent = where->parent();
    request.localPosition = {where->localPosition().x, where->localPosition().y, 0};
    request.faceDir = faceDir;
    request.scale = 1.0f;
    request.lifeTime = 5.0f;
    request.layerByY = false;
    services_->ShowSimpleEffect(request);
}

// Reads the facing from the battle entity, with Left when no entity is bound or it has no facing.
// ViewFaceDir reads the view's own facing component instead, so the two are separate sources and
// need not be interchangeable.
GameEnums::DirX MonsterUnitViewBase::EntityFaceDir() const {
    return entity_ != nullptr && entity_->hasBattleFaceDir() ? entity_->battleFaceDir().Value : GameEnums::DirX::Left;
}

GameEnums::DirX MonsterUnitViewBase::ViewFaceDir() const {
    return faceDirComp_ != nullptr ? faceDirComp_->FaceDir() : GameEnums::DirX::Left;
}

void TableMonsterUnitView::SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) {
    // The base handlers go in first, so on an event that both handle, the row's handler is
    // registered second.
    BattleUnitView::SetUnitSpineEventHandlers(unitSpineEventHandler);
    for (const MonsterEffectRow& row : rows_) {
        // `row` refers to the element inside the table, not to a loop copy, so the reference stays
        // good after the loop as long as the table exists.
        unitSpineEventHandler.AddEventHandler(row.event, [this, &row] {
            // The enum value is the index into the name table, so the names must stay in the
            // enum's order. For example, BOOK_003 names no action and uses its event's name, while
            // GOBLIN_14 names "SKILL_EFF" and looks that up instead.
            const std::string_view action =
                row.actionID.empty() ? GameEnums::kUnitSpineEventNames[static_cast<std::size_t>(row.event)] : row.actionID;
            // Both ids of a row go through the same Show, so they share its way of showing and its
            // fixed flag. HUMAN_M_014 uses this: one SE_Human_M_SkillAtkEff3 event shows the
            // effect of "SE_Human_M_SkillAtkEff3_1" and then that of "SE_Human_M_SkillAtkEff3_2".
            Show(row, action);
            if (!row.secondActionID.empty()) Show(row, row.secondActionID);
        });
    }
}

// For a fixed row the text is already the effect id and skips the skin lookup, so it is the same
// for every skin of the unit. For other rows it is a key, resolved again at each event.
void TableMonsterUnitView::Show(const MonsterEffectRow& row, std::string_view actionID) {
    const std::string effectID = row.fixedEffectID ? std::string(actionID) : EffectFor(actionID);
    switch (row.show) {
        case ShowAs::OwnBody: ShowOwnBody(effectID); break;
        case ShowAs::FieldLeft: ShowFieldAt(*this, effectID, GameEnums::DirX::Left); break;
        case ShowAs::FieldUnitFacing: ShowFieldAt(*this, effectID, EntityFaceDir()); break;
    }
}

namespace {

// Short forms for the rows below. They leave the second action empty, which is why HUMAN_M_014
// spells out its MonsterEffectRow in full.
constexpr MonsterEffectRow Body(UnitSpineEvent e, std::string_view action = {}) { return {e, action, ShowAs::OwnBody, false, {}}; }
// Shows on the body unless told otherwise; KING_ONI passes FieldUnitFacing to put its fixed effect
// on the field, turned the way the unit faces.
constexpr MonsterEffectRow Fixed(UnitSpineEvent e, std::string_view effectID, ShowAs show = ShowAs::OwnBody) {
    return {e, effectID, show, true, {}};
}
// Always faces Left, whichever way the unit looks; Facing follows the unit entity at the moment of
// the event.
constexpr MonsterEffectRow Left(UnitSpineEvent e) { return {e, {}, ShowAs::FieldLeft, false, {}}; }
constexpr MonsterEffectRow Facing(UnitSpineEvent e) { return {e, {}, ShowAs::FieldUnitFacing, false, {}}; }

using E = UnitSpineEvent;

}  // namespace

// Defines a class's table and the constructor that hands it to the base. The table is a
// namespace-scope constant because the base stores only a span over it. An array cannot have zero
// elements, so DELIVERY_MOB, which has no rows, has its constructor written by hand with an empty
// span. A class used here must also be declared in the header, through the X list or, like
// GIANT_4, on its own.
#define ZR_ROWS(suffix, ...)                                                           \
    namespace {                                                                        \
    constexpr MonsterEffectRow kRows##suffix[] = {__VA_ARGS__};                        \
    }                                                                                  \
    BattleUnitView##suffix::BattleUnitView##suffix() : TableMonsterUnitView(kRows##suffix) {}

// The path goes to the body effect as it stands, with no skin lookup.
ZR_ROWS(BIG_BIRD, Fixed(E::SE_BigBird_SkillAtkEff, "Skill/big_bird_skill_eff"))
ZR_ROWS(BOOK_003, Body(E::SE_Book_SkillAtkEff2))
ZR_ROWS(CLAY_DOLL_4_EVOL, Body(E::SE_ClayDoll_SkillAtkEff1), Body(E::SE_ClayDoll_SkillAtkEff2))
BattleUnitViewDELIVERY_MOB::BattleUnitViewDELIVERY_MOB() : TableMonsterUnitView({}) {}
ZR_ROWS(DICE_2, Body(E::SE_Dice_SkillAtkEff2))
ZR_ROWS(GIANT_3, Body(E::SE_Giant_SkillAtkEff5_1), Body(E::SE_Giant_SkillAtkEff5_2))
ZR_ROWS(GIANT_4, Body(E::SE_Giant_SkillAtkEff3_1), Body(E::SE_Giant_SkillAtkEff3_2), Body(E::SE_Giant_SkillAtkEff3_3),
        Body(E::SE_Giant_SkillAtkEff2))
ZR_ROWS(GIANT_8, Body(E::SE_Giant_SkillAtkEff1), Body(E::SE_Giant_SkillAtkEff2))
ZR_ROWS(GOBLIN_14, Body(E::SE_Goblin_SkillAtkEff2, "SKILL_EFF"))
// GOBLIN_15's first event shows the effect stored under GOBLIN_16's action id.
ZR_ROWS(GOBLIN_15, Body(E::SE_Goblin_SkillAtkEff3_1, "SE_Goblin_SkillAtkEff2"), Body(E::SE_Goblin_SkillAtkEff3_2))
ZR_ROWS(GOBLIN_16, Body(E::SE_Goblin_SkillAtkEff2))
ZR_ROWS(GOLEM_3_EVOL, Body(E::SE_Golem_SkillAtkEff1), Body(E::SE_Golem_SkillAtkEff2))
ZR_ROWS(GOLEM_4_EVOL, Body(E::SE_Golem_SkillAtkEff5_1))
ZR_ROWS(GOLEM_9, Body(E::SE_Golem_SkillAtkEff4))
ZR_ROWS(HUMAN_G_006, Body(E::SE_Human_G_SkillAtkEff2))
ZR_ROWS(HUMAN_G_007, Body(E::SE_Human_G_SkillAtkEff2))
ZR_ROWS(HUMAN_G_008, Body(E::SE_Human_G_SkillAtkEff3))
ZR_ROWS(HUMAN_L_016, Body(E::SE_Human_L_SkillAtkEff4))
ZR_ROWS(HUMAN_L_018, Body(E::SE_Human_L_SkillAtkEff3))
ZR_ROWS(HUMAN_L_019, Left(E::SE_Human_L_SkillAtkEff6_1))
ZR_ROWS(HUMAN_L_022, Body(E::SE_Human_L_SkillAtkEff7_1), Facing(E::SE_SkillThrow))
ZR_ROWS(HUMAN_M_014,
        MonsterEffectRow{E::SE_Human_M_SkillAtkEff3, "SE_Human_M_SkillAtkEff3_1", ShowAs::OwnBody, false, "SE_Human_M_SkillAtkEff3_2"})
ZR_ROWS(HUMAN_M_015, Body(E::SE_Human_M_SkillAtkEff11))
ZR_ROWS(HUMAN_M_NEW_004, Body(E::SE_Helena_NormalAtkEff1), Body(E::SE_Helena_SkillAtkEff2, "SKILL_EFF"))
ZR_ROWS(HUMAN_M_NEW_005, Body(E::SE_Smire_NormalAtkEff), Body(E::SE_Smire_SkillAtkEff2_1))
ZR_ROWS(HUMAN_S_010, Body(E::SE_Zizuvadaz_NormalAtkEff), Body(E::SE_Zizuvadaz_SkillAtkEff4))
ZR_ROWS(HUMAN_S_012, Body(E::SE_Human_S_SkillAtkEff2))
ZR_ROWS(JACK_O_LANTERN_4, Body(E::SE_Jack_O_Lantern_SkillAtkEff2))
ZR_ROWS(KING_ONI, Fixed(E::SE_KingOni_SkillAtkEff, "Skill/king_oni_skill_eff", ShowAs::FieldUnitFacing))
ZR_ROWS(KING_ONI_2, Body(E::SE_KingOni_SkillAtkEff2_1), Body(E::SE_KingOni_SkillAtkEff3_1), Body(E::SE_KingOni_SkillAtkEff3_2))
ZR_ROWS(KING_SKULL, Body(E::SE_KingSkull_SkillAtkEff2), Body(E::SE_KingSkull_SkillAtkEff3_1), Body(E::SE_KingSkull_SkillAtkEff3_2))
ZR_ROWS(KING_SKULL_2_EVOL, Body(E::SE_KingSkull_SkillAtkEff4_1), Body(E::SE_KingSkull_SkillAtkEff4_2), Body(E::SE_KingSkull_SkillAtkEff3_1),
        Body(E::SE_KingSkull_SkillAtkEff3_2))
ZR_ROWS(KING_SLIME, Body(E::SE_KingSlime_SkillAtkEff1))
ZR_ROWS(MANDRAGORA_7, Body(E::SE_Mandragora_SkillAtkEff2))
ZR_ROWS(MIMIC, Body(E::SE_Mimic_SkillAtkEff1))
ZR_ROWS(NM_ANDREW, Body(E::SE_Human_M_SkillAtkEff3))
ZR_ROWS(NM_CHIARA, Body(E::SE_Human_M_SkillAtkEff4))
ZR_ROWS(NM_FLAVIA, Body(E::SE_Human_M_SkillAtkEff4))
ZR_ROWS(NM_HARVEY, Body(E::SE_Human_L_SkillAtkEff2))
ZR_ROWS(NM_JORGE, Body(E::SE_Human_M_SkillAtkEff6))
ZR_ROWS(NM_LUKE, Body(E::SE_Human_L_SkillAtkEff5))
ZR_ROWS(NM_NOEMI, Body(E::SE_Human_M_SkillAtkEff9_1), Body(E::SE_Human_M_SkillAtkEff9_2))
ZR_ROWS(NM_RAFFY, Body(E::SE_Human_M_SkillAtkEff4))
ZR_ROWS(NM_SHALE, Body(E::SE_Human_M_SkillAtkEff5_1), Left(E::SE_Human_M_SkillAtkEff5_2))
ZR_ROWS(NM_SIENA, Body(E::SE_Human_M_SkillAtkEff4))
ZR_ROWS(OGRE_10, Body(E::SE_Ogre_SkillAtkEff1), Body(E::SE_Ogre_SkillAtkEff2_1))
ZR_ROWS(OGRE_7, Left(E::SE_Ogre_SkillAtkEff3_1), Body(E::SE_Ogre_SkillAtkEff4_1))
ZR_ROWS(SKELETON_13, Body(E::SE_Skeleton_SkillAtkEff3))
ZR_ROWS(SLIME_12, Body(E::SE_Slime_SkillAtkEff2, "SKILL_EFF"))
ZR_ROWS(SLIME_13, Body(E::SE_Slime_SkillAtkEff3))
ZR_ROWS(SLIME_14, Body(E::SE_Slime_SkillAtkEff3))
ZR_ROWS(SLIME_15, Body(E::SE_Slime_SkillAtkEff3))
// After the base view's own handler of the throw event.
ZR_ROWS(TUBA_MOB, Fixed(E::SE_NormalAtkThrow, "Missiles/eff_sound_wave_1"))
ZR_ROWS(WILL_O_WISP_7, Body(E::SE_Will_o_wisp_SkillAtkEff2))
ZR_ROWS(WILL_O_WISP_8, Body(E::SE_Will_o_wisp_SkillAtkEff3_1))
ZR_ROWS(WOLF_8, Body(E::SE_Wolf_SkillAtkEff2, "SKILL_EFF"))
ZR_ROWS(ZOMBIE_11, Body(E::SE_Zombie_SkillAtkEff2_1, "SKILL_EFF_1"), Body(E::SE_Zombie_SkillAtkEff2_2, "SKILL_EFF_2"))

#undef ZR_ROWS

void BattleUnitViewGIANT_4::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    // The base handles the command first, whatever it is; the stop trigger is then set on top, for
    // the statue's end only and only when there is a body animator.
    TableMonsterUnitView::OnBattleEventUnitAnimCommand(entity, value);
    if (value == GameEnums::UnitAnimCommand::LEONIDAS_StatueFinish && bodyAnimator_ != nullptr)
        bodyAnimator_->SetTrigger(std::string(BodyAssetContract::kStopAttack));
}

}  // namespace Views::Battle::Units
