/*
 * Joins the console windows to the hub they sit in. Lookups start from a hub's service set and
 * give null when the hub or World is missing, so callers test one pointer instead of each link on
 * the way. Rows and buttons are prefab instances placed under a container, and their click
 * handlers run only while a weak handle to the guarding object still holds.
 */
#include "game/debug/contenttest/ContTestRowKit.h"

#include <optional>
#include <span>
#include <utility>

#include "game/meta/AssetService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest::Kit {

// Searches depth first: the element's own component wins, then each child's whole subtree in child
// order, so a text deep in the first child comes before one directly on the second.
Engine::Text* FirstText(Engine::SceneObject& o) {
    if (auto* t = o.GetComponent<Engine::Text>()) return t;
    for (const auto& c : o.children())
        if (Engine::Text* t = FirstText(*c)) return t;
    return nullptr;
}

World::WorldFacade* WorldOf(const Engine::ServiceSet* services) { return UI::FrameEnv::Of(services).world; }

const GameData::JsonObject::IGameData* DataOf(const Engine::ServiceSet* services) {
    World::WorldFacade* w = WorldOf(services);
    return w != nullptr ? w->GameData() : nullptr;
}

void SetText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    // Writes only when the text differs, so a window may call this every frame with an unchanged
    // value.
    if (auto* t = o->GetComponent<Engine::Text>(); t != nullptr && t->text != text) t->text = text;
}

void SetFirstText(Engine::SceneObject& o, const std::string& text) {
    if (Engine::Text* t = FirstText(o)) t->text = text;
}

void Toast(const Engine::ServiceSet* services, const std::string& pattern,
           std::initializer_list<ZR::Text::FormatArg> values) {
    UI::UIBattle* hub = UI::UIBattle::Of(services);
    if (hub == nullptr) return;
    // Without values the pattern skips Format, so braces in it are shown as they stand.
    hub->OpenToastMessage(values.size() == 0 ? pattern : ZR::Text::Format(pattern, values));
}

void ToastOf(const Engine::ServiceSet* services, const std::string& textOrID,
             std::initializer_list<ZR::Text::FormatArg> values) {
    // The span only points into the caller's initializer list, which ends with the call.
    if (UI::UIBattle* hub = UI::UIBattle::Of(services))
        hub->OpenToastMessage(textOrID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

Engine::SceneObject* Instantiate(const std::string& templatePath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(templatePath) : std::nullopt;
    if (!prefab) return nullptr;
    return &prefab->CreateInst(parent, false);
}

void WireRowButton(Engine::SceneObject& self, const Engine::ObjectRef& ref, std::function<void()> handler) {
    auto* button = ref.ResolveComponent<UI::AnimationButton>(self);
    if (button == nullptr) return;
    // The click can fire after the row is gone, and the handler usually captures the row by raw
    // pointer, so the weak handle is tested first.
    const auto alive = self.Weak();
    button->OnClick.AddListener([alive, handler = std::move(handler)] {
        if (!alive.expired()) handler();
    });
}

void ClearChildren(Engine::SceneObject& o) {
    while (o.childCount() > 0) o.DestroyChild(*o.child(o.childCount() - 1));
}

Engine::SceneObject* AddButton(const std::string& templatePath, Engine::SceneObject& parent, const std::string& caption,
                               const ContTestButtonParams& prms, const Engine::SceneObject& owner,
                               std::function<void(const ContTestButtonParams&)> handler) {
    Engine::SceneObject* made = Instantiate(templatePath, parent);
    if (made == nullptr) return nullptr;
    ContTestButton& button = ContTestButton::AddTo(*made);
    *button.Params = prms;
    // Liveness follows `owner`, not the made button: the handler belongs to the owner, and an
    // empty handler is skipped as well.
    const auto alive = owner.Weak();
    button.OnClick.AddListener([alive, handler = std::move(handler)](const ContTestButtonParams& p) {
        if (!alive.expired() && handler) handler(p);
    });
    SetFirstText(*made, caption);
    return made;
}

// A missing key and a stored 0 give the same result, so a caller that must tell them apart has to
// look in Ints itself.
std::int32_t IntOf(const ContTestButtonParams& p, const std::string& key) {
    const auto it = p.Ints.find(key);
    return it != p.Ints.end() ? it->second : 0;
}

std::string StrOf(const ContTestButtonParams& p, const std::string& key) {
    const auto it = p.Strs.find(key);
    return it != p.Strs.end() ? it->second : std::string();
}

}  // namespace Debug::ContTest::Kit

namespace Debug::ContTest::Kit {

WorldEntity* WorldUIEntity(const Engine::ServiceSet* services) {
    World::WorldFacade* w = UI::FrameEnv::Of(services).world;
    return w != nullptr ? w->Context().worldListenerUIEntity() : nullptr;
}

}  // namespace Debug::ContTest::Kit
