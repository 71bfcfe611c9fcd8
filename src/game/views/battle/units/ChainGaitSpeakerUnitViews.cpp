/*
 * Adds to the shared hero view what four units and the monsters built on ZIZUVADAZ show beyond it:
 * a chain line, a walk under fear, stack speakers and a spinning hand. Skeleton animation events
 * registered in SetUnitSpineEventHandlers play the short effects, while battle callbacks and
 * Update switch the lasting parts. A skill's target is kept as an entity id when the skill
 * triggers and is looked up only when its animation events fire. Views are pooled, so Reset has to
 * drop whatever belongs to the last unit.
 */
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/meta/AssetService.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Random.h"

namespace Views::Battle::Units {

using GameEnums::UnitAnimCommand;
using E = GameEnums::UnitSpineEvent;

namespace {

// The bone on the unit's own skeleton where the chain line starts; the other end follows the
// anchor object's chain bone.
constexpr const char* kChainBone = "chain_eff";

// A string_view does not turn into a std::string implicitly, so the animator parameter names pass
// through here.
std::string P(std::string_view name) { return std::string(name); }

}  // namespace

// ---- the chain object ----

Engine::SceneObject* ChainObject::Ensure(UnitViewServices* services, Engine::SceneObject* bodyCont) {
    // The chain is held only weakly, so it can die with the scene objects around it and is made
    // again on the next call. A chain that is still alive is returned as it is, whichever
    // container is passed in.
    if (auto alive = object_.lock()) return alive.get();
    // From here on the old object is gone, so the pointer to its component must be dropped before
    // any of the early returns below.
    view_ = nullptr;
    Meta::IEngineAssetService* assets = services != nullptr ? services->Assets() : nullptr;
    if (assets == nullptr || bodyCont == nullptr) return nullptr;
    const auto prefab = assets->LoadAssetPrefab(kAssetGroup, kTemplate);
    if (!prefab) {
        // Only a missing template is logged. Missing services or a missing container return null
        // quietly, and callers treat each of these cases as a unit without a chain.
        ZR::Log::Warning(std::string("The chain template ") + kTemplate + " is not found; the unit shows no chain");
        return nullptr;
    }
    Engine::SceneObject& made = prefab->CreateInst(*bodyCont, false);
    object_ = made.Weak();
    view_ = made.GetComponent<Missiles::ChainView>();
    return &made;
}

// The lock is released on return, so the pointer is borrowed from the scene. Ask again for each
// use instead of storing it.
Engine::SceneObject* ChainObject::object() const {
    auto alive = object_.lock();
    return alive.get();
}

// view_ is a plain pointer into the chain object, so it is handed out only while that object still
// lives. It can be null even then, if the template carries no ChainView.
Missiles::ChainView* ChainObject::view() const { return object() != nullptr ? view_ : nullptr; }

Engine::LineRenderer* ChainObject::line() const {
    Engine::SceneObject* o = object();
    return o != nullptr ? o->GetComponent<Engine::LineRenderer>() : nullptr;
}

void ChainObject::SetActive(bool active) {
    if (auto* o = object()) o->SetActive(active);
}

bool ChainObject::active() const {
    auto* o = object();
    return o != nullptr && o->activeSelf();
}

// ---- DADIDUZA ----

void BattleUnitViewDADIDUZA::SetEntity(BattleEntity& entity) {
    // The base binds the unit first, since GDUnit() below is asked for this unit's view id. A
    // pooled view keeps its living chain and only gets the material set again; without unit data
    // the material is asked for with an empty id. The chain starts hidden until an attack shows
    // it.
    HeroUnitViewBase::SetEntity(entity);
    if (chain_.Ensure(services_, goBodyCont_) == nullptr) return;
    if (Missiles::ChainView* chain = chain_.view(); chain != nullptr && services_ != nullptr) {
        const auto* gdUnit = GDUnit();
        chain->Initialize(services_->DadiduzaChainMaterialFor(gdUnit != nullptr ? gdUnit->viewID : std::string()));
    }
    DeactivateChain();
}

void BattleUnitViewDADIDUZA::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    // The handlers capture this, so the handler object must not fire them once the view is
    // destroyed.
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Dadiduza_NormalAtkEff, [this] { ShowSkinBody("SE_Dadiduza_NormalAtkEff"); });
    handler.AddEventHandler(E::SE_Dadiduza_SkillLastHitEff, [this] {
        // The effect is parented to the hit effect container, so the bone position is converted
        // into that container's space. Without a bone follower it stays at zero, which puts the
        // effect at the container's origin. Depth is dropped so that the art stays in the
        // container's plane.
        if (hitEffCont_ == nullptr) return;
        const Engine::Vector3 bone =
            boneFollowerComp_ != nullptr ? boneFollowerComp_->GetBonePositionIn("shot_eff_2", *hitEffCont_) : Engine::Vector3{};
        const std::string id = EffectFor("SE_Dadiduza_SkillLastHitEff");
        if (services_ == nullptr || id.empty()) return;
        SimpleEffectRequest request;
        request.effectID = id;
        // The request holds a pointer to the view's own battle name, not a copy, so the name must
        // stay alive while the request is in use.
        request.battleName = &battleName_;
        request.parent = hitEffCont_;
        request.localPosition = {bone.x, bone.y, 0};
        request.faceDir = GameEnums::DirX::Left;  // the art is drawn facing left for both facings
        request.scale = 1.0f;
        request.lifeTime = kEffectLifeTime;
        request.layerByY = false;
        services_->ShowSimpleEffect(request);
    });
}

