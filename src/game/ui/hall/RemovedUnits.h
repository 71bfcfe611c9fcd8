#pragma once
// The heroes a hall call takes out of the local account ahead of the server's answer, kept so
// that a refusal can put them back as they were: the hero with its growth and flags, the gear it
// wore, its places in the parties it left and its region's level-sync record. An accepted call
// drops what was kept (the reply's change list is the account's truth then).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/contexts/ContextRecords.h"
#include "game/protocol/FuncRes.h"

class WorldEntity;

namespace UI::Hall {

struct HallEnv;

class RemovedUnits {
public:
    // Takes the hero out of the local account: it leaves every party but the default one, its
    // gear is destroyed, its level-sync places are freed and the hero is destroyed.
    void Remove(const HallEnv& env, WorldEntity& unit);
    // Makes every removed hero again, wearing its gear, in its party places and level-sync
    // places; returns the heroes made. What was kept is dropped, so a second call makes none.
    std::vector<WorldEntity*> Restore(const HallEnv& env);
    bool empty() const { return units_.empty(); }
    std::size_t size() const { return units_.size(); }

private:
    struct KeptGear {
        ZR::Res::Gear gear;
        bool locked = false;
        bool newAdded = false;
    };
    struct Kept {
        ZR::Res::Unit unit;
        std::vector<KeptGear> gears;
        // (party id, slot) of each place the hero held.
        std::vector<std::pair<std::string, std::size_t>> places;
        std::string family;
    };
    std::vector<Kept> units_;
    // Each region's level-sync record as it stood before the first of its heroes left.
    std::vector<std::pair<std::int32_t, ContextRecord::EmbassyRegionGrowthLvSync>> lvSyncs_;
};

}  // namespace UI::Hall
