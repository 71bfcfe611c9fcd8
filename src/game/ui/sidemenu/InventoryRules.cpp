/*
 * Decides what the inventory lists and in which order, and times the press-and-hold steppers. The
 * order functions work on plain records passed by value and return ids, so they need no world or
 * scene. Their sorts are stable: records that tie on every key keep their earlier order.
 * RepeatTimer is a small state machine in which Down and Up only record the press, while Tick,
 * called with the elapsed time, returns the steps to apply.
 */
#include "game/ui/sidemenu/InventoryRules.h"

#include <algorithm>
#include <map>

#include "game/base/text/CultureOrder.h"

namespace UI::SideMenu {

// Returns two blocks of item ids, each running through its categories in the order of its table.
// An item whose category is in neither table is left out of the result, so a new category must be
// added to one of them to appear.
InventoryBlocks InventoryItemOrder(std::vector<InventoryItem> items) {
    // By item id in the current culture's text order.
    std::stable_sort(items.begin(), items.end(), [](const InventoryItem& a, const InventoryItem& b) {
        return ZR::Text::CultureLess(a.itemID, b.itemID);
    });
    using Less = std::function<bool(const InventoryItem&, const InventoryItem&)>;
    const Less byID = [](const InventoryItem&, const InventoryItem&) { return false; };  // list order is item id already
    const Less gradeDesc = [](const InventoryItem& a, const InventoryItem& b) { return a.grade > b.grade; };
    const Less clearsDesc = [](const InventoryItem& a, const InventoryItem& b) { return a.sdClearCount > b.sdClearCount; };
    // The lower sdType goes first; within one type, the higher clear count does.
    const Less typeThenClears = [](const InventoryItem& a, const InventoryItem& b) {
        if (a.sdType != b.sdType) return a.sdType < b.sdType;
        return a.sdClearCount > b.sdClearCount;
    };
    const Less gradeThenIDDesc = [](const InventoryItem& a, const InventoryItem& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        // Equal grades run in descending id by plain string comparison, which overrides the
        // culture order of the first sort.
        return a.itemID > b.itemID;
    };
    const std::vector<std::pair<const char*, Less>> first = {{"stagedropall", clearsDesc}, {"stagedrop", typeThenClears}, {"valubox", byID},
                                                             {"selectable", byID},         {"gachapiece", gradeDesc},     {"gachaticket", gradeDesc},
                                                             {"unitpiece", gradeDesc},     {"material", byID}};
    const std::vector<std::pair<const char*, Less>> second = {{"enchant", gradeThenIDDesc}, {"gearpoint", gradeDesc}};
    auto block = [&](const std::vector<std::pair<const char*, Less>>& cats) {
        std::vector<std::string> out;
        for (const auto& [cat, less] : cats) {
            std::vector<InventoryItem> bucket;
            for (const auto& i : items)
                if (i.category == cat) bucket.push_back(i);
            // Stability matters here: ties keep the item id order from above. Gacha pieces a, b
            // and c of grades 3, 5 and 3 come out as b, a, c.
            std::stable_sort(bucket.begin(), bucket.end(), less);
            for (const auto& i : bucket) out.push_back(i.itemID);
        }
        return out;
    };
    return {block(first), block(second)};
}

// Highest grade first, then ascending region, wiseman and part.
std::vector<std::int32_t> StoredRelicOrder(std::vector<StoredRelic> relics) {
    std::stable_sort(relics.begin(), relics.end(), [](const StoredRelic& a, const StoredRelic& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        if (a.region != b.region) return a.region < b.region;
        if (a.wiseman != b.wiseman) return a.wiseman < b.wiseman;
        return a.part < b.part;
    });
    std::vector<std::int32_t> out;
    for (const StoredRelic& r : relics) out.push_back(r.eid);
    return out;
}

// Grade and upgrade run from high to low, while region, specialty and part ascend. Of two pieces
// equal in all of these, the enchanted one goes first.
std::vector<std::int32_t> StoredGearOrder(std::vector<StoredGear> gears) {
    std::stable_sort(gears.begin(), gears.end(), [](const StoredGear& a, const StoredGear& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        if (a.region != b.region) return a.region < b.region;
        if (a.specialty != b.specialty) return a.specialty < b.specialty;
        if (a.part != b.part) return a.part < b.part;
        if (a.upgrade != b.upgrade) return a.upgrade > b.upgrade;
        return a.enchanted && !b.enchanted;
    });
    std::vector<std::int32_t> out;
    for (const StoredGear& g : gears) out.push_back(g.eid);
    return out;
}

std::vector<std::string> InventoryCurrencies(const std::function<std::int64_t(const std::string&)>& held) {
    std::vector<std::string> out;
    for (const char* type : {"crystal", "essence"})
        if (held(type) >= 1) out.push_back(type);
    return out;
}

void RepeatTimer::Down() {
    if (state_ == State::BUTTON_INTERACTABLE_DISABLED) return;
    elapsed_ = 0;
    state_ = State::BUTTON_PRESS_DOWN;
}

void RepeatTimer::Up() {
    if (state_ == State::BUTTON_INTERACTABLE_DISABLED) return;
    // The step of a short press is not given here but by the next Tick, so a press and release
    // between two ticks still counts.
    state_ = State::BUTTON_PRESS_UP;
}

int RepeatTimer::Tick(float dt) {
    int steps = 0;
    if (state_ == State::BUTTON_PRESS_DOWN) {
        // The hold first uses up the delay without stepping; repeats are timed only after that.
        if (waited_ <= delay) {
            waited_ += dt;
        } else {
            elapsed_ += dt;
            if (elapsed_ >= interval) {
                // Time beyond the interval is dropped and a tick gives at most one step. With an
                // interval of 0.16 and ticks of 0.1, the second tick reaches 0.2, steps, and
                // counting restarts from 0.
                elapsed_ = 0;
                ++steps;
            }
        }
    } else if (state_ == State::BUTTON_PRESS_UP) {
        // A hold that outlasted the delay adds nothing on release, as it has already entered the
        // repeating phase.
        if (waited_ <= delay) ++steps;  // a short press: one step on release
        Reset();
    }
    return steps;
}

// Either value overwrites the current state, so a hold under way stops repeating until the next
// Down.
void RepeatTimer::SetInteractable(bool on) { state_ = on ? State::NONE : State::BUTTON_INTERACTABLE_DISABLED; }

void RepeatTimer::Reset() {
    elapsed_ = 0;
    waited_ = 0;
    // A disabled timer stays disabled through a reset; only SetInteractable enables it again.
    if (state_ != State::BUTTON_INTERACTABLE_DISABLED) state_ = State::NONE;
}

}  // namespace UI::SideMenu
