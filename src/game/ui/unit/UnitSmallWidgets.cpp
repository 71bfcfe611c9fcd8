/*
 * Fills the small widgets around a unit: name, level, thumbnail, stars, crystal price, level-up
 * button, bottom icon, synergy rows and the tab's animation relay. Helpers at the top look up the
 * world, records and templates from the widget's own scene object on every call and yield null
 * when something is absent, so widgets test and skip. Holder-driven widgets redraw when their
 * entity holder swaps its entity; the others are filled through Init, Setup or a setter. Widgets
 * that follow world values register themselves as listeners and remember the entity, and
 * unregister only if the world still gives that same entity.
 */
#include "game/ui/unit/UnitSmallWidgets.h"

#include "platform/engine/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/ProfileRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/menu/ValueListeners.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace UI::Unit {

namespace {

const GameData::JsonObject::Unit* WRecord(WorldEntity* e) {
    // Null covers a null entity, one without a unit record component, and a component whose record
    // pointer is itself null.
    return e != nullptr && e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
}

// A localised text gets the text id; a plain text the words themselves.
void WSetText(Engine::SceneObject* o, const std::string& textID, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    if (auto* l = o->GetComponent<UI::LocalizedText>()) {
        l->SetText(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
        // Stops here so that an object carrying both components does not get the raw id written
        // over its localised words. The format values matter only on this path.
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

void WSetPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Destruction goes through the parent, so an object without one is not destroyed and only the
// handle is dropped. The handle is reset in every case, which makes a second call do nothing.
void WDestroy(std::weak_ptr<Engine::SceneObject>& held) {
    if (auto o = held.lock(); o && o->parent()) o->parent()->DestroyChild(*o);
    held.reset();
}

World::WorldFacade* WFacade(const Engine::SceneObject* at) { return UnitEnv::Of(at).world; }

const GameData::JsonObject::Synergy* WSynergy(const Engine::SceneObject* at, const std::string& id) {
    World::WorldFacade* w = WFacade(at);
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    // An empty id is answered with null before it reaches the record table.
    return data != nullptr && !id.empty() ? data->Get<GameData::JsonObject::Synergy>(id) : nullptr;
}

// An interface template ("ui" package) under a parent, none when it is missing.
Engine::SceneObject* WMakeUI(const std::string& path, Engine::SceneObject& parent) {
    const UnitEnv& env = UnitEnv::Of(parent);
    return env.makeIcon && !path.empty() ? env.makeIcon("ui", path, parent) : nullptr;
}

// The World entity still alive under that id, none when it is gone.
WorldEntity* WAlive(const Engine::SceneObject* at, WorldEntity* e) {
    const UnitEnv& env = UnitEnv::Of(at);
    if (e == nullptr || env.contexts == nullptr || !e->hasId()) return nullptr;
    // The id alone is not enough: the context must give back this very pointer, so an id that now
    // belongs to another entity yields null.
    return ContextsExtensions::GetEntityWithId(env.contexts->world(), e->id().Value) == e ? e : nullptr;
}

}  // namespace

// The number belongs to the description only when the synergy has exactly one tier. One tier with
// count 3 gives 3; two tiers with counts 2 and 4 give 0, as does an empty list or a null tier.
std::int32_t SynergyDescCount(const GameData::JsonObject::Synergy& synergy) {
    return synergy.SynergyEffects.size() == 1 && synergy.SynergyEffects.front() != nullptr ? synergy.SynergyEffects.front()->count : 0;
}

// Joins the effects of the tiers in stored order, each followed by a newline, the last one
// included. An effect without text still adds an empty line, while null tiers and null effects add
// nothing.
std::string SynergyDetailLines(const Engine::SceneObject* at, const GameData::JsonObject::Synergy& synergy) {
    std::string lines;
    for (const auto* tier : synergy.SynergyEffects) {
        if (tier == nullptr) continue;
        for (const auto* effect : tier->Effects)
            if (effect != nullptr) lines += effect->GetEffectTextFull().value_or(std::string()) + "\n";
    }
    return lines;
}

// ---- the holder-driven widgets ----

void HolderWidget::Awake() {
    if (woken_ || gameObject() == nullptr) return;
    // Set before the holder is looked up, so a repeated call neither adds a second listener nor
    // searches again on an object without a holder.
    woken_ = true;
    _worldEntityHolder = gameObject()->GetComponent<UI::WorldEntityHolder>();
    if (_worldEntityHolder == nullptr) return;
    // The holder may outlive this widget on the same object (or go first): the token tells.
    std::weak_ptr<bool> alive = alive_;
    _worldEntityHolder->OnEntityReplace.AddListener([this, alive](WorldEntity* previous) {
        if (!alive.expired()) OnEntityReplace(previous);
    });
}

// Checked anew on each call, since the holder keeps a plain pointer. Callers see the same null for
// no holder, an empty holder and an entity that is gone.
WorldEntity* HolderWidget::HeldEntity() const {
    return _worldEntityHolder != nullptr ? WAlive(gameObject(), _worldEntityHolder->Entity) : nullptr;
}

void NamePanel::Awake() {
    HolderWidget::Awake();
    // The search runs only while no text object is known, so one set beforehand is kept.
    if (gameObject() != nullptr && _nameText == nullptr) _nameText = UI::FindDeep(*gameObject(), "NameText");
}

void NamePanel::OnEntityReplace(WorldEntity*) {
    // Without a live entity or a record, the previous name stays on the label.
    if (const auto* record = WRecord(HeldEntity())) WSetText(_nameText, record->FamilyNameTextID());
}

LevelPanel::~LevelPanel() {
    // The entity's listener list holds this panel's address, so it has to be taken out before the
    // panel goes away; otherwise the next level change would call a destroyed object.
    if (WorldEntity* e = WAlive(gameObject(), listenedOn_); e != nullptr && e->hasWorldUnitFollowLevelListener())
        e->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this), true);
}

// Moves the subscription from the old entity to the new one. The old one is released first, and
// listenedOn_ is cleared before the early return, so an emptied holder leaves the panel following
// nobody, with its last text still shown.
void LevelPanel::OnEntityReplace(WorldEntity*) {
    if (WorldEntity* before = WAlive(gameObject(), listenedOn_);
        before != nullptr && before->hasWorldUnitFollowLevelListener())
        before->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this), true);
    listenedOn_ = nullptr;
    WorldEntity* e = HeldEntity();
    if (e == nullptr) return;
    e->AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    listenedOn_ = e;
    // The listener reports later changes, so the present level is drawn at once. An entity without
    // a level shows "lv.0".
    Show(e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0);
}

