// Start-up and accounts: the server status, the age certificate e-mails, accounts, players and
// their login, the account links of the sign-in providers, and the client's error reports.
#include "ServerState.h"

#include "game/base/encoding/Utils.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <charconv>
#include <cmath>

namespace zrtools::fake {

namespace {

json QueryStatus(Call& c) {
    Server& s = c.server;
    json r = Reply("OK");
    r["funcRes"]["gdHash"] = s.gdHash;
    r["funcRes"]["gameTime"] = Now();
    r["funcRes"]["serverStatus"] = "OK";
    r["funcRes"]["md5cliOK"] = StringField(c.prm, "md5cli").value_or("") == Md5(s.dataCli);
    r["funcRes"]["md5txtOK"] = StringField(c.prm, "md5txt").value_or("") == Md5(s.dataTxt);
    return r;
}

// Title scene: the parental e-mail certificate of the age check. An address without "@" is
// refused; a key sent to an address beginning "pending" is not certified yet; the account
// creation refuses a certificate key it never sent.
json SendGdprAuthEmail(Call& c) {
    const std::string email = StringField(c.prm, "email").value_or("");
    if (email.find('@') == std::string::npos) return Reply("INVALID_EMAIL");
    const std::string key = "gdpr-" + std::to_string(c.server.TakeId());
    c.server.gdprAuthKeys[key] = email.rfind("pending", 0) != 0;
    json r = Reply("OK");
    r["funcRes"]["authKey"] = key;
    return r;
}

json CheckGdprAuthEmail(Call& c) {
    auto key = c.server.gdprAuthKeys.find(StringField(c.prm, "authKey").value_or(""));
    if (key == c.server.gdprAuthKeys.end()) return Reply("INVALID_AUTH_KEY");
    if (!key->second) return Reply("NOT_CERTIFIED_YET");
    json r = Reply("OK");
    r["funcRes"]["authKey"] = key->first;
    return r;
}

json CreateAccount(Call& c) {
    Server& s = c.server;
    const std::string gdpr = StringField(c.prm, "gdprAuthKey").value_or("");
    if (!gdpr.empty() && !s.gdprAuthKeys.count(gdpr)) return Reply("INVALID_GDPR_AUTH_KEY");
    if (auto refused = s.RefuseCreation(false)) return *refused;
    Account a;
    a.guid = "acc-" + std::to_string(s.TakeId());
    s.Touch(a.guid);
    a.passKey = RandomKey("pk-");
    a.countryCode = StringField(c.prm, "countryCode").value_or("");
    s.accounts[a.guid] = a;
    json r = Reply("OK");
    r["funcRes"]["account"] = s.AccountJson(a);
    return r;
}

json AccessAccount(Call& c) {
    auto* a = c.server.Find(c.prm, "passKey");
    if (!a) return Reply("INVALID_ACCOUNT");
    json r = Reply("OK");
    r["funcRes"]["account"] = c.server.AccountJson(*a);
    r["funcRes"]["serverModeToSwitch"] = "";
    r["funcRes"]["accountDeleteFinished"] = false;
    return r;
}

// ---- account links ----
// A loopback sign-in token is "loopback-<type>-<subject>.<session>.<issued>.<signature>": the
// provider's account (letters, digits, '_' and '-'), the sign-in session it was issued in
// (letters and digits), its issue time in whole seconds since the epoch, and the HMAC-SHA256 of
// all before the last dot with the server's sign-in key (lower-case hex), so that no part of it
// can be chosen by whoever presents it. A token answers for `kLinkTokenSeconds` after its issue
// time (a clock a little ahead is allowed), and loads an account once: the same sign-in session
// presenting it again is refused, as a token seen on the way would be.
constexpr std::int64_t kLinkTokenSeconds = 3600;
constexpr std::int64_t kLinkTokenClockSkew = 300;
// The sign-in sessions kept as used: past this many the oldest go first.
constexpr std::size_t kMaxLinkSessions = 4096;

struct LinkToken {
    std::string connID;   // "<type>:<subject>"
    std::string session;  // "<type>:<subject>#<session>"
    std::int64_t issuedAt = 0;
};

std::string HmacSha256Hex(const std::string& key, std::string_view text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac, &size);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[mac[i] >> 4];
        hex += kHex[mac[i] & 0xF];
    }
    return hex;
}

