/*
 * Declares how battle events about one unit become motion, effects, sound and timing on screen.
 * Awake and Initialize give the object its parts, then SetEntity and Reset bracket each unit it
 * shows, so whatever one unit leaves behind has to be undone before the next. Callbacks arrive
 * through the listener interfaces and lean on shared state: the bound entity and battle, the
 * linker that Valid() asks, and pointers to the body's parts. Separate virtual hooks stand for the
 * state changes, so a per-unit class can replace one reaction without taking over the whole
 * transition callback.
 */
#pragma once
// The view of one battle unit: a skeletal body with its shadow, HP bar, effect anchors and
// marks, pooled per battle and unit kind. A pooled view is bound to one unit entity
// (SetEntity), follows it only through listeners, writes the art-derived values the battle
// logic reads (art, sound and timing info, the appear, pre-attack and pre-skill delays, the
// radius on Appear) and goes back to its pool when the entity is destroyed (Reset).
//
// Per-unit view classes derive from it and change it only through its virtual operations; their
// animation-event handlers are registered after the base ones, so per event the base handler
// runs first, then the sound, then the class's own handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "game/viewdata/ViewInfo.h"
#include "game/viewdata/MissileViewPorts.h"
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/UnitSoundInfo.h"
#include "game/views/UnitSpineEventHandler.h"
#include "game/views/UnitViewParts.h"
#include "game/views/UnitViewServices.h"
#include "platform/engine/MeshCopier.h"
#include "platform/engine/SkeletonGhost.h"
#include "platform/engine/Tween.h"

namespace Ecs {
// Used here just as a pointer, for the buff/debuff and the passive-effect groups, so a forward
// declaration is enough and the ECS headers stay out of each file that includes this one. A source
// file that calls into a group, or deletes one, needs the full definition. Both pointers start
// null, so a view that has not been bound has no group to reach through.
class GroupBase;
// The two removal handlers, BuffDebuffInstsOnEntityRemoved and
// ActiveTypePassiveEffectOnEntityRemoved, take this general entity type, while the listener
// callbacks take BattleEntity. The entity they receive is the one that was removed from a group,
// which need not be the unit in entity_, so compare or look up before treating it as the bound
// unit.
class Entity;
// Appears in a single signature: BuffDebuffInstsOnEntityRemoved gets the component beside the
// entity, whereas the passive-effect handler gets the entity alone. The two handlers therefore do
// not share one function type, and a change to how one is subscribed cannot simply be copied to
// the other.
class IComponent;
}  // namespace Ecs

namespace Views::Components {
// Two pointers of this type are kept, tintShader_ for the body and tintShaderHalo_ for the halo,
// and they are independent. The public tintShader() returns the body's one, so code that tints
// through that accessor leaves the halo as it was. Callers outside need the full definition before
// they can use what the accessor returns.
class TintShader;
}