void LevelPanel::OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) {
    // A report from an entity other than the followed one is dropped, so it cannot overwrite the
    // level on display.
    if (entity != nullptr && entity == listenedOn_) Show(value);
}

void LevelPanel::Show(std::int32_t level) {
    if (gameObject() == nullptr) return;
    // With no reference authored, the widget's own object is taken as the label.
    Engine::SceneObject* o = levelText.set ? levelText.Resolve(*gameObject()) : gameObject();
    WSetPlain(o, "lv." + std::to_string(level));
}

void Rarity::OnEntityReplace(WorldEntity*) { (void)WRecord(HeldEntity()); }

void Thumbnail::OnEntityReplace(WorldEntity*) {
    // A missing record keeps the old thumbnail, whereas a record with an empty path clears it.
    if (const auto* record = WRecord(HeldEntity())) SetThumbnail(record->thumbnailPrefabPath);
}

// Every child of this object is destroyed, last first, before the new template is made, so nothing
// else may be kept beneath it. The loop relies on DestroyChild lowering childCount at once.
void Thumbnail::SetThumbnail(const std::string& thumbnailPrefabPath) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    while (self->childCount() > 0) self->DestroyChild(*self->child(self->childCount() - 1));
    const UnitEnv& env = UnitEnv::Of(*this);
    if (env.makeTemplate && !thumbnailPrefabPath.empty()) env.makeTemplate(thumbnailPrefabPath, *self);
}

// ---- rarity stars ----

