#pragma once
// The screen tour: the scripted player opens every screen a player reaches by clicks from the
// lobby, the way a player would (a click on the screen's opener, the back key or its close
// button to leave it), and has a screenshot taken of each, named after the screen's template
// ("MainLobby-ZoneEnterPopup" for "MainLobby/ZoneEnterPopup"). A screen that does not open, or
// an opener that is not there, stops the tour with the screen's name. After the lobby's screens
// the tour plays one zone (zone entry, battle, story, result), whose screens it also shoots.
// On a new account the tutorial's chapters hold the back key from the lobby's opening on, so
// there the zone and the chapters that follow it come first, and the lobby's screens once the
// tutorial rests.
//
// A new screen joins the tour with a row in its family's table (tour/<Family>Tour.cpp, see
// tour/TourKit.h): its template, how a player opens it and how they leave it.
#include <functional>
#include <string>
#include <vector>

#include "ScriptedPlayer.h"

namespace UI {
class UIBattle;
}

namespace App {

struct TourHost {
    std::function<UI::UIBattle*()> hub;
    // The lobby shows over the idle battle with no menu or modal on it.
    std::function<bool()> lobbyShown;
    // The account has a zone to enter from the lobby (it is not at the game's last zone); none:
    // it always has.
    std::function<bool()> zoneAhead;
    // Whether the account has done a tutorial chapter ("TUT_002"); none: every one.
    std::function<bool(const std::string&)> tutorialDone;
    // A raycast at the object's centre reaches it.
    std::function<bool(Engine::SceneObject*)> reachable;
    // Whether the field's point at x lies in the entry battles' camera view, at least a margin
    // of field units in from its edges; none: always.
    std::function<bool(float x, float margin)> entryCameraSees;
    // Said for every screen shot ("tour: MainLobby/ZoneEnterPopup").
    std::function<void(const std::string&)> print;
    // The interface's unscaled clock, in seconds: real time in a window, virtual headless.
    std::function<double()> realSeconds;
    // Whether the client waits on the game server (a call on the wire or a loading window);
    // none: never.
    std::function<bool()> waitingOnServer;
    // Whether the connecting mark is up over the screen (a call slow to come back); none: never.
    std::function<bool()> connectingShown;
    double stepRealSeconds = 60;
};

// The file stem of a template's screenshot: "MainLobby/ZoneEnterPopup" -> "MainLobby-ZoneEnterPopup".
std::string TourShot(const std::string& templatePath);

// Adds the steps of the lobby's screens; `shots` collects the templates shot, in order.
void AddTourSteps(ScriptedPlayer& player, const TourHost& host, std::vector<std::string>& shots);

}  // namespace App
