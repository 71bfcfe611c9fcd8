#pragma once
// What the hero unit views share: the effect of a skin key for the bound unit, and the ways a
// hero view shows one (on its own body, mirrored by the unit's facing, at the place the unit
// stands, on another unit's body). Effects with an empty id show nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/views/battle/BattleUnitView.h"

namespace Views::Battle::Units {

// A unit's target as the battle logic records it: its entity id and its last known position.
struct TargetRecord {
    std::int32_t eid = 0;
    ::Battle::Vector2 lastPosition;
};

// How an action of an animation event shows: a body effect of a skin key, the body effect of
// the key of the unit's facing (left key, right key), a field effect of a skin key, the field
// effect of the key of the unit's facing, or a body effect of a fixed path.
enum class HeroShow : std::uint8_t { None, Body, Mirrored, Field, FieldMirrored, FixedBody };

struct HeroAction {
    HeroShow show = HeroShow::None;
    std::string_view key;    // the key, the left key or the fixed path
    std::string_view right;  // the right key of the mirrored kinds
};

// One handler of an event: its action and, when there is one, a second action right after it.
struct HeroEffectRow {
    GameEnums::UnitSpineEvent event;
    HeroAction first;
    HeroAction then{};
};

// The ways of writing a row's actions.
namespace HeroRows {
constexpr HeroAction Body(std::string_view key) { return {HeroShow::Body, key, {}}; }
constexpr HeroAction Mirrored(std::string_view left, std::string_view right) { return {HeroShow::Mirrored, left, right}; }
constexpr HeroAction Field(std::string_view key) { return {HeroShow::Field, key, {}}; }
constexpr HeroAction FieldMirrored(std::string_view left, std::string_view right) { return {HeroShow::FieldMirrored, left, right}; }
constexpr HeroAction Fixed(std::string_view path) { return {HeroShow::FixedBody, path, {}}; }
constexpr HeroAction Nothing() { return {}; }
}  // namespace HeroRows

class HeroUnitViewBase : public BattleUnitView {
public:
    static constexpr float kEffectLifeTime = 5.0f;

protected:
    // One handler per row, in the rows' order.
    void AddRows(UnitSpineEventHandler& handler, std::span<const HeroEffectRow> rows);
    void Perform(const HeroAction& action);

    // The skin effect of a key for the unit's view id (the table's default view id as fallback),
    // empty when the family has no table or no entry.
    std::string EffectFor(std::string_view key) const;
    // A body effect of that id (also its template path): AfterTime, no owner, 5 s.
    void ShowBody(const std::string& effectID);
    void ShowSkinBody(std::string_view key) { ShowBody(EffectFor(key)); }
    // The key of the unit's facing: `right` when it faces Right, `left` when it faces Left.
    void ShowMirrored(std::string_view left, std::string_view right);
    // A simple effect under the view's parent at the view's place, facing `faceDir`, 5 s.
    void ShowField(const std::string& effectID, GameEnums::DirX faceDir);
    void ShowField(const std::string& effectID) { ShowField(effectID, FaceDir()); }
    void ShowFieldAt(const std::string& effectID, Engine::Vector3 localPosition, GameEnums::DirX faceDir);
    // The way the bound unit faces (Left without a unit).
    GameEnums::DirX FaceDir() const;

    // The live unit view the battle's object lookup holds for an entity id, none without one.
    BattleUnitView* ViewOf(std::optional<std::int32_t> eid) const;
    // A body effect on another unit's view (its own checks and pause apply): AfterTime, 5 s.
    static void ShowOnBody(BattleUnitView& view, const std::string& effectID);
    // The target of the unit's triggered skill, none without a trigger entity or target.
    std::optional<TargetRecord> TriggeredSkillTarget(const BattleEntity& unitE) const;
    // The target of the unit's first attack entity that is both its normal and its main attack.
    std::optional<TargetRecord> MainNormalAttackTarget(const BattleEntity& unitE) const;
    // The body animator, when it has a controller.
    Engine::ParamAnimator* ControlledAnimator() const;
};

}  // namespace Views::Battle::Units
