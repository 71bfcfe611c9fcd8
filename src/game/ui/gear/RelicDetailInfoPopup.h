#pragma once
// The relic detail popup "Concert/ConcertScoreDetailPopup": one relic kind's icon, name, grade,
// set, part, region, effects, set effects and backstory, and a sell button that opens the sale of
// the stored relics of that kind over it. Openers that must not offer selling hide the sell
// button panel after `Init`.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Gear {

class RelicDetailInfoPopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "Concert/ConcertScoreDetailPopup";
    RelicDetailInfoPopup() = default;
    RelicDetailInfoPopup(const RelicDetailInfoPopup& o);
    ~RelicDetailInfoPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicDetailInfoPopup>(*this); }

    Engine::ObjectRef RelicIcon, RelicNameText, GradeText, SetNameText, SetIconPanel, PartText, RegionText, RegionIconPanel;
    std::vector<Engine::ObjectRef> EffectDescTexts;
    Engine::ObjectRef SetNameWithGradeText;
    std::vector<Engine::ObjectRef> SetEffectDescTexts;
    Engine::ObjectRef BackstoryText, SellButtonPanel, SellButton, CloseButton;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    // Fills every line for a relic's game-data id.
    void Init(const std::string& relicID);
    void OnClickSellButton();
    const std::string& RelicID() const { return _relicID; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() != nullptr ? r.Resolve(*gameObject()) : nullptr; }
    void ReturnIcons();
    std::string _relicID;
    Icons::Icon* _icon = nullptr;
    Icons::PooledPart _setIcon, _regionIcon;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
