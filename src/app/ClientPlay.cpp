// The client's scripted play: zone after zone through the screens (lobby, zone entry, main
// battle, main story, result, progress map; the steps are in ZoneSteps.cpp), with a screenshot
// asked of the frames that show each step.
#include "ClientImpl.h"

#include "BattleTally.h"
#include "ClientBattles.h"
#include "game/tutorialhub/HubTutorial.h"
#include "ClientInterface.h"
#include "MetaServices.h"
#include "AlertAnswer.h"
#include "ScriptedPlayer.h"
#include "TourSteps.h"
#include "tour/TourKit.h"
#include "ZoneSteps.h"
#include "ZoneEntry.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/story/StoryPlayer.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/backend/GameServer.h"
#include "game/backend/config/Build.h"
#include "game/base/Log.h"
#include "game/root/Contexts.h"
#include "game/tutorial/GuideHost.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/chapters/GachaSections.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/worldmap/ExpectationMap.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace App {

bool Client::Impl::LobbyShown() const {
    UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
    return hub != nullptr && battles && battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle") &&
           !hub->IsAnyMenuModalWindowOpened();
}

Engine::SceneObject* Client::Impl::LobbyEnterButtonBelow(Engine::SceneObject& o) {
    if (o.name() == "MainLobby" || o.name() == "MainLobby(Clone)") return o.Find("EnterButton");
    for (const auto& child : o.children())
        if (Engine::SceneObject* b = LobbyEnterButtonBelow(*child)) return b;
    return nullptr;
}

Engine::SceneObject* Client::Impl::LobbyEnterButton() const {
    Engine::SceneObject* root = ui ? ui->Root() : nullptr;
    return root != nullptr ? LobbyEnterButtonBelow(*root) : nullptr;
}

bool Client::Impl::Reachable(Engine::SceneObject* target) const {
    if (target == nullptr || !target->activeInHierarchy()) return false;
    const Engine::Vector2 at = ScriptedPlayer::CentreOf(*target, kPlayScreen);
    for (Engine::SceneObject* o = ui->HitAt(at); o != nullptr; o = o->parent())
        if (o == target) return true;
    return false;
}

std::string Client::Impl::Shot(int zone, const char* step) {
    if (touring) {
        // The tour names the zone's screens after their templates; the lobby and the zone entry
        // popup were shot already, the result's template is known when it shows.
        const std::string s = step;
        if (s == "battle" || s == "story" || s == "result") return "@" + s;
        return "";
    }
    char index[16];
    std::snprintf(index, sizeof index, "%02d-", ++playerShots);
    return index + ("zone" + std::to_string(zone)) + "-" + step;
}

// An alert that opens in play and that the client answers (HeadlessPopup::Answers): the player
// presses its button as a person would, before the current step goes on.
void Client::Impl::AddAlertInterruption() {
    PlayStep alert;
    alert.name = "presses OK on a server alert";
    alert.clickTarget = [this]() -> Engine::SceneObject* {
        const UI::SystemPopup* layer = ui ? UI::SystemPopup::Of(&ui->Services()) : nullptr;
        if (layer == nullptr || layer->PopupBase == nullptr || layer->PopupBase->childCount() == 0) return nullptr;
        Engine::SceneObject* top = layer->PopupBase->child(layer->PopupBase->childCount() - 1);
        return popup.Answers(*top) ? AnswerOf(*top).button : nullptr;
    };
    player->AddInterruption(std::move(alert));
}