void RarityStarPanel::SetStarCount(std::int32_t count) {
    // The stars are rebuilt from nothing on each call. The old ones go before the count is
    // checked, so a count of zero or less simply clears the panel.
    for (auto it = _stars.rbegin(); it != _stars.rend(); ++it) WDestroy(*it);
    _stars.clear();
    Engine::SceneObject* self = gameObject();
    const UnitEnv& env = UnitEnv::Of(*this);
    if (self == nullptr || count <= 0 || !env.makeIcon) return;
    const auto* rect = self->GetComponent<Engine::RectTransform>();
    // Stars are kept square by the panel's height: a panel 20 high asks for at least 20 by 20 per
    // star. Without a RectTransform the minimum is 0.
    const float side = rect != nullptr ? rect->rect().height : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        Engine::SceneObject* star = env.makeIcon("images", "Stars/rarity_star", *self);
        // A template that cannot be made ends the loop, since further tries would ask for the same
        // path.
        if (star == nullptr) break;
        auto* layout = star->GetComponent<Engine::LayoutElement>();
        if (layout == nullptr) layout = &star->AddComponent<Engine::LayoutElement>();
        layout->minWidth = side;
        layout->minHeight = side;
        _stars.push_back(star->Weak());
    }
    // Run once after all stars are in place, so that the new minimum sizes take effect together.
    Engine::RebuildLayout(*self);
}

std::size_t RarityStarPanel::StarCount() const {
    // Handles whose star was destroyed elsewhere are left out, so the result can be lower than the
    // count last set.
    return static_cast<std::size_t>(std::count_if(_stars.begin(), _stars.end(), [](const auto& s) { return !s.expired(); }));
}

// ---- crystal pick ----

CrystalPick::~CrystalPick() {
    World::WorldFacade* w = WFacade(gameObject());
    if (listenedOn_ == nullptr || w == nullptr) return;
    if (WorldEntity* e = w->Context().worldListenerVaultCurrencyEntity(); e == listenedOn_ && e->hasWorldAnyVaultValueListener())
        e->RemoveWorldAnyVaultValueListener(this, true);
}

void CrystalPick::Awake() {
    Engine::SceneObject* self = gameObject();
    // listenedOn_ doubles as the "done" mark. It is set only once the vault entity was found, so a
    // call made before the world is there can be repeated later and must not register twice.
    if (self == nullptr || listenedOn_ != nullptr) return;
    if (Engine::SceneObject* count = self->Find("CountPanel")) {
        if (Engine::SceneObject* t = count->Find("CurCrystalText")) _curCrystalText = t->GetComponent<Engine::Text>();
        if (Engine::SceneObject* t = count->Find("ReqCrystalText")) _reqCrystalText = t->GetComponent<Engine::Text>();
    }
    if (Engine::SceneObject* dot = UI::FindDeep(*self, "ValuDot")) _valuDot = dot->GetComponent<UI::ValuDot>();
    if (World::WorldFacade* w = WFacade(gameObject()))
        if (WorldEntity* e = w->Context().worldListenerVaultCurrencyEntity()) {
            e->AddWorldAnyVaultValueListener(this);
            listenedOn_ = e;
        }
}

void CrystalPick::Setup(std::int32_t reqCrystal) {
    // Setup may come before the engine has woken the widget, so the texts and the subscription are
    // obtained here first.
    Awake();
    // Must be stored before SetCurCrystal, which compares against it to choose the colour.
    _reqCrystalCount = reqCrystal;
    World::WorldFacade* w = WFacade(gameObject());
    SetCurCrystal(w != nullptr ? w->GetVaultCurrency(CrnType::crystal) : 0);
    SetReqCrystal(reqCrystal);
    if (_valuDot != nullptr) _valuDot->SetupCurrency(CrnType::crystal, reqCrystal);
}

void CrystalPick::SetCurCrystal(std::int64_t count) {
    if (_curCrystalText == nullptr) return;
    _curCrystalText->text = Utilities::ZRInteger::FormattedStr(count, Utilities::ZRInteger::FormatType::Default);
    // Owning exactly the price is enough: with a price of 100, a count of 99 gets the short colour
    // and 100 the enough colour.
    _curCrystalText->color = count < _reqCrystalCount ? kShortColor : kEnoughColor;
}

