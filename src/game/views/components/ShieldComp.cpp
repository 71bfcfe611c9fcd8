/*
 * Turns each new shield list into its difference from the remembered one: effects of ids that left
 * are cleared, effects of new ids are added, then the list is remembered. SetEntity binds the unit
 * and starts that memory empty. Without the component that Awake looks up, lists are still
 * remembered but no effect is touched.
 */
#include "game/views/components/ShieldComp.h"

#include <algorithm>
#include <string>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/ObjectUtil.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/components/BattleUnitBodyEffectComp.h"

namespace Views::Components {

namespace {
bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }
std::string EffectID(int32_t id) { return "SHIELD_" + std::to_string(id); }
}  // namespace

void ShieldComp::Awake() {
    if (Engine::SceneObject* go = gameObject()) battleUnitBodyEffect_ = go->GetComponent<BattleUnitBodyEffectComp>();
}

void ShieldComp::SetEntity(BattleEntity& unitEntity) {
    unitEntity_ = &unitEntity;
    // A pooled view forgets the last unit's shields, so a new unit's shield with a stale id still shows.
    shieldEIDs_.clear();
    unitEntity.AddBattleUnitShieldEIDsListener(static_cast<IBattleUnitShieldEIDsListener*>(this));
}

void ShieldComp::OnBattleUnitShieldEIDs(BattleEntity* entity, const std::vector<int32_t>& list) {
    std::vector<int32_t> handled;
    // With {1, 2} remembered and {2, 3} arriving, this loop clears SHIELD_1 and the next one adds
    // SHIELD_3, while SHIELD_2 runs on untouched. The handled list keeps an id that is listed
    // twice from being treated twice.
    for (int32_t id : shieldEIDs_) {
        if (Contains(list, id) || Contains(handled, id)) continue;
        handled.push_back(id);
        if (battleUnitBodyEffect_) battleUnitBodyEffect_->ClearEffect(EffectID(id));
    }
    handled.clear();
    auto* battle = entity ? dynamic_cast<BattleContext*>(&entity->context()) : nullptr;
    for (int32_t id : list) {
        if (Contains(shieldEIDs_, id) || Contains(handled, id)) continue;
        handled.push_back(id);
        BattleEntity* shield = battle ? ContextsExtensions::GetEntityWithId(*battle, id) : nullptr;
        if (!shield || !battleUnitBodyEffect_) continue;
        const std::string prefab = shield->hasBattleShieldInst() ? shield->battleShieldInst().EffPrefab : std::string();
        battleUnitBodyEffect_->AddEffect(EffectID(id), prefab, BodyEffectClearType::Manual, nullptr, 5.0f, false);
    }
    shieldEIDs_ = list;
}

}  // namespace Views::Components
