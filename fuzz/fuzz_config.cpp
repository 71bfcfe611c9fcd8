// Feeds arbitrary bytes to the readers of the files packed with the client and of the stored
// account record: the local configuration (read over a default record, as the overlay of a
// build type's file does), the build information and the device account record. A file that
// is not of the record's form must fail with an exception; nothing may crash.
#include <nlohmann/json.hpp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "game/backend/config/AccInfo.h"
#include "game/backend/config/Build.h"
#include "game/backend/config/LocalConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto json = ZR::Config::Json::parse(text, nullptr, false);
    if (!json.is_discarded()) {
        try {
            Meta::LocalConfig config;
            config.ReadOver(json);
            config.ReadOver(json);
            (void)config.ToJson().dump();
            for (const auto& server : config.gameSvrs) (void)config.GetDataTxtURLFor(server.serverMode);
        } catch (const std::exception&) {
        }
        try {
            Meta::BuildInfo build;
            build.ReadOver(json);
        } catch (const std::exception&) {
        }
    }
    try {
        (void)Start::Data::AccInfo::FromJsonText(text).ToJsonText();
    } catch (const std::exception&) {
    }
    return 0;
}
