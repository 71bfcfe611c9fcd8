#pragma once
// Target selectors: a section's component that highlights one part of the interface while the
// section explains it. Activation lifts the part under the tutorial layer's target board (its
// place on screen kept) and shows a frame or a marker on it; deactivation puts it back. The
// "M1" kind returns its target as the last child of its former parent; the others restore its
// index among its siblings. A selector never ends a highlight itself: its section does, and a
// chapter that ends puts every lifted part back (Release).
#include <cstdint>
#include <memory>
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
    virtual void Release();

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

// A selector whose target the section hands over (SetTarget) instead of a path.
class ManualTargetSelector : public TargetSelector {
public:
    ManualTargetSelector() = default;
    ManualTargetSelector(const ManualTargetSelector& o) : TargetSelector(o) {}
    // The object becomes the target, replacing an earlier one; none leaves no target.
    virtual void SetTarget(Engine::SceneObject* target) = 0;
};

class M1ManualTargetSelector : public ManualTargetSelector {
public:
    M1ManualTargetSelector() = default;
    M1ManualTargetSelector(const M1ManualTargetSelector& o) : ManualTargetSelector(o) {}
    void SetTarget(Engine::SceneObject* target) override { manual_ = target; }

protected:
    // A mark that moves onto its targets: resolved once, as its path stops leading to it then.
    Engine::SceneObject* KeptMark(const Engine::ObjectRef& ref);
    Engine::SceneObject* manual_ = nullptr;

private:
    Engine::SceneObject* mark_ = nullptr;
    std::weak_ptr<Engine::SceneObject> markAlive_;
};

// Without a target, activation and deactivation do nothing.
class M2ManualTargetSelector : public M1ManualTargetSelector {
public:
    M2ManualTargetSelector() = default;
    M2ManualTargetSelector(const M2ManualTargetSelector& o) : M1ManualTargetSelector(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2ManualTargetSelector>(*this); }
    void Activate() override;
    void Deactivate() override;
};

// A unit card: lifted with a selected mark put on it (the mark's local offset kept, drawn over
// the card); deactivation returns the card as the last child of its former parent and the mark
// to the board, its local offset kept, so it sits at the same place on every card.
class UnitCardSelector final : public M1ManualTargetSelector {
public:
    UnitCardSelector() { restoresIndex_ = false; }
    UnitCardSelector(const UnitCardSelector& o) : M1ManualTargetSelector(o), CardSelectedMark(o.CardSelectedMark) { restoresIndex_ = false; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSelector>(*this); }
    // Also takes the mark off the card.
    void Release() override { Deactivate(); }
    Engine::ObjectRef CardSelectedMark;
    void Activate() override;
    void Deactivate() override;
};

// A unit card slot: as the card selector, but deactivation returns the mark to the board at the
// place it shows on screen (not its local offset).
class UnitCardSlotSelector final : public M1ManualTargetSelector {
public:
    UnitCardSlotSelector() { restoresIndex_ = false; }
    UnitCardSlotSelector(const UnitCardSlotSelector& o) : M1ManualTargetSelector(o), CardSlotSelectedMark(o.CardSlotSelectedMark) {
        restoresIndex_ = false;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlotSelector>(*this); }
    // Also takes the mark off the card.
    void Release() override { Deactivate(); }
    Engine::ObjectRef CardSlotSelectedMark;
    void Activate() override;
    void Deactivate() override;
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
