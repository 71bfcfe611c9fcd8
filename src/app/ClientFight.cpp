// The client's battles and the fight: the battles made over the client's contexts and services,
// the launcher's battle reactions, and the fight run of the idle battle before the scripted play.
#include "ClientImpl.h"
#include "game/tutorialhub/HubTutorial.h"

#include "BattleTally.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "MetaServices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "ScriptedPlayer.h"
#include "contexts/MetaContext.h"
#include "game/backend/GameServer.h"
#include "game/backend/config/Build.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/ViewService.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/world/WorldInstService.h"
#if ZR_TEST_TOOLS
#include "game/debug/contenttest/ContTestFrame.h"
#endif
#include "platform/engine/SettingsStore.h"
#if ZR_TEST_TOOLS
#include "game/debug/testers/Testers.h"
#include "game/ui/framework/UIBattle.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

namespace App {

using Start::LaunchStateName;

ClientBattles& Client::Impl::EnsureBattles() {
    if (battles) return *battles;
    const Meta::Services& m = metaServices->Bundle();
    ClientBattles::Env env;
    env.contexts = &contexts;
    env.gameData = metaServices->GameData();
    env.time = &m.Time;
    env.random = &m.Random;
    env.entityService = &m.Entity;
    env.worldInst = worldInst.get();
    env.unitHelper = unitHelper.get();
    env.views = &m.View;
    env.assets = &m.Asset;
    env.viewConstants = &m.ViewConstant;
    env.fixedDeltaTime = loop.FixedDeltaTime();
    env.loop = &loop;
    env.isTestBuild = ZR::Build::IsTestBuild();
    env.battleUi = &ui->BattleUi();
    env.bgm = &ui->Bgm();
    env.services = &ui->Services();
    env.sfxOn = [this] { return metaServices->Bundle().LocalConfig.SfxOn(); };
    env.bgmOn = [this] { return metaServices->Bundle().LocalConfig.BgmOn(); };
    env.findInterfaceObject = [this](const std::string& path) -> Engine::SceneObject* {
        Engine::SceneObject* root = ui ? ui->Root() : nullptr;
        if (root == nullptr || path.rfind(root->name() + "/", 0) != 0) return nullptr;
        return root->Find(path.substr(root->name().size() + 1));
    };
    env.onFault = [this](const std::string& battleName, const std::string& message) {
        ZR::Log::Warning(message);
        fightErrors.push_back(battleName + ": " + message);
    };
    battles = std::make_unique<ClientBattles>(std::move(env));
    return *battles;
}

void Client::Impl::PreparePlay() {
    for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        BattleManagerContext* manager = contexts.battleManager(name);
        if (manager == nullptr) continue;
        manager->isBtlMgrListenerUI(true);
        if (BattleManagerEntity* e = manager->btlMgrListenerUIEntity()) e->isDontDestroyOnReset(true);
    }
}

void Client::Impl::SetupBattles() {
    if (contexts.meta().hasMetaViewService()) contexts.meta().ViewService()->InitBattleContextListeners();
    ClientBattles& b = EnsureBattles();
    b.Setup();
    b.StartIdleBattle();
    b.ShowBattleView("IdleBattle");
    // The battle scene's interface opens over the idle battle.
    ui->OpenHub(&b.ViewEvents());
#if ZR_TEST_TOOLS
    // The profiler view waits under the hub, hidden, for the consoles that show it.
    if (UI::UIBattle* hub = ui->Hub(); hub != nullptr && hub->gameObject() != nullptr)
        Debug::Testers::AttachProfilerView(*hub->gameObject());
    // The content-test console's entry: three taps at the top of the screen.
    Debug::ContTest::PlaceEntryButton(&ui->Services());
#endif
    OpenTutorial();
}

void Client::Impl::OpenTutorial() {
    const Meta::Services& m = metaServices->Bundle();
    ZR::Tutorial::HubTutorial::Env env;
    env.hub = ui->Hub();
    env.uiRoot = ui->Root();
    env.backKeys = ui->BackKeyManager();
    env.world = worldFacade.get();
    env.contexts = &contexts;
    env.time = &m.Time;
    env.assets = &m.Asset;
    env.clock = &clock;
    env.events = &ui->Events();
    env.gameData = [this] { return metaServices->GameData(); };
    env.settingInt = [this](const std::string& key) { return settings ? settings->GetInt(key) : 0; };
    env.setSettingInt = [this](const std::string& key, int value) {
        if (!settings) return;
        settings->SetInt(key, value);
        settings->Save();
    };
    env.pendingNetwork = [this] { return server && server->IsSendingRequest(); };
    // The idle battle runs from the hub's opening on; the start-up only makes sure of it.
    env.startIdleBattle = [this] {
        if (battles && !battles->IsActive("IdleBattle")) {
            battles->StartIdleBattle();
            battles->ShowBattleView("IdleBattle");
        }
    };
    env.testBuild = ZR::Build::IsTestBuild();
    tutorial = std::make_unique<ZR::Tutorial::HubTutorial>(std::move(env));
}

void Client::Impl::TearDownBattles() {
    zoneEntry.reset();
    idleTally.reset();
    mainTally.reset();
    tutorial.reset();
    ui->CloseHub();
    // A start left waiting (its call answered by an alert) would stay registered on the idle
    // battle's entities past them.
    UI::BattleEntry::CancelPendingStarts();
    if (battles) battles->TearDown();
}

Feature* Client::Impl::BattleTree(std::string_view battle, BattleTreeKind kind) {
    if (!battles) return nullptr;
    return battles->StepTree(battle, kind == BattleTreeKind::Manager ? ClientBattles::Tree::Manager : ClientBattles::Tree::Battle);
}

