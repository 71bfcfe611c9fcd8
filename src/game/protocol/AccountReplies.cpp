/*
 * Defines the JSON readers and writers of the account replies. Most records get theirs from the
 * macro alone, while LoginRes has a handwritten pair: its reader first checks that the unit list
 * is there, then hands the value to the field map, as its writer does for output.
 */
#include "game/protocol/AccountReplies.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of AccountReplies.h.
ZR_JSON_DEFINE(ZR::Res::MetaQueryStatus)
ZR_JSON_DEFINE(ZR::Res::AccountPlayer)
ZR_JSON_DEFINE(ZR::Res::AccountCreate::AccountCreated)
ZR_JSON_DEFINE(ZR::Res::AccountCreate)
ZR_JSON_DEFINE(ZR::Res::AccountAccess::Account::State)
ZR_JSON_DEFINE(ZR::Res::AccountAccess::Account::Agrees)
ZR_JSON_DEFINE(ZR::Res::AccountAccess::Account)
ZR_JSON_DEFINE(ZR::Res::AccountAccess)
ZR_JSON_DEFINE(ZR::Res::AccountSendGdprAuthEmail)
ZR_JSON_DEFINE(ZR::Res::AccountCheckGdprAuthEmail)
ZR_JSON_DEFINE(ZR::Res::AccountStopAccount)
ZR_JSON_DEFINE(ZR::Res::AccountSetAgree)
ZR_JSON_DEFINE(ZR::Res::AccountConnAccess)
ZR_JSON_DEFINE(ZR::Res::AccountConnect)
ZR_JSON_DEFINE(ZR::Res::UserInfo::ConfigBool)
ZR_JSON_DEFINE(ZR::Res::UserInfo::ConfigInt)
ZR_JSON_DEFINE(ZR::Res::UserInfo::ConfigString)
ZR_JSON_DEFINE(ZR::Res::UserInfo::ConfigForDay)
ZR_JSON_DEFINE(ZR::Res::UserInfo)
ZR_JSON_DEFINE(ZR::Res::JoinMeta)
ZR_JSON_DEFINE(ZR::Res::JoinRes)
ZR_JSON_DEFINE(ZR::Res::PlayerCreate)
ZR_JSON_DEFINE(ZR::Res::LoginMeta)

// A login reply lists the account's units: one without the list (or with null) is malformed,
// never an account without units.
void ZR::Res::LoginRes::ZrReadJson(LoginRes& self, const ::ZR::JsonLayer::Value& in, const ::ZR::JsonLayer::Policy& policy) {
    // Only a strict read of an object is checked; a lenient read or a value of another kind goes
    // straight to the field map. An empty array passes, so "units": [] is accepted.
    if (!policy.lenient && in.GetKind() == ::ZR::JsonLayer::Kind::Object) {
        const auto units = in.Find("units");
        // Thrown before the field map runs, so a refused reply leaves self as it was.
        if (!units || units->IsNull()) throw ::ZR::JsonLayer::ReadError("units", "is missing: the reply lists no units");
    }
    ::ZR::JsonLayer::FieldMap<LoginRes>::Of().Read(self, in, policy);
}
void ZR::Res::LoginRes::ZrWriteJson(::ZR::JsonLayer::OJson& out, const LoginRes& self) {
    // Replaces whatever out held before with an empty object.
    out = ::ZR::JsonLayer::OJson::object();
    ::ZR::JsonLayer::FieldMap<LoginRes>::Of().Write(out, self);
}
ZR_JSON_DEFINE(ZR::Res::PlayerLogin)
ZR_JSON_DEFINE(ZR::Res::PlayerSetNickname)
ZR_JSON_DEFINE(ZR::Res::PlayerGetWorldStateI)
