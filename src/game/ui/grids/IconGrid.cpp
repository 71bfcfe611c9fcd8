/*
 * Keeps a scrolling grid filled with just the slots its viewport can show. LateUpdate compares the
 * grid's placement with the last one seen and runs UpdateContent on a change; that pass turns the
 * viewport's corners into an index range, gives back slots outside it or out of date, and builds
 * the missing ones. Column and row counts, content size and slot positions all derive from
 * GetIconSlotCount, so they stay in step. The built slots live in _iconSlots, keyed by entry
 * index. After the entry count changes, UpdateContentSize has to run before UpdateContent, because
 * the range is read against the resized rect.
 */
#include "game/ui/grids/IconGrid.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "game/base/Log.h"
#include "game/ui/framework/RectPlacement.h"
#include "platform/engine/RectLayout.h"

namespace UI::IconGrids {
namespace {

// A float count as a whole number: NaN and negatives give 0, huge values the largest int.
std::int64_t ToCount(float v) {
    // Written as a negated comparison because comparisons with NaN are false; v <= 0 would let NaN
    // through to the cast.
    if (!(v > 0)) return 0;
    // As a float this limit is 2147483648, one above the largest int, so the cast below sees only
    // values that fit.
    if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(v);
}

// Narrows by saturating instead of wrapping, so an oversized count cannot turn negative.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Copies only the template settings. The copy starts with no slots, a clear hold flag, no
// listeners and no direct IconSlotPool, so it finds its own pool through IconSlotPoolObject
// relative to its own object.
IconGrid::IconGrid(const IconGrid& o)
    : Engine::Behaviour(o),
      Viewport(o.Viewport),
      Padding(o.Padding),
      IconSlotSize(o.IconSlotSize),
      Spacing(o.Spacing),
      IconSlotPoolObject(o.IconSlotPoolObject),
      FillEmptyIconSlot(o.FillEmptyIconSlot),
      _fixedDimension(o._fixedDimension) {}

// Slots cannot be given back from here: the subclass part is already destroyed, so a virtual call
// such as ReturnIcon would reach the base version. The owner therefore calls CleanUp first.
// _cleanedUp starts out true, so a grid that was neither awakened nor started goes quietly.
IconGrid::~IconGrid() {
    // Logged, not thrown: an exception leaving a destructor would end the program.
    if (_cleanedUp) return;
    const Engine::SceneObject* go = gameObject();
    const std::string name = go ? go->name() : std::string("IconGrid");
    const std::string path = go ? go->Path() : name;
    ZR::Log::Error(name + " (in " + path + "): CleanUp() not called before destroyed. (Icons not returned to pool.)");
}

Engine::RectTransform* IconGrid::RectTransform() const {
    return gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
}

Engine::RectTransform* IconGrid::ViewportRect() const {
    return gameObject() ? Viewport.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr;
}

IIconGridSlotPool* IconGrid::SlotPool() {
    // A pool set directly wins. Otherwise the first component on the named object that implements
    // the interface is used and remembered, so later calls skip the lookup; a failed lookup is
    // tried again on the next call.
    if (!IconSlotPool && IconSlotPoolObject.set && gameObject())
        if (Engine::SceneObject* o = IconSlotPoolObject.Resolve(*gameObject()))
            for (const auto& c : o->components())
                if (auto* pool = dynamic_cast<IIconGridSlotPool*>(c.get())) {
                    IconSlotPool = pool;
                    break;
                }
    return IconSlotPool;
}

void IconGrid::Awake() {
    // An inactive grid stays marked as cleaned up until Start runs, so destroying it before then
    // logs no error.
    if (gameObject() && gameObject()->activeInHierarchy()) _cleanedUp = false;
}

void IconGrid::Start() { _cleanedUp = false; }

std::pair<std::int32_t, std::int32_t> IconGrid::GetIconSlotCount() const {
    // One spacing is added to the room because n slots have only n - 1 gaps between them. With a
    // viewport 450 wide, slots of 100, spacing 10 and no padding, floor(460 / 110) gives 4
    // columns, and 10 entries then need ceil(10 / 4) = 3 rows. Height-fixed grids do the same with
    // the axes swapped.
    const Engine::Vector2 view = GetViewportSize();
    const std::int32_t n = std::max(GetTotalIconCount(), 0);
    const float W = IconSlotSize.x, H = IconSlotSize.y, sx = Spacing.x, sy = Spacing.y;
    if (_fixedDimension == FixableDimension::Width) {
        // Summed in 64 bits, since two large int paddings could overflow before the conversion to
        // float.
        const float lr = static_cast<float>(static_cast<std::int64_t>(Padding.left) + Padding.right);
        // The minimum of one also protects the divisions by this count, here and in the position
        // code.
        const std::int32_t columns = std::max<std::int32_t>(1, Clamp32(ToCount(std::floor((sx + view.x - lr) / (sx + W)))));
        const std::int32_t rows = Clamp32(ToCount(std::ceil(static_cast<float>(n) / static_cast<float>(columns))));
        return {columns, rows};
    }
    const float tb = static_cast<float>(static_cast<std::int64_t>(Padding.top) + Padding.bottom);
    const std::int32_t rows = std::max<std::int32_t>(1, Clamp32(ToCount(std::floor((sy + view.y - tb) / (sy + H)))));
    const std::int32_t columns = Clamp32(ToCount(std::ceil(static_cast<float>(n) / static_cast<float>(rows))));
    return {columns, rows};
}

Engine::Vector2 IconGrid::GetViewportSize() const {
    const Engine::RectTransform* self = RectTransform();
    const Engine::RectTransform* view = ViewportRect();
    if (!self || !view) return {};
    // Two opposite corners of the viewport are brought into the grid's space, so any scale between
    // the two objects is already accounted for. The absolute differences make the result
    // independent of which corner has the larger coordinate.
    Engine::Vector2 c[4];
    Place::Corners(*view, c);
    const Engine::Vector2 a = Place::ToLocal(*self, c[1]);
    const Engine::Vector2 b = Place::ToLocal(*self, c[3]);
    return {std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

void IconGrid::UpdateContentSize() {
    Engine::RectTransform* rt = RectTransform();
    if (!rt) return;
    // The inverse of the count formula: each slot brings its gap and the surplus last gap is taken
    // off. Four columns of 100 with spacing 10 give 110 * 4 - 10 = 430, plus the padding.
    const auto [columns, rows] = GetIconSlotCount();
    const float W = IconSlotSize.x, H = IconSlotSize.y, sx = Spacing.x, sy = Spacing.y;
    const float width = (W + sx) * static_cast<float>(columns) - sx + static_cast<float>(Padding.left) + static_cast<float>(Padding.right);
    const float height = (H + sy) * static_cast<float>(rows) - sy + static_cast<float>(Padding.top) + static_cast<float>(Padding.bottom);
    // Width-fixed content hangs from the middle of its top edge and height-fixed content from the
    // middle of its left edge, so it grows downwards or to the right. The position and range
    // formulas rely on these pivots.
    const Engine::Vector2 anchor = _fixedDimension == FixableDimension::Width ? Engine::Vector2{0.5f, 1.0f} : Engine::Vector2{0.0f, 0.5f};
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->sizeDelta = {width, height};
    // Built slots are placed again because their positions depend on the size and pivot just set.
    for (auto& [index, slot] : _iconSlots) PlaceIconSlot(index, *slot);
}

Engine::Vector2 IconGrid::GetIconSlotLocalPosition(std::int32_t i) const {
    const Engine::RectTransform* rt = RectTransform();
    if (!rt) return {};
    const auto [columns, rows] = GetIconSlotCount();
    const Engine::Vector2 S = rt->size(), P = rt->pivot;
    const float W = IconSlotSize.x, H = IconSlotSize.y, sx = Spacing.x, sy = Spacing.y;
    const float L = static_cast<float>(Padding.left), R = static_cast<float>(Padding.right);
    const float T = static_cast<float>(Padding.top);
    if (_fixedDimension == FixableDimension::Width) {
        // Row-major order: with 4 columns, entry 6 lands in row 1, column 2.
        const std::int32_t row = i / columns;
        const std::int32_t col = i - row * columns;
        // Columns start at the left of the padded width, shifted by the pivot. With an inner width
        // of 430 and a pivot of 0.5, column 0 starts at -215 and column 1 at -105. The y below is
        // counted down from zero, which matches the top edge because UpdateContentSize puts the
        // pivot there.
        const float x = static_cast<float>(col) * (W + sx) - (S.x - (L + R)) * P.x;
        const float y = -(static_cast<float>(row) * (H + sy) + T);
        return {x, y};
    }
    // Column-major order: with 3 rows, entry 7 lands in column 2, row 1.
    const std::int32_t col = rows > 0 ? i / rows : 0;
    const std::int32_t row = i - col * rows;
    const float x = static_cast<float>(col) * (W + sx) + L - (S.x - (L + R)) * P.x;
    // Row 0 starts the top margin below the rect's top edge (mends a placement that took the
    // top margin three times and set every row of a height-fixed grid that much too low).
    const float y = S.y * (1.0f - P.y) - T - static_cast<float>(row) * (H + sy);
    return {x, y};
}

void IconGrid::PlaceIconSlot(std::int32_t iconIndex, IIconGridSlot& iconSlot) { PlaceIconSlotBase(iconIndex, iconSlot); }

// Sets the slot's anchors first and its local position last, since changing anchors afterwards
// could move it again. A slot without a rect transform is placed as if its pivot were its centre.
void IconGrid::PlaceIconSlotBase(std::int32_t iconIndex, IIconGridSlot& iconSlot) {
    Engine::RectTransform* rt = RectTransform();
    Engine::SceneObject* go = iconSlot.GetIconSlotTF();
    if (!rt || !go) return;
    Engine::Vector2 slotPivot{0.5f, 0.5f};
    if (Engine::RectTransform* srt = iconSlot.GetIconSlotRT()) {
        // Local positions are taken from the grid's pivot.
        srt->anchorMin = rt->pivot;
        srt->anchorMax = rt->pivot;
        srt->anchoredPosition = {};
        slotPivot = srt->pivot;
    }
    const float W = IconSlotSize.x, H = IconSlotSize.y, sx = Spacing.x, sy = Spacing.y;
    const Engine::Vector2 p = GetIconSlotLocalPosition(iconIndex);
    // The computed position is the slot's top-left corner, while the object is positioned by its
    // pivot. A centred pivot on a 100 by 100 slot moves the point 50 right and 50 down.
    Engine::Vector3 at{p.x + slotPivot.x * W, p.y - slotPivot.y * H, 0};
    if (_fixedDimension == FixableDimension::Width && !FillEmptyIconSlot) {
        const auto [columns, rows] = GetIconSlotCount();
        const std::int32_t row = iconIndex / columns;
        // With 10 entries in 4 columns, row 2 is the last and holds 2 slots. At width 100 and
        // spacing 10 the row is 210 wide; inside 430 that leaves 110 on each side, so the two slot
        // centres sit at -55 and 55 from a centred pivot. A full last row comes out where the
        // normal rule puts it.
        if (row == rows - 1) {
            // The last row is centred: its width is n slots and n - 1 gaps (mends a centring
            // whose row width changed with the column of the slot placed, scattering the row).
            const std::int32_t n = GetTotalIconCount() - row * columns;
            const std::int32_t c = iconIndex - row * columns;
            const Engine::Vector2 S = rt->size(), P = rt->pivot;
            const float L = static_cast<float>(Padding.left), R = static_cast<float>(Padding.right);
            const float T = static_cast<float>(Padding.top);
            const float inner = S.x - (L + R);
            const float rowWidth = W * static_cast<float>(n) + sx * static_cast<float>(n - 1);
            at.x = -inner * P.x + 0.5f * (inner - rowWidth) + static_cast<float>(c) * (W + sx) + slotPivot.x * W;
            at.y = -(static_cast<float>(row) * (H + sy) + T) - slotPivot.y * H;
        }
    }
    go->SetLocalPosition(at);
}

void IconGrid::ReturnIcon(Engine::SceneObject& icon) {
    // Destruction goes through the parent, so an icon without one is left alone.
    if (Engine::SceneObject* parent = icon.parent()) parent->DestroyChild(icon);
}

void IconGrid::ApplyHoldEventTrigger(Engine::SceneObject&, bool) {}

void IconGrid::ReturnSlot(IIconGridSlot& slot) {
    // The icon has to go back before CleanUp, which makes the slot forget it. Slots that report
    // GivesIconBack are skipped here, or their icon would be returned twice. Without a pool the
    // slot's object is destroyed instead of being parked.
    if (Engine::SceneObject* icon = slot.Icon(); icon && !slot.GivesIconBack()) ReturnIcon(*icon);
    slot.CleanUp();
    if (IIconGridSlotPool* pool = SlotPool()) {
        pool->Return(&slot);
    } else if (Engine::SceneObject* go = slot.GetIconSlotTF(); go && go->parent()) {
        go->parent()->DestroyChild(*go);
    }
}

void IconGrid::UpdateContent() {
    // Counts each call, including those that return early below.
    ++refills_;
    const std::int32_t n = GetTotalIconCount();
    if (n <= 0) {
        // The map is emptied before the slots are returned, so a lookup made during the return
        // finds no slot that is already on its way out.
        const auto built = _iconSlots;
        _iconSlots.clear();
        for (auto& [index, slot] : built) ReturnSlot(*slot);
        return;
    }
    const Engine::RectTransform* self = RectTransform();
    const Engine::RectTransform* view = ViewportRect();
    if (!self || !view) return;
    Engine::Vector2 corners[4];
    Place::Corners(*view, corners);
    // Corner 1 gives the near edge of the visible window and corner 3 the far edge, both in the
    // grid's space.
    const Engine::Vector2 a = Place::ToLocal(*self, corners[1]);
    const Engine::Vector2 b = Place::ToLocal(*self, corners[3]);
    const auto [columns, rows] = GetIconSlotCount();

    std::int64_t first = 0, last = 0;
    if (_fixedDimension == FixableDimension::Width) {
        // Content lies below y = 0, so positive values, where the viewport reaches above the
        // content, are cut to row 0. Edges at -250 and -550 with a step of 110 give firstRow 2 and
        // endRow 5; endRow is exclusive. With 4 columns that is entries 8 to 19, cut to 8 and 9
        // when there are ten.
        const float step = IconSlotSize.y + Spacing.y;
        const std::int64_t firstRow = ToCount(std::floor(std::fabs(std::min(a.y, 0.0f)) / step));
        const std::int64_t endRow = ToCount(std::ceil(std::fabs(std::min(b.y, 0.0f)) / step));
        first = firstRow * columns;
        last = std::min<std::int64_t>(endRow * columns - 1, n - 1);
    } else {
        // The same range along x, where content extends to the right of zero. Partly visible
        // columns count as visible: the near edge rounds down and the far edge rounds up.
        const float step = IconSlotSize.x + Spacing.x;
        const std::int64_t firstCol = ToCount(std::floor(std::fabs(std::max(a.x, 0.0f)) / step));
        const std::int64_t endCol = ToCount(std::ceil(std::fabs(std::max(b.x, 0.0f)) / step));
        first = firstCol * rows;
        last = std::min<std::int64_t>(endCol * rows - 1, n - 1);
    }
    const auto started = std::chrono::steady_clock::now();
    bool changed = false;

    // Entries that left the range.
    std::vector<std::int32_t> gone;
    // Indices are collected first and erased in a second loop, because erasing the current map
    // element would invalidate the iterator of this one.
    for (const auto& [index, slot] : _iconSlots)
        if (index < first || index > last) gone.push_back(index);
    for (std::int32_t index : gone) {
        IIconGridSlot* slot = _iconSlots[index];
        _iconSlots.erase(index);
        ReturnSlot(*slot);
        changed = true;
    }
    // Built icons that no longer show their entry.
    std::vector<std::int32_t> stale;
    // Runs after the range pass, so IsValidIcon is asked only about entries inside the new range
    // and below the entry count; subclasses index their lists with it. A stale entry is removed
    // here and built afresh by the loop below.
    for (const auto& [index, slot] : _iconSlots)
        if (!IsValidIcon(index)) stale.push_back(index);
    for (std::int32_t index : stale) {
        IIconGridSlot* slot = _iconSlots[index];
        _iconSlots.erase(index);
        ReturnSlot(*slot);
        changed = true;
    }
    // Entries that came into range.
    Engine::SceneObject* go = gameObject();
    IIconGridSlotPool* pool = SlotPool();
    // Entries already built keep their slot and icon. If the pool has none to give, building stops
    // and the rest waits for a later refill.
    for (std::int64_t i = first; i <= last && pool && go; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (_iconSlots.count(index)) continue;
        IIconGridSlot* slot = pool->Get();
        if (!slot || !slot->GetIconSlotTF()) break;
        Engine::SceneObject& slotTF = *slot->GetIconSlotTF();
        if (slotTF.parent() != go) slotTF.SetParent(*go, false);
        // The order matters from here: the slot enters the map before its icon is made, and Init
        // hands the icon over before UpdateIcon, which looks the icon up by index through the map.
        // Icon and slot are shown last, once placed and refreshed.
        _iconSlots[index] = slot;
        Engine::SceneObject* icon = CreateIcon(index, slotTF);
        slot->Init(icon);
        PlaceIconSlot(index, *slot);
        UpdateIcon(index);
        if (icon) icon->SetActive(true);
        slotTF.SetActive(true);
        changed = true;
    }
    // Skipped when the built set is unchanged, so small scroll steps leave the sibling order
    // alone.
    if (changed && first <= last) ReorderSiblings(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), columns);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    ZR::Log::Debug("IconGrid Tune Test " + std::to_string(ms) + "ms");
}

void IconGrid::ReorderSiblings(std::int32_t first, std::int32_t last, std::int32_t columns) {
    // Slots of one parity class (row, column) draw together.
    std::vector<Engine::SceneObject*> lists[4];
    for (std::int32_t index = first; index <= last; ++index) {
        auto found = _iconSlots.find(index);
        if (found == _iconSlots.end()) continue;
        Engine::SceneObject* tf = found->second->GetIconSlotTF();
        if (!tf) continue;
        // With 4 columns, index 5 has quotient 1 and remainder 1 and goes to list 3, while index 8
        // has 2 and 0 and goes to list 0.
        const std::int32_t q = index / columns;
        const std::int32_t r = index - q * columns;
        const int k = (q % 2 == 0 ? 0 : 1) + (r % 2 == 0 ? 0 : 2);
        lists[k].push_back(tf);
    }
    // Moving the objects to the end list by list leaves them grouped by class, with list 3 last.
    for (auto& list : lists)
        for (Engine::SceneObject* tf : list) tf->SetAsLastSibling();
}

std::vector<std::pair<std::int32_t, IIconGridSlot*>> IconGrid::GetIconSlots() const {
    return {_iconSlots.begin(), _iconSlots.end()};
}

IIconGridSlot* IconGrid::GetIconSlot(std::int32_t index) const {
    auto found = _iconSlots.find(index);
    return found == _iconSlots.end() ? nullptr : found->second;
}

Engine::SceneObject* IconGrid::GetIconObject(std::int32_t index) const {
    IIconGridSlot* slot = GetIconSlot(index);
    return slot ? slot->Icon() : nullptr;
}

void IconGrid::SetActiveHoldEventTrigger(bool value) {
    // The flag is kept as well as applied, so that icons built later can take it over in
    // CreateIcon.
    _isIconHoldEventTriggerEnabled = value;
    for (auto& [index, slot] : _iconSlots)
        if (Engine::SceneObject* icon = slot->Icon()) ApplyHoldEventTrigger(*icon, value);
}

void IconGrid::CleanUp() {
    // Virtual so that subclasses can drop their own data, but their overrides have to call this
    // one: it returns the slots and sets the flag the destructor checks. Calling it twice is
    // harmless, as the second pass finds an empty map.
    const auto built = _iconSlots;
    _iconSlots.clear();
    for (auto& [index, slot] : built) ReturnSlot(*slot);
    _cleanedUp = true;
}

void IconGrid::ResetContentToTop() {
    Engine::RectTransform* rt = RectTransform();
    if (rt) rt->anchoredPosition.y = 0;
    if (Engine::SceneObject* go = gameObject()) {
        Engine::Vector3 lp = go->localPosition();
        lp.y = 0;
        go->SetLocalPosition(lp);
    }
}

IconGrid::Snapshot IconGrid::TakeSnapshot() const {
    const Engine::RectTransform* rt = RectTransform();
    // Without a rect the snapshot is all zeros, which compares equal from frame to frame.
    if (!rt) return {};
    const Engine::Layout::Placement p = Engine::Layout::Place(*rt, std::nullopt);
    return {p.ox, p.oy, p.sx, p.sy, p.size.x, p.size.y};
}

void IconGrid::LateUpdate() {
    const Snapshot now = TakeSnapshot();
    // The first frame refills whatever the placement. After that only a changed placement does, so
    // new data in an unmoved grid needs an explicit UpdateContent.
    if (haveSnapshot_ && now == last_) return;
    haveSnapshot_ = true;
    last_ = now;
    UpdateContent();
}

}  // namespace UI::IconGrids
