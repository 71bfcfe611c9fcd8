#pragma once
// Wait sections: generic steps that hold a chapter until the game reaches a state (a window has
// opened or closed, the main tab shows, a story started or finished, seconds of real time have
// passed, the field battle screen came up). Each tests its state when it proceeds and then once
// per frame while its object is active; hidden (it proceeded) or destroyed, it stops.
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialSection.h"

namespace UI {
class MenuUI;
class ModalUI;
}  // namespace UI

namespace ZR::Tutorial {

// The frame-by-frame wait every section here shares: Step answers true once the section is done
// waiting (it has proceeded or aborted).
class PollingSection : public TutorialSection {
public:
    PollingSection() = default;
    PollingSection(const PollingSection& o) : TutorialSection(o) {}
    void Proceed() override;
    void Update() override;

protected:
    virtual void Begin() {}
    virtual bool Step() = 0;
    bool waiting_ = false;
};

// Waits for a window below a window stack to be there and done with its opening animation.
template <class Window>
class WaitUIOpenSectionOf : public PollingSection {
public:
    WaitUIOpenSectionOf() = default;
    WaitUIOpenSectionOf(const WaitUIOpenSectionOf& o)
        : PollingSection(o), UIStackPath(o.UIStackPath), TargetUIName(o.TargetUIName) {}
    std::string UIStackPath, TargetUIName;

protected:
    // The window once it is there and opened; aborts on a missing stack or a missing component.
    Window* OpenedWindow(bool& failed);
    virtual void OnOpened(Window&) { TriggerProceedNextTutorialSectionEvent(); }
    bool Step() override;
};

class WaitMenuUIOpenSection final : public WaitUIOpenSectionOf<UI::MenuUI> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitMenuUIOpenSection>(*this); }
};
class WaitModalUIOpenSection final : public WaitUIOpenSectionOf<UI::ModalUI> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitModalUIOpenSection>(*this); }

protected:
    // Unlike a menu, a modal is first looked for a frame after the section proceeded.
    void Begin() override { first_ = true; }
    bool Step() override {
        if (first_) {
            first_ = false;
            return false;
        }
        return WaitUIOpenSectionOf<UI::ModalUI>::Step();
    }

private:
    bool first_ = true;
};
// Waits for the modal to open, then proceeds when it closes.
class WaitModalUICloseSection final : public WaitUIOpenSectionOf<UI::ModalUI> {
public:
    WaitModalUICloseSection() = default;
    WaitModalUICloseSection(const WaitModalUICloseSection& o) : WaitUIOpenSectionOf<UI::ModalUI>(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitModalUICloseSection>(*this); }

protected:
    void OnOpened(UI::ModalUI& modal) override;

private:
    // The close handler stays on the modal; it reaches the section only while the section lives.
    std::shared_ptr<WaitModalUICloseSection*> self_ = std::make_shared<WaitModalUICloseSection*>(this);
};

// Shows its selectors, then waits for the menu below the stack to open and proceeds when it
// closes. The player's first touch anywhere takes the highlights down (every later touch again),
// while the section still waits for the close; proceeding takes them down once more. Only a
// press of a frame after the one in which the section started counts.
class CloseMenuUISection final : public WaitUIOpenSectionOf<UI::MenuUI> {
public:
    CloseMenuUISection() = default;
    CloseMenuUISection(const CloseMenuUISection& o) : WaitUIOpenSectionOf<UI::MenuUI>(o), TargetSelectors(o.TargetSelectors) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CloseMenuUISection>(*this); }
    std::vector<Engine::ObjectRef> TargetSelectors;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;

protected:
    void OnOpened(UI::MenuUI& menu) override;

private:
    bool shown_ = false, armed_ = false;
    // The close handler stays on the menu; it reaches the section only while the section lives.
    std::shared_ptr<CloseMenuUISection*> self_ = std::make_shared<CloseMenuUISection*>(this);
};

class WaitMainTabSelectedSection final : public PollingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitMainTabSelectedSection>(*this); }

protected:
    bool Step() override;
};

// Waits seconds of real time: it counts on through a pause.
class WaitSection final : public PollingSection {
public:
    WaitSection() = default;
    WaitSection(const WaitSection& o) : PollingSection(o), WaitingTime(o.WaitingTime) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitSection>(*this); }
    float WaitingTime = 0;

protected:
    void Begin() override { left_ = WaitingTime; }
    bool Step() override;

private:
    float left_ = 0;
    bool first_ = true;
};

class WaitStoryStartSection final : public PollingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitStoryStartSection>(*this); }

protected:
    bool Step() override;
};

class WaitStoryFinishSection final : public PollingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WaitStoryFinishSection>(*this); }

protected:
    bool Step() override;
};

// Pauses the game 1.5 s of real time after the field battle screen came up and shows its second
// panel; a click on the template's button at NextButton calls OnClickNextButton, which restores
// the saved rate.
class PauseUntilBattleStartSection final : public PollingSection {
public:
    static constexpr float kDelay = 1.5f;
    PauseUntilBattleStartSection() = default;
    PauseUntilBattleStartSection(const PauseUntilBattleStartSection& o)
        : PollingSection(o), FirstSection(o.FirstSection), SecondSection(o.SecondSection), NextButton(o.NextButton) {}
    ~PauseUntilBattleStartSection() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<PauseUntilBattleStartSection>(*this);
    }
    Engine::ObjectRef FirstSection, SecondSection;
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void OnClickNextButton();
    float SavedGameSpeed() const { return gameSpeed_; }

protected:
    void Begin() override;
    bool Step() override;

private:
    void Show(const Engine::ObjectRef& panel, bool on);
    float gameSpeed_ = 0;
    float delayLeft_ = -1;  // below 0 until the battle screen shows
    bool paused_ = false;
    bool hooked_ = false;
};

}  // namespace ZR::Tutorial
