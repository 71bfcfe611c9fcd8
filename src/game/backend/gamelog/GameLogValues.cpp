/*
 * Supplies the values that log records read from the rest of the client, and remembers what was
 * already done once on this device. Account values pass through Read, which turns an unbound or
 * failing getter into a fallback. Once-keys go to the bound store, or to an in-memory set while
 * none is bound. Both the getters and the key store live in function-local statics shared by the
 * whole process.
 */
#include "game/backend/gamelog/GameLogValues.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

#include "game/base/Log.h"
#include "platform/engine/SettingsStore.h"

namespace ZR::GameLog {

namespace {

AccountValues& Values() {
    static AccountValues v;
    return v;
}

template <class T>
T Read(const std::function<T()>& getter, T fallback) {
    if (!getter) return fallback;
    try {
        return getter();
    } catch (const std::exception& e) {
        Log::Warning(std::string("GameLog: a record value could not be read: ") + e.what());
        return fallback;
    }
}

// Keys() can always return a reference: memory is created with the state and only ever replaced by
// a new object. The bound store is not owned and must outlive its binding.
struct OnceState {
    IOnceKeys* bound = nullptr;
    std::unique_ptr<MemoryOnceKeys> memory = std::make_unique<MemoryOnceKeys>();
    IOnceKeys& Keys() { return bound ? *bound : *memory; }
};

OnceState& Once() {
    static OnceState s;
    return s;
}

}  // namespace

void AccountUtil::Bind(AccountValues values) { Values() = std::move(values); }

std::string AccountUtil::V_nid() { return Read<std::string>(Values().nid, ""); }
std::string AccountUtil::V_gnid() { return Read<std::string>(Values().gnid, ""); }
std::string AccountUtil::V_country_ip() { return Read<std::string>(Values().countryIP, "__"); }
std::string AccountUtil::V_lang_game() { return Read<std::string>(Values().gameLanguage, "en"); }

std::vector<std::string> AccountUtil::V_platform() {
    auto names = Read<std::vector<std::string>>(Values().platform, {});
    // Unbound getter, throwing getter and empty answer all arrive here as an empty list, so one
    // check covers the three.
    if (names.empty()) names.emplace_back(platform_guest);
    return names;
}

std::string AccountUtil::GetPlatformName(const std::string& connType) {
    if (connType == "AP") return "AppleSignIn";
    if (connType == "GG") return "GoogleSignIn";
    if (connType == "FB") return "Facebook";
    return "";
}

std::string TimeUtil::V__time() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return FormatUtc(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

std::string TimeUtil::FormatUtc(double epochSeconds) {
    // Floor rounds down before the epoch too: -0.5 becomes -1 and gives 1969-12-31 23:59:59, where
    // a plain cast would give 0. NaN and infinities become 0, since converting them to an integer
    // is undefined.
    const auto whole = static_cast<std::time_t>(std::floor(std::isfinite(epochSeconds) ? epochSeconds : 0.0));
    std::tm tm{};
    if (!gmtime_r(&whole, &tm)) return "1970-01-01 00:00:00";
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}

bool SettingsOnceKeys::Has(const std::string& key) const { return store_.HasKey(key); }

void SettingsOnceKeys::Mark(const std::string& key) {
    store_.SetInt(key, 1);
    try {
        store_.Save();
    } catch (const Engine::SettingsStoreError& e) {
        Log::Warning("GameLog: could not save the once-per-device key " + key + ": " + e.what());
    }
}

void OncePerDevice::Bind(IOnceKeys* keys) {
    Once().bound = keys;
    // Unbinding forgets the keys marked in memory earlier. Binding a store does not copy them into
    // it.
    if (!keys) Once().memory = std::make_unique<MemoryOnceKeys>();
}

bool OncePerDevice::Has(const std::string& key) { return Once().Keys().Has(key); }
void OncePerDevice::Mark(const std::string& key) { Once().Keys().Mark(key); }

}  // namespace ZR::GameLog
