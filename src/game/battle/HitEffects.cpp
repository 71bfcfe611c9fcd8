#include "game/battle/HitEffects.h"

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleComponents.h"

namespace Battle {

namespace {

constexpr int kHitEffect = BattleComponentsLookup::BattleAttackUnitHitEffect;

template <class Texts>
void Assign(std::vector<std::string>& out, const Texts& texts) {
    out.resize(texts.size());
    std::size_t i = 0;
    for (const auto& t : texts) out[i++].assign(t.data(), t.size());
}

template <class Texts>
AttackUnitHitEffectComponent* Filled(BattleEntity& attack, const Texts& hits, const Texts& cris, UnitHitEffectType type) {
    auto* c = attack.CreateComponent<AttackUnitHitEffectComponent>(kHitEffect);
    Assign(c->HitEffectPrefabIDs, hits);
    Assign(c->CriEffectPrefabIDs, cris);
    c->HitEffectType = type;
    return c;
}

}  // namespace

void ReplaceUnitHitEffect(BattleEntity& attack, HitEffectTexts hits, HitEffectTexts cris, UnitHitEffectType type) {
    attack.ReplaceComponent(kHitEffect, Filled(attack, hits, cris, type));
}

void ReplaceUnitHitEffectLists(BattleEntity& attack, const std::vector<std::string>& hits,
                               const std::vector<std::string>& cris, UnitHitEffectType type) {
    attack.ReplaceComponent(kHitEffect, Filled(attack, hits, cris, type));
}

void AddUnitHitEffectLists(BattleEntity& attack, const std::vector<std::string>& hits, const std::vector<std::string>& cris,
                           UnitHitEffectType type) {
    attack.AddComponent(kHitEffect, Filled(attack, hits, cris, type));
}

}  // namespace Battle
