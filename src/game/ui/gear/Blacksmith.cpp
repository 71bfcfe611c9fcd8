/*
 * Shows gear as cards in a scrolled grid that keeps slots only for the cells in view, and drives
 * the inventory, picker, decomposition result and small item widgets of the gear screens.
 * GearInventory and GearPicker choose entity ids and hand them to the grid, which first sizes its
 * content rectangle and then fills the visible cells from two pools, one of slots and one of
 * cards. When scrolling moves the content, LateUpdate repeats the fill. The column, range and
 * placement rules work on rectangles and counts alone and know nothing of gear. The item widgets
 * stand apart from the grid: they show the count, name and picture of one item, and the count
 * follows the World's inventory events.
 */
#include "game/ui/gear/Blacksmith.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/CultureOrder.h"
#include "game/base/text/Format.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/gear/GearScreenHelpers.h"

namespace UI::Gear {

using GameEnums::GearPart;

namespace {

// A float count as a whole number: NaN and negatives give 0, huge values the largest int.
std::int32_t ToCount(double v) {
    // Written as a negation so that NaN, for which every comparison is false, leaves here too.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast, because casting a double outside the int range is
    // undefined behaviour.
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

void Show(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

}  // namespace

// ---- the layout rules ----

std::int32_t GearGridColumns(float viewportWidth, const GridPadding& padding, float cellWidth, float spacingX) {
    // A row of n cells has only n - 1 gaps, so one spacing is added to the free width before
    // dividing. With a width of 500, paddings of 10 and 10, cells of 120 and a spacing of 10, (500
    // - 20 + 10) / 130 is 3.77, which gives 3 columns.
    const double step = static_cast<double>(cellWidth) + spacingX;
    if (!(step > 0)) return 0;
    const double lr = static_cast<double>(padding.left) + padding.right;
    return ToCount(std::floor((viewportWidth - lr + spacingX) / step));
}

// Takes the viewport's edges as heights below the content's top edge, negative downwards, and
// gives the cell indexes in sight, both ends included. For 3 columns, a row step of 170, edges at
// -400 and -900 and 20 cards, the first row is floor(2.35) = 2 and the rows down to the bottom
// edge are ceil(5.29) = 6, so the range is 6 to 17.
GearGridRange GearGridVisible(std::int32_t columns, float top, float bottom, float cellHeight, float spacingY, std::int32_t count) {
    GearGridRange r;
    r.columns = columns;
    const double step = static_cast<double>(cellHeight) + spacingY;
    if (columns <= 0 || count <= 0 || !(step > 0)) return r;
    // An edge above the content's top counts as 0, so pulling the list down past its start still
    // begins at row 0.
    const std::int64_t firstRow = ToCount(std::floor(std::fabs(std::min<double>(top, 0)) / step));
    const std::int64_t rowsToBottom = ToCount(std::ceil(std::fabs(std::min<double>(bottom, 0)) / step));
    r.first = static_cast<std::int32_t>(std::min<std::int64_t>(firstRow * columns, std::numeric_limits<std::int32_t>::max()));
    // The last index stops at the final card. If the content is scrolled wholly out of view,
    // `last` falls below `first` and the callers' loops run zero times. The products are taken in
    // 64 bits so that a far row cannot overflow.
    r.last = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(columns) * rowsToBottom - 1, count - 1));
    return r;
}

// Gives two opposite viewport corners in the content's local space, or false with the outputs not
// to be used when either rectangle is absent.
bool CardGridGeometry::ViewportCorners(Engine::Vector2& topLeft, Engine::Vector2& bottomRight) const {
    const auto* self = grid != nullptr ? grid->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* view = grid != nullptr ? viewport.ResolveComponent<Engine::RectTransform>(*grid) : nullptr;
    if (self == nullptr || view == nullptr) return false;
    Engine::Vector2 c[4];
    UI::Place::Corners(*view, c);
    topLeft = UI::Place::ToLocal(*self, c[1]);
    bottomRight = UI::Place::ToLocal(*self, c[3]);
    // Local coordinates start at the pivot, so y is shifted to make the content's top edge 0, as
    // GearGridVisible expects. A height of 800 with a pivot of 0.5 puts that edge at 400, and a
    // pivot of 1 needs no shift. x stays relative to the pivot, since the column count uses only
    // the difference of the two.
    const float topEdge = self->size().y * (1.0f - self->pivot.y);
    topLeft.y -= topEdge;
    bottomRight.y -= topEdge;
    return true;
}

std::int32_t CardGridGeometry::Columns() const {
    Engine::Vector2 tl, br;
    return ViewportCorners(tl, br) ? GearGridColumns(std::fabs(br.x - tl.x), padding, cellSize.x, spacing.x) : 0;
}

// Fits the content rectangle to the card count. Rows are rounded up, so 20 cards in 3 columns take
// 7 rows.
void CardGridGeometry::SizeContent(std::size_t count) const {
    auto* rt = grid != nullptr ? grid->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Vector2 tl, br;
    if (rt == nullptr || !ViewportCorners(tl, br)) return;
    const std::int32_t c = GearGridColumns(std::fabs(br.x - tl.x), padding, cellSize.x, spacing.x);
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
    const std::int32_t r = c > 0 ? ToCount(std::ceil(static_cast<double>(n) / c)) : 0;
    // Anchors and pivot go to the middle of the top edge, so a longer list grows downwards and
    // keeps its first row in place. As both anchors coincide, sizeDelta below is the full size.
    rt->anchorMin = {0.5f, 1.0f};
    rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    const float lr = static_cast<float>(padding.left + padding.right), tb = static_cast<float>(padding.top + padding.bottom);
    // Each cell brings one spacing with it, so the one after the last column or row is taken off
    // again.
    rt->sizeDelta = {(cellSize.x + spacing.x) * static_cast<float>(c) - spacing.x + lr,
                     (cellSize.y + spacing.y) * static_cast<float>(r) - spacing.y + tb};
}

// Sets the slot's pivot at its cell's place, counted row by row from the top left. Nothing moves
// while the column count is 0, which also keeps the division below valid.
void CardGridGeometry::Place(Engine::SceneObject& slot, std::int32_t cell) const {
    const auto* rt = grid != nullptr ? grid->GetComponent<Engine::RectTransform>() : nullptr;
    const std::int32_t c = Columns();
    if (rt == nullptr || c <= 0) return;
    Engine::Vector2 slotPivot{0.5f, 0.5f};
    if (auto* srt = slot.GetComponent<Engine::RectTransform>()) slotPivot = srt->pivot;
    const std::int32_t column = cell % c, row = cell / c;
    const float L = static_cast<float>(padding.left), R = static_cast<float>(padding.right), T = static_cast<float>(padding.top);
    // Measures from the content's pivot. With 3 columns of 120, a spacing of 10 and paddings of 10
    // and 10, the width is 400 and the inner width 380, so columns 0, 1 and 2 have their centres
    // at -130, 0 and 130.
    const float x = L + static_cast<float>(column) * (cellSize.x + spacing.x) + slotPivot.x * cellSize.x -
                    rt->pivot.x * (rt->size().x - (L + R)) - L;
    // Takes the pivot to lie on the content's top edge, as SizeContent sets it. A cell in row 1
    // with a top padding of 10, a height of 160 and a spacing of 10 sits at -(10 + 170) - 80 =
    // -260.
    const float y = -(T + static_cast<float>(row) * (cellSize.y + spacing.y)) - slotPivot.y * cellSize.y;
    slot.SetLocalPosition({x, y, 0});
}

void CardGridGeometry::AnchorSlot(Engine::SceneObject& slot) const {
    auto* srt = slot.GetComponent<Engine::RectTransform>();
    if (srt == nullptr) return;
    // Local positions are taken from the content's pivot (its top edge's middle), which the
    // slot's anchors sit on.
    const auto* rt = grid != nullptr ? grid->GetComponent<Engine::RectTransform>() : nullptr;
    srt->anchorMin = rt != nullptr ? rt->pivot : Engine::Vector2{0.5f, 1.0f};
    srt->anchorMax = srt->anchorMin;
    srt->anchoredPosition = {};
    srt->sizeDelta = cellSize;
}

// ---- GearCardSlotGrid ----

GearCardSlotGrid::GearCardSlotGrid(const GearCardSlotGrid& o)
    : Engine::Behaviour(o),
      GearCardSlotPrefab(o.GearCardSlotPrefab),
      GearCardPrefab(o.GearCardPrefab),
      Viewport(o.Viewport),
      SlotGrid(o.SlotGrid),
      Padding(o.Padding),
      CellSize(o.CellSize),
      Spacing(o.Spacing),
      _gearCardSlotScale(o._gearCardSlotScale) {}

// The slots and cards are objects of the scene, destroyed with it (each slot drops its World
// listener itself): the grid may go after its children, so it touches none of them.
GearCardSlotGrid::~GearCardSlotGrid() = default;

// The size must be set before the cells: it fixes the pivot and width that placing and anchoring
// slots read.
void GearCardSlotGrid::SetAllGearEid(std::vector<std::int32_t> eids) {
    _allGearEid = std::move(eids);
    UpdateContentSize();
    UpdateContent();
}

// Changes marks only, so the content keeps its size.
void GearCardSlotGrid::SetAllSelectedGearEid(std::vector<std::int32_t> eids) {
    _allSelectedGearEid = std::move(eids);
    UpdateContent();
}

void GearCardSlotGrid::SetAllLockedGearEid(std::vector<std::int32_t> eids) {
    allLockedGearEid_ = std::move(eids);
    UpdateContent();
}

void GearCardSlotGrid::UpdateContentSize() { Geometry().SizeContent(_allGearEid.size()); }

// Brings the slots in line with the visible range in three passes: keep, release, fill. If 3
// columns scroll from cells 6 to 17 on to 9 to 20, cards 9 to 17 stay, 6 to 8 go to the pools and
// 18 to 20 are filled. Releasing comes before filling so that the freed objects can be used again
// at once. Without a resolved viewport the present cells are left alone.
void GearCardSlotGrid::UpdateContent() {
    const CardGridGeometry geometry = Geometry();
    Engine::Vector2 tl, br;
    if (!geometry.ViewportCorners(tl, br)) return;
    const std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(_allGearEid.size(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t c = geometry.Columns();
    const GearGridRange range = GearGridVisible(c, tl.y, br.y, CellSize.y, Spacing.y, n);
    // Keep the slots that still show a visible gear, moved to their cells.
    std::map<std::int32_t, GearCardSlot*> kept;
    for (std::int32_t i = range.first; i <= range.last; ++i) {
        for (auto it = _cells.begin(); it != _cells.end(); ++it) {
            UI::GearCard* card = it->second->GetGearCard();
            // Matches by gear and not by cell index, so a card that stays in sight is kept even
            // when a new list moves it to another cell.
            if (card == nullptr || card->GetGearEid() != _allGearEid[static_cast<std::size_t>(i)]) continue;
            geometry.Place(*it->second->gameObject(), i);
            it->second->SetSlotIndex(i);
            kept[i] = it->second;
            // Erasing leaves in _cells just the slots to release, and stops one slot from serving
            // two cells. The iterator is invalid afterwards, hence the break.
            _cells.erase(it);
            break;
        }
    }
    // Release the rest.
    for (auto& [cell, slot] : _cells) {
        if (UI::GearCard* card = slot->GetGearCard()) {
            // Slots and cards are pooled separately, so the card is detached before either is
            // given back.
            slot->UnsetGearCard();
            ReturnGearCard(*card);
        }
        ReturnGearCardSlot(*slot);
    }
    _cells = std::move(kept);
    // Fill the gaps.
    for (std::int32_t i = range.first; i <= range.last; ++i) {
        if (_cells.contains(i)) continue;
        // An id whose entity no longer exists leaves its cell empty. The cell is tried again at
        // the next update, as it has no entry in _cells.
        WorldEntity* e = Entity(Engine::ServicesOf(*this), _allGearEid[static_cast<std::size_t>(i)]);
        GearCardSlot* slot = e != nullptr ? GetGearCardSlot() : nullptr;
        if (slot == nullptr) continue;
        geometry.Place(*slot->gameObject(), i);
        slot->SetSlotIndex(i);
        _cells[i] = slot;
        slot->SetGearCard(GetGearCard(*e));
        slot->SetSlotScale(_gearCardSlotScale);
    }
    // Accepts a null card, because a slot stays in its cell even when no card could be made for
    // it.
    auto holds = [](const std::vector<std::int32_t>& list, const UI::GearCard* card) {
        return card != nullptr && std::find(list.begin(), list.end(), card->GetGearEid()) != list.end();
    };
    // Marks are set again on every slot in use, kept ones included, since the selected or locked
    // list may have changed while the cards did not.
    for (auto& [cell, slot] : _cells) {
        slot->SetActiveSelectMarkPanel(holds(_allSelectedGearEid, slot->GetGearCard()));
        slot->SetActiveLockPanel(holds(allLockedGearEid_, slot->GetGearCard()));
    }
}

void GearCardSlotGrid::ResetScrollPosition() {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition({0, 0, 0});
}

// Takes a card from the pool or makes one, and returns null if neither works. Init and the click
// listener are applied at each take, whether or not the card is new.
UI::GearCard* GearCardSlotGrid::GetGearCard(WorldEntity& entity) {
    bool made = false;
    UI::GearCard* card =
        _gearCardPool.Take(Engine::ServicesOf(*this) != nullptr ? SlotGrid.Resolve(*gameObject()) : nullptr,
                           GearCardPrefab, "blacksmith: no gear card template ", made);
    if (card == nullptr) return nullptr;
    card->Init(entity.id().Value);
    card->ClickEvent.AddListener([this](UI::GearCard* c) { OnClickGearCardEvent(c); });
    return card;
}

void GearCardSlotGrid::ReturnGearCard(UI::GearCard& card) {
    card.CleanUp();
    _gearCardPool.Give(card);
}

GearCardSlot* GearCardSlotGrid::GetGearCardSlot() {
    bool made = false;
    GearCardSlot* slot =
        _gearCardSlotPool.Take(Engine::ServicesOf(*this) != nullptr ? SlotGrid.Resolve(*gameObject()) : nullptr,
                               GearCardSlotPrefab, "blacksmith: no gear card slot template ", made);
    // Only a new slot needs anchoring; a reused one keeps its anchors and is merely placed again
    // by UpdateContent.
    if (slot == nullptr || !made) return slot;
    Geometry().AnchorSlot(*slot->gameObject());
    slot->SetSlotScale(_gearCardSlotScale);
    return slot;
}

void GearCardSlotGrid::ReturnGearCardSlot(GearCardSlot& slot) { _gearCardSlotPool.Give(slot); }

// Finds scrolling by comparing the content's position with that of the last update, so an idle
// list costs one comparison per frame. The first call always updates, as there is no earlier
// position.
void GearCardSlotGrid::LateUpdate() {
    if (gameObject() == nullptr) return;
    const Engine::Vector3 now = gameObject()->localPosition();
    if (havePosition_ && now.x == lastPosition_.x && now.y == lastPosition_.y && now.z == lastPosition_.z) return;
    havePosition_ = true;
    lastPosition_ = now;
    UpdateContent();
}

// ---- GearInventory ----

GearCardSlotGrid* GearInventory::Grid() const {
    return gameObject() != nullptr ? SlotGrid.ResolveComponent<GearCardSlotGrid>(*gameObject()) : nullptr;
}

void GearInventory::Start() {
    if (started_) return;
    started_ = true;
    _gearPart = GearPart::GA;
    UpdateSlotGrid();
}

// Lists gear in the group's own order, and gear worn by a unit is included, unlike in the picker.
void GearInventory::UpdateSlotGrid() {
    GearCardSlotGrid* grid = Grid();
    const GearEnv& env = GearEnv::Of(*this);
    if (grid == nullptr || env.world == nullptr) return;
    std::vector<std::int32_t> eids;
    // A gear the World has marked destroyed (taken off, decomposed) leaves at the frame's end.
    for (WorldEntity* e : env.world->Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities())
        if (!e->isWorldDestroyed()) eids.push_back(e->id().Value);
    grid->SetAllGearEid(std::move(eids));
}

// ---- GearDecompositionResult ----

GearDecompositionResult::GearDecompositionResult(const GearDecompositionResult& o)
    : UI::ModalUI(o),
      GAPieceCountText(o.GAPieceCountText),
      GBPieceCountText(o.GBPieceCountText),
      GCPieceCountText(o.GCPieceCountText),
      CloseButton(o.CloseButton),
      OKButton(o.OKButton) {}

// The flag keeps a second call from binding the buttons twice. The copy constructor does not carry
// it over, as listeners belong to one object's own buttons.
void GearDecompositionResult::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    Engine::SceneObject& root = *gameObject();
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(root)) b->onClick.AddListener([this] { OnClickCloseButton(); });
    if (auto* b = OKButton.ResolveComponent<Engine::Button>(root)) b->onClick.AddListener([this] { OnClickOKButton(); });
}

void GearDecompositionResult::Init(const std::map<GearPart, std::int32_t>& allPieceCount) {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& root = *gameObject();
    // A part with no entry in the map shows 0.
    auto count = [&allPieceCount](GearPart part) {
        const auto it = allPieceCount.find(part);
        return std::to_string(it != allPieceCount.end() ? it->second : 0);
    };
    SetPlainText(GAPieceCountText.Resolve(root), count(GearPart::GA));
    SetPlainText(GBPieceCountText.Resolve(root), count(GearPart::GB));
    SetPlainText(GCPieceCountText.Resolve(root), count(GearPart::GC));
}

// ---- GearPicker ----

std::vector<std::int32_t> FittingGearEids(Engine::ServiceSet* at, WorldEntity& unit, GearPart part) {
    // Gives the gear a unit could put on in one slot, best first. The list is empty when there is
    // no world, or when the unit has no data row or no stat record.
    const GearEnv& env = GearEnv::Of(at);
    const auto* unitRow = unit.hasWorldGDUnit() ? unit.worldGDUnit().GDUnit : nullptr;
    if (env.world == nullptr || unitRow == nullptr || unitRow->GetUnitStat() == nullptr) return {};
    struct Fit {
        std::int32_t eid, grade;
        std::string id;
    };
    std::vector<Fit> fits;
    for (WorldEntity* e : env.world->Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities()) {
        const auto* gear = GearOf(e);
        // The record holds its part as text, so the enum is compared by name.
        if (e->isWorldDestroyed() || gear == nullptr || gear->part != ZR::EnumToString(part)) continue;
        // Gear with a non-empty unit guid is being worn, by this unit or another, and is not
        // offered.
        if (e->hasWorldGearUnitGuid() && !e->worldGearUnitGuid().Value.empty()) continue;
        if (gear->Specialty() != unitRow->Specialty()) continue;
        fits.push_back({e->id().Value, gear->grade, gear->id});
    }
    // Ties of grade go by the gear id in the current culture's text order.
    std::stable_sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
        // Higher grades come first. Grades 3, 5, 3 with ids b, a, a come out as 5 a, 3 a, 3 b. The
        // sort is stable, so copies of the same gear and grade keep the group's order.
        return a.grade != b.grade ? a.grade > b.grade : ZR::Text::CultureLess(a.id, b.id);
    });
    std::vector<std::int32_t> out;
    for (const Fit& f : fits) out.push_back(f.eid);
    return out;
}

