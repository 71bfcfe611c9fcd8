#pragma once
// Follows the live-operations schedule once the game data is set up: every frame in launch
// state PendDownloadAB or later (with the backend service and a game time), it switches to the
// live-operations document in force at the game time, or re-applies the openings when the game
// server reports a new patch of the documents, keeping one Start entity per content opening;
// the first such frame and every sixteenth one after it refresh every opening's time state.
//
// A switch applies the game data's openings first and then the document's, so an opening with
// the same feature and instance id in both ends up with the document's record. Entities are
// never removed: an opening gone from a later document keeps its last record.
#include <functional>
#include <optional>
#include <string>

#include "contexts/StartContext.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "platform/ecs/Systems.h"

namespace Start {

class StartFacade;

class OperaUpdateSystem : public Ecs::IExecuteSystem {
public:
    static constexpr int EXECUTES_PER_UPDATE = 15;

    // The game server and its documents are reached through the facade (the Start context's
    // backend service); gameDataRows gives the content-opening rows of the game data loaded
    // now (none, or an empty getter, before any load).
    OperaUpdateSystem(StartContext& context, StartFacade& facade,
                      std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows);

    void Execute() override;

    const std::optional<std::string>& LastOperaHash() const { return lastOperaHash_; }
    const std::optional<std::string>& LastOperaPatchHash() const { return lastOperaPatchHash_; }

private:
    void ApplyOpenings(const std::optional<std::string>& current);
    void RefreshTimeStates();

    StartContext& context_;
    StartFacade& facade_;
    std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows_;
    std::optional<std::string> lastOperaHash_;
    std::optional<std::string> lastOperaPatchHash_;
    int executeCountLeftForNextUpdate_ = 0;
};

}  // namespace Start