void Client::Impl::AfterBattleStep() {
    if (!battles) return;
    if (battles->IsActive("IdleBattle")) {
        ++idleSteps;
        if (idleTally) idleTally->AfterStep();
    }
    if (battles->IsActive("MainBattle")) {
        ++mainSteps;
        if (mainTally) mainTally->AfterStep();
    }
    if (zoneEntry) zoneEntry->AfterStep();
}

std::string Client::Impl::Seconds(double s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << s;
    return out.str();
}

void Client::Impl::FightFrame(Engine::FrameTimer& timer, FightResult& result) {
    NextFrame(timer);
    if (popup.stopped) {
        const std::string shown = *popup.stopped;
        popup.stopped.reset();
        popup.stoppedByMessage = false;
        Print("the client shows: " + shown);
        result.errors.push_back(shown);
        // Nobody answers the popup headless: a finish reply that waits behind it never comes.
        if (zoneEntry && zoneEntry->GiveUpFinish()) Print("main battle: ends without its finish reply");
    }
    while (result.errors.size() < fightErrors.size()) {
        Print("error: " + fightErrors[result.errors.size()]);
        result.errors.push_back(fightErrors[result.errors.size()]);
    }
}

bool Client::Impl::FightUntil(Engine::FrameTimer& timer, FightResult& result, const std::int64_t& steps,
                              std::int64_t limitSteps, std::chrono::steady_clock::time_point begin,
                              const std::function<bool()>& done) {
    const std::int64_t until = steps + limitSteps;
    for (;;) {
        if (done()) return true;
        if (steps >= until || !battles || !battles->IsSetUp() || quitAsked) return false;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (elapsed > o.timeoutSeconds) {
            result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
            return false;
        }
        FightFrame(timer, result);
    }
}

std::int64_t Client::Impl::StepsOf(double gameSeconds) const {
    return static_cast<std::int64_t>(std::ceil(gameSeconds / static_cast<double>(loop.FixedDeltaTime()) - 1e-9));
}

double Client::Impl::GameSecondsOf(std::int64_t steps) const { return static_cast<double>(steps) * loop.FixedDeltaTime(); }

FightResult Client::Impl::Fight(const FightOptions& f, Engine::FrameTimer& timer) {
    FightResult result;
    const auto begin = std::chrono::steady_clock::now();
    gameInit->GameSpeedRate = std::clamp(f.gameSpeed, GameInit::MinGameSpeed, GameInit::MaxGameSpeed);
    // The title scene's warm-up enters play and the battle scene raises it to Play.
    auto ready = [this] { return battles && battles->IsSetUp() && battles->IsActive("IdleBattle"); };
    for (int frame = 0; frame < 5000 && !ready() && !quitAsked; ++frame) {
        FightFrame(timer, result);
        BetweenFrames(0.001);
    }
    if (!ready()) {
        result.failure = std::string("the idle battle did not start (launch state ") + LaunchStateName(Launch()) + ")";
        return EndFight(result);
    }
    if (!f.scripted) {
        // A person plays in the window, at the game's own speed, until it is closed. A reboot
        // from play (an alert's answer) or a logout takes the battles down and the launch back
        // to the title: the session goes on there, for the person to touch it again.
        gameInit->GameSpeedRate = 1.0f;
        Print("play with the mouse; close the window to quit");
        while (!quitAsked && !popup.stopped) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (elapsed > o.timeoutSeconds) {
                result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
                break;
            }
            FightFrame(timer, result);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return EndFight(result);
    }
    Print("idle battle: fighting " + Seconds(f.idleSeconds) + " s of game time at game speed " +
          Seconds(gameInit->GameSpeedRate) + (ZR::Build::IsTestBuild() ? "" : " (not applied: not a test build)"));
    idleTally = std::make_unique<BattleTally>(*contexts.battle("IdleBattle"), *contexts.battleManager("IdleBattle"));
    idleTally->onWave = [this](const BattleTally::Wave& w) { Print(idleTally->WaveLine("idle battle: ", w)); };
    const auto idleBegin = std::chrono::steady_clock::now();
    const std::int64_t idleStart = idleSteps;
    FightUntil(timer, result, idleSteps, StepsOf(f.idleSeconds), begin, [] { return false; });
    // Leaving the battle scene (a console's way out to the test main scene) tears the battles
    // down, and the tally with them, while the idle fight runs.
    if (idleTally) {
        result.waves = idleTally->waves;
        result.kills = idleTally->kills;
        result.deaths = idleTally->deaths;
        result.drops = idleTally->drops;
    }
    result.gameSeconds = GameSecondsOf(idleSteps - idleStart);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleBegin).count();
    idleTally.reset();
    Print("idle battle: " + std::to_string(result.waves) + " waves, " + std::to_string(result.kills) + " kills, " +
          std::to_string(result.deaths) + " deaths, " + std::to_string(result.drops) + " drops in " +
          Seconds(result.gameSeconds) + " s of game time (" + Seconds(result.wallSeconds) + " s wall time)");
    if (!result.failure.empty() || !f.mainBattle) return EndFight(result);
    PlayZones(f, timer, result, begin);
    return EndFight(result);
}

FightResult Client::Impl::EndFight(FightResult& result) {
    gameInit->GameSpeedRate = 1.0f;
    player.reset();
    zoneEntry.reset();
    mainTally.reset();
    idleTally.reset();
    if (!result.failure.empty()) Print("the fight stopped: " + result.failure);
    return result;
}

}  // namespace App
