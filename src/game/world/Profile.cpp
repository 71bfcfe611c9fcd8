// The own user's profile (nickname, its change price, portrait), the consents, the account stop
// and the server-kept user configs, optionally bound to one game day.
#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/world/WorldFacade.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

namespace {

constexpr const char* NickChangeCostTableID = "USER_NICK_CHANGE_COST";
constexpr const char* UserConfigDayPrefix = "ucfg_off";

}  // namespace

// Matches on the WorldUserSelf group and may give null, so callers either go through RequireSelf
// or test the pointer themselves.
WorldEntity* WorldFacade::GetUserSelf() { return context_.GetGroup(WorldMatcher::WorldUserSelf()).GetSingleEntity(); }

// A stored name that fails IsNicknameValid counts as not set, so GetUserNickname shows the default
// text instead of it.
bool WorldFacade::IsUserNicknameSet(WorldEntity& userE) {
    return userE.hasWorldUserNickName() && GameConsts::Account::IsNicknameValid(userE.worldUserNickName().Value);
}

// Falls back to the default nickname's text; without a text port the text ID itself is returned,
// so the result still names something.
std::string WorldFacade::GetUserNickname(WorldEntity& userE) {
    if (IsUserNicknameSet(userE)) return userE.worldUserNickName().Value;
    const std::string textID(GameConsts::Account::DefaultNicknameTextID);
    return ports_.text ? ports_.text(textID) : textID;
}

// A user without the count component counts as never having changed the name, which
// GetNicknameChangeCostNext answers with null.
int32_t WorldFacade::GetUserNickChangeCount(WorldEntity& userE) {
    return userE.hasWorldUserNickChangeCount() ? userE.worldUserNickChangeCount().Value : 0;
}

namespace {

// Turns a missing own user into an exception for calls that cannot go on without one. The reply
// steps below test for null instead and skip their model change.
WorldEntity& RequireSelf(WorldEntity* self) {
    if (self == nullptr) throw ZRException("no own user entity (WorldUserSelf)");
    return *self;
}

}  // namespace

std::string WorldFacade::GetUserSelfNickname() { return GetUserNickname(RequireSelf(GetUserSelf())); }

// Throws without an own user entity, but gives an empty string when the entity exists and has no
// user ID component yet.
std::string WorldFacade::GetUserIDSelf() {
    WorldEntity& self = RequireSelf(GetUserSelf());
    return self.hasWorldUserGameUserID() ? self.worldUserGameUserID().Value : std::string();
}

// The number of changes already made picks the price row. With rows numbered 1 to 3, count 0 gives
// null, count 2 gives row 2, and count 5 is cut to 3, so the last price holds for all later
// changes. Null is also returned while there is no game data, so a caller cannot tell the two
// cases apart by the result.
ZR::Types::Valu::ValuPtr WorldFacade::GetNicknameChangeCostNext() {
    int32_t n = GetUserNickChangeCount(RequireSelf(GetUserSelf()));
    if (n < 1) return nullptr;
    const auto* gameData = GameData();
    if (gameData == nullptr) return nullptr;
    std::vector<const GameData::JsonObject::ValuPerNumber*> rows =
        gameData->GetList<GameData::JsonObject::ValuPerNumber>(
            [](const GameData::JsonObject::ValuPerNumber& r) { return r.tableID == NickChangeCostTableID; });
    if (rows.empty()) throw ZRException(std::string("no ValuPerNumber rows of ") + NickChangeCostTableID);
    // The sort must come before the cut and the index below: rows.back() has to be the highest
    // number, and row n has to stand at position n - 1.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->num < b->num; });
    n = std::min(n, rows.back()->num);
    // Guards the index: a last number of 0 would give position -1, and numbers running past the
    // row count, such as 1, 2, 5 with n at 5, would read beyond the end.
    if (n < 1 || static_cast<std::size_t>(n) > rows.size()) {
        throw ZRException(std::string("ValuPerNumber rows of ") + NickChangeCostTableID + " are not numbered from 1");
    }
    return rows[static_cast<std::size_t>(n) - 1]->valu;
}

