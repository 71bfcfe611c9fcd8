/*
 * Converts between chat payloads and the bytes on the wire: a two-byte length, low byte first,
 * then UTF-8 text of the form channel/command or channel/command:message. Received bytes go
 * through FrameBuffer::Feed, which cuts out whole frames and hands each to FromBytesLengthPrefixed
 * and from there to Parse. For sending, ToBytesLengPrefixed puts the length before the result of
 * ToString. The Message types translate the message part to and from JSON, and ParseDateTime reads
 * the date text a chat message carries.
 */
#include "game/backend/chat/TcpFormat.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <ctime>

#include "game/base/ZRException.h"

namespace Q407::Backend::Chat::TcpFormat {
namespace {

using Json = nlohmann::ordered_json;

// A missing key or a null leaves the field at its default. A value that is not a string makes get
// throw a JSON type error.
void ReadText(const Json& json, const char* key, std::string& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field = it->get<std::string>();
}

// Without this check an array or a number would pass as a message with no fields, since find() on
// a non-object just returns end(). It throws the library's own exception type, so one catch in
// ChatManager::Handle covers this and a wrongly typed field. Returning the argument lets it wrap
// the first read.
const Json& RequireObject(const Json& json) {
    if (!json.is_object()) {
        throw Json::type_error::create(302, "type must be object, but is " + std::string(json.type_name()), &json);
    }
    return json;
}

// Decodes one code point at text[pos]; false when the bytes there are not UTF-8.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& out) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller guarantees pos < text.size(). pos moves only on success, past the whole code
    // point.
    unsigned char lead = byte(pos);
    size_t length;
    char32_t cp;
    // The lead byte's high bits give the sequence length and its low bits the first part of the
    // value. A continuation byte in lead position matches no branch and is refused.
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return false;
    }
    if (text.size() - pos < length) return false;
    // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives 0xE9.
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Indexed by sequence length, so the first two entries are never used. A value below the
    // minimum was written in more bytes than it needs, as C0 AF for 0x2F, and is refused along
    // with surrogates and values above 0x10FFFF.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out = cp;
    pos += length;
    return true;
}

// Takes a code point, not a byte, because the spaces from 0x1680 up, such as 0x3000, need several
// bytes in UTF-8.
bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Empty text counts as blank; text that is not UTF-8 does not.
bool IsBlank(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        if (!DecodeUtf8(text, pos, c)) return false;
        if (!IsSpace(c)) return false;
    }
    return true;
}

[[noreturn]] void ParseFailure(std::string_view what) {
    throw ZRException(std::string(Payload::TypeName) + ".Parse: " + std::string(what));
}

// A small cursor over a date text.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool End() const { return pos >= text.size(); }
    // The '\0' at the end matches no character the parser asks for, so Eat and the separator tests
    // need no end check of their own.
    char Peek() const { return End() ? '\0' : text[pos]; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    void SkipSpaces() {
        while (!End() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    // 1..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        // Stops after maxDigits and leaves further digits for the next read. On failure out is
        // untouched, but the digits already read stay consumed, so callers give up instead of
        // trying another form.
        int n = 0, value = 0;
        while (n < maxDigits && !End() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (n < minDigits) return false;
        out = value;
        return true;
    }
};

bool ValidDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days;
}

}  // namespace

namespace Message {

Json Login::ToJson() const { return Json{{"userId", userId}, {"sesKey", sesKey}}; }

Login Login::FromJson(const Json& json) {
    Login login;
    ReadText(RequireObject(json), "userId", login.userId);
    ReadText(json, "sesKey", login.sesKey);
    return login;
}

Json ChatMessage::ToJson() const {
    return Json{{"guid", guid}, {"userID", userID}, {"msg", msg}, {"date", date}};
}

ChatMessage ChatMessage::FromJson(const Json& json) {
    ChatMessage message;
    ReadText(RequireObject(json), "guid", message.guid);
    ReadText(json, "userID", message.userID);
    ReadText(json, "msg", message.msg);
    ReadText(json, "date", message.date);
    return message;
}

std::chrono::system_clock::time_point ChatMessage::Date() const {
    // The result is kept so that a date that cannot be read gives the same time on every call;
    // otherwise the fallback to now would move with each one.
    if (!readDate_) readDate_ = ParseDateTime(date).value_or(std::chrono::system_clock::now());
    return *readDate_;
}

Json JoinChannel::ToJson() const { return Json{{"channel", channel}, {"userId", userId}}; }

JoinChannel JoinChannel::FromJson(const Json& json) {
    JoinChannel join;
    ReadText(RequireObject(json), "channel", join.channel);
    ReadText(json, "userId", join.userId);
    return join;
}

}  // namespace Message

