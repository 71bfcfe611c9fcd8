#pragma once
// The sections of the hall's two chapters. The ascension: a page about the hall (which skips the
// gift when it was taken before), the gift of the lesson's material heroes, the oldest hero of
// the lesson's kind pointed at in the ascension tab's grid as the base, a second one of that kind
// that may serve as material, and the press that ascends, which reports the chapter done. The
// decomposition: a start that branches on whether the hall is open already, the gift of a hero
// to decompose (once), the newest hero of the default kind pointed at in the decomposition tab's
// grid with a branch on whether it is in the Default party or locked, the decompose press with a
// branch on the level of the kind's highest hero outside the party, and the final press, which
// reports the chapter done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/GenericSections.h"

class WorldEntity;

namespace UI::IconGrids {
class UnitIconGrid;
}

namespace ZR::Tutorial {

inline constexpr const char* kHallPath = "BattleSceneUI/MenuWinBase/Hall";
inline constexpr const char* kNoUnitReason = "There is no unit to point at.";
inline constexpr const char* kNoIconReason = "The unit's icon is not shown.";

// A section that points at one unit's icon of a hall tab's grid with its icon pointer.
class HallUnitIconSection : public TutorialSection {
public:
    HallUnitIconSection() = default;
    HallUnitIconSection(const HallUnitIconSection& o) : TutorialSection(o), IconPointer(o.IconPointer) {}
    Engine::ObjectRef IconPointer;  // an icon pointer
    void Init(ITutorialToolkit& toolkit) override;

protected:
    // The icon of the unit's first place in the grid, lifted under the hand; the press proceeds.
    // A unit the grid does not list or whose icon is not built aborts.
    void PointAt(UI::IconGrids::UnitIconGrid& grid, std::int32_t unitEid);
    // The World unit of an eid (none: no such unit).
    WorldEntity* UnitOf(std::int32_t eid) const;
    // The game-data unit id of a unit ("" when unknown).
    std::string UnitIDOf(std::int32_t eid) const;
    std::string Constant(const char* key) const;
    std::vector<std::int32_t> DefaultPartyEids() const;
};

namespace Tut010 {

inline constexpr const char* kOneTimeRewardID = "TUTO_ABOUT_ASCENSION";
inline constexpr const char* kUnitConstant = "TUTO_ASCENSION_UNIT";

// A page; its Next goes to the second successor when the gift was taken before, else the first.
class AboutHallSection final : public M4TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutHallSection>(*this); }
    TutorialSection* GetNextTutorialSection() override;
};

// Page 0 until its Next, which shows page 1 and takes the gift; an OK reply shows the gift in
// the reward popup, whose close hides both pages and proceeds. A refusal shows page 0 again, so
// that its Next can ask once more.
class GiveMaterialUnitSection final : public TutorialSection {
public:
    GiveMaterialUnitSection() = default;
    GiveMaterialUnitSection(const GiveMaterialUnitSection& o)
        : TutorialSection(o), Subsections(o.Subsections), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<GiveMaterialUnitSection>(*this);
    }
    std::vector<Engine::ObjectRef> Subsections;
    Engine::ObjectRef NextButton;  // page 0's Next
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();
    void ActivateSubsection(int index);

private:
    void Show(std::size_t index, bool on);
    bool hooked_ = false, asked_ = false;
    std::shared_ptr<GiveMaterialUnitSection*> self_ = std::make_shared<GiveMaterialUnitSection*>(this);
};

// The oldest unit of the lesson's kind in the ascension tab's grid (the first in grid order
// among equal dates).
class SelectTargetUnitSection final : public HallUnitIconSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectTargetUnitSection>(*this);
    }
    void Proceed() override;
};

// The first unit of the lesson's kind in grid order that is neither the chosen base nor a chosen
// material, not locked and not in the Default party.
class SelectMaterialUnitSection final : public HallUnitIconSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectMaterialUnitSection>(*this);
    }
    void Proceed() override;
};

// Waits for the press that ascends and reports the ascension chapter done.
class AscensionSection final : public M3TutorialSection {
public:
    static constexpr const char* kTutorialID = "TUT_010";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscensionSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
};

}  // namespace Tut010

namespace Tut011 {

inline constexpr const char* kOneTimeRewardID = "TUTO_GIVE_SCAPEGOAT";
inline constexpr const char* kUnitConstant = "DEFAULT_UNIT_1";

// Goes on at once: to the second successor when the hall is shown, else to the first.
class StartSection final : public TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StartSection>(*this); }
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

private:
    TutorialSection* next_ = nullptr;
};

// Goes on at once when the gift was taken before; otherwise shows its page, whose Next takes the
// gift and shows it, the section going on when the popup closes (a refusal shows the page again).
// Always to its last successor.
class GiveScapegoatSection final : public TutorialSection {
public:
    GiveScapegoatSection() = default;
    GiveScapegoatSection(const GiveScapegoatSection& o)
        : TutorialSection(o), Subsection(o.Subsection), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GiveScapegoatSection>(*this); }
    Engine::ObjectRef Subsection, NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();
    TutorialSection* GetNextTutorialSection() override;

private:
    void ShowPage(bool on);
    std::string otrID_;
    bool hooked_ = false, asked_ = false;
    std::shared_ptr<GiveScapegoatSection*> self_ = std::make_shared<GiveScapegoatSection*>(this);
};

// The newest unit of the default kind in the decomposition tab's grid outside the Default party
// (the newest of all when every one is in it); the third successor for a locked unit outside
// the party, the second for one in the party, else the first.
class SelectTargetUnitSection final : public HallUnitIconSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectTargetUnitSection>(*this);
    }
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

private:
    TutorialSection* next_ = nullptr;
};

// Waits for the decompose press; the second successor when the default kind's highest unit
// outside the Default party (the highest of all when every one is in it) has body level 2 or
// more, else the first.
class ClickDecomposeButtonSection final : public M3TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ClickDecomposeButtonSection>(*this);
    }
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

private:
    TutorialSection* next_ = nullptr;
};

// Waits for the final press and reports the decomposition chapter done.
class DecomposeSection final : public M3TutorialSection {
public:
    static constexpr const char* kTutorialID = "TUT_011";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DecomposeSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
};

}  // namespace Tut011

}  // namespace ZR::Tutorial
