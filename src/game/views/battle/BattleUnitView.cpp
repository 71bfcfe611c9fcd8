/*
 * Shows one battle unit: it ties a reusable view object to a battle entity, follows that entity
 * through listeners, and lets go of it again. Awake finds the components on the object, Initialize
 * sets up what depends on the body, SetEntity binds and Reset unbinds, so one view can serve
 * several entities in turn. While bound, Update runs the battle-time delays and moves the HP bar
 * and shadow, and the pause callbacks freeze and resume the animation. Most component pointers may
 * be null, and each use checks for that. What SetEntity registers must be matched in Reset,
 * because the callbacks hold a pointer to the view.
 */
#include "game/views/battle/BattleUnitView.h"

#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/UnitActionDelay.h"
#include "game/views/battle/units/UnitViewRegistry.h"
#include "game/views/components/TintShader.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Views::Battle {

namespace Contract = BodyAssetContract;
using GameEnums::UnitSpineEvent;

// The sound info as the battle logic reads it from the entity.
struct BattleUnitView::SoundInfoAdapter final : ::ZR::ContextBase::ViewInterface::IUnitSoundInfo {
    explicit SoundInfoAdapter(UnitSoundInfo& info) : info(info) {}
    std::string GetSoundID(std::int32_t soundEvent) override {
        // The battle logic passes a plain integer, so the range is checked before the cast to the
        // enum. A negative value or one at or past the event count gives an empty ID, which the
        // sound handlers of this view take as no sound.
        if (soundEvent < 0 || soundEvent >= static_cast<std::int32_t>(GameEnums::kUnitSpineEventCount)) return {};
        return info.GetSoundID(static_cast<UnitSpineEvent>(soundEvent));
    }
    UnitSoundInfo& info;
};

