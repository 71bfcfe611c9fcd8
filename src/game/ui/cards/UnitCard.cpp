/*
 * Draws a unit on its card, keeps the drawing in step with the World, and turns polled pointer
 * state into card events. Binding an entity registers the card as its listener and refreshes the
 * parts; later callbacks redo the whole card, the lock panel or the badge dot. Filling from a
 * record uses the same setters but registers nothing. The pointer path starts in OnPointerDown,
 * goes on in Update frame by frame and ends in Release, all sharing the press position, the hold
 * time and the pressed and dragging flags. The party slot keeps a card it does not own and mirrors
 * its state as animator triggers.
 */
#include "game/ui/cards/UnitCard.h"

#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::UnitCard {

namespace {

// While there is a touch, the first one decides and the mouse fields are ignored. PointerWentUp
// and PointerPosition choose the same source, so the three agree within a frame.
bool PointerHeld(const Engine::InputState& in) {
    if (!in.touches.empty()) {
        const auto phase = in.touches.front().phase;
        return phase != Engine::TouchPhase::Ended && phase != Engine::TouchPhase::Canceled;
    }
    return in.mouseButtonHeld;
}

bool PointerWentUp(const Engine::InputState& in) {
    if (!in.touches.empty()) {
        const auto phase = in.touches.front().phase;
        return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
    }
    return in.mouseButtonUp;
}

// Guards calls on an entity found by id, which may be null or already disabled.
bool Alive(WorldEntity* e) { return e && e->isEnabled(); }

}  // namespace

// Copies the designer values, the references and the power panel flag. The clone starts without a
// unit, listeners, event subscribers or created icons, so its CleanUp cannot remove the source's
// registrations or return the source's pooled faction icon.
UnitCard::UnitCard(const UnitCard& o)
    : Engine::Selectable(o), Threshold(o.Threshold), HoldTime(o.HoldTime), UnitThumbnailRef(o.UnitThumbnailRef),
      UnitCardFrameColorSetterRef(o.UnitCardFrameColorSetterRef), UnitLevelRef(o.UnitLevelRef), UnitSkinNameTextRef(o.UnitSkinNameTextRef),
      UnitShortNameTextRef(o.UnitShortNameTextRef), UnitSpecialtyIconRef(o.UnitSpecialtyIconRef), RarityBackgroundPanel(o.RarityBackgroundPanel),
      RegionIconPanel(o.RegionIconPanel), SkillIconPanel(o.SkillIconPanel), FactionIconSlot(o.FactionIconSlot), PowerPanel(o.PowerPanel),
      LockPanel(o.LockPanel), NewPanel(o.NewPanel), BadgeDot(o.BadgeDot), TranscendStars(o.TranscendStars),
      _isActivePowerPanel(o._isActivePowerPanel) {}

UnitCard::~UnitCard() {
    // CleanUp leaves the unit entity but not the inventory listener, because a card may be emptied
    // and bound again. That listener is therefore removed separately below.
    CleanUp();
    // The World may have been emptied since (a new login) and the entity object reused for
    // another entity: only a list that is there is looked into.
    if (inventoryListenerE_ && inventoryListenerE_->isEnabled() && inventoryListenerE_->hasWorldInvenAnyItemCountListener())
        inventoryListenerE_->RemoveWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
    inventoryListenerE_ = nullptr;
}

// The badge starts disabled and hidden. An enable given before Awake is undone here, so owners
// call SetEnableBadgeDot after it.
void UnitCard::Awake() {
    _isBadgeDotEnabled = false;
    badge_ = {};
    if (Engine::SceneObject* dot = Obj(BadgeDot)) {
        if (auto* badge = dot->GetComponent<UI::Badge::BadgeDot>()) badge->SetManualOn(false);
        dot->SetActive(false);
    }
}

