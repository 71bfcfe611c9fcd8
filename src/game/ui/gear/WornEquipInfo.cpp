/*
 * Shows the gear one unit wears as pooled icons in three part slots, lights the region set effect,
 * sends the equip-all and take-off-all requests and floats hit-point differences over the panel.
 * Init binds the panel to a unit: it draws the slots, takes the current hit points as a baseline
 * and then listens to the unit's gear parts. A part that changes is redrawn and opens a short
 * window of frames; a hit-point change that Update sees inside that window is put down to gear and
 * played as an effect. The effects ride on layers with a limited life, and both go back to pools
 * held by the panel. CleanUp or the destructor unbinds the unit and gives the icons back.
 */
#include "game/ui/gear/WornEquipInfo.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/types/Valu.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/gear/Blacksmith.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearFinder.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/IconParts.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using GameEnums::GearPart;

namespace {

// Loops over the parts follow this order, so it is also the order of the ids sent by an equip-all.
constexpr GearPart kParts[] = {GearPart::GA, GearPart::GB, GearPart::GC};

// Null when the entity is missing or carries no gear record, so callers test a single pointer.
const GameData::JsonObject::Gear* RowOf(WorldEntity* gear) {
    return gear != nullptr && gear->hasWorldGDGear() ? gear->worldGDGear().GDGear : nullptr;
}

// A row without a unit stat counts as no row, so callers that go on to read the region or the
// specialty need just this one null check.
const GameData::JsonObject::Unit* UnitRowOf(WorldEntity* unit) {
    const auto* row = unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
    return row != nullptr && row->GetUnitStat() != nullptr ? row : nullptr;
}

// A part with nothing worn gives an empty string, which the callers take as "empty slot".
std::string Guid(WorldEntity& unit, GearPart part) { return World::WorldFacade::GetUnitGearGuidForPart(unit, part).value_or(std::string()); }

}  // namespace

// ---- change effects ----

void StatChangedEffect::Awake() {
    Engine::SceneObject* root = gameObject();
    auto* animator = root != nullptr ? root->GetComponent<Engine::ControllerAnimator>() : nullptr;
    if (animator == nullptr) return;
    // The handler set before is kept and called first. The scene object is held weakly and the
    // component is looked up again when the event fires, so an event that comes after the object
    // is gone does nothing.
    animator->onEvent = [self = root->Weak(), before = std::move(animator->onEvent)](const std::string& state,
                                                                                     const Engine::AnimationEvent& e) {
        if (before) before(state, e);
        if (e.function != "OnAnimationFinished") return;
        if (auto o = self.lock())
            if (auto* effect = o->GetComponent<StatChangedEffect>()) effect->OnAnimationFinished();
    };
}

// Both triggers are cleared first: one left unconsumed by an earlier use of this pooled effect
// could otherwise start the wrong clip.
void StatChangedEffect::PlayChange(bool increase) {
    auto* animator = gameObject() != nullptr ? gameObject()->GetComponent<Engine::ParamAnimator>() : nullptr;
    if (animator == nullptr) return;
    animator->ResetTrigger("Increase");
    animator->ResetTrigger("Decrease");
    animator->SetTrigger(increase ? "Increase" : "Decrease");
}

void StatChangedEffect::Rewind() {
    auto* animator = gameObject() != nullptr ? gameObject()->GetComponent<Engine::ControllerAnimator>() : nullptr;
    const auto* controller = animator != nullptr ? animator->controller().get() : nullptr;
    if (controller == nullptr || controller->states.empty()) return;
    // A controller that names no default state starts from the first one in its list.
    animator->Play(controller->defaultState.empty() ? controller->states.front().name : controller->defaultState, 0.0f);
}

void StatChangedEffect::OnAnimationFinished() {
    // Back in its first state, so that the next use's trigger plays its clip from the start.
    Rewind();
    // The callback is taken out and cleared before it runs, so it fires once per use. It may put
    // this effect back into a pool, and a callback set from then on is not wiped afterwards.
    auto finished = std::move(EffectFinished);
    EffectFinished = nullptr;
    if (finished) finished(*this);
}

// A gain gets a plus sign and the increase colour, so 120 reads +120. A loss brings its own minus
// sign. A difference of 0 would take the decrease colour without a sign.
void StatChangedEffect::Set(const std::string& typeName, double difference) {
    Engine::SceneObject* root = gameObject();
    if (root == nullptr) return;
    SetPlainText(TypeText.Resolve(*root), typeName);
    Engine::SceneObject* value = ValueText.Resolve(*root);
    SetPlainText(value, ZR::Text::Format(difference > 0 ? "+{0}" : "{0}", {difference}));
    if (auto* t = value != nullptr ? value->GetComponent<Engine::Text>() : nullptr) t->color = difference > 0 ? IncreaseColor : DecreaseColor;
}

