/*
 * Decides what a dropped party card does and works out the deck lists that result. DecideDrop
 * turns the facts in a DropQuery into an outcome, and ApplyDrop takes that outcome with the same
 * query and edits its own copies of the lists. Neither keeps state, so the query and the lists
 * must describe the same moment.
 */
#include "game/ui/party/DragDropRules.h"

#include <algorithm>

namespace UI::Party {
namespace {

constexpr const char* kImpossible = "IMPOSSIBLE";

DropDecision Restore(std::string toast = {}) { return {DropOutcome::Restore, std::move(toast)}; }

bool DeadWhilePaused(const DropQuery& q) { return q.paused && q.src.deckHP < 1; }

std::int32_t IndexOf(const std::vector<std::int32_t>& list, std::int32_t eid) {
    const auto it = std::find(list.begin(), list.end(), eid);
    return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

// An index outside the list is ignored, so the -1 that IndexOf returns for a missing id can be
// passed straight in.
void Put(std::vector<std::int32_t>& list, std::int32_t index, std::int32_t eid) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) list[static_cast<std::size_t>(index)] = eid;
}

}  // namespace

// Counts ids of 0 and more: World ids start at 0 (mends a count of ids above 0, which left the
// unit of id 0 out and refused a retreat from a field of two).
std::int32_t GetInFieldUnitCount(const std::vector<std::int32_t>& fieldUnitEids) {
    return static_cast<std::int32_t>(std::count_if(fieldUnitEids.begin(), fieldUnitEids.end(), [](std::int32_t e) { return e >= 0; }));
}

// The first failing check decides, so the order of checks also fixes which toast appears. Drops
// within the same row are restored silently.
DropDecision DecideDrop(const DropQuery& q) {
    if (!q.dstOccupied) {
        if (!q.srcIsField) {  // bench hero onto an empty slot
            if (!q.dstIsField) return Restore();
            if (DeadWhilePaused(q)) return Restore();
            return {DropOutcome::Join, {}};
        }
        // field hero onto an empty slot
        if (q.dstIsField) return Restore();
        // At least one hero has to stay: a count of 2 passes, 1 gives the last-member toast and 0
        // gives "IMPOSSIBLE". Being ahead of the silent checks, it shows its toast even for a dead
        // hero.
        if (q.inFieldCount < 2) return Restore(q.inFieldCount == 1 ? "WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY" : kImpossible);
        if (DeadWhilePaused(q)) return Restore();
        if (q.src.onFieldBanished) return Restore();
        return {DropOutcome::Retreat, {}};
    }
    if (!q.srcIsField) {  // bench hero onto a field hero
        if (!q.dstIsField) return Restore();
        if (q.src.hasJoinTimer && q.src.joinTimer > 0) return Restore(kImpossible);
        if (!q.dstCoverJoinAvailable) return Restore(kImpossible);
        if (q.other.onFieldBanished) return Restore(kImpossible);
        return {DropOutcome::SwapIntoField, {}};
    }
    // field hero onto a bench hero
    if (q.dstIsField) return Restore();
    // Here the bench hero in the drop slot is the one who joins, so its join cover counts, and
    // only if it has a join timer.
    if (q.other.hasJoinTimer && !q.dstCoverJoinAvailable) return Restore(kImpossible);
    if (q.src.hasJoinTimer && q.src.joinTimer > 0) return Restore(kImpossible);
    if (q.src.onFieldBanished) return Restore(kImpossible);
    return {DropOutcome::SwapOutToBench, {}};
}

DropEdit ApplyDrop(DropOutcome outcome, const DropQuery& q, std::vector<std::int32_t> inField, std::vector<std::int32_t> outField) {
    DropEdit edit;
    const std::int32_t src = q.src.worldEid, other = q.other.worldEid, dst = q.dstIndex;
    switch (outcome) {
        case DropOutcome::Restore:
            break;
        case DropOutcome::Join:
            // With 9 in bench slot 0 dropped on field slot 1, the bench entry becomes -1 and field
            // entry 1 becomes 9. While paused, panel 1 is then forced to full.
            Put(outField, IndexOf(outField, src), -1);
            Put(inField, dst, src);
            if (q.paused) edit.forcedFullCovers.push_back(dst);
            break;
        case DropOutcome::Retreat:
            Put(inField, IndexOf(inField, src), -1);
            Put(outField, dst, src);
            // Bench panels follow the six field panels, so bench slot 2 is panel 8.
            if (q.paused) edit.forcedFullCovers.push_back(kMaxFieldPartySize + dst);
            break;
        case DropOutcome::SwapIntoField: {
            const std::int32_t b = IndexOf(outField, src);
            Put(inField, dst, src);
            Put(outField, b, other);
            if (q.paused) {
                // Only living heroes get a full cover, and the displaced hero only if the dragged
                // one's old slot was found. The displaced hero's panel comes first in the list.
                if (q.other.deckHP >= 1 && b >= 0) edit.forcedFullCovers.push_back(kMaxFieldPartySize + b);
                if (q.src.deckHP >= 1) edit.forcedFullCovers.push_back(dst);
            }
            edit.replaceIndex = dst;
            break;
        }
        case DropOutcome::SwapOutToBench: {
            // The dragged hero's field slot is looked up before the other hero's id overwrites it
            // there.
            const std::int32_t f = IndexOf(inField, src);
            Put(outField, dst, src);
            Put(inField, f, other);
            if (q.paused) {
                if (q.other.deckHP >= 1 && f >= 0) edit.forcedFullCovers.push_back(f);
                if (q.src.deckHP >= 1) edit.forcedFullCovers.push_back(kMaxFieldPartySize + dst);
            }
            edit.replaceIndex = kMaxFieldPartySize + dst;
            break;
        }
    }
    edit.inField = std::move(inField);
    edit.outField = std::move(outField);
    return edit;
}

}  // namespace UI::Party