// The pages a new account meets while it plays: the opening story and a running tutorial
// chapter's page buttons, each read with a screenshot once it shows.
void Client::Impl::AddTutorialInterruptions() {
    PlayStep opening;
    opening.name = "tutorial: the opening story";
    opening.clickTarget = [this]() -> Engine::SceneObject* {
        UI::Story::StoryPlayer* p = UI::Story::StoryPlayer::Of(&ui->Services());
        if (p == nullptr) return nullptr;
        const std::string& id = p->storyIDInPlay();
        return id == "StoryCh01_00" || id == "StoryCh01_01" ? StoryNextButton(&ui->Services()) : nullptr;
    };
    opening.clickGap = 1.0;
    opening.screenshot = "opening";
    player->AddInterruption(std::move(opening));
    // A drag that a running chapter's hand shows (a card onto a slot): pressed on the card,
    // moved to the slot and released there.
    auto shownDrag = [this]() -> ZR::Tutorial::TutorialSection::ShownDrag {
        Engine::SceneObject* board = ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard") : nullptr;
        if (board == nullptr) return {};
        for (ZR::Tutorial::TutorialSection* s : board->GetComponentsInChildren<ZR::Tutorial::TutorialSection>(false))
            if (auto d = s->DragShown(); d.from != nullptr && d.to != nullptr) return d;
        return {};
    };
    PlayStep drag;
    drag.name = "tutorial: a drag the hand shows";
    drag.clickTarget = [shownDrag]() { return const_cast<Engine::SceneObject*>(shownDrag().from); };
    drag.dragTo = [shownDrag]() { return const_cast<Engine::SceneObject*>(shownDrag().to); };
    drag.clickGap = 2.0;
    drag.screenshot = "tutorial-drag";
    player->AddInterruption(std::move(drag));
    // A party menu that a chapter left open (the member lessons end there), or on which a
    // chapter ends watching its Enter with its advice about the party (the standby deck lesson):
    // the player enters the battle with the party it chose, as the zone entry would; an Enter
    // the advice holds back shows the advice's page, read as a page. Not a dungeon's own party:
    // that menu is one the tour opened itself, for its own steps.
    PlayStep partyLeftOpen;
    partyLeftOpen.name = "tutorial: the party menu a chapter left open";
    partyLeftOpen.clickTarget = [this]() -> Engine::SceneObject* {
        ZR::Tutorial::M1TutorialHost* host = tutorial ? tutorial->Host() : nullptr;
        if (host == nullptr || !ui || !ui->Root()) return nullptr;
        if (host->IsStartedTutorialPlayerExist()) {
            Engine::SceneObject* board = ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard");
            bool advising = false;
            if (board != nullptr)
                for (auto* advice : board->GetComponentsInChildren<ZR::Tutorial::ReactiveProposeSection>(false))
                    advising = advising || advice->IsWatching();
            if (!advising) return nullptr;
        }
        Engine::SceneObject* menu = ui->Root()->Find("BattleSceneUI/MenuWinBase/ManageParty");
        auto* manage = menu != nullptr ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
        static const std::set<std::string> dungeonParties = {"Abyss",       "Assault",       "Clash",    "IncidentDef",
                                                             "IncidentDps", "IncidentSlime", "Nightmare"};
        if (manage == nullptr) return nullptr;
        // The menu edits a working copy of its party ("Assault_M" for "Assault").
        std::string party = manage->managePartyID();
        if (party.size() > 2 && party.compare(party.size() - 2, 2, "_M") == 0) party.resize(party.size() - 2);
        if (dungeonParties.count(party) > 0) return nullptr;
        return menu->Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton");
    };
    partyLeftOpen.clickGap = 2.0;
    partyLeftOpen.screenshot = "tutorial-party-left-open";
    player->AddInterruption(std::move(partyLeftOpen));
    // The reward popup a running chapter opened over its lesson (the standby deck lesson's new
    // heroes): closed at its touch area once its rewards are all shown, so the lesson goes on.
    PlayStep rewards;
    rewards.name = "tutorial: the rewards a chapter gave";
    rewards.clickTarget = [this]() -> Engine::SceneObject* {
        ZR::Tutorial::M1TutorialHost* host = tutorial ? tutorial->Host() : nullptr;
        UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
        if (host == nullptr || !host->IsStartedTutorialPlayerExist() || hub == nullptr || hub->IsAnyLoadingWindowOpened()) return nullptr;
        auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->TopModal());
        if (popup == nullptr || popup->IsPlayingOpeningAnimation || popup->IsObtaining() || !popup->gameObject()) return nullptr;
        return popup->gameObject()->Find(UI::CommonValuPopup::TouchAreaPath);
    };
    rewards.clickGap = 1.5;
    rewards.screenshot = "tutorial-rewards";
    player->AddInterruption(std::move(rewards));
    // The pickup train's hero choice that a running chapter waits on (it points at nothing in the
    // popup): the first hero of the grid unless one is chosen, then the popup's select button.
    PlayStep pickupHero;
    pickupHero.name = "tutorial: the pickup hero a chapter waits for";
    pickupHero.clickTarget = [this]() -> Engine::SceneObject* {
        Engine::SceneObject* board =
            ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard") : nullptr;
        UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
        if (board == nullptr || hub == nullptr || hub->IsAnyLoadingWindowOpened() ||
            board->GetComponentsInChildren<ZR::Tutorial::Tut022::SelectPickupTargetUnitSection>(false).empty())
            return nullptr;
        auto* popup = dynamic_cast<UI::Village::TrainStation::TrainStationUnitSelectPopup*>(hub->TopModal());
        if (popup == nullptr || popup->gameObject() == nullptr) return nullptr;
        if (!popup->SelectedUnitID().empty()) return popup->gameObject()->Find("Main/SelectButton");
        for (auto* icon : popup->gameObject()->GetComponentsInChildren<UI::Icons::UnitIcon>(false)) {
            auto* touch = icon->gameObject()->GetComponentInChildren<UI::TouchPanel>(false);
            return touch != nullptr ? touch->gameObject() : icon->gameObject();
        }
        return nullptr;
    };
    pickupHero.clickGap = 1.5;
    pickupHero.screenshot = "tutorial-pickup-hero";
    player->AddInterruption(std::move(pickupHero));
    // The newbie package window, which opens by itself at the first calm moment after a new
    // account's first battles start its offer: read, then closed by its close button. The tour
    // opens the same window from its poster later and closes it itself.
    PlayStep newbieWindow;
    newbieWindow.name = "the newbie package window that opened by itself";
    newbieWindow.clickTarget = [this]() -> Engine::SceneObject* {
        UI::UIBattle* hub = ui && !tourBegun ? ui->Hub() : nullptr;
        if (hub == nullptr || hub->IsAnyLoadingWindowOpened()) return nullptr;
        auto* window = dynamic_cast<UI::SideMenu::NewbieEventWindow*>(hub->TopMenu());
        return window != nullptr && window->gameObject() ? window->CloseButton.Resolve(*window->gameObject()) : nullptr;
    };
    newbieWindow.clickGap = 1.5;
    newbieWindow.screenshot = "newbie-package";
    player->AddInterruption(std::move(newbieWindow));
    // The popup in which a chapter that could not go on showed its reason: read, then closed
    // with its OK, as a player would, back to the screen the chapter left.
    PlayStep chapterError;
    chapterError.name = "tutorial: the reason a chapter could not go on";
    chapterError.clickTarget = [this]() -> Engine::SceneObject* {
        Engine::SceneObject* popup = tutorial ? tutorial->ErrorPopup() : nullptr;
        UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
        if (popup == nullptr || !popup->activeInHierarchy() || hub == nullptr || hub->TopModal() == nullptr ||
            hub->TopModal()->gameObject() != popup)
            return nullptr;
        for (Engine::Button* b : popup->GetComponentsInChildren<Engine::Button>(false))
            if (b->gameObject() && b->gameObject()->parent() && b->gameObject()->parent()->name() == "OKButtonPanel")
                return b->gameObject();
        return nullptr;
    };
    chapterError.clickGap = 1.5;
    chapterError.screenshot = "tutorial-error";
    player->AddInterruption(std::move(chapterError));
    // A running chapter's page button (its Finish or Next), once its page shows.
    PlayStep page;
    page.name = "tutorial: a chapter's page";
    page.clickTarget = [this]() -> Engine::SceneObject* {
        Engine::SceneObject* board = ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard") : nullptr;
        // A page that opens with a screen still asking for its data (the market's lists) is read
        // once the data came, as a player reads it.
        if (board == nullptr || WaitingOnServer()) return nullptr;
        for (Engine::Button* b : board->GetComponentsInChildren<Engine::Button>(false))
            if (b->gameObject() && b->gameObject()->activeInHierarchy()) return b->gameObject();
        return nullptr;
    };
    page.clickGap = 1.5;
    page.screenshot = "tutorial";
    player->AddInterruption(std::move(page));
    // A control a running chapter lifted above its dimming layer and points at with its hand (a
    // button to press, a hero card to add): the lifted object under the hand's tip.
    PlayStep pointed;
    pointed.name = "tutorial: a pointed control";
    pointed.clickTarget = [this]() -> Engine::SceneObject* {
        Engine::SceneObject* board = ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard") : nullptr;
        if (board == nullptr) return nullptr;
        // The hand and the lifted controls are the chapter's own, or a section's: a section may
        // carry its own pair (the member lesson's sequel lifts the party's enter button in
        // "StartBattle") or its own hand over the chapter's board (the first chapter's hero card).
        std::vector<std::pair<Engine::SceneObject*, Engine::SceneObject*>> holders;  // holder, its chapter
        for (const auto& chapter : board->children()) {
            holders.emplace_back(chapter.get(), chapter.get());
            for (const auto& section : chapter->children()) holders.emplace_back(section.get(), chapter.get());
        }
        for (const auto& [holder, chapter] : holders) {
            Engine::SceneObject* hand = holder->Find("Pointer");
            Engine::SceneObject* lifted = holder->Find("TargetBoard");
            if (lifted == nullptr) lifted = chapter->Find("TargetBoard");
            if (hand == nullptr || lifted == nullptr || !hand->activeInHierarchy()) continue;
            const Engine::Vector2 tip = UI::Place::PivotPoint(*hand, kPlayScreen);
            for (const auto& target : lifted->children()) {
                const auto* rect = target->GetComponent<Engine::RectTransform>();
                if (rect == nullptr || !target->activeInHierarchy()) continue;
                Engine::Vector2 c[4];
                rect->GetWorldCorners(c, kPlayScreen);
                if (tip.x >= c[0].x && tip.x <= c[2].x && tip.y >= c[0].y && tip.y <= c[2].y) {
                    // A control whose touch panel takes the press (the level-up button, a tab's
                    // toggle) is pressed there.
                    if (auto* touch = target->GetComponentInChildren<UI::TouchPanel>(false)) return touch->gameObject();
                    return target.get();
                }
            }
        }
        return nullptr;
    };
    pointed.clickGap = 1.5;
    pointed.screenshot = "tutorial-pointer";
    player->AddInterruption(std::move(pointed));
}