void CrystalPick::SetReqCrystal(std::int32_t count) {
    if (_reqCrystalText != nullptr) _reqCrystalText->text = Utilities::ZRInteger::FormattedStr(count, Utilities::ZRInteger::FormatType::Default);
}

void CrystalPick::OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) {
    if (entity == nullptr || value == nullptr || !entity->hasWorldVaultCrnType()) return;
    // The listener hears every kind of vault currency, so others are filtered out here. The new
    // count is coloured against the price from the last Setup.
    if (entity->worldVaultCrnType().Value == CrnType::crystal) SetCurCrystal(value->now);
}

// ---- level-up button ----

LevelUpButton::~LevelUpButton() { UnsetUnitEid(); }

void LevelUpButton::Awake() {
    // SetUnitEid calls this each time, so the guard keeps one click from being handled several
    // times.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The callbacks capture a plain this, so each one tests the scene object's handle before using
    // it.
    auto alive = gameObject()->Weak();
    if (auto* b = button.ResolveComponent<UI::AnimationButton>(*gameObject()))
        b->OnClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickEvent();
        });
    // The press and its release come from the button's touch panel; leaving it ends the press.
    if (auto* touch = button.ResolveComponent<UI::TouchPanel>(*gameObject())) {
        touch->PointerDownEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnPointerDown();
        });
        touch->PointerUpEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnPointerUp();
        });
        touch->PointerExitEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnPointerExit();
        });
    }
}

// A negative id changes nothing and keeps the present unit. An id the world does not know still
// releases the old unit, leaving the button with none. Both the unit's level and the vault are
// followed, because either can change the price or whether it can be paid.
void LevelUpButton::SetUnitEid(std::int32_t unitEid) {
    if (unitEid < 0) return;
    Awake();
    UnsetUnitEid();
    World::WorldFacade* w = WFacade(gameObject());
    WorldEntity* unit = w != nullptr ? ContextsExtensions::GetEntityWithId(w->Context(), unitEid) : nullptr;
    if (unit == nullptr) return;
    _unitEid = unitEid;
    unit->AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    unitListenedOn_ = unit;
    if (WorldEntity* vault = w->Context().worldListenerVaultCurrencyEntity()) {
        vault->AddWorldAnyVaultValueListener(static_cast<IWorldAnyVaultValueListener*>(this));
        vaultListenedOn_ = vault;
    }
    UpdateButtonState();
}

void LevelUpButton::UnsetUnitEid() {
    // A negative id means nothing is registered, which lets the destructor and SetUnitEid call
    // this at any time.
    if (_unitEid < 0) return;
    World::WorldFacade* w = WFacade(gameObject());
    WorldEntity* unit = w != nullptr ? ContextsExtensions::GetEntityWithId(w->Context(), _unitEid) : nullptr;
    if (unit != nullptr && unit == unitListenedOn_ && unit->hasWorldUnitFollowLevelListener())
        unit->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    if (w != nullptr && vaultListenedOn_ != nullptr)
        if (WorldEntity* vault = w->Context().worldListenerVaultCurrencyEntity(); vault == vaultListenedOn_ && vault->hasWorldAnyVaultValueListener())
            vault->RemoveWorldAnyVaultValueListener(static_cast<IWorldAnyVaultValueListener*>(this), true);
    // Cleared even when an entity was not found again, so the next SetUnitEid starts from a blank
    // state.
    unitListenedOn_ = vaultListenedOn_ = nullptr;
    _unitEid = -1;
}

