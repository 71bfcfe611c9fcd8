/*
 * Shows a long, sorted list of units as a scrolling grid that holds slots just for the rows the
 * viewport can see. The grid keeps unit ids in display order; a change to the list, the sort or
 * the scroll position leads to UpdateContent, which works out the visible index range, takes back
 * slots and cards outside it and fills the gaps from a slot pool and a card cache. Content size
 * has to be set before slots are placed, because their positions are computed from it. Mark lists
 * such as selected or joined units are borrowed from the caller by pointer. The sort menu keeps
 * its own type and order and reports user changes through events.
 */
#include "game/ui/cards/UnitCardSlotGrid.h"

#include <algorithm>
#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/CultureOrder.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/UISfxHelpers.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldServices.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/UIControls.h"

namespace UI::CardSlots {

using UI::UnitCard::UnitCard;

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool Usable(WorldEntity* e) { return e && e->isEnabled(); }

WorldEntity* UnitOfCard(UnitCard* card) { return card ? card->GetUnitEntity() : nullptr; }

// Without an event system the size falls back to 1280 by 720, so viewport conversions still have a
// screen to work with.
Engine::Vector2 ScreenSize(const CardEnv& env) {
    const Engine::EventSystem* events = env.events;
    return events ? events->screenSize : Engine::Vector2{1280, 720};
}

const GameData::JsonObject::Unit* UnitData(WorldEntity& e) { return e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr; }

// Both return a negative number when a belongs before b: Desc(5, 3) is -1, so the larger value
// comes first, while Asc(5, 3) is 1. Equal values give 0, which hands the decision to the next
// comparison in a chain.
int Desc(auto a, auto b) { return a > b ? -1 : a < b ? 1 : 0; }
int Asc(auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; }

// With no helper service, units tie on power and the next comparison in the chain decides.
int ComparePower(const CardEnv& env, WorldEntity& x, WorldEntity& y) {
    World::UnitHelperService* helper = env.unitHelper;
    if (!helper) return 0;
    return Desc(helper->GetUnitDefaultPower(x.id().Value), helper->GetUnitDefaultPower(y.id().Value));
}
// A unit without a follow level compares as level 0.
int CompareLevel(WorldEntity& x, WorldEntity& y) {
    const auto lx = x.hasWorldUnitFollowLevel() ? x.worldUnitFollowLevel().Value : 0;
    const auto ly = y.hasWorldUnitFollowLevel() ? y.worldUnitFollowLevel().Value : 0;
    return Desc(lx, ly);
}
int CompareGrade(WorldEntity& x, WorldEntity& y) {
    const auto* ux = UnitData(x);
    const auto* uy = UnitData(y);
    return Desc(ux ? ux->rarity : 0, uy ? uy->rarity : 0);
}
// Names in the current culture's text order.
int CompareName(const CardEnv& env, WorldEntity& x, WorldEntity& y) {
    // A unit without a data record compares as an empty name, so two such units tie here.
    const auto* ux = UnitData(x);
    const auto* uy = UnitData(y);
    return ZR::Text::CultureCompare(ux ? env.Text(ux->SkinNameTextID) : std::string(),
                                    uy ? env.Text(uy->SkinNameTextID) : std::string());
}
// The region is read just when the unit has a stat record; otherwise NULL_VAL stands in for it.
// The order follows the enum's numeric value, lowest first.
int CompareRegion(WorldEntity& x, WorldEntity& y) {
    const auto* ux = UnitData(x);
    const auto* uy = UnitData(y);
    auto region = [](const GameData::JsonObject::Unit* u) {
        return u && u->GetUnitStat() ? static_cast<std::int32_t>(u->Region()) : static_cast<std::int32_t>(GameEnums::Region::NULL_VAL);
    };
    return Asc(region(ux), region(uy));
}
// Unlike CompareName this is the plain string comparison of std::string, not culture order. It
// groups units of one family together, and the exact order between families follows the character
// codes.
int CompareFamilyName(const CardEnv& env, WorldEntity& x, WorldEntity& y) {
    const auto* ux = UnitData(x);
    const auto* uy = UnitData(y);
    return Asc(ux ? env.Text(ux->FamilyNameTextID()) : std::string(),
               uy ? env.Text(uy->FamilyNameTextID()) : std::string());
}

}  // namespace

// ---- slot ----

UnitCardSlot::UnitCardSlot(const UnitCardSlot& o)
    : Engine::Behaviour(o), Slot(o.Slot), PartyJoinedIcon(o.PartyJoinedIcon), Cover(o.Cover), CheckMark(o.CheckMark), BannedMark(o.BannedMark),
      AscendableMark(o.AscendableMark), LockIcon(o.LockIcon), HashtagPointBonusTag(o.HashtagPointBonusTag), JoinMark(o.JoinMark),
      DefenseUnitMark(o.DefenseUnitMark), UnselectableMark(o.UnselectableMark), BadgeDot(o.BadgeDot) {}

// The click listener captures this slot, and the card may live on after it in the grid's cache, so
// it has to be detached here or a later click would call into a destroyed slot.
UnitCardSlot::~UnitCardSlot() {
    if (UnitCard* card = GetUnitCard(); card && clickListener_) card->ClickEvent.RemoveListener(clickListener_);
}

// The raw card pointer is handed out just while the weak handle to its scene object is alive.
// Reading _unitCard directly could give a pointer to a card that was destroyed along with its
// object.
UnitCard* UnitCardSlot::GetUnitCard() const { return cardAlive_.expired() ? nullptr : _unitCard; }

// Puts a card into the slot: drops the link to the previous card, moves the new card under the
// holder, connects it to the slot's badge dot and starts listening for clicks. Passing null
// empties the slot and raises no event. The previous card is not returned or recycled here; a
// caller that wants it back calls UnsetUnitCard first.
void UnitCardSlot::SetUnitCard(GameEnums::PartyType partyType, UnitCard* card) {
    // This must come before _unitCard and cardAlive_ are overwritten, since GetUnitCard reads both
    // to find the previous card.
    if (UnitCard* previous = GetUnitCard(); previous && clickListener_) previous->ClickEvent.RemoveListener(clickListener_);
    clickListener_ = 0;
    _partyType = partyType;
    _unitCard = card;
    cardAlive_ = card ? card->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    if (!card) return;
    Engine::SceneObject& cardObject = *card->gameObject();
    cardObject.SetName("UnitCard");
    if (Engine::SceneObject* holder = gameObject() ? Slot.Resolve(*gameObject()) : nullptr) {
        // A card without a parent is not moved here; UpdateContent has already placed its cards
        // under the holder before calling this method.
        if (cardObject.parent() != holder && cardObject.parent()) cardObject.SetParent(*holder, false);
        cardObject.SetAsFirstSibling();
    }
    Engine::SceneObject* dot = gameObject() ? BadgeDot.Resolve(*gameObject()) : nullptr;
    // A slot is reused for different units, so a manually set count left by the previous card is
    // reset to zero.
    if (auto* badge = dot ? dot->GetComponent<UI::Badge::BadgeDot>() : nullptr; badge && badge->Manual) badge->SetManualNum(0);
    card->SetBadgeDotObject(dot);
    clickListener_ = card->ClickEvent.AddListener([this](UnitCard* c) { OnCardClick(c); });
    // Raised last, so a handler that asks the slot for its card already finds it in place with the
    // click listener attached.
    UnitCardSettedEvent.Invoke(this);
}