std::string Client::Impl::Situation() const {
    std::string text = "calls on the wire: ";
    std::vector<std::string> calls = server ? server->CallsOnWire() : std::vector<std::string>{};
    std::sort(calls.begin(), calls.end());
    for (std::size_t i = 0; i < calls.size(); ++i) text += (i > 0 ? ", " : "") + calls[i];
    if (calls.empty()) text += "none";
    else text += " (the last sent " + Seconds(server->TimeSinceRequest()) + " s ago on the interface's clock)";
    if (server && server->HasRetryInDelay())
        text += "; " + std::to_string(server->L1Retries().size()) + " waiting to be retried";
    UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
    if (hub == nullptr) return text + "; no hub";
    const auto names = [](const std::vector<Engine::SceneObject*>& stack, const char* what, bool opening) {
        std::string list = std::string("; ") + what + ": ";
        for (std::size_t i = 0; i < stack.size(); ++i)
            list += (i > 0 ? ", " : "") + (stack[i] != nullptr ? stack[i]->name() : std::string("(gone)"));
        if (stack.empty()) list += "none";
        if (opening) list += " +";
        return list;
    };
    const UI::MenuUI* menu = hub->TopMenu();
    const UI::ModalUI* modal = hub->TopModal();
    text += names(hub->MenuStack(), "menus", menu != nullptr && menu->IsPlayingOpeningAnimation);
    text += names(hub->ModalStack(), "modals", modal != nullptr && modal->IsPlayingOpeningAnimation);
    if (hub->IsAnyLoadingWindowOpened()) text += "; a loading window is up";
    if (const UI::ToastMessage* toast = hub->GetToastMessage(); toast != nullptr && toast->IsShowing())
        text += "; a toast shows";
    return text;
}

