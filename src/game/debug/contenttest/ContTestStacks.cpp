/*
 * Shows the world's cold-gear and cold-relic stacks as rows of two debug windows and the slot
 * limits as rows of a third, and sends the requests that the rows' buttons make. The two stack
 * windows build their rows from the entities that carry a stack id and a count above zero; a
 * removed entity just sets a flag, and the next Update rebuilds. A row is bound once to one id or
 * limit and reads its count from the world on each redraw, keeping just the picked amount itself.
 * Replies write the server's result into the world or raise a toast, working from copied ids and
 * services so that they do not depend on the row that sent them.
 */
#include "game/debug/contenttest/ContTestStacks.h"

#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/text/ZRInteger.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/debug/contenttest/ContTestTeamKit.h"
#include "game/meta/GameDataQueries.h"
#include "game/protocol/UnitReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldRelics.h"
#include "platform/ecs/Group.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::ContTest {

namespace {

using TeamKit::CloseLoading;
using TeamKit::OpenLoading;
using ZR::Text::Format;

std::string CountLabel(std::int32_t count) { return "(" + Utilities::ZRInteger::FormattedStr(count) + ")"; }

// Takes an icon of the pool's kind under `base` (not keeping its world position).
template <class I>
I* TakeIcon(const char* key, Engine::SceneObject* base) {
    // Every way to fail ends in null: no pool for the base, no base, an icon of another type under
    // this key, or an icon without an object. Callers treat null as "no icon" and still show their
    // texts.
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(base);
    if (pool == nullptr || base == nullptr) return nullptr;
    auto* icon = dynamic_cast<I*>(pool->Get(key, base, false));
    Engine::SceneObject* object = icon != nullptr ? icon->gameObject() : nullptr;
    if (object == nullptr) return nullptr;
    // A pooled icon can come back with the position of its last use, so it is put at the base's
    // origin before it is shown.
    if (auto* rect = object->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    object->SetActive(true);
    return icon;
}

// Undoes what a row's PlaceIcon did: takes the row's two click listeners off the icon, hands it to
// its pool if there is one, and nulls the caller's pointer through the reference. The listeners
// have to go first, because a pooled icon lives on and may be handed to another row, where the old
// handlers would still fire.
template <class I>
void GiveBack(I*& icon, const std::weak_ptr<Engine::SceneObject>& alive, std::uint64_t inc,
              Engine::UIEvent<Engine::PointerEventData&>& dec, std::uint64_t decToken) {
    // An icon whose object is already destroyed took its events with it, so the pointer must not
    // be followed here.
    if (icon == nullptr || alive.expired()) return;
    icon->PointerClickEvent.RemoveListener(inc);
    dec.RemoveListener(decToken);
    if (UI::Icons::IconPool::Of(*icon) != nullptr) UI::Icons::IconPool::Return(icon, alive);
    icon = nullptr;
}

// Collects the ids of the stacks that still hold something and has the kit bring the container's
// rows in line with them. The two function pointers read id and count from an entity, and the two
// member pointers read a row's key and bind a row to an id, so one body serves gear and relics.
// Without a world or a container the rows stay as they are.
template <class Window, class Row>
void RebuildStacks(Window& window, const Engine::ObjectRef& container, const Ecs::Matcher& matcher, const char* tpl,
                   std::string (*idOf)(WorldEntity&), std::int32_t (*countOf)(WorldEntity&),
                   const std::string& (Row::*keyOf)() const, void (Row::*setup)(const std::string&)) {
    World::WorldFacade* w = Kit::WorldOf(Engine::ServicesOf(window));
    Engine::SceneObject* rows = window.gameObject() != nullptr ? container.Resolve(*window.gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    std::vector<std::string> keys;
    // A stack entity can stay in the world with count 0, as a sold relic stack does, and gets no
    // key. With counts 3, 0 and 1 two keys are passed on.
    for (WorldEntity* e : w->Context().GetGroup(matcher).GetEntities())
        if (countOf(*e) > 0) keys.push_back(idOf(*e));
    TeamKit::RebuildKeyedRows(
        *rows, tpl, keys,
        [keyOf](Engine::SceneObject& o) {
            auto* r = o.GetComponent<Row>();
            // A child without the row component reports an empty key instead of failing.
            return r != nullptr ? (r->*keyOf)() : std::string();
        },
        [setup](Engine::SceneObject& o, const std::string& id) {
            if (auto* r = o.GetComponent<Row>()) (r->*setup)(id);
        });
}

std::string ColdGearIDOf(WorldEntity& e) { return e.worldArmoryColdGearID().Value; }
// An entity that has its id but no count component yet counts as 0, so it gets no row.
std::int32_t ColdGearCountOf(WorldEntity& e) {
    return e.hasWorldArmoryColdGearCount() ? e.worldArmoryColdGearCount().Value : 0;
}
std::string ColdRelicIDOf(WorldEntity& e) { return e.worldDepotColdRelicID().Value; }
std::int32_t ColdRelicCountOf(WorldEntity& e) {
    return e.hasWorldDepotColdRelicCount() ? e.worldDepotColdRelicCount().Value : 0;
}

}  // namespace

// Moves a selection by one within 0 and `count`; at either end it returns the value unchanged.
// With count 3, raising goes 2, 3, 3, and lowering from 1 goes 0, 0. An empty stack therefore
// cannot be picked from.
std::int32_t StepSelection(std::int32_t selection, std::int32_t count, bool raise) {
    if (raise) return selection < count ? selection + 1 : selection;
    return selection > 0 ? selection - 1 : selection;
}

// ---- cold-gear row ----

ContTestInvenArmoryColdGear::ContTestInvenArmoryColdGear(const ContTestInvenArmoryColdGear& o)
    : Behaviour(o),
      IconBase(o.IconBase),
      GearName(o.GearName),
      Upgrade(o.Upgrade),
      EnchantEffID(o.EnchantEffID),
      CountText(o.CountText) {}

// Takes the row off the stack entity's count listeners and gives the icon back, since both can
// outlive the row and hold a pointer to it. The entity is looked up again by id rather than
// remembered, because the stack may have left the world in the meantime.
ContTestInvenArmoryColdGear::~ContTestInvenArmoryColdGear() {
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && !_coldGearID.empty())
        if (WorldEntity* e = w->GetColdGearEntity(_coldGearID);
            e != nullptr && e->hasWorldArmoryColdGearCountListener())
            e->RemoveWorldArmoryColdGearCountListener(this, true);
    // The check comes before the call because the argument list already reads an event out of the
    // icon.
    if (_cgIcon != nullptr && !iconAlive_.expired())
        GiveBack(_cgIcon, iconAlive_, incToken_, _cgIcon->PointerClickDecColdGearCountEvent, decToken_);
}

// Looks the stack up on each call, so there is no cached count that could go stale. An unbound
// row, a missing world or a vanished stack gives 0.
std::int32_t ContTestInvenArmoryColdGear::Count() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = w != nullptr && !_coldGearID.empty() ? w->GetColdGearEntity(_coldGearID) : nullptr;
    return e != nullptr ? ColdGearCountOf(*e) : 0;
}

