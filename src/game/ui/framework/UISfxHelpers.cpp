#include "game/ui/framework/UISfxHelpers.h"

#include "game/services/sound/AudioController.h"

namespace UI {

using Controllers::AudioController;

UIComponentSfxHelper::UIComponentSfxHelper(std::vector<UISelectableComponent> components, bool allowAlwaysSfxPlay,
                                           ClickBinding binding, IsContentUnlocked unlocked)
    : components_(std::move(components)), allowAlways_(allowAlwaysSfxPlay), unlocked_(std::move(unlocked)) {
    std::weak_ptr<bool> alive = alive_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto& e = components_[i];
        e.Initialize();
        if (e.ClickSfxID.empty()) e.ClickSfxID = "UI_TOUCH";
        byID_.emplace(e.InstanceID(), i);  // the first entry of a control wins
        if (binding.bind && e.UIComponent) {
            const std::uintptr_t id = e.InstanceID();
            e.RemoveAllListener = binding.bind(*e.UIComponent, [this, alive, id] {
                if (!alive.expired()) OnClickUIComponent(id);
            });
        }
    }
    // The row starts as if its first control had been clicked.
    if (!components_.empty()) lastClicked_ = components_.front().InstanceID();
}

UIComponentSfxHelper::~UIComponentSfxHelper() {
    alive_.reset();
    for (auto& e : components_) e.Destory();
}

bool UIComponentSfxHelper::IsUnlockedContent(std::uintptr_t id) const {
    auto it = byID_.find(id);
    if (it == byID_.end()) return false;
    const auto type = components_[it->second].UnlockContentType;
    return type == 0 || (unlocked_ && unlocked_(type));
}

void UIComponentSfxHelper::OnClickUIComponent(std::uintptr_t id) {
    auto it = byID_.find(id);
    if (it == byID_.end()) return;
    if (!allowAlways_ && id == lastClicked_) return;
    if (!IsUnlockedContent(id)) return;
    lastClicked_ = id;
    PlayClickSfx(components_[it->second].ClickSfxID);
}

void UIComponentSfxHelper::PlayClickSfx(const std::string& id) { AudioController::PlaySFX(id, false); }

UISubTabSfxPlayHelper::UISubTabSfxPlayHelper(std::vector<Engine::SceneObject*> buttons, std::string sfx, ClickBinding binding)
    : sfx_(std::move(sfx)) {
    std::weak_ptr<bool> alive = alive_;
    for (auto* b : buttons) {
        if (!b || !binding.bind) continue;
        const auto id = reinterpret_cast<std::uintptr_t>(b);
        removers_.push_back(binding.bind(*b, [this, alive, id] {
            if (!alive.expired()) OnClickButton(id);
        }));
    }
    if (!buttons.empty()) lastClicked_ = reinterpret_cast<std::uintptr_t>(buttons.front());
}

UISubTabSfxPlayHelper::~UISubTabSfxPlayHelper() {
    alive_.reset();
    for (auto& r : removers_)
        if (r) r();
}

void UISubTabSfxPlayHelper::OnClickButton(std::uintptr_t id) {
    if (id == lastClicked_) return;
    lastClicked_ = id;
    PlayClickButtonSfx();
}

void UISubTabSfxPlayHelper::PlayClickButtonSfx() { AudioController::PlaySFX(sfx_, false); }

void UIDropdownSfxPlayHelper::OnPointerClick() const { AudioController::PlaySFX(ClickSfxClipID, false); }

void UISfxPlayHelper::Play(const std::string& id) { AudioController::PlaySFX(id, false); }

void UIGachaBoxOpenSfxHelper::PlayTracked(const std::string& id) {
    playing_.push_back(id);
    AudioController::PlaySFX(id, false);
}

void UIGachaBoxOpenSfxHelper::StopTracked() {
    if (auto* c = AudioController::instance())
        for (const auto& id : playing_) c->StopSfxClip(id);
    playing_.clear();
}

void UIGachaBoxOpenSfxHelper::PlayGachaBoxOpenSfx() {
    StopTracked();
    AudioController::PlaySFX("UI_GOTCHA_2", false);
}

void UIGachaBoxOpenSfxHelper::PlayResultSfx() {
    StopTracked();
    playing_.push_back("UI_GOTCHA_RESULT");
    resultSource_ = AudioController::PlaySFX("UI_GOTCHA_RESULT", true);
}

void UIGachaBoxOpenSfxHelper::PlayCloseGachaResultMenuSfx() {
    if (resultSource_) AudioController::EndLoop(*resultSource_);
    resultSource_.reset();
    StopTracked();
    AudioController::PlaySFX("UI_CLOSE", false);
}

}  // namespace UI
