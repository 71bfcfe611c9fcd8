#pragma once
// Interface sound helpers: components beside tab rows, toggle rows, sub-tab rows, dropdowns and
// animated sequences that play their sounds through the sound-effect facade. A tab-like control
// sounds only when the click moves the selection to another control (unless always-play is
// set), and a control whose content is still locked stays silent. The gacha helper tracks the
// sounds it started so that the next phase of the box opening can cut them off.
//
// Controls are bound through ClickBinding: it subscribes to a control's click (or value-change)
// event and gives the function that removes every listener of that event again; the interface
// controls provide it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace UI {

// Whether a piece of content is unlocked (the content-unlock helper); NONE (0) is always open.
using UnlockContentsType = std::int32_t;
using IsContentUnlocked = std::function<bool(UnlockContentsType)>;

struct ClickBinding {
    // Subscribes `onClick` to the control's event; gives the remover of all its listeners.
    std::function<std::function<void()>(Engine::SceneObject& control, std::function<void()> onClick)> bind;
};

struct UISelectableComponent {
    Engine::SceneObject* UIComponent = nullptr;
    UnlockContentsType UnlockContentType = 0;
    std::string ClickSfxID = "UI_TOUCH";
    std::function<void()> RemoveAllListener;

    UISelectableComponent() = default;
    UISelectableComponent(Engine::SceneObject* control, UnlockContentsType unlock, const std::string& sfx)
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

// The tab row (buttons) and toggle row (toggles; switching off counts as a click) helpers.
class UIComponentSfxHelper {
public:
    UIComponentSfxHelper(std::vector<UISelectableComponent> components, bool allowAlwaysSfxPlay, ClickBinding binding,
                         IsContentUnlocked unlocked);
    ~UIComponentSfxHelper();
    UIComponentSfxHelper(const UIComponentSfxHelper&) = delete;
    UIComponentSfxHelper& operator=(const UIComponentSfxHelper&) = delete;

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

class UISubTabSfxPlayHelper {
public:
    UISubTabSfxPlayHelper(std::vector<Engine::SceneObject*> buttons, std::string buttonSfxClipID, ClickBinding binding);
    ~UISubTabSfxPlayHelper();
    UISubTabSfxPlayHelper(const UISubTabSfxPlayHelper&) = delete;
    UISubTabSfxPlayHelper& operator=(const UISubTabSfxPlayHelper&) = delete;
    void OnClickButton(std::uintptr_t buttonID);
    void PlayClickButtonSfx();

private:
    std::string sfx_;
    std::uintptr_t lastClicked_ = 0;
    std::vector<std::function<void()>> removers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Plays its sound on every pointer click of the dropdown.
struct UIDropdownSfxPlayHelper {
    std::string ClickSfxClipID = "UI_TOUCH";
    void OnPointerClick() const;
};

// Sounds named by animation and interface events.
struct UISfxPlayHelper {
    static void Play(const std::string& strSfxID);
    static void PlayUISFXForAnim(const std::string& key) { Play(key); }
};

class UIGachaBoxOpenSfxHelper {
public:
    void PlayCloseUpSfx() { PlayTracked("UI_SHOP_BOX_OPEN"); }
    void PlayLaughSfx() { PlayTracked("UI_SHOP_CUPANMAN"); }
    void PlayRaiseUpSfx() { PlayTracked("UI_GOTCHA_1"); }
    void PlayGachaBoxOpenSfx();
    void PlayCardMoveRightToCenterSfx() { PlayTracked("UI_GOTCHA_3"); }
    void PlayCardMoveRightFromCenterSfx() { PlayTracked("UI_GOTCHA_4"); }
    void PlayResultSfx();
    void PlayCloseGachaResultMenuSfx();
    const std::vector<std::string>& PlayingClips() const { return playing_; }

private:
    void PlayTracked(const std::string& id);
    void StopTracked();
    std::vector<std::string> playing_;
    std::optional<std::uint64_t> resultSource_;
};

}  // namespace UI
