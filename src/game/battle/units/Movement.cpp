// Unit movement along the field's x axis: the speed setters (toward the aggro target, toward
// the defence slot, away from a frightening unit), the facing rule, the dash, the integration of
// speeds into positions, the followers and the limits that keep units inside the field.
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/step/Prefetch.h"
#include "game/battle/units/FieldSystems.h"
#include "game/battle/units/StateMembers.h"
#include "game/viewdata/SpineInfo.h"

namespace Battle::Units {

using GameEnums::DirX;
using GameEnums::TeamType;

namespace {

float X(const BattleEntity& e) { return e.position().Value.x; }
float SpeedOf(const BattleEntity& e) { return e.hasSpeed() ? e.speed().Value : 0.0f; }

void SetFacing(BattleEntity& u, DirX dir) {
    if (!u.hasBattleFaceDir() || u.battleFaceDir().Value != dir) u.ReplaceBattleFaceDir(dir);
}

/// Right toward a point to the right, Left toward one to the left, unchanged at the same x.
DirX FacingToward(const BattleEntity& u, float px) {
    const float x = X(u);
    if (px > x) return DirX::Right;
    if (px < x) return DirX::Left;
    return u.hasBattleFaceDir() ? u.battleFaceDir().Value : DirX::Right;
}

/// The speed is written only when the unit starts or turns; it keeps its magnitude otherwise.
void HeadToward(BattleEntity& u, float tx) {
    const float s = u.battleFinalStatMoveSpeed().Value;
    const float speed = SpeedOf(u);
    const float d = tx - X(u);
    if (d > 0.0f && speed <= 0.0f) {
        u.ReplaceSpeed(s);
    } else if (d < 0.0f && speed >= 0.0f) {
        u.ReplaceSpeed(-s);
    }
}

/// The entity of an id, none for a negative id or a gone entity.
BattleEntity* Find(const StepContext& step, std::int32_t id) { return id >= 0 ? step.Entity(id) : nullptr; }

/// A frightened unit runs from the unit that frightens it while that one is in combat and
/// close, and stands otherwise (or when it may not move). False when the unit is not afraid.
bool RunFromFear(const StepContext& step, BattleEntity& u) {
    LogicService& logic = step.Logic();
    if (!logic.IsBtlUnitCCFear(u)) return false;
    if (logic.IsBtlUnitMoveForbidden(u)) {
        logic.StopUnit(u);
        return true;
    }
    const BattleEntity* caster = Find(step, u.battleUnitStatusFear().CastUnitEid);
    if (logic.IsBtlUnitInCombat(caster) && logic.GetUnitDistance(u, *caster) < step.Constant("CC_FEAR_DISTANCE")) {
        const float s = u.battleFinalStatMoveSpeed().Value;
        const float speed = SpeedOf(u);
        const float d = X(*caster) - X(u);
        if (d > 0.0f && speed >= 0.0f) {
            u.ReplaceSpeed(-s);
        } else if (d < 0.0f && speed <= 0.0f) {
            u.ReplaceSpeed(s);
        }
    } else {
        logic.StopUnit(u);
    }
    return true;
}

/// The defence slots of the user team's in-field places, from the battle's defence asset (looked
/// up until it is found, then kept: configuration assets do not change during a battle).
class DefenceSlots {
public:
    DefenceSlots(const StepContext& step, UnitsEnv env) : step_(step), env_(std::move(env)) {}

    /// The slot x of a user unit's place; none without a World unit, a place in the in-field
    /// list, the defence asset or a slot for the place.
    std::optional<float> SlotX(const BattleEntity& u) {
        if (!u.hasBattleUnitWorldEid()) return std::nullopt;
        const BattleEntity* inField = step_.Logic().GetInFieldUnitsEntity(TeamType::User);
        if (inField == nullptr || !inField->hasBattleDeckInFieldUnits()) return std::nullopt;
        const auto& eids = inField->battleDeckInFieldUnits().WorldEids;
        const std::int32_t worldEid = u.battleUnitWorldEid().Value;
        std::size_t index = 0;
        while (index < eids.size() && eids[index] != worldEid) ++index;
        if (index == eids.size()) return std::nullopt;
        if (!config_) config_ = BattleDefensePositionConfig::ForBattleName(env_.Assets(), step_.battleName);
        if (!config_ || index >= config_->DefUnitPosX.size()) return std::nullopt;
        return config_->DefUnitPosX[index];
    }

private:
    const StepContext& step_;
    UnitsEnv env_;
    std::shared_ptr<const BattleDefensePositionConfig> config_;
};

/// Battle units with a speed in one combat sub-state.
Ecs::Matcher UnitsWith(const Ecs::Matcher& state) {
    return Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::Speed(), &state});
}