namespace Views::Battle {

// Forward-declared so that this header and the component's own header need not include each other.
// The view holds it as a plain pointer that starts null and does not free it through a smart
// pointer. ccEffectComp() passes that pointer on as it is, so a caller has to expect null on a
// view whose parts have not been set up.
class BattleUnitCCEffectComp;
// Kept apart from the crowd-control component because the two are fed differently: crowd control
// comes as a pair of callbacks per status, one to start and one for removal, while buffs and
// debuffs come as instances with an effect id, a duration and a prefab. Several instances can be
// present at the same time, so the end of one does not by itself mean that no buff is left;
// NoBuffLeft() is the question to ask.
class BattleUnitBuffDebuffEffectComp;

// The values of the unit state machines (their enumerations are the battle layer's).
namespace UnitStates {
// Plain integers, so nothing in this header ties them to the battle layer's enumeration: if a
// value is inserted or moved there, these must be changed by hand or a comparison will silently
// match the wrong state. The numbers are not a timeline either. A test such as state >= Dead takes
// in 3, 4 and 5, and so counts BattleFinished and Retreat as well as Dead; compare with the exact
// state instead.
inline constexpr int Init = 0, Appear = 1, Combat = 2, Dead = 3, BattleFinished = 4, Retreat = 5;
}
namespace UnitCombatStates {
// These share their range with UnitStates and are also plain int, so the compiler will not notice
// a mix-up: Move and Appear are both 1, Scarecrow and Combat are both 2. Always qualify the name
// and check which machine the value came from. Move, Attack, Disabled and Scarecrow have their own
// hooks in BattleUnitView, and Disabled has one for leaving as well as entering. Jump, Digging_D9
// and SlotPointMove have none, so a class that cares about them has to look at the transition
// callback's arguments.
inline constexpr int Init = 0, Move = 1, Scarecrow = 2, Attack = 3, Disabled = 4, Jump = 5, Digging_D9 = 6, SlotPointMove = 7;
}

// A targetable battle view: its body box is followed by a bounding-box follower.
class BattleTargetableView : public BattleViewBase {
public:
    // Hands out the stored pointer without a check, so the result is null until a derived view has
    // filled the field in. The method is const but the follower it returns is not: a caller
    // holding a const view can still change the follower through it. Ownership does not pass to
    // the caller.
    IBoundingBoxFollower* BoundingBoxFollowerComp() const { return boundingBoxFollowerComp_; }

protected:
    // Protected because this class never assigns it; a derived view has to supply the follower.
    // The null initializer matters, as it lets BoundingBoxFollowerComp() be called early and give
    // a result that can be tested instead of an indeterminate pointer. Being a raw pointer, it
    // neither keeps the follower alive nor releases it.
    IBoundingBoxFollower* boundingBoxFollowerComp_ = nullptr;
};

// What a DestroyedHandler receives beside the sending view. It is passed by const reference, so a
// handler that wants the data after it returns must copy it instead of keeping the reference. The
// sender is given as the base BattleUnitView, whatever the per-unit class, so one handler can
// serve views of different classes.
struct EntityDestroyedEventArgs {
    // Null unless whoever raises the event fills it in, so a handler should test it before use. It
    // points at the object without owning it. Since a pooled object is used again for later units,
    // a kept copy of this pointer does not identify the unit that was destroyed; note the entity
    // id for that.
    Engine::SceneObject* gameObject = nullptr;
};

// A new event needs four changes that belong together: the listener base, its override, and
// matching lines in RegisterEntityListeners and UnregisterEntityListeners. Registering without
// unregistering would leave a pooled view reacting to its former unit. Callbacks with "Any" in
// their name may concern another unit, which is why many carry an owner id to compare with
// UnitEid(). Copying is deleted because listeners are known by address; Clone makes a fresh view
// instead. SoundInfoAdapter is incomplete here and held by unique_ptr, so the constructor and
// destructor must be defined where that struct is complete.
class BattleUnitView : public BattleTargetableView,
                       public ::Battle::Systems::IBattleTargetView,
                       public ::Battle::Systems::IBattleAttackerView,
                       public ISpeedListener,
                       public IBattleUnitStateTransitionListener,
                       public IBattleUnitCombatStateTransitionListener,
                       public IBattleEventUnitAnimCommandListener,
                       public IBattleViewDispelHappenedListener,
                       public IBattleViewRecoveryHappenedListener,
                       public IBattleEventGlowListener,
                       public IBattleEventAnyDamageNumListener,
                       public IBattleEventUnitHitEffectListener,
                       public IBattleEventUnitSoundEffectListener,
                       public IBattleEventUnitDodgeListener,
                       public IBattleEventUnitMissListener,
                       public IBattleEventUnitProtectorGenListener,
                       public IBattleEventUnitProtectorRemoveListener,
                       public IBattleEventUnitProtectorHitListener,
                       public IBattleEventUnitDmgAccGenListener,
                       public IBattleEventUnitDmgAccRemoveListener,
                       public IBattleEventUnitDmgRestoreGenListener,
                       public IBattleEventUnitDmgRestoreRemoveListener,
                       public IBattleEventUnitPersevereGenListener,
                       public IBattleEventUnitPersevereRemoveListener,
                       public IBattleEventUnitImmuneCCListener,
                       public IBattleEventUnitAssassinMovedListener,
                       public IBattleUnitAtkSpeedRateListener,
                       public IBattleEventUnitStunListener,
                       public IBattleUnitStatusStunRemovedListener,
                       public IBattleEventUnitCurseListener,
                       public IBattleUnitStatusCurseRemovedListener,
                       public IBattleEventUnitShackleListener,
                       public IBattleUnitStatusShackleRemovedListener,
                       public IBattleEventUnitBanishListener,
                       public IBattleUnitStatusBanishRemovedListener,
                       public IBattleEventUnitAirborneListener,
                       public IBattleUnitStatusAirborneRemovedListener,
                       public IBattleEventUnitSleepListener,
                       public IBattleUnitStatusSleepRemovedListener,
                       public IBattleEventUnitDisarmListener,
                       public IBattleUnitStatusDisarmRemovedListener,
                       public IBattleEventUnitShrinkListener,
                       public IBattleUnitStatusShrinkRemovedListener,
                       public IBattleEventUnitEnlargeListener,
                       public IBattleUnitStatusEnlargeRemovedListener,
                       public IBattleEventUnitCharmListener,
                       public IBattleUnitStatusCharmRemovedListener,
                       public IBattleEventUnitPuppetListener,
                       public IBattleUnitStatusPuppetRemovedListener,
                       public IBattleEventUnitFearListener,
                       public IBattleUnitStatusFearRemovedListener,
                       public IBattleEventUnitTauntListener,
                       public IBattleUnitStatusTauntRemovedListener,
                       public IBattleEventUnitSilenceListener,
                       public IBattleUnitStatusSilenceRemovedListener,
                       public IBattleEventUnitHILLStunListener,
                       public IBattleUnitStatusHILLStunRemovedListener,
                       public IBattleActiveSkillAnyBuffDebuffInstListener,
                       public IBattleActiveSkillAnyDotDamageListener,
                       public IBattleActiveSkillAnyDotHealListener,
                       public IBattleActiveSkillAnyDotRemoveBuffListener,
                       public IBattleActiveSkillAnyDotRemoveDebuffListener,
                       public IBattleUnitPassiveEffectAnyActiveTypeListener,
                       public IBattleViewAnyUnitBodyEffectListener {
public:
    using Vector2 = ::Battle::Vector2;
    using DestroyedHandler = std::function<void(BattleUnitView& sender, const EntityDestroyedEventArgs& args)>;

    static constexpr float SYNERGY_EFF_DURATION = 2.0f;
    static constexpr float kRunningSpeed = 1.3f;

    BattleUnitView();
    ~BattleUnitView() override;
    BattleUnitView(const BattleUnitView&) = delete;
    BattleUnitView& operator=(const BattleUnitView&) = delete;

    // The registry name of the view's class ("Views.Battle.BattleUnitView" for the base).
    const std::string& className() const { return className_; }
    void SetClassName(std::string name) { className_ = std::move(name); }
    // A fresh view of the same class (through the registry).
    std::unique_ptr<Engine::Component> Clone() const override;

    // The parts found on the object and the children found by name; runs when the view is added.
    void Awake() override;
    // Once per pooled object: builds the body and takes its parts.
    virtual void Initialize(const std::string& bodyTemplatePath, const std::string& bodySkinID, const std::string& skinSuffix,
                            const std::vector<std::string>& costumeSkins);
    // Binds the view to a unit entity of a battle. Fails when the body's art names an unsupported
    // motion kind (std::logic_error) or a custom motion without a name (ZRException) or frame
    // (std::logic_error).
    virtual void SetEntity(BattleEntity& entity);
    // Unbinds: no listener of the view stays on the battle's listener entities or the entity.
    virtual void Reset();
    virtual void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler);
    void RemoveUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) { unitSpineEventHandler.ResetAllEventHandlers(); }

    // The destroyed event of the bound entity; the pool subscribes its return here.
    std::uint64_t SubscribeEntityDestroyed(DestroyedHandler handler);
    void UnsubscribeEntityDestroyed(std::uint64_t token);

    // Per frame.
    void Update() override;
    float GetBattleDeltaTime() override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;

    // Positions, in the space of the view's parent unless said otherwise.
    Vector2 GetTargetLoc(Vector2 targetAnchor) override;
    Vector2 GetTargetGroundPos() override;
    Vector2 GetShotPosition(const std::string& boneName) override;
    Vector2 GetAttackerGroundPos() override;
    Vector2 GetTargetFootPos() { return GetTargetLoc({0, 0}); }
    Vector2 GetAttackerFootPos() { return GetTargetLoc({0, 0}); }
    Vector2 GetTargetCenter();
    Vector2 GetTargetCenterInUnit();
    float GetTargetHeight() const { return BodyHeight(); }
    float GetTargetWidth() const { return BodyWidth(); }
    bool IsTargetActive() const;
    Vector2 GetUnitBonePositionInField(const std::string& boneName) { return GetShotPosition(boneName); }
    float BodyWidth() const;
    float BodyHeight() const;

    // Body effects: nothing with effects off, on an invalid battle or with an empty id.
    void AddBodyEffect(const std::string& effectID, const std::string& templateID, BodyEffectClearType clearType, BattleEntity* owner,
                       float duration);
    // The effect id of an action for the unit's skin, none when the family has no such asset.
    std::optional<std::string> GetUnitSkinViewEffectForAction(const std::string& actionID) const;
    void ClearEffects();

    // ---- states, motions and timing ----
    void OnBattleUnitStateTransition(BattleEntity* entity, const GameEnums::UnitState& transitFrom, const GameEnums::UnitState& transitTo) override;
    void OnBattleUnitCombatStateTransition(BattleEntity* entity, const GameEnums::UnitCombatState& transitFrom,
                                           const GameEnums::UnitCombatState& transitTo) override;
    virtual void OnBattleUnitStateAppear(BattleEntity& entity);
    virtual void OnBattleUnitStateDead(BattleEntity& entity);
    virtual void OnBattleUnitStateVictory(BattleEntity& entity);
    virtual void OnBattleUnitStateRetreat(BattleEntity& entity);
    virtual void OnBattleUnitCombatStateToMove(BattleEntity& entity);
    virtual void OnBattleUnitCombatStateToAttack(BattleEntity& entity);
    virtual void OnBattleUnitCombatStateToDisabled(BattleEntity& entity);
    virtual void OnBattleUnitCombatStateFromDisabled(BattleEntity& entity);
    void OnBattleUnitCombatStateToScarecrow(BattleEntity& entity);
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    virtual void OnUBABeginAttack(BattleEntity& unitE);
    virtual void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill);
    void OnSpeed(BattleEntity* entity, float value) override;
    void OnBattleUnitAtkSpeedRate(BattleEntity* entity, float value) override;
    // Not registered by the base binding.
    virtual void OnBattleUnitMoveSpeedRate(BattleEntity& entity, float value);
    void ApplyBaseMotionSpeed();
    void ApplyMoveMotionSpeed();
    void ApplyAtkMotionSpeed();
    void SetBodyDarken(bool darken);
    void SetSkeletonGhosting(bool on);
    void StartMonsterDeadEffect();
    void ValidateBeginAttackMotionState(BattleEntity& unitE) {}

    // ---- hit, number and effect feedback ----
    void OnBattleEventUnitHitEffect(BattleEntity* entity, bool isCritical, bool showHitEffect, const ::Battle::UnitHitEffectType& hitEffectType,
                                    const std::string& effectID) override;
    void ShowHitEffect(::Battle::UnitHitEffectType hitEffectType, const std::string& effectID);
    void OnBattleEventGlow(BattleEntity* entity, const ::Battle::Event::GlowColor& damageColor, bool isCritical) override;
    void GlowSkillAction();
    void OnBattleEventUnitSoundEffect(BattleEntity* entity, const std::string& soundID) override;
    void OnBattleEventAnyDamageNum(BattleEntity* entity, std::int32_t ownerEid, bool isHeal, const std::string& damageValue, bool isCritical) override;
    void OnBattleEventUnitImmuneCC(BattleEntity* entity, const GameEnums::CCType& ccType) override;
    void OnBattleEventUnitDodge(BattleEntity* entity) override;
    void OnBattleEventUnitMiss(BattleEntity* entity) override;
    void OnBattleEventUnitAssassinMoved(BattleEntity* entity, const Vector2& fromPos, const Vector2& toPos) override;
    void OnBattleEventUnitProtectorGen(BattleEntity* entity, float duration) override;
    void OnBattleEventUnitProtectorRemove(BattleEntity* entity) override;
    void OnBattleEventUnitProtectorHit(BattleEntity* entity) override;
    void OnBattleEventUnitDmgRestoreGen(BattleEntity* entity, float duration) override;
    void OnBattleEventUnitDmgRestoreRemove(BattleEntity* entity) override;
    void OnBattleEventUnitDmgAccGen(BattleEntity* entity, float duration) override;
    void OnBattleEventUnitDmgAccRemove(BattleEntity* entity) override;
    void OnBattleEventUnitPersevereGen(BattleEntity* entity, float duration) override;
    void OnBattleEventUnitPersevereRemove(BattleEntity* entity) override;
    void OnBattleViewDispelHappened(BattleEntity* entity, const GameEnums::DispelType& type) override;
    void OnBattleViewRecoveryHappened(BattleEntity* entity, const GameEnums::RecoveryType& type) override;
    void ShowSynergyBuffEffect();

    // ---- crowd-control, buff and debuff marks ----
    void OnBattleEventUnitStun(BattleEntity* entity) override;
    void OnBattleUnitStatusStunRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitCurse(BattleEntity* entity) override;
    void OnBattleUnitStatusCurseRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitShackle(BattleEntity* entity) override;
    void OnBattleUnitStatusShackleRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitBanish(BattleEntity* entity) override;
    void OnBattleUnitStatusBanishRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitAirborne(BattleEntity* entity) override;
    void OnBattleUnitStatusAirborneRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitSleep(BattleEntity* entity) override;
    void OnBattleUnitStatusSleepRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitDisarm(BattleEntity* entity) override;
    void OnBattleUnitStatusDisarmRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitShrink(BattleEntity* entity) override;
    void OnBattleUnitStatusShrinkRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitEnlarge(BattleEntity* entity) override;
    void OnBattleUnitStatusEnlargeRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitCharm(BattleEntity* entity) override;
    void OnBattleUnitStatusCharmRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitPuppet(BattleEntity* entity) override;
    void OnBattleUnitStatusPuppetRemoved(BattleEntity* entity) override;
    // Fear, Taunt and Silence are the classes' to change (virtual through their listeners).
    void OnBattleEventUnitFear(BattleEntity* entity) override;
    void OnBattleUnitStatusFearRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitTaunt(BattleEntity* entity) override;
    void OnBattleUnitStatusTauntRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitSilence(BattleEntity* entity) override;
    void OnBattleUnitStatusSilenceRemoved(BattleEntity* entity) override;
    void OnBattleEventUnitHILLStun(BattleEntity* entity) override;
    void OnBattleUnitStatusHILLStunRemoved(BattleEntity* entity) override;
    void OnBattleActiveSkillAnyBuffDebuffInst(BattleEntity* entity, std::int32_t ownerEID, const std::string& effectID,
                                              const GameEnums::ActiveSkillEffectType& buffType, const GameEnums::StatTypeEnum& statTypeEnum,
                                              const GameEnums::StatApplyTypeEnum& statApplyTypeEnum, float duration, float value, bool overlap,
                                              const std::string& effPrefab) override;
    void OnBattleUnitPassiveEffectAnyActiveType(BattleEntity* entity, const std::string& effectID, float duration,
                                                const std::string& effPrefab) override;
    void OnBattleActiveSkillAnyDotDamage(BattleEntity* entity, std::int32_t ownerEID, const std::string& effectID,
                                         const GameEnums::ActiveSkillEffectType& effectType, float duration, float dotValue, float aDRate,
                                         float aPRate, float aDIgnoreDef, float aPIgnoreDef, float aDPene, float aPPene, float aDAmp,
                                         float aPAmp, const std::string& effPrefab, const GameEnums::TeamType& attackerUnitTeam,
                                         const std::string& attackerUnitID, bool isHPBaseDot) override;
    void OnBattleActiveSkillAnyDotHeal(BattleEntity* entity, std::int32_t ownerEID, const std::string& effectID, float duration,
                                       std::int64_t dotValue, const std::string& effPrefab, const std::string& healerUnitID) override;
    void OnBattleActiveSkillAnyDotRemoveBuff(BattleEntity* entity, std::int32_t ownerEID, const std::string& effectID, float duration,
                                             const std::string& effPrefab) override {}
    void OnBattleActiveSkillAnyDotRemoveDebuff(BattleEntity* entity, std::int32_t ownerEID, const std::string& effectID, float duration,
                                               const std::string& effPrefab) override {}
    void OnBattleViewAnyUnitBodyEffect(BattleEntity* entity, std::int32_t ownerEid, const std::string& effID, const std::string& effPrefab,
                                       const BodyEffectClearType& bodyEffectClearType, float duration) override;

    // ---- what tests and per-unit classes read ----
    BattleEntity* entity() const { return entity_; }
    EntityLinkerComp* entityLinker() const { return entityLinkerComp_; }
    UnitArtInfo* unitArtInfo() const { return unitArtInfoComp_; }
    UnitSoundInfo* unitSoundInfo() const { return unitSoundInfoComp_; }
    UnitSpineEventHandler* unitSpineEventHandler() const { return unitSpineEventHandler_; }
    Engine::ParamAnimator* bodyAnimator() const { return bodyAnimator_; }
    Engine::SkeletonAnimation* skeletonAnimator() const { return skeletonAnimator_; }
    Engine::SkeletonGhost* skeletonGhost() const { return skeletonGhosting_; }
    Components::TintShader* tintShader() const { return tintShader_; }
    IUnitHpBar* unitUI() const { return unitUI_; }
    IFaceDir* FaceDirComp() const { return faceDirComp_; }
    IBoneFollower* BoneFollowerComp() const { return boneFollowerComp_; }
    BattleUnitCCEffectComp* ccEffectComp() const { return battleUnitCCEffectComp_; }
    BattleUnitBuffDebuffEffectComp* buffDebuffEffectComp() const { return battleUnitBuffDebuffEffectComp_; }
    const std::shared_ptr<const SpineInfo>& spineInfo() const { return spineInfo_; }
    bool bodyDarkened() const { return bodyDarkden_; }
    bool isInIdleBattle() const { return isInIdleBattle_; }
    float deadDelay() const { return deadDelay_; }
    float synergyDelay() const { return synergyDelay_; }
    const std::vector<std::string>& synergyBuffEffectIDs() const { return synergyBuffEffectIDs_; }
    const std::string& prevBuffDebuffEffectID() const { return prevBuffDebuffEffectID_; }
    Engine::SceneObject* bodyBase() const { return goBodyBase_; }
    Engine::SceneObject* bodyHalo() const { return goBodyHalo_; }
    const Engine::TweenHandle& hitPush() const { return seqBodyHitPush_; }
    const Engine::TweenHandle& glowSkillTimer() const { return glowSkillTimer_; }
    std::int32_t UnitEid() const;

