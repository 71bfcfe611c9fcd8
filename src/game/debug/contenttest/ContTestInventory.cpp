/*
 * Shows the account's items as rows that can be sold, used or cleared of their new mark, and
 * offers a small picker that hands back one chosen entry. The window listens to the item entities
 * through an entity of its own, and UpdateItemRows matches its rows to the world's item group,
 * keeping a row whose item is still listed. Each row points at its item's game data record,
 * listens to count changes itself and reads count and mark from the world again when it refreshes.
 * The use buttons and OpenPot send their calls through SendUse, which changes nothing locally
 * before the reply, while a sale and the clearing of a mark change the local state first. The
 * window's Start and StopListening belong together, as do a row's Start and its destructor.
 */
#include "game/debug/contenttest/ContTestInventory.h"

#include <algorithm>
#include <fmt/format.h>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "platform/ecs/Group.h"
#include "game/base/GameEnums.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "platform/engine/LayoutGroups.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

using GameData::JsonObject::Item;

// Gives null when there is no world or no game data yet, so callers check the result before
// reading a field.
const Item* ItemRow(const Engine::ServiceSet* at, const std::string& itemID) {
    World::WorldFacade* w = Kit::WorldOf(at);
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    return data != nullptr ? data->Get<Item>(itemID) : nullptr;
}

// Sends a use call with the light loading window; an "OK" reply opens the common reward popup
// with what it added.
template <class E>
void SendUse(const Engine::ServiceSet* services, const typename E::Request& prm) {
    World::WorldFacade* w = Kit::WorldOf(services);
    // Leaving before the loading window opens matters: without a world no reply would ever come to
    // close it.
    if (w == nullptr) return;
    if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenLoadingWindow(kRowLoading, false);
    World::ReplySteps<E> steps;
    steps.onNotOK = [services](const typename E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kRowLoading);
    };
    // Both reply steps capture only the services and look the hub up again, so a reply does not
    // depend on the row that sent the call, which may be gone by then.
    steps.onSuccess = [services](const typename E::Reply& r) {
        UI::UIBattle* hub = UI::UIBattle::Of(services);
        if (hub == nullptr) return;
        hub->CloseLoadingWindow(kRowLoading);
        hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), kRowLoading);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

}  // namespace

// Draws an index once per item and merges equal draws into (index, times) pairs, kept in the order
// of their first draw. With count 5, choices 3 and the draws 2, 0, 2, 1, 2 the result is (2,3),
// (0,1), (1,1). The times add up to count, and a count of zero or less gives an empty list.
std::vector<std::pair<std::int32_t, std::int32_t>> SelectablePicks(
    std::int32_t count, std::int32_t choices, const std::function<std::int32_t(std::int32_t)>& draw) {
    std::vector<std::pair<std::int32_t, std::int32_t>> picks;
    if (choices <= 0) return picks;  // no valuable to pick: nothing is drawn
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = draw(choices);
        auto it = std::find_if(picks.begin(), picks.end(), [index](const auto& p) { return p.first == index; });
        if (it == picks.end()) picks.emplace_back(index, 1);
        else ++it->second;
    }
    return picks;
}

// Whole uses the held pieces pay for: 25 held at 10 a use give 2, and 5 pieces stay. A use count
// of zero or less gives 0 instead of a division by zero.
std::int32_t PieceUseTimes(std::int32_t held, std::int32_t useCount) { return useCount > 0 ? held / useCount : 0; }

// ---- the inventory ----

ContTestCommonInventory::~ContTestCommonInventory() { StopListening(); }

void ContTestCommonInventory::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // A listener entity that is already there means the window has started before; a second one
    // would make each change arrive twice.
    if (w == nullptr || _addListenerE != nullptr) return;
    WorldContext& world = w->Context();
    _addListenerE = world.CreateEntity();
    _addListenerE->AddWorldInvenAnyItemIDListener(this);
    _addListenerE->AddWorldInvenAnyItemCountListener(this);
    auto& group = world.GetGroupBase(WorldMatcher::WorldInvenItemID());
    _itemGroupE = &group;
    // The handler holds a bare pointer to the window, so the token is kept for StopListening to
    // take the handler off before the window dies.
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { OnItemEntityRemoved(); });
}