// Shows the cost of going from the unit's present level to the next. Level 9 looks up the cost at
// 9 and shows 10 as the next level. Nothing is redrawn without a unit.
void LevelUpButton::UpdateButtonState() {
    World::WorldFacade* w = WFacade(gameObject());
    WorldEntity* unit = w != nullptr && _unitEid >= 0 ? ContextsExtensions::GetEntityWithId(w->Context(), _unitEid) : nullptr;
    if (unit == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const std::int32_t level = unit->hasWorldUnitFollowLevel() ? unit->worldUnitFollowLevel().Value : 0;
    const LevelCost cost = UnitDetailInfo::CostAt(UnitEnv::Of(*this), level);
    const std::int64_t crystal = cost.crystal, essence = cost.essence, gold = cost.gold;
    WSetPlain(RequireCrystalText.Resolve(self), Utilities::ZRInteger::FormattedStr(crystal));
    if (essence > 0) WSetPlain(RequireEssenceText.Resolve(self), Utilities::ZRInteger::FormattedStr(essence));
    // A level that costs no essence hides the whole panel, so the text skipped above it cannot be
    // seen with an old figure.
    if (Engine::SceneObject* panel = RequireEssencePanel.Resolve(self)) panel->SetActive(essence > 0);
    WSetPlain(NextLevelText.Resolve(self), std::to_string(level + 1));
    Engine::SceneObject* b = button.Resolve(self);
    // All three currencies must suffice, gold too although this method writes no gold figure. An
    // amount equal to the cost passes.
    if (auto* animation = b != nullptr ? b->GetComponent<UI::AnimationButton>() : nullptr)
        animation->SetInteractable(w->GetVaultCurrency(CrnType::crystal) >= crystal && w->GetVaultCurrency(CrnType::gold) >= gold &&
                                   w->GetVaultCurrency(CrnType::essence) >= essence);
    // At the top level the button disappears rather than being greyed out: with a maximum of 10,
    // level 9 shows it and level 10 does not.
    if (b != nullptr) b->SetActive(level < w->GetUnitMaxLevel(*unit));
}

void LevelUpButton::OnPointerDown() {
    _isPressed = true;
    PointerDownEvent.Invoke();
}

void LevelUpButton::OnPointerUp() {
    // A release without a press is ignored. The flag is cleared before the event goes out, so each
    // press yields one PointerUpEvent at most, even if a handler calls back in here.
    if (!_isPressed) return;
    _isPressed = false;
    PointerUpEvent.Invoke();
}

// ---- bottom icon ----

DetailInfoBottomIcon::~DetailInfoBottomIcon() = default;

// Listens to the level shown in the interface while enabled.
void DetailInfoBottomIcon::OnEnable() {
    // Set while registered, so enabling twice adds one listener. If the interface entity was not
    // there, the field stays null and the next enabling tries again.
    if (listenedOn_ != nullptr) return;
    if (World::WorldFacade* w = WFacade(gameObject()))
        if (WorldEntity* e = w->Context().worldListenerUIEntity()) {
            e->AddWorldHeroGrowthAnyUILevelListener(this);
            listenedOn_ = e;
        }
}

void DetailInfoBottomIcon::OnDisable() {
    // Emptied before any early return; a pointer left behind would make the next OnEnable believe
    // it is still registered.
    WorldEntity* listened = std::exchange(listenedOn_, nullptr);
    World::WorldFacade* w = WFacade(gameObject());
    if (listened == nullptr || w == nullptr) return;
    if (WorldEntity* e = w->Context().worldListenerUIEntity();
        e == listened && e->hasWorldHeroGrowthAnyUILevelListener())
        e->RemoveWorldHeroGrowthAnyUILevelListener(this, true);
}

void DetailInfoBottomIcon::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    // The authored colour has to be read before UpdateIcon runs, because that may paint the text
    // in the locked colour, which would then be taken for the original.
    if (auto* t = text.ResolveComponent<Engine::Text>(*gameObject())) _oriTextColor = t->color;
    UpdateIcon();
}

void DetailInfoBottomIcon::UpdateIcon() {
    if (gameObject() == nullptr) return;
    World::WorldFacade* w = WFacade(gameObject());
    // Without a world the icon counts as locked.
    const bool unlocked = w != nullptr && World::IsUnlocked(*w, unlockID);
    if (auto* b = button.ResolveComponent<Engine::Button>(*gameObject())) b->interactable = unlocked;
    if (auto* t = text.ResolveComponent<Engine::Text>(*gameObject())) t->color = unlocked ? _oriTextColor : kLockedColor;
}

