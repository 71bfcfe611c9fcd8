#pragma once
// Give-reward sections hand the player a one-time reward a chapter needs (unless it was taken
// before) and show what came or simply go on. Village-focus sections wait for the village tab,
// scroll the village view to its lower end and go on by whether a building is open.
#include <memory>
#include <optional>
#include <string>

#include "game/tutorial/TutorialSection.h"

namespace Engine {
struct Canvas;
}

namespace ZR::Tutorial {

inline constexpr const char* kVillageTabPath = "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab";
inline constexpr const char* kRewardFailedReason = "Failed to receive one time reward. One time reward id : ";

// Panel A offers the gift; its Next control takes it (panel B shows until the reply); the reward
// popup shows what came and the section proceeds when the player closes it.
class M1GiveOneTimeRewardSection final : public TutorialSection {
public:
    M1GiveOneTimeRewardSection() = default;
    M1GiveOneTimeRewardSection(const M1GiveOneTimeRewardSection& o)
        : TutorialSection(o), OneTimeRewardID(o.OneTimeRewardID), SubsectionA(o.SubsectionA), SubsectionB(o.SubsectionB),
          NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1GiveOneTimeRewardSection>(*this); }

    std::string OneTimeRewardID = "TUTO_GIVE_ENCHANT_MATERIAL";
    Engine::ObjectRef SubsectionA, SubsectionB;
    // The button on panel A whose click calls OnClickNextButton.
    Engine::ObjectRef NextButton;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();

private:
    bool hooked_ = false, asked_ = false;
    // Cleared when the section goes, so a late reply or popup close reaches nothing.
    std::shared_ptr<M1GiveOneTimeRewardSection*> self_ = std::make_shared<M1GiveOneTimeRewardSection*>(this);
};

// Takes the reward under the loading window alone and proceeds on an OK reply.
class M2GiveOneTimeRewardSection final : public TutorialSection {
public:
    M2GiveOneTimeRewardSection() = default;
    M2GiveOneTimeRewardSection(const M2GiveOneTimeRewardSection& o) : TutorialSection(o), OneTimeRewardID(o.OneTimeRewardID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2GiveOneTimeRewardSection>(*this); }

    std::string OneTimeRewardID;
    void Proceed() override;

private:
    std::shared_ptr<M2GiveOneTimeRewardSection*> self_ = std::make_shared<M2GiveOneTimeRewardSection*>(this);
};

// Waits frame by frame until IsVillageOpened, then focuses and proceeds; an error of either
// aborts with its message.
class FocusBuildingSection : public TutorialSection {
public:
    FocusBuildingSection() = default;
    FocusBuildingSection(const FocusBuildingSection& o) : TutorialSection(o) {}
    void Proceed() override;
    void Update() override;
    virtual bool IsVillageOpened() = 0;
    virtual void FocusBuilding() = 0;

private:
    bool Step();
    bool waiting_ = false;
};

// The village tab's canvas enabled is the village shown; FocusBuilding scrolls the village
// view so the content's bottom edge meets the viewport's.
class M1FocusBuildingSection : public FocusBuildingSection {
public:
    M1FocusBuildingSection() = default;
    M1FocusBuildingSection(const M1FocusBuildingSection& o) : FocusBuildingSection(o) {}
    bool IsVillageOpened() override;
    void FocusBuilding() override;
    // The village tab below the interface root; throws when it is missing.
    Engine::SceneObject& GetVillageTab();

protected:
    // The second successor when the building is open, else the first; both must be listed.
    TutorialSection* NextByBuilding(const char* buildingID);

private:
    Engine::Canvas* villageTabCanvas_ = nullptr;
};

class FocusConcertBuildingSection final : public M1FocusBuildingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FocusConcertBuildingSection>(*this); }
    TutorialSection* GetNextTutorialSection() override { return NextByBuilding("concert"); }
};

class FocusEmbassyBuildingSection final : public M1FocusBuildingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FocusEmbassyBuildingSection>(*this); }
    TutorialSection* GetNextTutorialSection() override { return NextByBuilding("embassy"); }
};

}  // namespace ZR::Tutorial
