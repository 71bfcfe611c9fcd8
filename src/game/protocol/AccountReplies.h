/*
 * Declares plain data records that also describe their own JSON form: the macro closing each
 * struct names its base and the fields that take part. Structs deriving from FuncResBase or
 * FuncResWithAddValuRes are whole replies, and the rest are parts nested in them. Parts are
 * shared, so a change reaches several replies: AccountAccess::Account is carried by AccountAccess,
 * AccountConnAccess and PlayerCreate. PlayerLogin wraps the sections of LoginRes and has a check
 * that works on the raw JSON value instead of the filled record.
 */
#pragma once
// Replies of start-up: server status, the device account, consents, player creation and login
// (whose reply carries the whole account in 29 sections).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/DungeonReplies.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/ProfileRecords.h"
#include "game/protocol/ShopReplies.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/UnitReplies.h"

namespace ZR::Res {

struct MetaQueryStatus : FuncResBase {
    std::string serverStatus;
    double gameTime = 0;
    bool md5cliOK = false;
    std::string fkdataRaw;
    bool md5txtOK = false;
    std::string fkdataText;
    std::string gdHash;
    ZR_PROTO_RECORD_DERIVED(MetaQueryStatus, FuncResBase, serverStatus, gameTime, md5cliOK, fkdataRaw, md5txtOK,
                      fkdataText, gdHash)
};

// One element of Account::players; it is no reply by itself and so has no reply base.
struct AccountPlayer {
    std::string guid;
    std::string gaUID;
    std::string accKey;
    std::string serverID;
    ZR_PROTO_RECORD(AccountPlayer, guid, gaUID, accKey, serverID)
};

struct AccountCreate : FuncResBase {
    // Also the base of AccountAccess::Account, so a field added here shows up in the replies that
    // carry a whole account too.
    struct AccountCreated {
        std::string guid;
        std::string passKey;
        std::string lastServerID;
        std::string countryCode;
        ZR_PROTO_RECORD(AccountCreated, guid, passKey, lastServerID, countryCode)
    };
    AccountCreated account;
    ZR_PROTO_RECORD_DERIVED(AccountCreate, FuncResBase, account)
};

struct AccountAccess : FuncResBase {
    struct Account : AccountCreate::AccountCreated {
        struct State {
            // Known values of stateCode, kept as text instead of an enum so that a code outside
            // this list can still be stored; IsStateOK then counts it as not OK. Being static,
            // they are no part of the record.
            static constexpr const char* OK = "OK";
            static constexpr const char* BLOCK_TEMP = "BLOCK_TEMP";
            static constexpr const char* BLOCK_FOREVER = "BLOCK_FOREVER";
            static constexpr const char* USER_STOPPED = "USER_STOPPED";

            std::string stateCode;
            std::string blockReason;
            std::string stopNickname;
            double stopTime = 0;
            double deleteTime = 0;

            // An empty code counts as OK; codes compare exactly ("ok" is not OK).
            bool IsStateOK() const { return stateCode.empty() || stateCode == OK; }

            ZR_PROTO_RECORD(State, stateCode, blockReason, stopNickname, stopTime, deleteTime)
        };
        // Also sent as request content.
        struct Agrees : ZR::Proto::FuncParam {
            // A newly made record grants nothing: each consent has to be set to true explicitly.
            bool service = false;
            bool policy = false;
            bool push = false;
            bool pushnight = false;
            // The base is FuncParam, not a reply base, because the same struct has to serve as
            // request content.
            ZR_PROTO_RECORD_DERIVED(Agrees, ZR::Proto::FuncParam, service, policy, push, pushnight)
        };

        std::string accountID;
        State state;
        std::string connFB;
        std::string connGG;
        std::string connGC;
        std::string connAP;
        Agrees agrees;
        std::vector<AccountPlayer> players;
        ZR_PROTO_RECORD_DERIVED(Account, AccountCreate::AccountCreated, accountID, state, connFB, connGG, connGC, connAP,
                          agrees, players)
    };

    Account account;
    std::string serverModeToSwitch;
    bool accountDeleteFinished = false;

    // The server mode to switch to: none when empty or equal to the current one.
    bool ShouldSwitchServerMode(const std::string& currentMode) const {
        // With current mode "a", a reply of "b" gives true, while "a" and an empty text give
        // false. The comparison is exact, so "A" against "a" counts as a switch.
        return !serverModeToSwitch.empty() && serverModeToSwitch != currentMode;
    }

    ZR_PROTO_RECORD_DERIVED(AccountAccess, FuncResBase, account, serverModeToSwitch, accountDeleteFinished)
};

struct AccountSendGdprAuthEmail : FuncResBase {
    std::string authKey;
    ZR_PROTO_RECORD_DERIVED(AccountSendGdprAuthEmail, FuncResBase, authKey)
};

struct AccountCheckGdprAuthEmail : FuncResBase {
    // A reply without fields of its own uses the EMPTY form of the macro; once it gains a field it
    // needs the ordinary derived form with a field list.
    ZR_PROTO_RECORD_DERIVED_EMPTY(AccountCheckGdprAuthEmail, FuncResBase)
};

struct AccountStopAccount : FuncResBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(AccountStopAccount, FuncResBase)
};

struct AccountSetAgree : FuncResBase {
    // The same type that goes out as request content, so a consent added to Agrees appears in both
    // directions.
    AccountAccess::Account::Agrees newAgrees;
    ZR_PROTO_RECORD_DERIVED(AccountSetAgree, FuncResBase, newAgrees)
};

struct AccountConnAccess : FuncResBase {
    AccountAccess::Account account;
    ZR_PROTO_RECORD_DERIVED(AccountConnAccess, FuncResBase, account)
};

