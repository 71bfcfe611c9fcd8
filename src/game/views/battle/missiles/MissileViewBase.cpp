/*
 * Binds a missile view to its battle entity and releases it again, resolves entity ids to objects
 * and views, and presents hits. Awake caches the components that the other methods use; SetEntity
 * subscribes to the context's destroy event, links the entity and adds the kind's listeners, and
 * Reset undoes these steps. When the bound entity is about to be destroyed, the subscribers are
 * told first and the pool handler last. The id lookups give null, or an unfound state, when a link
 * in the chain is absent.
 */
#include "game/views/battle/missiles/MissileViewBase.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/views/SceneFind.h"
#include "game/views/components/FaceDirComp.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/battle/BattleUnitView.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Views {

// A unit view is tried first, then any other component with the target interface. The found flag
// only says that a view exists; whether it is active is reported separately, and LiveTargetView
// joins the two.
TargetViewState ReadTargetView(Engine::SceneObject* object) {
    TargetViewState s;
    if (object == nullptr) return s;
    if (auto* unit = object->GetComponent<Battle::BattleUnitView>()) {
        s.found = true;
        s.active = unit->IsTargetActive();
        s.center = unit->GetTargetCenter();
        s.width = unit->GetTargetWidth();
        s.height = unit->GetTargetHeight();
    } else if (auto* other = object->GetComponent<IBattleTargetView>()) {
        s.found = true;
        s.active = other->IsTargetActive();
        s.center = other->GetTargetCenter();
        s.width = other->GetTargetWidth();
        s.height = other->GetTargetHeight();
    }
    return s;
}

}  // namespace Views

namespace Views::Battle::Missiles {

using SavedCurveAsset = Meta::DataAsset<Engine::AnimationCurve>;

void RegisterSavedCurveAsset() {
    static std::once_flag once;
    // LoadCurve calls this before each load, so the registration has to be harmless when repeated.
    std::call_once(once, [] {
        Meta::RegisterDataAssetDecoder("Views.SavedCurve", [](const std::string& name, const nlohmann::json& j) -> Meta::AssetPtr {
            std::vector<Engine::CurveKey> keys;
            // An absent key list gives a curve without keys, and an absent field within a key
            // counts as 0.
            for (const auto& k : j.value("keys", nlohmann::json::array()))
                keys.push_back({k.value("time", 0.0f), k.value("value", 0.0f), k.value("inTangent", 0.0f), k.value("outTangent", 0.0f)});
            return std::make_shared<SavedCurveAsset>(name, Engine::AnimationCurve(std::move(keys)));
        });
    });
}

// The lengths cancel out in atan2, so neither vector has to be normalised. From (1, 0) to (0, 1)
// the cross product is 1 and the dot product 0, which gives 90; from (-1, 0) to (0, 1) the cross
// product is -1, which gives -90.
float SignedAngle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * (180.0f / 3.14159265358979323846f);
}

MissileViewBase::~MissileViewBase() {
    // Nothing of a context is touched here: the pool resets a view before it is destroyed.
}

void MissileViewBase::Awake() {
    Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    linker_ = go->GetComponent<EntityLinkerComp>();
    if (linker_ == nullptr) linker_ = &go->AddComponent<EntityLinkerComp>();
    visible_ = go->GetComponent<Components::VisibleComp>();
    if (visible_ == nullptr) visible_ = &go->AddComponent<Components::VisibleComp>();
    // Unlike the two companions above, the art and sound tuning is not added when missing, so both
    // pointers may stay null and their users check for it.
    art_ = go->GetComponentInChildren<MissileArtInfo>(true);
    sound_ = go->GetComponentInChildren<MissileSoundInfo>(true);
}

std::uint64_t MissileViewBase::SubscribeEntityDestroyed(DestroyedHandler handler) {
    // Tokens start at 1 and only grow, so the token of a removed handler does not match a later
    // one.
    const std::uint64_t token = nextToken_++;
    destroyed_.emplace(token, std::move(handler));
    return token;
}

void MissileViewBase::UnsubscribeEntityDestroyed(std::uint64_t token) { destroyed_.erase(token); }

