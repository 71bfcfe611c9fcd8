// Party management in the client: the screen pushed on the hub over the account the local game
// server logged in shows every hero in its candidate grid; holding a candidate card plays the
// hold and opens the unit detail screen of that hero, whose close button leaves it again; a tap
// on a hero outside the party adds it, and Save sends the edited party, which the
// server then holds. Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LobbySteps.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/root/Contexts.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct ManagePartyInClient : LocalServerRun {};

std::string FamilyOf(WorldEntity* unit) {
    return unit && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit ? unit->worldGDUnit().GDUnit->family : std::string();
}

std::string GuidOf(WorldEntity* unit) { return unit && unit->hasWorldUnitGuid() ? unit->worldUnitGuid().Value : std::string(); }

// A candidate card of a hero the party may take as it is: outside the party, of a family no
// member has. The members' families come from the account, not from the grid's cards: the grid
// makes cards for the rows in view only, and the members may sort out of it.
UI::UnitCard::UnitCard* Candidate(const UI::Party::ManageParty& screen, WorldContext& world) {
    const UI::CardSlots::UnitCardSlotGrid* grid = screen.GetUnitCardGrid();
    if (!grid) return nullptr;
    const auto& guids = screen.partyUnitGuids();
    std::set<std::string> families;
    for (WorldEntity* e : world.GetEntities())
        if (e->hasWorldGDUnit() && !GuidOf(e).empty() && std::find(guids.begin(), guids.end(), GuidOf(e)) != guids.end())
            families.insert(FamilyOf(e));
    for (const auto& [index, slot] : grid->GetCells()) {
        UI::UnitCard::UnitCard* card = slot->GetUnitCard();
        WorldEntity* unit = card ? card->GetUnitEntity() : nullptr;
        if (unit && !families.count(FamilyOf(unit))) return card;
    }
    return nullptr;
}

