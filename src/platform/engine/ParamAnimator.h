#pragma once
// An animator state machine driven by named parameters, headless: bools, integers, floats and
// triggers, a playback speed and the name of its controller. The state machine itself (states,
// transitions, clips) belongs to the controller data; the headless animator keeps the
// parameter values and, while call recording is on (CallRecording.h), records every call in
// order, so tests see what a caller asked.
// A trigger stays set until the state machine consumes it or a caller resets it. The state
// machine itself runs in ControllerAnimator (AnimatorController.h).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

class ParamAnimator : public ComponentOf<ParamAnimator> {
public:
    struct Call {
        enum class Kind { Bool, Int, Float, Trigger, ResetTrigger, Speed, LayerWeight } kind;
        std::string name;  // empty for Speed; the layer's index for LayerWeight
        float value = 0;   // bools as 0/1, triggers 1, reset 0
        bool operator==(const Call&) const = default;
    };

    // The controller's name; empty when the animator has no controller.
    std::string runtimeController;
    bool logWarnings = true;

    bool HasController() const { return !runtimeController.empty(); }

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Takes a set trigger (the state machine's side); false when it was not set.
    bool ConsumeTrigger(const std::string& name);

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // The blend weight of a layer of the controller (layer 0 is the base layer, weight 1).
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    // Resets every trigger the animator has been given (set or reset) so far.
    void ResetTriggers();

    // The calls given while call recording was on.
    const std::vector<Call>& calls() const { return calls_; }
    // The calls as text, one each: "bool moving 1", "int attack_type 2", "trigger attack",
    // "reset stop_stun", "speed 1.5", "layer 1 0.5".
    std::vector<std::string> CallLog() const;
    void ClearCalls() { calls_.clear(); }

protected:
    // A parameter whose set calls leave its value as it is (the call is still recorded).
    virtual bool Ignores(const std::string& name) const { return false; }

private:
    void Record(Call::Kind kind, const std::string& name, float value);

    std::map<std::string, float> values_;
    std::map<std::string, bool> triggers_;
    std::map<int, float> layerWeights_;
    float speed_ = 1.0f;
    std::vector<Call> calls_;
};

}  // namespace Engine
