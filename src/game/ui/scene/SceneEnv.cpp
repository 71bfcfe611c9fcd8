/*
 * Keeps the one scene environment that scene code reads: Bind replaces its contents, and Current
 * hands out a reference to the same static object. The text helpers look texts up through it and
 * fall back to TextEnv when it has no service, while OpenURLChecked passes a URL to the bound
 * opener only after IsOpenableURL accepts it. The object helpers tolerate a null object and one
 * without an Engine::Text.
 */
#include "game/ui/scene/SceneEnv.h"

#include <cctype>

#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {
SceneEnv& Bound() {
    static SceneEnv env;
    return env;
}
}  // namespace

void SceneEnv::Bind(SceneEnv env) { Bound() = std::move(env); }
const SceneEnv& SceneEnv::Current() { return Bound(); }

bool IsOpenableURL(const std::string& url) {
    std::string scheme;
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    // The cast matters: std::tolower is undefined for a negative char value.
    for (std::size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t hostBegin = colon + 3;
    std::size_t hostEnd = url.find_first_of("/?#", hostBegin);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    if (hostEnd == hostBegin) return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters anywhere
    }
    return true;
}

bool OpenURLChecked(const std::string& url) {
    if (!IsOpenableURL(url)) return false;
    const auto& open = SceneEnv::Current().openURL;
    if (!open) return false;
    open(url);
    return true;
}

namespace {
const Meta::TextService* Texts() { return SceneEnv::Current().texts ? SceneEnv::Current().texts : TextEnv::Current().text; }
}  // namespace

std::string SceneText(const std::string& textID) {
    const auto* texts = Texts();
    return texts ? texts->Get(textID) : textID;
}

// Without a text service this gives an empty string, where SceneText gives the ID itself.
std::string SceneRawText(const std::string& textID) {
    const auto* texts = Texts();
    return texts ? texts->GetText(textID) : std::string();
}

bool HasSceneText(const std::string& textID) {
    const auto* texts = Texts();
    return texts && texts->Has(textID);
}

void SetObjectText(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

std::string ObjectText(const Engine::SceneObject* object) {
    if (!object) return {};
    const auto* t = object->GetComponent<Engine::Text>();
    return t ? t->text : std::string();
}

}  // namespace UI
