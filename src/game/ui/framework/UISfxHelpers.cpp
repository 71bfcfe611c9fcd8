/*
 * Turns clicks and animation events into calls of AudioController::PlaySFX. The two row classes
 * subscribe to their controls through a ClickBinding, remember the control clicked last and decide
 * in their click handlers whether to sound; their destructors unsubscribe again.
 * UISubTabSfxPlayHelper builds its row in Start, so its forwarding calls do nothing before that.
 * The gacha helper lists the ids of sounds it started in playing_, and a later phase stops them
 * before playing its own. The result-card helper only forwards to it.
 */
#include "game/ui/framework/UISfxHelpers.h"

#include "game/services/sound/AudioController.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/Controls.h"

namespace UI {

using Controllers::AudioController;

ClickBinding ButtonClickBinding() {
    return {[](Engine::SceneObject& control, std::function<void()> onClick) -> std::function<void()> {
        auto* button = control.GetComponent<Engine::Button>();
        // An object without a button gives an empty remover, which is why the rows test a remover
        // before they call it.
        if (button == nullptr) return {};
        const std::uint64_t id = button->onClick.AddListener(std::move(onClick));
        // Only the helper's own listener goes, and only while the control is still there.
        return [weak = control.Weak(), id] {
            if (auto o = weak.lock())
                if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.RemoveListener(id);
        };
    }};
}

SelectableSfxRow::SelectableSfxRow(std::vector<UISelectableComponent> components, bool allowAlwaysSfxPlay, ClickBinding binding,
                                   IsContentUnlocked unlocked)
    : components_(std::move(components)), allowAlways_(allowAlwaysSfxPlay), unlocked_(std::move(unlocked)) {
    // The listeners capture a raw this, so each one tests this token before it enters the row.
    std::weak_ptr<bool> alive = alive_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto& e = components_[i];
        // Initialize copies the control's address into the id, so it must run before InstanceID is
        // read; otherwise all entries would share id 0 and only the first would be found.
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

SelectableSfxRow::~SelectableSfxRow() {
    // The token goes before the listeners, so a click arriving during the teardown finds it
    // expired and does not enter the row.
    alive_.reset();
    for (auto& e : components_) e.Destory();
}

// An id outside the row counts as locked. Type 0 needs no check; another type stays locked when no
// unlock function was given.
bool SelectableSfxRow::IsUnlockedContent(std::uintptr_t id) const {
    auto it = byID_.find(id);
    if (it == byID_.end()) return false;
    const auto type = components_[it->second].UnlockContentType;
    return type == 0 || (unlocked_ && unlocked_(type));
}

void SelectableSfxRow::OnClickUIComponent(std::uintptr_t id) {
    auto it = byID_.find(id);
    if (it == byID_.end()) return;
    if (!allowAlways_ && id == lastClicked_) return;
    // The lock is tested before lastClicked_ moves. With A clicked last and B locked, a click on B
    // is silent and A stays the last one, so a click on A after it is silent too unless
    // always-play is set.
    if (!IsUnlockedContent(id)) return;
    lastClicked_ = id;
    PlayClickSfx(components_[it->second].ClickSfxID);
}

void SelectableSfxRow::PlayClickSfx(const std::string& id) { AudioController::PlaySFX(id, false); }

SubTabSfxRow::SubTabSfxRow(std::vector<Engine::SceneObject*> buttons, std::string sfx, ClickBinding binding) : sfx_(std::move(sfx)) {
    std::weak_ptr<bool> alive = alive_;
    for (auto* b : buttons) {
        if (!b || !binding.bind) continue;
        const auto id = reinterpret_cast<std::uintptr_t>(b);
        removers_.push_back(binding.bind(*b, [this, alive, id] {
            if (!alive.expired()) OnClickButton(id);
        }));
    }
    // The first button counts as clicked already. A null first entry leaves 0 here, which matches
    // no bound button, so the first click on any of them sounds.
    if (!buttons.empty()) lastClicked_ = reinterpret_cast<std::uintptr_t>(buttons.front());
}

SubTabSfxRow::~SubTabSfxRow() {
    alive_.reset();
    for (auto& r : removers_)
        if (r) r();
}

void SubTabSfxRow::OnClickButton(std::uintptr_t id) {
    if (id == lastClicked_) return;
    lastClicked_ = id;
    PlayClickButtonSfx();
}

void SubTabSfxRow::PlayClickButtonSfx() { AudioController::PlaySFX(sfx_, false); }

void UISubTabSfxPlayHelper::Start() {
    // A repeated Start keeps the existing row and its last click.
    if (row_ || gameObject() == nullptr) return;
    std::vector<Engine::SceneObject*> buttons;
    for (const auto& ref : Buttons) buttons.push_back(ref.Resolve(*gameObject()));
    row_ = std::make_unique<SubTabSfxRow>(std::move(buttons), ButtonSfxClipID.empty() ? "UI_TOUCH" : ButtonSfxClipID, ButtonClickBinding());
}

void UIDropdownSfxPlayHelper::OnPointerClick(Engine::PointerEventData&) { AudioController::PlaySFX(ClickSfxClipID, false); }

void UISfxPlayHelper::Play(const std::string& id) { AudioController::PlaySFX(id, false); }

namespace {
constexpr const char* kConfirmPartyManageSfx = "UI_DECK_COMPLETE";
}

void PlayConfirmPartyManageButtonSfx() { UISfxPlayHelper::Play(kConfirmPartyManageSfx); }

void SetMessagePopupButtonSfx(Engine::SceneObject& popup) {
    MsgPopup::SetButtonSfxFromMsgPopupGameObject(popup, MsgPopup::ButtonFlag::OK, kConfirmPartyManageSfx);
}

void UIGachaBoxOpenSfxHelper::PlayTracked(const std::string& id) {
    playing_.push_back(id);
    AudioController::PlaySFX(id, false);
}

void UIGachaBoxOpenSfxHelper::StopTracked() {
    // Without an audio controller nothing is stopped, but the list is still emptied.
    if (auto* c = AudioController::instance())
        for (const auto& id : playing_) c->StopSfxClip(id);
    playing_.clear();
}

// Its own sound is not added to playing_, so a later StopTracked does not cut it off.
void UIGachaBoxOpenSfxHelper::PlayGachaBoxOpenSfx() {
    StopTracked();
    AudioController::PlaySFX("UI_GOTCHA_2", false);
}

void UIGachaBoxOpenSfxHelper::PlayResultSfx() {
    StopTracked();
    // The id is listed for StopTracked, while the returned source is kept apart because EndLoop
    // needs it on closing.
    playing_.push_back("UI_GOTCHA_RESULT");
    resultSource_ = AudioController::PlaySFX("UI_GOTCHA_RESULT", true);
}

void UIGachaBoxOpenSfxHelper::PlayCloseGachaResultMenuSfx() {
    if (resultSource_) AudioController::EndLoop(*resultSource_);
    resultSource_.reset();
    StopTracked();
    AudioController::PlaySFX("UI_CLOSE", false);
}

bool UIGachaBoxOpenSfxHelper::OnAnimationEvent(const std::string& function) {
    using Op = void (UIGachaBoxOpenSfxHelper::*)();
    // Built once and shared by all instances, since it holds member pointers and no object. The
    // result and close sounds are not in it, so events naming them return false.
    static const std::map<std::string, Op, std::less<>> ops{
        {"PlayCloseUpSfx", &UIGachaBoxOpenSfxHelper::PlayCloseUpSfx},
        {"PlayLaughSfx", &UIGachaBoxOpenSfxHelper::PlayLaughSfx},
        {"PlayRaiseUpSfx", &UIGachaBoxOpenSfxHelper::PlayRaiseUpSfx},
        {"PlayGachaBoxOpenSfx", &UIGachaBoxOpenSfxHelper::PlayGachaBoxOpenSfx},
        {"PlayCardMoveRightToCenterSfx", &UIGachaBoxOpenSfxHelper::PlayCardMoveRightToCenterSfx},
        {"PlayCardMoveRightFromCenterSfx", &UIGachaBoxOpenSfxHelper::PlayCardMoveRightFromCenterSfx},
    };
    const auto it = ops.find(function);
    if (it == ops.end()) return false;
    (this->*(it->second))();
    return true;
}

UIGachaBoxOpenSfxHelper* UIGachaResultCardSfxPlayHelper::Helper() const {
    return gameObject() != nullptr ? GachaBoxOpenSfxHelper.ResolveComponent<UIGachaBoxOpenSfxHelper>(*gameObject()) : nullptr;
}

void UIGachaResultCardSfxPlayHelper::PlayCardMoveRightToCenterSfx() {
    if (UIGachaBoxOpenSfxHelper* h = Helper()) h->PlayCardMoveRightToCenterSfx();
}

void UIGachaResultCardSfxPlayHelper::PlayCardMoveRightFromCenterSfx() {
    if (UIGachaBoxOpenSfxHelper* h = Helper()) h->PlayCardMoveRightFromCenterSfx();
}

bool UIGachaResultCardSfxPlayHelper::OnAnimationEvent(const std::string& function) {
    if (function == "PlayCardMoveRightToCenterSfx") PlayCardMoveRightToCenterSfx();
    else if (function == "PlayCardMoveRightFromCenterSfx") PlayCardMoveRightFromCenterSfx();
    else return false;
    return true;
}

}  // namespace UI