void UnitCard::Start() {
    // Item counts are followed from the card's first frame, not from its creation: the card of
    // a template (which is read, never shown) would otherwise stay on the World's listener
    // entity and outlive it. A card shown late takes the counts as they are then.
    if (WorldContext* world = CardEnv::Of(*this).world; world && !inventoryListenerE_)
        if (WorldEntity* ui = world->worldListenerUIEntity()) {
            ui->AddWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
            inventoryListenerE_ = ui;
            // Item counts were not followed between the binding and this moment, so a card that
            // already has a unit recomputes its badge in the next Update.
            if (_unitEid >= 0) badgeDirty_ = true;
        }
    if (Engine::SceneObject* p = Obj(PowerPanel)) p->SetActive(_isActivePowerPanel);
    _isSelectedGameObject = false;
    _isDragging = false;
    // Takes over the present pause state; otherwise a card started while the application is paused
    // would see a change in its first Update and lose that frame.
    if (const auto* in = CardEnv::Of(*this).input) pausedSeen_ = in->applicationPaused;
}

// ---- binding ----

void UnitCard::AddListeners(WorldEntity& e) {
    // This list and the one in RemoveListeners must stay equal. A listener added here but not
    // removed there would leave the entity with a pointer to the card after the card is gone.
    e.AddWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
    e.AddWorldGDUnitListener(static_cast<IWorldGDUnitListener*>(this));
    e.AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    e.AddWorldUnitGearPartGABetterAvailListener(static_cast<IWorldUnitGearPartGABetterAvailListener*>(this));
    e.AddWorldUnitGearPartGBBetterAvailListener(static_cast<IWorldUnitGearPartGBBetterAvailListener*>(this));
    e.AddWorldUnitGearPartGCBetterAvailListener(static_cast<IWorldUnitGearPartGCBetterAvailListener*>(this));
    e.AddWorldUnitUpperPassiveSkillLevelUpAvailListener(static_cast<IWorldUnitUpperPassiveSkillLevelUpAvailListener*>(this));
    e.AddWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
}

void UnitCard::RemoveListeners() {
    // The entity is looked up by its id again and not through a kept pointer, so one that is gone
    // or disabled is skipped. This has to run while _unitEid still names the old unit.
    WorldEntity* e = CardEnv::Of(*this).Entity(_unitEid);
    if (!Alive(e)) return;
    e->RemoveWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
    e->RemoveWorldGDUnitListener(static_cast<IWorldGDUnitListener*>(this));
    e->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    e->RemoveWorldUnitGearPartGABetterAvailListener(static_cast<IWorldUnitGearPartGABetterAvailListener*>(this));
    e->RemoveWorldUnitGearPartGBBetterAvailListener(static_cast<IWorldUnitGearPartGBBetterAvailListener*>(this));
    e->RemoveWorldUnitGearPartGCBetterAvailListener(static_cast<IWorldUnitGearPartGCBetterAvailListener*>(this));
    e->RemoveWorldUnitUpperPassiveSkillLevelUpAvailListener(static_cast<IWorldUnitUpperPassiveSkillLevelUpAvailListener*>(this));
    e->RemoveWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
}

// The old listeners go before the id changes, so binding the same entity twice does not register
// the card twice. Null just unbinds: the parts keep their last look and the stored record stays.
void UnitCard::SetUnitEntity(WorldEntity* unitEntity) {
    if (_unitEid >= 0) RemoveListeners();
    _unitEid = -1;
    if (!unitEntity) return;
    _unitEid = unitEntity->id().Value;
    AddListeners(*unitEntity);
    RefreshFromEntity(*unitEntity);
}

