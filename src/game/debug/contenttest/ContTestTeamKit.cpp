#include "game/debug/contenttest/ContTestTeamKit.h"

#include <span>

#include "game/meta/AssetService.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/SceneObject.h"

namespace Debug::ContTest::TeamKit {

World::WorldFacade* WorldOf(const Engine::ServiceSet* at) { return UI::FrameEnv::Of(at).world; }

void SetText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

Engine::Text* FirstText(Engine::SceneObject& o) {
    if (auto* t = o.GetComponent<Engine::Text>()) return t;
    for (const auto& c : o.children())
        if (Engine::Text* t = FirstText(*c)) return t;
    return nullptr;
}

void Toast(const Engine::ServiceSet* at, const std::string& text, std::initializer_list<ZR::Text::FormatArg> values) {
    if (UIBattle* hub = UIBattle::Of(at))
        hub->OpenToastMessage(text, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

void OpenLoading(const Engine::ServiceSet* at, const std::string& openerID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenLoadingWindow(openerID, false);
}

void CloseLoading(const Engine::ServiceSet* at, const std::string& openerID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->CloseLoadingWindow(openerID);
}

Engine::SceneObject* Instantiate(const std::string& templatePath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(templatePath) : std::nullopt;
    if (!prefab) return nullptr;
    return &prefab->CreateInst(parent, false);
}

void RebuildKeyedRows(Engine::SceneObject& container, const std::string& templatePath,
                      const std::vector<std::string>& keys,
                      const std::function<std::string(Engine::SceneObject&)>& keyOf,
                      const std::function<void(Engine::SceneObject&, const std::string&)>& setup) {
    // The rows placed so far sit at the front, in the keys' order; the leftovers follow them.
    std::size_t placed = 0;
    for (const std::string& key : keys) {
        Engine::SceneObject* found = nullptr;
        for (std::size_t i = placed; i < container.childCount() && found == nullptr; ++i)
            if (Engine::SceneObject* c = container.child(i); keyOf(*c) == key) found = c;
        if (found == nullptr) {
            found = Instantiate(templatePath, container);
            if (found == nullptr) continue;
            setup(*found, key);
        }
        found->SetSiblingIndex(placed++);
    }
    while (container.childCount() > placed) container.DestroyChild(*container.child(container.childCount() - 1));
    Engine::RebuildLayout(container);
}

}  // namespace Debug::ContTest::TeamKit
