#pragma once
// The sections of the three chapters over the unit and building screens. The relic: the concert
// hall's first relic slot pointed at (after a second with a first panel), the first stored relic
// of the relic popup, and the press that displays it, which reports the chapter done. The gear
// upgrade: the first worn gear of a grade from Rare up lifted under the hand in the unit detail's
// equipment panel, the way into the upgrade menu (past the gift of upgrade material once it was
// taken), the gift, and the upgrade press, after which the chapter goes on only when the menu was
// ready to upgrade. The enchant: the first worn gear from Epic up, the first monster card of the
// enchant menu and its enchant press, after which the chapter goes on only when the menu was ready
// to enchant.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/WaitSections.h"

namespace UI::Unit {
class UnitDetailInfo;
}

namespace ZR::Tutorial {

class ClickableTargetPointer;

namespace Tut024 {

inline constexpr const char* kTutorialID = "TUT_024";
inline constexpr const char* kConcertPath = "BattleSceneUI/MenuWinBase/Concert";
inline constexpr const char* kPopupPath = "BattleSceneUI/ModalWinBase/ConcertPopup";
inline constexpr const char* kNoRelicReason = "there is no relic.";
inline constexpr const char* kNoSlotReason = "there is no relic slot.";

// Shows SectionA for a second of real time over the concert hall, then SectionB with the first
// relic slot's button under its manual pointer; the press proceeds.
class SelectRelicSlotSection final : public PollingSection {
public:
    static constexpr float kDelay = 1.0f;
    SelectRelicSlotSection() = default;
    SelectRelicSlotSection(const SelectRelicSlotSection& o)
        : PollingSection(o), TargetPointer(o.TargetPointer), SectionA(o.SectionA), SectionB(o.SectionB) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectRelicSlotSection>(*this);
    }
    Engine::ObjectRef TargetPointer;  // a manual button pointer
    Engine::ObjectRef SectionA, SectionB;
    void Init(ITutorialToolkit& toolkit) override;

protected:
    void Begin() override;
    bool Step() override;

private:
    void Show(const Engine::ObjectRef& panel, bool on);
    bool found_ = false;
    float left_ = 0;
    std::weak_ptr<Engine::SceneObject> hall_;
};

// Points its icon pointer at the first built stored-relic icon of the relic popup's grid (in the
// grid's order); the press proceeds. A grid without one aborts.
class SelectRelicSection final : public TutorialSection {
public:
    SelectRelicSection() = default;
    SelectRelicSection(const SelectRelicSection& o) : TutorialSection(o), IconPointer(o.IconPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectRelicSection>(*this); }
    Engine::ObjectRef IconPointer;  // an icon pointer
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
};

// Waits for the press that displays the chosen relic (the template's pointer) and then reports
// the relic chapter done.
class SetRelicSection final : public M3TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SetRelicSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
};

}  // namespace Tut024

// The two twins that lead from the unit detail's equipment panel: the first worn gear (in the
// panel's part order) whose grade reaches the threshold has its part's slot (found by its path)
// lifted under TargetBoard with the hand on it; a click on its icon puts the slot back and
// proceeds (the icon's own click opens the gear's detail as usual). Always to the last successor.
class AboutGearSectionBase : public PollingSection {
public:
    static constexpr const char* kUnitDetailPath = "BattleSceneUI/MenuWinBase/UnitDetailInfo";
    // The worn gear slot of each part (weapon, armour, accessory) under the interface root.
    static constexpr const char* kGearSlotPaths[] = {
        "BattleSceneUI/MenuWinBase/UnitDetailInfo/Bottom/Hero/Equipment/CommonGear/GearWeapon",
        "BattleSceneUI/MenuWinBase/UnitDetailInfo/Bottom/Hero/Equipment/CommonGear/GearArmor",
        "BattleSceneUI/MenuWinBase/UnitDetailInfo/Bottom/Hero/Equipment/CommonGear/GearAccessory",
    };
    AboutGearSectionBase() = default;
    AboutGearSectionBase(const AboutGearSectionBase& o)
        : PollingSection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator) {}
    ~AboutGearSectionBase() override;
    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;
    TutorialSection* GetNextTutorialSection() override;
    void OnChapterEnding() override { PutBack(); }

protected:
    // The grade a worn gear must reach, and what happens when the window is missing or shows
    // another tab: false ends the section's task without an abort.
    virtual GameEnums::GradeName Threshold() const = 0;
    virtual UI::Unit::UnitDetailInfo* FindWindow() = 0;
    virtual bool AbortsOffEquipmentTab() const = 0;
    void Begin() override;
    bool Step() override;

