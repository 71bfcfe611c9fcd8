/*
 * Puts strings on a scene object's text control, either the one its localised text drives or a
 * plain one on the object itself.
 */
#include "game/debug/DebugTexts.h"

#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace Debug {

void ShowText(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    Engine::Text* target = nullptr;
    // The localised text may have no control to give, in which case the object's own Text is
    // tried.
    if (auto* localized = object->GetComponent<UI::LocalizedText>()) target = localized->text();
    if (!target) target = object->GetComponent<Engine::Text>();
    if (target) target->text = text;
}

void ShowTextID(Engine::SceneObject* object, std::string_view textID) {
    if (!object) return;
    if (auto* localized = object->GetComponent<UI::LocalizedText>()) {
        localized->SetText(textID);
    } else if (auto* plain = object->GetComponent<Engine::Text>()) {
        Meta::TextService* texts = UI::TextEnv::Of(object).text;
        // Without a text service the id itself is shown.
        plain->text = texts ? texts->Get(textID) : std::string(textID);
    }
}

}  // namespace Debug