// Also runs when the bound entity gets another record. Without a record the thumbnail, frame,
// names, icons and background keep their look, while the level, lock panel and badge are still
// updated and the faction icon goes back to the pool.
void UnitCard::RefreshFromEntity(WorldEntity& e) {
    const GameData::JsonObject::Unit* unit = e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr;
    if (unit) {
        if (auto* t = Part<UnitThumbnail>(UnitThumbnailRef)) t->SetThumbnail(unit->thumbnailPrefabPath);
        if (auto* f = Part<UnitCardFrameColorSetter>(UnitCardFrameColorSetterRef)) f->SetByRarity(unit->rarity);
    }
    if (auto* l = Part<UnitLevel>(UnitLevelRef)) l->SetEntity(&e);
    if (unit) {
        SetRegionIcon(unit);
        SetSkillIcon(unit);
        if (auto* n = Part<UnitSkinNameText>(UnitSkinNameTextRef)) n->SetNameText(unit->SkinNameTextID);
        if (auto* n = Part<UnitShortNameText>(UnitShortNameTextRef)) n->SetNameText(unit->FamilyNameTextID());
        if (auto* s = Part<UnitSpecialtyIcon>(UnitSpecialtyIconRef)) s->OnSetUnitDataEvent(unit);
    }
    // Stored even when null, and before the stars are updated: UpdateTranscendStars falls back to
    // this field and would otherwise count the stars of an earlier record.
    _unitData = unit;
    if (unit) SetRarityBackground(unit->GradeName());
    UpdateLockPanel();
    UpdateBadgeDot();
    UpdateTranscendStars();
    UpdateFactionIcon(unit);
}

// Shows a record with level 1 and adds no listeners, so later World changes do not reach a card
// filled this way. An existing binding is left as it is, and the stars then still come from the
// entity's record. Null clears the stored record and leaves the look alone.
void UnitCard::SetUnitData(const GameData::JsonObject::Unit* gdUnit) {
    _unitData = gdUnit;
    if (!gdUnit) return;
    if (auto* t = Part<UnitThumbnail>(UnitThumbnailRef)) t->SetThumbnail(gdUnit->thumbnailPrefabPath);
    if (auto* f = Part<UnitCardFrameColorSetter>(UnitCardFrameColorSetterRef)) f->SetByRarity(gdUnit->rarity);
    if (auto* l = Part<UnitLevel>(UnitLevelRef)) l->SetLevelText(1);
    SetRegionIcon(gdUnit);
    SetSkillIcon(gdUnit);
    if (auto* n = Part<UnitSkinNameText>(UnitSkinNameTextRef)) n->SetNameText(gdUnit->SkinNameTextID);
    if (auto* n = Part<UnitShortNameText>(UnitShortNameTextRef)) n->SetNameText(gdUnit->FamilyNameTextID());
    if (auto* s = Part<UnitSpecialtyIcon>(UnitSpecialtyIconRef)) s->OnSetUnitDataEvent(gdUnit);
    SetRarityBackground(gdUnit->GradeName());
    UpdateLockPanel();
    UpdateTranscendStars();
    UpdateFactionIcon(gdUnit);
}

// Can return null for a card with an id, when the lookup no longer finds the entity, so callers
// check the result.
WorldEntity* UnitCard::GetUnitEntity() const { return _unitEid < 0 ? nullptr : CardEnv::Of(*this).Entity(_unitEid); }

// May be called repeatedly: the second call finds no id and no icon. The region icon, the skill
// icon and the background stay, since they are the card's own creations; the faction icon is
// borrowed from a pool and has to go back.
void UnitCard::CleanUp() {
    if (_unitEid >= 0) {
        RemoveListeners();
        _unitEid = -1;
    }
    ReturnFactionIcon();
}

// ---- panels ----

void UnitCard::SetIsActivePowerPanel(bool value) {
    _isActivePowerPanel = value;
    if (Engine::SceneObject* p = Obj(PowerPanel)) p->SetActive(value);
}

void UnitCard::SetNewMark(bool show) {
    if (Engine::SceneObject* p = Obj(NewPanel)) p->SetActive(show);
}

void UnitCard::SetEnableBadgeDot(bool value) {
    _isBadgeDotEnabled = value;
    UpdateBadgeDot();
}

