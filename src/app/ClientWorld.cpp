// The client's world: the World tree built from the login reply on every rise to WorldReady,
// emptied again below it, and the run's end once the world is built.
#include "ClientImpl.h"
#include "game/tutorialhub/HubTutorial.h"

#include "ClientBattles.h"
#include "ClientInterface.h"
#include "VirtualClock.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/protocol/TypedCall.h"
#include "game/start/StartFacade.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldSystems.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/AppHelper.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace App {

using Start::LaunchStateName;

// The outcome is read from two members: after success worldTree is set and worldBuildFailure is
// empty, after a failed Initialize it is the other way round. FinishWorld polls that pair, so
// every path has to leave one of them telling the result.
void Client::Impl::BuildWorld() {
    World::WorldTreeEnv env;
    env.facade = worldFacade.get();
    env.realtimeSinceStartup = [this] { return clock.RealtimeSinceStartup(); };
    env.queryPlayerInfos = [this](const std::vector<std::string>& ids,
                                  std::function<void(const ZR::Res::SocialGetPlayerINfos&)> onReply,
                                  std::function<void()> onFail) {
        ZR::Param::SocialGetPlayerINfos prm;
        prm.plGaUIDs = ids;
        ZR::Proto::Call<ZR::Endpoint::SocialGetPlayerInfos>(*server, prm, std::move(onReply), std::move(onFail));
    };
    // A null pointer means that no chat message is waiting; otherwise the message is moved into
    // shared ownership for the World's systems.
    env.receiveChatMessage = [this]() -> std::shared_ptr<Q407::Backend::Chat::ChatMsgInChannel> {
        auto message = chat->ReceiveChatMessage();
        if (!message) return nullptr;
        return std::make_shared<Q407::Backend::Chat::ChatMsgInChannel>(std::move(*message));
    };
    // Stored before Initialize runs, so that the handler below can still reach a half-built tree
    // and shut it down.
    worldTree.reset(new World::WorldSystems(contexts, *worldServices, env));
    try {
        worldTree->Initialize();
        // Clears the text of an earlier failed attempt, which FinishWorld would otherwise report
        // although this build succeeded.
        worldBuildFailure.clear();
    } catch (const std::exception& e) {
        // The reactive systems are switched off while the tree still exists and before the context
        // is reset, so that clearing the entities does not feed systems that are going away.
        worldTree->DeactivateReactiveSystems();
        worldTree.reset();
        contexts.world().Reset();
        worldBuildFailure = e.what();
        ZR::Log::Error(std::string("The world could not be built from the login reply: ") + e.what());
    }
}

// The order matters: the reactive systems stop first, so that the teardown does not trigger them,
// and the tutorial goes before the hub it works on. The tree is only deactivated here, so
// worldTree stays non-null afterwards. Unlike the tree, ui is not tested and must exist.
void Client::Impl::DeactivateWorld() {
    if (worldTree) worldTree->DeactivateReactiveSystems();
    tutorial.reset();
    ui->CloseHub();
    contexts.world().Reset();
    battles.reset();
}

// With a hub the reload goes through its reboot; without one the launch flow is sent back to the
// title.
void Client::Impl::ReloadAccount(const std::string& reason) {
    ++accountReloads;
    Print("the account is reloaded from the server: " + reason);
    UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
    if (hub == nullptr) {
        // Without the battle scene's hub no screen shows the account yet; back to the title, whose
        // login builds the World again.
        facade->BackToTitle();
        return;
    }
    hub->RebootGame();
}

// Null before the first build and after a failed one.
Feature* Client::Impl::WorldTree() { return worldTree.get(); }