// Both points are collapsed to zero, so a chain that has just been shown never draws the line of
// an earlier attack. Update stretches it once both ends are known.
void BattleUnitViewDADIDUZA::ActivateChain() {
    chain_.SetActive(true);
    if (Engine::LineRenderer* line = chain_.line()) {
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, {0, 0, 0});
    }
}

void BattleUnitViewDADIDUZA::DeactivateChain() { chain_.SetActive(false); }

void BattleUnitViewDADIDUZA::Update() {
    HeroUnitViewBase::Update();
    if (entity_ == nullptr || battle_ == nullptr || chain_.object() == nullptr) return;
    // The combat state has the last word each frame: a chain shown by a command is hidden again
    // here if the unit is not attacking. While it attacks, ActivateChain also zeroes the line
    // every frame, so any early return below leaves a line of no length instead of one stuck at
    // the last anchor position.
    if (entity_->isBattleUnitCombatStateAttack())
        ActivateChain();
    else
        DeactivateChain();
    Engine::LineRenderer* line = chain_.line();
    // A hidden chain stops here, so the anchor is searched for only while the unit attacks.
    if (!chain_.active() || line == nullptr || goBodyCont_ == nullptr) return;
    // The anchor: the first attack entity of the unit that has a view object.
    const auto& attacks = ContextsExtensions::GetEntitiesWithBattleAttackerInfo(*battle_, UnitEid());
    if (attacks.empty()) return;
    BattleEntity* anchorEntity = *attacks.begin();
    if (!anchorEntity->hasId() || !battle_->hasBattleObjectLookupService() || battle_->ObjLookup() == nullptr) return;
    Engine::SceneObject* anchorObject = battle_->ObjLookup()->GetGameObject(anchorEntity->id().Value);
    if (anchorObject == nullptr) return;
    // Other attack objects carry no anchor view, and for those the line stays collapsed.
    const auto* anchor = anchorObject->GetComponent<Missiles::DADIDUZAAnchorView>();
    const Engine::BoneFollower* chainBone = anchor != nullptr ? anchor->chainBoneFollower() : nullptr;
    if (chainBone == nullptr || chainBone->gameObject() == nullptr) return;
    const Engine::Vector3 from = boneFollowerComp_ != nullptr ? boneFollowerComp_->GetBonePositionIn(kChainBone, *goBodyCont_) : Engine::Vector3{};
    // Both ends are measured from the body container: the start is the bone in its space, the end
    // is the offset from its position to the anchor's bone. With the container at (2, 1) and the
    // anchor bone at (7, 3), the end point is (5, 2).
    line->SetPosition(0, {from.x, from.y, 0});
    line->SetPosition(1, chainBone->gameObject()->position() - goBodyCont_->position());
}

void BattleUnitViewDADIDUZA::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    // The begin and cancel commands switch the chain at once, ahead of the next Update. The other
    // three only fire animator triggers and leave the chain to the combat state.
    HeroUnitViewBase::OnBattleEventUnitAnimCommand(entity, value);
    switch (value) {
        case UnitAnimCommand::BeginAttack:
        case UnitAnimCommand::BeginSkill: ActivateChain(); break;
        case UnitAnimCommand::CancelAttack: DeactivateChain(); break;
        case UnitAnimCommand::DADIDUZA_Reclaim:
            if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger("reclaim");
            break;
        case UnitAnimCommand::DADIDUZA_Skill2ndCancel:
            if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger("skill_2nd_cancel");
            break;
        case UnitAnimCommand::DADIDUZA_Skill2ndProceed:
            if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger("skill_2nd_proceed");
            break;
        default: break;
    }
}