namespace {

// Handlers that capture nothing are made once and shared by every view.
const SpineEventHandlerFunc& NothingHandler() {
    static const SpineEventHandlerFunc handler = [] {};
    return handler;
}

template <class T>
T* Find(const Engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Clone recreates the view from className_, so a derived view that kept the base name would be
// cloned as the base class.
BattleUnitView::BattleUnitView() : className_(std::string(UnitViewRegistry::kBaseClassName)), damageNumEffectID_(Contract::kDamageNumText) {}

BattleUnitView::~BattleUnitView() {
    // Every running tween of the view reaches into the view or its objects.
    for (auto* t : {&alphaTweener_, &colorTweener_, &glowSkillTimer_, &deadFadeBody_, &deadFadeShadow_, &deadSlide_, &seqBodyHitPush_,
                    &delayedDeadEffect_})
        if (*t) (*t)->Kill();
    // The handler captures this view, so it must not stay in the battle's event after the view is
    // gone. A token of 0 means that Reset has already removed it.
    if (battle_ != nullptr && destroyToken_ != 0) battle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
    // For the two groups the pointer itself tells whether a handler is registered: Reset sets both
    // to null after removing, and then nothing is removed here a second time.
    if (buffDebuffInsts_ != nullptr) buffDebuffInsts_->OnEntityRemoved.Remove(buffDebuffToken_);
    if (activeTypePassiveEffectInsts_ != nullptr) activeTypePassiveEffectInsts_->OnEntityRemoved.Remove(activePassiveToken_);
}

std::unique_ptr<Engine::Component> BattleUnitView::Clone() const {
    // A clone is a fresh view of the same class and not a copy of the members: entity, tokens,
    // tweens and component pointers belong to this object and would be wrong in another. Only the
    // services are handed over; the clone finds its own components in its Awake. A null result of
    // Create is passed on to the caller.
    auto view = UnitViewRegistry::Create(className_);
    if (view) view->SetServices(services_);
    return view;
}

// 0 stands for a view that is not bound.
std::int32_t BattleUnitView::UnitEid() const { return entity_ != nullptr ? entity_->id().Value : 0; }

const GameData::JsonObject::Unit* BattleUnitView::GDUnit() const {
    // Null for an unbound view and for an entity without the record component, so callers test the
    // result before they read from it.
    return entity_ != nullptr && entity_->hasBattleGDUnit() ? entity_->battleGDUnit().GDUnit : nullptr;
}

bool BattleUnitView::IsEnemy() const {
    // An unbound view or an entity without a team counts as not enemy, so TeamName gives "User"
    // for it. SetEntity picks the HP bar by this value, so the team has to be on the entity before
    // the binding.
    return entity_ != nullptr && entity_->hasBattleTeam() && entity_->battleTeam().Value == GameEnums::TeamType::Enemy;
}

std::string BattleUnitView::TeamName() const { return IsEnemy() ? "Enemy" : "User"; }

bool BattleUnitView::Breakaway(const BattleEntity* entity) { return entity != nullptr && entity->hasBattleUnitStatusBreakaway(); }

bool BattleUnitView::IgnoresPause() const { return entity_ != nullptr && entity_->isBattleUnitNonPausable(); }

Engine::TweenRunner& BattleUnitView::Tweens() const { return Engine::TweenRunner::Default(); }

// ---- creation and initialisation ----

void BattleUnitView::Awake() {
    auto* go = gameObject();
    if (go == nullptr) return;
    entityLinkerComp_ = Find<EntityLinkerComp>(go);
    // The linker is the one component that is added when it is missing. AddBodyEffect relies on
    // this and uses the pointer without a null check of its own.
    if (entityLinkerComp_ == nullptr) entityLinkerComp_ = &go->AddComponent<EntityLinkerComp>();
    faceDirComp_ = Find<IFaceDir>(go);
    unitAppearenceComp_ = Find<IUnitAppearance>(go);
    boneFollowerComp_ = Find<IBoneFollower>(go);
    boundingBoxFollowerComp_ = Find<IBoundingBoxFollower>(go);
    shadowComp_ = Find<IShadow>(go);
    positionEventHandler_ = Find<IUnitPositionEventHandler>(go);
    faceDirEventHandler_ = Find<IFaceDirEventHandler>(go);
    visibleEventHandler_ = Find<IVisibleEventHandler>(go);
    healthPointEventHandler_ = Find<IHealthPointEventHandler>(go);
    battleUnitBodyEffect_ = Find<IUnitBodyEffects>(go);
    battleUnitCCEffectComp_ = Find<BattleUnitCCEffectComp>(go);
    battleUnitBuffDebuffEffectComp_ = Find<BattleUnitBuffDebuffEffectComp>(go);
    shieldComp_ = Find<IShieldView>(go);
    hitEffCont_ = FindChildDeep(*go, Contract::kHitEffCont);
    // The services may still be null at this point; SetEntity hands them over again at each
    // binding.
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->SetServices(services_);
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->SetServices(services_);
    // The facing component gets the body container first and is then handed to the event handler,
    // so the handler starts with a component that is already set up.
    if (faceDirComp_ != nullptr) faceDirComp_->Initialize(FindChildDeep(*go, Contract::kBodyCont), true);
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->SetFaceDirComp(faceDirComp_);
    damageNumEffectID_ = std::string(Contract::kDamageNumText);
}

void BattleUnitView::Initialize(const std::string& bodyTemplatePath, const std::string& bodySkinID, const std::string& skinSuffix,
                                const std::vector<std::string>& costumeSkins) {
    auto* go = gameObject();
    if (go == nullptr) return;
    // The appearance component has to run first: the art info, animator and skeleton used below
    // are looked up among the object's children only after it has been given the body template and
    // skins.
    if (unitAppearenceComp_ != nullptr) unitAppearenceComp_->Initialize(bodyTemplatePath, bodySkinID, skinSuffix, costumeSkins);
    unitArtInfoComp_ = go->GetComponentInChildren<UnitArtInfo>(true);
    const float altitude = unitArtInfoComp_ != nullptr ? unitArtInfoComp_->Altitude : 0.0f;
    // The body's altitude goes to two places: it raises the unit base here and is passed to the
    // shadow below. With an altitude of 1.5 the base moves to (0, 1.5, 0) and the shadow is told
    // 1.5. Without art info both get 0.
    if (auto* unitBase = FindChildDeep(*go, Contract::kUnitBase)) unitBase->SetLocalPosition({0, altitude, 0});
    if (unitArtInfoComp_ != nullptr) {
        unitSoundInfoComp_ = &unitArtInfoComp_->gameObject()->AddComponent<UnitSoundInfo>();
        unitSoundInfoComp_->assets = services_ != nullptr ? services_->Assets() : nullptr;
        // The adapter holds a reference to the sound component on the art object, so it is usable
        // only as long as that object lives. SetEntity hands a pointer to this adapter to the
        // entity.
        soundInfoAdapter_ = std::make_unique<SoundInfoAdapter>(*unitSoundInfoComp_);
    }
    if (boneFollowerComp_ != nullptr) boneFollowerComp_->Initialize();
    if (boundingBoxFollowerComp_ != nullptr) boundingBoxFollowerComp_->Initialize(std::string(Contract::kBodyCont));
    // The shadow is given the box follower, so the follower is initialised before it.
    if (shadowComp_ != nullptr) shadowComp_->Initialize(boundingBoxFollowerComp_, altitude);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->Initialize();
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->Initialize();
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->Initialize();
    goBodyBase_ = FindChildDeep(*go, Contract::kBodyBase);
    // The container is searched below the body base and not below the whole view. Without a base
    // it comes out null, and the lookups of animator, skeleton and ghost are skipped.
    goBodyCont_ = goBodyBase_ != nullptr ? FindChildDeep(*goBodyBase_, Contract::kBodyCont) : nullptr;
    if (goBodyCont_ != nullptr) {
        bodyAnimator_ = goBodyCont_->GetComponentInChildren<Engine::ParamAnimator>(true);
        skeletonAnimator_ = goBodyCont_->GetComponentInChildren<Engine::SkeletonAnimation>(true);
        skeletonGhosting_ = goBodyCont_->GetComponentInChildren<Engine::SkeletonGhost>(true);
    }
    if (bodyAnimator_ != nullptr) {
        auto* animObject = bodyAnimator_->gameObject();
        if (auto* marker = animObject->GetComponent<Engine::Animator>()) marker->updateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
        tintShader_ = animObject->GetComponent<Components::TintShader>();
        if (tintShader_ == nullptr) tintShader_ = &animObject->AddComponent<Components::TintShader>();
    }
    bodyDarkden_ = false;
    goBodyHalo_ = goBodyBase_ != nullptr ? FindChildDeep(*goBodyBase_, Contract::kBodyHalo) : nullptr;
    if (goBodyHalo_ != nullptr) {
        // The halo draws through its renderer's material block, tinted as the body is.
        if (goBodyHalo_->GetComponent<Engine::RendererProperties>() == nullptr)
            goBodyHalo_->AddComponent<Engine::RendererProperties>();
        tintShaderHalo_ = goBodyHalo_->GetComponent<Components::TintShader>();
        if (tintShaderHalo_ == nullptr) tintShaderHalo_ = &goBodyHalo_->AddComponent<Components::TintShader>();
        bodyHaloMeshCopier_ = goBodyHalo_->GetComponent<Engine::MeshCopier>();
        // The copier takes the body container as its source, so this has to come after the
        // container was looked up above.
        if (bodyHaloMeshCopier_ != nullptr && goBodyCont_ != nullptr) bodyHaloMeshCopier_->SetOtherMeshObject(*goBodyCont_);
    }
    if (unitArtInfoComp_ != nullptr) {
        auto* artObject = unitArtInfoComp_->gameObject();
        // The router is created once with the body and listens to the skeleton from then on. Its
        // handlers are not set here: SetEntity adds them at each binding and Reset clears them.
        unitSpineEventHandler_ = &artObject->AddComponent<UnitSpineEventHandler>();
        if (auto* skeleton = artObject->GetComponentInChildren<Engine::SkeletonAnimation>(true)) unitSpineEventHandler_->Listen(*skeleton);
    }
}

// ---- binding ----

void BattleUnitView::SetEntity(BattleEntity& entity) {
    // The mark components reach the battle through the same services.
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->SetServices(services_);
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->SetServices(services_);
    // 1. the entity, its destroyed event and the link.
    entity_ = &entity;
    // The cast holds only for an entity that was created by a battle context; nothing checks it at
    // run time.
    battle_ = static_cast<BattleContext*>(&entity.context());
    const std::string battleName = battle_->hasBattleName() ? battle_->battleName().Value : std::string();
    battleName_ = battleName;
    // The event reports each entity of the battle that is about to go, so the handler compares the
    // pointer with its own entity. The token is kept for Reset and the destructor.
    destroyToken_ = battle_->OnEntityWillBeDestroyed.Add([this](Ecs::ContextBase&, Ecs::Entity* e) {
        if (e != nullptr && e == entity_) {
            const EntityDestroyedEventArgs args{gameObject()};
            // The handlers run from a copy (one may subscribe, unsubscribe or end the view), in
            // a list kept from call to call on this thread; a call inside one uses its own.
            thread_local std::vector<DestroyedSubscriber> kept;
            thread_local bool running = false;
            std::vector<DestroyedSubscriber> own;
            const bool nested = running;
            std::vector<DestroyedSubscriber>& subscribers = nested ? own : kept;
            // The destructor of this guard empties the list and puts the flag back even when a
            // handler throws. An outer call finds the flag false, uses the kept list and restores
            // false. A call made from inside a handler finds it true, uses its own list and
            // restores true, so the outer loop's list is not changed while it is being walked.
            // Clearing also drops whatever the copied handlers captured.
            struct Running {
                bool& flag;
                bool before;
                std::vector<DestroyedSubscriber>& list;
                ~Running() {
                    list.clear();
                    flag = before;
                }
            } restore{running, nested, subscribers};
            running = true;
            subscribers.assign(destroyedSubscribers_.begin(), destroyedSubscribers_.end());
            for (auto& s : subscribers) s.handler(*this, args);
        }
    });
    // Without services the link is made with a null battle manager. AddBodyEffect allows for that
    // and then treats the battle as not paused.
    BattleManagerContext* btlMgr = services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr;
    if (entityLinkerComp_ != nullptr) entityLinkerComp_->Link(entity, *battle_, btlMgr);

    // 2. any-listeners on the battle's listener entity.
    if (auto* ui = battle_->battleListenerUIEntity()) {
        // Each cast picks the part of the view that implements one interface. Reset has to cast to
        // the same interface to remove the same pointer, so a listener added here needs its line
        // there.
        ui->AddBattleActiveSkillAnyBuffDebuffInstListener(static_cast<IBattleActiveSkillAnyBuffDebuffInstListener*>(this));
        ui->AddBattleActiveSkillAnyDotDamageListener(static_cast<IBattleActiveSkillAnyDotDamageListener*>(this));
        ui->AddBattleActiveSkillAnyDotHealListener(static_cast<IBattleActiveSkillAnyDotHealListener*>(this));
        ui->AddBattleActiveSkillAnyDotRemoveBuffListener(static_cast<IBattleActiveSkillAnyDotRemoveBuffListener*>(this));
        ui->AddBattleActiveSkillAnyDotRemoveDebuffListener(static_cast<IBattleActiveSkillAnyDotRemoveDebuffListener*>(this));
        ui->AddBattleUnitPassiveEffectAnyActiveTypeListener(static_cast<IBattleUnitPassiveEffectAnyActiveTypeListener*>(this));
        ui->AddBattleViewAnyUnitBodyEffectListener(static_cast<IBattleViewAnyUnitBodyEffectListener*>(this));
    }

    // 3. idle battle.
    isInIdleBattle_ = IsBattleMode(battleName, BattleMode::Idle);

    // 4. the groups whose removals hide the buff and debuff marks.
    buffDebuffInsts_ = &battle_->GetGroupBase(BattleMatcher::BattleActiveSkillBuffDebuffInst());
    // Both group handlers capture the view, so their tokens are kept for Reset and the destructor.
    // Binding again without a Reset between would overwrite the tokens, and the first handlers
    // could no longer be removed.
    buffDebuffToken_ = buffDebuffInsts_->OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent* c) { BuffDebuffInstsOnEntityRemoved(e, c); });
    activeTypePassiveEffectInsts_ = &battle_->GetGroupBase(BattleMatcher::BattleUnitPassiveEffectActiveType());
    activePassiveToken_ = activeTypePassiveEffectInsts_->OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { ActiveTypePassiveEffectOnEntityRemoved(e); });

    // 5. and 6. the HP bar.
    uiCont_ = gameObject() != nullptr ? FindChildDeep(*gameObject(), Contract::kUiCont) : nullptr;
    if (services_ != nullptr) unitUI_ = services_->GetUnitUIFor(IsEnemy(), battleName);
    // The bar goes back under the battle name it was taken with, so that name is stored beside it
    // for Reset.
    unitUIBattleName_ = battleName;
    if (unitUI_ != nullptr) {
        unitUI_->Initialize(boundingBoxFollowerComp_);
        // An entity without the final HP stat starts its bar with a maximum of 0.
        const std::int64_t maxHp = entity.hasBattleFinalStatHP() ? entity.battleFinalStatHP().Value : 0;
        unitUI_->SetMaxHp(maxHp, !IsBattleMode(battleName, BattleMode::Arena));
        // The handler gets its bar before it gets the entity in step 7, so it already has a
        // display when the entity arrives.
        if (healthPointEventHandler_ != nullptr) healthPointEventHandler_->SetHpDisplay(unitUI_);
        // A boss and a unit in the idle battle still own a bar that is set up and bound; it is
        // only hidden, so the other calls on unitUI_ work the same for them.
        if (entity.isBattleBoss() || isInIdleBattle_) unitUI_->HideHP();
    }

    // 7. the followers of the entity.
    if (positionEventHandler_ != nullptr) positionEventHandler_->SetEntity(entity);
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->SetEntity(entity);
    if (visibleEventHandler_ != nullptr) visibleEventHandler_->SetEntity(entity);
    if (healthPointEventHandler_ != nullptr) healthPointEventHandler_->SetEntity(entity);
    if (shieldComp_ != nullptr) shieldComp_->SetEntity(entity);

    // 8. animation-event handlers; 9. the body-effect pool.
    if (unitSpineEventHandler_ != nullptr) SetUnitSpineEventHandlers(*unitSpineEventHandler_);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->PreparePool(battleName);

    // 10. listeners on the unit entity.
    RegisterEntityListeners(entity);

    // 11. and 12. the battle's lists and pause.
    BattleViewBase::InitializeBattleView(battleName);
    RegisterPauseListeners();

    const auto* gdUnit = GDUnit();
    // 13. the object's name.
    // A pooled view shown again for the same unit already has its name.
    if (gameObject() != nullptr) {
        constexpr std::string_view kNamePrefix = "UnitInBattle(Clone) ";
        const std::string_view id = gdUnit != nullptr ? std::string_view(gdUnit->id) : std::string_view();
        const std::string& name = gameObject()->name();
        // The test compares the parts without building the full string. The prefix has 20
        // characters, so for the id "u_12" only a name of 24 characters with that start and that
        // end passes. Without the length test, a name with extra text between prefix and id would
        // be taken as right.
        if (name.size() != kNamePrefix.size() + id.size() || !name.starts_with(kNamePrefix) || !name.ends_with(id))
            gameObject()->SetName(std::string(kNamePrefix).append(id));
    }

    // 14. art and sound info.
    entity.ReplaceBattleUnitArtInfo(unitArtInfoComp_);
    if (unitSoundInfoComp_ != nullptr && gdUnit != nullptr) unitSoundInfoComp_->Init(*gdUnit);
    // The entity receives a plain pointer while the view keeps the ownership. It is null when
    // Initialize found no art info.
    entity.ReplaceBattleUnitSoundInfo(soundInfoAdapter_.get());

    // 15. facing.
    if (faceDirComp_ != nullptr && entity.hasBattleFaceDir()) faceDirComp_->SetFaceDir(entity.battleFaceDir().Value);

    // 16. the timing asset of the skeleton. A skeleton name too short to carry the suffix, or a
    // missing asset, leaves the unit without timing info: the delays then come from an empty one.
    // The assets keep what they load for their service's life, so a pooled view shown again
    // over the same skeleton keeps the timing it found (a missing one is asked for again).
    if (skeletonAnimator_ != nullptr && skeletonAnimator_->skeletonData != nullptr && services_ != nullptr && services_->Assets() != nullptr) {
        const std::string& skeleton = skeletonAnimator_->skeletonData->name;
        // The loaded timing counts only for the same asset service and the same skeleton name,
        // since the body may have been changed between two bindings. The null test comes first and
        // makes a failed load be tried again at the next binding.
        if (spineInfo_ == nullptr || spineInfoAssets_ != services_->Assets() || spineInfoSkeleton_ != skeleton) {
            spineInfo_ = LoadSpineInfoForSkeleton(*services_->Assets(), skeleton);
            spineInfoAssets_ = services_->Assets();
            spineInfoSkeleton_ = skeleton;
        }
    } else {
        // Clearing the timing alone is enough: a null spineInfo_ forces a load next time, whatever
        // service and name are still remembered.
        spineInfo_.reset();
    }
    // Without timing info the entity gets no such property, while the delays below are still
    // computed from kNoTiming. That object is static, so the reference to it stays valid.
    if (spineInfo_ != nullptr) entity.ReplaceBattleUnitPropertySpineInfo(spineInfo_.get());
    static const SpineInfo kNoTiming;
    const SpineInfo& timing = spineInfo_ != nullptr ? *spineInfo_ : kNoTiming;

    // 17. the appear motion.
    const bool hasAppearMotion = gdUnit != nullptr && gdUnit->appearMotion;
    if (hasAppearMotion) {
        entity.ReplaceBattleTimerUnitAppearDelay(timing.AppearMotionTime());
        if (entity.hasBattleTimerUnitAppearDelay() && bodyAnimator_ != nullptr) {
            static const std::string kEntryAppear(Contract::kEntryAppear);
            bodyAnimator_->SetBool(kEntryAppear, true);
        }
    }

    // 18. and 19. the delays the logic times attacks and skills with.
    if (unitArtInfoComp_ != nullptr) {
        entity.ReplaceBattleUnitPropertyPreAtkDelay(BoundPreDelay(GetAttackActionDelayFor(*unitArtInfoComp_, timing)));
        // The first skill delay passes through the same bound as the attack delay; the second is
        // stored as it comes.
        const auto [d1, d2] = GetSkillActionDelayFor(*unitArtInfoComp_, timing);
        entity.ReplaceBattleUnitPropertyPreSkillDelay(BoundPreDelay(d1), d2);
    }

    // 20. what the last binding may have changed.
    if (skeletonAnimator_ != nullptr) skeletonAnimator_->alpha = 1;
    if (shadowComp_ != nullptr) {
        shadowComp_->SetSpriteColor({1, 1, 1, 0.5f});
        // The shadow stays hidden during the appear motion until the SE_Appear handler shows it.
        // This comes after the colour is set, so the shadow reappears with its normal one.
        if (hasAppearMotion) shadowComp_->SetHidden(true);
        shadowComp_->ShowBossMark(entity.isBattleBoss());
    }
    if (unitUI_ != nullptr) unitUI_->SetShow(true);
    SetSkeletonGhosting(false);

    // 21. the effect components' battle.
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->InitializeBattleView(battleName);
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->InitializeBattleView(battleName);
    // The mark component registers for the pause itself in this call and lets go in its own Reset,
    // so the two calls belong together as SetEntity and Reset do.
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->InitializeBattleView(battleName);

    // 22. the scale rates of shrink and enlarge.
    // The keys are made once: every binding of a view asks for both.
    static const std::string kEnlargeRate = "CC_ENLARGE_SCALE_RATE", kShrinkRate = "CC_SHRINK_SCALE_RATE";
    // Without services both rates are 0, not 1.
    enlargeScaleRate_ = services_ != nullptr ? services_->GetConstant(kEnlargeRate) : 0.0f;
    shrinkScaleRate_ = services_ != nullptr ? services_->GetConstant(kShrinkRate) : 0.0f;
}