// The weak reference is kept beside the pointer because the lent dot can be destroyed before the
// card; UpdateBadgeDot then falls back to the card's own dot.
void UnitCard::SetBadgeDotObject(Engine::SceneObject* dot) {
    badgeDotObject_ = dot;
    badgeDotAlive_ = dot ? dot->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void UnitCard::UpdateLockPanel() {
    WorldEntity* e = GetUnitEntity();
    // Without an entity or a lock component the panel keeps its present state.
    if (!e || !e->hasWorldConfLocked()) return;
    if (Engine::SceneObject* p = Obj(LockPanel)) p->SetActive(e->worldConfLocked().Value);
}

void UnitCard::UpdateBadgeDot() {
    if (!_isBadgeDotEnabled) return;
    // Id 0 is a real entity id (ids count from 0), so every id of 0 or more names a unit.
    WorldEntity* e = _unitEid >= 0 ? CardEnv::Of(*this).Entity(_unitEid) : nullptr;
    // An entity that is gone or about to be destroyed leaves the dot as it was last shown.
    if (!Alive(e) || e->isWorldUnitWillBeDestroyed()) return;
    Engine::SceneObject* dot = badgeDotObject_ && !badgeDotAlive_.expired() ? badgeDotObject_ : Obj(BadgeDot);
    if (!dot) return;
    const bool isNew = e->hasWorldConfNewAdded() && e->worldConfNewAdded().Value;
    const bool upper = e->hasWorldUnitUpperPassiveSkillLevelUpAvail() && e->worldUnitUpperPassiveSkillLevelUpAvail().Value;
    const std::int32_t level = e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0;
    const bool anyPart = (e->hasWorldUnitGearPartGABetterAvail() && e->worldUnitGearPartGABetterAvail().Value) ||
                         (e->hasWorldUnitGearPartGBBetterAvail() && e->worldUnitGearPartGBBetterAvail().Value) ||
                         (e->hasWorldUnitGearPartGCBetterAvail() && e->worldUnitGearPartGCBetterAvail().Value);
    // Better gear counts from level 2 on: at level 1 a better part gives no alert, at level 2 one
    // part is enough. An entity without a level component counts as level 0.
    const bool gear = level >= 2 && anyPart;
    if (isNew || upper || gear) {
        // New outranks Alert: a unit that is new and also has better gear shows the New look.
        badge_.viewType = isNew ? BadgeViewType::New : BadgeViewType::Alert;
        badge_.manual = true;
        badge_.on = true;
    } else {
        badge_.on = false;
    }
    if (auto* badge = dot->GetComponent<UI::Badge::BadgeDot>()) {
        // The look is set before the badge is switched on, so it does not appear with its former
        // look. When switching off, the look is left alone because nothing shows it.
        if (badge_.on) {
            badge->SetViewType(badge_.viewType == BadgeViewType::New ? UI::Badge::ViewType::New : UI::Badge::ViewType::Alert);
            badge->Manual = true;
        }
        badge->SetManualOn(badge_.on);
    }
    dot->SetActive(badge_.on);
}

// The grades are listed one by one, so the result does not depend on the numeric values of the
// enumerators. Other grades give 0, which turns the stars off.
std::int32_t TranscendStarCount(GameEnums::GradeName grade) {
    switch (grade) {
        case GameEnums::GradeName::Transcend1: return 1;
        case GameEnums::GradeName::Transcend2: return 2;
        case GameEnums::GradeName::Transcend3: return 3;
        case GameEnums::GradeName::Transcend4: return 4;
        case GameEnums::GradeName::Transcend5: return 5;
        default: return 0;
    }
}

void UnitCard::UpdateTranscendStars() {
    const GameData::JsonObject::Unit* unit = nullptr;
    // The bound entity's record comes first; the stored one serves a card that was filled without
    // an entity. With neither, the stars stay as they are.
    if (WorldEntity* e = _unitEid >= 0 ? GetUnitEntity() : nullptr; e && e->hasWorldGDUnit()) unit = e->worldGDUnit().GDUnit;
    if (!unit) unit = _unitData;
    if (!unit) return;
    const std::int32_t count = TranscendStarCount(unit->GradeName());
    // Star i is on when i is below the count: for Transcend3 and five stars, 0, 1 and 2 are on and
    // 3 and 4 are off. All of them are written, so a reused card sheds the stars of its last unit.
    for (std::size_t i = 0; i < TranscendStars.size(); ++i)
        if (Engine::SceneObject* star = Obj(TranscendStars[i])) star->SetActive(static_cast<std::int32_t>(i) < count);
}

Engine::SceneObject* UnitCard::FactionIconObject() const {
    // The icon's object can be destroyed along with the slot it hangs in, so the raw pointer is
    // used only while the weak reference is alive.
    return _factionIcon && !factionAlive_.expired() ? _factionIcon->gameObject() : nullptr;
}

void UnitCard::ReturnFactionIcon() {
    // An icon whose object is already destroyed is not handed back; the pointer is just forgotten.
    if (_factionIcon && !factionAlive_.expired()) UI::Asset::SPAPool::Return(_factionIcon);
    _factionIcon = nullptr;
    factionAlive_.reset();
}

void UnitCard::UpdateFactionIcon(const GameData::JsonObject::Unit* unit) {
    // The old icon is returned before the checks, so each early exit below leaves the slot empty
    // and not with the icon of the previous unit.
    ReturnFactionIcon();
    if (!unit || unit->GetUnitStat() == nullptr) return;
    // Compares positions in the enum: grades declared with a value below Legendary get no faction
    // icon. Reordering the enum would change which cards show one.
    if (static_cast<std::int32_t>(unit->GradeName()) < static_cast<std::int32_t>(GameEnums::GradeName::Legendary)) return;
    Engine::SceneObject* slot = Obj(FactionIconSlot);
    if (!slot) return;
    const std::string path = "FactionIcons/" + ZR::EnumToString(unit->Faction()) + "_Small";
    _factionIcon = UI::Asset::SPAPool::GetUI(path, slot);
    if (_factionIcon) {
        factionAlive_ = _factionIcon->gameObject()->Weak();
        _factionIcon->gameObject()->SetActive(true);
    }
}

void UnitCard::SetRarityBackground(GameEnums::GradeName gradeName) {
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    Engine::SceneObject* panel = Obj(RarityBackgroundPanel);
    if (!assets || !panel) return;
    auto prefab = assets->LoadAssetPrefabUI("UnitCard/GradeBackground/" + ZR::EnumToString(gradeName));
    if (!prefab) return;  // the previous background stays
    ValuCard::DestroyGameObject(_rarityBackground);
    _rarityBackground.Set(&prefab->CreateInst(*panel, false));
}

void UnitCard::SetRegionIcon(const GameData::JsonObject::Unit* gdUnit) {
    // A record without a stat leaves the present region icon in place, unlike SetSkillIcon, which
    // removes the old icon first.
    if (gdUnit && gdUnit->GetUnitStat()) SetRegionIcon(gdUnit->region_s());
}

void UnitCard::SetRegionIcon(const std::string& region) {
    ValuCard::DestroyGameObject(_regionIcon);
    ValuCard::InstantiateUIGameObject(Obj(RegionIconPanel), _regionIcon, "Common/RegionIcon/" + region);
    // The new icon knows nothing of the grade given to the one before, so the remembered grade is
    // sent again. If grade 2 was set and the region then changes, the new icon also gets 2.
    SetRegionIconEffectGrade(regionEffectGrade_);
}

// The grade is not sent to this placeholder, but it stays remembered for the next real region
// icon.
void UnitCard::SetRegionIconNone() {
    ValuCard::DestroyGameObject(_regionIcon);
    ValuCard::InstantiateUIGameObject(Obj(RegionIconPanel), _regionIcon, "Common/RelicSetIcon/NONE");
}

void UnitCard::SetRegionIconEffectGrade(std::int32_t effectGrade) {
    // Remembered even when there is no icon yet, so the grade may be set before or after the
    // region.
    regionEffectGrade_ = effectGrade;
    if (Engine::SceneObject* icon = _regionIcon.get())
        Engine::Execute<IRegionIconEffectGrade>(icon, [&](IRegionIconEffectGrade& r) { r.SetEffectGrade(effectGrade); });
}

void UnitCard::SetSkillIcon(const GameData::JsonObject::Unit* gdUnit) {
    // Removed before the checks, so a unit without a skill or a skill concept ends up with no icon
    // and not with that of the previous unit.
    ValuCard::DestroyGameObject(_skillIcon);
    if (!gdUnit || !gdUnit->GetUnitStat()) return;
    const GameData::JsonObject::UnitActiveSkill* skill = gdUnit->GetDefaultActiveSkill();
    const GameData::JsonObject::UnitActiveSkillConcept* skillConcept = skill ? skill->GetConcept() : nullptr;
    if (!skillConcept) return;
    ValuCard::InstantiateBundleObject(Obj(SkillIconPanel), _skillIcon, "ui_image", "UnitSkillIcons/" + skillConcept->iconPath);
}

void UnitCard::SetSkillIconNone() {
    ValuCard::DestroyGameObject(_skillIcon);
    ValuCard::InstantiateUIGameObject(Obj(SkillIconPanel), _skillIcon, "Common/RelicSetIcon/NONE");
}

// ---- listeners ----

void UnitCard::OnWorldConfLocked(WorldEntity*, bool) { UpdateLockPanel(); }
// The entity is the same and only its record changed, so the parts are redrawn and the listeners
// stay registered.
void UnitCard::OnWorldGDUnit(WorldEntity* entity, const GameData::JsonObject::Unit*) {
    if (entity) RefreshFromEntity(*entity);
}
void UnitCard::OnWorldUnitGearPartGABetterAvail(WorldEntity*, bool) { UpdateBadgeDot(); }
void UnitCard::OnWorldUnitGearPartGBBetterAvail(WorldEntity*, bool) { UpdateBadgeDot(); }
void UnitCard::OnWorldUnitGearPartGCBetterAvail(WorldEntity*, bool) { UpdateBadgeDot(); }
// A reward can change many item counts at once: the card recomputes once, in its next frame
// (every "any change" listener of the cards coalesces so; one recompute per item would walk
// every shown card's level-up costs once per item of the reward).
void UnitCard::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) { badgeDirty_ = true; }
// The level matters to the badge because better gear counts only from a minimum level.
void UnitCard::OnWorldUnitFollowLevel(WorldEntity*, int32_t) { UpdateBadgeDot(); }
void UnitCard::OnWorldUnitUpperPassiveSkillLevelUpAvail(WorldEntity*, bool) { UpdateBadgeDot(); }
void UnitCard::OnWorldConfNewAdded(WorldEntity*, bool) { UpdateBadgeDot(); }

