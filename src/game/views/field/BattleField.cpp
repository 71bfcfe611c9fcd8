/*
 * Finds or makes three parent objects at construction, then moves health bars between a battle's
 * interface pool and the unit bar parent. A bar has to go back with the same kind and battle name
 * it was taken with, because the battle name picks the pool and the kind picks the id in it.
 */
#include "game/views/field/BattleField.h"

#include "game/views/GameObjectPools.h"
#include "game/views/SceneFind.h"

namespace Views::Field {

namespace {
// A missing child is made on the spot, so the constructor leaves no null pointer and the accessors
// can dereference theirs unchecked.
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

// Without a controller of its own the field asks for the current one at each call, so one that
// appears after construction is still found.
IGameObjectPoolController* BattleField::Pools() const { return pools_ != nullptr ? pools_ : IGameObjectPoolController::Current(); }

namespace {
// The pool ids of the two bars, made once: a bar is taken and given back at every spawn and death.
const std::string& UnitUIPath(bool forMob) {
    static const std::string mob(BattleField::PATH_FOR_UNIT_UI_MOB), user(BattleField::PATH_FOR_UNIT_UI_USER);
    return forMob ? mob : user;
}
}  // namespace

Engine::SceneObject* BattleField::GetUnitUIFor(bool forMob, const std::string& battleName) {
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(battleName, IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool == nullptr) return nullptr;
    Engine::SceneObject* ui = pool->Get(UnitUIPath(forMob));
    if (ui != nullptr) ui->SetParent(*unitUIBase_, false);
    return ui;
}

void BattleField::ReturnUnitUI(Engine::SceneObject& unitUI, bool forMob, const std::string& battleName) {
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(battleName, IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool == nullptr) return;
    pool->Return(UnitUIPath(forMob), unitUI);
}

}  // namespace Views::Field