// Heard only while enabled: a hidden icon looks again when it is shown and the level changes next.
void DetailInfoBottomIcon::OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t) {
    // Before Start the original colour is not yet known, and Start does its own update, so earlier
    // level changes can be passed over.
    if (started_) UpdateIcon();
}

// ---- compact synergy row ----

void UnitDetailInfoCombinationSynergyRow::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // Without a Button reference, the row's own object is expected to carry the button.
    Engine::SceneObject* at = Button.set ? Button.Resolve(*gameObject()) : gameObject();
    if (auto* b = at != nullptr ? at->GetComponent<Engine::Button>() : nullptr) {
        auto alive = gameObject()->Weak();
        b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickEvent();
        });
    }
}

void UnitDetailInfoCombinationSynergyRow::Init(const std::string& synergyID) {
    // Init may run on a row the engine has not woken yet. The id is then stored before the icon
    // and the name are refreshed, since both read it.
    Awake();
    SetSynergyID(synergyID);
    UpdateSynergyIcon();
    UpdateSynergyNameText();
}

void UnitDetailInfoCombinationSynergyRow::UpdateSynergyIcon() {
    // The old icon goes first, so a row given an unknown synergy shows no icon instead of the
    // previous one.
    UnsetSynergyIcon();
    const auto* synergy = WSynergy(gameObject(), _synergyID);
    Engine::SceneObject* parent = gameObject() != nullptr ? SynergyIconPanel.Resolve(*gameObject()) : nullptr;
    if (synergy == nullptr || parent == nullptr) return;
    if (Engine::SceneObject* icon = WMakeUI(synergy->iconPrefabPath, *parent)) _synergyIcon = icon->Weak();
}

void UnitDetailInfoCombinationSynergyRow::UpdateSynergyNameText() {
    if (gameObject() != nullptr) WSetText(SynergyNameText.Resolve(*gameObject()), "SYN_" + _synergyID);
}

void UnitDetailInfoCombinationSynergyRow::UnsetSynergyIcon() { WDestroy(_synergyIcon); }

// Empties the row for reuse. wired_ stays set and the button keeps its listener, so only outside
// subscribers to ClickEvent are dropped, and a later Init needs them added again.
void UnitDetailInfoCombinationSynergyRow::CleanUp() {
    UnsetSynergyIcon();
    if (gameObject() != nullptr) WSetText(SynergyNameText.Resolve(*gameObject()), "");
    ClickEvent.RemoveAllListeners();
    // Leaves one listener that does nothing, so ClickEvent is not left without a listener.
    ClickEvent.AddListener([](UnitDetailInfoCombinationSynergyRow&) {});
}

// ---- full synergy row ----

void UnitSynergyRow::Init() {
    // Nothing is held only when the id is empty and the icon is gone. A pair with an id but no
    // icon still goes back to the cache.
    if (_icon.second.expired() && _icon.first.empty()) return;
    ReturnIcon(std::move(_icon));
    // A moved-from pair is not guaranteed to be empty, so it is reset; otherwise a second call
    // could put leftovers into the cache.
    _icon = {};
}

// Fills the row for one synergy. _icon is overwritten without returning what it held, so a row in
// use must first go through the Init without arguments, which hides the old icon and caches it.
void UnitSynergyRow::Init(const GameData::JsonObject::Synergy& synergy) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    IconPair pair = GetIcon(synergy.id);
    if (auto icon = pair.second.lock()) {
        icon->SetActive(true);
        if (Engine::SceneObject* panel = IconPanel.Resolve(*self)) icon->SetParent(*panel, false);
    }
    _icon = std::move(pair);
    WSetText(NameText.Resolve(*self), "SYN_" + synergy.id);
    // The count fills the placeholder of the description text. For an id "A" the ids are "SYN_A"
    // and "SYD_A".
    WSetText(DescText.Resolve(*self), "SYD_" + synergy.id, {ZR::Text::FormatArg(SynergyDescCount(synergy))});
    WSetPlain(DetailDescText.Resolve(*self), SynergyDetailLines(gameObject(), synergy));
}

