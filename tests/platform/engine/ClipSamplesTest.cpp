// Reading a WAV clip's samples as floats (every integer sample width, any channel count, and a
// clear refusal of anything else) and making a one-channel clip whose WAV bytes read back as the
// buffer it was made from.
#include "platform/engine/ClipSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ClipSamplesTest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, lowest byte first, as WAV stores its numbers: Put(b, 16, 4) adds
// 16, 0, 0, 0. The shift allows n up to 4.
void Put(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without a terminator, so t must hold at least four; "fmt " needs
// its trailing space.
void Tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// Builds a whole format chunk of 24 bytes, an 8-byte header and a 16-byte body. Values are not
// checked, so the refusal tests can ask for 12 bits or no channels.
Bytes FmtChunk(std::uint32_t format, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    Bytes b;
    Tag(b, "fmt ");
    Put(b, 16, 4);
    Put(b, format, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    // Bytes a second, then bytes a frame. Two channels of 16 bits at 8000 give 32000 and 4.
    Put(b, rate * channels * bits / 8, 4);
    Put(b, channels * bits / 8, 2);
    Put(b, bits, 2);
    return b;
}

Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes b;
    Tag(b, tag);
    // The size counts the body without the pad byte added below.
    Put(b, static_cast<std::uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. A body of three bytes is stored with size 3 and takes 8 +
    // 3 + 1 = 12 bytes, and a reader has to skip the pad to find the next chunk.
    if (body.size() % 2 == 1) b.push_back(0);
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes b;
    Tag(b, "RIFF");
    // Starts at 4 for the "WAVE" tag, which the RIFF size includes; the "RIFF" tag and the size
    // field itself are not counted.
    std::uint32_t size = 4;
    for (const Bytes& c : chunks) size += static_cast<std::uint32_t>(c.size());
    Put(b, size, 4);
    Tag(b, "WAVE");
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

Engine::AudioClip ClipOf(Bytes bytes) {
    return Engine::AudioClip{"tone", 0, std::make_shared<const Bytes>(std::move(bytes))};
}

TEST(ClipSamples, ReadsEveryIntegerSampleWidthAsFloats) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::int32_t channels;
        std::vector<float> samples;
    };
    // Each sample is divided by half its integer range. In 16 bits the bytes 0x00 0x40 are 16384,
    // and 16384 / 32768 = 0.5; in 24 bits a top byte of 0xE0 makes the value negative, giving
    // -0.25. These quotients are exact in a float, so the samples can be compared with ==.
    const Case cases[] = {
        {"8-bit is unsigned around 128",
         Riff({FmtChunk(1, 1, 8000, 8), Chunk("data", {0, 128, 255})}),
         1,
         {-1.0f, 0.0f, 127.0f / 128}},
        {"16-bit, two channels interleaved",
         Riff({FmtChunk(1, 2, 8000, 16), Chunk("data", {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40, 0x00, 0xC0})}),
         2,
         {-1.0f, 32767.0f / 32768, 0.5f, -0.5f}},
        {"24-bit, sign from the top byte",
         Riff({FmtChunk(1, 1, 8000, 24), Chunk("data", {0, 0, 0x40, 0, 0, 0xE0})}),
         1,
         {0.5f, -0.25f}},
        {"32-bit", Riff({FmtChunk(1, 1, 8000, 32), Chunk("data", {0, 0, 0, 0xC0})}), 1, {-0.5f}},
        {"chunks before the format, and a partial frame dropped",
         Riff({Chunk("LIST", {1, 2, 3}), FmtChunk(1, 1, 8000, 16), Chunk("data", {0x00, 0x40, 0x00})}),
         1,
         {0.5f}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto read = Engine::ReadClipSamples(ClipOf(c.bytes), &error);
        // An assertion that ends the test, because the lines below dereference the result.
        ASSERT_TRUE(read.has_value()) << c.what << ": " << error;
        EXPECT_EQ(read->frequency, 8000) << c.what;
        EXPECT_EQ(read->channels, c.channels) << c.what;
        EXPECT_EQ(read->samples, c.samples) << c.what;
    }

    // The extensible header names PCM in its sub-format.
    Bytes ext;
    Tag(ext, "fmt ");
    // The body written below is 40 bytes: the 16 of a plain format, 2 for the extension's size,
    // and the 22 of the extension.
    Put(ext, 40, 4);
    for (std::uint32_t v : {0xFFFEu, 1u}) Put(ext, v, 2);
    Put(ext, 22050, 4);
    Put(ext, 44100, 4);
    // In order: bytes a frame, bits a sample, bytes in the extension, and valid bits a sample.
    for (std::uint32_t v : {2u, 16u, 22u, 16u}) Put(ext, v, 2);
    Put(ext, 0, 4);  // channel mask
    Put(ext, 1, 2);  // sub-format: PCM
    // Fills the sub-format up to its 16 bytes. The tail stays zero, so this case rests on the two
    // leading bytes that name PCM.
    ext.resize(ext.size() + 14, 0);
    const auto read = Engine::ReadClipSamples(ClipOf(Riff({ext, Chunk("data", {0x00, 0x40})})));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->frequency, 22050);
    EXPECT_EQ(read->samples, std::vector<float>{0.5f});
}

TEST(ClipSamples, RefusesWhatIsNotAPcmWav) {
    Bytes pastEnd = Riff({FmtChunk(1, 1, 8000, 16), Chunk("data", {0, 0})});
    // The file ends with the data chunk's 4-byte size and 2 bytes of samples, so six from the end
    // is the low byte of that size.
    pastEnd[pastEnd.size() - 6] = 200;  // the data chunk claims 200 bytes
    Bytes badAlign = Riff({FmtChunk(1, 2, 8000, 16), Chunk("data", {0, 0, 0, 0})});
    // Skips the 12-byte RIFF header, the 8-byte chunk header and the 12 bytes of format, channels,
    // rate and bytes a second. The right value there would be 4, two channels of two bytes.
    badAlign[12 + 8 + 12] = 3;  // bytes a frame
    struct Case {
        const char* what;
        std::shared_ptr<const Bytes> bytes;
        const char* error;
    };
    // Cases hold a shared pointer rather than plain bytes so that the first one can be a clip with
    // no bytes at all.
    const auto of = [](Bytes b) { return std::make_shared<const Bytes>(std::move(b)); };
    const Case cases[] = {
        {"no bytes", nullptr, "the clip has no data"},
        {"an Ogg file", of({'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}), "not a WAV file"},
        {"float samples", of(Riff({FmtChunk(3, 1, 8000, 32), Chunk("data", {0, 0, 0, 0})})), "not integer PCM"},
        {"12-bit samples", of(Riff({FmtChunk(1, 1, 8000, 12), Chunk("data", {0, 0})})), "12-bit samples"},
        {"samples before the format", of(Riff({Chunk("data", {0, 0}), FmtChunk(1, 1, 8000, 16)})), "no format"},
        {"no samples", of(Riff({FmtChunk(1, 1, 8000, 16)})), "has no samples"},
        {"a chunk past the end", of(pastEnd), "run past its end"},
        {"a frame size that does not match", of(badAlign), "inconsistent"},
        {"no channels", of(Riff({FmtChunk(1, 0, 8000, 16), Chunk("data", {0, 0})})), "inconsistent"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::ReadClipSamples(Engine::AudioClip{"tone", 0, c.bytes}, &error).has_value()) << c.what;
        // Messages are matched by a part of their text, so the wording around it may change, but
        // each one has to name the clip in quotes.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("\"tone\""), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ClipSamples, AMadeClipIsOneChannelAndReadsBackAsItsBuffer) {
    // The last two values lie outside -1 to 1 to show the clipping.
    const std::vector<float> buffer = {0.0f, 0.5f, -1.0f, 32767.0f / 32768, -0.25f, 3.0f, -7.0f};
    for (bool stream : {false, true}) {
        const auto clip = Engine::MakeSampleClip("cut", buffer, 100, stream);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, "cut");
        EXPECT_EQ(clip->stream, stream);
        // Seven samples at 100 a second last 0.07 seconds.
        EXPECT_FLOAT_EQ(clip->length, 0.07f);
        // The 44 bytes are the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data
        // header; each sample then takes two bytes, 58 in all.
        EXPECT_EQ(clip->bytes->size(), 44u + 2 * buffer.size());
        const auto read = Engine::ReadClipSamples(*clip);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->frequency, 100);
        EXPECT_EQ(read->channels, 1);
        // Values out of range are clipped to the loudest samples.
        EXPECT_EQ(read->samples,
                  (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768, -0.25f, 32767.0f / 32768, -1.0f}));
    }

    std::string error;
    EXPECT_EQ(Engine::MakeSampleClip("cut", {}, 100, false, &error), nullptr);
    EXPECT_NE(error.find("at least one sample"), std::string::npos) << error;
    EXPECT_EQ(Engine::MakeSampleClip("cut", buffer, 0, false, &error), nullptr);
    EXPECT_NE(error.find("frequency"), std::string::npos) << error;
}

}  // namespace
}  // namespace ClipSamplesTest
