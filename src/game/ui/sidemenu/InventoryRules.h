#pragma once
// The order rules of the inventory list and the press-and-hold stepper's timing, apart from the
// screens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UI::SideMenu {

// One held item as the inventory list sorts it.
struct InventoryItem {
    std::string itemID;
    std::string category;   // the game-data category name
    std::int32_t grade = 0;  // the grade's value (higher is better)
    std::int32_t sdType = 0;  // a stage-drop item's currency value
    std::int32_t sdClearCount = 0;
};

// The items of the list's first block (before the stored relics) and of its second block (after
// them), each in display order: by category (stage drops of every currency, stage drops, value
// boxes, choice boxes, gacha pieces, gacha tickets, unit pieces, materials; then enchants, gear
// points), each category by its own keys, the item id last. Other categories are not listed.
struct InventoryBlocks {
    std::vector<std::string> first, second;
};
InventoryBlocks InventoryItemOrder(std::vector<InventoryItem> items);

// A stored relic or gear stack as the list sorts it (the enum values of its game-data row).
struct StoredRelic {
    std::int32_t eid = -1;
    std::int32_t grade = 0, region = 0, wiseman = 0, part = 0;
};
struct StoredGear {
    std::int32_t eid = -1;
    std::int32_t grade = 0, region = 0, specialty = 0, part = 0, upgrade = 0;
    bool enchanted = false;
};
// The stacks' entity ids in list order, stable: relics by grade descending, region, wise man,
// part; gear by grade descending, region, specialty, part, upgrade descending, enchanted first.
std::vector<std::int32_t> StoredRelicOrder(std::vector<StoredRelic> relics);
std::vector<std::int32_t> StoredGearOrder(std::vector<StoredGear> gears);

// The currencies a list shows: crystal and essence while the vault holds at least one.
std::vector<std::string> InventoryCurrencies(const std::function<std::int64_t(const std::string& type)>& held);

// A press-and-hold stepper: a tap steps once on release; a press held past the delay steps
// once every interval from then on, and not again on release.
class RepeatTimer {
public:
    float delay = 1.0f, interval = 0.16f;
    enum class State { NONE = 0, BUTTON_PRESS_DOWN = 1, BUTTON_PRESS_UP = 2, BUTTON_INTERACTABLE_DISABLED = 3 };
    void Down();
    void Up();
    // Advances by a frame; how many steps the frame gives.
    int Tick(float dt);
    void SetInteractable(bool on);
    void Reset();
    State state() const { return state_; }

private:
    State state_ = State::NONE;
    float waited_ = 0, elapsed_ = 0;
};

}  // namespace UI::SideMenu