// Binds the row to a stack, once: a second call returns at once, so a row never changes its id and
// its listener stays on one entity. If the world is not there yet, the id stays empty and a later
// call can still bind.
void ContTestInvenArmoryColdGear::SetupColdGear(const std::string& coldGearID) {
    if (!_coldGearID.empty()) return;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    // The id is stored before the icon and count are drawn, because Count() finds the stack
    // through it and would return 0 otherwise.
    _coldGearID = coldGearID;
    _cgID = ZR::Types::ColdGearID::ParseColdGearID(coldGearID);
    _curSelCount = 0;
    if (WorldEntity* e = w->GetColdGearEntity(coldGearID)) e->AddWorldArmoryColdGearCountListener(this);
    const auto* data = w->GameData();
    const auto* gear = data != nullptr ? data->Get<GameData::JsonObject::Gear>(_cgID.gearID) : nullptr;
    std::string name = gear != nullptr && w->Queries() != nullptr ? w->Queries()->GetGearName(*gear) : "";
    // A gear without its name text shows the text id, as the texts show a missing id.
    if (name.empty() && gear != nullptr && w->Queries() != nullptr) name = w->Queries()->GetGearNameTextID(*gear);
    Kit::SetText(GearName.Resolve(*gameObject()), coldGearID + " - " + name);
    PlaceIcon();
    UpdateCount();
    Kit::SetText(Upgrade.Resolve(*gameObject()), Format("+{0}", {_cgID.upgrade}));
    // The object is shown just for gear whose parsed id carries an mcItemID; otherwise it is
    // switched off and its text emptied.
    if (Engine::SceneObject* o = EnchantEffID.Resolve(*gameObject())) {
        o->SetActive(!_cgID.mcItemID.empty());
        Kit::SetText(o, _cgID.mcItemID);
    }
}

