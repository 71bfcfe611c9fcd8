#pragma once
// The base of every scrolling grid of icons. A grid is the content rect of a scroll view: it
// works out which entries fall inside the viewport, keeps a slot with an icon for exactly those
// (slots from a slot pool, icons from the subclass), and refills whenever its own placement
// changed since the last frame (the scroll view moved it) or a subclass asks. A subclass says
// how many entries there are, makes the icon of one entry, refreshes it and tells whether a
// built icon still shows its entry.
//
// Width-fixed grids take their column count from the viewport's width and scroll vertically;
// height-fixed grids take their row count from its height and scroll horizontally (entries
// column-major). Slots are placed relative to the grid's pivot (their anchors sit on it).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/ui/grids/IconGridSlots.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::IconGrids {

struct RectOffset {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Raised with the entry index of a clicked icon.
class IconClickEvent : public Engine::UIEvent<std::int32_t> {};
// Raised with the entry index and the pointer event of a hold.
class IconHoldEvent : public Engine::UIEvent<std::int32_t, Engine::PointerEventData&> {};

class IconGrid : public Engine::Behaviour {
public:
    enum class FixableDimension : std::int32_t { Width = 0, Height = 1 };

    IconGrid() = default;
    IconGrid(const IconGrid& o);
    ~IconGrid() override;

    // ----- set on the template (or by the owner) -----
    // The scroll view's visible window (relative to the grid's object).
    Engine::ObjectRef Viewport;
    RectOffset Padding;
    Engine::Vector2 IconSlotSize{100, 100};
    Engine::Vector2 Spacing;
    // Where slots come from (not owned; the owner keeps it alive while the grid holds slots);
    // unset, the slot pool on the object the template names.
    IIconGridSlotPool* IconSlotPool = nullptr;
    Engine::ObjectRef IconSlotPoolObject;
    // False lets the last row of a width-fixed grid be centred.
    bool FillEmptyIconSlot = true;
    FixableDimension _fixedDimension = FixableDimension::Width;

    IconGrids::IconHoldEvent IconHoldEvent;

    // ----- virtual operations -----
    virtual void UpdateContentSize();
    virtual void PlaceIconSlot(std::int32_t iconIndex, IIconGridSlot& iconSlot);
    // The icon of an entry (its object), made under the slot's object.
    virtual Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& newParent) = 0;
    virtual void UpdateIcon(std::int32_t index) = 0;
    virtual bool IsValidIcon(std::int32_t index) = 0;
    virtual std::int32_t GetTotalIconCount() const = 0;
    // Gives every slot back, empties the map.
    virtual void CleanUp();
    // Gives a built icon back to where it came from (the icon pool); by default it is
    // destroyed.
    virtual void ReturnIcon(Engine::SceneObject& icon);
    // Applies the hold flag to one icon; icons without hold detection ignore it.
    virtual void ApplyHoldEventTrigger(Engine::SceneObject& icon, bool on);

    // ----- queries -----
    // (columns, rows) for the current viewport and entry count; at least one column (width-
    // fixed) or row (height-fixed) even when the viewport has no room for one.
    std::pair<std::int32_t, std::int32_t> GetIconSlotCount() const;
    // The viewport's size in the grid's own space.
    Engine::Vector2 GetViewportSize() const;
    // The top-left corner of an entry's slot in the grid's own space.
    Engine::Vector2 GetIconSlotLocalPosition(std::int32_t iconSlotIndex) const;
    // The built (index, slot) pairs in index order.
    std::vector<std::pair<std::int32_t, IIconGridSlot*>> GetIconSlots() const;
    // The slot built for an index, or none.
    IIconGridSlot* GetIconSlot(std::int32_t index) const;
    // The icon built for an index, or none.
    Engine::SceneObject* GetIconObject(std::int32_t index) const;
    bool IsCleanedUp() const { return _cleanedUp; }
    bool IsIconHoldEventTriggerEnabled() const { return _isIconHoldEventTriggerEnabled; }
    // Refills run so far and how many of them changed the built slots (for tests and tuning).
    std::uint64_t RefillCount() const { return refills_; }

    // ----- operations -----
    // The refill pass: builds the visible entries, gives the others back.
    void UpdateContent();
    void SetActiveHoldEventTrigger(bool value);
    // Puts the content back to its top (local y 0, x kept).
    void ResetContentToTop();

    Engine::RectTransform* RectTransform() const;
    // The slot pool in use (the set one, else the one on IconSlotPoolObject).
    IIconGridSlotPool* SlotPool();
    Engine::RectTransform* ViewportRect() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

protected:
    // Gives a slot (and its icon) back.
    void ReturnSlot(IIconGridSlot& slot);
    // The built slots, by entry index.
    std::map<std::int32_t, IIconGridSlot*> _iconSlots;
    bool _isIconHoldEventTriggerEnabled = false;
    // Places a slot with the base rule (for subclasses that override PlaceIconSlot).
    void PlaceIconSlotBase(std::int32_t iconIndex, IIconGridSlot& iconSlot);

private:
    struct Snapshot {
        float ox = 0, oy = 0, sx = 0, sy = 0, w = 0, h = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot TakeSnapshot() const;
    void ReorderSiblings(std::int32_t first, std::int32_t last, std::int32_t columns);

    bool _cleanedUp = true;
    Snapshot last_;
    bool haveSnapshot_ = false;
    std::uint64_t refills_ = 0;
};

}  // namespace UI::IconGrids