bool Client::Impl::WaitingOnServer() const {
    UI::UIBattle* hub = ui ? ui->Hub() : nullptr;
    return (server && server->IsSendingRequest()) || (hub != nullptr && hub->IsAnyLoadingWindowOpened());
}

ZR::Guide::GuideStep* Client::Impl::ShowingGuideStep() const {
    Engine::SceneObject* o = ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/GuideHost") : nullptr;
    auto* host = o != nullptr ? o->GetComponent<ZR::Guide::GuideHost>() : nullptr;
    return host != nullptr ? host->ShowingStep() : nullptr;
}

namespace {
bool WorldMapMoving(UI::WorldMap::NewWorldMap& map) {
    if (map.IsPlayingMoveToAreaAnimation()) return true;
    auto* manager = map.gameObject()->GetComponentInChildren<UI::WorldMap::ExpectationMapManager>(false);
    const UI::WorldMap::ExpectationLandmarkMover* mover = manager != nullptr ? manager->Mover() : nullptr;
    return mover != nullptr && mover->IsPlayingMoveToLandmarkTween();
}
}  // namespace

bool Client::Impl::GuideStale(ZR::Guide::GuideStep* step) {
    // A pointed control whose press leads on opens its screen within moments; a page is read.
    constexpr double kMostSeconds = 12;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (step == nullptr) return false;
    guideFollowed = true;
    guideLastShown = now;
    const double real = clock.RealtimeSinceStartup();
    if (step != guideStepSeen) {
        guideStepSeen = step;
        guideStepSince = now;
        guideStepSinceReal = real;
    }
    return now - guideStepSince > kMostSeconds && real - guideStepSinceReal > kMostSeconds;
}

void Client::Impl::AddGuideInterruptions() {
    // A guide's page: the text box's Next or Finish button, else its touch panel.
    PlayStep page;
    page.name = "guide: a step guide's page";
    page.clickTarget = [this]() -> Engine::SceneObject* {
        // Read during the tour too: a guide that starts over a screen the tour opens (the hashtag
        // guide over a hero's detail) holds every other press until its page is read.
        ZR::Guide::GuideStep* step = ShowingGuideStep();
        if (GuideStale(step)) return nullptr;
        UI::Guide::GuideControl* ctrl = step != nullptr && step->IsWaitingTouch() ? step->GuideCtrl() : nullptr;
        if (ctrl == nullptr) return nullptr;
        // A page that comes up over a window still loading its data (the nightmare popup's query)
        // is read once the window has filled in, as a player reads it.
        if (UI::UIBattle* hub = ui->Hub(); hub != nullptr && hub->IsAnyLoadingWindowOpened()) return nullptr;
        if (Engine::SceneObject* box = ctrl->Part(ctrl->GuideTextBox); box && box->activeInHierarchy())
            if (auto* text = box->GetComponent<UI::Guide::GuideTextBox>())
                for (const Engine::ObjectRef* ref : {&text->NextButton, &text->FinishButton})
                    if (Engine::SceneObject* button = ref->Resolve(*box); button && button->activeInHierarchy())
                        return button;
        Engine::SceneObject* panel = ctrl->Part(ctrl->TouchPanel);
        return panel != nullptr && panel->activeInHierarchy() ? panel : nullptr;
    };
    page.clickGap = 1.5;
    page.screenshot = "guide";
    player->AddInterruption(std::move(page));
    // The control a guide's hand points at (a tab, a map's dungeon, a menu's entry).
    PlayStep pointed;
    pointed.name = "guide: a step guide's pointed control";
    pointed.clickTarget = [this]() -> Engine::SceneObject* {
        ZR::Guide::GuideStep* step = tourBegun ? nullptr : ShowingGuideStep();
        if (GuideStale(step)) return nullptr;
        UI::Guide::GuideControl* ctrl = step != nullptr && !step->IsWaitingTouch() ? step->GuideCtrl() : nullptr;
        Engine::SceneObject* hand = ctrl != nullptr ? ctrl->Part(ctrl->Pointer) : nullptr;
        Engine::SceneObject* target = hand != nullptr && hand->activeInHierarchy() ? step->PointedTarget() : nullptr;
        if (target == nullptr) return nullptr;
        // A map that moves to the pointed dungeon is pressed once it stands: its own move to a
        // flag or landmark, and the move of a dungeon section switch, which the expedition map
        // runs (a guide switches the section as it shows its hand).
        UI::UIBattle* hub = ui->Hub();
        if (UI::WorldMap::NewWorldMap* map = hub != nullptr ? UI::WorldMap::NewWorldMap::Of(*hub) : nullptr;
            map != nullptr && WorldMapMoving(*map))
            return nullptr;
        if (auto* touch = target->GetComponentInChildren<UI::TouchPanel>(false)) return touch->gameObject();
        return target;
    };
    pointed.clickGap = 1.5;
    pointed.screenshot = "guide-pointer";
    player->AddInterruption(std::move(pointed));
    // Once a guide is over, the windows it led into are closed by the back key and the main tab
    // brings the lobby back, as a player goes home; a chapter that waits for the calm lobby comes
    // up then.
    // The next step of a guide comes up within moments of the last one's end: the guide's road
    // is over once none has shown for a while, or when its step is given up.
    constexpr double kGuideOverSeconds = 2;
    auto calm = [this]() -> UI::UIBattle* {
        UI::UIBattle* hub = ui && guideFollowed && !tourBegun ? ui->Hub() : nullptr;
        ZR::Tutorial::M1TutorialHost* host = tutorial ? tutorial->Host() : nullptr;
        if (hub == nullptr || hub->IsAnyLoadingWindowOpened() ||
            (host != nullptr && host->IsStartedTutorialPlayerExist()))
            return nullptr;
        ZR::Guide::GuideStep* step = ShowingGuideStep();
        if (GuideStale(step)) return hub;
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        return step == nullptr && now - guideLastShown > kGuideOverSeconds ? hub : nullptr;
    };
    PlayStep back;
    back.name = "guide: back from the screen a guide led to";
    back.backKey = true;
    back.clickTarget = [this, calm]() -> Engine::SceneObject* {
        UI::UIBattle* hub = calm();
        // A step on screen holds the back key.
        if (hub == nullptr || !hub->IsAnyMenuModalWindowOpened() || ShowingGuideStep() != nullptr) return nullptr;
        if (UI::ModalUI* modal = hub->TopModal(); modal != nullptr && modal->gameObject()) return modal->gameObject();
        UI::MenuUI* menu = hub->TopMenu();
        return menu != nullptr ? menu->gameObject() : nullptr;
    };
    back.clickGap = 1.5;
    player->AddInterruption(std::move(back));
    PlayStep home;
    home.name = "guide: the main tab after a guide";
    home.clickTarget = [this, calm]() -> Engine::SceneObject* {
        UI::UIBattle* hub = calm();
        if (hub == nullptr || (hub->IsAnyMenuModalWindowOpened() && ShowingGuideStep() == nullptr)) return nullptr;
        UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Of(*hub);
        if ((map == nullptr || !map->IsShown()) && ShowingGuideStep() == nullptr) {
            // The lobby is calm again: the guide's road is over.
            guideFollowed = false;
            return nullptr;
        }
        Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
        return bar != nullptr ? bar->Find("Main/Btn/TogglePanel/Toggle") : nullptr;
    };
    home.clickGap = 1.5;
    player->AddInterruption(std::move(home));
}