// Takes an icon from the pool the first time and only updates the one it has after that, so the
// click listeners are added once per icon. If the held icon's object was destroyed, a new one is
// taken and wired.
void ContTestInvenArmoryColdGear::PlaceIcon() {
    if (_cgIcon != nullptr && !iconAlive_.expired()) return _cgIcon->SetColdGear(_cgID, Count(), _curSelCount);
    _cgIcon = TakeIcon<UI::Icons::ColdGearIcon>("ColdGearIcon", IconBase.Resolve(*gameObject()));
    if (_cgIcon == nullptr) return;
    iconAlive_ = _cgIcon->gameObject()->Weak();
    _cgIcon->InitWithColdGear(_cgID, Count(), _curSelCount);
    // The icon belongs to the pool and can outlast the row, so each handler checks the row's
    // object before it touches `this`.
    const auto alive = gameObject()->Weak();
    incToken_ = _cgIcon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (!alive.expired()) OnColdGearIncClicked();
    });
    decToken_ = _cgIcon->PointerClickDecColdGearCountEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (!alive.expired()) OnColdGearDecClicked();
    });
}

void ContTestInvenArmoryColdGear::UpdateCount() {
    if (gameObject() == nullptr) return;
    // Read once, so the label and the icon show the same number.
    const std::int32_t n = Count();
    Kit::SetText(CountText.Resolve(*gameObject()), CountLabel(n));
    if (_cgIcon != nullptr && !iconAlive_.expired()) _cgIcon->SetColdGear(_cgID, n, _curSelCount);
}

void ContTestInvenArmoryColdGear::OnColdGearIncClicked() {
    _curSelCount = StepSelection(_curSelCount, Count(), true);
    UpdateCount();
}

void ContTestInvenArmoryColdGear::OnColdGearDecClicked() {
    _curSelCount = StepSelection(_curSelCount, Count(), false);
    UpdateCount();
}

// ---- cold-relic row ----

ContTestInvenDepotColdRelic::ContTestInvenDepotColdRelic(const ContTestInvenDepotColdRelic& o)
    : Behaviour(o),
      IconBase(o.IconBase),
      CountText(o.CountText),
      RelicName(o.RelicName),
      CRIDText(o.CRIDText),
      DisplayButton(o.DisplayButton),
      SellButton(o.SellButton) {}

// Removes the button handlers, the count listener on the stack entity and the icon's listeners,
// all of which hold a pointer to this row.
ContTestInvenDepotColdRelic::~ContTestInvenDepotColdRelic() {
    for (auto& [button, id] : wired_) button->OnClick.RemoveListener(id);
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && !_coldRelicID.empty())
        if (WorldEntity* e = w->GetColdRelicEntity(_coldRelicID);
            e != nullptr && e->hasWorldDepotColdRelicCountListener())
            e->RemoveWorldDepotColdRelicCountListener(this, true);
    if (_crIcon != nullptr && !iconAlive_.expired())
        GiveBack(_crIcon, iconAlive_, incToken_, _crIcon->PointerClickDecColdRelicCountEvent, decToken_);
}

