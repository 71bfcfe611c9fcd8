#include "game/battle/systems/ActiveSkillSystems.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleModes.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/systems/CrowdControlSystems.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/monsters/MonsterSkillTable.h"
#include "platform/ecs/EntityIndex.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Systems {
namespace {

using GameEnums::ActiveSkillEffectType;
using GameEnums::AuraType;
using GameEnums::TeamType;

const Ecs::Matcher& TimerAndComponent(const Ecs::Matcher& other) {
    static std::vector<std::pair<const Ecs::Matcher*, std::unique_ptr<Ecs::Matcher>>> made;
    for (auto& [key, m] : made) {
        if (key == &other) return *m;
    }
    made.emplace_back(&other, std::make_unique<Ecs::Matcher>(Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &other})));
    return *made.back().second;
}

bool TimerDone(const BattleEntity& e) { return e.hasTimer() && e.timer().Value <= 0.0f; }

void BodyEffect(BattleContext& battle, std::int32_t owner, const char* effect) {
    battle.CreateEntity()->AddBattleViewUnitBodyEffect(owner, effect, effect,
                                                       ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, 3.0f);
}

class Reactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    Reactive(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e) && Accepts(*e); }
    virtual bool Accepts(const BattleEntity& e) const = 0;
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Run(logic, *e);
    }
    virtual void Run(LogicService& logic, BattleEntity& e) = 0;

    BattleEntity* InCombatUnit(LogicService& logic, std::int32_t eid) const {
        BattleEntity* u = step_.Entity(eid);
        return u != nullptr && logic.IsBtlUnitInCombat(u) ? u : nullptr;
    }
    // The next tick: the interval is added in place, so that this write does not collect the
    // instance again; the countdown moves it while it is above 0.
    void NextTick(BattleEntity& inst) const {
        inst.battleActiveSkillDotDuration().Value += step_.Constant("DOT_EFFECT_INTERVAL");
    }

    StepContext& step_;
    const Ecs::Matcher& trigger_;
};

// ---- over time ----

class DotDamageTrigger final : public Reactive {
public:
    explicit DotDamageTrigger(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleActiveSkillDotDamage() && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto dot = inst.battleActiveSkillDotDamage();
        BattleEntity* target = InCombatUnit(logic, dot.OwnerEID);
        if (target == nullptr) return;  // no tick: the timer stays at or below 0
        const float givenADf = dot.DotValue * dot.ADRate;
        const float givenAPf = dot.DotValue * dot.APRate;
        const std::int64_t givenAD = Math::FloorToLong(givenADf);
        const std::int64_t givenAP = Math::FloorToLong(givenAPf);
        const std::int64_t ad = logic.CalcFinalAttackDamage(*target, Math::ToFloat(givenAD), 1, false, dot.ADIgnoreDef,
                                                            dot.ADPene, dot.ADAmp);
        const std::int64_t ap = logic.CalcFinalAbilityPower(*target, Math::ToFloat(givenAP), 1, false, dot.APIgnoreDef,
                                                            dot.APPene, dot.APAmp);
        logic.CreateBattleProxyDamage(ad, ap, dot.AttackerUnitID, dot.AttackerUnitTeam, dot.OwnerEID, false, -1, false);
        NextTick(inst);
    }
};

class DotHealTrigger final : public Reactive {
public:
    explicit DotHealTrigger(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleActiveSkillDotHeal() && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& heal = inst.battleActiveSkillDotHeal();
        if (InCombatUnit(logic, heal.OwnerEID) == nullptr) return;
        step_.battle->CreateEntity()->AddBattleProxyHeal(heal.DotValue, heal.OwnerEID, heal.HealerUnitID);
        NextTick(inst);
    }
};

// The repeated cleansings differ by kind, cleansing and view event.
enum class Cleanse { Buff, Debuff, Bleed, Poison, Burn };

class DotRemoveTrigger final : public Reactive {
public:
    DotRemoveTrigger(StepContext& s, Cleanse kind) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()), kind_(kind) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return OwnerOf(e) >= 0 && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        BattleEntity* owner = InCombatUnit(logic, OwnerOf(inst));
        if (owner == nullptr) return;
        switch (kind_) {
            case Cleanse::Buff:
                if (logic.DispelUnit(*owner, true)) owner->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_REPEAT);
                break;
            case Cleanse::Debuff:
                if (logic.RecoveryUnitFor1Effect(*owner)) {
                    owner->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_REPEAT);
                }
                break;
            case Cleanse::Bleed:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_BLEED, GameEnums::RecoveryType::RECOVERY_DOT_DMG_BLEED);
                break;
            case Cleanse::Poison:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_POISON,
                        GameEnums::RecoveryType::RECOVERY_DOT_DMG_POISON);
                break;
            case Cleanse::Burn:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_BURN, GameEnums::RecoveryType::RECOVERY_DOT_DMG_BURN);
                break;
        }
        NextTick(inst);
    }

private:
    std::int32_t OwnerOf(const BattleEntity& e) const {
        switch (kind_) {
            case Cleanse::Buff: return e.hasBattleActiveSkillDotRemoveBuff() ? e.battleActiveSkillDotRemoveBuff().OwnerEID : -1;
            case Cleanse::Debuff:
                return e.hasBattleActiveSkillDotRemoveDebuff() ? e.battleActiveSkillDotRemoveDebuff().OwnerEID : -1;
            case Cleanse::Bleed:
                return e.hasBattleActiveSkillDotRemoveBleed() ? e.battleActiveSkillDotRemoveBleed().OwnerEID : -1;
            case Cleanse::Poison:
                return e.hasBattleActiveSkillDotRemovePoison() ? e.battleActiveSkillDotRemovePoison().OwnerEID : -1;
            case Cleanse::Burn: return e.hasBattleActiveSkillDotRemoveBurn() ? e.battleActiveSkillDotRemoveBurn().OwnerEID : -1;
        }
        return -1;
    }
    static void Recover(LogicService& logic, BattleEntity& owner, ActiveSkillEffectType type, GameEnums::RecoveryType view) {
        if (logic.RecoveryUnitDotDmg(owner, type)) owner.ReplaceBattleViewRecoveryHappened(view);
    }
    Cleanse kind_;
};

// ---- auras ----

