/*
 * Lends pooled icons and pictures to a fly-in effect and takes them back. The getters find their
 * pool through the parent, hand objects out inactive, and answer a missing pool or a standard
 * exception with null, so callers must check the result and activate it themselves.
 */
#include "game/ui/rewards/IconPoolFlyInContent.h"

#include <exception>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/ui/icons/Icon.h"

namespace UI::Rewards {

Engine::SceneObject* IconPoolFlyInContent::GetValuIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) {
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(parent);
    if (!pool) return nullptr;
    try {
        UI::Icons::Icon* icon = pool->Get(valu, &parent);
        if (!icon) return nullptr;
        // Switched off before it is handed out, so it stays hidden until the caller activates it.
        icon->gameObject()->SetActive(false);
        return icon->gameObject();
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("fly-in icon: ") + e.what());
        return nullptr;
    }
}

void IconPoolFlyInContent::ReturnValuIcon(Engine::SceneObject& icon) {
    // An object without an Icon is ignored, and once the pool is no longer alive the return is
    // skipped.
    if (auto* i = icon.GetComponent<UI::Icons::Icon>(); i && UI::Icons::IconPool::IsAlive()) UI::Icons::IconPool::Return(i);
}

Engine::SceneObject* IconPoolFlyInContent::GetIconImage(const std::string& path, Engine::SceneObject& parent) {
    UI::Icons::IconImagePool* pool = UI::Icons::IconImagePool::Of(parent);
    // An empty path gives null without asking the pool.
    if (!pool || path.empty()) return nullptr;
    // A picture the packages lack flies as an empty ship: the drops after it still fly.
    try {
        UI::Icons::IconImage* image = pool->Get(path, &parent);
        if (!image) return nullptr;
        image->gameObject()->SetActive(false);
        return image->gameObject();
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("fly-in picture: ") + e.what());
        return nullptr;
    }
}

void IconPoolFlyInContent::ReturnIconImage(Engine::SceneObject& picture) {
    if (auto* i = picture.GetComponent<UI::Icons::IconImage>(); i && UI::Icons::IconImagePool::IsAlive()) UI::Icons::IconImagePool::Return(i);
}

}  // namespace UI::Rewards
