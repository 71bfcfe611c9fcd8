#pragma once
// The crowd-control marks of a unit: one mark object per kind below "ccEffCont", placed on the
// body's box by its effect art anchor. The marks follow the battle's pause through the lists the
// base view takes at binding from the stun mark's active objects.
#include <array>
#include <cstdint>

#include "game/views/BattleViewBase.h"

namespace GameEnums {
enum class CCType : std::int32_t;
}

namespace Views::Battle {

class IBoundingBoxFollower;

class BattleUnitCCEffectComp : public BattleViewBase {
public:
    static constexpr std::size_t kMarkCount = 13;
    // The mark names in field order: stun, curse, shackle, banish, airborne, sleep, disarm,
    // charm, puppet, fear, taunt, silence, hill_stun.
    static const std::array<const char*, kMarkCount>& MarkNames();

    void Awake() override { FindMarks(); }
    void FindMarks();
    void Initialize();
    void SetPosition(Engine::SceneObject& mark);
    void InitializeBattleView(const std::string& battleName) override;
    void Reset();
    // The kind's mark on or off; SHRINK and ENLARGE have none and do nothing; a kind without a
    // mark (GRABBED, NULL_VAL) fails with std::out_of_range naming "ccType".
    void ToggleEff(GameEnums::CCType ccType, bool toggle);

    // The mark of a kind, none for SHRINK and ENLARGE or when the template lacks it.
    Engine::SceneObject* MarkFor(GameEnums::CCType ccType) const;
    const std::array<Engine::SceneObject*, kMarkCount>& marks() const { return effs_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleUnitCCEffectComp>(*this); }

private:
    std::array<Engine::SceneObject*, kMarkCount> effs_{};
    IBoundingBoxFollower* boundingBoxFollower_ = nullptr;
};

}  // namespace Views::Battle
