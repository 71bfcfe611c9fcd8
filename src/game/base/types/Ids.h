#pragma once
// Ids of gear and relic stacks, and the world-state condition records of game data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/base/json/Record.h"

namespace ZR::Types {

// The id of a stack of unequipped gear: "g01#U3#P40#Me7".
class ColdGearID {
public:
    ColdGearID() = default;
    ColdGearID(std::string gearID, std::int32_t upgrade, std::int32_t point, std::string mcItemID)
        : gearID(std::move(gearID)), upgrade(upgrade), point(point), mcItemID(std::move(mcItemID)) {}

    static ColdGearID FromGearID(std::string gearID) { return ColdGearID(std::move(gearID), 0, 0, {}); }
    // Fails with a ZRException naming the whole text.
    static ColdGearID ParseColdGearID(std::string_view cgID);

    std::string ToString() const;
    bool IsMCItemValid() const { return !mcItemID.empty(); }
    bool IsSamePerf(const ColdGearID& other) const {
        return gearID == other.gearID && upgrade == other.upgrade && mcItemID == other.mcItemID;
    }
    bool operator==(const ColdGearID& other) const = default;
    std::int32_t GetHashCode() const;

    std::string gearID;
    std::int32_t upgrade = 0;
    std::int32_t point = 0;
    std::string mcItemID;
    ZR_JSON_FIELDS(ColdGearID, gearID, upgrade, point, mcItemID)
};

// The id of a stack of relics: "CR#" + relic id.
class ColdRelicID {
public:
    ColdRelicID() = default;
    explicit ColdRelicID(std::string relicID) : relicID(std::move(relicID)) {}

    static ColdRelicID ParseColdRelicID(std::string_view crID);
    std::string ToString() const { return "CR#" + relicID; }
    bool operator==(const ColdRelicID& other) const = default;
    std::int32_t GetHashCode() const;

    std::string relicID;
    ZR_JSON_FIELDS(ColdRelicID, relicID)
};

namespace WorldState {

struct Cond {
    std::string lv;
    std::string op;
    std::string rvT;
    std::int64_t rvInt = 0;
    bool rvBool = false;
    std::string rvString;
    ZR_JSON_FIELDS(Cond, lv, op, rvT, rvInt, rvBool, rvString)

    // "gold>=500"; a right-hand type other than "i", "b" and "s" prints nothing after the operator.
    std::string ToString() const;
};

struct MissionObj {
    std::string t;
    Cond cond;
    ZR_JSON_FIELDS(MissionObj, t, cond)

    std::string ToString() const { return "[" + t + "]" + cond.ToString(); }
};

}  // namespace WorldState

// A stable 32-bit hash of a text (0 for an empty one), for the ids' hash codes.
std::int32_t StringHash32(std::string_view text);

}  // namespace ZR::Types

template <>
struct std::hash<ZR::Types::ColdGearID> {
    std::size_t operator()(const ZR::Types::ColdGearID& id) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
template <>
struct std::hash<ZR::Types::ColdRelicID> {
    std::size_t operator()(const ZR::Types::ColdRelicID& id) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
