/*
 * Maps each font kind to a file name, loads all kinds through the asset service and tells
 * subscribers once they are in place. Load takes names from GetFontFileName and fills the map that
 * Get reads, so Get gives null before the first Load.
 */
#include "game/meta/FontService.h"

#include <vector>

#include "game/base/res/EngineResourceHelper.h"

namespace Meta {

std::string FontService::GetFontFileName(FontTypes type, std::string_view langCode) {
    switch (type) {
        case FontTypes::number: return "number";
        case FontTypes::number2: return "number2";
        case FontTypes::number3: return "number3";
        case FontTypes::main: return "main." + std::string(langCode);
        case FontTypes::title: return "title." + std::string(langCode);
        case FontTypes::body: return "body." + std::string(langCode);
    }
    // Reached only by a value outside the enum, since the switch covers all six kinds.
    return {};
}

void FontService::Load(std::string_view langCode) {
    using Utilities::EngineResourceHelper;
    const std::string& folder = EngineResourceHelper::FolderNameOf(EngineResourceHelper::Fonts);
    for (FontTypes type : {FontTypes::main, FontTypes::number, FontTypes::number2, FontTypes::number3, FontTypes::title,
                           FontTypes::body}) {
        const std::string path = EngineResourceHelper::CreateResourcePath(folder, GetFontFileName(type, langCode));
        std::shared_ptr<const Font> font = assetService_.LoadAsset<Font>(path, ".ttf");
        if (!font) font = assetService_.LoadAsset<Font>(path, ".otf");
        // Stored even when null, so a failed load replaces the font of the previous language.
        fonts_[type] = std::move(font);
    }
    // A handler may subscribe or unsubscribe while the event runs: run a copy.
    std::vector<Handler> handlers;
    for (const auto& [id, handler] : onLoadFinished_) handlers.push_back(handler);
    // Runs after all six are stored; a handler removed by an earlier one in this round still runs.
    for (const auto& handler : handlers) handler();
}

std::shared_ptr<const Font> FontService::Get(FontTypes type) const {
    auto it = fonts_.find(type);
    return it == fonts_.end() ? nullptr : it->second;
}

FontService::HandlerId FontService::AddOnLoadFinished(Handler handler) {
    // Ids count up from 1 and are not reused, so the map runs handlers in subscription order.
    const HandlerId id = nextHandlerId_++;
    onLoadFinished_.emplace(id, std::move(handler));
    return id;
}

void FontService::RemoveOnLoadFinished(HandlerId id) { onLoadFinished_.erase(id); }

}  // namespace Meta