// The own user's portrait is replaced before the request goes out, so the model shows it without
// waiting for a reply. The callback may be empty; it is tested before it is called.
void WorldFacade::CallSetUserPortrait(const std::string& portrait, std::function<void()> callback) {
    RequireSelf(GetUserSelf()).ReplaceWorldUserPortrait(portrait);
    ZR::Param::PlayerSetPortrait prm;
    prm.portrait = portrait;
    ReplySteps<ZR::Endpoint::PlayerSetPortrait> steps;
    steps.onSuccess = [callback = std::move(callback)](const auto&) {
        if (callback) callback();
    };
    SendSeq<ZR::Endpoint::PlayerSetPortrait>(prm, std::move(steps));
}

// Also changes the portrait before sending, but remembers the former one so that a refusal can put
// it back.
void WorldFacade::CallSetUserPortrait(const std::string& portrait, std::function<void()> callback,
                                      std::function<void(const ZR::FuncResBase&)> cbRefused) {
    WorldEntity& self = RequireSelf(GetUserSelf());
    // Must be read before the replacement below, or the refusal step would restore the new
    // portrait. A user without a portrait is remembered as an empty string.
    const std::string before = self.hasWorldUserPortrait() ? self.worldUserPortrait().Value : std::string();
    self.ReplaceWorldUserPortrait(portrait);
    ZR::Param::PlayerSetPortrait prm;
    prm.portrait = portrait;
    ReplySteps<ZR::Endpoint::PlayerSetPortrait> steps;
    steps.onSuccess = [callback = std::move(callback)](const auto&) {
        if (callback) callback();
    };
    // The entity is looked up again when the step runs, and the strings are captured by value
    // because the caller's arguments may be gone by then. If "b" was sent and the model has since
    // moved to "c", a refusal of "b" finds a different value and leaves "c" alone.
    steps.onNotOK = [this, before, portrait, cbRefused = std::move(cbRefused)](const ZR::FuncResBase& reply) {
        // Only the portrait this call put there is taken back: the server kept the old one, and
        // a kept new one would show a portrait the account does not have until the next login.
        if (WorldEntity* e = GetUserSelf(); e != nullptr && e->hasWorldUserPortrait() && e->worldUserPortrait().Value == portrait)
            e->ReplaceWorldUserPortrait(before);
        if (cbRefused) cbRefused(reply);
    };
    SendSeq<ZR::Endpoint::PlayerSetPortrait>(prm, std::move(steps));
}

// Unlike the portrait, the greeting reaches the model only in the afterApply step, so there is no
// earlier value to keep for a refusal.
void WorldFacade::CallSetGreeting(const std::string& greeting, std::function<void(const ZR::FuncResBase&)> cbSuccess,
                                  std::function<void(const ZR::FuncResBase&)> cbRefused) {
    ZR::Param::PlayerSetGreeting prm;
    prm.greeting = greeting;
    ReplySteps<ZR::Endpoint::PlayerSetGreeting> steps;
    steps.afterApply = [this, greeting](const auto&) {
        if (WorldEntity* self = GetUserSelf()) self->ReplaceWorldUserGreeting(greeting);
    };
    steps.onSuccess = std::move(cbSuccess);
    steps.onNotOK = std::move(cbRefused);
    SendSeq<ZR::Endpoint::PlayerSetGreeting>(prm, std::move(steps));
}

// Changes nothing in the model itself; whatever has to follow a stopped account belongs in the
// callback.
void WorldFacade::CallStopAccount(std::function<void()> callback) {
    ReplySteps<ZR::Endpoint::AccountStopAccount> steps;
    steps.onSuccess = [callback = std::move(callback)](const auto&) {
        if (callback) callback();
    };
    SendSeq<ZR::Endpoint::AccountStopAccount>(ZR::Param::AccountStopAccount{}, std::move(steps));
}