// In virtual time the pause is handed to web.Wait instead of putting the thread to sleep.
void Client::Impl::BetweenFrames(double seconds) {
    if (o.virtualClock) {
        web.Wait(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// In real time the step is the measured lap of the timer; in virtual time it is computed, and the
// timer is not read at all.
void Client::Impl::NextFrame(Engine::FrameTimer& timer) {
    if (!o.virtualClock) {
        loop.Step(timer.Lap());
        return;
    }
    // A target rate of zero or less falls back to 60, which also keeps the division valid. With
    // the 30 set by GameInit the base step is 1/30, about 0.033 seconds.
    const int rate = Engine::AppSettings::TargetFrameRate();
    loop.Step(VirtualFrameSeconds(loop, clock.TimeScale(), 1.0f / static_cast<float>(rate > 0 ? rate : 60)));
}

// Runs frames until the world is built or has failed and the queue of server calls is empty. The
// time limit counts from the start of Run, so a slow login leaves less of it for the world.
ClientResult Client::Impl::FinishWorld(std::string loginLine, Engine::FrameTimer& timer,
                                       std::chrono::steady_clock::time_point begin) {
    NextFrame(timer);
    for (int frame = 0; frame < 2000 && !popup.stopped; ++frame) {
        // A failed build counts as an end too; otherwise the loop would go on until a limit
        // stopped it.
        const bool built = worldTree != nullptr || !worldBuildFailure.empty();
        if (built && server->QueuedCallCount() == 0) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Running out of time only leaves the loop. If the tree exists by then, the run still ends
        // as a success below, even with calls left in the queue.
        if (elapsed > o.timeoutSeconds) break;
        BetweenFrames(0.002);
        NextFrame(timer);
    }
    // Tested before the missing tree, because a failed build leaves worldTree null as well and its
    // reason would be lost behind the launch state.
    if (!worldBuildFailure.empty()) return Finish(false, "logged in, but the world was not built: " + worldBuildFailure);
    if (!worldTree) return Finish(false, std::string("logged in, but the world was not built at launch state ") +
                                             LaunchStateName(Launch()));
    ClientResult r = Finish(true, std::move(loginLine));
    r.worldSummary = WorldSummary();
    if (o.fight) {
        // The world summary comes before the fight's lines.
        Print(r.message);
        Print(r.worldSummary);
        r.fight = Fight(*o.fight, timer);
    }
    return r;
}

// Gives one line such as "world: 12 units, 2 parties (a, b), currencies gold 500, diamond 20" and
// so on through the table. Enemy parties are left out of both the count and the list. It needs a
// built world, since it reads the context and the facade directly.
std::string Client::Impl::WorldSummary() {
    WorldContext& w = contexts.world();
    const auto units = w.GetGroup(WorldMatcher::WorldUnitGuid()).count();
    std::vector<std::string> parties;
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldPartyID()).GetEntities())
        if (!e->isWorldPartyEnemy()) parties.push_back(e->worldPartyID().Value);
    std::string line = "world: " + std::to_string(units) + " units, " + std::to_string(parties.size()) + " parties (";
    for (std::size_t i = 0; i < parties.size(); ++i) line += (i ? ", " : "") + parties[i];
    line += "), currencies";
    const std::pair<const char*, CrnType> crns[] = {{"gold", CrnType::gold},
                                                    {"diamond", CrnType::diamond},
                                                    {"paid diamond", CrnType::paiddia},
                                                    {"crystal", CrnType::crystal},
                                                    {"essence", CrnType::essence}};
    // The first currency gets only a space before it, the later ones a comma and a space.
    for (std::size_t i = 0; i < std::size(crns); ++i)
        line += std::string(i ? ", " : " ") + crns[i].first + " " + std::to_string(worldFacade->GetVaultCurrency(crns[i].second));
    return line;
}

// The flag lands in loggedIn, so a run that logged in but got no world reports false there too.
// The two guids are filled only when the account or the player is known and stay empty after an
// early failure.
ClientResult Client::Impl::Finish(bool ok, std::string message) {
    ClientResult r;
    r.loggedIn = ok;
    r.message = std::move(message);
    r.lastState = Launch();
    if (const auto* acc = accounts->GetAccInfo()) r.accountGuid = acc->Guid;
    if (startContext.hasStartPlayerInst()) r.playerGuid = startContext.startPlayerInst().guid;
    return r;
}

// Called after every frame of the login loop, so it prints only on a change, judged against the
// state and the quarter remembered from earlier calls.
void Client::Impl::PrintAssetDownload() {
    if (!startContext.hasStartABDownloadState()) return;
    const auto state = startContext.startABDownloadState().Value;
    const float rate = startContext.hasStartABDownloadInfo() ? startContext.startABDownloadInfo().progress : 0.0f;
    if (state == Start::ABDownloadState::Downloading) {
        if (downloadStatePrinted != static_cast<int>(state)) {
            // Starting below zero lets quarter 0 pass the comparison, so a new download begins
            // with a "0%" line.
            downloadQuarterPrinted = -1;
            Print("asset download: downloading the packages this build lacks");
        }
        // The rate is the share of the bytes fetched so far.
        if (const int quarter = static_cast<int>(rate * 4.0f); quarter > downloadQuarterPrinted && quarter < 4) {
            // A rate of 0.6 gives 2.4, cut to quarter 2, and prints "50%". A jump from 0.1 to 0.8
            // prints "75%" straight away and skips the steps between. Quarter 4 is held back for
            // the line of the finished state.
            downloadQuarterPrinted = quarter;
            Print("asset download: " + std::to_string(quarter * 25) + "%");
        }
    } else if (state == Start::ABDownloadState::Done &&
               downloadStatePrinted == static_cast<int>(Start::ABDownloadState::Downloading)) {
        // Reached only straight from the downloading state, so a start that had nothing to fetch
        // prints nothing.
        Print("asset download: 100%, every package is in the cache");
    } else if (state == Start::ABDownloadState::DownloadFailed && downloadStatePrinted != static_cast<int>(state)) {
        Print("asset download: failed after its retries");
    }
    downloadStatePrinted = static_cast<int>(state);
}

// Steps frames until the login succeeds, is refused, is stopped or runs out of time. Success is
// tested first after each frame, so a login that completes in the same frame as a stop or the time
// limit still counts.
ClientResult Client::Impl::Run() {
    Engine::FrameTimer timer;
    const auto begin = std::chrono::steady_clock::now();
    // The screen check sees the window's first screens too (the pre-login popups, the title).
    if (o.fight && o.fight->screenCheck) {
        FightResult early;
        if (!StartScreenCheck(*o.fight, early)) return Finish(false, early.failure);
    }
    for (;;) {
        NextFrame(timer);
        PrintAssetDownload();
        if (Login() == Start::LoginState::LOGGED_IN) {
            // The login reply is released once the world is built from it: take the
            // summary's values first.
            std::string line;
            // Without a stored reply the line stays empty and the run goes on to the world all the
            // same.
            if (const auto& res = startContext.startLoginState().LoginRes) {
                line = "logged in: account " + accounts->GetAccInfo()->Guid + ", player " + res->meta.guid + ", user " +
                       res->user.gameUserID + " (" + res->user.nickname + ") on server " + res->meta.serverID;
            }
            return FinishWorld(std::move(line), timer, begin);
        }
        if (Login() == Start::LoginState::LOGIN_FAILED_INVALID_ACCOUNT)
            return Finish(false, "login refused: invalid account");
        if (Login() == Start::LoginState::LOGIN_FAILED_CLIENT_UPREQ)
            return Finish(false, "login refused: this client version must be updated");
        // The causes are tried from the most specific to the most general: no server address, then
        // no answer from the server, then the plain launch state with the reason.
        if (popup.stopped || quitAsked) {
            const std::string why = popup.stopped.value_or("the application quit");
            if (server->BaseURL.empty())
                return Finish(false, "no game server is configured for server mode \"" + server->ServerMode +
                                         "\" (config/default.json under " + o.resources.string() + ")");
            if (popup.stoppedByMessage && !startContext.hasStartSavedTimes())
                return Finish(false, "no answer from the game server at " + server->GetURLFor("") + " (" + why + ")");
            return Finish(false, std::string("stopped at launch state ") + LaunchStateName(Launch()) + ": " + why);
        }
        // The update alert's answer stops the game-server client and opens the store's page:
        // the player has left for the store.
        if (server->IsServerStopped() && !openedURL.empty())
            return Finish(false, std::string("stopped at launch state ") + LaunchStateName(Launch()) +
                                     ": the game server client is stopped, the store's page is open (" + openedURL +
                                     ")");
        // Measured on the steady clock even when the frames run in virtual time, so the limit is
        // one of real seconds.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (elapsed > o.timeoutSeconds)
            return Finish(false, std::string("timed out at launch state ") + LaunchStateName(Launch()));
        BetweenFrames(0.005);
    }
}

}  // namespace App