// The direction is passed in because the caller's finished text is not parsed for a sign.
void StatChangedEffect::ShowChange(const std::string& typeName, const std::string& valueText, bool increase) {
    Engine::SceneObject* root = gameObject();
    if (root == nullptr) return;
    SetPlainText(TypeText.Resolve(*root), typeName);
    Engine::SceneObject* value = ValueText.Resolve(*root);
    SetPlainText(value, valueText);
    if (auto* t = value != nullptr ? value->GetComponent<Engine::Text>() : nullptr) t->color = increase ? IncreaseColor : DecreaseColor;
}

// Wraps a callback on scene objects into the one on effects that Init expects; an empty callback
// stays allowed and releases nothing.
void StatChangedEffectLayer::InitLayer(std::function<void(Engine::SceneObject& effect)> release) {
    Init([release = std::move(release)](StatChangedEffect& e) {
        if (release && e.gameObject() != nullptr) release(*e.gameObject());
    });
}

void StatChangedEffectLayer::AddEffectObject(Engine::SceneObject& effect) {
    if (auto* e = effect.GetComponent<StatChangedEffect>()) AddEffect(*e);
}

// Serves both to start a layer's use and to empty it: the full life is set again, and effects
// still held are handed to the new release callback, not to the one stored before.
void StatChangedEffectLayer::Init(const std::function<void(StatChangedEffect&)>& release) {
    left = LifeTime;
    std::vector<StatChangedEffect*> held;
    // The list is emptied before the callbacks run, so a release that touches this layer cannot
    // disturb the loop.
    held.swap(effects);
    release_ = release;
    for (StatChangedEffect* e : held) {
        if (e == nullptr) continue;
        // A released effect must no longer report to this layer, or a late end of its clip would
        // try to release it again.
        e->EffectFinished = nullptr;
        e->Rewind();
        if (release) release(*e);
    }
}

void StatChangedEffectLayer::AddEffect(StatChangedEffect& effect) {
    Engine::SceneObject* parent = gameObject() != nullptr ? EffectParent.Resolve(*gameObject()) : nullptr;
    // Without its own parent object the layer itself holds the effects.
    if (parent == nullptr) parent = gameObject();
    if (parent != nullptr) effect.gameObject()->SetParent(*parent, false);
    effect.gameObject()->SetActive(true);
    effects.push_back(&effect);
    // An effect that finishes before the layer's life ends leaves it and goes back to its host.
    effect.EffectFinished = [layer =
                                 gameObject() != nullptr ? gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>(),
                             self = this](StatChangedEffect& e) {
        // The raw layer pointer is used only after this check that the layer's scene object still
        // exists.
        if (layer.expired()) return;
        auto it = std::find(self->effects.begin(), self->effects.end(), &e);
        // An effect no longer in the list was already released; releasing it twice would put it
        // into the pool twice, and two later uses would share one object.
        if (it == self->effects.end()) return;
        self->effects.erase(it);
        if (self->release_) self->release_(e);
    };
    if (parent != nullptr) Engine::RebuildLayout(*parent);
}

void StatChangedEffectLayer::Update() {
    // A layer at 0 is idle, which is how a pooled layer rests until Init gives it a new life.
    if (left <= 0) return;
    const GearEnv& env = GearEnv::Of(*this);
    // Unscaled time keeps the layer's life independent of the game's speed. Without a clock a
    // frame counts as 1/60 s, so a life of 2 s would last about 120 updates.
    left -= env.unscaledDeltaTime ? env.unscaledDeltaTime() : 1.0f / 60.0f;
    // Reached only in the frame that crosses zero, since later updates return at the top: the end
    // is reported once per life.
    if (left <= 0 && LifeTimeEnded) LifeTimeEnded(*this);
}

// ---- the panel ----

WornEquipInfo::WornEquipInfo(const WornEquipInfo& o)
    : Engine::Behaviour(o),
      m_listEmptySlotButtonObjects(o.m_listEmptySlotButtonObjects),
      m_listGearSlotObjects(o.m_listGearSlotObjects),
      m_listGearIconBase(o.m_listGearIconBase),
      m_listSetEffectFX(o.m_listSetEffectFX),
      StatChangedEffectLayerStack(o.StatChangedEffectLayerStack),
      EquipAllButton(o.EquipAllButton),
      UnequipAllButton(o.UnequipAllButton) {}

// The alive flag drops first, so callbacks still held by buttons, popups or requests find it false
// and leave the panel alone.
WornEquipInfo::~WornEquipInfo() {
    *alive_ = false;
    // The remembered pointer is only compared, not followed: the unit entity may be gone by now,
    // and then there is no listener to take off.
    if (listenedOn_ != nullptr && _unitEid >= 0 && UnitEntity() == listenedOn_) UnsetUnitEid();
    // The pool can be gone before the panel, for example at shutdown; the icons are then left
    // alone.
    if (Icons::IconPool::IsAlive())
        for (GearPart part : kParts) ReturnIcon(part);
}

void WornEquipInfo::Awake() { Wire(); }

