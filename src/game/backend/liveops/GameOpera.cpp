#include "game/backend/liveops/GameOpera.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/base/json/Document.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/ZRException.h"

namespace ZR::GameOpera::JsonObject {

using ZR::JsonLayer::Kind;
using ZR::JsonLayer::Value;

namespace {

constexpr std::array<const char*, 18> kFeatNames{
    "ShopSubscr",        "ShopVaryPrice",   "ArenaRewardBot",    "ArenaLoop",          "MailToAll",
    "AsmtV2",            "AsmtQuestTabV2",  "GDTimedDgn",        "GDGameDay",          "GDShopPrd",
    "GDShopPageRefresh", "GDShopPass",      "GDGachaRegionOpen", "GDGachaPickupLimit", "GDGachaLimit",
    "GDMarketSetRefresh", "GDNightmare",    "NULL_VAL"};

constexpr std::array<const char*, 6> kTimedDgnNames{"INCIDENT", "ASSAULTCLASH", "ABYSS", "NIGHTMARE", "ECIPSE", "NONE"};
constexpr int32_t kTimedDgnNone = 5;

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// Reads one list of records into shared records; an absent or null list leaves it empty.
template <typename T>
void ReadRecords(const Value& doc, const char* key, std::vector<std::shared_ptr<T>>& out) {
    const auto list = doc.Find(key);
    if (!list || list->IsNull()) return;
    if (list->GetKind() != Kind::Array) {
        throw GameData::FieldError(key, std::string("expected an array, got ") + list->KindText());
    }
    list->ForEachElement([&](std::size_t i, const Value& element) {
        auto record = std::make_shared<T>();
        try {
            GameData::ReadJsonValue(*record, element);
        } catch (const GameData::FieldError& e) {
            throw e.AtIndex(i).Within(key);
        }
        out.push_back(std::move(record));
    });
}

template <typename T, typename Key>
void RemoveIf(std::vector<std::shared_ptr<T>>& list, Key key, bool (*test)(std::string_view)) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return test(key(*e)); }), list.end());
}

}  // namespace

const char* ContOpenFeatName(ContOpenFeat feature) {
    const auto i = static_cast<int32_t>(feature);
    return i >= 0 && i < static_cast<int32_t>(kFeatNames.size()) ? kFeatNames[static_cast<std::size_t>(i)] : "NULL_VAL";
}

std::optional<ContOpenFeat> ParseContOpenFeat(std::string_view name) {
    for (std::size_t i = 0; i < kFeatNames.size(); ++i) {
        if (name == kFeatNames[i]) return static_cast<ContOpenFeat>(i);
    }
    return std::nullopt;
}

// ----- ContOpenBase -----

ContOpenFeat ContOpenBase::Feature() const {
    if (parsedFeature_ != ContOpenFeat::NULL_VAL) return parsedFeature_;
    if (auto f = ParseContOpenFeat(feature)) {
        parsedFeature_ = *f;
        return *f;
    }
    return ContOpenFeat::NULL_VAL;
}

bool ContOpenBase::IsFeat(ContOpenFeat coFeat) const { return feature == ContOpenFeatName(coFeat); }

bool ContOpenBase::IsTestData() const { return StartsWithNoCase(instID, "clibot") || StartsWithNoCase(instID, "test"); }

bool ContOpenBase::IsInSchedFix(double t) const { return IsSchedFix() && schFixStT <= t && t < schFixEdT; }

bool ContOpenBase::IsInSchedFixPre(double t) const {
    return IsSchedFix() && schFixStT - schFixPreSec <= t && t < schFixStT;
}

bool ContOpenBase::IsInSchedFixPost(double t) const {
    return IsSchedFix() && schFixEdT <= t && t < schFixEdT + schFixPostSec;
}