// ---- ZIZUVADAZ and the monsters on his view ----

bool BattleUnitViewZIZUVADAZ::Feared(BattleEntity& entity) const { return services_ != nullptr && services_->IsBtlUnitCCFear(entity); }

void BattleUnitViewZIZUVADAZ::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    // The effect key carries a suffix that the event name lacks, so the two strings must not be
    // unified.
    handler.AddEventHandler(E::SE_Zizuvadaz_NormalAtkEff, [this] { ShowSkinBody("SE_Zizuvadaz_NormalAtkEff_2"); });
    handler.AddEventHandler(E::SE_Zizuvadaz_NormalAtkHeal, [this] { ShowSkinBody("SE_Zizuvadaz_NormalAtkHeal"); });
    // Shown in the field, unlike the two effects above, which go on the unit's body.
    handler.AddEventHandler(E::SE_Zizuvadaz_NormalAtkReturn, [this] { ShowField(EffectFor("SE_Zizuvadaz_NormalAtkReturn")); });
}

// Shared by the monsters whose skill shows effects only on their own body. The SkillAtkEff2_2
// event is left out because its effect goes on the skill's target.
void BattleUnitViewZIZUVADAZ::AddSkillEff2BodyHandlers(UnitSpineEventHandler& handler) {
    handler.AddEventHandler(E::SE_Zizuvadaz_SkillAtkEff2_1, [this] { ShowSkinBody("SE_Zizuvadaz_SkillAtkEff2_1"); });
    handler.AddEventHandler(E::SE_Zizuvadaz_SkillAtkEff2_3, [this] { ShowSkinBody("SE_Zizuvadaz_SkillAtkEff2_3"); });
}

void BattleUnitViewZIZUVADAZ::OnBattleUnitCombatStateToMove(BattleEntity& entity) {
    // The base reaction is replaced, not extended: a feared unit gets moving without running,
    // while any other unit gets both.
    if (Engine::ParamAnimator* animator = ControlledAnimator()) {
        animator->SetBool(P(BodyAssetContract::kMoving), true);
        animator->SetBool(P(BodyAssetContract::kRunning), !Feared(entity));
    }
    ApplyMoveMotionSpeed();
}

void BattleUnitViewZIZUVADAZ::OnSpeed(BattleEntity* entity, float value) {
    if (bodyAnimator_ == nullptr) return;
    if (value != 0) {
        // The callback's entity may be null, in which case the bound unit is asked; with neither,
        // the unit counts as not feared. At speed 1.5 a feared unit has moving true and running
        // false, and at speed 0 both are false.
        BattleEntity* unit = entity != nullptr ? entity : entity_;
        bodyAnimator_->SetBool(P(BodyAssetContract::kRunning), unit == nullptr || !Feared(*unit));
        bodyAnimator_->SetBool(P(BodyAssetContract::kMoving), true);
    } else {
        bodyAnimator_->SetBool(P(BodyAssetContract::kRunning), false);
        bodyAnimator_->SetBool(P(BodyAssetContract::kMoving), false);
    }
}

void BattleUnitViewZIZUVADAZ::OnBattleEventUnitFear(BattleEntity* entity) {
    HeroUnitViewBase::OnBattleEventUnitFear(entity);
    // Fear can begin in the middle of a move, so running is cleared here instead of waiting for
    // the next speed or state change. The moving flag is left alone.
    if (Engine::ParamAnimator* animator = ControlledAnimator()) animator->SetBool(P(BodyAssetContract::kRunning), false);
}

void BattleUnitViewZIZUVADAZ::OnBattleUnitStatusFearRemoved(BattleEntity* entity) {
    HeroUnitViewBase::OnBattleUnitStatusFearRemoved(entity);
    // Restores the running flag that fear had cleared; whether the unit moves is still decided by
    // the moving flag.
    if (Engine::ParamAnimator* animator = ControlledAnimator()) animator->SetBool(P(BodyAssetContract::kRunning), true);
}

void ZizuvadazTargetView::OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) {
    BattleUnitViewZIZUVADAZ::OnUBASkillTriggered(unitE, use2ndSkill);
    // Only the id is stored, because the target's view may be gone by the time the animation
    // events ask for it. A skill without a target clears the id, so its effects cannot land on the
    // target of an earlier skill.
    const auto target = TriggeredSkillTarget(unitE);
    targetEid_ = target ? std::optional<std::int32_t>(target->eid) : std::nullopt;
}

