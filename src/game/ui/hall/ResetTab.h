#pragma once
// The hall's reset tab: the player picks one grown hero (level above 1; locked heroes after the
// unlock popup, party members too), confirms the resources it returns, and the hero goes back to
// level 1 for the reset cost: the second cost when the player can pay it, else the first. The
// reset plays its animation over the reset panel; the server's changes are applied once, when
// the animation ends (a press on it ends it early; so does leaving the tab, and a hall closed
// under it still applies them), and the returned resources follow, the worn gears last. While a
// reset is out or plays, the tab takes no other choice or press.
//
// Also here: the confirm popup of a reset, which lists what the reset returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/UnitReplies.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/hall/AscensionTab.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}


namespace UI::HallComponent {

// The reset's card: the hero's level changes to the new level at the clip's level-change event.
class ResetAnimation final : public Engine::Behaviour {
public:
    ResetAnimation() = default;
    ResetAnimation(const ResetAnimation& o) : Engine::Behaviour(o), UnitCard(o.UnitCard), Animator(o.Animator) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetAnimation>(*this); }

    // Authored.
    Engine::ObjectRef UnitCard, Animator;
    Engine::UIEvent<> AnimationFinishedEvent;

    void Init(const GameData::JsonObject::Unit& gdUnit, std::int32_t level, std::int32_t nextLevel);
    void Play();
    void OnLevelChangedEvent();
    void OnAnimationFinishedEvent();
    std::int32_t ShownLevel() const { return shownLevel_; }

private:
    void ShowLevel(std::int32_t level);
    std::int32_t _nextLevel = 0, shownLevel_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The reset's board: its animation's end or a press on it ends the reset, once, and the board goes.
class ResetAnimationBoard final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Hall/ResetScene/UnitReset";
    ResetAnimationBoard() = default;
    ResetAnimationBoard(const ResetAnimationBoard& o) : Engine::Behaviour(o), ResetAnimation(o.ResetAnimation), Button(o.Button) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetAnimationBoard>(*this); }

    // Authored.
    Engine::ObjectRef ResetAnimation, Button;
    Engine::UIEvent<> AnimationFinishedEvent;

    HallComponent::ResetAnimation* Animation() const;
    // Binds the animation's end and the press (once).
    void Bind();
    void OnAnimationFinishedEvent();
    void OnClick() { OnAnimationFinishedEvent(); }

private:
    bool bound_ = false, finished_ = false;
};

class ResetTabPanel final : public Engine::Behaviour, public IHallTabPanel {
public:
    ResetTabPanel() = default;
    ResetTabPanel(const ResetTabPanel& o);
    ~ResetTabPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetTabPanel>(*this); }

    static constexpr const char* kTicketItemID = "UNIT_RESET_TICKET";
    static constexpr const char* kCost1 = "UNIT_RESET_COST_VALU_1";
    static constexpr const char* kCost2 = "UNIT_RESET_COST_VALU_2";

    // Authored.
    Engine::ObjectRef TargetUnitNotExistMessagePanel, SelectTargetUnitMessagePanel, ResetPanel, TargetUnitIcon, UnitIconGrid,
        RegionFilterPanel, CostBoard, ResetButton;

    void OnTabShown() override;
    void OnTabHidden() override;
    void OnEnable() override { OnTabShown(); }
    void OnDisable() override { OnTabHidden(); }
    void Update() override;

    void OnClickIcon(std::int32_t index);
    void OnClickResetButton();
    void OnClickTargetUnitIcon() {
        if (!sending_ && !Busy()) SetTargetUnitEid(-1);
    }
    void SetTargetUnitEid(std::int32_t eid);
    std::int32_t GetTargetUnitEid() const { return _targetUnitEid; }
    void ResetUnit(std::function<void()> callback);

    // The cost number a reset sends: 2 when the second cost can be paid, else 1.
    static std::int32_t ChooseCostNo(bool canPaySecond);

    std::vector<std::int32_t> ListedUnitEids() const;
    IconGrids::UnitIconGrid* Grid() const;
    // The running reset's board (none between resets).
    ResetAnimationBoard* Board() const;

private:
    void FirstShown();
    bool IsResetable(WorldEntity& unit) const;
    std::vector<std::int32_t> GetSelectableUnitEids() const;
    void ResetUnitIconGrid();
    void OnSetTargetUnitEid();
    void OnResetReply(const ZR::Res::UnitResetUnit& res, std::int32_t level, const GameData::JsonObject::Unit* row,
                      std::vector<ZR::Res::AddValuResult> gears, std::string guid, std::function<void()> callback);

    // A reset whose reply has come: its changes wait for the end of the animation.
    struct PendingReset {
        ZR::Res::UnitResetUnit reply;
        std::vector<ZR::Res::AddValuResult> gears;
        std::string guid;
        std::function<void()> callback;
        bool done = false;
        // The services of the hub the tab was made under: the reset may end after the tab.
        Engine::ServiceSet* services = nullptr;
    };
    // Applies the reply once; `show` also opens the returned resources and runs the caller's step.
    static void EndReset(PendingReset& reset, bool show);
    bool Busy() const { return pending_ != nullptr && !pending_->done; }

    std::int32_t _targetUnitEid = -1;
    std::shared_ptr<PendingReset> pending_;
    bool firstShown_ = false, shown_ = false, sending_ = false;
    // Frames left before the list is built again after a reset (-1: none to come).
    std::int32_t rebuildIn_ = -1;
    std::weak_ptr<Engine::SceneObject> board_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::HallComponent

namespace UI::Temple {

// The reset's confirmation: the valuables the reset returns; its reset button closes it and
// raises ResetEvent (whose listeners outlive the close); the back key only closes it.
class InitMaterialPopup final : public ModalUI {
public:
    InitMaterialPopup() = default;
    InitMaterialPopup(const InitMaterialPopup& o)
        : ModalUI(o), m_kValuIconGrid(o.m_kValuIconGrid), ResetButton(o.ResetButton), CloseButton(o.CloseButton) {}
    ~InitMaterialPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InitMaterialPopup>(*this); }

    static constexpr const char* kHallTemplate = "Hall/ConfirmUnitResetPopup";

    // Authored.
    Engine::ObjectRef m_kValuIconGrid, ResetButton, CloseButton;
    std::shared_ptr<Engine::UIEvent<>> ResetEvent = std::make_shared<Engine::UIEvent<>>();

    void Init(std::int32_t unitEid);
    void OnClickResetButton();
    void OnAndroidBackButton() override { CloseModal(); }

private:
    std::int32_t _unitEid = -1;
    bool bound_ = false;
};

}  // namespace UI::Temple
