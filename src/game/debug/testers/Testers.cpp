/*
 * Small debug behaviours that read process state or drive one component on their own object. The
 * profiler view is attached hidden under the hub, sets up its frame-rate counter in Start, and
 * then lets that counter decide in Update when the texts are rewritten. The glow and popup testers
 * look up their component on each call and pass their public fields to it. The clip tester needs
 * SetAudioSource first; PlayClip then starts a countdown that Update runs down until StopClip ends
 * it.
 */
#include "game/debug/testers/Testers.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "game/base/Log.h"
#include "game/debug/TestTools.h"
#include "game/meta/AssetService.h"
#include "game/ui/framework/UIBattle.h"
#include "game/views/components/DamageNumPopup.h"
#include "game/views/components/TintShader.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UIControls.h"

namespace Debug::Testers {

MemoryFigures ReadMemoryFigures() {
    MemoryFigures m;
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    // statm counts in pages, so 2560 resident pages of 4096 bytes give 10485760 bytes. If the read
    // fails, workingSet stays 0.
    if (statm >> size >> resident) m.workingSet = resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
    const struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own (hblkhd) are not part of arena, so they are added to both sums.
    // That keeps reserved equal to allocated plus unusedReserved.
    m.allocated = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    m.reserved = static_cast<std::int64_t>(info.arena + info.hblkhd);
    m.unusedReserved = static_cast<std::int64_t>(info.fordblks);
    return m;
}

// Integer division drops the remainder: 1572864 bytes give "1MB", and anything below one mebibyte,
// or negative, gives "0MB".
std::string MebibytesText(std::int64_t bytes) { return std::to_string(bytes < 0 ? 0 : bytes / 1048576) + "MB"; }

void ProfilerView::Start() {
    const ToolsEnv& tools = Tools();
    if (!tools.isTestBuild || !tools.isTestBuild()) {
        // Outside a test build the view destroys its own object (nothing may show it again); the
        // scene skips a behaviour whose object went during its pass.
        Engine::SceneObject* self = gameObject();
        // This component belongs to the object being destroyed, so no member may be touched after
        // the call.
        if (self != nullptr && self->parent() != nullptr) self->parent()->DestroyChild(*self);
        return;
    }
    // Rebuilt here because the member was constructed with a fixed 0.5, while UpdateInterval may
    // have been set since.
    rate_ = FrameRate(UpdateInterval);
}

void ProfilerView::Show(const Engine::ObjectRef& ref, const std::string& text) const {
    // Resolved from the view's own object on each call; a reference that finds no object, or one
    // without a Text, is skipped silently.
    Engine::SceneObject* o = gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

void ProfilerView::Update() {
    const Engine::Clock* clock = Tools().clock;
    if (clock == nullptr) return;
    const auto fps = rate_.Step(clock->TimeScale(), clock->UnscaledDeltaTime());
    // Most of the work sits behind this return: the memory figures, which open a file, are read
    // only on a frame where the counter yields a value.
    if (!fps) return;
    Show(Fps, std::to_string(*fps));
    const MemoryFigures m = ReadMemoryFigures();
    Show(TotalMemoryUsed, MebibytesText(m.workingSet));
    Show(TotalAllocatedMemory, MebibytesText(m.allocated));
    Show(TotalReservedMemory, MebibytesText(m.reserved));
    Show(UnusedReservedMemory, MebibytesText(m.unusedReserved));
    Show(MonoUsedSize, MebibytesText(m.managedUsed));
    Show(MonoHeapSize, MebibytesText(m.managedHeap));
    Show(AllocatedMemoryForGraphicsDriver, MebibytesText(m.graphicsDriver));
}

void AttachProfilerView(Engine::SceneObject& hubObject) {
    // A second call finds the view by the name given below and adds nothing, so the name must stay
    // the same in both places.
    if (hubObject.Find(ProfilerView::kObjectName) != nullptr) return;
    UI::UIBattle* hub = UI::UIBattle::Of(hubObject);
    // A missing hub component, a missing asset service and a failed load all end in the same
    // warning.
    auto prefab = hub != nullptr && hub->env().assets != nullptr
                      ? hub->env().assets->LoadAssetPrefabUI(ProfilerView::kTemplate)
                      : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning(std::string("no template ") + ProfilerView::kTemplate);
        return;
    }
    Engine::SceneObject& view = prefab->CreateInst(hubObject, false);
    view.SetName(ProfilerView::kObjectName);
    view.SetActive(false);
}

void TintShaderGlowTester::Glow() {
    auto* tint = gameObject() != nullptr ? gameObject()->GetComponent<Views::Components::TintShader>() : nullptr;
    if (tint == nullptr) return;
    // The two flags are independent; with both set the black glow is requested after the tint,
    // with the same three times.
    if (GlowTint) tint->GlowTint(TintPower, UpTime, StayTime, DownTime, TintColor);
    if (GlowBlack) tint->GlowBlack(BlackPower, UpTime, StayTime, DownTime, BlackColor);
}

void TintShaderGlowTester::GlowShadow() {
    auto* tint = gameObject() != nullptr ? gameObject()->GetComponent<Views::Components::TintShader>() : nullptr;
    if (tint != nullptr)
        tint->GlowShadow(ShadowStartScale, ShadowDownTime, ShadowStartColor, ShadowEndColor, ShadowStartOff);
}

void DamageNumPopupTester::Popup() {
    auto* popup = gameObject() != nullptr ? gameObject()->GetComponent<Views::Components::DamageNumPopup>() : nullptr;
    // The times go in as up, down, stay, fade. All seven arguments are floats, so a swapped pair
    // would still compile.
    if (popup != nullptr) popup->Popup(UpTime, DownTime, StayTime, FadeTime, UpScale, DownScale, OffYSpeed);
}

void UITooltipTestButton::OnClickTestButton() {
    const std::string line(kLineLength, 'K');
    for (int i = 0; i < kLines; ++i) ZR::Log::Debug(line);
}

void BgmClipTester::SetAudioSource(Engine::IAudioSource* source,
                                   std::function<Engine::ClipPtr(const std::string& name)> clips) {
    // Held as a plain pointer and not owned, so the source must outlive its use here. A clone
    // starts without source, clips or countdown.
    _audioSource = source;
    clips_ = std::move(clips);
}

void BgmClipTester::PlayClip() {
    if (_audioSource == nullptr || BgmClipInfo.AudioClip.empty() || !clips_) return;
    // Written as a negated "less than" so that a NaN time is refused as well.
    if (!(BgmClipInfo.beginTime < BgmClipInfo.endTime)) return;
    // Looked up before the source is touched: an unknown name leaves the current clip and its
    // countdown as they were.
    Engine::ClipPtr clip = clips_(BgmClipInfo.AudioClip);
    if (clip == nullptr) return;
    _audioSource->SetClip(std::move(clip));
    _audioSource->SetTime(BgmClipInfo.beginTime);
    _audioSource->SetLoop(Loop);
    _audioSource->Play();
    // Replaces the countdown of an earlier play. A slice from 10 to 12.5 stops after 2.5 game
    // seconds.
    stopIn_ = BgmClipInfo.endTime - BgmClipInfo.beginTime;
}

void BgmClipTester::StopClip() {
    // Cleared even when there is no source; otherwise Update would call this again every frame.
    stopIn_.reset();
    if (_audioSource == nullptr) return;
    _audioSource->SetClip(nullptr);
    _audioSource->Stop();
}

void BgmClipTester::Update() {
    if (!stopIn_) return;
    const Engine::Clock* clock = Tools().clock;
    *stopIn_ -= clock != nullptr ? clock->DeltaTime() : 0.0f;
    // With 0.03 s left, a 0.05 s frame gives -0.02 and stops the clip, so the stop can come up to
    // a frame late.
    if (*stopIn_ <= 0) StopClip();
}

std::shared_ptr<Engine::SampleClip> BgmClipTester::MakeSubclip(const Engine::ClipPtr& clip, float start, float stop,
                                                               bool stream) {
    const auto fail = [](const std::string& why) -> std::shared_ptr<Engine::SampleClip> {
        ZR::Log::Warning("MakeSubclip: " + why);
        return nullptr;
    };
    if (clip == nullptr) return fail("no clip");
    std::string error;
    const std::optional<Engine::ClipSamples> source = Engine::ReadClipSamples(*clip, &error);
    if (!source) return fail(error);
    const std::int32_t f = source->frequency;
    const std::int64_t frames = source->frames();
    const float length = (stop - start) * static_cast<float>(f);
    // The negation also catches NaN. At 44100 Hz a cut of 0.00001 s is 0.441 samples and is
    // refused.
    if (!(length >= 1.0f)) return fail("the cut of \"" + clip->name + "\" holds no samples");
    // Checked before the cast below, which is only defined for values the integer type can hold.
    if (length >= 2147483648.0f) return fail("the cut of \"" + clip->name + "\" is too long");
    // Truncation toward zero lets a start less than one sample below zero count as frame 0.
    const float first = std::trunc(start * static_cast<float>(f));
    if (!(first >= 0.0f) || first >= static_cast<float>(frames))
        return fail("the cut of \"" + clip->name + "\" starts outside the clip");

    std::vector<float> cut(static_cast<std::size_t>(length), 0.0f);
    const auto offset = static_cast<std::int64_t>(first);
    // With 44100 frames, an offset of 33075 and a cut of 22050, 11025 frames are copied and the
    // other 11025 keep their initial zeros.
    const std::int64_t take = std::min<std::int64_t>(static_cast<std::int64_t>(cut.size()), frames - offset);
    const std::int32_t channels = source->channels;
    for (std::int64_t i = 0; i < take; ++i) {
        // Samples are interleaved by channel: in a stereo clip, frame 12 begins at sample 24.
        const float* frame = source->samples.data() + (offset + i) * channels;
        float sum = 0;
        for (std::int32_t c = 0; c < channels; ++c) sum += frame[c];
        // Averaging keeps the mix within the range of its inputs: 0.5 and -0.25 give 0.125.
        cut[static_cast<std::size_t>(i)] = channels == 1 ? sum : sum / static_cast<float>(channels);
    }
    auto made = Engine::MakeSampleClip(clip->name + "-sub", cut, f, stream, &error);
    return made != nullptr ? made : fail(error);
}

std::shared_ptr<const ChatClientTestSO> ChatClientTestSO::GetStatic() { return nullptr; }

}  // namespace Debug::Testers
