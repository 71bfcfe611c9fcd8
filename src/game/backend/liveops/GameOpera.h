#pragma once
// The live-operations ("opera") document of one hash and its records: content openings with
// their fixed and looped schedules, mails to every player, play servers and chat servers.
// Content-opening records are shared: the entities and screens that follow an opening keep the
// record alive after a newer document of the same hash has replaced this one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/backend/LiveOpsDocs.h"
#include "game/backend/liveops/ChatServer.h"
#include "game/base/types/IMessage.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/base/types/Valu.h"

namespace GameData {
class RecordRegistry;
}

namespace ZR::GameOpera::JsonObject {

struct LocalText {
    std::string lc;
    std::string text;
    ZR_JSON_FIELDS(LocalText, lc, text)
};

class MsgCont final : public ZR::IMessage {
public:
    std::string id;

    std::string GetTitle(const std::string& langCode) const { return Localised(titleLocal, title, langCode); }
    std::string GetBody(const std::string& langCode) const { return Localised(bodyLocal, body, langCode); }
    std::string GetImageURL(const std::string& langCode) const { return Localised(imageURLLocal, imageURL, langCode); }
    std::string GetLinkURL(const std::string& langCode) const { return Localised(linkURLLocal, linkURL, langCode); }

    std::string GetMessageFromType() const override { return "SYSTEM"; }
    std::string GetMessageTitle(const std::string& langCode) const override { return GetTitle(langCode); }
    std::string GetMessageBody(const std::string& langCode) const override { return GetBody(langCode); }
    std::string GetMessageImageURL(const std::string& langCode) const override { return GetImageURL(langCode); }
    std::string GetMessageLinkURL(const std::string& langCode) const override { return GetLinkURL(langCode); }
    bool HasMessageValu() const override { return arrValus && !arrValus->empty(); }
    const ZR::Types::Valu::ValuList& GetMessageValus() const override;
    bool IsMessageNoRcvAll() const override { return false; }

    ZR_JSON_FIELDS(MsgCont, id, title, body, imageURL, linkURL, titleLocal, bodyLocal, imageURLLocal, linkURLLocal,
                   arrValus, context)

protected:
    // The variant of the language when there is one with a text, else the default.
    static std::string Localised(const std::optional<std::vector<LocalText>>& local, const std::string& fallback,
                                 const std::string& langCode);

    std::string title, body, imageURL, linkURL;
    // Absent lists stay none: an absent list and one without the language both fall back.
    std::optional<std::vector<LocalText>> titleLocal, bodyLocal, imageURLLocal, linkURLLocal;
    std::optional<ZR::Types::Valu::ValuList> arrValus;
    std::string context;
};

struct PlayServer {
    int32_t serverNo = 0;
    std::string serverID;
    bool open = false;
    bool recommended = false;
    bool primary = false;
    ZR_JSON_FIELDS(PlayServer, serverNo, serverID, open, recommended, primary)
};

// One occurrence of a content opening; made by the queries, never stored in a document.
struct ContOpenInst {
    std::shared_ptr<const ContOpen> oContOpen;
    int32_t loopIdx = -1;  // -1: the fixed schedule
    std::string openID;
    double prT = 0;
    double stT = 0;
    double edT = 0;
    double poT = 0;

    ContOpenInst() = default;
    ContOpenInst(std::shared_ptr<const ContOpen> record, int32_t loopIdx, std::string openID, double prT, double stT,
                 double edT, double poT);

    double GetTimeLeft(double currTime) const { return edT - currTime > 0 ? edT - currTime : 0; }
    bool InBetweenStartEnd(double currTime) const { return stT <= currTime && currTime <= edT; }
};

// A parsed open id: "<feature>@<instID>" or "<feature>@<instID>#<n>".
struct OpenID {
    ContOpenFeat Feature = ContOpenFeat::NULL_VAL;
    std::string InstID;
    int32_t LoopIdx = -1;  // the number after "#" as written (1 for the first occurrence); -1 without

    // Throws ZRException "invalid openID ", "invalid instID in openID " or "invalid loopIdx
    // in openID " followed by the text. A feature that names no member parses as NULL_VAL.
    static OpenID ParseOpenID(std::string_view text);
};

struct Meta {
    std::string hash;
};

class GameOperaSO final : public ZR::Backend::IOperaDocument {
public:
    Meta meta;
    std::vector<std::shared_ptr<JsonObject::ContOpen>> ContOpen;
    std::vector<std::shared_ptr<JsonObject::MsgCont>> MsgCont;
    std::vector<JsonObject::PlayServer> PlayServer;
    std::vector<std::shared_ptr<const JsonObject::ChatServer>> ChatServer;

    // Fills a document from its JSON text; throws ZRException when the text is not a JSON
    // object or a field holds a value of another kind. Content-opening rows get their
    // timed-dungeon type like game-data rows.
    static std::shared_ptr<GameOperaSO> FromJsonText(std::string_view text);

    const std::string& Hash() const override { return meta.hash; }

    // The mail content of the id; the index is built on the first call (a later entry of the
    // same id wins).
    std::shared_ptr<const JsonObject::MsgCont> GetMsgCont(const std::string& id) const;

    // Outside test modes drops the rows whose id begins with "test" (any case); in every mode
    // drops those beginning with "clibot". Order is kept.
    void CleanUpTests(bool isServerModeTest);
    // Drops the openings of the server-only feature "ArenaLoopBot".
    void CleanUpServerOnly();
    void CleanUpNulls() {}

private:
    mutable std::optional<std::unordered_map<std::string, std::shared_ptr<const JsonObject::MsgCont>>> msgIndex_;
};

// Adds the content-opening record type to a game-data registry (the default registry has it).
void RegisterGameOperaRecords(GameData::RecordRegistry& registry);

// The reader the game-server client uses to take opera documents as GameOperaSO: parsed,
// cleaned and stamped with the hash they arrived under.
ZR::Backend::OperaDocReader GameOperaReader();

// The opera document behind the game-server client's interface, none for another kind.
inline const GameOperaSO* AsGameOpera(const ZR::Backend::IOperaDocument* doc) {
    return dynamic_cast<const GameOperaSO*>(doc);
}

}  // namespace ZR::GameOpera::JsonObject