void WornEquipInfo::Wire() {
    // Awake and Init both come here, in whichever order they run; the flag keeps a button from
    // getting its handler twice.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto bind = [alive](Engine::SceneObject* o, std::function<void()> handler) {
        auto* button = o != nullptr ? o->GetComponent<Engine::Button>() : nullptr;
        if (button == nullptr) return;
        // The listener holds the flag weakly, so it neither keeps the panel's state alive nor
        // calls into a destroyed panel.
        button->onClick.AddListener([alive, handler = std::move(handler)] {
            if (auto a = alive.lock(); a && *a) handler();
        });
    };
    bind(Obj(EquipAllButton), [this] { OnClickEquipAllEquipButton(); });
    bind(Obj(UnequipAllButton), [this] { OnClickUnequipAllEquipButton(); });
    for (GearPart part : kParts) bind(PartObj(m_listEmptySlotButtonObjects, part), [this, part] { OnClickEmptySlot(part); });
}

// The part's enum value is the index into the list, so the object lists must be filled in enum
// order. A list too short for the part gives null, which callers treat as "nothing to show".
Engine::SceneObject* WornEquipInfo::PartObj(const std::vector<Engine::ObjectRef>& list, GearPart part) const {
    const auto i = static_cast<std::size_t>(part);
    return i < list.size() ? Obj(list[i]) : nullptr;
}

// Looked up by id at each use instead of being cached, so a unit that has left the world gives
// null and not a stale pointer.
WorldEntity* WornEquipInfo::UnitEntity() const {
    const GearEnv& env = GearEnv::Of(*this);
    return env.world != nullptr && _unitEid >= 0 ? ContextsExtensions::GetEntityWithId(env.world->Context(), _unitEid) : nullptr;
}

WorldEntity* WornEquipInfo::GearEntity(const std::string& guid) const {
    const GearEnv& env = GearEnv::Of(*this);
    return env.world != nullptr && !guid.empty() ? ContextsExtensions::GetEntityWithWorldGearGuid(env.world->Context(), guid) : nullptr;
}

void WornEquipInfo::Init(const std::string& partyID, std::int32_t unitEid) {
    Wire();
    _partyID = partyID;
    ReturnIcon(GearPart::GA);
    ReturnIcon(GearPart::GB);
    ReturnIcon(GearPart::GC);
    const GearEnv& env = GearEnv::Of(*this);
    // The helper has to exist before SetUnitEid, which passes the unit on to it.
    m_kFindSortHelper = env.world != nullptr ? std::make_unique<GearOrColdGearFindSortHelper>(*env.world) : nullptr;
    m_bIsInitialized = true;
    // Takes the listeners off the unit shown before; otherwise the panel would go on redrawing its
    // slots for that unit's gear as well.
    UnsetUnitEid();
    SetUnitEid(unitEid);
}

void WornEquipInfo::OnEnable() {
    // Before the first Init, or after the unit was unset, there is nothing to redraw.
    if (!m_bIsInitialized || _unitEid == -1) return;
    if (WorldEntity* unit = UnitEntity())
        for (GearPart part : kParts) SetGearIcon(part, Guid(*unit, part));
}

void WornEquipInfo::SetUnitEid(std::int32_t unitEid) {
    _unitEid = unitEid;
    if (m_kFindSortHelper) m_kFindSortHelper->SetUnitEntityID(unitEid);
    WorldEntity* unit = UnitEntity();
    if (unit == nullptr) return;
    // The slots are drawn before the listeners are added, because drawing records the shown guids.
    // The first notice on registering then brings the same guid and does not pass for a gear
    // change.
    for (GearPart part : kParts) SetGearIcon(part, Guid(*unit, part));
    // The baseline for the effect: only a difference from this value is floated later.
    _statHP = CurrentHP();
    // The cast picks the interface part of this object for the part in question; the removal uses
    // the same cast so that the same pointer is found again.
    unit->AddWorldUnitGearPartGAListener(static_cast<IWorldUnitGearPartGAListener*>(this));
    unit->AddWorldUnitGearPartGBListener(static_cast<IWorldUnitGearPartGBListener*>(this));
    unit->AddWorldUnitGearPartGCListener(static_cast<IWorldUnitGearPartGCListener*>(this));
    // Remembered so that the listeners are taken off this very entity and not off another one
    // found under the same id later.
    listenedOn_ = unit;
    CheckAllPartGearSameRegion();
}

void WornEquipInfo::UnsetUnitEid() {
    if (_unitEid < 0) return;
    // When the entity is gone or replaced, the listeners went with it and only the panel's own
    // state is reset.
    if (WorldEntity* unit = UnitEntity(); unit != nullptr && unit == listenedOn_) {
        unit->RemoveWorldUnitGearPartGAListener(static_cast<IWorldUnitGearPartGAListener*>(this));
        unit->RemoveWorldUnitGearPartGBListener(static_cast<IWorldUnitGearPartGBListener*>(this));
        unit->RemoveWorldUnitGearPartGCListener(static_cast<IWorldUnitGearPartGCListener*>(this));
    }
    listenedOn_ = nullptr;
    _unitEid = -1;
    if (m_kFindSortHelper) m_kFindSortHelper->UnsetUnitEntityID();
}