// ---- pointer ----

Engine::Vector3 UnitCard::PointerPosition() const {
    const Engine::InputState* in = CardEnv::Of(*this).input;
    if (!in) return {};
    if (!in->touches.empty()) return in->touches.front().position;
    return in->mousePosition;
}

bool UnitCard::IsSelectedObject() const {
    Engine::EventSystem* events = CardEnv::Of(*this).events;
    // Selection decides, not whether the pointer is over the card, so a drag goes on outside the
    // card's rectangle as long as the card stays selected.
    return events && gameObject() && events->currentSelected() == gameObject();
}

// The press state is complete before the event is raised, so a subscriber already sees
// IsPointerHeld as true. The position and the zeroed time are what Update and Release measure
// against.
void UnitCard::OnPointerDown(Engine::PointerEventData& e) {
    Engine::Selectable::OnPointerDown(e);
    _isSelectedGameObject = true;
    _pointerDownPosition = PointerPosition();
    _holdTime = 0;
    PointerDownEvent.Invoke(this);
}

void UnitCard::OnApplicationPause(bool) {
    if (!_isDragging) return;
    // Cleared before the events, so subscribers see the drag as over. A press that has not become
    // a drag is not affected by a pause.
    _isDragging = false;
    EndDragEvent.Invoke(this);
    PointerUpEvent.Invoke(this);
}

