#pragma once
// Interface sound helpers: components beside tab rows, toggle rows, sub-tab rows, dropdowns and
// animated sequences that play their sounds through the sound-effect facade. A tab-like control
// sounds only when the click moves the selection to another control (unless always-play is
// set), and a control whose content is still locked stays silent. The gacha helper tracks the
// sounds it started so that the next phase of the box opening can cut them off.
//
// The rules live in two small classes (SelectableSfxRow, SubTabSfxRow) that bind controls
// through ClickBinding: it subscribes to a control's click (or value-change) event and gives the
// function that removes that listener again. The template components bind the controls their
// templates name when they start and let go of them when they are destroyed; the tab and toggle
// rows (which ask the content-unlock helper) are in controls/SoundHelpers.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI {

// Whether a piece of content (its UnlockContentsType as a number) is unlocked (the content-unlock
// helper); NONE (0) is always open.
using IsContentUnlocked = std::function<bool(std::int32_t)>;

struct ClickBinding {
    // Subscribes `onClick` to the control's event; gives the remover of that listener.
    std::function<std::function<void()>(Engine::SceneObject& control, std::function<void()> onClick)> bind;
};

// A click binding on a control's button click event (none on an object without a button).
ClickBinding ButtonClickBinding();

struct UISelectableComponent {
    Engine::SceneObject* UIComponent = nullptr;
    std::int32_t UnlockContentType = 0;
    std::string ClickSfxID = "UI_TOUCH";
    std::function<void()> RemoveAllListener;

    UISelectableComponent() = default;
    UISelectableComponent(Engine::SceneObject* control, std::int32_t unlock, const std::string& sfx)
        : UIComponent(control), UnlockContentType(unlock), ClickSfxID(sfx.empty() ? "UI_TOUCH" : sfx) {}
    // The control's instance id (taken at initialisation).
    std::uintptr_t InstanceID() const { return instanceID_; }
    void Initialize() { instanceID_ = reinterpret_cast<std::uintptr_t>(UIComponent); }
    void Destory() {
        if (RemoveAllListener) RemoveAllListener();
        RemoveAllListener = nullptr;
        UnlockContentType = 0;
    }

private:
    std::uintptr_t instanceID_ = 0;
};

// The rule of a tab row (buttons) or a toggle row (toggles; switching off counts as a click).
class SelectableSfxRow {
public:
    SelectableSfxRow(std::vector<UISelectableComponent> components, bool allowAlwaysSfxPlay, ClickBinding binding,
                     IsContentUnlocked unlocked);
    ~SelectableSfxRow();
    SelectableSfxRow(const SelectableSfxRow&) = delete;
    SelectableSfxRow& operator=(const SelectableSfxRow&) = delete;

    void OnClickUIComponent(std::uintptr_t componentID);
    bool IsUnlockedContent(std::uintptr_t componentID) const;
    static void PlayClickSfx(const std::string& sfxClipID);

private:
    std::vector<UISelectableComponent> components_;
    bool allowAlways_;
    IsContentUnlocked unlocked_;
    std::map<std::uintptr_t, std::size_t> byID_;
    std::uintptr_t lastClicked_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The rule of a sub-tab row: a click on another button than the last one sounds.
class SubTabSfxRow {
public:
    SubTabSfxRow(std::vector<Engine::SceneObject*> buttons, std::string buttonSfxClipID, ClickBinding binding);
    ~SubTabSfxRow();
    SubTabSfxRow(const SubTabSfxRow&) = delete;
    SubTabSfxRow& operator=(const SubTabSfxRow&) = delete;
    void OnClickButton(std::uintptr_t buttonID);
    void PlayClickButtonSfx();

private:
    std::string sfx_;
    std::uintptr_t lastClicked_ = 0;
    std::vector<std::function<void()>> removers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The sub-tab row's component: its buttons and their sound, bound when it starts.
class UISubTabSfxPlayHelper : public Engine::Behaviour {
public:
    UISubTabSfxPlayHelper() = default;
    UISubTabSfxPlayHelper(const UISubTabSfxPlayHelper& o) : Behaviour(o), Buttons(o.Buttons), ButtonSfxClipID(o.ButtonSfxClipID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UISubTabSfxPlayHelper>(*this); }
    std::vector<Engine::ObjectRef> Buttons;  // authored, at least one
    std::string ButtonSfxClipID = "UI_TOUCH";
    void Start() override;
    void OnClickButton(std::uintptr_t buttonID) {
        if (row_) row_->OnClickButton(buttonID);
    }
    void PlayClickButtonSfx() {
        if (row_) row_->PlayClickButtonSfx();
    }

private:
    std::unique_ptr<SubTabSfxRow> row_;
};

// Plays its sound on every pointer click of the dropdown.
class UIDropdownSfxPlayHelper : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIDropdownSfxPlayHelper>(*this); }
    std::string ClickSfxClipID = "UI_TOUCH";
    void OnPointerClick(Engine::PointerEventData&) override;
};

// Sounds named by animation and interface events.
class UISfxPlayHelper : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UISfxPlayHelper>(*this); }
    static void Play(const std::string& strSfxID);
    static void PlayUISFXForAnim(const std::string& key) { Play(key); }
};

// The confirm sound of the party management screen's controls, "UI_DECK_COMPLETE": played now,
// or given to the OK button of the message popup on an object (nothing without a popup there).
void PlayConfirmPartyManageButtonSfx();
void SetMessagePopupButtonSfx(Engine::SceneObject& popup);

// The box opening's sounds; the box and card animations call them by their event names.
class UIGachaBoxOpenSfxHelper : public Engine::Behaviour {
public:
    UIGachaBoxOpenSfxHelper() = default;
    // A copy (a template's instance) has started nothing.
    UIGachaBoxOpenSfxHelper(const UIGachaBoxOpenSfxHelper& o) : Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIGachaBoxOpenSfxHelper>(*this); }
    ~UIGachaBoxOpenSfxHelper() override { playing_.clear(); }

    void PlayCloseUpSfx() { PlayTracked("UI_SHOP_BOX_OPEN"); }
    void PlayLaughSfx() { PlayTracked("UI_SHOP_CUPANMAN"); }
    void PlayRaiseUpSfx() { PlayTracked("UI_GOTCHA_1"); }
    void PlayGachaBoxOpenSfx();
    void PlayCardMoveRightToCenterSfx() { PlayTracked("UI_GOTCHA_3"); }
    void PlayCardMoveRightFromCenterSfx() { PlayTracked("UI_GOTCHA_4"); }
    void PlayResultSfx();
    void PlayCloseGachaResultMenuSfx();
    // Calls the operation an animation event names; false for a name that is none of them.
    bool OnAnimationEvent(const std::string& function);
    const std::vector<std::string>& PlayingClips() const { return playing_; }

private:
    void PlayTracked(const std::string& id);
    void StopTracked();
    std::vector<std::string> playing_;
    std::optional<std::uint64_t> resultSource_;
};

// A card of the box opening: its card-move sounds go to the sequence's helper, which keeps
// track of what it started.
class UIGachaResultCardSfxPlayHelper : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIGachaResultCardSfxPlayHelper>(*this); }
    // Authored: the object of the sequence's helper.
    Engine::ObjectRef GachaBoxOpenSfxHelper;
    void PlayCardMoveRightToCenterSfx();
    void PlayCardMoveRightFromCenterSfx();
    // Calls the operation an animation event names; false for a name that is none of them.
    bool OnAnimationEvent(const std::string& function);
    UIGachaBoxOpenSfxHelper* Helper() const;
};

}  // namespace UI
