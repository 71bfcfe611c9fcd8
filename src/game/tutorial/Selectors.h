#pragma once
// Target selectors: a section's component that highlights one part of the interface while the
// section explains it. Activation lifts the part under the tutorial layer's target board (its
// place on screen kept) and shows a frame or a marker on it; deactivation puts it back. The
// "M1" kind returns its target as the last child of its former parent; the others restore its
// index among its siblings. A selector never ends a highlight itself: its section does, and a
// chapter that ends puts every lifted part back (Release).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Tutorial {

class ITutorialToolkit;
class TutorialSection;

// Activation or deactivation failed; the owning section aborts with the message.
struct SelectorError {
    std::string message;
};

class TargetSelector : public Engine::Behaviour {
public:
    TargetSelector() = default;
    TargetSelector(const TargetSelector& o) : Engine::Behaviour(o), TargetBoard(o.TargetBoard) {}
    Engine::ObjectRef TargetBoard;

    // Stores the toolkit and hides the selector's own object.
    virtual void Init(ITutorialToolkit& toolkit);
    bool IsActivated() const { return gameObject() && gameObject()->activeInHierarchy(); }
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Puts a lifted target back at once (a chapter that ends while it is highlighted).
    void Release();

protected:
    void ShowSelf(bool on);
    Engine::SceneObject* FindTarget(const std::string& path) const;
    // Lifts the target, remembering its parent (and index).
    void Lift(Engine::SceneObject& target);
    // Puts the lifted target back, at its index when `restoreIndex`.
    void PutBack(bool restoreIndex);
    void ShowAt(const Engine::ObjectRef& marker, bool on, const char* trigger = nullptr);

    ITutorialToolkit* toolkit_ = nullptr;
    Engine::SceneObject* target_ = nullptr;
    Engine::SceneObject* oldParent_ = nullptr;
    std::size_t oldIndex_ = 0;
    bool lifted_ = false;
    bool restoresIndex_ = true;
};

// Returns its target as the last child of its former parent.
class M1TargetSelector final : public TargetSelector {
public:
    M1TargetSelector() { restoresIndex_ = false; }
    M1TargetSelector(const M1TargetSelector& o) : TargetSelector(o), TargetPath(o.TargetPath) { restoresIndex_ = false; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1TargetSelector>(*this); }
    std::string TargetPath;
    void Activate() override;
    void Deactivate() override;
};

// Restores its target's index and moves its own object onto the target.
class M2TargetSelector : public TargetSelector {
public:
    M2TargetSelector() = default;
    M2TargetSelector(const M2TargetSelector& o) : TargetSelector(o), TargetPath(o.TargetPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2TargetSelector>(*this); }
    std::string TargetPath;
    void Activate() override;
    void Deactivate() override;
};

// With a highlight frame on the target.
class M3TargetSelector final : public M2TargetSelector {
public:
    M3TargetSelector() = default;
    M3TargetSelector(const M3TargetSelector& o) : M2TargetSelector(o), Highlight(o.Highlight) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M3TargetSelector>(*this); }
    Engine::ObjectRef Highlight;
    void Activate() override;
    void Deactivate() override;
};

// With an animated marker on the target (the trigger "Touch").
class M4TargetSelector final : public M2TargetSelector {
public:
    M4TargetSelector() = default;
    M4TargetSelector(const M4TargetSelector& o)
        : M2TargetSelector(o), TargetSelectorMarker(o.TargetSelectorMarker), SelectorAnimator(o.SelectorAnimator) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M4TargetSelector>(*this); }
    Engine::ObjectRef TargetSelectorMarker;  // the template's "TargetSelector" field
    Engine::ObjectRef SelectorAnimator;
    void Activate() override;
    void Deactivate() override;
};

// A target the section hands over; without one, activation and deactivation do nothing.
class M2ManualTargetSelector : public TargetSelector {
public:
    M2ManualTargetSelector() = default;
    M2ManualTargetSelector(const M2ManualTargetSelector& o) : TargetSelector(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2ManualTargetSelector>(*this); }
    void SetTarget(Engine::SceneObject* target) { manual_ = target; }
    void Activate() override;
    void Deactivate() override;

protected:
    Engine::SceneObject* manual_ = nullptr;
};

// With a marker on the target: the trigger "Hold" (M3) or "Touch" (M4).
class M3ManualTargetSelector : public M2ManualTargetSelector {
public:
    M3ManualTargetSelector() = default;
    M3ManualTargetSelector(const M3ManualTargetSelector& o)
        : M2ManualTargetSelector(o), TargetPointer(o.TargetPointer), TargetPointerAnimator(o.TargetPointerAnimator) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M3ManualTargetSelector>(*this); }
    Engine::ObjectRef TargetPointer, TargetPointerAnimator;
    void Activate() override;
    void Deactivate() override;

protected:
    virtual const char* Trigger() const { return "Hold"; }
};

class M4ManualTargetSelector final : public M3ManualTargetSelector {
public:
    using M3ManualTargetSelector::M3ManualTargetSelector;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M4ManualTargetSelector>(*this); }

protected:
    const char* Trigger() const override { return "Touch"; }
};

// The highlights of a step: the selectors its list names, relative to the section's object (a
// name that is no selector is skipped). InitSelectors calls Init on each in list order, which
// hides them. SetSelectorsActive activates them in list order and deactivates them in the reverse
// order (so each target finds its former index among its siblings again); the first failure
// stops the walk (the rest stay as they were) and aborts the section with the selector's
// message. It answers whether every selector went.
void InitSelectors(TutorialSection& section, const std::vector<Engine::ObjectRef>& selectors, ITutorialToolkit& toolkit);
bool SetSelectorsActive(TutorialSection& section, const std::vector<Engine::ObjectRef>& selectors, bool on);

}  // namespace ZR::Tutorial