private:
    void PutBack();
    void Unhook();
    int phase_ = 0;
    std::weak_ptr<Engine::SceneObject> slot_, parent_, icon_;
    std::size_t index_ = 0;
    std::uint64_t listener_ = 0;
};

namespace Tut028 {

inline constexpr const char* kOneTimeRewardID = "TUTO_GIVE_GEAR";
inline constexpr const char* kReinforcePath = "BattleSceneUI/MenuWinBase/Reinforce";
inline constexpr const char* kOffTabReason = "Failed to find unit detail info component.";

class AboutGearUpgradeSection final : public AboutGearSectionBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutGearUpgradeSection>(*this);
    }

protected:
    GameEnums::GradeName Threshold() const override { return GameEnums::GradeName::Rare; }
    UI::Unit::UnitDetailInfo* FindWindow() override;
    bool AbortsOffEquipmentTab() const override { return true; }
};

// Waits for its pointer's press (the gear detail's upgrade button); the second successor once the
// gift of upgrade material was taken, else the first.
class OpenReinforceSection final : public M3TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpenReinforceSection>(*this); }
    TutorialSection* GetNextTutorialSection() override;
};

// Page 0 until its Next, which shows page 1 and takes the gift; an OK reply hides both pages and
// shows the gift in the reward popup, whose close proceeds (the open upgrade menu lists the new
// material by then). A refusal shows page 0 again, so its Next can ask once more. Always to the
// last successor.
class GiveMaterialGearSection final : public TutorialSection {
public:
    GiveMaterialGearSection() = default;
    GiveMaterialGearSection(const GiveMaterialGearSection& o)
        : TutorialSection(o), Subsections(o.Subsections), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<GiveMaterialGearSection>(*this);
    }
    std::vector<Engine::ObjectRef> Subsections;
    Engine::ObjectRef NextButton;  // page 0's Next
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();
    TutorialSection* GetNextTutorialSection() override;

private:
    void Show(std::size_t index, bool on);
    bool hooked_ = false, asked_ = false;
    std::shared_ptr<GiveMaterialGearSection*> self_ = std::make_shared<GiveMaterialGearSection*>(this);
};

// Waits for the upgrade press (the template's pointer); at the press the first successor when the
// upgrade menu is ready to upgrade, else none: the menu has shown why (nothing picked, or the
// not-enough toast of the gold), and the chapter ends. The menu's own press runs first; it sends
// the upgrade but changes nothing ahead of the reply, so the menu still shows what the player saw.
class DoReinforceSection final : public M3TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DoReinforceSection>(*this); }
    TutorialSection* GetNextTutorialSection() override;
};

}  // namespace Tut028

namespace Tut029 {

inline constexpr const char* kEnchantPath = "BattleSceneUI/MenuWinBase/Enchant";
inline constexpr const char* kNoMaterialIconReason = "there is no monster card icon.";
inline constexpr const char* kEnchantButtonPath =
    "BattleSceneUI/MenuWinBase/Enchant/ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce";

class AboutGearEnchantSection final : public AboutGearSectionBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutGearEnchantSection>(*this);
    }

protected:
    GameEnums::GradeName Threshold() const override { return GameEnums::GradeName::Epic; }
    UI::Unit::UnitDetailInfo* FindWindow() override;
    bool AbortsOffEquipmentTab() const override { return false; }
};

// Points its icon pointer at the icon of the first built slot of the enchant menu's icon grid;
// the press goes on to the first successor. A grid without a built slot ends the chapter at once.
class SelectEnchantMaterialSection final : public TutorialSection {
public:
    SelectEnchantMaterialSection() = default;
    SelectEnchantMaterialSection(const SelectEnchantMaterialSection& o)
        : TutorialSection(o), TargetPointer(o.TargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectEnchantMaterialSection>(*this);
    }
    Engine::ObjectRef TargetPointer;  // an icon pointer
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

private:
    TutorialSection* next_ = nullptr;
};

// Points its manual pointer at the enchant menu's enchant button (found by its path); at the
// press the first successor when the menu was ready to enchant, else none. The menu's own press
// (which runs first and takes the picked card into its request) is not what is judged: the
// readiness is the menu's as the player saw it, read every frame while the section waits.
class DoGearEnchantSection final : public TutorialSection {
public:
    DoGearEnchantSection() = default;
    DoGearEnchantSection(const DoGearEnchantSection& o) : TutorialSection(o), TargetPointer(o.TargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DoGearEnchantSection>(*this); }
    Engine::ObjectRef TargetPointer;  // a manual button pointer
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

private:
    bool ReadMenu();
    TutorialSection* next_ = nullptr;
    bool waiting_ = false, ready_ = false;
};

}  // namespace Tut029

}  // namespace ZR::Tutorial