protected:
    bool IgnoresPause() const override;
    // The battle state is valid: linked, and neither context about to deactivate.
    bool Valid() const { return entityLinkerComp_ != nullptr && entityLinkerComp_->IsValidBattleState(); }
    static bool Breakaway(const BattleEntity* entity);
    const GameData::JsonObject::Unit* GDUnit() const;
    std::string TeamName() const;
    bool IsEnemy() const;
    Engine::TweenRunner& Tweens() const;
    // A simple effect under the view's parent, facing Left unless said otherwise.
    void ShowFieldEffect(const std::string& effectID, Engine::Vector3 localPosition);
    void ShowTextEffect(const std::string& effectID);
    void ClearAndAddStatusEffect(const char* id, BattleEntity* entity, float duration);
    void BuffDebuffInstsOnEntityRemoved(Ecs::Entity* entity, Ecs::IComponent* component);
    void ActiveTypePassiveEffectOnEntityRemoved(Ecs::Entity* entity);
    bool NoBuffLeft() const;
    void SetBodyScaleXY(float scale);
    void ResetTriggerStopAttack();
    void RegisterEntityListeners(BattleEntity& entity);
    void UnregisterEntityListeners(BattleEntity& entity);

    std::string className_;
    BattleEntity* entity_ = nullptr;
    BattleContext* battle_ = nullptr;
    EntityLinkerComp* entityLinkerComp_ = nullptr;
    UnitSoundInfo* unitSoundInfoComp_ = nullptr;
    UnitArtInfo* unitArtInfoComp_ = nullptr;
    IFaceDir* faceDirComp_ = nullptr;
    IUnitAppearance* unitAppearenceComp_ = nullptr;
    IBoneFollower* boneFollowerComp_ = nullptr;
    IShadow* shadowComp_ = nullptr;
    IUnitBodyEffects* battleUnitBodyEffect_ = nullptr;
    BattleUnitCCEffectComp* battleUnitCCEffectComp_ = nullptr;
    BattleUnitBuffDebuffEffectComp* battleUnitBuffDebuffEffectComp_ = nullptr;
    IShieldView* shieldComp_ = nullptr;
    Engine::SceneObject* uiCont_ = nullptr;
    IUnitHpBar* unitUI_ = nullptr;
    std::string unitUIBattleName_;
    IUnitPositionEventHandler* positionEventHandler_ = nullptr;
    IFaceDirEventHandler* faceDirEventHandler_ = nullptr;
    IVisibleEventHandler* visibleEventHandler_ = nullptr;
    IHealthPointEventHandler* healthPointEventHandler_ = nullptr;
    UnitSpineEventHandler* unitSpineEventHandler_ = nullptr;
    Engine::SceneObject* hitEffCont_ = nullptr;
    Engine::SceneObject* goBodyBase_ = nullptr;
    Engine::SceneObject* goBodyCont_ = nullptr;
    Engine::ParamAnimator* bodyAnimator_ = nullptr;
    Engine::SkeletonAnimation* skeletonAnimator_ = nullptr;
    Components::TintShader* tintShader_ = nullptr;
    bool bodyDarkden_ = false;
    Engine::SceneObject* goBodyHalo_ = nullptr;
    Components::TintShader* tintShaderHalo_ = nullptr;
    Engine::MeshCopier* bodyHaloMeshCopier_ = nullptr;
    Engine::SkeletonGhost* skeletonGhosting_ = nullptr;
    float deadDelay_ = 0;
    Engine::TweenHandle seqBodyHitPush_;
    std::vector<std::string> synergyBuffEffectIDs_;
    std::size_t synergyBuffEffIndex_ = 0;
    float synergyDelay_ = 0;
    Engine::TweenHandle alphaTweener_, colorTweener_, deadFadeBody_, deadFadeShadow_, deadSlide_;
    Engine::TweenHandle delayedDeadEffect_;
    float unpausedBodyAnimatorSpeed_ = 1;
    std::string damageNumEffectID_;
    std::string prevBuffDebuffEffectID_;
    bool isInIdleBattle_ = false;
    // The death effect's path of the last death, and what it was asked for.
    struct DeadPath {
        // First part of the key under which path was obtained. A remembered path answers a later
        // death only if the services, the unit data and both flags are the same as before; if one
        // differs, the path has to be asked for again. Null here, as in a new DeadPath, means that
        // nothing has been asked for yet. The pointer is only borrowed.
        const UnitViewServices* services = nullptr;
        // The same const game-data type that GDUnit() returns, borrowed and not owned. Comparing
        // this pointer tests whether it is the same data object, not whether two units have equal
        // contents, so two separate but identical records count as different. That costs another
        // lookup at worst and cannot yield a wrong path.
        const GameData::JsonObject::Unit* unit = nullptr;
        // Two independent flags, so one unit has up to four cases. With a path stored for boss =
        // false and airborne = false, a death with airborne = true is a different request and must
        // not reuse it. Just one result is held in deadPath_, so storing the airborne case
        // replaces the grounded one, and units that alternate between them gain nothing from the
        // remembered value.
        bool boss = false, airborne = false;
        // Meaningful only together with the four fields above, so update them all in one go;
        // changing the key and leaving the old path would give the next death the wrong effect. It
        // starts empty, but emptiness alone is a poor sign that nothing is stored. Look at the key
        // for that.
        std::string path;
    } deadPath_;
    float enlargeScaleRate_ = 0, shrinkScaleRate_ = 0;
    Engine::TweenHandle glowSkillTimer_;
    std::shared_ptr<const SpineInfo> spineInfo_;
    const void* spineInfoAssets_ = nullptr;  // the asset service and skeleton spineInfo_ was found for
    std::string spineInfoSkeleton_;