GearCardSlotGrid* GearPicker::Grid() const {
    return gameObject() != nullptr ? SlotGrid.ResolveComponent<GearCardSlotGrid>(*gameObject()) : nullptr;
}

void GearPicker::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = CancelButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickCancelButton(); });
    if (GearCardSlotGrid* grid = Grid()) grid->GearCardClickEvent.AddListener([this](UI::GearCard* c) { OnClickGearCardEvent(c); });
}

// Fills the picker for one unit and part. Each call replaces the earlier request, so a picker can
// be reused.
void GearPicker::Init(WorldEntity& unitEntity, GearPart part, const std::string& gearGuid) {
    _unitEid = unitEntity.id().Value;
    _part = part;
    _gearGuid = gearGuid;
    std::vector<std::int32_t> eids = FittingGearEids(Engine::ServicesOf(*this), unitEntity, part);
    // `eids` has to be read here, before it is moved into the grid below.
    if (gameObject() != nullptr) Show(EmptyText.Resolve(*gameObject()), eids.empty());
    if (GearCardSlotGrid* grid = Grid()) {
        grid->SetAllGearEid(std::move(eids));
        grid->ResetScrollPosition();
    }
}

// ---- the item widgets ----

namespace {
WorldEntity* InvenListener(Engine::ServiceSet* at) {
    World::WorldFacade* w = GearEnv::Of(at).world;
    return w != nullptr ? w->Context().worldListenerUIEntity() : nullptr;
}
}  // namespace