// Undoes Start and may be called again: both pointers are cleared at the end, so a second call, or
// one on a window that never started, does nothing.
void ContTestCommonInventory::StopListening() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldInvenAnyItemIDListener())
            _addListenerE->RemoveWorldInvenAnyItemIDListener(this, true);
        if (_addListenerE->hasWorldInvenAnyItemCountListener())
            _addListenerE->RemoveWorldInvenAnyItemCountListener(this, true);
        // The window made this entity itself, so it also destroys it, after its listeners have
        // come off.
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    if (_itemGroupE != nullptr) _itemGroupE->OnEntityRemoved.Remove(removedToken_);
    _itemGroupE = nullptr;
}

// An empty category is stored as "NULL_VAL", which UpdateItemRows takes as no filter, so either
// value lists the items of every category.
void ContTestCommonInventory::SetItems(const std::string& itemCat) {
    _itemCat = itemCat.empty() ? "NULL_VAL" : itemCat;
    UpdateItemRows();
}

// Detaches all rows, then puts them back or makes new ones while walking the item group, so the
// rows end up in the group's order. A kept row brings along its texts, wired buttons and
// listeners.
void ContTestCommonInventory::UpdateItemRows() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? ItemRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    // The rows there are now are spares, taken back by item id in the group's order.
    std::vector<std::unique_ptr<Engine::SceneObject>> spares;
    while (rows->childCount() > 0) spares.push_back(rows->child(0)->DetachFromParent());
    const bool every = _itemCat == "NULL_VAL";
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        // An item at zero gets no row. If it had one, that row stays among the spares and is
        // destroyed below, which is how a sold-out item leaves the list.
        if (!e->hasWorldInvenItemCount() || e->worldInvenItemCount().Value == 0) continue;
        const std::string& id = e->worldInvenItemID().Value;
        const Item* item = ItemRow(Engine::ServicesOf(*this), id);
        // Items without a game data record are left out even when no filter is set, as a row needs
        // the record for its texts and buttons.
        if (item == nullptr || (!every && item->category != _itemCat)) continue;
        // A child without the row component, or whose row has no item yet, matches nothing and so
        // goes with the leftovers.
        auto spare = std::find_if(spares.begin(), spares.end(), [&id](const auto& s) {
            const auto* row = s ? s->template GetComponent<ContTestCommonInventoryItemRow>() : nullptr;
            return row != nullptr && row->Item() != nullptr && row->Item()->id == id;
        });
        if (spare != spares.end()) {
            rows->AddChild(std::move(*spare));
            // The slot is empty after the move and must leave the list, or the cleanup loop would
            // add a null child. SetItem is skipped for a kept row, since its record is the same
            // and its own listener keeps the count current.
            spares.erase(spare);
            continue;
        }
        if (Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows))
            if (auto* row = made->GetComponent<ContTestCommonInventoryItemRow>()) row->SetItem(*item);
    }
    // What is left goes: put back to be destroyed with the engine's own destruction.
    for (auto& s : spares) {
        Engine::SceneObject& back = rows->AddChild(std::move(s));
        rows->DestroyChild(back);
    }
    // One layout pass after all rows have moved is enough, instead of one per row.
    Engine::RebuildLayout(*rows);
}

// ---- a row ----

ContTestCommonInventoryItemRow::ContTestCommonInventoryItemRow(const ContTestCommonInventoryItemRow& o)
    : Behaviour(o),
      ItemID(o.ItemID),
      ItemName(o.ItemName),
      ItemCount(o.ItemCount),
      ItemNew(o.ItemNew),
      Sell1Button(o.Sell1Button),
      SellAllButton(o.SellAllButton),
      UnitPieceUseButton(o.UnitPieceUseButton),
      GachaPieceUseButton(o.GachaPieceUseButton),
      GachaTicketUseButton(o.GachaTicketUseButton),
      StageDropUseButton(o.StageDropUseButton),
      ValuBoxUseButton(o.ValuBoxUseButton),
      SelectableUseButton(o.SelectableUseButton),
      UnNewButton(o.UnNewButton) {}

