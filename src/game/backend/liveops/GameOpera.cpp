/*
 * Parses an opera document's JSON text into records and prepares them for queries. GameOperaReader
 * returns the function that does so in order: FromJsonText builds the document, the clean-up steps
 * run on it, and the caller's hash then replaces the one read from the text. Field errors met on
 * the way surface as a ZRException with the field's path. GetMsgCont answers from an index built
 * on first use, which CleanUpTests discards because it changes the list. Apart from this,
 * ParseOpenID takes an open id to pieces.
 */
#include "game/backend/liveops/GameOpera.h"

#include "game/base/json/RecordFields.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/base/encoding/TextUtil.h"
#include "game/base/json/Document.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/ZRException.h"

namespace ZR::GameOpera::JsonObject {

using Q407::Helper::StartsWithNoCase;
using ZR::JsonLayer::Kind;
using ZR::JsonLayer::Value;

namespace {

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
            // The index and then the list's key are put around the element's own error, so the
            // path reported by FromJsonText tells which record of which list failed.
            throw e.AtIndex(i).Within(key);
        }
        out.push_back(std::move(record));
    });
}

template <typename T, typename Key>
void RemoveIf(std::vector<std::shared_ptr<T>>& list, Key key, bool (*test)(std::string_view)) {
    // The key is taken from every entry without a null check, so the list must hold no null
    // pointers; ReadRecords adds none.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return test(key(*e)); }), list.end());
}

}  // namespace

// ----- MsgCont -----

std::string MsgCont::Localised(const std::optional<std::vector<LocalText>>& local, const std::string& fallback,
                               const std::string& langCode) {
    if (!local) return fallback;
    for (const auto& e : *local) {
        // The first entry for the language decides: if its text is empty the fallback is returned,
        // and later entries with the same code are not looked at.
        if (e.lc == langCode) return e.text.empty() ? fallback : e.text;
    }
    return fallback;
}

const ZR::Types::Valu::ValuList& MsgCont::GetMessageValus() const {
    // A static empty list lets the method return a reference even when the record has no values.
    static const ZR::Types::Valu::ValuList none;
    return arrValus ? *arrValus : none;
}

// ----- ContOpenInst, OpenID -----

ContOpenInst::ContOpenInst(std::shared_ptr<const ContOpen> record, int32_t loopIdx_, std::string openID_, double prT_,
                           double stT_, double edT_, double poT_)
    : oContOpen(std::move(record)), loopIdx(loopIdx_), openID(std::move(openID_)), prT(prT_), stT(stT_), edT(edT_),
      poT(poT_) {}

namespace {
// Empty pieces are kept, so there is at least one piece even for empty text: "a##b" split at '#'
// gives "a", "" and "b". The pieces are views into the text and must not outlive it.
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

// Accepts "<feature>@<instID>" with an optional "#<loopIdx>": "X@arena1#3" gives the instance id
// "arena1" and the loop index 3. Without the '#' part LoopIdx keeps its default.
OpenID OpenID::ParseOpenID(std::string_view text) {
    const auto fail = [&](const char* what) { return ZRException(std::string(what) + std::string(text)); };
    const auto parts = Split(text, '@');
    if (parts.size() != 2) throw fail("invalid openID ");
    OpenID id;
    // An unknown feature name is no error; it becomes NULL_VAL, and the caller has to check for
    // that.
    id.Feature = ParseContOpenFeat(parts[0]).value_or(ContOpenFeat::NULL_VAL);
    const auto inst = Split(parts[1], '#');
    if (inst.size() > 2) throw fail("invalid openID ");
    if (inst[0].empty()) throw fail("invalid instID in openID ");
    id.InstID = std::string(inst[0]);
    if (inst.size() == 2) {
        // A 32-bit decimal integer, an optional sign first and nothing after it.
        std::string_view digits = inst[1];
        // std::from_chars takes a minus sign but no plus, so the plus is removed first: "+5" reads
        // as 5. "5x" fails because the end is not reached, 3000000000 because it exceeds 32 bits.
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
        // A "meta" that is absent or not an object is passed over, and the hash keeps its default.
        if (const auto m = json.Find("meta"); m && m->GetKind() == Kind::Object) {
            ZR::JsonLayer::ReadMember(*m, "hash", doc->meta.hash);
        }
        ReadRecords(json, "ContOpen", doc->ContOpen);
        // The document's rows get their timed-dungeon type too: left at INCIDENT (0), an
        // opera's assault, abyss, nightmare or eclipse opening would be taken for the incident's.
        for (auto& c : doc->ContOpen) c->ParseTDType();
        ReadRecords(json, "MsgCont", doc->MsgCont);
        std::vector<std::shared_ptr<JsonObject::PlayServer>> playServers;
        ReadRecords(json, "PlayServer", playServers);
        // The document holds play servers by value while ReadRecords makes shared records, so each
        // one is moved out of its temporary.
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
        // If an id occurs twice, the later message replaces the earlier one. Code that changes the
        // MsgCont list must reset the index, or lookups keep answering from the old list.
        for (const auto& m : MsgCont) (*msgIndex_)[m->id] = m;
    }
    auto it = msgIndex_->find(id);
    return it == msgIndex_->end() ? nullptr : it->second;
}

void GameOperaSO::CleanUpTests(bool isServerModeTest) {
    const auto instID = [](const JsonObject::ContOpen& c) -> std::string_view { return c.instID; };
    const auto msgID = [](const JsonObject::MsgCont& m) -> std::string_view { return m.id; };
    // RemoveIf takes a plain function pointer, so these tests must not capture anything.
    const auto isTest = +[](std::string_view s) { return StartsWithNoCase(s, "test"); };
    const auto isBot = +[](std::string_view s) { return StartsWithNoCase(s, "clibot"); };
    if (!isServerModeTest) {
        RemoveIf(ContOpen, instID, isTest);
        RemoveIf(MsgCont, msgID, isTest);
    }
    // Rows with the bot prefix go in both modes, unlike the test rows above, which stay in test
    // mode.
    RemoveIf(ContOpen, instID, isBot);
    RemoveIf(MsgCont, msgID, isBot);
    msgIndex_.reset();
}

void GameOperaSO::CleanUpServerOnly() {
    // Only ContOpen rows change here, so the message index need not be reset.
    ContOpen.erase(std::remove_if(ContOpen.begin(), ContOpen.end(), [](const auto& c) { return c->feature == "ArenaLoopBot"; }),
                   ContOpen.end());
}

void RegisterGameOperaRecords(GameData::RecordRegistry& registry) { RegisterContOpenRecords(registry); }

ZR::Backend::OperaDocReader GameOperaReader() {
    return [](std::string_view text, bool isServerModeTest, const std::string& hash) -> std::shared_ptr<const ZR::Backend::IOperaDocument> {
        // An exception from parsing is not caught here: the caller gets a ZRException rather than
        // a half-read document.
        auto doc = GameOperaSO::FromJsonText(text);
        doc->CleanUpTests(isServerModeTest);
        doc->CleanUpServerOnly();
        doc->CleanUpNulls();
        // Set after parsing, so the document carries the hash it was requested under, whatever its
        // own "meta" says.
        doc->meta.hash = hash;
        return doc;
    };
}

}  // namespace ZR::GameOpera::JsonObject

// The JSON readers and writers of the records of GameOpera.h.
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::LocalText)
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::MsgCont)
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::PlayServer)