void Client::Impl::PlayTutorialTail(const FightOptions& f, const std::function<std::unique_ptr<ZoneEntry>()>& newZoneEntry,
                                    Engine::FrameTimer& timer, FightResult& result, std::chrono::steady_clock::time_point begin) {
    // A chapter that waits for the calm lobby comes up within moments of the last one's end;
    // real seconds without a chapter end the tail.
    constexpr double kQuietSeconds = 8;
    // A chapter that waits for something the scripted player does not do ends the tail once it
    // has played this long, with a line naming the wait (the play itself is not failed by it).
    constexpr double kMostSeconds = 90;
    // How long a chapter holds the lobby before the player takes it to wait for the next battle.
    constexpr double kNextBattleSeconds = 15;
    const double tailBegin = clock.RealtimeSinceStartup();
    double lastBusy = tailBegin, chapterBegin = tailBegin;
    int chapters = 0;
    bool wasPlaying = false;
    // The name of the running chapter's instance on the tutorial's board (empty while none is
    // there yet): a chapter that starts in the frame the last one ended in is another chapter,
    // with its own time.
    auto runningChapter = [this]() -> std::string {
        Engine::SceneObject* board =
            ui && ui->Root() ? ui->Root()->Find("BattleSceneUI/Tutorial/TutorialHost/TutorialChapterBoard") : nullptr;
        if (board == nullptr) return {};
        for (auto it = board->children().rbegin(); it != board->children().rend(); ++it)
            if ((*it)->activeSelf()) return (*it)->name();
        return {};
    };
    std::string lastChapter;
    // A chapter that opens the zone entry popup (its hand on the lobby's enter button) leads
    // into the zone: the player fights it through the zone's steps, as after the lobby's own
    // enter button, and the tail goes on in the lobby after it.
    auto watchZone = [&] {
        zoneEntry.reset();
        zoneEntry = newZoneEntry();
        if (!zoneEntry->Prepare()) zoneEntry.reset();
    };
    watchZone();
    bool zoneSteps = false;
    for (;;) {
        ZR::Tutorial::M1TutorialHost* host = tutorial ? tutorial->Host() : nullptr;
        const bool playing = host != nullptr && host->IsStartedTutorialPlayerExist();
        if (zoneSteps && player && player->Finished()) {
            zoneSteps = false;
            chapterBegin = clock.RealtimeSinceStartup();
            if (zoneEntry && zoneEntry->Result()) {
                result.zones.push_back(*zoneEntry->Result());
                result.mainBattle = *zoneEntry->Result();
                Print(zoneEntry->Result()->Line());
            }
            watchZone();
        }
        // Chapters that start over the popup (the member lessons) play first: the zone's steps
        // only click what no chapter's dimming layer covers, and the player enters the battle
        // from a party menu such a chapter leaves open.
        if (!zoneSteps && zoneEntry && zoneEntry->Popup() != nullptr && player && player->Finished()) {
            Print("zone " + std::to_string(zoneEntry->Zone()) + ": playing (a chapter opened its entry)");
            AddZoneSteps(f, false);
            zoneSteps = true;
        }
        const double now = clock.RealtimeSinceStartup();
        // Before the tour a new account's tutorial is followed until it rests: a chapter that
        // holds the calm lobby with nothing left to press waits for the next battle ("see your
        // heroes in the next battle"), and the player enters the next zone.
        if (f.tour && playing && !zoneSteps && zoneEntry && player && player->Finished() && LobbyShown() &&
            Reachable(LobbyEnterButton()) && now - chapterBegin > kNextBattleSeconds) {
            Print("zone " + std::to_string(zoneEntry->Zone()) + ": playing (a chapter waits for the next battle)");
            AddZoneSteps(f, false);
            zoneSteps = true;
        }
        const std::string chapter = playing ? runningChapter() : std::string();
        const bool another =
            playing && wasPlaying && !chapter.empty() && !lastChapter.empty() && chapter != lastChapter;
        if ((playing && !wasPlaying) || another) {
            ++chapters;
            chapterBegin = now;
        }
        wasPlaying = playing;
        if (!playing || !chapter.empty()) lastChapter = chapter;
        // The zone's steps keep the tail busy while they run (they have their own limits).
        // So does a step guide the player follows.
        if (playing || zoneSteps || guideFollowed) lastBusy = now;
        if (!playing && !zoneSteps && now - lastBusy > kQuietSeconds) break;
        if (playing && !zoneSteps && now - chapterBegin > kMostSeconds) {
            Print("tutorial: a chapter still plays after " + Seconds(kMostSeconds) + " s in the lobby; the play ends there");
            break;
        }
        if (!player || !player->Failure().empty() || !battles || !battles->IsSetUp() || quitAsked) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (elapsed > o.timeoutSeconds) {
            Print("tutorial: the run's time is up in the lobby's tutorial; the play ends there");
            break;
        }
        FightFrame(timer, result);
    }
    if (chapters > 0) Print("tutorial: " + std::to_string(chapters) + (chapters == 1 ? " chapter" : " chapters") + " played in the lobby after the zones");
    if (player && !player->Failure().empty()) {
        result.failure = "the player stopped at " + player->Failure();
        Print(result.failure);
    }
}