ContTestCommonInventoryItemRow::~ContTestCommonInventoryItemRow() {
    // The marked entity belongs to the item, so the row only takes its listener off; the count
    // listener's entity was made by the row and is destroyed with it.
    if (_newMarkE != nullptr && _newMarkE->hasWorldConfNewAddedListener())
        _newMarkE->RemoveWorldConfNewAddedListener(this, true);
    if (_itemCountListenerE != nullptr) {
        if (_itemCountListenerE->hasWorldInvenAnyItemCountListener())
            _itemCountListenerE->RemoveWorldInvenAnyItemCountListener(this, true);
        _itemCountListenerE->Destroy();
    }
    for (auto& [button, id] : wired_) button->OnClick.RemoveListener(id);
}

// Connects a click to one of the row's methods. A reference that leads to no button is passed
// over, so a template may lack some of them.
void ContTestCommonInventoryItemRow::Wire(const Engine::ObjectRef& ref,
                                          void (ContTestCommonInventoryItemRow::*handler)()) {
    auto* button = gameObject() != nullptr ? ref.ResolveComponent<UI::AnimationButton>(*gameObject()) : nullptr;
    if (button == nullptr) return;
    const auto alive = gameObject()->Weak();
    // The click checks that the row's object still lives before it touches the row. The listener
    // id is stored with its button so that the destructor removes exactly this handler.
    wired_.emplace_back(button, button->OnClick.AddListener([this, alive, handler] {
        if (!alive.expired()) (this->*handler)();
    }));
}

void ContTestCommonInventoryItemRow::Start() {
    // The row listens through an entity of its own and so hears the count changes of any item;
    // OnWorldInvenAnyItemCount picks out its own.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _itemCountListenerE == nullptr) {
        _itemCountListenerE = w->Context().CreateEntity();
        _itemCountListenerE->AddWorldInvenAnyItemCountListener(this);
    }
    using R = ContTestCommonInventoryItemRow;
    Wire(Sell1Button, &R::OnSell1ButtonPressed);
    Wire(SellAllButton, &R::OnSellAllButtonPressed);
    Wire(UnitPieceUseButton, &R::OnUnitPieceUseButtonPressed);
    Wire(GachaPieceUseButton, &R::OnGachaPieceUseButtonPressed);
    Wire(GachaTicketUseButton, &R::OnGachaTicketUseButtonPressed);
    Wire(StageDropUseButton, &R::OnStageDropUseButtonPressed);
    Wire(ValuBoxUseButton, &R::OnValuBoxUseButtonPressed);
    Wire(SelectableUseButton, &R::OnSelectableUseButtonPressed);
    Wire(UnNewButton, &R::OnUnNewButtonPressed);
}

WorldEntity* ContTestCommonInventoryItemRow::ItemEntity() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr && _dItem != nullptr ? w->GetItemEntity(_dItem->id) : nullptr;
}

// Without a world or an item the count is 0, which makes SellItem stop before it sends anything.
std::int32_t ContTestCommonInventoryItemRow::Held() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr && _dItem != nullptr ? w->GetInvenItemCount(_dItem->id) : 0;
}

