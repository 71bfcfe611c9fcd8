#pragma once
// The device account store: one account record per server mode, kept in the protected
// storage for secrets under "zr13.accinfo." followed by the server mode. A record found
// under that key in the plain settings store (where earlier versions kept it) is read and
// moved to the protected storage.
#include <functional>
#include <optional>
#include <string>

#include "game/backend/config/AccInfo.h"

namespace Engine {
class ProtectedStorage;
class SettingsStore;
}  // namespace Engine

namespace Start {

// The four values of an account reply that the store keeps.
struct AccountFields {
    std::string guid;
    std::string passKey;
    std::string lastServerID;
    std::string countryCode;
};

class IAccInfoLoadService {
public:
    virtual ~IAccInfoLoadService() = default;
    virtual void SetServerMode(const std::string& serverMode) = 0;
    virtual bool HasAccInfoSaved() const = 0;
    virtual void LoadAccInfo() = 0;
    // Nothing before the first load or clear.
    virtual const Data::AccInfo* GetAccInfo() const = 0;
    // Without a loaded record these two do nothing.
    virtual void SetAccInfoAndSave(const AccountFields& account) = 0;
    virtual void SetLastServerID(const std::string& serverID) = 0;
    virtual void ClearAccInfo() = 0;

    // Any account reply record with guid, passKey, lastServerID and countryCode.
    template <class Account>
    void SetAccInfoAndSave(const Account& account) {
        SetAccInfoAndSave(AccountFields{account.guid, account.passKey, account.lastServerID, account.countryCode});
    }
};

class AccInfoLoadService : public IAccInfoLoadService {
public:
    static constexpr const char* KeyPrefix = "zr13.accinfo.";
    // Where unreadable records are kept, in the protected storage: this prefix, the server
    // mode, "." and a number from 1 that no earlier copy took.
    static constexpr const char* DamagedKeyPrefix = "zr13.accinfo-damaged.";
    // Receives what the store dealt with on its own (an unreadable record set aside), for the
    // client error report. The store writes the warning line itself.
    using ProblemSink = std::function<void(const std::string&)>;

    AccInfoLoadService(Engine::SettingsStore& settings, Engine::ProtectedStorage& secrets, ProblemSink onProblem = {});

    using IAccInfoLoadService::SetAccInfoAndSave;
    void SetServerMode(const std::string& serverMode) override;
    bool HasAccInfoSaved() const override;
    // A stored text that is not a readable record gives a fresh record: the text is kept
    // under a damaged-record key of its own (never replacing an earlier one), the key is
    // freed, so the start-up goes on as on a device without an account, and the problem is
    // logged and reported. Should the copy fail, the text stays where it is.
    void LoadAccInfo() override;
    const Data::AccInfo* GetAccInfo() const override;
    void SetAccInfoAndSave(const AccountFields& account) override;
    void SetLastServerID(const std::string& serverID) override;
    void ClearAccInfo() override;

    std::string Key() const;

private:
    void SaveAccInfo();
    void SetAside(const std::string& key, const std::string& text, bool plain);

    Engine::SettingsStore& settings_;
    Engine::ProtectedStorage& secrets_;
    ProblemSink onProblem_;
    std::optional<std::string> serverMode_;
    std::optional<Data::AccInfo> accInfo_;
};

}  // namespace Start