void Client::Impl::TourAfterTutorial(const TourHost& tour, Engine::FrameTimer& timer, FightResult& result,
                                     std::chrono::steady_clock::time_point begin) {
    // The tutorial's tail has ended: its chapters rest (a chapter that still plays would hold
    // the back key, and the tour's first stop that presses it fails with its name).
    Print("tour: the lobby's screens, after the tutorial");
    zoneEntry.reset();
    tourBegun = true;
    AddTourSteps(*player, tour, tourShots);
    for (;;) {
        if (player->Finished() || !player->Failure().empty() || !battles || !battles->IsSetUp() || quitAsked) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (elapsed > o.timeoutSeconds) {
            result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
            break;
        }
        FightFrame(timer, result);
    }
    if (result.failure.empty() && !player->Failure().empty()) result.failure = "the player stopped at " + player->Failure();
    if (result.failure.empty() && !player->Finished()) result.failure = "the player stopped: the battles went away";
    if (!result.failure.empty()) Print(result.failure);
}

// The steps of one zone (ZoneSteps.h) over what the client shows.
void Client::Impl::AddZoneSteps(const FightOptions& f, bool first) {
    ZoneStepsHost h;
    h.zoneEntry = zoneEntry.get();
    h.mainTally = mainTally.get();
    h.services = &ui->Services();
    h.lobbyShown = [this] { return LobbyShown(); };
    h.lobbyEnterButton = [this] { return LobbyEnterButton(); };
    h.reachable = [this](Engine::SceneObject* target) { return Reachable(target); };
    h.mainBattleOver = [this] { return MainBattleOver(); };
    h.worldZone = [this] {
        return contexts.world().hasWorldMainDungeonZone() ? contexts.world().worldMainDungeonZone().Zone : -1;
    };
    h.shot = [this](int zone, const char* step) { return Shot(zone, step); };
    h.print = [this](const std::string& line) { Print(line); };
    if (touring) h.firstHitLanded = [this] { return Tour::HitLanded(contexts.battle("MainBattle")); };
    h.stepRealSeconds = f.stepRealSeconds;
    h.mainBattleLimitSeconds = f.mainBattleLimitSeconds;
    App::AddZoneSteps(*player, h, first);
}

bool Client::Impl::MainBattleOver() const {
    return zoneEntry->Result() && battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle");
}

