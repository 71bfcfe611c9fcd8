/*
 * Keeps one static village tab pointer, null until SetCurrent stores one, which Current hands out.
 */
#include "game/ui/framework/VillagePorts.h"

namespace UI {

namespace {
IVillageTab*& CurrentSlot() {
    static IVillageTab* tab = nullptr;
    return tab;
}
}  // namespace

IVillageTab* IVillageTab::Current() { return CurrentSlot(); }
void IVillageTab::SetCurrent(IVillageTab* tab) { CurrentSlot() = tab; }

}  // namespace UI
