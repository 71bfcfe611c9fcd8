/*
 * Shows the held monster cards in a scrolling grid and sells chosen ones. HeldMonsterCards
 * collects and sorts the item ids, MonsterCardList::Refill hands them to the grid, and the grid
 * keeps pooled slots and cards only for the rows in view. The house's inventory and the sell popup
 * both derive from MonsterCardList, which refills on a sort change or a change of the World's item
 * counts. The popup adds a selection, books a sale in the World before sending it, and settles or
 * reverts it on the reply. Listening must stop before a list is destroyed, since the World entity
 * holds a pointer to it.
 */
#include "game/ui/gear/AlchemistHouse.h"

#include <algorithm>
#include <limits>

#include "contexts/WorldContext.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/controls/HouseMaster.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/Requests.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using UI::CardSlots::SortOrderType;
using UI::CardSlots::SortType;

namespace {

void Show(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

// Gives null without a world, and callers must then do without the listener.
WorldEntity* ListenerUI(Engine::ServiceSet* at) {
    World::WorldFacade* w = GearEnv::Of(at).world;
    return w != nullptr ? w->Context().worldListenerUIEntity() : nullptr;
}

// The first visible row and the end row of a viewport whose top and bottom lie at `top` and
// `bottom` below the grid's top edge (the top padding counted in).
GearGridRange MonsterGridVisible(std::int32_t columns, float top, float bottom, const GridPadding& padding, float cellHeight, float spacingY,
                                 std::int32_t count) {
    return GearGridVisible(columns, top + static_cast<float>(padding.top), bottom + static_cast<float>(padding.top), cellHeight, spacingY,
                           count);
}

// The house's buttons: the kit's (the back button plays the back sound) or plain ones.
void BindClick(Engine::SceneObject& root, const Engine::ObjectRef& ref, std::weak_ptr<bool> alive, std::function<void()> run) {
    // The handler holds the owner's flag weakly and tests its value as well, so it is silent both
    // when the flag is gone and when an owner's destructor has set it to false.
    UI::ScreenSteps::OnClick(ref.Resolve(root), [alive, run = std::move(run)] {
        if (auto a = alive.lock(); a && *a) run();
    });
}

}  // namespace

// ---- the card list ----

std::vector<std::string> SortMonsterCards(std::vector<MonsterCardKey> cards, SortType type, SortOrderType order) {
    // The sign turns the whole comparison round, the name tie-break included. Sorting grades 1, 3,
    // 2 by Class gives 3, 2, 1 for Ascend and 1, 2, 3 for Descend.
    const int sign = order == SortOrderType::Descend ? -1 : 1;
    const auto byName = [](const MonsterCardKey& a, const MonsterCardKey& b) { return a.name.compare(b.name); };
    std::function<int(const MonsterCardKey&, const MonsterCardKey&)> compare;
    switch (type) {
        case SortType::AcquireTime:
            compare = [&](const MonsterCardKey& a, const MonsterCardKey& b) {
                if (a.lastAddDate != b.lastAddDate) return a.lastAddDate < b.lastAddDate ? -1 : 1;
                return byName(a, b);
            };
            break;
        case SortType::Class:
            // The higher grade comes first for the same order the other keys run upwards in.
            compare = [&](const MonsterCardKey& a, const MonsterCardKey& b) {
                if (a.grade != b.grade) return a.grade > b.grade ? -1 : 1;
                return byName(a, b);
            };
            break;
        case SortType::Name: compare = byName; break;
        // A sort type without a case leaves compare empty, and the cards keep the order they came
        // in.
        default: break;
    }
    // Cards that tie on both the key and the name keep their incoming order, so a refill with the
    // same data does not shuffle them.
    if (compare)
        std::stable_sort(cards.begin(), cards.end(), [&](const MonsterCardKey& a, const MonsterCardKey& b) { return sign * compare(a, b) < 0; });
    std::vector<std::string> ids;
    ids.reserve(cards.size());
    for (const MonsterCardKey& c : cards) ids.push_back(c.itemID);
    return ids;
}

std::vector<std::string> HeldMonsterCards(Engine::ServiceSet* at, SortType type, SortOrderType order) {
    const GearEnv& env = GearEnv::Of(at);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    if (gameData == nullptr || !gameData->FindTable(typeid(GameData::JsonObject::Item))) return {};
    std::vector<MonsterCardKey> cards;
    // Walks the item table and not the inventory, so a stack gives one entry whatever its size:
    // five copies of a card are one id.
    for (const auto* item : gameData->GetList<GameData::JsonObject::Item>()) {
        if (item == nullptr || item->Category() != GameEnums::ItemCategory::enchant || env.world->GetInvenItemCount(item->id) <= 0) continue;
        MonsterCardKey k;
        k.itemID = item->id;
        k.grade = static_cast<std::int32_t>(item->GetGradeName());
        k.name = env.Text(item->NameTextID());
        // An item without an entity or without an add date keeps the key's default date and is
        // sorted by that.
        if (WorldEntity* e = env.world->GetItemEntity(item->id); e != nullptr && e->hasWorldLastAddDate()) k.lastAddDate = e->worldLastAddDate().Value;
        cards.push_back(std::move(k));
    }
    return SortMonsterCards(std::move(cards), type, order);
}

// Prices whole stacks, not single cards: 3 held at 200 and 2 held at 50 give 700. Ids without a
// record are skipped, and a negative count or price counts as 0.
std::int32_t MonsterCardSellPrice(Engine::ServiceSet* at, const std::vector<std::string>& itemIDs) {
    const GearEnv& env = GearEnv::Of(at);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    if (gameData == nullptr) return 0;
    std::int64_t sum = 0;
    for (const std::string& id : itemIDs) {
        const auto* item = gameData->Get<GameData::JsonObject::Item>(id);
        if (item == nullptr) continue;
        sum += static_cast<std::int64_t>(std::max(0, env.world->GetInvenItemCount(id))) * std::max(0, item->sellPriceAmt);
        // Testing the cap in every round also keeps the 64-bit sum in range: it is below 2^31
        // before each addition, and one product of two 32-bit values stays below 2^62.
        if (sum >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(sum);
}

// ---- MonsterCardSlotGrid ----

MonsterCardSlotGrid::MonsterCardSlotGrid(const MonsterCardSlotGrid& o)
    : Engine::Behaviour(o),
      ItemCardSlotPrefab(o.ItemCardSlotPrefab),
      ItemCardPrefab(o.ItemCardPrefab),
      Viewport(o.Viewport),
      SlotGrid(o.SlotGrid),
      Padding(o.Padding),
      CellSize(o.CellSize),
      Spacing(o.Spacing),
      ItemCardSlotScale(o.ItemCardSlotScale) {}

// Slots and cards are objects of the scene, destroyed with it (each slot drops its World listener
// itself): the grid touches none of them.
MonsterCardSlotGrid::~MonsterCardSlotGrid() = default;

// Scrolling moves the grid's own object, so putting it back at the origin shows the top of the
// list. LateUpdate notices the move and lays out the rows there.
void MonsterCardSlotGrid::ResetScrollPosition() {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition({0, 0, 0});
}

void MonsterCardSlotGrid::SetAllMonsterID(std::vector<std::string> ids) {
    _allMonsterID = std::move(ids);
    // The content takes its size from the new number of ids before the cells are laid out.
    UpdateContentSize();
    UpdateContent();
}

// Only the select marks can differ here; the number of cards and the content size stay as they
// are.
void MonsterCardSlotGrid::SetAllSelectedMonsterID(std::vector<std::string> ids) {
    _allSelectedMonsterID = std::move(ids);
    UpdateContent();
}

void MonsterCardSlotGrid::UpdateContentSize() { Geometry().SizeContent(_allMonsterID.size()); }

// Brings _cells, the map from list index to slot, in line with the rows in view. It first releases
// the cells outside the range, then fills the range, so that released slots and cards can be used
// again in the same pass. When the viewport corners cannot be had, the existing cells stay
// untouched.
void MonsterCardSlotGrid::UpdateContent() {
    const CardGridGeometry geometry = Geometry();
    Engine::Vector2 tl, br;
    if (!geometry.ViewportCorners(tl, br)) return;
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(_allMonsterID.size(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t c = geometry.Columns();
    const GearGridRange range = MonsterGridVisible(c, tl.y, br.y, Padding, CellSize.y, Spacing.y, n);
    // Cells out of sight give back their card and slot.
    for (auto it = _cells.begin(); it != _cells.end();) {
        // Both ends of the range belong to it: for 4 to 11, cells 3 and 12 are released and 4 and
        // 11 stay. A range whose last lies below its first releases every cell.
        if (it->first >= range.first && it->first <= range.last) {
            ++it;
            continue;
        }
        if (UI::MonsterCard* card = it->second->GetMonsterCard()) {
            // The slot lets go of the card before the pool gets it, so a pooled slot does not
            // point at a card that another slot may take.
            it->second->UnsetMonsterCard();
            ReturnMonsterCard(*card);
        }
        ReturnMonsterCardSlot(*it->second);
        it = _cells.erase(it);
    }
    for (std::int32_t i = range.first; i <= range.last; ++i) {
        const std::string& id = _allMonsterID[static_cast<std::size_t>(i)];
        MonsterCardSlot* slot = nullptr;
        if (auto it = _cells.find(i); it != _cells.end()) {
            slot = it->second;
            // A cell whose card shows another item gives the card back.
            if (UI::MonsterCard* card = slot->GetMonsterCard(); card != nullptr && card->GetMonsterID() != id) {
                slot->UnsetMonsterCard();
                ReturnMonsterCard(*card);
            }
        } else {
            // Without a slot the index is not entered in _cells, so the next update tries it
            // again.
            if ((slot = GetMonsterCardSlot()) == nullptr) continue;
            slot->SetSlotIndex(i);
            _cells[i] = slot;
        }
        geometry.Place(*slot->gameObject(), i);
        if (slot->GetMonsterCard() == nullptr) slot->SetMonsterCard(GetMonsterCard(id));
        const UI::MonsterCard* card = slot->GetMonsterCard();
        // Set for each visible slot on each pass, because a slot from the pool may still carry the
        // mark of its former card. A slot that got no card shows none.
        slot->SetActiveSelectMarkPanel(card != nullptr &&
                                       std::find(_allSelectedMonsterID.begin(), _allSelectedMonsterID.end(), card->GetMonsterID()) != _allSelectedMonsterID.end());
        slot->SetSlotScale(ItemCardSlotScale);
    }
}

UI::MonsterCard* MonsterCardSlotGrid::GetMonsterCard(const std::string& itemID) {
    bool made = false;
    UI::MonsterCard* card =
        _monsterCardPool.Take(Engine::ServicesOf(*this) != nullptr ? SlotGrid.Resolve(*gameObject()) : nullptr,
                              ItemCardPrefab, "alchemist house: no monster card template ", made);
    if (card == nullptr) return nullptr;
    card->Init(itemID);
    // Cards come and go with the scrolling, so their clicks are passed on through the grid's own
    // event and a screen subscribes once to the grid.
    card->ClickEvent.AddListener([this](UI::MonsterCard* c) { MonsterCardClick.Invoke(c); });
    return card;
}

void MonsterCardSlotGrid::ReturnMonsterCard(UI::MonsterCard& card) {
    // The card is cleaned up while the grid still has it, before the pool can hand it out again.
    card.CleanUp();
    _monsterCardPool.Give(card);
}

MonsterCardSlot* MonsterCardSlotGrid::GetMonsterCardSlot() {
    bool made = false;
    MonsterCardSlot* slot =
        _monsterCardSlotPool.Take(Engine::ServicesOf(*this) != nullptr ? SlotGrid.Resolve(*gameObject()) : nullptr,
                                  ItemCardSlotPrefab, "alchemist house: no monster card slot template ", made);
    // Only a newly made slot needs its anchors; a reused one was anchored when it was made.
    // UpdateContent sets the index and the place of both.
    if (slot == nullptr || !made) return slot;
    Geometry().AnchorSlot(*slot->gameObject());
    slot->SetSlotScale(ItemCardSlotScale);
    return slot;
}

void MonsterCardSlotGrid::ReturnMonsterCardSlot(MonsterCardSlot& slot) { _monsterCardSlotPool.Give(slot); }

void MonsterCardSlotGrid::LateUpdate() {
    if (gameObject() == nullptr) return;
    const Engine::Vector3 now = gameObject()->localPosition();
    // An exact comparison is enough, since a position nobody moved keeps the same values. The
    // first frame always goes through, as havePosition_ is not set yet.
    if (havePosition_ && now.x == lastPosition_.x && now.y == lastPosition_.y && now.z == lastPosition_.z) return;
    havePosition_ = true;
    lastPosition_ = now;
    UpdateContent();
}

// ---- the list with its sort menu ----

MonsterCardSlotGrid* MonsterCardList::Grid(Engine::SceneObject& root) const { return SlotGrid.ResolveComponent<MonsterCardSlotGrid>(root); }

// May be called again, as the sell popup does on each Init: the root and the callback are
// replaced, while the menu handlers and the World listener are added only once. A sort change
// refills the list without running the callback, because it alters no stack.
void MonsterCardList::Listen(Engine::SceneObject& root, std::function<void()> changed) {
    root_ = &root;
    changed_ = std::move(changed);
    if (!bound_) {
        bound_ = true;
        if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(root)) {
            menu->SortTypeChangedEvent.AddListener([this](SortType) {
                if (root_ != nullptr) Refill(*root_);
            });
            menu->SortOrderTypeChangedEvent.AddListener([this](SortOrderType) {
                if (root_ != nullptr) Refill(*root_);
            });
        }
    }
    // Without a World entity listened_ stays null, and a later Listen tries again.
    if (listened_ == nullptr && (listened_ = ListenerUI(Engine::ServicesOf(&root))) != nullptr)
        listened_->AddWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
}

void MonsterCardList::StopListening() {
    // A World entity that is no longer enabled is not touched. Clearing root_ below also silences
    // the sort menu handlers, which stay subscribed, and a second call does nothing more.
    if (listened_ != nullptr && listened_->isEnabled())
        listened_->RemoveWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
    listened_ = nullptr;
    root_ = nullptr;
}

void MonsterCardList::Refill(Engine::SceneObject& root) {
    // These apply when the template has no sort menu: the oldest addition first.
    SortType type = SortType::AcquireTime;
    SortOrderType order = SortOrderType::Ascend;
    if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(root)) {
        type = menu->GetSortType();
        order = menu->sortOrderType;
    }
    std::vector<std::string> ids = HeldMonsterCards(Engine::ServicesOf(&root), type, order);
    empty_ = ids.empty();
    Show(EmptyMonsterCardInventoryAlarmPanel.Resolve(root), empty_);
    if (MonsterCardSlotGrid* grid = Grid(root)) grid->SetAllMonsterID(std::move(ids));
}

void MonsterCardList::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) {
    if (root_ == nullptr) return;
    // Runs for any item, not just cards. The grid gets its new ids before the callback runs, so
    // the callback marks its selection on the current list.
    Refill(*root_);
    if (changed_) changed_();
}

// ---- MonsterCardInventory ----

MonsterCardInventory::MonsterCardInventory(const MonsterCardInventory& o) : Engine::Behaviour(o), MonsterCardList() {
    // Only the authored references are copied. The list base starts fresh, so a clone is not taken
    // to be listening already and does its own binding.
    SortMenu = o.SortMenu;
    SlotGrid = o.SlotGrid;
    EmptyMonsterCardInventoryAlarmPanel = o.EmptyMonsterCardInventoryAlarmPanel;
}

MonsterCardInventory::~MonsterCardInventory() { StopListening(); }

void MonsterCardInventory::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    // The inventory keeps no selection, so a changed count needs no callback beyond the refill.
    Listen(*gameObject(), nullptr);
    if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->MonsterCardClick.AddListener([this](UI::MonsterCard* c) { OnClickMonsterCard(c); });
    UpdateSlotGrid();
}

void MonsterCardInventory::UpdateSlotGrid() {
    if (gameObject() != nullptr) Refill(*gameObject());
}

void MonsterCardInventory::OnClickMonsterCard(UI::MonsterCard* card) {
    const GearEnv& env = GearEnv::Of(*this);
    if (card == nullptr || !env.pushModal) return;
    // The id is copied before the modal opens, so the steps after it do not depend on a card that
    // a refill may return to the pool.
    const std::string id = card->GetMonsterID();
    Engine::SceneObject* modal = env.pushModal(MonsterCardDetailInfo::kTemplate);
    if (auto* detail = modal != nullptr ? modal->GetComponent<MonsterCardDetailInfo>() : nullptr) detail->Init(id);
    if (env.world != nullptr) env.world->UnsetNewAddedForInvenItem(id);
}

// ---- AlchemistHouse ----

AlchemistHouse::AlchemistHouse(const AlchemistHouse& o) : UI::MenuUI(o), BackButton(o.BackButton), SellButton(o.SellButton), Inventory(o.Inventory) {}

void AlchemistHouse::Awake() {
    // Show calls this as well, so the flag keeps a button from being bound twice. The handler
    // reads onBack_ at the click, which lets SetBackHandler come before or after the wiring.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    BindClick(*gameObject(), BackButton, alive_, [this] {
        if (onBack_) onBack_();
    });
    BindClick(*gameObject(), SellButton, alive_, [this] { OnClickOpenMonsterCardSellPopupButton(); });
}