void Client::Impl::WaitForReload(Engine::FrameTimer& timer, FightResult& result,
                                  std::chrono::steady_clock::time_point begin) {
    if (player) result.steps = player->Happened();
    player.reset();
    zoneEntry.reset();
    // The restart runs over frames: the battles are cleared, the launch starts again, the new
    // login builds the World and the battle scene starts the idle battle again.
    bool wentAway = false;
    for (;;) {
        const bool up = battles && battles->IsSetUp() && battles->IsActive("IdleBattle");
        if (!up) wentAway = true;
        if (wentAway && up && worldTree != nullptr) break;
        if (quitAsked || popup.stopped) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (elapsed > o.timeoutSeconds) break;
        FightFrame(timer, result);
        BetweenFrames(0.001);
    }
    result.accountReloaded = wentAway && battles && battles->IsActive("IdleBattle") && worldTree != nullptr;
    if (!result.accountReloaded) {
        result.failure = !worldBuildFailure.empty()
                             ? "the account reload did not build the World: " + worldBuildFailure
                             : std::string("the account reload did not come back to the idle battle (launch state ") +
                                   Start::LaunchStateName(Launch()) + ")";
        Print(result.failure);
        return;
    }
    Print("the account was reloaded from the server: world zone " +
          std::to_string(contexts.world().hasWorldMainDungeonZone() ? contexts.world().worldMainDungeonZone().Zone : -1));
}