private:
    struct SoundInfoAdapter;
    std::unique_ptr<SoundInfoAdapter> soundInfoAdapter_;
    Ecs::GroupBase* buffDebuffInsts_ = nullptr;
    Ecs::GroupBase* activeTypePassiveEffectInsts_ = nullptr;
    std::uint64_t buffDebuffToken_ = 0, activePassiveToken_ = 0, destroyToken_ = 0;
    struct DestroyedSubscriber {
        // Identifies the subscription for UnsubscribeEntityDestroyed. A number is needed because
        // two std::function objects cannot be compared for equality, so a handler could not be
        // found again by its value. There is no default initializer: an entry has to be created
        // with its token given, and tokens must be distinct within the view or one removal could
        // hit another subscriber's entry. They mean nothing on a different view, as each view
        // counts its own in lastDestroyedToken_.
        std::uint64_t token;
        // Stored by value, so it keeps its captures alive, but a raw pointer or reference captured
        // in it must outlast the subscription. An empty std::function throws
        // std::bad_function_call when called. Handlers may well subscribe or unsubscribe while
        // they run, and adding to or erasing from destroyedSubscribers_ can invalidate references
        // and iterators into it, so code that walks the list has to allow for that.
        DestroyedHandler handler;
    };
    std::vector<DestroyedSubscriber> destroyedSubscribers_;
    std::uint64_t lastDestroyedToken_ = 0;
};

}  // namespace Views::Battle
