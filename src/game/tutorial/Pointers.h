#pragma once
// Tutorial pointers: a section's component that makes the player press one control of the
// interface. Activation lifts the control under the tutorial layer's target board (its position
// on screen kept, so it stays visible and touchable above the dimming layer), shows the hand
// marker on it and hooks its press; the press unhooks, puts the control back under its former
// parent at its former index, hides the marker and raises TargetClickedEvent. A chapter that
// ends while a control is lifted puts it back first (PutBack), so no screen loses a control.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::ButtonComponents {
class BaseButton;
class BaseToggle;
}  // namespace UI::ButtonComponents
namespace UI::Icons {
class Icon;
}
namespace UI {
class TouchPanel;
}

namespace ZR::Tutorial {

class ITutorialToolkit;

// Re-parents an interface object as the last child of `parent` so that it stays where it shows
// on screen (its pivot point), as a plain object keeps its world position.
void MoveKeepingPlace(Engine::SceneObject& object, Engine::SceneObject& parent);

// Tells the hub's toast to stand clear of a part of the screen the tutorial points at (`on`), or
// to let it go again; nothing without a hub.
void KeepToastClearOf(ITutorialToolkit* toolkit, Engine::SceneObject& part, bool on);

// Activation fails with this error; the owning section turns its message into an abort. It
// records the place where it was raised.
struct PointerError {
    PointerError(std::string text, const char* file = __builtin_FILE(), std::int32_t line = __builtin_LINE())
        : message(std::move(text)), filePath(file), lineNumber(line) {}
    std::string message;
    const char* filePath;
    std::int32_t lineNumber;
};

class ClickableTargetPointer : public Engine::Behaviour {
public:
    ClickableTargetPointer() = default;
    ClickableTargetPointer(const ClickableTargetPointer& o)
        : Engine::Behaviour(o), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator), TargetBoard(o.TargetBoard) {}

    Engine::ObjectRef Pointer;          // the hand marker
    Engine::ObjectRef PointerAnimator;  // its animator's object (takes the trigger "Touch")
    Engine::ObjectRef TargetBoard;      // the layer the target is lifted into
    Engine::UIEvent<const void*> TargetClickedEvent;
    // Raises TargetClickedEvent with that sender, for a control of the chapter's template that
    // stands for the press; the target stays as it is (lifted and hooked, or not).
    void TriggerTargetClickedEvent(const void* sender) { TargetClickedEvent.Invoke(sender); }

    virtual void Init(ITutorialToolkit& toolkit) { toolkit_ = &toolkit; }
    // Throws PointerError when the target cannot be found.
    virtual void Activate() = 0;
    // Hides the pointer's own object; a lifted target stays lifted and hooked.
    virtual void Deactivate();
    // Puts every lifted part back and removes the press hook (the press and a chapter's end).
    void PutBack();
    bool IsLifted() const { return !lifted_.empty(); }

protected:
    struct Lifted {
        Engine::SceneObject* target = nullptr;
        Engine::SceneObject* parent = nullptr;
        std::size_t index = 0;
        // The former parent's liveness: a screen that closed meanwhile takes nothing back.
        std::weak_ptr<Engine::SceneObject> parentAlive;
    };
    void ShowSelf();
    Engine::SceneObject* FindTarget(const std::string& path) const;
    void Lift(Engine::SceneObject& target);
    void ShowMarkerAt(const Engine::SceneObject& target);
    // The common end of an activation and the press.
    void Touch();
    void Press();
    virtual void Unhook() = 0;

    ITutorialToolkit* toolkit_ = nullptr;
    std::vector<Lifted> lifted_;
};

// Presses a game button at a path: the button's click hook, which runs before its own action.
// A plain engine button there (the party panel's speed button) is pressed through a click
// listener added after the screen's own, so the press is seen once the button has acted; so is a
// bare touch panel there (the side menu's slots, which take their clicks on a touch panel).
class BaseButtonPointer final : public ClickableTargetPointer {
public:
    BaseButtonPointer() = default;
    BaseButtonPointer(const BaseButtonPointer& o) : ClickableTargetPointer(o), TargetPath(o.TargetPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BaseButtonPointer>(*this); }
    std::string TargetPath;
    void Activate() override;

private:
    void Unhook() override;
    UI::ButtonComponents::BaseButton* button_ = nullptr;
    Engine::Button* engineButton_ = nullptr;
    UI::TouchPanel* touch_ = nullptr;
    std::uint64_t listener_ = 0;
};

// Any first change of a game toggle at a path, to either state.
class BaseTogglePointer final : public ClickableTargetPointer {
public:
    BaseTogglePointer() = default;
    BaseTogglePointer(const BaseTogglePointer& o) : ClickableTargetPointer(o), TargetPath(o.TargetPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BaseTogglePointer>(*this); }
    std::string TargetPath;
    void Activate() override;

private:
    void Unhook() override;
    UI::ButtonComponents::BaseToggle* toggle_ = nullptr;
    std::uint64_t listener_ = 0;
};

// A village building at a path: its parts "Building", "Title", "LockObj" and "LockPanel" are
// lifted in that order; the engine button on "Building" is the press.
class BuildingPointer final : public ClickableTargetPointer {
public:
    static constexpr const char* kParts[] = {"Building", "Title", "LockObj", "LockPanel"};
    BuildingPointer() = default;
    BuildingPointer(const BuildingPointer& o) : ClickableTargetPointer(o), TargetPath(o.TargetPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuildingPointer>(*this); }
    std::string TargetPath;
    void Activate() override;

private:
    void PlaceMarkerBesideTitle(const Engine::SceneObject& building, const Engine::SceneObject& title);
    void Unhook() override;
    Engine::Button* button_ = nullptr;
    std::uint64_t listener_ = 0;
};

// An interface object that the section stores in Target before activating.
class IconPointer : public ClickableTargetPointer {
public:
    IconPointer() = default;
    IconPointer(const IconPointer& o) : ClickableTargetPointer(o) {}
    Engine::SceneObject* Target = nullptr;
};

// A game icon: its click is the press; its hold detection is off while the pointer shows, so a
// hold does not start the icon's hold action. TargetPath only names the target in the error.
class M1IconPointer final : public IconPointer {
public:
    M1IconPointer() = default;
    M1IconPointer(const M1IconPointer& o) : IconPointer(o), TargetPath(o.TargetPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1IconPointer>(*this); }
    std::string TargetPath;
    void Activate() override;

private:
    void Unhook() override;
    UI::Icons::Icon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    std::uint64_t listener_ = 0;
};

// A game button that the section hands over (SetTarget) instead of a path; a plain engine button
// there is pressed through a click listener, as with BaseButtonPointer.
class ManualBaseButtonTargetPointer final : public ClickableTargetPointer {
public:
    ManualBaseButtonTargetPointer() = default;
    ManualBaseButtonTargetPointer(const ManualBaseButtonTargetPointer& o) : ClickableTargetPointer(o) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ManualBaseButtonTargetPointer>(*this);
    }
    void SetTarget(Engine::SceneObject* target);
    void Activate() override;

private:
    void Unhook() override;
    UI::ButtonComponents::BaseButton* target_ = nullptr;
    Engine::Button* engineTarget_ = nullptr;
    std::weak_ptr<Engine::SceneObject> engineAlive_;
    std::uint64_t listener_ = 0;
};

}  // namespace ZR::Tutorial
