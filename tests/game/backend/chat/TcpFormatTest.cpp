/*
 * Checks the chat wire format in both directions: text of the form channel/command:message is
 * parsed and written, put behind a two-byte length, cut out of a byte stream again, and its JSON
 * records and dates are read. The stream test builds its frames by hand instead of through
 * Payload, so a mistake in the writer cannot hide the same mistake in the reader. The tests share
 * no state, so their order does not matter.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "game/backend/chat/TcpFormat.h"
#include "game/base/ZRException.h"

namespace {
using namespace Q407::Backend::Chat::TcpFormat;


// Frames text without going through Payload, so a test can send what Payload::Parse rejects. The
// length has only two bytes: text over 65535 bytes would have its length cut without notice.
std::vector<uint8_t> RawFrame(const std::string& text) {
    // Sized up front and filled in place: growing a two-byte vector by insert makes GCC 12 at
    // -O2 and above report a false -Warray-bounds in the inlined copy.
    std::vector<uint8_t> bytes(2 + text.size());
    // Low byte first: the 10 bytes of "c/chat:one" give 0x0A and then 0x00.
    bytes[0] = static_cast<uint8_t>(text.size() & 0xFF);
    bytes[1] = static_cast<uint8_t>(text.size() >> 8);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

// A row with an error text is checked for that failure alone, so its other expectations are never
// looked at and stay empty.
struct ParseCase {
    std::string text;
    std::optional<std::string> channel, command, message;  // no channel: no payload
    std::string error;                                      // failure text after "...Payload.Parse: "
};

// The first slash ends the channel and the first colon after it ends the command. Later ones
// belong to the message, which is why the JSON of the first row holds "a/b:c" and a time with
// colons.
TEST(ChatPayloadParse, Table) {
    const std::string json = R"({"guid":"g1","userID":"u:1","msg":"a/b:c","date":"2024-01-02 03:04:05"})";
    const std::vector<ParseCase> cases = {
        {"lang_en_1/chat:" + json, "lang_en_1", "chat", json, ""},
        {"_/login-ack", "_", "login-ack", std::nullopt, ""},
        {"_/join-ack:server_3", "_", "join-ack", "server_3", ""},
        {"my chan/cmd x:msg", "my chan", "cmd x", "msg", ""},  // blanks are kept, nothing trimmed
        {"chan/", std::nullopt, std::nullopt, std::nullopt, ""},
        {"", {}, {}, {}, "payload empty"},
        {" \t ", {}, {}, {}, "payload empty"},
        {"/chat:x", {}, {}, {}, "payload[/chat:x] has no Channel"},
        {"no slash", {}, {}, {}, "payload[no slash] has no Channel"},
        {"chan/:msg", {}, {}, {}, "Command empty in payload[chan/:msg]"},
        {"chan/chat:", {}, {}, {}, "Message empty in payload[chan/chat:]"},
        {"chan/chat:   ", {}, {}, {}, "Message empty in payload[chan/chat:   ]"},
        {"chan/chat:\xE3\x80\x80", {}, {}, {}, "Message empty in payload[chan/chat:\xE3\x80\x80]"},  // ideographic space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.error.empty()) {
            try {
                Payload::Parse(c.text);
                // Reached only if Parse did not throw; without it a missing failure would pass
                // unseen.
                ADD_FAILURE() << "no failure";
            } catch (const ZRException& e) {
                EXPECT_EQ(std::string("Q407.Backend.Chat.TcpFormat.Payload.Parse: ") + c.error, e.what());
            }
            continue;
        }
        auto payload = Payload::Parse(c.text);
        // Must stop the test on a mismatch, since the lines below read through both optionals.
        ASSERT_EQ(c.channel.has_value(), payload.has_value());
        if (!payload) continue;
        EXPECT_EQ(*c.channel, payload->Channel());
        EXPECT_EQ(*c.command, payload->Command());
        // Compares the optionals themselves, so a message that is absent, as in "_/login-ack", is
        // told apart from an empty one.
        EXPECT_EQ(c.message, payload->Message());
    }
}

TEST(ChatPayloadWrite, TextAndFrame) {
    // An empty message is written without its colon. With the colon the text would be refused on
    // reading, as "chan/chat:" is above.
    EXPECT_EQ("_/login-ack", Payload("_", "login-ack", std::string()).ToString());
    // Blanks are written unchanged but count as empty on reading, so this payload does not survive
    // the round trip.
    EXPECT_EQ("c/chat:  ", Payload("c", "chat", std::string("  ")).ToString());
    EXPECT_THROW(Payload::Parse(Payload("c", "chat", std::string("  ")).ToString()), ZRException);

    Message::Login login("42", "secret");
    EXPECT_EQ(R"(_/login:{"userId":"42","sesKey":"secret"})", Payload("_", "login", login).ToString());
    // A chat message made from its text alone still writes all four fields, the unset ones as
    // empty strings.
    EXPECT_EQ(R"(c/chat:{"guid":"","userID":"","msg":"hi","date":""})", Payload("c", "chat", Message::ChatMessage("hi")).ToString());

    // 300 bytes of text: length 0x012C, least significant byte first.
    std::string text = "c/m:" + std::string(296, 'x');
    auto frame = Payload("c", "m", std::string(296, 'x')).ToBytesLengPrefixed();
    // "c/m:" is 4 bytes, so the text has 4 + 296 = 300; the frame adds the two length bytes, which
    // the length itself does not count.
    ASSERT_EQ(302u, frame.size());
    EXPECT_EQ(0x2C, frame[0]);
    EXPECT_EQ(0x01, frame[1]);
    EXPECT_EQ(text, std::string(frame.begin() + 2, frame.end()));

    // The length counts bytes, not characters.
    auto multi = Payload("c", "m", std::string("\xED\x95\x9C")).ToBytesLengPrefixed();  // one Hangul syllable
    // 4 bytes of "c/m:" and 3 of the syllable; counting characters would give 5.
    EXPECT_EQ(7, multi[0]);

    // 65535 is the most two bytes can hold. One byte more has to fail, because 65536 cut to 16
    // bits would be sent as length 0.
    EXPECT_NO_THROW(Payload("c", "m", std::string(65535 - 4, 'x')).ToBytesLengPrefixed());
    EXPECT_THROW(Payload("c", "m", std::string(65535 - 3, 'x')).ToBytesLengPrefixed(), ZRException);
}

// Unknown fields are ignored and missing ones read as empty, but a wrong type fails. Parse keeps
// the message as plain text, so broken JSON only comes to light in GetMessage.
TEST(ChatPayloadRead, MessageRecords) {
    auto payload = Payload::Parse(R"(c/chat:{"guid":"g","userID":"u","msg":"m:/","date":"d","extra":1})");
    auto message = payload->GetMessage<Message::ChatMessage>();
    EXPECT_EQ("g", message.guid);
    EXPECT_EQ("u", message.userID);
    EXPECT_EQ("m:/", message.msg);
    EXPECT_EQ("d", message.date);
    EXPECT_EQ("", Payload::Parse(R"(c/chat:{"msg":"m"})")->GetMessage<Message::ChatMessage>().guid);
    EXPECT_THROW(Payload::Parse("c/chat:[1,2]")->GetMessage<Message::ChatMessage>(), nlohmann::ordered_json::exception);
    EXPECT_THROW(Payload::Parse("c/chat:not json")->GetMessage<Message::ChatMessage>(), nlohmann::ordered_json::exception);
    EXPECT_THROW(Payload::Parse(R"(c/chat:{"msg":5})")->GetMessage<Message::ChatMessage>(), nlohmann::ordered_json::exception);
}

// One buffer serves the whole test, so bytes left over from one step would spoil the next; the
// checks for zero buffered bytes guard against that.
TEST(ChatFrameBuffer, SplitMergedAndBadFrames) {
    FrameBuffer buffer;
    auto a = RawFrame("c/chat:one"), b = RawFrame("_/login-ack");
    std::vector<uint8_t> both = a;
    both.insert(both.end(), b.begin(), b.end());

    auto payloads = buffer.Feed(both.data(), both.size());
    ASSERT_EQ(2u, payloads.size());
    EXPECT_EQ("one", payloads[0].Message());
    EXPECT_EQ("login-ack", payloads[1].Command());

    // One frame over three reads, the first ending after the first length byte.
    EXPECT_TRUE(buffer.Feed(a.data(), 1).empty());
    // The length is now complete, but only 3 of the 10 text bytes have come, so there is still
    // nothing to hand out.
    EXPECT_TRUE(buffer.Feed(a.data() + 1, 4).empty());
    payloads = buffer.Feed(a.data() + 5, a.size() - 5);
    ASSERT_EQ(1u, payloads.size());
    EXPECT_EQ("one", payloads[0].Message());
    EXPECT_EQ(0u, buffer.BufferedBytes());

    // Frames that give nothing or fail are consumed; the frames behind them still arrive.
    std::vector<std::string> dropped;
    std::vector<uint8_t> stream;
    for (const std::string& text : {std::string("chan/"), std::string("/bad"), std::string("c/\xC3\x28"), std::string(),
                                    std::string("c/chat:two")}) {
        auto f = RawFrame(text);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // The reason for a failed frame goes to this callback rather than out of Feed as an exception,
    // which would cost the good frame at the end.
    payloads = buffer.Feed(stream.data(), stream.size(), [&](const std::string& why) { dropped.push_back(why); });
    ASSERT_EQ(1u, payloads.size());
    EXPECT_EQ("two", payloads[0].Message());
    EXPECT_EQ(3u, dropped.size());  // no channel, not UTF-8, empty; "chan/" drops silently
    EXPECT_EQ(0u, buffer.BufferedBytes());

    // The largest length waits for all its bytes rather than reading anything early.
    std::vector<uint8_t> big{0xFF, 0xFF, 'c', '/'};
    EXPECT_TRUE(buffer.Feed(big.data(), big.size()).empty());
    // The two length bytes stay buffered along with the text until the frame is whole.
    EXPECT_EQ(4u, buffer.BufferedBytes());
    // Clear has to drop a half-received frame, or the next bytes would be taken as the rest of its
    // 65535.
    buffer.Clear();
    EXPECT_EQ(0u, buffer.BufferedBytes());
}

TEST(ChatUtf8, Validation) {
    EXPECT_TRUE(IsValidUtf8("plain \xED\x95\x9C \xF0\x9F\x98\x80"));
    // In order: a lead byte without its continuation, an overlong form, a surrogate, a value above
    // U+10FFFF, a sequence cut short, and a byte UTF-8 never uses.
    for (const char* bad : {"\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}

TEST(ChatMessageDate, CommonFormsAndFallback) {
    using namespace std::chrono;
    auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so May 2024 is 124 and 4.
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        return system_clock::from_time_t(timegm(&tm));
    };
    // Text without a zone is read as local time, so its expected value goes through mktime; the
    // test then holds in whatever zone it runs.
    auto local = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        // Lets mktime work out daylight saving itself; 0 would put the result an hour off where
        // May has summer time.
        tm.tm_isdst = -1;
        return system_clock::from_time_t(std::mktime(&tm));
    };
    struct Case {
        const char* text;
        system_clock::time_point expected;
    };
    const std::vector<Case> cases = {
        {"2024-05-01T10:20:30Z", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01T19:20:30+09:00", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01 10:20:30", local(2024, 5, 1, 10, 20, 30)},
        {"2024/05/01 10:20", local(2024, 5, 1, 10, 20, 0)},
        {"05/01/2024 10:20:30 PM", local(2024, 5, 1, 22, 20, 30)},
        {"5/1/2024 12:00:00 AM", local(2024, 5, 1, 0, 0, 0)},
        {"2024-05-01", local(2024, 5, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto parsed = ParseDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(floor<seconds>(c.expected), floor<seconds>(*parsed)) << c.text;
    }
    EXPECT_EQ(milliseconds(500), floor<milliseconds>(*ParseDateTime("2024-05-01T10:20:30.5Z") - utc(2024, 5, 1, 10, 20, 30)));
    // Years the clock cannot hold are refused too (found by the chat frame fuzz target).
    for (const char* bad : {"", "yesterday", "2024-13-01", "2023-02-29", "2024-05-01T25:00", "2024-05-01 10:20 junk",
                            "9006-01-03", "0001-01-01T00:00Z"}) {
        // 2023 is no leap year, so its February 29 is refused, and trailing text is refused rather
        // than ignored.
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    }

    Message::ChatMessage message;
    message.date = "garbage";
    auto before = system_clock::now();
    auto first = message.Date();
    // An unreadable date falls back to the time of the first call. That time is kept, since
    // otherwise the message would get a new time on each read.
    EXPECT_GE(first, before);
    EXPECT_EQ(first, message.Date());  // kept after the first read
}

}  // namespace
