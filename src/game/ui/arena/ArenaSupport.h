#pragma once
// The small steps every arena screen takes: broadcasts, clicks, texts, templates made and
// destroyed. Included by the arena's own sources only.
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "game/base/Log.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/UIControls.h"

namespace UI::Arena::Support {

// The arena party of the player, and the party type of the opponents' defence parties.
inline constexpr const char* kArenaParty = "Arena";

template <class T>
void Broadcast(const std::function<void(T&)>& f) {
    if (ZR::GameInst::EventManager != nullptr) ZR::GameInst::EventManager->TriggerEvent<T>(f);
}

inline void OnClick(Engine::SceneObject* o, std::function<void()> handler) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* e = o->GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

inline void SetActive(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

inline std::string TextOf(const std::string& id, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    const Meta::TextService* text = TextEnv::Current().text;
    if (text != nullptr) return text->Get(id, values);
    return ZR::Text::FormatComposite(id, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

inline void SetText(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(value);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// A UI template made under a parent; none (and a warning) when it does not load.
inline Engine::SceneObject* Instantiate(const std::string& subPath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = BattleScreens::ScreenEnv::Current().assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning("Arena: the template " + subPath + " did not load");
        return nullptr;
    }
    return &prefab->CreateInst(parent, false);
}

inline void Destroy(Engine::SceneObject* o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
}

}  // namespace UI::Arena::Support
