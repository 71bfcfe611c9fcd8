/*
 * Holds the test tools' one environment and gives the party hooks small functions that look it up
 * when called, not copies of it.
 */
#include "game/debug/TestTools.h"

#include "game/debug/party/PartyTestHooks.h"

namespace Debug {

namespace {
ToolsEnv& Env() {
    static ToolsEnv env;
    return env;
}
}  // namespace

void BindTestTools(ToolsEnv env) {
    Env() = std::move(env);
    PartyTest::PartyTestEnv party;
    party.isTestBuild = [] { return Env().isTestBuild && Env().isTestBuild(); };
    party.battleOnScreen = [] { return Env().battleOnScreen ? Env().battleOnScreen() : std::string(); };
    // Checked again inside, as the environment may have changed by the time of the call.
    if (Env().localTime) party.localTime = [] { return Env().localTime ? Env().localTime() : PartyTest::LocalTimeNow(); };
    PartyTest::BindPartyTestHooks(std::move(party));
}

void UnbindTestTools() {
    PartyTest::UnbindPartyTestHooks();
    Env() = ToolsEnv{};
}

const ToolsEnv& Tools() { return Env(); }

}  // namespace Debug