// The name written to the model is the one that was sent, while the change count comes from the
// reply. That count is what GetNicknameChangeCostNext reads, so both are updated together to keep
// the next price in step with the new name.
void WorldFacade::CallSetNickname(const std::string& nickname, std::function<void(const ZR::Res::PlayerSetNickname&)> cbSuccess,
                                  std::function<void(const ZR::Res::PlayerSetNickname&)> cbRefused) {
    ZR::Param::PlayerSetNickname prm;
    prm.nickname = nickname;
    ReplySteps<ZR::Endpoint::PlayerSetNickname> steps;
    steps.afterApply = [this, nickname](const ZR::Res::PlayerSetNickname& reply) {
        if (WorldEntity* self = GetUserSelf()) {
            self->ReplaceWorldUserNickName(nickname);
            self->ReplaceWorldUserNickChangeCount(reply.newNickChangeCount);
        }
    };
    steps.onSuccess = std::move(cbSuccess);
    steps.onNotOK = std::move(cbRefused);
    SendSeq<ZR::Endpoint::PlayerSetNickname>(prm, std::move(steps));
}

// Forwards with an empty refusal callback; the success callback is still required by the longer
// overload.
void WorldFacade::CallSetAgree(const std::string& name, bool value,
                               std::function<void(const ZR::Res::AccountSetAgree&)> cbSuccess) {
    CallSetAgree(name, value, std::move(cbSuccess), nullptr);
}

void WorldFacade::CallSetAgree(const std::string& name, bool value, std::function<void(const ZR::Res::AccountSetAgree&)> cbSuccess,
                               std::function<void(const ZR::Res::AccountSetAgree&)> cbRefused) {
    // Tested before anything is built or sent, so a call without the callback has no effect on the
    // account.
    if (!cbSuccess) throw ZRException("CallSetAgree needs a success callback");
    ZR::Param::AccountSetAgree prm;
    prm.name = name;
    prm.value = value;
    ReplySteps<ZR::Endpoint::AccountSetAgree> steps;
    // The consents handed on are those in the reply, not the name and value of this call, so the
    // port takes over the server's state.
    steps.afterApply = [this](const ZR::Res::AccountSetAgree& reply) {
        if (ports_.replaceAccountAgrees) ports_.replaceAccountAgrees(reply.newAgrees);
    };
    steps.onSuccess = std::move(cbSuccess);
    steps.onNotOK = std::move(cbRefused);
    SendSeq<ZR::Endpoint::AccountSetAgree>(prm, std::move(steps));
}

// ----- user configs -----

namespace {

// Sets only the key. The caller must have looked the key up first, or two entities would share it,
// and must add the value and the day, which the setters read without testing for the day.
WorldEntity* NewConfig(WorldContext& context, const std::string& key) {
    WorldEntity* e = context.CreateEntity();
    e->AddWorldUserConfigKey(key);
    return e;
}

}  // namespace

// Finds the entity by key alone, whatever its kind: a key first made as an int comes back from
// here without a bool value, so callers test the kind before reading it. An unknown key gets an
// entity with false and day 0, meaning bound to no day, so even a plain read can add an entity.
WorldEntity* WorldFacade::GetUserConfigBoolEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUserConfigKey(context_, key)) return e;
    WorldEntity* e = NewConfig(context_, key);
    e->AddWorldUserConfigBoolValue(false);
    e->AddWorldUserConfigForDay(0);
    return e;
}

// Shares one key space with the bool and string getters, so an existing entity of another kind is
// returned as it is.
WorldEntity* WorldFacade::GetUserConfigIntEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUserConfigKey(context_, key)) return e;
    WorldEntity* e = NewConfig(context_, key);
    e->AddWorldUserConfigIntValue(0);
    e->AddWorldUserConfigForDay(0);
    return e;
}

