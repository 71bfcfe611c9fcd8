/*
 * Fills the popup with the account's shop VIP level and that level's benefit texts, read afresh
 * from the world of the current ShopEnv each time Refresh runs, which Start does once the close
 * button is bound.
 */
#include "game/ui/shop/BlessingBenefitPopup.h"

#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

void BlessingBenefitPopup::Start() {
    if (!bound_) {
        bound_ = true;
        if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
    }
    Refresh();
}

void BlessingBenefitPopup::Refresh() {
    const ShopEnv& env = ShopEnv::Current();
    // Without a world the labels stay as they were; nothing is cleared.
    if (env.world == nullptr) return;
    const std::int32_t level = World::GetShopVipLevel(*env.world);
    if (auto* t = LevelText.ResolveComponent<Engine::Text>(*gameObject())) t->text = std::to_string(level);
    std::vector<std::string> lines;
    try {
        lines = World::GetVipEffectTextsFor(*env.world, level);
    } catch (const std::exception&) {
        lines.clear();  // a level without a row shows no benefits
    }
    // The number of line objects is fixed by the prefab: with 5 objects and 3 texts, the last two
    // are hidden, and texts beyond the objects are dropped.
    for (std::size_t i = 0; i < BenefitLines.size(); ++i) {
        Engine::SceneObject* line = BenefitLines[i].Resolve(*gameObject());
        if (line == nullptr) continue;
        line->SetActive(i < lines.size());
        if (auto* t = line->GetComponent<Engine::Text>(); t != nullptr && i < lines.size())
            t->text = env.text != nullptr ? env.text->Get(lines[i]) : lines[i];
    }
}

}  // namespace UI::Shop