// Binds the row to an item. Only the record's address is kept, so the record must outlive the row.
void ContTestCommonInventoryItemRow::SetItem(const GameData::JsonObject::Item& dItem) {
    _dItem = &dItem;
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(ItemID.Resolve(self), dItem.id);
    Kit::SetText(ItemName.Resolve(self), dItem.NameText());
    // An item with a sell price of 0 keeps both sell buttons visible but not interactable.
    const bool sellable = dItem.sellPriceAmt > 0;
    for (const Engine::ObjectRef* ref : {&Sell1Button, &SellAllButton})
        if (auto* b = ref->ResolveComponent<UI::AnimationButton>(self)) b->SetInteractable(sellable);
    // The category decides which use button is shown: "stagedropall" shows only the stage drop
    // button, as "stagedrop" does, and a category not named here hides all six.
    const std::pair<const Engine::ObjectRef*, bool> uses[] = {
        {&UnitPieceUseButton, dItem.category == "unitpiece"},
        {&GachaPieceUseButton, dItem.category == "gachapiece"},
        {&GachaTicketUseButton, dItem.category == "gachaticket"},
        {&StageDropUseButton, dItem.category == "stagedrop" || dItem.category == "stagedropall"},
        {&ValuBoxUseButton, dItem.category == "valubox"},
        {&SelectableUseButton, dItem.category == "selectable"}};
    for (const auto& [ref, shown] : uses)
        if (Engine::SceneObject* o = ref->Resolve(self)) o->SetActive(shown);
    // A row given another item must first leave the old item's entity, or it would go on hearing
    // that item's mark.
    if (_newMarkE != nullptr && _newMarkE->hasWorldConfNewAddedListener())
        _newMarkE->RemoveWorldConfNewAddedListener(this, true);
    _newMarkE = ItemEntity();
    if (_newMarkE != nullptr) _newMarkE->AddWorldConfNewAddedListener(this);
    // Comes last because it reads the count and the mark through the item set above.
    UpdateItemStatus();
}

void ContTestCommonInventoryItemRow::UpdateItemStatus() {
    if (gameObject() == nullptr || _dItem == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(ItemCount.Resolve(self), std::to_string(Held()));
    WorldEntity* e = ItemEntity();
    // An item without an entity counts as not new, so the mark is hidden and its button can't be
    // pressed.
    const bool isNew = e != nullptr && World::WorldFacade::IsWorldConfNewAdded(*e);
    if (Engine::SceneObject* mark = ItemNew.Resolve(self)) mark->SetActive(isNew);
    if (auto* b = UnNewButton.ResolveComponent<UI::AnimationButton>(self)) b->SetInteractable(isNew);
}

// Called for a change of any item, so the id is compared first. The count passed in is ignored;
// UpdateItemStatus reads the current one through Held.
void ContTestCommonInventoryItemRow::OnWorldInvenAnyItemCount(WorldEntity* entity, std::int32_t) {
    if (entity != nullptr && _dItem != nullptr && entity->hasWorldInvenItemID() &&
        entity->worldInvenItemID().Value == _dItem->id)
        UpdateItemStatus();
}

void ContTestCommonInventoryItemRow::OnSellAllButtonPressed() { SellItem(Held()); }

// Applies the sale locally before the server answers, then checks or undoes it by the reply.
// Selling 3 at a price of 50 takes 3 items and adds 150 gold at once; success validates the
// changes -3 and +150, and a refusal gives the 3 back and takes the 150 away. A count of zero or
// less sends nothing.
void ContTestCommonInventoryItemRow::SellItem(std::int32_t count) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _dItem == nullptr || count <= 0) return;
    // The reply steps need the id later, when the row may be gone or show another item, so they
    // work on copies and not on the row.
    const std::string id = _dItem->id;
    // The cast comes before the multiplication so that the product is 64-bit: 300,000 times 10,000
    // is 3,000,000,000, more than a 32-bit integer holds.
    const std::int64_t gold = static_cast<std::int64_t>(_dItem->sellPriceAmt) * count;
    w->PreSpendItem(id, count);
    w->PreAddCurrency(CrnType::gold, gold);
    ZR::Param::InvenSellItems prm;
    prm.itemIDs = {id};
    prm.counts = {count};
    World::ReplySteps<ZR::Endpoint::InvenSellItems> steps;
    steps.onSuccess = [w, id, count, gold](const ZR::FuncResBase& r) {
        w->ValidatePreChangeItemDelta(r, id, -count, 0);
        w->ValidatePreChangeCurrencyDelta(r, CrnType::gold, gold, 1);
    };
    // A refused sale takes its predictions back: the account keeps its items and its gold.
    steps.onNotOK = [w, id, count, gold](const ZR::FuncResBase&) {
        w->PreAddItem(id, count);
        w->PreSpendCurrency(CrnType::gold, gold);
    };
    w->SendSeq<ZR::Endpoint::InvenSellItems>(prm, std::move(steps));
}

