#pragma once
// The pieces of a client test that starts from the lobby and walks its own step machine: when the
// lobby is idle, party management opened over it, and a machine of taps in which each step aims
// at a target, feeds the press's frames and moves on when it is released.
//
//   AppTest::TapSteps<Step> s(Step::Wait, kScreen);
//   o.onFrameEnd = [&](const App::FrameView& view) {
//       UI::UIBattle* hub = s.Frame(view);
//       switch (s.step) {
//       case Step::Wait: return !s.LobbyIdle(view) || s.AimTo(AppTest::SideMenuSlot(*hub, "Inventory"), Step::Open);
//       case Step::Open: return s.PressTo(view, Step::Done);
//       ...
//   };
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FrameCount.h"
#include "app/support/FramePress.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManageParty.h"

#include <string>

namespace AppTest {

// The lobby as a player finds it after the login: the player's own input is fed to the interface,
// and once the first 30 frames are past, true while the hub shows no menu and no modal.
inline bool LobbyIdle(const App::FrameView& view, int frames, Engine::Vector2 screen) {
    if (view.playerInput) view.ui->ProcessInput(*view.playerInput, screen);
    UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
    return hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30;
}

// The side menu's button of the slot `slot`, if the hub shows the side menu.
inline Engine::SceneObject* SideMenuSlot(UI::UIBattle& hub, const std::string& slot) {
    Engine::SceneObject* side = UI::FindDeep(*hub.gameObject(), "SideMenu");
    return side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/" + slot) : nullptr;
}

// Party management pushed over the hub and opened on the default party; null when the menu has
// no such screen.
inline UI::Party::ManageParty* OpenManageParty(UI::UIBattle& hub) {
    Engine::SceneObject* menu = hub.PushMenu("Party/ManageParty");
    UI::Party::ManageParty* screen = menu ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
    if (screen) screen->Open("Default");
    return screen;
}

// The first card of party management's grid that shows a hero of the account.
inline UI::UnitCard::UnitCard* FirstHeroCard(const UI::Party::ManageParty& screen) {
    const UI::CardSlots::UnitCardSlotGrid* grid = screen.GetUnitCardGrid();
    if (!grid) return nullptr;
    for (const auto& [index, slot] : grid->GetCells())
        if (slot->GetUnitCard() && slot->GetUnitCard()->GetUnitEntity()) return slot->GetUnitCard();
    return nullptr;
}

// A step machine of taps: its step, the frames of the run and of the current step, and the press.
template <class Step>
struct TapSteps {
    TapSteps(Step first, Engine::Vector2 screenSize) : step(first), screen(screenSize) {}

    Step step;
    int frames = 0;
    FrameCount since;  // since the current step began
    FramePress tap;
    Engine::Vector2 screen;

    // The start of a frame: counts it; the hub, if any.
    UI::UIBattle* Frame(const App::FrameView& view) {
        ++frames;
        ++since;
        return view.ui ? view.ui->Hub() : nullptr;
    }
    bool LobbyIdle(const App::FrameView& view) const { return AppTest::LobbyIdle(view, frames, screen); }
    // Aims the next press at the target's centre; false when there is none.
    bool Aim(Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, screen);
        return true;
    }
    // Aims at the target and goes to `next`; false when there is nothing to aim at.
    bool AimTo(Engine::SceneObject* target, Step next) { return Aim(target) && To(next); }
    // Feeds this frame's part of the press; true on its release.
    bool Press(const App::FrameView& view) { return tap.Step(*view.ui, screen); }
    // The next step, counted from this frame; the frame goes on.
    bool To(Step next) {
        step = next;
        since = 0;
        return true;
    }
    // Presses where aimed, and goes to `next` once released; the frame goes on either way.
    bool PressTo(const App::FrameView& view, Step next) { return !Press(view) || To(next); }
    // The same once the buttons' click block after the last tap is over (or 3000 frames have gone).
    bool PressUnblockedTo(const App::FrameView& view, Step next) {
        if (!tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000)) return true;
        return PressTo(view, next);
    }
    // A popup's opening animation and the buttons' click block after the last tap are over (or
    // 3000 frames have gone), or a press is under way.
    bool PopupSettled() const {
        return tap.Pressing() || (since >= 30 && (!UI::ButtonComponents::BaseButton::IsBlocked() || since.Past(3000)));
    }
    // Aims at the target unless a press is under way, and presses it to `next`; false when there is
    // nothing to aim at (the run stops).
    bool AimPressTo(const App::FrameView& view, Engine::SceneObject* target, Step next) {
        if (!tap.Pressing() && !Aim(target)) return false;
        return PressTo(view, next);
    }
};

}  // namespace AppTest
