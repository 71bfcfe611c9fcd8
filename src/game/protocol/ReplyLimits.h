#pragma once
// How many entries the lists of a reply may hold. A reply may carry up to 32 MiB, enough for
// hundreds of thousands of small records, and each entry the client reads costs a record (a
// change list several kilobytes) and often an entity, a log record or a screen row; a reply over
// these caps is refused, naming the list, before any entry of it is read.
//
// One table for every reply: a row names a list by its JSON key, wherever in the reply it sits;
// a list no row names holds at most kDefaultReplyListCap entries, and all the lists of one reply
// together at most kReplyEntriesCap. The login reply's account sections are bounded instead by the
// account's own maxima, checked by the world build (its change lists are still capped here).
#include <cstddef>
#include <string_view>

#include "game/base/json/Value.h"

namespace ZR::Proto {

struct ReplyListCap {
    std::string_view key;   // the list's JSON key
    std::size_t max;        // entries it may hold
};

// Change lists: one entry per account record a call touches, so up to the largest collection an
// account holds (its gears, when all of them are taken apart at once).
inline constexpr std::size_t kReplyChangeListCap = 20000;

inline constexpr ReplyListCap kReplyListCaps[] = {
    {"wiChanges", kReplyChangeListCap},
    {"preWICs", kReplyChangeListCap},
    {"addValuResults", 10000},                  // rewards: a full mailbox received at once
    {"addedValusByGacha", 1000},                // the cards of one gacha draw
    {"results", 5000},                          // ascensions: one per unit an account holds
    {"matUnitEquipGears", kReplyChangeListCap},  // gear taken off the units an ascension uses up
};

// Any other list of a reply.
inline constexpr std::size_t kDefaultReplyListCap = 5000;
// Every entry of every list of one reply together.
inline constexpr std::size_t kReplyEntriesCap = 100000;

// The cap of the list under `key`.
constexpr std::size_t ReplyListCapOf(std::string_view key) {
    for (const ReplyListCap& row : kReplyListCaps)
        if (row.key == key) return row.max;
    return kDefaultReplyListCap;
}

// Refuses a reply (the function result object) with a list over its cap, or with more entries in
// all its lists than kReplyEntriesCap, by a JsonLayer::ReadError whose path names the list. The
// member `skip` of the object (the login reply's account) is left to its own checks.
void CheckReplyLists(const ZR::JsonLayer::Value& reply, std::string_view skip = {});

}  // namespace ZR::Proto