// Detaches the card and gives it to the caller, who then decides whether to cache or destroy it.
// The card's object stays where it is in the scene tree and the slot's marks are left as they
// were. The result is null for an empty slot or a card whose object is already gone.
UnitCard* UnitCardSlot::UnsetUnitCard() {
    UnitCard* card = GetUnitCard();
    if (card && clickListener_) card->ClickEvent.RemoveListener(clickListener_);
    clickListener_ = 0;
    _unitCard = nullptr;
    cardAlive_.reset();
    return card;
}

void UnitCardSlot::OnCardClick(UnitCard* card) {
    // A click handler may close the screen and destroy this slot. The weak handle is a local
    // variable, so it can still be checked after the event, and the method returns before touching
    // members of a slot that no longer exists.
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    UnitCardSlotClickEvent.Invoke(this);
    if (alive.expired()) return;
    // The touch sound is played just for units that are in none of the parties checked by the
    // grid's IsPartyJoined.
    if (!IsPartyJoined(card)) UI::UISfxPlayHelper::Play("UI_TOUCH");
}

void UnitCardSlot::SetSlotScale(float scale) {
    Engine::SceneObject* holder = gameObject() ? Slot.Resolve(*gameObject()) : nullptr;
    if (auto* rt = holder ? holder->GetComponent<Engine::RectTransform>() : nullptr) rt->localScale = {scale, scale};
}

// A mark that the slot's prefab does not provide resolves to null and is skipped, so the setters
// below work with slots that carry a subset of the marks.
void UnitCardSlot::SetMark(const Engine::ObjectRef& mark, bool on) {
    if (Engine::SceneObject* o = gameObject() ? mark.Resolve(*gameObject()) : nullptr) o->SetActive(on);
}

bool UnitCardSlot::IsMarkShown(const Engine::ObjectRef& mark) const {
    Engine::SceneObject* o = gameObject() ? mark.Resolve(*gameObject()) : nullptr;
    return o && o->activeSelf();
}

// The marks' own active flags are the state; there is no separate copy. The cover is on when at
// least one of the six marks listed is on. The banned mark, the party icon and the bonus tag do
// not count, so a slot with just a banned mark stays uncovered.
void UnitCardSlot::UpdateCoverState() {
    const bool cover = IsMarkShown(CheckMark) || IsMarkShown(LockIcon) || IsMarkShown(JoinMark) || IsMarkShown(DefenseUnitMark) ||
                       IsMarkShown(UnselectableMark) || IsMarkShown(AscendableMark);
    SetMark(Cover, cover);
}