// Derived views call this first and then do their own placing, as EntityWithId, Valid() and
// battleName_ depend on what is set here. The cast is unchecked: the entity must belong to a
// BattleContext.
void MissileViewBase::SetEntity(BattleEntity& entity) {
    if (entity_ != nullptr) Reset();  // a view is never bound twice at once
    entity_ = &entity;
    battle_ = static_cast<BattleContext*>(&entity.context());
    destroyToken_ = battle_->OnEntityWillBeDestroyed.Add([this](Ecs::ContextBase&, Ecs::Entity* e) {
        // The event belongs to the whole context, so it also fires for other entities; only the
        // bound one counts.
        if (e == nullptr || e != entity_) return;
        // Iterating over a copy lets a handler subscribe or unsubscribe during the call without
        // invalidating the loop.
        auto handlers = destroyed_;
        for (auto& [token, h] : handlers) h(*this, gameObject());
        if (auto pool = poolHandler_; pool && gameObject() != nullptr) pool(*gameObject());
    });
    const std::string battleName = battle_->hasBattleName() ? battle_->battleName().Value : std::string();
    BattleManagerContext* btlMgr = services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr;
    if (linker_ != nullptr) linker_->Link(entity, *battle_, btlMgr);
    AddEntityListeners(entity);
    battleName_ = battleName;
}

void MissileViewBase::Reset() {
    UnregisterPauseListeners();
    // Has to run before entity_ is cleared below, and is skipped for an entity that is no longer
    // enabled. With the checks on the linker and the token, a second Reset in a row finds nothing
    // left to undo.
    if (entity_ != nullptr && entity_->isEnabled()) RemoveEntityListeners(*entity_);
    if (linker_ != nullptr && linker_->IsLinked()) linker_->UnLink();
    if (battle_ != nullptr && destroyToken_ != 0) battle_->OnEntityWillBeDestroyed.Remove(destroyToken_);
    destroyToken_ = 0;
    entity_ = nullptr;
}

void MissileViewBase::SetShown(bool shown) {
    if (visible_ != nullptr) visible_->SetVisible(shown);
}

void MissileViewBase::PlaceRoot(Vector2 p, float z) {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition({p.x, p.y, z});
}

Vector2 MissileViewBase::HitPosition() const {
    if (gameObject() == nullptr) return {};
    const auto p = gameObject()->localPosition();
    return {p.x, p.y};
}

BattleEntity* MissileViewBase::EntityWithId(std::int32_t id) const {
    return battle_ != nullptr ? ContextsExtensions::GetEntityWithId(*battle_, id) : nullptr;
}

Engine::SceneObject* MissileViewBase::ObjectOf(std::int32_t id) const {
    if (battle_ == nullptr || !battle_->hasBattleObjectLookupService()) return nullptr;
    return battle_->ObjLookup()->GetGameObject(id);
}

BattleUnitView* MissileViewBase::UnitViewOf(std::int32_t id) const {
    Engine::SceneObject* object = ObjectOf(id);
    return object != nullptr ? object->GetComponent<BattleUnitView>() : nullptr;
}

::Battle::Systems::IBattleAttackerView* MissileViewBase::AttackerViewOf(std::int32_t id) const {
    Engine::SceneObject* object = ObjectOf(id);
    return object != nullptr ? object->GetComponent<::Battle::Systems::IBattleAttackerView>() : nullptr;
}

TargetViewState MissileViewBase::LiveTargetView(std::int32_t id) const {
    BattleEntity* target = EntityWithId(id);
    if (target == nullptr || target->hasBattleUnitStatusBreakaway() || target->hasBattleUnitStatusBanish()) return {};
    TargetViewState s = ReadTargetView(ObjectOf(id));
    // A view that exists but is inactive comes back as not found, so callers need to test only the
    // found flag.
    return s.found && s.active ? s : TargetViewState{};
}

std::string MissileViewBase::ThrowBoneOf(const BattleEntity& missile, const BattleEntity& attacker) const {
    if (missile.hasBattleAttackCustomStartBone()) return missile.battleAttackCustomStartBone().BoneName;
    // Without art info on the attacker, the bone name falls back to the default that a fresh
    // UnitArtInfo carries.
    const UnitArtInfo* art = attacker.hasBattleUnitArtInfo() ? attacker.battleUnitArtInfo().Value : nullptr;
    return art != nullptr ? art->ShotBoneName : std::string(UnitArtInfo{}.ShotBoneName);
}

