#pragma once
// The embassy "Embassy/Embassy": one region at a time (its development level and points, its
// embassy skills), the total development level of all regions, the popup that turns the units
// waiting in the vault into region points ("Embassy/EmbassyEnterPopup",
// "embassy/updateRegionPoints"), the milestones of the total level
// ("Embassy/EmbassyLevelEffectPopup"), the region's skill effects ("Embassy/EmbassyInfoPopup") and
// the reset of the region's skill levels for diamonds ("Embassy/EmbassyResetPopup",
// "embassy/skillReset"). The currency board shows region coins and diamonds while it is shown.
//
// Replies may come after their popup is gone: the callbacks hold the object's life token.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/RegionBoardPort.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class PassiveEffect;
}
namespace UI::Icons {
class Icon;
}
namespace World {
class WorldFacade;
}

namespace UI::Village::Embassy {

class DevelopmentBoard;
class SkillBoard;
class LevelSyncBoard;

enum class EmbassyLevelEffectState : std::int32_t { None = 0, Idle = 1, Play = 2 };

namespace Rules {
// The sum of every region's embassy level (a region without an entity counts 0).
std::int32_t TotalDevelopmentLevel(World::WorldFacade& world);
// The region coins spent on a region's six skills: per skill the coins of every skill-level row
// at or below its level.
std::int64_t TotalUsedRegionCoin(World::WorldFacade& world, GameEnums::Region region);
// The region's skill effects: per skill in order, of the effect rows at or below its level the
// last of each index (groups in order of first appearance), then the same of the bonus rows.
std::vector<const GameData::JsonObject::PassiveEffect*> SkillEffects(World::WorldFacade& world, GameEnums::Region region);
// Whether the embassy opens the region-point popup by itself.
bool OpensRegionPointPopup(bool tutorialIgnored, bool tutorialDone, std::size_t unitsInVault);
}  // namespace Rules

// One milestone of the total development level.
class EmbassyLevelEffect : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmbassyLevelEffect>(*this); }
    Engine::ObjectRef Animator, LvText, EffectText;
    std::string LvFormat, EffectFormat;
    std::int32_t Lv = 0;
    std::int32_t Effect = 0;
    void Initialize(std::int32_t level);
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};

class EmbassyLevelEffectPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmbassyLevelEffectPopup>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyLevelEffectPopup";
    Engine::ObjectRef Animator, TotalDevelopmentLevelText, CloseButton;
    std::vector<Engine::ObjectRef> EmbassyLevelEffectList;
    EmbassyLevelEffectState State = EmbassyLevelEffectState::None;
    bool _initialized = false;

    void Initialize();
    // Shown again once initialised: its state again, forced.
    void OnEnable() override {
        if (_initialized) SetAnimationtate(State, true);
    }
    void SetAnimationtate(EmbassyLevelEffectState state, bool bForce);
    std::int32_t UpdateTotalDevelopmentLevelText();
    void OnFinish() { SetAnimationtate(EmbassyLevelEffectState::Idle, false); }
    void OnAndroidBackButton() override { CloseModal(); }
    std::vector<EmbassyLevelEffect*> Rows() const;

private:
    bool bound_ = false;
};

// The units waiting in the vault and the region points they give.
class ReceiveRegionPointPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ReceiveRegionPointPopup>(*this); }
    ReceiveRegionPointPopup() = default;
    ReceiveRegionPointPopup(const ReceiveRegionPointPopup& o);
    ~ReceiveRegionPointPopup() override;
    static constexpr const char* kTemplate = "Embassy/EmbassyEnterPopup";
    Engine::ObjectRef ValuIconGrid, ReceiveButton;
    std::function<void()> RegionPointReceivedEvent = [] {};

    void Init(const std::vector<std::string>& unitIDs);
    void OnClickReceiveButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }
    void ReceiveRegionPoint();
    // The (region, points) of each unit shown, in list order.
    const std::vector<std::pair<std::string, std::int32_t>>& RegionPoints() const { return points_; }

private:
    std::vector<std::pair<std::string, std::int32_t>> points_;
    bool bound_ = false;
    Market::LifeToken life_;
};

// The region's skill effects.
class EmbassyInfoPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmbassyInfoPopup>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyInfoPopup";
    Engine::ObjectRef TitleText, EffectListPanel, pfEffectRow, NoEffectTextPanel, CloseButton;
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;

    void Init(GameEnums::Region region);
    void OnAndroidBackButton() override { CloseModal(); }
    // The rows shown: name and value.
    std::vector<std::pair<std::string, std::string>> RowsShown() const;

private:
    std::vector<Engine::SceneObject*> rows_;
};

// The reset of a region's skill levels for diamonds.
class ResetEmbassySkillPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetEmbassySkillPopup>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyResetPopup";
    Engine::ObjectRef RegionCoinText, ResetButton, CostBoard, CloseButton;
    std::function<void()> SkillLevelResetedEvent = [] {};
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;

    void Init(GameEnums::Region region);
    std::int64_t GetTotalUsedRegionCoin() const;
    void OnClickResetButton();
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
    bool sending_ = false;
    Market::LifeToken life_;
};

// The screen.
class Embassy : public MenuUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Embassy>(*this); }
    Embassy() = default;
    Embassy(const Embassy& o);
    static constexpr const char* kTemplate = "Embassy/Embassy";
    static constexpr const char* kTutorial = "TUT_015";

    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    std::vector<EValuBoardCurrencyType> _oldValuTypes;
    // The region's boards and the region buttons in region order.
    Engine::ObjectRef DevelopmentBoard, SkillBoard, LevelSyncBoard;
    std::vector<Engine::ObjectRef> RegionButtons;
    // The region row (a region button board): the region it changes to is shown, and it marks
    // the region the screen shows.
    Engine::ObjectRef RegionSwipe;
    Engine::ObjectRef TotalDevelopmentLevelText, LevelEffectButton, CloseButton, FX_FlareStroke_Title, FX_FlareStroke_Region;

    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void SetRegion(GameEnums::Region region);
    bool IsReadyToOpenReceiveRegionPoint() const;
    void OpenReceiveRegionPointPopup();
    void UpdateTotalDevelopmentLevelText();
    void OnRegionLevelUpEvent(std::int32_t level);
    void OnClickEmbassyLevelEffectPopupButton();
    void LevelUpAfterEvent();
    // "TUT_015" is done, or the stored setting "IgnoreTutorial" is set (the World's tutorial test
    // answers both).
    bool IsEmbassyTutorialFinished() const;
    ::UI::Village::Embassy::DevelopmentBoard* Development() const;
    ::UI::Village::Embassy::SkillBoard* Skills() const;
    ::UI::Village::Embassy::LevelSyncBoard* LevelSync() const;

private:
    void Bind();
    IRegionButtonBoard* RegionBoard() const;
    bool bound_ = false;
    bool shownOnce_ = false;
    Market::LifeToken life_;
};

}  // namespace UI::Village::Embassy