// ---- speed setters ----

/// Units in Move walk toward their aggro target, else their move target; without either (or
/// when they may not move) they stand.
class UnitSpeedSystem final : public GroupStepSystem {
public:
    explicit UnitSpeedSystem(StepContext& step)
        : GroupStepSystem(step, UnitsWith(BattleMatcher::BattleUnitCombatStateMove()), false) {}

protected:
    void Process(BattleEntity& u) override {
        if (RunFromFear(step_, u)) return;
        std::int32_t id = u.hasBattleUnitAggroEid() ? u.battleUnitAggroEid().Value : -1;
        if (id < 0 && u.hasBattleUnitMoveTargetEid()) id = u.battleUnitMoveTargetEid().Value;
        const BattleEntity* target = Find(step_, id);
        if (target == nullptr || !target->hasPosition() || step_.Logic().IsBtlUnitMoveForbidden(u)) {
            step_.Logic().StopUnit(u);
            return;
        }
        HeadToward(u, X(*target));
    }
};

/// Units in SlotPointMove walk to the defence slot of their in-field place and stop on it.
class UnitSlotPointMoveSpeedSystem final : public GroupStepSystem {
public:
    UnitSlotPointMoveSpeedSystem(StepContext& step, UnitsEnv env)
        : GroupStepSystem(step, UnitsWith(BattleMatcher::BattleUnitCombatStateSlotPointMove()), false), slots_(step, std::move(env)) {}

protected:
    void Process(BattleEntity& u) override {
        if (RunFromFear(step_, u)) return;
        const std::optional<float> slot = slots_.SlotX(u);
        if (!slot) return;
        if (step_.Logic().IsBtlUnitMoveForbidden(u) || std::fabs(X(u) - *slot) < 0.1f) {
            step_.Logic().StopUnit(u);
            return;
        }
        HeadToward(u, *slot);
    }

private:
    DefenceSlots slots_;
};

/// Facing of units in Combat: away from what frightens them, toward their target, or toward
/// their defence slot (Right once they stand on it).
class UnitSteeringSystem final : public GroupStepSystem {
public:
    UnitSteeringSystem(StepContext& step, UnitsEnv env)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateCombat()}), false),
          slots_(step, std::move(env)) {}

protected:
    void Process(BattleEntity& u) override {
        if (u.isBattleDisableSteering()) return;
        LogicService& logic = step_.Logic();
        if (logic.IsBtlUnitCCFear(u)) {
            const BattleEntity* caster = Find(step_, u.battleUnitStatusFear().CastUnitEid);
            if (logic.IsBtlUnitInCombat(caster)) {
                SetFacing(u, FacingToward(u, X(*caster)) == DirX::Right ? DirX::Left : DirX::Right);
            }
            return;
        }
        if (!u.isBattleUnitCombatStateSlotPointMove()) {
            std::int32_t id = u.hasBattleUnitAggroEid() ? u.battleUnitAggroEid().Value : -1;
            if (id < 0) id = u.hasBattleUnitMoveTargetEid() ? u.battleUnitMoveTargetEid().Value : -1;
            const BattleEntity* target = Find(step_, id);
            if (target != nullptr && target->hasPosition() && !target->hasBattleUnitStatusNontargetable()) {
                SetFacing(u, FacingToward(u, X(*target)));
            }
            return;
        }
        const std::optional<float> slot = slots_.SlotX(u);
        if (!slot) return;
        DirX dir = FacingToward(u, *slot);
        if (u.hasSpeed() && u.speed().Value == 0.0f) dir = DirX::Right;
        SetFacing(u, dir);
    }

private:
    DefenceSlots slots_;
};

// ---- the dash ----

/// The time of a named move frame of the unit's body timing, none without it.
std::optional<float> MoveEventTime(const BattleEntity& u, const char* motion) {
    if (!u.hasBattleUnitPropertySpineInfo() || u.battleUnitPropertySpineInfo().Value == nullptr) return std::nullopt;
    const auto* frame = u.battleUnitPropertySpineInfo().Value->TryGet(Views::SpineInfo::EventT::move, motion);
    if (frame == nullptr) return std::nullopt;
    return frame->EventTime();
}