// The units an aura walk can reach: the members of the units group in their order, each
// with its place in that order, indexed by x position (for the units an aura's radius spans)
// and by id (for the units holding an aura's instances). Built at the first aura of a walk and
// again whenever the group's members changed since; positions do not change while the auras
// apply and remove their effects. Each build knows how it differs from the one before: the
// members whose x changed (with both positions), or that the members themselves (or a
// member's team) changed.
class AuraRoster {
public:
    // The group as it is now; `stamp` counts the group's membership changes.
    void Refresh(const Ecs::Group<BattleEntity>& units, std::uint64_t stamp) {
        if (built_ && stamp == stamp_) return;
        const bool hadBuild = build_ != 0;
        built_ = true;
        stamp_ = stamp;
        previous_.swap(members_);
        previousXs_.swap(xs_);
        previousTeams_.swap(teams_);
        units.GetEntities(members_);
        byX_.clear();
        std::size_t slots = 16;
        while (slots < 2 * members_.size()) slots *= 2;
        byId_.assign(slots, IdSlot{});
        xs_.assign(members_.size(), kAbsent);
        teams_.assign(members_.size(), -1);
        for (std::uint32_t rank = 0; rank < members_.size(); ++rank) {
            BattleEntity* u = members_[rank];
            if (!u->isEnabled()) continue;
            FileId(u->id().Value, rank);
            if (u->hasBattleTeam()) teams_[rank] = static_cast<int>(u->battleTeam().Value);
            const float x = u->position().Value.x;
            xs_[rank] = x;
            if (x == x) byX_.push_back({x, rank});  // a NaN position is in no range
        }
        std::sort(byX_.begin(), byX_.end());
        // What changed since the last build.
        ++build_;
        moved_.clear();
        movedOdd_.clear();
        widestMove_ = 0.0;
        if (!hadBuild || members_ != previous_ || teams_ != previousTeams_) {
            reset_ = build_;
        } else {
            for (std::uint32_t rank = 0; rank < members_.size(); ++rank) {
                const float before = previousXs_[rank], after = xs_[rank];
                if (SameBits(before, after)) continue;
                if (before != before || after != after) {
                    movedOdd_.push_back({before, after});
                    continue;
                }
                const Move m{std::min(before, after), std::max(before, after), before, after};
                // The distance moved, with room for the rounding of the difference.
                const double span = static_cast<double>(m.high) - static_cast<double>(m.low);
                widestMove_ = std::isfinite(span) ? std::max(widestMove_, span * (1.0 + 1e-6))
                                                  : std::numeric_limits<double>::infinity();
                moved_.push_back(m);
            }
            std::sort(moved_.begin(), moved_.end(), [](const Move& a, const Move& b) { return a.high < b.high; });
        }
        previous_.clear();
    }
    // Starts a new walk: the members are read again before its first aura.
    void Invalidate() { built_ = false; }

    // Appends the places of the units whose x lies in [lo, hi] (the comparisons of the
    // walk's own range test) and that `take` accepts.
    template <class Take>
    void InRange(float lo, float hi, std::vector<std::uint32_t>& out, Take take) const {
        auto it = std::lower_bound(byX_.begin(), byX_.end(), lo,
                                   [](const std::pair<float, std::uint32_t>& s, float v) { return s.first < v; });
        for (; it != byX_.end() && it->first <= hi; ++it) {
            if (take(it->second, *members_[it->second])) out.push_back(it->second);
        }
    }
    // The place of the unit with that id, when it is a member.
    bool PlaceOf(std::int32_t id, std::uint32_t& place) const {
        if (byId_.empty()) return false;
        for (std::size_t at = SlotOf(id);; at = (at + 1) & (byId_.size() - 1)) {
            const IdSlot& slot = byId_[at];
            if (slot.place == kNoPlace) return false;
            if (slot.id == id) {
                place = slot.place;
                return true;
            }
        }
    }
    BattleEntity* At(std::uint32_t place) const { return members_[place]; }
    /// The x position of the (enabled) member at that place when the roster was built.
    float X(std::uint32_t place) const { return xs_[place]; }
    std::size_t size() const { return members_.size(); }

    /// Counts the builds; a build whose members differ from the previous build's is `reset()`.
    std::uint64_t build() const { return build_; }
    std::uint64_t reset() const { return reset_; }
    /// Whether a member that moved since the previous build entered or left [lo, hi].
    bool SomeoneCrossed(float lo, float hi) const {
        auto crossed = [lo, hi](float before, float after) {
            return (lo <= before && before <= hi) != (lo <= after && after <= hi);
        };
        for (const auto& [before, after] : movedOdd_) {
            if (crossed(before, after)) return true;
        }
        // A member that crossed has one end in the range: its greater end is at least lo and
        // its smaller end at most hi, so its greater end is at most hi plus the longest move.
        const double until = static_cast<double>(hi) + widestMove_;
        auto m = std::lower_bound(moved_.begin(), moved_.end(), lo, [](const Move& x, float v) { return x.high < v; });
        for (; m != moved_.end() && static_cast<double>(m->high) <= until; ++m) {
            if (crossed(m->before, m->after)) return true;
        }
        return false;
    }

private:
    // A disabled member has no position; it compares as a NaN of its own.
    static constexpr float kAbsent = -std::numeric_limits<float>::quiet_NaN();
    static bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

    bool built_ = false;
    std::uint64_t stamp_ = 0;
    std::uint64_t build_ = 0, reset_ = 0;
    std::vector<BattleEntity*> members_, previous_;
    std::vector<float> xs_, previousXs_;
    std::vector<int> teams_, previousTeams_;  // by place: the member's team (-1: none or disabled)
    std::vector<std::pair<float, std::uint32_t>> byX_;
    // The places of the enabled members by id: open addressing over a power-of-two table at
    // most half full; a member's id keeps the first place filed under it.
    struct IdSlot {
        std::int32_t id = 0;
        std::uint32_t place = 0xffffffffu;
    };
    static constexpr std::uint32_t kNoPlace = 0xffffffffu;
    std::size_t SlotOf(std::int32_t id) const {
        return (static_cast<std::uint32_t>(id) * 0x9E3779B1u) & (byId_.size() - 1);
    }
    void FileId(std::int32_t id, std::uint32_t place) {
        std::size_t at = SlotOf(id);
        while (byId_[at].place != kNoPlace) {
            if (byId_[at].id == id) return;
            at = (at + 1) & (byId_.size() - 1);
        }
        byId_[at] = IdSlot{id, place};
    }
    std::vector<IdSlot> byId_;
    // A member that moved since the previous build: its two positions, smaller and greater.
    struct Move {
        float low = 0.0f, high = 0.0f;
        float before = 0.0f, after = 0.0f;
    };
    std::vector<Move> moved_;  // by greater position; the members with no NaN position
    std::vector<std::pair<float, float>> movedOdd_;  // the others: before and after
    double widestMove_ = 0.0;  // no member of `moved_` moved further
};