// Unbinding comes first, so no gear notice can redraw a slot while the icons go back. Clearing the
// baseline also stops Update until a unit is set again.
void WornEquipInfo::CleanUp() {
    UnsetUnitEid();
    wornGearUpdated_ = nullptr;
    for (GearPart part : kParts) ReturnIcon(part);
    StopStatChangedEffect();
    _statHP.reset();
    gearChangeFrames_ = 0;
    gearDetailOpen_ = false;
    shownGuids_.clear();
    m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
}

void WornEquipInfo::ReturnIcon(GearPart part) {
    auto it = m_dicGearIcons.find(part);
    if (it == m_dicGearIcons.end()) return;
    if (Icons::GearIcon* icon = it->second) {
        // The icon will be used elsewhere after its return; a listener left on it would open this
        // panel's gear from a foreign icon.
        icon->PointerClickEvent.RemoveAllListeners();
        Icons::IconPool::Return(icon);
    }
    m_dicGearIcons.erase(it);
}

void WornEquipInfo::SetGearIcon(GearPart part, const std::optional<std::string>& gearGuid) {
    ReturnIcon(part);
    Engine::SceneObject* empty = PartObj(m_listEmptySlotButtonObjects, part);
    Engine::SceneObject* slot = PartObj(m_listGearSlotObjects, part);
    const std::string guid = gearGuid.value_or(std::string());
    // Recorded even when the slot ends up empty, because the next notice is compared with what was
    // last drawn.
    shownGuids_[part] = guid;
    WorldEntity* gear = GearEntity(guid);
    const auto* row = RowOf(gear);
    // A guid whose gear or record cannot be found is shown as an empty slot.
    if (guid.empty() || row == nullptr) {
        if (empty != nullptr) empty->SetActive(true);
        if (slot != nullptr) slot->SetActive(false);
        return;
    }
    if (empty != nullptr) empty->SetActive(false);
    if (slot != nullptr) slot->SetActive(true);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* base = PartObj(m_listGearIconBase, part);
    if (pool == nullptr || base == nullptr) return;
    auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ZR::Types::Valu::ValuObj::CreateValuGER(row->id, 1), base));
    if (icon == nullptr) return;
    // Upgrade and item id are set even when the gear has none, since a pooled icon may still carry
    // the values of its last use.
    icon->SetUpgrade(gear->hasWorldGearUpgrade() ? gear->worldGearUpgrade().Value : 0);
    icon->SetMCItemID(gear->hasWorldGearMCItemID() && !gear->worldGearMCItemID().Value.empty()
                          ? std::optional<std::string>(gear->worldGearMCItemID().Value)
                          : std::nullopt);
    icon->gameObject()->SetActive(true);
    if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(true);
    const auto* unit = UnitRowOf(UnitEntity());
    // The icon's region effect depends on this one gear matching the unit's region; the set effect
    // has its own, stricter test.
    icon->SetRegionEffect(unit != nullptr && unit->Region() == row->Region());
    std::weak_ptr<bool> alive = alive_;
    // Part and guid are captured by value, so the tap opens the gear this icon was drawn for.
    icon->PointerClickEvent.AddListener([this, alive, part, guid](Engine::PointerEventData&) {
        if (auto a = alive.lock(); a && *a) OnClickEquipedGearIcon(part, guid);
    });
    m_dicGearIcons[part] = icon;
}

// Must follow SetGearIcon, which puts a new icon into the slot; for a part just emptied there is
// no icon and nothing plays.
void WornEquipInfo::PlayEquipAnimation(GearPart part) {
    auto it = m_dicGearIcons.find(part);
    if (it == m_dicGearIcons.end() || it->second == nullptr) return;
    Engine::SceneObject* o = it->second->IconAnimator.Resolve(*it->second->gameObject());
    if (auto* animator = o != nullptr ? o->GetComponent<UI::IconComponent::IconAnimator>() : nullptr) animator->PlayEquipAnimation("Equip");
}

void WornEquipInfo::OnWorldUnitGearPartGA(WorldEntity*, const std::optional<std::string>& gearGuid) {
    // The guid has to be compared before SetGearIcon overwrites the recorded one; the other way
    // round no change would ever be noticed.
    NoteWornGuid(GearPart::GA, gearGuid);
    SetGearIcon(GearPart::GA, gearGuid);
    PlayEquipAnimation(GearPart::GA);
}
void WornEquipInfo::OnWorldUnitGearPartGB(WorldEntity*, const std::optional<std::string>& gearGuid) {
    NoteWornGuid(GearPart::GB, gearGuid);
    SetGearIcon(GearPart::GB, gearGuid);
    PlayEquipAnimation(GearPart::GB);
}
void WornEquipInfo::OnWorldUnitGearPartGC(WorldEntity*, const std::optional<std::string>& gearGuid) {
    NoteWornGuid(GearPart::GC, gearGuid);
    SetGearIcon(GearPart::GC, gearGuid);
    PlayEquipAnimation(GearPart::GC);
}