float MoveSpeedRate(const BattleEntity& u) { return u.hasBattleUnitMoveSpeedRate() ? u.battleUnitMoveSpeedRate().Value : 1.0f; }

/// Each time the dash timer runs out: start the dash toward the aggro target, then land and
/// wait with the unit stopped, then nothing (the jump state ends it).
class UnitJumpControlSystem final : public ComponentReactiveSystem {
public:
    explicit UnitJumpControlSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitTimerJumpDelay()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        return e.hasBattleUnitTimerJumpDelay() && e.battleUnitTimerJumpDelay().Value <= 0.0f;
    }

    void Apply(BattleEntity& u) override {
        LogicService& logic = step_.Logic();
        if (!u.isBattleUnitJumped()) {
            const BattleEntity* target = Find(step_, u.hasBattleUnitAggroEid() ? u.battleUnitAggroEid().Value : -1);
            const std::optional<float> t = MoveEventTime(u, "dash_landed");
            // No target to dash at, or a body without a dash time (a dash of no duration would
            // need an endless speed): the dash is dropped.
            if (!logic.IsBtlUnitInCombat(target) || !t || !(*t > 0.0f)) {
                u.isBattleUnitJumped(true);
                u.isBattleUnitLanded(true);
                return;
            }
            u.isBattleUnitJumped(true);
            u.ReplaceBattleUnitTimerJumpDelay(*t);
            const float gap = std::fabs(X(u) - X(*target)) -
                              (u.battleUnitPropertyRadius().Value + target->battleUnitPropertyRadius().Value + 0.4f);
            float v = gap / *t;
            if (!(X(*target) > X(u))) v = -v;
            u.ReplaceBattleUnitJumpSpeed(v, 0.0f);
            u.ReplaceSpeed(v * MoveSpeedRate(u));
            step_.battle->CreateEntity()->AddBattleSoundEffect("CMN_REDEDED_DASH", 0.0f);
            return;
        }
        if (!u.isBattleUnitLanded()) {
            u.isBattleUnitLanded(true);
            if (u.hasBattleUnitJumpSpeed()) u.RemoveBattleUnitJumpSpeed();
            u.ReplaceBattleUnitTimerJumpDelay(MoveEventTime(u, "dash_end").value_or(0.0f));
            logic.StopUnit(u);
        }
    }
};

/// A dash keeps in step with changes of the move speed rate.
class UnitJumpSpeedSystem final : public ComponentReactiveSystem {
public:
    explicit UnitJumpSpeedSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitMoveSpeedRate()) {}

protected:
    bool Keep(const BattleEntity& e) const override { return e.hasBattleUnitMoveSpeedRate() && e.hasBattleUnitJumpSpeed(); }
    void Apply(BattleEntity& u) override {
        const float rate = u.battleUnitMoveSpeedRate().Value;
        const auto jump = u.battleUnitJumpSpeed();
        u.ReplaceSpeed(jump.Speed * rate);
        if (u.hasAcceleration()) {
            const float duration = u.acceleration().Duration;
            u.ReplaceAcceleration((jump.Accel * rate) * rate, duration);
        }
    }
};

// ---- integration ----

class AccelSpeedSystem final : public GroupStepSystem {
public:
    explicit AccelSpeedSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::Speed(), &BattleMatcher::Acceleration()})) {}

protected:
    void Process(BattleEntity& e) override {
        const auto& a = e.acceleration();
        if (!(a.Duration > 0.0f)) return;
        const float dv = step_.Delta() * a.Accel;
        e.ReplaceSpeed(e.speed().Value + dv);
    }
};

class AirborneAccelYAxisSpeedSystem final : public GroupStepSystem {
public:
    explicit AirborneAccelYAxisSpeedSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::YAxisSpeed(), &BattleMatcher::AirborneAccel()})) {}

protected:
    void Process(BattleEntity& e) override {
        const auto& a = e.airborneAccel();
        if (!(a.Duration > 0.0f)) return;
        const float dv = step_.Delta() * a.Accel;
        e.ReplaceYAxisSpeed(e.yAxisSpeed().Value + dv);
    }
};