// Each aura of the walk's type visits, in the units group's order, the units its visit can act
// on: those its range spans and those it has to take something back from. A visit of any
// other unit would do nothing, so none is made.
class AuraWalk : public Ecs::IExecuteSystem {
public:
    AuraWalk(StepContext& step, AuraType type)
        : step_(step),
          type_(type),
          auras_(&step.battle->GetGroup(BattleMatcher::BattleActiveSkillAura())),
          units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {
        auto counted = [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { ++unitsStamp_; };
        unitsAdded_ = units_->OnEntityAdded.Add(counted);
        unitsRemoved_ = units_->OnEntityRemoved.Add(counted);
        // The auras of the walk's type are counted, from their records as they come and go, so
        // that a walk with none of them reads no aura.
        for (const BattleEntity* aura : *auras_) Count(&aura->battleActiveSkillAura(), 1);
        using Ecs::GroupBase;
        using Ecs::IComponent;
        aurasAdded_ = auras_->OnEntityAdded.Add([this](GroupBase&, Ecs::Entity*, int, IComponent* c) { Count(c, 1); });
        aurasRemoved_ = auras_->OnEntityRemoved.Add([this](GroupBase&, Ecs::Entity*, int, IComponent* c) { Count(c, -1); });
        aurasUpdated_ = auras_->OnEntityUpdated.Add([this](GroupBase&, Ecs::Entity*, int, IComponent* previous, IComponent* next) {
            Count(previous, -1);
            Count(next, 1);
        });
    }
    ~AuraWalk() override {
        units_->OnEntityAdded.Remove(unitsAdded_);
        units_->OnEntityRemoved.Remove(unitsRemoved_);
        auras_->OnEntityAdded.Remove(aurasAdded_);
        auras_->OnEntityRemoved.Remove(aurasRemoved_);
        auras_->OnEntityUpdated.Remove(aurasUpdated_);
    }

    void Execute() override {
        if (auras_->count() == 0) return;
        LogicService& logic = step_.Logic();
        if (ofType_ == 0) return;
        auras_->GetEntities(auraCopy_);
        BeginWalk(auraCopy_);
        roster_.Invalidate();
        for (std::size_t slot = 0; slot < auraCopy_.size(); ++slot) {
            // Most auras of a walk are of the other type and passed by after a look at the
            // entity and its aura record, which lie apart: the walk asks for the entity far
            // ahead and, for the aura half as far ahead (its entity has arrived by then), for
            // the record. Only hints: what is visited stays the same.
            if (slot + kFar < auraCopy_.size()) __builtin_prefetch(auraCopy_[slot + kFar]);
            if (slot + kNear < auraCopy_.size()) {
                const BattleEntity* soon = auraCopy_[slot + kNear];
                if (soon->hasBattleActiveSkillAura()) __builtin_prefetch(&soon->battleActiveSkillAura());
            }
            BattleEntity* aura = auraCopy_[slot];
            if (!aura->isEnabled() || !aura->hasBattleActiveSkillAura() || aura->battleActiveSkillAura().Type != type_) {
                continue;
            }
            const BattleEntity* owner = step_.Entity(aura->battleActiveSkillAura().OwnerEID);
            const bool snapshot = aura->hasBattleAttackerInfo();
            if (!snapshot && (owner == nullptr || !IsUnitInCombat(owner))) continue;  // idle this step
            roster_.Refresh(*units_, unitsStamp_);
            if (owner != nullptr && snapshot) owner = nullptr;
            if (Quiet(logic, slot, *aura, owner)) continue;
            BeginVisits(slot, *aura);
            places_.clear();
            Reach(logic, slot, *aura, owner);
            std::sort(places_.begin(), places_.end());
            places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
            for (const std::uint32_t place : places_) {
                BattleEntity* unit = roster_.At(place);
                if (unit->isEnabled()) Visit(logic, *aura, owner, *unit, place);
            }
            EndVisits(slot, *aura, owner);
        }
        auraCopy_.clear();
        sidesUsed_ = 0;
    }

protected:
    /// Called once a walk, with the auras it walks in their order (an aura's slot is its place
    /// in that list).
    virtual void BeginWalk(const std::vector<BattleEntity*>&) {}
    /// Whether the aura may skip its visits: they would do nothing.
    virtual bool Quiet(LogicService&, std::size_t, const BattleEntity&, const BattleEntity*) { return false; }
    /// Called before an aura visits the units, once the roster is current (a walk may look up
    /// what it needs once there).
    virtual void BeginVisits(std::size_t, BattleEntity&) {}
    /// Adds to `places_` the places (in the roster) of every unit whose visit can act.
    virtual void Reach(LogicService& logic, std::size_t slot, BattleEntity& aura, const BattleEntity* owner) = 0;
    /// Visits the unit at that place of the roster.
    virtual void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
                       std::uint32_t place) = 0;
    /// Called after an aura's visits.
    virtual void EndVisits(std::size_t, const BattleEntity&, const BattleEntity*) {}

    /// Whether the effect set offers anything to a unit of the aura's own side and of the other
    /// side; looked up once per set and walk.
    std::pair<bool, bool> SidesOf(LogicService& logic, const std::string& set) {
        for (std::size_t i = 0; i < sidesUsed_; ++i) {
            if (sides_[i].set == set) return {sides_[i].own, sides_[i].other};
        }
        if (sidesUsed_ == sides_.size()) sides_.emplace_back();
        SetSides& s = sides_[sidesUsed_++];
        s.set = set;  // into the storage of an earlier walk's text
        s.own = logic.SetOffersSide(set, true);
        s.other = logic.SetOffersSide(set, false);
        return {s.own, s.other};
    }
    /// Whether the member at that place stands in the aura's range (by its x in the roster).
    bool PlaceInRange(const BattleEntity& aura, std::uint32_t place) const {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        const float ux = roster_.X(place);
        return x - r <= ux && ux <= x + r;
    }