MonsterCardInventory* AlchemistHouse::CardInventory() const {
    return gameObject() != nullptr ? Inventory.ResolveComponent<MonsterCardInventory>(*gameObject()) : nullptr;
}

void AlchemistHouse::Show(bool value) {
    if (gameObject() == nullptr) return;
    Awake();
    gameObject()->SetActive(value);
    if (value) {
        if (VillageMasterInHouse* master = FindHouseMaster(*gameObject())) master->StartRush();
        if (MonsterCardInventory* inv = CardInventory()) {
            // The scroll goes back to the top before the refill, so the rows are laid out once for
            // the place where they will be seen.
            if (MonsterCardSlotGrid* grid = inv->Grid(*inv->gameObject())) grid->ResetScrollPosition();
            inv->UpdateSlotGrid();
        }
        return;
    }
    // The new marks last while the house is open and are cleared on hiding, for all inventory
    // items and not only for cards.
    if (World::WorldFacade* w = GearEnv::Of(*this).world) w->UnsetNewAddedForAllInvenItems();
}

void AlchemistHouse::SetBackHandler(std::function<void()> onBack) { onBack_ = std::move(onBack); }

void AlchemistHouse::OnAndroidBackButton() {
    // Takes the same way as the back button: the house does not hide itself but leaves that to the
    // handler.
    if (onBack_) onBack_();
}

