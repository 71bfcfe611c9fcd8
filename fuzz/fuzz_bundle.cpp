// Feeds arbitrary bytes to the game-data loader: as an inflated bundle text, as a zlib stream,
// and as a text file. Every failure must be a ZRException; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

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