// ---- region set effect ----

bool WornEquipInfo::HasExistsEquipGear() const {
    WorldEntity* unit = UnitEntity();
    if (unit == nullptr) return false;
    return std::any_of(std::begin(kParts), std::end(kParts), [&](GearPart p) { return !Guid(*unit, p).empty(); });
}

// Looks only at the guids; whether the gear behind them can be found is left to the two tests that
// follow it.
bool WornEquipInfo::IsEquipedAllPartGear(WorldEntity& unit) const {
    return std::all_of(std::begin(kParts), std::end(kParts), [&](GearPart p) { return !Guid(unit, p).empty(); });
}

// The first part sets the region the others must match, and the last step compares it with the
// unit's own. Three pieces of one region on a unit of another therefore do not count.
bool WornEquipInfo::IsAllPartSameRegion(WorldEntity& unit) const {
    const auto* first = RowOf(GearEntity(Guid(unit, GearPart::GA)));
    const auto* unitRow = UnitRowOf(&unit);
    if (first == nullptr || unitRow == nullptr) return false;
    for (GearPart p : kParts) {
        const auto* row = RowOf(GearEntity(Guid(unit, p)));
        if (row == nullptr || row->Region() != first->Region()) return false;
    }
    return first->Region() == unitRow->Region();
}

bool WornEquipInfo::IsRequireGradeSetEffect(WorldEntity& unit) const {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr) return false;
    // The constant is a gear grade and is turned into a grade name, so both sides of the
    // comparison below are on the same scale. One part below it, or without a record, fails the
    // whole set.
    const auto required = static_cast<std::int32_t>(GameEnums::GradeConvert::GearGradeToName(env.world->Constant<std::int32_t>("GEAR_SET_EFFECT_GRADE")));
    for (GearPart p : kParts) {
        const auto* row = RowOf(GearEntity(Guid(unit, p)));
        if (row == nullptr || static_cast<std::int32_t>(row->GradeName()) < required) return false;
    }
    return true;
}