void ContTestCommonInventoryItemRow::OnUnNewButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = ItemEntity();
    // A non-null entity also means that the row has an item, since ItemEntity gives null without
    // one; the read of its id below relies on this.
    if (w == nullptr || e == nullptr) return;
    // The mark is cleared in the world right away, without waiting for the reply.
    e->ReplaceWorldConfNewAdded(false);
    ZR::Param::InvenUnsetNewAdded prm;
    prm.itemIDs = {_dItem->id};
    w->SendSeq<ZR::Endpoint::InvenUnsetNewAdded>(prm, {});
}

// Uses as many full sets as the held pieces allow in one call. With 25 pieces at an upCount of 10
// it asks for 2 times; with 9 it only shows the toast with 9 and 10.
void ContTestCommonInventoryItemRow::OnUnitPieceUseButtonPressed() {
    if (_dItem == nullptr) return;
    const std::int32_t held = Held();
    if (held < _dItem->upCount) return Kit::ToastOf(gameObject(), kNotEnoughPiecesText, {held, _dItem->upCount});
    ZR::Param::InvenUseUnitPiece prm;
    prm.itemID = _dItem->id;
    prm.times = PieceUseTimes(held, _dItem->upCount);
    SendUse<ZR::Endpoint::InvenUseUnitPiece>(Engine::ServicesOf(*this), prm);
}

// Works like the unit piece use, but the pieces one use takes come from gpCount.
void ContTestCommonInventoryItemRow::OnGachaPieceUseButtonPressed() {
    if (_dItem == nullptr) return;
    const std::int32_t held = Held();
    if (held < _dItem->gpCount) return Kit::ToastOf(gameObject(), kNotEnoughPiecesText, {held, _dItem->gpCount});
    ZR::Param::InvenUseGachaPiece prm;
    prm.itemID = _dItem->id;
    prm.times = PieceUseTimes(held, _dItem->gpCount);
    SendUse<ZR::Endpoint::InvenUseGachaPiece>(Engine::ServicesOf(*this), prm);
}

// Uses one ticket per press, however many are held, unlike the piece buttons, which use up all
// full sets.
void ContTestCommonInventoryItemRow::OnGachaTicketUseButtonPressed() {
    if (_dItem == nullptr) return;
    ZR::Param::InvenUseGachaTicket prm;
    prm.itemID = _dItem->id;
    prm.count = 1;
    SendUse<ZR::Endpoint::InvenUseGachaTicket>(Engine::ServicesOf(*this), prm);
}

void ContTestCommonInventoryItemRow::OnStageDropUseButtonPressed() {
    if (_dItem == nullptr) return;
    ZR::Param::InvenUseStageDrop prm;
    prm.itemID = _dItem->id;
    prm.count = 1;
    SendUse<ZR::Endpoint::InvenUseStageDrop>(Engine::ServicesOf(*this), prm);
}

void ContTestCommonInventoryItemRow::OnValuBoxUseButtonPressed() {
    if (_dItem == nullptr) return;
    ZR::Param::InvenUseValuBox prm;
    prm.itemID = _dItem->id;
    prm.count = 1;
    SendUse<ZR::Endpoint::InvenUseValuBox>(Engine::ServicesOf(*this), prm);
}