// The World may have been replaced or closed by now. The stored pointer is therefore first
// compared with the current listener entity, and is used only if the two are the same.
EquipCount::~EquipCount() {
    if (listened_ != nullptr && listened_ == InvenListener(Engine::ServicesOf(*this)) && listened_->isEnabled())
        listened_->RemoveWorldInvenAnyItemCountListener(this);
}

// Registers once. If no listener entity exists yet, the field stays null and a later call can
// still register.
void EquipCount::Awake() {
    if (listened_ == nullptr && (listened_ = InvenListener(Engine::ServicesOf(*this))) != nullptr)
        listened_->AddWorldInvenAnyItemCountListener(this);
}

// -1 stands for no entity, which OnWorldInvenAnyItemCount checks for. The id is stored before the
// count is read, because the read goes through it.
void EquipCount::SetEquipEntityEvent(WorldEntity* entity) {
    equipEid_ = entity != nullptr ? entity->id().Value : -1;
    OnSetEquipEntityEvent();
}

// Shows the count held now; later changes arrive through the listener. An entity without a count
// leaves the text as it was.
void EquipCount::OnSetEquipEntityEvent() {
    WorldEntity* e = Entity(Engine::ServicesOf(*this), equipEid_);
    if (e != nullptr && e->hasWorldInvenItemCount()) SetCount(e->worldInvenItemCount().Value);
}

