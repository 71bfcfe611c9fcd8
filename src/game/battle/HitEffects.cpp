#include "game/battle/HitEffects.h"

#include <algorithm>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleComponents.h"

namespace Battle {

namespace {

constexpr int kHitEffect = BattleComponentsLookup::BattleAttackUnitHitEffect;

// The texts a list gave up when it got shorter, with their storage, for the next list that
// grows: the records are pooled and a list's length changes from attack to attack, so dropping
// them would make the next longer list allocate its texts again. Bounded: past the bound a
// given-up text is freed.
constexpr std::size_t kSpareBound = 256;
thread_local std::vector<std::string> spareTexts;
// A list or text that must grow takes at least this room, so that a pooled record reaches the
// size the attacks need after a few fills rather than one grown step at a time.
constexpr std::size_t kListRoom = 4;
constexpr std::size_t kTextRoom = 64;

template <class Texts>
void Assign(std::vector<std::string>& out, const Texts& texts) {
    const std::size_t n = texts.size();
    if (out.capacity() < n) out.reserve(std::max(n, kListRoom));
    while (out.size() > n) {
        if (spareTexts.size() < kSpareBound) spareTexts.push_back(std::move(out.back()));
        out.pop_back();
    }
    while (out.size() < n) {
        if (spareTexts.empty()) {
            out.emplace_back();
        } else {
            out.push_back(std::move(spareTexts.back()));
            spareTexts.pop_back();
        }
    }
    std::size_t i = 0;
    for (const auto& t : texts) {
        std::string& text = out[i++];
        if (text.capacity() < t.size()) text.reserve(std::max(t.size(), kTextRoom));
        text.assign(t.data(), t.size());
    }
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

void AddUnitHitEffect(BattleEntity& attack, HitEffectTexts hits, HitEffectTexts cris, UnitHitEffectType type) {
    attack.AddComponent(kHitEffect, Filled(attack, hits, cris, type));
}

void AddUnitHitEffectLists(BattleEntity& attack, const std::vector<std::string>& hits, const std::vector<std::string>& cris,
                           UnitHitEffectType type) {
    attack.AddComponent(kHitEffect, Filled(attack, hits, cris, type));
}

}  // namespace Battle
