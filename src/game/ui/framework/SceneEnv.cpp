#include "game/ui/framework/SceneEnv.h"

#include <cctype>
#include <string_view>

#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {

bool IsOpenableURL(const std::string& url) {
    // Addresses come from the server's texts: the whole of one is checked before a browser,
    // whose own reading differs (a backslash reads as a slash there), sees it.
    constexpr std::size_t kMaxLength = 2048;
    if (url.empty() || url.size() > kMaxLength) return false;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Printable ASCII only: no spaces, controls, raw non-ASCII bytes (line separators
        // among them) or backslashes anywhere.
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
    }
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t begin = colon + 3;
    std::size_t end = url.find_first_of("/?#", begin);
    if (end == std::string::npos) end = url.size();
    // The authority: a host of letters, digits, hyphens and dots in non-empty labels, then an
    // optional port; no user-info ("name@"), no escapes.
    const std::string_view authority(url.data() + begin, end - begin);
    const std::size_t portColon = authority.find(':');
    const std::string_view host = authority.substr(0, portColon);
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos) return false;
    for (const char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    if (portColon != std::string_view::npos) {
        const std::string_view port = authority.substr(portColon + 1);
        if (port.empty() || port.size() > 5) return false;
        int value = 0;
        for (const char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return false;
    }
    return true;
}

bool OpenURLCheckedIn(const Engine::ServiceSet* services, const std::string& url) {
    if (!IsOpenableURL(url)) return false;
    const auto& open = SceneEnv::Of(services).openURL;
    if (!open) return false;
    open(url);
    return true;
}

namespace {
const Meta::TextService* Texts(const Engine::ServiceSet* services) {
    const Meta::TextService* texts = SceneEnv::Of(services).texts;
    return texts ? texts : TextEnv::Of(services).text;
}
}  // namespace

std::string SceneTextIn(const Engine::ServiceSet* services, const std::string& textID) {
    const auto* texts = Texts(services);
    return texts ? texts->Get(textID) : textID;
}

std::string SceneRawTextIn(const Engine::ServiceSet* services, const std::string& textID) {
    const auto* texts = Texts(services);
    return texts ? texts->GetText(textID) : std::string();
}

bool HasSceneTextIn(const Engine::ServiceSet* services, const std::string& textID) {
    const auto* texts = Texts(services);
    return texts && texts->Has(textID);
}

std::string ObjectText(const Engine::SceneObject* object) {
    if (!object) return {};
    const auto* t = object->GetComponent<Engine::Text>();
    return t ? t->text : std::string();
}

}  // namespace UI
