#pragma once
// One font per kind of text, loaded from the fonts folder of the first package group; the main,
// title and body fonts follow the display language.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/meta/AssetService.h"

namespace Meta {

// A font asset (".ttf" or ".otf"): the font file's bytes.
class Font : public Asset {
public:
    explicit Font(std::string name = {}, std::string bytes = {}) : Asset(std::move(name)), bytes(std::move(bytes)) {}
    std::string bytes;
};

class FontService {
public:
    enum class FontTypes : int32_t { main = 0, number = 1, number2 = 2, number3 = 3, title = 4, body = 5 };
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    explicit FontService(IEngineAssetService& assetService) : assetService_(assetService) {}

    // "number", "number2", "number3" in every language; "main.ko", "title.en", "body.th" ...
    static std::string GetFontFileName(FontTypes type, std::string_view langCode);

    // Loads all six kinds (a kind whose ".ttf" and ".otf" are both missing is kept as none),
    // then raises OnLoadFinished.
    void Load(std::string_view langCode);
    std::shared_ptr<const Font> Get(FontTypes type) const;
    void Unload() { fonts_.clear(); }

    HandlerId AddOnLoadFinished(Handler handler);
    void RemoveOnLoadFinished(HandlerId id);

private:
    IEngineAssetService& assetService_;
    std::map<FontTypes, std::shared_ptr<const Font>> fonts_;
    std::map<HandlerId, Handler> onLoadFinished_;
    HandlerId nextHandlerId_ = 1;
};

}  // namespace Meta