int32_t ContOpenBase::GetSchedLoopIdx(double t, double& prT, double& stT, double& edT, double& poT) const {
    prT = stT = edT = poT = 0;
    const double S = schLoopStT;
    const int32_t P = schLoopPeriodSec, D = schLoopDurSec, PRE = schLoopPreSec, POST = schLoopPostSec, N = schLoopCnt;
    if (S == 0 || D == 0 || P == 0) return -1;
    if (t < S - PRE) return -1;
    // Truncation toward zero to a 32-bit integer; a quotient beyond its range finds nothing.
    const double q = (t - S) / P;
    if (!(q > -2147483649.0 && q < 2147483648.0)) return -1;
    const auto k = static_cast<int32_t>(q);
    if (N >= 1 && k >= N) return -1;
    // The 32-bit product of the period and the index, wrapping as the format's integers do.
    const auto O = static_cast<int32_t>(static_cast<uint32_t>(P) * static_cast<uint32_t>(k));
    if (t < (S - PRE) + O) return -1;
    if (t >= S + O + D + POST) return -1;
    prT = (S - PRE) + O;
    stT = S + O;
    edT = S + O + D;
    poT = S + O + D + POST;
    return k;
}

std::string ContOpenBase::OpenIDFor(std::string_view feature, std::string_view instID, int32_t loopIdx) {
    std::string id;
    id.append(feature).append("@").append(instID);
    if (loopIdx >= 0) id.append("#").append(std::to_string(static_cast<int64_t>(loopIdx) + 1));
    return id;
}

std::string ContOpenBase::OpenIDFor(ContOpenFeat feature, std::string_view instID, int32_t loopIdx) {
    return OpenIDFor(ContOpenFeatName(feature), instID, loopIdx);
}

ContOpenBase ContOpenBase::CopyFrom(const ContOpenBase& o) {
    ContOpenBase c;
    c.feature = o.feature;
    c.instID = o.instID;
    c.schFixPreSec = o.schFixPreSec;
    c.schFixStT = o.schFixStT;
    c.schFixEdT = o.schFixEdT;
    c.schFixPostSec = o.schFixPostSec;
    c.schLoopStT = o.schLoopStT;
    c.schLoopPeriodSec = o.schLoopPeriodSec;
    c.schLoopPreSec = o.schLoopPreSec;
    c.schLoopDurSec = o.schLoopDurSec;
    c.schLoopPostSec = o.schLoopPostSec;
    c.schLoopCnt = o.schLoopCnt;
    return c;
}

// ----- ContOpen -----

bool ContOpen::CanPlayMore(int32_t playedCount, int32_t playCountAdded) const {
    if (cmPlayCnt == 0) return true;
    const auto limit = static_cast<int32_t>(static_cast<uint32_t>(cmPlayCnt) + static_cast<uint32_t>(playCountAdded));
    return playedCount < limit;
}

void ContOpen::Customize(GameData::JsonObject::IGameData& gameData) {
    ContOpenBase::Customize(gameData);
    ParseTDType();
}

void ContOpen::ParseTDType() {
    int32_t value = kTimedDgnNone;
    for (std::size_t i = 0; i < kTimedDgnNames.size(); ++i) {
        if (tdType == kTimedDgnNames[i]) value = static_cast<int32_t>(i);
    }
    TDType = static_cast<GameEnums::TimedDgnType>(value);
}

// ----- MsgCont -----

std::string MsgCont::Localised(const std::optional<std::vector<LocalText>>& local, const std::string& fallback,
                               const std::string& langCode) {
    if (!local) return fallback;
    for (const auto& e : *local) {
        if (e.lc == langCode) return e.text.empty() ? fallback : e.text;
    }
    return fallback;
}

const ZR::Types::Valu::ValuList& MsgCont::GetMessageValus() const {
    static const ZR::Types::Valu::ValuList none;
    return arrValus ? *arrValus : none;
}

// ----- ContOpenInst, OpenID -----

ContOpenInst::ContOpenInst(std::shared_ptr<const ContOpen> record, int32_t loopIdx_, std::string openID_, double prT_,
                           double stT_, double edT_, double poT_)
    : oContOpen(std::move(record)), loopIdx(loopIdx_), openID(std::move(openID_)), prT(prT_), stT(stT_), edT(edT_),
      poT(poT_) {}

namespace {
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}
}  // namespace