std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text) {
    Cursor in{text};
    in.SkipSpaces();
    int year = 0, month = 0, day = 0;
    // Year first (2024-05-01, 2024/05/01) or month first (05/01/2024).
    int first;
    size_t start = in.pos;
    if (!in.Number(1, 4, first)) return std::nullopt;
    // The number of digits decides the form: exactly four make it a year, fewer a month.
    // 05/01/2024 is therefore May 1.
    if (in.pos - start == 4) {
        year = first;
        char sep = in.Peek();
        if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
        ++in.pos;
        // Both separators must be the same, so 2024-05/01 is refused.
        if (!in.Number(1, 2, month) || !in.Eat(sep) || !in.Number(1, 2, day)) return std::nullopt;
    } else {
        month = first;
        if (!in.Eat('/') || !in.Number(1, 2, day) || !in.Eat('/') || !in.Number(4, 4, year)) return std::nullopt;
    }
    if (!ValidDate(year, month, day)) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    double fraction = 0.0;
    bool hasZone = false;
    int zoneMinutes = 0;
    // A 'T' promises a time, so text ending right after it fails. After a space the time may be
    // missing, and the date then means midnight.
    bool timeMark = in.Peek() == 'T';
    if (timeMark || in.Peek() == ' ') {
        ++in.pos;
        in.SkipSpaces();
    }
    if (timeMark || !in.End()) {
        if (!in.Number(1, 2, hour) || !in.Eat(':') || !in.Number(2, 2, minute)) return std::nullopt;
        if (in.Eat(':')) {
            if (!in.Number(2, 2, second)) return std::nullopt;
            if (in.Eat('.') || in.Eat(',')) {
                // Each digit counts a tenth of the one before: .25 gives 2 * 0.1 + 5 * 0.01 =
                // 0.25. A point or comma without digits is refused.
                double scale = 0.1;
                size_t digits = 0;
                while (!in.End() && std::isdigit(static_cast<unsigned char>(in.Peek()))) {
                    fraction += (in.Peek() - '0') * scale;
                    scale /= 10;
                    ++in.pos;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        in.SkipSpaces();
        // A 12-hour clock.
        auto upper = [&](size_t i) { return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))); };
        if (in.text.size() - in.pos >= 2 && upper(in.pos + 1) == 'M' && (upper(in.pos) == 'A' || upper(in.pos) == 'P')) {
            if (hour < 1 || hour > 12) return std::nullopt;
            bool pm = upper(in.pos) == 'P';
            // The remainder turns 12 into 0 before the afternoon half is added: 12 AM gives 0, 12
            // PM gives 12 and 3 PM gives 15.
            hour = hour % 12 + (pm ? 12 : 0);
            in.pos += 2;
            in.SkipSpaces();
        }
        if (in.Eat('Z') || in.Eat('z')) {
            hasZone = true;
        } else if (in.Peek() == '+' || in.Peek() == '-') {
            int sign = in.Peek() == '-' ? -1 : 1;
            ++in.pos;
            int zh = 0, zm = 0;
            // The colon and the minutes are optional: +05, +0530 and +05:30 are all read, the last
            // two as 330 minutes.
            if (!in.Number(2, 2, zh)) return std::nullopt;
            in.Eat(':');
            if (!in.End() && std::isdigit(static_cast<unsigned char>(in.Peek())) && !in.Number(2, 2, zm)) return std::nullopt;
            if (zh > 14 || zm > 59) return std::nullopt;
            hasZone = true;
            zoneMinutes = sign * (zh * 60 + zm);
        }
        // Second 60 is let through for leap seconds; the conversion below carries it into the next
        // minute.
        if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    }
    in.SkipSpaces();
    if (!in.End()) return std::nullopt;

    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    std::time_t seconds;
    if (hasZone) {
        // The offset is subtracted to reach UTC: 12:00+05:30 becomes 06:30.
        seconds = timegm(&tm) - static_cast<std::time_t>(zoneMinutes) * 60;
    } else {
        // Text without a zone is taken as local time. The -1 lets mktime work out daylight saving;
        // the zero from tm{} would claim standard time and shift summer dates by the difference.
        tm.tm_isdst = -1;
        seconds = std::mktime(&tm);
    }
    // A year the clock cannot hold (its nanoseconds reach only about 292 years from 1970) is no
    // date of a chat message; converting it would overflow.
    constexpr auto kLimit = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()).count() - 1;
    if (seconds > kLimit || seconds < -kLimit) return std::nullopt;
    auto point = std::chrono::system_clock::from_time_t(seconds);
    // kLimit stops one second short of the clock's range, which leaves room for this fraction.
    return point + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(fraction));
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        if (!DecodeUtf8(text, pos, c)) return false;
    }
    return true;
}