    /// The units the aura's range spans, as far as `take` accepts them.
    template <class Take>
    void ReachInRange(const BattleEntity& aura, Take take) {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        roster_.InRange(x - r, x + r, places_, take);
    }

    static bool InRange(const BattleEntity& aura, const BattleEntity& unit) {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        const float ux = unit.position().Value.x;
        return x - r <= ux && ux <= x + r;
    }
    static bool FromAura(const BattleEntity& inst, std::int32_t auraId) {
        return inst.hasBattleAuraEid() && inst.battleAuraEid().Value == auraId;
    }
    void Apply(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit) {
        const std::string& set = aura.battleActiveSkillAura().EffectSetID;
        const float bonus = aura.hasBattleActiveSkillBonus() ? aura.battleActiveSkillBonus().Value : 0.0f;
        if (owner != nullptr) {
            logic.ActivateActiveSkillBuffs(set, *owner, unit, aura.id().Value, bonus);
        } else {
            logic.ActivateActiveSkillBuffs(set, aura.battleAttackerInfo(), unit, aura.id().Value, bonus);
        }
    }

    // How far ahead the walk over the auras asks for an aura's entity, and for its record.
    static constexpr std::size_t kFar = 8;
    static constexpr std::size_t kNear = kFar / 2;

    StepContext& step_;
    AuraType type_;
    Ecs::Group<BattleEntity>* auras_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> auraCopy_;
    AuraRoster roster_;
    std::vector<std::uint32_t> places_;

private:
    struct SetSides {
        std::string set;
        bool own = false, other = false;
    };
    std::vector<SetSides> sides_;  // the first `sidesUsed_` are this walk's; the others keep their storage
    std::size_t sidesUsed_ = 0;
    // An aura record of the group came (+1) or went (-1).
    void Count(const Ecs::IComponent* record, int delta) {
        const auto* aura = static_cast<const Battle::ActiveSkill::AuraComponent*>(record);
        if (aura != nullptr && aura->Type == type_) ofType_ += delta;
    }

    std::uint64_t unitsStamp_ = 0;  // counts the units group's membership changes
    long ofType_ = 0;  // the auras of the group of this walk's type
    Ecs::HandlerToken unitsAdded_{}, unitsRemoved_{}, aurasAdded_{}, aurasRemoved_{}, aurasUpdated_{};
};