void AlchemistHouse::OnClickOpenMonsterCardSellPopupButton() {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* modal = env.pushModal ? env.pushModal(MonsterCardSellPopup::kTemplate) : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<MonsterCardSellPopup>() : nullptr) popup->Init();
}

// ---- MonsterCardSellPopup ----

MonsterCardSellPopup::MonsterCardSellPopup(const MonsterCardSellPopup& o)
    : UI::ModalUI(o), MonsterCardList(), SellButton(o.SellButton), SellPriceText(o.SellPriceText), CloseButton(o.CloseButton) {
    SortMenu = o.SortMenu;
    SlotGrid = o.SlotGrid;
    EmptyMonsterCardInventoryAlarmPanel = o.EmptyMonsterCardInventoryAlarmPanel;
}

// The flag turns false first, so button handlers that outlive the popup no longer call into it;
// then the World listener goes.
MonsterCardSellPopup::~MonsterCardSellPopup() {
    *alive_ = false;
    StopListening();
}

void MonsterCardSellPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    BindClick(*gameObject(), SellButton, alive_, [this] { OnClickSellButton(); });
    BindClick(*gameObject(), CloseButton, alive_, [this] { CloseModal(); });
    if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->MonsterCardClick.AddListener([this](UI::MonsterCard* c) { OnClickMonsterCard(c); });
}

