#pragma once
// The side menu's slide between a folded and an expanded width: Initialize takes the widths of
// the buttons and their count and applies the default state's width; PlayMovement flips the
// state and the width then eases towards the state's target each frame until it is within a
// tenth of a unit, when it snaps, mirrors the expand button's image and runs the finish callback.
// Nothing starts it on its own: a template names it and its owner drives it.
#include <functional>
#include <memory>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
struct RectTransform;
}

namespace UI::SideMenu {

enum class EBattleScreenSideMenuState { FOLD = 0, EXPAND = 1 };
enum class EMenuMovementState { NONE = 0, MOVING = 1, FINISH = 2 };

class UIBattleScreenSideMenuMovement final : public Engine::Behaviour {
public:
    // The two menu states alternate.
    static constexpr int SIDE_MENU_STATE_COUNT = 2;

    UIBattleScreenSideMenuMovement() = default;
    // A copy (a template's instance) keeps the authored fields and starts unmoved.
    UIBattleScreenSideMenuMovement(const UIBattleScreenSideMenuMovement& o)
        : Engine::Behaviour(o),
          m_kButtonImageTransform(o.m_kButtonImageTransform),
          m_fMoveSpeed(o.m_fMoveSpeed),
          m_fButtonPadding(o.m_fButtonPadding),
          m_fLastButtonRightOffset(o.m_fLastButtonRightOffset),
          m_eSideMenuDefaultState(o.m_eSideMenuDefaultState) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<UIBattleScreenSideMenuMovement>(*this);
    }

    // Authored.
    Engine::ObjectRef m_kButtonImageTransform;  // the expand button's image, mirrored at each finished movement
    float m_fMoveSpeed = 16.0f;
    float m_fButtonPadding = 4.3f;
    float m_fLastButtonRightOffset = 5.0f;
    EBattleScreenSideMenuState m_eSideMenuDefaultState = EBattleScreenSideMenuState::EXPAND;

    void Initialize(std::function<void()> onFinishMovement, int buttonCount, float contentButtonWidth,
                    float expandButtonWidth);
    // Recomputes both target widths from the slide control's horizontal position.
    void UpdateSideMenuCount(int count);
    // Starts the slide to the other state; refused (false) while a slide runs.
    bool PlayMovement();
    void Update() override;

    EBattleScreenSideMenuState SideMenuState() const { return m_eSideMenuState; }
    EMenuMovementState MovementState() const { return m_eMovementState; }
    float FoldTarget() const { return m_fFoldTargetPositionX; }
    float ExpandTarget() const { return m_fTargetExpandPositionX; }

private:
    float TargetOf(EBattleScreenSideMenuState state) const;
    void MirrorButtonImage();
    Engine::RectTransform* m_kSlideControl = nullptr;
    EMenuMovementState m_eMovementState = EMenuMovementState::NONE;
    std::function<void()> m_funcOnFinishMovement;
    float m_fFoldTargetPositionX = 0.0f;
    float m_fTargetExpandPositionX = 0.0f;
    float m_fContentButtonWidth = 0.0f;
    float m_fExpandButtonWidth = 0.0f;
    EBattleScreenSideMenuState m_eSideMenuState = EBattleScreenSideMenuState::EXPAND;
};

}  // namespace UI::SideMenu