// Built on FuncResWithAddValuRes, and the macro must name that same base; naming FuncResBase there
// would not match the inheritance.
struct AccountConnect : FuncResWithAddValuRes {
    std::string connID;
    std::string otrTaken;
    ZR_PROTO_RECORD_DERIVED(AccountConnect, FuncResWithAddValuRes, connID, otrTaken)
};

struct UserInfo {
    struct ConfigBool {
        std::string key;
        bool value = false;
        ZR_PROTO_RECORD(ConfigBool, key, value)
    };
    struct ConfigInt {
        std::string key;
        int32_t value = 0;
        ZR_PROTO_RECORD(ConfigInt, key, value)
    };
    struct ConfigString {
        std::string key;
        std::string value;
        ZR_PROTO_RECORD(ConfigString, key, value)
    };
    // Same shape as ConfigInt but a type of its own, so the two lists of UserInfo cannot be mixed
    // up by assignment.
    struct ConfigForDay {
        std::string key;
        int32_t value = 0;
        ZR_PROTO_RECORD(ConfigForDay, key, value)
    };

    std::string nickname;
    int32_t nickChangeCount = 0;
    std::string greeting;
    std::string portrait;
    std::string gameUserID;
    // The four lists are plain sequences, not maps: nothing here stops a key from occurring twice,
    // and finding a key means searching the list for its value type.
    std::vector<ConfigBool> arrConfigBool;
    std::vector<ConfigInt> arrConfigInt;
    std::vector<ConfigString> arrConfigString;
    std::vector<ConfigForDay> arrConfigForDay;
    double timeSecSlipped = 0;
    ZR_PROTO_RECORD(UserInfo, nickname, nickChangeCount, greeting, portrait, gameUserID, arrConfigBool, arrConfigInt,
              arrConfigString, arrConfigForDay, timeSecSlipped)
};

struct JoinMeta {
    std::string guid;
    std::string accKey;
    ZR_PROTO_RECORD(JoinMeta, guid, accKey)
};

// Nested inside PlayerCreate, which supplies the reply base; this part holds only the new player's
// keys and user data.
struct JoinRes {
    JoinMeta meta;
    UserInfo user;
    ZR_PROTO_RECORD(JoinRes, meta, user)
};

struct PlayerCreate : FuncResBase {
    JoinRes joinRes;
    AccountAccess::Account account;
    std::string newServerID;
    ZR_PROTO_RECORD_DERIVED(PlayerCreate, FuncResBase, joinRes, account, newServerID)
};

struct LoginMeta {
    // Account, server and player ids sit side by side here; guid and accKey are the two fields
    // JoinMeta has as well.
    std::string accountID;
    std::string serverID;
    std::string guid;
    std::string accKey;
    std::string sesKey;
    int32_t seqNo = 0;
    double lastActionDate = 0;
    ZR_PROTO_RECORD(LoginMeta, accountID, serverID, guid, accKey, sesKey, seqNo, lastActionDate)
};

// The whole account, section by section.
struct LoginRes {
    LoginMeta meta;
    UserInfo user;
    Hero hero;
    Social social;
    LearnGuide learnGuide;
    ContOpen contopen;
    std::optional<EventMgr> eventmgr;  // none: the account has no event records
    Shop shop;
    ColBook colbook;
    Vault vault;
    Inven inven;
    Market market;
    DropChest dropchest;
    Gacha gacha;
    Armory armory;
    Depot depot;
    // The manager record and the messages themselves are separate sections, so code that needs
    // both has to read both.
    MsgMgr msgmgr;
    std::vector<Message> messages;
    Dungeon dungeon;
    EntryBattleState entryBattle;
    // The one section whose absence is refused by a strict read; see ZrReadJson in the .cpp, which
    // looks for it by the text "units", so a rename must be made there too.
    std::vector<Unit> units;
    std::vector<Gear> gears;
    PartyMgr partymgr;
    Gallery gallery;
    Embassy embassy;
    ClearedBattle clearedBattle;
    ArenaState arenaState;
    RoomMgr roommgr;
    Badge badge;
    // Names all 29 members. A new section must be added both as a member and here, or it stays out
    // of the JSON form. The bodies of its reader and writer are handwritten in the .cpp instead of
    // coming from ZR_JSON_DEFINE.
    ZR_PROTO_RECORD(LoginRes, meta, user, hero, social, learnGuide, contopen, eventmgr, shop, colbook, vault, inven,
              market, dropchest, gacha, armory, depot, msgmgr, messages, dungeon, entryBattle, units, gears,
              partymgr, gallery, embassy, clearedBattle, arenaState, roommgr, badge)
};

struct PlayerLogin : FuncResBase {
    // The check below names this member as text, so renaming it means changing that text as well.
    LoginRes loginRes;

    // The account's sections hold what the account holds: the world build checks them against
    // the account's maxima. The reply's own lists are capped as any reply's are.
    static void ZrCheckBeforeRead(const JsonLayer::Value& in) { Proto::CheckReplyLists(in, "loginRes"); }

    ZR_PROTO_RECORD_DERIVED(PlayerLogin, FuncResBase, loginRes)
};

struct PlayerSetNickname : FuncResBase {
    int32_t newNickChangeCount = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerSetNickname, FuncResBase, newNickChangeCount)
};

struct PlayerGetWorldStateI : FuncResBase {
    // Held in 64 bits, unlike the int32_t counters of the other replies here; storing it in an
    // int32_t would cut off large values.
    int64_t curValI = 0;
    ZR_PROTO_RECORD_DERIVED(PlayerGetWorldStateI, FuncResBase, curValI)
};

}  // namespace ZR::Res