/// Moves every entity with a speed and a position, in every step: replacing the position
/// collects the entity again for the next step.
///
/// Most of the entities it moves are seen by no one else when their position changes: a replace
/// of a position reaches this system's own collector and the position event, and the event keeps
/// only entities with a position listener. So the position of an entity without a listener is
/// written in place, and the system keeps the entities it moved, in order, as its collector would
/// have kept them: the next run takes them first, then what the collector gathered meanwhile
/// (entities that entered, or whose speed or position someone else replaced), each once. Every
/// entity it holds is retained, as the collector retains. An entity moved in place that gets its
/// first position listener before the next run has its position replaced then, so that the
/// listener hears of it in the same step as it would have. The last position, which the mover
/// replaces for every entity it moves, is written in place while no handler would hear its
/// replace (the battle's own systems only read it).
class EntityMoveSystem final : public Ecs::IReactiveSystem {
public:
    explicit EntityMoveSystem(StepContext& step)
        : collector_(step.battle->CreateCollector(Ecs::Matcher::AllOf({&BattleMatcher::Speed(), &BattleMatcher::Position()}))),
          listened_(&step.battle->GetGroup(BattleMatcher::PositionListener())),
          step_(step) {
        listenedToken_ = listened_->OnEntityAdded.Add(
            [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { Listened(*static_cast<BattleEntity*>(e)); });
    }
    ~EntityMoveSystem() override {
        listened_->OnEntityAdded.Remove(listenedToken_);
        ForgetMoved();
    }

    void Activate() override { collector_->Activate(); }
    void Deactivate() override {
        collector_->Deactivate();
        ForgetMoved();
    }
    void Clear() override {
        collector_->ClearCollectedEntities();
        ForgetMoved();
    }
    // The moved entities are work the collector does not show: the tree always runs the system.
    Ecs::CollectorBase* trigger() override { return nullptr; }

    // Every entity's accessors inline (the compiler may leave them out of line in a unit this size).
    [[gnu::flatten]] void Execute() override {
        if (moved_.empty() && collector_->count() == 0) return;
        // Last run's entities come first and keep their holds for this run; those that left the
        // group let go once the marks are gone (a release may hand a destroyed entity back).
        for (const Moved& m : moved_) {
            if (Filter(*m.entity)) {
                batch_.push_back(m.entity);
            } else {
                dropped_.push_back(m.entity);
            }
        }
        for (std::size_t i = 0; i < collector_->count(); ++i) {
            BattleEntity* e = collector_->at(i);
            if (!WasMoved(*e) && Filter(*e)) {
                e->RetainCounted();
                batch_.push_back(e);
            }
        }
        ClearMarks();
        moved_.clear();
        for (BattleEntity* e : dropped_) e->ReleaseCounted();
        dropped_.clear();
        collector_->ClearCollectedEntities();
        if (batch_.empty()) return;
        // What Move did not hand on to the next run is let go, also when a handler fails.
        struct Release {
            std::vector<BattleEntity*>& batch;
            ~Release() {
                for (BattleEntity* e : batch) {
                    if (e != nullptr) e->ReleaseCounted();
                }
                batch.clear();
            }
        } release{batch_};
        Move(batch_);
    }

private:
    struct Moved {
        BattleEntity* entity;
        bool quiet;  // its position was written in place
    };

    static bool Filter(const BattleEntity& e) { return e.isEnabled() && e.hasSpeed() && e.hasPosition(); }

    // Moves the batch; an entity the next run takes first passes its hold on to the list of the
    // moved (its place in the batch is emptied).
    void Move(std::vector<BattleEntity*>& entities) {
        if (step_.ReadyToDeactivate()) return;
        const float dt = step_.Delta();
        BattleContext& battle = *step_.battle;
        const std::size_t n = entities.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + Systems::kPrefetchAhead < n) Systems::PrefetchEntity(entities[i + Systems::kPrefetchAhead]);
            // The records lie apart from their entities: the places of those of the entity one
            // nearer are asked for, and then the records of the entity half as far ahead
            // (whose places have arrived by then).
            if (i + Systems::kRecordSlotsAhead < n) {
                Systems::PrefetchRecordSlots<BattleComponentsLookup::OverrideSpeed, BattleComponentsLookup::Speed,
                                             BattleComponentsLookup::Position, BattleComponentsLookup::LastPosition,
                                             BattleComponentsLookup::YAxisSpeed>(entities[i + Systems::kRecordSlotsAhead]);
            }
            if (i + Systems::kPrefetchAhead / 2 < n) PrefetchRecords(*entities[i + Systems::kPrefetchAhead / 2]);
            BattleEntity* e = entities[i];
            const float v = e->hasOverrideSpeed() ? e->overrideSpeed().Value : e->speed().Value;
            const Vector2 old = e->position().Value;
            float y = old.y;
            if (e->hasYAxisSpeed()) {
                const float dy = dt * e->yAxisSpeed().Value;
                y = y + dy;
                if (e->hasAirborneAccel() && y < e->airborneAccel().StartYPos) y = e->airborneAccel().StartYPos;
            }
            const float dx = dt * v;
            // A replace of the last position that no handler hears is the record's write.
            if (e->isEnabled() && e->hasLastPosition() && battle.ReplaceUnheard(BattleComponentsLookup::LastPosition)) {
                e->lastPosition().Value = old;
            } else {
                e->ReplaceLastPosition(old);
            }
            // What the replace's handlers could have changed is looked at after it.
            const bool quiet = e->isEnabled() && e->hasSpeed() && e->hasPosition() && !e->hasPositionListener();
            if (quiet) {
                e->position().Value = Vector2{old.x + dx, y};
            } else {
                e->ReplacePosition(Vector2{old.x + dx, y});
            }
            // The collector would hold it again as long as it is a member of the group.
            if (e->isEnabled() && e->hasSpeed() && e->hasPosition() && Remember(*e, quiet)) entities[i] = nullptr;
        }
    }

    static void PrefetchRecords(const BattleEntity& e) {
        if (e.hasOverrideSpeed()) {
            __builtin_prefetch(&e.overrideSpeed());
        } else if (e.hasSpeed()) {
            __builtin_prefetch(&e.speed());
        }
        if (e.hasPosition()) __builtin_prefetch(&e.position());
        if (e.hasLastPosition()) __builtin_prefetch(&e.lastPosition());
        if (e.hasYAxisSpeed()) __builtin_prefetch(&e.yAxisSpeed());
    }

    // Marks the entity as moved, taking over the batch's hold on it; false when it was marked
    // already (the batch keeps its hold then).
    bool Remember(BattleEntity& e, bool quiet) {
        const std::uint32_t i = e.objectIndex();
        const std::size_t w = i >> 6;
        if (w >= movedBits_.size()) movedBits_.resize(w + 1, 0);
        const std::uint64_t bit = std::uint64_t{1} << (i & 63u);
        if ((movedBits_[w] & bit) != 0) return false;
        movedBits_[w] |= bit;
        moved_.push_back({&e, quiet});
        return true;
    }
    bool WasMoved(const BattleEntity& e) const {
        const std::uint32_t i = e.objectIndex();
        const std::size_t w = i >> 6;
        return w < movedBits_.size() && (movedBits_[w] >> (i & 63u) & 1u) != 0;
    }
    void ClearMarks() {
        for (const Moved& m : moved_) {
            const std::uint32_t i = m.entity->objectIndex();
            movedBits_[i >> 6] &= ~(std::uint64_t{1} << (i & 63u));
        }
    }
    void ForgetMoved() {
        ClearMarks();
        // Released after the marks are gone: a release may hand a destroyed entity back.
        for (const Moved& m : moved_) m.entity->ReleaseCounted();
        moved_.clear();
    }

    void Listened(BattleEntity& e) {
        if (!WasMoved(e)) return;
        for (Moved& m : moved_) {
            if (m.entity != &e || !m.quiet) continue;
            m.quiet = false;
            if (e.isEnabled() && e.hasPosition()) e.ReplacePosition(e.position().Value);
            return;
        }
    }

    std::unique_ptr<Ecs::Collector<BattleEntity>> collector_;
    Ecs::Group<BattleEntity>* listened_;
    Ecs::HandlerToken listenedToken_ = 0;
    StepContext& step_;
    // The entities moved in the last run, in order, each once (and marked by entity object).
    std::vector<Moved> moved_;
    std::vector<std::uint64_t> movedBits_;
    std::vector<BattleEntity*> batch_;
    std::vector<BattleEntity*> dropped_;
};

