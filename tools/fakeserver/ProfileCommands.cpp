// The player's public profile: the nickname ("player/setNickname" {nickname}: at least two
// letters or numbers, at most 24 bytes, none but letters and numbers, not another player's;
// every change after the first costs the "USER_NICK_CHANGE_COST" row of the changes made so far,
// the list's last row past its end; refused "NICKNAME_TOO_SHORT", "NICKNAME_TOO_LONG",
// "NICKNAME_INVALID", "NICKNAME_DUPL", "NOT_ENOUGH_VALU"), the greeting ("player/setGreeting"
// {greeting}: at most 100 bytes, refused "GREETING_TOO_LONG", and "GREETING_BAD_WORD" for a
// greeting with a word of kBadWords) and the portrait ("player/setPortrait" {portrait}: a row
// of "UserPortrait", refused "PORTRAIT_INVALID"). A refusal changes nothing.
#include "ServerState.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zrtools::fake {

namespace {

constexpr std::size_t kMaxNicknameBytes = 24;
constexpr std::size_t kMaxGreetingBytes = 100;
// The words the local server refuses in a greeting (the real word list is the server's).
constexpr const char* kBadWords[] = {"badword"};

// Code points of a UTF-8 text; none when it is not UTF-8.
std::optional<std::size_t> CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
        i += len;
    }
    return n;
}

// Letters and numbers only: ASCII ones, and any character beyond ASCII but the general
// punctuation, symbol and space blocks this server knows.
bool LettersAndNumbers(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80 && !std::isalnum(c)) return false;
        if (c == 0xE2 && i + 1 < s.size()) {
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next <= 0x83) return false;  // U+2000-U+20FF: spaces, punctuation, currency signs
        }
        if (c == 0xF0) return false;  // emoji and other symbols beyond the basic plane
    }
    return true;
}

json& User(Player& p) { return p.account["user"]; }

json SetNickname(Call& c) {
    Player& p = *c.player;
    const std::string nickname = StringField(c.prm, "nickname").value_or("");
    const auto points = CodePoints(nickname);
    if (!points || !LettersAndNumbers(nickname)) return Reply("NICKNAME_INVALID");
    if (*points < 2) return Reply("NICKNAME_TOO_SHORT");
    if (nickname.size() > kMaxNicknameBytes) return Reply("NICKNAME_TOO_LONG");
    for (const auto& [id, a] : c.server.accounts)
        for (const auto& other : a.players)
            if (other.guid != p.guid && other.account.contains("user") && other.account["user"].value("nickname", std::string()) == nickname)
                return Reply("NICKNAME_DUPL");
    for (const json& profile : c.server.socialTemplate.value("profiles", json::array()))
        if (profile.is_object() && profile.value("nickname", std::string()) == nickname) return Reply("NICKNAME_DUPL");

    const int changes = User(p).value("nickChangeCount", 0);
    json r = ChangeReply();
    if (changes > 0) {
        json price;
        int highest = 0;
        for (const json& row : TableRows(c, "ValuPerNumber")) {
            if (row.value("tableID", std::string()) != "USER_NICK_CHANGE_COST") continue;
            const int num = row.value("num", 0);
            if (num > highest) highest = num;
        }
        const int wanted = std::min(changes, highest);
        for (const json& row : TableRows(c, "ValuPerNumber"))
            if (row.value("tableID", std::string()) == "USER_NICK_CHANGE_COST" && row.value("num", 0) == wanted) price = row.value("valu", json());
        if (price.is_object() && price.value("category", std::string()) == "CRN") {
            const std::string type = price["CRN"].value("type", std::string());
            const std::int64_t amount = price["CRN"].value("amount", std::int64_t{0});
            const std::int64_t held = p.Crns().contains(type) ? p.Crns()[type].value("now", std::int64_t{0}) : 0;
            if (held < amount) return Reply("NOT_ENOUGH_VALU");
            AddCurrency(p, type, -amount, {{"reason", "nickname"}}, r);
        }
    }
    User(p)["nickname"] = nickname;
    User(p)["nickChangeCount"] = changes + 1;
    r["funcRes"]["newNickChangeCount"] = changes + 1;
    return r;
}

json SetGreeting(Call& c) {
    Player& p = *c.player;
    const std::string greeting = StringField(c.prm, "greeting").value_or("");
    if (greeting.size() > kMaxGreetingBytes) return Reply("GREETING_TOO_LONG");
    std::string lower = greeting;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const char* word : kBadWords)
        if (lower.find(word) != std::string::npos) return Reply("GREETING_BAD_WORD");
    User(p)["greeting"] = greeting;
    return ChangeReply();
}

json SetPortrait(Call& c) {
    Player& p = *c.player;
    const std::string portrait = StringField(c.prm, "portrait").value_or("");
    bool known = false;
    for (const json& row : TableRows(c, "UserPortrait")) known = known || row.value("id", std::string()) == portrait;
    if (!known) return Reply("PORTRAIT_INVALID");
    User(p)["portrait"] = portrait;
    return ChangeReply();
}

// ---- user settings kept by the server ----

// Sets the entry of `key` in one of the user's setting lists ({key, value}), adding it when missing.
void SetUserEntry(json& list, const std::string& key, const json& value) {
    if (!list.is_array()) list = json::array();
    for (json& e : list)
        if (e.is_object() && e.value("key", std::string()) == key) {
            e["value"] = value;
            return;
        }
    list.push_back({{"key", key}, {"value", value}});
}

// "player/setConfigBool" {ucfgKey, valBool, forGameDay}: a bool setting ("user" ->
// "arrConfigBool") and the game day it holds for ("arrConfigForDay"; 0: every day).
json SetConfigBool(Call& c) {
    const auto key = StringField(c.prm, "ucfgKey");
    const auto day = IntField(c.prm, "forGameDay");
    const auto value = c.prm.find("valBool");
    if (!key || key->empty() || !day || value == c.prm.end() || !value->is_boolean()) return Reply("INVALID_PARAM");
    SetUserEntry(User(*c.player)["arrConfigBool"], *key, *value);
    SetUserEntry(User(*c.player)["arrConfigForDay"], *key, *day);
    return ChangeReply();
}

// "player/setConfigInt" {ucfgKey, valInt, forGameDay}: an integer setting ("user" ->
// "arrConfigInt") and the game day it holds for, as the bool setting's.
json SetConfigInt(Call& c) {
    const auto key = StringField(c.prm, "ucfgKey");
    const auto day = IntField(c.prm, "forGameDay");
    const auto value = IntField(c.prm, "valInt");
    if (!key || key->empty() || !day || !value) return Reply("INVALID_PARAM");
    SetUserEntry(User(*c.player)["arrConfigInt"], *key, *value);
    SetUserEntry(User(*c.player)["arrConfigForDay"], *key, *day);
    return ChangeReply();
}

}  // namespace

void RegisterProfileCommands(CommandTable& t) {
    t.Add("player/setNickname", Needs::Session, SetNickname);
    t.Add("player/setGreeting", Needs::Session, SetGreeting);
    t.Add("player/setPortrait", Needs::Session, SetPortrait);
    // User settings.
    t.Add("player/setConfigBool", Needs::Session, SetConfigBool);
    t.Add("player/setConfigInt", Needs::Session, SetConfigInt);
}

}  // namespace zrtools::fake
