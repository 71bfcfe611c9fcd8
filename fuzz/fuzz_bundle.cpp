// Feeds arbitrary bytes to the game-data loader: as an inflated bundle text (to the full reader
// and to the load's own reading in place), as a zlib stream, and as a text file. Every failure
// must be a ZRException or a refusal; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/Bundle.h"
#include "game/base/encoding/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        GameData::FileBundle bundle = GameData::ParseFileBundle(text);
        GameData::LoadOptions options;
        auto gameData = GameData::BuildGameData(bundle, {}, options);
        gameData->CustomizeTable();
    } catch (const ZRException&) {
    }
    {
        // The in-place reading takes the text followed by zeroed padding, as inflated.
        std::string buffer(text);
        buffer.append(ZR::JsonLayer::Document::kPadding, '\0');
        std::vector<GameData::FileBundleView::File> files;
        (void)GameData::ReadFileBundleInPlace(buffer.data(), text.size(), files);
    }
    try {
        GameData::ParseTextData(text);
    } catch (const ZRException&) {
    }
    try {
        (void)Q407::Util::ZlibNetUtil::Decompress({data, size});
    } catch (const ZRException&) {
    }
    return 0;
}