void ContTestInvenDepotColdRelic::Start() {
    // A non-empty `wired_` means the buttons have their handlers already; wiring again would run
    // each press twice.
    if (gameObject() == nullptr || !wired_.empty()) return;
    using R = ContTestInvenDepotColdRelic;
    const std::pair<const Engine::ObjectRef*, void (R::*)()> buttons[] = {
        {&DisplayButton, &R::OnRelicDisplayButtonPressed}, {&SellButton, &R::OnRelicSellButtonPressed}};
    for (const auto& [ref, handler] : buttons) {
        auto* button = ref->ResolveComponent<UI::AnimationButton>(*gameObject());
        if (button == nullptr) continue;
        const auto alive = gameObject()->Weak();
        // The handler is copied into the closure because the table it comes from is local to this
        // call. A click is dropped when the row is gone or hidden in the scene.
        wired_.emplace_back(button, button->OnClick.AddListener([this, alive, handler = handler] {
            if (alive.expired() || !gameObject()->activeInHierarchy()) return;
            (this->*handler)();
        }));
    }
}

std::int32_t ContTestInvenDepotColdRelic::Count() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = w != nullptr && !_coldRelicID.empty() ? w->GetColdRelicEntity(_coldRelicID) : nullptr;
    return e != nullptr ? ColdRelicCountOf(*e) : 0;
}

// Same one-time binding as the gear row: the id is set first because Count() depends on it, then
// the count listener, name and icon follow. A relic missing from the game data leaves the name
// part empty after "id - ".
void ContTestInvenDepotColdRelic::SetupColdRelic(const std::string& coldRelicID) {
    if (!_coldRelicID.empty()) return;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    _coldRelicID = coldRelicID;
    _crID = ZR::Types::ColdRelicID::ParseColdRelicID(coldRelicID);
    _curSelCount = 0;
    if (WorldEntity* e = w->GetColdRelicEntity(coldRelicID)) e->AddWorldDepotColdRelicCountListener(this);
    const auto* data = w->GameData();
    const auto* relic = data != nullptr ? data->Get<GameData::JsonObject::Relic>(_crID.relicID) : nullptr;
    const std::string name = relic != nullptr ? data->GetTextResolve(relic->NameTextID()) : "";
    Kit::SetText(RelicName.Resolve(*gameObject()), coldRelicID + " - " + name);
    PlaceIcon();
    UpdateCount();
}

void ContTestInvenDepotColdRelic::PlaceIcon() {
    if (_crIcon != nullptr && !iconAlive_.expired()) return _crIcon->SetColdRelic(_crID, Count(), _curSelCount);
    _crIcon = TakeIcon<UI::Icons::ColdRelicIcon>("ColdRelicIcon", IconBase.Resolve(*gameObject()));
    if (_crIcon == nullptr) return;
    iconAlive_ = _crIcon->gameObject()->Weak();
    _crIcon->InitWithColdRelic(_crID, Count(), _curSelCount);
    const auto alive = gameObject()->Weak();
    incToken_ = _crIcon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (!alive.expired()) OnColdRelicIncClicked();
    });
    decToken_ = _crIcon->PointerClickDecColdRelicCountEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (!alive.expired()) OnColdRelicDecClicked();
    });
}