void MonsterCardSellPopup::Init() {
    // The buttons and the grid's click event must be wired before the popup is used, and Awake
    // does nothing if that has happened.
    Awake();
    if (gameObject() == nullptr) return;
    _selectedMonsterCardIDList.clear();
    Listen(*gameObject(), [this, services = Engine::ServicesOf(*this)] {
        // A stack that is gone leaves the selection.
        World::WorldFacade* w = GearEnv::Of(services).world;
        // Ids whose stack is used up leave the selection, and without a world all of them do. The
        // price is worked out again even if the selection stayed the same, because it depends on
        // the stack sizes: a selected stack growing from 3 to 4 raises it.
        std::erase_if(_selectedMonsterCardIDList, [w](const std::string& id) { return w == nullptr || w->GetInvenItemCount(id) <= 0; });
        if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->SetAllSelectedMonsterID(_selectedMonsterCardIDList);
        UpdateSellButton();
        UpdateSellPriceText();
    });
    if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->ResetScrollPosition();
    Refill(*gameObject());
    // Refill does not run the callback given to Listen, so the button and the price are set here
    // for the empty selection.
    UpdateSellButton();
    UpdateSellPriceText();
}

void MonsterCardSellPopup::UpdateSellButton() {
    if (auto* b = SellButton.ResolveComponent<Engine::Button>(*gameObject())) b->interactable = !_selectedMonsterCardIDList.empty();
}

