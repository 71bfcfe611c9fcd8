#pragma once
// The party panel's drop decision: what a unit card dropped on a slot of the other row does.
// A bench card on an empty field slot joins, a field card on an empty bench slot retreats, a
// card on an occupied slot of the other row swaps the two heroes; every check that fails puts
// the card back (some with a toast). The decision and the panel's local edit of its deck lists
// are pure functions of the facts the panel reads from the battle, so the table is tested on
// its own.
//
// Lists: `inField` holds one World unit id per field slot, `outField` one per bench slot, -1
// for an empty slot. Member panel positions: field slot k is k, bench slot k is 6 + k.
#include <cstdint>
#include <string>
#include <vector>

namespace UI::Party {

inline constexpr std::int32_t kMaxFieldPartySize = 6;

// What the battle says of one hero for the drop.
struct DropUnitFacts {
    std::int32_t worldEid = -1;
    bool hasJoinTimer = false;  // the deck entity carries a join-cooldown timer
    float joinTimer = 0;        // seconds left (counting down)
    std::int64_t deckHP = 0;
    bool onFieldBanished = false;  // on the field and banished
};

struct DropQuery {
    bool dstIsField = false;
    std::int32_t dstIndex = 0;  // the drop slot's index in its row
    bool dstOccupied = false;   // the drop slot holds another hero's card
    DropUnitFacts src;          // the dragged hero
    DropUnitFacts other;        // the hero of the drop slot (when occupied)
    bool srcIsField = false;    // the dragged hero stands in the field row
    std::int32_t inFieldCount = 0;  // heroes in the field row
    bool paused = false;
    // The join cover of the member panel of the drop slot (the other hero's) lets it join.
    bool dstCoverJoinAvailable = true;
};

enum class DropOutcome { Restore, Join, Retreat, SwapIntoField, SwapOutToBench };

struct DropDecision {
    DropOutcome outcome = DropOutcome::Restore;
    // A toast shown with the restore ("IMPOSSIBLE", "WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY"); empty
    // for a silent one.
    std::string toast;
};

DropDecision DecideDrop(const DropQuery& q);

// The heroes in a field list: entries of 0 or more (World ids start at 0; -1 is empty).
std::int32_t GetInFieldUnitCount(const std::vector<std::int32_t>& fieldUnitEids);

// The panel's own edit of its lists for an outcome other than Restore, and what it does while
// the battle is paused: the member panels whose join cover is forced to full, in order.
struct DropEdit {
    std::vector<std::int32_t> inField, outField;
    std::vector<std::int32_t> forcedFullCovers;
    // The member panel that glows after a swap; -1 for joins and retreats.
    std::int32_t replaceIndex = -1;
};
DropEdit ApplyDrop(DropOutcome outcome, const DropQuery& q, std::vector<std::int32_t> inField,
                   std::vector<std::int32_t> outField);

}  // namespace UI::Party
