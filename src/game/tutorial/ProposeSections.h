#pragma once
// Sections that end a chapter with advice about the main party ("Default"): weak members while
// stronger heroes wait outside it, or free slots. When the advice applies they wait for the
// party-management screen or the zone-entry popup and show their proposal panel there; when it
// does not they finish the chapter at once. They have no successor.
//
// ProposeSection only shows its panel. ReactiveProposeSection takes the window's Enter button
// over while it watches: a press with the party unchanged is swallowed and answered with the
// panel; on the party screen, a press after the party was changed as advised goes through (the
// button's own actions run in that same press) and the chapter finishes. Every way out of a
// watch (a press, the window closing, the edit button, the chapter ending) gives the button its
// own actions back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialSection.h"

class WorldEntity;
namespace World {
class WorldFacade;
}

namespace ZR::Tutorial {

// The party tests the variants share. A member is weak at grade Uncommon or lower; a unit is
// strong above it.
namespace ProposeRules {
// The member entity ids of a party (its slots of 0 or more); empty without the party.
std::vector<std::int32_t> MemberEids(World::WorldFacade& world, const std::string& partyID);
bool HasWeakMember(World::WorldFacade& world, const std::vector<std::int32_t>& members);
// The player's units (entities with a unit guid) outside the members whose family differs from
// the family of every member.
std::vector<WorldEntity*> CandidateUnits(World::WorldFacade& world, const std::vector<std::int32_t>& members);
bool AnyStrong(const std::vector<WorldEntity*>& units);
std::int32_t DeckSize(World::WorldFacade& world);
}  // namespace ProposeRules

class ProposeSection : public TutorialSection {
public:
    ProposeSection() = default;
    ProposeSection(const ProposeSection& o) : TutorialSection(o), Subsection(o.Subsection), NextButton(o.NextButton) {}

    Engine::ObjectRef Subsection;  // the proposal panel
    Engine::ObjectRef NextButton;  // the panel's button whose click calls OnClickNextButton

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }
    TutorialSection* GetNextTutorialSection() override { return nullptr; }
    virtual bool IsReadyToProceed() = 0;

private:
    enum class Phase { Idle, TestParty, TestZone };
    Phase phase_ = Phase::Idle;
    bool hooked_ = false;
};

class M1ProposeSection final : public ProposeSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ProposeSection>(*this); }
    bool IsReadyToProceed() override;
};

class M2ProposeSection final : public ProposeSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2ProposeSection>(*this); }
    bool IsReadyToProceed() override;
};

class PressCatcher;

class ReactiveProposeSection : public TutorialSection {
public:
    ReactiveProposeSection() = default;
    ReactiveProposeSection(const ReactiveProposeSection& o)
        : TutorialSection(o), Subsection(o.Subsection), NextButton(o.NextButton) {}
    ~ReactiveProposeSection() override;

    Engine::ObjectRef Subsection;
    Engine::ObjectRef NextButton;  // the panel's button whose click calls OnClickNextButton

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }
    TutorialSection* GetNextTutorialSection() override { return nullptr; }
    void OnChapterEnding() override { StopWatch(); }
    virtual bool IsReadyToProceed() = 0;
    virtual bool IsConditionSatisfied() = 0;

    // Whether a window's Enter button is taken over now.
    bool IsWatching() const;

private:
    struct Watch;
    // The scene calls it before the section's first frame; Proceed and a closed window call it too.
    void Start() override;
    void ShowPanel();
    // Puts the Enter button back as it was and drops every listener of the watch.
    void StopWatch();
    void OnEnter();
    void OnWindowGone();
    bool WatchParty();
    bool WatchZonePopup();
    bool polling_ = false;
    bool hooked_ = false;
    std::int32_t frame_ = 0;
    std::shared_ptr<Watch> watch_;
};

class M1ReactiveProposeSection final : public ReactiveProposeSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ReactiveProposeSection>(*this); }
    bool IsReadyToProceed() override { return IsReadyToProceed("Default"); }
    bool IsConditionSatisfied() override { return !IsReadyToProceed("Default_M"); }
    bool IsReadyToProceed(const std::string& partyID);
};

class M2ReactiveProposeSection final : public ReactiveProposeSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2ReactiveProposeSection>(*this); }
    bool IsReadyToProceed() override;
    bool IsConditionSatisfied() override;
};

}  // namespace ZR::Tutorial
