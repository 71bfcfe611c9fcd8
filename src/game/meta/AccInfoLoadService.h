#pragma once
// The device account store: one account record per server mode, kept in the protected
// storage for secrets under "zr13.accinfo." followed by the server mode. A record found
// under that key in the plain settings store (where earlier versions kept it) is read and
// moved to the protected storage.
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

    AccInfoLoadService(Engine::SettingsStore& settings, Engine::ProtectedStorage& secrets);

    using IAccInfoLoadService::SetAccInfoAndSave;
    void SetServerMode(const std::string& serverMode) override;
    bool HasAccInfoSaved() const override;
    // A stored text that is not a readable record gives a fresh record (with a warning);
    // the unreadable text stays where it is until a save replaces it.
    void LoadAccInfo() override;
    const Data::AccInfo* GetAccInfo() const override;
    void SetAccInfoAndSave(const AccountFields& account) override;
    void SetLastServerID(const std::string& serverID) override;
    void ClearAccInfo() override;

    std::string Key() const;

private:
    void SaveAccInfo();

    Engine::SettingsStore& settings_;
    Engine::ProtectedStorage& secrets_;
    std::optional<std::string> serverMode_;
    std::optional<Data::AccInfo> accInfo_;
};

}  // namespace Start