void UnitCard::Update() {
    // Done before the input check, so the badge is refreshed even without an input source. However
    // many counts changed since the last frame, there is one recompute.
    if (badgeDirty_) {
        badgeDirty_ = false;
        UpdateBadgeDot();
    }
    const Engine::InputState* in = CardEnv::Of(*this).input;
    if (!in) return;
    // A subscriber may destroy the card during an event. The weak reference lives on the stack, so
    // it can be tested after each Invoke before a member is touched again.
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    if (in->applicationPaused != pausedSeen_) {
        pausedSeen_ = in->applicationPaused;
        // The pause is its own notification, not a step of the pointer: this frame ends here.
        OnApplicationPause(pausedSeen_);
        return;
    }
    const bool selected = IsSelectedObject();
    const Engine::Vector3 p = PointerPosition();
    if (PointerHeld(*in) && selected) {
        if (_isDragging) {
            DragEvent.Invoke(this, p);
            if (alive.expired()) return;
        } else {
            const float dy = std::fabs(p.y - _pointerDownPosition.y);
            const float dx = std::fabs(p.x - _pointerDownPosition.x);
            bool begin = false;
            // The distance must exceed the threshold. With 20 on both axes and a press at (100,
            // 100), the pointer at (120, 100) starts nothing, while (105, 121) starts a drag
            // because 21 is more than 20. A threshold of 0 lets the slightest movement start one.
            if (Threshold.y >= 0 && dy > Threshold.y)
                begin = true;
            else if (Threshold.x >= 0 && dx > Threshold.x)
                begin = true;
            if (begin) {
                BeginDragEvent.Invoke(this, p);
                if (alive.expired()) return;
                // Set after the event, so IsDragging is still false for subscribers of
                // BeginDragEvent, and the first DragEvent comes in a later frame.
                _isDragging = true;
            }
            const float old = _holdTime;
            _holdTime = _holdTime + CardEnv::Of(*this).UnscaledDeltaTime();
            // Raised in the frame that crosses the limit. With 0.38 and frames of 0.1 seconds, the
            // step from 0.3 to 0.4 raises it and the step from 0.4 to 0.5 does not. The time stops
            // growing once a drag is in progress, but the frame that begins the drag still counts,
            // so both events can come in one frame.
            if (HoldTime > 0 && old < HoldTime && _holdTime >= HoldTime) {
                HoldEvent.Invoke(this, p);
                if (alive.expired()) return;
            }
        }
    }
    // A release needs a press of this card: a button going up over a card that stayed
    // selected from an earlier press raises nothing.
    const bool released = _isSelectedGameObject && ((PointerWentUp(*in) && selected) || !selected);
    if (released) Release(p);
}