// An item given as plain data has no held stack to count, so it shows as one.
void EquipCount::SetEquipDataEvent(const GameData::JsonObject::Item*) { SetCount(1); }

void EquipCount::SetCount(std::int32_t count) {
    if (gameObject() == nullptr) return;
    SetPlainText(Text.Resolve(*gameObject()), ZR::Text::Format(Format, {static_cast<double>(count)}));
}

// The event reports changes of every item, so those of other entities are dropped here.
void EquipCount::OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) {
    if (entity != nullptr && equipEid_ >= 0 && entity->id().Value == equipEid_) SetCount(value);
}

void EquipNameText::OnSetEquipDataEvent(const GameData::JsonObject::Item* item) {
    if (item == nullptr || gameObject() == nullptr) return;
    if (auto* text = Text.ResolveComponent<UI::LocalizedText>(*gameObject())) text->SetText(item->NameText());
}

// A null item keeps the picture already shown.
void EquipThumbnail::OnSetEquipDataEvent(const GameData::JsonObject::Item* item) {
    if (item != nullptr) SetThumbnail("EquipThumbnails/" + item->id);
}

// The old picture is destroyed first, so repeated calls do not stack images. If no image maker is
// set or the new image fails, the widget is left with no picture.
void EquipThumbnail::SetThumbnail(const std::string& path) {
    if (Engine::SceneObject* old = Thumbnail(); old != nullptr && old->parent() != nullptr) old->parent()->DestroyChild(*old);
    _thumbnail.reset();
    const GearEnv& env = GearEnv::Of(*this);
    if (!env.makeImage || gameObject() == nullptr) return;
    // Only a weak reference is kept, since the scene owns the image and may destroy it first.
    if (Engine::SceneObject* made = env.makeImage(path, *gameObject())) _thumbnail = made->Weak();
}

}  // namespace UI::Gear
