#pragma once
// The sections of the embassy's chapter. A page waits for the embassy to show and then explains
// it; its Next first opens the region-point popup when units wait to become region points (the
// chapter's first continuation, else its second). A second page highlights a part of the
// embassy once no loading window is open and selects, on the region row, the first region whose
// development level can rise (the first continuation; none: the second).
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/tutorial/WaitSections.h"

namespace ZR::Tutorial::Tut015 {

inline constexpr const char* kEmbassyPath = "BattleSceneUI/MenuWinBase/Embassy";
inline constexpr const char* kRegionBoardPath = "BattleSceneUI/MenuWinBase/Embassy/EmbassyPanel/Main/RegionSwipe";
inline constexpr const char* kTooFewSuccessorsReason = "The section lists too few following sections.";

// The regions looked at for a development level-up, in this order (the outlaws are not).
inline constexpr GameEnums::Region kLevelUpRegions[] = {GameEnums::Region::ROYAL,        GameEnums::Region::UNDERDOG,
                                                        GameEnums::Region::BAZ,          GameEnums::Region::PORT,
                                                        GameEnums::Region::GOLDENDRAGON, GameEnums::Region::DEL};

// Hides its page until an embassy shows, then picks its continuation (the first when units wait
// to become region points, else the second) and shows the page; the page's Next (NextButton)
// opens the region-point popup when units wait, and goes on.
class AboutEmbassySection final : public PollingSection {
public:
    AboutEmbassySection() = default;
    AboutEmbassySection(const AboutEmbassySection& o)
        : PollingSection(o), Subsection(o.Subsection), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutEmbassySection>(*this); }
    Engine::ObjectRef Subsection, NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void OnClickNextButton();
    TutorialSection* GetNextTutorialSection() override { return next_; }

protected:
    void Begin() override;
    bool Step() override;

private:
    void ShowPage(bool on);
    TutorialSection* next_ = nullptr;
    bool hooked_ = false, shown_ = false;
};

// Waits a frame and then while a loading window is open; shows its highlights (TargetSelectors),
// selects on the embassy's region row the first region of kLevelUpRegions whose development
// level can rise (then its first continuation; none: its second) and waits for its Next
// (NextButton). The highlights go down once the next section has started.
class AboutEmbassyDevelopmentLevelSection final : public PollingSection {
public:
    AboutEmbassyDevelopmentLevelSection() = default;
    AboutEmbassyDevelopmentLevelSection(const AboutEmbassyDevelopmentLevelSection& o)
        : PollingSection(o), TargetSelectors(o.TargetSelectors), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutEmbassyDevelopmentLevelSection>(*this);
    }
    std::vector<Engine::ObjectRef> TargetSelectors;
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void OnClickNextButton();
    TutorialSection* GetNextTutorialSection() override { return next_; }
    // The region chosen (NONE: no region can rise, or not chosen yet).
    GameEnums::Region ChosenRegion() const { return region_; }

protected:
    void Begin() override;
    bool Step() override;

private:
    TutorialSection* next_ = nullptr;
    GameEnums::Region region_ = GameEnums::Region::NONE;
    int frames_ = 0;
    bool hooked_ = false, ready_ = false;
};

}  // namespace ZR::Tutorial::Tut015
