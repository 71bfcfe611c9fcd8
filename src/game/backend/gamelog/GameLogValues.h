#pragma once
// What the game-log records, the attribution events and the analytics events read from the
// rest of the client (account ids, country, linked sign-ins, game language, the time), and the
// "only once on this device" memory they share.
//
// The getters are bound by the launcher once the Start context exists; until then each value is
// its documented fallback. A getter that throws gives the fallback too: a log record never fails
// its sender.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class SettingsStore;
}

namespace ZR::GameLog {

// The account values of the records.
struct AccountValues {
    std::function<std::string()> nid;                     // player id of the session; fallback ""
    std::function<std::string()> gnid;                    // account id stored on the device; fallback ""
    std::function<std::string()> countryIP;               // stored account's country; fallback "__"
    std::function<std::vector<std::string>()> platform;  // linked sign-in names; fallback ["Guest"]
    std::function<std::string()> gameLanguage;            // the client's chosen language; fallback "en"
};

class AccountUtil {
public:
    static constexpr const char* platform_guest = "Guest";

    // Binding an empty record restores the fallbacks.
    static void Bind(AccountValues values);

    static std::string V_nid();
    static std::string V_gnid();
    static std::string V_country_ip();
    // An empty list from the getter is ["Guest"] too.
    static std::vector<std::string> V_platform();
    static std::string V_lang_game();
    // "AP" AppleSignIn, "GG" GoogleSignIn, "FB" Facebook; any other type "".
    static std::string GetPlatformName(const std::string& connType);
};

class TimeUtil {
public:
    // The current time in UTC as "yyyy-MM-dd HH:mm:ss".
    static std::string V__time();
    // Epoch seconds (UTC) in the same form; fractions are dropped.
    static std::string FormatUtc(double epochSeconds);
};

// Keys of things done once per device.
class IOnceKeys {
public:
    virtual ~IOnceKeys() = default;
    virtual bool Has(const std::string& key) const = 0;
    // Remembers the key for good (also across runs when the store persists).
    virtual void Mark(const std::string& key) = 0;
};

// Once-keys in the settings store: the integer 1 under the key, saved at once so that a crash
// right after the send does not send it again at the next start. A save that fails is reported
// as a warning; the key still holds for this run and is written with the store's next save.
class SettingsOnceKeys final : public IOnceKeys {
public:
    explicit SettingsOnceKeys(Engine::SettingsStore& store) : store_(store) {}
    bool Has(const std::string& key) const override;
    void Mark(const std::string& key) override;

private:
    Engine::SettingsStore& store_;
};

// Once-keys of this run only: what the client uses until a settings store is bound.
class MemoryOnceKeys final : public IOnceKeys {
public:
    bool Has(const std::string& key) const override { return keys_.count(key) > 0; }
    void Mark(const std::string& key) override { keys_.insert(key); }

private:
    std::set<std::string> keys_;
};

class OncePerDevice {
public:
    // The store is not owned; binding none goes back to a fresh memory of this run.
    static void Bind(IOnceKeys* keys);
    static bool Has(const std::string& key);
    static void Mark(const std::string& key);
};

}  // namespace ZR::GameLog
