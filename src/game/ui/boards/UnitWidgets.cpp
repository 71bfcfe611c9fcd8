/*
 * Sets the state of small unit-screen widgets and keeps a gold-priced button in step with the
 * World. The button registers one listener object with the vault-currency entity in Awake and with
 * a unit in SetEntity; that listener passes both events on to the concrete button's virtual
 * methods. SetCost compares the price with the gold held and hands the answer to
 * UpdateInteractable, which colours and enables the parts. The remaining widgets keep no
 * registrations: they resolve their object references at the moment of the call and skip those
 * that resolve to nothing.
 */
#include "game/ui/boards/UnitWidgets.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"

namespace UI {

// The colour is written before the star is shown; INACTIVE leaves the colour as it was. Until
// Initialize has found the image, only the visibility changes.
void UIRarityStar::SetState(ERarityStarState eState) {
    switch (eState) {
        case ERarityStarState::FILLED:
            if (m_kRarityImage) m_kRarityImage->color = m_kFilledColor;
            SetVisible(true);
            break;
        case ERarityStarState::EMPTY:
            if (m_kRarityImage) m_kRarityImage->color = m_kEmptyColor;
            SetVisible(true);
            break;
        case ERarityStarState::INACTIVE:
            SetVisible(false);
            break;
    }
}

void UIRarityStar::SetVisible(bool bIsVisible) {
    if (gameObject() && gameObject()->activeSelf() != bIsVisible) gameObject()->SetActive(bIsVisible);
}

// The empty listener keeps ListenerCount above 0 from the start, so ReplaceEntity raises its event
// until ClearOnEntitySetEventHandler empties the list.
WorldEntityHolder::WorldEntityHolder() { OnEntityReplace.AddListener([](WorldEntity*) {}); }
// A copy holds no entity and carries over none of the source's listeners.
WorldEntityHolder::WorldEntityHolder(const WorldEntityHolder& o) : Engine::Behaviour(o) { OnEntityReplace.AddListener([](WorldEntity*) {}); }
// Listeners hear of the last entity here, with Entity already null. Inside a destructor the call
// runs this class's ReplaceEntity, not an override.
WorldEntityHolder::~WorldEntityHolder() { ReplaceEntity(nullptr); }

// Entity is changed before the event, so a handler reads the new entity from the holder and gets
// the old one as its argument. Giving the same entity again raises nothing.
void WorldEntityHolder::ReplaceEntity(WorldEntity* entity) {
    if (entity == Entity) return;
    WorldEntity* previous = Entity;
    Entity = entity;
    if (OnEntityReplace.ListenerCount() > 0) OnEntityReplace.Invoke(previous);
}

// IsLock changes even when one or both images are missing.
void LockingDevice::Lock() {
    IsLock = true;
    if (Engine::SceneObject* o = LockImage.Resolve(*gameObject())) o->SetActive(true);
    if (Engine::SceneObject* o = UnlockImage.Resolve(*gameObject())) o->SetActive(false);
}

void LockingDevice::Unlock() {
    IsLock = false;
    if (Engine::SceneObject* o = LockImage.Resolve(*gameObject())) o->SetActive(false);
    if (Engine::SceneObject* o = UnlockImage.Resolve(*gameObject())) o->SetActive(true);
}

// ---------------------------------------------------------------- GoldLevelUpButton

struct GoldLevelUpButton::Listener final : IWorldAnyVaultValueListener, IWorldUnitFollowLevelListener {
    explicit Listener(GoldLevelUpButton& b) : button(b) {}
    void OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) override {
        // A missing value is passed on as an empty record, since the concrete button takes a
        // reference and cannot be given null.
        static const ZR::Res::VaultCrn none{};
        button.OnWorldAnyVaultValue(entity, value ? *value : none);
    }
    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override { button.OnWorldUnitFollowLevel(entity, value); }
    GoldLevelUpButton& button;
};

namespace {
WorldContext* Ctx(const Engine::Component& at) {
    World::WorldFacade* world = UI::Icons::IconEnv::World(at);
    return world ? &world->Context() : nullptr;
}
}  // namespace

GoldLevelUpButton::GoldLevelUpButton() : listener_(std::make_unique<Listener>(*this)) {}
// The copy gets a listener bound to itself and starts without target, cost or registrations; its
// own Awake and SetEntity have to make them.
GoldLevelUpButton::GoldLevelUpButton(const GoldLevelUpButton& o)
    : Engine::Behaviour(o),
      Button(o.Button),
      Cost(o.Cost),
      LevelUp(o.LevelUp),
      EnableTextColor(o.EnableTextColor),
      DisableTextColorA(o.DisableTextColorA),
      DisableTextColorB(o.DisableTextColorB),
      listener_(std::make_unique<Listener>(*this)) {}

// The registrations must go before listener_ is destroyed, which happens right after this body.
GoldLevelUpButton::~GoldLevelUpButton() { Unregister(); }

