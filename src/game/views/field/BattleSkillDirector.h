#pragma once
// Turns the logic's view-effect and sound-effect request entities into shown effects and
// played sounds: one listener entity per battle (kept over the battle's resets) hears the
// requests; an activated effect request is queued on the effect controller under the battle
// field and its entity flagged destroyed, a request not yet activated waits.
#include <functional>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"

class BattleContext;

namespace Views::Effect {
class BattleEffectController;
}
namespace Views::Sound {
class IAudioController;
}

namespace Views::Field {

class BattleRoot;

class BattleSkillDirector final : public IBattleViewAnyEffectDataListener,
                                  public IBattleViewAnyEffectGroupListener,
                                  public IBattleSoundAnyEffectListener {
public:
    struct Env {
        BattleRoot* battleRoot = nullptr;
        Effect::BattleEffectController* effects = nullptr;
        Sound::IAudioController* audio = nullptr;
        std::function<BattleContext*(const std::string& battleName)> battle;
    };
    explicit BattleSkillDirector(Env env) : env_(std::move(env)) {}

    // One listener entity in each battle's context.
    void Start();
    // Removes the listeners and their entities again (before the director or the contexts go).
    void Stop();
    const std::vector<BattleEntity*>& listenerEntities() const { return listenerEs_; }

    void OnBattleViewAnyEffectData(BattleEntity* entity, const ::Battle::ConstPtr<Views::Effect::EffectData>& data, float delay,
                                   bool activated) override;
    void OnBattleViewAnyEffectGroup(BattleEntity* entity, const ::Battle::ConstPtr<Views::Effect::EditableEffectGroupData>& data,
                                    bool activated) override;
    void OnBattleSoundAnyEffect(BattleEntity* entity, const std::string& soundID, float delay) override;

private:
    Env env_;
    std::vector<BattleEntity*> listenerEs_;
};

}  // namespace Views::Field
