/*
 * Slides the width of its own object's RectTransform between a folded and an expanded target.
 * Initialize comes first: it caches the rect and the button widths both targets are built from,
 * and Update does nothing without the rect. PlayMovement only flips the state; Update then moves
 * the width frame by frame and ends by calling the owner back.
 */
#include "game/ui/sidemenu/SideMenuMovement.h"

#include <algorithm>
#include <cmath>

#include "game/ui/sidemenu/SideMenuEnv.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

void UIBattleScreenSideMenuMovement::Initialize(std::function<void()> onFinishMovement, int buttonCount,
                                                float contentButtonWidth, float expandButtonWidth) {
    m_kSlideControl = gameObject() != nullptr ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    m_funcOnFinishMovement = std::move(onFinishMovement);
    m_fContentButtonWidth = contentButtonWidth;
    m_fExpandButtonWidth = expandButtonWidth;
    m_eSideMenuState = m_eSideMenuDefaultState;
    UpdateSideMenuCount(buttonCount);
    if (m_kSlideControl == nullptr) return;
    m_kSlideControl->SetSizeWithCurrentAnchors(0, TargetOf(m_eSideMenuState));
    // The image is drawn for the folded menu: an expanded start shows it mirrored.
    if (m_eSideMenuState == EBattleScreenSideMenuState::EXPAND) MirrorButtonImage();
}

// With the default padding and offset, x 0, content width 100, expand width 40 and count 3, one
// button takes 108.6, so the fold target is 108.6 and the expand target 5 + 40 + 325.8 = 370.8.
// Only the targets change: a menu at rest keeps its width until the next movement.
void UIBattleScreenSideMenuMovement::UpdateSideMenuCount(int count) {
    const float x = gameObject() != nullptr ? gameObject()->position().x : 0.0f;
    const float button = m_fContentButtonWidth + 2 * m_fButtonPadding;
    m_fFoldTargetPositionX = x + button;
    m_fTargetExpandPositionX = m_fLastButtonRightOffset + m_fExpandButtonWidth + x + button * static_cast<float>(count);
}

bool UIBattleScreenSideMenuMovement::PlayMovement() {
    if (m_eMovementState != EMenuMovementState::NONE) return false;
    m_eMovementState = EMenuMovementState::MOVING;
    m_eSideMenuState =
        static_cast<EBattleScreenSideMenuState>((static_cast<int>(m_eSideMenuState) + 1) % SIDE_MENU_STATE_COUNT);
    return true;
}

void UIBattleScreenSideMenuMovement::Update() {
    if (m_eMovementState != EMenuMovementState::MOVING || m_kSlideControl == nullptr) return;
    const Engine::Clock* clock = SideMenuEnv::Of(*this).clock;
    const float dt = clock != nullptr ? clock->DeltaTime() : 0.0f;
    // At speed 16 a 1/60 s frame covers about 27% of what is left; the clamp makes a frame over
    // 1/16 s land on the target instead of overshooting it.
    const float t = std::clamp(m_fMoveSpeed * dt, 0.0f, 1.0f);
    const float target = TargetOf(m_eSideMenuState);
    const float width = m_kSlideControl->width();
    const float next = width + (target - width) * t;
    if (std::fabs(target - next) > 0.1f) {
        m_kSlideControl->SetSizeWithCurrentAnchors(0, next);
        return;
    }
    m_kSlideControl->SetSizeWithCurrentAnchors(0, target);
    MirrorButtonImage();
    m_eMovementState = EMenuMovementState::FINISH;
    // The finished state lasts only within this frame.
    m_eMovementState = EMenuMovementState::NONE;
    // The state is already NONE here, so the callback may call PlayMovement and have it accepted.
    if (m_funcOnFinishMovement) m_funcOnFinishMovement();
}

float UIBattleScreenSideMenuMovement::TargetOf(EBattleScreenSideMenuState state) const {
    return state == EBattleScreenSideMenuState::EXPAND ? m_fTargetExpandPositionX : m_fFoldTargetPositionX;
}

void UIBattleScreenSideMenuMovement::MirrorButtonImage() {
    if (gameObject() == nullptr) return;
    if (auto* rect = m_kButtonImageTransform.ResolveComponent<Engine::RectTransform>(*gameObject()))
        rect->localScale.x = -rect->localScale.x;
}

}  // namespace UI::SideMenu
