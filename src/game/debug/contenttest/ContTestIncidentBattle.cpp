// The incident row's play with a battle: the start call of a play, then the console battle
// launch of the incident's room into its kind's battle and battle screen.
#include <string>
#include <utility>

#include "contexts/StartEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/debug/contenttest/ContTestAbyss.h"
#include "game/debug/contenttest/ContTestDungeon.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/Requests.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/dungeon/IncidentRules.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"

namespace Debug::ContTest {

namespace IncidentBattleKit {

constexpr const char* kLoading = "tdIncident/startBattle";
constexpr const char* kContOpenInvalid = "CONTOPEN_INVALID";

}  // namespace IncidentBattleKit

const UI::Incident::Kind& IncidentKindOf(const std::string& instID) {
    for (const UI::Incident::Kind& kind : UI::Incident::Kinds())
        if (instID.starts_with(kind.prefix)) return kind;
    return UI::Incident::Kinds().front();
}

void ContTestBattleIncidentInst::ProcPlayBattleButtonPressed(bool debugForce) {
    using namespace IncidentBattleKit;
    World::WorldFacade* w = UI::FrameEnv::Of(*this).world;
    StartEntity* e = GetContOpenEntity();
    if (w == nullptr || e == nullptr || gameObject() == nullptr || !e->hasStartContOpenHashObj()) return;
    const bool active =
        e->hasStartContOpenTimeState() && e->startContOpenTimeState().TimeState == Start::ContOpen::TimeState::Active;
    if ((!debugForce && !active) || _openID.empty()) return;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    if (!debugForce && Played() >= MaxPlays()) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services))
            hub->OpenToastMessage("[TEST] " + _openID + "의 플레이 횟수 소진됨.");
        return;
    }
    // The battle's room: the game data's room record the schedule entry names.
    const auto* data = w->GameData();
    const auto* room =
        data != nullptr ? data->Get<GameData::JsonObject::Room>(e->startContOpenHashObj().Obj->cmTypeID) : nullptr;
    const std::string roomID = room != nullptr ? room->id : e->startContOpenHashObj().Obj->cmTypeID;
    if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events)
        bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenLoadingWindow(kLoading, false);
    const auto close = [services] {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kLoading);
    };
    ZR::Param::TDIncidentStartBattle prm;
    prm.openID = _openID;
    World::ReplySteps<ZR::Endpoint::TdIncidentStartBattleV2> steps;
    steps.onNotOK = [services, close](const ZR::Res::TDIncidentStartBattle& r) {
        close();
        if (r.fec == kContOpenInvalid)
            if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                hub->OpenMsgPopup(
                    "CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
    };
    steps.beforeApply = [close](const auto&) { close(); };
    const auto alive = gameObject()->Weak();
    const std::string openID = _openID;
    const UI::Incident::Kind* kind = &IncidentKindOf(_instID);
    steps.afterApply = [this, alive, openID, roomID, services, kind](const ZR::Res::TDIncidentStartBattle& r) {
        ConsoleBattleLaunch launch;
        // Each kind runs in its own battle and screen (all in the gold battle played crystal and
        // essence rooms in the gold mode).
        launch.battleName = kind->battleName;
        launch.roomID = roomID;
        launch.roomLevel = 1;
        launch.spawn = r.btlSpawn;
        launch.seed = r.seed;
        launch.music = Sound::EDefaultBGMType::EXPEDITION_INCIDENT;
        launch.modalsToClose = 2;  // the main menu and the incident list
        launch.screen = kind->battleScreen;
        launch.loadingID = kLoading;
        launch.operaOpenID = openID;
        launch.incidentOrder = true;
        // The row hears the start between the seeding and the battle entry; the launch then
        // closes its window.
        ContTestBattleLauncher::Launch(services, std::move(launch), [this, alive, openID] {
            if (!alive.expired()) TestStartBattle(openID);
        });
    };
    w->SendSeq<ZR::Endpoint::TdIncidentStartBattleV2>(prm, std::move(steps));
}

}  // namespace Debug::ContTest