void UnitCard::Release(const Engine::Vector3& p) {
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // Cleared before the events, so the next Update does not release the same press again.
    _isSelectedGameObject = false;
    bool dragEnded = false;
    if (_isDragging) {
        _isDragging = false;
        dragEnded = true;
        EndDragEvent.Invoke(this);
        if (alive.expired()) return;
    }
    PointerUpEvent.Invoke(this);
    // dragEnded is kept apart because _isDragging is already false here; without it a drag that
    // ends near its start would also click.
    if (alive.expired() || dragEnded) return;
    const Engine::EventSystem* events = CardEnv::Of(*this).events;
    float dpi = events ? events->screenDpi : 0.0f;
    // Written as a negation so that zero, a negative value and NaN all take the fallback, which
    // keeps the divisions below meaningful.
    if (!(dpi > 0)) dpi = 96.0f;
    // At 96 dpi the limit is 9.6 pixels: 9 pixels give about 0.094 and count as still, 10 give
    // about 0.104 and do not. At 320 dpi it is 32 pixels, but with the default Threshold a move of
    // 25 has already become a drag and does not get here.
    const bool still = std::fabs(p.y - _pointerDownPosition.y) / dpi < 0.1f && std::fabs(p.x - _pointerDownPosition.x) / dpi < 0.1f;
    // With HoldTime 0.38, a press of 0.2 seconds clicks and one of 0.4 does not, since it has
    // already raised HoldEvent. A HoldTime of 0 or less turns holding off, and a press of whatever
    // length can click.
    if (still && (HoldTime <= 0 || _holdTime < HoldTime)) ClickEvent.Invoke(this);
}

// ---- slot ----

const char* UnitCardSlot::TriggerOf(State state) {
    // The strings must match the animator's trigger names; note that Locked maps to "Lock". A
    // value outside the enum gives null, and SetState then sets no trigger.
    switch (state) {
        case State::Empty: return "Empty";
        case State::Void: return "Void";
        case State::Using: return "Using";
        case State::Locked: return "Lock";
    }
    return nullptr;
}

