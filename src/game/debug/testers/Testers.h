#pragma once
// Small components of test scenes and of the interface hub that try one thing at a time:
//   ProfilerView           the on-screen frame rate and memory figures (under the hub as
//                          "ProfilerView", hidden until a console shows it)
//   TintShaderGlowTester   the glow effects of the tint component on its own object
//   DamageNumPopupTester   the damage number's pop on its own object
//   RoomTester             a room-battle setting nothing reads
//   UITooltipTestButton    a tooltip button that only logs
//   BgmClipTester          plays a time slice of a music clip on its object's audio source
//   ChatClientTestSO       a chat test asset with the message to send, which nothing reads
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/res/EngineResourceHelper.h"
#include "game/debug/testers/FrameRate.h"
#include "game/views/ViewTypes.h"
#include "platform/engine/ClipSamples.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SoundManager.h"

namespace Debug::Testers {

// The process's memory as the profiler view shows it, in bytes.
struct MemoryFigures {
    std::int64_t workingSet = 0;      // resident set of the process
    std::int64_t allocated = 0;       // the allocator's bytes in use
    std::int64_t reserved = 0;        // the allocator's bytes held from the system
    std::int64_t unusedReserved = 0;  // held but free
    std::int64_t managedUsed = 0;     // no managed heap here: 0
    std::int64_t managedHeap = 0;     // no managed heap here: 0
    std::int64_t graphicsDriver = 0;  // not known to this engine: 0
};
MemoryFigures ReadMemoryFigures();
// "{0}MB": whole mebibytes, rounded down.
std::string MebibytesText(std::int64_t bytes);

class ProfilerView : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Debug/ProfilerView";
    static constexpr const char* kObjectName = "ProfilerView";

    float UpdateInterval = 0.5f;
    Engine::ObjectRef TotalMemoryUsed, TotalAllocatedMemory, TotalReservedMemory, UnusedReservedMemory, MonoUsedSize,
        MonoHeapSize, AllocatedMemoryForGraphicsDriver, Fps;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ProfilerView>(*this); }
    // Outside test builds the view destroys its own object.
    void Start() override;
    void Update() override;

private:
    void Show(const Engine::ObjectRef& ref, const std::string& text) const;
    FrameRate rate_{0.5f};
};

// Places the profiler view, hidden, under the hub's object (what the consoles show and hide).
void AttachProfilerView(Engine::SceneObject& hubObject);

class TintShaderGlowTester : public Engine::Behaviour {
public:
    float UpTime = 0, StayTime = 0.1f, DownTime = 1;
    bool GlowTint = false;
    Views::Color TintColor = Views::kWhite;
    float TintPower = 1;
    bool GlowBlack = true;
    Views::Color BlackColor = Views::kWhite;
    float BlackPower = 1;
    float ShadowStartScale = 1.2f, ShadowDownTime = 0.2f;
    Views::Color ShadowStartColor = Views::kWhite, ShadowEndColor{0.5f, 0.5f, 0.5f, 1};
    Views::Vector2 ShadowStartOff{0, 0};

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TintShaderGlowTester>(*this); }
    void Glow();
    void GlowShadow();
};

class DamageNumPopupTester : public Engine::Behaviour {
public:
    float UpTime = 0, DownTime = 0.25f, StayTime = 1, FadeTime = 1, UpScale = 2, DownScale = 1, OffYSpeed = 1;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DamageNumPopupTester>(*this); }
    void Popup();
};

class RoomTester : public Engine::Behaviour {
public:
    bool Apply = false, ForceNoClear = false;
    std::string RoomID;
    std::int32_t Grade = 0, Level = 0;
    std::vector<std::int32_t> RandomIdxs;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RoomTester>(*this); }
    // Whatever the fields hold.
    static bool IsForceNoClear() { return false; }
};

class UITooltipTestButton : public Engine::Behaviour {
public:
    static constexpr int kLines = 8;
    static constexpr std::size_t kLineLength = 45;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UITooltipTestButton>(*this); }
    // Eight lines of 45 "K" in the engine log.
    void OnClickTestButton();
};

// Plays the slice [beginTime, endTime) of a music clip on the audio source of its object and
// stops it once the slice's length of game time has passed (a time scale of 0 holds it). With
// `Loop` the source loops its clip, so a slice longer than the clip plays it again from its
// beginning; without, such a slice ends with the clip. `Stream` is not read.
class BgmClipTester : public Engine::Behaviour {
public:
    ResInfo::BgmClipInfo BgmClipInfo;
    bool Loop = false;
    bool Stream = true;

    BgmClipTester() = default;
    BgmClipTester(const BgmClipTester& o)
        : Engine::Behaviour(o), BgmClipInfo(o.BgmClipInfo), Loop(o.Loop), Stream(o.Stream) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BgmClipTester>(*this); }

    // The object's audio source and the clips by name (the scene that places the tester gives
    // them); none: the tester plays nothing.
    void SetAudioSource(Engine::IAudioSource* source, std::function<Engine::ClipPtr(const std::string& name)> clips);
    // Nothing without a source or a clip, nor when the slice is empty (begin not below end).
    void PlayClip();
    void StopClip();
    void Update() override;
    bool StopPending() const { return stopIn_.has_value(); }
    // A one-channel clip named the clip's name + "-sub", of (stop - start) x f samples read from
    // frame start x f (both truncated toward zero), f being the clip's frequency. A multi-channel
    // clip is mixed down to one channel; a cut running past the clip's end is silent there. None,
    // with the reason in the warning log, when the clip's samples cannot be read (a clip that is
    // no PCM WAV is read through the sound backend's decoder, ClipSamples.h), the cut is empty or
    // it starts outside the clip.
    static std::shared_ptr<Engine::SampleClip> MakeSubclip(const Engine::ClipPtr& clip, float start, float stop,
                                                           bool stream);

private:
    Engine::IAudioSource* _audioSource = nullptr;
    std::function<Engine::ClipPtr(const std::string&)> clips_;
    std::optional<float> stopIn_;  // game seconds until the scheduled stop
};


// A test asset of the chat client, authored at kDefaultPath with the message a tester would send.
// No asset of it is ever loaded: GetStatic() yields none, and nothing else reads the type.
struct ChatClientTestSO {
    static constexpr const char* kDefaultPath = "SOs/ChatClientTestSO";

    std::string ChatMessageToSend;

    static std::shared_ptr<const ChatClientTestSO> GetStatic();
};

}  // namespace Debug::Testers