// Picks the parts of the lowest grade among those worn. With grades 5, 3 and 3 for GA, GB and GC
// the sorted order is GB, GC, GA, and GB and GC are lit; with three equal grades all three are.
std::vector<GearPart> WornEquipInfo::FindActiveSetEffetGearPart() const {
    WorldEntity* unit = UnitEntity();
    std::vector<std::pair<GearPart, std::int32_t>> worn;
    if (unit == nullptr) return {};
    for (GearPart p : kParts)
        if (const auto* row = RowOf(GearEntity(Guid(*unit, p)))) worn.emplace_back(p, row->grade);
    if (worn.empty()) return {};
    std::stable_sort(worn.begin(), worn.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<GearPart> lit;
    for (const auto& [part, grade] : worn)
        if (grade == worn.front().second) lit.push_back(part);
    return lit;
}

void WornEquipInfo::InactiveAllRegionSetEffectFX() {
    for (const auto& ref : m_listSetEffectFX)
        if (Engine::SceneObject* o = Obj(ref)) o->SetActive(false);
}

void WornEquipInfo::ActiveSetEffectFX(const std::vector<GearPart>& parts) {
    // Cleared first, so a part that was lit before but is not in the new list goes dark.
    InactiveAllRegionSetEffectFX();
    for (GearPart p : parts)
        if (Engine::SceneObject* o = PartObj(m_listSetEffectFX, p)) o->SetActive(true);
}

// Redrawing a slot does not touch the lights, so code that changes the worn gear has to call this
// afterwards. The cheap guid test runs first and spares the record lookups while a part is empty.
void WornEquipInfo::CheckAllPartGearSameRegion() {
    WorldEntity* unit = UnitEntity();
    if (unit != nullptr && IsEquipedAllPartGear(*unit) && IsAllPartSameRegion(*unit) && IsRequireGradeSetEffect(*unit)) {
        ActiveSetEffectFX(FindActiveSetEffetGearPart());
    } else {
        InactiveAllRegionSetEffectFX();
    }
}

// Read back from the objects themselves, so the answer is what is on screen and needs no list of
// its own.
std::vector<GearPart> WornEquipInfo::LitParts() const {
    std::vector<GearPart> lit;
    for (GearPart p : kParts)
        if (Engine::SceneObject* o = PartObj(m_listSetEffectFX, p); o != nullptr && o->activeSelf()) lit.push_back(p);
    return lit;
}

// ---- actions ----

void WornEquipInfo::RaiseGearChanged() {
    // The frame window opens before the handlers run, so a hit-point change that follows counts as
    // caused by gear.
    ExpectGearChange();
    // The loop runs over a copy, so a handler may add or remove handlers meanwhile.
    const auto handlers = GearChangedEvent;
    for (const auto& h : handlers)
        if (h) h();
}

void WornEquipInfo::BroadcastUnitGearChange(bool replace) {
    if (UI::EventManager* bus = GearEnv::Of(*this).bus)
        bus->TriggerEvent<UI::IUnitGearChangeEventHandler>([replace](UI::IUnitGearChangeEventHandler& h) { h.UnitGearChange(replace); });
}

void WornEquipInfo::OnClickEmptySlot(GearPart part) {
    const GearEnv& env = GearEnv::Of(*this);
    // Asked before the popup opens, so the player gets a toast instead of an empty list.
    if (m_kFindSortHelper == nullptr || !m_kFindSortHelper->HasSelectPossibleGear(_unitEid, "", part)) {
        if (env.toast) env.toast("POPUP_GEAR_NOT_EXIST");
        return;
    }
    Engine::SceneObject* modal = env.pushModal ? env.pushModal("Common/Unit/UnitDetailInfoEquipGear") : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<UIGearEquipSelectPopup>() : nullptr;
    if (popup == nullptr) {
        ZR::Log::Warning("the interface package has no equip select popup; the empty slot stays closed");
        return;
    }
    popup->Initialize(_unitEid, part);
    std::weak_ptr<bool> alive = alive_;
    // Equipping into the empty slot is announced as a plain change and passed on to the host,
    // while a replacement made in the popup only refreshes the lights here.
    popup->EquipFinishedEvent.push_back([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        BroadcastUnitGearChange(false);
        CheckAllPartGearSameRegion();
        RaiseGearChanged();
    });
    popup->ReplaceFinishedEvent.push_back([this, alive] {
        if (auto a = alive.lock(); a && *a) CheckAllPartGearSameRegion();
    });
}

void WornEquipInfo::OnClickEquipedGearIcon(GearPart, const std::string& gearGuid) {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = GearEntity(gearGuid);
    if (gear == nullptr) return;
    Engine::SceneObject* modal = env.pushModal ? env.pushModal("Gear/GearDetailInfoPopup") : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<UIGearDetailInfoPopup>() : nullptr;
    if (popup == nullptr) {
        ZR::Log::Warning("the interface package has no gear detail popup; gear " + gearGuid + " shows no details");
        return;
    }
    // The callbacks below keep the id, not the pointer, because the gear entity may disappear
    // while the popup is open.
    const std::int32_t gearEid = gear->id().Value;
    popup->Initialize(EGearDetailInfoType::GEAR, gearEid, _unitEid);
    // While this is set, Update puts a hit-point change down to gear whatever the frame window
    // says; the closing callback clears it.
    gearDetailOpen_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto changed = [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        CheckAllPartGearSameRegion();
        RaiseGearChanged();
    };
    popup->EquipFinishedEvent.push_back(changed);
    popup->UnequipFinishedEvent.push_back(changed);
    popup->ReplaceFinishedEvent.push_back(changed);
    // Builds a guarded callback for a member function that takes the gear's entity id, so the
    // three events below share one alive check.
    auto finished = [this, alive, gearEid](void (WornEquipInfo::*step)(std::int32_t)) {
        return [this, alive, gearEid, step] {
            if (auto a = alive.lock(); a && *a) (this->*step)(gearEid);
        };
    };
    popup->OnClose.AddListener(finished(&WornEquipInfo::OnFinishCloseGearDetailInfoPopup));
    popup->UpgradeFinishedEvent.push_back(finished(&WornEquipInfo::OnFinishGearUpgrade));
    popup->EnchantFinishedEvent.push_back(finished(&WornEquipInfo::OnFinishGearEnchant));
}

void WornEquipInfo::OnFinishCloseGearDetailInfoPopup(std::int32_t gearEid) {
    // An upgrade or enchant made in the popup may reach the hit points a frame after it closed.
    gearDetailOpen_ = false;
    // Reopens the frame window, since the flag cleared above no longer covers a late change. Both
    // happen before the early return, so they hold even if the unit is gone.
    ExpectGearChange();
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* unit = UnitEntity();
    if (gearEid == -1 || env.world == nullptr || unit == nullptr) return;
    // The gear serves only to tell which part to redraw; if its entity no longer exists, no slot
    // is redrawn here.
    WorldEntity* gear = ContextsExtensions::GetEntityWithId(env.world->Context(), gearEid);
    // The part is redrawn from what the unit wears there now: the popup may have taken that gear
    // off or replaced it, and its guid would show it again.
    if (const auto* row = RowOf(gear)) SetGearIcon(row->Part(), Guid(*unit, row->Part()));
}

void WornEquipInfo::OnClickEquipAllEquipButton() {
    // One request at a time: a second tap is ignored until the reply, or a way out below, sets the
    // state back.
    if (m_eEquipState == EGearEquipState::EQUIPPING) return;
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* unit = UnitEntity();
    const auto* unitRow = UnitRowOf(unit);
    if (unit == nullptr || unitRow == nullptr || env.world == nullptr || m_kFindSortHelper == nullptr ||
        !m_kFindSortHelper->HasSelectPossibleAnyPartGear(_unitEid)) {
        if (env.toast) env.toast("POPUP_GEAR_NOT_EXIST");
        return;
    }
    m_eEquipState = EGearEquipState::EQUIPPING;
    // The candidates depend on the unit's specialty alone, so they are fetched once and searched
    // for each part.
    const auto stacks = env.world->GetColdGearEsForSpecialty(unitRow->Specialty());
    std::vector<std::string> ids;
    bool replaced = false;
    for (GearPart part : kParts) {
        const auto best = env.world->GetBestReplaceableGearEntityForUnit(*unit, part, stacks);
        // A part without a better candidate keeps its gear. With a better piece for a worn GA, a
        // fitting one for an empty GB and nothing for GC, two ids are sent and one replacement is
        // announced.
        if (!best) continue;
        ids.push_back(best->ToString());
        if (!Guid(*unit, part).empty()) {
            BroadcastUnitGearChange(true);
            replaced = true;
        }
    }
    // Either replacements are announced, one for each, or a single plain change, but not both.
    if (!replaced) BroadcastUnitGearChange(false);
    if (ids.empty()) {
        // Nothing to send means no reply will come, so the state must be released here or the
        // button would stay blocked.
        m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
        return;
    }
    RaiseGearChanged();
    if (env.playSound) env.playSound("UI_EQUIP");
    std::weak_ptr<bool> alive = alive_;
    env.world->CallPutOnGearAuto(unit->worldUnitGuid().Value, ids, [this, alive, replaced](bool ok) {
        if (auto a = alive.lock(); !a || !*a) return;
        m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
        // A refusal empties no part: the replacement announced before the call is called off,
        // or the next gear taken off would be heard as the first half of one.
        if (!ok && replaced) BroadcastUnitGearChange(false);
        CheckAllPartGearSameRegion();
    });
}

void WornEquipInfo::OnClickUnequipAllEquipButton() {
    const GearEnv& env = GearEnv::Of(*this);
    // Read before anything is sent; it decides on the sound now and on the request further down.
    const bool any = HasExistsEquipGear();
    if (any && env.playSound) env.playSound("UI_UNEQUIP");
    // The lights go out at once, without waiting for the reply, and also when a running request
    // stops the tap at the next step.
    InactiveAllRegionSetEffectFX();
    if (m_eEquipState == EGearEquipState::EQUIPPING) return;
    WorldEntity* unit = UnitEntity();
    if (unit == nullptr || env.world == nullptr) return;
    m_eEquipState = EGearEquipState::EQUIPPING;
    BroadcastUnitGearChange(false);
    // With nothing worn the change is still announced, but no request goes out and the state is
    // released at once.
    if (!any) {
        m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
        return;
    }
    RaiseGearChanged();
    std::weak_ptr<bool> alive = alive_;
    env.world->CallTakeOffGearAll(unit->worldUnitGuid().Value, [this, alive](bool ok) {
        if (auto a = alive.lock(); !a || !*a) return;
        m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
        // A refusal took nothing off: the lights show the gear as it stays.
        if (!ok) CheckAllPartGearSameRegion();
    });
}

// ---- hit-point change effect ----

double WornEquipInfo::CurrentHP() const {
    // Without a helper, a unit or a stat entity the hit points read as 0, so callers need no
    // separate check.
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* stat = env.unitHelper != nullptr && UnitEntity() != nullptr ? env.unitHelper->GetUnitStatEntity(_unitEid, _partyID) : nullptr;
    return stat != nullptr && stat->hasWorldUIStatHP() ? static_cast<double>(stat->worldUIStatHP().Value) : 0.0;
}

// The World recomputes the unit's interface stats a frame after its gear changed: a change of
// the hit points shown is the host's cue for its stat rows, and, when it follows a change of the
// worn gear (or comes while a worn gear's detail popup is open), the cue for the panel's effect.
// A change of another cause (a level-up, the account's powers brought up to date) only moves the
// effect's baseline: the host shows its own growth effects, and the next equip floats its own
// difference only.
void WornEquipInfo::Update() {
    if (_unitEid < 0 || !_statHP) return;
    // Counted down before the test, so a window set to 3 covers the next two updates: the third
    // brings it to 0.
    if (gearChangeFrames_ > 0) --gearChangeFrames_;
    const double hp = CurrentHP();
    if (hp == *_statHP) return;
    if (gearChangeFrames_ > 0 || gearDetailOpen_) {
        // The window is used up by one change, so a later one of another cause is not floated as
        // gear.
        gearChangeFrames_ = 0;
        PlayStatChangedEffect();
    } else {
        _statHP = hp;
    }
    // Called after the baseline has moved, in both cases, so the host hears of each change once.
    if (statsChanged_) statsChanged_();
}

// Restarts the count instead of adding to it, so several changes in a row do not stretch the
// window.
void WornEquipInfo::ExpectGearChange() { gearChangeFrames_ = kGearChangeFrames; }

// The World tells a listener the part's gear when it starts listening too: only another gear
// than the one shown is a change.
void WornEquipInfo::NoteWornGuid(GearPart part, const std::optional<std::string>& gearGuid) {
    auto it = shownGuids_.find(part);
    // A part with no recorded guid counts as changed; a missing guid and an empty one are the
    // same.
    if (it == shownGuids_.end() || it->second != gearGuid.value_or(std::string())) ExpectGearChange();
}

void WornEquipInfo::PlayStatChangedEffect() {
    const double hp = CurrentHP();
    // Without a baseline the difference is 0 and nothing is played.
    const double before = _statHP.value_or(hp);
    if (hp == before) return;
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* stack = Obj(StatChangedEffectLayerStack);
    StatChangedEffectLayer* layer = nullptr;
    if (!_statChangedEffectLayerPool.empty()) {
        // A pooled layer still has the end callback it was given when it was made, so only a new
        // layer gets one.
        layer = _statChangedEffectLayerPool.back();
        _statChangedEffectLayerPool.pop_back();
        layer->gameObject()->SetActive(true);
    } else if (env.makeUI && stack != nullptr) {
        Engine::SceneObject* o = env.makeUI("Common/Unit/StatChangedEffectLayer", *stack);
        layer = o != nullptr ? o->GetComponent<StatChangedEffectLayer>() : nullptr;
        if (layer != nullptr) {
            std::weak_ptr<bool> alive = alive_;
            layer->LifeTimeEnded = [this, alive](StatChangedEffectLayer& l) {
                if (auto a = alive.lock(); a && *a) OnLayerEnded(l);
            };
        }
    }
    // Moved even when no layer could be made; otherwise Update would find the same difference
    // again in each following frame.
    _statHP = hp;
    if (layer == nullptr) return;
    // Starts the layer's life anew and tells it to hand finished effects back to the panel's pool.
    layer->Init([this](StatChangedEffect& e) { ReturnEffect(e); });
    if (stack != nullptr) layer->gameObject()->SetParent(*stack, false);
    _statChangedEffectLayers.push_back(layer);
    StatChangedEffect* effect = nullptr;
    if (!_statChangedEffectPool.empty()) {
        effect = _statChangedEffectPool.back();
        _statChangedEffectPool.pop_back();
    } else if (env.makeUI && gameObject() != nullptr) {
        Engine::SceneObject* o = env.makeUI("Common/Unit/StatEff", *gameObject());
        effect = o != nullptr ? o->GetComponent<StatChangedEffect>() : nullptr;
    }
    // The layer then runs out its life without an effect and returns to its pool in the usual way.
    if (effect == nullptr) return;
    // From 1200 to 1350 hit points this floats +150.
    effect->Set(env.Text("STAT_TYPE_HP"), hp - before);
    // Adding comes before the trigger, because a pooled effect is inactive until the layer
    // switches it on.
    layer->AddEffect(*effect);
    effect->PlayChange(hp > before);
}

void WornEquipInfo::OnWorldGearSubOption(WorldEntity*, const std::vector<std::string>&) {
    if (wornGearUpdated_) wornGearUpdated_();
}

void WornEquipInfo::ReturnEffect(StatChangedEffect& effect) {
    // Hidden and moved back under the panel, so the effect no longer hangs on a layer that is
    // reused or switched off.
    effect.gameObject()->SetActive(false);
    if (gameObject() != nullptr) effect.gameObject()->SetParent(*gameObject(), false);
    _statChangedEffectPool.push_back(&effect);
}

void WornEquipInfo::OnLayerEnded(StatChangedEffectLayer& layer) {
    // Init is used here to empty the layer: effects that have not finished yet go back to the
    // pool.
    layer.Init([this](StatChangedEffect& e) { ReturnEffect(e); });
    // Init has just set the full life again; at 0 the pooled layer stays idle and does not report
    // a second end.
    layer.left = 0;
    // Taken off the active list before it joins the pool, so a layer is in one of the two and not
    // in both.
    _statChangedEffectLayers.erase(std::remove(_statChangedEffectLayers.begin(), _statChangedEffectLayers.end(), &layer),
                                   _statChangedEffectLayers.end());
    layer.gameObject()->SetActive(false);
    _statChangedEffectLayerPool.push_back(&layer);
}

void WornEquipInfo::StopStatChangedEffect() {
    // A copy is walked because OnLayerEnded erases each layer from the original list.
    const auto active = _statChangedEffectLayers;
    for (StatChangedEffectLayer* layer : active) OnLayerEnded(*layer);
}

}  // namespace UI::Gear