void ZizuvadazTargetView::Reset() {
    BattleUnitViewZIZUVADAZ::Reset();
    // A pooled view forgets the last unit's skill target, so the next unit's skill effects never
    // land on a unit of an earlier binding.
    targetEid_.reset();
}

void BattleUnitViewHUMAN_S_009::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitViewZIZUVADAZ::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Zizuvadaz_SkillAtkEff2_1, [this] { ShowSkinBody("SE_Zizuvadaz_SkillAtkEff2_1"); });
    // The target is looked up when the event fires, and with no view for it nothing is shown. The
    // key is built from facing and draw: a unit facing right with a draw of 0.7 truncates to 0 and
    // gives SE_Zizuvadaz_SkillAtkEff2_2_L_A, while facing left with 1.3 gives the key ending in
    // _R_B.
    handler.AddEventHandler(E::SE_Zizuvadaz_SkillAtkEff2_2, [this] {
        // A cosmetic pick from the engine's generator: 0 (A) or 1 and 2 (B).
        const int variant = static_cast<int>(Engine::Random::General().Range(0.0f, 2.0f));
        BattleUnitView* target = ViewOf(targetEid_);
        if (target == nullptr) return;
        std::string key = FaceDir() == GameEnums::DirX::Right ? "SE_Zizuvadaz_SkillAtkEff2_2_L" : "SE_Zizuvadaz_SkillAtkEff2_2_R";
        key += variant == 0 ? "_A" : "_B";
        ShowOnBody(*target, EffectFor(key));
    });
    handler.AddEventHandler(E::SE_Zizuvadaz_SkillAtkEff2_3, [this] { ShowSkinBody("SE_Zizuvadaz_SkillAtkEff2_3"); });
}

void BattleUnitViewHUMAN_S_011::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitViewZIZUVADAZ::SetUnitSpineEventHandlers(handler);
    AddSkillEff2BodyHandlers(handler);
}

void BattleUnitViewHUMAN_S_013::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitViewZIZUVADAZ::SetUnitSpineEventHandlers(handler);
    AddSkillEff2BodyHandlers(handler);
}

void BattleUnitViewNM_ALIETTE::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    // The first and last skill events play on the unit itself, and the middle one on the target
    // remembered by ZizuvadazTargetView.
    BattleUnitViewZIZUVADAZ::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff7_1, [this] { ShowSkinBody("SE_Human_M_SkillAtkEff7_1"); });
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff7_2, [this] {
        BattleUnitView* target = ViewOf(targetEid_);
        if (target == nullptr) return;
        // 1 to 4, and 5 only for a draw of exactly 4.
        const int n = static_cast<int>(Engine::Random::General().Range(0.0f, 4.0f)) + 1;
        // A draw of 2.6 truncates to 2 and picks ATK_EFF_3.
        ShowOnBody(*target, EffectFor("ATK_EFF_" + std::to_string(n)));
    });
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff7_3, [this] { ShowSkinBody("SE_Human_M_SkillAtkEff7_3"); });
}

// ---- CARTER ----

void BattleUnitViewCARTER::Initialize(const std::string& bodyTemplatePath, const std::string& bodySkinID, const std::string& skinSuffix,
                                      const std::vector<std::string>& costumeSkins) {
    // The base runs first, as the effect container and the bounding box used below belong to the
    // body it is given to set up.
    HeroUnitViewBase::Initialize(bodyTemplatePath, bodySkinID, skinSuffix, costumeSkins);
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    effCont_ = FindChildDeep(*go, BodyAssetContract::kBodyEffCont);
    // The full size is twice the half extents. Without a box it stays zero, and every speaker then
    // sits at the container's origin whatever its anchor.
    Engine::Vector3 size{};
    if (boundingBoxFollowerComp_ != nullptr && boundingBoxFollowerComp_->HasBox()) {
        const Engine::Vector3 half = boundingBoxFollowerComp_->ExtentsLocal();
        size = {2 * half.x, 2 * half.y, 0};
    }
    Meta::IEngineAssetService* assets = services_ != nullptr ? services_->Assets() : nullptr;
    volumeObjs_.clear();
    // One place per stack value; a speaker whose template is missing keeps its place empty.
    for (int n = 1; n <= kSpeakerCount; ++n) {
        const std::string path = kSpeakerTemplatePrefix + std::to_string(n);
        const auto prefab = assets != nullptr && effCont_ != nullptr ? assets->LoadAssetPrefab("effects", path) : std::nullopt;
        if (!prefab) {
            ZR::Log::Warning("The speaker template " + path + " is not found; CARTER shows no speaker for stack " + std::to_string(n));
            // The empty place keeps later speakers at their own index: stack n is looked up at n -
            // 1, so skipping the push would show the wrong speaker for every higher stack.
            volumeObjs_.push_back(nullptr);
            continue;
        }
        Engine::SceneObject& speaker = prefab->CreateInst(*effCont_, false);
        speaker.SetActive(false);
        const auto* art = speaker.GetComponent<UnitEffectArtInfo>();
        const Views::Vector2 anchor = art != nullptr ? art->Anchor : Views::Vector2{};
        // The anchor is a fraction of the body size. With half extents (1.5, 2) the size is (3,
        // 4), so an anchor of (0.5, 1) puts the speaker at (1.5, 4). A template without art info
        // uses the origin.
        speaker.SetLocalPosition({size.x * anchor.x, size.y * anchor.y, 0});
        volumeObjs_.push_back(&speaker);
    }
}

