// Feeds arbitrary bytes to the asset package reader as a package file, then decodes every
// asset it names (templates, data assets, fonts, raw bytes). Every failure must be a
// ZRException from reading the file; an asset that does not decode answers none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ZR::Log::BindWarning([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& entry : Meta::ReadAssetPackage(bytes)) (void)entry.name.size();
        Meta::AssetPackage package("fuzz", bytes);
        for (const auto& entry : Meta::ReadAssetPackage(bytes)) (void)package.LoadAsset(entry.name);
        (void)package.LoadAllObjectTemplates();
    } catch (const ZRException&) {
    }
    return 0;
}