// Redraws everything that depends on the stack's size. Both buttons are off at 0, which also stops
// a second sale while the first one awaits its reply.
void ContTestInvenDepotColdRelic::UpdateCount() {
    if (gameObject() == nullptr) return;
    const std::int32_t n = Count();
    Kit::SetText(CountText.Resolve(*gameObject()), CountLabel(n));
    if (_crIcon != nullptr && !iconAlive_.expired()) _crIcon->SetColdRelic(_crID, n, _curSelCount);
    for (const Engine::ObjectRef* ref : {&DisplayButton, &SellButton})
        if (auto* b = ref->ResolveComponent<UI::AnimationButton>(*gameObject())) b->SetInteractable(n > 0);
}

void ContTestInvenDepotColdRelic::OnColdRelicIncClicked() {
    _curSelCount = StepSelection(_curSelCount, Count(), true);
    UpdateCount();
}

void ContTestInvenDepotColdRelic::OnColdRelicDecClicked() {
    _curSelCount = StepSelection(_curSelCount, Count(), false);
    UpdateCount();
}

// Asks the server to put one relic of this stack on display. The game data record gives the region
// and part where it belongs, so without that record nothing is sent.
void ContTestInvenDepotColdRelic::OnRelicDisplayButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    const auto* relic = data != nullptr ? data->Get<GameData::JsonObject::Relic>(_crID.relicID) : nullptr;
    if (relic == nullptr) return;
    bool replaced = false;
    // A relic already at the same region and part is taken out of the world first. `replaced`
    // carries that fact to the reply, where it decides whether the relic is created again from the
    // server's data and which toast is shown.
    if (WorldEntity* shown = World::GetUserRelicIn(*w, relic->Region(), relic->Part())) {
        w->WI().DestroyWorldInstRelic(*shown);
        replaced = true;
    }
    ZR::Param::GalleryDisplayRelicV2 prm;
    prm.crID = _coldRelicID;
    World::ReplySteps<ZR::Endpoint::GalleryDisplayRelicV2> steps;
    // Copied, as the reply arrives after this function has returned.
    const std::string relicID = relic->id;
    steps.afterApply = [w, replaced, relicID,
                        services = Engine::ServicesOf(*this)](const ZR::Res::GalleryDisplayRelicV2& r) {
        if (replaced) w->WI().CreateWorldInstRelic(r.relicUpdated, true);
        Kit::ToastOf(services, replaced ? StackText::kRelicReplaced : StackText::kRelicNew, {r.newRelicGuid, relicID});
    };
    w->SendSeq<ZR::Endpoint::GalleryDisplayRelicV2>(prm, std::move(steps));
}

// Sells the whole stack and does not wait for the server: with 7 relics the world shows 0 at once,
// the request carries 7, and the toast on success names 7.
void ContTestInvenDepotColdRelic::OnRelicSellButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = w != nullptr && !_coldRelicID.empty() ? w->GetColdRelicEntity(_coldRelicID) : nullptr;
    if (e == nullptr) return;
    // Must be read before the count is replaced; the request, the toast and a refusal all need the
    // old number.
    const std::int32_t n = ColdRelicCountOf(*e);
    e->ReplaceWorldDepotColdRelicCount(0);
    UpdateCount();
    ZR::Param::GallerySellRelicV2 prm(_coldRelicID, n);
    World::ReplySteps<ZR::Endpoint::GallerySellRelicV2> steps;
    // The reply handlers use this copy and the world, not the row, which may be gone by then.
    const std::string crID = _coldRelicID;
    steps.afterApply = [crID, n, services = Engine::ServicesOf(*this)](const auto&) {
        Kit::ToastOf(services, StackText::kRelicSold, {crID, n});
    };
    // A refused sale gives the stack back: the server kept it.
    steps.onNotOK = [w, crID, n](const auto&) {
        if (WorldEntity* stack = w->GetColdRelicEntity(crID)) stack->ReplaceWorldDepotColdRelicCount(n);
    };
    w->SendSeq<ZR::Endpoint::GallerySellRelicV2>(prm, std::move(steps));
}

// ---- the armory and the depot ----

ContTestInvenArmory::~ContTestInvenArmory() { StopListening(); }

