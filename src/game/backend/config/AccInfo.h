#pragma once
// The device account record kept per server mode: the account's guid and pass key (the
// credential for logging in without asking the player), the play server last used and the
// account's country code.
#include <optional>
#include <string>
#include <vector>

#include "game/backend/config/JsonFields.h"

namespace Start::Data {

// An element of the older multi-account list; kept as stored, never added to.
struct AccInst {
    std::string Guid;
    std::string AccKey;
    std::string LocalNick;
    double createDate = 0.0;

    AccInst() = default;
    AccInst(std::string guid, std::string accKey, std::string localNick, double date)
        : Guid(std::move(guid)), AccKey(std::move(accKey)), LocalNick(std::move(localNick)), createDate(date) {}
};

struct AccInfo {
    static constexpr int MAX_INSTS = 5;

    std::vector<AccInst> AccInsts;
    std::string Guid;
    std::string PassKey;
    std::string LastServerID;
    std::string CountryCode;

    bool IsValid() const { return !Guid.empty() && !PassKey.empty(); }
    bool IsLastServerValid() const { return !LastServerID.empty(); }
    std::optional<AccInst> GetInst(int idx) const;

    // The stored form: one JSON object, keys in field order. Holds the pass key: never log it.
    std::string ToJsonText() const;
    // Reads a stored form (absent keys empty, unknown keys ignored). Fails with the JSON
    // library's error when the text is not such a record.
    static AccInfo FromJsonText(const std::string& text);
};

}  // namespace Start::Data