// The parts are stored unchecked. To survive a round trip the channel must hold no '/' and the
// command no ':', since Parse splits at the first of each.
Payload::Payload(std::string channel, std::string command, std::optional<std::string> message)
    : channel_(std::move(channel)), command_(std::move(command)), message_(std::move(message)) {}

// The replace handler writes a replacement character for bytes that are not UTF-8, where the
// default would throw. Other non-ASCII characters are written as they are.
Payload::Payload(std::string channel, std::string command, const Message::Base& message)
    : channel_(std::move(channel)), command_(std::move(command)),
      message_(message.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace)) {}

std::string Payload::ToString() const {
    std::string text = channel_ + "/" + command_;
    // An empty message loses its colon too, because Parse refuses a colon with nothing after it.
    if (message_ && !message_->empty()) text += ":" + *message_;
    return text;
}

std::vector<uint8_t> Payload::ToBytesLengPrefixed() const {
    std::string text = ToString();
    // The length must fit the two bytes written below, so MaxTextBytes may not exceed 65535. A
    // text of 300 bytes (0x012C) starts with 2C 01.
    if (text.size() > MaxTextBytes) {
        throw ZRException(std::string(TypeName) + ": payload of " + std::to_string(text.size()) +
                          " bytes is longer than a frame can carry");
    }
    std::vector<uint8_t> frame(text.size() + 2);
    frame[0] = static_cast<uint8_t>(text.size() & 0xFF);
    frame[1] = static_cast<uint8_t>((text.size() >> 8) & 0xFF);
    std::copy(text.begin(), text.end(), frame.begin() + 2);
    return frame;
}

std::optional<Payload> Payload::FromBytesLengthPrefixed(const uint8_t* bytes, size_t size) {
    if (size < 2) throw ZRException(std::string(TypeName) + ": frame without its length");
    size_t length = static_cast<size_t>(bytes[0]) | (static_cast<size_t>(bytes[1]) << 8);
    // The subtraction cannot wrap, because size is at least 2 here. Bytes beyond the stated length
    // are ignored.
    if (size - 2 < length) throw ZRException(std::string(TypeName) + ": frame shorter than its length");
    std::string_view text(reinterpret_cast<const char*>(bytes + 2), length);
    if (!IsValidUtf8(text)) throw ZRException(std::string(TypeName) + ": payload is not UTF-8");
    return Parse(text);
}

std::optional<Payload> Payload::Parse(std::string_view text) {
    if (text.empty() || IsBlank(text)) ParseFailure("payload empty");
    size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0) ParseFailure("payload[" + std::string(text) + "] has no Channel");
    std::string channel(text.substr(0, slash));
    std::string_view rest = text.substr(slash + 1);
    // A channel with nothing after the slash is neither a payload nor an error: the caller gets
    // nullopt and Feed skips it without reporting a drop.
    if (rest.empty()) return std::nullopt;
    // Only the first colon separates, so the colons inside a JSON message stay in it.
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return Payload(std::move(channel), std::string(rest));
    if (colon == 0) ParseFailure("Command empty in payload[" + std::string(text) + "]");
    std::string_view message = rest.substr(colon + 1);
    if (message.empty() || IsBlank(message)) ParseFailure("Message empty in payload[" + std::string(text) + "]");
    return Payload(std::move(channel), std::string(rest.substr(0, colon)), std::string(message));
}

std::vector<Payload> FrameBuffer::Feed(const uint8_t* data, size_t size, const DropSink& onDropped) {
    std::vector<Payload> payloads;
    bytes_.insert(bytes_.end(), data, data + size);
    size_t pos = 0;
    while (bytes_.size() - pos >= 2) {
        size_t length = static_cast<size_t>(bytes_[pos]) | (static_cast<size_t>(bytes_[pos + 1]) << 8);
        // An incomplete frame waits for the next call: 7 bytes arriving as 4 and then 3 give
        // nothing the first time and one payload the second.
        if (bytes_.size() - pos < length + 2) break;
        try {
            if (auto payload = Payload::FromBytesLengthPrefixed(bytes_.data() + pos, length + 2)) {
                payloads.push_back(std::move(*payload));
            }
        } catch (const ZRException& e) {
            if (onDropped) onDropped(e.what());
        }
        // Runs for refused frames as well. Their length is still known, so skipping them keeps the
        // next read at the start of a frame.
        pos += length + 2;
    }
    // Erasing once after the loop moves the remaining bytes a single time, however many frames
    // were read. What remains is always less than one whole frame.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
    return payloads;
}

}  // namespace Q407::Backend::Chat::TcpFormat