void ContTestCommonInventoryItemRow::OnSelectableUseButtonPressed() {
    if (_dItem == nullptr) return;
    const auto choices = static_cast<std::int32_t>(_dItem->selValus.size());
    // An item without valuables to choose among has nothing to send.
    if (choices == 0) return;
    ZR::Param::InvenUseSelectable prm;
    prm.itemID = _dItem->id;
    // The whole held stack is used at once: one draw is made per held item, so the counts sent add
    // up to Held(). Each idx is a position in the item's selValus list.
    for (const auto& [idx, count] :
         SelectablePicks(Held(), choices, [](std::int32_t n) { return Q407::Helper::Utils::RandIntIn(0, n); })) {
        ZR::Param::InvenUseSelectable::SelCount c;
        c.idx = idx;
        c.count = count;
        prm.selCounts.push_back(c);
    }
    SendUse<ZR::Endpoint::InvenUseSelectable>(Engine::ServicesOf(*this), prm);
}

// Opens count pots for one of two costs: costNo 1 pays potCostAmt1 gold per pot, any other value
// pays potCostAmt2 of the kPotHammer item per pot. Ten pots at 500 gold each ask for 5000 and show
// as "gold x5000".
void ContTestCommonInventoryItemRow::OpenPot(std::int32_t count, std::int32_t costNo) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _dItem == nullptr) return;
    std::string cost;
    bool held = false;
    if (costNo == 1) {
        const std::int64_t amount = static_cast<std::int64_t>(count) * _dItem->potCostAmt1;
        cost = fmt::format("gold x{}", amount);
        held = w->GetVaultCurrency(CrnType::gold) >= amount;
    } else {
        const std::int64_t amount = static_cast<std::int64_t>(count) * _dItem->potCostAmt2;
        cost = fmt::format("{} x{}", kPotHammer, amount);
        held = w->GetInvenItemCount(kPotHammer) >= amount;
    }
    // The cost is compared with what the local world holds, and a shortage ends here with a toast
    // that names the full cost.
    if (!held) return Kit::ToastOf(gameObject(), kPotCostMissingText, {cost});
    // This toast appears as the call is sent, not when it succeeds. Unlike in SellItem, the cost
    // is not taken off locally here.
    Kit::ToastOf(gameObject(), kPotCostUsedText, {cost});
    ZR::Param::InvenOpenPot prm;
    prm.itemID = _dItem->id;
    prm.count = count;
    prm.costNo = costNo;
    SendUse<ZR::Endpoint::InvenOpenPot>(Engine::ServicesOf(*this), prm);
}

// ---- the single picker ----

void ContTestCommonSinglePicker::ClearItems() {
    Engine::SceneObject* rows = gameObject() != nullptr ? ItemRows.Resolve(*gameObject()) : nullptr;
    // Children are destroyed from the last one back, and the count is read again on each pass, so
    // the loop ends only because DestroyChild takes the child out of its parent at once.
    if (rows == nullptr) return;
    while (rows->childCount() > 0) rows->DestroyChild(*rows->child(rows->childCount() - 1));
}

// Adds one choice, whose parameters travel with its button and come back unchanged when it is
// pressed. Without a rows object or a made choice nothing is added.
void ContTestCommonSinglePicker::AddItem(const std::string& name, std::shared_ptr<ContTestButtonParams> prms) {
    Engine::SceneObject* rows = gameObject() != nullptr ? ItemRows.Resolve(*gameObject()) : nullptr;
    Engine::SceneObject* made = rows != nullptr ? Kit::Instantiate(kChoiceTemplate, *rows) : nullptr;
    if (made == nullptr) return;
    ContTestButton& button = ContTestButton::AddTo(*made);
    button.Params = std::move(prms);
    // The click handler points at the picker, so it first checks that the picker's object still
    // lives.
    const auto alive = gameObject()->Weak();
    button.OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
        if (!alive.expired()) OnItemButtonPressed(p);
    });
    if (Engine::Text* text = Kit::FirstText(*made)) text->text = name;
    Engine::RebuildLayout(*rows);
}

// The pick is handed out before the modal closes, since prms is a reference to what the pressed
// choice holds and closing may take that choice away.
void ContTestCommonSinglePicker::OnItemButtonPressed(const ContTestButtonParams& prms) {
    OnPickItem.Invoke(prms);
    CloseModal();
}

}  // namespace Debug::ContTest