// Subscribes to added and removed stack ids once, then builds the first rows by hand, as the
// removal event reports just what happens later. `_addListenerE` marks the window as subscribed,
// so a repeated call does not subscribe twice.
void ContTestInvenArmory::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _addListenerE != nullptr) return;
    _addListenerE = w->Context().CreateEntity();
    _addListenerE->AddWorldArmoryAnyColdGearIDListener(this);
    auto& group = w->Context().GetGroupBase(WorldMatcher::WorldArmoryColdGearID());
    _cgGroupE = &group;
    // Only sets a flag: the event fires while the group is changing, and several removals before
    // the next Update then cost a single rebuild.
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { removedPending_ = true; });
    UpdateRows();
}

void ContTestInvenArmory::Update() {
    if (!removedPending_) return;
    // Cleared before the rebuild, so a removal raised during it is kept for the next Update.
    removedPending_ = false;
    UpdateRows();
}

// Undoes Start. The listener entity and the group belong to the world's context and would
// otherwise keep calling a destroyed window. Both pointers are nulled, so calling it again does
// nothing.
void ContTestInvenArmory::StopListening() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldArmoryAnyColdGearIDListener())
            _addListenerE->RemoveWorldArmoryAnyColdGearIDListener(this, true);
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    if (_cgGroupE != nullptr) _cgGroupE->OnEntityRemoved.Remove(removedToken_);
    _cgGroupE = nullptr;
}

void ContTestInvenArmory::UpdateRows() {
    using Row = ContTestInvenArmoryColdGear;
    RebuildStacks<ContTestInvenArmory, Row>(*this, ColdGearRows, WorldMatcher::WorldArmoryColdGearID(), Row::kTemplate,
                                            ColdGearIDOf, ColdGearCountOf, &Row::ColdGearID, &Row::SetupColdGear);
}

ContTestInvenDepot::~ContTestInvenDepot() { StopListening(); }

// Works as the armory's Start does, on the relic ids: one subscription, then a first build for the
// stacks already there.
void ContTestInvenDepot::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _addListenerE != nullptr) return;
    _addListenerE = w->Context().CreateEntity();
    _addListenerE->AddWorldDepotAnyColdRelicIDListener(this);
    auto& group = w->Context().GetGroupBase(WorldMatcher::WorldDepotColdRelicID());
    _crGroupE = &group;
    // The closure holds a plain `this`, so the token has to be kept for StopListening to remove
    // it.
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { removedPending_ = true; });
    UpdateRows();
}

void ContTestInvenDepot::Update() {
    if (!removedPending_) return;
    removedPending_ = false;
    UpdateRows();
}

void ContTestInvenDepot::StopListening() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldDepotAnyColdRelicIDListener())
            _addListenerE->RemoveWorldDepotAnyColdRelicIDListener(this, true);
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    if (_crGroupE != nullptr) _crGroupE->OnEntityRemoved.Remove(removedToken_);
    _crGroupE = nullptr;
}

void ContTestInvenDepot::UpdateRows() {
    using Row = ContTestInvenDepotColdRelic;
    RebuildStacks<ContTestInvenDepot, Row>(*this, ColdRelicRows, WorldMatcher::WorldDepotColdRelicID(), Row::kTemplate,
                                           ColdRelicIDOf, ColdRelicCountOf, &Row::ColdRelicID, &Row::SetupColdRelic);
}

// ---- slot limits ----

ContTestInvenSlotLimitExpand::ContTestInvenSlotLimitExpand(const ContTestInvenSlotLimitExpand& o)
    : Behaviour(o),
      SlotLimitID(o.SlotLimitID),
      ExpandState(o.ExpandState),
      SlotCount(o.SlotCount),
      ExpandButton(o.ExpandButton),
      MaxCheatButton(o.MaxCheatButton) {}