/// Followers take their leader's position in every step.
///
/// Most followers are auras: logic entities that nothing draws and that do not move on their
/// own. A replace of a position reaches the mover (entities with a speed) and the position
/// event (entities with a position listener); a follower with neither is seen by no one, so
/// its position is written in place, which is most of this system's work. Should such a
/// follower get its first position listener before this system runs again (a view binding to
/// it), its position is replaced then, so that the listener hears of it in the same step as it
/// would have.
class FollowPositionSystem final : public GroupStepSystem {
public:
    explicit FollowPositionSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::FollowPosition(), &BattleMatcher::Position()})),
          listened_(&step.battle->GetGroup(BattleMatcher::PositionListener())) {
        listenedToken_ = listened_->OnEntityAdded.Add(
            [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { Listened(*static_cast<BattleEntity*>(e)); });
    }
    ~FollowPositionSystem() override { listened_->OnEntityAdded.Remove(listenedToken_); }

    // The group's walk, which also asks ahead for the records each follower reads (they lie
    // apart from the entities): its own follow record and position.
    [[gnu::flatten]] void Execute() override {
        quiet_.clear();
        if (step_.ReadyToDeactivate()) return;
        group_->GetEntities(buffer_);
        const std::size_t n = buffer_.size();
        constexpr std::size_t kNear = Systems::kPrefetchAhead / 2;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + Systems::kPrefetchAhead < n) Systems::PrefetchEntity(buffer_[i + Systems::kPrefetchAhead]);
            if (i + Systems::kRecordSlotsAhead < n) {
                Systems::PrefetchRecordSlots<BattleComponentsLookup::FollowPosition, BattleComponentsLookup::Position>(
                    buffer_[i + Systems::kRecordSlotsAhead]);
            }
            if (i + kNear < n) {
                const BattleEntity& soon = *buffer_[i + kNear];
                if (soon.hasFollowPosition()) __builtin_prefetch(&soon.followPosition());
                if (soon.hasPosition()) __builtin_prefetch(&soon.position());
            }
            BattleEntity* e = buffer_[i];
            if (e->isEnabled()) Process(*e);
        }
        buffer_.clear();
    }

