#include "game/debug/testers/Testers.h"

#include <malloc.h>
#include <unistd.h>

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
    if (statm >> size >> resident) m.workingSet = resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
    const struct mallinfo2 info = mallinfo2();
    m.allocated = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    m.reserved = static_cast<std::int64_t>(info.arena + info.hblkhd);
    m.unusedReserved = static_cast<std::int64_t>(info.fordblks);
    return m;
}

std::string MebibytesText(std::int64_t bytes) { return std::to_string(bytes < 0 ? 0 : bytes / 1048576) + "MB"; }

void ProfilerView::Start() {
    const ToolsEnv& tools = Tools();
    if (!tools.isTestBuild || !tools.isTestBuild()) {
        // Taken out of play for good: hidden, and its updates off even when shown again.
        enabled = false;
        outOfPlay_ = true;
        if (gameObject() != nullptr) gameObject()->SetActive(false);
        return;
    }
    rate_ = FrameRate(UpdateInterval);
}

void ProfilerView::Show(const Engine::ObjectRef& ref, const std::string& text) const {
    Engine::SceneObject* o = gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

void ProfilerView::Update() {
    if (outOfPlay_) return;
    const Engine::Clock* clock = Tools().clock;
    if (clock == nullptr) return;
    const auto fps = rate_.Step(clock->TimeScale(), clock->UnscaledDeltaTime());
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
    if (hubObject.Find(ProfilerView::kObjectName) != nullptr) return;
    UIBattle* hub = UIBattle::Of(hubObject);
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
    if (popup != nullptr) popup->Popup(UpTime, DownTime, StayTime, FadeTime, UpScale, DownScale, OffYSpeed);
}

void UITooltipTestButton::OnClickTestButton() {
    const std::string line(kLineLength, 'K');
    for (int i = 0; i < kLines; ++i) ZR::Log::Debug(line);
}

void BgmClipTester::SetAudioSource(Engine::IAudioSource* source,
                                   std::function<Engine::ClipPtr(const std::string& name)> clips) {
    _audioSource = source;
    clips_ = std::move(clips);
}

void BgmClipTester::PlayClip() {
    if (_audioSource == nullptr || BgmClipInfo.AudioClip.empty() || !clips_) return;
    if (!(BgmClipInfo.beginTime < BgmClipInfo.endTime)) return;
    Engine::ClipPtr clip = clips_(BgmClipInfo.AudioClip);
    if (clip == nullptr) return;
    _audioSource->SetClip(std::move(clip));
    _audioSource->SetTime(BgmClipInfo.beginTime);
    _audioSource->Play();
    stopIn_ = BgmClipInfo.endTime - BgmClipInfo.beginTime;
}

void BgmClipTester::StopClip() {
    stopIn_.reset();
    if (_audioSource == nullptr) return;
    _audioSource->SetClip(nullptr);
    _audioSource->Stop();
}

void BgmClipTester::Update() {
    if (!stopIn_) return;
    const Engine::Clock* clock = Tools().clock;
    *stopIn_ -= clock != nullptr ? clock->DeltaTime() : 0.0f;
    if (*stopIn_ <= 0) StopClip();
}

}  // namespace Debug::Testers