OpenID OpenID::ParseOpenID(std::string_view text) {
    const auto fail = [&](const char* what) { return ZRException(std::string(what) + std::string(text)); };
    const auto parts = Split(text, '@');
    if (parts.size() != 2) throw fail("invalid openID ");
    OpenID id;
    id.Feature = ParseContOpenFeat(parts[0]).value_or(ContOpenFeat::NULL_VAL);
    const auto inst = Split(parts[1], '#');
    if (inst.size() > 2) throw fail("invalid openID ");
    if (inst[0].empty()) throw fail("invalid instID in openID ");
    id.InstID = std::string(inst[0]);
    if (inst.size() == 2) {
        // A 32-bit decimal integer, an optional sign first and nothing after it.
        std::string_view digits = inst[1];
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int32_t n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            throw fail("invalid loopIdx in openID ");
        }
        id.LoopIdx = n;
    }
    return id;
}

// ----- GameOperaSO -----

std::shared_ptr<GameOperaSO> GameOperaSO::FromJsonText(std::string_view text) {
    ZR::JsonLayer::Document document;
    if (!document.Parse(text) || document.Root().GetKind() != Kind::Object) {
        throw ZRException("opera document is not a JSON object");
    }
    const Value json = document.Root();
    auto doc = std::make_shared<GameOperaSO>();
    try {
        if (const auto m = json.Find("meta"); m && m->GetKind() == Kind::Object) {
            ZR::JsonLayer::ReadMember(*m, "hash", doc->meta.hash);
        }
        ReadRecords(json, "ContOpen", doc->ContOpen);
        for (auto& c : doc->ContOpen) c->ParseTDType();
        ReadRecords(json, "MsgCont", doc->MsgCont);
        std::vector<std::shared_ptr<JsonObject::PlayServer>> playServers;
        ReadRecords(json, "PlayServer", playServers);
        for (auto& p : playServers) doc->PlayServer.push_back(std::move(*p));
        std::vector<std::shared_ptr<JsonObject::ChatServer>> chatServers;
        ReadRecords(json, "ChatServer", chatServers);
        doc->ChatServer.assign(chatServers.begin(), chatServers.end());
    } catch (const GameData::FieldError& e) {
        throw ZRException("opera document: field " + e.Path() + ": " + e.Message());
    }
    return doc;
}

std::shared_ptr<const MsgCont> GameOperaSO::GetMsgCont(const std::string& id) const {
    if (!msgIndex_) {
        msgIndex_.emplace();
        for (const auto& m : MsgCont) (*msgIndex_)[m->id] = m;
    }
    auto it = msgIndex_->find(id);
    return it == msgIndex_->end() ? nullptr : it->second;
}

void GameOperaSO::CleanUpTests(bool isServerModeTest) {
    const auto instID = [](const JsonObject::ContOpen& c) -> std::string_view { return c.instID; };
    const auto msgID = [](const JsonObject::MsgCont& m) -> std::string_view { return m.id; };
    const auto isTest = +[](std::string_view s) { return StartsWithNoCase(s, "test"); };
    const auto isBot = +[](std::string_view s) { return StartsWithNoCase(s, "clibot"); };
    if (!isServerModeTest) {
        RemoveIf(ContOpen, instID, isTest);
        RemoveIf(MsgCont, msgID, isTest);
    }
    RemoveIf(ContOpen, instID, isBot);
    RemoveIf(MsgCont, msgID, isBot);
    msgIndex_.reset();
}

void GameOperaSO::CleanUpServerOnly() {
    ContOpen.erase(std::remove_if(ContOpen.begin(), ContOpen.end(), [](const auto& c) { return c->feature == "ArenaLoopBot"; }),
                   ContOpen.end());
}

void RegisterGameOperaRecords(GameData::RecordRegistry& registry) { registry.Register<JsonObject::ContOpen>(); }

ZR::Backend::OperaDocReader GameOperaReader() {
    return [](std::string_view text, bool isServerModeTest, const std::string& hash) -> std::shared_ptr<const ZR::Backend::IOperaDocument> {
        auto doc = GameOperaSO::FromJsonText(text);
        doc->CleanUpTests(isServerModeTest);
        doc->CleanUpServerOnly();
        doc->CleanUpNulls();
        doc->meta.hash = hash;
        return doc;
    };
}

}  // namespace ZR::GameOpera::JsonObject
