#pragma once
// The hall's soul extraction tab: the player picks one legendary hero (not locked, not in the
// default party), confirms (unless the confirmation is switched off for today) and the hero
// becomes enchant items through "unit/toEnchantItem". The hero leaves the local account ahead
// of the reply; the extraction plays its animation over the interface's modal layer and the
// server's changes are applied once, when the animation ends (a hall closed under it still
// applies them). Then the soul item's detail opens, and closing it shows the other returned
// resources, the worn gears last. While an extraction is out or plays, the tab takes no other
// choice or press.
//
// Also here: the extraction's confirmation, whose toggle switches it off for the rest of the day.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/protocol/UnitReplies.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/hall/AscensionTab.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}


namespace UI::HallComponent {

// The extraction's card and soul item: the hero's card, then the soul item revealed by the
// trigger of its grade.
class SoulExtractionAnimation final : public Engine::Behaviour {
public:
    SoulExtractionAnimation() = default;
    SoulExtractionAnimation(const SoulExtractionAnimation& o)
        : Engine::Behaviour(o), UnitCard(o.UnitCard), ItemIcon(o.ItemIcon), Animator(o.Animator) {}
    ~SoulExtractionAnimation() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SoulExtractionAnimation>(*this); }

    // Authored.
    Engine::ObjectRef UnitCard, ItemIcon, Animator;
    Engine::UIEvent<> AnimationFinishedEvent;

    void Init(const GameData::JsonObject::Unit& gdUnit, std::int32_t level, const std::string& itemID);
    void Play();
    void SetAnimation(const std::string& aniName);
    void OnSoulExtractedEvent();
    void OnAnimationFinishedEvent();
    GameEnums::GradeName ResultGrade() const { return _resultGrade; }

    // The sound and the reveal trigger of a soul item's grade; empty for a grade that has none.
    static std::string SoundOf(GameEnums::GradeName grade);
    static std::string TriggerOf(GameEnums::GradeName grade);

private:
    GameEnums::GradeName _resultGrade = GameEnums::GradeName::NULL_VAL;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The extraction's board ("Hall/AscensionScene/UnitAscension"): its animation's end raises its
// own end, once, and hides the board, which its tab then destroys.
class SoulExtractionAnimationBoard final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Hall/AscensionScene/UnitAscension";
    SoulExtractionAnimationBoard() = default;
    SoulExtractionAnimationBoard(const SoulExtractionAnimationBoard& o)
        : Engine::Behaviour(o), SoulExtractionAnimation(o.SoulExtractionAnimation) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SoulExtractionAnimationBoard>(*this); }

    // Authored.
    Engine::ObjectRef SoulExtractionAnimation;
    Engine::UIEvent<> AnimationFinishedEvent;

    HallComponent::SoulExtractionAnimation* Animation() const;
    void Init(const GameData::JsonObject::Unit& gdUnit, std::int32_t level, const std::string& itemID);
    void Play();
    void OnAnimationFinishedEvent();
    bool Finished() const { return finished_; }

private:
    bool bound_ = false, finished_ = false;
};

class SoulExtractionTabPanel final : public Engine::Behaviour, public IHallTabPanel {
public:
    SoulExtractionTabPanel() = default;
    SoulExtractionTabPanel(const SoulExtractionTabPanel& o);
    ~SoulExtractionTabPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SoulExtractionTabPanel>(*this); }

    static constexpr const char* kStopShowingKey = "ucfg#b#stop_showing_confirm_soul_extraction_popup";

    // Authored.
    Engine::ObjectRef UnitIconGrid, RegionFilterPanel, ExtractButton, TargetUnitIcon, ExtractPanel, SelectTargetUnitMessagePanel;

    void OnTabShown() override;
    void OnTabHidden() override;
    void OnEnable() override { OnTabShown(); }
    void OnDisable() override { OnTabHidden(); }
    void Update() override;

    void OnClickIcon(std::int32_t index);
    void OnClickExtractButton();
    void OnClickTargetUnitIcon();
    void SetTargetUnitEid(std::int32_t eid);
    std::int32_t GetTargetUnitEid() const { return _targetUnitEid; }
    void Extract();
    void Extract(std::function<void(const ZR::Res::UnitToEnchantItem&)> callback);

    // Legendary, not locked, not in the default party.
    bool IsExtractable(WorldEntity& unit) const;
    // The index of the enchant item shown as the soul, by the items' grades in reply order: the
    // earliest item of the highest grade when that grade is above Legendary, else the first;
    // -1 for no item. An item without a grade counts as below every grade.
    static std::int32_t ChooseSoulItem(const std::vector<GameEnums::GradeName>& grades);

    std::vector<std::int32_t> ListedUnitEids() const;
    IconGrids::UnitIconGrid* Grid() const;
    // The running extraction's board (none between extractions).
    SoulExtractionAnimationBoard* Board() const;
    bool Busy() const { return sending_ || (pending_ != nullptr && !pending_->done); }

private:
    void FirstShown();
    std::vector<std::int32_t> GetSelectableUnitEids() const;
    void ResetUnitIconGrid();
    void OnSetTargetUnitEid();
    void OnExtractReply(const ZR::Res::UnitToEnchantItem& res, const GameData::JsonObject::Unit* row, std::int32_t level,
                        std::vector<ZR::Res::AddValuResult> gears, std::function<void(const ZR::Res::UnitToEnchantItem&)> callback);
    void OnExtracted(const ZR::Res::UnitToEnchantItem& res);

    // An extraction whose reply has come: its changes wait for the end of the animation.
    struct PendingExtraction {
        ZR::Res::UnitToEnchantItem reply;
        std::vector<ZR::Res::AddValuResult> gears;
        std::function<void(const ZR::Res::UnitToEnchantItem&)> callback;
        bool done = false;
        // The services of the hub the tab was made under: the extraction may end after the tab.
        Engine::ServiceSet* services = nullptr;
    };
    // Applies the reply once, appends the worn gears to its grants; `show` also runs the caller's step.
    static void EndExtraction(PendingExtraction& extraction, bool show);


    std::int32_t _targetUnitEid = -1;
    std::shared_ptr<PendingExtraction> pending_;
    bool firstShown_ = false, shown_ = false, sending_ = false;
    std::weak_ptr<Engine::SceneObject> board_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::HallComponent

namespace UI {

// The soul extraction's confirmation ("Hall/NecromanticPopup"): its extract button raises
// ExtractEvent (whose listeners outlive the close); closing it by any way with the toggle on
// switches the confirmation off for the rest of the game day.
class ConfirmSoulExtractionPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Hall/NecromanticPopup";
    ConfirmSoulExtractionPopup() = default;
    ConfirmSoulExtractionPopup(const ConfirmSoulExtractionPopup& o)
        : ModalUI(o), StopShowingToggle(o.StopShowingToggle), ExtractButton(o.ExtractButton), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConfirmSoulExtractionPopup>(*this); }

    // Authored.
    Engine::ObjectRef StopShowingToggle, ExtractButton, CloseButton;
    std::shared_ptr<Engine::UIEvent<>> ExtractEvent = std::make_shared<Engine::UIEvent<>>();

    void Start() override;
    void OnClickExtractButton();
    void OnAndroidBackButton() override { CloseModal(); }

private:
    void OnClosed();
    bool started_ = false;
};

}  // namespace UI
