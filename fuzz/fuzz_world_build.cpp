// Feeds arbitrary bytes to the world build as the login reply: the typed reply reader, then the
// whole build over the fixture game data. A reply is either built or refused with an error; a
// refused reply leaves the World context as it was (nothing built), and nothing may crash or
// exhaust memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "game/base/Log.h"
#include "game/protocol/Json.h"
#include "game/world/support/WorldTreeRig.h"
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WorldTreeTest::TreeRig* rig = [] {
        ZR::Log::BindWarning([](std::string_view) {});
        ZR::Log::BindError([](std::string_view) {});
        ZR::Log::BindDebug([](std::string_view) {});
        return new WorldTreeTest::TreeRig();
    }();
    ZR::Res::LoginRes res;
    try {
        res = ZR::Proto::FromJsonText<ZR::Res::LoginRes>(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // not a login reply
    }
    rig->Login(res);
    try {
        rig->Build();
    } catch (const std::exception&) {
        // Refused whole (the client reports any failure of the build as its reason): nothing of
        // the account is there.
        if (rig->w().hasWorldHeroGrowthLevel() || rig->f().GetUserSelf() != nullptr) __builtin_trap();
    }
    rig->Logout();
    return 0;
}
