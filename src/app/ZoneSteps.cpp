#include "ZoneSteps.h"

#include <memory>

#include "BattleTally.h"
#include "ZoneEntry.h"
#include "game/base/Log.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/party/Party.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/story/StoryViews.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace App {

Engine::SceneObject* StoryOnScreen(const Engine::ServiceSet* services) {
    UI::Story::StoryPlayer* player = UI::Story::StoryPlayer::Of(services);
    return player != nullptr ? player->storyInPlay() : nullptr;
}

Engine::SceneObject* StoryNextButton(const Engine::ServiceSet* services) {
    // Only while a line waits for its touch: before the first line and after the last the
    // button does nothing.
    Engine::SceneObject* story = StoryOnScreen(services);
    auto* dialogue = story != nullptr ? story->GetComponent<UI::Story::DialogueControl>() : nullptr;
    if (dialogue == nullptr || !dialogue->_hasDialogues || dialogue->_autoNextOn) return nullptr;
    Engine::Button* next = dialogue->_dialogNextButton;
    return next != nullptr && next->interactable ? next->gameObject() : nullptr;
}

// The battle screen on top has its party panel's cards in their slots (it makes them one a
// frame); true when no battle screen is on top.
bool PartyPanelFilled(const Engine::ServiceSet* services) {
    UI::UIBattle* hub = UI::UIBattle::Of(services);
    const auto* battle = hub != nullptr ? dynamic_cast<const UI::BattleUIBase*>(hub->TopMenu()) : nullptr;
    if (battle == nullptr || battle->gameObject() == nullptr) return true;
    for (const UI::Party::Party* party : battle->gameObject()->GetComponentsInChildren<UI::Party::Party>(false))
        if (party->isRefreshing()) return false;
    return true;
}

// The lobby's progress map plays a clear sequence on screen; false without a hub or a map, and
// while the map is hidden (another main tab shown), where the sequence waits and is dropped
// when the map shows again.
bool ProgressMapPlaying(const Engine::ServiceSet* services) {
    UI::UIBattle* hub = UI::UIBattle::Of(services);
    const UI::MainLobby::ProgressMapManager* map = hub != nullptr ? hub->GetProgressMapManager() : nullptr;
    return map != nullptr && map->IsPlayingAnimation() && map->gameObject() != nullptr &&
           map->gameObject()->activeInHierarchy();
}

