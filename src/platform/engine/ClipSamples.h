#pragma once
// The sample data of clips: reading a PCM WAV clip's samples as floats (other encodings through
// the sound backend's decoder, where one is installed), and making a clip from a one-channel
// float buffer. A made clip's bytes are a 16-bit PCM WAV, so a sound backend loads
// and plays it as it does a packaged clip.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SoundManager.h"

namespace Engine {

// A clip's samples: interleaved (`channels` values per frame), each in [-1, 1).
struct ClipSamples {
    std::int32_t frequency = 0;  // frames per second
    std::int32_t channels = 0;
    std::vector<float> samples;
    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

// A clip made from samples. It keeps whether it was asked to stream; the backends play streamed
// and whole clips alike, as every made clip is already in memory.
struct SampleClip : AudioClip {
    bool stream = false;
};

// The samples of a clip whose bytes are a PCM WAV (integer samples of 8, 16, 24 or 32 bits, any
// channel count), read as they are; any other clip goes to the installed decoder. None, with the
// reason in `error`, when the clip has no bytes, or they are not such a WAV and no decoder is
// installed or it cannot decode them.
std::optional<ClipSamples> ReadClipSamples(const AudioClip& clip, std::string* error = nullptr);

// A decoder of the encodings a sound backend plays beyond PCM WAV (Ogg Vorbis, float WAV and the
// like), giving the samples as the backend decodes them. One at a time; an empty one removes it.
using ClipDecoder = std::function<std::optional<ClipSamples>(const AudioClip& clip, std::string* error)>;
void SetClipDecoder(ClipDecoder decoder);

// A one-channel clip of `samples` at `frequency` frames per second, its length from the sample
// count; values outside [-1, 1] are clipped. None, with the reason in `error`, for no samples or
// a frequency that is not positive.
std::shared_ptr<SampleClip> MakeSampleClip(std::string name, const std::vector<float>& samples, std::int32_t frequency,
                                           bool stream, std::string* error = nullptr);

}  // namespace Engine
