#pragma once
// The VIP window ("Market/BlessingBenefitPopup"), opened by the options menu and by the shop's
// VIP button: the current shop VIP level with its points gauge, and a preview of a level's
// benefit lines and one-time rewards that the next and previous buttons page through, as far as
// the game data's view rows let the player look ahead.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class IGameData;
}
namespace UI::Icons {
class IconImage;
}

namespace UI {

// The levels the VIP window works with, from the game data and the account.
struct VipLevels {
    std::int32_t current = 0;  // the shop VIP level, 0 when negative
    std::int32_t maxLevel = 0;  // the level of the last VipLevel row
    std::int32_t viewLimit = 0;  // how far the preview may go (VipView)
};
// The preview limit of a player at `level`: the first VipView row whose [min, max] holds the
// level gives its value when 0 or more, else level + "VIP_VIEW_NEXT_BENEFIT"; 0 without a row.
std::int32_t VipViewLimit(const GameData::JsonObject::IGameData& gameData, std::int32_t level);

// The points panel of a level: the points shown (the larger of the level's own and the account's),
// the next level's need (none at the top level), the gauge and the points still missing.
struct VipPoints {
    std::int32_t points = 0;
    bool hasNext = false;
    std::int32_t need = 0;
    float gauge = 1.f;
    std::int32_t remain = 0;
};
VipPoints VipPointsOf(const GameData::JsonObject::IGameData& gameData, std::int32_t level, std::int32_t accountPoints);

class OptionVIP final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "Market/BlessingBenefitPopup";
    static constexpr const char* kEffectLinePath = "BlessingIcon/Prefab";
    OptionVIP() = default;
    OptionVIP(const OptionVIP& o);
    ~OptionVIP() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionVIP>(*this); }

    Engine::ObjectRef BlessingIconSlot, m_kVIPGradeText, m_kValuIconGrid, m_kNextButton, m_kPreviousButton, m_kVIPPointText,
        m_kRemainText, m_kVIPPointAnimator, m_kContent, m_kCover, CloseButton;

    void Awake() override;
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickNextButton();
    void OnClickPreviousButton();

    std::int32_t PreviewLevel() const { return _previewVipLevel; }
    const VipLevels& Levels() const { return levels_; }
    // The effect lines shown, in order.
    std::vector<std::string> EffectLines() const;
    Engine::SceneObject* LevelIcon() const;

private:
    void Build();
    void Resetting(std::int32_t level);
    void RefreshNextButton(bool clamp);
    void RefreshPreviousButton(bool clamp);
    void ReturnLines();
    void CleanUp();
    bool built_ = false;
    VipLevels levels_;
    std::int32_t _previewVipLevel = 0;
    Icons::IconImage* m_kIconImage = nullptr;
    std::vector<Icons::IconImage*> m_ktextList;
};

void RegisterVipTemplateTypes();

}  // namespace UI