// The listener entity was made by this row alone, so it is destroyed with it, after the listener
// component is taken off.
ContTestInvenSlotLimitExpand::~ContTestInvenSlotLimitExpand() {
    for (auto& [button, id] : wired_) button->OnClick.RemoveListener(id);
    if (_expandListenerE != nullptr) {
        if (_expandListenerE->hasWorldHeroAnySlotExpandCountListener())
            _expandListenerE->RemoveWorldHeroAnySlotExpandCountListener(this, true);
        _expandListenerE->Destroy();
    }
}

void ContTestInvenSlotLimitExpand::Start() {
    if (gameObject() == nullptr || !wired_.empty()) return;
    using R = ContTestInvenSlotLimitExpand;
    const std::pair<const Engine::ObjectRef*, void (R::*)()> buttons[] = {
        {&ExpandButton, &R::OnExpandButtonPressed}, {&MaxCheatButton, &R::OnMaxCheatButtonPressed}};
    for (const auto& [ref, handler] : buttons) {
        auto* button = ref->ResolveComponent<UI::AnimationButton>(*gameObject());
        if (button == nullptr) continue;
        const auto alive = gameObject()->Weak();
        wired_.emplace_back(button, button->OnClick.AddListener([this, alive, handler = handler] {
            if (!alive.expired()) (this->*handler)();
        }));
    }
}

// Shows a limit and follows its expand count. The record is kept by address, so it has to outlive
// the row. The listener entity is made on the first call and kept when the limit changes.
void ContTestInvenSlotLimitExpand::SetSlotLimit(const GameData::JsonObject::SlotLimit& dSlotLimit) {
    _dSlotLimit = &dSlotLimit;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w != nullptr && _expandListenerE == nullptr) {
        _expandListenerE = w->Context().CreateEntity();
        _expandListenerE->AddWorldHeroAnySlotExpandCountListener(this);
    }
    if (gameObject() != nullptr) Kit::SetText(SlotLimitID.Resolve(*gameObject()), dSlotLimit.id);
    UpdateExpandState();
}

// The listener hears expand counts of every limit, so each row filters by its own id and ignores
// the others.
void ContTestInvenSlotLimitExpand::OnWorldHeroAnySlotExpandCount(WorldEntity* entity, std::int32_t) {
    if (_dSlotLimit != nullptr && entity != nullptr && entity->hasWorldHeroSlotExpandSlotLimitID() &&
        entity->worldHeroSlotExpandSlotLimitID().Value == _dSlotLimit->id)
        UpdateExpandState();
}

// Writes both lines from the world's current state; 2 expansions out of 10 read "Expand 2 / 10".
void ContTestInvenSlotLimitExpand::UpdateExpandState() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _dSlotLimit == nullptr || gameObject() == nullptr) return;
    WorldEntity* e = w->GetSlotLimitEntity(_dSlotLimit->id);
    const std::int32_t n = e->worldHeroSlotExpandCount().Value;
    Kit::SetText(ExpandState.Resolve(*gameObject()), Format("Expand {0} / {1}", {n, _dSlotLimit->maxExpand}));
    const std::int32_t limit = w->GetCurrSlotLimitCount(*e);
    std::int32_t used = 0;
    // The used number is the count of unit entities and is taken for the unit limit alone; for
    // other limits it stays 0.
    if (_dSlotLimit->id == GameData::JsonObject::SlotLimit::SlotLimitUnitID)
        used = static_cast<std::int32_t>(w->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size());
    Kit::SetText(SlotCount.Resolve(*gameObject()), Format("Slot {0} / {1}", {used, limit}));
}

