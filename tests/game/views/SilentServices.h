#pragma once
// View services that show, lend and play nothing: for tests of what a view does without them.

#include <string>

#include "game/views/UnitViewServices.h"

namespace Views::Battle {

struct SilentServices : UnitViewServices {
    Engine::SceneObject* ShowSimpleEffect(const SimpleEffectRequest&) override { return nullptr; }
    void FinishSimpleEffect(Engine::SceneObject&) override {}
    Engine::SceneObject* WorldUICanvas() override { return nullptr; }
    IUnitHpBar* GetUnitUIFor(bool, const std::string&) override { return nullptr; }
    void ReturnUnitUI(IUnitHpBar&, const std::string&) override {}
    void PlaySFX(const std::string&, const std::string&) override {}
    void PlayPlainSFX(const std::string&, bool) override {}
    std::string DeadEffectPathFor(BattleEntity&, bool, bool) const override { return {}; }
};

}  // namespace Views::Battle
