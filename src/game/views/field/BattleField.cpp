#include "game/views/field/BattleField.h"

#include "game/views/GameObjectPools.h"
#include "game/views/SceneFind.h"

namespace Views::Field {

namespace {
Engine::SceneObject& ChildNamed(Engine::SceneObject& parent, std::string_view name) {
    if (auto* found = FindChildDeep(parent, name)) return *found;
    return parent.AddChild(std::make_unique<Engine::SceneObject>(std::string(name)));
}
}  // namespace

BattleField::BattleField(Engine::SceneObject& transform, IGameObjectPoolController* pools) : transform_(transform), pools_(pools) {
    backgroundBase_ = &ChildNamed(transform_, "BackgroundBase");
    worldUICanvas_ = &ChildNamed(transform_, "WorldUICanvas");
    unitUIBase_ = &ChildNamed(transform_, "UnitUIBase");
}

IGameObjectPoolController* BattleField::Pools() const { return pools_ != nullptr ? pools_ : IGameObjectPoolController::Current(); }

Engine::SceneObject* BattleField::GetUnitUIFor(bool forMob, const std::string& battleName) {
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(battleName, IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool == nullptr) return nullptr;
    Engine::SceneObject* ui = pool->Get(std::string(forMob ? PATH_FOR_UNIT_UI_MOB : PATH_FOR_UNIT_UI_USER));
    if (ui != nullptr) ui->SetParent(*unitUIBase_, false);
    return ui;
}

void BattleField::ReturnUnitUI(Engine::SceneObject& unitUI, bool forMob, const std::string& battleName) {
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(battleName, IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool == nullptr) return;
    pool->Return(std::string(forMob ? PATH_FOR_UNIT_UI_MOB : PATH_FOR_UNIT_UI_USER), unitUI);
}

}  // namespace Views::Field
