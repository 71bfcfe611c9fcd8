// Feeds arbitrary bytes to the live-operations document readers: as a plan document (then its
// slice choice at a few times), as an opera document's JSON text, and as a document in the form
// a plan reply carries it (base64 of a zlib stream). Every failure must be an exception, as
// the game-server client catches them to skip the document; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "game/backend/liveops/GameOpera.h"
#include "game/backend/liveops/PlanDoc.h"
#include "game/base/encoding/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto readPlan = Q407::Backend::Plan::PlanDocReader();
    static const auto readOpera = ZR::GameOpera::JsonObject::GameOperaReader();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool testMode = size > 0 && (data[0] & 1) != 0;
    try {
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_discarded()) {
            if (auto plan = readPlan(json)) {
                (void)plan->PlanID();
                for (double t : {-1.0, 0.0, 15.0, 1e9, 1e300}) (void)plan->GetGameOperaHashFor(t);
            }
        }
    } catch (const std::exception&) {
    }
    try {
        if (auto doc = readOpera(text, testMode, "fuzz")) (void)doc->Hash();
    } catch (const std::exception&) {
    }
    try {
        const std::string inflated = Q407::Helper::Utils::UnBase64AndUnZlibToStr(text, 1 << 20);
        if (auto doc = readOpera(inflated, testMode, "fuzz")) (void)doc->Hash();
    } catch (const std::exception&) {
    }
    return 0;
}