void UnitCardSlot::ShowPartyJoinedIcon(bool show) { SetMark(PartyJoinedIcon, show); }
void UnitCardSlot::ShowHashtagPointBonusTag(bool show) { SetMark(HashtagPointBonusTag, show); }
// In this and the following setters the mark changes first, because UpdateCoverState reads the
// marks back. With check and join both on, turning check off keeps the cover, since join still
// asks for it.
void UnitCardSlot::SetActiveCheckMark(bool on) { SetMark(CheckMark, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveBannedMark(bool on) { SetMark(BannedMark, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveAscendableMark(bool on) { SetMark(AscendableMark, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveLockIcon(bool on) { SetMark(LockIcon, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveJoinMark(bool on) { SetMark(JoinMark, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveDefenseUnitMark(bool on) { SetMark(DefenseUnitMark, on), UpdateCoverState(); }
void UnitCardSlot::SetActiveUnselectableMark(bool on) { SetMark(UnselectableMark, on), UpdateCoverState(); }
bool UnitCardSlot::IsCheckMarkActive() const { return IsMarkShown(CheckMark); }
bool UnitCardSlot::IsLockIconActive() const { return IsMarkShown(LockIcon); }

// Looks through the user's parties rather than at the slot's own _partyType. An empty slot or a
// card without a unit counts as not joined.
bool UnitCardSlot::IsPartyJoined(UnitCard* card) const {
    WorldEntity* unit = UnitOfCard(card);
    return unit && UnitCardSlotGrid::IsPartyJoined(CardEnv::Of(*this), unit->id().Value);
}

// ---- grid ----

UnitCardSlotGrid::UnitCardSlotGrid() {
    RegisterSortChains();
    CustomPreSortComparisonFunc = [this](WorldEntity& x, WorldEntity& y) { return ComparePartyJoined(x, y); };
}

// Copies the settings and references and leaves the unit list, cells, pools and listener
// registrations at their defaults, so the new grid shares no slots or cards with the source. The
// comparisons are built again instead of copied, because their lambdas capture this and copies
// would go on reading the source grid. A pre-sort function that was replaced on the source is
// therefore not carried over.
UnitCardSlotGrid::UnitCardSlotGrid(const UnitCardSlotGrid& o)
    : Engine::Behaviour(o), _partyType(o._partyType), HoldTime(o.HoldTime), RectTransform(o.RectTransform), Viewport(o.Viewport),
      padding(o.padding), CellSize(o.CellSize), Spacing(o.Spacing), SlotGrid(o.SlotGrid), _unitCardSlotScale(o._unitCardSlotScale),
      sortAvailable(o.sortAvailable), IsInBoutiqueInven(o.IsInBoutiqueInven), slotTemplate(o.slotTemplate), cardTemplate(o.cardTemplate) {
    RegisterSortChains();
    CustomPreSortComparisonFunc = [this](WorldEntity& x, WorldEntity& y) { return ComparePartyJoined(x, y); };
}

// Both kinds of world listener hold a pointer to this grid, so they are taken off before it goes
// away.
UnitCardSlotGrid::~UnitCardSlotGrid() {
    SetActivePartyJoinedListener(false);
    if (destroyListening_)
        if (WorldContext* world = CardEnv::Of(*this).world)
            if (WorldEntity* ui = world->worldListenerUIEntity(); ui != nullptr && ui->hasWorldAnyUnitWillBeDestroyedListener())
                ui->RemoveWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
    // The slot objects may already have been destroyed, which would leave the raw pointers in
    // _cells dangling. The weak handle stored under the same index is checked before the slot is
    // used.
    for (auto& [index, slot] : _cells) {
        const auto it = _cellObjects.find(index);
        if (slot && it != _cellObjects.end() && !it->second.expired()) slot->UnsetUnitCard();
    }
}

// Maps a sort type to a chain of comparisons that Sort walks until one is not zero. Example for
// Level: two units at level 50 tie, so power decides, and 1200 comes before 900. Adding a sort
// type means adding a chain here, otherwise Sort leaves the order unchanged for it.
void UnitCardSlotGrid::RegisterSortChains() {
    const Comparison power = [this](WorldEntity& x, WorldEntity& y) { return ComparePower(CardEnv::Of(*this), x, y); };
    const Comparison level = [](WorldEntity& x, WorldEntity& y) { return CompareLevel(x, y); };
    const Comparison grade = [](WorldEntity& x, WorldEntity& y) { return CompareGrade(x, y); };
    const Comparison name = [this](WorldEntity& x, WorldEntity& y) { return CompareName(CardEnv::Of(*this), x, y); };
    const Comparison region = [](WorldEntity& x, WorldEntity& y) { return CompareRegion(x, y); };
    const Comparison family = [this](WorldEntity& x, WorldEntity& y) {
        return CompareFamilyName(CardEnv::Of(*this), x, y);
    };
    const Comparison acquire = [this](WorldEntity& x, WorldEntity& y) { return CompareAcquireTime(x, y); };
    _sortComparisons = {
        {SortType::Power, {grade, power, level, region, family, name}},
        {SortType::Level, {level, power, grade, name, acquire}},
        {SortType::Grade, {grade, power, level, name, acquire}},
        {SortType::Name, {name, power, level, grade, acquire}},
        {SortType::AcquireTime, {acquire, power, level, grade, name}},
    };
}

// Decides just when one of the two units is joined and the other is not. Normally joined units go
// to the end of the list; with IsInBoutiqueInven set they go to the front. It runs before the
// chosen sort chain, so it splits the list into two groups that are then sorted within themselves.
int UnitCardSlotGrid::ComparePartyJoined(WorldEntity& x, WorldEntity& y) const {
    const bool jx = Contains(*_joinedUnitEids, x.id().Value);
    const bool jy = Contains(*_joinedUnitEids, y.id().Value);
    if (jx == jy) return 0;
    const int joinedFirst = jx ? -1 : 1;
    return IsInBoutiqueInven ? joinedFirst : -joinedFirst;
}

// Among the comparisons in this file this is the one that follows _sortOrderType; the others have
// a fixed direction. Ascend puts the earliest date first, and a unit without a creation date
// compares as 0. It is also a tie-breaker in the Level, Grade and Name chains, so the order
// setting can matter there too.
int UnitCardSlotGrid::CompareAcquireTime(WorldEntity& x, WorldEntity& y) const {
    const double dx = x.hasWorldCreateDate() ? x.worldCreateDate().Value : 0.0;
    const double dy = y.hasWorldCreateDate() ? y.worldCreateDate().Value : 0.0;
    return _sortOrderType == SortOrderType::Ascend ? Asc(dx, dy) : Desc(dx, dy);
}

void UnitCardSlotGrid::Start() {
    // The flag keeps a second call from registering twice and tells the destructor whether there
    // is something to remove. It is set just after a listener was really added.
    if (!destroyListening_)
        if (WorldContext* world = CardEnv::Of(*this).world)
            if (WorldEntity* ui = world->worldListenerUIEntity()) {
                ui->AddWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
                destroyListening_ = true;
            }
}

// Rebuilds the grid after OnWorldAnyUnitWillBeDestroyed took ids out of the list. However many
// units go in one frame, the flag leads to a single rebuild.
void UnitCardSlotGrid::Update() {
    if (!_unitRemoved) return;
    _unitRemoved = false;
    OnSetUnitEntities();
}

// Notices scrolling by watching the grid's own position and refills the visible rows when it
// changes. The first call just records the position, because there is nothing to compare it with
// yet. An unchanged position returns early, so a still grid does no layout work per frame.
void UnitCardSlotGrid::LateUpdate() {
    if (!gameObject()) return;
    const Engine::Vector3 now = gameObject()->position();
    Engine::Vector2 anchored;
    if (auto* rt = gameObject()->GetComponent<Engine::RectTransform>()) anchored = rt->anchoredPosition;
    const Engine::Vector3 key{now.x + anchored.x, now.y + anchored.y, now.z};
    if (positionSeen_ && key == lastGridPosition_) return;
    const bool first = !positionSeen_;
    positionSeen_ = true;
    lastGridPosition_ = key;
    if (!first) UpdateContent();
}

// Stores ids instead of entity pointers; they are looked up again when sorting and filling, so a
// unit that has gone in the meantime simply is not found. Null entries are skipped. An empty list
// is valid and clears the grid, while before the first call UpdateContent does nothing at all.
void UnitCardSlotGrid::SetUnitEntities(const std::vector<WorldEntity*>& units) {
    _unitEids.clear();
    for (WorldEntity* u : units)
        if (u) _unitEids.push_back(u->id().Value);
    unitEidsSet_ = true;
    OnSetUnitEntities();
}

// The size comes first because slot placement reads the content's width, height and pivot. Sorting
// comes before filling so that cards are created for the units that end up in the visible range.
void UnitCardSlotGrid::OnSetUnitEntities() {
    UpdateContentSize();
    Sort();
    UpdateContent();
}

void UnitCardSlotGrid::SetSortType(SortType type) {
    _sortType = type;
    Sort();
    UpdateContent();
}
void UnitCardSlotGrid::SetSortOrderType(SortOrderType order) {
    _sortOrderType = order;
    Sort();
    UpdateContent();
}
void UnitCardSlotGrid::OnSetSortType(SortType type) { SetSortType(type); }
void UnitCardSlotGrid::OnSetSortOrderType(SortOrderType order) { SetSortOrderType(order); }

// Resolves the ids to entities, sorts those and writes the ids back. Ids that no longer resolve
// drop out of the list on the way. With sortAvailable off the caller's order is kept.
void UnitCardSlotGrid::Sort() {
    if (!sortAvailable) return;
    auto chain = _sortComparisons.find(_sortType);
    // A sort type without a chain keeps the order the list has.
    if (chain == _sortComparisons.end()) return;
    std::vector<WorldEntity*> units;
    for (std::int32_t id : _unitEids)
        if (WorldEntity* e = CardEnv::Of(*this).Entity(id)) units.push_back(e);
    const auto& comparisons = chain->second;
    // The sort is stable, so units that tie on the whole chain keep their earlier relative order
    // and do not swap places on repeated sorts. The comparator must be a strict ordering, which is
    // why a full tie returns false.
    std::stable_sort(units.begin(), units.end(), [&](WorldEntity* x, WorldEntity* y) {
        if (CustomPreSortComparisonFunc)
            if (const int r = CustomPreSortComparisonFunc(*x, *y); r != 0) return r < 0;
        for (const Comparison& c : comparisons)
            if (const int r = c(*x, *y); r != 0) return r < 0;
        return false;
    });
    _unitEids.clear();
    for (WorldEntity* e : units) _unitEids.push_back(e->id().Value);
}

Engine::RectTransform* UnitCardSlotGrid::ContentRect() const {
    return gameObject() ? RectTransform.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr;
}

Engine::SceneObject* UnitCardSlotGrid::SlotGridObject() const { return gameObject() ? SlotGrid.Resolve(*gameObject()) : nullptr; }

// Expresses the viewport's edges in the grid's local coordinates by going through screen space.
// Two opposite corners are enough to describe the rectangle. If a rect is absent or a conversion
// fails, the caller gets a default Corners value.
UnitCardSlotGrid::Corners UnitCardSlotGrid::ViewportInGrid() const {
    Corners out;
    auto* viewport = gameObject() ? Viewport.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr;
    auto* own = gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!viewport || !own) return out;
    const Engine::Vector2 screen = ScreenSize(CardEnv::Of(*this));
    Engine::Vector2 corners[4];
    viewport->GetWorldCorners(corners, screen);
    // Corners: bottom left, top left, top right, bottom right.
    const auto topLeft = own->ScreenToLocal(corners[1], screen);
    const auto bottomRight = own->ScreenToLocal(corners[3], screen);
    if (!topLeft || !bottomRight) return out;
    out.left = topLeft->x;
    out.top = topLeft->y;
    out.right = bottomRight->x;
    out.bottom = bottomRight->y;
    return out;
}

// Finds how many columns fit across the viewport. The last column needs no spacing after it, so
// one spacing is added to the width before dividing. Width 1000, padding 10 on both sides, cells
// 180 wide and spacing 20: (1000 - 20 + 20) / 200 = 5 columns.
std::int32_t UnitCardSlotGrid::GetCellCountX() const {
    const Corners v = ViewportInGrid();
    const float w = std::fabs(v.right - v.left);
    const float n = std::floor((w - static_cast<float>(padding.left) - static_cast<float>(padding.right) + Spacing.x) / (CellSize.x + Spacing.x));
    // Written as a negated test so that NaN, for example from zero divided by zero, also ends up
    // as 0 columns. The cap in the next line keeps the cast to int in range when the quotient is
    // huge or infinite.
    if (!(n > 0)) return 0;
    return n > 1e6f ? 1000000 : static_cast<std::int32_t>(n);
}

// Rounds up so that a partly filled last row counts: 11 units in 5 columns give (11 + 4) / 5 = 3
// rows. Zero columns means zero rows and avoids the division.
std::int32_t UnitCardSlotGrid::GetCellCountY() const {
    const std::int32_t columns = GetCellCountX();
    if (columns < 1) return 0;
    const auto count = static_cast<std::int32_t>(_unitEids.size());
    return (count + columns - 1) / columns;
}

void UnitCardSlotGrid::UpdateContentSize() {
    Engine::RectTransform* content = ContentRect();
    if (!content) return;
    // Anchoring and pivoting at the top centre makes the content grow downwards when rows are
    // added, so the first row stays in place.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    const auto columns = static_cast<float>(GetCellCountX());
    const auto rows = static_cast<float>(GetCellCountY());
    // The spacing after the last column and row is taken off again. With 5 columns of 180 plus 20
    // and 20 padding in total, the width is 5 * 200 - 20 + 20 = 1000.
    content->sizeDelta = {columns * (CellSize.x + Spacing.x) - Spacing.x + static_cast<float>(padding.left + padding.right),
                          rows * (CellSize.y + Spacing.y) - Spacing.y + static_cast<float>(padding.top + padding.bottom)};
}

// Turns a list index into the slot's position relative to the content's pivot, filling rows from
// left to right. Take index 7 with 5 columns, cells 180 by 200, spacing 20, padding 10, content
// width 1000 and centred pivots: row 1, column 2, x = 400 + 90 - 490 = 0 and y = -(220 + 10) - 100
// = -330. The slot pivot is learned in TakeSlot when a slot is created, so that has to happen
// first.
Engine::Vector3 UnitCardSlotGrid::SlotPosition(std::int32_t index, std::int32_t columns) const {
    if (columns < 1) return {};
    const std::int32_t r = index / columns;
    const std::int32_t c = index - r * columns;
    Engine::RectTransform* content = ContentRect();
    const float gridPivotX = content ? content->pivot.x : 0.5f;
    const float gridWidth = content ? content->width() : 0.0f;
    const float slotPivotX = slotPivot_.x, slotPivotY = slotPivot_.y;  // the slot template's pivot
    const float x = static_cast<float>(c) * (CellSize.x + Spacing.x) + slotPivotX * CellSize.x -
                    gridPivotX * (gridWidth - static_cast<float>(padding.left) - static_cast<float>(padding.right));
    const float y = -(static_cast<float>(r) * (CellSize.y + Spacing.y) + static_cast<float>(padding.top)) - slotPivotY * CellSize.y;
    return {x, y, 0};
}

// Prefers a pooled slot and creates one from the prefab when the pool has none left. Pool entries
// without a scene object are discarded. Returns null if the parent, the asset service, the prefab
// or its slot component is unavailable, and UpdateContent then leaves that index without a cell.
UnitCardSlot* UnitCardSlotGrid::TakeSlot() {
    while (!_unitCardSlotPool.empty()) {
        UnitCardSlot* slot = _unitCardSlotPool.back();
        _unitCardSlotPool.pop_back();
        if (slot && slot->gameObject()) {
            slot->gameObject()->SetActive(true);
            return slot;
        }
    }
    Engine::SceneObject* parent = SlotGridObject();
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!parent || !assets) return nullptr;
    auto prefab = assets->LoadAssetPrefabUI(slotTemplate);
    if (!prefab) return nullptr;
    Engine::SceneObject& object = prefab->CreateInst(*parent, false);
    auto* slot = object.GetComponent<UnitCardSlot>();
    if (!slot) {
        parent->DestroyChild(object);
        return nullptr;
    }
    if (auto* rt = object.GetComponent<Engine::RectTransform>()) {
        // Anchors the slot at its parent's top left; UpdateContent converts positions to match
        // this anchor, so the two have to change together.
        rt->anchorMin = rt->anchorMax = {0, 1};
        slotPivot_ = rt->pivot;
        rt->sizeDelta = CellSize;
    }
    slot->SetSlotScale(_unitCardSlotScale);
    // Connected once at creation. A pooled slot keeps these listeners, and adding them again on
    // reuse would make the grid's events fire twice.
    slot->UnitCardSlotClickEvent.AddListener([this](UnitCardSlot* s) { UnitCardSlotClickEvent.Invoke(s); });
    slot->UnitCardSettedEvent.AddListener([this](UnitCardSlot* s) { UnitCardSettedEvent.Invoke(s); });
    return slot;
}

// The slot should already have given up its card through UnsetUnitCard, since the pool hands it
// out again for a different index.
void UnitCardSlotGrid::ReturnSlot(UnitCardSlot* slot) {
    if (!slot) return;
    slot->gameObject()->SetActive(false);
    _unitCardSlotPool.push_back(slot);
}

// Returns a card for the unit, from the cache if one was kept under its guid. Taking a card
// removes its cache entry, so a card is either waiting in the cache or in use, not both. A cached
// card still has its unit and its listeners, which is why those are set up just for new cards. A
// unit without a guid gets a new card.
UnitCard* UnitCardSlotGrid::GetUnitCard(WorldEntity& unit) {
    const std::string guid = unit.hasWorldUnitGuid() ? unit.worldUnitGuid().Value : std::string();
    if (auto it = _unitCardCache.find(guid); !guid.empty() && it != _unitCardCache.end()) {
        UnitCard* card = it->second;
        _unitCardCache.erase(it);
        if (card && card->gameObject()) {
            card->gameObject()->SetActive(true);
            return card;
        }
    }
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    Engine::SceneObject* park = gameObject();
    if (!assets || !park) return nullptr;
    auto prefab = assets->LoadAssetPrefabUI(cardTemplate);
    if (!prefab) return nullptr;
    // A new card starts out under the grid itself; UpdateContent moves it into its slot.
    Engine::SceneObject& object = prefab->CreateInst(*park, false);
    auto* card = object.GetComponent<UnitCard>();
    if (!card) {
        park->DestroyChild(object);
        return nullptr;
    }
    card->SetUnitEntity(&unit);
    card->ClickEvent.AddListener([this](UnitCard* c) { UnitCardClickEvent.Invoke(c); });
    card->HoldEvent.AddListener([this](UnitCard* c, Position p) { UnitCardHoldEvent.Invoke(c, p); });
    card->PointerUpEvent.AddListener([this](UnitCard* c) { UnitCardPointerUpEvent.Invoke(c); });
    card->BeginDragEvent.AddListener([this](UnitCard* c, Position p) { UnitCardBeginDragEvent.Invoke(c, p); });
    card->HoldTime = HoldTime;
    card->SetIsActivePowerPanel(false);
    return card;
}

// Keeps the card for later if its unit will still be there, and destroys it otherwise. A unit that
// is disabled, about to be destroyed or without a guid could not be matched to the card again. The
// caller must have taken the card out of its slot first and must not use it afterwards.
void UnitCardSlotGrid::ReturnUnitCard(UnitCard* card) {
    if (!card || !card->gameObject()) return;
    Engine::SceneObject& object = *card->gameObject();
    WorldEntity* unit = card->GetUnitEntity();
    if (!Usable(unit) || unit->isWorldUnitWillBeDestroyed() || !unit->hasWorldUnitGuid()) {
        if (Engine::SceneObject* parent = object.parent()) parent->DestroyChild(object);
        return;
    }
    // The dot object belongs to the slot, which may soon show another unit, so a waiting card must
    // let go of it.
    card->SetBadgeDotObject(nullptr);
    object.SetActive(false);
    // Cached cards wait under the grid, not in a slot that may be reused for another unit.
    if (gameObject() && object.parent() != gameObject()) object.SetParent(*gameObject(), false);
    _unitCardCache[unit->worldUnitGuid().Value] = card;
}

// Brings slots and cards in line with the list and the scroll position in three passes: release
// cells outside the visible range, add slots for new indexes and take out cards that no longer
// match, then fill the empty slots. It can be called repeatedly; cells that already show the right
// unit are left alone.
void UnitCardSlotGrid::UpdateContent() {
    if (!unitEidsSet_) return;
    const Corners v = ViewportInGrid();
    const float pitch = CellSize.y + Spacing.y;
    const std::int32_t columns = GetCellCountX();
    const auto count = static_cast<std::int32_t>(_unitEids.size());
    std::int32_t start = 0, end = -1;
    // Turns the viewport edges into an index range, with edges above the content's top clamped to
    // 0. With a pitch of 220, top at -500, bottom at -1100, 5 columns and 40 units, the first row
    // is floor(2.27) = 2 and the end row is 5, so indexes 10 to 24 are shown. An empty list or
    // zero columns leaves end at -1, which releases the cells and stops.
    if (columns > 0 && pitch > 0) {
        const float firstRow = std::floor(std::fabs(std::min(v.top, 0.0f)) / pitch);
        const float endRow = std::ceil(std::fabs(std::min(v.bottom, 0.0f)) / pitch);
        const auto first = static_cast<std::int32_t>(std::min(firstRow, 1e6f));
        const auto last = static_cast<std::int32_t>(std::min(endRow, 1e6f));
        start = first * columns;
        end = std::min(last * columns - 1, count - 1);
    }
    // Occupied indexes outside the window go back.
    std::vector<std::int32_t> keys;
    // The indexes are copied first because the loop below erases from _cells, which must not
    // happen while iterating over it.
    for (const auto& [index, slot] : _cells) keys.push_back(index);
    for (std::int32_t index : keys) {
        if (index >= start && index <= end) continue;
        UnitCardSlot* slot = _cells[index];
        if (UnitCard* card = slot ? slot->UnsetUnitCard() : nullptr) ReturnUnitCard(card);
        ReturnSlot(slot);
        _cells.erase(index);
        _cellObjects.erase(index);
    }
    if (start > end) return;
    for (std::int32_t i = start; i <= end; ++i) {
        auto it = _cells.find(i);
        if (it != _cells.end()) {
            UnitCardSlot* slot = it->second;
            UnitCard* card = slot->GetUnitCard();
            WorldEntity* unit = UnitOfCard(card);
            // After a sort or a removal, the same index may stand for another unit. The old card
            // goes back to the cache now, so the next pass can find it again if its unit moved to
            // another visible index.
            if (card && (!Usable(unit) || unit->id().Value != _unitEids[static_cast<std::size_t>(i)])) ReturnUnitCard(slot->UnsetUnitCard());
        } else if (UnitCardSlot* slot = TakeSlot()) {
            const Engine::Vector3 local = SlotPosition(i, columns);
            // The slot is anchored at the content's top left; its local position is measured
            // from the content's pivot, so the anchor's offset from the pivot comes off.
            Engine::RectTransform* content = ContentRect();
            // For the sample slot at index 7, x = 0 with a centred pivot and a width of 1000
            // becomes 500 from the left edge. With the pivot at the top, y needs no shift.
            const float pivotOffsetX = content ? content->pivot.x * content->width() : 0.0f;
            const float pivotOffsetY = content ? (1.0f - content->pivot.y) * content->height() : 0.0f;
            if (auto* rt = slot->gameObject()->GetComponent<Engine::RectTransform>()) rt->anchoredPosition = {local.x + pivotOffsetX, local.y - pivotOffsetY};
            slot->gameObject()->SetLocalPosition({0, 0, 0});
            _cells[i] = slot;
            _cellObjects[i] = slot->gameObject()->Weak();
        }
    }
    // Runs after the whole range has been checked, so cards released at later indexes are already
    // in the cache and need not be created again.
    for (std::int32_t i = start; i <= end; ++i) {
        auto it = _cells.find(i);
        if (it == _cells.end() || it->second->GetUnitCard()) continue;
        UnitCardSlot* slot = it->second;
        const std::int32_t eid = _unitEids[static_cast<std::size_t>(i)];
        WorldEntity* unit = CardEnv::Of(*this).Entity(eid);
        // The slot stays empty in this case and is tried again on the next UpdateContent.
        if (!Usable(unit)) continue;
        UnitCard* card = GetUnitCard(*unit);
        if (!card) continue;
        // Done before SetUnitCard so that its event finds the card already under the holder. It
        // also covers a card without a parent, which SetUnitCard would leave where it is.
        if (Engine::SceneObject* holder = slot->Slot.Resolve(*slot->gameObject()); holder && card->gameObject()->parent() != holder)
            card->gameObject()->SetParent(*holder, false);
        slot->SetUnitCard(_partyType, card);
        card->SetEnableBadgeDot(_isBadgeDotEnabled);
        // The slot may still carry marks from the unit it showed before, so these are set to on or
        // off explicitly instead of just being switched on.
        slot->ShowPartyJoinedIcon(_showPartyJoinedIconCheckMark && IsPartyJoined(CardEnv::Of(*this), eid));
        slot->SetActiveCheckMark(Contains(*_selectedUnitEids, eid));
        slot->SetActiveJoinMark(Contains(*_joinedUnitEids, eid));
        slot->SetActiveDefenseUnitMark(Contains(*_defenseUnitEids, eid));
        slot->SetActiveUnselectableMark(Contains(*_unselectableUnitEids, eid));
        slot->SetActiveAscendableMark(Contains(*_ascendableUnitEids, eid));
        slot->SetActiveBannedMark(Contains(*_bannedUnitEids, eid));
        // A pooled slot misses scale changes made while it was waiting, so the current scale is
        // applied again here.
        slot->SetSlotScale(_unitCardSlotScale);
    }
}

// Applies one kind of mark to the slots currently in use, with the setter passed as a member
// pointer. Slots without a unit get the mark turned off. Units scrolled out of view need nothing
// here, since UpdateContent sets the marks when their card comes in.
void UnitCardSlotGrid::RefreshMarks(const std::vector<std::int32_t>& list, void (UnitCardSlot::*set)(bool)) {
    for (auto& [index, slot] : _cells) {
        WorldEntity* unit = UnitOfCard(slot->GetUnitCard());
        (slot->*set)(unit && Contains(list, unit->id().Value));
    }
}

// Keeps the address of the caller's list, not a copy, so that list must outlive its use by this
// grid; a temporary would leave a dangling pointer. The same goes for the other setters of id
// lists below. Joined units also affect the pre-sort, but this call just updates marks; the order
// changes at the next Sort.
void UnitCardSlotGrid::SetJoinedUnit(const std::vector<std::int32_t>& eids) {
    _joinedUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveJoinMark);
}
void UnitCardSlotGrid::SetAscendableUnit(const std::vector<std::int32_t>& eids) {
    _ascendableUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveAscendableMark);
}
void UnitCardSlotGrid::SetDefenseUnit(const std::vector<std::int32_t>& eids) {
    _defenseUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveDefenseUnitMark);
}
void UnitCardSlotGrid::SetUnselectableUnit(const std::vector<std::int32_t>& eids) {
    _unselectableUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveUnselectableMark);
}

// Takes a non-const reference because SelectUnit and DeselectUnit edit the caller's own vector.
// The caller therefore sees the current selection in its list without asking the grid.
void UnitCardSlotGrid::SetSelectedUnitEids(std::vector<std::int32_t>& eids) {
    _selectedUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveCheckMark);
}

// An id that is already selected is ignored, so the list gains no duplicates and one DeselectUnit
// is enough to undo this.
void UnitCardSlotGrid::SelectUnit(std::int32_t eid) {
    if (Contains(*_selectedUnitEids, eid)) return;
    _selectedUnitEids->push_back(eid);
    RefreshMarks(*_selectedUnitEids, &UnitCardSlot::SetActiveCheckMark);
}

// An id that is not selected is ignored; the check also guarantees that find gives a valid
// iterator to erase.
void UnitCardSlotGrid::DeselectUnit(std::int32_t eid) {
    if (!Contains(*_selectedUnitEids, eid)) return;
    _selectedUnitEids->erase(std::find(_selectedUnitEids->begin(), _selectedUnitEids->end(), eid));
    RefreshMarks(*_selectedUnitEids, &UnitCardSlot::SetActiveCheckMark);
}

void UnitCardSlotGrid::SetBannedUnitEids(std::vector<std::int32_t>& eids) {
    _bannedUnitEids = &eids;
    RefreshMarks(eids, &UnitCardSlot::SetActiveBannedMark);
}

// Adds the id to the caller's banned list, with a repeated id ignored, and updates the visible
// marks.
void UnitCardSlotGrid::BannUnit(std::int32_t eid) {
    if (Contains(*_bannedUnitEids, eid)) return;
    _bannedUnitEids->push_back(eid);
    RefreshMarks(*_bannedUnitEids, &UnitCardSlot::SetActiveBannedMark);
}

// True if the unit is in one of the four party types listed; other types do not count. Party names
// come from the enum's text form. A party that does not exist or has no unit list is skipped, and
// without the service the answer is false.
bool UnitCardSlotGrid::IsPartyJoined(const CardEnv& env, std::int32_t unitEid) {
    World::IWorldInstService* inst = env.inst;
    if (!inst) return false;
    for (const GameEnums::PartyType type :
         {GameEnums::PartyType::Default, GameEnums::PartyType::Arena, GameEnums::PartyType::Defense, GameEnums::PartyType::Room}) {
        WorldEntity* party = inst->GetUserParty(ZR::EnumToString(type));
        if (party && party->hasWorldPartyUnitEids() && Contains(party->worldPartyUnitEids().Value, unitEid)) return true;
    }
    return false;
}

// Updates the icons already on screen at once and stores the choice for cards that UpdateContent
// adds later. Listening for party changes is tied to the same switch, since it is not needed while
// the icons are hidden.
void UnitCardSlotGrid::SetShowPartyJoinedIconCheckMark(bool show) {
    _showPartyJoinedIconCheckMark = show;
    for (auto& [index, slot] : _cells) {
        WorldEntity* unit = UnitOfCard(slot->GetUnitCard());
        slot->ShowPartyJoinedIcon(show && unit && IsPartyJoined(CardEnv::Of(*this), unit->id().Value));
    }
    SetActivePartyJoinedListener(show);
}

// Repeating the current state does nothing, so a party does not get this listener twice. Old
// registrations are removed before new ones are made, and the parties are remembered so that
// switching off reaches exactly those that were switched on.
void UnitCardSlotGrid::SetActivePartyJoinedListener(bool on) {
    if (on == _isActivePartyJoinedListener) return;
    _isActivePartyJoinedListener = on;
    for (WorldEntity* party : partyListened_)
        if (Usable(party)) party->RemoveWorldPartyUnitEidsListener(static_cast<IWorldPartyUnitEidsListener*>(this));
    partyListened_.clear();
    if (!on) return;
    World::IWorldInstService* inst = CardEnv::Of(*this).inst;
    if (!inst) return;
    for (const GameEnums::PartyType type : ZR::EnumValues<GameEnums::PartyType>()) {
        if (type == GameEnums::PartyType::MainBattle) continue;
        if (WorldEntity* party = inst->GetUserParty(ZR::EnumToString(type))) {
            party->AddWorldPartyUnitEidsListener(static_cast<IWorldPartyUnitEidsListener*>(this));
            partyListened_.push_back(party);
        }
    }
}

void UnitCardSlotGrid::OnWorldPartyUnitEids(WorldEntity*, const std::vector<int32_t>&) { UpdateContent(); }

// Takes the id out of the list at once but leaves the cards for the next Update, so nothing is
// rebuilt in the middle of the world's destroy notification. Units that are not in this grid are
// ignored.
void UnitCardSlotGrid::OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) {
    if (!entity) return;
    auto it = std::find(_unitEids.begin(), _unitEids.end(), entity->id().Value);
    if (it == _unitEids.end()) return;
    _unitEids.erase(it);
    _unitRemoved = true;
}

// Rescales the slots in use. Pooled ones catch up when UpdateContent gives them a card, and new
// ones get the scale in TakeSlot.
void UnitCardSlotGrid::SetUnitCardSlotScale(float scale) {
    _unitCardSlotScale = scale;
    for (auto& [index, slot] : _cells) slot->SetSlotScale(scale);
}

void UnitCardSlotGrid::ResetScrollPosition() {
    if (Engine::SceneObject* g = SlotGridObject()) g->SetLocalPosition({0, 0, 0});
}

// Scrolls so that the unit's row sits at the top of the viewport with one spacing above it. With a
// pitch of 220, top padding 10, spacing 20 and 5 columns, index 12 is in row 2 and the offset is
// 440 + 10 - 20 = 430. An id that is not in the list leaves the position unchanged.
void UnitCardSlotGrid::FocusUnitCard(std::int32_t eid) {
    auto it = std::find(_unitEids.begin(), _unitEids.end(), eid);
    if (it == _unitEids.end()) return;
    const auto index = static_cast<std::int32_t>(it - _unitEids.begin());
    const std::int32_t columns = GetCellCountX();
    const std::int32_t row = columns > 0 ? index / columns : 0;
    float target = static_cast<float>(row) * (CellSize.y + Spacing.y) + static_cast<float>(padding.top) - Spacing.y;
    const Corners v = ViewportInGrid();
    const float h = std::fabs(v.top - v.bottom);
    Engine::RectTransform* content = ContentRect();
    const float d = content ? content->height() : 0.0f;
    // Near the end of the list the offset is limited so that the content's bottom meets the
    // viewport's bottom: height 1760, viewport 600 and target 1530 give 1160. If the content is
    // shorter than the viewport this turns negative, and the next line brings it back to 0.
    if (d - target < h) target = d - h;
    if (target < 0) target = 0;
    if (Engine::SceneObject* g = SlotGridObject()) g->SetLocalPosition({g->localPosition().x, target, 0});
    UpdateContent();
}

// Returns the cards currently placed in slots, not one for every unit in the list. The pointers
// are good until the next content update, which may cache or destroy cards.
std::vector<UnitCard*> UnitCardSlotGrid::GetUnitCards() const {
    std::vector<UnitCard*> out;
    for (const auto& [index, slot] : _cells)
        if (UnitCard* c = slot->GetUnitCard()) out.push_back(c);
    return out;
}

// ---- sort menu ----

void SortMenu::Awake() {
    // Prepares the labels before the caption is shown, because ShowDropdownLabel ignores an index
    // beyond them. Labels share their index with AllSortType, and that index is also what the list
    // rows report. A negative SortTypeIndex leaves the caption as it is.
    sortOrderType = SortOrderType::Ascend;
    labels_.clear();
    for (const SortTypeTuple& t : AllSortType) labels_.push_back(CardEnv::Of(*this).Text(t.Item2));
    ShowOrderImages();
    if (SortTypeIndex >= 0) ShowDropdownLabel(static_cast<std::size_t>(SortTypeIndex));
}

void SortMenu::Start() {
    // The flag prevents a second set of click listeners, which would toggle the order or the list
    // twice per click.
    if (bound_ || !gameObject()) return;
    bound_ = true;
    // The order button is the kit's sort-order button (its click plays the select sound) or a
    // plain button.
    ScreenSteps::OnClick(SortOrderButton.Resolve(*gameObject()), [this] { OnClickSortOrderButton(); });
    if (auto* b = SortTypeDropdown.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([this] {
            OnClickSortTypeButtonEvent();
            ShowList(!IsListShown());
        });
}

// The dropdown's caption: its "Text" child (the option list below it has texts of its own).
void SortMenu::ShowDropdownLabel(std::size_t index) {
    if (index >= labels_.size() || !gameObject()) return;
    Engine::SceneObject* d = SortTypeDropdown.Resolve(*gameObject());
    if (!d) return;
    Engine::Text* text = nullptr;
    // Falls back to a text on the dropdown object itself when there is no caption child.
    if (Engine::SceneObject* caption = d->Find("Text")) text = caption->GetComponent<Engine::Text>();
    if (!text) text = d->GetComponent<Engine::Text>();
    if (text) text->text = labels_[index];
}

Engine::SceneObject* SortMenu::ListObject() const {
    if (!gameObject()) return nullptr;
    Engine::SceneObject* d = SortTypeDropdown.Resolve(*gameObject());
    return d ? d->Find("Template") : nullptr;
}

bool SortMenu::IsListShown() const {
    const Engine::SceneObject* list = ListObject();
    return list && list->activeSelf();
}

// One row per offered type, made from the list's "Item" row, stacked from the top; the row of
// the current type carries its check mark. The list draws above the screen it opens on.
void SortMenu::BuildList(Engine::SceneObject& list) {
    Engine::SceneObject* item = list.Find("Item");
    if (!item) return;
    // The list is rebuilt on each opening, so the rows of the previous one are removed first. Weak
    // handles skip rows that were already destroyed.
    for (const auto& weak : listItems_)
        if (auto row = weak.lock()) list.DestroyChild(*row);
    listItems_.clear();
    const auto* itemRect = item->GetComponent<Engine::RectTransform>();
    const float height = itemRect ? itemRect->sizeDelta.y : 32.0f;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        Engine::SceneObject& row = Engine::Instantiate(*item, list, false);
        row.SetName("Item " + std::to_string(i) + ": " + labels_[i]);
        // Rows go downwards by their height: with 32, row 2 sits at -64, and five rows make the
        // list 160 high below.
        if (auto* rect = row.GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, -height * static_cast<float>(i)};
        if (Engine::SceneObject* label = row.Find("Label"))
            if (auto* text = label->GetComponent<Engine::Text>()) text->text = labels_[i];
        if (Engine::SceneObject* check = row.Find("Checkmark")) check->SetActive(static_cast<std::int32_t>(i) == SortTypeIndex);
        // The listener needs its own copy of the index, because the loop variable is gone by the
        // time the row is clicked.
        const auto index = static_cast<std::int32_t>(i);
        if (auto* button = row.GetComponent<Engine::Button>()) button->onClick.AddListener([this, index] { PickFromList(index); });
        // The copied row takes over the active state of the template row, so it is switched on
        // explicitly.
        row.SetActive(true);
        listItems_.push_back(row.Weak());
    }
    if (auto* rect = list.GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = height * static_cast<float>(labels_.size());
    // Walks up to the nearest enclosing canvas and stops there, then places the list one step
    // above the canvas that does its sorting.
    if (auto* canvas = list.GetComponent<Engine::Canvas>())
        for (const Engine::SceneObject* up = list.parent(); up; up = up->parent())
            if (const auto* outer = up->GetComponent<Engine::Canvas>()) {
                if (const Engine::Canvas* sorting = outer->SortingCanvas()) canvas->sortingOrder = sorting->sortingOrder + 1;
                break;
            }
}

void SortMenu::ShowList(bool show) {
    Engine::SceneObject* list = ListObject();
    if (!list || list->activeSelf() == show) return;
    // Built while still hidden, so the list appears with its rows and check mark up to date. A
    // request for the state it already has returns before this.
    if (show) BuildList(*list);
    list->SetActive(show);
}

// Closes the list before the change is reported, so handlers of the change event run with the list
// already hidden.
void SortMenu::PickFromList(std::int32_t index) {
    ShowList(false);
    OnSortTypeChanged(index);
}

// An index outside AllSortType, such as a negative one for no choice, falls back to AcquireTime.
SortType SortMenu::GetSortType() const {
    if (SortTypeIndex < 0 || static_cast<std::size_t>(SortTypeIndex) >= AllSortType.size()) return SortType::AcquireTime;
    return AllSortType[static_cast<std::size_t>(SortTypeIndex)].Item1;
}

// Sets the choice and caption without raising the event, so code that already knows the type can
// update the menu without being called back. A type that the menu does not offer changes nothing.
void SortMenu::SetSortTypeWithoutNotify(SortType type) {
    for (std::size_t i = 0; i < AllSortType.size(); ++i)
        if (AllSortType[i].Item1 == type) {
            SortTypeIndex = static_cast<std::int32_t>(i);
            ShowDropdownLabel(i);
            return;
        }
}

void SortMenu::ShowOrderImages() {
    if (!gameObject()) return;
    if (Engine::SceneObject* a = SortOrderAscendImage.Resolve(*gameObject())) a->SetActive(sortOrderType == SortOrderType::Ascend);
    if (Engine::SceneObject* d = SortOrderDescendImage.Resolve(*gameObject())) d->SetActive(sortOrderType == SortOrderType::Descend);
}

void SortMenu::SetSortOrderTypeWithoutNotify(SortOrderType order) {
    sortOrderType = order;
    ShowOrderImages();
}

void SortMenu::OnSortTypeChanged(std::int32_t index) { SetSortTypeIndex(index); }

void SortMenu::SetSortTypeIndex(std::int32_t index) {
    // Picking the current row again raises no event, so listeners do not sort again for nothing.
    if (index == SortTypeIndex) return;
    if (index < 0 || static_cast<std::size_t>(index) >= AllSortType.size()) return;  // no such entry
    SortTypeIndex = index;
    SetSortTypeWithoutNotify(AllSortType[static_cast<std::size_t>(index)].Item1);
    // SetSortTypeWithoutNotify searches by type and stops at the first match. If two entries
    // shared a type it would move the index to the earlier one, so the chosen index is put back
    // before the event.
    SortTypeIndex = index;
    SortTypeChangedEvent.Invoke(AllSortType[static_cast<std::size_t>(index)].Item1);
}

void SortMenu::OnClickSortOrderButton() {
    sortOrderType = sortOrderType == SortOrderType::Ascend ? SortOrderType::Descend : SortOrderType::Ascend;
    // The images are updated before the event, so handlers see a menu that already matches the new
    // order.
    ShowOrderImages();
    SortOrderTypeChangedEvent.Invoke(sortOrderType);
}

// Unlike SetSortOrderTypeWithoutNotify this raises the change event. With two orders, a differing
// request is reached by one toggle, so it reuses the button's path.
void SortMenu::SetSortOrderType(SortOrderType order) {
    if (order == sortOrderType) return;
    OnClickSortOrderButton();
}

void SortMenu::OnClickSortTypeButtonEvent() { UI::UISfxPlayHelper::Play("UI_SELECT"); }

}  // namespace UI::CardSlots
