/*
 * Reads and writes the sound helper components of templates, and binds a row's controls to their
 * click sounds. ReadRow turns parallel lists into entries, Start resolves those entries against
 * the component's object and hands them to a SelectableSfxRow, and WriteRow splits them into lists
 * again. The derived class supplies the binding that the row uses to attach to a control and later
 * detach. RegisterSoundHelperTemplateTypes connects each type name to its reader and writer.
 */
#include "game/ui/controls/SoundHelpers.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/controls/ContentUnlock.h"
#include "platform/engine/Controls.h"

namespace UI {

namespace {

using json = nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

// The entries of a row: parallel lists of controls, content locks and click sounds.
void ReadRow(ComponentFields& f, UIComponentSfxHelper& h) {
    // The lists are matched by index and the controls set the length. With 3 controls, 2 sounds
    // and 1 lock, entry 0 gets both, entry 1 gets a sound only, and entry 2 keeps an empty sound
    // and lock 0. Surplus sounds or locks are dropped.
    const std::vector<Engine::ObjectRef> controls = f.Refs("UIComponents");
    const std::vector<std::string> sounds = f.Strings("ClickSfxIDs");
    const std::vector<float> locks = f.Floats("UnlockContentTypes");
    for (std::size_t i = 0; i < controls.size(); ++i) {
        UISelectableComponentRef e;
        e.UIComponent = controls[i];
        if (i < locks.size()) {
            const float lock = locks[i];
            // Locks arrive as floats but must be whole numbers from 0 to the count less one: 2.0
            // passes, while 2.5 fails because the cast gives 2. The range tests come first, so a
            // negative or too large value does not reach the cast in the third test.
            if (lock < 0 || lock >= static_cast<float>(kUnlockContentsTypeCount) || lock != static_cast<float>(static_cast<std::int32_t>(lock)))
                f.Fail("UnlockContentTypes holds no content type");
            e.UnlockContentType = static_cast<std::int32_t>(lock);
        }
        if (i < sounds.size()) e.ClickSfxID = sounds[i];
        h.UIComponents.push_back(std::move(e));
    }
    if (h.UIComponents.empty()) f.Fail("UIComponents holds no control");
    h.AllowAlwaysSfxPlay = f.Bool("AllowAlwaysSfxPlay", false);
}

// Puts the fields of one entry at the same index of all three lists, which is how ReadRow joins
// them again. The lists come out at full length even if shorter ones were read: a missing lock is
// written as 0.
void WriteRow(const UIComponentSfxHelper& h, json& out) {
    std::vector<Engine::ObjectRef> controls;
    std::vector<std::string> sounds;
    std::vector<std::int32_t> locks;
    for (const auto& e : h.UIComponents) {
        controls.push_back(e.UIComponent);
        sounds.push_back(e.ClickSfxID);
        locks.push_back(e.UnlockContentType);
    }
    PutRefs(out, "UIComponents", controls);
    out["ClickSfxIDs"] = sounds;
    out["UnlockContentTypes"] = locks;
    out["AllowAlwaysSfxPlay"] = h.AllowAlwaysSfxPlay;
}

}  // namespace

void UIComponentSfxHelper::Start() {
    // A row that is already bound is kept, so a second call does not bind the controls twice.
    if (row_ || gameObject() == nullptr) return;
    std::vector<UISelectableComponent> entries;
    for (const auto& e : UIComponents) entries.emplace_back(e.UIComponent.Resolve(*gameObject()), e.UnlockContentType, e.ClickSfxID);
    // The virtual SetOnClickListener lets the derived class choose the event. The lock check
    // captures the services, not this component, and asks the unlock helper each time it runs, so
    // no unlock state is stored here.
    row_ = std::make_unique<SelectableSfxRow>(
        std::move(entries), AllowAlwaysSfxPlay, SetOnClickListener(),
        [services = Engine::ServicesOf(*this)](std::int32_t type) {
            return UIContentsUnlockHelper::Of(services).IsUnlockedContent(static_cast<UnlockContentsType>(type));
        });
}

// The binding attaches onClick to a control and returns the function that detaches it; a control
// without a toggle gets an empty function. The new toggle value is ignored.
ClickBinding UIToggleSfxPlayHelper::SetOnClickListener() const {
    return {[](Engine::SceneObject& control, std::function<void()> onClick) -> std::function<void()> {
        auto* toggle = control.GetComponent<Engine::Toggle>();
        if (toggle == nullptr) return {};
        const std::uint64_t id = toggle->onValueChanged.AddListener([onClick = std::move(onClick)](bool) { onClick(); });
        // Holds the control weakly and looks the toggle up again, because either may be gone by
        // the time the row detaches.
        return [weak = control.Weak(), id] {
            if (auto o = weak.lock())
                if (auto* t = o->GetComponent<Engine::Toggle>()) t->onValueChanged.RemoveListener(id);
        };
    }};
}

void RegisterSoundHelperTemplateTypes() {
    // Both row types keep their authored fields in the shared base class, so one reader and one
    // writer serve them.
    RegisterComponent<UITabSfxPlayHelper>("UITabSfxPlayHelper", ReadRow, [](const UITabSfxPlayHelper& h, json& out) { WriteRow(h, out); });
    RegisterComponent<UIToggleSfxPlayHelper>("UIToggleSfxPlayHelper", ReadRow,
                                             [](const UIToggleSfxPlayHelper& h, json& out) { WriteRow(h, out); });
    RegisterComponent<UISubTabSfxPlayHelper>(
        "UISubTabSfxPlayHelper",
        [](ComponentFields& f, UISubTabSfxPlayHelper& h) {
            h.Buttons = f.Refs("Buttons");
            if (h.Buttons.empty()) f.Fail("Buttons holds no button");
            h.ButtonSfxClipID = f.String("ButtonSfxClipID", "UI_TOUCH");
        },
        [](const UISubTabSfxPlayHelper& h, json& out) {
            PutRefs(out, "Buttons", h.Buttons);
            out["ButtonSfxClipID"] = h.ButtonSfxClipID;
        });
    RegisterComponent<UIDropdownSfxPlayHelper>(
        "UIDropdownSfxPlayHelper", [](ComponentFields& f, UIDropdownSfxPlayHelper& h) { h.ClickSfxClipID = f.String("ClickSfxClipID", "UI_TOUCH"); },
        [](const UIDropdownSfxPlayHelper& h, json& out) { out["ClickSfxClipID"] = h.ClickSfxClipID; });
    RegisterComponent<UISfxPlayHelper>("UISfxPlayHelper", [](ComponentFields&, UISfxPlayHelper&) {}, [](const UISfxPlayHelper&, json&) {});
    RegisterComponent<UIGachaBoxOpenSfxHelper>("UIGachaBoxOpenSfxHelper", [](ComponentFields&, UIGachaBoxOpenSfxHelper&) {},
                                               [](const UIGachaBoxOpenSfxHelper&, json&) {});
    RegisterComponent<UIGachaResultCardSfxPlayHelper>(
        "UIGachaResultCardSfxPlayHelper",
        [](ComponentFields& f, UIGachaResultCardSfxPlayHelper& h) { h.GachaBoxOpenSfxHelper = f.Ref("GachaBoxOpenSfxHelper"); },
        [](const UIGachaResultCardSfxPlayHelper& h, json& out) { PutRef(out, "GachaBoxOpenSfxHelper", h.GachaBoxOpenSfxHelper); });
}

}  // namespace UI