std::optional<Engine::AnimationCurve> MissileViewBase::LoadCurve(const std::string& path) const {
    Meta::IEngineAssetService* assets = services_ != nullptr ? services_->Assets() : nullptr;
    if (assets == nullptr) return std::nullopt;
    RegisterSavedCurveAsset();
    auto asset = assets->GetStaticSO<SavedCurveAsset>(path);
    if (asset == nullptr) return std::nullopt;
    // Hands out a copy, so callers may move the curve into their own component without touching
    // the loaded asset.
    return asset->value;
}

const std::string& MissileViewBase::HitEffectID(const MissileArtInfo* art, bool isCritical, bool isHitShield,
                                                bool criticalApart) {
    static const std::string shield = "shield_damage_blue_001", critical = "damage_critical", hit = "damage_001";
    if (isHitShield) return shield;
    // The shield has already won by now, even over a critical hit. Where criticalApart is false, a
    // critical hit falls through to the normal effect: without art it gives "damage_001", not
    // "damage_critical".
    if (criticalApart && isCritical) {
        const std::string& id = art != nullptr ? art->AnyCriEff() : critical;
        return id.empty() ? critical : id;
    }
    const std::string& id = art != nullptr ? art->AnyHitEff() : hit;
    return id.empty() ? hit : id;
}

void MissileViewBase::OnBattleMissileResult(BattleEntity*, bool isCritical, bool isHitShield, bool isSkill) {
    if (!Valid()) return;
    const std::string& id = HitEffectID(art_, isCritical, isHitShield, CriticalApart());
    if (services_ != nullptr && gameObject() != nullptr) {
        // Kept from hit to hit, so that its effect id keeps its room; every field is set.
        thread_local SimpleEffectRequest r;
        r.effectID.assign(id);
        r.delay = 0;
        r.battleName = &battleName_;
        // The effect becomes a sibling of the missile, not its child, so the root's local position
        // is valid for it as it stands.
        r.parent = gameObject()->parent();
        const Vector2 p = HitPosition();
        r.localPosition = {p.x, p.y, 0};
        r.faceDir = GameEnums::DirX::Left;
        r.scale = 1;
        r.lifeTime = 5;
        r.layerByY = false;
        services_->ShowSimpleEffect(r);
    }
    PlayHitSound(isSkill);
}

void MissileViewBase::PlayHitSound(bool isSkill) {
    if (sound_ == nullptr || services_ == nullptr) return;
    const std::string& id = isSkill ? sound_->GetHitBySkillSoundID() : sound_->GetHitSoundID();
    // The idle battle behind the lobby is never heard.
    if (IsBattleMode(battleName_, BattleMode::Idle)) return;
    services_->PlaySFX(battleName_, id);
}

void MissileViewBase::PlaceAtAttackerShot(BattleEntity& missile, Components::FaceDirComp* artFaceDir) {
    BattleEntity* attacker = missile.hasBattleAttackerInfo() ? EntityWithId(missile.battleAttackerInfo().Eid) : nullptr;
    ::Battle::Systems::IBattleAttackerView* attackerView = attacker != nullptr ? AttackerViewOf(attacker->id().Value) : nullptr;
    if (attackerView == nullptr) return;
    const Vector2 shot = attackerView->GetShotPosition(ThrowBoneOf(missile, *attacker));
    const Vector2 ground = attackerView->GetAttackerGroundPos();
    // The root takes x from the shot point but y from the attacker's ground. A shot at (2, 1.5)
    // over ground y 0.4 puts the root at (2, 0.4) with depth (0.4 - 0.1) x 3 = 0.9.
    PlaceRoot({shot.x, ground.y}, MissileDepth(ground.y));
    if (artFaceDir != nullptr && attacker->hasBattleFaceDir()) artFaceDir->SetFaceDir(attacker->battleFaceDir().Value);
}

}  // namespace Views::Battle::Missiles
