/*
 * Keeps the content-opening entities of the Start context in step with the current game-opera
 * document and the game time. Execute compares the document hash and the server's patch hash with
 * those last applied and writes the openings again when one changed. Time states are refreshed
 * separately, on a countdown of executions.
 */
#include "game/start/OperaUpdateSystem.h"

#include "contexts/StartMatcher.h"
#include "game/backend/GameServer.h"
#include "game/start/StartFacade.h"

namespace Start {

OperaUpdateSystem::OperaUpdateSystem(StartContext& context, StartFacade& facade,
                                     std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows)
    : context_(context), facade_(facade), gameDataRows_(std::move(gameDataRows)) {}

void OperaUpdateSystem::Execute() {
    if (!context_.hasStartLaunchState() || context_.startLaunchState().Value < LaunchState::PendDownloadAB) return;
    if (!context_.hasStartBackendService() || !context_.hasStartGameTime()) return;

    const std::optional<std::string> current = facade_.GameOperaHashForNow();
    const auto* server = facade_.Server();
    const std::string patchHash = server ? server->OperaPatchHash() : std::string();
    // An empty patch hash, as when there is no server, never counts as a change.
    const bool patchChanged = !patchHash.empty() && lastOperaPatchHash_ != patchHash;

    if (patchChanged || current != lastOperaHash_) {
        lastOperaHash_ = current;
        context_.ReplaceStartGameOperaState(current.value_or(""));
        if (patchChanged) lastOperaPatchHash_ = patchHash;
        ApplyOpenings(current);
    }

    // With 2 left, two executions return here and the third refreshes.
    if (executeCountLeftForNextUpdate_ >= 1) {
        --executeCountLeftForNextUpdate_;
        return;
    }
    executeCountLeftForNextUpdate_ = EXECUTES_PER_UPDATE;
    RefreshTimeStates();
}

void OperaUpdateSystem::ApplyOpenings(const std::optional<std::string>& current) {
    if (const auto* rows = gameDataRows_ ? gameDataRows_() : nullptr) {
        for (const auto& row : *rows) {
            if (row) facade_.CreateOrUpdateContOpenEntity(StartFacade::GameDataHash, row);
        }
    }
    // Without a current document only the game data's rows are applied.
    if (!current) return;
    if (const auto* doc = facade_.ContOpens().Document(*current)) {
        for (const auto& row : doc->ContOpen) {
            if (row) facade_.CreateOrUpdateContOpenEntity(*current, row);
        }
    }
}

void OperaUpdateSystem::RefreshTimeStates() {
    // Relies on Execute having checked that the game time is present.
    const double gameTime = context_.startGameTime().Value;
    for (auto* entity : context_.GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities()) {
        StartFacade::UpdateContOpenTimeState(*entity, gameTime);
    }
}

}  // namespace Start