WorldEntity* WorldFacade::GetUserConfigStringEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUserConfigKey(context_, key)) return e;
    WorldEntity* e = NewConfig(context_, key);
    e->AddWorldUserConfigStringValue(std::string());
    e->AddWorldUserConfigForDay(0);
    return e;
}

// The day number is the loop index of the open instance found under the config prefix at the
// current game time. 0 stands for no day, both when the port is missing and when nothing is open.
int32_t WorldFacade::GetUserConfigGameDayForNow() {
    if (ports_.contOpens == nullptr) return 0;
    const auto inst = ports_.contOpens->GetOpenInstWithInstPrefix({}, ZR::GameOpera::ContOpenFeat::GDGameDay,
                                                                  UserConfigDayPrefix, GameTime());
    return inst ? inst->loopIdx : 0;
}

// Only looks up and never creates. A missing key or day 0 is not invalid. A value stored for day
// 12 is valid while today is 12 and invalid on day 13, and also while no day is open, since 12
// differs from 0.
bool WorldFacade::IsUserConfigInvalidForToday(const std::string& key) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldUserConfigKey(context_, key);
    if (e == nullptr || !e->hasWorldUserConfigForDay()) return false;
    const int32_t day = e->worldUserConfigForDay().Value;
    return day != 0 && day != GetUserConfigGameDayForNow();
}

namespace {

// Used by the setters ahead of any change, so writing a key under the wrong kind throws with the
// model and the server untouched.
void RequireKind(bool has, const std::string& key, const char* kind) {
    if (!has) throw ZRException("user config " + key + " is not of kind " + kind);
}

// A read of a setting that the account holds as another kind (the server's data made it so):
// the default of the kind asked for, as for a setting never made. The screens read their
// settings in their taps, where a throw would stop the frame.
bool HasKindForRead(bool has, const std::string& key, const char* kind) {
    if (!has) ZR::Log::Warning("user config " + key + " is not of kind " + kind + "; read as the default");
    return has;
}

}  // namespace

// The day is tested first: an outdated value reads as false while the stored entity stays as it
// was. The kind is tested next, because the entity getter does not look at it.
bool WorldFacade::GetUserConfigBoolValue(const std::string& key) {
    if (IsUserConfigInvalidForToday(key)) return false;
    WorldEntity* e = GetUserConfigBoolEntity(key);
    if (!HasKindForRead(e->hasWorldUserConfigBoolValue(), key, "bool")) return false;
    return e->worldUserConfigBoolValue().Value;
}

int32_t WorldFacade::GetUserConfigIntValue(const std::string& key) {
    if (IsUserConfigInvalidForToday(key)) return 0;
    WorldEntity* e = GetUserConfigIntEntity(key);
    if (!HasKindForRead(e->hasWorldUserConfigIntValue(), key, "int")) return 0;
    return e->worldUserConfigIntValue().Value;
}

std::string WorldFacade::GetUserConfigStringValue(const std::string& key) {
    if (IsUserConfigInvalidForToday(key)) return {};
    WorldEntity* e = GetUserConfigStringEntity(key);
    if (!HasKindForRead(e->hasWorldUserConfigStringValue(), key, "string")) return {};
    return e->worldUserConfigStringValue().Value;
}

// Writes the model first and then sends. Nothing is sent, and cbFail is not used, when both value
// and day already match; true for day 12 followed by true for day 13 is still sent, because the
// day differs. For an unknown key the entity is made with false and day 0, so setting exactly that
// also returns early.
void WorldFacade::SetUserConfigBool(const std::string& key, bool value, int32_t forGameDay,
                                    IWorldServer::L2CBFail cbFail) {
    WorldEntity* e = GetUserConfigBoolEntity(key);
    RequireKind(e->hasWorldUserConfigBoolValue(), key, "bool");
    if (e->worldUserConfigBoolValue().Value == value && e->worldUserConfigForDay().Value == forGameDay) return;
    e->ReplaceWorldUserConfigBoolValue(value);
    e->ReplaceWorldUserConfigForDay(forGameDay);
    ZR::Param::SetConfigBool prm;
    prm.ucfgKey = key;
    prm.valBool = value;
    prm.forGameDay = forGameDay;
    ReplySteps<ZR::Endpoint::PlayerSetConfigBool> steps;
    steps.use = ReplyUse::OnContext;
    SendSeq<ZR::Endpoint::PlayerSetConfigBool>(prm, std::move(steps), std::move(cbFail));
}

