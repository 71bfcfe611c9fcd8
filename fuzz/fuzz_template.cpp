// Feeds arbitrary bytes to the object template loader as a template's JSON text (with the
// interface controls' component readers registered), then writes a tree that read back out.
// Every failure must be a ZRException naming what is wrong; nothing may crash, overflow or grow
// past the template limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ZR::Log::BindWarning([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto root = Meta::SceneObjectFromTemplateText(text);
        // What was read is within the limits, so it writes and reads again.
        const auto again = Meta::SceneObjectFromJson(Meta::SceneObjectToJson(*root));
        if (again == nullptr || again->name() != root->name()) __builtin_trap();
    } catch (const ZRException&) {
    }
    return 0;
}