protected:
    void Process(BattleEntity& e) override {
        const BattleEntity* leader = Find(step_, e.followPosition().FollowEID);
        if (leader == nullptr || !leader->hasPosition()) return;
        const Vector2 at = leader->position().Value;
        if (!e.hasPositionListener() && !e.hasSpeed()) {
            e.position().Value = at;
            quiet_.push_back({&e, e.creationIndex()});
            return;
        }
        e.ReplacePosition(at);
    }

private:
    struct Quiet {
        BattleEntity* entity;
        int creationIndex;
    };

    void Listened(BattleEntity& e) {
        for (Quiet& q : quiet_) {
            if (q.entity != &e || q.creationIndex != e.creationIndex()) continue;
            q.entity = nullptr;
            if (e.isEnabled() && e.hasPosition()) e.ReplacePosition(e.position().Value);
            return;
        }
    }

    Ecs::Group<BattleEntity>* listened_;
    Ecs::HandlerToken listenedToken_ = 0;
    std::vector<BattleEntity*> buffer_;
    // The followers written in place since this system last ran.
    std::vector<Quiet> quiet_;
};

/// A grabbed unit rides on the grabbing missile until it is closer to the caster than the
/// skill's reach; from then on it stays where it is.
class GrabbedUnitPositionSystem final : public GroupStepSystem {
public:
    explicit GrabbedUnitPositionSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnitStatusGrabbed(), &BattleMatcher::Position()})) {}

protected:
    void Process(BattleEntity& u) override {
        const BattleEntity* missile = Find(step_, u.battleUnitStatusGrabbed().GrabberMissileEid);
        if (missile == nullptr || !missile->hasBattleAttackerInfo() || !missile->hasPosition()) return;
        const BattleEntity* caster = Find(step_, missile->battleAttackerInfo().Eid);
        if (caster == nullptr || !caster->hasPosition() || !caster->hasBattleActiveSkillCurrentID()) return;
        if (step_.gameData == nullptr) return;
        const auto* skill =
            step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(caster->battleActiveSkillCurrentID().Value);
        if (skill == nullptr) return;
        if (skill->valueC <= std::fabs(X(*caster) - X(u))) u.ReplacePosition(missile->position().Value);
    }
};

class UnitCameraPositionSystem final : public GroupStepSystem {
public:
    explicit UnitCameraPositionSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnitCameraPosition(), &BattleMatcher::Position(),
                                                     &BattleMatcher::BattleUnitSyncCameraPosition()})) {}

