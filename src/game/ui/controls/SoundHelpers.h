#pragma once
// The tab row and toggle row sound helpers as template components: the authored entries (a
// control, the content that must be unlocked first, the click sound) are bound when the
// component starts, through the control's click or value-change event, and let go of when it is
// destroyed. The rule (a click sounds when it moves the selection, unless always-play is set,
// and never while the content is locked) is the framework's SelectableSfxRow; the lock is asked
// of the content-unlock helper.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/UISfxHelpers.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI {

// An authored entry of a row: the control, its content lock (0: none) and its click sound.
struct UISelectableComponentRef {
    Engine::ObjectRef UIComponent;
    std::int32_t UnlockContentType = 0;
    std::string ClickSfxID;
};

class UIComponentSfxHelper : public Engine::Behaviour {
public:
    static constexpr const char* kDefaultSfx = "UI_TOUCH";
    UIComponentSfxHelper() = default;
    UIComponentSfxHelper(const UIComponentSfxHelper& o) : Behaviour(o), UIComponents(o.UIComponents), AllowAlwaysSfxPlay(o.AllowAlwaysSfxPlay) {}

    std::vector<UISelectableComponentRef> UIComponents;  // authored, at least one
    bool AllowAlwaysSfxPlay = false;

    // Binds the entries (the creation step); the destruction lets go of them.
    void Start() override;
    void OnClickUIComponent(std::uintptr_t componentID) {
        if (row_) row_->OnClickUIComponent(componentID);
    }
    bool IsUnlockedContent(std::uintptr_t componentID) const { return row_ && row_->IsUnlockedContent(componentID); }
    static void PlayClickSfx(const std::string& sfxClipID) { SelectableSfxRow::PlayClickSfx(sfxClipID); }

protected:
    // How an entry's control calls back: its button's click or its toggle's change.
    virtual ClickBinding SetOnClickListener() const = 0;

private:
    std::unique_ptr<SelectableSfxRow> row_;
};

class UITabSfxPlayHelper final : public UIComponentSfxHelper {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UITabSfxPlayHelper>(*this); }

protected:
    ClickBinding SetOnClickListener() const override { return ButtonClickBinding(); }
};

class UIToggleSfxPlayHelper final : public UIComponentSfxHelper {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIToggleSfxPlayHelper>(*this); }

protected:
    // Switching on and switching off both count as a click.
    ClickBinding SetOnClickListener() const override;
};

// Registers the sound helpers' template components (the framework's and these).
void RegisterSoundHelperTemplateTypes();

}  // namespace UI
