/*
 * Lends a pooled VIP level icon to a slot and takes it back; every failure to find one ends in a
 * null pointer, so callers need just one test.
 */
#include "game/ui/icons/VipIcon.h"

#include <exception>
#include <string>

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {

IconImage* TakeVipIcon(const GameData::JsonObject::IGameData& gameData, std::int32_t level, Engine::SceneObject* slot) {
    const GameData::JsonObject::VipLevel* row = nullptr;
    // The loop does not stop at a match, so of several rows with the same level the last one
    // counts.
    for (const auto* r : gameData.GetList<GameData::JsonObject::VipLevel>())
        if (r->level == level) row = r;
    IconImagePool* pool = slot != nullptr ? IconImagePool::Of(*slot) : nullptr;
    if (row == nullptr || row->icon.empty() || slot == nullptr || pool == nullptr) return nullptr;
    IconImage* icon = nullptr;
    try {
        icon = pool->Get("BlessingIcon/" + row->icon, slot, false);
    } catch (const std::exception&) {
        return nullptr;  // an icon the package lacks shows no icon
    }
    if (icon == nullptr) return nullptr;
    icon->gameObject()->SetActive(true);
    if (auto* text = icon->gameObject()->GetComponentInChildren<Engine::Text>(true)) text->text = std::to_string(level);
    return icon;
}

// Takes the pointer by reference and clears it, so a second call does nothing. Once the pool is
// gone, only the pointer is cleared.
void ReturnVipIcon(IconImage*& icon) {
    if (icon == nullptr) return;
    if (IconImagePool::IsAlive()) IconImagePool::Return(icon);
    icon = nullptr;
}

}  // namespace UI::Icons
