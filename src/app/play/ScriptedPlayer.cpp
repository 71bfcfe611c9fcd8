#include "ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/ui/controls/Buttons.h"
#include "platform/engine/SceneObject.h"

namespace App {

namespace {

std::string Seconds(double s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(0);
    out << s;
    return out.str();
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(PlayerHost host) : host_(std::move(host)) {}

void ScriptedPlayer::Add(PlayStep step) { steps_.push_back(std::move(step)); }

void ScriptedPlayer::AddInterruption(PlayStep step) { interruptions_.push_back({std::move(step)}); }

void ScriptedPlayer::Press(const Engine::SceneObject& target, Engine::Vector2 at, double holdSeconds, bool forStep) {
    holdFor_ = holdSeconds;
    input_.mousePosition = {at.x, at.y, 0};
    input_.mouseButtonDown = true;
    input_.mouseButtonHeld = true;
    releasePending_ = true;
    pressedBeforeReal_ = pressedReal_;
    pressedReal_ = host_.realSeconds ? host_.realSeconds() : 0;
    pressedTarget_ = target.Weak();
    pressedForStep_ = forStep;
}

bool ScriptedPlayer::PressLost() const {
    // Only an object gone or hidden: one that moved under the press (a popup still growing) may
    // still take the click through the part of its button now there.
    const std::shared_ptr<const Engine::SceneObject> target = pressedTarget_.lock();
    return target == nullptr || !target->activeInHierarchy();
}

void ScriptedPlayer::StartDrag(const Engine::SceneObject& target, Engine::Vector2 from, Engine::Vector2 to, double seconds) {
    Press(target, from, 0, false);
    releasePending_ = false;
    drag_ = {true, from, to, pressedReal_, std::max(seconds, 0.05), false};
}

bool ScriptedPlayer::StepDrag() {
    if (!drag_.on) return false;
    // At the destination since the last frame: released there.
    if (drag_.arrived) {
        input_.mouseButtonUp = true;
        input_.mouseButtonHeld = false;
        drag_.on = false;
        return true;
    }
    const double now = host_.realSeconds ? host_.realSeconds() : 0;
    const double t = std::min(1.0, (now - drag_.startReal) / drag_.seconds);
    const auto x = static_cast<float>(drag_.from.x + (drag_.to.x - drag_.from.x) * t);
    const auto y = static_cast<float>(drag_.from.y + (drag_.to.y - drag_.from.y) * t);
    input_.mouseMoveX = x - input_.mousePosition.x;
    input_.mousePosition = {x, y, 0};
    input_.mouseButtonHeld = true;
    drag_.arrived = t >= 1.0;
    return true;
}

bool ScriptedPlayer::Interrupt() {
    const double now = host_.realSeconds ? host_.realSeconds() : 0;
    for (Interruption& i : interruptions_) {
        Engine::SceneObject* target = Target(i.step);
        if (target == nullptr || !target->activeInHierarchy()) {
            i.shown = false;
            i.target = nullptr;
            continue;
        }
        // Another target is another showing (a lesson's next control under the hand).
        if (target != i.target) i.shown = false;
        i.target = target;
        const Engine::Vector2 at = CentreOf(*target, host_.screenSize);
        // A back-key interruption's target only says that it shows: nothing is pressed on it.
        if (!i.step.backKey && !Reaches(*target, at)) continue;
        // The current step's real time stands still meanwhile, on both clocks.
        if (begun_) {
            beganReal_ = now;
            if (host_.wallSeconds) beganWall_ = host_.wallSeconds();
        }
        if (!i.shown) {
            i.shown = true;
            ++i.showings;
            if (host_.print) host_.print(i.step.name);
            if (!i.step.screenshot.empty() && host_.screenshot)
                host_.screenshot(i.step.screenshot + "-" + std::to_string(i.showings));
            i.lastClickReal = now;  // the click comes a gap after the page shows
            return true;
        }
        if (now - i.lastClickReal < i.step.clickGap || TooSoonForAPress()) return true;
        i.lastClickReal = now;
        if (i.step.backKey) {
            input_.backKeyDown = true;
            return true;
        }
        if (i.step.dragTo) {
            Engine::SceneObject* to = i.step.dragTo();
            if (to == nullptr) return true;
            StartDrag(*target, at, CentreOf(*to, host_.screenSize), i.step.dragSeconds);
            return true;
        }
        Press(*target, at, 0, false);
        return true;
    }
    return false;
}

static_assert(ScriptedPlayer::kPressGap > UI::ButtonComponents::BaseButton::_blockThreshold,
              "a press of the player comes after the buttons' shared click block of the last one");

bool ScriptedPlayer::TooSoonForAPress() const {
    const double now = host_.realSeconds ? host_.realSeconds() : 0;
    // The block starts at the last click's release, not its press, and ends with the first frame
    // past its quarter second: after a long frame it outlasts the gap.
    return now - pressedReal_ < kPressGap || UI::ButtonComponents::BaseButton::IsBlocked();
}

Engine::Vector2 ScriptedPlayer::CentreOf(const Engine::SceneObject& object, Engine::Vector2 screenSize) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return {};
    Engine::Vector2 c[4];
    rect->GetWorldCorners(c, screenSize);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

Engine::SceneObject* ScriptedPlayer::Target(const PlayStep& step) const {
    if (step.clickTarget) return step.clickTarget();
    if (step.click.empty()) return nullptr;
    Engine::SceneObject* root = host_.root ? host_.root() : nullptr;
    return root != nullptr ? root->Find(step.click) : nullptr;
}

bool ScriptedPlayer::Reaches(const Engine::SceneObject& target, Engine::Vector2 at) const {
    if (!target.activeInHierarchy() || !host_.hitAt) return false;
    for (Engine::SceneObject* o = host_.hitAt(at); o != nullptr; o = o->parent())
        if (o == &target) return true;
    return false;
}

void ScriptedPlayer::Begin() {
    begun_ = true;
    clicks_ = 0;
    lostPresses_ = 0;
    beganFrame_ = frames_;
    beganGame_ = host_.gameSeconds ? host_.gameSeconds() : 0;
    beganReal_ = host_.realSeconds ? host_.realSeconds() : 0;
    beganWall_ = host_.wallSeconds ? host_.wallSeconds() : 0;
    if (steps_[next_].act) steps_[next_].act();
}

void ScriptedPlayer::PrintStop(const PlayStep& step, double game, double real, double wall) {
    if (!host_.print) return;
    std::string line = "at the stop of \"" + step.name + "\": frame " + std::to_string(frames_) +
                       " (the step began at frame " + std::to_string(beganFrame_) + "), " + Seconds(game) +
                       " s of game time, " + Seconds(real) + " s on the interface's clock";
    if (host_.wallSeconds) line += ", " + Seconds(wall) + " s of wall time";
    line += " since the step began; " + std::to_string(clicks_) + " of " + std::to_string(step.mostClicks) +
            " clicks given";
    if (clicks_ > 0) line += " (the last " + Seconds(real - lastClickReal_) + " s ago)";
    if (lostPresses_ > 0) line += ", " + std::to_string(lostPresses_) + " presses lost";
    if (step.clickTarget || !step.click.empty()) {
        const Engine::SceneObject* target = Target(step);
        line += "; its click target ";
        if (target == nullptr) line += "is not there";
        else if (!target->activeInHierarchy()) line += target->name() + " is hidden";
        else
            line += target->name() +
                    (Reaches(*target, CentreOf(*target, host_.screenSize)) ? " is reachable" : " is covered");
    }
    if (host_.waitingOnServer)
        line += host_.waitingOnServer() ? "; waiting on the server" : "; not waiting on the server";
    if (host_.situation) line += "; " + host_.situation();
    host_.print(line);
}

void ScriptedPlayer::Frame() {
    ++frames_;
    previousFrameReal_ = frameReal_;
    frameReal_ = host_.realSeconds ? host_.realSeconds() : 0;
    previousFrameGame_ = frameGame_;
    frameGame_ = host_.gameSeconds ? host_.gameSeconds() : 0;
    input_.EndFrame();
    if (StepDrag()) return;
    // A press of the last frame is released on this one, where it was pressed; a hold stays
    // down until its time has passed.
    if (releasePending_) {
        const double now = host_.realSeconds ? host_.realSeconds() : 0;
        if (now - pressedReal_ < holdFor_) return;
        releasePending_ = false;
        input_.mouseButtonUp = true;
        input_.mouseButtonHeld = false;
        // A lost click set no button's click block, and the step's click is still to come. (A
        // hold acts while it is down: what it opened may cover its object by the release.)
        if (holdFor_ <= 0 && PressLost()) {
            pressedReal_ = pressedBeforeReal_;
            if (pressedForStep_ && clicks_ > 0) {
                --clicks_;
                ++lostPresses_;
                lastClickReal_ = -1e9;
            }
        }
        return;
    }
    if (!failure_.empty()) return;
    if (Interrupt()) return;
    if (next_ >= steps_.size()) return;
    if (!begun_) Begin();
    const PlayStep& step = steps_[next_];
    if (step.done && step.done()) {
        if (host_.print) host_.print(step.name);
        happened_.push_back(step.name);
        if (!step.screenshot.empty() && host_.screenshot) host_.screenshot(step.screenshot);
        ++next_;
        begun_ = false;
        return;
    }
    if (step.skip && step.skip()) {
        ++next_;
        begun_ = false;
        return;
    }
    if (step.stop)
        if (std::string why = step.stop(); !why.empty()) {
            failure_ = step.name + ": " + why;
            PrintStop(step, (host_.gameSeconds ? host_.gameSeconds() : 0) - beganGame_,
                      (host_.realSeconds ? host_.realSeconds() : 0) - beganReal_,
                      host_.wallSeconds ? host_.wallSeconds() - beganWall_ : 0);
            return;
        }
    if (host_.waitingOnServer && host_.waitingOnServer()) {
        // The step's clocks stand still: its start moves on by the wait, and the time since its
        // last click stays what it was before this frame. Mends a click given again while its
        // first one's call was on the wire: headless the interface's clock runs far ahead during
        // a slow reply, so the gap between clicks passed within the wait, and the button bought
        // twice (the second purchase's popup then came up over a later screen).
        const double now = host_.realSeconds ? host_.realSeconds() : 0;
        lastClickReal_ -= std::max(0.0, previousFrameReal_ - beganReal_);
        beganReal_ = now;
        if (host_.wallSeconds) beganWall_ = host_.wallSeconds();
        // The game's clock runs on too while headless frames spin through the wait (600 s of
        // game time went by within a reply delayed by a fraction of a second): the frame's game
        // time is not the step's either.
        if (frames_ > beganFrame_) beganGame_ += std::max(0.0, frameGame_ - previousFrameGame_);
    }
    const double game = (host_.gameSeconds ? host_.gameSeconds() : 0) - beganGame_;
    const double real = (host_.realSeconds ? host_.realSeconds() : 0) - beganReal_;
    // The limit of real time holds on the interface's clock and, where there is one, on the wall
    // clock too: headless the interface's clock is virtual and runs ahead of the wall clock, while
    // the server's replies come in wall time (on a loaded machine, many virtual seconds later).
    const double wall = host_.wallSeconds ? host_.wallSeconds() - beganWall_ : real;
    const bool pastReal = real > step.realSeconds && wall > step.realSeconds;
    if (game > step.gameSeconds || pastReal) {
        const bool byGame = game > step.gameSeconds;
        const std::string clocks =
            host_.wallSeconds ? " s on the interface's clock and of wall time" : " s on the interface's clock";
        failure_ = step.name + ": " + (step.waitFor.empty() ? std::string("the step") : step.waitFor) +
                   " did not happen within " +
                   (byGame ? Seconds(step.gameSeconds) + " s of game time" : Seconds(step.realSeconds) + clocks);
        // What each clock measured.
        failure_ += " (" + Seconds(game) + " s of game time, " + Seconds(real) + " s on the interface's clock";
        if (host_.wallSeconds) failure_ += ", " + Seconds(wall) + " s of wall time";
        failure_ += ")";
        if (clicks_ == 0 && (step.clickTarget || !step.click.empty()))
            failure_ += Target(step) == nullptr ? " (nothing to click: " + (step.click.empty() ? std::string("its button is not shown")
                                                                                              : step.click + " is not there") + ")"
                                                : " (its button was never reachable)";
        PrintStop(step, game, real, wall);
        return;
    }
    if (clicks_ >= step.mostClicks || (clicks_ > 0 && real - lastClickReal_ < step.clickGap)) return;
    if (step.backKey) {
        input_.backKeyDown = true;
        ++clicks_;
        lastClickReal_ = real;
        return;
    }
    Engine::SceneObject* target = Target(step);
    if (target == nullptr) return;
    const Engine::Vector2 at = CentreOf(*target, host_.screenSize);
    if (!Reaches(*target, at) || TooSoonForAPress()) return;
    if (step.dragTo) {
        Engine::SceneObject* to = step.dragTo();
        if (to == nullptr) return;
        StartDrag(*target, at, CentreOf(*to, host_.screenSize), step.dragSeconds);
    } else {
        Press(*target, at, step.holdSeconds, true);
    }
    ++clicks_;
    lastClickReal_ = real;
}

}  // namespace App
