#include "game/meta/AccInfoLoadService.h"

#include <nlohmann/json.hpp>

#include "game/base/Log.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"

namespace Start {

AccInfoLoadService::AccInfoLoadService(Engine::SettingsStore& settings, Engine::ProtectedStorage& secrets,
                                       ProblemSink onProblem)
    : settings_(settings), secrets_(secrets), onProblem_(std::move(onProblem)) {}

std::string AccInfoLoadService::Key() const { return KeyPrefix + serverMode_.value_or(std::string()); }

void AccInfoLoadService::SetServerMode(const std::string& serverMode) { serverMode_ = serverMode; }

bool AccInfoLoadService::HasAccInfoSaved() const {
    std::string key = Key();
    return secrets_.Has(key) || settings_.HasKey(key);
}

void AccInfoLoadService::LoadAccInfo() {
    std::string key = Key();
    std::optional<std::string> text = secrets_.Get(key);
    bool plain = false;
    if (!text && settings_.HasKey(key)) {
        text = settings_.GetString(key);
        plain = true;
    }
    if (!text) {
        accInfo_ = Data::AccInfo{};
        return;
    }
    try {
        accInfo_ = Data::AccInfo::FromJsonText(*text);
    } catch (const ZR::Config::Json::exception&) {
        SetAside(key, *text, plain);
        accInfo_ = Data::AccInfo{};
        return;
    }
    if (plain) {
        // Protected copy first, then the plain one goes: a crash in between leaves the
        // record readable from the protected storage.
        secrets_.Set(key, *text);
        settings_.DeleteKey(key);
        settings_.Save();
        ZR::Log::Debug("AccInfoLoadService: moved the account record " + key + " to protected storage");
    }
}

// The text may hold the pass key: the lines say where it is, never what it says. The copy
// goes to the protected storage whether the record came from there or from the plain store.
void AccInfoLoadService::SetAside(const std::string& key, const std::string& text, bool plain) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = DamagedKeyPrefix + serverMode_.value_or(std::string()) + "." + std::to_string(n);
        if (!secrets_.Has(aside)) break;
    }
    std::string what = "AccInfoLoadService: the account record stored under " + key + " is not readable; ";
    try {
        // The copy first: a crash before the key is freed leaves two copies, never none.
        secrets_.Set(aside, text);
        if (plain) {
            settings_.DeleteKey(key);
            settings_.Save();
        } else {
            secrets_.Delete(key);
        }
        what += "it was kept as " + aside + " and the start-up goes on as on a device without an account";
    } catch (const std::exception& e) {
        what += std::string("it could not be kept aside (") + e.what() + ") and stays in place; a fresh record is used";
    }
    ZR::Log::Warning(what);
    if (onProblem_) onProblem_(what);
}

const Data::AccInfo* AccInfoLoadService::GetAccInfo() const { return accInfo_ ? &*accInfo_ : nullptr; }

void AccInfoLoadService::SetAccInfoAndSave(const AccountFields& account) {
    if (!accInfo_) return;
    accInfo_->Guid = account.guid;
    accInfo_->PassKey = account.passKey;
    accInfo_->LastServerID = account.lastServerID;
    accInfo_->CountryCode = account.countryCode;
    SaveAccInfo();
}

void AccInfoLoadService::SetLastServerID(const std::string& serverID) {
    if (!accInfo_) return;
    accInfo_->LastServerID = serverID;
    SaveAccInfo();
}

void AccInfoLoadService::SaveAccInfo() {
    if (!accInfo_) return;
    std::string key = Key();
    secrets_.Set(key, accInfo_->ToJsonText());
    if (settings_.HasKey(key)) {
        settings_.DeleteKey(key);
        settings_.Save();
    }
}

void AccInfoLoadService::ClearAccInfo() {
    std::string key = Key();
    secrets_.Delete(key);
    settings_.DeleteKey(key);
    settings_.Save();
    accInfo_ = Data::AccInfo{};
}

}  // namespace Start