void BattleUnitViewCARTER::SetEntity(BattleEntity& entity) {
    HeroUnitViewBase::SetEntity(entity);
    // The listener is registered through its interface pointer, and Reset removes it with the same
    // cast so that both calls name the same pointer. The entity is remembered so that removal
    // reaches the one that was listened to.
    entity.AddBattleUnitCARTERVolumeStackListener(static_cast<IBattleUnitCARTERVolumeStackListener*>(this));
    listening_ = &entity;
}

void BattleUnitViewCARTER::Reset() {
    // The own listener goes with the binding, so a pooled view hears nothing.
    if (listening_ != nullptr && listening_->isEnabled() && listening_->hasBattleUnitCARTERVolumeStackListener())
        listening_->RemoveBattleUnitCARTERVolumeStackListener(static_cast<IBattleUnitCARTERVolumeStackListener*>(this), true);
    listening_ = nullptr;
    HeroUnitViewBase::Reset();
    DeactivateVolumeObjs();
}

void BattleUnitViewCARTER::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Carter_NormalAtkEff1, [this] { ShowSkinBody("SE_Carter_NormalAtkEff1"); });
    handler.AddEventHandler(E::SE_Carter_NormalAtkEff2, [this] { ShowSkinBody("SE_Carter_NormalAtkEff2"); });
    handler.AddEventHandler(E::SE_Carter_NormalAtkEff3, [this] { ShowSkinBody("SE_Carter_NormalAtkEff3"); });
    handler.AddEventHandler(E::SE_Carter_SkillFire1, [this] { ShowSkinBody("SE_Carter_SkillFire1"); });
    handler.AddEventHandler(E::SE_Carter_SkillFire2, [this] { ShowSkinBody("SE_Carter_SkillFire2"); });
    handler.AddEventHandler(E::SE_Carter_SkillFire3, [this] { ShowSkinBody("SE_Carter_SkillFire3"); });
}

void BattleUnitViewCARTER::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    HeroUnitViewBase::OnBattleEventUnitAnimCommand(entity, value);
    if (value == UnitAnimCommand::CARTER_SkillEffectFinish && bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger("skill_effect_finish");
}

void BattleUnitViewCARTER::OnBattleUnitCARTERVolumeStack(BattleEntity*, std::int32_t value) {
    // Values below 1 are ignored, so the speaker now showing stays until a higher value or Reset
    // changes it.
    if (value < 1) return;
    DeactivateVolumeObjs();
    // Stacks beyond the speakers show the last one.
    const auto index = static_cast<std::size_t>(std::min<std::int32_t>(value, kSpeakerCount) - 1);
    if (index < volumeObjs_.size() && volumeObjs_[index] != nullptr) volumeObjs_[index]->SetActive(true);
}

void BattleUnitViewCARTER::DeactivateVolumeObjs() {
    for (Engine::SceneObject* speaker : volumeObjs_)
        if (speaker != nullptr) speaker->SetActive(false);
}

void BattleUnitViewCARTER::SetSpeakersPaused(bool paused) {
    for (Engine::SceneObject* speaker : volumeObjs_) {
        // Hidden speakers are skipped; only what is on screen has to freeze.
        if (speaker == nullptr || !speaker->activeSelf()) continue;
        for (Engine::ParticleEffect* particles : speaker->GetComponentsInChildren<Engine::ParticleEffect>(false)) {
            if (paused)
                particles->Pause();
            else if (particles->isPaused())
                particles->Play();
        }
        for (Engine::SkeletonAnimation* skeleton : speaker->GetComponentsInChildren<Engine::SkeletonAnimation>(false))
            skeleton->timeScale = paused ? 0.0f : 1.0f;
    }
}