class AuraTypeAura final : public AuraWalk {
public:
    explicit AuraTypeAura(StepContext& s) : AuraWalk(s, AuraType::Aura) {
        // Every change of an aura's instances (one made, ended, or its record replaced) tells
        // which aura's list of holders is out of date.
        using Ecs::Entity;
        using Ecs::GroupBase;
        using Ecs::IComponent;
        for (const int kind : {BattleComponentsLookup::BattleActiveSkillBuffDebuffInst,
                               BattleComponentsLookup::BattleActiveSkillDotHeal,
                               BattleComponentsLookup::BattleActiveSkillDotDamage}) {
            Ecs::Group<BattleEntity>& g =
                s.battle->GetGroup(Ecs::Matcher::AllOf({BattleComponentsLookup::BattleAuraEid, kind}));
            auto changed = [this](GroupBase&, Entity* e, int index, IComponent* c) { Changed(*e, index, c); };
            tokens_.push_back({&g, g.OnEntityAdded.Add(changed), g.OnEntityRemoved.Add(changed),
                               g.OnEntityUpdated.Add([this](GroupBase&, Entity* e, int index, IComponent* previous,
                                                            IComponent* next) {
                                   Changed(*e, index, previous);
                                   Changed(*e, index, next);
                               })});
        }
        // An aura whose own record is replaced is looked at afresh.
        auraUpdated_ = auras_->OnEntityUpdated.Add([this](GroupBase&, Entity* e, int, IComponent*, IComponent*) {
            const auto& aura = static_cast<const BattleEntity&>(*e);
            if (State* st = aura.hasId() ? Find(aura.id().Value) : nullptr) Forget(*st);
        });
        // The walk's own buffers start with room for a field's worth of units.
        held_.reserve(64);
        refused_.reserve(64);
        known_.reserve(64);
    }
    ~AuraTypeAura() override {
        for (const Watch& w : tokens_) {
            w.group->OnEntityAdded.Remove(w.added);
            w.group->OnEntityRemoved.Remove(w.removed);
            w.group->OnEntityUpdated.Remove(w.updated);
        }
        auras_->OnEntityUpdated.Remove(auraUpdated_);
    }

protected:
    // Each aura of the group keeps a state from walk to walk, found by its place in the walk
    // (the group keeps its members' order, so the previous walk's states line up with this
    // one's) and, for the changes of its instances, by the aura's id through a table.
    void BeginWalk(const std::vector<BattleEntity*>& auras) override {
        previous_.swap(order_);
        order_.clear();
        std::size_t cursor = 0;
        for (const BattleEntity* aura : auras) {
            // Matched by the entity's creation index (a pooled entity made again has a new one).
            const int entity = aura->creationIndex();
            std::size_t k = cursor;
            while (k < previous_.size() && states_[previous_[k]].entity != entity) ++k;
            if (k < previous_.size()) {
                // The states passed over belong to auras that left the group.
                free_.insert(free_.end(), previous_.begin() + static_cast<std::ptrdiff_t>(cursor),
                             previous_.begin() + static_cast<std::ptrdiff_t>(k));
                order_.push_back(previous_[k]);
                cursor = k + 1;
            } else {
                order_.push_back(NewState(*aura));
            }
        }
        free_.insert(free_.end(), previous_.begin() + static_cast<std::ptrdiff_t>(cursor), previous_.end());
        previous_.clear();
        Index();
    }
    // An aura's visits do nothing again when they did nothing last walk and nothing they read
    // has changed since: its own position, radius and side, its holders, the units (the same
    // members, none of which entered or left its range) and, for each unit its application
    // was refused for, what refused it.
    bool Quiet(LogicService& logic, std::size_t slot, const BattleEntity& aura, const BattleEntity* owner) override {
        State& st = states_[order_[slot]];
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        if (!st.quiet || st.aura == kNoId || !st.holdersCurrent || st.build + 1 != roster_.build() || roster_.reset() == roster_.build() ||
            !SameBits(st.x, x) || !SameBits(st.r, r) || st.team != TeamOf(aura, owner) ||
            roster_.SomeoneCrossed(x - r, x + r)) {
            return false;
        }
        for (const std::uint32_t place : st.refused) {
            const BattleEntity& unit = *roster_.At(place);
            if (IsUnitInCombat(&unit) && !unit.hasBattleUnitStatusNontargetable()) return false;
        }
        st.build = roster_.build();
        return true;
    }
    // The units holding a buff or debuff, heal-over-time or damage-over-time instance of the
    // aura, found through the index of instances by aura id and kept until an instance of the
    // aura changes (each unit's own instances are only walked when it left the range and has
    // some of the aura's to lose). What one unit gets or loses touches only that unit's
    // instances.
    void BeginVisits(std::size_t slot, BattleEntity& aura) override {
        // Each holder that is a member of the roster is marked at its place, with a mark of this
        // aura's own, so that whether a unit holds something is one look.
        if (++mark_ == 0) {
            marks_.assign(marks_.size(), 0);
            mark_ = 1;
        }
        if (marks_.size() < roster_.size()) marks_.resize(roster_.size(), 0);
        held_.clear();
        acted_ = false;
        refused_.clear();
        auto hold = [this](std::int32_t owner) {
            std::uint32_t place = 0;
            if (!roster_.PlaceOf(owner, place) || marks_[place] == mark_) return;
            marks_[place] = mark_;
            held_.push_back(place);
        };
        State& h = states_[order_[slot]];
        if (!h.holdersCurrent) {
            h.owners.clear();
            const auto& insts = ContextsExtensions::GetEntitiesWithBattleAuraEid(*step_.battle, aura.id().Value);
            Room(h.owners, insts.size(), longestOwners_);
            for (const BattleEntity* inst : insts) {
                if (inst->hasBattleActiveSkillBuffDebuffInst()) h.owners.push_back(inst->battleActiveSkillBuffDebuffInst().OwnerEID);
                if (inst->hasBattleActiveSkillDotHeal()) h.owners.push_back(inst->battleActiveSkillDotHeal().OwnerEID);
                if (inst->hasBattleActiveSkillDotDamage()) h.owners.push_back(inst->battleActiveSkillDotDamage().OwnerEID);
            }
            h.holdersCurrent = true;
        }
        for (const std::int32_t owner : h.owners) hold(owner);
    }
    // A unit in range that holds nothing of the aura gets its set, when the set has something
    // for the unit's side (the application refuses a unit of a side it has nothing for); a
    // holder out of range loses what it holds.
    void Reach(LogicService& logic, std::size_t slot, BattleEntity& aura, const BattleEntity* owner) override {
        const GameEnums::TeamType team = TeamOf(aura, owner);
        State& st = states_[order_[slot]];
        if (!st.sidesKnown) {
            std::tie(st.toOwnSide, st.toOtherSide) = SidesOf(logic, aura.battleActiveSkillAura().EffectSetID);
            st.sidesKnown = true;
        }
        const bool toOwnSide = st.toOwnSide, toOtherSide = st.toOtherSide;
        if (toOwnSide || toOtherSide) {
            const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
            roster_.InRange(x - r, x + r, places_, [&](std::uint32_t place, const BattleEntity& unit) {
                return marks_[place] != mark_ && (unit.battleTeam().Value == team ? toOwnSide : toOtherSide);
            });
        }
        for (const std::uint32_t place : held_) {
            if (!PlaceInRange(aura, place)) places_.push_back(place);
        }
    }
    void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
               std::uint32_t place) override {
        const std::int32_t uid = unit.id().Value;
        const bool holds = marks_[place] == mark_;
        if (InRange(aura, unit)) {
            if (holds) return;
            // The application would refuse a unit out of combat or that cannot be targeted
            // before anything else; such a visit does nothing.
            if (!IsUnitInCombat(&unit) || unit.hasBattleUnitStatusNontargetable()) {
                refused_.push_back(place);
                return;
            }
            acted_ = true;
            Apply(logic, aura, owner, unit);
            return;
        }
        if (!holds) return;
        acted_ = true;
        const std::int32_t auraId = aura.id().Value;
        known_.clear();
        for (const OwnerIndexT* index : ownerIndices()) {
            const std::vector<BattleEntity*>& list = index->GetEntities(uid);
            known_.insert(known_.end(), list.begin(), list.end());
        }
        for (BattleEntity* inst : known_) {
            if (inst->isEnabled() && FromAura(*inst, auraId)) logic.RemoveSkillBuffInstE(*inst);
        }
        known_.clear();
    }
    void EndVisits(std::size_t slot, const BattleEntity& aura, const BattleEntity* owner) override {
        State& st = states_[order_[slot]];
        st.quiet = !acted_;
        Room(st.refused, refused_.size(), longestRefused_);
        st.refused.assign(refused_.begin(), refused_.end());
        st.build = roster_.build();
        st.x = aura.position().Value.x;
        st.r = aura.battleActiveSkillAura().Radius;
        st.team = TeamOf(aura, owner);
    }