void MonsterCardSellPopup::UpdateSellPriceText() {
    SetPlainText(R(SellPriceText),
                 std::to_string(MonsterCardSellPrice(Engine::ServicesOf(*this), _selectedMonsterCardIDList)));
}

void MonsterCardSellPopup::OnClickMonsterCard(UI::MonsterCard* card) {
    if (card == nullptr || gameObject() == nullptr) return;
    const std::string id = card->GetMonsterID();
    // A second click takes the id out again, so an id is in the selection at most once and its
    // stack is priced and sold once.
    if (auto it = std::find(_selectedMonsterCardIDList.begin(), _selectedMonsterCardIDList.end(), id); it != _selectedMonsterCardIDList.end())
        _selectedMonsterCardIDList.erase(it);
    else
        _selectedMonsterCardIDList.push_back(id);
    const GearEnv& env = GearEnv::Of(*this);
    if (env.playSound) env.playSound("UI_SELECT");
    UpdateSellButton();
    UpdateSellPriceText();
    if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->SetAllSelectedMonsterID(_selectedMonsterCardIDList);
}

// Sells the whole stack of each selected card. The amounts are booked in the World first and the
// request follows; the reply handlers capture the services and their own copies of the amounts,
// not the popup, so it may be closed before the reply arrives.
void MonsterCardSellPopup::OnClickSellButton() {
    const GearEnv& env = GearEnv::Of(*this);
    World::WorldFacade* w = env.world;
    if (w == nullptr || gameObject() == nullptr) return;
    ZR::Param::InvenSellItems prm;
    for (const std::string& id : _selectedMonsterCardIDList) {
        // Counts are read at the click. Both lists grow together, so the same index stands for one
        // item in each, and a used-up stack enters neither.
        const std::int32_t count = w->GetInvenItemCount(id);
        if (count <= 0) continue;
        prm.itemIDs.push_back(id);
        prm.counts.push_back(count);
    }
    if (prm.itemIDs.empty()) return;
    // The price must be taken before the stacks are spent, since it is worked out from the held
    // counts. Two cards at 100 and one at 50 give 250 here, but 0 once they are booked out.
    const std::int32_t price = MonsterCardSellPrice(Engine::ServicesOf(*this), prm.itemIDs);
    // The gold and the spent stacks show at once, before the reply.
    w->PreAddCurrency(CrnType::gold, price);
    // Runs over the request's lists and not the selection, because a count change can make the
    // World listener drop ids from the selection.
    for (std::size_t i = 0; i < prm.itemIDs.size(); ++i) w->PreSpendItem(prm.itemIDs[i], prm.counts[i]);
    _selectedMonsterCardIDList.clear();
    UpdateSellPriceText();
    UpdateSellButton();
    if (MonsterCardSlotGrid* grid = Grid(*gameObject())) grid->SetAllSelectedMonsterID({});
    const auto ids = prm.itemIDs;
    const auto counts = prm.counts;
    World::ReplySteps<ZR::Endpoint::InvenSellItems> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [services, ids, counts, price](const ZR::FuncResBase& reply) {
        const GearEnv& e = GearEnv::Of(services);
        if (e.world == nullptr || !reply.IsOK()) return;
        // The gold popup waits for the OK reply (mends a popup of gold that a refused sale,
        // which gives the cards back, never pays).
        if (e.openRewards) {
            ZR::Res::AddValuResult gold;
            gold.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, price);
            e.openRewards({gold});
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            e.world->ValidatePreChangeItemDelta(reply, ids[i], -counts[i], static_cast<std::int32_t>(i));
        e.world->ValidatePreChangeCurrencyDelta(reply, CrnType::gold, price, 0);
        if (e.logEvent) e.logEvent("alchemy", "alchemy_sell");
    };
    // A refused sale sold nothing: the stacks and the gold go back as they were.
    steps.onNotOK = [services, ids, counts, price](const ZR::FuncResBase&) {
        World::WorldFacade* world = GearEnv::Of(services).world;

        if (world == nullptr) return;
        // Reverses the booking with the captured amounts and does not work them out again: for the
        // sale of 250, that gold is taken back and the stacks of 2 and 1 return.
        world->PreSpendCurrency(CrnType::gold, price);
        for (std::size_t i = 0; i < ids.size(); ++i) world->PreAddItem(ids[i], counts[i]);
    };
    w->SendSeq<ZR::Endpoint::InvenSellItems>(prm, std::move(steps));
}

}  // namespace UI::Gear
