/*
 * Implements small operations over World component records: the mail state test, mail type
 * parsing, placeholder formatting, a typed view of an effect's data and the buff level queries.
 * Storing a server mail ties the message helpers together: its texts are looked up and formatted,
 * its type is parsed, and the result goes to the entity in one call. Nothing here keeps state
 * between calls.
 */
#include "game/contexts/world/WorldComponentOps.h"

#include <charconv>
#include <memory>
#include <utility>

#include "contexts/WorldEntity.h"
#include "game/base/ZRException.h"
#include "game/contexts/ContextRecords.h"

namespace World {

// A time of exactly 0 stands for an action that has not happened, so one nonzero time is enough.
bool MsgMgr::UserActioned(const MsgStateComponent& state) { return state.RcvTime != 0.0 || state.DelTime != 0.0; }

Message::MsgType Message::ParseMsgType(const std::string& text) {
    if (text == "mailto1") return MsgType::mailto1;
    if (text == "mailnoti") return MsgType::mailnoti;
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "1x" stops before the end and fails. The number is not
    // checked against the named kinds, so "7" gives a MsgType of 7.
    if (first != last && error == std::errc() && end == last) return static_cast<MsgType>(value);
    throw NotImplementedException("MsgType " + text);
}

std::string Message::FormatIndexed(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw ZRException("unmatched '}' in \"" + format + "\"");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // With the arguments "Gem" and "5", "{0} x{1}" becomes "Gem x5"; "{}" and "{a}" fail below
        // because no full number is read.
        std::size_t close = format.find('}', i);
        if (close == std::string::npos) throw ZRException("unmatched '{' in \"" + format + "\"");
        std::size_t index = 0;
        const char* first = format.data() + i + 1;
        const char* last = format.data() + close;
        auto [end, error] = std::from_chars(first, last, index);
        if (first == last || error != std::errc() || end != last) {
            throw ZRException("bad placeholder in \"" + format + "\"");
        }
        if (index >= args.size()) throw ZRException("no argument " + std::to_string(index));
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace World

const GameData::JsonObject::PassiveEffect_STAT* World::PassiveEffect::GetAsPassiveEffect_STAT(
    const DataComponent& effect) {
    return dynamic_cast<const GameData::JsonObject::PassiveEffect_STAT*>(effect.Data);
}

namespace World {

int32_t InfiDgn::GetBuffLevel(const AbyssBuffComponent& buffs, const std::string& spe) {
    if (!buffs.Buffs) return 0;
    for (const auto& buff : *buffs.Buffs) {
        if (buff.spe == spe) return buff.level;
    }
    return 0;
}

int32_t InfiDgn::GetBuffTotalLevel(const AbyssBuffComponent& buffs) {
    if (!buffs.Buffs) return 0;
    int64_t total = 0;
    // Adding in 64 bits keeps the sum itself from overflowing int32_t; it is narrowed once, on
    // return.
    for (const auto& buff : *buffs.Buffs) total += buff.level;
    return static_cast<int32_t>(total);
}

void Message::ReplaceFromMessage(WorldEntity& e, ZR::Res::Message& message,
                                 const std::function<std::string(const std::string&)>& text) {
    for (std::string& arg : message.cont.titleArgs) arg = text(arg);
    for (std::string& arg : message.cont.bodyArgs) arg = text(arg);
    std::string title = text(message.cont.title);
    std::string body = text(message.cont.body);
    try {
        title = FormatIndexed(title, message.cont.titleArgs);
        body = FormatIndexed(body, message.cont.bodyArgs);
    } catch (const ZRException&) {
        // Keep what was reached: an unformatted title leaves the body unformatted too.
    }
    // Parsing before the store means an unknown type leaves the entity untouched, although the
    // arguments in the record are already replaced by then.
    MsgType type = ParseMsgType(message.type);
    e.ReplaceWorldMessageValue(type, message.from.icon, message.from.type, message.from.id, message.to.rcvGameUserID,
                               std::make_shared<ContextRecord::MessageValuables>(message.cont.valuables),
                               std::move(title), std::move(body), message.startT, message.expireT, message.noRcvAll);
}

}  // namespace World