// This list and the one in UnregisterEntityListeners have to name the same interfaces. A listener
// added only here would stay on the entity after Reset, and the entity would go on calling a view
// that has left it.
void BattleUnitView::RegisterEntityListeners(BattleEntity& e) {
    e.AddSpeedListener(static_cast<ISpeedListener*>(this));
    e.AddBattleUnitStateTransitionListener(static_cast<IBattleUnitStateTransitionListener*>(this));
    e.AddBattleUnitCombatStateTransitionListener(static_cast<IBattleUnitCombatStateTransitionListener*>(this));
    e.AddBattleEventUnitAnimCommandListener(static_cast<IBattleEventUnitAnimCommandListener*>(this));
    e.AddBattleViewDispelHappenedListener(static_cast<IBattleViewDispelHappenedListener*>(this));
    e.AddBattleViewRecoveryHappenedListener(static_cast<IBattleViewRecoveryHappenedListener*>(this));
    e.AddBattleEventGlowListener(static_cast<IBattleEventGlowListener*>(this));
    e.AddBattleEventAnyDamageNumListener(static_cast<IBattleEventAnyDamageNumListener*>(this));
    e.AddBattleEventUnitHitEffectListener(static_cast<IBattleEventUnitHitEffectListener*>(this));
    e.AddBattleEventUnitSoundEffectListener(static_cast<IBattleEventUnitSoundEffectListener*>(this));
    e.AddBattleEventUnitDodgeListener(static_cast<IBattleEventUnitDodgeListener*>(this));
    e.AddBattleEventUnitMissListener(static_cast<IBattleEventUnitMissListener*>(this));
    e.AddBattleEventUnitProtectorGenListener(static_cast<IBattleEventUnitProtectorGenListener*>(this));
    e.AddBattleEventUnitProtectorRemoveListener(static_cast<IBattleEventUnitProtectorRemoveListener*>(this));
    e.AddBattleEventUnitProtectorHitListener(static_cast<IBattleEventUnitProtectorHitListener*>(this));
    e.AddBattleEventUnitDmgAccGenListener(static_cast<IBattleEventUnitDmgAccGenListener*>(this));
    e.AddBattleEventUnitDmgAccRemoveListener(static_cast<IBattleEventUnitDmgAccRemoveListener*>(this));
    e.AddBattleEventUnitDmgRestoreGenListener(static_cast<IBattleEventUnitDmgRestoreGenListener*>(this));
    e.AddBattleEventUnitDmgRestoreRemoveListener(static_cast<IBattleEventUnitDmgRestoreRemoveListener*>(this));
    e.AddBattleEventUnitPersevereGenListener(static_cast<IBattleEventUnitPersevereGenListener*>(this));
    e.AddBattleEventUnitPersevereRemoveListener(static_cast<IBattleEventUnitPersevereRemoveListener*>(this));
    e.AddBattleEventUnitImmuneCCListener(static_cast<IBattleEventUnitImmuneCCListener*>(this));
    e.AddBattleEventUnitAssassinMovedListener(static_cast<IBattleEventUnitAssassinMovedListener*>(this));
    e.AddBattleUnitAtkSpeedRateListener(static_cast<IBattleUnitAtkSpeedRateListener*>(this));
// Each kind stands for two listeners, one for its start and one for its removal: Stun gives
// AddBattleEventUnitStunListener and AddBattleUnitStatusStunRemovedListener. The 15 kinds below
// add 30 listeners. Shrink and Enlarge are among them although they have no mark, as they change
// the unit's scale instead.
#define ZR_CC_PAIR(Kind)                                                                   \
    e.AddBattleEventUnit##Kind##Listener(static_cast<IBattleEventUnit##Kind##Listener*>(this)); \
    e.AddBattleUnitStatus##Kind##RemovedListener(static_cast<IBattleUnitStatus##Kind##RemovedListener*>(this));
    ZR_CC_PAIR(Stun) ZR_CC_PAIR(Curse) ZR_CC_PAIR(Shackle) ZR_CC_PAIR(Banish) ZR_CC_PAIR(Airborne) ZR_CC_PAIR(Sleep)
    ZR_CC_PAIR(Disarm) ZR_CC_PAIR(Shrink) ZR_CC_PAIR(Enlarge) ZR_CC_PAIR(Charm) ZR_CC_PAIR(Puppet) ZR_CC_PAIR(Fear)
    ZR_CC_PAIR(Taunt) ZR_CC_PAIR(Silence) ZR_CC_PAIR(HILLStun)
#undef ZR_CC_PAIR
}

