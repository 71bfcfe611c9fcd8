#pragma once
// The part every virtualised collection-book grid shares: the columns that fit its viewport,
// the cards in view (slots leaving the view go back to their pool, entries coming into view
// take a slot placed at their cell) and the content position it last laid out at, so that a
// grid updates only when its content moved. A grid owns its slots and their pool; this window
// only keeps the slots in view and asks the grid for and back with them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/ui/framework/RectPlacement.h"
#include "game/ui/library/LibraryRules.h"
#include "platform/engine/UIControls.h"

namespace UI::CollectBook {

template <class Slot>
class CardGridWindow {
public:
    // The columns that fit the viewport's width, measured in the content's space.
    void Measure(Engine::SceneObject& content, const Engine::ObjectRef& viewport, const VillageLibrary::Rules::CellLayout& layout) {
        const auto* view = viewport.ResolveComponent<Engine::RectTransform>(content);
        const auto* self = content.GetComponent<Engine::RectTransform>();
        if (view == nullptr || self == nullptr) {
            columns_ = 1;
            return;
        }
        Engine::Vector2 c[4];
        Place::Corners(*view, c);
        columns_ = VillageLibrary::Rules::Columns(layout, std::fabs(Place::ToLocal(*self, c[1]).x - Place::ToLocal(*self, c[3]).x));
    }
    std::int32_t Columns() const { return columns_; }

    // Brings the cards in view up to date for `count` entries: `release(slot)` takes back a slot
    // leaving the view, `take()` gives a slot (none: the update stops there) and `fill(slot, i)`
    // shows entry i on it once the slot has its index and its cell. A slot goes to its cell
    // anchored at the content's top edge, by its anchored position.
    template <class Take, class Release, class Fill>
    void Update(Engine::SceneObject& content, const Engine::ObjectRef& viewport, const VillageLibrary::Rules::CellLayout& layout,
                std::int32_t count, Take&& take, Release&& release, Fill&& fill) {
        Update(content, viewport, layout, count, take, release, fill, [](Slot& slot, Engine::Vector2 cell) {
            if (auto* r = slot.gameObject()->template GetComponent<Engine::RectTransform>()) r->anchoredPosition = cell;
        });
    }
    // The same, with `move(slot, cell)` moving the slot, anchored at the content's top edge, to
    // its cell.
    template <class Take, class Release, class Fill, class Move>
    void Update(Engine::SceneObject& content, const Engine::ObjectRef& viewport,
                const VillageLibrary::Rules::CellLayout& layout, std::int32_t count, Take&& take, Release&& release,
                Fill&& fill, Move&& move) {
        auto* self = content.GetComponent<Engine::RectTransform>();
        const auto* view = viewport.ResolveComponent<Engine::RectTransform>(content);
        if (self == nullptr || view == nullptr) return;
        Engine::Vector2 c[4];
        Place::Corners(*view, c);
        const VillageLibrary::Rules::Range range =
            VillageLibrary::Rules::CardRange(layout, columns_, count, Place::ToLocal(*self, c[1]).y, Place::ToLocal(*self, c[3]).y);
        for (auto it = viewing_.end(); it != viewing_.begin();) {
            --it;
            if (range.contains((*it)->SlotIndex())) continue;
            release(**it);
            it = viewing_.erase(it);
        }
        for (std::int32_t i = range.first; i <= range.last; ++i) {
            if (std::any_of(viewing_.begin(), viewing_.end(), [i](Slot* s) { return s->SlotIndex() == i; })) continue;
            Slot* slot = take();
            if (slot == nullptr) return;
            slot->SetSlotIndex(i);
            if (auto* r = slot->gameObject()->template GetComponent<Engine::RectTransform>()) {
                r->anchorMin = r->anchorMax = {0.5f, 1.0f};
                move(*slot,
                     VillageLibrary::Rules::CellPosition(layout, columns_, i, r->pivot, self->pivot.x, self->size().x));
            }
            fill(*slot, i);
            viewing_.push_back(slot);
        }
        lastPos_ = content.localPosition();
        lastAnchored_ = self->anchoredPosition;
    }

    // Whether the content moved since the last update.
    bool Moved(Engine::SceneObject& content) const {
        const auto* self = content.GetComponent<Engine::RectTransform>();
        if (self == nullptr) return false;
        const Engine::Vector3 pos = content.localPosition();
        return pos.x != lastPos_.x || pos.y != lastPos_.y || self->anchoredPosition.x != lastAnchored_.x ||
               self->anchoredPosition.y != lastAnchored_.y;
    }

    // Gives every slot in view back through `release`.
    template <class Release>
    void Clear(Release&& release) {
        for (Slot* slot : viewing_) release(*slot);
        viewing_.clear();
    }

    const std::vector<Slot*>& Viewing() const { return viewing_; }

private:
    std::vector<Slot*> viewing_;
    std::int32_t columns_ = 1;
    Engine::Vector3 lastPos_;
    Engine::Vector2 lastAnchored_;
};

}  // namespace UI::CollectBook