private:
    using OwnerIndexT = Ecs::EntityIndex<BattleEntity, std::int32_t>;
    static constexpr std::int32_t kNoId = std::numeric_limits<std::int32_t>::min();

    static bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
    static GameEnums::TeamType TeamOf(const BattleEntity& aura, const BattleEntity* owner) {
        return owner != nullptr ? owner->battleTeam().Value : aura.battleAttackerInfo().Team;
    }

    // The owner indices of the instance kinds an aura gives, looked up once.
    const std::array<const OwnerIndexT*, 3>& ownerIndices() {
        if (indices_[0] == nullptr) {
            auto index = [this](std::string_view name) {
                return &static_cast<const OwnerIndexT&>(step_.battle->GetEntityIndex(name));
            };
            indices_ = {index("BattleActiveSkillBuffDebuffInst"), index("BattleActiveSkillDotHeal"),
                        index("BattleActiveSkillDotDamage")};
        }
        return indices_;
    }

    // What one aura keeps between walks.
    struct State {
        int entity = 0;  // the aura entity's creation index
        std::int32_t aura = 0;  // its id
        // The owners of the aura's instances (a unit once per instance it holds), current while
        // no instance of the aura changed since they were looked up.
        bool holdersCurrent = false;
        std::vector<std::int32_t> owners;
        // Whether its set offers anything to its own side and to the other.
        bool sidesKnown = false, toOwnSide = false, toOtherSide = false;
        // Its last visits did nothing (at most refused the units of `refused`, by their places),
        // at that roster build, position, radius and side.
        bool quiet = false;
        std::vector<std::uint32_t> refused;
        std::uint64_t build = 0;
        float x = 0, r = 0;
        GameEnums::TeamType team{};
    };

    // States pass from aura to aura, so a state's list that is too short grows at once to the
    // longest such list yet (and at least 16): each state grows a few times over the battle,
    // not at each longer list it meets.
    template <class V>
    static void Room(std::vector<V>& list, std::size_t need, std::size_t& longest) {
        longest = std::max(longest, need);
        if (list.capacity() < need) list.reserve(std::max({longest, list.capacity() * 2, std::size_t{16}}));
    }

    std::uint32_t NewState(const BattleEntity& aura) {
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<std::uint32_t>(states_.size());
            states_.emplace_back();
        }
        State& st = states_[i];
        st.entity = aura.creationIndex();
        // An aura without an id (none of a battle's) hears of no change: it is never quiet.
        st.aura = aura.hasId() ? aura.id().Value : kNoId;
        Forget(st);
        st.owners.clear();  // keeps its storage
        return i;
    }
    static void Forget(State& st) {
        st.holdersCurrent = false;
        st.sidesKnown = false;
        st.quiet = false;
    }

    // The table from aura id to state: open addressing over a power-of-two table of state
    // numbers + 1, rebuilt every walk from this walk's states.
    void Index() {
        std::size_t want = 64;
        while (want < 2 * order_.size()) want *= 2;
        table_.assign(want, 0);
        for (const std::uint32_t i : order_) {
            std::size_t at = Hash(states_[i].aura);
            while (table_[at] != 0) at = (at + 1) & (table_.size() - 1);
            table_[at] = i + 1;
        }
    }
    std::size_t Hash(std::int32_t id) const {
        return (static_cast<std::uint32_t>(id) * 0x9E3779B1u) & (table_.size() - 1);
    }
    State* Find(std::int32_t id) {
        if (table_.empty() || id == kNoId) return nullptr;
        for (std::size_t at = Hash(id); table_[at] != 0; at = (at + 1) & (table_.size() - 1)) {
            State& st = states_[table_[at] - 1];
            if (st.aura == id) return &st;
        }
        return nullptr;
    }

    // An instance of an aura was made, ended or replaced: `record` is the record of `index`
    // that changed (the aura id's own record when that one changed).
    void Changed(Ecs::Entity& e, int index, Ecs::IComponent* record) {
        const auto& inst = static_cast<const BattleEntity&>(e);
        std::int32_t auraId = 0;
        if (index == BattleComponentsLookup::BattleAuraEid && record != nullptr) {
            auraId = static_cast<const Battle::AuraEidComponent*>(record)->Value;
        } else if (inst.hasBattleAuraEid()) {
            auraId = inst.battleAuraEid().Value;
        } else {
            return;
        }
        // An aura not yet walked has no state: it looks its holders up at its first walk.
        if (State* st = Find(auraId)) {
            st->holdersCurrent = false;
            st->quiet = false;
        }
    }
    struct Watch {
        Ecs::Group<BattleEntity>* group;
        Ecs::HandlerToken added, removed, updated;
    };
    std::vector<Watch> tokens_;
    Ecs::HandlerToken auraUpdated_{};
    std::vector<State> states_;
    std::vector<std::uint32_t> order_, previous_, free_;  // order_: the state of each slot
    std::vector<std::uint32_t> table_;
    std::vector<BattleEntity*> known_;
    std::vector<std::uint32_t> marks_;  // by place: the mark of the last aura whose instance the unit holds
    std::uint32_t mark_ = 0;
    std::size_t longestOwners_ = 0, longestRefused_ = 0;
    std::vector<std::uint32_t> held_;  // the places of this aura's holders
    bool acted_ = false;  // some visit of this aura applied or took back
    std::vector<std::uint32_t> refused_;  // the places its visits refused
    std::array<const OwnerIndexT*, 3> indices_{};
};

class BuffAssignByBuffGenTypeAura final : public AuraWalk {
public:
    explicit BuffAssignByBuffGenTypeAura(StepContext& s) : AuraWalk(s, AuraType::BuffGen) {}

protected:
    // Only a unit in range can be reached (on either side: the unit lists the aura before the
    // set is offered).
    void Reach(LogicService&, std::size_t, BattleEntity& aura, const BattleEntity*) override {
        ReachInRange(aura, [](std::uint32_t, const BattleEntity&) { return true; });
    }
    void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
               std::uint32_t) override {
        if (!InRange(aura, unit)) return;
        const std::int32_t uid = unit.id().Value, auraId = aura.id().Value;
        // The unit's list of auras that reached it is read first: once reached, it is skipped
        // whatever else it holds.
        const bool listed = unit.hasBattleUnitAffectedAuraEids() &&
                            Contains(unit.battleUnitAffectedAuraEids().List, auraId);
        if (listed) return;
        auto fromThis = [&](const std::vector<BattleEntity*>& list) {
            return std::any_of(list.begin(), list.end(), [&](BattleEntity* i) { return FromAura(*i, auraId); });
        };
        if (fromThis(ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(*step_.battle, uid)) ||
            fromThis(ContextsExtensions::GetEntitiesWithBattleShieldInst(*step_.battle, uid))) {
            return;
        }
        // The passive-effect instances that apply to the unit: its own and its team's.
        auto activeFromThis = [&](const std::vector<BattleEntity*>& list) {
            return std::any_of(list.begin(), list.end(), [&](BattleEntity* i) {
                return i->hasBattleUnitPassiveEffectActiveType() && FromAura(*i, auraId);
            });
        };
        if (activeFromThis(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*step_.battle, uid)) ||
            activeFromThis(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(
                *step_.battle, unit.battleTeam().Value))) {
            return;
        }
        std::vector<std::int32_t> affected =
            unit.hasBattleUnitAffectedAuraEids() ? unit.battleUnitAffectedAuraEids().List : std::vector<std::int32_t>{};
        affected.push_back(auraId);
        unit.ReplaceBattleUnitAffectedAuraEids(std::move(affected));
        Apply(logic, aura, owner, unit);
    }

