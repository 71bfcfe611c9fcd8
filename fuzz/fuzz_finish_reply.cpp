// Feeds arbitrary bytes to the finish reply's reader as the main battle's finish reply; a reply
// that reads has its change lists and its experience applied to a World built from the fixture
// login. A reply is read or refused with a read error; applying it never crashes, overflows or
// grows past the caps.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "game/base/Log.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/Json.h"
#include "game/world/support/WorldTreeRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WorldTreeTest::TreeRig* rig = [] {
        ZR::Log::BindWarning([](std::string_view) {});
        ZR::Log::BindError([](std::string_view) {});
        ZR::Log::BindDebug([](std::string_view) {});
        auto* r = new WorldTreeTest::TreeRig();
        r->Login(WorldTreeTest::FixtureLogin());
        r->Build();
        return r;
    }();
    ZR::Res::FieldFinishBattle res;
    try {
        res = ZR::Proto::FromJsonText<ZR::Res::FieldFinishBattle>(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // not a finish reply
    }
    if (res.addValuResults.size() > ZR::Res::FieldFinishBattle::kMaxRewards ||
        res.wiChanges.size() > ZR::Res::FieldFinishBattle::kMaxChangeLists)
        __builtin_trap();
    try {
        rig->f().ApplyChanges(res);
        rig->f().AddHeroExpStacked(res.heroExpAdded);
    } catch (const std::exception&) {
        // A change list the World refuses is its error, not a crash.
    }
    return 0;
}
