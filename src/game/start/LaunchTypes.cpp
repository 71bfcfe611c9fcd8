/*
 * Names launch states by using the enumeration's number as a table index, so the names must keep
 * the order of the LaunchState values.
 */
#include "game/start/LaunchTypes.h"

namespace Start {

const char* LaunchStateName(LaunchState state) {
    static const char* const names[] = {"Init",         "PendLoadA",      "PendLocationInfo",   "PendLaunch3SceneEnd",
                                        "PendTitleAnimEnd", "PendServerStatus", "QueryAccountStatus", "PendPolicy",
                                        "PendGameData", "PendDownloadAB", "PendLoadB",          "InTitle",
                                        "Started",      "WorldReady",     "EnterPlay",          "Play"};
    const auto i = static_cast<int>(state);
    // The bound 16 is the table's length and must change with it.
    return i >= 0 && i < 16 ? names[i] : "?";
}

}  // namespace Start