private:
    static bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

class AuraRemove final : public Reactive {
public:
    explicit AuraRemove(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillAura())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService&, BattleEntity& aura) override { aura.isBattleDestroyed(true); }
};

class AuraTypeAuraRemoved final : public Reactive {
public:
    explicit AuraTypeAuraRemoved(StepContext& s) : Reactive(s, BattleMatcher::BattleDestroyed()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.hasBattleActiveSkillAura() && e.isBattleDestroyed(); }
    void Run(LogicService& logic, BattleEntity& aura) override {
        ids_.clear();
        for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAuraEid(*step_.battle, aura.id().Value)) {
            if (!e->hasBattleShieldInst()) ids_.push_back(e->id().Value);  // shields run out on their own
        }
        for (std::int32_t id : ids_) {
            if (BattleEntity* inst = step_.Entity(id)) logic.RemoveSkillBuffInstE(*inst);
        }
        ids_.clear();
    }

private:
    std::vector<std::int32_t> ids_;
};

// ---- ends of effect instances ----

class DmgRestoreFinished final : public Reactive {
public:
    explicit DmgRestoreFinished(StepContext& s)
        : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillDmgRestore())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& r = inst.battleActiveSkillDmgRestore();
        const std::int64_t accum = inst.hasBattleActiveSkillAccumHP() ? inst.battleActiveSkillAccumHP().Value : 0;
        const std::int64_t amount = Math::FloatMulti(accum, r.Value / 100.0f);
        BattleEntity* owner = InCombatUnit(logic, r.OwnerEID);
        if (amount < 1 || owner == nullptr) return;
        const auto* gd = owner->hasBattleGDUnit() ? owner->battleGDUnit().GDUnit : nullptr;
        step_.battle->CreateEntity()->AddBattleProxyHeal(amount, r.OwnerEID, gd != nullptr ? gd->id : std::string());
        BodyEffect(*step_.battle, r.OwnerEID, "heal_1");
    }
};

class DmgAccFinished final : public Reactive {
public:
    explicit DmgAccFinished(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillDmgAcc())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& a = inst.battleActiveSkillDmgAcc();
        const std::int64_t accum = inst.hasBattleActiveSkillAccumHP() ? inst.battleActiveSkillAccumHP().Value : 0;
        const std::int64_t amount = Math::FloatMulti(accum, a.Value / 100.0f);
        if (amount < 1) return;
        logic.CreateBattleProxyDamage(amount, 0, "DMG_ACC", TeamType::User, a.OwnerEID, false, -1, false);
    }
};

class ActiveSkillBuffRemove final : public Reactive {
public:
    explicit ActiveSkillBuffRemove(StepContext& s)
        : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillEffectInst())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override { logic.RemoveSkillBuffInstE(inst); }
};

// ---- cooltimes ----

class CooltimeReset final : public Reactive {
public:
    explicit CooltimeReset(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleUnitCooltimeReset())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& request) override {
        request.isBattleDestroyed(true);
        const auto r = request.battleUnitCooltimeReset();
        BattleEntity* unit = InCombatUnit(logic, r.UnitEid);
        if (unit == nullptr) return;
        const auto* gd = unit->hasBattleGDUnit() ? unit->battleGDUnit().GDUnit : nullptr;
        if (gd != nullptr && gd->IsMonTypeBossOrElite()) return;
        const float full = unit->battleFinalStatCooltime().Value;
        const float share = full * r.Value;
        unit->ReplaceBattleActiveSkillCooltime(Math::Min(full, share / 100.0f));
        if (r.WithEffect) BodyEffect(*step_.battle, r.UnitEid, r.IsEnemyEffect ? "damage_hypnosis_000" : "damage_hypnosis_002");
        BodyEffect(*step_.battle, r.UnitEid, r.IsEnemyEffect ? "BE/DEBUFF_COOL" : "BE/BUFF_COOL");
    }
};

class CooltimeResetFlagRemove final : public Reactive {
public:
    explicit CooltimeResetFlagRemove(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillCooltime()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.battleActiveSkillCooltime().Value <= 0.0f; }
    void Run(LogicService&, BattleEntity& unit) override { unit.isBattleUnitAtkCooltimeResetOn(false); }
};

}  // namespace

// ---- the skills' shared part ----

namespace {
// The dispatch of the feature whose skill systems are being built.
thread_local const std::shared_ptr<SkillTriggerDispatch>* building = nullptr;
}  // namespace

SkillTriggerDispatch::SkillTriggerDispatch(BattleContext& battle)
    : TriggerDispatch(battle, BattleMatcher::BattleTimerPreSkillDelay()) {}

std::size_t SkillTriggerDispatch::Register(const std::vector<std::string>& skillIds) {
    const std::size_t slot = AddSlot();
    for (const std::string& id : skillIds) {
        const auto [it, made] = routeOf_.try_emplace(id, static_cast<std::int32_t>(routes_.size()));
        if (made) routes_.emplace_back();
        routes_[static_cast<std::size_t>(it->second)].push_back(slot);
    }
    // A new system may give a skill id its first route: what was memoized is forgotten.
    memo_.clear();
    return slot;
}

std::int32_t SkillTriggerDispatch::RouteOf(const BattleEntity& e) const {
    const auto route = routeOf_.find(e.battleActiveSkillTriggered().SkillID);
    return route != routeOf_.end() ? route->second : kUncastRoute;
}

