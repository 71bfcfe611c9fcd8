#pragma once
// The small steps most screens take: broadcasts on the event bus, click listeners on a button
// (the kit's base or animation button, or the engine's), shown or hidden objects, localised
// texts with format values and texts set on a label (TextSteps.h: the kit's localised text or
// the engine's).
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/UIControls.h"

namespace UI::ScreenSteps {

template <class T>
void Broadcast(const std::function<void(T&)>& f) {
    if (UI::GameInst::EventManager != nullptr) UI::GameInst::EventManager->TriggerEvent<T>(f);
}

inline void OnClick(Engine::SceneObject* o, std::function<void()> handler) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* a = o->GetComponent<AnimationButton>()) a->OnClick.AddListener(std::move(handler));
    else if (auto* e = o->GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

inline void SetActive(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

// The text of the hub `at` (an object, a component or a service set) lies under (the id itself,
// formatted, without one).
template <class Where>
std::string TextOf(const Where& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    const Meta::TextService* text = TextEnv::Of(at).text;
    if (text != nullptr) return text->Get(id, values);
    return ZR::Text::FormatComposite(id, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

}  // namespace UI::ScreenSteps
