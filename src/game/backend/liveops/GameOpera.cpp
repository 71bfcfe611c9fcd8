#include "game/backend/liveops/GameOpera.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/backend/detail/Json.h"
#include "game/base/ZRException.h"

namespace ZR::GameOpera::JsonObject {

using Q407::Backend::detail::Find;
using Q407::Backend::detail::Read;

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

void ReadInt32List(const nlohmann::json& obj, const char* key, std::vector<int32_t>& out) {
    const auto* v = Find(obj, key);
    if (!v || !v->is_array()) return;
    out.clear();
    for (const auto& e : *v) {
        int32_t n = 0;
        const nlohmann::json wrapper{{"n", e}};
        Read(wrapper, "n", n);
        out.push_back(n);
    }
}

std::optional<std::vector<LocalText>> ReadLocalTexts(const nlohmann::json& obj, const char* key) {
    const auto* v = Find(obj, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<LocalText> list;
    for (const auto& e : *v) {
        LocalText t;
        Read(e, "lc", t.lc);
        Read(e, "text", t.text);
        list.push_back(std::move(t));
    }
    return list;
}

void ReadContOpen(const nlohmann::json& j, ContOpen& c) {
    Read(j, "feature", c.feature);
    Read(j, "instID", c.instID);
    Read(j, "schFixPreSec", c.schFixPreSec);
    Read(j, "schFixStT", c.schFixStT);
    Read(j, "schFixEdT", c.schFixEdT);
    Read(j, "schFixPostSec", c.schFixPostSec);
    Read(j, "schLoopStT", c.schLoopStT);
    Read(j, "schLoopPeriodSec", c.schLoopPeriodSec);
    Read(j, "schLoopPreSec", c.schLoopPreSec);
    Read(j, "schLoopDurSec", c.schLoopDurSec);
    Read(j, "schLoopPostSec", c.schLoopPostSec);
    Read(j, "schLoopCnt", c.schLoopCnt);
    Read(j, "cmTypeID", c.cmTypeID);
    Read(j, "cmPlayCnt", c.cmPlayCnt);
    Read(j, "tdType", c.tdType);
    Read(j, "tdUILoc", c.tdUILoc);
    Read(j, "shprTab", c.shprTab);
    Read(j, "shprTag", c.shprTag);
    Read(j, "shprLimitTSec", c.shprLimitTSec);
    if (const auto* v = Find(j, "svpValu")) c.svpValu = *v;
    ReadInt32List(j, "svpPrices", c.svpPrices);
    Read(j, "arenaRewTbl", c.arenaRewTbl);
    Read(j, "arenaRankRewTbl", c.arenaRankRewTbl);
    Read(j, "alFightTimeSec", c.alFightTimeSec);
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

void ContOpen::Customize() {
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

const std::vector<nlohmann::json>& MsgCont::GetMessageValus() const {
    static const std::vector<nlohmann::json> none;
    return arrValus ? *arrValus : none;
}

MsgCont MsgCont::FromJson(const nlohmann::json& j) {
    MsgCont m;
    Read(j, "id", m.id);
    Read(j, "title", m.title);
    Read(j, "body", m.body);
    Read(j, "imageURL", m.imageURL);
    Read(j, "linkURL", m.linkURL);
    m.titleLocal = ReadLocalTexts(j, "titleLocal");
    m.bodyLocal = ReadLocalTexts(j, "bodyLocal");
    m.imageURLLocal = ReadLocalTexts(j, "imageURLLocal");
    m.linkURLLocal = ReadLocalTexts(j, "linkURLLocal");
    if (const auto* v = Find(j, "arrValus"); v && v->is_array()) {
        m.arrValus.emplace();
        for (const auto& e : *v) m.arrValus->push_back(e);
    }
    Read(j, "context", m.context);
    return m;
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
    auto json = Q407::Backend::detail::ParseObject(text);
    if (!json) throw ZRException("opera document is not a JSON object");
    auto doc = std::make_shared<GameOperaSO>();
    if (const auto* m = Find(*json, "meta")) Read(*m, "hash", doc->meta.hash);
    if (const auto* list = Find(*json, "ContOpen"); list && list->is_array()) {
        for (const auto& e : *list) {
            auto c = std::make_shared<JsonObject::ContOpen>();
            ReadContOpen(e, *c);
            c->Customize();
            doc->ContOpen.push_back(std::move(c));
        }
    }
    if (const auto* list = Find(*json, "MsgCont"); list && list->is_array()) {
        for (const auto& e : *list) doc->MsgCont.push_back(std::make_shared<JsonObject::MsgCont>(JsonObject::MsgCont::FromJson(e)));
    }
    if (const auto* list = Find(*json, "PlayServer"); list && list->is_array()) {
        for (const auto& e : *list) {
            JsonObject::PlayServer p;
            Read(e, "serverNo", p.serverNo);
            Read(e, "serverID", p.serverID);
            Read(e, "open", p.open);
            Read(e, "recommended", p.recommended);
            Read(e, "primary", p.primary);
            doc->PlayServer.push_back(std::move(p));
        }
    }
    if (const auto* list = Find(*json, "ChatServer"); list && list->is_array()) {
        for (const auto& e : *list) {
            JsonObject::ChatServer s;
            Read(e, "category", s.category);
            Read(e, "type", s.type);
            Read(e, "channelNo", s.channelNo);
            Read(e, "address", s.address);
            Read(e, "port", s.port);
            Read(e, "enabled", s.enabled);
            doc->ChatServer.push_back(std::make_shared<const JsonObject::ChatServer>(std::move(s)));
        }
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