// The slot does not own its card: once the card's object is destroyed this returns null, although
// the raw pointer is still stored.
UnitCard* UnitCardSlot::GetUnitCard() { return cardAlive_.expired() ? nullptr : _unitCard; }

UnitCard* UnitCardSlot::ReplaceUnitCard(UnitCard* card, const std::string&) {
    // Read before the fields are overwritten and handed back to the caller. The previous card is
    // neither destroyed nor moved out of the slot here. A null card empties the slot.
    UnitCard* previous = GetUnitCard();
    _unitCard = card;
    cardAlive_ = card ? card->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    if (card && gameObject()) {
        Engine::SceneObject* slot = Slot.Resolve(*gameObject());
        // The last test keeps a card from becoming its own parent when the Slot reference resolves
        // to the card itself.
        if (slot && card->gameObject()->parent() && slot != card->gameObject()) {
            card->gameObject()->SetParent(*slot, false);
            card->gameObject()->SetLocalPosition({0, 0, 0});
        } else if (slot && !card->gameObject()->parent()) {
            // A card without a parent is a root of its own; the slot cannot adopt it here.
        }
    }
    return previous;
}

void UnitCardSlot::SetState(State state) {
    Engine::SceneObject* animObject = gameObject() ? Animator.Resolve(*gameObject()) : nullptr;
    if (!animObject || !animObject->activeInHierarchy()) return;
    auto* animator = animObject->GetComponent<Engine::ParamAnimator>();
    if (animator) {
        // Clears the triggers of all four states first, so that after two quick changes just the
        // last one is pending.
        for (const char* t : {"Empty", "Void", "Lock", "Using"}) animator->ResetTrigger(t);
    }
    _state = state;
    if (const char* trigger = TriggerOf(state); trigger && animator) animator->SetTrigger(trigger);
}

void UnitCardSlot::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would push the menu
    // twice per click. It is set only once the button is found, so a later Start can still bind
    // it.
    if (!plusBound_ && gameObject())
        if (auto* button = PlusButton.ResolveComponent<Engine::Button>(*gameObject())) {
            plusBound_ = true;
            button->onClick.AddListener([this] { OnClickPlus(); });
        }
    if (!lockBound_ && gameObject())
        if (auto* button = LockButton.ResolveComponent<Engine::Button>(*gameObject())) {
            lockBound_ = true;
            button->onClick.AddListener([this] { OnClickLock(); });
        }
}

void UnitCardSlot::OnClickPlus() {
    const CardEnv& env = CardEnv::Of(*this);
    if (!env.pushMenu) return;
    Engine::SceneObject* menu = env.pushMenu("Party/ManageParty");
    // The menu has to be pushed first, because the opener works on the pushed object. If either
    // callback is unset or no menu results, the remaining steps are skipped.
    if (menu && env.openManageParty) env.openManageParty(*menu, ZR::EnumToString(GameEnums::PartyType::Default));
}

void UnitCardSlot::OnClickLock() {
    const CardEnv& env = CardEnv::Of(*this);
    const std::string unlockID = IsInFieldSlot ? "field_deck_slot" : "standby_deck_slot";
    std::int32_t deckSize = 0;
    if (env.facade) deckSize = IsInFieldSlot ? World::GetFieldDeckSize(*env.facade) : World::GetStandbyDeckSize(*env.facade);
    // How many locked slots lie before this one. With a deck size of 3, the slot with Index 3
    // gives 0 and Index 5 gives 2; an Index inside the deck would be negative and becomes 0.
    // Without a facade the deck size counts as 0, so the result is Index itself.
    std::int32_t skip = Index - deckSize;
    if (skip < 0) skip = 0;
    if (env.openRequireUnlockToast) env.openRequireUnlockToast(unlockID, skip);
}

void UnitCardSlotObserver::OnReplaceUnitCardEvent(WorldEntity* worldEntity) {
    if (gameObject()) gameObject()->SetActive(worldEntity != nullptr);
}

}  // namespace UI::UnitCard
