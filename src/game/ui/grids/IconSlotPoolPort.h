#pragma once
// The icon library's slot pool as a grid's slot pool: put beside a UI::IconSlots::IconSlotPool
// (on the same object), it hands the pool's slots to the grid; returning a slot to the pool
// gives its icon back to the icon pool.
#include <map>
#include <memory>

#include "game/ui/grids/IconGridSlots.h"

namespace UI::IconSlots {
class IconSlot;
class IconSlotPool;
}  // namespace UI::IconSlots

namespace UI::IconGrids {

class IconSlotPoolPort : public Engine::ComponentOf<IconSlotPoolPort>, public IIconGridSlotPool {
public:
    IconSlotPoolPort();
    IconSlotPoolPort(const IconSlotPoolPort& o);
    ~IconSlotPoolPort() override;

    IIconGridSlot* Get() override;
    void Return(IIconGridSlot* slot) override;

private:
    class Slot;
    IconSlots::IconSlotPool* Pool() const;
    std::map<const IconSlots::IconSlot*, std::unique_ptr<Slot>> slots_;
};

}  // namespace UI::IconGrids