TEST_F(ManagePartyInClient, AHeroTappedInTheCandidateGridJoinsThePartyAndSaveSendsItToTheServer) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Opened, Holding, Detail, Tapping, Saving, Done };
    Step step = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    std::size_t playerUnits = 0, gridUnits = 0;
    std::string added;
    std::vector<std::string> edited;
    bool heldOpened = false, detailClosed = false, heldStaysOut = false, focused = false;
    std::int32_t heldEid = -1;
    Engine::Vector2 cardAt{};
    int detailFrames = 0;
    int frames = 0;
    AppTest::FramePress tap;
    // Presses at `tap.at` for a number of frames, then releases; true once released.
    auto press = [&](const App::FrameView& view, int heldFrames, double heldSeconds = 0) {
        return tap.Step(*view.ui, kScreen, heldFrames, heldSeconds);
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        switch (step) {
            case Step::Wait:
                // The lobby with nothing over it: the player opens party management.
                if (AppTest::LobbyIdle(view, frames, kScreen)) {
                    screen = AppTest::OpenManageParty(*hub);
                    if (!screen) return false;
                    screen->ShowButton(UI::Party::ManageParty::ButtonFlag::REVERT |
                                       UI::Party::ManageParty::ButtonFlag::SAVE);
                    step = Step::Opened;
                }
                return true;
            case Step::Opened: {
                gridUnits = screen->GetUnitCardGrid() ? screen->GetUnitCardGrid()->GetUnitEids().size() : 0;
                playerUnits = 0;
                for (WorldEntity* e : view.contexts.world().GetEntities())
                    if (e->hasWorldGDUnit() && e->hasWorldUnitGuid()) ++playerUnits;
                UI::UnitCard::UnitCard* card = Candidate(*screen, view.contexts.world());
                if (!card) return false;
                added = GuidOf(card->GetUnitEntity());
                heldEid = card->UnitEid();
                tap.at = cardAt = App::ScriptedPlayer::CentreOf(*card->gameObject(), kScreen);
                step = Step::Holding;
                return true;
            }
            case Step::Holding:
                // Held for about two seconds: past the card's hold time and the hold effect's clip.
                if (!press(view, 120, 2.0)) return true;
                heldStaysOut = std::find(screen->partyUnitGuids().begin(), screen->partyUnitGuids().end(), added) ==
                               screen->partyUnitGuids().end();
                step = Step::Detail;
                return true;
            case Step::Detail: {
                // The held hero's detail screen, left by its close button.
                auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
                if (!tap.Pressing() && detail == nullptr) {
                    if (heldOpened) {
                        detailClosed = hub && hub->TopMenu() == screen;
                        // The grid may have sorted again meanwhile (its order is by power, and the
                        // account's powers are brought up to date while the detail is open): the
                        // player taps the card where it shows now.
                        tap.at = cardAt;
                        for (const auto& [index, slot] : screen->GetUnitCardGrid()->GetCells())
                            if (slot->GetUnitCard() && slot->GetUnitCard()->UnitEid() == heldEid)
                                tap.at = App::ScriptedPlayer::CentreOf(*slot->GetUnitCard()->gameObject(), kScreen);
                        step = Step::Tapping;
                    }
                    return ++detailFrames < 600;
                }
                if (!tap.Pressing()) {
                    heldOpened = detail->GetUnitEid() == heldEid;
                    Engine::SceneObject* close = detail->CloseButton.Resolve(*detail->gameObject());
                    if (!close) return false;
                    tap.at = App::ScriptedPlayer::CentreOf(*close, kScreen);
                }
                press(view, 1);
                return true;
            }
            case Step::Tapping:
                if (!press(view, 1)) return true;
                if (Engine::SceneObject* save = screen->SaveButton.Resolve(*screen->gameObject())) {
                    tap.at = App::ScriptedPlayer::CentreOf(*save, kScreen);
                    step = Step::Saving;
                    return true;
                }
                return false;
            case Step::Saving:
                // The card took the tap's release in the frame after it.
                if (!tap.Pressing()) edited = screen->partyUnitGuids();
                if (!press(view, 1)) return true;
                step = Step::Done;
                return true;
            case Step::Done: {
                if (!focused) {
                    // The last hero of the grid scrolled into view under the focus effect.
                    const auto& eids = screen->GetUnitCardGrid()->GetUnitEids();
                    screen->FocusUnitCard(eids.back());
                    Engine::SceneObject* focus = screen->GetUnitCardGrid()->gameObject()->Find("UnitCardFocusAnimator");
                    bool shown = false;
                    for (const auto& [index, slot] : screen->GetUnitCardGrid()->GetCells())
                        if (slot->GetUnitCard() && slot->GetUnitCard()->UnitEid() == eids.back()) shown = true;
                    focused = shown && focus && focus->activeSelf();
                }
                // The input tree sends the command in a following frame; the reply comes back later.
                const auto saved = server->PlayerParty("Default");
                return saved.empty() && frames < 100000;
            }
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(screen, nullptr) << "party management never opened over the lobby";
    EXPECT_GT(playerUnits, 3u);
    EXPECT_EQ(gridUnits, playerUnits) << "the candidate grid shows every hero of the account";
    ASSERT_FALSE(added.empty()) << "no candidate card outside the party showed in the grid";
    EXPECT_TRUE(heldOpened) << "holding a candidate card did not open its hero's unit detail";
    EXPECT_TRUE(detailClosed) << "the unit detail's close button leaves it for party management";
    EXPECT_TRUE(focused) << "focusing the last hero shows its card under the focus effect";
    EXPECT_TRUE(heldStaysOut) << "a held card is not a tap: the hero stays out of the party";
    EXPECT_NE(std::find(edited.begin(), edited.end(), added), edited.end()) << "the tapped hero is not in the edited party";
    const auto saved = server->PlayerParty("Default");
    EXPECT_NE(std::find(saved.begin(), saved.end(), added), saved.end()) << "the server does not hold the saved party";
    EXPECT_EQ(saved, edited);
}

// Two controls of the screen that change nothing of the party: a tap on a locked member slot
// (the account's deck opens three field slots of six) tells the player what opens it, the hub's
// toast; a tap on the list's power toggle flips it, and the screen hears it (its touch sound).
TEST_F(ManagePartyInClient, ALockedSlotTellsWhatOpensItAndThePowerToggleAnswersATap) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Opened, TappingLock, Toast, TappingPower, Done };
    Step step = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    Engine::Toggle* power = nullptr;
    std::vector<std::string> before, after;
    std::string toast, toastBefore;
    bool lockedFound = false, powerBefore = false;
    int frames = 0, waited = 0;
    AppTest::FramePress tap;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        switch (step) {
            case Step::Wait:
                if (AppTest::LobbyIdle(view, frames, kScreen)) {
                    screen = AppTest::OpenManageParty(*hub);
                    if (!screen) return false;
                    step = Step::Opened;
                }
                return true;
            case Step::Opened:
                // The first field slot whose lock panel shows, once the screen has settled.
                if (++waited < 30) return true;
                for (std::size_t i = 0; i < screen->MemberUnitCardSlots.size() && !lockedFound; ++i) {
                    auto* slot = screen->MemberUnitCardSlots[i].ResolveComponent<UI::Party::ManagePartyUnitCardSlot>(
                        *screen->gameObject());
                    Engine::SceneObject* lock = slot ? slot->LockPanel.Resolve(*slot->gameObject()) : nullptr;
                    if (!slot || !slot->IsInFieldSlot || !lock || !lock->activeInHierarchy()) continue;
                    lockedFound = true;
                    tap.at = App::ScriptedPlayer::CentreOf(*lock, kScreen);
                }
                if (!lockedFound) return false;
                before = screen->partyUnitGuids();
                toastBefore = hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string();
                step = Step::TappingLock;
                return true;
            case Step::TappingLock:
                if (!tap.Step(*view.ui, kScreen, 1)) return true;
                waited = 0;
                step = Step::Toast;
                return true;
            case Step::Toast: {
                toast = hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string();
                after = screen->partyUnitGuids();
                if (toast.empty() && ++waited < 120) return true;
                power = screen->PowerToggle.ResolveComponent<Engine::Toggle>(*screen->gameObject());
                if (!power) return false;
                powerBefore = power->isOn();
                tap.at = App::ScriptedPlayer::CentreOf(*power->gameObject(), kScreen);
                step = Step::TappingPower;
                return true;
            }
            case Step::TappingPower:
                if (!tap.Step(*view.ui, kScreen, 1)) return true;
                waited = 0;
                step = Step::Done;
                return true;
            case Step::Done: return ++waited < 10;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(screen, nullptr) << "party management never opened over the lobby";
    ASSERT_TRUE(lockedFound) << "no locked field slot showed its lock panel";
    EXPECT_TRUE(toastBefore.empty()) << "a toast showed before the tap: " << toastBefore;
    EXPECT_FALSE(toast.empty()) << "the tap on the locked slot showed no toast";
    EXPECT_EQ(after, before) << "the tap on a locked slot changed the party";
    ASSERT_NE(power, nullptr) << "the screen has no power toggle";
    EXPECT_EQ(step, Step::Done);
    EXPECT_NE(power->isOn(), powerBefore) << "the tap did not flip the power toggle";
    // The fixture's sound package has no clip of the touch sound, so the sound itself is not heard
    // here: the screen's handler is what listens to the toggle.
    EXPECT_GT(power->onValueChanged.ListenerCount(), 0u) << "the screen does not listen to its power toggle";
    EXPECT_EQ(screen->partyUnitGuids(), before);
}

}  // namespace
