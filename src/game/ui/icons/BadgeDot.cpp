/*
 * Shows or hides a badge by a number and builds badges for the pool from the template of the
 * wanted look. A created dot takes its look from the pool key, and PreReturn turns the look back
 * into a key when the dot is returned.
 */
#include "game/ui/icons/BadgeDot.h"

#include "game/meta/AssetService.h"
#include "game/ui/icons/IconEnv.h"
#include "platform/engine/UIControls.h"

namespace UI::Badge {

const char* ViewTypeName(ViewType type) {
    switch (type) {
        case ViewType::Alert: return "Alert";
        case ViewType::Number: return "Number";
        case ViewType::New: return "New";
        case ViewType::NULL_VAL: break;
    }
    return "NULL_VAL";
}

// The number is stored even without a scene object. At 0 the dot is hidden, yet a number text
// still becomes "0".
void BadgeDot::SetManualNum(std::int32_t n) {
    if (!Manual) return;
    manualNum_ = n;
    if (!gameObject()) return;
    gameObject()->SetActive(n > 0);
    if (Engine::SceneObject* t = NumberText.Resolve(*gameObject()))
        if (auto* text = t->GetComponent<Engine::Text>()) text->text = std::to_string(n);
}

BadgeDot* BadgeDotPool::Create(const std::int32_t& key, Engine::SceneObject* parent, bool worldPositionStays) {
    auto* assets = Icons::IconEnv::Current().assets;
    // A missing asset service or template gives null, not an exception.
    if (!assets) return nullptr;
    const auto prefab = assets->LoadAssetPrefab("ui", std::string("Common/Badge/BadgeDot_") + ViewTypeName(static_cast<ViewType>(key)));
    if (!prefab || !prefab->prefab()) return nullptr;
    Engine::SceneObject& inst = prefab->CreateInst(parent ? *parent : *gameObject(), worldPositionStays);
    auto* dot = inst.GetComponent<BadgeDot>();
    if (!dot) dot = &inst.AddComponent<BadgeDot>();
    dot->SetViewType(static_cast<ViewType>(key));
    return dot;
}

std::int32_t BadgeDotPool::PreReturn(BadgeDot* dot) { return static_cast<std::int32_t>(dot->GetViewType()); }

}  // namespace UI::Badge
