#pragma once
// What is open when: occurrences of content openings at a game time, from the game-data rows
// (always searched first) and the opera document of a hash, and the phase of one opening.
// Every query walks both lists anew and builds new occurrences; nothing is cached.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/liveops/GameOpera.h"

namespace ZR::GameOpera {

using ContOpenRows = std::vector<std::shared_ptr<JsonObject::ContOpen>>;

// Where the queries find their records.
struct ContOpenSources {
    // The game-data rows of content openings in table order; none while no game data is loaded.
    std::function<const ContOpenRows*()> gameDataRows;
    // The opera document held under a hash, none when there is none.
    std::function<const JsonObject::GameOperaSO*(const std::string& hash)> document;
    // The hash in force now (at the current game time), none before any plan.
    std::function<std::optional<std::string>()> currentHash;
};

// The phase of an opening at a game time and the times of the occurrence it belongs to.
enum class ContOpenPhase : int32_t { None = 0, Pre = 1, Active = 2, Post = 3 };

struct ContOpenTimeStateValue {
    ContOpenPhase state = ContOpenPhase::None;
    int32_t loopIdx = -1;
    double preT = 0, startT = 0, endT = 0, postT = 0;
    bool operator==(const ContOpenTimeStateValue&) const = default;
};

// The fixed schedule decides alone when there is one; else the looped occurrence near t.
ContOpenTimeStateValue ContOpenTimeStateAt(const JsonObject::ContOpen& record, double t);

using JsonObject::ContOpenFeat;
using JsonObject::ContOpenInst;
using OptInst = std::optional<ContOpenInst>;

class ContOpenQueries {
public:
    explicit ContOpenQueries(ContOpenSources sources) : sources_(std::move(sources)) {}

    std::optional<std::string> CurrentHash() const;
    const JsonObject::GameOperaSO* Document(const std::string& hash) const;

    static OptInst ContOpenToInstSchedFix(const std::shared_ptr<const JsonObject::ContOpen>& record);
    static OptInst ContOpenToInst(const std::shared_ptr<const JsonObject::ContOpen>& record, ContOpenFeat coFeat, double t);

    // An empty hash means the current hash.
    OptInst GetOpenInst(const std::string& goHash, ContOpenFeat coFeat, const std::string& instID, double t) const;
    OptInst GetOpenInstWithInstPrefix(const std::string& goHash, ContOpenFeat coFeat, const std::string& instIDPrefix,
                                      double t) const;
    // An empty hash means the game data alone. Occurrences between start and end come first.
    std::vector<ContOpenInst> GetOpenInsts(const std::string& goHash, ContOpenFeat coFeat, double t) const;
    std::vector<ContOpenInst> GetOpenInstsFromData(ContOpenFeat coFeat, double t) const { return GetOpenInsts({}, coFeat, t); }
    std::vector<ContOpenInst> GetOpenInstsForCmTypeID(const std::string& goHash, ContOpenFeat coFeat, double t,
                                                      const std::string& cmTypeID) const;
    std::vector<ContOpenInst> GetOpenInstsSchedFix(const std::string& goHash, ContOpenFeat coFeat) const;
    std::shared_ptr<JsonObject::ContOpen> GetContOpen(const std::string& goHash, ContOpenFeat coFeat,
                                                      const std::string& instID) const;
    // The first arena-season occurrence whose instance id does not begin with "test".
    OptInst GetCOArenaLoopInst(const std::string& goHash, double t) const;
    // The first game-data occurrence of the feature, none when there is none.
    OptInst FirstFromData(ContOpenFeat coFeat, double t) const;
    // The first game-data shop-pass occurrence whose content id is the pass id.
    OptInst GetGDShopPassFor(const std::string& passID, double t) const;

private:
    // Walks the game-data rows, then the rows of the document (none: game data only).
    template <typename F>
    void Walk(const JsonObject::GameOperaSO* doc, F&& visit) const;
    const JsonObject::GameOperaSO* DocumentOrCurrent(const std::string& goHash) const;

    ContOpenSources sources_;
};

}  // namespace ZR::GameOpera