void BattleUnitViewCARTER::OnBtlMgrAnyPaused(BattleManagerEntity* entity) {
    HeroUnitViewBase::OnBtlMgrAnyPaused(entity);
    SetSpeakersPaused(true);
}

void BattleUnitViewCARTER::OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) {
    HeroUnitViewBase::OnBtlMgrAnyUnpaused(entity);
    SetSpeakersPaused(false);
}

// ---- CLING ----

void BattleUnitViewCLING::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_SkillBegin, [this] { ShowSkinBody("SE_SkillBegin"); });
    handler.AddEventHandler(E::SE_Cling_SkillAtkAim, [this] {
        // The aim mark belongs on the enemy, so without a target or a view for it nothing is
        // shown; the other skill effects play on the unit's own body.
        if (BattleUnitView* target = ViewOf(targetEid_)) ShowOnBody(*target, EffectFor("SE_Cling_SkillAtkAim"));
    });
    handler.AddEventHandler(E::SE_Cling_SkillAtkEff1, [this] { ShowSkinBody("SE_Cling_SkillAtkEff1"); });
    handler.AddEventHandler(E::SE_Cling_SkillAtkEff2, [this] { ShowSkinBody("SE_Cling_SkillAtkEff2"); });
}

void BattleUnitViewCLING::SetClingHandDefaultSpin(BattleEntity& entity, bool spin) {
    // The family is checked because the bool and the layers 1 and 2 set below are specific to this
    // body's animator. The bool and both weights change together: at weight 0 the two layers add
    // nothing to the pose, at 1 they apply in full.
    if (!entity.isBattleUnitFamilyCLING() || bodyAnimator_ == nullptr) return;
    bodyAnimator_->SetBool("spin_hand", spin);
    const float weight = spin ? 1.0f : 0.0f;
    bodyAnimator_->SetLayerWeight(1, weight);
    bodyAnimator_->SetLayerWeight(2, weight);
}

void BattleUnitViewCLING::OnBattleUnitStateAppear(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateAppear(entity);
    // No controlled animator is required here or on death, unlike in the combat, victory and
    // retreat reactions; the helper itself only needs a body animator.
    SetClingHandDefaultSpin(entity, true);
}

void BattleUnitViewCLING::OnBattleUnitStateDead(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateDead(entity);
    SetClingHandDefaultSpin(entity, false);
}

void BattleUnitViewCLING::OnBattleUnitCombatStateToMove(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitCombatStateToMove(entity);
    // The hand spins by default while moving, on appearing and in victory, and stops for attack,
    // disable, retreat and death. When ControlledAnimator() gives null, the hand is left as it
    // was.
    if (ControlledAnimator() != nullptr) SetClingHandDefaultSpin(entity, true);
}

void BattleUnitViewCLING::OnBattleUnitCombatStateToAttack(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitCombatStateToAttack(entity);
    if (ControlledAnimator() != nullptr) SetClingHandDefaultSpin(entity, false);
}

void BattleUnitViewCLING::OnBattleUnitCombatStateToDisabled(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitCombatStateToDisabled(entity);
    if (ControlledAnimator() != nullptr) SetClingHandDefaultSpin(entity, false);
}

void BattleUnitViewCLING::OnBattleUnitStateVictory(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateVictory(entity);
    if (ControlledAnimator() != nullptr) SetClingHandDefaultSpin(entity, true);
}

void BattleUnitViewCLING::OnBattleUnitStateRetreat(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateRetreat(entity);
    if (ControlledAnimator() != nullptr) SetClingHandDefaultSpin(entity, false);
}

void BattleUnitViewCLING::OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) {
    HeroUnitViewBase::OnUBASkillTriggered(unitE, use2ndSkill);
    // Taken anew for each skill, so the aim effect follows the current target, and a skill without
    // one clears the old id.
    const auto target = TriggeredSkillTarget(unitE);
    targetEid_ = target ? std::optional<std::int32_t>(target->eid) : std::nullopt;
}

void BattleUnitViewCLING::Reset() {
    HeroUnitViewBase::Reset();
    // A pooled view forgets the last unit's skill target, so the next unit's skill effects never
    // land on a unit of an earlier binding.
    targetEid_.reset();
}

}  // namespace Views::Battle::Units
