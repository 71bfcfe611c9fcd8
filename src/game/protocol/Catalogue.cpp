/*
 * Provides the tables that describe the backend commands, and lookups on them. The main catalogue
 * comes from Catalogue.def, which is included with its endpoint macros defined to append entries,
 * so each command is declared in one place. The other lists are written out by hand. Each table is
 * a function-local static built on first call and handed out by const reference, so references and
 * entry pointers stay usable afterwards.
 */
#include "game/protocol/Catalogue.h"

#include <memory>
#include <string>

namespace ZR::Proto {

namespace {

// "::ZR::Param::AccountAccess" → "ZR.Param.AccountAccess"; "NotRead" → "not read".
// Called once per catalogue line while the catalogue is built.
std::string_view DottedName(std::string_view spelled) {
    // Owns the texts behind the returned views. Each string has its own heap object because the
    // vector moves its elements when it grows, and moving a short std::string directly would leave
    // earlier views dangling.
    static std::vector<std::unique_ptr<std::string>> names;
    if (spelled == "NotRead") return "not read";
    std::string out;
    if (spelled.substr(0, 2) == "::") spelled.remove_prefix(2);
    for (size_t i = 0; i < spelled.size(); ++i) {
        // Each "::" becomes one dot and the extra step skips its second colon; a single colon is
        // kept and spaces are dropped.
        if (spelled[i] == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (spelled[i] != ' ') {
            out += spelled[i];
        }
    }
    // The empty request base is known by its name in the envelope's layer.
    if (out == "ZR.Proto.FuncParam") return "Q407.Backend.FuncParam";
    names.push_back(std::make_unique<std::string>(std::move(out)));
    return *names.back();
}

std::vector<CatalogueEntry> BuildCatalogue() {
    std::vector<CatalogueEntry> list;
// Req and Res are turned into text, so they are stored as spelled in the .def file, while K must
// name a CallKind enumerator or the build fails.
#define ZR_ENDPOINT(Tag, Cmd, K, Req, Res, ...) \
    list.push_back({Cmd, CallKind::K, DottedName(#Req), DottedName(#Res), {}, {}});
// Fills in the entry added last, so in the .def file an ALT line must directly follow the endpoint
// it belongs to; as the very first line it would have no entry to write to.
#define ZR_ENDPOINT_ALT(Tag, Cmd, K, Req, Res, ...) \
    list.back().altRequestType = DottedName(#Req);      \
    list.back().altReplyType = DottedName(#Res);
#include "game/protocol/Catalogue.def"
#undef ZR_ENDPOINT_ALT
#undef ZR_ENDPOINT
    return list;
}

}  // namespace

std::string_view CallKindName(CallKind kind) {
    switch (kind) {
        case CallKind::Bare: return "bare";
        case CallKind::Session: return "session";
        case CallKind::Sequenced: return "sequenced";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind is not handled.
    return "unknown";
}

const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> list = BuildCatalogue();
    return list;
}

const CatalogueEntry* FindCommand(std::string_view command) {
    // A linear search by exact text; if a command were listed twice, the first entry would win.
    for (const auto& e : Catalogue())
        if (e.command == command) return &e;
    return nullptr;
}

bool IsTestFunction(std::string_view command) {
    // Only the part after the first slash counts: "shop/testBuy" is a test function,
    // "testBattle/startBattle" is not. Without a slash the whole text is tested. "test" needs no
    // underscore, so any function name beginning with it matches.
    auto slash = command.find('/');
    auto func = slash == std::string_view::npos ? command : command.substr(slash + 1);
    return func.starts_with("test") || func.starts_with("cheat_") || func.starts_with("clibot_");
}

const std::vector<GameLogCommand>& GameLogCommands() {
    // The second text is a type name in one entry and a description in the other, so it cannot be
    // relied on as a type.
    static const std::vector<GameLogCommand> list = {
        {"gamelog/sendCommons", "ZR.Param.GameLogSendCommons"},
        {"gamelog/sendCommon", "one game-log record"},
    };
    return list;
}

const std::vector<KnownResultCodes>& ResultCodesToldApart() {
    // Built in a lambda that runs once, because a loop adds the commands that share a single code
    // to the written-out ones.
    static const std::vector<KnownResultCodes> list = [] {
        std::vector<KnownResultCodes> l = {
            {"player/login", {"CLIENT_DOWNGRADED", "INVALID_ACCOUNT"}},
            {"account/connAccess", {"ACCOUNT_NOT_FOUND", "SERVICE_LOGIN_FAILED"}},
            {"account/connect", {"ALREADY_CONN", "SERVICE_LOGIN_FAILED", "TAKEN_BY_OTHER"}},
            {"player/setNickname", {"NICKNAME_DUPL", "NICKNAME_INVALID", "NICKNAME_TOO_LONG", "NICKNAME_TOO_SHORT"}},
            {"player/setGreeting", {"GREETING_BAD_WORD", "GREETING_TOO_LONG"}},
            {"friend/sendFrReq",
             {"ALREADY_FRIEND", "ALREADY_SENT", "ALREADY_RCVD", "EXCEEDED_MAX_SEND_COUNT", "EXCEEDED_ME_MAX_FR"}},
            {"message/rcvMsg",
             {"MESSAGE_RCV_INVALID_GUID", "MESSAGE_RCV_CONTOPEN_INVALID_OPENID", "MESSAGE_RCV_CONTOPEN_VALIDATE_FAIL"}},
            {"event/takeConnTimeEventReward", {"CONNDAY_DIFF"}},
            {"shop/buyPrdV3", {"SHOPPRD_CONTOPEN_INVALID"}},
            {"shop/refreshPage", {"SHOPPRD_CONTOPEN_INVALID"}},
            {"shop/buyPrdVaryPrice", {"SHOPVP_CONTOPEN_INVALID"}},
            {"shop/claimPass", {"INVALID_OPEN_ID"}},
            {"shop/claimSubscr", {"OUT_OF_CLAIM_DAY", "SUBSCR_NOT_ACTIVE"}},
            {"snapshot/saveSnapshot", {"SSNAME_DUPL"}},
            {"snapshot/loadSnapshot", {"INVALID_SNAPSHOT_NAME"}},
            {"snapshot/deleteSnapshot", {"INVALID_SNAPSHOT_NAME"}},
        };
        // The content opening named in the request is no longer valid.
        for (std::string_view cmd :
             {"arena/startBattle", "tdAssaultClash/startAssault", "tdAssaultClash/startClash",
              "tdAssaultClash/finishAssault", "tdAssaultClash/finishClash", "tdIncident/startBattleV2",
              "tdIncident/finishBattleV2", "tdIncident/autoFinish", "tdIncident/addCountV2", "tdNightmare/open",
              "tdNightmare/start", "tdNightmare/finish", "tdNightmare/skipStages"}) {
            // Storing the view is fine because it points at a string literal. The loop adds
            // entries without looking for existing ones, so a command needing further codes
            // belongs in the list above, not in both.
            l.push_back({cmd, {"CONTOPEN_INVALID"}});
        }
        return l;
    }();
    return list;
}

const std::vector<std::string_view>& LoadingIdsThatAreNotCommands() {
    // Some differ from a real command only by a suffix: "shop/buyPrd" stands here, while
    // "shop/buyPrdV3" has result codes above.
    static const std::vector<std::string_view> list = {
        "gacha/gacha",           "shop/buyPrd",           "infidgn/startBattle",
        "tdIncident/startBattle", "accountManage/connect", "accountManage/load",
        "entryBattle/preloadUnits", "storyBookChapterRow/playStory", "testBattle/startBattle",
    };
    return list;
}

}  // namespace ZR::Proto