protected:
    void Process(BattleEntity& e) override { e.ReplaceBattleUnitCameraPosition(e.position().Value); }
};

// ---- limits ----

/// A slot-point unit that passed its slot within the last step is put on it and stopped.
class UnitSlotPointMoveLimitSystem final : public GroupStepSystem {
public:
    UnitSlotPointMoveLimitSystem(StepContext& step, UnitsEnv env)
        : GroupStepSystem(step, UnitsWith(BattleMatcher::BattleUnitCombatStateSlotPointMove()), false), slots_(step, std::move(env)) {}

protected:
    void Process(BattleEntity& u) override {
        if (u.battleTeam().Value != TeamType::User || !u.hasLastPosition()) return;
        const std::optional<float> slot = slots_.SlotX(u);
        if (!slot) return;
        const float last = u.lastPosition().Value.x;
        const float now = X(u);
        const bool passed = (now > last && last <= *slot && *slot <= now) || (now < last && now <= *slot && *slot <= last);
        if (!passed) return;
        u.ReplacePosition(Vector2{*slot, u.position().Value.y});
        step_.Logic().StopUnit(u);
    }

private:
    DefenceSlots slots_;
};

/// Units in combat stay between the outermost spawners (the field's walls), unless they broke
/// away.
class UnitPositionLimitSystem final : public Ecs::IExecuteSystem {
public:
    explicit UnitPositionLimitSystem(StepContext& step)
        : step_(step),
          spawners_(&step.battle->GetGroup(Ecs::Matcher::AllOf({&BattleMatcher::BattleUnitSpawner(), &BattleMatcher::Position()}))),
          units_(&step.battle->GetGroup(Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::Position()}))) {}

    void Execute() override {
        if (step_.ReadyToDeactivate() || spawners_->count() == 0) return;
        bool first = true;
        float left = 0.0f, right = 0.0f;
        for (const BattleEntity* s : *spawners_) {
            const float x = X(*s);
            if (first || x < left) left = x;
            if (first || x > right) right = x;
            first = false;
        }
        step_.Logic();  // a battle without its logic service fails here
        units_->GetEntities(buffer_);
        for (BattleEntity* u : buffer_) {
            if (!u->isEnabled() || u->hasBattleUnitStatusBreakaway() || !IsUnitInCombat(u)) continue;
            const Vector2 p = u->position().Value;
            if (p.x < left) {
                u->ReplacePosition(Vector2{left, p.y});
            } else if (p.x > right) {
                u->ReplacePosition(Vector2{right, p.y});
            }
        }
        buffer_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* spawners_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> buffer_;
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeUnitSpeedSystem(StepContext& step) {
    return std::make_unique<UnitSpeedSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeUnitSlotPointMoveSpeedSystem(StepContext& step, const UnitsEnv& env) {
    return std::make_unique<UnitSlotPointMoveSpeedSystem>(step, env);
}
std::unique_ptr<Ecs::ISystem> MakeUnitSteeringSystem(StepContext& step, const UnitsEnv& env) {
    return std::make_unique<UnitSteeringSystem>(step, env);
}
std::unique_ptr<Ecs::ISystem> MakeUnitJumpControlSystem(StepContext& step) {
    return std::make_unique<UnitJumpControlSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeUnitJumpSpeedSystem(StepContext& step) {
    return std::make_unique<UnitJumpSpeedSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAccelSpeedSystem(StepContext& step) {
    return std::make_unique<AccelSpeedSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAirborneAccelYAxisSpeedSystem(StepContext& step) {
    return std::make_unique<AirborneAccelYAxisSpeedSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeEntityMoveSystem(StepContext& step) {
    return std::make_unique<EntityMoveSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeFollowPositionSystem(StepContext& step) {
    return std::make_unique<FollowPositionSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeGrabbedUnitPositionSystem(StepContext& step) {
    return std::make_unique<GrabbedUnitPositionSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeUnitCameraPositionSystem(StepContext& step) {
    return std::make_unique<UnitCameraPositionSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeUnitSlotPointMoveLimitSystem(StepContext& step, const UnitsEnv& env) {
    return std::make_unique<UnitSlotPointMoveLimitSystem>(step, env);
}
std::unique_ptr<Ecs::ISystem> MakeUnitPositionLimitSystem(StepContext& step) {
    return std::make_unique<UnitPositionLimitSystem>(step);
}

}  // namespace Battle::Units