void Client::Impl::PlayZones(const FightOptions& f, Engine::FrameTimer& timer, FightResult& result,
                             std::chrono::steady_clock::time_point begin) {
    if (!StartScreenCheck(f, result)) return;
    ZoneEntry::Env env;
    const Meta::Services& m = metaServices->Bundle();
    env.contexts = &contexts;
    env.facade = worldFacade.get();
    // The start call seeds the main battle whole through the battles' random service.
    env.random = battles ? &battles->Random() : &m.Random;
    env.gameData = metaServices->GameData();
    env.time = &m.Time;
    env.unitHelper = unitHelper.get();
    env.assets = &m.Asset;
    env.clock = &clock;
    env.isTestBuild = ZR::Build::IsTestBuild();
    env.services = &ui->Services();
    mainTally = std::make_unique<BattleTally>(*contexts.battle("MainBattle"), *contexts.battleManager("MainBattle"));
    mainTally->onWave = [this](const BattleTally::Wave& w) { Print(mainTally->WaveLine("main battle: ", w)); };
    PlayerHost host;
    host.root = [this] { return ui->Root(); };
    host.hitAt = [this](Engine::Vector2 at) { return ui->HitAt(at); };
    host.screenSize = kPlayScreen;
    // Game time as the battles fought it: their fixed steps (a slow frame runs only so many).
    host.gameSeconds = [this] { return GameSecondsOf(idleSteps + mainSteps); };
    // The interface's unscaled clock: real time in a window, virtual headless.
    host.realSeconds = [this] { return clock.RealtimeSinceStartup(); };
    host.wallSeconds = [begin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    host.waitingOnServer = [this] { return WaitingOnServer(); };
    host.situation = [this] { return Situation(); };
    host.print = [this](const std::string& line) { Print("step: " + line); };
    host.screenshot = [this](const std::string& stem) {
        if (!touring) {
            playerShot = stem;
            return;
        }
        // The tour's own stops ask by template path; the zone's steps by what they show, whose
        // template is known once it is on screen.
        std::string path = stem;
        if (stem == "@battle") {
            path = "Field/FieldBattle";
        } else if (stem == "@result") {
            UI::ModalUI* popup = zoneEntry ? zoneEntry->ResultPopup() : nullptr;
            path = dynamic_cast<UI::Field::FieldBattleVictoryResult*>(popup) ? "Field/FieldBattleVictoryResult"
                   : popup != nullptr                                         ? "Field/FieldBattleDefeatResult"
                                                                              : "";
        } else if (stem == "@story") {
            UI::Story::StoryPlayer* p = UI::Story::StoryPlayer::Of(&ui->Services());
            path = p != nullptr && !p->storyIDInPlay().empty() ? "StoryPrefab/" + p->storyIDInPlay() : "";
        }
        if (path.empty() || path.front() == '@') return;
        if (stem.front() == '@') tourShots.push_back(path);
        Print("tour: " + path);
        playerShot = TourShot(path);
        // Every zone's battle and result show the same templates: the zone in the name keeps
        // one zone's shots from overwriting another's.
        if ((stem == "@battle" || stem == "@result") && zoneEntry)
            playerShot += "-zone" + std::to_string(zoneEntry->Zone());
    };
    player = std::make_unique<ScriptedPlayer>(std::move(host));
    AddAlertInterruption();
    if (f.tutorial) {
        AddTutorialInterruptions();
        AddGuideInterruptions();
    }
    playerShots = 0;
    tourShots.clear();
    touring = f.tour;
    TourHost tour;
    tour.hub = [this]() -> UI::UIBattle* { return ui ? ui->Hub() : nullptr; };
    tour.lobbyShown = [this] { return LobbyShown(); };
    tour.reachable = [this](Engine::SceneObject* target) { return Reachable(target); };
    tour.entryCameraSees = [this](float x, float margin) {
        return battles != nullptr && battles->EntryCameraSees(x, margin);
    };
    tour.zoneAhead = [this] {
        const GameData::JsonObject::IGameData* data = metaServices->GameData();
        if (data == nullptr || !contexts.world().hasWorldMainDungeonZone()) return true;
        const std::int32_t zone = contexts.world().worldMainDungeonZone().Zone;
        return zone < std::numeric_limits<std::int32_t>::max() && data->Get<GameData::JsonObject::FieldZoneV2>(zone + 1) != nullptr;
    };
    tour.tutorialDone = [this](const std::string& id) { return worldFacade == nullptr || worldFacade->IsTutoDone(id); };
    tour.realSeconds = [this] { return clock.RealtimeSinceStartup(); };
    tour.waitingOnServer = [this] { return WaitingOnServer(); };
    tour.connectingShown = [this] {
        const UI::SystemPopup* layer = ui ? UI::SystemPopup::Of(&ui->Services()) : nullptr;
        return layer != nullptr && layer->NetworkStatusConnecting != nullptr &&
               layer->NetworkStatusConnecting->activeInHierarchy();
    };
    tour.stepRealSeconds = f.stepRealSeconds;
    // On a new account the first chapter holds the back key (and waits for the first battle)
    // from the lobby's opening on: the player plays the tutorial's road first and tours the
    // lobby once no chapter runs any more. Otherwise the lobby's screens come before the zones.
    const bool tourAfterTutorial = touring && f.tutorial && f.tutorialAfterZones;
    if (touring && !tourAfterTutorial) AddTourSteps(*player, tour, tourShots);
    for (int k = 0; k < f.zones; ++k) {
        // One watcher a zone; the last one lets go of the screens' services first.
        zoneEntry.reset();
        zoneEntry = std::make_unique<ZoneEntry>(env);
        if (!zoneEntry->Prepare()) {
            // The game data opens no further zone: the play ends there, as a player's would.
            if (k > 0 && zoneEntry->AtLastZone()) {
                Print("zone " + std::to_string(zoneEntry->Zone()) + " is the last zone: the play ends after " +
                      std::to_string(k) + (k == 1 ? " zone" : " zones"));
                break;
            }
            result.failure = "no main battle: " + zoneEntry->Refusal();
            Print(result.failure);
            break;
        }
        Print("zone " + std::to_string(zoneEntry->Zone()) + ": playing (" + std::to_string(k + 1) + " of " +
              std::to_string(f.zones) + ")");
        AddZoneSteps(f, k == 0);
        const int reloadsBefore = accountReloads;
        // A reload of the account restarts the game: the battles and this zone's watcher go away
        // with the World, so the zone ends once the finish reply is in.
        auto reloading = [&] { return accountReloads > reloadsBefore && (!zoneEntry || zoneEntry->Result()); };
        bool entered = false;
        std::optional<MainBattleResult> finished;
        for (;;) {
            if (zoneEntry && zoneEntry->Entered()) entered = true;
            if (zoneEntry && zoneEntry->Result()) finished = zoneEntry->Result();
            if (player->Finished() || !player->Failure().empty() || !battles || !battles->IsSetUp() || quitAsked ||
                reloading())
                break;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (elapsed > o.timeoutSeconds) {
                result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
                break;
            }
            FightFrame(timer, result);
        }
        if (entered) result.mainBattleStarted = true;
        if (finished) {
            finished->accountReloaded = accountReloads > reloadsBefore;
            result.zones.push_back(*finished);
            result.mainBattle = *finished;
            Print(finished->Line());
        }
        // The answer to an alert in play reboots the game (the battle scene's controller): the
        // launch starts again, the new login builds the World and the idle battle comes back.
        const bool rebooted = Launch() < Start::LaunchState::EnterPlay;
        if ((accountReloads > reloadsBefore || rebooted) && result.failure.empty()) {
            if (rebooted)
                Print(std::string("the game reboots from play: launch state ") + Start::LaunchStateName(Launch()));
            WaitForReload(timer, result, begin);
            break;
        }
        if (result.failure.empty() && !player->Failure().empty()) result.failure = "the player stopped at " + player->Failure();
        if (result.failure.empty() && !player->Finished()) result.failure = "the player stopped: the battles went away";
        if (!result.failure.empty()) {
            Print(result.failure);
            break;
        }
        // A finish that failed leaves the account as it was: the play ends there.
        if (result.mainBattle && !result.mainBattle->ok) break;
    }
    if (f.tutorial && f.tutorialAfterZones && result.failure.empty() && player && player->Failure().empty()) PlayTutorialTail(f, [&env] { return std::make_unique<ZoneEntry>(env); }, timer, result, begin);
    if (tourAfterTutorial && result.failure.empty() && player && player->Failure().empty()) TourAfterTutorial(tour, timer, result, begin);
    if (player) result.steps = player->Happened();
    player.reset();
    result.tour = tourShots;
    touring = false;
    EndScreenCheck(f, result);
    if (!result.failure.empty()) return;
    // The idle battle is back: it fights a little to show it.
    const std::int64_t backStart = idleSteps;
    FightUntil(timer, result, idleSteps, StepsOf(f.idleBackSeconds), begin, [] { return false; });
    const BattleManagerEntity* idleState = contexts.battleManager("IdleBattle")->btlMgrStateEntity();
    result.idleBack = battles->IsActive("IdleBattle") && idleSteps > backStart && idleState != nullptr;
    Print(std::string("idle battle: ") + (result.idleBack ? "back, fighting again" : "not back"));
}

}  // namespace App