std::optional<LinkToken> ReadLinkToken(const Server& s, const json& prm) {
    const auto connType = StringField(prm, "connType");
    const auto token = StringField(prm, "connToken");
    if (!connType || !token) return std::nullopt;  // a number, null or object is no token
    if (*connType != "GG" && *connType != "AP" && *connType != "FB") return std::nullopt;
    const std::string prefix = "loopback-" + *connType + "-";
    if (token->size() > 512 || token->compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const auto signatureDot = token->rfind('.');
    if (signatureDot == std::string::npos) return std::nullopt;
    const std::string_view signed_(token->data(), signatureDot);
    const std::string expected = HmacSha256Hex(s.linkKey, signed_);
    const std::string signature = token->substr(signatureDot + 1);
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const std::string rest(signed_.substr(prefix.size()));
    const auto lastDot = rest.rfind('.');
    if (lastDot == std::string::npos || lastDot == 0) return std::nullopt;
    const auto sessionDot = rest.rfind('.', lastDot - 1);
    if (sessionDot == std::string::npos || sessionDot == 0 || sessionDot + 1 == lastDot) return std::nullopt;
    const std::string subject = rest.substr(0, sessionDot);
    const std::string session = rest.substr(sessionDot + 1, lastDot - sessionDot - 1);
    const std::string issued = rest.substr(lastDot + 1);
    for (const char ch : session)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return std::nullopt;
    for (const char ch : subject)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return std::nullopt;
    std::int64_t issuedAt = 0;
    const auto [end, ec] = std::from_chars(issued.data(), issued.data() + issued.size(), issuedAt);
    if (ec != std::errc() || end != issued.data() + issued.size()) return std::nullopt;
    const auto now = static_cast<std::int64_t>(std::floor(Now()));
    // Compared without a difference, which a token dated near either end of the range would
    // overflow.
    if (issuedAt > now + kLinkTokenClockSkew || issuedAt < now - kLinkTokenSeconds) return std::nullopt;  // expired
    const std::string connID = *connType + ":" + subject;
    return LinkToken{connID, connID + "#" + session, issuedAt};
}

// Linking the session's account to a sign-in: the first link of an account grants the one-time
// reward "OTR_ACCOUNT_LINK" (named in otrTaken). Refused: a token that is not a live loopback
// sign-in ("SERVICE_LOGIN_FAILED"), a sign-in linked to another account ("TAKEN_BY_OTHER"), an
// account that has another link of that type ("ALREADY_CONN").
json Connect(Call& c) {
    Server& s = c.server;
    const auto token = ReadLinkToken(s, c.prm);
    if (!token) return Reply("SERVICE_LOGIN_FAILED");
    const std::string connType = c.prm["connType"].get<std::string>();
    const Account* account = s.AccountOf(*c.player);
    const std::string accountGuid = account ? account->guid : "";
    auto linked = s.connections.find(token->connID);
    if (linked != s.connections.end() && linked->second != accountGuid) return Reply("TAKEN_BY_OTHER");
    for (const auto& [conn, acc] : s.connections)
        if (acc == accountGuid && conn != token->connID && conn.compare(0, connType.size() + 1, connType + ":") == 0)
            return Reply("ALREADY_CONN");
    bool first = true;
    for (const auto& [conn, acc] : s.connections) first = first && acc != accountGuid;
    s.TouchLinks();
    s.connections[token->connID] = accountGuid;
    json r = ChangeReply();
    r["funcRes"]["connID"] = token->connID;
    r["funcRes"]["otrTaken"] = first && linked == s.connections.end() ? "OTR_ACCOUNT_LINK" : "";
    return r;
}

// Marks a token's sign-in session used. A session whose token has expired is dropped (its token
// is refused as expired anyway), and past `kMaxLinkSessions` the oldest go, so that the list
// and the state file stay small whatever is sent.
void KeepUsedLinkSession(Server& s, const LinkToken& token) {
    const auto now = static_cast<std::int64_t>(std::floor(Now()));
    std::erase_if(s.usedLinkSessions, [now](const auto& e) { return e.second < now - kLinkTokenSeconds; });
    while (s.usedLinkSessions.size() >= kMaxLinkSessions) {
        auto oldest = std::min_element(s.usedLinkSessions.begin(), s.usedLinkSessions.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        s.usedLinkSessions.erase(oldest);
    }
    s.usedLinkSessions[token.session] = token.issuedAt;
}

// Loading the account linked to a sign-in; refused for a token that is not a live loopback
// sign-in or whose sign-in session loaded an account already ("SERVICE_LOGIN_FAILED") and for a
// sign-in no account is linked to ("ACCOUNT_NOT_FOUND").
json ConnAccess(Call& c) {
    Server& s = c.server;
    const auto token = ReadLinkToken(s, c.prm);
    if (!token || s.usedLinkSessions.contains(token->session)) return Reply("SERVICE_LOGIN_FAILED");
    auto linked = s.connections.find(token->connID);
    if (linked == s.connections.end()) return Reply("ACCOUNT_NOT_FOUND");
    const auto account = s.accounts.find(linked->second);
    if (account == s.accounts.end()) return Reply("ACCOUNT_NOT_FOUND");
    s.TouchLinks();
    KeepUsedLinkSession(s, *token);
    json r = Reply("OK");
    r["funcRes"]["account"] = s.AccountJson(account->second);
    return r;
}
// ---- end of the account links ----

json CreatePlayer(Call& c) {
    Server& s = c.server;
    auto* a = s.Find(c.prm, "passKey");
    if (!a) return Reply("INVALID_ACCOUNT");
    std::string server = StringField(c.prm, "serverID").value_or("");
    if (server.empty()) server = "s1";
    if (auto refused = s.RefuseCreation(true)) return *refused;
    s.Touch(a->guid);
    const std::string n = std::to_string(s.TakeId());
    Player p;
    p.guid = "pl-" + n;
    p.accKey = RandomKey("ak-" + n + "-");  // the player's own key: no one can guess it
    p.serverID = server;
    p.gaUID = "gu-" + n;
    s.StartAccount(p);
    a->players.push_back(std::move(p));
    a->lastServerID = server;
    json r = Reply("OK");
    r["funcRes"]["account"] = s.AccountJson(*a);
    r["funcRes"]["newServerID"] = server;
    return r;
}

// The login reply is the player's account as this server holds it, with a new session.
json Login(Call& c) {
    Server& s = c.server;
    const auto guid = StringField(c.prm, "guid");
    const auto accKey = StringField(c.prm, "accKey");
    if (!guid || !accKey) return Reply("INVALID_ACCOUNT");
    for (auto& [id, a] : s.accounts)
        for (auto& p : a.players) {
            if (p.guid != *guid || p.accKey != *accKey) continue;
            json loginRes = p.account;
            loginRes["meta"] = s.loginTemplate.value("meta", json::object());
            loginRes["meta"]["guid"] = p.guid;
            loginRes["meta"]["accKey"] = p.accKey;
            loginRes["meta"]["serverID"] = p.serverID;
            loginRes["meta"]["accountID"] = a.guid;
            const std::string sesKey = RandomKey("ses-" + std::to_string(s.TakeId()) + "-");
            loginRes["meta"]["sesKey"] = sesKey;
            // The new session takes over: the player's older sessions end, so that two never
            // share his account.
            s.TouchSessions();
            std::erase_if(s.sessions, [&p](const auto& entry) { return entry.second.playerGuid == p.guid; });
            s.sessions[sesKey].playerGuid = p.guid;  // a new session numbers its calls anew
            s.lastLogin = p.guid;
            p.loginAt = Now();
            json r = Reply("OK");
            r["funcRes"]["loginRes"] = loginRes;
            return r;
        }
    return Reply("INVALID_ACCOUNT");
}

// "account/setAgree" {name, value}: the push ("push") or night-push ("pushnight") consent of the
// session's account; answers the four consents as "newAgrees". Any other name, or a value that
// is not a bool, is refused "INVALID_PARAM".
json SetAgree(Call& c) {
    Account* a = c.server.AccountOf(*c.player);
    const auto name = StringField(c.prm, "name");
    const auto value = c.prm.find("value");
    if (a == nullptr || !name || (*name != "push" && *name != "pushnight") || value == c.prm.end() || !value->is_boolean())
        return Reply("INVALID_PARAM");
    (*name == "push" ? a->push : a->pushnight) = value->get<bool>();
    json r = ChangeReply();
    r["funcRes"]["newAgrees"] = {{"service", true}, {"policy", true}, {"push", a->push}, {"pushnight", a->pushnight}};
    return r;
}

}  // namespace

void Server::StartAccount(Player& p) const {
    p.account = loginTemplate;
    p.account.erase("meta");
    const json dungeon = loginTemplate.value("dungeon", json::object());
    p.account["dungeon"]["zone"] = battles.startZone.value_or(dungeon.is_object() ? dungeon.value("zone", 1) : 1);
    // The login reply names the player by the game-user id this server knows him by (the friend
    // entries and the profiles use it).
    if (p.account["user"].is_object()) p.account["user"]["gameUserID"] = p.gaUID;
    p.social = socialTemplate;
    StartEvents(p);
    StartOffers(p);
}

void RegisterAccountCommands(CommandTable& t) {
    t.Add("meta/queryStatusV2", Needs::Nothing, QueryStatus);
    t.Add("account/sendGdprAuthEmail", Needs::Nothing, SendGdprAuthEmail);
    t.Add("account/checkGdprAuthEmail", Needs::Nothing, CheckGdprAuthEmail);
    t.Add("account/create", Needs::Nothing, CreateAccount);
    t.Add("account/access", Needs::Nothing, AccessAccount);
    t.Add("account/connect", Needs::Session, Connect);
    t.Add("account/connAccess", Needs::Nothing, ConnAccess);
    t.Add("account/setAgree", Needs::Session, SetAgree);
    t.Add("player/create", Needs::Nothing, CreatePlayer);
    t.Add("player/login", Needs::Nothing, Login);
    // Client error reports are taken and ignored.
    t.Add("report/writeClientLog", Needs::Nothing, [](Call&) { return Reply("OK"); });
}

}  // namespace zrtools::fake