void SkillTriggerDispatch::Route(BattleEntity* e) {
    if (!e->hasBattleActiveSkillTriggered()) return;  // no skill system would keep it
    const std::size_t object = e->objectIndex();
    if (object >= memo_.size()) memo_.resize(object + 1);
    Memo& memo = memo_[object];
    if (memo.creation != e->creationIndex()) memo = Memo{e->creationIndex(), RouteOf(*e)};
    if (memo.route != kUncastRoute) {
        for (const std::size_t slot : routes_[static_cast<std::size_t>(memo.route)]) Queue(slot, e);
    } else if (uncast_ < SlotCount()) {
        Queue(uncast_, e);
    }
}

std::vector<BattleEntity*>& SkillTriggerDispatch::Take(std::size_t slot) {
    return TakeRouted(slot, [this](BattleEntity* e) { Route(e); });
}

ActiveSkillSystemBase::ActiveSkillSystemBase(StepContext& step, std::string categoryID)
    // The skill systems of one feature share the feature's dispatch; one built on its own has its own.
    : DispatchedTriggerSystem(building != nullptr ? *building : std::make_shared<SkillTriggerDispatch>(*step.battle)),
      step_(step),
      _units(&step.battle->GetGroup(BattleMatcher::BattleUnit())),
      _categoryID(std::move(categoryID)),
      _battleName(step.battleName),
      _proxyPauseEs(&step.manager->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill())) {
    step.castSkillCategories.insert(_categoryID);
    std::vector<std::string> ids;
    if (step.gameData != nullptr) {
        for (const auto* row : step.gameData->GetList<GameData::JsonObject::UnitActiveSkill>()) {
            if (row->categoryID != _categoryID) continue;
            if (_gdSkillDic.emplace(row->id, row).second) {
                ids.push_back(row->id);
            } else {
                // A second row of the same id in one category is a data error: it is refused.
                ZR::Log::Error("The skill category " + _categoryID + " has the row " + row->id +
                               " twice: the first is kept");
            }
        }
    }
    slot_ = dispatch().Register(ids);
}

void ActiveSkillSystemBase::TakeUncastSkills() { dispatch().TakeUncast(slot_); }

bool ActiveSkillSystemBase::IsOwnerValid(const BattleEntity* owner) const {
    if (owner == nullptr) return false;
    LogicService& logic = step_.Logic();
    return logic.IsBtlUnitInCombat(owner) && !logic.IsBtlUnitDisabled(*owner);
}

bool ActiveSkillSystemBase::Filter(BattleEntity* e) {
    // The dispatch queues a trigger only for the systems of its skill id (or, for a skill that
    // no system casts, for the one that takes those), and a trigger's skill id never changes.
    if (!e->isEnabled() || !e->hasBattleActiveSkillTriggered()) return false;
    return e->hasBattleTimerPreSkillDelay() && e->battleTimerPreSkillDelay().Value <= 0.0f && !e->isBattleDestroyed();
}

void ActiveSkillSystemBase::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    for (BattleEntity* trigger : triggers) {
        const std::int32_t ownerId = trigger->battleActiveSkillTriggered().OwnerEID;
        // A caster that is gone loses its skill, but the request that ends its pause is still
        // made: the battle would otherwise stay paused for it.
        BattleEntity* owner = step_.Entity(ownerId);
        bool pending = false;
        for (BattleManagerEntity* p : *_proxyPauseEs) {
            if (p->btlMgrProxyPauseBySkill().UnitEid == ownerId) pending = true;
        }
        if (pending) {
            trigger->ReplaceBattleTimerPreSkillDelay(0.0f);  // waits for its pause, collected again
            continue;
        }
        trigger->isBattleDestroyed(true);
        const auto* gd = owner != nullptr && owner->hasBattleGDUnit() ? owner->battleGDUnit().GDUnit : nullptr;
        if ((gd == nullptr || !gd->IsMonsterTypeAnim()) && !IsBattleMode(_battleName, BattleMode::Idle)) {
            step_.manager->CreateEntity()->AddBtlMgrProxyPauseBySkill(false, false, ownerId);
        }
        if (owner != nullptr && owner->hasBattleTeam() && owner->battleTeam().Value == TeamType::User &&
            step_.world != nullptr) {
            step_.world->CreateEntity()->AddWorldBattleUnitActiveSkillUsed(gd != nullptr ? gd->id : std::string(),
                                                                          _battleName);
        }
    }
}

UnitActiveSkillSystems::UnitActiveSkillSystems(StepContext& step) : Feature("UnitActiveSkillSystems") {
    // The heroes' kits, then the monsters', bosses' and team synergies' skills, all on one
    // collector of the skill triggers.
    const auto dispatch = std::make_shared<SkillTriggerDispatch>(*step.battle);
    struct Building {
        const std::shared_ptr<SkillTriggerDispatch>* previous;
        explicit Building(const std::shared_ptr<SkillTriggerDispatch>& d) : previous(building) { building = &d; }
        ~Building() { building = previous; }
    } scope(dispatch);
    Kits::AddHeroKits(*this, step);
    Monsters::AddMonsterSkills(*this, step);
    Add<DotDamageTrigger>(step);
    Add<DotHealTrigger>(step);
    Add<DotRemoveTrigger>(step, Cleanse::Buff);
    Add<DotRemoveTrigger>(step, Cleanse::Debuff);
    Add<DotRemoveTrigger>(step, Cleanse::Bleed);
    Add<DotRemoveTrigger>(step, Cleanse::Poison);
    Add<DotRemoveTrigger>(step, Cleanse::Burn);
    Add<AuraTypeAura>(step);
    Add<BuffAssignByBuffGenTypeAura>(step);
    Add<DmgRestoreFinished>(step);
    Add<DmgAccFinished>(step);
    Add(MakeWardRemoveSystem(step));
    Add<AuraRemove>(step);
    Add<ActiveSkillBuffRemove>(step);
    Add<AuraTypeAuraRemoved>(step);
}

std::unique_ptr<Ecs::ISystem> MakeCooltimeResetSystem(StepContext& s) { return std::make_unique<CooltimeReset>(s); }
std::unique_ptr<Ecs::ISystem> MakeCooltimeResetFlagRemoveSystem(StepContext& s) {
    return std::make_unique<CooltimeResetFlagRemove>(s);
}

}  // namespace Battle::Systems