// Without a World there is nothing to unregister from. A followed unit is looked up by its stored
// id and compared with the stored pointer first, so the pointer is not followed unless the context
// still returns that same entity.
void GoldLevelUpButton::Unregister() {
    WorldContext* ctx = Ctx(*this);
    if (!ctx) return;
    // The listener entity may have gone with a reset of the World: only the one that is still the
    // context's vault-currency listener entity is touched.
    if (_currencyListenerE && _currencyListenerE == ctx->worldListenerVaultCurrencyEntity() && _currencyListenerE->hasWorldAnyVaultValueListener())
        _currencyListenerE->RemoveWorldAnyVaultValueListener(listener_.get(), false);
    _currencyListenerE = nullptr;
    // Follow-level registrations go too: a unit outliving the button must not call into it.
    for (const auto& [unit, id] : followed_)
        if (ContextsExtensions::GetEntityWithId(*ctx, id) == unit && unit->hasWorldUnitFollowLevelListener())
            unit->RemoveWorldUnitFollowLevelListener(listener_.get());
    followed_.clear();
    _targetEntity = nullptr;
}

void GoldLevelUpButton::Awake() {
    WorldContext* ctx = Ctx(*this);
    if (!ctx) return;
    _currencyListenerE = ctx->worldListenerVaultCurrencyEntity();
    if (_currencyListenerE) _currencyListenerE->AddWorldAnyVaultValueListener(listener_.get());
}

// Earlier units stay in followed_ and stay registered until Unregister, so a follow-level event
// can come from a unit other than the target. Initialize runs for a null entity too.
void GoldLevelUpButton::SetEntity(WorldEntity* entity) {
    _targetEntity = entity;
    if (entity) {
        entity->AddWorldUnitFollowLevelListener(listener_.get());
        followed_.emplace_back(entity, entity->hasId() ? entity->id().Value : -1);
    }
    Initialize();
}

std::int64_t GoldLevelUpButton::GetCurrentGold() const {
    World::WorldFacade* world = UI::Icons::IconEnv::World(*this);
    return world ? world->GetVaultCurrency(CrnType::gold) : 0;
}

// With 500 gold a cost of 500 leaves the button pressable; with 499 it does not. Without a World
// the gold counts as 0, so a positive cost disables it.
void GoldLevelUpButton::SetCost(std::int32_t cost) {
    _cost = cost;
    if (gameObject()) UI::Icons::SetTextOf(Cost.Resolve(*gameObject()), Utilities::ZRInteger::FormattedStr(cost));
    UpdateInteractable(GetCurrentGold() >= cost);
}

// When disabled, the price takes DisableTextColorA and the label DisableTextColorB; enabled, both
// share one colour.
void GoldLevelUpButton::UpdateInteractable(bool isInteractable) {
    if (!gameObject()) return;
    if (auto* button = Button.ResolveComponent<Engine::Button>(*gameObject())) button->interactable = isInteractable;
    if (auto* cost = Cost.ResolveComponent<Engine::Text>(*gameObject())) cost->color = isInteractable ? EnableTextColor : DisableTextColorA;
    if (auto* label = LevelUp.ResolveComponent<Engine::Text>(*gameObject())) label->color = isInteractable ? EnableTextColor : DisableTextColorB;
}

// ---------------------------------------------------------------- RequireResourcePanel

const RequireRegionPiecePanel* RequireResourcePanel::LineOf(GameEnums::Region region) const {
    // The first line with the region wins; callers treat null as nothing to show.
    for (const auto& line : RequireRegionPiecePanels)
        if (line.Region == region) return &line;
    return nullptr;
}

void RequireResourcePanel::SetActiveGoldPanel(bool isActive) {
    if (Engine::SceneObject* o = GoldPanel.Resolve(*gameObject())) o->SetActive(isActive);
}

// Needing 300 with 200 held gives "<color=#ffa500ff>300</color>"; with 300 held it gives plain
// "300". The held amount itself is not shown.
void RequireResourcePanel::SetRequireGoldText(std::int32_t requireGold, std::int32_t gold) {
    const std::string amount = std::to_string(requireGold);
    UI::Icons::SetTextOf(RequireGoldText.Resolve(*gameObject()), gold < requireGold ? "<color=#ffa500ff>" + amount + "</color>" : amount);
}

void RequireResourcePanel::SetActiveRequireRegionPiecePanel(GameEnums::Region region, bool isActive) {
    if (const auto* line = LineOf(region))
        if (Engine::SceneObject* o = line->GameObject.Resolve(*gameObject())) o->SetActive(isActive);
}

// The colour wraps the needed number and not the owned one: needing 10 with 4 owned gives an
// orange 10 followed by a plain "/4".
void RequireResourcePanel::SetRequireRegionPieceText(GameEnums::Region region, std::int32_t requireRegionPiece, std::int32_t regionPiece) {
    const auto* line = LineOf(region);
    if (!line) return;
    const std::string need = std::to_string(requireRegionPiece);
    const std::string text = (regionPiece < requireRegionPiece ? "<color=#ffa500ff>" + need + "</color>" : need) + "/" + std::to_string(regionPiece);
    UI::Icons::SetTextOf(line->RequireRegionPieceText.Resolve(*gameObject()), text);
}

}  // namespace UI
