#pragma once
// How much one account may hold. A reply may carry up to 32 MiB, enough for hundreds of
// thousands of small records, and every record the World keeps costs an entity or more; these
// maxima keep an account that a reply can build well inside the client's memory. They lie far
// above what a player gathers. The world build refuses a login reply over any of them, naming
// the collection; a change list that would pass one skips that entry with a warning.
#include <cstddef>

namespace World::Limits {

inline constexpr std::size_t kUnits = 5000;
inline constexpr std::size_t kGears = 20000;
inline constexpr std::size_t kItems = 5000;
inline constexpr std::size_t kRelics = 10000;
inline constexpr std::size_t kParties = 100;
inline constexpr std::size_t kUnitsInAParty = 50;
inline constexpr std::size_t kBadges = 20000;
inline constexpr std::size_t kMails = 2000;
inline constexpr std::size_t kStoredGearStacks = 10000;
inline constexpr std::size_t kStoredRelicStacks = 10000;
inline constexpr std::size_t kMarketProducts = 1000;
// The lists of one section of the login reply together (hero records, events, shop, ...).
inline constexpr std::size_t kSectionRecords = 20000;

}  // namespace World::Limits
