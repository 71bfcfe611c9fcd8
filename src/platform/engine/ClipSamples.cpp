/*
 * Turns WAV bytes into float samples and float samples into 16-bit mono WAV bytes. Reading tries
 * the built-in WAV parser first and hands other data to a decoder that the program may install,
 * which is shared by the whole process. Both directions use the same little-endian layout and the
 * same scale, so a clip made here can be read by the parser. Failures return an empty result and
 * write a reason naming the clip when the caller passes an error string.
 */
#include "platform/engine/ClipSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
// U16 returns an unsigned 32-bit value, so shifting the upper half by 16 cannot overflow a signed
// int.
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

std::optional<ClipSamples> Fail(std::string* error, std::string why) {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
}

// One little-endian signed sample of `bytes` bytes (8-bit samples are unsigned) scaled to [-1, 1).
float SampleAt(const std::uint8_t* p, std::uint32_t bytes) {
    switch (bytes) {
        case 1: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        // The signed cast makes the upper half of the range negative: bytes 00 80 are 0x8000,
        // which becomes -32768 and then -1.0.
        case 2: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 3: {
            std::int32_t v = static_cast<std::int32_t>(U16(p) | static_cast<std::uint32_t>(p[2]) << 16);
            // Extends the sign of a 24-bit value by hand: 0xFFFFFF is 16777215, less 16777216
            // gives -1.
            if ((v & 0x800000) != 0) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

namespace {

// Empty until SetClipDecoder is called; an empty decoder means only WAV data can be read.
ClipDecoder& Decoder() {
    static ClipDecoder decoder;
    return decoder;
}

std::optional<ClipSamples> ReadWavSamples(const AudioClip& clip, std::string* error);

}  // namespace

void SetClipDecoder(ClipDecoder decoder) { Decoder() = std::move(decoder); }

std::optional<ClipSamples> ReadClipSamples(const AudioClip& clip, std::string* error) {
    std::string wavError;
    std::optional<ClipSamples> read = ReadWavSamples(clip, &wavError);
    // The decoder gets whatever the parser refused, damaged WAV data included. Once it is asked,
    // the parser's reason is dropped and the error is the decoder's to fill.
    if (read || clip.bytes == nullptr || clip.bytes->empty() || !Decoder()) {
        if (!read && error != nullptr) *error = wavError;
        return read;
    }
    return Decoder()(clip, error);
}

namespace {

std::optional<ClipSamples> ReadWavSamples(const AudioClip& clip, std::string* error) {
    const std::string of = " (clip \"" + clip.name + "\")";
    if (clip.bytes == nullptr || clip.bytes->empty()) return Fail(error, "the clip has no data" + of);
    const std::vector<std::uint8_t>& b = *clip.bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "the clip's data is not a WAV file" + of);

    std::uint32_t format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // `at` never exceeds the size here, so the unsigned subtraction cannot wrap around.
    while (b.size() - at >= 8) {
        const std::uint8_t* chunk = b.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        // Comparing with the bytes left, rather than adding the size to the offset, keeps a huge
        // chunk size from overflowing the sum.
        if (size > b.size() - at - 8) return Fail(error, "the WAV file's chunks run past its end" + of);
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 15 of the body.
            if (size < 16) return Fail(error, "the WAV file's format chunk is too short" + of);
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            // The extensible form names its sample format in the first two bytes of a sub-format.
            if (format == kFormatExtensible && size >= 40) format = U16(body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "the WAV file has no format before its samples" + of);
            if (format != kFormatPcm) return Fail(error, "the WAV file's samples are not integer PCM" + of);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return Fail(error, "the WAV file has " + std::to_string(bits) + "-bit samples" + of);
            // The frame size must match the other fields, for example 4 bytes for 16-bit stereo.
            // This also rules out a zero divisor below and a rate too large for the signed
            // frequency.
            if (channels == 0 || rate == 0 ||
                rate > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
                blockAlign != channels * (bits / 8))
                return Fail(error, "the WAV file's format is inconsistent" + of);
            ClipSamples out;
            out.frequency = static_cast<std::int32_t>(rate);
            out.channels = static_cast<std::int32_t>(channels);
            // Whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
            // left out.
            const std::uint32_t frames = size / blockAlign;
            out.samples.resize(static_cast<std::size_t>(frames) * channels);
            const std::uint32_t width = bits / 8;
            for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = SampleAt(body + i * width, width);
            return out;
        }
        // RIFF pads chunks to an even length, so a chunk of 5 bytes moves the offset by 8 + 5 + 1
        // = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
        // A last odd chunk without its pad byte puts the offset one past the end, which would wrap
        // the subtraction in the loop condition.
        if (at > b.size()) break;
    }
    return Fail(error, "the WAV file has no samples" + of);
}

}  // namespace

// Builds the whole file in memory: a 44-byte header, then the samples. On failure it returns null.
std::shared_ptr<SampleClip> MakeSampleClip(std::string name, const std::vector<float>& samples, std::int32_t frequency,
                                           bool stream, std::string* error) {
    const auto fail = [&](std::string why) -> std::shared_ptr<SampleClip> {
        // The lambda reads `name` by reference, so the name may be moved into the clip only after
        // the last check that can fail.
        if (error != nullptr) *error = std::move(why) + " (clip \"" + name + "\")";
        return nullptr;
    };
    if (samples.empty()) return fail("a clip needs at least one sample");
    if (frequency <= 0) return fail("a clip's frequency must be positive");
    // 16-bit mono: two bytes a sample, and the RIFF size (data + 36) within 32 bits.
    if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - 36u) / 2u)
        return fail("too many samples for a clip");

    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    bytes->reserve(44 + static_cast<std::size_t>(dataBytes));
    PutTag(*bytes, "RIFF");
    // The 36 bytes are the WAVE tag (4), the format chunk (8 + 16) and the data chunk's header
    // (8).
    Put32(*bytes, 36 + dataBytes);
    PutTag(*bytes, "WAVE");
    PutTag(*bytes, "fmt ");
    Put32(*bytes, 16);
    Put16(*bytes, kFormatPcm);
    Put16(*bytes, 1);  // channels
    Put32(*bytes, static_cast<std::uint32_t>(frequency));
    // The largest frequency, 2147483647, doubles to 4294967294, which still fits 32 unsigned bits.
    Put32(*bytes, static_cast<std::uint32_t>(frequency) * 2);  // bytes a second
    Put16(*bytes, 2);                                          // bytes a frame
    Put16(*bytes, 16);
    PutTag(*bytes, "data");
    Put32(*bytes, dataBytes);
    for (float v : samples) {
        // NaN is silence; the scale matches the reader's, so 16-bit samples read back unchanged.
        const float clipped = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
        // The second clamp is needed because 1.0 scales to 32768, one above the 16-bit maximum,
        // and is stored as 32767; -1.0 fits exactly as -32768.
        const long q = std::clamp(std::lround(static_cast<double>(clipped) * 32768.0), -32768L, 32767L);
        Put16(*bytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }

    auto clip = std::make_shared<SampleClip>();
    clip->name = std::move(name);
    // With one channel, samples divided by frequency is the length in seconds: 22050 samples at
    // 44100 give 0.5.
    clip->length = static_cast<float>(static_cast<double>(samples.size()) / frequency);
    clip->bytes = std::move(bytes);
    clip->stream = stream;
    return clip;
}

}  // namespace Engine