// Follows the same order as SetUserConfigBool: kind, then the unchanged test, then model, then
// request. The test must precede the replacements, or it would compare the new value with itself.
void WorldFacade::SetUserConfigInt(const std::string& key, int32_t value, int32_t forGameDay,
                                   IWorldServer::L2CBFail cbFail) {
    WorldEntity* e = GetUserConfigIntEntity(key);
    RequireKind(e->hasWorldUserConfigIntValue(), key, "int");
    if (e->worldUserConfigIntValue().Value == value && e->worldUserConfigForDay().Value == forGameDay) return;
    e->ReplaceWorldUserConfigIntValue(value);
    e->ReplaceWorldUserConfigForDay(forGameDay);
    ZR::Param::SetConfigInt prm;
    prm.ucfgKey = key;
    prm.valInt = value;
    prm.forGameDay = forGameDay;
    ReplySteps<ZR::Endpoint::PlayerSetConfigInt> steps;
    steps.use = ReplyUse::OnContext;
    SendSeq<ZR::Endpoint::PlayerSetConfigInt>(prm, std::move(steps), std::move(cbFail));
}

// An unknown key starts as an empty string for day 0, so writing an empty string without a day to
// it sends nothing.
void WorldFacade::SetUserConfigString(const std::string& key, const std::string& value, int32_t forGameDay,
                                      IWorldServer::L2CBFail cbFail) {
    WorldEntity* e = GetUserConfigStringEntity(key);
    RequireKind(e->hasWorldUserConfigStringValue(), key, "string");
    if (e->worldUserConfigStringValue().Value == value && e->worldUserConfigForDay().Value == forGameDay) return;
    e->ReplaceWorldUserConfigStringValue(value);
    e->ReplaceWorldUserConfigForDay(forGameDay);
    ZR::Param::SetConfigString prm;
    prm.ucfgKey = key;
    prm.valString = value;
    prm.forGameDay = forGameDay;
    ReplySteps<ZR::Endpoint::PlayerSetConfigString> steps;
    steps.use = ReplyUse::OnContext;
    SendSeq<ZR::Endpoint::PlayerSetConfigString>(prm, std::move(steps), std::move(cbFail));
}

namespace {

// Day 0 must not reach the setters, where it means bound to no day: a value meant for today would
// then stay valid on every later day. True tells the caller to skip the write.
bool NoGameDay(int32_t day, const std::string& key) {
    if (day != 0) return false;
    ZR::Log::Warning("user config " + key + " not written for today: no game day is open");
    return true;
}

}  // namespace

// The day is read once and used for both the test and the write, so the two cannot disagree if the
// day changes in between.
void WorldFacade::SetUserConfigBoolForToday(const std::string& key, bool value) {
    const int32_t day = GetUserConfigGameDayForNow();
    if (!NoGameDay(day, key)) SetUserConfigBool(key, value, day);
}

void WorldFacade::SetUserConfigIntForToday(const std::string& key, int32_t value) {
    const int32_t day = GetUserConfigGameDayForNow();
    if (!NoGameDay(day, key)) SetUserConfigInt(key, value, day);
}

void WorldFacade::SetUserConfigStringForToday(const std::string& key, const std::string& value) {
    const int32_t day = GetUserConfigGameDayForNow();
    if (!NoGameDay(day, key)) SetUserConfigString(key, value, day);
}

}  // namespace World