// Buys the next expansion step. Three checks run first, for the maximum, a data row for the step
// and enough diamonds; each one that fails ends with its own toast, before the loading screen
// opens or anything is sent.
void ContTestInvenSlotLimitExpand::ExpandLimit() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (data == nullptr || _dSlotLimit == nullptr) return;
    WorldEntity* e = w->GetSlotLimitEntity(_dSlotLimit->id);
    const std::int32_t n = e->worldHeroSlotExpandCount().Value;
    if (n >= _dSlotLimit->maxExpand)
        return Kit::ToastOf(gameObject(), StackText::kSlotMax, {n, _dSlotLimit->maxExpand});
    // Rows are keyed by the step to be reached, not the one held: with 2 expansions the row for
    // step 3 gives the price.
    const auto* step = data->Get<GameData::JsonObject::SlotLimitCount>(
        GameData::JsonObject::SlotLimitCount::RowID(_dSlotLimit->id, n + 1));
    // A limit without a row for the next step has nothing to buy.
    if (step == nullptr) return Kit::ToastOf(gameObject(), StackText::kSlotNoStep, {_dSlotLimit->id, n + 1});
    const auto cost = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::diamond, step->costDiamond);
    if (!World::HasConsumable(*w, *cost)) return Kit::ToastOf(gameObject(), StackText::kSlotCost, {cost->ToString()});
    constexpr const char* kID = "HeroExpandSlotLimit";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::HeroExpandSlotLimit prm;
    prm.slotLimitID = _dSlotLimit->id;
    World::ReplySteps<ZR::Endpoint::HeroExpandSlotLimit> steps;
    // A refused and an accepted reply both close the loading screen under the id it was opened
    // with.
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    const std::string id = _dSlotLimit->id;
    steps.afterApply = [w, id, services = Engine::ServicesOf(*this)](const ZR::Res::HeroExpandSlotLimit& r) {
        // The reply carries the new total, not a difference, so it replaces the count: a 3 turns 2
        // into 3. The row redraws through its listener on expand counts.
        w->GetSlotLimitEntity(id)->ReplaceWorldHeroSlotExpandCount(r.newSlotExpand);
        Kit::ToastOf(services, StackText::kSlotExpanded, {r.newSlotExpand});
    };
    w->SendSeq<ZR::Endpoint::HeroExpandSlotLimit>(prm, std::move(steps));
}

// Has the server raise the limit by cheat. Unlike ExpandLimit it checks neither maximum nor cost,
// but the loading screen and the new total are handled the same way.
void ContTestInvenSlotLimitExpand::CallMaxCheat() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _dSlotLimit == nullptr) return;
    constexpr const char* kID = "CheatMaxSlotLimit";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::CheatMaxSlotLimit prm;
    prm.slotLimitID = _dSlotLimit->id;
    World::ReplySteps<ZR::Endpoint::HeroCheatMaxSlotLimit> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    const std::string id = _dSlotLimit->id;
    steps.afterApply = [w, id, services = Engine::ServicesOf(*this)](const ZR::Res::CheatMaxSlotLimit& r) {
        w->GetSlotLimitEntity(id)->ReplaceWorldHeroSlotExpandCount(r.newSlotExpand);
        Kit::ToastOf(services, StackText::kSlotCheated, {r.newSlotExpand});
    };
    w->SendSeq<ZR::Endpoint::HeroCheatMaxSlotLimit>(prm, std::move(steps));
}

// Builds one row per limit in the game data, once; later changes reach the rows through their own
// listeners.
void ContTestInvenSlotLimit::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    Engine::SceneObject* rows = gameObject() != nullptr ? ExpandRows.Resolve(*gameObject()) : nullptr;
    if (built_ || data == nullptr || rows == nullptr) return;
    // Set after data and container are known to exist, so a call that found them missing leaves
    // the window unbuilt and free to try again.
    built_ = true;
    for (const auto* limit : data->GetList<GameData::JsonObject::SlotLimit>())
        if (Engine::SceneObject* made = Kit::Instantiate(ContTestInvenSlotLimitExpand::kTemplate, *rows))
            if (auto* row = made->GetComponent<ContTestInvenSlotLimitExpand>()) row->SetSlotLimit(*limit);
    // Laid out once, after the last row is in, rather than per row.
    Engine::RebuildLayout(*rows);
}

}  // namespace Debug::ContTest
