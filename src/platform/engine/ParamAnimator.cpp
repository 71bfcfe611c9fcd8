/*
 * Stores animation parameters by name and, while a process-wide switch is on, logs the calls that
 * change them. Bools, integers and floats share one float map, while triggers and layer weights
 * have their own. Setters update the stored value first and then pass the call to Record, which
 * CallLog later turns into text.
 */
#include "platform/engine/ParamAnimator.h"

#include <atomic>
#include <sstream>

#include "platform/engine/CallRecording.h"

namespace Engine {

namespace {
// One switch serves all animators. Relaxed order is enough because the flag guards no other data.
std::atomic<bool> recordingCalls{false};
}  // namespace

void RecordAnimationCalls(bool on) { recordingCalls.store(on, std::memory_order_relaxed); }

bool RecordingAnimationCalls() { return recordingCalls.load(std::memory_order_relaxed); }

void ParamAnimator::Record(Call::Kind kind, const std::string& name, float value) {
    if (RecordingAnimationCalls()) calls_.push_back({kind, name, value});
}

// Entries are set to false and not erased, so a trigger that is already clear is still visited and
// logged again on each call.
void ParamAnimator::ResetTriggers() {
    for (auto& [name, set] : triggers_) {
        set = false;
        Record(Call::Kind::ResetTrigger, name, 0.0f);
    }
}

void ParamAnimator::SetBool(const std::string& name, bool value) {
    // An ignored name keeps its old value, or stays absent, yet the call is still logged.
    if (!Ignores(name)) values_[name] = value ? 1.0f : 0.0f;
    Record(Call::Kind::Bool, name, value ? 1.0f : 0.0f);
}

void ParamAnimator::SetInteger(const std::string& name, int value) {
    // A float holds whole numbers exactly up to 16777216 in size.
    if (!Ignores(name)) values_[name] = static_cast<float>(value);
    Record(Call::Kind::Int, name, static_cast<float>(value));
}

void ParamAnimator::SetFloat(const std::string& name, float value) {
    if (!Ignores(name)) values_[name] = value;
    Record(Call::Kind::Float, name, value);
}

void ParamAnimator::SetTrigger(const std::string& name) {
    if (!Ignores(name)) triggers_[name] = true;
    Record(Call::Kind::Trigger, name, 1.0f);
}

void ParamAnimator::ResetTrigger(const std::string& name) {
    // Ignores is not consulted here, and a name not seen before gains an entry that ResetTriggers
    // will visit.
    triggers_[name] = false;
    Record(Call::Kind::ResetTrigger, name, 0.0f);
}

// Reads and clears in one step, so one SetTrigger yields true once, however often it was set
// before. Nothing is logged, since this is not a caller's request.
bool ParamAnimator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void ParamAnimator::SetSpeed(float speed) {
    speed_ = speed;
    Record(Call::Kind::Speed, {}, speed);
}

void ParamAnimator::SetLayerWeight(int layerIndex, float weight) {
    layerWeights_[layerIndex] = weight;
    Record(Call::Kind::LayerWeight, std::to_string(layerIndex), weight);
}

float ParamAnimator::GetLayerWeight(int layerIndex) const {
    auto it = layerWeights_.find(layerIndex);
    if (it != layerWeights_.end()) return it->second;
    // Layers without a stored weight fall back to 1 for the base layer and 0 for the others.
    return layerIndex == 0 ? 1.0f : 0.0f;
}

bool ParamAnimator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    // Getters do not check which setter wrote the value: after SetFloat with 0.5, GetBool gives
    // true and GetInteger gives 0.
    return it != values_.end() && it->second != 0.0f;
}

int ParamAnimator::GetInteger(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : static_cast<int>(it->second);
}

float ParamAnimator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

bool ParamAnimator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

std::vector<std::string> ParamAnimator::CallLog() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        std::ostringstream line;
        switch (c.kind) {
            case Call::Kind::Bool: line << "bool " << c.name << ' ' << (c.value != 0.0f ? 1 : 0); break;
            case Call::Kind::Int: line << "int " << c.name << ' ' << static_cast<int>(c.value); break;
            case Call::Kind::Float: line << "float " << c.name << ' ' << c.value; break;
            case Call::Kind::Trigger: line << "trigger " << c.name; break;
            case Call::Kind::ResetTrigger: line << "reset " << c.name; break;
            case Call::Kind::Speed: line << "speed " << c.value; break;
            case Call::Kind::LayerWeight: line << "layer " << c.name << ' ' << c.value; break;
        }
        out.push_back(line.str());
    }
    return out;
}

}  // namespace Engine