void AddZoneSteps(ScriptedPlayer& player, const ZoneStepsHost& h, bool first) {
    ZoneEntry& entry = *h.zoneEntry;
    BattleTally& tally = *h.mainTally;
    const int zone = entry.Zone();
    const std::string z = "zone " + std::to_string(zone) + ": ";
    auto add = [&](PlayStep step) {
        step.realSeconds = h.stepRealSeconds;
        player.Add(std::move(step));
    };
    if (first) {
        PlayStep lobby;
        lobby.name = z + "lobby";
        lobby.waitFor = "the lobby over the idle battle";
        lobby.done = h.lobbyShown;
        lobby.screenshot = h.shot(zone, "lobby");
        add(std::move(lobby));
    }
    PlayStep enter;
    enter.name = z + "zone entry";
    enter.clickTarget = h.lobbyEnterButton;
    // Without the lobby's enter button, its flow opens the popup.
    enter.act = [h, &entry] {
        if (h.lobbyEnterButton() != nullptr) return;
        h.print("zone entry: the lobby has no enter button; the popup is opened as its enter flow would");
        if (!entry.OpenPopup()) ZR::Log::Warning(entry.Refusal());
    };
    enter.waitFor = "the zone entry popup";
    // A chapter that plays over the popup may enter the zone itself, from the party menu it
    // opened, before the popup's own enter button is ever reachable.
    enter.done = [h, &entry] { return h.reachable(entry.EnterButton()) || entry.Entered(); };
    enter.screenshot = h.shot(zone, "zone-entry");
    add(std::move(enter));

    // The main battle's waves before the zone's battle began.
    auto wavesBefore = std::make_shared<int>(0);
    PlayStep battle;
    battle.name = z + "battle";
    battle.clickTarget = [&entry] { return entry.EnterButton(); };
    battle.waitFor = "the field battle screen over the main battle's first wave";
    battle.act = [&tally, wavesBefore] { *wavesBefore = tally.waves; };
    battle.done = [&entry, &tally, wavesBefore, services = h.services] {
        return entry.Entered() && tally.waves > *wavesBefore && PartyPanelFilled(services);
    };
    battle.stop = [&entry] { return entry.StartRefusal(); };
    battle.screenshot = h.shot(zone, "battle");
    add(std::move(battle));

    // A victory plays the area's main story that is due before its result: the player reads it
    // to its end, a click on the dialogue's next button a line. A defeat, a finish the server
    // refused, or one whose next zone the client refused (it stays in the zone it fought) plays
    // none and the step is passed over.
    if (const std::string story = entry.StoryAfterClear(); !story.empty()) {
        auto seen = std::make_shared<bool>(false);
        PlayStep read;
        read.name = z + "story " + story + " read to its end";
        read.waitFor = "the story " + story + " played to its end";
        read.clickTarget = [story, services = h.services] {
            UI::Story::StoryPlayer* p = UI::Story::StoryPlayer::Of(services);
            return p != nullptr && p->storyIDInPlay() == story ? StoryNextButton(services) : nullptr;
        };
        read.mostClicks = 200;
        read.clickGap = 0.3;
        read.done = [seen, story, services = h.services] {
            UI::Story::StoryPlayer* p = UI::Story::StoryPlayer::Of(services);
            if (p == nullptr) return false;
            if (p->storyIDInPlay() == story) *seen = true;
            return *seen && !p->IsPlayingStory();
        };
        read.skip = [seen, &entry] {
            const auto& r = entry.Result();
            return !*seen && r && !(r->ok && r->victory && r->nextZone == static_cast<std::int64_t>(r->zone) + 1);
        };
        read.gameSeconds = h.mainBattleLimitSeconds;
        read.screenshot = h.shot(zone, "story");
        // The screenshot is of the story's first line: it is taken when the story shows.
        PlayStep shows;
        shows.name = z + "story " + story;
        shows.waitFor = "the story " + story + " on screen";
        shows.done = [seen, story, services = h.services] {
            UI::Story::StoryPlayer* p = UI::Story::StoryPlayer::Of(services);
            if (p == nullptr || p->storyIDInPlay() != story || StoryNextButton(services) == nullptr) return false;
            *seen = true;
            return true;
        };
        shows.skip = read.skip;
        shows.gameSeconds = h.mainBattleLimitSeconds;
        shows.screenshot = read.screenshot;
        read.screenshot.clear();
        add(std::move(shows));
        add(std::move(read));
    }

    PlayStep result;
    result.name = z + "result";
    result.waitFor = "the main battle's result";
    // The victory popup comes with the finish reply, the defeat popup before the finish call
    // (its home button lets the battle tear down and finish); a finish the server refused
    // shows no popup: the screen closes on its own.
    result.done = [h, &entry] { return h.reachable(entry.HomeButton()) || (h.mainBattleOver() && entry.ResultPopup() == nullptr); };
    result.gameSeconds = h.mainBattleLimitSeconds;
    result.screenshot = h.shot(zone, "result");
    add(std::move(result));

    PlayStep home;
    home.name = z + "home";
    home.clickTarget = [&entry] { return entry.HomeButton(); };
    home.waitFor = "the finish reply, the result closed and the idle battle back";
    // The idle battle may be back before the result shows: the result must have closed too.
    home.done = [h, &entry] { return h.mainBattleOver() && entry.ResultPopup() == nullptr; };
    add(std::move(home));

    PlayStep map;
    map.name = z + "progress map";
    map.waitFor = "the progress map at the next zone, its clear sequence played";
    // A victory plays the map's clear sequence (the cleared flag, the row moving on, the zone
    // counter) once the lobby shows again: the screenshot is of the map it ends on.
    map.done = [h, &entry] {
        const auto& r = entry.Result();
        const int expected = r && r->ok ? r->nextZone : entry.Zone();
        return h.lobbyShown() && h.worldZone() == expected && !ProgressMapPlaying(h.services);
    };
    map.screenshot = h.shot(zone, "progress-map");
    add(std::move(map));
}

}  // namespace App