void BattleUnitView::UnregisterEntityListeners(BattleEntity& e) {
// The has-test comes first because the entity may no longer carry that listener list.
#define ZR_REMOVE(Name, Iface)                                              \
    if (e.has##Name##Listener()) e.Remove##Name##Listener(static_cast<Iface*>(this), true);
// The interface name is built from the listener name, so Speed tests hasSpeedListener and casts to
// ISpeedListener. A listener whose interface is named otherwise would have to use ZR_REMOVE
// directly.
#define ZR_REMOVE1(Name) ZR_REMOVE(Name, I##Name##Listener)
    ZR_REMOVE1(Speed) ZR_REMOVE1(BattleUnitStateTransition) ZR_REMOVE1(BattleUnitCombatStateTransition)
    ZR_REMOVE1(BattleEventUnitAnimCommand) ZR_REMOVE1(BattleViewDispelHappened) ZR_REMOVE1(BattleViewRecoveryHappened)
    ZR_REMOVE1(BattleEventGlow) ZR_REMOVE1(BattleEventAnyDamageNum) ZR_REMOVE1(BattleEventUnitHitEffect)
    ZR_REMOVE1(BattleEventUnitSoundEffect) ZR_REMOVE1(BattleEventUnitDodge) ZR_REMOVE1(BattleEventUnitMiss)
    ZR_REMOVE1(BattleEventUnitProtectorGen) ZR_REMOVE1(BattleEventUnitProtectorRemove) ZR_REMOVE1(BattleEventUnitProtectorHit)
    ZR_REMOVE1(BattleEventUnitDmgAccGen) ZR_REMOVE1(BattleEventUnitDmgAccRemove) ZR_REMOVE1(BattleEventUnitDmgRestoreGen)
    ZR_REMOVE1(BattleEventUnitDmgRestoreRemove) ZR_REMOVE1(BattleEventUnitPersevereGen) ZR_REMOVE1(BattleEventUnitPersevereRemove)
    ZR_REMOVE1(BattleEventUnitImmuneCC) ZR_REMOVE1(BattleEventUnitAssassinMoved) ZR_REMOVE1(BattleUnitAtkSpeedRate)
#define ZR_CC_PAIR(Kind) ZR_REMOVE1(BattleEventUnit##Kind) ZR_REMOVE1(BattleUnitStatus##Kind##Removed)
    ZR_CC_PAIR(Stun) ZR_CC_PAIR(Curse) ZR_CC_PAIR(Shackle) ZR_CC_PAIR(Banish) ZR_CC_PAIR(Airborne) ZR_CC_PAIR(Sleep)
    ZR_CC_PAIR(Disarm) ZR_CC_PAIR(Shrink) ZR_CC_PAIR(Enlarge) ZR_CC_PAIR(Charm) ZR_CC_PAIR(Puppet) ZR_CC_PAIR(Fear)
    ZR_CC_PAIR(Taunt) ZR_CC_PAIR(Silence) ZR_CC_PAIR(HILLStun)
#undef ZR_CC_PAIR
#undef ZR_REMOVE1
#undef ZR_REMOVE
}

// ---- animation-event handlers ----

void BattleUnitView::SetUnitSpineEventHandlers(UnitSpineEventHandler& router) {
    // These handlers capture the view and read the entity when the event fires, not when they are
    // registered, so they test for null each time.
    router.AddEventHandler(UnitSpineEvent::SE_Appear, [this] {
        const auto* gdUnit = GDUnit();
        if (gdUnit != nullptr && gdUnit->appearMotion && services_ != nullptr && gameObject() != nullptr) {
            for (const auto& id : gdUnit->appearEffects) {
                SimpleEffectRequest request;
                request.effectID = id;
                // The request carries a pointer to the member and not a string of its own, so it
                // must not be used after the view is gone.
                request.battleName = &battleName_;
                // The effect is placed beside the unit, under the same parent and at the unit's
                // local position, so it is not a child of the unit and does not move along with
                // it.
                request.parent = gameObject()->parent();
                request.localPosition = gameObject()->localPosition();
                request.faceDir = entity_ != nullptr && entity_->hasBattleFaceDir() ? entity_->battleFaceDir().Value : GameEnums::DirX::Left;
                services_->ShowSimpleEffect(request);
            }
        }
        // This stands outside the test above on purpose: the shadow that SetEntity hid has to come
        // back even when there are no services or no effects to show.
        if (shadowComp_ != nullptr) shadowComp_->SetHidden(false);
    });
    router.AddEventHandler(UnitSpineEvent::SE_NormalAtkBegin, NothingHandler());
    // Shared by the melee and the throw handler, each of which holds its own copy. It ends without
    // an effect when the entity, its art info, the effect name, the services or the hit container
    // is missing.
    auto showAtBone = [this](const std::string& boneName) {
        if (entity_ == nullptr || !entity_->hasBattleUnitArtInfo() || entity_->battleUnitArtInfo().Value == nullptr) return;
        const auto& effect = entity_->battleUnitArtInfo().Value->AttackEffect;
        if (effect.empty() || services_ == nullptr || hitEffCont_ == nullptr) return;
        SimpleEffectRequest request;
        request.effectID = effect;
        request.battleName = &battleName_;
        request.parent = hitEffCont_;
        // The bone position is asked for in the space of the hit container, because that is the
        // effect's parent. Without a bone follower the effect appears at the container's origin.
        request.localPosition = boneFollowerComp_ != nullptr ? boneFollowerComp_->GetBonePositionIn(boneName, *hitEffCont_) : Engine::Vector3{};
        request.faceDir = GameEnums::DirX::Left;
        services_->ShowSimpleEffect(request);
    };
    router.AddEventHandler(UnitSpineEvent::SE_NormalAtkMeleeHit, [showAtBone] { showAtBone(std::string(Contract::kShotBone)); });
    router.AddEventHandler(UnitSpineEvent::SE_NormalAtkThrow, [this, showAtBone] {
        // The bone name is read from the art info before showAtBone can make its own checks, so
        // the same tests are needed here.
        if (entity_ != nullptr && entity_->hasBattleUnitArtInfo() && entity_->battleUnitArtInfo().Value != nullptr)
            showAtBone(entity_->battleUnitArtInfo().Value->ShotBoneName);
    });
    router.AddEventHandler(UnitSpineEvent::SE_SkillBegin, [this] {
        static const std::string kId(Contract::kSkillChargeEffect);
        AddBodyEffect(kId, kId, BodyEffectClearType{0}, nullptr, 5);
    });
    router.AddEventHandler(UnitSpineEvent::SE_FocusOn, [this] {
        if (services_ != nullptr) services_->OnFocusOnEvent(battleName_, UnitEid());
    });
    router.AddEventHandler(UnitSpineEvent::SE_FocusOff, [this] {
        if (services_ != nullptr) services_->OnFocusOffEvent(battleName_, UnitEid());
    });
    router.AddEventHandler(UnitSpineEvent::SE_SkillTrigger, [this] {
        GlowSkillAction();
        if (unitUI_ != nullptr) unitUI_->SetSkillBeginIcon("disappear");
    });
    // Each event gets a sound handler in addition to the ones set above, so this relies on
    // AddEventHandler adding to an event's handlers and not replacing them. The value is captured
    // by copy, so each handler keeps its own event. The sound ID is looked up when the event
    // fires, after SetEntity has set up the sound info for the unit.
    for (std::size_t i = 0; i < GameEnums::kUnitSpineEventCount; ++i) {
        const auto value = static_cast<UnitSpineEvent>(i);
        router.AddEventHandler(value, [this, value] {
            if (unitSoundInfoComp_ == nullptr || services_ == nullptr) return;
            const std::string soundID = unitSoundInfoComp_->GetSoundID(value);
            if (!soundID.empty() && !isInIdleBattle_) services_->PlaySFX(battleName_, soundID);
        });
    }
}

// ---- per frame and pause ----

void BattleUnitView::Update() {
    if (entity_ == nullptr) return;
    // A delay above 0 is running, and 0 or less means there is none. It counts in battle time:
    // 0.05 with steps of 0.02 goes to 0.03, 0.01 and -0.01, and the third step switches the object
    // off. Since the value then stays below 0, this happens once.
    if (deadDelay_ > 0) {
        deadDelay_ -= GetBattleDeltaTime();
        if (deadDelay_ <= 0 && gameObject() != nullptr) gameObject()->SetActive(false);
    }
    if (synergyDelay_ > 0) {
        synergyDelay_ -= GetBattleDeltaTime();
        if (synergyDelay_ <= 0) {
            ShowSynergyBuffEffect();
            // The delay starts again at its full length, so the effect repeats until Reset sets
            // the delay to 0. The part of the step that went past 0 is dropped.
            synergyDelay_ = SYNERGY_EFF_DURATION;
        }
    }
    if (unitUI_ != nullptr && uiCont_ != nullptr) unitUI_->SetWorldPosition(uiCont_->position());
    // The difference cancels the unit's rise for the shadow: thrown up from y 2 and now at 5, the
    // unit gives -3, so the shadow keeps its place on the ground.
    if (Valid() && entity_->hasAirborneAccel() && shadowComp_ != nullptr && entity_->hasPosition())
        shadowComp_->SetYDiff(entity_->airborneAccel().StartYPos - entity_->position().Value.y);
}

float BattleUnitView::GetBattleDeltaTime() { return BattleViewBase::GetBattleDeltaTime(); }

void BattleUnitView::OnBtlMgrAnyPaused(BattleManagerEntity*) {
    if (!Valid() || !HasCollectedLists()) return;
    // The two lists run in parallel: entry i of the owners tells whether the object of particle
    // system i still exists. An effect may have been destroyed since the lists were taken, so the
    // owner is tested before the system is touched.
    for (std::size_t i = 0; i < particleSystems_.size(); ++i)
        if (!particleOwners_[i].expired()) particleSystems_[i]->Pause();
    // The speed is stored before any branch, also for a unit whose animation goes on, because the
    // unpause sets the animator back to this value in each case.
    unpausedBodyAnimatorSpeed_ = bodyAnimator_ != nullptr ? bodyAnimator_->speed() : 1.0f;
    // The highlight flag is tested first, so a unit with both flags is frozen but not darkened. A
    // unit that only has the non-pausable flag keeps its animation and its brightness, and the
    // rest are frozen and darkened.
    if (entity_->isBattleUnitHighlightWhenPaused()) {
        if (bodyAnimator_ != nullptr) bodyAnimator_->SetSpeed(0);
    } else if (entity_->isBattleUnitNonPausable()) {
        return;
    } else {
        SetBodyDarken(true);
        if (bodyAnimator_ != nullptr) bodyAnimator_->SetSpeed(0);
    }
}

void BattleUnitView::OnBtlMgrAnyUnpaused(BattleManagerEntity*) {
    if (!Valid() || !HasCollectedLists()) return;
    // Only systems that are paused are started, so one that had stopped for another reason does
    // not begin to play again.
    for (std::size_t i = 0; i < particleSystems_.size(); ++i)
        if (!particleOwners_[i].expired() && particleSystems_[i]->isPaused()) particleSystems_[i]->Play();
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetSpeed(unpausedBodyAnimatorSpeed_);
    SetBodyDarken(false);
}

// ---- positions ----

BattleUnitView::Vector2 BattleUnitView::GetTargetLoc(Vector2 anchor) {
    // The anchor's x counts from the middle of the box and its y from the bottom, both in box
    // sizes. With centre (10, 4) and extents (1, 2) the box is 2 wide and 4 high: anchor (0.5, 1)
    // gives (11, 6), the top right corner, and (0, 0) gives (10, 2), the middle of the bottom
    // edge. Without a box the ground position is used, whatever the anchor.
    if (boundingBoxFollowerComp_ == nullptr || !boundingBoxFollowerComp_->HasBox() || gameObject() == nullptr) return GetTargetGroundPos();
    const auto* parent = gameObject()->parent();
    const auto c = parent != nullptr ? boundingBoxFollowerComp_->CenterIn(*parent) : boundingBoxFollowerComp_->CenterWorld();
    const auto e = boundingBoxFollowerComp_->ExtentsWorld();
    const float w = 2 * std::abs(e.x), h = 2 * std::abs(e.y);
    return {c.x + anchor.x * w, c.y + (anchor.y - 0.5f) * h};
}

BattleUnitView::Vector2 BattleUnitView::GetTargetGroundPos() {
    if (gameObject() == nullptr) return {};
    const auto& p = gameObject()->localPosition();
    return {p.x, p.y};
}

BattleUnitView::Vector2 BattleUnitView::GetAttackerGroundPos() { return GetTargetGroundPos(); }

BattleUnitView::Vector2 BattleUnitView::GetShotPosition(const std::string& boneName) {
    // Without a bone follower the shot starts at the unit's ground position.
    if (boneFollowerComp_ == nullptr) return GetTargetGroundPos();
    const auto p = boneFollowerComp_->GetBonePositionInField(boneName);
    return {p.x, p.y};
}

BattleUnitView::Vector2 BattleUnitView::GetTargetCenter() {
    if (boundingBoxFollowerComp_ == nullptr || gameObject() == nullptr) return GetTargetGroundPos();
    const auto* parent = gameObject()->parent();
    // The centre is given in the parent's space, the same space as the local position that
    // GetTargetGroundPos returns, so the two can be compared. A view without a parent uses world
    // space.
    const auto c = parent != nullptr ? boundingBoxFollowerComp_->CenterIn(*parent) : boundingBoxFollowerComp_->CenterWorld();
    return {c.x, c.y};
}

BattleUnitView::Vector2 BattleUnitView::GetTargetCenterInUnit() {
    // The result is relative to the unit, so the fallback is zero, the unit's own origin, and not
    // the ground position as in GetTargetCenter.
    if (boundingBoxFollowerComp_ == nullptr || gameObject() == nullptr) return {};
    const auto c = boundingBoxFollowerComp_->CenterIn(*gameObject());
    return {c.x, c.y};
}

bool BattleUnitView::IsTargetActive() const { return enabled && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

float BattleUnitView::BodyWidth() const {
    // A width of 0 tells the caller that there is no box to measure; BodyHeight does the same.
    if (boundingBoxFollowerComp_ == nullptr || !boundingBoxFollowerComp_->HasBox()) return 0;
    return 2 * std::abs(boundingBoxFollowerComp_->ExtentsLocal().x);
}

float BattleUnitView::BodyHeight() const {
    if (boundingBoxFollowerComp_ == nullptr || !boundingBoxFollowerComp_->HasBox()) return 0;
    return 2 * std::abs(boundingBoxFollowerComp_->ExtentsLocal().y);
}

// ---- body effects ----

void BattleUnitView::AddBodyEffect(const std::string& effectID, const std::string& templateID, BodyEffectClearType clearType,
                                   BattleEntity* owner, float duration) {
    // The setting can be asked only through the services; without them the effect is not held back
    // here.
    if (services_ != nullptr && !services_->IsShowBattleEffect()) return;
    if (!Valid() || effectID.empty() || templateID.empty() || battleUnitBodyEffect_ == nullptr) return;
    auto* btlMgr = entityLinkerComp_->battleManagerContext();
    // An effect added while the battle is paused has missed the pause callback, so it has to be
    // told to start paused. A non-pausable unit is left out, as its effects run on during the
    // pause.
    const bool startPaused = btlMgr != nullptr && btlMgr->isBtlMgrPaused() && !entity_->isBattleUnitNonPausable();
    battleUnitBodyEffect_->AddEffect(effectID, templateID, clearType, owner, duration, startPaused);
}

std::optional<std::string> BattleUnitView::GetUnitSkinViewEffectForAction(const std::string& actionID) const {
    const auto* gdUnit = GDUnit();
    if (gdUnit == nullptr || services_ == nullptr || services_->Assets() == nullptr) return std::nullopt;
    // The unit's family picks the asset, and its view ID together with the action picks the effect
    // inside it. A missing record, service or asset gives no value.
    auto so = ActiveSkill::SkinViewEffectSO::GetStatic(*services_->Assets(), gdUnit->family);
    if (!so) return std::nullopt;
    return so->GetEffectIDForSkin(gdUnit->viewID, actionID);
}

void BattleUnitView::ClearEffects() {
    // The simple effects under the hit container end through the effect controller (back to its
    // pool), last first; one the controller does not take is destroyed.
    if (hitEffCont_ != nullptr) {
        while (hitEffCont_->childCount() > 0) {
            auto* last = hitEffCont_->child(hitEffCont_->childCount() - 1);
            // The handle is taken before the call because the services may destroy the object or
            // move it to another parent. Only an object that still exists and is still a child
            // here is destroyed, so the child count falls in each pass and the loop comes to an
            // end.
            const auto handle = last->Weak();
            if (services_ != nullptr) services_->FinishSimpleEffect(*last);
            if (!handle.expired() && last->parent() == hitEffCont_) hitEffCont_->DestroyChild(*last);
        }
    }
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffects();
}

std::uint64_t BattleUnitView::SubscribeEntityDestroyed(DestroyedHandler handler) {
    // Tokens rise by one with each subscription and are not given out again after an unsubscribe,
    // so an old token cannot remove a later subscriber.
    destroyedSubscribers_.push_back({++lastDestroyedToken_, std::move(handler)});
    return lastDestroyedToken_;
}

void BattleUnitView::UnsubscribeEntityDestroyed(std::uint64_t token) {
    // An unknown token removes nothing. A handler removed while the destroyed event is being
    // passed on may still run in that round, since the round works from a copy of the list.
    std::erase_if(destroyedSubscribers_, [token](const DestroyedSubscriber& s) { return s.token == token; });
}

// ---- unbinding ----

void BattleUnitView::Reset() {
    // 1. the HP bar back to its pool.
    if (unitUI_ != nullptr) {
        // The bar is cut off from this view's box follower and health handler before it goes back,
        // because the next user of the pool may be another unit.
        unitUI_->Initialize(nullptr);
        if (healthPointEventHandler_ != nullptr) healthPointEventHandler_->SetHpDisplay(nullptr);
        if (services_ != nullptr) services_->ReturnUnitUI(*unitUI_, unitUIBattleName_);
        unitUI_ = nullptr;
    }
    // 2. the any-listeners of the battle's listener entity.
    if (battle_ != nullptr) {
        if (auto* ui = battle_->battleListenerUIEntity()) {
// Mirrors the any-listeners of SetEntity, and the test skips a list that is not there.
#define ZR_REMOVE_ANY(Name) \
    if (ui->has##Name##Listener()) ui->Remove##Name##Listener(static_cast<I##Name##Listener*>(this), true);
            ZR_REMOVE_ANY(BattleActiveSkillAnyBuffDebuffInst) ZR_REMOVE_ANY(BattleActiveSkillAnyDotDamage)
            ZR_REMOVE_ANY(BattleActiveSkillAnyDotHeal) ZR_REMOVE_ANY(BattleActiveSkillAnyDotRemoveBuff)
            ZR_REMOVE_ANY(BattleActiveSkillAnyDotRemoveDebuff) ZR_REMOVE_ANY(BattleUnitPassiveEffectAnyActiveType)
            ZR_REMOVE_ANY(BattleViewAnyUnitBodyEffect)
#undef ZR_REMOVE_ANY
        }
    }
    // 3. the link. The entity's own listener lists go too while it still exists, so a view in
    // its pool is never called by an entity it left.
    if (entity_ != nullptr && entity_->isEnabled()) UnregisterEntityListeners(*entity_);
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
    // From here on Update returns at once, so the steps below cannot be crossed by a frame that
    // still uses the entity.
    entity_ = nullptr;
    if (battle_ != nullptr && destroyToken_ != 0) battle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
    // The 0 tells the destructor that there is nothing left to remove.
    destroyToken_ = 0;
    // 4. the followers.
    if (positionEventHandler_ != nullptr) positionEventHandler_->UnsetEntity();
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->UnsetEntity();
    if (visibleEventHandler_ != nullptr) visibleEventHandler_->UnsetEntity();
    if (healthPointEventHandler_ != nullptr) healthPointEventHandler_->UnsetEntity();
    // A unit that leaves the battle in mid-air would otherwise pass its shadow offset on to the
    // next entity, as Update sets it only while a unit is airborne.
    if (shadowComp_ != nullptr) shadowComp_->SetYDiff(0);
    // 5. the effect components and the animation-event handlers.
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->Reset();
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->Reset();
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->Reset();
    // SetEntity adds the full set of handlers at each binding, so without this a view used a
    // second time would run them twice for each event.
    if (unitSpineEventHandler_ != nullptr) unitSpineEventHandler_->ResetAllEventHandlers();
    // 6. the tweens.
    for (auto* t : {&alphaTweener_, &colorTweener_, &glowSkillTimer_, &deadFadeBody_, &deadFadeShadow_, &deadSlide_, &seqBodyHitPush_})
        if (*t) {
            (*t)->Kill();
            t->reset();
        }
    if (bodyHaloMeshCopier_ != nullptr) bodyHaloMeshCopier_->StopCopy();
    // 7. timers.
    deadDelay_ = 0;
    synergyBuffEffIndex_ = 0;
    // Stops the repeating synergy effect; with the index back at 0 and the IDs cleared, the next
    // unit starts from its own list.
    synergyDelay_ = 0;
    synergyBuffEffectIDs_.clear();
    prevBuffDebuffEffectID_.clear();
    // 8. the group handlers.
    if (buffDebuffInsts_ != nullptr) buffDebuffInsts_->OnEntityRemoved.Remove(buffDebuffToken_);
    if (activeTypePassiveEffectInsts_ != nullptr) activeTypePassiveEffectInsts_->OnEntityRemoved.Remove(activePassiveToken_);
    // The destructor reads a null pointer as already removed, so both are cleared together with
    // their handlers.
    buffDebuffInsts_ = activeTypePassiveEffectInsts_ = nullptr;
    // 9. effects and delayed calls.
    ClearEffects();
    // This delayed call is not in the tween list above, so it is killed on its own. Left running,
    // it would reach into a view that is back in its pool or already bound to another unit.
    if (delayedDeadEffect_) {
        delayedDeadEffect_->Kill();
        delayedDeadEffect_.reset();
    }
    SetSkeletonGhosting(false);
    // 10. the pause listeners of the battle.
    if (!battleName_.empty()) UnregisterPauseListeners();
    // Cleared last, because the listener entity in step 2 and the destroyed event in step 3 are
    // both reached through it.
    battle_ = nullptr;
}

}  // namespace Views::Battle
