/*
 * Turns effect and sound requests raised as battle entities into calls to the effect controller
 * and the audio port. Start puts one listener entity into each named battle it can get, and Stop
 * takes those entities down again. In between, the handlers forward a request and mark its entity
 * as destroyed.
 */
#include "game/views/field/BattleSkillDirector.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/GameConsts.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/field/BattleRoot.h"
#include "game/views/sound/AudioPorts.h"

namespace Views::Field {

namespace {
// The cast is unchecked and relies on a battle entity living in a BattleContext. A battle without
// a name gives an empty string.
std::string BattleNameOf(BattleEntity& entity) {
    auto& battle = static_cast<BattleContext&>(entity.context());
    return battle.hasBattleName() ? battle.battleName().Value : std::string();
}
}  // namespace

// Calls are to be paired with Stop: a second Start in a row would add another listener entity to
// each battle, and this object would be registered twice.
void BattleSkillDirector::Start() {
    if (!env_.battle) return;
    for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        BattleContext* battle = env_.battle(std::string(name));
        if (battle == nullptr) continue;
        BattleEntity* e = battle->CreateEntity();
        e->AddBattleViewAnyEffectDataListener(static_cast<IBattleViewAnyEffectDataListener*>(this));
        e->AddBattleViewAnyEffectGroupListener(static_cast<IBattleViewAnyEffectGroupListener*>(this));
        e->AddBattleSoundAnyEffectListener(static_cast<IBattleSoundAnyEffectListener*>(this));
        e->isDontDestroyOnReset(true);
        listenerEs_.push_back(e);
    }
}

void BattleSkillDirector::Stop() {
    for (BattleEntity* e : listenerEs_) {
        // The list holds raw pointers to entities their contexts own, so one that is no longer
        // enabled is passed over before its components are touched.
        if (!e->isEnabled()) continue;
        if (e->hasBattleViewAnyEffectDataListener())
            e->RemoveBattleViewAnyEffectDataListener(static_cast<IBattleViewAnyEffectDataListener*>(this), true);
        if (e->hasBattleViewAnyEffectGroupListener())
            e->RemoveBattleViewAnyEffectGroupListener(static_cast<IBattleViewAnyEffectGroupListener*>(this), true);
        if (e->hasBattleSoundAnyEffectListener())
            e->RemoveBattleSoundAnyEffectListener(static_cast<IBattleSoundAnyEffectListener*>(this), true);
        e->Destroy();
    }
    listenerEs_.clear();
}

void BattleSkillDirector::OnBattleViewAnyEffectData(BattleEntity* entity, const ::Battle::ConstPtr<Views::Effect::EffectData>& data,
                                                    float delay, bool activated) {
    if (!activated || entity == nullptr) return;
    if (env_.effects != nullptr && data != nullptr) {
        Engine::SceneObject* field = env_.battleRoot != nullptr ? env_.battleRoot->GetBattleFieldTransform() : nullptr;
        env_.effects->AddEffectData(*data, delay, field, BattleNameOf(*entity));
    }
    // The mark is set even when there was no controller or no data to forward, so a request that
    // cannot be shown is still used up. One that is not activated returned earlier and stays
    // unmarked.
    entity->isBattleDestroyed(true);
}

void BattleSkillDirector::OnBattleViewAnyEffectGroup(BattleEntity* entity,
                                                     const ::Battle::ConstPtr<Views::Effect::EditableEffectGroupData>& data,
                                                     bool activated) {
    if (!activated || entity == nullptr) return;
    if (env_.effects != nullptr && data != nullptr) {
        Engine::SceneObject* field = env_.battleRoot != nullptr ? env_.battleRoot->GetBattleFieldTransform() : nullptr;
        env_.effects->AddEffectGroup(*data, field, BattleNameOf(*entity));
    }
    entity->isBattleDestroyed(true);
}

// There is no activated flag here, and the sound is queued even without an entity, which is needed
// only for the mark.
void BattleSkillDirector::OnBattleSoundAnyEffect(BattleEntity* entity, const std::string& soundID, float delay) {
    if (env_.audio != nullptr) env_.audio->QueueSFX(soundID, delay);
    if (entity != nullptr) entity->isBattleDestroyed(true);
}

}  // namespace Views::Field
