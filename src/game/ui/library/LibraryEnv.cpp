/*
 * Keeps a single environment in a function-local static, which Bind replaces whole and Current
 * returns by reference.
 */
#include "game/ui/library/LibraryEnv.h"

#include <utility>

namespace UI::VillageLibrary {

namespace {
LibraryEnv& Slot() {
    static LibraryEnv env;
    return env;
}
}  // namespace

void LibraryEnv::Bind(LibraryEnv env) { Slot() = std::move(env); }
const LibraryEnv& LibraryEnv::Current() { return Slot(); }

}  // namespace UI::VillageLibrary