// Takes the pair out of the cache rather than copying it, so an icon is either in use or cached,
// never both. A new icon is made hidden under the row, and the caller shows it and moves it to its
// panel.
UnitSynergyRow::IconPair UnitSynergyRow::GetIcon(const std::string& synergyID) {
    auto it = std::find_if(_iconCache.begin(), _iconCache.end(), [&](const IconPair& p) { return p.first == synergyID; });
    if (it != _iconCache.end()) {
        IconPair pair = std::move(*it);
        _iconCache.erase(it);
        return pair;
    }
    // The id is kept even if no icon can be made. Once such a pair is returned it is found in the
    // cache, and the template is not asked for again.
    IconPair pair{synergyID, {}};
    const auto* synergy = WSynergy(gameObject(), synergyID);
    if (synergy != nullptr && gameObject() != nullptr)
        if (Engine::SceneObject* icon = WMakeUI(synergy->iconPrefabPath, *gameObject())) {
            icon->SetActive(false);
            pair.second = icon->Weak();
        }
    return pair;
}

void UnitSynergyRow::ReturnIcon(IconPair pair) {
    // The icon is only hidden and stays under its present parent, ready to be shown again without
    // being rebuilt.
    if (auto icon = pair.second.lock()) icon->SetActive(false);
    _iconCache.push_back(std::move(pair));
}

// ---- name and skin panel ----

void UnitInfoNamePanel::Awake() {
    HolderWidget::Awake();
    if (gameObject() == nullptr || _nameText != nullptr) return;
    _nameText = UI::FindDeep(*gameObject(), "NameText");
    _skinText = UI::FindDeep(*gameObject(), "SkinText");
}

void UnitInfoNamePanel::OnEntityReplace(WorldEntity*) {
    WorldEntity* e = HeldEntity();
    const auto* record = WRecord(e);
    if (record == nullptr) {
        // The entity is forgotten, but the texts keep their last words because Init is not
        // reached.
        _unitEntity = nullptr;
        return;
    }
    _unitEntity = e;
    // The family name's text id is built here from the record, so family "X" gives "FAMN_X", while
    // the skin's id is stored ready-made.
    Init("FAMN_" + record->family, record->SkinNameTextID);
}

void UnitInfoNamePanel::Init(const std::string& nameTextID, const std::string& skinTextID) {
    SetName(nameTextID);
    SetSkinName(skinTextID);
}
void UnitInfoNamePanel::SetName(const std::string& nameTextID) { WSetText(_nameText, nameTextID); }
void UnitInfoNamePanel::SetSkinName(const std::string& skinTextID) { WSetText(_skinText, skinTextID); }

// ---- the tab relay ----

void UnitDetailInfoTab::Awake() {
    if (hooked_ || gameObject() == nullptr) return;
    auto* animator = Animator.ResolveComponent<Engine::ControllerAnimator>(*gameObject());
    // Returns before hooked_ is set, so a later Awake can still hook an animator that was not
    // found this time.
    if (animator == nullptr) return;
    hooked_ = true;
    // The tab wraps the animator's single event handler. The earlier handler is moved into the new
    // one before the assignment replaces it, so the chain is kept; hooked_ prevents the tab from
    // wrapping itself a second time.
    auto alive = gameObject()->Weak();
    // Another listener of the same animator keeps its events.
    animator->onEvent = [this, alive, before = std::move(animator->onEvent)](const std::string& state, const Engine::AnimationEvent& e) {
        // The earlier handler runs before the check on this tab, so it goes on receiving events
        // after the tab is gone.
        if (before) before(state, e);
        if (alive.expired()) return;
        // Events are told apart by their function name alone, whatever the animation state; other
        // names are passed over here.
        if (e.function == "OnFinishTransformingToHeroAnimation") OnFinishTransformingToHeroAnimation();
        else if (e.function == "OnFinishTransformingToEquipmentAnimation") OnFinishTransformingToEquipmentAnimation();
    };
}

}  // namespace UI::Unit
